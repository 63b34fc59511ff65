#pragma once
// The warships' share beyond the hull: the search for the boat and the hunt, the guns with
// their arcs and elevation by range, the depth charges and their stock, the dreadnought's
// torpedo salvoes, the wake and the engine sound. `MoveEsminets` and `MoveDrednout`
// (warships.hpp) are this with their own numbers.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/behaviour.hpp"
#include "engine/object_ref.hpp"
#include "engine/world.hpp"
#include "ships/ship_hull.hpp"

namespace tf {

struct AudioClip;

namespace ships {

struct WarshipConstants {
    double minDist = 500, maxDist = 700;  // range of the sighting distance
    double deptBoat = -2.2;               // the boat is seen and in gun reach above this
    double minRotate, maxRotate;          // range of the hunt's turning torque
    double delayRotate = 100;
    double timeDelayGunMin, timeDelayGunMax;
    double koff, dispersion;
    double minAngle = 3;  // base elevation of a ship tagged "Enemy"
    std::array<double, 2> minAngleGun{182.5, 93.2};
    double minDistFire = 35;
    double offSled = -1.85;
    double distBomb = 30;
    double delayBomb;
    double minBomb, maxMomb = 90;
    float engineVolume;
    int guns;      // gun1 (and gun2)
    int throwers;  // pointBomb1 (and pointBomb2, the pair's second charge)
    bool torpedoes;
    // The torpedo armament (the dreadnought's).
    double timeDelayTorpMin = 25, timeDelayTorpMax = 30;
    double deltaAngleTorp = 1.5;
    double distTorp = 200;
    double minDeptPl = -15;
};

inline const WarshipConstants kDestroyer{.minRotate = 200,
                                         .maxRotate = 1300,
                                         .timeDelayGunMin = 5,
                                         .timeDelayGunMax = 10,
                                         .koff = 53,
                                         .dispersion = 2,
                                         .delayBomb = 8,
                                         .minBomb = 10,
                                         .engineVolume = 0.65f,
                                         .guns = 2,
                                         .throwers = 2,
                                         .torpedoes = false};
inline const WarshipConstants kDreadnought{.minRotate = 150,
                                           .maxRotate = 1500,
                                           .timeDelayGunMin = 3,
                                           .timeDelayGunMax = 7,
                                           .koff = 250,
                                           .dispersion = 30,
                                           .delayBomb = 7,
                                           .minBomb = 5,
                                           .engineVolume = 0.85f,
                                           .guns = 1,
                                           .throwers = 1,
                                           .torpedoes = true};

// The weapons' scene parts, set by content.
struct WarshipParts {
    std::array<ObjectRef, 2> gun;        // turrets, trained about their vertical axis
    std::array<ObjectRef, 2> stvol;      // barrels, laid about their local x axis
    std::array<ObjectRef, 2> point;      // muzzles: shells leave along their +x
    std::array<ObjectRef, 2> objRayGun;  // aim markers
    std::array<ObjectRef, 2> push;       // carry the gun reports' sound sources
    std::array<std::shared_ptr<const AudioClip>, 2> pushSound;
    std::shared_ptr<const AudioClip> hod;  // the engine's loop
    Template fireGun, bullet, prefBomb, prefTorp;
    ObjectRef sledWater;                 // the wake
    std::array<ObjectRef, 2> pointBomb;  // the charge throwers
    ObjectRef torpTable, pointOne, pointTwo, pointThree, rayTorpObj;
};

class Warship {
  public:
    Warship(const HullConstants& hullK, const WarshipConstants& k) : hull(hullK), k_(&k) {}

    ShipHull hull;
    WarshipParts parts;
    // How the script schedules the pair's second charge (a delayed call of its own).
    std::function<void(double delaySeconds)> scheduleSecondCharge;

    void awake(Behaviour& self);
    void fixedUpdate();
    void onCollisionEnter(const Collision& c);
    // The pair's second charge, from the second thrower.
    void twoBomb();

    // Read by tests.
    const WarshipConstants& constants() const { return *k_; }
    bool hunting() const { return foundBoat; }
    void setHunting(bool on) { foundBoat = on; }
    double sightingDistance() const { return distWiew; }
    void setSightingDistance(double d) { distWiew = distControl = d; }
    double charges() const { return numBomb; }
    void setCharges(double n) { numBomb = n; }
    double turningTorque() const { return speedRotate; }
    double salvoSpread() const { return deltaAngleTorp; }
    int torpedoesWaiting() const { return static_cast<int>(pendingTorpedoes.size()); }
    bool wakeRunning() const { return premSled; }

  private:
    // The search and the hunt; true when the ship left the world.
    bool searchAndHunt();
    void gunStep(int i);
    // Trains a mount toward the boat (or, `away`, with its back to it); its local yaw.
    double train(GameObject& mount, bool away) const;
    bool lineOfFireClear(const GameObject& muzzle) const;
    void fire(int i);
    void dropCharge(int thrower);
    void torpedoStep();
    void salvoAttempt();
    void launchTorpedo(double yawOffset);
    void wake();
    Vec3 boatPosition() const;

    const WarshipConstants* k_;
    Behaviour* self_ = nullptr;
    ParticleEmitter* sledEmitter = nullptr;
    double distWiew = 0, distControl = 0;
    bool foundBoat = false;
    double speedRotate = 0;
    double timeStartRotate = 0;
    std::array<double, 2> timeDelayGun{0, 0}, timeStartGun{0, 0};
    std::array<double, 2> minAngleGun{0, 0};
    double timeStartBomb = 0;
    double numBomb = 0;
    bool premSled = true;
    double deltaAngleTorp = 0;
    double timeDelayTorp = 0, timeStartTorp = 0;
    struct PendingTorpedo {
        double due;
        double yawOffset;
    };
    std::vector<PendingTorpedo> pendingTorpedoes;
};

}  // namespace ships
}  // namespace tf
