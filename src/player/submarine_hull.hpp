#pragma once
// The player's boat as a physical submarine: it publishes its type's characteristics into the
// boat state when it is created, then each physics step turns the propellers and the rudder
// blade, holds the commanded depth, keeps the hull upright, switches the exhaust and the wake
// and plays the electric motor. It keeps the boat's condition: contacts and aircraft bullets
// wear it down, the crew mends it each repair period. The four boat classes share this
// behaviour with their own numbers.
#include <memory>
#include <span>
#include <string_view>

#include "engine/behaviour.hpp"
#include "engine/component.hpp"
#include "engine/object_ref.hpp"
#include "player/boat_classes.hpp"
#include "player/boat_damage.hpp"

namespace tf {

struct AudioClip;
class AudioSource;
class ParticleEmitter;
class RigidBody;
struct Collision;

class SubmarineHull : public Behaviour {
  public:
    // The boat class this hull belongs to, and its hull's numbers.
    virtual const BoatClass& definition() const = 0;
    const HullConstants& constants() const { return definition().hull; }

    void awake() override;
    void fixedUpdate() override;
    // Damage by the other body's tag.
    void onCollisionEnter(const Collision& c) override;
    // An aircraft's bullet.
    void onParticleCollision(GameObject& emitterObject) override;

    // The boat is lost: the exhaust goes out and the motor falls silent, and they stay so.
    void silence();
    bool silenced() const { return lost; }

    // ---- Set on the template ----
    ObjectRef helm;                               // rudder blade
    ObjectRef vint1;                              // propeller
    ObjectRef vint2;                              // second propeller (Osetr, Crab)
    ObjectRef fogTube;                            // exhaust smoke, parent of an emitter
    ObjectRef sledWater;                          // wake, parent of an emitter
    ObjectRef rub;                                // carries the sound source for hit sounds
    std::shared_ptr<const AudioClip> hitMashAir;  // a bullet on the steel
    std::shared_ptr<const AudioClip> hitShell;    // a shell bursting on the hull
    std::shared_ptr<const AudioClip> hitHeavy;    // a charge, a torpedo, a ram, the bottom

    // ---- Condition: hull, gun and motor, and the rules that wear and mend them ----
    BoatDamage damage;
    float currentHealt() const { return damage.condition().healt; }
    float currentGun() const { return damage.condition().gun; }
    float currentMotor() const { return damage.condition().motor; }
    float demage = 0;      // the damage value of the last weapon contact
    float demageGame = 1;  // the difficulty's multiplier at the last hit
    float baseVst = 0;     // the amount mended in the last period

    // Derived at creation.
    float forceX = 0, forceZ = 0, forceUp = 0, forceDown = 0;

    // Read by tests: the flags of the exhaust, wake and motor sound.
    bool exhaustHidden() const { return premOn; }
    bool wakeHidden() const { return !premSled; }
    AudioSource* motorSound() const { return sound; }

    // One repair period (the physics step runs it when the period is over).
    void repairStep();

  private:
    void publish();
    void publishCondition(bool hullOnly = false);
    // This hull is the helm's boat (or the helm has none): hers are the shared values.
    bool bound() const;
    // After a hit: the bars, and the loss when the hull is gone.
    void afterHit();
    void playHit(const std::shared_ptr<const AudioClip>& clip, float volume);
    void depthAndTrim();
    void exhaust();
    void motorSoundStep();
    void wake();

    RigidBody* body = nullptr;
    AudioSource* sound = nullptr;
    AudioSource* hitSound = nullptr;
    ParticleEmitter* fogEmitter = nullptr;
    ParticleEmitter* sledEmitter = nullptr;
    double periodNorm = 0;
    float angleX = 0, angleZ = 0;
    bool premOn = false;        // the exhaust is hidden
    bool premSled = true;       // the wake is shown
    bool playSoundUp = false;   // the motor loop is running
    bool playSoundDown = true;  // the motor loop may start
    bool lost = false;          // the boat is a wreck: no exhaust, no motor
};

// Gives one boat class its name in the scene and its numbers.
template <class T>
class HullScript : public ClonableComponent<T, SubmarineHull> {
  public:
    std::string_view className() const override { return T::kClassName; }
    bool call(std::string_view) override { return false; }
    std::vector<std::string_view> operationNames() const override { return {}; }
    const BoatClass& definition() const override { return T::kClass; }
};

class MinnowMove : public HullScript<MinnowMove> {
  public:
    static constexpr const BoatClass& kClass = kMinnow;
    static constexpr std::string_view kClassName = kClass.hullScript;
};

class DelphineMove : public HullScript<DelphineMove> {
  public:
    static constexpr const BoatClass& kClass = kDolphin;
    static constexpr std::string_view kClassName = kClass.hullScript;
};

class OsetrMove : public HullScript<OsetrMove> {
  public:
    static constexpr const BoatClass& kClass = kOsetr;
    static constexpr std::string_view kClassName = kClass.hullScript;
};

class KrabMove : public HullScript<KrabMove> {
  public:
    static constexpr const BoatClass& kClass = kCrab;
    static constexpr std::string_view kClassName = kClass.hullScript;
};

}  // namespace tf
