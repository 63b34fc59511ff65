/*
 * Makes the gun, turret and screw parts the ship factories draw on, looks up finished models by
 * template name and hangs their meshes on game objects. The first shipModel call runs the six
 * factories and keeps their results in a map; later calls only search it. Meshes are held through
 * shared pointers to const, so copies of a part share them. addShipMeshes turns one part's levels
 * into a single renderer.
 */
#include "content/ship_models/ship_models.hpp"

#include <map>

#include "content/ship_models/ship_parts.hpp"
#include "engine/game_object.hpp"

namespace tf::content {

namespace shipmodels {

namespace {

using meshes::MeshBuilder;
using meshes::Section;

}  // namespace

// Every measure of the gun is a multiple of `size`. The barrel's mesh has its origin at the
// trunnions, 0.48 * size up in the mount's frame, so turning it about its local x axis elevates it
// there. At size 1 the barrel ends at z 1.25 and the muzzle point lies just clear of it at 1.3.
ShipGun lightGun(const Vec3& position, double restYaw, double size, Colour shield) {
    // Modelled with the barrel along +z, the way the mount is trained at the target.
    ShipGun g;
    g.mount.position = position;
    g.restYaw = restYaw;
    const double s = size;
    g.mount.meshes = lodsOf("lightGunMount", [&](MeshBuilder& b, int level) {
        const Detail d = detailOf(level);
        b.setColour(palette::kGunMetal);
        b.cylinder({0, 0, 0}, {0, 0.32 * s, 0}, 0.16 * s, level == 0 ? 8 : 5);
        b.setColour(shield);
        // The shield: a front plate with the sides bent back.
        b.box({0, 0.5 * s, 0.12 * s}, {0.62 * s, 0.5 * s, 0.05 * s});
        if (level < 2) {
            b.box({0.3 * s, 0.5 * s, -0.05 * s}, {0.04 * s, 0.5 * s, 0.34 * s});
            b.box({-0.3 * s, 0.5 * s, -0.05 * s}, {0.04 * s, 0.5 * s, 0.34 * s});
        }
        if (d.fittings) {
            b.setColour(palette::kGunMetal);
            b.box({0, 0.42 * s, -0.12 * s}, {0.18 * s, 0.16 * s, 0.3 * s});  // cradle
        }
    });
    g.barrel.position = {0, 0.48 * s, 0};
    g.barrel.meshes = lodsOf("lightGunBarrel", [&](MeshBuilder& b, int level) {
        b.setColour(palette::kGunMetal);
        const int seg = level == 0 ? 8 : level == 1 ? 5 : 4;
        b.cylinder({0, 0, -0.3 * s}, {0, 0, 1.25 * s}, 0.045 * s, seg);
        if (level == 0) b.cylinder({0, 0, -0.36 * s}, {0, 0, 0.05 * s}, 0.075 * s, seg);
    });
    g.muzzle = {0, 0, 1.3 * s};
    return g;
}

namespace {

// The turret's plan: a flat face towards -z, chamfered, with a rounded back.
std::vector<Vec2> turretPlan(double scale) {
    // The loops add only the inner points of each quarter arc, at 22.5, 45 and 67.5 degrees; its
    // ends, (w, 0.2 r) and (0, r), are pushed separately so that no point comes twice. `scale`
    // changes size but not the count of 13, so two plans match point for point.
    const double w = 1.55 * scale, f = -1.7 * scale, r = 1.9 * scale;
    std::vector<Vec2> plan{{-w * 0.72, f}, {w * 0.72, f}, {w, f * 0.6}, {w, r * 0.2}};
    for (int i = 1; i <= 3; ++i) {
        const double a = kPi / 2 * i / 4;
        plan.push_back({w * std::cos(a), r * 0.2 + (r - r * 0.2) * std::sin(a)});
    }
    plan.push_back({0, r});
    for (int i = 3; i >= 1; --i) {
        const double a = kPi / 2 * i / 4;
        plan.push_back({-w * std::cos(a), r * 0.2 + (r - r * 0.2) * std::sin(a)});
    }
    plan.push_back({-w, r * 0.2});
    plan.push_back({-w, f * 0.6});
    return plan;
}

// Loft rings given in (x, z) at heights y: the loft runs along its own z, so it is stood up.
Mat4 standUp() {
    // The columns send (x, y, z) to (x, z, y). Exchanging two axes mirrors the shape, so this
    // matrix and the order of the plan's points belong together.
    Mat4 m(1.0);
    m[0] = Vec4(1, 0, 0, 0);
    m[1] = Vec4(0, 0, 1, 0);
    m[2] = Vec4(0, 1, 0, 0);
    return m;
}

}  // namespace

void bigTurretHouse(MeshBuilder& b, const Mat4& m, Colour c, const Detail& d) {
    const double h = 1.3;
    b.setColour(c);
    // The scale is applied before `m`, so the turret grows about its own origin and its placing is
    // untouched. The figures below are therefore unscaled, unlike the kBigTurret constants, which
    // already contain the scale.
    const Mat4 scaled = m * glm::scale(Mat4(1.0), Vec3(kBigTurretScale));
    if (d.round <= 5) {
        // Far off a turret is its block and its barbette.
        b.setTransform(scaled);
        b.box({0, h / 2, 0.1}, {3.1, h, 3.6});
        b.cylinder({0, -0.6, 0.1}, {0, 0.05, 0.1}, 1.6, d.round, true);
        b.resetTransform();
        return;
    }
    std::vector<Section> sections;
    sections.push_back({0, turretPlan(1.0)});
    sections.push_back({h, turretPlan(0.9)});
    b.setTransform(scaled * standUp());
    b.loft(sections, false);
    b.setTransform(scaled);
    // The barbette under it, and the sighting hoods on the roof.
    b.cylinder({0, -0.6, 0.1}, {0, 0.05, 0.1}, 1.6, d.round, true);
    if (d.fittings) {
        b.box({0.9, h + 0.12, -0.7}, {0.35, 0.25, 0.7});
        b.box({-0.9, h + 0.12, -0.7}, {0.35, 0.25, 0.7});
    }
    b.resetTransform();
}

void bigTurretBarrels(MeshBuilder& b, const Mat4& m, Colour c, const Detail& d) {
    b.setTransform(m);
    b.setColour(c);
    const int seg = std::max(4, d.round - 4);
    const double y = kBigTurretTrunnionY, z0 = kBigTurretTrunnionZ;
    const double s = kBigTurretScale;
    // The scale is already in these figures, so `m` must not bring it again. From the trunnions at
    // z -1.485 the thick part ends at -4.644 and the muzzle at -8.505.
    for (double x : {-0.55 * s, 0.55 * s}) {
        b.cylinder({x, y, z0 + 0.6 * s}, {x, y, z0 - kBigBarrelLength * 0.45}, 0.2 * s, seg, true);
        b.cylinder({x, y, z0 - kBigBarrelLength * 0.45}, {x, y, z0 - kBigBarrelLength}, 0.14 * s,
                   seg, true);
        if (d.fittings)
            b.cylinder({x, y, z0 - kBigBarrelLength + 0.2 * s}, {x, y, z0 - kBigBarrelLength},
                       0.17 * s, seg, true);
    }
    b.resetTransform();
}

std::vector<ShipPart> screws(const std::vector<Vec3>& at, double radius, int blades) {
    ShipLods lods;
    for (int level = 0; level < kShipLodCount; ++level)
        lods.level[static_cast<std::size_t>(level)] =
            propellerMesh(radius, blades, palette::kBronze, level);
    std::vector<ShipPart> parts;
    for (const Vec3& p : at) parts.push_back({p, lods});
    return parts;
}

}  // namespace shipmodels

std::size_t ShipModel::triangles(int level) const {
    // `level` is used as an index unchecked and must be 0 to 2. A null mesh counts as nothing, and
    // a mesh shared by two screws counts twice, as it is drawn twice.
    const auto count = [level](const ShipLods& l) -> std::size_t {
        const auto& m = l.level[static_cast<std::size_t>(level)];
        return m ? m->triangleCount() : 0;
    };
    std::size_t n = count(hull);
    for (const ShipGun& g : guns) n += count(g.mount.meshes) + count(g.barrel.meshes);
    for (const ShipPart& p : propellers) n += count(p.meshes);
    for (const TorpedoMount& t : torpedoMounts) n += count(t.mount.meshes);
    return n;
}

const std::vector<std::string>& shipModelNames() {
    static const std::vector<std::string> names{"suh1Pr", "suh2Pr",  "esm1",
                                                "esm2",   "drdPref", "barkas"};
    return names;
}

const ShipModel* shipModel(std::string_view templateName) {
    // The static map is built on the first call, all six ships at once, and never changes after,
    // so the returned pointers stay good while the program runs. std::less<> lets a string_view be
    // looked up without making a string.
    static const std::map<std::string, ShipModel, std::less<>> models = [] {
        std::map<std::string, ShipModel, std::less<>> m;
        for (ShipModel s :
             {shipmodels::tramp(), shipmodels::freighter(), shipmodels::oldDestroyer(),
              shipmodels::newDestroyer(), shipmodels::dreadnought(), shipmodels::launch()})
            m.emplace(s.name, std::move(s));
        return m;
    }();
    const auto it = models.find(templateName);
    return it == models.end() ? nullptr : &it->second;
}

MeshRenderer& addShipMeshes(GameObject& object, const ShipLods& lods) {
    // Hulls are closed and wound outward, so the back faces can be culled.
    auto& r = object.add<MeshRenderer>(lods.finest());
    // Starts at 1 because the finest mesh is the renderer's own; levels 1 and 2 follow in order of
    // distance, at 60 and 250.
    for (int level = 1; level < kShipLodCount; ++level)
        r.lods.push_back({kShipLodDistance[static_cast<std::size_t>(level)],
                          lods.level[static_cast<std::size_t>(level)]});
    return r;
}

}  // namespace tf::content
