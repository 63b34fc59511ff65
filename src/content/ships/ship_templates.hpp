#pragma once
// The enemy's ships as templates under the names the convoys create them by:
//   suh1Pr   a tramp steamer (MoveSuchogruz)
//   suh2Pr   a larger freighter (MoveSuchogruz)
//   esm1     a destroyer tagged "Enemy" (MoveEsminets)
//   esm2     a destroyer of the other class, tagged "Enemy2" (MoveEsminets)
//   drdPref  the dreadnought (MoveDrednout)
//   barkas   a harbour launch (BarkasMove)
//   shipGunFlash  a warship's gun going off
// Each carries its hull's parts under the names its behaviour looks for: the sweep pivot, the
// propellers, fires with their smoke, funnel smoke, the bearing line, and the warships' guns,
// throwers, wake and engine.
#include <span>
#include <string_view>

#include "engine/world.hpp"

namespace tf::content {

// The template of that name; an invalid one (valid() false) for a name there is none of.
Template shipTemplate(std::string_view name);
std::span<const std::string_view> shipTemplateNames();

// How many launches sail the home harbour's circuit.
inline constexpr int kHarbourLaunches = 3;
// Puts the harbour's launches on their circuit.
void buildHarbourLaunches(World& world);

}  // namespace tf::content
