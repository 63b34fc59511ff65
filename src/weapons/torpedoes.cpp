/*
 * Drives both torpedoes by forces on their rigid bodies, sharing the helpers for depth keeping,
 * righting and the wake. Start turns durations into game times and reads the launcher's settings,
 * so it has to run before the first fixed step. A fixed step then places the wake, checks the
 * phase and the lifetime, and, outside the player's straight run, pushes toward the running depth;
 * the player's torpedo also turns toward its course. A contact that counts sets burst, spawns the
 * explosion and requests removal.
 */
#include "weapons/torpedoes.hpp"

#include <cmath>
#include <variant>

#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "engine/shared_fields.hpp"
#include "map/map_way_fields.hpp"
#include "player/button_manager_fields.hpp"
#include "weapons/depth_names.hpp"

namespace tf {

namespace weapons {

DepthSample stabMove(RigidBody& body, const GameObject& torpedo, const DepthKeeping& k,
                     float surfaceFactor) {
    const Vec3 euler = torpedo.eulerAngles();
    DepthSample s{static_cast<float>(torpedo.position().y), static_cast<float>(euler.x),
                  static_cast<float>(euler.z)};
    // The dive forces add up. With the player's defaults the dead band is -0.4 to -0.2: at -0.1
    // both this push and the one for being above the band apply, 8 * 3 + 8 = 32 downward, while at
    // -0.195 only the second applies, 8.
    if (s.realDept > -0.19f) body.addRelativeForce(Vec3(0, -k.forceDown * surfaceFactor, 0));
    if (s.realDept < k.deptMove - k.deltaDept) body.addRelativeForce(Vec3(0, k.forceUp, 0));
    if (s.realDept > k.deptMove + k.deltaDept) body.addRelativeForce(Vec3(0, -k.forceDown, 0));
    // Angles run from 0 to 360, so 350 is a tilt of -10 and takes a positive torque, while 10
    // takes a negative one. Within 0.1 degree of level nothing acts, which avoids constant
    // twitching; from 45 to 270 there is no righting either.
    if (s.angleZ > 270 && s.angleZ < 359.9f) body.addRelativeTorque(Vec3(0, 0, k.forceStab));
    if (s.angleZ > 0.1f && s.angleZ < 45) body.addRelativeTorque(Vec3(0, 0, -k.forceStab));
    if (s.angleX > 270 && s.angleX < 359.9f) body.addRelativeTorque(Vec3(k.forceStab, 0, 0));
    if (s.angleX > 0.1f && s.angleX < 45) body.addRelativeTorque(Vec3(-k.forceStab, 0, 0));
    return s;
}

// Since forward points out of the stern, being on course means an angle of 180 between the two
// vectors. With forward (0, 0, 1) and course (1, 0, 0) the angle is 90, the error 90 and the cross
// product's y is 1, so rotateForce 0.5 gives 0.25; the caller applies it negated about y, which
// swings the bow toward +x.
float steeringTorque(const Vec3& forward, const Vec3& course, float rotateForce, float* error,
                     Vec3* crossOut) {
    const Vec3 flat(course.x, 0, course.z);
    const Vec3 c = glm::cross(forward, course);
    if (crossOut) *crossOut = c;
    const double fl = glm::length(forward), cl = glm::length(flat);
    // A course straight up or down (or none) names no heading: no turn.
    if (fl < 1e-9 || cl < 1e-9) {
        if (error) *error = 0;
        return 0;
    }
    // Rounding can push the quotient just past 1 or -1, where acos returns NaN; the clamp prevents
    // that.
    const double cosA = std::clamp(glm::dot(forward, flat) / (fl * cl), -1.0, 1.0);
    const float a = static_cast<float>(glm::degrees(std::acos(cosA)));
    const float current = 180.0f - a;
    if (error) *error = current;
    // Zero counts as a side: on a fully reversed course the cross product vanishes, and the
    // torpedo would otherwise get no torque at its largest error.
    const float side = c.y <= 0 ? -1.0f : 1.0f;
    return side * rotateForce * current / 180.0f;
}

}  // namespace weapons

namespace {

// The track a running torpedo leaves is the bubbles of its exhaust breaking the surface above
// it: its wake emitter rides on the sea over the torpedo's tail while it runs under water.
void wakeOnSurface(GameObject* sled, const Vec3& offset, const GameObject& torpedo) {
    // A wake that is no longer the torpedo's child is left where it is.
    if (!sled || sled->parent() != &torpedo) return;
    const Vec3 tail = torpedo.transformPoint(offset);
    if (torpedo.position().y < 0) sled->setPosition({tail.x, 0.02, tail.z});
}

bool seaMapOpen() {
    return MapWayFields::mapMode;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The player's torpedo

void TorpedaMove::start() {
    // The launcher tags the new torpedo after creating it: a torpedo leaving its tube is never
    // armed, whatever it was tagged.
    gameObject().setTag("Finish");
    body = gameObject().get<RigidBody>();
    forceUp = random().range(forceUpMin, forceUpMax);
    const float now = static_cast<float>(time().time);
    timeStart = now + lifeTime;
    // The aim is copied once, so moving it later does not redirect a torpedo already launched.
    targetAngle = ButtonManagerFields::angleTorpMOve;
    // The field changes meaning here from a duration to a game time: launched at 100, the default
    // 6 becomes 106.
    timeDirect = now + timeDirect;
    if (!sled) sled = gameObject().find("sled");
    // The offset has to be taken before the first fixed step, because wakeOnSurface moves the wake
    // itself and its local position no longer marks the tail.
    if (const GameObject* s = sled.get()) sledOffset = s->localPosition();
    if (GameObject* am = gameObject().find("Am")) {
        imageMap = am;
        picTorp = am->get<SpriteRenderer>();
        if (picTorp) picTorp->setEnabled(false);
    }
}

void TorpedaMove::fixedUpdate() {
    if (picTorp && imageMap) picTorp->setEnabled(seaMapOpen());
    if (!body || burst) return;
    wakeOnSurface(sled.get(), sledOffset, gameObject());
    const double now = time().time;
    // On the straight run the motor pushes at one and a half times its force, and the return skips
    // depth keeping, steering and expiry.
    if (now <= timeDirect) {
        body->addRelativeForce(Vec3(0, 0, -forceMotor * 1.5));
        return;
    }
    if (!premTorp) {
        // Arming happens once: the tag changes, and from here onCollisionEnter stops ignoring
        // contacts.
        premTorp = true;
        gameObject().setTag("Torpeda");
    }
    if (now >= timeStart) {
        world().destroy(&gameObject());
        return;
    }
    const weapons::DepthSample s = weapons::stabMove(
        *body, gameObject(), {deptMove, deltaDept, forceUp, forceDown, forceStab}, 3);
    realDept = s.realDept;
    angleX = s.angleX;
    angleZ = s.angleZ;
    body->addRelativeForce(Vec3(0, 0, -forceMotor));
    forceRotateCurrent = weapons::steeringTorque(gameObject().forward(), targetAngle, rotateForce,
                                                 &angleCurrent, &cross);
    body->addRelativeTorque(Vec3(0, -forceRotateCurrent, 0));
}

void TorpedaMove::onCollisionEnter(const Collision&) {
    if (!premTorp || burst) return;
    burst = true;
    if (prefEmptySoundObject.valid())
        world().instantiate(prefEmptySoundObject, gameObject().position(), Quat(1, 0, 0, 0));
    world().destroy(&gameObject());
}

// ---------------------------------------------------------------------------------------------
// The enemy torpedo

void torpedaEnemy::start() {
    body = gameObject().get<RigidBody>();
    if (GameObject* s = sled.get()) {
        sledOffset = s->localPosition();
        sledPart = s->get<ParticleEmitter>();
        if (sledPart) sledPart->maxParticles = 0;  // no wake in the air
    }
    lifeTime = static_cast<float>(time().time) + lifeTime;
    // One kick of 30 times the motor force throws the torpedo clear; the motor then stays off
    // until it is in the water.
    if (body) body->addRelativeForce(Vec3(0, 0, -forceMotor * 30), ForceMode::Impulse);
    forceUp = random().range(forceUpMin, forceUpMax);
    // The thrower names the torpedo after its running depth; a name that is no number (a
    // thrower that forgot) runs it at the shallowest depth.
    deptMove = static_cast<float>(
        weapons::parseDepthName(gameObject().name()).value_or(weapons::kEnemyTorpedoFallbackDepth));
}

void torpedaEnemy::fixedUpdate() {
    if (!body || burst) return;
    wakeOnSurface(sled.get(), sledOffset, gameObject());
    if (inWater) {
        // The lifetime is tested only in the water, though it has been running since start.
        if (time().time < lifeTime) {
            body->addRelativeForce(Vec3(0, 0, -forceMotor));
        } else {
            world().destroy(&gameObject());
            return;
        }
    } else if (gameObject().position().y < -0.2) {
        if (vspl.valid()) {
            GameObject* splash =
                world().instantiate(vspl, gameObject().position(), Quat(1, 0, 0, 0));
            vsplTorp = splash;
            world().destroy(splash, 2);
        }
        if (sledPart) sledPart->maxParticles = 500;
        // The motor first pushes on the next step, through the branch above.
        inWater = true;
    }
    // Depth keeping also runs in the air, where the torpedo is above its band, so it is pushed
    // down toward the sea and righted as it falls.
    const weapons::DepthSample s = weapons::stabMove(
        *body, gameObject(), {deptMove, deltaDept, forceUp, forceDown, forceStab}, 2);
    realDept = s.realDept;
    angleX = s.angleX;
    angleZ = s.angleZ;
}

void torpedaEnemy::onCollisionEnter(const Collision&) {
    // There is no arming check here: a contact bursts this torpedo even before it reaches the
    // water.
    if (burst) return;
    burst = true;
    if (prefEmptySoundObject.valid())
        world().instantiate(prefEmptySoundObject, gameObject().position(), Quat(1, 0, 0, 0));
    world().destroy(&gameObject());
}

}  // namespace tf
