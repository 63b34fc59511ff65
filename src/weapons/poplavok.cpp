/*
 * Carries a float through riding, floating and sinking. Once its height falls below a depth drawn
 * at random in start, it leaves its carrier, and from then on each step applies one vertical force
 * summed from weight, buoyancy and drag, using a speed measured from successive heights. When its
 * time is up the waterline is lowered, and the same sum takes it down.
 */
#include "weapons/poplavok.hpp"

#include <cmath>

#include "engine/physics.hpp"
#include "engine/world.hpp"

namespace tf {

void Poplavok::start() {
    halfHigh = highPlayer * 0.5f;
    volume = highPlayer * widthPlayer * leightPlayer;
    PowerOfArchimedes = volume * density;
    PowerAcseleration = massPlayer * 9.8f;
    body = gameObject().get<RigidBody>();
    yOldPos = static_cast<float>(gameObject().position().y);
    deptOn = random().range(deptOnMin, deptOnMax);
    timeLive = random().range(timeMin, timeMax);
    // Riding on its carrier it goes where the carrier goes.
    if (body && gameObject().parent()) body->setKinematic(true);
}

void Poplavok::fixedUpdate() {
    if (!body) return;
    const float y = static_cast<float>(gameObject().position().y);
    if (!premPopl) {
        if (y >= deptOn) {
            body->addForce(Vec3(0, -1, 0));
            return;
        }
        premPopl = true;
        gameObject().setParent(nullptr, true);
        body->setKinematic(false);
        timeStart = static_cast<float>(time().time);
        // The height is not tracked during the ride; without this reset the first free step would
        // divide the whole ride's change of height by one step's time.
        yOldPos = y;
    }
    const float dt = static_cast<float>(time().deltaTime);
    speedPlayer = dt > 0 ? (y - yOldPos) / dt : 0;
    yOldPos = y;
    const float z0 = zeroDept, h = halfHigh, A = PowerOfArchimedes, W = PowerAcseleration;
    const float v = speedPlayer;
    float F;
    if (y >= z0 + h) {
        F = -W - v * DragAir;
    } else if (y <= z0 - h) {
        F = A - W - v * DragWater;
    } else {
        deltaPlayer = std::fabs(y - z0);
        // Within half a height of the waterline the force scales with the distance from it: with
        // the defaults, at rest at -0.2, it is 0.2 * (100 - 49) = 10.2 upward.
        F = y >= z0 ? deltaPlayer * (-W - v * DragAir) : deltaPlayer * (A - W - v * DragWater);
    }
    PowerCalculated = F;
    body->addForce(Vec3(0, F, 0));
    if (!sunk && time().time > timeStart + timeLive) {
        // Waterlogged: it loses its buoyancy at the surface and goes down.
        sunk = true;
        timeStart = static_cast<float>(time().time);
        // With the default height of 1, everything above -2.5 now counts as air, so only weight
        // and drag act.
        zeroDept = -3;
        world().destroy(&gameObject(), 2);
    }
}

}  // namespace tf
