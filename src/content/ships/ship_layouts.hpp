#pragma once
// The measurements, named points and meshes each ship template is dressed with, in the ship's
// own frame: bow towards -z (ships are driven along their backward axis), y up, the origin on
// the centre line at the height the hull keeps at the sea surface.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/ship_models/ship_models.hpp"
#include "engine/math.hpp"
#include "engine/scene.hpp"
#include "ships/ship_rules.hpp"

namespace tf::content {

// A part's meshes by distance; `mid` and `far` take over beyond these distances.
struct ShipMeshes {
    std::shared_ptr<const Mesh> near, mid, far;
};
inline constexpr double kShipMidDistance = kShipLodDistance[1];
inline constexpr double kShipFarDistance = kShipLodDistance[2];

struct ShipGunPlace {
    Vec3 mount{0};                // the turret, in the ship's frame
    double restYaw = 0;           // its yaw at rest, 0 facing astern (+z)
    Vec3 barrel{0};               // the trunnions, in the turret's frame
    bool alongBack = false;       // the barrel points along the turret's -z (the dreadnought's)
    Vec3 muzzle{0};               // in the barrel's frame
    Vec3 muzzleEuler{0, -90, 0};  // turns the muzzle's +x (the shell's way) along the barrel
    ShipMeshes turretMeshes, barrelMeshes;
};

struct ShipLayout {
    std::string name;
    ships::ShipClass cls = ships::ShipClass::Cargo;
    double length = 0, beam = 0, draught = 0, deckY = 0;
    Vec3 bow{0}, stern{0};
    ShipMeshes hull, propeller, torpedoMountMeshes;
    std::vector<Vec3> funnelTops;  // the first carries the funnel smoke
    std::vector<Vec3> firePoints;  // fire1, fire2, ...
    std::vector<Vec3> propellers;
    std::vector<Vec3> chargeRacks;  // pointBomb1, pointBomb2
    std::vector<ShipGunPlace> guns;
    std::optional<Vec3> torpedoMount;
    std::vector<Vec3> launchPoints;  // pointOne, pointTwo, pointThree in the mount's frame
    Vec3 hullBoxCentre{0}, hullBoxSize{0};
    Vec3 upperBoxCentre{0}, upperBoxSize{0};
    std::size_t triangles(int level) const;
};

// The layout of a ship template ("suh1Pr", "suh2Pr", "esm1", "esm2", "drdPref", "barkas"),
// from its model (content/ship_models), or plain stand-in shapes where it has none; built once
// per program. An unknown name gets the tramp steamer's.
const ShipLayout& shipLayout(std::string_view templateName);

}  // namespace tf::content
