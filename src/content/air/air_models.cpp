/*
 * Builds the meshes of two biplanes and a balloon from boxes, cylinders and lofted rings. An
 * AircraftShape holds one aircraft's proportions, and makeMeshes turns it into a detailed
 * airframe, a coarse one for far off and a separate propeller. The part functions append to one
 * MeshBuilder in unscaled units, with the nose towards +z and y up, and the builder's transform
 * applies the scale. Colour and transform stay in force until they are set again, so the order of
 * calls matters. Each finished mesh is built on first request and shared from then on.
 */
#include "content/air/air_models.hpp"

#include <cmath>

#include "content/meshes/mesh_builder.hpp"

namespace tf::content {

namespace airframe_parts {

using meshes::hullRing;
using meshes::MeshBuilder;
using meshes::Section;

const Colour kWood = Colour::rgba8(120, 78, 44, 255);
const Colour kDarkWood = Colour::rgba8(82, 52, 30, 255);
const Colour kBlack = Colour::rgba8(22, 22, 24, 255);
const Colour kWhite = Colour::rgba8(236, 232, 222, 255);
const Colour kLeather = Colour::rgba8(70, 44, 28, 255);
const Colour kRubber = Colour::rgba8(34, 32, 30, 255);
const Colour kWire = Colour::rgba8(60, 60, 62, 255);

// The iron cross of the enemy's air service: black on a white square, flat on a surface
// facing `normal` (+y or -y for the wings, +x or -x for the rudder).
void cross(MeshBuilder& b, const Vec3& centre, double size, int axis, double side) {
    // The thickness of each slab along the facing axis.
    const double t = 0.012;
    // Lays one thin slab, `off` out from the surface. For axis 1 across1 runs along x and across2
    // along z; for axis 0 they run along y and z.
    auto flat = [&](double across1, double across2, double off) {
        Vec3 s(across1, across2, across2);
        if (axis == 1) s = {across1, t, across2};
        if (axis == 0) s = {t, across1, across2};
        Vec3 c = centre;
        if (axis == 1) c.y += side * off;
        if (axis == 0) c.x += side * off;
        b.box(c, s);
    };
    b.setColour(kWhite);
    // At 0.004 out the white slab reaches from -0.002 to 0.010, so its back is sunk in the surface
    // and leaves no gap.
    flat(size, size, 0.004);
    b.setColour(kBlack);
    // The black bars reach out to 0.018, which is 0.008 beyond the white, so the two colours never
    // share a plane and flicker. The bars do share one with each other where they cross, but there
    // both are black.
    flat(size * 0.8, size * 0.26, 0.012);
    flat(size * 0.26, size * 0.8, 0.012);
}

void fuselage(MeshBuilder& b, const AircraftShape& s) {
    // The loft starts 0.08 behind noseZ, which leaves room for the cowling or the radiator in
    // front. For the two-seater it runs from z = 1.17 back to 1.25 - 3.0 = -1.75.
    const double nose = s.noseZ - 0.08, tail = s.noseZ - s.length;
    const double w = s.bodyWidth / 2, h = s.bodyHeight / 2;
    b.setColour(s.linen);
    // Flat-sided, as a wire-braced box girder under its linen is.
    const int ring = 8;
    // The stations run from nose to tail as fractions of the length: full width at 18 percent,
    // half of it at 70, and nearly a point at the end.
    std::vector<Section> stations{
        {nose, hullRing(w * 0.85, h * 0.85, 0.0, ring)},
        {nose - s.length * 0.18, hullRing(w, h, 0.0, ring)},
        {nose - s.length * 0.42, hullRing(w, h * 0.95, 0.02, ring)},
        {nose - s.length * 0.7, hullRing(w * 0.5, h * 0.55, 0.05, ring)},
        {tail, hullRing(w * 0.08, h * 0.12, 0.08, ring)},
    };
    b.loft(stations, false);
    // The engine's cowling and what sticks out of it.
    b.setColour(s.metal);
    if (s.rotary) {
        // Wider than the body's height, so the ring encloses the front of the loft: with
        // bodyHeight 0.46 the radius is 0.23 x 1.08, about 0.248.
        b.cylinder({0, 0, s.noseZ - 0.3}, {0, 0, s.noseZ - 0.02}, h * 1.08, 16);
        b.setColour(kBlack);
        // The black disc ends 0.01 ahead of the cowling's front face; level with it or behind it,
        // the disc would be hidden or would flicker.
        b.cylinder({0, 0, s.noseZ - 0.03}, {0, 0, s.noseZ - 0.01}, h * 0.7, 16);
    } else {
        b.box({0, 0, nose - 0.2}, {w * 1.9, h * 1.6, 0.42});
        // The six cylinders' heads above the cowling, the radiator across the nose.
        b.setColour(kDarkWood);
        b.setColour(Colour::rgba8(96, 98, 100, 255));
        b.box({0, h * 0.95, nose - 0.25}, {w * 0.6, h * 0.35, 0.38});
        b.setColour(Colour::rgba8(58, 60, 58, 255));
        b.box({0, 0, s.noseZ - 0.06}, {w * 1.7, h * 1.5, 0.06});
        b.setColour(kBlack);
        b.cylinder({w * 0.95, h * 0.7, nose - 0.32}, {w * 0.95, h * 1.5, nose - 0.4}, 0.03, 6);
    }
    // Cockpits: the rims and the crew's leather helmets.
    for (int seat = 0; seat < s.seats; ++seat) {
        // The first seat lies 36 percent of the length behind the nose and each further one 14
        // percent more: for the two-seater z = 1.17 - 1.08 = 0.09, then -0.33.
        const double z = nose - s.length * (0.36 + 0.14 * seat);
        b.setColour(kLeather);
        // The rim starts at 0.9 of the half height, inside the body, so no gap shows beneath it.
        b.cylinder({0, h * 0.9, z}, {0, h * 1.02, z}, w * 0.75, 10);
        b.setColour(kLeather);
        b.cylinder({0, h * 1.0, z}, {0, h * 1.0 + 0.16, z}, 0.075, 8);
    }
}

void wings(MeshBuilder& b, const AircraftShape& s) {
    const double h = s.bodyHeight / 2;
    // The gap is counted from the top of the body and only in part: for the two-seater the upper
    // wing lies at 0.25 + 0.385 = 0.635 and the lower at about -0.21. airframeFar repeats these
    // expressions, so a change here belongs there too, or the wings jump when the meshes are
    // swapped.
    const double upperY = h + s.gap * 0.55, lowerY = -h * 0.85;
    const double wingZ = s.noseZ - s.length * 0.3;
    // A positive stagger sets the upper wing forward of the lower one, and the struts lean with
    // it.
    const double upperZ = wingZ + s.stagger;
    const double thick = 0.06;
    b.setColour(s.linen);
    b.box({0, upperY, upperZ}, {s.span, thick, s.chord});
    // The lower wing in two halves on the fuselage's sides.
    const double half = s.lowerSpan / 2;
    // Each half reaches from the body's side to the tip. With lowerSpan 3.9 and bodyWidth 0.42
    // that is x = 0.21 to 1.95: the centre is the mean of the two and the size their difference.
    b.box({-(half + s.bodyWidth / 2) / 2, lowerY, wingZ}, {half - s.bodyWidth / 2, thick, s.chord});
    b.box({(half + s.bodyWidth / 2) / 2, lowerY, wingZ}, {half - s.bodyWidth / 2, thick, s.chord});
    // Interplane and cabane struts, fore and aft spars.
    b.setColour(kWood);
    const double spars[2] = {s.chord * 0.3, -s.chord * 0.3};
    for (double side : {-1.0, 1.0}) {
        // 0.4 of the whole lower span is 80 percent of the way to the tip, so the outer struts
        // stand on the shorter, lower wing: x = 1.56 of 1.95.
        const double x = side * s.lowerSpan * 0.4;
        for (double dz : spars) {
            b.cylinder({x, lowerY, wingZ + dz}, {x, upperY, upperZ + dz}, 0.022, 6, false);
            // The short inner struts start at the top of the body, not at the lower wing, and
            // carry the middle of the upper wing.
            b.cylinder({side * s.bodyWidth * 0.35, h, wingZ + dz * 0.8 + 0.05},
                       {side * s.bodyWidth * 0.3, upperY, upperZ + dz * 0.8}, 0.018, 6, false);
        }
        // The bracing wires, crossed in the bay.
        b.setColour(kWire);
        b.cylinder({x, lowerY, wingZ}, {side * s.bodyWidth * 0.5, upperY, upperZ}, 0.006, 3, false);
        b.cylinder({x, upperY, upperZ}, {side * s.bodyWidth * 0.5, lowerY, wingZ}, 0.006, 3, false);
        b.setColour(kWood);
        // The crosses near the tips, above the upper wing and under the lower.
        cross(b, {side * s.span * 0.36, upperY + thick / 2, upperZ}, s.chord * 0.8, 1, 1);
        cross(b, {side * s.lowerSpan * 0.36, lowerY - thick / 2, wingZ}, s.chord * 0.8, 1, -1);
    }
}

void tail(MeshBuilder& b, const AircraftShape& s) {
    // The end of the body; all the tail's parts are placed from it, so they follow when the length
    // or noseZ changes.
    const double tz = s.noseZ - s.length;
    b.setColour(s.linen);
    b.box({0, 0.08, tz + 0.28}, {s.span * 0.32, 0.03, 0.42});
    // The elevators reach forward to tz + 0.09 and the tailplane back to tz + 0.07, an overlap of
    // 0.02 that leaves no slit. The rudder overlaps the fin by the same amount.
    b.box({0, 0.08, tz + 0.03}, {s.span * 0.3, 0.025, 0.12});  // the elevators
    b.box({0, 0.26, tz + 0.2}, {0.025, 0.36, 0.3});            // the fin
    b.box({0, 0.2, tz - 0.02}, {0.02, 0.5, 0.18});             // the rudder
    cross(b, {0, 0.24, tz + 0.01}, 0.16, 0, 1);
    cross(b, {0, 0.24, tz + 0.01}, 0.16, 0, -1);
    // cross() leaves the builder black, so the skid needs its colour set again.
    b.setColour(kWood);
    b.cylinder({0, 0.02, tz + 0.15}, {0, -0.14, tz + 0.22}, 0.02, 5);  // the tail skid
}

void undercarriage(MeshBuilder& b, const AircraftShape& s) {
    const double h = s.bodyHeight / 2;
    const double z = s.noseZ - s.length * 0.2;
    // The wheels have a radius of 0.17, so they touch the ground 0.59 below the body's underside:
    // y = -0.84 for the two-seater, or -1.26 once scaled.
    const double axleY = -h - 0.42;
    b.setColour(kWood);
    for (double side : {-1.0, 1.0}) {
        const Vec3 hub{side * s.bodyWidth * 0.75, axleY, z};
        // Two legs, from ahead of the wheel and from behind it, meet at the hub in a V.
        b.cylinder({side * s.bodyWidth * 0.35, -h, z + 0.22}, hub, 0.02, 5, false);
        b.cylinder({side * s.bodyWidth * 0.35, -h, z - 0.3}, hub, 0.02, 5, false);
        b.setColour(kRubber);
        b.cylinder(hub + Vec3(side * 0.02, 0, 0), hub + Vec3(side * 0.1, 0, 0), 0.17, 14);
        b.setColour(kWhite);
        // The pale disc stands 0.005 outside the tyre's face, enough to be seen without flickering
        // against it.
        b.cylinder(hub + Vec3(side * 0.1, 0, 0), hub + Vec3(side * 0.105, 0, 0), 0.1, 10);
        // The other side's legs come next and take whatever colour is set.
        b.setColour(kWood);
    }
    b.setColour(s.metal);
    b.cylinder({-s.bodyWidth * 0.75, axleY, z}, {s.bodyWidth * 0.75, axleY, z}, 0.018, 5);
}

// Turns the shape's units into the scene's: at scale 1.5 the two-seater's span of 4.4 becomes 6.6.
Mat4 scaled(const AircraftShape& s) {
    return glm::scale(Mat4(1.0), Vec3(s.scale));
}

std::shared_ptr<const Mesh> airframe(const AircraftShape& s, const char* name) {
    MeshBuilder b;
    // Has to come before the parts, which give their sizes unscaled.
    b.setTransform(scaled(s));
    fuselage(b, s);
    wings(b, s);
    tail(b, s);
    undercarriage(b, s);
    return b.build(name);
}

// Seen from far off: the body, the two wings and the tail as plain slabs.
std::shared_ptr<const Mesh> airframeFar(const AircraftShape& s, const char* name) {
    // Uses the same proportions and the same scale as the detailed airframe, so the outline holds
    // when one replaces the other. Struts, wheels, crosses and engine are left out, and the
    // tailplane and elevators become one slab, as do the fin and rudder.
    MeshBuilder b;
    b.setTransform(scaled(s));
    const double h = s.bodyHeight / 2;
    b.setColour(s.linen);
    b.box({0, 0.02, s.noseZ - s.length / 2}, {s.bodyWidth * 0.8, s.bodyHeight, s.length});
    const double wingZ = s.noseZ - s.length * 0.3;
    b.box({0, h + s.gap * 0.55, wingZ + s.stagger}, {s.span, 0.05, s.chord});
    b.box({0, -h * 0.85, wingZ}, {s.lowerSpan, 0.05, s.chord});
    b.box({0, 0.08, s.noseZ - s.length + 0.2}, {s.span * 0.32, 0.03, 0.45});
    b.box({0, 0.24, s.noseZ - s.length + 0.1}, {0.03, 0.45, 0.4});
    return b.build(name);
}

// Built flat around its own origin, facing along z, and not at noseZ, so it can be spun about z
// and put in place apart from the airframe. The radius is unscaled: 0.6 at scale 1.5 gives blades
// of 0.9.
std::shared_ptr<const Mesh> propeller(double radius, double scale, const char* name) {
    MeshBuilder b;
    const Mat4 size = glm::scale(Mat4(1.0), Vec3(scale));
    b.setColour(kWood);
    for (double side : {-1.0, 1.0}) {
        // A blade broadest two thirds out, its face turned to the air.
        b.setTransform(size * glm::rotate(Mat4(1.0), side * 0.35, Vec3(0, 1, 0)));
        b.box({0, side * radius * 0.5, 0}, {radius * 0.14, radius, 0.025});
        b.setTransform(size);
        b.setTransform(size * glm::rotate(Mat4(1.0), side * 0.3, Vec3(0, 1, 0)));
        // The broad part covers 0.51 to 0.93 of the radius (0.72 plus or minus 0.21), over the
        // narrow blade that runs from the hub to the tip.
        b.box({0, side * radius * 0.72, 0}, {radius * 0.2, radius * 0.42, 0.022});
        b.setTransform(size);
    }
    b.setColour(Colour::rgba8(150, 150, 150, 255));
    b.cylinder({0, 0, -0.03}, {0, 0, 0.05}, radius * 0.1, 10);
    return b.build(name);
}

AircraftMeshes makeMeshes(const AircraftShape& s, const char* name) {
    const std::string n(name);
    return {airframe(s, name), airframeFar(s, (n + "Far").c_str()),
            propeller(s.rotary ? 0.5 : 0.6, s.scale, (n + "Propeller").c_str())};
}

}  // namespace airframe_parts

// Sizes are before scaling: 3.0 long and 4.4 across become 4.5 and 6.6. The initialisers have to
// stay in the order in which the struct declares its fields.
const AircraftShape& reconnaissanceShape() {
    // Doped linen gone buff, a grey engine: a two-seater of the army's air service.
    static const AircraftShape s{.length = 3.0,
                                 .span = 4.4,
                                 .lowerSpan = 3.9,
                                 .chord = 0.62,
                                 .gap = 0.7,
                                 .stagger = 0.12,
                                 .noseZ = 1.25,
                                 .bodyWidth = 0.42,
                                 .bodyHeight = 0.5,
                                 .rotary = false,
                                 .seats = 2,
                                 .linen = Colour::rgba8(206, 190, 150, 255),
                                 .body = Colour::rgba8(206, 190, 150, 255),
                                 .metal = Colour::rgba8(132, 134, 136, 255),
                                 .scale = 1.5};
    return s;
}

// Scaled, this one is 3.6 long and 5.25 across; `rotary` also gives it the smaller propeller in
// makeMeshes.
const AircraftShape& scoutShape() {
    // Smaller, with a round cowling and pale grey-green linen.
    static const AircraftShape s{.length = 2.4,
                                 .span = 3.5,
                                 .lowerSpan = 3.2,
                                 .chord = 0.5,
                                 .gap = 0.6,
                                 .stagger = 0.15,
                                 .noseZ = 1.05,
                                 .bodyWidth = 0.38,
                                 .bodyHeight = 0.46,
                                 .rotary = true,
                                 .seats = 1,
                                 .linen = Colour::rgba8(176, 184, 160, 255),
                                 .body = Colour::rgba8(176, 184, 160, 255),
                                 .metal = Colour::rgba8(168, 162, 140, 255),
                                 .scale = 1.5};
    return s;
}

// Built on the first call; later calls return a reference to the same meshes, valid until the
// program ends.
const AircraftMeshes& reconnaissanceMeshes() {
    static const AircraftMeshes m =
        airframe_parts::makeMeshes(reconnaissanceShape(), "reconnaissanceBiplane");
    return m;
}

const AircraftMeshes& scoutMeshes() {
    static const AircraftMeshes m = airframe_parts::makeMeshes(scoutShape(), "scoutBiplane");
    return m;
}

const std::shared_ptr<const Mesh>& balloonMesh() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        meshes::MeshBuilder b;
        const double r = kBalloonRadius;
        // The envelope: rubberised silk in bands, lofted pole to pole along y.
        b.setTransform(glm::rotate(Mat4(1.0), -kPi / 2, Vec3(1, 0, 0)));
        const int bands = 9;
        // One loft for each band, as each has a single colour. With nine bands the first and the
        // last are both the darker one, which the filling neck below repeats.
        for (int i = 0; i < bands; ++i) {
            b.setColour(i % 2 ? Colour::rgba8(214, 196, 140, 255)
                              : Colour::rgba8(190, 160, 96, 255));
            std::vector<meshes::Section> band;
            for (int k = 0; k <= 2; ++k) {
                // A band covers 20 degrees in three rings 10 degrees apart; its last ring is the
                // next band's first, so the envelope closes without gaps.
                const double a = kPi * (i + k / 2.0) / bands;  // 0 at the top
                // At the poles the sine is 0 or close to it, and the floor of 0.05 keeps those
                // rings from shrinking to a point.
                const double rr = std::max(0.05, r * std::sin(a));
                band.push_back({r * std::cos(a), meshes::hullRing(rr, rr, 0, 24)});
            }
            b.loft(band, true);
        }
        // What follows is written with y up, so the quarter turn has to be taken off first.
        b.resetTransform();
        // The valve on top, the filling neck below.
        b.setColour(airframe_parts::kDarkWood);
        b.cylinder({0, r - 0.05, 0}, {0, r + 0.1, 0}, 0.22, 12);
        b.setColour(Colour::rgba8(190, 160, 96, 255));
        b.cylinder({0, -r + 0.1, 0}, {0, -r - 0.6, 0}, 0.2, 10);
        // The net over the lower half, gathered at the load ring.
        const double ringY = -r - 1.2;
        b.setColour(airframe_parts::kWire);
        const int meridians = 12;
        for (int m = 0; m < meridians; ++m) {
            const double phi = 2 * kPi * m / meridians;
            Vec3 last;
            for (int k = 0; k <= 6; ++k) {
                // Runs from 63 to 171 degrees, measured from the top, in six steps of 18; the
                // factor 1.01 below lifts the knots just off the envelope.
                const double a = kPi * (0.35 + 0.6 * k / 6.0);
                const Vec3 p(r * 1.01 * std::sin(a) * std::cos(phi), r * 1.01 * std::cos(a),
                             r * 1.01 * std::sin(a) * std::sin(phi));
                // The first point only starts the line, since `last` holds nothing usable before
                // it.
                if (k > 0) b.cylinder(last, p, 0.025, 4, false);
                last = p;
            }
            // From its lowest knot each line runs straight to the load ring, 0.45 from the axis.
            b.cylinder(last, {0.45 * std::cos(phi), ringY, 0.45 * std::sin(phi)}, 0.02, 4, false);
        }
        b.setColour(airframe_parts::kWood);
        for (int m = 0; m < meridians; ++m) {
            // The ring's corners use the same angles as the net, so every line ends on one; at m =
            // 11 the second angle is a full turn and closes the ring.
            const double a0 = 2 * kPi * m / meridians, a1 = 2 * kPi * (m + 1) / meridians;
            b.cylinder({0.45 * std::cos(a0), ringY, 0.45 * std::sin(a0)},
                       {0.45 * std::cos(a1), ringY, 0.45 * std::sin(a1)}, 0.04, 5, false);
        }
        // The basket on its four ropes, sandbags hung on its rim.
        const double top = -kBasketDrop + 0.7;
        b.setColour(airframe_parts::kWire);
        for (double x : {-0.35, 0.35})
            for (double z : {-0.35, 0.35})
                b.cylinder({x * 1.2, ringY, z * 1.2}, {x, top, z}, 0.02, 4, false);
        b.setColour(Colour::rgba8(150, 112, 62, 255));
        b.box({0, -kBasketDrop + 0.35, 0}, {0.8, 0.7, 0.8});
        b.setColour(Colour::rgba8(112, 80, 44, 255));
        b.box({0, top, 0}, {0.86, 0.06, 0.86});
        b.setColour(Colour::rgba8(170, 150, 110, 255));
        // The bags reach from 0.39 to 0.49 while the basket's wall stands at 0.4, so they sit
        // slightly in it and do not float beside it.
        for (double x : {-0.44, 0.44}) b.box({x, top - 0.2, 0.1}, {0.1, 0.22, 0.14});
        b.setColour(airframe_parts::kLeather);
        b.cylinder({0.15, top, -0.1}, {0.15, top + 0.22, -0.1}, 0.08, 8);
        return b.build("balloon");
    }();
    return mesh;
}

}  // namespace tf::content
