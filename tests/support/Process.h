// Process: runs the built game binary with a chosen environment and folder, capturing its output.
#pragma once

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

// Runs `binary` with `args` in `workingDir` with the test's environment plus
// `env` (name, value; an empty value unsets the name). Standard input is
// empty. A program still running after a minute is ended by SIGKILL, so a
// hang shows as that signal instead of stalling the suite.
Result run(const std::string& binary, const std::string& workingDir, const Environment& env = {},
           const std::vector<std::string>& args = {});

// As run(), with standard output a pipe whose reading end is already closed,
// as in `orbitrax | head -0`.
Result runIntoClosedPipe(const std::string& binary, const std::string& workingDir,
                         const Environment& env = {});

// As run(), but once the program has written `startLine` to standard output,
// `signal` is sent to it. Standard output is in the result as usual.
Result runAndSignal(const std::string& binary, const std::string& workingDir, const Environment& env,
                    const std::string& startLine, int signal);

}  // namespace testprocess
