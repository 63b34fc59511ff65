#pragma once
#include <istream>
#include <ostream>
#include <string>

namespace tf {
class World;
class Console;
}  // namespace tf

namespace tf::app {

// Reads console commands one a line and prints one result line for each on `out`.
// Returns the exit code: 0, or 1 when `strict` and a command failed.
int runConsoleScript(Console& console, std::istream& in, std::ostream& out, bool strict);
// `tinfish --sound-sheet DIR`: every sound of the game as a wav file; needs no sound device.
int writeSoundSheet(const std::string& folder);

}  // namespace tf::app
