#pragma once
// Every template the scene can create by name, for the console's `spawn` and for tests: the
// four boats under their hull scripts' names, the projectiles and effects, the enemy's ships and
// launches, the aircraft and the balloon, and the stand-in hull that tests sail at.
#include <string>
#include <string_view>
#include <vector>

#include "engine/world.hpp"

namespace tf::content {

// An invalid template (valid() false) for a name there is none of.
Template sceneTemplate(std::string_view name);
std::vector<std::string> sceneTemplateNames();

// A plain steel hull box tagged "Enemy", standing still: something to fire at.
Template targetHullTemplate();

}  // namespace tf::content
