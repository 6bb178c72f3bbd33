// Process: fork and exec of the game binary with its output captured in files.
#include "support/Process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/Video.h"

namespace testprocess {

namespace {
std::string slurp(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

Result run(const std::string& binary, const std::string& workingDir,
           const std::vector<std::pair<std::string, std::string>>& env,
           const std::vector<std::string>& args)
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
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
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
        if (chdir(workingDir.c_str()) != 0) {
            _exit(126);
        }
        execv(argv[0], const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    Result result;
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) {
        result.exitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    result.out = slurp(outPath);
    result.err = slurp(errPath);
    return result;
}

}  // namespace testprocess
