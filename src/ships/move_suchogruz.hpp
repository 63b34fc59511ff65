#pragma once
// The cargo ship: the shared hull alone. It keeps its station in its convoy, evades what its
// sweep finds ahead, burns and sinks under torpedoes and shells, and never attacks.
#include <string_view>

#include "engine/behaviour.hpp"
#include "ships/ship_hull.hpp"

namespace tf {

class MoveSuchogruz : public Script<MoveSuchogruz> {
  public:
    static constexpr std::string_view kClassName = "MoveSuchogruz";

    void awake() override;
    void fixedUpdate() override;
    void onCollisionEnter(const Collision& c) override;

    ships::ShipHull hull{ships::kCargoHull};
};

}  // namespace tf
