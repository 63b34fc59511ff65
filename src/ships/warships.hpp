#pragma once
// The convoys' escorts: the destroyer `MoveEsminets` (two guns, pairs of depth charges) and the
// dreadnought `MoveDrednout` (one gun, single charges, three-torpedo salvoes). Both are the
// warship of warship.hpp with their own numbers.
#include <span>
#include <string_view>

#include "engine/behaviour.hpp"
#include "ships/warship.hpp"

namespace tf {

class MoveEsminets : public Script<MoveEsminets> {
  public:
    static constexpr std::string_view kClassName = "MoveEsminets";
    static std::span<const Operation<MoveEsminets>> operations();

    void awake() override;
    void fixedUpdate() override;
    void onCollisionEnter(const Collision& c) override;
    // The second charge of a pair, a delayed call after the first.
    void twoBomb();

    ships::Warship ship{ships::kDestroyerHull, ships::kDestroyer};
};

class MoveDrednout : public Script<MoveDrednout> {
  public:
    static constexpr std::string_view kClassName = "MoveDrednout";

    void awake() override;
    void fixedUpdate() override;
    void onCollisionEnter(const Collision& c) override;

    ships::Warship ship{ships::kDreadnoughtHull, ships::kDreadnought};
};

}  // namespace tf
