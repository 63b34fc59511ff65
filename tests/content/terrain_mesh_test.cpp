// Terrain chunks for drawing: they must sit exactly on the grid, face up (and out, for the
// skirts), meet their neighbours at any level of detail, and tile the whole grid.
#include "content/terrain/terrain_mesh.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "terrain_test_support.hpp"

namespace tf::content {
namespace {

class TerrainChunks : public ::testing::Test {
  protected:
    // Stops each test before it builds a mesh when the terrain is not loaded.
    void SetUp() override { ASSERT_TRUE(grid().loaded()); }
    static const HeightGrid& grid() { return testing::balticGrid(); }
    // The chunk whose south-west corner is the harbour's.
    static constexpr int kHarbourColumn = (22875 + 25500) / 25;
    // Assumes 25-unit cells counted from -25500. Integer division rounds down: 27146 / 25 gives
    // row 1085, at z = 1625, which is 21 units south of the harbour's edge.
    static constexpr int kHarbourRow = (1646 + 25500) / 25;
};

// The cross product follows the winding of the indices, so it shows which way a face is drawn. It
// is not normalised: its length is twice the triangle's area.
glm::vec3 faceNormal(const Mesh& m, std::size_t t) {
    const glm::vec3 p0 = m.positions[m.indices[t]], p1 = m.positions[m.indices[t + 1]],
                    p2 = m.positions[m.indices[t + 2]];
    return glm::cross(p1 - p0, p2 - p0);
}

TEST_F(TerrainChunks, VerticesSitOnTheGrid) {
    // Level 0 uses each node and a skirt depth of 0 adds no skirt, so 64 cells give 65 by 65
    // vertices and 8192 triangles.
    const TerrainChunk chunk = buildTerrainChunk(grid(), kHarbourColumn, kHarbourRow, 64, 0, 0);
    const Mesh& m = chunk.mesh;
    ASSERT_EQ(m.positions.size(), 65u * 65u);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.colours.size(), m.positions.size());
    ASSERT_EQ(m.triangleCount(), 64u * 64u * 2u);
    EXPECT_EQ(chunk.originX, grid().nodeX(kHarbourColumn));
    EXPECT_EQ(chunk.originZ, grid().nodeZ(kHarbourRow));
    for (const glm::vec3& p : m.positions) {
        // Vertices are relative to the chunk's origin in x and z, so the origin is added back
        // before asking the grid. Heights are absolute.
        const double x = chunk.originX + p.x, z = chunk.originZ + p.z;
        ASSERT_NEAR(p.y, grid().heightAt(x, z), 1e-3) << x << "," << z;
    }
}

TEST_F(TerrainChunks, FacesPointUpAndSkirtsPointOut) {
    // Level 1 takes every second node, so 64 cells become 32 with 33 vertices along a side.
    const TerrainChunk chunk = buildTerrainChunk(grid(), kHarbourColumn, kHarbourRow, 64, 1, 8);
    const Mesh& m = chunk.mesh;
    // The surface vertices come first, row by row. Index 32 * 33 + 32 is the corner opposite the
    // first one, so their mean is the chunk's middle.
    const glm::vec3 centre = (m.positions.front() + m.positions[32 * 33 + 32]) * 0.5f;
    std::size_t up = 0, out = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::vec3 n = faceNormal(m, t);
        // Skirts hang straight down, so their normals have no vertical part. Scaling the threshold
        // by the normal's length makes the test independent of triangle size.
        if (std::abs(n.y) > 1e-6f * glm::length(n)) {
            EXPECT_GT(n.y, 0) << "triangle " << t / 3;
            ++up;
        } else {
            // A skirt: it faces away from the chunk's middle.
            const glm::vec3 mid = m.positions[m.indices[t]];
            // The horizontal part of the normal must point the same way as the line from the
            // middle to the vertex; a skirt wound the other way gives a negative product.
            EXPECT_GT(n.x * (mid.x - centre.x) + n.z * (mid.z - centre.z), 0)
                << "triangle " << t / 3;
            ++out;
        }
    }
    // Two triangles for each of the 32 by 32 cells on top, and two for each of the 32 edge cells
    // on four sides: 2048 and 256.
    EXPECT_EQ(up, 32u * 32u * 2u);
    EXPECT_EQ(out, 4u * 32u * 2u);
    // These are the stored vertex normals, the skirts' among them, which must point upward even
    // where the face itself is vertical.
    for (const glm::vec3& n : m.normals) {
        EXPECT_NEAR(glm::length(n), 1, 1e-4);
        EXPECT_GT(n.y, 0);
    }
    // The small factor allows for float rounding at the vertex farthest from the centre.
    for (const glm::vec3& p : m.positions)
        EXPECT_LE(glm::length(p - m.boundsCenter), m.boundsRadius * 1.0001f);
}

