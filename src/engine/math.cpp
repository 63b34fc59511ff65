#include "engine/math.hpp"

#include <algorithm>
#include <cmath>

namespace tf {

Quat angleAxis(double degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

Quat quatFromEuler(const Vec3& e) {
    return angleAxis(e.y, {0, 1, 0}) * angleAxis(e.x, {1, 0, 0}) * angleAxis(e.z, {0, 0, 1});
}

double wrapDegrees(double d) {
    double r = std::fmod(d, 360.0);
    if (r < 0) r += 360.0;
    if (r >= 360.0) r -= 360.0;  // fmod of a tiny negative can round up to 360
    return r;
}

Vec3 eulerFromQuat(const Quat& qIn) {
    // R = Ry(yaw) * Rx(pitch) * Rz(roll). In that matrix m[2][1] (row 1, column 2 in
    // glm's column-major indexing) is -sin(pitch).
    Quat q = glm::normalize(qIn);
    glm::dmat3 m = glm::mat3_cast(q);
    // glm: m[col][row]
    double sinPitch = -m[2][1];
    sinPitch = std::clamp(sinPitch, -1.0, 1.0);
    double pitch, yaw, roll;
    if (std::abs(sinPitch) < 0.9999999) {
        pitch = std::asin(sinPitch);
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: looking straight up or down; fold the roll into the yaw.
        pitch = sinPitch > 0 ? 3.14159265358979323846 / 2 : -3.14159265358979323846 / 2;
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0;
    }
    return {wrapDegrees(pitch * kRadToDeg), wrapDegrees(yaw * kRadToDeg),
            wrapDegrees(roll * kRadToDeg)};
}

Quat lookRotation(const Vec3& forwardIn, const Vec3& upIn) {
    Vec3 f = glm::normalize(forwardIn);
    Vec3 r = glm::cross(upIn, f);
    if (glm::length(r) < 1e-9) r = glm::cross(Vec3(1, 0, 0), f);
    if (glm::length(r) < 1e-9) r = Vec3(1, 0, 0);
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::dmat3 m(r, u, f);  // columns: the images of x, y and z
    return glm::normalize(glm::quat_cast(m));
}

Colour lerp(const Colour& a, const Colour& b, double tIn) {
    float t = static_cast<float>(clamp01(tIn));
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace tf
