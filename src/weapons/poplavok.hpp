#pragma once
// A float: a small buoyant body that rides on whatever carries it (wreckage of a ship) until
// that is carried under water, then breaks free, bobs at the waterline for a while and sinks.
// While it rides it follows its carrier; free, it is moved by the buoyancy and weight worked
// out here (its body has no gravity of its own).
#include <string_view>

#include "engine/behaviour.hpp"

namespace tf {

class RigidBody;

class Poplavok : public Script<Poplavok> {
  public:
    static constexpr std::string_view kClassName = "Poplavok";

    void start() override;
    void fixedUpdate() override;

    float highPlayer = 1, leightPlayer = 1, widthPlayer = 1;
    float halfHigh = 0;
    float volume = 0;
    float density = 100;
    float PowerOfArchimedes = 0;
    float massPlayer = 5;
    float PowerAcseleration = 0;
    float DragWater = 10, DragAir = 5;
    float zeroDept = 0;
    float deptOnMin = -0.25f, deptOnMax = -0.15f;
    float deptOn = 0;
    float timeMin = 30, timeMax = 75;
    float timeLive = 0;
    bool premPopl = false;
    float timeStart = 0;
    float yOldPos = 0, speedPlayer = 0;
    float deltaPlayer = 0;
    float PowerCalculated = 0;

    bool sinking() const { return sunk; }

  private:
    RigidBody* body = nullptr;
    bool sunk = false;
};

}  // namespace tf
