#include "player/submarine_hull.hpp"

#include <algorithm>

#include "career/menu_script_fields.hpp"
#include "engine/audio.hpp"
#include "engine/clock.hpp"
#include "engine/physics.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "player/button_manager.hpp"

namespace tf {

namespace {

// Still to be built: the helm's health panel (see content/pending_operations.hpp).
const OperationName kHealthWiev{"ButtonManager", "healthWiev"};

ParticleEmitter* emitterOf(const ObjectRef& ref) {
    return ref ? ref->getInChildren<ParticleEmitter>(true) : nullptr;
}

}  // namespace

void SubmarineHull::awake() {
    const HullConstants& k = constants();
    if (rub) hitSound = rub->get<AudioSource>();
    periodNorm = time().time + k.periodTime;

    currentHealt = k.startHealt;
    currentGun = k.startGun;
    currentMotor = k.startMotor;
    ButtonManager::healtBody = 100;
    ButtonManager::healtGun = 100;
    ButtonManager::healtMotor = 100;
    callOn(kHealthWiev);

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
    forceUp = forceDown = k.massSheep / (k.kForceUpDw * 5);

    fogEmitter = emitterOf(fogTube);
    if (fogEmitter) fogEmitter->maxParticles = 30;

    publish();
}

void SubmarineHull::publish() {
    const HullConstants& k = constants();
    ButtonManager::speedCharge = k.speedCharge;
    ButtonManager::speedExp = k.speedExp;
    MenuScriptFields::numPlayerBoat = definition().number;
    ButtonManager::standDept = k.standartDept;
    ButtonManager::targetDept = k.standartDept;
    ButtonManager::perDept = k.periscopeDept;
    ButtonManager::forceRotate = k.powerRotate;
    ButtonManager::forceMotor = k.powerMotor;
    ButtonManager::maxSpeedSheep = k.maxSpeed;
    ButtonManager::maxUnSpeedSheep = k.maxUnderSpeed;
    ButtonManager::deptTorpMin = k.deptTorpMin;
    ButtonManager::deptTorpMax = k.deptTorpMax;
    ButtonManager::numGun =
        k.numGunMax > k.numGunMin ? random().range(k.numGunMin, k.numGunMax) : 0;
    ButtonManager::numMine = k.numberMine;
    ButtonManager::alive = true;
    ButtonManager::numTorpedo = k.numTorpedo;
}

void SubmarineHull::fixedUpdate() {
    const HullConstants& k = constants();
    const double turn = k.speedVint * ButtonManager::forceMotorCurrent;
    if (vint1) vint1->rotate({0, 0, turn});
    if (vint2 && k.propellers > 1) vint2->rotate({0, 0, -turn});
    if (helm) helm->setLocalEulerAngles({0, -90 - k.maxAmgleHelm * ButtonManager::rotateForce, 0});

    if (time().time > periodNorm) {
        periodNorm = time().time + k.periodTime;
        repairStep();
    }
    depthAndTrim();
    motorSoundStep();
    wake();
}

void SubmarineHull::exhaust() {
    const HullConstants& k = constants();
    if (!fogTube || !fogEmitter) return;
    if (ButtonManager::currentDept < k.fogOff && ButtonManager::alive) {
        // The smoke already in the air drifts away before the funnel is put out of sight.
        if (fogEmitter->loop || fogEmitter->isPlaying()) {
            fogEmitter->loop = false;
            fogEmitter->stop();
        }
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

    exhaust();
    if (!body) return;

    const float depth = ButtonManager::currentDept;
    const float target = ButtonManager::targetDept;
    if (depth < target - k.deltaDept) body->addRelativeForce({0, forceUp, 0});
    if (depth > target + k.deltaDept) {
        // A boat just placed sits above the water: drive it in hard.
        const double push = depth > k.deltaDept + 0.05f ? forceDown * 12 : forceDown;
        body->addRelativeForce({0, -push, 0});
    }

    if (angleZ > 270 && angleZ < k.angleOffsetRight) body->addRelativeTorque({0, 0, forceZ});
    if (angleZ > k.angleOffsetLeft && angleZ < 50) body->addRelativeTorque({0, 0, -forceZ});
    if (angleX > 270 && angleX < 359.9f) body->addRelativeTorque({forceX, 0, 0});
    if (angleX > 0.1f && angleX < 45) body->addRelativeTorque({-forceX, 0, 0});
}

void SubmarineHull::motorSoundStep() {
    const HullConstants& k = constants();
    if (!sound) return;
    const float dt = static_cast<float>(time().deltaTime);
    if (ButtonManager::currentDept < k.fogOff) {
        if (ButtonManager::ElectricLvl > 0) {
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
    if (sledEmitter && !sledEmitter->loop) {
        sledEmitter->loop = true;
        sledEmitter->play();
    }
    const Vec3 p = gameObject().position();
    sledWater->setPosition({p.x, 0, p.z});
}

}  // namespace tf
