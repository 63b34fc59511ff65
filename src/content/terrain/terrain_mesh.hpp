#pragma once
// Meshes of the sea terrain for drawing: square chunks of the height grid at a level of
// detail, coloured by what the ground is (sand and mud under water, beaches, meadow, forest,
// rock, snow in the north). Positions are relative to the chunk's origin so they stay small
// in single precision far from the world's origin.
//
// Triangles wind clockwise seen from their front (the engine's left-handed convention):
// for a triangle (p0, p1, p2), cross(p1 - p0, p2 - p0) points out of its front face.
#include <vector>

#include "content/terrain/height_grid.hpp"
#include "engine/scene.hpp"

namespace tf::content {

inline constexpr int kTerrainChunkCells = 64;

struct TerrainChunk {
    Mesh mesh;
    double originX = 0;  // world position of the mesh's origin: grid node (firstColumn, firstRow)
    double originZ = 0;
    int firstColumn = 0;
    int firstRow = 0;
};

// The cells from node (firstColumn, firstRow) to `cells` nodes further along both axes (cut
// at the grid's edge), sampled every 2^lod nodes (lod 0 to 6). Skirts hang `skirtDepth`
// metres below the chunk's edges so that chunks of different detail show no cracks between
// them. An empty mesh when the chunk lies outside the grid.
TerrainChunk buildTerrainChunk(const HeightGrid& grid, int firstColumn, int firstRow,
                               int cells = kTerrainChunkCells, int lod = 0, double skirtDepth = 8);

// First nodes of the chunks that tile the whole grid.
struct ChunkCorner {
    int column, row;
};
std::vector<ChunkCorner> terrainChunkCorners(const HeightGrid& grid,
                                             int cells = kTerrainChunkCells);

// The ground's colour at a height (metres), a slope (metres of rise per scene unit) and a
// world z (snow lies only in the far north).
glm::vec4 terrainColour(double height, double slope, double z);

}  // namespace tf::content
