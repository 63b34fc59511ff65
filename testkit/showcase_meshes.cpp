/*
 * Builds triangle meshes from numbers alone. Each builder makes a new Mesh, adds vertices and
 * index triples in step, and ends with finish(), which computes the bounds once the last vertex is
 * in. Counts too small to close a shape are raised to a minimum first. append() merges one mesh
 * into another, so larger models can be put together from the simple ones. Terrain follows a
 * longer path: hashed lattice values become smooth noise, the noise becomes island heights, and
 * terrainChunk() turns a height function into a coloured grid with skirts.
 */
#include "testkit/showcase_meshes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tf::showcase {

namespace {

constexpr float kPi = 3.14159265358979f;

// Pushes to all four arrays at once so that a single index fits them all. The index of a new
// vertex is positions.size() just before the call, which is what the builders read as their base.
void addVertex(Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec4 c, glm::vec2 uv = {0, 0}) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.colours.push_back(c);
    m.uvs.push_back(uv);
}

void addTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

std::shared_ptr<Mesh> finish(std::shared_ptr<Mesh> m) {
    m->computeBounds();
    return m;
}

double hash2(int x, int z) {
    // The casts to unsigned make negative cells and large products wrap, where signed overflow
    // would be undefined. Nothing is stored, so a cell gives the same value on every call and from
    // every thread.
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(z) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps the low 24 bits and divides by their largest value, so the result runs from 0 to 1
    // with both ends possible.
    return ((h ^ (h >> 16)) & 0xFFFFFF) / double(0xFFFFFF);
}

double valueNoise(double x, double z) {
    // floor picks the cell because a plain cast rounds towards zero: x = -0.25 gives cell -1 and
    // tx = 0.75, where a cast would give cell 0 and a negative tx.
    const double fx = std::floor(x), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    double tx = x - fx, tz = z - fz;
    // Smoothstep: 0.25 becomes 0.0625 * 2.5 = 0.15625. Its slope is zero at 0 and 1, so
    // neighbouring cells join without a crease.
    tx = tx * tx * (3 - 2 * tx);
    tz = tz * tz * (3 - 2 * tz);
    const double a = hash2(ix, iz), b = hash2(ix + 1, iz);
    const double c = hash2(ix, iz + 1), d = hash2(ix + 1, iz + 1);
    // Blends along x on both z edges of the cell, then along z between the two. The weights lie in
    // 0 to 1, so the result stays within the range of the four corners.
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

glm::vec4 groundColour(float h, float slope) {
    // The first match wins, so ground below 2.5 keeps its low-ground colour however steep it is.
    // The caller passes 1 - normal.y as slope: 0 on the level, and above 0.55 once the surface
    // tilts more than about 63 degrees.
    if (h < -1.5f) return {0.30f, 0.34f, 0.28f, 1};
    if (h < 2.5f) return {0.74f, 0.68f, 0.50f, 1};
    if (slope > 0.55f || h > 28) return {0.48f, 0.46f, 0.43f, 1};
    return {0.33f, 0.43f, 0.24f, 1};
}

}  // namespace

std::shared_ptr<Mesh> box(glm::vec3 size, glm::vec4 colour) {
    auto m = std::make_shared<Mesh>();
    m->name = "box";
    const glm::vec3 h = size * 0.5f;
    // Each face: its normal and two edge directions with cross(u, v) == normal.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
    for (const auto& f : faces) {
        // n has one non-zero part, so n * h is the centre of the face, and u and v become half
        // edges. For size {2, 4, 6} the +x face has c = {1, 0, 0}, u = {0, 2, 0} and v = {0, 0,
        // 3}. Each face has four vertices of its own, which keeps the box's edges hard.
        const glm::vec3 n = f[0], u = f[1] * h, v = f[2] * h, c = n * h;
        const auto base = static_cast<std::uint32_t>(m->positions.size());
        addVertex(*m, c - u - v, n, colour, {0, 0});
        addVertex(*m, c + u - v, n, colour, {1, 0});
        addVertex(*m, c + u + v, n, colour, {1, 1});
        addVertex(*m, c - u + v, n, colour, {0, 1});
        addTriangle(*m, base, base + 1, base + 2);
        addTriangle(*m, base, base + 2, base + 3);
    }
    return finish(m);
}

