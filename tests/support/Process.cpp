// Process: fork and exec of the game binary with its output captured in files.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "support/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/Video.h"
#include "support/Watchdog.h"

namespace testprocess {

namespace {
// Starts a program as a child process and turns its end into a Result. start() forks, points the
// child's standard streams at /dev/null, files or a pipe, and execs. The free finish() waits under
// a Watchdog, decodes the status and reads the error file back. The run functions chain the two,
// while Running keeps the child and the pipe's reading end between calls, so that a test can act
// in the meantime. Both halves find the files through testvideo::tempDir(), so they must run
// within the same test.
std::string slurp(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

enum class Output { file, closedPipe, pipe };

// Starts the program; with Output::pipe, `pipeReader` gets the reading end of
// its standard output.
pid_t start(const std::string& binary, const std::string& workingDir, const Environment& env,
            const std::vector<std::string>& args, Output output, int& pipeReader,
            ChildSetup setup = nullptr)
{
    const std::string outPath = testvideo::tempDir() + "/stdout.txt";
    const std::string errPath = testvideo::tempDir() + "/stderr.txt";
    std::vector<const char*> argv;
#ifdef ORBITRAX_EMULATOR
    // A cross-built game runs through the same emulator as the tests.
    for (const char* word : {ORBITRAX_EMULATOR}) {
        argv.push_back(word);
    }
#endif
    argv.push_back(binary.c_str());
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    // execv() finds the end of the list by this null. The other pointers borrow from binary and
    // args, which outlive the call.
    argv.push_back(nullptr);
    int pipeEnds[2] = {-1, -1};
    if (output != Output::file && pipe(pipeEnds) != 0) {
        return -1;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int out = output == Output::file
                            ? open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)
                            : pipeEnds[1];
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (output != Output::file) {
            // A reading end left open in the child would count as a reader, and writes to the
            // closed pipe would then not fail.
            close(pipeEnds[0]);
        }
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        for (const auto& [name, value] : env) {
            if (value.empty()) {
                unsetenv(name.c_str());
            } else {
                setenv(name.c_str(), value.c_str(), 1);
            }
        }
        // Failures leave through _exit(), which skips the exit handlers and unflushed stdio
        // buffers that fork() copied from the parent.
        if (chdir(workingDir.c_str()) != 0) {
            _exit(126);
        }
        // The program starts with the default action for every signal, as
        // from a shell, whatever this test process set.
        for (int signal : {SIGPIPE, SIGINT, SIGTERM}) {
            ::signal(signal, SIG_DFL);
        }
        // Comes after the signal reset, so a signal that setup ignores or blocks stays so in the
        // program.
        if (setup) {
            setup();
        }
        // execv() makes no PATH search, and a relative argv[0] is looked up from workingDir
        // because chdir() came first. It returns only on failure.
        execv(argv[0], const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    if (output != Output::file) {
        // While the parent held a writing end, its read() would never see the end of the output.
        close(pipeEnds[1]);
        if (output == Output::closedPipe) {
            close(pipeEnds[0]);
        } else {
            pipeReader = pipeEnds[0];
        }
    }
    return pid;
}

Result finish(pid_t pid, std::string out, unsigned seconds = Watchdog::defaultSeconds)
{
    Result result;
    if (pid <= 0) {
        // Nothing was started; waiting would collect some other child.
        return result;
    }
    int status = 0;
    {
        // Scoped so that the limit is cancelled once the child is collected. If time runs out, the
        // watchdog's SIGKILL lets waitpid() return and appears as result.signal.
        Watchdog watchdog(pid, seconds);
        waitpid(pid, &status, 0);
    }
    if (WIFEXITED(status)) {
        result.exitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    result.out = std::move(out);
    result.err = slurp(testvideo::tempDir() + "/stderr.txt");
    return result;
}

}  // namespace

Result run(const std::string& binary, const std::string& workingDir, const Environment& env,
           const std::vector<std::string>& args, ChildSetup setup)
{
    int unused = -1;
    const pid_t pid = start(binary, workingDir, env, args, Output::file, unused, setup);
    Result result = finish(pid, "");
    result.out = slurp(testvideo::tempDir() + "/stdout.txt");
    return result;
}

Result runIntoClosedPipe(const std::string& binary, const std::string& workingDir,
                         const Environment& env)
{
    int unused = -1;
    const pid_t pid = start(binary, workingDir, env, {}, Output::closedPipe, unused);
    return finish(pid, "");
}

Result runAndSignal(const std::string& binary, const std::string& workingDir, const Environment& env,
                    const std::string& startLine, int signal)
{
    int reader = -1;
    const pid_t pid = start(binary, workingDir, env, {}, Output::pipe, reader);
    std::string out;
    bool signalled = false;
    char buffer[256];
    ssize_t got = 0;
    {
        Watchdog watchdog(pid);
        // Reading blocks until the program writes or ends; no time is guessed.
        while ((got = read(reader, buffer, sizeof buffer)) > 0) {
            out.append(buffer, size_t(got));
            // The whole text is searched because startLine may arrive split over two reads.
            // Reading goes on after the signal, to collect what the program writes while it ends.
            if (!signalled && out.find(startLine) != std::string::npos) {
                kill(pid, signal);
                signalled = true;
            }
        }
    }
    close(reader);
    return finish(pid, out);
}

Running::Running(const std::string& binary, const std::string& workingDir, const Environment& env,
                 ChildSetup setup)
{
    child = start(binary, workingDir, env, {}, Output::pipe, reader, setup);
}

Running::~Running()
{
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    if (reader >= 0) {
        close(reader);
    }
}

bool Running::awaitOutput(const std::string& text, unsigned seconds)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(seconds);
    // Output from earlier calls stays in out, so text that was already seen succeeds at once.
    while (out.find(text) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd ready = {reader, POLLIN, 0};
        // poll() takes a negative timeout as no limit, so a passed deadline is caught first. The
        // time left is worked out anew each round, so small pieces of output cannot extend it.
        if (reader < 0 || left.count() <= 0 || poll(&ready, 1, int(left.count())) <= 0) {
            return false;
        }
        char buffer[256];
        const ssize_t got = read(reader, buffer, sizeof buffer);
        if (got <= 0) {
            return false;
        }
        out.append(buffer, size_t(got));
    }
    return true;
}

Result Running::finish(unsigned seconds)
{
    // The rest of the output is read only after the end: a program that no
    // longer writes must not hold the wait for its end.
    Result result = testprocess::finish(child, out, seconds);
    // Keeps the destructor from killing or awaiting a process id that is already collected and may
    // belong to another process by then.
    child = -1;
    char buffer[256];
    ssize_t got = 0;
    while ((got = read(reader, buffer, sizeof buffer)) > 0) {
        result.out.append(buffer, size_t(got));
    }
    return result;
}

}  // namespace testprocess
