#include "app/window_mode.hpp"

#include <cstdio>

#include "content/sounds/sound_sheet.hpp"

namespace tf::app {

int runWindowMode(const Options&, Store&, std::uint64_t, const std::string&) {
    std::fprintf(stderr, "tinfish: this build has no window yet; run it with --headless\n");
    return 2;
}

int runNamedWindowBench(const std::string&, int, char**) { return -1; }

int writeSoundSheet(const std::string& folder) {
    std::string error;
    if (!tf::writeSoundSheet(folder, &error)) {
        std::fprintf(stderr, "tinfish: the sounds could not be written: %s\n", error.c_str());
        return 1;
    }
    std::printf("wrote every sound of the game to %s\n", folder.c_str());
    return 0;
}

void showStartupError(const Options&, const std::string&) {}

}  // namespace tf::app
