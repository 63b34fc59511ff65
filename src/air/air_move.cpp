/*
 * Flies the aircraft by forces and torques on its rigid body, one fixed step at a time. Each step
 * first drives the attitude toward the target angles left by the step before, then chooses new
 * ones: damage overrides everything, then losing the boat, then the feelers, and last the pass,
 * attack or leaving state in `range`. Collisions arrive apart from this and speak to the step
 * through `health` and `demageAirPl`. start() must have found the body, or the step does nothing.
 */
#include "air/air_move.hpp"

#include <algorithm>

#include "air/flight_rules.hpp"
#include "career/menu_script.hpp"
#include "engine/audio.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "map/map_way_fields.hpp"
#include "player/button_manager_fields.hpp"

namespace tf {

namespace {

const Quat kPointingUp = quatFromEuler({-90, 0, 0});

ParticleEmitter* emitterOf(const ObjectRef& ref) {
    return ref ? ref->getInChildren<ParticleEmitter>(true) : nullptr;
}

// Changes only what differs, so it can be called every step; an empty reference is ignored.
void show(const ObjectRef& ref, bool on) {
    if (GameObject* o = ref.get(); o && o->activeSelf() != on) o->setActive(on);
}

}  // namespace

void AirMove::start() {
    engine = gameObject().get<AudioSource>();
    if (engine) {
        engine->setLoop(true);
        engine->play();
    }
    // The creator names the clone after its template: the lighter scout is the second type.
    second = gameObject().name() == kSecondTypeName;
    // Must come before currentForceX is copied from forceX below. The motor is reduced rather than
    // set: 350 becomes 330.
    if (second) {
        forceLR = 3;
        forceX = 20;
        forceRotate = 14;
        heightDeltMin = 13;
        forceMotorCurrent -= 20;
    }
    forceUp = random().range(forceUpMIn, forceUpMax);
    // The emitter has to be found first, since setSmoke() does nothing without one.
    smoke = emitterOf(fog);
    setSmoke(0);
    TimeSt = static_cast<float>(time().time);
    body = gameObject().get<RigidBody>();
    if (body) {
        body->setMass(massSheep);
        body->setDrag(dragSheep);
        body->setAngularDrag(anglDrag);
        // Its wings carry it: it falls only once it is in the sea.
        body->setUseGravity(false);
    }
    currentForceX = forceX;
    passDistance = random().range(minD, maxD);
    showGun(false);
    distance_detection = random().range(distance_detection_min, distance_detection_max);
    targetDeptRs = random().range(minH, maxH);
}

// Gives the last known place when the boat is no longer in the world, so an attack can go on
// against it. False only while no boat has ever been found.
bool AirMove::boatPosition(Vec3& out) {
    if (const GameObject* boat = world().find("Igrok")) {
        lastBoat = boat->position();
        haveBoat = true;
    }
    out = lastBoat;
    return haveBoat;
}

void AirMove::fixedUpdate() {
    if (!body) return;
    const double dt = time().deltaTime;
    Vec3 boat{0};
    // Opens the rest of the step once, when the delay has passed and a boat has been found. Until
    // then the aircraft only holds its attitude and flies ahead.
    if (!nd && time().time > TimeSt + delay && boatPosition(boat)) {
        distPlayer = static_cast<float>(glm::length(boat - gameObject().position()));
        nd = true;
    }
    if (GameObject* icon = imageAir.get(); icon && icon->activeSelf() != MapWayFields::mapMode)
        icon->setActive(MapWayFields::mapMode);
    if (GameObject* v = vint.get())
        v->setLocalRotation(v->localRotation() *
                            quatFromEuler({0, 0, static_cast<double>(kPropellerRate) * dt}));
    attitude(*body);
    // The factor is 1 at 60 steps a second; at a step of 0.02 s it is 1.2, and 350 pushes as 420.
    body->addRelativeForce(Vec3(0, 0, forceMotorCurrent * dt * 60));
    body->addRelativeTorque(Vec3(0, -forceRotateCurent, 0));
    if (!nd) return;

    const double height = gameObject().position().y;
    // Comes before the damage check, because a shot-down aircraft must still be able to meet the
    // sea.
    if (height < highVsplesk && premFsplesk) ditch(*body);
    if (demageAirPl) {
        targetAngleX = -15;
        showGun(false);
        return;
    }
    boatPosition(boat);
    detect(boat);
    // detect() may just have removed the aircraft for being too far out.
    if (gameObject().destroyed()) return;
    // Climbing over an obstacle takes the place of the whole state machine for this step; `range`
    // is kept, so the pass or attack resumes afterwards.
    if (feel()) {
        targetAngleX = 10;
        currentForceX = forceX * 5;
        body->addRelativeForce(Vec3(0, forceUp * 0.5f, 0));
        return;
    }
    switch (range) {
        case 3:
            forceRotateCurent = 0;
            cruise(*body, height);
            break;
        case 1:
            // Flies on without turning to the boat until it is passDistance away, then begins the
            // attack run.
            if (distPlayer < passDistance)
                cruise(*body, height);
            else
                range = 2;
            break;
        case 2:
            attackRun(*body, boat, height);
            break;
        default:
            break;
    }
}

// Pushes with full torque or none, by the sign the flight rules give. A positive targetAngleX
// raises the nose and a negative one lowers it.
void AirMove::attitude(RigidBody& b) {
    const Vec3 e = gameObject().eulerAngles();
    angleZ = air::shiftedAngle(static_cast<float>(e.z));
    angleX = air::shiftedAngle(static_cast<float>(e.x));
    if (int s = air::attitudeTorqueSign(angleZ, targetAngle, deltaAngle))
        b.addRelativeTorque(Vec3(0, 0, s * forceLR));
    if (int s = air::attitudeTorqueSign(angleX, targetAngleX, deltaAngle))
        b.addRelativeTorque(Vec3(s * currentForceX, 0, 0));
}

// With a surface range of 1000 and the boat 10 under, the aircraft sees 250 far; at 300 it has
// lost her. Removal is tested only while she is out of sight.
void AirMove::detect(const Vec3& boat) {
    distPlayer = static_cast<float>(glm::length(boat - gameObject().position()));
    realDistDetection = air::detectionRange(distance_detection, ButtonManagerFields::currentDept);
    if (realDistDetection < distPlayer) {
        // Lost: it leaves for good, whatever it sees later.
        range = 3;
        showGun(false);
        if (distPlayer > distanceDestroy) world().destroy(&gameObject());
    }
}

bool AirMove::feel() {
    auto touches = [this](const ObjectRef& feeler) {
        const GameObject* f = feeler.get();
        if (!f) return false;
        // Its own wings and struts are not in the way, nor are trigger volumes (the ray sees
        // none of them).
        return world()
            .raycast(f->position(), f->forward(), kFeelerLength, gameObject().root())
            .has_value();
    };
    // Both feelers are cast every time, so both flags are current.
    terrainAhead = touches(RayCastObj);
    terrainAhead2 = touches(RayCastObj2);
    // Ends the stronger pitch torque of a climb; fixedUpdate() raises it again if one feeler still
    // touches.
    if (!terrainAhead || !terrainAhead2) currentForceX = forceX;
    return terrainAhead || terrainAhead2;
}

// Holds a height in three bands. With targetDeptRs at 30 it climbs hard with extra lift below 25,
// gently from 25 to 30, and sinks slightly from 30 up. Reaching the target clears upMode, which is
// what allows the next dive.
void AirMove::cruise(RigidBody& b, double height) {
    if (height < targetDeptRs - 5) {
        targetAngleX = 7;
        currentForceX = forceX * 5;
        b.addRelativeForce(Vec3(0, forceUp, 0));
        return;
    }
    currentForceX = forceX;
    if (height < targetDeptRs) {
        targetAngleX = 2;
    } else {
        targetAngleX = -2;
        upMode = false;
    }
}

void AirMove::attackRun(RigidBody& b, const Vec3& boat, double height) {
    const float now = static_cast<float>(time().time);
    // premRange2 means the attack clock is not running. Only the time-out below sets it again, so
    // the 120 s also run through the passes between dives.
    if (premRange2) {
        timeStartRange2 = now;
        premRange2 = false;
    }
    if (now - timeStartRange2 >= deltaTimeRange2) {
        premRange2 = true;
        range = 1;
        showGun(false);
        forceRotateCurent = static_cast<float>(random().range(-3, 4));
        return;
    }
    const Vec3 fromBoat = gameObject().position() - boat;
    const double len = glm::length(fromBoat);
    // On top of the boat there is no direction; the zero vector counts as 180 degrees off the
    // nose, which keeps the gun silent.
    playerDirection = len > 1e-9 ? fromBoat / len : Vec3(0);
    const Vec3 nose = gameObject().forward();
    angle = air::angleOffNose(nose, playerDirection);
    showGun(angle < air::kGunCone);
    // Outside the dive's cone or distance, or while still climbing back, it keeps its cruising
    // height and only turns.
    if (distPlayer < air::kDiveDistance && angle < air::kDiveCone && !upMode)
        targetAngleX = air::diveAngle(static_cast<float>(height), distPlayer);
    else
        cruise(b, height);
    if (height < heightDeltMin && !upMode) {
        // Pull out low over the water, climb back and come round again.
        upMode = true;
        targetDeptRs = random().range(minH, maxH);
        range = 1;
        showGun(false);
        forceRotateCurent = static_cast<float>(random().range(-2, 3));
        passDistance = random().range(minD, maxD);
    }
    // While climbing away it keeps the random yaw drawn at the pull-out instead of turning back to
    // the boat.
    if (upMode) return;
    // The bank leans into the turn and grows with the angle: with forceRotate 10 and the boat 90
    // degrees off, it is 20 degrees.
    if (air::turnSide(nose, playerDirection) < 0) {
        forceRotateCurent = -forceRotate;
        targetAngle = forceRotate * angle / 45;
    } else {
        forceRotateCurent = forceRotate;
        targetAngle = forceRotate * angle / -45;
    }
}

void AirMove::ditch(RigidBody& b) {
    // Once: the sea takes it, and stays taken.
    premFsplesk = false;
    if (vspleskBig.valid()) {
        const Vec3 p = gameObject().position();
        GameObject* s = world().instantiate(vspleskBig, {p.x, 0, p.z}, kPointingUp);
        world().destroy(s, 10);
    }
    forceMotorCurrent = 0;
    // Multiplies the present values, so a second call would compound them: drag 0.15 becomes 13.5,
    // and angular drag 0.2 becomes 2.
    b.setDrag(b.drag() * 90);
    b.setAngularDrag(b.angularDrag() * 10);
    b.setUseGravity(true);
    forceRotate = 0;
    setSmoke(0);
    // Set without counting a kill; later hits on the wreck earn no credit either.
    demageAirPl = true;
    showGun(false);
    show(vint, false);
    show(fogOnTube, false);
    if (engine) engine->setLoop(false);
    world().destroy(&gameObject(), 30);
}

void AirMove::onCollisionEnter(const Collision& c) {
    const air::ContactKind kind = air::contactKind(c.tag);
    if (kind == air::ContactKind::Crash || kind == air::ContactKind::CrashIntoShip) {
        if (kind == air::ContactKind::CrashIntoShip) demageAirPl = true;
        if (!crash) {
            // Several contacts may arrive before the delayed removal, so the sound and the removal
            // are started only once.
            crash = true;
            if (prefEmptySoundObject.valid()) {
                GameObject* s = world().instantiate(prefEmptySoundObject, gameObject().position(),
                                                    Quat(1, 0, 0, 0));
                world().destroy(s, 5);
            }
            world().destroy(&gameObject(), 0.2);
        }
    }
    // Draws the damage afresh for each hit, within delta either side of the base; shells and
    // bullets then count double.
    auto spread = [this](float base, float delta) { return base + random().range(-delta, delta); };
    switch (kind) {
        case air::ContactKind::Torpedo:
            health -= spread(MenuScript::demageFromTorp, MenuScript::deltaTorp);
            break;
        case air::ContactKind::Shell:
            health -= 2 * spread(MenuScript::demageFromShell, MenuScript::deltaShell);
            break;
        case air::ContactKind::Bullet:
            health -= 2 * spread(MenuScript::demageFromMahGun, MenuScript::deltaMashGun);
            break;
        default:
            break;
    }
    // demageAirPl lets a kill be counted only once. The tally rises even when no menu script is in
    // the world.
    if (health <= 0 && !demageAirPl) {
        demageAirPl = true;
        targetAngleX = -15;
        showGun(false);
        ++MenuScript::airDemage;
        if (MenuScript* menu = world().findScript<MenuScript>()) {
            menu->demageAir();
            menu->addWarNstr();
        }
    }
    setSmoke(air::smokeLimit(health));
}

// Reads the gun object itself, so there is no separate flag to keep in step with showGun().
bool AirMove::firing() const {
    const GameObject* g = pulemet.get();
    return g && g->activeSelf();
}

int AirMove::smokeParticleLimit() const {
    return smoke ? smoke->maxParticles : 0;
}

void AirMove::showGun(bool on) {
    show(pulemet, on);
}

void AirMove::setSmoke(int limit) {
    if (smoke) smoke->maxParticles = limit;
}

}  // namespace tf
