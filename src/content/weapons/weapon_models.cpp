/*
 * Builds the weapon meshes in code, with no model files read. Each builder fills its own
 * MeshBuilder, setting a colour before the parts that take it, and returns the finished mesh as
 * shared and read-only. weaponMeshes() runs the builders together on its first call and keeps the
 * set for later ones. The torpedo, charge and mine take their sizes from the header's constants,
 * which the templates also use for colliders, so shape and collider change together.
 */
#include "content/weapons/weapon_models.hpp"

#include <cmath>

#include "content/meshes/mesh_builder.hpp"

namespace tf::content {

namespace {

using meshes::MeshBuilder;
using meshes::Section;

// Points run from +x towards +y, and the first is not repeated at the end. The sections of one
// loft here share a point count: 14 for the torpedo, 16 for the mine.
std::vector<Vec2> circle(double r, int points = 14) {
    std::vector<Vec2> ring;
    for (int i = 0; i < points; ++i) {
        const double a = 2 * kPi * i / points;
        ring.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return ring;
}

// Each profile row is a fraction of the length and a fraction of the radius. The row {-0.40, 1.00}
// gives a ring at z = -0.48 with radius 0.07.
std::shared_ptr<const Mesh> torpedo() {
    MeshBuilder b;
    const double L = kTorpedoLength, R = kTorpedoRadius;
    // Profile from the nose (-z) to the tail cone: a blunt warhead, a long parallel body, the
    // afterbody tapering to the screws.
    const double profile[][2] = {{-0.50, 0.05}, {-0.49, 0.45}, {-0.47, 0.75}, {-0.44, 0.92},
                                 {-0.40, 1.00}, {0.18, 1.00},  {0.30, 0.88},  {0.40, 0.62},
                                 {0.46, 0.40},  {0.50, 0.22}};
    std::vector<Section> sections;
    for (const auto& p : profile) sections.push_back({p[0] * L, circle(R * p[1])});
    b.setColour(Colour::rgba8(112, 118, 116, 255));
    b.loft(sections);
    // The bronze warhead.
    b.setColour(Colour::rgba8(168, 128, 62, 255));
    // The first five profile rows again, 2% wider and 0.002 further forward, so the bronze lies
    // just outside the body instead of sharing its surface. A new row near the nose shifts where
    // the warhead ends.
    std::vector<Section> head;
    for (int i = 0; i < 5; ++i)
        head.push_back({profile[i][0] * L - 0.002, circle(R * profile[i][1] * 1.02)});
    b.loft(head);
    // Cruciform tail fins with the rudders, then two contra-rotating screws.
    b.setColour(Colour::rgba8(90, 94, 92, 255));
    const double finZ = 0.44 * L;
    // Box sizes are full extents: each plate is 0.224 across and passes through the body, so two
    // plates make four fins.
    b.box({0, 0, finZ}, {R * 3.2, 0.006, 0.12});
    b.box({0, 0, finZ}, {0.006, R * 3.2, 0.12});
    b.setColour(Colour::rgba8(182, 140, 70, 255));
    b.cylinder({0, 0, 0.50 * L}, {0, 0, 0.53 * L}, 0.012, 8);
    for (int k = 0; k < 2; ++k) {
        const double z = (0.515 + 0.03 * k) * L;
        // The second screw is turned by 45 degrees, so its blades stand in the gaps of the first.
        const double turn = k * 45.0;
        for (int blade = 0; blade < 4; ++blade) {
            const double a = (turn + blade * 90.0) * kPi / 180;
            const Vec3 dir(std::cos(a), std::sin(a), 0);
            const Vec3 side(-dir.y, dir.x, 0);
            const Vec3 root(0, 0, z), tip = root + dir * (R * 1.1);
            // The two tip corners shift 0.008 opposite ways along z, which twists the blade from a
            // flat root. A quad has no thickness, so it needs a double-sided material to show from
            // both ends.
            b.quad(root - side * 0.012, tip - side * 0.02 + Vec3(0, 0, 0.008),
                   tip + side * 0.02 - Vec3(0, 0, 0.008), root + side * 0.012);
        }
    }
    return b.build("torpedo");
}

std::shared_ptr<const Mesh> depthCharge() {
    MeshBuilder b;
    const double r = kChargeRadius, h = kChargeHeight;
    b.setColour(Colour::rgba8(52, 56, 58, 255));
    b.cylinder({0, -h / 2, 0}, {0, h / 2, 0}, r, 16);
    // Rolling hoops and the pistol in the end face.
    b.setColour(Colour::rgba8(34, 36, 38, 255));
    // Each hoop is 0.012 wide and 6% wider in radius than the drum, so it stands out from the
    // side.
    for (double y : {-h * 0.3, h * 0.3})
        b.cylinder({0, y - 0.006, 0}, {0, y + 0.006, 0}, r * 1.06, 16);
    b.setColour(Colour::rgba8(150, 118, 60, 255));
    b.cylinder({0, h / 2, 0}, {0, h / 2 + 0.012, 0}, r * 0.3, 10);
    return b.build("depthCharge");
}

// A sphere lofted from 11 rings, pole to pole, with the fittings added afterwards.
std::shared_ptr<const Mesh> mine() {
    MeshBuilder b;
    const double R = kMineRadius;
    std::vector<Section> sections;
    const int rings = 10;
    for (int i = 0; i <= rings; ++i) {
        const double a = -kPi / 2 + kPi * i / rings;
        // At the poles the cosine is practically zero; the floor of 0.004 keeps those rings from
        // collapsing to a point. At i = 5 the angle is 0 and the ring has the full radius 0.2.
        const double r = std::max(0.004, R * std::cos(a));
        sections.push_back({R * std::sin(a), circle(r, 16)});
    }
    b.setColour(Colour::rgba8(30, 32, 33, 255));
    // Lofted along z, turned so the mine's poles are up and down.
    b.setTransform(glm::rotate(Mat4(1.0), kPi / 2, Vec3(1, 0, 0)));
    b.loft(sections);
    // The horns and the eye are given with y up, so the turn must be off before they are added.
    b.resetTransform();
    // Lead horns on the upper half: the detonators a hull breaks.
    b.setColour(Colour::rgba8(150, 146, 134, 255));
    // Yaw and elevation in degrees, yaw measured from +z towards +x. {0, 90} is the horn on the
    // very top.
    const double hornDirs[][2] = {{0, 90},   {0, 35},  {90, 35}, {180, 35},
                                  {270, 35}, {45, -5}, {225, -5}};
    for (const auto& d : hornDirs) {
        const double yaw = d[0] * kPi / 180, el = d[1] * kPi / 180;
        const Vec3 dir(std::cos(el) * std::sin(yaw), std::sin(el), std::cos(el) * std::cos(yaw));
        // Horns start inside the sphere, at 0.92 of its radius, so no gap shows at the foot; the
        // tips reach 1.3 radii, or 0.26.
        b.cylinder(dir * (R * 0.92), dir * (R * 1.22), 0.018, 6);
        b.cone(dir * (R * 1.22), dir * (R * 1.3), 0.018, 6);
    }
    // The lifting eye at the bottom, where the cable is shackled.
    b.setColour(Colour::rgba8(70, 64, 58, 255));
    b.cylinder({0, -R * 1.0, 0}, {0, -R * 1.12, 0}, 0.025, 6);
    return b.build("mine");
}

std::shared_ptr<const Mesh> sinker() {
    MeshBuilder b;
    b.setColour(Colour::rgba8(86, 60, 44, 255));
    b.box({0, 0, 0}, {0.3, 0.15, 0.3});
    b.setColour(Colour::rgba8(60, 52, 46, 255));
    // The reel's axis lies in the box's top face at y = 0.075, so half of the drum shows.
    b.cylinder({-0.09, 0.075, 0}, {0.09, 0.075, 0}, 0.05, 10);
    return b.build("mineSinker");
}

std::shared_ptr<const Mesh> shell() {
    MeshBuilder b;
    b.setColour(Colour::rgba8(255, 214, 120, 255));
    // The origin is where body and nose meet, not the middle: 0.16 behind it, 0.06 ahead.
    b.cylinder({-0.16, 0, 0}, {0.0, 0, 0}, 0.018, 6);
    b.cone({0.0, 0, 0}, {0.06, 0, 0}, 0.018, 6);
    return b.build("shellTracer");
}

std::shared_ptr<const Mesh> bullet() {
    MeshBuilder b;
    b.setColour(Colour::rgba8(255, 236, 160, 255));
    b.cylinder({0, 0, -0.05}, {0, 0, 0.02}, 0.008, 5);
    b.cone({0, 0, 0.02}, {0, 0, 0.04}, 0.008, 5);
    return b.build("bullet");
}

std::shared_ptr<const Mesh> crate() {
    MeshBuilder b;
    // Planks with dark seams between them, battens across the faces.
    for (int i = 0; i < 4; ++i) {
        b.setColour(i % 2 ? Colour::rgba8(128, 92, 56, 255) : Colour::rgba8(112, 80, 48, 255));
        // Planks are 0.235 high at a spacing of 0.25, which leaves seams of 0.015.
        b.box({0, -0.375 + 0.25 * i, 0}, {1.0, 0.235, 1.0});
    }
    b.setColour(Colour::rgba8(84, 60, 38, 255));
    for (double x : {-0.44, 0.44}) {
        // Battens span 0.495 to 0.525 from the centre: sunk slightly into the planks, and 0.025
        // proud of them.
        b.box({x, 0, 0.51}, {0.1, 1.0, 0.03});
        b.box({x, 0, -0.51}, {0.1, 1.0, 0.03});
        b.box({0.51, 0, x}, {0.03, 1.0, 0.1});
        b.box({-0.51, 0, x}, {0.03, 1.0, 0.1});
    }
    return b.build("floatCrate");
}

}  // namespace

const WeaponMeshes& weaponMeshes() {
    // The static is initialised once, on first use, so every caller shares the same meshes and the
    // reference stays valid until the program ends.
    static const WeaponMeshes m = [] {
        WeaponMeshes w;
        w.torpedo = torpedo();
        w.depthCharge = depthCharge();
        w.mine = mine();
        w.sinker = sinker();
        w.shell = shell();
        w.bullet = bullet();
        w.crate = crate();
        return w;
    }();
    return m;
}

}  // namespace tf::content