TEST_F(TerrainChunks, NeighboursOfDifferentDetailMeetOnTheirSharedEdge) {
    // The two chunks lie side by side: the second starts 64 columns further east, on the first
    // one's last column.
    const TerrainChunk fine = buildTerrainChunk(grid(), kHarbourColumn, kHarbourRow, 64, 0, 0);
    const TerrainChunk coarse =
        buildTerrainChunk(grid(), kHarbourColumn + 64, kHarbourRow, 64, 3, 0);
    std::map<long, float> fineEdge;  // by world z
    for (const glm::vec3& p : fine.mesh.positions)
        if (std::abs(fine.originX + p.x - coarse.originX) < 1e-3)
            fineEdge[std::lround(fine.originZ + p.z)] = p.y;
    ASSERT_EQ(fineEdge.size(), 65u);
    int shared = 0;
    for (const glm::vec3& p : coarse.mesh.positions) {
        // Only the coarse chunk's western edge is wanted, where its local x is 0.
        if (std::abs(p.x) > 1e-3) continue;
        const auto it = fineEdge.find(std::lround(coarse.originZ + p.z));
        ASSERT_NE(it, fineEdge.end());
        // The heights must be exactly equal, as any difference would open a crack between the
        // chunks.
        EXPECT_EQ(it->second, p.y);
        ++shared;
    }
    EXPECT_EQ(shared, 9);  // every eighth node, both corners included
}

TEST_F(TerrainChunks, ChunksTileTheWholeGridOnce) {
    long cells = 0;
    std::size_t edgeChunks = 0;
    for (const ChunkCorner& corner : terrainChunkCorners(grid())) {
        // Cuts the chunk at the last column. A chunk that starts 10 cells before it counts 10 and
        // not the full size.
        const int w =
            std::min(corner.column + kTerrainChunkCells, grid().columns() - 1) - corner.column;
        const int h = std::min(corner.row + kTerrainChunkCells, grid().rows() - 1) - corner.row;
        ASSERT_GT(w, 0);
        ASSERT_GT(h, 0);
        cells += long(w) * h;
        if (w < kTerrainChunkCells || h < kTerrainChunkCells) {
            ++edgeChunks;
            // Partial chunks are built at level 2, where a step of four nodes could carry vertices
            // past the grid's edge.
            const TerrainChunk chunk =
                buildTerrainChunk(grid(), corner.column, corner.row, kTerrainChunkCells, 2, 0);
            ASSERT_FALSE(chunk.mesh.positions.empty());
            for (const glm::vec3& p : chunk.mesh.positions) {
                ASSERT_LE(chunk.originX + p.x, grid().bounds().maxX + 1e-3);
                ASSERT_LE(chunk.originZ + p.z, grid().bounds().maxZ + 1e-3);
            }
        }
    }
    // The corners must account for each cell of the grid; a chunk left out or listed twice changes
    // the sum.
    EXPECT_EQ(cells, long(grid().columns() - 1) * (grid().rows() - 1));
    EXPECT_GT(edgeChunks, 0u);
    // The last column has no cells to its east, so a chunk that starts there is empty, as is one
    // that starts before the grid.
    EXPECT_TRUE(buildTerrainChunk(grid(), grid().columns() - 1, 0).mesh.positions.empty());
    EXPECT_TRUE(buildTerrainChunk(grid(), -64, 0).mesh.positions.empty());
}

TEST(TerrainColour, ShowsWhatTheGroundIs) {
    enum class Ground { Mud, Sand, Green, Rock, Snow };
    const struct {
        // The cases come in contrasting sets: 50 m is green at z = 0 but snow at z = 20000, while
        // 20 m stays green at both. At 30 m a slope of 1.2 is enough to show rock.
        double height, slope, z;
        Ground ground;
    } cases[] = {
        {-50, 0.1, 0, Ground::Mud},      {-3, 0.2, 0, Ground::Sand},
        {0.8, 0.1, 0, Ground::Sand},     {20, 0.1, 0, Ground::Green},
        {20, 0.1, 20000, Ground::Green}, {50, 0.1, 20000, Ground::Snow},
        {50, 0.1, 0, Ground::Green},     {30, 1.2, 0, Ground::Rock},
        {130, 0.1, 5000, Ground::Snow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.height << " m, slope " << c.slope << ", z " << c.z);
        const glm::vec4 v = terrainColour(c.height, c.slope, c.z);
        const struct { float r, g, b; } col{v.x, v.y, v.z};
        switch (c.ground) {
            case Ground::Mud:
                // Mud is checked only for being dark, whatever its tint.
                EXPECT_LT(std::max({col.r, col.g, col.b}), 0.45f);
                break;
            case Ground::Sand:
                // Sand runs from red down to blue and has to be bright as well.
                EXPECT_GT(col.r, col.g);
                EXPECT_GT(col.g, col.b);
                EXPECT_GT(col.r, 0.6f);
                break;
            case Ground::Green:
                EXPECT_GT(col.g, col.r);
                EXPECT_GT(col.g, col.b);
                break;
            case Ground::Rock:
                // Rock is a grey: neighbouring channels lie within 0.05 of each other, and red
                // stays under 0.6 so it is not taken for snow.
                EXPECT_NEAR(col.r, col.g, 0.05f);
                EXPECT_NEAR(col.g, col.b, 0.05f);
                EXPECT_LT(col.r, 0.6f);
                break;
            case Ground::Snow:
                // Even the weakest channel must be bright, which rules out tinted snow.
                EXPECT_GT(std::min({col.r, col.g, col.b}), 0.85f);
                break;
        }
    }
}

}  // namespace
}  // namespace tf::content
