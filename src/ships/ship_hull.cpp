/*
 * Moves, damages and removes a ship by acting on its rigid body and scene parts, with the
 * decisions taken from the ship rules. awake must come first, since the steps reach the object
 * through self_. In a physics step the hull samples its height, corrects depth and tilt, and then
 * sweeps ahead; a clear sweep leaves room for station keeping or hunting. A contact lowers the
 * health, and applyStages turns that into fires, a lower waterline, a tilt or sinking. Sinking
 * resets the target height and tilt, and the same depth step then takes the wreck down.
 */
#include "ships/ship_hull.hpp"

#include "career/menu_script.hpp"
#include "convoy/convoy_script_fields.hpp"
#include "engine/audio.hpp"
#include "engine/clock.hpp"
#include "engine/physics.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "map/map_way_fields.hpp"
#include "office/office_button.hpp"
#include "player/button_manager_fields.hpp"
#include "weapons/torpedoes.hpp"

namespace tf::ships {

namespace {

ParticleEmitter* emitterOf(const ObjectRef& ref) {
    return ref ? ref->getInChildren<ParticleEmitter>(true) : nullptr;
}

office::ShipKind kindOf(ShipClass c) {
    switch (c) {
        case ShipClass::Destroyer:
            return office::ShipKind::Destroyer;
        case ShipClass::Dreadnought:
            return office::ShipKind::Dreadnought;
        default:
            return office::ShipKind::Cargo;
    }
}

}  // namespace

// Runs in the constructor and again in awake, so a setHealth made before awake is overwritten.
void ShipHull::resetState() {
    deptTarget = k_->deptTarget;
    forceDownReal = k_->forceDown;
    currentHealt = k_->startHealt;
}

void ShipHull::awake(Behaviour& self) {
    self_ = &self;
    GameObject& go = self.gameObject();
    World& w = go.world();
    resetState();
    body = go.get<RigidBody>();
    if (body) {
        body->setUseGravity(false);
        body->setDrag(k_->dragRigidStart);
        body->setMass(k_->massBoat);
        body->setAngularDrag(0.08);
    }
    if (GameObject* l = parts.lineSheep.get()) lineSheep = l->get<LineRenderer>();
    for (std::size_t i = 0; i < parts.fogTube.size(); ++i) {
        fogTubeEmitter[i] = emitterOf(parts.fogTube[i]);
        if (fogTubeEmitter[i]) fogTubeEmitter[i]->maxParticles = 100;
    }
    for (std::size_t i = 0; i < parts.fire.size(); ++i) {
        fogFireEmitter[i] = emitterOf(parts.fogFire[i]);
        if (GameObject* f = parts.fire[i].get()) f->setActive(false);
    }
    // The station point the convoy named just before it created this ship ("7/target_3").
    if (const std::string& path = ConvoyScriptFields::targetName; !path.empty())
        targetObj = w.find(path);
    player = w.find("Igrok");
    if (GameObject* r = parts.rayObj.get()) angleRay = r->localEulerAngles().y;
}

void ShipHull::sampleHeight() {
    deptY = self_->gameObject().position().y;
}

// Serves the floating ship and the wreck alike: sink() moves the target height and angles, and the
// forces here follow. sampleHeight must have run first in the step, or the lift answers an old
// height.
void ShipHull::keepDepth() {
    if (!body) return;
    const double lift = depthForce(deptY, deptTarget, k_->deltaDept, k_->forceUp, forceDownReal);
    if (lift != 0) body->addRelativeForce({0, lift, 0});
    const Vec3 e = self_->gameObject().eulerAngles();
    const double roll = rightingTorque(e.z, targetAngle, k_->deltaAngle, k_->rollTorque);
    if (roll != 0) body->addRelativeTorque({0, 0, roll});
    const double pitch = rightingTorque(e.x, targetAngleX, k_->deltaAngle, k_->pitchTorque);
    if (pitch != 0) body->addRelativeTorque({pitch, 0, 0});
}

// The bow points along local -z, so forward() looks astern; the turning code below relies on this.
Vec3 ShipHull::travelAxis() const {
    return {0, 0, -1};
}

// A hit sets thrust and turn, and these hold between hits until timeDirection passes without a new
// one. An ignored boat does not renew timeRay, so it counts as clear water.
bool ShipHull::sweep(bool ignorePlayer, double turningTorque) {
    GameObject& go = self_->gameObject();
    const double now = self_->time().time;
    if (GameObject* r = parts.rayObj.get()) {
        angleRay = advanceSweep(angleRay, k_->speedRay, self_->time().deltaTime);
        r->setLocalEulerAngles({0, angleRay, 0});
        const auto hit = go.world().raycast(r->position(), r->forward(), k_->dist, &go);
        if (hit && !(ignorePlayer && hit->tag == "Player")) {
            distRay = hit->distance;
            timeRay = now;
            const SweepReaction s =
                sweepReaction(distRay, k_->dist, angleRay, k_->maxForce, targetForce);
            targetForce = s.targetForce;
            directionRotate = s.directionRotate;
        }
    }
    if (now > timeRay + k_->timeDirection) {
        // Full thrust is restored because sweepReaction passes the previous thrust through for
        // hits at middle distance.
        targetForce = k_->maxForce;
        return true;
    }
    if (body) {
        body->addRelativeTorque({0, -directionRotate * turningTorque, 0});
        body->addRelativeForce(travelAxis() * targetForce);
    }
    return false;
}

// Measures from the position kept by the previous call, so call it once per step and before
// keepStation or huntToward, which compare the speed with the cap.
void ShipHull::measureSpeed() {
    const Vec3 p = self_->gameObject().position();
    posNow = {p.x, p.z};
    speedSheep = measuredSpeed(posNow, posOld, self_->time().deltaTime);
    posOld = posNow;
}

void ShipHull::keepStation(double turningTorque) {
    GameObject* target = targetObj.get();
    // Without its station point the ship holds where it is rather than sail for nowhere.
    if (!target || !body) return;
    GameObject& go = self_->gameObject();
    const Vec3 here = go.position();
    distTarget = glm::length(here - target->position());
    // Thrust stops at the cap or near the station, while the turn below goes on regardless.
    if (stationThrust(speedSheep, k_->maxSpeedSheep, distTarget, k_->minDistTarget))
        body->addRelativeForce(travelAxis() * k_->maxForce);
    // Since forward() looks astern, turning it toward the vector from target to ship points the
    // bow at the target.
    Vec3 away = here - target->position();
    if (glm::length(away) > 1e-9) away = glm::normalize(away);
    const int sign = turnToward(go.forward(), away);
    body->addRelativeTorque({0, sign * turningTorque, 0});
}

void ShipHull::huntToward(const Vec3& target, double torque) {
    if (!body) return;
    GameObject& go = self_->gameObject();
    Vec3 away = go.position() - target;
    if (glm::length(away) > 1e-9) away = glm::normalize(away);
    if (speedSheep < k_->maxSpeedSheep) body->addRelativeForce(travelAxis() * k_->maxForce);
    const int sign = turnToward(go.forward(), away);
    body->addRelativeTorque({0, sign * torque, 0});
}

// The two turn in opposite senses by a fixed amount per call, not scaled by time, so their speed
// follows the step rate.
void ShipHull::turnPropellers(double sign) {
    if (GameObject* v = parts.vint1.get()) v->rotate({0, 0, sign * k_->propellerRate});
    if (GameObject* v = parts.vint2.get()) v->rotate({0, 0, -sign * k_->propellerRate});
}

void ShipHull::bearingLine() {
    if (!lineSheep) return;
    const bool show = MapWayFields::mapMode && aliveBoat;
    lineSheep->setEnabled(show);
    if (!show) return;
    const Vec3 p = self_->gameObject().position();
    const double h = k_->highLineRend;
    lineSheep->setPositionCount(2);
    lineSheep->setPosition(0, {ButtonManagerFields::xPos, h, ButtonManagerFields::zPos});
    lineSheep->setPosition(1, {p.x, h, p.z});
}

void ShipHull::sinkingEffects() {
    for (int i = 0; i < k_->fireCount; ++i) {
        const auto n = static_cast<std::size_t>(i);
        if (deptY >= kFireOutDepth[n]) continue;
        if (ParticleEmitter* e = fogFireEmitter[n]) {
            e->loop = false;
            e->stop();
        }
        GameObject* f = parts.fire[n].get();
        // The smoke is a child of the fire, so hiding the fire before the last particles die would
        // cut the smoke off.
        if (f && f->activeSelf() && !(fogFireEmitter[n] && fogFireEmitter[n]->isAlive()))
            f->setActive(false);
    }
    // The cargo wreck goes down with its full weight once its last fire is out.
    if (k_->cls == ShipClass::Cargo && deptY < kFireOutDepth[3]) forceDownReal = k_->forceDown;
}

// Depth is left out, so a boat diving deep directly below still counts as near.
double ShipHull::boatDistance() {
    GameObject* b = player.get();
    if (!b) return 0;
    const Vec3 d = b->position() - self_->gameObject().position();
    distToBoat = glm::length(Vec2(d.x, d.z));
    return distToBoat;
}

bool ShipHull::removeIfFar() {
    if (!player.get() || removed) return false;
    if (boatDistance() <= k_->distDemage) return false;
    leave();
    return true;
}

void ShipHull::leave() {
    if (removed) return;
    removed = true;
    countOffConvoy();
    // Out of the world at once: no further step, contact or delayed call of this ship runs.
    self_->gameObject().world().destroy(&self_->gameObject());
}

// A sunk ship is counted here and may later be removed for distance; the flag keeps leave() from
// taking it off the convoy twice.
void ShipHull::countOffConvoy() {
    if (counted) return;
    counted = true;
    if (auto* menu = self_->gameObject().world().findScript<MenuScript>()) menu->endConvoi();
}

bool ShipHull::fireShown(int i) const {
    const GameObject* f = parts.fire[static_cast<std::size_t>(i)].get();
    return f && f->activeSelf();
}

bool firedByEnemyWarship(const GameObject* projectile) {
    if (!projectile) return false;
    return projectile->get<torpedaEnemy>() != nullptr || projectile->name() == kWarshipShellName;
}

// Wrecks and removed ships take no contacts, so sink() cannot run twice. unit, from -1 to 1,
// spreads the damage around its mean.
void ShipHull::contact(std::string_view tag, bool byEnemyWarship) {
    if (!aliveBoat || removed) return;
    const double unit = self_->random().range(-1.0, 1.0);
    const HitEffect hit = hitEffect(k_->cls, tag, careerDamageTuning(), unit);
    if (hit.kind == HitKind::Damage) {
        currentHealt -= hit.damage;
        lastHitOwnSide = byEnemyWarship;
    }
    if (hit.kind == HitKind::Grounded) {
        // Clears an earlier hit by her own side, so a cargo ship that runs aground takes the
        // credited path in sink().
        lastHitOwnSide = false;
        if (k_->cls == ShipClass::Cargo) {
            currentHealt = 0;
        } else {
            // A warship aground is lost to its convoy without a kill.
            leave();
            return;
        }
    }
    applyStages();
}

void ShipHull::applyStages() {
    const StageEffect e = damageStages(currentHealt, k_->startHealt, k_->cls);
    // fire2, fire1, fire3, fire4: the order the stages break out in.
    constexpr std::array<std::size_t, 4> order{1, 0, 2, 3};
    // Stages add up, so one heavy hit can light several fires: health falling from full to 30 per
    // cent lights fire2, fire1 and fire3 at once.
    for (std::size_t i : order) {
        if (!e.fire[i] || static_cast<int>(i) >= k_->fireCount) continue;
        if (GameObject* f = parts.fire[i].get()) f->setActive(true);
        if (ParticleEmitter* s = fogFireEmitter[i]) {
            s->maxParticles = drawInclusive(self_->random(), 20, 99);
            s->loop = true;
            if (!s->isPlaying()) s->play();
        }
    }
    // Each drop is taken from dept, not from the current target, so drops of 0.1 and then 0.2
    // leave the ship 0.2 lower, not 0.3.
    if (e.waterlineDrop > 0) deptTarget = k_->dept - e.waterlineDrop;
    // The random tilt is drawn once; later hits keep it until she sinks.
    if (e.list && premNaklon) {
        targetAngle = drawInclusive(self_->random(), -5, 4);
        targetAngleX = drawInclusive(self_->random(), -3, 2);
        premNaklon = false;
    }
    // This comes last because sink() replaces the height and tilt set above.
    if (e.sinks && aliveBoat) sink();
}

void ShipHull::sink() {
    aliveBoat = false;
    deptTarget = k_->deptLow;
    // A wreck is pushed down with only a fifth to a ninth of the usual force.
    forceDownReal = k_->forceDown / drawInclusive(self_->random(), 5, 9);
    for (std::size_t i = 0; i < parts.fogTube.size(); ++i) {
        ParticleEmitter* e = fogTubeEmitter[i];
        if (e) {
            e->loop = false;
            e->stop();
        }
        if (GameObject* t = parts.fogTube[i].get(); t && !(e && e->isAlive())) t->setActive(false);
    }
    targetAngle = drawInclusive(self_->random(), -15, 14);
    targetAngleX = drawInclusive(self_->random(), -10, 9);
    if (lineSheep) lineSheep->setEnabled(false);
    // A wreck's engine falls silent.
    if (GameObject* s = parts.soundPoint.get())
        if (auto* src = s->get<AudioSource>()) src->stop();

    World& w = self_->gameObject().world();
    const Vec3 p = self_->gameObject().position();
    bool creditedConvoy = false;
    // Sunk by her own side's shot: lost to her convoy, but nobody's kill.
    if (lastHitOwnSide) {
        countOffConvoy();
        return;
    }
    if (auto* office = w.findScript<OfficeButton>()) {
        office->shipSunk(kindOf(k_->cls), p.x, p.z);
        // Inside the mission area the crew's credit already took the ship off its convoy.
        creditedConvoy = OfficeButtonFields::premZone && w.findScript<MenuScript>() != nullptr;
    }
    // Marking the ship as counted stops a later leave() from calling endConvoi a second time.
    if (creditedConvoy)
        counted = true;
    else
        countOffConvoy();
}

}  // namespace tf::ships
