// Process: runs the built game binary with a chosen environment and folder, capturing its output.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace testprocess {

struct Result {
    int exitStatus = -1;  // -1 when the process did not exit normally
    int signal = 0;       // the signal that ended it, if any
    std::string out;
    std::string err;
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// Runs in the child just before it starts the program, for what a parent
// may leave to it (resource limits, blocked signals); null for nothing.
using ChildSetup = void (*)();

// Runs `binary` with `args` in `workingDir` with the test's environment plus
// `env` (name, value; an empty value unsets the name). Standard input is
// empty. A program still running after a minute is ended by SIGKILL, so a
// hang shows as that signal instead of stalling the suite.
Result run(const std::string& binary, const std::string& workingDir, const Environment& env = {},
           const std::vector<std::string>& args = {}, ChildSetup setup = nullptr);

// As run(), with standard output a pipe whose reading end is already closed,
// as in `orbitrax | head -0`.
Result runIntoClosedPipe(const std::string& binary, const std::string& workingDir,
                         const Environment& env = {});

// As run(), but once the program has written `startLine` to standard output,
// `signal` is sent to it. Standard output is in the result as usual.
Result runAndSignal(const std::string& binary, const std::string& workingDir, const Environment& env,
                    const std::string& startLine, int signal);

// The program running in the background, for tests that act on it while it
// runs (stop its display, signal it) and then time its end. Standard output
// is a pipe read by awaitOutput() and finish(); standard error goes to a file.
class Running {
public:
    Running(const std::string& binary, const std::string& workingDir, const Environment& env,
            ChildSetup setup = nullptr);
    // A program still running is killed and collected.
    ~Running();

    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    pid_t pid() const { return child; }

    // Reads standard output until it holds `text`; false when the program
    // closed it or `seconds` passed first.
    bool awaitOutput(const std::string& text, unsigned seconds);

    // Waits at most `seconds` for the program to end, then ends it with
    // SIGKILL, which the result shows. Standard output read so far is kept.
    Result finish(unsigned seconds);

private:
    pid_t child = -1;
    int reader = -1;
    std::string out;
};

}  // namespace testprocess
