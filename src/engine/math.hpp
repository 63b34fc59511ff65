#pragma once
// Scene math. The world is left-handed: x right, y up, z forward. A positive yaw turns +z
// toward +x, a positive pitch turns +z toward -y, a positive roll turns +y toward -x.
// Euler angles are applied roll (z) first, then pitch (x), then yaw (y):
//   q = yaw(y) * pitch(x) * roll(z).
// These are the ordinary rotation matrices about each axis, so the numbers match the
// conventions the game's scripts are written in; only the renderer flips z for OpenGL.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tf {

using Vec2 = glm::dvec2;
using Vec3 = glm::dvec3;
using Vec4 = glm::dvec4;
using Quat = glm::dquat;
using Mat4 = glm::dmat4;

struct Colour {
    float r = 1, g = 1, b = 1, a = 1;
    static Colour rgba8(int r, int g, int b, int a) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    bool operator==(const Colour&) const = default;
};

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kDegToRad = kPi / 180.0;
inline constexpr double kRadToDeg = 180.0 / kPi;

Quat quatFromEuler(const Vec3& eulerDegrees);
// Euler angles of a rotation in degrees, each in [0, 360).
Vec3 eulerFromQuat(const Quat& q);
Quat angleAxis(double degrees, const Vec3& axis);
// Wraps an angle in degrees into [0, 360).
double wrapDegrees(double degrees);

// Rotation that looks along `forward` with `up` as near to up as possible (forward = +z).
Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));

inline double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}
inline double clamp01(double t) {
    return t < 0 ? 0 : (t > 1 ? 1 : t);
}
Colour lerp(const Colour& a, const Colour& b, double t);

}  // namespace tf
