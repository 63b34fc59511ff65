#pragma once
// What makes each of the four boats handle the way it does. One behaviour drives them all; these
// are the numbers that differ.
namespace tf {

struct HullConstants {
    int boatNumber;          // the career's boat number, 1..4
    float massSheep;         // rigid-body mass
    float dragSheep;         // rigid-body drag
    float anglDrag;          // rigid-body angular drag
    float standartDept;      // surfaced depth (negative below the water)
    float periscopeDept;     // periscope depth
    float powerMotor;        // engine power
    float powerRotate;       // turning power
    float maxSpeed;          // speed above which the motor stops pushing, surfaced
    float maxUnderSpeed;     // the same submerged
    float fogOff;            // below this the diesel exhaust stops and the electric motor runs
    float offSled;           // below this there is no wake
    float deltaDept;         // half-width of the depth band with no depth force
    float kfForce;           // divisor of the righting torque
    float kForceUpDw;        // divisor of the depth force
    float angleOffsetRight;  // roll above which no righting torque acts (right side)
    float angleOffsetLeft;   // roll below which no righting torque acts (left side)
    float speedVint;         // propeller degrees per physics step at full thrust
    float maxAmgleHelm;      // rudder blade degrees per unit of rudder command
    float maxVolume;         // electric motor loop volume
    float speedPlay;         // motor volume fade per second
    float motorPitchFactor;  // motor pitch = min(speed * factor, 1)
    float startHealt;        // full hull strength
    float startGun;          // full gun condition
    float startMotor;        // full motor condition
    float periodTime;        // repair period, seconds
    int curContact;          // a hit sound on every (curContact + 1)-th particle hit
    int propellers;          // 1 or 2; the second turns the other way
    int numberMine;          // mines loaded at creation
    // Published into the boat state at creation.
    float speedCharge;
    float speedExp;
    float deptTorpMax;
    float deptTorpMin;
    int numGunMin, numGunMax;  // shells: a random integer in [min, max); 0, 0 for none
    int numTorpedo;
};

inline constexpr HullConstants kMinnowHull{
    1,    3000, 0.1f, 0.1f,   -0.58f, -2.22f, 46,   80,     0.3f,  0.17f, -0.89f, -1.85f,
    0.1f, 30,   30,   359.2f, 0.8f,   15,     30,   0.4f,   0.1f,  9,     200,    150,
    200,  10,   3,    1,      0,      0.1f,   0.5f, -1.57f, -2.7f, 0,     0,      12};
inline constexpr HullConstants kDolphinHull{
    2,    7000, 0.1f, 0.1f,   -0.47f, -3.92f, 210,  300,   0.5f,  0.35f, -1.8f, -1.85f,
    0.1f, 30,   30,   359.2f, 0.8f,   15,     30,   0.4f,  0.1f,  3,     100,   60,
    80,   10,   3,    1,      0,      0.1f,   0.5f, -2.7f, -5.0f, 50,    80,    18};
inline constexpr HullConstants kOsetrHull{
    3,    6000, 0.1f, 0.1f,   -1.3f, -4.67f, 120,  255,   0.4f,  0.2f, -1.8f, -1.85f,
    0.1f, 30,   30,   359.2f, 0.8f,  15,     30,   0.4f,  0.1f,  3,    150,   80,
    100,  10,   3,    2,      0,     0.1f,   0.4f, -2.8f, -5.1f, 50,   80,    14};
inline constexpr HullConstants kCrabHull{
    4,    10000, 0.1f, 0.1f,   -0.9f, -5.14f, 280,  800,   0.6f,  0.35f, -1.9f, -1.85f,
    0.1f, 30,    30,   359.0f, 0.9f,  15,     30,   0.4f,  0.1f,  3,     200,   150,
    200,  10,    3,    2,      50,    0.05f,  0.3f, -3.6f, -6.0f, 70,    90,    24};

}  // namespace tf
