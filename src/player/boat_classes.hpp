#pragma once
// The four boats the player can command, each defined once: how her hull handles, how her
// diesel sounds, how she is built and what the headquarters shows for her. The hull and
// diesel scripts, the models and templates, the headquarters' boat table and the sound bank
// all read these definitions; nothing else repeats a number of a boat.
//
// Facts that follow from others are not written twice: the model's waterline is the surfaced
// depth, the diesel cuts out at the hull's exhaust depth, the minelayer is the boat that loads
// mines, the weapon buttons shown are the guns fitted, and the selector's arrows stop at the
// first and the last boat.
#include <array>
#include <cstdint>
#include <string_view>

namespace tf {

// What makes a hull handle the way it does. A field without a value in a boat's definition
// takes the value written here, the one every boat shares.
struct HullConstants {
    float massSheep = 0;         // rigid-body mass
    float dragSheep = 0.1f;      // rigid-body drag
    float anglDrag = 0.1f;       // rigid-body angular drag
    float standartDept = 0;      // surfaced depth (negative below the water)
    float periscopeDept = 0;     // periscope depth
    float powerMotor = 0;        // engine power
    float powerRotate = 0;       // turning power
    float maxSpeed = 0;          // speed above which the motor stops pushing, surfaced
    float maxUnderSpeed = 0;     // the same submerged
    float fogOff = 0;            // below this the diesel and its exhaust stop, the motor runs
    float offSled = -1.85f;      // below this there is no wake
    float deltaDept = 0.1f;      // half-width of the depth band with no depth force
    float kfForce = 30;          // divisor of the righting torque
    float kForceUpDw = 30;       // divisor of the depth force
    float angleOffsetRight = 0;  // roll above which no righting torque acts (right side)
    float angleOffsetLeft = 0;   // roll below which no righting torque acts (left side)
    float speedVint = 15;        // propeller degrees per physics step at full thrust
    float maxAmgleHelm = 30;     // rudder blade degrees per unit of rudder command
    float maxVolume = 0.4f;      // electric motor loop volume
    float speedPlay = 0.1f;      // motor volume fade per second
    float motorPitchFactor = 0;  // motor pitch = min(speed * factor, 1)
    float startHealt = 0;        // full hull strength
    float startGun = 0;          // full gun condition
    float startMotor = 0;        // full motor condition
    float periodTime = 10;       // repair period, seconds
    int curContact = 3;          // a hit sound on every (curContact + 1)-th particle hit
    int propellers = 1;          // 1 or 2; the second turns the other way
    int numberMine = 0;          // mines loaded at creation
    // Published into the boat state at creation.
    float speedCharge = 0;
    float speedExp = 0;
    float deptTorpMax = 0;             // shallowest firing depth
    float deptTorpMin = 0;             // deepest firing depth
    int numGunMin = 0, numGunMax = 0;  // shells: a random integer in [min, max); 0, 0 for none
    int numTorpedo = 0;
};

// The sound of a boat's diesel: a train of combustion knocks ringing the engine bed, the
// exhaust pipe and the cylinder heads.
struct DieselTone {
    double firingHz = 0;    // combustion knocks per second, all cylinders together
    int cylinders = 0;      // the loop holds whole engine cycles of this many firings
    double pulseDecay = 0;  // seconds; longer is a softer, heavier chug
    double bedHz = 0;       // low-pass of the chug
    double pipeHz = 0;      // exhaust pipe resonance
    double knockHz = 0;     // cylinder head ring
    double exhaustHz = 0;   // low-pass of the exhaust noise
    // Levels of the parts, each against its own peak.
    double chug = 0, pipe = 0, knock = 0, exhaust = 0, clatter = 0, rumble = 0;
    double clatterHz = 0;
    std::uint64_t seed = 0;
};

// How the diesel is heard: it fades in above the hull's `fogOff`, out below it.
struct DieselConstants {
    std::string_view clip;  // the looping clip in the sound bank
    float maxVolume = 0;
    float speedPlay = 0.1f;  // volume per second
    float pitchFactor = 0;   // pitch = min(speed * factor, 1)
    DieselTone tone;
};

// The measurements every part of the model is placed by (scene units, the boat's own frame,
// bow towards -z, the origin on the pressure hull's axis).
struct BoatDimensions {
    double length = 0;
    double radius = 0;  // of the pressure hull
    double deckY = 0;   // top of the deck casing
    double towerZ = 0;  // centre of the conning tower along the hull
    double towerLength = 0, towerWidth = 0, towerTop = 0;
    double periscopeTop = 0;  // the periscope's eyepiece, raised
    // Turning inertia about the boat's up axis, chosen so that at full ahead and full rudder
    // the boat comes round through 90 degrees in about 35 to 40 s: the hull's numbers give
    // the torque, the inertia how briskly she answers.
    double turningInertia = 0;
};

struct BoatClass {
    int number = 0;                 // the career's boat number, 1..4
    std::string_view hullScript;    // the class name of her hull script
    std::string_view dieselScript;  // the class name of her diesel script
    HullConstants hull;
    DieselConstants diesel;
    BoatDimensions model;
    bool deckGun = false;     // a deck gun is fitted (and its button shown)
    bool machineGun = false;  // a machine gun on the tower (and its button shown)
    double berthDraught = 0;  // the headquarters creates her this deep at the berth

