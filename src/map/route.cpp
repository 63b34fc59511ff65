/*
 * Edits the plotted polyline by distance and count limits while the boat stays point 0, picks the
 * rudder side towards a point, and samples a leg for land.
 */
#include "map/route.hpp"

#include <cmath>

namespace tf {

// Distance is checked before capacity, so a close tap on a full route gives TooClose; nothing is
// appended here.
Route::Tap Route::admits(double x, double z) const {
    const Vec3 p(x, highLineRend, z);
    if (glm::distance(p, last()) <= minPointDistance) return Tap::TooClose;
    if (curNumPoint() >= maxPointNum) return Tap::Full;
    return Tap::Added;
}

bool Route::removeLast() {
    if (!plotted()) return false;
    points_.pop_back();
    return true;
}

bool Route::dropReached(double x, double z) {
    if (!plotted()) return false;
    const Vec3 boat(x, highLineRend, z);
    const Vec3& target = points_[1];
    if (glm::distance(Vec2(boat.x, boat.z), Vec2(target.x, target.z)) > minDistTarget) return false;
    // The following point moves into index 1 and becomes the next target.
    points_.erase(points_.begin() + 1);
    return true;
}

float autopilotRudder(const Vec3& forward, const Vec3& toTarget) {
    // Bow along +z and target along +x give y = 1, so the rudder is -1.
    const double c = glm::cross(forward, toTarget).y;
    return c >= 0 ? -1.0f : 1.0f;
}

std::optional<Vec2> landOnLeg(Vec2 from, Vec2 to,
                              const std::function<double(double, double)>& ground, double step) {
    if (!ground) return std::nullopt;
    const double length = glm::distance(from, to);
    // Rounding up keeps samples no farther apart than `step`: 25 units at step 10 give 3 samples,
    // the last on `to`.
    const int n = std::max(1, static_cast<int>(std::ceil(length / step)));
    // The start is where the last point or the boat already is.
    for (int i = 1; i <= n; ++i) {
        const Vec2 p = from + (to - from) * (static_cast<double>(i) / n);
        if (ground(p.x, p.y) > 0) return p;
    }
    return std::nullopt;
}

}  // namespace tf
