#pragma once
// The shapes the ship models are made of: a lofted hull from a few measurements (fine bow,
// full midbody, counter or cruiser stern, sheer, bulwarks, red below the boot-topping), the
// raised islands and deckhouses that follow its sides, and the small fittings of the period.
#include <vector>

#include "content/meshes/mesh_builder.hpp"
#include "engine/math.hpp"

namespace tf::content::shipmodels {

// How much of a model is built at one level of detail.
struct Detail {
    int stations;    // hull sections along the length
    int sidePoints;  // points on each side of a hull section, keel to deck
    int round;       // segments of funnels, masts, barrels
    bool fittings;   // ventilators, boats, rails, stays
    bool decks;      // planked deck surfaces over the hull's own
    bool bulwarks;   // the hull's sides carried up above the deck
};

Detail detailOf(int level);

struct HullForm {
    double length = 40;       // z runs from -length/2 (stem) to +length/2 (stern)
    double beam = 6;          // greatest breadth at the deck
    double draught = 2.5;     // keel below the waterline
    double waterline = 0;     // local height of the sea surface
    double deck = 1.5;        // main deck at the side amidships
    double sheerFore = 0.6;   // rise of the deck at the stem
    double sheerAft = 0.3;    // and at the stern
    double entrance = 0.3;    // share of the length over which the bow fines
    double run = 0.3;         // share over which the stern fines
    double sternWidth = 0.4;  // half-width of the deck at the stern, share of the half-beam
    double counter = 0.06;    // share of the length over which the keel rises aft
    double sternKeel = 0.2;   // the keel's height at the stern over the waterline
    double fullness = 6;      // exponent of the midship section: higher is boxier
    double bulwark = 0;       // bulwark height above the deck
    double boot = 0.12;       // the red reaches this far above the waterline
    double tumble = 0;        // the sides lean in above the waterline by this share
    Colour topside{0.1f, 0.1f, 0.1f, 1};
    Colour bottom{0.45f, 0.14f, 0.1f, 1};

    // Station t (0 at the stem, 1 at the stern) of a z, and back.
    double tOf(double z) const { return (z + length / 2) / length; }
    double zOf(double t) const { return -length / 2 + t * length; }
    double halfWidth(double t) const;  // at the deck
    double deckAt(double t) const;     // deck height at the side
    double keelAt(double t) const;
    double exponentAt(double t) const;
    // Half-width at height y of station t (0 outside the hull's height there).
    double halfWidthAt(double t, double y) const;
};

// The hull itself: sides, bottom, bulwarks and the deck, in the topside colour with the
// bottom colour under the boot-topping.
void buildHull(meshes::MeshBuilder& b, const HullForm& f, const Detail& d);

// A planked deck laid over the hull between stations, `lift` above the deck line, inside the
// bulwarks (`inset` from the side).
void deckPlanks(meshes::MeshBuilder& b, const HullForm& f, double t0, double t1, double lift,
                double inset, Colour c, const Detail& d);

// A raised part of the hull (forecastle, bridge deck, poop) flush with its sides, `height`
// above the deck, from station t0 to t1; `inset` narrows it (0 flush, a deckhouse inside).
void island(meshes::MeshBuilder& b, const HullForm& f, double t0, double t1, double height,
            double inset, Colour c, const Detail& d, double base = 0);

// A round-topped forecastle over the bow: the destroyers' turtle-back.
void turtleBack(meshes::MeshBuilder& b, const HullForm& f, double t1, double height, Colour c,
                const Detail& d);

// A funnel standing on `baseY` at (x, z), raked aft by `rake` (units per unit of height), in
// `colour` with a top band of `band` height in `bandColour`; `flatten` squeezes it athwartships.
// Returns the middle of its mouth.
Vec3 funnel(meshes::MeshBuilder& b, double x, double z, double baseY, double height, double radius,
            double rake, Colour colour, double band, Colour bandColour, const Detail& d,
            double flatten = 0.8);

// A pole mast from `base` up `height`, with a lighter topmast over its top third.
Vec3 mast(meshes::MeshBuilder& b, const Vec3& base, double height, double radius, Colour c,
          const Detail& d);

// A thin spar or wire from a to b.
void spar(meshes::MeshBuilder& b, const Vec3& a, const Vec3& c, double radius, int segments);

// A ship's boat (bow towards -z) in its chocks, `length` long.
void lifeboat(meshes::MeshBuilder& b, const Vec3& centre, double length, Colour c, const Detail& d);

// A cowl ventilator on the deck.
void ventilator(meshes::MeshBuilder& b, const Vec3& base, double height, double radius,
                double facingYaw, Colour outside, const Detail& d);

// A propeller modelled about its own z axis.
std::shared_ptr<const Mesh> propellerMesh(double radius, int blades, Colour c, int level);

}  // namespace tf::content::shipmodels
