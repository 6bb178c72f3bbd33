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

// Runs `binary` with `args` in `workingDir` with the test's environment plus
// `env` (name, value; an empty value unsets the name). Standard input is empty.
Result run(const std::string& binary, const std::string& workingDir,
           const std::vector<std::pair<std::string, std::string>>& env = {},
           const std::vector<std::string>& args = {});

}  // namespace testprocess
