#pragma once
// The harbour launch: a small motor boat that sails the home harbour's circuit for ever,
// evading with the ships' sweeping ray, rolling now and then to a wave, and sinking when
// torpedoed, shelled, shot up, run aground twice or rammed twice by the boat. It belongs to no
// convoy and earns nothing when sunk.
#include <array>
#include <string_view>

#include "engine/behaviour.hpp"
#include "engine/object_ref.hpp"

namespace tf {

class ParticleEmitter;
class RigidBody;

class BarkasMove : public Script<BarkasMove> {
  public:
    static constexpr std::string_view kClassName = "BarkasMove";

    void awake() override;
    void fixedUpdate() override;
    void onCollisionEnter(const Collision& c) override;

    // Tuning, as set on the scene object.
    float massSheep = 800;
    float dragSheep = 0.1f, anglDrag = 0.1f;
    float deptTarget = -0.08f;
    float deltaDept = 0.1f;
    float kForceUpDw = 30;
    float kfForce = 30;
    float angleOffsetRight = 359.2f, angleOffsetLeft = 0.8f;
    float offSetRight = 0, offSetLeft = 0;
    float timeDelayMin = 10, timeDelayMax = 19;
    float forceMotorMin = 15, forceMotorMax = 30;
    float speedRay = 250;
    float dist = 10;
    float timeDirection = 1;
    float forceRotate = 8;
    float speedVint = 300;
    int NumPoint = 11;
    float distBarkasMin = 5;
    float Healt = 500;
    // The first waypoint it makes for (it starts on the point before); 0 draws one of 1 to 5.
    int startPoint = 0;
    // Scene references.
    ObjectRef RayCastObj;  // the sweep ray's pivot
    ObjectRef vint;        // the propeller
    ObjectRef fire;        // shown below half health
    ObjectRef fogTube;     // funnel smoke
    // Possible places of the fire, one drawn at creation (the launch's own frame).
    std::array<Vec3, 3> arrayFire{
        {{-0.31, 0.86, 0.228}, {-0.31, 0.86, -1.928}, {0.686, 0.966, 2.471}}};

    // Read by tests.
    bool afloat() const { return boatAlive; }
    double health() const { return currentHealt; }
    int waypoint() const { return curNumPoint; }
    Vec3 steeringFor() const { return targetPoint; }
    double thrust() const { return targetForce; }
    double fullThrust() const { return force; }
    double keptHeight() const { return deptTarget; }
    double diveForce() const { return forceDown; }
    double nextWaveKick() const { return timeStart + timeDelay; }
    // Starts the launch on another point of its circuit (tests, and a harbour's set-up).
    void startAt(int pointIndex);

  private:
    void sweepAndSteer();
    void wayPoint();
    void stabSheep();

    RigidBody* body = nullptr;
    ParticleEmitter* fog = nullptr;
    float CurrentLive = 0;
    float currentDept = 0;
    float forceUp = 0, forceDown = 0;
    float forceX = 0, forceZ = 0;
    double timeDelay = 0, timeStart = 0;
    float force = 0, targetForce = 0;
    float dist1 = 0, distStop = 0, distBack = 0;
    double angleRay = 90, distRay = 0, timeRay = -1e9;
    int directionRotate = 0;
    int curNumPoint = 1;
    Vec3 targetPoint{0};
    double distBarkas = 0;
    double currentHealt = 0;
    bool boatAlive = true;
};

}  // namespace tf
