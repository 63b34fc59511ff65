#pragma once
// The moored mine the Crab lays. For its first seconds it drifts with its anchor; then the
// anchor drops away on its cable and the mine holds itself just under the surface, where
// ships' hulls reach it. It explodes once, on the first contact with anything but a body
// tagged "Respawn" (its own anchor), armed or not.
#include <string_view>

#include "engine/behaviour.hpp"
#include "engine/object_ref.hpp"
#include "engine/world.hpp"

namespace tf {

class LineRenderer;
class RigidBody;

class SpheraMine : public Script<SpheraMine> {
  public:
    static constexpr std::string_view kClassName = "SpheraMine";

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const Collision& c) override;

    float period = 5;
    float timeStart = 0;
    bool active = false;
    float deptMin = -0.3f, deptMax = -0.15f;
    float force = 4;
    ObjectRef yakor;  // the anchor, a child until arming
    RigidBody* rbSphera = nullptr;
    RigidBody* rbYakor = nullptr;  // while the anchor lives
    Template hitPref;
    ObjectRef hitMine;
    LineRenderer* cable = nullptr;  // from the mine down to its anchor

    bool exploded() const { return burst; }

  private:
    void drawCable();
    bool burst = false;
    double cableLength = 0;
};

}  // namespace tf
