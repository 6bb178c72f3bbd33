// Children: start-up, peak memory and paced CPU, each measured on a process of its own, and the X server they run on.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Bench.h"

namespace bench {

namespace {

constexpr int reportFd = 3;  // the descriptor on which a child reports to the benchmark

struct Child {
    pid_t pid = -1;
    int report = -1;  // read end of the child's report pipe
};

// Starts `argv` with its report pipe on descriptor 3, standard input and
// output on /dev/null, on `screen`, and `extraEnv` (NAME=value) added.
Child start(const std::vector<std::string>& argv, const Screen& screen,
            const std::string& extraEnv = std::string())
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    std::vector<std::string> env;
    if (screen.display.empty()) {
        env.push_back("SDL_VIDEODRIVER=dummy");
    } else {
        env.push_back("SDL_VIDEODRIVER=x11");
        env.push_back("DISPLAY=" + screen.display);
    }
    env.push_back("SDL_AUDIODRIVER=dummy");
    if (!extraEnv.empty()) {
        env.push_back(extraEnv);
    }
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);

    Child child;
    child.pid = fork();
    if (child.pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(pipeFds[1], reportFd);
        for (std::string& setting : env) {
            putenv(setting.data());
        }
        execv(args[0], args.data());
        _exit(127);
    }
    close(pipeFds[1]);
    child.report = pipeFds[0];
    return child;
}

std::string readAll(int fd)
{
    std::string text;
    char buffer[256];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    return text;
}

void requireCleanExit(int status, const std::string& what)
{
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench: %s did not end cleanly (status %d)\n", what.c_str(), status);
        std::exit(2);
    }
}

}  // namespace

double measureStartUpMs(const std::vector<std::string>& argv, const Screen& screen)
{
    // The program started the ordinary way; the preloaded library reports
    // the first flip. Process creation, loading and linking, media start-up
    // and everything loaded before the first picture are all inside.
    const std::string preload = std::string("LD_PRELOAD=") + ORBITRAX_FIRST_FLIP_SHIM;
    setenv("ORBITRAX_FIRST_FLIP_FD", "3", 1);
    const double startNs = nowNs();
    Child child = start(argv, screen, preload);
    const std::string report = readAll(child.report);
    int status = 0;
    waitpid(child.pid, &status, 0);
    unsetenv("ORBITRAX_FIRST_FLIP_FD");
    requireCleanExit(status, argv[0] + " under the first-flip probe");
    std::int64_t flipNs = 0;
    if (report.size() != sizeof flipNs) {
        std::fprintf(stderr, "bench: %s never flipped its first frame\n", argv[0].c_str());
        std::exit(2);
    }
    std::memcpy(&flipNs, report.data(), sizeof flipNs);
    return (static_cast<double>(flipNs) - startNs) / 1e6;
}

double measurePeakResidentMb(const std::vector<std::string>& argv, const Screen& screen,
                             std::string* report)
{
    Child child = start(argv, screen);
    const std::string text = readAll(child.report);
    if (report) {
        *report = text;
    }
    int status = 0;
    rusage usage = {};
    wait4(child.pid, &status, 0, &usage);
    requireCleanExit(status, argv[0] + " " + argv[1]);
    // ru_maxrss is in KiB on Linux.
    return static_cast<double>(usage.ru_maxrss) * 1024.0 / 1e6;
}

PacedFigures measurePaced(const std::vector<std::string>& argv, const Screen& screen)
{
    Child child = start(argv, screen);
    const std::string report = readAll(child.report);
    int status = 0;
    waitpid(child.pid, &status, 0);
    requireCleanExit(status, argv[0] + " " + argv[1]);
    PacedFigures figures = {0, 0};
    if (std::sscanf(report.c_str(), "%lf %lf", &figures.cpuPercent, &figures.frameRate) != 2) {
        std::fprintf(stderr, "bench: %s %s reported nothing\n", argv[0].c_str(),
                     argv[1].c_str());
        std::exit(2);
    }
    return figures;
}

bool XServer::start(int width, int height)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return false;
    }
    const std::string fd = std::to_string(pipeFds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        // -displayfd: the server picks a free display and writes its number
        // when it is ready for clients.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    std::string number;
    char c;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(pipeFds[0]);
    if (pid < 0 || number.empty()) {
        stop();
        return false;
    }
    display = ":" + number;
    return true;
}

void XServer::stop()
{
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    pid = -1;
    display.clear();
}

XServer::~XServer()
{
    stop();
}

}  // namespace bench
