#pragma once
// What the headquarters needs to know of each of the four boats when it places one.
#include <string_view>

namespace tf::office {

inline constexpr int kBoatTypes = 4;

struct BoatRow {
    double draught;  // the hull sits this deep at the berth
    bool leftArrow;  // selector arrows: none beyond the first and last boat
    bool rightArrow;
    bool gunButton;      // a deck gun (Osetr, Crab)
    bool mashGunButton;  // a machine gun (all but the Minnow)
};

// Boats 1..4; other numbers are brought into that range.
const BoatRow& boatRow(int boat);
int clampBoat(int boat);

}  // namespace tf::office
