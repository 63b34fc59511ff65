#include "testkit/showcase_meshes.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tf::showcase {
namespace {

// Every triangle of a closed solid must wind so its face normal (cross(b - a, c - a)) agrees
// with the vertex normals; the renderer culls the other side.
void expectOutwardAndFinite(const char* name, const Mesh& m) {
    ASSERT_EQ(m.indices.size() % 3, 0u) << name;
    for (const auto& p : m.positions) {
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << name;
    }
    int inverted = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const auto a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        ASSERT_LT(std::max({a, b, c}), m.positions.size()) << name;
        const glm::vec3 face =
            glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        if (glm::length(face) < 1e-5f) continue;  // the slivers at a sphere's poles
        if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) < 0) ++inverted;
    }
    EXPECT_EQ(inverted, 0) << name;
}

TEST(ShowcaseMeshes, SolidsWindOutwardWithFinitePositions) {
    expectOutwardAndFinite("box", *box({1, 2, 3}, glm::vec4(1)));
    expectOutwardAndFinite("cylinder", *cylinder(0.5f, 3, 9, glm::vec4(1)));
    expectOutwardAndFinite("sphere", *sphere(2, 7, 11, glm::vec4(1)));
    for (int detail : {3, 10}) {
        expectOutwardAndFinite(
            "hull", *hull(62, 9, 3.8f, 2.6f, 2 * detail, detail, glm::vec4(1), glm::vec4(1)));
    }
}

TEST(ShowcaseMeshes, TerrainChunkFollowsItsHeightFieldAndFacesUp) {
    const HeightField slope = [](double x, double z) {
        return static_cast<float>(0.1 * x - 0.05 * z);
    };
    const auto chunk = terrainChunk(1000, 2000, 100, 4, slope, 3);
    // The grid first: (cells + 1)^2 vertices relative to the chunk's corner.
    for (int j = 0; j <= 4; ++j) {
        for (int i = 0; i <= 4; ++i) {
            const glm::vec3 p = chunk->positions[static_cast<std::size_t>(j * 5 + i)];
            EXPECT_FLOAT_EQ(p.x, i * 25.0f);
            EXPECT_FLOAT_EQ(p.z, j * 25.0f);
            EXPECT_NEAR(p.y, slope(1000 + i * 25.0, 2000 + j * 25.0), 1e-4);
        }
    }
    for (std::size_t t = 0; t < 4 * 4 * 2; ++t) {
        const auto a = chunk->indices[3 * t], b = chunk->indices[3 * t + 1],
                   c = chunk->indices[3 * t + 2];
        const glm::vec3 face = glm::cross(chunk->positions[b] - chunk->positions[a],
                                          chunk->positions[c] - chunk->positions[a]);
        EXPECT_GT(face.y, 0) << "triangle " << t;
    }
    // The skirts hang from the edges and face out of the chunk, where a crack would be seen.
    for (std::size_t t = 4 * 4 * 2; t < chunk->indices.size() / 3; ++t) {
        const auto a = chunk->indices[3 * t], b = chunk->indices[3 * t + 1],
                   c = chunk->indices[3 * t + 2];
        const glm::vec3 face = glm::cross(chunk->positions[b] - chunk->positions[a],
                                          chunk->positions[c] - chunk->positions[a]);
        const glm::vec3 mid =
            (chunk->positions[a] + chunk->positions[b] + chunk->positions[c]) / 3.0f;
        const glm::vec2 out(mid.x - 50, mid.z - 50);
        EXPECT_GT(face.x * out.x + face.z * out.y, 0) << "skirt triangle " << t;
    }
    EXPECT_GT(chunk->boundsRadius, 70);
}

}  // namespace
}  // namespace tf::showcase
