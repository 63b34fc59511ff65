#pragma once
// The rules an aircraft and a balloon fly by, apart from the bodies they move: how far a boat
// is seen at its depth, the attitude control's dead band, the dive, the gun's cone, the damage
// smoke. Angles in degrees.
#include <string_view>

#include "engine/math.hpp"

namespace tf::air {

// How far a boat at height `boatHeight` (negative under water) is seen, given the distance a
// boat at the surface is seen at: all of it above 3 under, half to 4, a quarter to 16, then 1.
float detectionRange(float surfaceRange, float boatHeight);

// An Euler angle (0..360) shifted by half a turn and folded into [0, 360): 180 is level.
float shiftedAngle(float eulerDegrees);

// The bang-bang attitude rule: +1 or -1, the sign of the torque that drives a shifted angle
// toward 180 - target, or 0 inside the dead band (and at the fold, 0 and 359 upward).
int attitudeTorqueSign(float shifted, float target, float deadBand);

// The boat's angle off the nose: 0 dead ahead, 180 dead astern. `fromBoat` points from the
// boat to the aircraft.
float angleOffNose(const Vec3& forward, const Vec3& fromBoat);

// Which way to yaw toward the boat: -1 (a turn to the right) when the boat lies to the right of
// the nose or dead ahead, +1 (to the left) when it lies to the left.
int turnSide(const Vec3& forward, const Vec3& fromBoat);

// The pitch of a dive at a boat `distance` away from `height`: nose down 2 degrees below the
// line of sight.
float diveAngle(float height, float distance);

// The damage smoke's particle limit for the health left: none from 250 up, 500 at 0.
int smokeLimit(float health);

// The gun fires within this angle of the nose; the dive starts within the second one and this
// distance.
inline constexpr float kGunCone = 7.0f;
inline constexpr float kDiveCone = 20.0f;
inline constexpr float kDiveDistance = 350.0f;

// What a contact with a body of that tag does to an aircraft.
enum class ContactKind { Nothing, Crash, CrashIntoShip, Torpedo, Shell, Bullet };
ContactKind contactKind(std::string_view tag);

}  // namespace tf::air
