/*
 * Ties one physical boat to the shared fields of ButtonManager. On creation awake() fills those
 * fields from the class constants; afterwards fixedUpdate() reads the ordered depth, thrust and
 * rudder back from them and turns them into forces, movement, smoke and sound. Hits and repairs
 * change the hull's own damage object first and reach the shared fields only while bound() holds,
 * because a wreck and a new boat may be in the scene together. A fatal hit clears the shared alive
 * flag and calls demageBoat(), while silence() marks this particular hull as lost.
 */
#include "player/submarine_hull.hpp"

#include <algorithm>

#include "career/menu_script.hpp"
#include "engine/audio.hpp"
#include "engine/clock.hpp"
#include "engine/physics.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "player/button_manager.hpp"
#include "player/diesel_sound.hpp"

namespace tf {

namespace {

// Gives null for an unset reference as well as for an object without an emitter, so users of the
// result test it first.
ParticleEmitter* emitterOf(const ObjectRef& ref) {
    return ref ? ref->getInChildren<ParticleEmitter>(true) : nullptr;
}

}  // namespace

void SubmarineHull::awake() {
    const HullConstants& k = constants();
    if (rub) hitSound = rub->get<AudioSource>();
    periodNorm = time().time + k.periodTime;

    damage.reset({k.startHealt, k.startGun, k.startMotor});
    ButtonManager::healtBody = 100;
    ButtonManager::healtGun = 100;
    ButtonManager::healtMotor = 100;

    sledEmitter = emitterOf(sledWater);
    sound = gameObject().get<AudioSource>();
    playSoundUp = false;
    playSoundDown = true;

    body = gameObject().get<RigidBody>();
    if (body) {
        body->setMass(k.massSheep);
        body->setDrag(k.dragSheep);
        body->setAngularDrag(k.anglDrag);
    }
    forceX = forceZ = k.massSheep / k.kfForce;
    // The force is scaled by the mass, which cancels out again in the acceleration: with equal
    // factors a heavy boat rises and sinks as briskly as a light one.
    forceUp = forceDown = k.massSheep / (k.kForceUpDw * 5);

    fogEmitter = emitterOf(fogTube);
    if (fogEmitter) fogEmitter->maxParticles = 30;

    publish();
    // Drawn once she is published alive: after a loss the bars would otherwise stay empty
    // until her first repair period.
    if (ButtonManager* bm = world().findScript<ButtonManager>()) bm->healthWiev();
}

// There is no bound() test here, so the hull created last overwrites whatever an earlier one
// published.
void SubmarineHull::publish() {
    const HullConstants& k = constants();
    ButtonManager::speedCharge = k.speedCharge;
    ButtonManager::speedExp = k.speedExp;
    MenuScriptFields::numPlayerBoat = definition().number;
    ButtonManager::standDept = k.standartDept;
    // The ordered depth starts at the surfaced depth, so depthAndTrim() has a target to hold from
    // the first physics step.
    ButtonManager::targetDept = k.standartDept;
    ButtonManager::perDept = k.periscopeDept;
    ButtonManager::forceRotate = k.powerRotate;
    ButtonManager::forceMotor = k.powerMotor;
    ButtonManager::maxSpeedSheep = k.maxSpeed;
    ButtonManager::maxUnSpeedSheep = k.maxUnderSpeed;
    ButtonManager::deptTorpMin = k.deptTorpMin;
    ButtonManager::deptTorpMax = k.deptTorpMax;
    // A number is drawn only if the maximum is above the minimum; otherwise, equal ends included,
    // numGun is 0.
    ButtonManager::numGun =
        k.numGunMax > k.numGunMin ? random().range(k.numGunMin, k.numGunMax) : 0;
    ButtonManager::numMine = k.numberMine;
    ButtonManager::alive = true;
    ButtonManager::numTorpedo = k.numTorpedo;
}

void SubmarineHull::fixedUpdate() {
    const HullConstants& k = constants();
    // The angle is per physics step and keeps the sign of the order: full astern, -0.5, turns the
    // propeller backwards at half the full-ahead rate. The second propeller turns the opposite
    // way.
    const double turn = k.speedVint * ButtonManager::forceMotorCurrent;
    if (vint1) vint1->rotate({0, 0, turn});
    if (vint2 && k.propellers > 1) vint2->rotate({0, 0, -turn});
    // The blade rests at -90. A hard-over wheel gives a command of about 1 either way, so
    // maxAmgleHelm is roughly the largest swing to each side.
    if (helm) helm->setLocalEulerAngles({0, -90 - k.maxAmgleHelm * ButtonManager::rotateForce, 0});

    if (time().time > periodNorm) {
        // The next period counts from now, not from the time that was due, so a long frame brings
        // one repair and no burst of late ones.
        periodNorm = time().time + k.periodTime;
        repairStep();
    }
    depthAndTrim();
    motorSoundStep();
    wake();
}

bool SubmarineHull::bound() const {
    return !ButtonManager::objIgrok || ButtonManager::objIgrok.get() == &gameObject();
}

void SubmarineHull::publishCondition(bool hullOnly) {
    ButtonManager::healtBody = damage.healtBody();
    if (hullOnly) return;
    ButtonManager::healtGun = damage.healtGun();
    ButtonManager::healtMotor = damage.healtMotor();
}

void SubmarineHull::playHit(const std::shared_ptr<const AudioClip>& clip, float volume) {
    if (hitSound && clip) hitSound->playOneShot(clip, volume);
}

void SubmarineHull::onCollisionEnter(const Collision& c) {
    const BoatHit hit = boatHitOfTag(c.tag);
    // Whatever the table does not name does the boat no harm.
    if (hit == BoatHit::Harmless) return;
    ButtonManager* bm = world().findScript<ButtonManager>();
    // Nothing hurts the boat that lies behind the menu or the headquarters.
    if (bm && ButtonManager::alive && !bm->boatExposed()) return;
    // A boat already lost passes the exposure test above and still takes damage, but her hits make
    // no sound.
    const bool wasAlive = ButtonManager::alive;

    const DamageTable table = DamageTable::ofCareer();
    demageGame = table.multiplier;
    // A hit with a weapon entry costs a value varied by up to delta either way; one without an
    // entry wrecks the boat at once.
    if (const std::optional<HitDamage> w = table.weapon(hit)) {
        const float r = random().range(-w->delta, w->delta);
        demage = BoatDamage::weaponValue(*w, demageGame, r);
        damage.spread(demage, static_cast<HitSpread>(random().range(0, 3)));
    } else {
        // The hull has to be read before wreck() changes it: the flag is for a boat that strikes
        // with hull left, not for one already at zero.
        if (hit == BoatHit::Ground && damage.condition().healt > 0) {
            ButtonManager::demTerrain = true;
            if (sledWater) sledWater->setActive(false);
        }
        damage.wreck();
    }
    if (wasAlive) {
        if (hit == BoatHit::Bullet)
            playHit(hitMashAir, 0.4f);
        else
            playHit(hit == BoatHit::Shell ? hitShell : hitHeavy, hit == BoatHit::Shell ? 0.8f : 1);
    }
    // A wreck still in the scene after the next boat is bound keeps her condition to herself.
    if (!bound()) return;
    publishCondition();
    if (!bm) return;
    bm->healthWiev();
    // A wreck left in the scene is lost once: the flag is the boat's now, not hers.
    if (damage.condition().healt <= 0 && ButtonManager::alive && !lost) {
        // Cleared before the loss is reported, so a further contact finds the flag down and does
        // not report it again.
        ButtonManager::alive = false;
        bm->demageBoat();
    }
}

void SubmarineHull::onParticleCollision(GameObject&) {
    ButtonManager* bm = world().findScript<ButtonManager>();
    if (bm && ButtonManager::alive && !bm->boatExposed()) return;
    const DamageTable table = DamageTable::ofCareer();
    demageGame = table.multiplier;
    if (damage.particleHit(table.particle * demageGame)) playHit(hitMashAir, 0.4f);
    if (damage.condition().healt < 0 && ButtonManager::alive && !lost && bound()) {
        ButtonManager::alive = false;
        damage.wreck();
        if (bm) bm->demageBoat();
    }
    if (!bound()) return;
    // Only the hull value is copied here; the gun and motor values follow with the next contact or
    // repair period.
    publishCondition(true);
    if (bm) bm->healthWiev();
}

void SubmarineHull::repairStep() {
    if (ButtonManager::alive && !lost) {
        baseVst =
            BoatDamage::repairAmount(MenuScriptFields::vstMode, MenuScriptFields::exp_boatswainMd,
                                     MenuScriptFields::skill_boatswain);
        // The boatswain earns his credit only in a period for which repair() returns true.
        if (damage.repair(baseVst))
            if (MenuScript* menu = world().findScript<MenuScript>()) menu->plusBoatsman();
    }
    // A lost boat is not mended, but while she is bound her condition is still published and the
    // bars redrawn.
    if (!bound()) return;
    publishCondition();
    if (ButtonManager* bm = world().findScript<ButtonManager>()) bm->healthWiev();
}

// Nothing in this class clears the flag again. Once it is set, exhaust() and motorSoundStep() take
// their wreck branches, repairStep() mends nothing and further hits report no loss.
void SubmarineHull::silence() {
    lost = true;
    if (auto* diesel = gameObject().getInChildren<DieselSound>(true)) diesel->silence();
    if (fogEmitter) {
        fogEmitter->loop = false;
        fogEmitter->stop();
    }
    if (sound) sound->setVolume(0);
}

void SubmarineHull::exhaust() {
    const HullConstants& k = constants();
    if (!fogTube || !fogEmitter) return;
    if (lost) {
        // A wreck's funnel stays cold; the smoke already out drifts away.
        if (!premOn && fogEmitter->particleCount() == 0) {
            fogTube->setActive(false);
            premOn = true;
        }
        return;
    }
    if (ButtonManager::currentDept < k.fogOff && ButtonManager::alive) {
        // The smoke already in the air drifts away before the funnel is put out of sight.
        if (fogEmitter->loop || fogEmitter->isPlaying()) {
            fogEmitter->loop = false;
            fogEmitter->stop();
        }
        // This usually succeeds some steps after the emitter was stopped, on the first one that
        // finds no particles left; premOn then keeps it from running again.
        if (!premOn && fogEmitter->particleCount() == 0) {
            fogTube->setActive(false);
            premOn = true;
        }
    } else if (premOn) {
        fogEmitter->loop = true;
        fogTube->setActive(true);
        fogEmitter->play();
        premOn = false;
    } else if (!fogEmitter->loop) {
        // Surfaced again before the last smoke had cleared.
        fogEmitter->loop = true;
        fogEmitter->play();
    }
}

void SubmarineHull::depthAndTrim() {
    const HullConstants& k = constants();
    const Vec3 euler = gameObject().eulerAngles();
    angleX = static_cast<float>(euler.x);
    angleZ = static_cast<float>(euler.z);

    // Called ahead of the body test, so the smoke is switched even for a hull without a rigid
    // body.
    exhaust();
    if (!body) return;

    const float depth = ButtonManager::currentDept;
    const float target = ButtonManager::targetDept;
    // Between the two limits no vertical force acts, which keeps the boat from being pushed up and
    // down in turn. With a target of -10 and a deltaDept of 0.5, she is lifted below -10.5 and
    // pressed down above -9.5.
    if (depth < target - k.deltaDept) body->addRelativeForce({0, forceUp, 0});
    if (depth > target + k.deltaDept) {
        // A boat just placed sits above the water: drive it in hard.
        const double push = depth > k.deltaDept + 0.05f ? forceDown * 12 : forceDown;
        body->addRelativeForce({0, -push, 0});
    }

    // Euler angles run from 0 to 360, so a small heel one way reads as 350 and the other way as
    // 10. The first gets a positive torque towards 360, the second a negative one towards 0; the
    // pitch lines below work alike.
    if (angleZ > 270 && angleZ < k.angleOffsetRight) body->addRelativeTorque({0, 0, forceZ});
    if (angleZ > k.angleOffsetLeft && angleZ < 50) body->addRelativeTorque({0, 0, -forceZ});
    if (angleX > 270 && angleX < 359.9f) body->addRelativeTorque({forceX, 0, 0});
    if (angleX > 0.1f && angleX < 45) body->addRelativeTorque({-forceX, 0, 0});
}

void SubmarineHull::motorSoundStep() {
    const HullConstants& k = constants();
    if (!sound) return;
    if (lost) {
        if (playSoundUp) sound->stop();
        sound->setVolume(0);
        playSoundUp = false;
        return;
    }
    const float dt = static_cast<float>(time().deltaTime);
    if (ButtonManager::currentDept < k.fogOff) {
        if (ButtonManager::ElectricLvl > 0) {
            // The loop is armed again only after a complete fade-out. If the boat dives while the
            // sound is still fading, it carries on from its present volume instead of starting
            // over at zero.
            if (playSoundDown) {
                sound->setLoop(true);
                sound->setVolume(0);
                sound->play();
                playSoundDown = false;
                playSoundUp = true;
            }
            sound->setVolume(std::min(k.maxVolume, sound->volume() + k.speedPlay * dt));
        }
    } else {
        // The fade depends on time, not on the number of steps: with a speedPlay of 0.5, a volume
        // of 0.4 is gone in 0.8 seconds.
        const float v = sound->volume() - k.speedPlay * dt;
        if (v > 0) {
            sound->setVolume(v);
        } else {
            sound->setVolume(0);
            if (playSoundUp) sound->stop();
            playSoundUp = false;
            playSoundDown = true;
        }
    }
    sound->setPitch(std::min(ButtonManager::speedSheep * k.motorPitchFactor, 1.0f));
}

void SubmarineHull::wake() {
    const HullConstants& k = constants();
    if (!sledWater) return;
    if (ButtonManager::currentDept < k.offSled) {
        if (sledEmitter) {
            sledEmitter->loop = false;
            sledEmitter->stop();
        }
        // The wake already on the water is left to run out before the object is hidden; without an
        // emitter there is nothing to wait for.
        if (premSled && (!sledEmitter || sledEmitter->particleCount() == 0)) {
            sledWater->setActive(false);
            premSled = false;
        }
        return;
    }
    if (!premSled) {
        sledWater->setActive(true);
        premSled = true;
    }
    // The loop flag shows that the emitter was stopped, so this restarts a hidden wake and also
    // one still fading when the boat came up.
    if (sledEmitter && !sledEmitter->loop) {
        sledEmitter->loop = true;
        sledEmitter->play();
    }
    const Vec3 p = gameObject().position();
    // The height is fixed at 0 so that the wake stays on the sea surface and does not sink with
    // the hull.
    sledWater->setPosition({p.x, 0, p.z});
}

}  // namespace tf