std::shared_ptr<Mesh> cylinder(float radius, float height, int segments, glm::vec4 colour) {
    auto m = std::make_shared<Mesh>();
    m->name = "cylinder";
    segments = std::max(segments, 3);
    const float y0 = -height / 2, y1 = height / 2;
    // Runs up to j == segments, so the first pair is repeated at the full turn and the quads below
    // can take pair j + 1 without wrapping. Pair j sits at index 2j (bottom) and 2j + 1 (top).
    for (int j = 0; j <= segments; ++j) {
        const float a = 2 * kPi * j / segments;
        const glm::vec3 n(std::cos(a), 0, std::sin(a));
        addVertex(*m, n * radius + glm::vec3(0, y0, 0), n, colour);
        addVertex(*m, n * radius + glm::vec3(0, y1, 0), n, colour);
    }
    for (int j = 0; j < segments; ++j) {
        const auto a = static_cast<std::uint32_t>(2 * j), b = a + 2, c = a + 3, d = a + 1;
        addTriangle(*m, a, c, b);
        addTriangle(*m, a, d, c);
    }
    // The caps repeat the rim because their normals point along y, while those of the side point
    // outwards. The fan's order flips between them: the order that faces down at the bottom would
    // face into the cylinder at the top.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap ? y1 : y0;
        const glm::vec3 n(0, cap ? 1 : -1, 0);
        const auto centre = static_cast<std::uint32_t>(m->positions.size());
        addVertex(*m, {0, y, 0}, n, colour);
        for (int j = 0; j <= segments; ++j) {
            const float a = 2 * kPi * j / segments;
            addVertex(*m, {radius * std::cos(a), y, radius * std::sin(a)}, n, colour);
        }
        for (int j = 0; j < segments; ++j) {
            const auto p = centre + 1 + static_cast<std::uint32_t>(j);
            if (cap) {
                addTriangle(*m, centre, p + 1, p);
            } else {
                addTriangle(*m, centre, p, p + 1);
            }
        }
    }
    return finish(m);
}

std::shared_ptr<Mesh> sphere(float radius, int rings, int segments, glm::vec4 colour) {
    auto m = std::make_shared<Mesh>();
    m->name = "sphere";
    // With a single ring both rows would be poles and nothing would lie between them, so two is
    // the least that encloses a volume.
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    for (int i = 0; i <= rings; ++i) {
        const float phi = kPi * i / rings;
        for (int j = 0; j <= segments; ++j) {
            const float theta = 2 * kPi * j / segments;
            const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi),
                              std::sin(phi) * std::sin(theta));
            addVertex(*m, n * radius, n, colour);
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            const auto a = static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(j);
            const auto b = a + 1, d = a + row, c = d + 1;
            // In the first ring a and b meet at the top pole, so this triangle has no area. In the
            // last ring c and d meet at the bottom pole and the second triangle is the empty one.
            addTriangle(*m, a, b, d);
            addTriangle(*m, b, c, d);
        }
    }
    return finish(m);
}

