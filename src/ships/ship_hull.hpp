#pragma once
// The hull every enemy ship floats on: depth keeping and righting, the obstacle sweep and
// evasion, station keeping with its measured speed cap, damage by tag with its fires, smoke,
// list and trim, the sinking and its kill credit, removal far from the boat, the propellers and
// the bearing line on the sea map. The cargo ship is this hull alone; the warships add their
// search, hunt and weapons (warship.hpp).
#include <array>
#include <string_view>

#include "engine/behaviour.hpp"
#include "engine/object_ref.hpp"
#include "ships/ship_rules.hpp"

namespace tf {

class AudioSource;
class LineRenderer;
class ParticleEmitter;
class RigidBody;

namespace ships {

// The scene parts of a hull, set by content.
struct HullParts {
    ObjectRef rayObj;                  // the sweep ray's pivot
    ObjectRef vint1, vint2;            // the propellers
    std::array<ObjectRef, 4> fire{};   // fire1..fire4 by damage stage (warships: three)
    std::array<ObjectRef, 4> fogFire;  // their smoke, each a child of its fire
    std::array<ObjectRef, 2> fogTube;  // funnel smoke
    ObjectRef lineSheep;               // carries the bearing line
    ObjectRef soundPoint;              // the engine sound (warships)
};

class ShipHull {
  public:
    explicit ShipHull(const HullConstants& k) : k_(&k) { resetState(); }

    HullParts parts;

    // The creation step's share of the hull: body, fires hidden, smoke limits, station point,
    // the boat. The ship's own script calls it from its awake.
    void awake(Behaviour& self);

    // ---- The steps, in the order the scripts call them ----
    void sampleHeight();
    void keepDepth();
    // The ray sweeps on; true while sailing free (no hit for timeDirection). During an evasion
    // it turns with `turningTorque` and pushes as the last hit asked. Warships pass
    // `ignorePlayer`.
    bool sweep(bool ignorePlayer, double turningTorque);
    void measureSpeed();
    // Thrust and turn toward the station point; a ship without one holds where it is.
    void keepStation(double turningTorque);
    // Turns toward a point with `torque` (the warships' hunt), and thrusts under the cap.
    void huntToward(const Vec3& target, double torque);
    void turnPropellers(double sign);
    void bearingLine();
    // The fires and smoke of a wreck go out as it passes their depths.
    void sinkingEffects();

    // The boat is farther than the removal distance: the ship leaves its convoy and the world.
    // True when it did (the caller's step ends there).
    bool removeIfFar();
    // Leaves the world without credit (a warship aground, a far ship). Counts the convoy once.
    void leave();

    // ---- Contacts ----
    // The damage rule and the stages of one contact while afloat. A sinking is credited here,
    // unless the blow that sank her came from a warship of her own side (`byEnemyWarship`).
    void contact(std::string_view tag, bool byEnemyWarship = false);

    // ---- State read by the ships and tests ----
    const HullConstants& constants() const { return *k_; }
    bool afloat() const { return aliveBoat; }
    bool gone() const { return removed; }
    GameObject* boat() const { return player.get(); }
    GameObject* station() const { return targetObj.get(); }
    double health() const { return currentHealt; }
    void setHealth(double h) { currentHealt = h; }
    double keptHeight() const { return deptTarget; }
    double list() const { return targetAngle; }
    double trim() const { return targetAngleX; }
    double speed() const { return speedSheep; }
    double distanceToBoat() const { return distToBoat; }
    double height() const { return deptY; }
    // The boat's horizontal distance now (0 without a boat).
    double boatDistance();
    bool convoyCounted() const { return counted; }
    RigidBody* rigidBody() const { return body; }
    double forceDownInUse() const { return forceDownReal; }

    // The fire shown by each stage, for tests.
    bool fireShown(int i) const;

  private:
    void resetState();
    void applyStages();
    void sink();
    // The convoy loses this ship: true the first time only.
    void countOffConvoy();
    Vec3 travelAxis() const;

    const HullConstants* k_;
    Behaviour* self_ = nullptr;
    RigidBody* body = nullptr;
    std::array<ParticleEmitter*, 4> fogFireEmitter{};
    std::array<ParticleEmitter*, 2> fogTubeEmitter{};
    LineRenderer* lineSheep = nullptr;
    ObjectRef player, targetObj;

    // Working state, named as the hull's designers named it.
    double deptY = 0;
    double deptTarget = 0;
    double forceDownReal = 0;
    double targetAngle = 0, targetAngleX = 0;
    bool premNaklon = true;
    double angleRay = 90, distRay = 0, timeRay = -1e9;
    int directionRotate = 0;
    double targetForce = 0;
    Vec2 posNow{0}, posOld{0};
    double speedSheep = 0;
    double distTarget = 0;
    double currentHealt = 0;
    bool aliveBoat = true;
    double distToBoat = 0;
    bool removed = false;
    bool counted = false;
    bool lastHitOwnSide = false;  // the last damaging hit came from one of the enemy's warships
};

// The name a warship gives the shells it fires, so that a ship they hit knows whose they are.
inline constexpr const char* kWarshipShellName = "warshipShell";
// A projectile one of the enemy's warships fired: its shell or its torpedo.
bool firedByEnemyWarship(const GameObject* projectile);

}  // namespace ships
}  // namespace tf
