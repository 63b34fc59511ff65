#pragma once
// A program started through the shell by a test, with what it printed caught in files.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tf::app_test {

struct ProgramRun {
    int exitCode = -1;
    std::string out, err;
};

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the shell line `command` with its standard output and error sent to `out` and `err`,
// and reads them back.
inline ProgramRun runCaught(const std::string& command, const std::filesystem::path& out,
                            const std::filesystem::path& err) {
    const std::string line = command + " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(line.c_str());
    ProgramRun r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
}

}  // namespace tf::app_test
