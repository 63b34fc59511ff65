#pragma once
// Exact Euclidean distance transform on a raster (Felzenszwalb and Huttenlocher): the
// distance, in cells, from every cell to the nearest cell marked as a feature. Seconds for the
// whole Baltic where GMT's great-circle distance to the coast takes a day.
#include <cstdint>
#include <vector>

namespace tf::terrain_tool {

// `feature` is row-major, columns * rows; returns distances in cells between cell centres
// (0 on feature cells). With no feature at all every distance is a large number.
std::vector<float> distanceToFeature(const std::vector<std::uint8_t>& feature, int columns,
                                     int rows);

}  // namespace tf::terrain_tool
