#pragma once
// What the headquarters needs to know of each of the four boats when it places one, read from
// the boat classes.
#include "player/boat_classes.hpp"

namespace tf::office {

inline constexpr int kBoatTypes = kBoatClassCount;

struct BoatRow {
    double draught;  // the hull sits this deep at the berth
    bool leftArrow;  // selector arrows: none beyond the first and last boat
    bool rightArrow;
    bool gunButton;      // a deck gun (Osetr, Crab)
    bool mashGunButton;  // a machine gun (all but the Minnow)
};

constexpr BoatRow rowOf(const BoatClass& c) {
    return {c.berthDraught, c.number > 1, c.number < kBoatTypes, c.deckGun, c.machineGun};
}

// Boats 1..4; other numbers are brought into that range.
const BoatRow& boatRow(int boat);
int clampBoat(int boat);

}  // namespace tf::office
