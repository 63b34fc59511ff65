/*
 * Turns a HullForm's few measurements into lofted geometry and adds the parts that stand on it.
 * The form's curves give deck, keel, breadth and section shape at a station t; hullSection samples
 * them into rings that buildHull lofts from stem to stern, and deckPlanks, island and turtleBack
 * sample the same curves so they follow the hull. A Detail from detailOf sets how many rings and
 * points are spent. The builder keeps colour, transform and waterline between calls, so spar draws
 * in whatever colour is current, and parts that change the transform or waterline put it back.
 */
#include "content/ship_models/hull_form.hpp"

#include <algorithm>
#include <cmath>

namespace tf::content::shipmodels {

namespace {

using meshes::MeshBuilder;
using meshes::Section;

// Stations bunched towards the ends, where the hull's lines change fastest.
std::vector<double> stationsBetween(double t0, double t1, int n) {
    // n intervals give n + 1 stations, both ends included. From 0 to 1 with n = 28 the first step
    // is about 0.003 and the middle ones about 0.056.
    std::vector<double> ts;
    for (int i = 0; i <= n; ++i) {
        const double s = 0.5 - 0.5 * std::cos(kPi * i / n);
        ts.push_back(t0 + (t1 - t0) * s);
    }
    return ts;
}

// Even steps in proportion to the part's share of the hull: 28 stations over 0.40 to 0.60 give
// 6.72, so 7. The floor of 1 keeps a very short part at two rings and its callers from dividing by
// zero.
int stepsFor(const Detail& d, double t0, double t1) {
    return std::max(1, static_cast<int>(std::ceil(d.stations * (t1 - t0) * 1.2)));
}

// A ring running anticlockwise (keel, starboard side up, deck, port side down).
std::vector<Vec2> hullSection(const HullForm& f, double t, const Detail& d) {
    const double k = f.keelAt(t), h = f.deckAt(t);
    // Shares of the height from keel to deck. They start at i = 1 because the keel point is added
    // once, on the centreline, when the ring is closed.
    std::vector<double> etas;
    for (int i = 1; i <= d.sidePoints; ++i)
        etas.push_back(0.5 - 0.5 * std::cos(kPi * i / d.sidePoints));
    // Two points close about the top of the red keep its edge sharp at every station.
    const double line = f.waterline + f.boot;
    // Clamped rather than dropped where the keel rises past the line, so every station of a hull
    // yields the same number of points.
    for (double dy : {-0.02, 0.02}) etas.push_back(std::clamp((line + dy - k) / (h - k), 0.0, 1.0));
    std::sort(etas.begin(), etas.end());
    std::vector<Vec2> side;
    for (double e : etas) {
        const double y = k + e * (h - k);
        side.push_back({f.halfWidthAt(t, y), y});
    }
    const double xh = side.back().x;
    if (f.bulwark > 0 && d.bulwarks) {
        // The bulwark is 0.06 thick, but where the deck edge is under 0.12 from the centreline
        // half of it is used, so the inner face never crosses to the other side.
        const double inner = std::max(xh - 0.06, xh * 0.5);
        side.push_back({xh, h + f.bulwark});
        side.push_back({inner, h + f.bulwark});
        side.push_back({inner, h});
    }
    std::vector<Vec2> ring;
    ring.push_back({0, k});
    for (const Vec2& p : side) ring.push_back(p);
    ring.push_back({0, h});
    for (auto it = side.rbegin(); it != side.rend(); ++it) ring.push_back({-it->x, it->y});
    return ring;
}

// A closed box-section body through rings of four points: flat faces, sharp edges.
void slab(MeshBuilder& b, const std::vector<Section>& sections) {
    b.loft(sections, false);
}

}  // namespace

// Any level other than 0 or 1, negatives included, gets the coarsest detail. Bulwarks and fittings
// exist only at level 0.
Detail detailOf(int level) {
    switch (level) {
        case 0:
            return {28, 10, 12, true, true, true};
        case 1:
            return {12, 5, 8, false, true, false};
        default:
            return {6, 3, 5, false, false, false};
    }
}

double HullForm::halfWidth(double t) const {
    t = std::clamp(t, 0.0, 1.0);
    double fore = 1, aft = 1;
    if (t < entrance) {
        const double u = t / entrance;
        // A parabola from 0 at the stem to 1 where the entrance ends, meeting the midbody without
        // a corner: halfway along the entrance it is already 0.75.
        fore = 1 - (1 - u) * (1 - u);
    }
    if (t > 1 - run) {
        const double u = (t - (1 - run)) / run;
        aft = 1 - (1 - sternWidth) * u * u;
    }
    // The smaller factor wins if entrance and run overlap. The floor leaves the stem a sliver of
    // width, about 0.04 for a beam of 6.6, so the end section does not collapse to a line.
    return beam / 2 * std::max(0.012, std::min(fore, aft));
}

double HullForm::deckAt(double t) const {
    const double fore = std::max(0.0, 1 - t / 0.45);
    const double aft = std::max(0.0, (t - 0.55) / 0.45);
    return deck + sheerFore * fore * fore + sheerAft * aft * aft;
}

// Must stay below deckAt at every station, because hullSection and halfWidthAt divide by the
// height between them.
double HullForm::keelAt(double t) const {
    const double base = waterline - draught;
    double k = base;
    if (t < 0.035) {
        const double u = 1 - t / 0.035;
        k = base + draught * 0.3 * u * u;  // the forefoot rounds up into the stem
    }
    if (t > 1 - counter) {
        const double u = (t - (1 - counter)) / counter;
        // Climbs from the keel line to sternKeel above the waterline at t = 1: with waterline 0.3,
        // draught 2.6 and sternKeel 0.35, from -2.3 to 0.65.
        k = base + (waterline + sternKeel - base) * std::pow(u, 1.6);
    }
    return k;
}

// Blends from a sharp 1.25 at the stem to `fullness` amidships. The stern keeps a little body: a
// fullness of 7 ends at about 1.58.
double HullForm::exponentAt(double t) const {
    double fore = 1, aft = 1;
    if (t < entrance) fore = std::sin(kPi / 2 * t / entrance);
    if (t > 1 - run) {
        const double u = (t - (1 - run)) / run;
        aft = 1 - u * u * 0.85;
    }
    return 1.25 + (fullness - 1.25) * std::pow(std::min(fore, aft), 1.5);
}

double HullForm::halfWidthAt(double t, double y) const {
    const double k = keelAt(t), h = deckAt(t);
    // The small tolerance keeps rounding in a caller's height from turning the deck edge into zero
    // width.
    if (y < k - 1e-9 || y > h + 1e-9) return 0;
    const double e = std::clamp((y - k) / (h - k), 0.0, 1.0);
    const double m = exponentAt(t);
    // A superellipse, zero at the keel and full breadth at the deck. A tenth of the way up,
    // exponent 7 already gives 91% of the breadth but 1.25 only 19%, which makes the boxy midship
    // and the V-shaped bow.
    double x = halfWidth(t) * std::pow(std::max(0.0, 1 - std::pow(1 - e, m)), 1 / m);
    if (tumble > 0 && y > waterline) x *= 1 - tumble * (y - waterline) / (h - waterline);
    return x;
}

void buildHull(MeshBuilder& b, const HullForm& f, const Detail& d) {
    std::vector<Section> sections;
    for (double t : stationsBetween(0, 1, d.stations))
        sections.push_back({f.zOf(t), hullSection(f, t, d)});
    b.setColour(f.topside);
    // Has to be set before the loft and cleared after it, or later parts on the same builder would
    // be built with the hull's waterline still in force.
    b.setWaterline(f.waterline + f.boot, f.bottom);
    b.loft(sections);
    b.clearWaterline();
}

void deckPlanks(MeshBuilder& b, const HullForm& f, double t0, double t1, double lift, double inset,
                Colour c, const Detail& d) {
    std::vector<Section> sections;
    const int n = stepsFor(d, t0, t1);
    for (int i = 0; i <= n; ++i) {
        const double t = t0 + (t1 - t0) * i / n;
        // The floor stops the two edges from crossing near the stem, where the inset can exceed
        // the half-width.
        const double x = std::max(0.02, f.halfWidth(t) - inset);
        const double y = f.deckAt(t) + lift;
        sections.push_back(
            {f.zOf(t), {{x, y + 0.02}, {-x, y + 0.02}, {-x, y - 0.03}, {x, y - 0.03}}});
    }
    b.setColour(c);
    slab(b, sections);
}

void island(MeshBuilder& b, const HullForm& f, double t0, double t1, double height, double inset,
            Colour c, const Detail& d, double base) {
    std::vector<Section> sections;
    const int n = stepsFor(d, t0, t1);
    for (int i = 0; i <= n; ++i) {
        const double t = t0 + (t1 - t0) * i / n;
        const double h = f.deckAt(t);
        // Measured with halfWidthAt so that tumble is followed, and set 0.02 outside the hull so a
        // flush side does not share its surface.
        const double x = std::max(0.03, f.halfWidthAt(t, h) + 0.02 - inset);
        // `height` counts from the deck, not from `base`, so a raised house needs its floor height
        // added in. The foot is sunk 0.05 to leave no gap below.
        sections.push_back(
            {f.zOf(t),
             {{x, h + base - 0.05}, {x, h + height}, {-x, h + height}, {-x, h + base - 0.05}}});
    }
    b.setColour(c);
    slab(b, sections);
}

void turtleBack(MeshBuilder& b, const HullForm& f, double t1, double height, Colour c,
                const Detail& d) {
    std::vector<Section> sections;
    const int n = std::max(3, stepsFor(d, 0, t1) + 2);
    const int arc = std::max(3, d.sidePoints);
    for (int i = 0; i <= n; ++i) {
        const double t = 0.004 + (t1 - 0.004) * i / n;
        const double h = f.deckAt(t);
        const double x = std::max(0.03, f.halfWidthAt(t, h) + 0.02);
        // Low at the stem, full height where it ends before the bridge.
        const double rise = height * (0.35 + 0.65 * std::sqrt(static_cast<double>(i) / n));
        std::vector<Vec2> ring{{x, h - 0.05}};
        // Half an ellipse from the starboard edge over to port; the extra point at each end
        // carries the side just below the deck.
        for (int k = 0; k <= arc; ++k) {
            const double a = kPi * k / arc;
            ring.push_back({x * std::cos(a), h + rise * std::sin(a)});
        }
        ring.push_back({-x, h - 0.05});
        sections.push_back({f.zOf(t), ring});
    }
    b.setColour(c);
    b.loft(sections, true);
}

Vec3 funnel(MeshBuilder& b, double x, double z, double baseY, double height, double radius,
            double rake, Colour colour, double band, Colour bandColour, const Detail& d,
            double flatten) {
    Mat4 m = glm::translate(Mat4(1.0), Vec3(x, baseY, z));
    Mat4 shear(1.0);
    shear[1][2] = rake;  // the funnel's height carries it aft
    // Applied right to left: squeeze, then shear, then move into place. The shear adds rake * y to
    // z, so the foot, at y = 0, stays where it was put.
    m = m * shear * glm::scale(Mat4(1.0), Vec3(flatten, 1, 1));
    b.setTransform(m);
    b.setColour(colour);
    b.cylinder({0, 0, 0}, {0, height - band, 0}, radius, d.round, true);
    b.setColour(bandColour);
    b.cylinder({0, height - band, 0}, {0, height, 0}, radius * 1.03, d.round, true);
    if (d.fittings) {
        // The steam pipe up its after side.
        b.setColour(colour);
        b.cylinder({0, 0.2, radius * 1.08}, {0, height + 0.25, radius * 1.08}, radius * 0.09, 4,
                   true);
    }
    b.resetTransform();
    // The shear worked out by hand for the mouth's centre, in the ship's frame: height 6.7 and
    // rake 0.1 put it 0.67 abaft the foot.
    return {x, baseY + height, z + rake * height};
}

Vec3 mast(MeshBuilder& b, const Vec3& base, double height, double radius, Colour c,
          const Detail& d) {
    b.setColour(c);
    const int seg = std::max(4, d.round / 2);
    b.cylinder(base, base + Vec3(0, height * 0.7, 0), radius, seg, true);
    // The topmast starts below the head of the lower mast, so the two overlap between 65% and 70%
    // of the height and the crosstrees sit within that overlap.
    b.cylinder(base + Vec3(0, height * 0.65, 0), base + Vec3(0, height, 0), radius * 0.55, seg,
               true);
    if (d.fittings) {
        // Crosstrees where the topmast is stepped.
        b.box(base + Vec3(0, height * 0.68, 0), {radius * 9, radius * 0.8, radius * 1.6});
    }
    return base + Vec3(0, height, 0);
}

void spar(MeshBuilder& b, const Vec3& a, const Vec3& c, double radius, int segments) {
    b.cylinder(a, c, radius, segments, true);
}

void lifeboat(MeshBuilder& b, const Vec3& centre, double length, Colour c, const Detail& d) {
    b.setColour(c);
    const double w = length * 0.16, h = length * 0.12;
    if (!d.fittings) {
        b.box(centre, {w * 2, h, length});
        return;
    }
    std::vector<Section> sections;
    for (int i = 0; i <= 4; ++i) {
        const double t = i / 4.0;
        // The floor keeps bow and stern from closing to a point: their half-width is about 0.28 of
        // that amidships.
        const double s = std::max(0.08, std::sin(kPi * t));
        const double hw = w * std::sqrt(s);
        const double z = centre.z - length / 2 + t * length;
        sections.push_back({z,
                            {{0, centre.y - h / 2},
                             {hw * 0.7, centre.y - h * 0.3},
                             {hw, centre.y + h / 2},
                             {-hw, centre.y + h / 2},
                             {-hw * 0.7, centre.y - h * 0.3}}});
    }
    // Built about x = 0, then moved across.
    b.setTransform(glm::translate(Mat4(1.0), Vec3(centre.x, 0, 0)));
    // Only x is left to the transform, since the sections already carry the boat's y and z.
    b.loft(sections, false);
    b.resetTransform();
}

void ventilator(MeshBuilder& b, const Vec3& base, double height, double radius, double facingYaw,
                Colour outside, const Detail& d) {
    b.setColour(outside);
    b.cylinder(base, base + Vec3(0, height, 0), radius, 6, true);
    if (!d.fittings) return;
    // Yaw 0 faces the stern (+z), 180 the bow.
    const double a = facingYaw * kDegToRad;
    const Vec3 dir(std::sin(a), 0, std::cos(a));
    const Vec3 top = base + Vec3(0, height, 0);
    b.cylinder(top - dir * radius * 0.4, top + dir * radius * 1.1 + Vec3(0, radius * 0.5, 0),
               radius * 1.5, 6, true);
}

std::shared_ptr<const Mesh> propellerMesh(double radius, int blades, Colour c, int level) {
    MeshBuilder b;
    if (level >= 2) return b.build("shipPropellerHidden");  // under water and far: nothing
    b.setColour(c);
    b.cylinder({0, 0, -radius * 0.25}, {0, 0, radius * 0.25}, radius * 0.2, level == 0 ? 8 : 5);
    for (int i = 0; i < blades; ++i) {
        const double a = 2 * kPi * i / blades;
        Mat4 m = glm::rotate(Mat4(1.0), a, Vec3(0, 0, 1));
        // The twist about the blade's own length acts before the turn about the shaft, so all
        // blades get the same pitch.
        m = glm::rotate(m, 0.55, Vec3(0, 1, 0));
        b.setTransform(m);
        // Reaches from 0.18 to 0.98 of the radius: the root is buried in the hub and the tip stays
        // within the stated radius.
        b.box({0, radius * 0.58, 0}, {radius * 0.55, radius * 0.8, radius * 0.06});
        b.resetTransform();
    }
    return b.build(level == 0 ? "shipPropeller" : "shipPropellerFar");
}

}  // namespace tf::content::shipmodels
