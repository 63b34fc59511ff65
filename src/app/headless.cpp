#include "app/headless.hpp"

#include <string>

#include "engine/console.hpp"

namespace tf::app {

int runConsoleScript(Console& console, std::istream& in, std::ostream& out, bool strict) {
    std::string line;
    while (std::getline(in, line)) {
        Console::Result r = console.execute(line);
        if (r.line.empty() && !r.error) continue;  // blank lines and comments
        out << r.line << '\n' << std::flush;
        if (r.error && strict) return 1;
        if (r.quit) return 0;
    }
    return 0;
}

}  // namespace tf::app
