#pragma once
// What the ship models share besides the hull: the palette, guns, turrets and the helpers that
// place parts by station along a hull.
#include <memory>

#include "content/ship_models/hull_form.hpp"
#include "content/ship_models/ship_models.hpp"

namespace tf::content::shipmodels {

namespace palette {
inline constexpr Colour kBlackHull{0.085f, 0.085f, 0.09f, 1};
inline constexpr Colour kRedLead{0.50f, 0.14f, 0.09f, 1};
inline constexpr Colour kWhitePaint{0.84f, 0.82f, 0.76f, 1};
inline constexpr Colour kBuff{0.80f, 0.63f, 0.36f, 1};
inline constexpr Colour kSootBlack{0.06f, 0.06f, 0.06f, 1};
inline constexpr Colour kMastBuff{0.62f, 0.50f, 0.32f, 1};
inline constexpr Colour kPlanking{0.56f, 0.48f, 0.37f, 1};
inline constexpr Colour kTarpaulin{0.26f, 0.28f, 0.24f, 1};
inline constexpr Colour kTeak{0.42f, 0.28f, 0.17f, 1};
inline constexpr Colour kWire{0.15f, 0.15f, 0.15f, 1};
inline constexpr Colour kWarGrey{0.47f, 0.50f, 0.52f, 1};
inline constexpr Colour kDarkGrey{0.33f, 0.35f, 0.37f, 1};
inline constexpr Colour kLightGrey{0.60f, 0.62f, 0.63f, 1};
inline constexpr Colour kLinoleum{0.36f, 0.27f, 0.22f, 1};
inline constexpr Colour kGunMetal{0.20f, 0.21f, 0.22f, 1};
inline constexpr Colour kBronze{0.58f, 0.40f, 0.19f, 1};
inline constexpr Colour kBrass{0.74f, 0.58f, 0.27f, 1};
inline constexpr Colour kCanvas{0.88f, 0.86f, 0.78f, 1};
}  // namespace palette

// A point on the hull: station t, across x, `lift` above the deck line there.
inline Vec3 onDeck(const HullForm& f, double t, double x, double lift = 0) {
    return {x, f.deckAt(t) + lift, f.zOf(t)};
}

// Builds one part's three levels with `build(builder, level)`.
template <class Fn>
ShipLods lodsOf(const char* name, Fn build) {
    ShipLods l;
    for (int level = 0; level < kShipLodCount; ++level) {
        meshes::MeshBuilder b;
        build(b, level);
        l.level[static_cast<std::size_t>(level)] =
            b.build(std::string(name) + "_lod" + std::to_string(level));
    }
    return l;
}

// A light gun on a pedestal behind a shield, modelled facing +z: the mount (pedestal,
// shield) and the barrel (about its trunnions) as separate parts.
ShipGun lightGun(const Vec3& position, double restYaw, double size, Colour shield);

// The dreadnought's twin turret, barrels along its -z. `into` gets the house (transformed by
// `m`); the barrels go to `barrels` when given, else into `into` as well.
void bigTurretHouse(meshes::MeshBuilder& into, const Mat4& m, Colour c, const Detail& d);
void bigTurretBarrels(meshes::MeshBuilder& into, const Mat4& m, Colour c, const Detail& d);
inline constexpr double kBigTurretScale = 1.35;
inline constexpr double kBigTurretTrunnionY = 0.75 * kBigTurretScale;
inline constexpr double kBigTurretTrunnionZ = -1.1 * kBigTurretScale;
inline constexpr double kBigBarrelLength = 5.2 * kBigTurretScale;

// Propellers of radius r at the given places, with their levels.
std::vector<ShipPart> screws(const std::vector<Vec3>& at, double radius, int blades);

ShipModel tramp();
ShipModel freighter();
ShipModel oldDestroyer();
ShipModel newDestroyer();
ShipModel dreadnought();
ShipModel launch();

}  // namespace tf::content::shipmodels
