/*
 * Sails a launch around a fixed circuit by pushing on its rigid body, and sinks it when its health
 * runs out. awake draws the engine force, derives the lifting and righting forces from the mass
 * and calls startAt, which aims the launch at its first waypoint. Each physics step reads the
 * height, steers while afloat or puts out smoke and fire on a wreck, and finishes with stabSheep.
 * Collisions sink it through shared state: the alive flag, the height to keep and the downward
 * force.
 */
#include "ships/barkas_move.hpp"

#include "career/menu_script_fields.hpp"
#include "engine/clock.hpp"
#include "engine/physics.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "player/button_manager_fields.hpp"
#include "ships/ship_rules.hpp"

namespace tf {

namespace {

Vec3 circuitPoint(int i, double height) {
    const Vec2 p = ships::kLaunchCircuit[static_cast<std::size_t>(i)];
    return {p.x, height, p.y};
}

}  // namespace

void BarkasMove::awake() {
    currentHealt = Healt;
    if (GameObject* t = fogTube.get()) fog = t->getInChildren<ParticleEmitter>(true);
    if (GameObject* f = fire.get()) {
        const int i = ships::drawInclusive(random(), 0, 2);
        f->setLocalPosition(arrayFire[static_cast<std::size_t>(i)]);
        f->setActive(false);
    }
    body = gameObject().get<RigidBody>();
    startAt(startPoint > 0 ? startPoint : ships::drawInclusive(random(), 1, 5));
    force = targetForce = random().range(forceMotorMin, forceMotorMax);
    if (body) {
        body->setUseGravity(false);
        body->setMass(massSheep);
        body->setDrag(dragSheep);
        body->setAngularDrag(anglDrag);
    }
    CurrentLive = massSheep;
    // With the default mass of 800 these are 800 / 30, about 26.7, for righting, and 800 / (30 *
    // 5), about 5.3, for lift and descent.
    forceX = forceZ = massSheep / kfForce;
    forceUp = forceDown = massSheep / (kForceUpDw * 5);
    timeDelay = random().range(timeDelayMin, timeDelayMax);
    timeStart = time().time;
    dist1 = dist / 1.3f;
    distStop = dist * 0.5f;
    distBack = dist / 2.7f;
}

// pointIndex must be at least 1, because the launch is put on the point before it: 3 places it on
// entry 2 and aims it at entry 3.
void BarkasMove::startAt(int pointIndex) {
    curNumPoint = pointIndex;
    targetPoint = circuitPoint(curNumPoint, deptTarget);
    const Vec3 at = circuitPoint(curNumPoint - 1, deptTarget);
    const Quat rot =
        quatFromEuler({2, static_cast<double>(ships::drawInclusive(random(), 150, 219)), 3});
    if (body)
        body->teleport(at, rot);
    else
        gameObject().setPositionAndRotation(at, rot);
}

void BarkasMove::fixedUpdate() {
    if (ButtonManagerFields::playMode == 0) {
        // Both are cleared, since sweepAndSteer copies force back into targetForce when the way is
        // free.
        force = 0;
        targetForce = 0;
    }
    currentDept = static_cast<float>(gameObject().position().y);
    if (boatAlive) {
        sweepAndSteer();
    } else {
        if (fog) {
            fog->loop = false;
            fog->stop();
        }
        if (GameObject* t = fogTube.get(); t && t->activeSelf() && !(fog && fog->isAlive()))
            t->setActive(false);
        if (GameObject* f = fire.get(); f && f->activeSelf() && currentDept < -0.8f)
            f->setActive(false);
    }
    stabSheep();
}

void BarkasMove::sweepAndSteer() {
    const double now = time().time;
    if (GameObject* r = RayCastObj.get()) {
        angleRay = ships::advanceSweep(angleRay, speedRay, time().deltaTime);
        r->setLocalEulerAngles({0, angleRay, 0});
        if (auto hit = world().raycast(r->position(), r->forward(), dist, &gameObject())) {
            distRay = hit->distance;
            timeRay = now;
            // With dist 10 and force 30, a hit at 9 halves the thrust to 15, one at 5 keeps the
            // thrust and turns, and one at 3 reverses at 20 while turning.
            const ships::SweepReaction s =
                ships::sweepReaction(distRay, dist, angleRay, force, targetForce);
            targetForce = static_cast<float>(s.targetForce);
            directionRotate = s.directionRotate;
        }
    }
    // timeRay starts far in the past, so the launch sails free until its first hit; after a hit
    // the evading turn goes on until timeDirection passes without another.
    if (now > timeRay + timeDirection) {
        directionRotate = 0;
        targetForce = force;
        if (ButtonManagerFields::playMode == 2) wayPoint();
    } else if (body) {
        body->addRelativeTorque({0, -forceRotate * directionRotate, 0});
    }
    if (body) body->addRelativeForce({0, 0, -targetForce});
    if (GameObject* v = vint.get()) v->rotate({0, 0, speedVint * time().deltaTime});
}

void BarkasMove::wayPoint() {
    const Vec3 here = gameObject().position();
    distBarkas = glm::length(targetPoint - here);
    if (distBarkas < distBarkasMin) {
        curNumPoint = ships::nextCircuitPoint(curNumPoint, NumPoint);
        targetPoint = circuitPoint(curNumPoint, deptTarget);
    }
    Vec3 d = Vec3(targetPoint.x, deptTarget, targetPoint.z) - here;
    if (glm::length(d) > 1e-9) d = glm::normalize(d);
    // The bow lies along local -z, so the sign turns forward() away from the target. There is no
    // dead band: the torque acts at full strength one way or the other.
    const Vec3 c = glm::cross(gameObject().forward(), d);
    directionRotate = c.y >= 0 ? 1 : -1;
    if (body) body->addRelativeTorque({0, -forceRotate * directionRotate, 0});
}

void BarkasMove::stabSheep() {
    if (!body) return;
    const Vec3 e = gameObject().eulerAngles();
    const double angleX = e.x, angleZ = e.z;
    if (currentDept < deptTarget - deltaDept) body->addRelativeForce({0, forceUp, 0});
    if (currentDept > deptTarget + deltaDept) {
        // While afloat with the default heights, the launch is pushed down above 0.02, and three
        // times as hard above 0.15.
        const float down = currentDept > deltaDept + 0.05f ? forceDown * 3 : forceDown;
        body->addRelativeForce({0, -down, 0});
    }
    if (angleZ > 270 && angleZ < angleOffsetRight - offSetRight)
        body->addRelativeTorque({0, 0, forceZ});
    if (angleZ > angleOffsetLeft + offSetLeft && angleZ < 50)
        body->addRelativeTorque({0, 0, -forceZ});
    if (angleX > 270 && angleX < 359.9) body->addRelativeTorque({forceX, 0, 0});
    if (angleX > 0.1 && angleX < 45) body->addRelativeTorque({-forceX, 0, 0});
    if (time().time > timeStart + timeDelay) {
        body->addRelativeTorque({0, 0, forceZ}, ForceMode::Impulse);
        body->addRelativeTorque({2 * forceX, 0, 0}, ForceMode::Impulse);
        timeDelay = random().range(timeDelayMin, timeDelayMax);
        timeStart = time().time;
    }
}

void BarkasMove::onCollisionEnter(const Collision& c) {
    const double unit = random().range(-1.0, 1.0);
    if (c.tag == "Terrain") currentHealt -= Healt * 0.5;
    if (c.tag == "Torpeda")
        currentHealt -= MenuScriptFields::demageFromTorp + unit * MenuScriptFields::deltaTorp;
    if (c.tag == "Gun")
        currentHealt -= MenuScriptFields::demageFromShell + unit * MenuScriptFields::deltaShell;
    if (c.tag == "MashGun")
        currentHealt -= MenuScriptFields::demageFromMahGun + unit * MenuScriptFields::deltaMashGun;
    if (c.tag == "Player") currentHealt -= Healt * 0.5;
    // Strictly below half: one grounding takes 500 to 250 and lights nothing, while a second
    // reaches 0 and both lights the fire and sinks the launch.
    if (currentHealt < Healt * 0.5 && boatAlive)
        if (GameObject* f = fire.get()) f->setActive(true);
    if (currentHealt <= 0 && boatAlive) {
        boatAlive = false;
        // stabSheep now finds the launch far above its target height and pushes it down, with
        // forceDown cut to between a half and a quarter.
        deptTarget = -20;
        forceDown = forceDown / static_cast<float>(ships::drawInclusive(random(), 2, 4));
    }
}

}  // namespace tf
