/*
 * Builds one table of ship measurements, named points and meshes, keyed by template name, and
 * answers lookups from it. The first call to shipLayout runs makeLayouts, which shapes each ship
 * from boxes, cylinders and a lofted hull, then puts a model's layout over it wherever shipModel
 * finds one, keeping only the ship class. The table does not change after that. In the hand-built
 * ships the meshes, points and collision boxes are separate numbers that have to agree, so a part
 * that moves takes its point and box with it.
 */
#include "content/ships/ship_layouts.hpp"

#include <cmath>
#include <map>
#include <mutex>

#include "content/meshes/mesh_builder.hpp"
#include "content/ship_models/ship_models.hpp"

namespace tf::content {

namespace {

using meshes::MeshBuilder;

const Colour kHullGrey = Colour::rgba8(88, 92, 96, 255);
const Colour kBlackHull = Colour::rgba8(38, 36, 34, 255);
const Colour kRedLead = Colour::rgba8(110, 42, 34, 255);
const Colour kDeck = Colour::rgba8(150, 132, 104, 255);
const Colour kUpper = Colour::rgba8(196, 188, 170, 255);
const Colour kFunnel = Colour::rgba8(44, 42, 40, 255);
const Colour kBand = Colour::rgba8(170, 60, 40, 255);
const Colour kGun = Colour::rgba8(70, 74, 78, 255);
const Colour kBrass = Colour::rgba8(176, 140, 70, 255);

// A hull with a pointed bow (-z) and a rounded stern, its sides from -draught to the deck.
void hullBody(MeshBuilder& b, double length, double beam, double draught, double deck,
              Colour topside, int detail) {
    // Ten cross-sections from bow to stern with detail, five without. Detail 1 and 2 give the same
    // hull; only 0 is coarser.
    std::vector<meshes::Section> s;
    const int stations = detail > 0 ? 9 : 4;
    for (int i = 0; i <= stations; ++i) {
        const double t = static_cast<double>(i) / stations;  // 0 bow .. 1 stern
        const double z = -length / 2 + t * length;
        double w = beam / 2;
        // The half width is 15% at the stem and swells by a square root to full at t = 0.3, then
        // tapers from t = 0.85 to 55% at the stern. Both factors equal 1 where they start or end,
        // so the sides have no step.
        if (t < 0.3) w *= 0.15 + 0.85 * std::sqrt(t / 0.3);
        if (t > 0.85) w *= 1 - 0.45 * (t - 0.85) / 0.15;
        // The keel rises to 0.6 of the draught at the stem and the deck lifts there by half its
        // height. For a deck of 1.1 and a draught of 1.4 the stem section runs from -0.84 to 1.65:
        // a half height of 1.245 about a centre at 0.405.
        const double keel = -draught * (t < 0.1 ? 0.6 + 4 * t : 1.0);
        const double sheer = deck + (t < 0.25 ? 0.5 * (0.25 - t) / 0.25 * deck : 0);
        s.push_back({z, meshes::hullRing(w, (sheer - keel) / 2, (sheer + keel) / 2,
                                         detail > 0 ? 12 : 6, sheer)});
    }
    // Height 0 is the sea surface in the ship's frame. The setting is cleared after the loft
    // because callers go on adding upperworks to the same builder.
    b.setWaterline(0, kRedLead);
    b.setColour(topside);
    b.loft(s, detail > 0);
    b.clearWaterline();
}

// Leaves the builder on the funnel or band colour, so a caller sets its own colour before the next
// part. The band is 4% wider than the funnel so that it stands proud of the surface instead of
// lying in it.
void funnel(MeshBuilder& b, const Vec3& base, double height, double radius, int detail) {
    b.setColour(kFunnel);
    b.cylinder(base, base + Vec3(0, height, 0), radius, detail > 0 ? 12 : 6);
    if (detail > 0) {
        b.setColour(kBand);
        b.cylinder(base + Vec3(0, height * 0.7, 0), base + Vec3(0, height * 0.8, 0), radius * 1.04,
                   12, false);
    }
}

void mast(MeshBuilder& b, const Vec3& base, double height, double radius) {
    b.setColour(Colour::rgba8(120, 96, 66, 255));
    b.cylinder(base, base + Vec3(0, height, 0), radius, 6);
    // The yard crosses at 60% of the height and reaches twelve radii to each side: 1.68 each way
    // for a radius of 0.14.
    b.cylinder(base + Vec3(-radius * 12, height * 0.6, 0),
               base + Vec3(radius * 12, height * 0.6, 0), radius * 0.6, 4);
}

std::shared_ptr<const Mesh> built(MeshBuilder& b, const std::string& name) {
    return b.build(name);
}

// Three blades 120 degrees apart (2.0944 radians) about a hub along z, the axis it turns on. The
// small z in `side` sets the two tip corners 0.04 apart fore and aft, which gives the blade its
// twist. Only `near` is filled, so that mesh serves at every distance.
ShipMeshes screw(double radius) {
    ShipMeshes m;
    MeshBuilder b;
    b.setColour(kBrass);
    b.cylinder({0, 0, -0.05}, {0, 0, 0.05}, radius * 0.25, 8);
    for (int i = 0; i < 3; ++i) {
        const double a = i * 2.0944;
        const Vec3 tip{std::cos(a) * radius, std::sin(a) * radius, 0};
        const Vec3 side{-std::sin(a) * radius * 0.3, std::cos(a) * radius * 0.3, 0.04};
        b.quad({0, 0, 0}, tip - side * 0.5, tip + side * 0.5, side * 0.2);
    }
    m.near = built(b, "screw");
    return m;
}

ShipMeshes turret(double size, bool big) {
    ShipMeshes m;
    MeshBuilder b;
    b.setColour(kGun);
    if (big) {
        b.box({0, size * 0.35, 0}, {size * 1.6, size * 0.7, size * 1.8});
        b.cylinder({0, 0, 0}, {0, size * 0.1, 0}, size * 0.9, 12);
    } else {
        b.cylinder({0, 0, 0}, {0, size * 0.3, 0}, size * 0.5, 10);
        b.box({0, size * 0.45, -size * 0.1}, {size * 0.7, size * 0.5, size * 0.5});
    }
    m.near = built(b, "turret");
    // From the middle distance both kinds become one box, its top at 0.7 of the size like the
    // detailed shapes. With no `far` mesh it serves beyond that too.
    MeshBuilder f;
    f.setColour(kGun);
    f.box({0, size * 0.35, 0}, {size, size * 0.7, size});
    m.mid = built(f, "turretFar");
    return m;
}

ShipMeshes barrel(double length, double radius, bool alongBack, bool twin) {
    ShipMeshes m;
    MeshBuilder b;
    b.setColour(kGun);
    const double dir = alongBack ? -1 : 1;
    // Twin barrels lie 2.5 radii either side of the centre, so a muzzle point at x = 0 falls
    // between them. A single barrel uses only the first entry.
    const double xs[2] = {twin ? -radius * 2.5 : 0, radius * 2.5};
    for (int i = 0; i < (twin ? 2 : 1); ++i)
        b.cylinder({xs[i], 0, 0}, {xs[i], 0, dir * length}, radius, 8);
    m.near = built(b, "barrel");
    return m;
}

// Where the fires break out: along the deck and the superstructure.
std::vector<Vec3> firePoints(double length, double deck, int n) {
    std::vector<Vec3> p;
    // Four places are listed, so n may be at most 4. The z values are fractions of the length,
    // while the x values are plain distances that do not grow with the beam.
    const double zs[4] = {-0.22, 0.12, 0.3, -0.05};
    const double xs[4] = {0.6, -0.7, 0.4, -0.3};
    for (int i = 0; i < n; ++i) p.push_back({xs[i], deck + 0.3, zs[i] * length});
    return p;
}

ShipLayout cargo(const std::string& name, double length, double beam, int funnels) {
    ShipLayout l;
    l.name = name;
    l.cls = ships::ShipClass::Cargo;
    l.length = length;
    l.beam = beam;
    l.draught = beam * 0.32;
    l.deckY = beam * 0.3;
    l.bow = {0, l.deckY, -length / 2};
    l.stern = {0, l.deckY, length / 2};
    const double deck = l.deckY;
    const double bridgeZ = funnels > 1 ? -length * 0.02 : length * 0.02;
    std::array<std::shared_ptr<const Mesh>, 3> levels;
    // Runs from the finest detail to the coarsest, storing detail 2, 1 and 0 at levels 0, 1 and 2,
    // the near, mid and far order of ShipMeshes.
    for (int detail = 2; detail >= 0; --detail) {
        MeshBuilder b;
        hullBody(b, length, beam, l.draught, deck, kBlackHull, detail);
        b.setColour(kUpper);
        b.box({0, deck + 1.2, bridgeZ}, {beam * 0.7, 2.4, length * 0.16});
        b.box({0, deck + 2.8, bridgeZ - length * 0.05}, {beam * 0.8, 0.8, length * 0.04});
        for (int f = 0; f < funnels; ++f) {
            // The funnels stand on the deckhouse roof, 2.4 above the deck. With a length of 62 and
            // two funnels, bridgeZ is -1.24 and they come at z = 1.86 and 6.82.
            const double fz = bridgeZ + length * (0.05 + 0.08 * f);
            funnel(b, {0, deck + 2.4, fz}, beam * 0.45, beam * 0.1, detail);
            l.funnelTops.push_back({0, deck + 2.4 + beam * 0.45, fz});
        }
        if (detail > 0) {
            mast(b, {0, deck, -length * 0.3}, beam * 1.3, 0.14);
            mast(b, {0, deck, length * 0.3}, beam * 1.1, 0.14);
            b.setColour(kDeck);
            b.box({0, deck + 0.4, -length * 0.18}, {beam * 0.5, 0.8, length * 0.07});
            b.box({0, deck + 0.4, length * 0.2}, {beam * 0.5, 0.8, length * 0.07});
        }
        if (detail == 2) {
            // Derricks from the masts' feet over the holds.
            b.setColour(Colour::rgba8(120, 96, 66, 255));
            b.cylinder({0, deck + 0.8, -length * 0.29}, {0, deck + beam * 0.6, -length * 0.19},
                       0.08, 4);
            b.cylinder({0, deck + 0.8, length * 0.29}, {0, deck + beam * 0.55, length * 0.19}, 0.08,
                       4);
        }
        levels[static_cast<std::size_t>(2 - detail)] = built(b, name);
        // Each pass adds the same tops again, so all but the last pass's are dropped; otherwise a
        // two-funnel ship would end with six.
        if (detail != 0) l.funnelTops.clear();
    }
    l.hull = {levels[0], levels[1], levels[2]};
    l.firePoints = firePoints(length, deck, 4);
    // The shaft lies at 0.6 of the draught and the blades are 0.4 of it long, so the screw reaches
    // down just to keel depth and stays under water at the top.
    l.propellers = {{0, -l.draught * 0.6, length / 2 - 0.4}};
    l.propeller = screw(l.draught * 0.4);
    // The box spans from the keel to the deck. For a beam of 7.5 the draught is 2.4 and the deck
    // 2.25, giving a height of 4.65 centred at -0.075. hullInertia also reads this size, so
    // changing it alters how the ship swings.
    l.hullBoxCentre = {0, (deck - l.draught) / 2, 0};
    l.hullBoxSize = {beam, deck + l.draught, length};
    l.upperBoxCentre = {0, deck + 1.2, bridgeZ};
    l.upperBoxSize = {beam * 0.7, 2.4, length * 0.16};
    return l;
}

// Needs at least one funnel, since the first and last tops are read from the list. No upper box is
// set, and hullParts then adds no collider above the deck.
ShipLayout destroyer(const std::string& name, int funnels) {
    ShipLayout l;
    l.name = name;
    l.cls = ships::ShipClass::Destroyer;
    l.length = 40;
    l.beam = 4.2;
    l.draught = 1.4;
    l.deckY = 1.1;
    l.bow = {0, l.deckY, -20};
    l.stern = {0, l.deckY, 20};
    const double deck = l.deckY;
    std::array<std::shared_ptr<const Mesh>, 3> levels;
    for (int detail = 2; detail >= 0; --detail) {
        MeshBuilder b;
        hullBody(b, l.length, l.beam, l.draught, deck, kHullGrey, detail);
        b.setColour(kHullGrey);
        b.box({0, deck + 0.9, -12}, {2.2, 1.8, 3});  // the bridge
        b.box({0, deck + 0.4, 2}, {2.0, 0.8, 16});   // the casing over the boilers
        std::vector<Vec3> tops;
        for (int f = 0; f < funnels; ++f) {
            // Two funnels stand at z = -7 and 0, three at -7, -2 and 3.
            const double fz = -7 + f * (funnels > 2 ? 5.0 : 7.0);
            funnel(b, {0, deck + 0.8, fz}, 3.2, 0.55, detail);
            tops.push_back({0, deck + 4.0, fz});
        }
        if (detail > 0) {
            mast(b, {0, deck + 1.8, -10.5}, 6, 0.1);
            b.setColour(kGun);
            b.box({0.9, deck + 0.35, 18}, {0.6, 0.7, 1.6});  // the charge racks astern
            b.box({-0.9, deck + 0.35, 18}, {0.6, 0.7, 1.6});
        }
        levels[static_cast<std::size_t>(2 - detail)] = built(b, name);
        // Only the foremost and aftermost funnels smoke, as hullParts takes no more than two tops.
        if (detail == 0) l.funnelTops = {tops.front(), tops.back()};
    }
    l.hull = {levels[0], levels[1], levels[2]};
    l.firePoints = firePoints(l.length, deck, 3);
    for (int i = 0; i < 2; ++i) {
        // Gun 0 is the bow gun, turned 180 degrees because a yaw of 0 faces astern. The order
        // matters: warshipParts picks each gun's rest angle by its index. The muzzle's z equals
        // the barrel length, 2.2.
        ShipGunPlace g;
        g.mount = {0, deck, i == 0 ? -15.5 : 15.5};
        g.restYaw = i == 0 ? 180 : 0;
        g.barrel = {0, 0.45, 0.2};
        g.muzzle = {0, 0, 2.2};
        g.turretMeshes = turret(1.0, false);
        g.barrelMeshes = barrel(2.2, 0.09, false, false);
        l.guns.push_back(g);
    }
    // The +x rack comes first: warshipParts yaws the first point by 90 degrees and the second by
    // -90.
    l.chargeRacks = {{1.2, deck + 0.5, 18.5}, {-1.2, deck + 0.5, 18.5}};
    l.propellers = {{0.8, -1.0, 19.4}, {-0.8, -1.0, 19.4}};
    l.propeller = screw(0.55);
    l.hullBoxCentre = {0, (deck - l.draught) / 2, 0};
    l.hullBoxSize = {l.beam, deck + l.draught, l.length};
    return l;
}

ShipLayout dreadnought() {
    ShipLayout l;
    l.name = "drdPref";
    l.cls = ships::ShipClass::Dreadnought;
    l.length = 84;
    l.beam = 13;
    l.draught = 4.2;
    l.deckY = 3.0;
    l.bow = {0, l.deckY, -42};
    l.stern = {0, l.deckY, 42};
    const double deck = l.deckY;
    std::array<std::shared_ptr<const Mesh>, 3> levels;
    for (int detail = 2; detail >= 0; --detail) {
        MeshBuilder b;
        hullBody(b, l.length, l.beam, l.draught, deck, kHullGrey, detail);
        b.setColour(kHullGrey);
        b.box({0, deck + 1.6, -6}, {7, 3.2, 22});  // the superstructure
        b.box({0, deck + 3.8, -15}, {4, 1.4, 4});  // the bridge
        funnel(b, {0, deck + 3.2, -2}, 6, 1.3, detail);
        funnel(b, {0, deck + 3.2, 5}, 5.5, 1.2, detail);
        if (detail > 0) {
            // The tripod mast before the funnels.
            b.setColour(kHullGrey);
            const Vec3 top{0, deck + 16, -11};
            b.cylinder({0, deck + 3.2, -9}, top, 0.35, 6);
            b.cylinder({-2.2, deck + 3.2, -13}, top, 0.25, 6);
            b.cylinder({2.2, deck + 3.2, -13}, top, 0.25, 6);
            b.box(top + Vec3(0, 0.6, 0), {2.2, 1.2, 2.2});
            // The after turrets, trained fore and aft.
            for (double z : {20.0, 31.0}) {
                b.setColour(kGun);
                b.box({0, deck + 1.0, z}, {5, 2, 5.5});
                b.cylinder({-0.9, deck + 1.2, z + 2.5}, {-0.9, deck + 1.2, z + 10}, 0.3, 8);
                b.cylinder({0.9, deck + 1.2, z + 2.5}, {0.9, deck + 1.2, z + 10}, 0.3, 8);
            }
        }
        levels[static_cast<std::size_t>(2 - detail)] = built(b, "drdPref");
    }
    l.hull = {levels[0], levels[1], levels[2]};
    // The top of the forward funnel: its base at 3.2 above the deck plus its height of 6. The
    // after funnel gets no smoke point.
    l.funnelTops = {{0, deck + 9.2, -2}};
    l.firePoints = firePoints(l.length, deck, 3);
    ShipGunPlace g;
    g.mount = {0, deck, -26};
    g.restYaw = 0;  // her back to astern: the barrels point ahead
    g.barrel = {0, 1.0, -2.5};
    // The barrel runs along the turret's -z, so the muzzle's z is minus the barrel length and its
    // yaw is +90 rather than the default -90. These values and the `alongBack` argument to
    // barrel() have to change together, or the shell would leave the wrong way.
    g.alongBack = true;
    g.muzzle = {0, 0, -8};
    g.muzzleEuler = {0, 90, 0};
    g.turretMeshes = turret(3.2, true);
    g.barrelMeshes = barrel(8, 0.3, true, true);
    l.guns.push_back(g);
    l.chargeRacks = {{0, deck + 0.5, 41}};
    l.torpedoMount = Vec3{4.5, deck, 12};
    {
        MeshBuilder b;
        b.setColour(kGun);
        b.cylinder({0, 0, 0}, {0, 0.3, 0}, 0.9, 10);
        // Tubes 0.35 apart with a radius of 0.16 just clear one another. `launchPoints` stays
        // empty here, and warshipParts then places its own points at the same 0.35 spacing, so the
        // two go together.
        for (double x : {-0.35, 0.0, 0.35}) b.cylinder({x, 0.45, -1.2}, {x, 0.45, 1.6}, 0.16, 8);
        l.torpedoMountMeshes.near = built(b, "torpTable");
    }
    l.propellers = {{2.5, -3.2, 41.5}, {-2.5, -3.2, 41.5}};
    l.propeller = screw(1.3);
    l.hullBoxCentre = {0, (deck - l.draught) / 2, 0};
    l.hullBoxSize = {l.beam, deck + l.draught, l.length};
    l.upperBoxCentre = {0, deck + 1.6, -6};
    l.upperBoxSize = {7, 3.2, 22};
    return l;
}

// The class keeps its default, Cargo, and there are no guns or fire points; buildLaunch places the
// fire itself.
ShipLayout launch() {
    ShipLayout l;
    l.name = "barkas";
    l.length = 6;
    l.beam = 1.8;
    l.draught = 0.5;
    l.deckY = 0.5;
    l.bow = {0, l.deckY, -3};
    l.stern = {0, l.deckY, 3};
    std::array<std::shared_ptr<const Mesh>, 3> levels;
    for (int detail = 2; detail >= 0; --detail) {
        MeshBuilder b;
        hullBody(b, l.length, l.beam, l.draught, l.deckY, Colour::rgba8(60, 64, 70, 255), detail);
        b.setColour(kUpper);
        b.box({0, l.deckY + 0.4, 0.3}, {1.1, 0.8, 1.8});
        funnel(b, {0, l.deckY + 0.8, -0.2}, 0.8, 0.16, detail);
        levels[static_cast<std::size_t>(2 - detail)] = built(b, "barkas");
    }
    l.hull = {levels[0], levels[1], levels[2]};
    l.funnelTops = {{0, l.deckY + 1.6, -0.2}};
    l.propellers = {{0, -0.35, 2.9}};
    l.propeller = screw(0.25);
    // Centred on 0 only because deck height and draught are both 0.5; if either changes, the
    // centre has to move.
    l.hullBoxCentre = {0, 0, 0};
    l.hullBoxSize = {l.beam, l.deckY + l.draught, l.length};
    return l;
}

ShipMeshes meshesOf(const ShipLods& lods) {
    return {lods.level[0], lods.level[1], lods.level[2]};
}

// The class comes from the caller, since it selects the hull constants and engine sound later on.
ShipLayout fromModel(const ShipModel& model, ships::ShipClass cls) {
    ShipLayout l;
    l.name = model.name;
    l.cls = cls;
    l.length = model.length;
    l.beam = model.beam;
    l.draught = model.draught;
    l.deckY = model.deckY;
    l.bow = model.bow;
    l.stern = model.stern;
    l.hull = meshesOf(model.hull);
    l.funnelTops = model.funnelTops;
    l.firePoints = model.firePoints;
    for (const ShipPart& p : model.propellers) l.propellers.push_back(p.position);
    // One set of meshes serves all the screws, taken from the first; the check keeps front() off
    // an empty list.
    if (!model.propellers.empty()) l.propeller = meshesOf(model.propellers.front().meshes);
    l.chargeRacks = model.chargeRacks;
    for (const ShipGun& g : model.guns) {
        ShipGunPlace place;
        place.mount = g.mount.position;
        place.restYaw = g.restYaw;
        place.barrel = g.barrel.position;
        place.alongBack = g.alongBack;
        place.muzzle = g.muzzle;
        place.muzzleEuler = g.muzzleEuler;
        place.turretMeshes = meshesOf(g.mount.meshes);
        place.barrelMeshes = meshesOf(g.barrel.meshes);
        l.guns.push_back(place);
    }
    // Only the first mount is used. Without one `torpedoMount` stays empty, and warshipParts
    // builds no torpedo table.
    if (!model.torpedoMounts.empty()) {
        const TorpedoMount& t = model.torpedoMounts.front();
        l.torpedoMount = t.mount.position;
        l.torpedoMountMeshes = meshesOf(t.mount.meshes);
        l.launchPoints = t.launchPoints;
    }
    l.hullBoxCentre = model.hullBoxCentre;
    l.hullBoxSize = model.hullBoxSize;
    l.upperBoxCentre = model.upperBoxCentre;
    l.upperBoxSize = model.upperBoxSize;
    return l;
}

// Each ship is built by hand first even if a model then replaces it, because the replacement takes
// its class from that entry. Assigning over a value leaves the map's nodes in place, so the loop
// may do it while iterating. The transparent std::less<> lets shipLayout search by string_view
// without making a string.
std::map<std::string, ShipLayout, std::less<>> makeLayouts() {
    std::map<std::string, ShipLayout, std::less<>> m;
    m["suh1Pr"] = cargo("suh1Pr", 48, 7.5, 1);
    m["suh2Pr"] = cargo("suh2Pr", 62, 9.5, 2);
    m["esm1"] = destroyer("esm1", 2);
    m["esm2"] = destroyer("esm2", 3);
    m["drdPref"] = dreadnought();
    m["barkas"] = launch();
    // The real models where there are any.
    for (auto& [name, layout] : m)
        if (const ShipModel* model = shipModel(name)) layout = fromModel(*model, layout.cls);
    return m;
}

std::size_t count(const std::shared_ptr<const Mesh>& m) {
    return m ? m->triangleCount() : 0;
}

// Steps back to the next finer mesh when a level is empty, as the renderer does when meshesOn
// gives it no mesh for that distance. A destroyer's barrel has only `near`, so level 2 counts
// that. The level must not exceed 2, the last index of `pick`.
std::size_t count(const ShipMeshes& m, int level) {
    const std::shared_ptr<const Mesh>* pick[3] = {&m.near, &m.mid, &m.far};
    for (int i = level; i >= 0; --i)
        if (*pick[i]) return count(*pick[i]);
    return 0;
}

}  // namespace

// The screw's mesh is stored once but drawn at each position, so its count is multiplied: two
// screws count twice.
std::size_t ShipLayout::triangles(int level) const {
    std::size_t n = count(hull, level) + count(torpedoMountMeshes, level);
    n += propellers.size() * count(propeller, level);
    for (const ShipGunPlace& g : guns)
        n += count(g.turretMeshes, level) + count(g.barrelMeshes, level);
    return n;
}

// The static table is built on the first call, and the language makes other threads wait until it
// is done. References stay valid until the program's statics are destroyed. The fallback is
// dereferenced unchecked, so makeLayouts must keep its "suh1Pr" entry.
const ShipLayout& shipLayout(std::string_view templateName) {
    static const std::map<std::string, ShipLayout, std::less<>> layouts = makeLayouts();
    auto it = layouts.find(templateName);
    return it != layouts.end() ? it->second : layouts.find("suh1Pr")->second;
}

}  // namespace tf::content
