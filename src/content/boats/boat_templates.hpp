#pragma once
// The four boats the player can command, as templates: 1 Minnow, 2 Dolphin, 3 Osetr,
// 4 the minelayer Crab. Each root carries the rigid body, colliders, sound sources and the
// hull script of its type, with the child objects the helm, weapons and views look for.
#include "engine/world.hpp"

namespace tf::content {

// The template of boat `number` (1..4; other numbers are brought into that range).
Template boatTemplate(int number);

}  // namespace tf::content
