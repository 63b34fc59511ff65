#include "content/harbour/home_harbour.hpp"

#include <cmath>

#include "content/meshes/mesh_builder.hpp"

namespace tf::content {

namespace {

constexpr Colour kStone{0.52f, 0.50f, 0.46f, 1};
constexpr Colour kDarkStone{0.36f, 0.35f, 0.33f, 1};
constexpr Colour kBrick{0.55f, 0.27f, 0.20f, 1};
constexpr Colour kRoof{0.24f, 0.26f, 0.28f, 1};
constexpr Colour kTimber{0.38f, 0.28f, 0.18f, 1};
constexpr Colour kIron{0.16f, 0.17f, 0.18f, 1};
constexpr Colour kWhite{0.88f, 0.87f, 0.82f, 1};
constexpr Colour kRed{0.62f, 0.12f, 0.10f, 1};
constexpr Colour kLamp{1.0f, 0.86f, 0.55f, 1};
constexpr Colour kHullBlack{0.10f, 0.10f, 0.11f, 1};

// Heights: the quay stands 1.6 m above the water and its wall reaches the bottom.
constexpr double kQuayTop = 1.6;
constexpr double kFooting = -26;

// A solid block of the harbour: drawn and felt ("Terrain", so a boat that rams it is hurt).
void solid(World& w, GameObject& parent, const char* name, const Vec3& centre, const Vec3& size,
           meshes::MeshBuilder& look) {
    look.box(centre, size);
    GameObject& o = w.create(name, &parent);
    o.setTag("Terrain");
    o.setPosition(centre);
    o.add<Collider>(Collider::box(size));
}

void warehouse(meshes::MeshBuilder& b, const Vec3& at, double width, double length, double height) {
    b.setColour(kBrick);
    b.box(at + Vec3(0, height / 2, 0), {width, height, length});
    // A pitched roof from two slabs leaning on the ridge.
    b.setColour(kRoof);
    double rise = width * 0.3;
    double slab = std::hypot(width / 2, rise);
    double tilt = std::atan2(rise, width / 2) * kRadToDeg;
    for (int side : {-1, 1}) {
        Mat4 m = glm::translate(Mat4(1), at + Vec3(side * width / 4, height + rise / 2, 0)) *
                 glm::mat4_cast(angleAxis(side * tilt, {0, 0, 1}));
        b.setTransform(m);
        b.box({0, 0, 0}, {slab + 0.3, 0.25, length + 0.6});
    }
    b.resetTransform();
    // Doors along the quay side.
    b.setColour(kTimber);
    for (double z = -length / 2 + 4; z < length / 2 - 2; z += 6)
        b.box(at + Vec3(width / 2 + 0.05, 1.6, z), {0.1, 3.2, 2.4});
}

// A travelling crane on the quay: legs, a machine house and a jib over the water.
void crane(meshes::MeshBuilder& b, const Vec3& base, double jibYaw) {
    b.setColour(kIron);
    for (double dx : {-1.6, 1.6})
        for (double dz : {-1.6, 1.6})
            b.cylinder(base + Vec3(dx, 0, dz), base + Vec3(dx * 0.4, 9, dz * 0.4), 0.18, 5);
    b.setColour(kRed);
    b.box(base + Vec3(0, 10, 0), {3, 2.4, 3.6});
    b.setColour(kIron);
    Vec3 pivot = base + Vec3(0, 11, 0);
    Vec3 dir = quatFromEuler({0, jibYaw, 0}) * Vec3(0, 0, 1);
    Vec3 tip = pivot + dir * 14.0 + Vec3(0, 6, 0);
    b.cylinder(pivot, tip, 0.22, 5);
    b.cylinder(pivot - dir * 3.0 + Vec3(0, 3, 0), tip, 0.06, 4, false);
    b.cylinder(tip, tip - Vec3(0, 8, 0), 0.03, 4, false);  // the hoist wire
    b.box(tip - Vec3(0, 8.3, 0), {0.5, 0.5, 0.5});
}

void lighthouse(meshes::MeshBuilder& b, meshes::MeshBuilder& lamps, const Vec3& base) {
    // A white tower with a red band, a gallery and a lantern.
    b.setColour(kWhite);
    b.cylinder(base, base + Vec3(0, 7, 0), 2.2, 14);
    b.setColour(kRed);
    b.cylinder(base + Vec3(0, 7, 0), base + Vec3(0, 10, 0), 1.95, 14);
    b.setColour(kWhite);
    b.cylinder(base + Vec3(0, 10, 0), base + Vec3(0, 15, 0), 1.7, 14);
    b.setColour(kIron);
    b.cylinder(base + Vec3(0, 15, 0), base + Vec3(0, 15.3, 0), 2.4, 14);
    b.cone(base + Vec3(0, 17.4, 0), base + Vec3(0, 18.8, 0), 1.4, 14);
    lamps.setColour(kLamp);
    lamps.cylinder(base + Vec3(0, 15.3, 0), base + Vec3(0, 17.4, 0), 1.2, 10);
}

void buoy(meshes::MeshBuilder& b, const Vec3& at, const Colour& c) {
    b.setColour(c);
    b.cylinder(at + Vec3(0, -0.4, 0), at + Vec3(0, 0.6, 0), 0.7, 10);
    b.cone(at + Vec3(0, 0.6, 0), at + Vec3(0, 1.8, 0), 0.5, 10);
}

// A small collier: black hull, one tall funnel, two masts; built bow to stern along z and
// turned to `yaw`.
void collier(meshes::MeshBuilder& b, const Vec3& at, double yaw) {
    const double len = 34, beam = 6;
    std::vector<meshes::Section> sections;
    for (int i = 0; i <= 8; ++i) {
        double t = i / 8.0;
        double w = beam / 2 * std::sqrt(std::max(0.05, 1 - std::pow(2 * t - 1, 6)));
        sections.push_back({-len / 2 + t * len, meshes::hullRing(w, 3.2, 0.4, 12, 2.4)});
    }
    b.setTransform(glm::translate(Mat4(1), at) * glm::mat4_cast(angleAxis(yaw, {0, 1, 0})));
    b.setColour(kHullBlack);
    b.setWaterline(0, kRed);
    b.loft(sections);
    b.clearWaterline();
    b.setColour(kWhite);
    b.box({0, 4, 2}, {4.4, 3, 6});
    b.setColour(kHullBlack);
    b.cylinder({0, 5, -2}, {0, 11, -2}, 0.9, 10);
    b.setColour(kTimber);
    b.cylinder({0, 2.4, -12}, {0, 15, -12}, 0.15, 5);
    b.cylinder({0, 2.4, 11}, {0, 14, 11}, 0.15, 5);
    b.resetTransform();
}

}  // namespace

GameObject& buildHomeHarbour(World& w) {
    const double bx = kBerthX, bz = kBerthZ;
    GameObject& port = w.create("portObj");
    meshes::MeshBuilder stone, buildings, lamps;

    // The quay wall runs north-south four metres west of the berth; the town's warehouses
    // and yards stand on the made ground behind it.
    stone.setColour(kStone);
    const double quayFace = bx - 4.5;
    solid(w, port, "Quay", {quayFace - 20, (kQuayTop + kFooting) / 2, bz + 20},
          {40, kQuayTop - kFooting, 180}, stone);
    stone.setColour(kDarkStone);
    stone.box({quayFace - 0.2, kQuayTop + 0.15, bz + 20}, {0.6, 0.3, 180});  // coping stones
    // A finger pier running east just astern of the berth; the way out ahead stays open.
    stone.setColour(kStone);
    solid(w, port, "Pier", {quayFace + 11, (kQuayTop + kFooting) / 2, bz - 18},
          {22, kQuayTop - kFooting, 7}, stone);
    // The breakwater to the south with its lighthouse at the end.
    stone.setColour(kDarkStone);
    solid(w, port, "Breakwater", {bx - 6, (2.8 + kFooting) / 2, bz - 36}, {70, 2.8 - kFooting, 8},
          stone);
    lighthouse(buildings, lamps, {bx + 26, 2.8, bz - 36});

    for (int i = 0; i < 3; ++i)
        warehouse(buildings, {quayFace - 16, kQuayTop, bz - 30 + i * 42.0}, 14, 34,
                  9 + 2 * (i % 2));
    warehouse(buildings, {quayFace - 33, kQuayTop, bz + 10}, 12, 60, 12);
    crane(buildings, {quayFace - 3, kQuayTop, bz - 16}, 90);
    crane(buildings, {quayFace - 3, kQuayTop, bz + 28}, 70);
    // Bollards along the berth.
    buildings.setColour(kIron);
    for (double z = bz - 20; z <= bz + 40; z += 10)
        buildings.cylinder({quayFace - 1, kQuayTop, z}, {quayFace - 1, kQuayTop + 0.7, z}, 0.3, 6);

    port.add<MeshRenderer>(stone.build("harbour stone"));
    GameObject& houses = w.create("Buildings", &port);
    houses.add<MeshRenderer>(buildings.build("harbour buildings"));

    // What the map hides besides: buoys marking the way out, the moored collier, the lamps.
    GameObject& extras = w.create("portObjekt");
    meshes::MeshBuilder small;
    for (int i = 0; i < 4; ++i) {
        buoy(small, {bx + 10, 0, bz + 90 + i * 60.0}, kRed);
        buoy(small, {bx - 10, 0, bz + 120 + i * 60.0}, Colour{0.1f, 0.4f, 0.15f, 1});
    }
    // Moored between the pier and the breakwater, bow to the east.
    collier(small, {quayFace + 19, 0, bz - 27}, 90);
    extras.add<MeshRenderer>(small.build("harbour craft"));
    GameObject& lampObject = w.create("Lamps", &extras);
    Material glow;
    glow.lit = false;
    glow.emission = kLamp;
    lampObject.add<MeshRenderer>(lamps.build("harbour lamps"), glow);
    return port;
}

}  // namespace tf::content
