/*
 * Both checks only compute an answer from the position passed in; applying it is left to the
 * caller.
 */
#include "player/sea_limits.hpp"

namespace tf {

SeaLimits::Harbour SeaLimits::harbourStep(bool alive, bool onButton, float x, float z,
                                          bool missionRunning) const {
    if (!alive) return {false, true};
    Harbour h{onButton, false};
    // On an exact edge, say z = 1646, neither this test nor the next applies, and the button stays
    // as it was.
    if (h.onButton && (z < zMin || z > zMax || x < xMin || x > xMax)) h = {false, true};
    if (!h.onButton && insideHarbour(x, z)) h = {true, true};
    if (!missionRunning) h = {true, true};
    return h;
}

SeaLimits::Western SeaLimits::westernCheck(float x, bool alive) {
    if (!(x < kWarnX) || !alive) return {false, false};
    return {true, x < kLoseX};
}

}  // namespace tf
