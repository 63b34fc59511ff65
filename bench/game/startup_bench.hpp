#pragma once
// `tinfish --bench startup`: the game started several times as a new player would start it,
// each in a fresh data folder. Prints the medians of the time from starting the program to
// its first menu frame and of the menu's steady frame time:
//
//     first_frame_ms=... menu_frame_ms=...
#include <string>
#include <vector>

namespace tf::bench {

int runStartupBench(const std::vector<std::string>& rest);

}  // namespace tf::bench
