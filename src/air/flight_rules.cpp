/*
 * Turns angles, distances, health and contact tags into decisions, keeping no state, so aircraft
 * and balloon can share it. Attitude control takes two calls: shiftedAngle() first, then
 * attitudeTorqueSign() on its result.
 */
#include "air/flight_rules.hpp"

#include <algorithm>
#include <cmath>

namespace tf::air {

// The bounds are strict: at exactly -3 the range is already halved.
float detectionRange(float surfaceRange, float boatHeight) {
    if (boatHeight > -3.0f) return surfaceRange;
    if (boatHeight > -4.0f) return surfaceRange * 0.5f;
    if (boatHeight > -16.0f) return surfaceRange * 0.25f;
    return 1.0f;
}

float shiftedAngle(float eulerDegrees) {
    float a = std::fmod(eulerDegrees + 180.0f, 360.0f);
    if (a < 0) a += 360.0f;
    return a;
}

// With target 10 and dead band 0.5, no torque acts from 169.5 to 170.5.
int attitudeTorqueSign(float shifted, float target, float deadBand) {
    if (shifted > 0 && shifted < 180.0f - deadBand - target) return 1;
    if (shifted > deadBand + 180.0f - target && shifted < 359.0f) return -1;
    return 0;
}

float angleOffNose(const Vec3& forward, const Vec3& fromBoat) {
    const double fl = glm::length(forward), bl = glm::length(fromBoat);
    if (fl < 1e-12 || bl < 1e-12) return 180.0f;
    // Rounding can push the cosine just past 1, where acos gives no number.
    const double c = std::clamp(glm::dot(forward, fromBoat) / (fl * bl), -1.0, 1.0);
    return 180.0f - static_cast<float>(glm::degrees(std::acos(c)));
}

int turnSide(const Vec3& forward, const Vec3& fromBoat) {
    return glm::cross(forward, fromBoat).y <= 0 ? -1 : 1;
}

// Height 100 at distance 300 gives about -20.4.
float diveAngle(float height, float distance) {
    return -static_cast<float>(glm::degrees(std::atan2(height, distance))) - 2.0f;
}

// Health 100 gives 300; below zero health the limit passes 500.
int smokeLimit(float health) {
    return std::max(0, static_cast<int>(500.0f - 2.0f * health));
}

ContactKind contactKind(std::string_view tag) {
    if (tag == "Terrain") return ContactKind::Crash;
    if (tag == "Player" || tag == "Enemy" || tag == "Enemy2") return ContactKind::CrashIntoShip;
    if (tag == "Torpeda") return ContactKind::Torpedo;
    if (tag == "Gun") return ContactKind::Shell;
    if (tag == "MashGun") return ContactKind::Bullet;
    return ContactKind::Nothing;
}

}  // namespace tf::air