std::shared_ptr<Mesh> hull(float length, float beam, float draft, float freeboard, int stations,
                           int sectionPoints, glm::vec4 topside, glm::vec4 bottom) {
    auto m = std::make_shared<Mesh>();
    m->name = "hull";
    stations = std::max(stations, 3);
    sectionPoints = std::max(sectionPoints, 3);
    auto halfBeam = [&](float t) {                   // t: -1 bow .. +1 stern
        const float fullness = t < 0 ? 2.2f : 3.5f;  // a fine bow, a fuller stern
        // At half length the width is 1 - 0.5^2.2 = 0.78 of its full value towards the bow and 1 -
        // 0.5^3.5 = 0.91 towards the stern. The floor of 0.02 keeps the end sections from folding
        // onto the centre line.
        return std::max(0.02f, beam * 0.5f * (1 - std::pow(std::abs(t), fullness)));
    };
    // Hull surface: stations along z, points around each section from starboard deck edge
    // down through the keel to the port deck edge.
    for (int i = 0; i <= stations; ++i) {
        const float t = -1 + 2.0f * i / stations;
        const float z = t * length / 2;
        const float b = halfBeam(t);
        const float d = draft * (1 - 0.3f * t * t);
        for (int k = 0; k <= sectionPoints; ++k) {
            const float a = kPi * k / sectionPoints;
            // kPi is rounded, so sin(a) at the last point can come out just below zero, and pow of
            // a negative base to 0.6 is NaN; the max prevents that. A power below 1 makes s rise
            // quickly, which gives steep sides and a broad bottom.
            const float s = std::pow(std::max(0.0f, std::sin(a)), 0.6f);
            // s is 0 at the deck edges and 1 at the keel, so y runs from freeboard down to -d.
            // With freeboard 0.9 and d = 2.2 the keel lies at 0.9 - 3.1 = -2.2, and y = 0 is the
            // waterline.
            const glm::vec3 p(b * std::cos(a), freeboard - (freeboard + d) * s, z);
            const glm::vec3 n = glm::normalize(glm::vec3(std::cos(a), -std::sin(a) * 0.8f, 0.0f));
            addVertex(*m, p, n, p.y > 0.05f ? topside : bottom);
        }
    }
    const auto row = static_cast<std::uint32_t>(sectionPoints + 1);
    for (int i = 0; i < stations; ++i) {
        for (int k = 0; k < sectionPoints; ++k) {
            const auto a = static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(k);
            const auto b = a + row, d = a + 1, c = b + 1;
            addTriangle(*m, a, b, d);
            addTriangle(*m, b, c, d);
        }
    }
    // The deck, flat between the deck edges.
    const auto deck = static_cast<std::uint32_t>(m->positions.size());
    const glm::vec4 deckColour{0.55f, 0.45f, 0.33f, 1};
    for (int i = 0; i <= stations; ++i) {
        const float t = -1 + 2.0f * i / stations;
        const float z = t * length / 2, b = halfBeam(t);
        addVertex(*m, {b, freeboard, z}, {0, 1, 0}, deckColour);
        addVertex(*m, {-b, freeboard, z}, {0, 1, 0}, deckColour);
    }
    for (int i = 0; i < stations; ++i) {
        const auto a = deck + static_cast<std::uint32_t>(2 * i), d = a + 1, b = a + 2, c = a + 3;
        addTriangle(*m, a, d, b);
        addTriangle(*m, b, d, c);
    }
    return finish(m);
}

void append(Mesh& into, const Mesh& part, const glm::mat4& t) {
    // Taken before the first push, since the part counts from its own vertex 0: with 24 vertices
    // already in `into`, index 5 becomes 29. The two must be different meshes, as the loops read
    // one while growing the other.
    const auto base = static_cast<std::uint32_t>(into.positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling, so t must be
    // invertible. It must not mirror either: the indices keep their order, and mirrored triangles
    // would face inwards.
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(t)));
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        into.positions.push_back(glm::vec3(t * glm::vec4(part.positions[i], 1)));
        // A part may carry fewer normals, colours or uvs than positions. The defaults keep the
        // arrays of `into` equally long, which the shared indices depend on.
        into.normals.push_back(i < part.normals.size() ? glm::normalize(n * part.normals[i])
                                                       : glm::vec3(0, 1, 0));
        into.colours.push_back(i < part.colours.size() ? part.colours[i] : glm::vec4(1));
        into.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : glm::vec2(0));
    }
    for (auto i : part.indices) into.indices.push_back(base + i);
    into.computeBounds();
}

float islandHeight(double x, double z) {
    double n = 0, amplitude = 1, frequency = 1.0 / 900, total = 0;
    for (int o = 0; o < 5; ++o) {
        // The factor 2.05 and the offsets per octave keep the lattices of the octaves from lining
        // up, which would show as a regular pattern.
        n += amplitude * valueNoise(x * frequency + o * 17.3, z * frequency - o * 9.1);
        total += amplitude;
        amplitude *= 0.5;
        frequency *= 2.05;
    }
    n /= total;
    // n now lies in 0 to 1. Up to 0.12 the floor is flat at -26, and the max spares pow a negative
    // base. n = 0.5 gives -26 + 112 * 0.38^1.4, about 2.9, and n = 1 gives about 67.6.
    return static_cast<float>(-26 + 70 * std::pow(std::max(0.0, n - 0.12), 1.4) * 1.6);
}

