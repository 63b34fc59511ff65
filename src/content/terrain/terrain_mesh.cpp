/*
 * Turns a block of the height grid into a coloured mesh. buildTerrainChunk() picks which nodes to
 * sample, makes a vertex at each crossing with a normal from the slope and a tint from
 * terrainColour(), joins them into triangles, then hangs skirts from the edges and measures the
 * bounds. terrainChunkCorners() yields the first nodes to pass to it, with the same cell count.
 * Nothing is kept between calls, so a chunk can be rebuilt at another detail at any time.
 */
#include "content/terrain/terrain_mesh.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/terrain/terrain_noise.hpp"

namespace tf::content {
namespace {

// Rises from 0 at edge0 to 1 at edge1, level at both ends; the edges must differ. For edges 4 and
// 9, a value of 5.25 gives t = 0.25 and a result of about 0.156.
double smoothstep(double edge0, double edge1, double v) {
    const double t = std::clamp((v - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

glm::vec3 mix(const glm::vec3& a, const glm::vec3& b, double t) {
    return a + (b - a) * static_cast<float>(std::clamp(t, 0.0, 1.0));
}

const glm::vec3 kDeepMud{0.30f, 0.31f, 0.26f};
const glm::vec3 kMud{0.42f, 0.40f, 0.31f};
const glm::vec3 kSeabedSand{0.70f, 0.64f, 0.47f};
const glm::vec3 kBeach{0.83f, 0.77f, 0.58f};
const glm::vec3 kMeadow{0.38f, 0.47f, 0.24f};
const glm::vec3 kForest{0.20f, 0.32f, 0.16f};
const glm::vec3 kRock{0.46f, 0.45f, 0.42f};
const glm::vec3 kSnow{0.93f, 0.94f, 0.96f};

}  // namespace

// Each blend covers the ones before it, so the order from deep to high matters. At 2.4 m on flat
// ground the beach is complete and the meadow half in, giving an even mix of the two.
glm::vec4 terrainColour(double height, double slope, double z) {
    glm::vec3 c = mix(kDeepMud, kMud, smoothstep(-30, -18, height));
    c = mix(c, kSeabedSand, smoothstep(-10, -4, height));
    c = mix(c, kBeach, smoothstep(-1.5, -0.5, height));
    c = mix(c, kMeadow, smoothstep(1.8, 3.0, height));
    c = mix(c, kForest, smoothstep(4, 9, height));
    // Below this height steepness has no effect, so underwater banks and beaches keep their own
    // colours.
    if (height > 1.5) {
        // Bare rock on steep ground and on the high fells.
        c = mix(c, kRock, std::max(smoothstep(0.45, 0.8, slope), smoothstep(75, 100, height)));
        // Snow from about 30 m up in the far north (z > 15000 is north of about 64 N), and on
        // the Norwegian tops.
        const double north = smoothstep(14000, 17000, z) * smoothstep(28, 40, height);
        // The northern snow is a product and needs both latitude and height: at z = 17000 and 34 m
        // it is 1 * 0.5, half covered. The maximum lets high tops have snow at any latitude.
        c = mix(c, kSnow, std::max(north, smoothstep(100, 118, height)));
    }
    return {c, 1.0f};
}

// The first nx * nz vertices are the surface, row by row from the south; skirt vertices follow, so
// surface indices stay valid.
TerrainChunk buildTerrainChunk(const HeightGrid& grid, int firstColumn, int firstRow, int cells,
                               int lod, double skirtDepth) {
    TerrainChunk chunk;
    chunk.firstColumn = firstColumn;
    chunk.firstRow = firstRow;
    const int lastColumn = std::min(firstColumn + cells, grid.columns() - 1);
    const int lastRow = std::min(firstRow + cells, grid.rows() - 1);
    // A first node on the grid's last column or row has no cell beyond it. Returning here also
    // keeps the spans, used as divisors, above zero and the bounds step from reading an empty
    // list.
    if (cells < 1 || firstColumn < 0 || firstRow < 0 || lastColumn <= firstColumn ||
        lastRow <= firstRow)
        return chunk;
    const int step = 1 << std::clamp(lod, 0, 6);
    chunk.originX = grid.nodeX(firstColumn);
    chunk.originZ = grid.nodeZ(firstRow);

    // Nodes sampled along each axis: every `step`, always ending on the chunk's last node so
    // that neighbouring chunks meet.
    auto samples = [&](int first, int last) {
        std::vector<int> nodes;
        // The last interval may be shorter: from 64 to 99 with a step of 16 the nodes are 64, 80,
        // 96 and 99.
        for (int k = first; k < last; k += step) nodes.push_back(k);
        nodes.push_back(last);
        return nodes;
    };
    const std::vector<int> columns = samples(firstColumn, lastColumn);
    const std::vector<int> rows = samples(firstRow, lastRow);
    const int nx = static_cast<int>(columns.size()), nz = static_cast<int>(rows.size());

    Mesh& mesh = chunk.mesh;
    mesh.name = "terrain_" + std::to_string(firstColumn) + "_" + std::to_string(firstRow) + "_lod" +
                std::to_string(lod);
    const double cell = grid.cellSize();
    const double spanX = grid.nodeX(lastColumn) - chunk.originX;
    const double spanZ = grid.nodeZ(lastRow) - chunk.originZ;
    for (int j = 0; j < nz; ++j)
        for (int i = 0; i < nx; ++i) {
            const int c = columns[static_cast<std::size_t>(i)];
            const int r = rows[static_cast<std::size_t>(j)];
            const double h = grid.nodeHeight(c, r);
            // Neighbours are taken from the whole grid, not just the chunk, so adjoining chunks of
            // equal detail get equal normals along their shared edge. At the grid's edge the
            // difference becomes one-sided: for c = 0 and step 4 it divides by 4 cells, not 8.
            const int cw = std::max(c - step, 0), ce = std::min(c + step, grid.columns() - 1);
            const int rs = std::max(r - step, 0), rn = std::min(r + step, grid.rows() - 1);
            const double dhdx =
                (grid.nodeHeight(ce, r) - grid.nodeHeight(cw, r)) / ((ce - cw) * cell);
            const double dhdz =
                (grid.nodeHeight(c, rn) - grid.nodeHeight(c, rs)) / ((rn - rs) * cell);
            const double x = grid.nodeX(c) - chunk.originX, z = grid.nodeZ(r) - chunk.originZ;
            mesh.positions.emplace_back(static_cast<float>(x), static_cast<float>(h),
                                        static_cast<float>(z));
            // A surface y = h(x, z) has the upward normal (-dh/dx, 1, -dh/dz) before scaling to
            // unit length.
            mesh.normals.push_back(glm::normalize(
                glm::vec3(static_cast<float>(-dhdx), 1.0f, static_cast<float>(-dhdz))));
            glm::vec4 colour = terrainColour(h, std::hypot(dhdx, dhdz), grid.nodeZ(r));
            // A little unevenness in the tint, fixed to the ground, so the woods are patchy.
            const float shade = 1.0f + 0.06f * static_cast<float>(terrainNoise(c, r, 0x2545f491u));
            // The noise lies between -1 and 1, so the tint varies by at most 6 percent. It depends
            // on the grid node alone, so it does not shift when the detail changes.
            colour = glm::vec4(glm::vec3(colour) * shade, 1.0f);
            mesh.colours.push_back(colour);
            mesh.uvs.emplace_back(static_cast<float>(x / spanX), static_cast<float>(z / spanZ));
        }

    auto index = [&](int i, int j) { return static_cast<std::uint32_t>(j * nx + i); };
    for (int j = 0; j + 1 < nz; ++j)
        for (int i = 0; i + 1 < nx; ++i) {
            const std::uint32_t a = index(i, j), b = index(i + 1, j);
            const std::uint32_t c = index(i, j + 1), d = index(i + 1, j + 1);
            // Both triangles face up under the clockwise rule: with c north of a and b east of it,
            // cross(c - a, b - a) points along +y.
            mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
        }

    // Skirts: each edge's vertices copied `skirtDepth` lower, joined by quads that face out.
    // `edge` lists the edge's vertices from left to right as seen from outside the chunk.
    auto skirt = [&](const std::vector<std::uint32_t>& edge) {
        const auto first = static_cast<std::uint32_t>(mesh.positions.size());
        for (std::uint32_t v : edge) {
            glm::vec3 p = mesh.positions[v];
            p.y -= static_cast<float>(skirtDepth);
            mesh.positions.push_back(p);
            // The copies keep the edge's normal and colour, so a skirt seen through a gap blends
            // with the ground above it.
            mesh.normals.push_back(mesh.normals[v]);
            mesh.colours.push_back(mesh.colours[v]);
            mesh.uvs.push_back(mesh.uvs[v]);
        }
        for (std::size_t k = 0; k + 1 < edge.size(); ++k) {
            const std::uint32_t t0 = edge[k], t1 = edge[k + 1];
            const auto s0 = first + static_cast<std::uint32_t>(k), s1 = s0 + 1;
            mesh.indices.insert(mesh.indices.end(), {t0, t1, s0, t1, s1, s0});
        }
    };
    if (skirtDepth > 0) {
        std::vector<std::uint32_t> south, north, west, east;
        for (int i = 0; i < nx; ++i) south.push_back(index(i, 0));
        // North and west run backwards because a viewer outside those edges sees them the other
        // way round; in ascending order their skirts would face inwards.
        for (int i = nx - 1; i >= 0; --i) north.push_back(index(i, nz - 1));
        for (int j = nz - 1; j >= 0; --j) west.push_back(index(0, j));
        for (int j = 0; j < nz; ++j) east.push_back(index(nx - 1, j));
        skirt(south);
        skirt(north);
        skirt(west);
        skirt(east);
    }

    // The bounds include the skirts. The radius is half the box's diagonal, so the sphere encloses
    // the whole box.
    glm::vec3 low = mesh.positions.front(), high = low;
    for (const glm::vec3& p : mesh.positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    mesh.boundsCenter = (low + high) * 0.5f;
    mesh.boundsRadius = glm::length(high - low) * 0.5f;
    mesh.version = 1;
    return chunk;
}

std::vector<ChunkCorner> terrainChunkCorners(const HeightGrid& grid, int cells) {
    std::vector<ChunkCorner> corners;
    if (cells < 1) return corners;
    // Neighbouring chunks share their border nodes, and a corner needs at least one cell beyond
    // it: 129 columns give corners 0 and 64, while 130 add a one-cell chunk at 128.
    for (int r = 0; r + 1 < grid.rows(); r += cells)
        for (int c = 0; c + 1 < grid.columns(); c += cells) corners.push_back({c, r});
    return corners;
}

}  // namespace tf::content
