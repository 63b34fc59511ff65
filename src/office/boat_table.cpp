#include "office/boat_table.hpp"

#include <algorithm>

namespace tf::office {

namespace {
constexpr BoatRow kBoats[kBoatTypes] = {
    {0.75, false, true, false, false},  // 1 Minnow
    {0.73, true, true, false, true},    // 2 Dolphin
    {1.25, true, true, true, true},     // 3 Osetr
    {1.15, true, false, true, true},    // 4 Crab
};
}  // namespace

int clampBoat(int boat) {
    return std::clamp(boat, 1, kBoatTypes);
}

const BoatRow& boatRow(int boat) {
    return kBoats[clampBoat(boat) - 1];
}

}  // namespace tf::office