    // The local height of the sea surface on the model when she lies surfaced.
    constexpr double waterline() const { return -static_cast<double>(hull.standartDept); }
    constexpr bool minelayer() const { return hull.numberMine > 0; }
};

// Small and quick: a 1900s boat of 8 tons, one tube-pair, no guns.
inline constexpr BoatClass kMinnow{
    .number = 1,
    .hullScript = "MinnowMove",
    .dieselScript = "DiezelMinnow",
    .hull = {.massSheep = 3000,
             .standartDept = -0.58f,
             .periscopeDept = -2.22f,
             .powerMotor = 46,
             .powerRotate = 80,
             .maxSpeed = 0.3f,
             .maxUnderSpeed = 0.17f,
             .fogOff = -0.89f,
             .angleOffsetRight = 359.2f,
             .angleOffsetLeft = 0.8f,
             .motorPitchFactor = 9,
             .startHealt = 200,
             .startGun = 150,
             .startMotor = 200,
             .propellers = 1,
             .numberMine = 0,
             .speedCharge = 0.1f,
             .speedExp = 0.5f,
             .deptTorpMax = -1.57f,
             .deptTorpMin = -2.7f,
             .numGunMin = 0,
             .numGunMax = 0,
             .numTorpedo = 12},
    // A small, quick-running engine: a bright busy rattle.
    .diesel = {.clip = "dieselMinnow",
               .maxVolume = 0.8f,
               .pitchFactor = 7,
               .tone = {.firingHz = 30,
                        .cylinders = 4,
                        .pulseDecay = 0.006,
                        .bedHz = 220,
                        .pipeHz = 520,
                        .knockHz = 1500,
                        .exhaustHz = 2600,
                        .chug = 1.0,
                        .pipe = 0.72,
                        .knock = 0.52,
                        .exhaust = 0.35,
                        .clatter = 0.22,
                        .rumble = 0.2,
                        .clatterHz = 4200,
                        .seed = 101}},
    .model = {.length = 6.0,
              .radius = 0.70,
              .deckY = 0.72,
              .towerZ = -0.4,
              .towerLength = 1.2,
              .towerWidth = 0.8,
              .towerTop = 1.45,
              .periscopeTop = 2.65,
              .turningInertia = 2000},
    .deckGun = false,
    .machineGun = false,
    .berthDraught = 0.75,
};

inline constexpr BoatClass kDolphin{
    .number = 2,
    .hullScript = "DelphineMove",
    .dieselScript = "DizelDelphin",
    .hull = {.massSheep = 7000,
             .standartDept = -0.47f,
             .periscopeDept = -3.92f,
             .powerMotor = 210,
             .powerRotate = 300,
             .maxSpeed = 0.5f,
             .maxUnderSpeed = 0.35f,
             .fogOff = -1.8f,
             .angleOffsetRight = 359.2f,
             .angleOffsetLeft = 0.8f,
             .motorPitchFactor = 3,
             .startHealt = 100,
             .startGun = 60,
             .startMotor = 80,
             .propellers = 1,
             .numberMine = 0,
             .speedCharge = 0.1f,
             .speedExp = 0.5f,
             .deptTorpMax = -2.7f,
             .deptTorpMin = -5.0f,
             .numGunMin = 50,
             .numGunMax = 80,
             .numTorpedo = 18},
    .diesel = {.clip = "dieselDolphin",
               .maxVolume = 0.5f,
               .pitchFactor = 3,
               .tone = {.firingHz = 24,
                        .cylinders = 6,
                        .pulseDecay = 0.008,
                        .bedHz = 170,
                        .pipeHz = 400,
                        .knockHz = 1200,
                        .exhaustHz = 1900,
                        .chug = 1.0,
                        .pipe = 0.65,
                        .knock = 0.45,
                        .exhaust = 0.32,
                        .clatter = 0.18,
                        .rumble = 0.25,
                        .clatterHz = 3500,
                        .seed = 202}},
    .model = {.length = 11.0,
              .radius = 0.90,
              .deckY = 1.05,
              .towerZ = -0.8,
              .towerLength = 2.2,
              .towerWidth = 1.1,
              .towerTop = 2.25,
              .periscopeTop = 4.45,
              .turningInertia = 14500},
    .deckGun = false,
    .machineGun = true,
    .berthDraught = 0.73,
};

inline constexpr BoatClass kOsetr{
    .number = 3,
    .hullScript = "OsetrMove",
    .dieselScript = "DiezelOsetr",
    .hull = {.massSheep = 6000,
             .standartDept = -1.3f,
             .periscopeDept = -4.67f,
             .powerMotor = 120,
             .powerRotate = 255,
             .maxSpeed = 0.4f,
             .maxUnderSpeed = 0.2f,
             .fogOff = -1.8f,
             .angleOffsetRight = 359.2f,
             .angleOffsetLeft = 0.8f,
             .motorPitchFactor = 3,
             .startHealt = 150,
             .startGun = 80,
             .startMotor = 100,
             .propellers = 2,
             .numberMine = 0,
             .speedCharge = 0.1f,
             .speedExp = 0.4f,
             .deptTorpMax = -2.8f,
             .deptTorpMin = -5.1f,
             .numGunMin = 50,
             .numGunMax = 80,
             .numTorpedo = 14},
    .diesel = {.clip = "dieselOsetr",
               .maxVolume = 0.9f,
               .pitchFactor = 4,
               .tone = {.firingHz = 18,
                        .cylinders = 6,
                        .pulseDecay = 0.011,
                        .bedHz = 130,
                        .pipeHz = 310,
                        .knockHz = 950,
                        .exhaustHz = 1400,
                        .chug = 1.0,
                        .pipe = 0.59,
                        .knock = 0.39,
                        .exhaust = 0.3,
                        .clatter = 0.14,
                        .rumble = 0.3,
                        .clatterHz = 2900,
                        .seed = 303}},
    .model = {.length = 12.0,
              .radius = 1.10,
              .deckY = 1.50,
              .towerZ = -0.6,
              .towerLength = 2.4,
              .towerWidth = 1.2,
              .towerTop = 2.85,
              .periscopeTop = 5.20,
              .turningInertia = 8300},
    .deckGun = true,
    .machineGun = true,
    .berthDraught = 1.25,
};

// The minelayer: long, heavy, two screws, mine rails aft.
inline constexpr BoatClass kCrab{
    .number = 4,
    .hullScript = "KrabMove",
    .dieselScript = "DiezelKrab",
    .hull = {.massSheep = 10000,
             .standartDept = -0.9f,
             .periscopeDept = -5.14f,
             .powerMotor = 280,
             .powerRotate = 800,
             .maxSpeed = 0.6f,
             .maxUnderSpeed = 0.35f,
             .fogOff = -1.9f,
             .angleOffsetRight = 359.0f,
             .angleOffsetLeft = 0.9f,
             .motorPitchFactor = 3,
             .startHealt = 200,
             .startGun = 150,
             .startMotor = 200,
             .propellers = 2,
             .numberMine = 50,
             .speedCharge = 0.05f,
             .speedExp = 0.3f,
             .deptTorpMax = -3.6f,
             .deptTorpMin = -6.0f,
             .numGunMin = 70,
             .numGunMax = 90,
             .numTorpedo = 24},
    // A big slow engine: each firing a separate heavy chug.
    .diesel = {.clip = "dieselCrab",
               .maxVolume = 1.0f,
               .pitchFactor = 4,
               .tone = {.firingHz = 12,
                        .cylinders = 8,
                        .pulseDecay = 0.016,
                        .bedHz = 95,
                        .pipeHz = 230,
                        .knockHz = 720,
                        .exhaustHz = 1000,
                        .chug = 1.0,
                        .pipe = 0.55,
                        .knock = 0.34,
                        .exhaust = 0.28,
                        .clatter = 0.1,
                        .rumble = 0.35,
                        .clatterHz = 2300,
                        .seed = 404}},
    .model = {.length = 16.0,
              .radius = 1.25,
              .deckY = 1.55,
              .towerZ = -1.0,
              .towerLength = 3.0,
              .towerWidth = 1.4,
              .towerTop = 3.05,
              .periscopeTop = 5.70,
              .turningInertia = 36000},
    .deckGun = true,
    .machineGun = true,
    .berthDraught = 1.15,
};

// In the career's order: index 0 is boat number 1.
inline constexpr std::array<const BoatClass*, 4> kBoatClasses{&kMinnow, &kDolphin, &kOsetr, &kCrab};
inline constexpr int kBoatClassCount = static_cast<int>(kBoatClasses.size());

// Boat `number` 1..4; other numbers are brought into that range.
constexpr int clampBoatNumber(int number) {
    return number < 1 ? 1 : number > kBoatClassCount ? kBoatClassCount : number;
}
constexpr const BoatClass& boatClass(int number) {
    return *kBoatClasses[static_cast<std::size_t>(clampBoatNumber(number) - 1)];
}

}  // namespace tf
