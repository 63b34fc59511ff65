#pragma once
// Fine relief added to the height grid at load: the committed grid stays smooth (and small),
// the sea floor and the hills still look worked by ice and water. Deterministic: the same
// seed gives the same sea on every machine and every run.
#include <cstdint>
#include <vector>

namespace tf::content {

inline constexpr std::uint32_t kTerrainNoiseSeed = 0x7f15a905u;

// Smooth value noise in [-1, 1] at grid node (column, row): two octaves, 3 and 8 nodes apart.
double terrainNoise(int column, int row, std::uint32_t seed = kTerrainNoiseSeed);

// terrainNoise for every node of a grid, row-major from row 0: the same values, computed
// once per lattice point instead of once per node, for loading the whole grid quickly.
std::vector<float> terrainNoiseField(int columns, int rows, std::uint32_t seed = kTerrainNoiseSeed);

// The grid height with noise added. The noise fades toward sea level so that it never turns
// water into land or land into water: shores, lanes and the harbour stay where the terrain
// tool put them.
double roughen(double heightMetres, double noise);

}  // namespace tf::content
