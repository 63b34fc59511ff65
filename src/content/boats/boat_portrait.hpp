#pragma once
// A picture of a boat for the headquarters, drawn from the boat's own model: the template is
// built, its meshes are rasterised on the CPU from a three-quarter view off the starboard bow,
// lying at her waterline in a grey sea under a pale sky, and the model is taken apart again
// before any of its scripts wake. The rasterising runs in the background: the picture comes
// back at once and is ready after Texture::waitUntilPainted().
#include <memory>

#include "engine/scene.hpp"

namespace tf {
class World;
}

namespace tf::content {

// Must be called inside a World::BuildScope (the scene's own build does): the boat's scripts
// never run. `number` 1..4.
std::shared_ptr<Texture> boatPortrait(World& world, int number, int width = 700, int height = 320);

}  // namespace tf::content
