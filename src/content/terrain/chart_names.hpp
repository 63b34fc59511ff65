#pragma once
// The names written on the sea chart, in the game's five languages (0 English, 1 Russian,
// 2 Portuguese, 3 French, 4 Italian), with the names the places had around 1910.
#include <array>
#include <span>

namespace tf::content {

struct ChartName {
    enum class Kind { Sea, Island, Port };
    enum class Side { Right, Left, Above };  // where a port's name stands from its dot
    Kind kind;
    double lonDeg, latDeg;
    std::array<const char*, 5> text;
    Side side = Side::Right;
};

std::span<const ChartName> chartNames();

}  // namespace tf::content
