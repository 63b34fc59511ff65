/*
 * Holds the arithmetic behind the ships as free functions that keep no state of their own: depth
 * and righting forces, the obstacle sweep, damage stages, gun arcs and torpedo salvos. A ship
 * passes in its current figures and applies what comes back. careerDamageTuning differs in reading
 * the shared career fields, so its result follows their current values.
 */
#include "ships/ship_rules.hpp"

#include <cmath>

#include "career/menu_script_fields.hpp"
#include "engine/random.hpp"
#include "weapons/depth_names.hpp"

namespace tf::ships {

const HullConstants& hullConstants(ShipClass cls) {
    switch (cls) {
        case ShipClass::Destroyer:
            return kDestroyerHull;
        case ShipClass::Dreadnought:
            return kDreadnoughtHull;
        default:
            return kCargoHull;
    }
}

// The integer range leaves out its upper end, hence hi + 1.
int drawInclusive(Random& random, int lo, int hi) {
    return random.range(lo, hi + 1);
}

double depthForce(double deptY, double deptTarget, double deltaDept, double forceUp,
                  double forceDown) {
    if (deptY < deptTarget - deltaDept) return forceUp;
    if (deptY > deptTarget + deltaDept) return -forceDown;
    return 0;
}

// Adding 180 moves level to 180, away from the wrap at 360. With target 0 and delta 1, an angle of
// 350 becomes 170 and gets +torque, while 10 becomes 190 and gets -torque. A target of 5 settles
// near 355.
double rightingTorque(double eulerDegrees, double targetAngle, double deltaAngle, double torque) {
    double a = eulerDegrees + 180;
    if (a >= 360) a -= 360;
    if (a > 0 && a < 180 - deltaAngle - targetAngle) return torque;
    if (a > deltaAngle + 180 - targetAngle && a < 359) return -torque;
    return 0;
}

// The arc runs from 90 to 270 with the bow at 180: 268 plus a step of 5 gives 273, which restarts
// at 90.
double advanceSweep(double yaw, double speedRay, double dt) {
    const double next = wrapDegrees(yaw + speedRay * dt);
    return next >= 270 ? 90 : next;
}

SweepReaction sweepReaction(double distRay, double dist, double angleRay, double maxForce,
                            double previousForce) {
    const double dist1 = dist / 1.3;
    const double distBack = dist / 2.7;
    SweepReaction r{previousForce, 0};
    if (distRay > dist1)
        r.targetForce = maxForce * 0.5;
    else if (distRay < distBack)
        r.targetForce = maxForce / -1.5;
    if (distRay < dist1) r.directionRotate = angleRay <= 180 ? -1 : 1;
    return r;
}

bool stationThrust(double speed, double cap, double distTarget, double minDist) {
    return speed < cap && distTarget > minDist;
}

double measuredSpeed(const Vec2& posNow, const Vec2& posOld, double stepSeconds) {
    if (stepSeconds <= 0) return 0;
    return glm::length(posNow - posOld) / stepSeconds;
}

int turnToward(const Vec3& forward, const Vec3& fromTargetToShip) {
    const Vec3 c = glm::cross(forward, fromTargetToShip);
    return c.y <= 0 ? -1 : 1;
}

DamageTuning careerDamageTuning() {
    DamageTuning t;
    t.torp = MenuScriptFields::demageFromTorp;
    t.deltaTorp = MenuScriptFields::deltaTorp;
    t.shell = MenuScriptFields::demageFromShell;
    t.deltaShell = MenuScriptFields::deltaShell;
    t.mash = MenuScriptFields::demageFromMahGun;
    t.deltaMash = MenuScriptFields::deltaMashGun;
    return t;
}

HitEffect hitEffect(ShipClass cls, std::string_view tag, const DamageTuning& t, double unit) {
    if (tag == "Torpeda") return {HitKind::Damage, t.torp + unit * t.deltaTorp};
    if (tag == "Gun") return {HitKind::Damage, t.shell + unit * t.deltaShell};
    if (tag == "Terrain") return {HitKind::Grounded, 0};
    // MashGun hits count only on a cargo ship, at a ninth: 18 becomes 2.
    if (tag == "MashGun" && cls == ShipClass::Cargo)
        return {HitKind::Damage, (t.mash + unit * t.deltaMash) / 9};
    return {};
}

// Later stages overwrite waterlineDrop but leave earlier fires set: with s 1000, h 500 gives
// fire[1], fire[0] and a drop of 0.2.
StageEffect damageStages(double h, double s, ShipClass cls) {
    StageEffect e;
    if (h < 0.75 * s) {
        e.fire[1] = true;
        e.waterlineDrop = 0.1;
    }
    if (h < 0.6 * s) {
        e.fire[0] = true;
        e.waterlineDrop = 0.2;
    }
    if (h < 0.35 * s) {
        e.fire[2] = true;
        e.waterlineDrop = 0.3;
        e.list = true;
    }
    if (cls == ShipClass::Cargo && h < 0.12 * s) {
        e.fire[3] = true;
        e.waterlineDrop = 0.5;
    }
    e.sinks = h <= 0;
    return e;
}

bool destroyerGun1Bears(double yaw) {
    return yaw > 70 && yaw < 310;
}
// This arc contains 0, so meeting either limit is enough; gun 1's arc does not, and must meet
// both.
bool destroyerGun2Bears(double yaw) {
    return yaw < 120 || yaw > 240;
}
bool dreadnoughtGunBears(double yaw) {
    return yaw > 260 || yaw < 100;
}
bool torpedoMountBears(double yaw) {
    return yaw < 120 || yaw > 250;
}

double destroyerElevation(double base, double dist, double koff) {
    // With koff 5, a distance of 100 takes 20 off base, but 60 takes only 3.
    const double d = dist < 80 ? koff + 15 : koff;
    return base - dist / d;
}

double dreadnoughtElevation(double base, double dist, double koff) {
    if (dist <= 0) return base;
    return base + koff / (dist / -1.5);
}

std::string chargeName(double boatDepth) {
    return std::to_string(static_cast<int>(std::trunc(boatDepth)));
}

std::string enemyTorpedoName(double boatDepth) {
    if (boatDepth > -1) return "-1";
    return weapons::depthName(boatDepth);
}

// With deltaAngleTorp 5 the angles are -180, -185 and -175.
std::array<SalvoShot, 3> salvo(double deltaAngleTorp) {
    return {{{0, -180}, {0.5, -(deltaAngleTorp + 180)}, {1.0, -(180 - deltaAngleTorp)}}};
}

// With 11 points, 8 goes to 9 and 9 goes back to 1, so entry 0 is not part of the repeated round.
int nextCircuitPoint(int current, int numPoint) {
    const int next = current + 1;
    return next >= numPoint - 1 ? 1 : next;
}

}  // namespace tf::ships
