#pragma once
// The enemy in the air in the scene: the headquarters' alarm sends the two aircraft, and the
// balloons float where the scene puts them.
#include "engine/world.hpp"

namespace tf::content {

void registerAirFields();
void buildAirContent(World& world);

}  // namespace tf::content
