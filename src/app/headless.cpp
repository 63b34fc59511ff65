/*
 * Runs console commands from a stream until the input ends, a command asks to quit or, in strict
 * mode, one fails; it also writes the sound sheet and reports failure on standard error.
 */
#include "app/headless.hpp"

#include <cstdio>
#include <string>

#include "content/sounds/sound_sheet.hpp"
#include "engine/console.hpp"
#include "engine/world.hpp"

namespace tf::app {

int runConsoleScript(Console& console, std::istream& in, std::ostream& out, bool strict) {
    std::string line;
    while (std::getline(in, line)) {
        auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;  // blanks and comments
        Console::Result r = console.execute(line);
        // Flushed line by line, so a program driving this through a pipe can read each result
        // before it sends the next command.
        out << r.line << '\n' << std::flush;
        if (r.error && strict) return 1;
        if (r.quit || console.world().quitRequested()) return 0;
    }
    return 0;
}

int writeSoundSheet(const std::string& folder) {
    std::string error;
    if (!tf::writeSoundSheet(folder, &error)) {
        std::fprintf(stderr, "tinfish: the sounds could not be written: %s\n", error.c_str());
        return 1;
    }
    std::printf("wrote every sound of the game to %s\n", folder.c_str());
    return 0;
}

}  // namespace tf::app
