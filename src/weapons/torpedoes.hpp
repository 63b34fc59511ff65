#pragma once
// The torpedoes. `TorpedaMove` is the player's: it runs straight and unarmed ("Finish") for its
// first seconds, then arms ("Torpeda"), holds a shallow running depth, steers for the course
// aimed at the shot and bursts on its first contact; it expires silently. `torpedaEnemy` is
// thrown from a warship's deck, starts its engine and wake once in the sea, runs straight at
// the depth written into its name and bursts on any contact.
//
// Both are driven along their local backward axis (their models point the bow that way). Both
// read what their launcher wrote (the tag, the name) in their `start`, after the launcher has
// written it, never at creation.
#include <span>
#include <string_view>

#include "engine/behaviour.hpp"
#include "engine/object_ref.hpp"
#include "engine/world.hpp"

namespace tf {

class ParticleEmitter;
class RigidBody;
class SpriteRenderer;

namespace weapons {

// The numbers of a torpedo's depth keeping and righting.
struct DepthKeeping {
    float deptMove = -0.3f;  // height to keep
    float deltaDept = 0.1f;  // half-width of the dead band
    float forceUp = 3.0f;
    float forceDown = 8.0f;
    float forceStab = 5.0f;
};

// One step of depth keeping and righting (continuous forces and torques in local axes).
// `surfaceFactor` multiplies the extra dive force at the surface (3 player, 2 enemy).
// Returns the sampled height, pitch and roll.
struct DepthSample {
    float realDept, angleX, angleZ;
};
DepthSample stabMove(RigidBody& body, const GameObject& torpedo, const DepthKeeping& k,
                     float surfaceFactor);

// The steering torque toward a horizontal course for a body travelling along its backward
// axis: s * rotateForce * error / 180, s the side of the course. Zero for a course with no
// horizontal part. `error` gets the course error in degrees (0 on course, 180 reversed).
float steeringTorque(const Vec3& forward, const Vec3& course, float rotateForce, float* error,
                     Vec3* crossOut = nullptr);

}  // namespace weapons

class TorpedaMove : public Script<TorpedaMove> {
  public:
    static constexpr std::string_view kClassName = "TorpedaMove";

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const Collision& c) override;

    float forceMotor = 30;
    float rotateForce = 0.5f;
    float forceRotateCurrent = 0;
    float lifeTime = 280;
    float timeStart = 0;   // game time of expiry
    float timeDirect = 6;  // the straight run; from the start, the game time of arming
    float deptMove = -0.3f;
    float deltaDept = 0.1f;
    float forceUpMin = 2.5f, forceUpMax = 3.5f;
    float forceUp = 0;
    float forceDown = 8;
    float forceStab = 5;
    Vec3 targetAngle{0};
    float angleCurrent = 0;
    Vec3 cross{0};
    float realDept = 0, angleX = 0, angleZ = 0;
    bool premTorp = false;  // armed
    ObjectRef imageMap;     // the child "Am": its icon on the sea map
    ObjectRef sled;         // its wake on the sea (the child "sled", if it has one)
    SpriteRenderer* picTorp = nullptr;
    Template prefEmptySoundObject;  // the explosion

    bool exploded() const { return burst; }

  private:
    RigidBody* body = nullptr;
    Vec3 sledOffset{0};
    bool burst = false;  // one explosion, however many contacts a step brings
};

class torpedaEnemy : public Script<torpedaEnemy> {
  public:
    static constexpr std::string_view kClassName = "torpedaEnemy";

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const Collision& c) override;

    float forceMotor = 30;
    float deptMove = -1;
    float deltaDept = 0.1f;
    float forceUpMin = 2.5f, forceUpMax = 3.5f;
    float forceUp = 0;
    float forceDown = 8;
    float forceStab = 5;
    float lifeTime = 280;  // from the start, the game time of expiry
    bool inWater = false;
    float realDept = 0, angleX = 0, angleZ = 0;
    ObjectRef sled;  // the wake emitter under the torpedo
    ParticleEmitter* sledPart = nullptr;
    Template vspl;  // the splash on entering the sea
    ObjectRef vsplTorp;
    Template prefEmptySoundObject;

    bool exploded() const { return burst; }

  private:
    RigidBody* body = nullptr;
    Vec3 sledOffset{0};
    bool burst = false;
};

}  // namespace tf
