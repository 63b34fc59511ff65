/*
 * Turns wheel angles into rudder commands through the half-angle sine, and a command into a torque
 * that grows with speed.
 */
#include "player/steering_wheel.hpp"

#include <cmath>

#include "engine/math.hpp"

namespace tf {

double SteeringWheel::component(double degrees) {
    return std::sin(degrees * kDegToRad / 2);
}

double SteeringWheel::turned(double angle, double delta) {
    const double a = angle + delta;
    const double z = component(a);
    // The sign of delta matters: from 85, a turn of -1 gives 84, still past the snap point, yet
    // the wheel is let go.
    if (delta > 0 && z > kSnap) return kHardOver;
    if (delta < 0 && z < -kSnap) return -kHardOver;
    return a;
}

float SteeringWheel::command(double angle) const {
    const double z = component(angle);
    // With the default 0.1 the dead zone ends near 11.5 degrees, where the command starts at about
    // 0.15, not at zero.
    return std::abs(z) < dispersionSht ? 0.0f : static_cast<float>(z * -1.5);
}

int SteeringWheel::label(float rotateForce) {
    return static_cast<int>(std::abs(rotateForce * 10));
}

std::optional<float> SteeringWheel::torque(float forceRotate, float rotateForce, float speed,
                                           float pilotPr, float pilotMd) const {
    if (speed < minSpeedRot) return std::nullopt;
    if (forceRotate == 0) return std::nullopt;
    const float power = forceRotate + pilotPr * (pilotMd / 100.0f);
    return power * rotateForce * speed;
}

}  // namespace tf
