// The procedural models face outward: the renderer culls faces wound the other way, so a
// part wound inward shows its inside from every side, and a part whose normals point in is
// lit from behind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/boats/boat_models.hpp"
#include "content/meshes/mesh_builder.hpp"

namespace tf::test {
namespace {

using meshes::MeshBuilder;
using meshes::Section;

// Positive for a closed body wound clockwise seen from outside (outward cross products).
double signedVolume(const Mesh& m) {
    double v = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::dvec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                         c = m.positions[m.indices[i + 2]];
        v += glm::dot(a, glm::cross(b, c)) / 6;
    }
    return v;
}

// Triangles whose winding disagrees with the normals stored at their corners.
int facesAgainstNormals(const Mesh& m) {
    int wrong = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::dvec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                         c = m.positions[m.indices[i + 2]];
        const glm::dvec3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-9) continue;
        glm::dvec3 stored(0);
        for (int k = 0; k < 3; ++k) stored += glm::dvec3(m.normals[m.indices[i + k]]);
        if (glm::dot(face, stored) <= 0) ++wrong;
    }
    return wrong;
}

std::vector<Vec2> circle(double r, int n, bool anticlockwise) {
    std::vector<Vec2> ring;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * 3.14159265358979323846 * i / n * (anticlockwise ? 1 : -1);
        ring.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return ring;
}

struct LoftCase {
    const char* name;
    bool anticlockwise, zGrows, smooth, mirrored;
};

class LoftFacesOut : public ::testing::TestWithParam<LoftCase> {};

TEST_P(LoftFacesOut, WhicheverWayItsRingsRun) {
    const LoftCase& c = GetParam();
    std::vector<Section> sections;
    for (int i = 0; i < 5; ++i)
        sections.push_back({(c.zGrows ? 1.0 : -1.0) * i, circle(1 + 0.1 * i, 12, c.anticlockwise)});
    MeshBuilder b;
    if (c.mirrored) {
        // The conning tower's stand-up transform: y and z swapped.
        Mat4 m(1.0);
        m[1] = Vec4(0, 0, 1, 0);
        m[2] = Vec4(0, 1, 0, 0);
        b.setTransform(m);
    }
    b.loft(sections, c.smooth);
    const auto mesh = b.build("loft");
    EXPECT_GT(signedVolume(*mesh), 0);
    EXPECT_EQ(facesAgainstNormals(*mesh), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rings, LoftFacesOut,
    ::testing::Values(LoftCase{"anticlockwise_forward", true, true, true, false},
                      LoftCase{"clockwise_forward", false, true, true, false},
                      LoftCase{"anticlockwise_backward", true, false, false, false},
                      LoftCase{"clockwise_backward", false, false, true, false},
                      LoftCase{"mirrored_flat", true, true, false, true},
                      LoftCase{"mirrored_smooth", false, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshKit, PrimitivesFaceOutInAnyDirection) {
    const Vec3 axes[] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, -1}, {0.3, 0.5, -0.8}};
    for (const Vec3& axis : axes) {
        MeshBuilder cyl, cone;
        cyl.cylinder({1, 2, 3}, Vec3(1, 2, 3) + axis * 2.0, 0.5, 10);
        cone.cone({1, 2, 3}, Vec3(1, 2, 3) + axis * 2.0, 0.5, 10);
        for (const auto& mesh : {cyl.build("cylinder"), cone.build("cone")}) {
            SCOPED_TRACE(mesh->name);
            EXPECT_GT(signedVolume(*mesh), 0);
            EXPECT_EQ(facesAgainstNormals(*mesh), 0);
        }
    }
    MeshBuilder box;
    box.box({1, 2, 3}, {1, 2, 3});
    const auto mesh = box.build("box");
    EXPECT_NEAR(signedVolume(*mesh), 6, 1e-9);
    EXPECT_EQ(facesAgainstNormals(*mesh), 0);
}

TEST(BoatMeshes, EveryPartOfEveryBoatFacesOut) {
    for (int boat = 1; boat <= 4; ++boat) {
        const content::BoatMeshes& m = content::boatMeshes(boat);
        const std::pair<const char*, const std::shared_ptr<const Mesh>*> parts[] = {
            {"hull", &m.hull},
            {"hullFar", &m.hullFar},
            {"periscope", &m.periscope},
            {"propeller", &m.propeller},
            {"rudder", &m.rudder},
            {"gunMount", &m.gunMount},
            {"gunCradle", &m.gunCradle},
            {"gunBarrel", &m.gunBarrel},
            {"machineGunStand", &m.machineGunStand},
            {"machineGun", &m.machineGun}};
        for (const auto& [name, part] : parts) {
            SCOPED_TRACE("boat " + std::to_string(boat) + " " + name);
            ASSERT_TRUE(*part);
            EXPECT_GT(signedVolume(**part), 0);
            EXPECT_EQ(facesAgainstNormals(**part), 0);
        }
        // The hull is most of the boat: its volume is of the pressure hull's order, not a
        // sliver left over from inward and outward parts cancelling.
        const content::BoatShape& s = content::boatShape(boat);
        const double cylinder = 3.14159265358979323846 * s.radius * s.radius * s.length;
        EXPECT_GT(signedVolume(*m.hull), 0.4 * cylinder) << "boat " << boat;
    }
}

}  // namespace
}  // namespace tf::test
