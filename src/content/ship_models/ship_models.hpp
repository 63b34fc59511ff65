#pragma once
// The enemy's ships as the periscope shows them: a tramp steamer, a larger freighter, two
// classes of destroyer, a dreadnought and the harbour's steam launch, built from the mesh kit
// in three levels of detail, with the points their behaviours hang smoke, fires, guns,
// screws and charges on.
//
// Every model is in the ship's own frame: bow towards -z (ships are driven along their
// backward axis), y up, the origin on the centre line at the height the ship's hull keeps at
// the sea surface, so `waterline` is the local height of the sea when she floats as built.
// Scene units are about two metres.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"
#include "engine/scene.hpp"

namespace tf {
class GameObject;
}

namespace tf::content {

inline constexpr int kShipLodCount = 3;

// Where each coarser level takes over, in the renderer's apparent distance (a 60-degree
// lens; the periscope's narrow one brings ships nearer, to about 260 and 1100 units). The
// finest level is for a ship close aboard; through the periscope at a few hundred units the
// middle one shows the same picture. Level 0 has no switch distance.
inline constexpr std::array<double, kShipLodCount> kShipLodDistance{0, 60, 250};

// One part in its levels of detail, finest first. A level may be an empty mesh: the part is
// too small to see from there on and is not drawn.
struct ShipLods {
    std::array<std::shared_ptr<const Mesh>, kShipLodCount> level;
    const std::shared_ptr<const Mesh>& finest() const { return level[0]; }
};

// A part that moves on its own (a turret training, a barrel elevating, a screw turning, the
// torpedo mount), placed in its parent's frame.
struct ShipPart {
    Vec3 position{0};
    ShipLods meshes;
};

// A gun: the mount trains about its vertical axis, the barrel (a child of the mount) is laid
// about its local x axis, the muzzle point is a child of the barrel.
struct ShipGun {
    ShipPart mount;
    // The mount's yaw in the ship's frame when it rests, 0 facing the ship's +z (astern).
    double restYaw = 0;
    ShipPart barrel;  // position in the mount's frame: the trunnions
    // The barrel is modelled along its own +z, or along -z where `alongBack` (the
    // dreadnought's turret is aimed with its back to the target).
    bool alongBack = false;
    // Where shells and the flash leave, in the barrel's frame. A shell flies along its own
    // local x axis: this rotation turns +x the way the barrel points.
    Vec3 muzzle{0};
    Vec3 muzzleEuler{0, -90, 0};
};

// The dreadnought's deck torpedo mount: it trains with +z towards the target. The launch
// points (pointOne first) are the tubes' mouths in its frame, turned as the mount is, so
// their +z runs along the tubes.
struct TorpedoMount {
    ShipPart mount;
    std::vector<Vec3> launchPoints;
};

struct ShipModel {
    std::string name;  // the template it dresses
    ShipLods hull;     // everything that does not move, as one mesh per level
    // Measurements (scene units) and named points, all in the ship's frame.
    double length = 0;      // stem to stern
    double beam = 0;        // greatest breadth
    double draught = 0;     // keel below the waterline
    double waterline = 0;   // local height of the sea surface
    double deckY = 0;       // main deck at the side, amidships
    double topY = 0;        // highest point (the mast head)
    Vec3 bow{0}, stern{0};  // the stem head and the middle of the stern, at deck height
    Vec3 mastTop{0};
    std::vector<Vec3> funnelTops;      // first the one the funnel smoke belongs to
    std::vector<Vec3> firePoints;      // on the deck and superstructure: fire1, fire2, ...
    std::vector<ShipGun> guns;         // gun1, gun2 in the behaviours' order
    std::vector<ShipPart> propellers;  // turning about their local z axes
    std::vector<Vec3> chargeRacks;     // depth-charge throwers, pointBomb1 first
    std::vector<TorpedoMount> torpedoMounts;
    // The hull as a box (centre, size) for its collider, and the superstructure above it.
    Vec3 hullBoxCentre{0}, hullBoxSize{0};
    Vec3 upperBoxCentre{0}, upperBoxSize{0};

    std::size_t triangles(int level) const;  // the whole ship at that level, all parts
};

// The template names that have a model: "suh1Pr", "suh2Pr", "esm1", "esm2", "drdPref" and
// the launch, "barkas".
const std::vector<std::string>& shipModelNames();

// Built once per program and shared by every ship of the type; null for a name without one.
const ShipModel* shipModel(std::string_view templateName);

// Puts a part's levels on an object as one mesh renderer that switches by distance.
MeshRenderer& addShipMeshes(GameObject& object, const ShipLods& lods);

}  // namespace tf::content
