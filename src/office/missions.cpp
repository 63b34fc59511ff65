/*
 * Pure rules that keep no state: each result follows from the arguments alone, whether a mission's
 * target, the area test, the award flags or a sunk ship's tonnage.
 */
#include "office/missions.hpp"

#include <algorithm>
#include <limits>

namespace tf::office {

int targetTonnage(int previousTarget, int chiefSkill, int r) {
    std::int64_t t = std::int64_t{kBaseTarget} + r;
    if (chiefSkill != 0) t += std::int64_t{previousTarget} * chiefSkill / 2;
    // Integer division drops the remainder: previous 12000, skill 3 and r 250 give 10250 + 18000 =
    // 28250, which becomes 28200.
    t = t / 100 * 100;
    // Out of range it stays the nearest whole hundred the key can hold.
    constexpr std::int64_t kMax = std::numeric_limits<int>::max() / 100 * 100;
    constexpr std::int64_t kMin = std::numeric_limits<int>::min() / 100 * 100;
    return static_cast<int>(std::clamp(t, kMin, kMax));
}

bool insideArea(double x, double z, double centreX, double centreZ, double radius) {
    const double dx = x - centreX, dz = z - centreZ;
    return dx * dx + dz * dz <= radius * radius;
}

std::array<bool, 6> awardsEarned(std::int64_t allTonn, int warships, int cargoShips, int aircraft) {
    return {allTonn >= 100000, allTonn >= 500000, allTonn >= 1000000,
            warships >= 50,    cargoShips >= 50,  aircraft >= 50};
}

int tonnageOf(ShipKind kind) {
    switch (kind) {
        case ShipKind::Cargo:
            return 7500;
        case ShipKind::Destroyer:
            return 1800;
        case ShipKind::Dreadnought:
            return 3800;
    }
    // Reached just by a value outside the enumeration, which counts for nothing.
    return 0;
}

}  // namespace tf::office
