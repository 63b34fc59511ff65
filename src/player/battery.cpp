/*
 * Computes the battery's next level from its state, without storing it.
 */
#include "player/battery.hpp"

namespace tf {

float Battery::tick(const Boat& b, float pilotPr, float pilotMd) {
    if (b.submerged) {
        // Pr 50 with Md 80 gives 8, saving 0.08 a tick.
        const float saving = pilotPr / 5.0f * (pilotMd / 100.0f);
        float level = b.level - b.speedExp * b.speed + saving / 100.0f;
        if (level <= 0) level = 0;
        return level;
    }
    float level = b.level + b.speedCharge;
    if (level >= 100) level = 100;
    return level;
}

}  // namespace tf
