#pragma once
// A captive observation balloon cut loose, or a spotter's free balloon (`SharMove`): it floats
// between 30 and 60 over the sea, bobbing at random, drifting along its own forward axis with a
// push drawn once, and keeping itself upright. No weapons, and nothing it touches matters to it.
#include <string_view>

#include "engine/behaviour.hpp"

namespace tf {

class RigidBody;

class SharMove : public Script<SharMove> {
  public:
    static constexpr std::string_view kClassName = "SharMove";

    void start() override;
    void fixedUpdate() override;

    float massSheep = 200, dragSheep = 0.15f, anglDrag = 0.2f;
    float minHeight = 30, maxHeight = 60;
    float height = 0;
    float maxForceUp = 30;
    float realForce = 0;
    float periodMin = 5, periodMax = 10;
    float timeStart = 0, timePeriod = 0, timePeriodNorm = 0;
    float vindForce = 0;
    float deltaAngle = 0.5f;
    float forceLR = 50;
    float currentForceX = 50;
    float targetAngle = 0, targetAngleX = 0;
    float angleX = 180, angleZ = 180;

    static constexpr float kBandPush = 20;
    // The vertical force applied in the last step (the band's push or the random one).
    float lastVerticalForce() const { return lastUp; }

  private:
    void newPeriod();
    RigidBody* body = nullptr;
    float lastUp = 0;
};

}  // namespace tf
