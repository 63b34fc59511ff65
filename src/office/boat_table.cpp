/*
 * Builds one row per boat class at compile time and looks rows up by boat number.
 */
#include "office/boat_table.hpp"

#include <array>

namespace tf::office {

namespace {
constexpr auto kBoats = [] {
    std::array<BoatRow, kBoatTypes> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = rowOf(*kBoatClasses[i]);
    return rows;
}();
}  // namespace

int clampBoat(int boat) {
    return clampBoatNumber(boat);
}

const BoatRow& boatRow(int boat) {
    // Boats count from 1, rows from 0, so boat 4 reads row 3.
    return kBoats[static_cast<std::size_t>(clampBoat(boat) - 1)];
}

}  // namespace tf::office
