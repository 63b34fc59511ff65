/*
 * Lets a balloon wander up and down under a random vertical force that is redrawn each period,
 * while a constant push drives it along its own z axis. A height band overrides the random force,
 * and roll and pitch are held by the same rules the aircraft use.
 */
#include "air/shar_move.hpp"

#include "air/flight_rules.hpp"
#include "engine/physics.hpp"
#include "engine/world.hpp"

namespace tf {

void SharMove::newPeriod() {
    timeStart = static_cast<float>(time().time);
    // The length is random too, so the changes of force come at uneven times.
    timePeriod = random().range(periodMin, periodMax);
    timePeriodNorm = timeStart + timePeriod;
}

void SharMove::start() {
    // Drawn once, both ends included: it may drift either way as hard, or not at all.
    vindForce = static_cast<float>(random().range(-40, 41));
    newPeriod();
    body = gameObject().get<RigidBody>();
    if (body) {
        body->setMass(massSheep);
        body->setDrag(dragSheep);
        body->setAngularDrag(anglDrag);
        body->setUseGravity(false);
    }
    realForce = random().range(-maxForceUp, maxForceUp);
}

void SharMove::fixedUpdate() {
    if (!body) return;
    if (time().time > timePeriodNorm) {
        newPeriod();
        realForce = random().range(-maxForceUp, maxForceUp);
    }
    height = static_cast<float>(gameObject().position().y);
    // Outside the band a fixed push brings it back; realForce is kept and acts again once inside,
    // if the period has not ended.
    if (height < minHeight)
        lastUp = kBandPush;
    else if (height > maxHeight)
        lastUp = -kBandPush;
    else
        lastUp = realForce;
    body->addRelativeForce(Vec3(0, lastUp, 0));
    body->addRelativeForce(Vec3(0, 0, vindForce));
    const Vec3 e = gameObject().eulerAngles();
    angleZ = air::shiftedAngle(static_cast<float>(e.z));
    angleX = air::shiftedAngle(static_cast<float>(e.x));
    // Only roll and pitch are corrected; nothing here turns it about its vertical axis.
    if (int s = air::attitudeTorqueSign(angleZ, targetAngle, deltaAngle))
        body->addRelativeTorque(Vec3(0, 0, s * forceLR));
    if (int s = air::attitudeTorqueSign(angleX, targetAngleX, deltaAngle))
        body->addRelativeTorque(Vec3(s * currentForceX, 0, 0));
}

}  // namespace tf
