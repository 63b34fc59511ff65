#include "app/window_mode.hpp"

#include <cstdio>

namespace tf::app {

int runWindowMode(const Options&, Store&, std::uint64_t, const std::string&) {
    std::fprintf(stderr, "tinfish: this build has no window yet; run it with --headless\n");
    return 2;
}

int runNamedWindowBench(const std::string&, int, char**) { return -1; }

int writeSoundSheet(const std::string&) {
    std::fprintf(stderr, "tinfish: this build has no sound bank yet\n");
    return 2;
}

void showStartupError(const Options&, const std::string&) {}

}  // namespace tf::app
