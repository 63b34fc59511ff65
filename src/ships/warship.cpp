/*
 * Runs an escort step by step: it keeps station until the boat is sighted, then turns toward it
 * and picks weapons by the boat's depth, guns and torpedoes above deptBoat, depth charges
 * otherwise. The fixedUpdate step drives this, and awake must run first because it stores self_
 * and draws the stock, distances and torque that the steps read. Movement, damage and sinking are
 * left to ShipHull, while WarshipConstants sets the number of guns and throwers and whether
 * torpedoes are carried. Charges and torpedoes are given the boat's depth as their object name
 * when they are released.
 */
#include "ships/warship.hpp"

#include <cmath>

#include "engine/audio.hpp"
#include "engine/clock.hpp"
#include "engine/physics.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "player/button_manager.hpp"
#include "ships/ship_texts.hpp"

namespace tf::ships {

void Warship::awake(Behaviour& self) {
    self_ = &self;
    const double now = self.time().time;
    hull.awake(self);
    numBomb = self.random().range(k_->minBomb, k_->maxMomb);
    speedRotate = k_->maxRotate;
    timeStartRotate = now;
    timeStartBomb = now;
    minAngleGun = k_->minAngleGun;
    for (int i = 0; i < k_->guns; ++i) {
        if (GameObject* p = parts.push[static_cast<std::size_t>(i)].get()) {
            if (auto* s = p->get<AudioSource>()) {
                s->setLoop(false);
                s->setVolume(0.5f);
            }
        }
    }
    if (GameObject* s = parts.sledWater.get())
        sledEmitter = s->getInChildren<ParticleEmitter>(true);
    distWiew = self.random().range(k_->minDist, k_->maxDist);
    distControl = distWiew;
    if (k_->torpedoes) {
        // The spread is 1.5 plus either -1 or 0, so a dreadnought keeps 0.5 or 1.5 for all its
        // salvoes.
        deltaAngleTorp = k_->deltaAngleTorp + drawInclusive(self.random(), -1, 0);
        timeStartTorp = now;
    }
    if (GameObject* p = hull.parts.soundPoint.get()) {
        if (auto* s = p->get<AudioSource>()) {
            s->setLoop(true);
            s->setClip(parts.hod);
            s->setPitch(1.65f);
            s->setVolume(k_->engineVolume);
            s->play();
        }
    }
}

Vec3 Warship::boatPosition() const {
    GameObject* b = hull.boat();
    return b ? b->position() : Vec3(0);
}

void Warship::fixedUpdate() {
    const double now = self_->time().time;
    // The salvo's second and third torpedoes leave by game time, half a second apart at any
    // time scale.
    for (std::size_t i = 0; i < pendingTorpedoes.size();) {
        if (pendingTorpedoes[i].due <= now && !hull.gone()) {
            launchTorpedo(pendingTorpedoes[i].yawOffset);
            // Erasing moves the next entry into slot i, so the index advances only when nothing is
            // removed.
            pendingTorpedoes.erase(pendingTorpedoes.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (hull.gone()) return;
    hull.sampleHeight();
    if (RigidBody* b = hull.rigidBody()) {
        const HullConstants& h = hull.constants();
        // Above dept + 0.7, which is 1.01 for the destroyer, drag rises from 0.08 to 2.08 and
        // slows a hull that rides too high.
        b->setDrag(hull.height() > h.dept + 0.7 ? h.dragRigidStart + 2 : h.dragRigidStart);
    }
    hull.keepDepth();
    wake();
    if (hull.afloat()) {
        hull.turnPropellers(-1);
        if (hull.sweep(true, speedRotate)) {
            hull.measureSpeed();
            if (hull.boat()) {
                // True means the ship has left the world, so the step ends before bearingLine
                // runs.
                if (searchAndHunt()) return;
            } else {
                // Without the player's boat the escort keeps to its convoy.
                hull.keepStation(speedRotate);
            }
        }
        hull.bearingLine();
    } else {
        hull.sinkingEffects();
    }
}

bool Warship::searchAndHunt() {
    if (hull.removeIfFar()) return true;
    const double dist = hull.distanceToBoat();
    const double boatDepth = ButtonManagerFields::currentDept;
    // Once set, foundBoat holds even if the boat dives or draws away; in this method only a spent
    // charge stock clears it.
    if (!foundBoat) {
        if (dist < distWiew && boatDepth > k_->deptBoat) {
            foundBoat = true;
        } else {
            hull.keepStation(speedRotate);
            return false;
        }
    }
    const double now = self_->time().time;
    if (now > timeStartRotate + k_->delayRotate) {
        speedRotate = self_->random().range(k_->minRotate, k_->maxRotate);
        timeStartRotate = now;
    }
    hull.huntToward(boatPosition(), speedRotate);
    // Depths are negative: with deptBoat at -2.2, a boat at -1.5 is shelled, while one at -5 and
    // within 30 units is attacked with charges, more than 8 seconds apart for the destroyer.
    if (boatDepth > k_->deptBoat) {
        if (k_->torpedoes) torpedoStep();
        for (int i = 0; i < k_->guns; ++i) gunStep(i);
    } else if (dist < k_->distBomb && now > timeStartBomb + k_->delayBomb) {
        if (numBomb > 0) {
            dropCharge(0);
            if (k_->throwers > 1 && scheduleSecondCharge)
                scheduleSecondCharge(self_->random().range(0.5, 4.0));
            timeStartBomb = now;
        } else {
            // The stock is spent: back to the convoy from the next step.
            foundBoat = false;
        }
    }
    return false;
}

double Warship::train(GameObject& mount, bool away) const {
    const Vec3 b = boatPosition();
    const Vec3 p = mount.position();
    // The target is taken at the mount's own height, so the direction is level and a higher or
    // lower boat does not tilt the mount.
    const Vec3 target{b.x, p.y, b.z};
    Vec3 dir = target - p;
    if (GameObject* parent = mount.parent()) dir = parent->inverseTransformDirection(dir);
    if (away) dir = -dir;
    // Yaw runs from the parent's +z toward +x: a boat straight along +x gives 90, and with `away`
    // the reversed direction gives -90, wrapped to 270.
    const double yaw = wrapDegrees(std::atan2(dir.x, dir.z) * kRadToDeg);
    mount.setLocalEulerAngles({0, yaw, 0});
    return yaw;
}

bool Warship::lineOfFireClear(const GameObject& muzzle) const {
    // A shot that would meet a ship of the convoy first is held: the escort does not sink its
    // own charges.
    GameObject& ship = self_->gameObject();
    const Vec3 from = muzzle.position();
    Vec3 dir = boatPosition() - from;
    const double len = glm::length(dir);
    // With the boat right at the muzzle there is no direction to normalise, and the division below
    // would be by almost zero.
    if (len < 1e-9) return true;
    dir /= len;
    // The ray is as long as the sighting distance, drawn between 500 and 700. No hit, or a first
    // hit with another tag, lets the shot go.
    const auto hit = ship.world().raycast(from, dir, distControl, &ship);
    return !(hit && (hit->tag == "Enemy" || hit->tag == "Enemy2"));
}

void Warship::gunStep(int i) {
    const auto n = static_cast<std::size_t>(i);
    const double now = self_->time().time;
    // Start and delay both begin at 0, so a gun's first check passes as soon as the clock is past
    // zero.
    if (!(now > timeStartGun[n] + timeDelayGun[n])) return;
    // The next wait is drawn before the arc and the line of fire are tested, so a held shot costs
    // a full delay, 5 to 10 seconds for the destroyer.
    timeDelayGun[n] = self_->random().range(k_->timeDelayGunMin, k_->timeDelayGunMax);
    timeStartGun[n] = now;
    GameObject* turret = parts.gun[n].get();
    if (!turret) return;
    const bool dreadnought = hull.constants().cls == ShipClass::Dreadnought;
    // The dreadnought's turret is turned with its back to the boat, so its arc is tested on that
    // reversed yaw.
    const double yaw = train(*turret, dreadnought);
    const bool bears = dreadnought ? dreadnoughtGunBears(yaw)
                       : i == 0    ? destroyerGun1Bears(yaw)
                                   : destroyerGun2Bears(yaw);
    if (!bears) return;
    const double koff = self_->random().range(k_->koff - k_->dispersion, k_->koff + k_->dispersion);
    double base = minAngleGun[n];
    if (self_->gameObject().compareTag("Enemy")) {
        base = k_->minAngle;
        minAngleGun[n] = k_->minAngle;
    }
    const double dist = hull.distanceToBoat();
    // At 530 units with koff 53 the destroyer takes 10 degrees off its base; at 375 units with
    // koff 250 the dreadnought takes off 1.5.
    const double angle =
        dreadnought ? dreadnoughtElevation(base, dist, koff) : destroyerElevation(base, dist, koff);
    if (GameObject* barrel = parts.stvol[n].get()) barrel->setLocalEulerAngles({angle, 0, 0});
    // At 35 units or less the barrel is still laid, but nothing is fired.
    if (dist > k_->minDistFire) {
        GameObject* muzzle = parts.point[n].get();
        if (muzzle && !lineOfFireClear(*muzzle)) return;
        timeDelayGun[n] = self_->random().range(k_->timeDelayGunMin, k_->timeDelayGunMax);
        timeStartGun[n] = now;
        fire(i);
    }
}

void Warship::fire(int i) {
    const auto n = static_cast<std::size_t>(i);
    World& w = self_->gameObject().world();
    if (GameObject* aim = parts.objRayGun[n].get()) aim->lookAt(boatPosition());
    if (GameObject* p = parts.push[n].get())
        if (auto* s = p->get<AudioSource>(); s && parts.pushSound[n])
            s->playOneShot(parts.pushSound[n], 2);
    GameObject* muzzle = parts.point[n].get();
    if (!muzzle) return;
    const Vec3 at = muzzle->position();
    const Quat rot = muzzle->rotation();
    if (parts.fireGun.valid()) {
        if (GameObject* flash = w.instantiate(parts.fireGun, at, rot)) w.destroy(flash, 2);
    }
    if (parts.bullet.valid())
        if (GameObject* shell = w.instantiate(parts.bullet, at, rot))
            shell->setName(kWarshipShellName);
}

void Warship::dropCharge(int thrower) {
    GameObject* p = parts.pointBomb[static_cast<std::size_t>(thrower)].get();
    // Counted before the checks, so a ship lacking a thrower or a charge template still spends its
    // stock and gives up the hunt.
    numBomb -= 1;
    if (!p || !parts.prefBomb.valid()) return;
    const Vec3 e = p->eulerAngles();
    GameObject* bomb = self_->gameObject().world().instantiate(parts.prefBomb, p->position(),
                                                               quatFromEuler({e.x, e.y + 90, e.z}));
    if (bomb) bomb->setName(chargeName(ButtonManagerFields::currentDept));
}

void Warship::twoBomb() {
    // This call comes up to 4 seconds after the first charge, and the ship may be gone by then.
    if (hull.gone()) return;
    dropCharge(1);
}

void Warship::torpedoStep() {
    const double now = self_->time().time;
    if (!(now > timeStartTorp + timeDelayTorp)) return;
    // Failing the range or depth test leaves the timer alone, so an attempt follows as soon as
    // both pass.
    if (!(hull.distanceToBoat() > k_->distTorp)) return;
    if (!(ButtonManagerFields::currentDept > k_->minDeptPl)) return;
    if (GameObject* aim = parts.rayTorpObj.get()) aim->lookAt(boatPosition());
    salvoAttempt();
    // Drawn even when salvoAttempt held fire, so a mount that did not bear waits another 25 to 30
    // seconds.
    timeDelayTorp = self_->random().range(k_->timeDelayTorpMin, k_->timeDelayTorpMax);
    timeStartTorp = now;
}

void Warship::salvoAttempt() {
    GameObject* mount = parts.torpTable.get();
    if (!mount || !parts.pointOne.get()) return;
    const double yaw = train(*mount, false);
    if (!torpedoMountBears(yaw)) return;
    // Nor does she fire her torpedoes through a ship of her own convoy.
    if (!lineOfFireClear(*parts.pointOne.get())) return;
    const double now = self_->time().time;
    const auto shots = salvo(deltaAngleTorp);
    launchTorpedo(shots[0].yawOffset);
    ButtonManagerFields::message = std::string(shipText(ShipText::EnemyTorpedo));
    if (auto* helm = self_->gameObject().world().findScript<ButtonManager>())
        helm->outTextTorpAttack();
    // Only times and yaw offsets are queued. launchTorpedo reads the launch point and the boat's
    // depth as each one leaves, so later torpedoes start from where the ship has got to.
    for (std::size_t s = 1; s < shots.size(); ++s)
        pendingTorpedoes.push_back({now + shots[s].delay, shots[s].yawOffset});
}

void Warship::launchTorpedo(double yawOffset) {
    GameObject* p = parts.pointOne.get();
    if (!p || !parts.prefTorp.valid()) return;
    const Vec3 e = p->eulerAngles();
    GameObject* torp = self_->gameObject().world().instantiate(
        parts.prefTorp, p->position(), quatFromEuler({e.x, e.y + yawOffset, e.z}));
    if (!torp) return;
    torp->setName(enemyTorpedoName(ButtonManagerFields::currentDept));
    torp->setTag("Torpeda");
}

void Warship::wake() {
    GameObject* s = parts.sledWater.get();
    if (!s) return;
    if (hull.height() < k_->offSled) {
        if (sledEmitter) {
            sledEmitter->loop = false;
            sledEmitter->stop();
        }
        // The object stays active until its last particles have died, so the wake fades out
        // instead of vanishing at once.
        if (premSled && !(sledEmitter && sledEmitter->isAlive())) {
            s->setActive(false);
            premSled = false;
        }
        return;
    }
    if (!premSled) {
        s->setActive(true);
        if (sledEmitter) {
            sledEmitter->loop = true;
            sledEmitter->play();
        }
        premSled = true;
    }
    const Vec3 p = self_->gameObject().position();
    // The wake follows the ship across the water but stays at height 0, however high or low the
    // hull rides.
    s->setPosition({p.x, 0, p.z});
}

void Warship::onCollisionEnter(const Collision& c) {
    if (hull.gone()) return;
    // The dreadnought's wreck leaves the world when it reaches the bottom.
    if (!hull.afloat()) {
        if (hull.constants().cls == ShipClass::Dreadnought && c.tag == "Terrain") hull.leave();
        // A sinking ship never reaches hull.contact below, so further hits on the wreck are not
        // passed on.
        return;
    }
    hull.contact(c.tag, firedByEnemyWarship(c.gameObject));
}

}  // namespace tf::ships
