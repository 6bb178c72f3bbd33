// Children: start-up and peak memory, measured on processes of their own.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Bench.h"

namespace bench {

namespace {

constexpr int reportFd = 3;  // the descriptor on which a child reports to the benchmark

struct Child {
    pid_t pid = -1;
    int report = -1;  // read end of the child's report pipe
};

// Starts `argv` with its report pipe on descriptor 3, standard input and
// output on /dev/null, and `env` (NAME=value) added.
Child start(const char* const argv[], const char* env)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    Child child;
    child.pid = fork();
    if (child.pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(pipeFds[1], reportFd);
        if (env) {
            putenv(const_cast<char*>(env));
        }
        execv(argv[0], const_cast<char* const*>(argv));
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

void requireCleanExit(int status, const char* what)
{
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench: %s did not end cleanly (status %d)\n", what, status);
        std::exit(2);
    }
}

}  // namespace

double measureStartUpMs(int runs)
{
    // The real binary, started the ordinary way; the preloaded library reports
    // the first flip. Process creation, loading and linking, media start-up
    // and every picture loaded before the welcome screen are all inside.
    const char* const argv[] = {ORBITRAX_BINARY, nullptr};
    static std::string preload = std::string("LD_PRELOAD=") + ORBITRAX_FIRST_FLIP_SHIM;
    setenv("ORBITRAX_FIRST_FLIP_FD", "3", 1);
    std::vector<double> samples;
    for (int run = 0; run < runs; ++run) {
        const double startNs = nowNs();
        Child child = start(argv, preload.c_str());
        const std::string report = readAll(child.report);
        int status = 0;
        waitpid(child.pid, &status, 0);
        requireCleanExit(status, "the game under the first-flip probe");
        std::int64_t flipNs = 0;
        if (report.size() != sizeof flipNs) {
            std::fprintf(stderr, "bench: the game never flipped its first frame\n");
            std::exit(2);
        }
        std::memcpy(&flipNs, report.data(), sizeof flipNs);
        samples.push_back((static_cast<double>(flipNs) - startNs) / 1e6);
    }
    unsetenv("ORBITRAX_FIRST_FLIP_FD");
    return median(samples);
}

WholeGameFigures measureWholeGame(int runs, const char* self)
{
    const char* const argv[] = {self, "--whole-game", nullptr};
    std::vector<double> samples;
    WholeGameFigures figures;
    for (int run = 0; run < runs; ++run) {
        Child child = start(argv, nullptr);
        figures.summary = readAll(child.report);
        int status = 0;
        rusage usage = {};
        wait4(child.pid, &status, 0, &usage);
        requireCleanExit(status, "the whole game");
        // ru_maxrss is in KiB on Linux.
        samples.push_back(static_cast<double>(usage.ru_maxrss) * 1024.0 / 1e6);
    }
    figures.peakResidentMb = median(samples);
    return figures;
}

PacedFigures measurePacedPlay(int runs, Uint32 msPerRun, const char* self)
{
    const std::string length = std::to_string(msPerRun);
    const char* const argv[] = {self, "--paced-play", length.c_str(), nullptr};
    std::vector<double> cpu, rate;
    for (int run = 0; run < runs; ++run) {
        Child child = start(argv, nullptr);
        const std::string report = readAll(child.report);
        int status = 0;
        waitpid(child.pid, &status, 0);
        requireCleanExit(status, "the paced level");
        double cpuPercent = 0, frameRate = 0;
        if (std::sscanf(report.c_str(), "%lf %lf", &cpuPercent, &frameRate) != 2) {
            std::fprintf(stderr, "bench: the paced level reported nothing\n");
            std::exit(2);
        }
        cpu.push_back(cpuPercent);
        rate.push_back(frameRate);
    }
    return {median(cpu), median(rate)};
}

}  // namespace bench
