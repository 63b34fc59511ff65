#pragma once
#include <istream>
#include <ostream>

namespace tf {
class World;
class Console;
}

namespace tf::app {

// Reads console commands one a line and prints one result line for each on `out`.
// Returns the exit code: 0, or 1 when `strict` and a command failed.
int runConsoleScript(Console& console, std::istream& in, std::ostream& out, bool strict);

}  // namespace tf::app
