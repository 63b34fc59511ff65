#include "content/boats/boat_models.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/meshes/mesh_builder.hpp"

namespace tf::content {

namespace {

using meshes::MeshBuilder;
using meshes::Section;

constexpr Colour kHullGrey{0.30f, 0.34f, 0.33f, 1};
constexpr Colour kBootTopping{0.42f, 0.15f, 0.11f, 1};  // red lead below the waterline
constexpr Colour kCasing{0.24f, 0.25f, 0.24f, 1};
constexpr Colour kTowerGrey{0.34f, 0.37f, 0.36f, 1};
constexpr Colour kSteel{0.18f, 0.19f, 0.20f, 1};
constexpr Colour kBrass{0.72f, 0.56f, 0.26f, 1};
constexpr Colour kBronze{0.55f, 0.38f, 0.18f, 1};

// Radius of the hull at fraction t of its length from the bow: a full, rounded bow and a
// long taper to the screws, as the early boats were drawn.
double hullRadius(double t, double r) {
    const double bow = std::sqrt(std::clamp(t / 0.18, 0.0, 1.0));
    const double stern = std::pow(std::clamp((1 - t) / 0.35, 0.0, 1.0), 0.7);
    return r * std::max(0.06, std::min(bow, stern));
}

void pressureHull(MeshBuilder& b, const BoatShape& s, int stations, int ring) {
    std::vector<Section> sections;
    for (int i = 0; i <= stations; ++i) {
        const double t = static_cast<double>(i) / stations;
        const double z = -s.length / 2 + t * s.length;
        const double r = hullRadius(t, s.radius);
        // A slightly deeper than wide section, the keel carried low.
        sections.push_back({z, meshes::hullRing(r, r * 1.05, 0, ring)});
    }
    b.loft(sections);
}

void deckCasing(MeshBuilder& b, const BoatShape& s) {
    const double top = s.deckY;
    const double len = s.length * (s.mines ? 0.86 : 0.7);
    const double width = s.radius * (s.mines ? 1.1 : 0.7);
    const double depth = std::max(0.15, top - s.radius * 0.75);
    b.setColour(kCasing);
    b.box({0, top - depth / 2, -s.length * 0.03}, {width, depth, len});
    // The bow's sharp stem above the casing's end, where the tubes' caps sit.
    b.setColour(kHullGrey);
    b.cone({0, 0, -s.length / 2 + 0.25}, {0, 0, -s.length / 2 - 0.05}, s.radius * 0.25, 8);
}

void conningTower(MeshBuilder& b, const BoatShape& s, bool coarse) {
    const int ring = coarse ? 8 : 12;
    std::vector<Section> sections;
    // Stacked oval rings lofted along the tower's height: build along z, then stand it up.
    const double base = s.deckY - 0.1;
    const double h = s.towerTop - base;
    const int steps = coarse ? 2 : 4;
    for (int i = 0; i <= steps; ++i) {
        const double f = static_cast<double>(i) / steps;
        const double taper = 1 - 0.18 * f;
        std::vector<Vec2> r;
        for (int k = 0; k < ring; ++k) {
            const double a = 2 * kPi * k / ring;
            r.push_back(
                {s.towerWidth / 2 * taper * std::cos(a), s.towerLength / 2 * taper * std::sin(a)});
        }
        sections.push_back({base + f * h, r});
    }
    // Local (x, y, z) of the loft -> boat (x, z + towerZ, y).
    Mat4 m(1.0);
    m[0] = Vec4(1, 0, 0, 0);
    m[1] = Vec4(0, 0, 1, 0);
    m[2] = Vec4(0, 1, 0, 0);
    m[3] = Vec4(0, 0, s.towerZ, 1);
    b.setColour(kTowerGrey);
    b.setTransform(m);
    b.loft(sections, false);
    b.resetTransform();
    // Bridge rail and the stub of the ventilator.
    b.setColour(kSteel);
    if (!coarse) {
        const double y = s.towerTop + 0.35;
        const double hw = s.towerWidth * 0.42, hl = s.towerLength * 0.42;
        b.cylinder({-hw, y, s.towerZ - hl}, {hw, y, s.towerZ - hl}, 0.025, 4, false);
        b.cylinder({-hw, y, s.towerZ + hl}, {hw, y, s.towerZ + hl}, 0.025, 4, false);
        b.cylinder({-hw, y, s.towerZ - hl}, {-hw, y, s.towerZ + hl}, 0.025, 4, false);
        b.cylinder({hw, y, s.towerZ - hl}, {hw, y, s.towerZ + hl}, 0.025, 4, false);
        for (double sx : {-hw, hw})
            for (double sz : {-hl, hl})
                b.cylinder({sx, s.towerTop, s.towerZ + sz}, {sx, y, s.towerZ + sz}, 0.025, 4,
                           false);
        b.cylinder({0, s.deckY, s.towerZ + s.towerLength * 0.9},
                   {0, s.deckY + 0.5, s.towerZ + s.towerLength * 0.9}, 0.08, 6);
    }
}

void fittings(MeshBuilder& b, const BoatShape& s) {
    // Bow hydroplanes, the stern's fixed fins, a jackstaff and the wireless wire's posts.
    b.setColour(kSteel);
    const double zb = -s.length / 2 + s.length * 0.12;
    b.box({0, -s.radius * 0.1, zb}, {s.radius * 3.0, 0.04, s.radius * 0.5});
    const double zs = s.length / 2 - s.length * 0.06;
    b.box({0, 0, zs}, {s.radius * 1.4, 0.04, s.radius * 0.6});
    b.cylinder({0, s.deckY, -s.length * 0.42}, {0, s.deckY + 0.8, -s.length * 0.42}, 0.02, 4,
               false);
    b.cylinder({0, s.deckY, s.length * 0.38}, {0, s.deckY + 0.9, s.length * 0.38}, 0.02, 4, false);
    if (s.mines) {
        // The minelayer's mine rails run aft to the stern hatch.
        b.setColour(kSteel);
        for (double x : {-s.radius * 0.35, s.radius * 0.35})
            b.box({x, s.deckY + 0.03, s.length * 0.1}, {0.06, 0.06, s.length * 0.7});
        b.setColour(kCasing);
        b.box({0, s.deckY + 0.05, s.length * 0.43}, {s.radius * 0.9, 0.1, 0.8});
    }
}

std::shared_ptr<const Mesh> hullMesh(const BoatShape& s, bool coarse) {
    MeshBuilder b;
    b.setColour(kHullGrey);
    b.setWaterline(s.waterline - 0.08, kBootTopping);
    pressureHull(b, s, coarse ? 8 : 18, coarse ? 8 : 14);
    b.clearWaterline();
    deckCasing(b, s);
    conningTower(b, s, coarse);
    if (!coarse) fittings(b, s);
    return b.build(coarse ? "boatHullFar" : "boatHull");
}

std::shared_ptr<const Mesh> periscopeMesh(const BoatShape& s) {
    // In the periscope's frame: its origin is the eyepiece at the top, the tube hangs down
    // into the tower, the head's window faces -z.
    MeshBuilder b;
    b.setColour(kSteel);
    const double len = s.periscopeTop - s.towerTop + 0.2;
    b.cylinder({0, -len, 0}, {0, -0.1, 0}, 0.045, 8);
    b.setColour(kBrass);
    b.box({0, 0, 0}, {0.1, 0.16, 0.12});
    b.setColour({0.1f, 0.12f, 0.14f, 1});
    b.box({0, 0.0, -0.065}, {0.07, 0.07, 0.01});
    return b.build("periscope");
}

std::shared_ptr<const Mesh> propellerMesh(double radius) {
    MeshBuilder b;
    b.setColour(kBronze);
    b.cylinder({0, 0, -0.08}, {0, 0, 0.08}, radius * 0.18, 8);
    for (int i = 0; i < 3; ++i) {
        const double a = 2 * kPi * i / 3;
        Mat4 m = glm::rotate(Mat4(1.0), a, Vec3(0, 0, 1));
        m = glm::rotate(m, 0.5, Vec3(0, 1, 0));
        b.setTransform(m);
        b.box({0, radius * 0.55, 0}, {radius * 0.35, radius * 0.8, 0.02});
    }
    b.resetTransform();
    return b.build("propeller");
}

std::shared_ptr<const Mesh> rudderMesh(double size) {
    // The blade lies along its own x axis; the hull turns it by -90 degrees to lie fore and
    // aft, and the rudder command swings it from there.
    MeshBuilder b;
    b.setColour(kSteel);
    b.box({size * 0.35, 0, 0}, {size * 0.7, size, 0.035});
    b.cylinder({0, -size * 0.55, 0}, {0, size * 0.55, 0}, 0.03, 6);
    return b.build("rudder");
}

void gunMeshes(BoatMeshes& m) {
    // The guns are modelled along +z, the way their shells and bullets leave: the deck gun's
    // barrel and shield face its cradle's +z, the machine gun's barrel its mount's +z. The
    // boat's template turns the mounts to face the bow.
    MeshBuilder mount, cradle, barrel;
    mount.setColour(kSteel);
    mount.cylinder({0, 0, 0}, {0, 0.35, 0}, 0.18, 10);
    cradle.setColour(kTowerGrey);
    cradle.box({0, 0.358, 0}, {0.3, 0.22, 0.35});    // round the bore, above the trunnion
    cradle.box({0, 0.408, 0.12}, {0.5, 0.4, 0.03});  // the shield, ahead of the breech
    // The barrel at rest stands 0.248 ahead of its recoil stop; the breech ring behind.
    barrel.setColour(kSteel);
    barrel.cylinder({0, 0, -0.25}, {0, 0, 1.05}, 0.05, 8);
    barrel.cylinder({0, 0, -0.45}, {0, 0, -0.15}, 0.085, 8);
    m.gunMount = mount.build("gunMount");
    m.gunCradle = cradle.build("gunCradle");
    m.gunBarrel = barrel.build("gunBarrel");
    MeshBuilder stand, gun;
    stand.setColour(kSteel);
    stand.cylinder({0, 0, 0}, {0, 0.45, 0}, 0.03, 6);
    gun.setColour(kSteel);
    gun.cylinder({0, 0, -0.1}, {0, 0, 0.45}, 0.035, 6);
    gun.box({0, 0, -0.12}, {0.09, 0.12, 0.22});
    m.machineGunStand = stand.build("machineGunStand");
    m.machineGun = gun.build("machineGun");
}

BoatMeshes makeMeshes(int number) {
    const BoatShape& s = boatShape(number);
    BoatMeshes m;
    m.hull = hullMesh(s, false);
    m.hullFar = hullMesh(s, true);
    m.periscope = periscopeMesh(s);
    m.propeller = propellerMesh(s.radius * 0.55);
    m.rudder = rudderMesh(s.radius * 0.7);
    gunMeshes(m);
    return m;
}

}  // namespace

const BoatShape& boatShape(int number) {
    static constexpr auto kShapes = [] {
        std::array<BoatShape, kBoatClassCount> shapes{};
        for (std::size_t i = 0; i < shapes.size(); ++i) shapes[i] = shapeOf(*kBoatClasses[i]);
        return shapes;
    }();
    return kShapes[static_cast<std::size_t>(clampBoatNumber(number) - 1)];
}

const BoatMeshes& boatMeshes(int number) {
    static const std::array<BoatMeshes, kBoatClassCount> all{makeMeshes(1), makeMeshes(2),
                                                             makeMeshes(3), makeMeshes(4)};
    return all[static_cast<std::size_t>(clampBoatNumber(number) - 1)];
}

}  // namespace tf::content
