#pragma once
// Checks the finished grid, read back the way the game reads it (interpolated between
// nodes), against what the game needs of it. The tool refuses to write a grid that fails.
#include <string>
#include <vector>

#include "scene_raster.hpp"
#include "terrain_edits.hpp"

namespace tf::terrain_tool {

// Returns one line per failure; empty when everything holds.
std::vector<std::string> verifyTerrain(const HeightRaster& heights,
                                       const std::vector<Channel>& straits);

}  // namespace tf::terrain_tool
