/*
 * Works out how far ahead to sound, then walks the path leg by leg and returns the first sounding
 * that is too shallow for the keel.
 */
#include "map/shoal_watch.hpp"

#include <algorithm>
#include <cmath>

namespace tf {

double ShoalWatch::reach(double speed, double timeScale) const {
    // At 5 units a second and scale 10 this gives 60 + 50 = 110; astern speed counts as 0.
    return stoppingWay + std::max(0.0, speed) * std::max(1.0, timeScale);
}

bool ShoalWatch::tooShallow(double ground, double boatY) const {
    // With the boat at -10 the limit is -13.5, so ground at -13 is too shallow.
    return ground > boatY - keelBelowCentre - margin;
}

std::optional<ShoalWatch::Shoal> ShoalWatch::ahead(
    const std::vector<Vec2>& path, double boatY, double reachUnits,
    const std::function<double(double, double)>& ground) const {
    if (!ground || path.size() < 2) return std::nullopt;
    double along = 0;
    for (std::size_t i = 0; i + 1 < path.size() && along <= reachUnits; ++i) {
        const Vec2 a = path[i], b = path[i + 1];
        const double leg = glm::distance(a, b);
        // Repeated points make a leg of no length, which would divide by zero below.
        if (leg <= 0) continue;
        // The boat's own spot first: she may already sit over water she cannot go on in.
        for (double s = i == 0 ? 0 : sampleStep; s <= leg + 1e-9; s += sampleStep) {
            const double d = along + std::min(s, leg);
            if (d > reachUnits) return std::nullopt;
            const Vec2 p = a + (b - a) * (std::min(s, leg) / leg);
            if (tooShallow(ground(p.x, p.y), boatY)) return Shoal{p, d};
        }
        along += leg;
    }
    return std::nullopt;
}

}  // namespace tf