std::shared_ptr<Mesh> terrainChunk(double x0, double z0, double size, int cells,
                                   const HeightField& height, float skirt) {
    auto m = std::make_shared<Mesh>();
    m->name = "terrain";
    cells = std::max(cells, 1);
    const double step = size / cells;
    const auto n = static_cast<std::uint32_t>(cells + 1);
    // The surface plus four skirts of 2 * n vertices: 32 cells give 33 * 33 + 264 = 1353.
    const std::size_t vertices = static_cast<std::size_t>(n) * n + 8 * n;
    m->positions.reserve(vertices);
    m->normals.reserve(vertices);
    m->colours.reserve(vertices);
    m->uvs.reserve(vertices);
    m->indices.reserve(static_cast<std::size_t>(cells) * cells * 6 +
                       4 * static_cast<std::size_t>(cells) * 6);
    // Heights with a one-cell border, so the normals at the edges match the neighbours'.
    const int w = cells + 3;
    std::vector<float> h(static_cast<std::size_t>(w) * w);
    for (int j = 0; j < w; ++j) {
        for (int i = 0; i < w; ++i) {
            h[static_cast<std::size_t>(j) * w + i] =
                height(x0 + (i - 1) * step, z0 + (j - 1) * step);
        }
    }
    const auto at = [&](int i, int j) { return h[static_cast<std::size_t>(j + 1) * w + (i + 1)]; };
    // Positions relative to the chunk's corner keep the floats small far out on the map.
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            const float y = at(i, j);
            // Central differences give the rise per unit along x and z; for a surface y = f(x, z)
            // the upward normal is then (-dx, 1, -dz).
            const float dx = (at(i + 1, j) - at(i - 1, j)) / static_cast<float>(2 * step);
            const float dz = (at(i, j + 1) - at(i, j - 1)) / static_cast<float>(2 * step);
            const glm::vec3 normal = glm::normalize(glm::vec3(-dx, 1, -dz));
            // x and z leave out x0 and z0, so the caller must place the object at {x0, 0, z0}. y
            // is already the full height.
            addVertex(*m, {static_cast<float>(i * step), y, static_cast<float>(j * step)}, normal,
                      groundColour(y, 1 - normal.y));
        }
    }
    for (std::uint32_t j = 0; j < n - 1; ++j) {
        for (std::uint32_t i = 0; i < n - 1; ++i) {
            const std::uint32_t a = j * n + i, b = a + 1, d = a + n, c = d + 1;
            addTriangle(*m, a, d, b);
            addTriangle(*m, b, d, c);
        }
    }
    // Skirts: each edge gets a strip hanging down, facing out of the chunk.
    auto skirtEdge = [&](auto index, bool reverse) {
        // Edge vertices are copied with the surface's normal and colour at top and bottom, so a
        // strip seen through a crack is shaded like the ground beside it. The index functions
        // count on the surface vertices coming first in the arrays.
        const auto base = static_cast<std::uint32_t>(m->positions.size());
        for (std::uint32_t k = 0; k < n; ++k) {
            const std::uint32_t v = index(k);
            const glm::vec3 p = m->positions[v];
            addVertex(*m, p, m->normals[v], m->colours[v]);
            addVertex(*m, p - glm::vec3(0, skirt, 0), m->normals[v], m->colours[v]);
        }
        for (std::uint32_t k = 0; k + 1 < n; ++k) {
            const std::uint32_t top0 = base + 2 * k, bottom0 = top0 + 1, top1 = top0 + 2,
                                bottom1 = top0 + 3;
            if (reverse) {
                addTriangle(*m, top0, bottom0, top1);
                addTriangle(*m, top1, bottom0, bottom1);
            } else {
                addTriangle(*m, top0, top1, bottom0);
                addTriangle(*m, top1, bottom1, bottom0);
            }
        }
    };
    // Walking along +x, the plain order faces -z, which is outwards here but inwards at z = size,
    // so that edge is reversed. Walking along +z it faces +x, so there the x = 0 edge is the one
    // to reverse.
    skirtEdge([&](std::uint32_t k) { return k; }, false);               // z = 0 edge
    skirtEdge([&](std::uint32_t k) { return (n - 1) * n + k; }, true);  // z = size edge
    skirtEdge([&](std::uint32_t k) { return k * n; }, true);            // x = 0 edge
    skirtEdge([&](std::uint32_t k) { return k * n + n - 1; }, false);   // x = size edge
    return finish(m);
}

}  // namespace tf::showcase
