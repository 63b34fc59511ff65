#pragma once
// The rules the enemy's surface ships sail and fight by, on plain inputs: depth keeping and
// righting, the obstacle sweep, station keeping, damage by tag and the damage stages, the
// warships' gun arcs and elevations, the names of charges and torpedoes, and the harbour
// launches' circuit. The hulls (ship_hull.hpp) and the scripts apply them to the scene.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math.hpp"

namespace tf {
class Random;
}

namespace tf::ships {

enum class ShipClass { Cargo, Destroyer, Dreadnought };

// The numbers of one class of hull.
struct HullConstants {
    ShipClass cls;
    double massBoat;
    double dragRigidStart;
    double dept;        // waterline height of the intact ship
    double deptTarget;  // height kept at first (the cargo ship starts from `dept`)
    double deltaDept;
    double forceUp;
    double forceDown;
    double deptLow;  // height a wreck settles towards
    double deltaAngle;
    double rollTorque;
    double pitchTorque;
    double speedRay;
    double dist;  // sweep ray length
    double timeDirection;
    double speedRotate;  // turning torque (the warships' first; they draw theirs anew)
    double maxForce;
    double maxSpeedSheep;
    double minDistTarget;
    double startHealt;
    int tonn;
    double distDemage;
    double propellerRate;  // degrees per physics step
    int fireCount;         // fire1.. (4 for the cargo ship, 3 for the warships)
    double highLineRend;
};

inline constexpr HullConstants kCargoHull{
    .cls = ShipClass::Cargo,
    .massBoat = 12000,
    .dragRigidStart = 0.08,
    .dept = -0.3,
    .deptTarget = -0.3,
    .deltaDept = 0.1,
    .forceUp = 350,
    .forceDown = 350,
    .deptLow = -40,
    .deltaAngle = 0.5,
    .rollTorque = 100,
    .pitchTorque = 370,
    .speedRay = 250,
    .dist = 30,
    .timeDirection = 1,
    .speedRotate = 600,
    .maxForce = 1250,
    .maxSpeedSheep = 0.75,
    .minDistTarget = 20,
    .startHealt = 8000,
    .tonn = 7500,
    .distDemage = 1800,
    .propellerRate = 10,
    .fireCount = 4,
    .highLineRend = 5,
};
inline constexpr HullConstants kDestroyerHull{
    .cls = ShipClass::Destroyer,
    .massBoat = 7000,
    .dragRigidStart = 0.08,
    .dept = 0.31,
    .deptTarget = 0.22,
    .deltaDept = 0.1,
    .forceUp = 350,
    .forceDown = 390,
    .deptLow = -40,
    .deltaAngle = 0.5,
    .rollTorque = 150,
    .pitchTorque = 570,
    .speedRay = 250,
    .dist = 25,
    .timeDirection = 1,
    .speedRotate = 1300,
    .maxForce = 850,
    .maxSpeedSheep = 0.8,
    .minDistTarget = 20,
    .startHealt = 4000,
    .tonn = 1800,
    .distDemage = 1800,
    .propellerRate = 13,
    .fireCount = 3,
    .highLineRend = 5,
};
inline constexpr HullConstants kDreadnoughtHull{
    .cls = ShipClass::Dreadnought,
    .massBoat = 12000,
    .dragRigidStart = 0.08,
    .dept = 0.36,
    .deptTarget = 0.32,
    .deltaDept = 0.1,
    .forceUp = 350,
    .forceDown = 390,
    .deptLow = -40,
    .deltaAngle = 0.5,
    .rollTorque = 150,
    .pitchTorque = 570,
    .speedRay = 250,
    .dist = 25,
    .timeDirection = 1,
    .speedRotate = 1500,
    .maxForce = 1050,
    .maxSpeedSheep = 0.8,
    .minDistTarget = 20,
    .startHealt = 7000,
    .tonn = 3800,
    .distDemage = 1800,
    .propellerRate = 13,
    .fireCount = 3,
    .highLineRend = 5,
};

const HullConstants& hullConstants(ShipClass cls);

// An integer drawn from a range whose both ends the game means (a list of -5 to 4 degrees,
// a start index 1 to 5): both ends can come.
int drawInclusive(Random& random, int lo, int hi);

// ---- Depth keeping and righting ------------------------------------------------------------

// The force along the hull's up axis that holds `deptY` within `deltaDept` of `deptTarget`:
// +forceUp below the band, -forceDown above it, 0 inside.
double depthForce(double deptY, double deptTarget, double deltaDept, double forceUp,
                  double forceDown);

// The righting torque about one axis for an Euler angle `eulerDegrees` (0..360): the hull
// settles at -targetAngle within ±deltaAngle. Full torque outside the band, none inside.
double rightingTorque(double eulerDegrees, double targetAngle, double deltaAngle, double torque);

// ---- The obstacle sweep ------------------------------------------------------------------

// The sweep pivot's next local yaw: on by speedRay * dt, back to 90 at 270 or more, so the ray
// sweeps from the ship's +x side through straight ahead to its -x side.
double advanceSweep(double yaw, double speedRay, double dt);

struct SweepReaction {
    double targetForce;
    int directionRotate;  // -1, 0, +1
};
// What a ray hit at `distRay` on the sweep's side `angleRay` does: half thrust far off, two
// thirds astern close by, the thrust unchanged in between; a turn away when nearer than
// dist / 1.3.
SweepReaction sweepReaction(double distRay, double dist, double angleRay, double maxForce,
                            double previousForce);

// ---- Station keeping and steering --------------------------------------------------------

// Full thrust while slower than the cap and farther than minDist from the station point.
bool stationThrust(double speed, double cap, double distTarget, double minDist);

// The speed the hull measures: the horizontal move since the last measurement over one step.
double measuredSpeed(const Vec2& posNow, const Vec2& posOld, double stepSeconds);

// The sign of the turning torque about the hull's up axis that brings its travel axis (the
// backward axis) round toward a target, given its forward axis and the unit direction from the
// target to the ship: +1 or -1, never 0 (the ship weaves about its course).
int turnToward(const Vec3& forward, const Vec3& fromTargetToShip);

// ---- Damage ------------------------------------------------------------------------------

// The damage per hit and its spread (the career's tuning constants).
struct DamageTuning {
    double torp = 2500, deltaTorp = 850;
    double shell = 40, deltaShell = 10;
    double mash = 9, deltaMash = 2;
};
DamageTuning careerDamageTuning();

enum class HitKind { None, Damage, Grounded };
struct HitEffect {
    HitKind kind = HitKind::None;
    double damage = 0;
};
// What a contact with a body of `tag` does to a ship of class `cls`; `unit` is a uniform draw
// in [-1, 1] that picks the damage within its spread. A cargo ship that touches the bottom
// sinks (Grounded, the whole health); a warship that does is lost without a kill (Grounded,
// no damage). The machine gun hurts only the cargo ship, a ninth of its full damage.
HitEffect hitEffect(ShipClass cls, std::string_view tag, const DamageTuning& t, double unit);

// The damage stages at health h of s: the fires they show (fire1..fire4), the waterline
// lowered, whether the hull takes its list, whether the ship sinks.
struct StageEffect {
    std::array<bool, 4> fire{};
    double waterlineDrop = 0;
    bool list = false;
    bool sinks = false;
};
StageEffect damageStages(double h, double s, ShipClass cls);

// Heights below which a wreck's fires go out one by one (fire1..fire4); below the last the
// cargo wreck goes down with its full force again.
inline constexpr std::array<double, 4> kFireOutDepth{-2.15, -2.2, -2.3, -2.4};

// ---- The warships' guns and throwers ------------------------------------------------------

// The firing arcs, by the turret's local yaw after training (degrees, 0..360).
bool destroyerGun1Bears(double yaw);
bool destroyerGun2Bears(double yaw);
bool dreadnoughtGunBears(double yaw);
bool torpedoMountBears(double yaw);

// The barrel's local pitch for a target at `dist`: the destroyer's `base - dist / d` with d
// `koff` + 15 inside 80 units, and the dreadnought's `base - 1.5 koff / dist`.
double destroyerElevation(double base, double dist, double koff);
double dreadnoughtElevation(double base, double dist, double koff);

// A depth charge is named after the boat's depth truncated toward zero ("-5" at -5.8).
std::string chargeName(double boatDepth);
// An enemy torpedo runs at the boat's depth, at -1 at the shallowest.
std::string enemyTorpedoName(double boatDepth);

// The three torpedoes of a salvo: when each leaves after the first (game seconds) and the yaw
// added to the launch point's.
struct SalvoShot {
    double delay;
    double yawOffset;
};
std::array<SalvoShot, 3> salvo(double deltaAngleTorp);

// ---- The harbour launches' circuit -------------------------------------------------------

inline constexpr int kCircuitSize = 10;
inline constexpr std::array<Vec2, kCircuitSize> kLaunchCircuit{{
    {23135, 1772},
    {23119, 1790},
    {23090, 1855},
    {23109, 1917},
    {23163, 2009},
    {23112, 2143},
    {23191, 2217},
    {23265, 2066},
    {23187, 1978},
    {23143, 1912},
}};
// The waypoint after `current`: 1, 2, ... up to numPoint - 2, then 1 again (point 0 is only a
// place to start from).
int nextCircuitPoint(int current, int numPoint);

}  // namespace tf::ships
