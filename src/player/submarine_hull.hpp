#pragma once
// The player's boat as a physical submarine: it publishes its type's characteristics into the
// boat state when it is created, then each physics step turns the propellers and the rudder
// blade, holds the commanded depth, keeps the hull upright, switches the exhaust and the wake
// and plays the electric motor. The four boat classes share this behaviour with their own
// numbers.
#include <memory>
#include <span>
#include <string_view>

#include "engine/behaviour.hpp"
#include "engine/component.hpp"
#include "engine/object_ref.hpp"
#include "player/boat_classes.hpp"

namespace tf {

struct AudioClip;
class AudioSource;
class ParticleEmitter;
class RigidBody;

class SubmarineHull : public Behaviour {
  public:
    // The boat class this hull belongs to, and its hull's numbers.
    virtual const BoatClass& definition() const = 0;
    const HullConstants& constants() const { return definition().hull; }

    void awake() override;
    void fixedUpdate() override;

    // ---- Set on the template ----
    ObjectRef helm;       // rudder blade
    ObjectRef vint1;      // propeller
    ObjectRef vint2;      // second propeller (Osetr, Crab)
    ObjectRef fogTube;    // exhaust smoke, parent of an emitter
    ObjectRef sledWater;  // wake, parent of an emitter
    ObjectRef rub;        // carries the sound source for hit sounds
    std::shared_ptr<const AudioClip> hitMashAir;

    // ---- Condition (the damage rules work on these) ----
    float currentHealt = 0;
    float currentGun = 0;
    float currentMotor = 0;

    // Derived at creation.
    float forceX = 0, forceZ = 0, forceUp = 0, forceDown = 0;

    // Read by tests: the flags of the exhaust, wake and motor sound.
    bool exhaustHidden() const { return premOn; }
    bool wakeHidden() const { return !premSled; }
    AudioSource* motorSound() const { return sound; }

  protected:
    // The damage and repair rules of the boat's condition hook in here.
    virtual void repairStep() {}

  private:
    void publish();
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
