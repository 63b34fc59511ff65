// The two cargo ships: three-island steamers of the North Sea and Baltic trade, black hulls,
// white midship houses, buff funnels with black tops, masts with derricks over the hatches.
#include <algorithm>

#include "content/ship_models/ship_parts.hpp"

namespace tf::content::shipmodels {

namespace {

using meshes::MeshBuilder;
using namespace palette;

// Stations bound it lengthwise. `height` is the house's own, so its roof is at lift + height above
// the deck line, which is the lift of a house stacked on top.
struct House {
    double t0, t1;
    double inset;  // from the ship's side
    double lift;   // its floor above the deck line
    double height;
    Colour colour;
};

// `lift` is the height of the foot above the deck line, normally the roof of the house under it,
// and the mouth ends at lift + height.
struct Funnel {
    double t, lift, height, radius;
};

// Stepped on the main deck itself, so its station belongs in a well deck, not on an island.
struct Mast {
    double t, height;
};

// Everything that differs between the two ships. Positions along the ship are stations from 0 at
// the stem to 1 at the stern, and lifts count from the deck line there. The island bounds must
// rise from forecastleEnd to poopStart, as the well decks fill the gaps between them. At least one
// house and one mast are needed.
struct Merchant {
    std::string name;
    HullForm form;
    double islandHeight;
    double forecastleEnd, bridgeStart, bridgeEnd, poopStart;
    std::vector<House> houses;
    double bridgeT, bridgeLift;  // the open bridge across the ship, on the wheelhouse roof
    std::vector<Funnel> funnels;
    std::vector<Mast> masts;
    std::vector<double> samsonPosts;  // pairs of derrick posts beside the hatches
    std::vector<double> hatches;
    std::vector<double> boats;  // one each side at every station listed
    double boatLift;
    std::vector<double> screwX;
    std::vector<Vec3> fires;  // (t, x, lift)
};

// `raise` is the angle above the horizontal in radians and `towardsZ` is -1 for the bow or 1 for
// the stern. Length 6.5 at 0.6 reaches about 5.4 along the ship and 3.7 up. Leaves the mast colour
// set on the builder.
void derrick(MeshBuilder& b, const Vec3& heel, double length, double towardsZ, double raise) {
    const Vec3 end = heel + Vec3(0, length * std::sin(raise), towardsZ * length * std::cos(raise));
    b.setColour(kMastBuff);
    spar(b, heel, end, 0.07, 4);
}

// Adds one level of detail to `b` and notes funnel mouths and mast top in `out`. The same `out`
// serves every level, so these are replaced, not added to; they come out alike at each level
// because positions and heights do not depend on it.
void buildMerchantLevel(MeshBuilder& b, const Merchant& s, int level, ShipModel& out) {
    const HullForm& f = s.form;
    const Detail d = detailOf(level);
    buildHull(b, f, d);
    const double ih = s.islandHeight;
    // The three islands, black like the hull, with planked decks; the well decks between.
    island(b, f, 0, s.forecastleEnd, ih, 0, f.topside, d);
    island(b, f, s.bridgeStart, s.bridgeEnd, ih, 0, f.topside, d);
    island(b, f, s.poopStart, 1, ih, 0, f.topside, d);
    if (d.decks) {
        // Clears the inner face of the bulwarks, which stands 0.06 inside the deck edge, by 0.02.
        const double in = 0.08;
        deckPlanks(b, f, s.forecastleEnd, s.bridgeStart, 0, in, kPlanking, d);
        deckPlanks(b, f, s.bridgeEnd, s.poopStart, 0, in, kPlanking, d);
        // The island decks lie at the islands' tops and stop just short of stem and stern.
        deckPlanks(b, f, 0.01, s.forecastleEnd, ih, 0.02, kPlanking, d);
        deckPlanks(b, f, s.bridgeStart, s.bridgeEnd, ih, 0.02, kPlanking, d);
        deckPlanks(b, f, s.poopStart, 0.995, ih, 0.02, kPlanking, d);
    }
    // Rails along the island edges.
    if (level == 0) {
        for (auto [t0, t1] :
             {std::pair{0.02, s.forecastleEnd}, std::pair{s.bridgeStart, s.bridgeEnd},
              std::pair{s.poopStart, 0.99}}) {
            for (double side : {-1.0, 1.0}) {
                const int n = level == 0 ? 6 : 3;
                b.setColour(kWhitePaint);
                for (int i = 0; i < n; ++i) {
                    // Each rail is cut into straight lengths whose ends are placed on the deck
                    // line afresh, so it follows both the sheer and the curve of the side.
                    const double a = t0 + (t1 - t0) * i / n, c = t0 + (t1 - t0) * (i + 1) / n;
                    const Vec3 p = onDeck(f, a, side * (f.halfWidth(a) - 0.05), ih + 0.45);
                    const Vec3 q = onDeck(f, c, side * (f.halfWidth(c) - 0.05), ih + 0.45);
                    spar(b, p, q, 0.03, 3);
                }
            }
        }
    }
    for (const House& h : s.houses)
        island(b, f, h.t0, h.t1, h.lift + h.height, h.inset, h.colour, d, h.lift);
    // The open bridge on the wheelhouse roof, wings out to the ship's sides, a canvas dodger.
    {
        const Vec3 c = onDeck(f, s.bridgeT, 0, s.bridgeLift);
        // Each wing overhangs the hull's greatest breadth by 0.15.
        const double w = f.beam + 0.3;
        b.setColour(kWhitePaint);
        b.box(c, {w, 0.1, 0.9});
        // The dodger stands along the forward edge, as -z is towards the bow.
        b.box(c + Vec3(0, 0.25, -0.42), {w, 0.45, 0.06});
        if (level < 2) {
            for (double x : {-w / 2 + 0.1, w / 2 - 0.1})
                b.box(c + Vec3(x, 0.25, 0), {0.06, 0.45, 0.9});
        }
    }
    // Funnels standing on the houses, mouths noted for the smoke.
    out.funnelTops.clear();
    for (const Funnel& fu : s.funnels) {
        // The foot is sunk 0.1 into the roof and the same 0.1 is added to the height below, so the
        // mouth stays at lift + height.
        const Vec3 base = onDeck(f, fu.t, 0, fu.lift - 0.1);
        out.funnelTops.push_back(funnel(b, 0, base.z, base.y, fu.height + 0.1, fu.radius, 0.1,
                                        kBuff, fu.height * 0.18, kSootBlack, d));
        if (d.fittings) {
            // One on either side, 0.6 clear of the funnel and a little ahead of it, cowls facing
            // the bow.
            for (double x : {-1.0, 1.0})
                ventilator(b, base + Vec3(x * (fu.radius + 0.6), 0, -0.8), 1.3, 0.14, 180, kBuff,
                           d);
        }
    }
    // Masts with their derricks, standing in the well decks.
    Vec3 highest(0, -1e9, 0);
    std::vector<Vec3> tops;
    for (const Mast& m : s.masts) {
        const Vec3 base = onDeck(f, m.t, 0);
        const Vec3 top = mast(b, base, m.height, 0.14, kMastBuff, d);
        tops.push_back(top);
        if (top.y > highest.y) highest = top;
        b.setColour(kMastBuff);
        b.box(base + Vec3(0, 1.1, 0), {1.4, 0.12, 0.7});  // the mast table the derricks heel on
        if (level < 2) {
            const double raise = 0.6;
            // The heels rest just above the table, whose top is at 1.16, one derrick working
            // forward and one aft.
            derrick(b, base + Vec3(0, 1.2, -0.3), 6.5, -1, raise);
            derrick(b, base + Vec3(0, 1.2, 0.3), 6.5, 1, raise);
        }
        if (level == 0) {
            // Shrouds down to the bulwarks on either side.
            b.setColour(kWire);
            // They leave the mast at 68% of its height, level with the crosstrees. Dividing dz by
            // the length turns half a unit along the ship into a station offset.
            for (double side : {-1.0, 1.0})
                for (double dz : {-0.5, 0.5})
                    spar(b, top - Vec3(0, m.height * 0.32, 0),
                         onDeck(f, m.t + dz / f.length, side * (f.halfWidth(m.t) - 0.05), 0.4),
                         0.025, 3);
        }
    }
    for (double t : s.samsonPosts) {
        for (double x : {-1.3, 1.3}) {
            const Vec3 base = onDeck(f, t, x);
            b.setColour(kMastBuff);
            b.cylinder(base, base + Vec3(0, 5.0, 0), 0.12, std::max(4, d.round / 2), true);
            // Each pair works towards its nearer end of the ship: posts at 0.29 swing forward to
            // the hatch at 0.235, those at 0.71 aft to 0.755.
            if (level < 2) derrick(b, base + Vec3(0, 0.9, 0), 5.0, t < 0.5 ? -1 : 1, 0.55);
        }
        if (level < 2) b.box(onDeck(f, t, 0, 4.8), {2.6, 0.1, 0.14});
    }
    // Stays: forestay to the stem head, backstay to the taffrail.
    if (level < 2 && !tops.empty()) {
        b.setColour(kWire);
        // Takes the first mast listed as the foremast and the last as the aftermost, so `masts`
        // must run from bow to stern. A single mast carries both stays.
        spar(b, tops.front(), onDeck(f, 0.01, 0, ih + 0.1), 0.045, 3);
        spar(b, tops.back(), onDeck(f, 0.99, 0, ih + 0.1), 0.045, 3);
        if (tops.size() > 1) spar(b, tops.front(), tops.back(), 0.04, 3);
    }
    for (double t : s.hatches) {
        b.setColour(kTarpaulin);
        // The width is 0.72 of the half-breadth, so the cover takes about a third of the deck and
        // leaves a way past on both sides.
        b.box(onDeck(f, t, 0, 0.2), {f.halfWidth(t) * 0.72, 0.45, 2.6});
    }
    if (level < 2) {
        for (double t : s.boats) {
            for (double side : {-1.0, 1.0}) {
                // The boat's middle lies 1.0 inside the ship's side.
                const double x = side * (f.halfWidth(t) - 1.0);
                lifeboat(b, onDeck(f, t, x, s.boatLift + 0.35), 2.5, kWhitePaint, d);
                if (level == 0) {
                    b.setColour(kWhitePaint);
                    for (double dz : {-0.9, 0.9}) {
                        // The feet stand inboard of the boat and the arms lean out over it, 0.9
                        // before and behind its middle.
                        const Vec3 foot = onDeck(f, t + dz / f.length, x * 0.8, s.boatLift);
                        spar(b, foot, foot + Vec3(side * 0.7, 1.2, 0), 0.04, 3);  // davits
                    }
                }
            }
        }
    }
    // The rudder behind the sternpost.
    b.setColour(f.bottom);
    // Spans from just above the waterline to 0.925 of the draught below it, so it does not reach
    // under the keel.
    b.box({0, f.waterline - f.draught * 0.45, f.zOf(0.965)}, {0.14, f.draught * 0.95, 1.3});
    out.topY = highest.y;
    out.mastTop = highest;
}

// Building the levels also fills funnelTops, mastTop and topY through the captured `m`; the rest
// comes straight from the form and the lists.
ShipModel buildMerchant(const Merchant& s) {
    ShipModel m;
    m.name = s.name;
    const HullForm& f = s.form;
    m.hull = lodsOf(s.name.c_str(),
                    [&](MeshBuilder& b, int level) { buildMerchantLevel(b, s, level, m); });
    m.length = f.length;
    m.beam = f.beam;
    m.draught = f.draught;
    m.waterline = f.waterline;
    m.deckY = f.deckAt(0.5);
    // Both ends are raised by the island height because forecastle and poop cover them.
    m.bow = onDeck(f, 0, 0, s.islandHeight);
    m.stern = onDeck(f, 1, 0, s.islandHeight);
    for (const Vec3& p : s.fires) m.firePoints.push_back(onDeck(f, p.x, p.y, p.z));
    std::vector<Vec3> at;
    const double t = 0.945;
    // With a radius of 0.95 the lowest blade tip passes 0.2 above the level of the keel.
    for (double x : s.screwX) at.push_back({x, f.waterline - f.draught + 1.15, f.zOf(t)});
    m.propellers = screws(at, 0.95, 4);
    const double k = f.waterline - f.draught, h = f.deckAt(0.5);
    m.hullBoxCentre = {0, (k + h) / 2, 0};
    m.hullBoxSize = {f.beam, h - k, f.length * 0.97};
    // The first house listed stands for the whole superstructure, so the main midship house must
    // come first.
    const House& top = s.houses.front();
    // The box runs from the main deck to that house's roof, taking in the island beneath. For the
    // tramp it is 2.3 high, 5.1 wide and about 6.8 long.
    m.upperBoxCentre = {0, h + (top.lift + top.height) / 2, f.zOf((top.t0 + top.t1) / 2)};
    m.upperBoxSize = {f.beam - 2 * top.inset, top.lift + top.height, (top.t1 - top.t0) * f.length};
    return m;
}

}  // namespace

ShipModel tramp() {
    Merchant s;
    s.name = "suh1Pr";
    HullForm& f = s.form;
    f.length = 44;
    f.beam = 6.6;
    f.draught = 2.6;
    f.waterline = 0.3;
    // Written as waterline plus freeboard, so a changed waterline has to be changed here too.
    f.deck = 0.3 + 1.35;
    f.sheerFore = 0.55;
    f.sheerAft = 0.3;
    f.entrance = 0.28;
    f.run = 0.32;
    f.sternWidth = 0.45;
    f.counter = 0.07;
    f.sternKeel = 0.35;
    f.fullness = 7;
    f.bulwark = 0.45;
    f.boot = 0.15;
    f.topside = kBlackHull;
    f.bottom = kRedLead;
    s.islandHeight = 1.05;
    s.forecastleEnd = 0.12;
    s.bridgeStart = 0.40;
    s.bridgeEnd = 0.60;
    s.poopStart = 0.85;
    // The lifts stack up: the island top at 1.05 carries the first house, its roof at 2.3 the
    // wheelhouse, and that ends at 3.2, just under the open bridge at 3.25. The last house stands
    // on the poop.
    s.houses = {{0.43, 0.585, 0.75, 1.05, 1.25, kWhitePaint},
                {0.43, 0.47, 1.3, 2.3, 0.9, kWhitePaint},
                {0.87, 0.95, 1.0, 1.05, 0.7, kTeak}};
    s.bridgeT = 0.45;
    s.bridgeLift = 3.25;
    s.funnels = {{0.53, 2.3, 6.6, 0.55}};
    s.masts = {{0.22, 13}, {0.76, 12}};
    s.hatches = {0.16, 0.3, 0.68, 0.8};
    // The stations are 2.64 units apart, barely more than the 2.5 length of a boat, so they cannot
    // move closer.
    s.boats = {0.505, 0.565};
    s.boatLift = 2.3;
    s.screwX = {0};
    // Each lift sits just above what is there: 0.45 over a hatch cover, 2.35 over the midship roof
    // at 2.3, 1.8 over the poop house at 1.75.
    s.fires = {{0.3, 0.4, 0.45}, {0.5, -0.9, 2.35}, {0.68, 0.5, 0.45}, {0.91, 0, 1.8}};
    return buildMerchant(s);
}

ShipModel freighter() {
    Merchant s;
    s.name = "suh2Pr";
    HullForm& f = s.form;
    f.length = 56;
    f.beam = 7.8;
    f.draught = 3.0;
    f.waterline = 0.3;
    f.deck = 0.3 + 1.5;
    f.sheerFore = 0.6;
    f.sheerAft = 0.35;
    f.entrance = 0.26;
    f.run = 0.3;
    f.sternWidth = 0.45;
    f.counter = 0.06;
    f.sternKeel = 0.4;
    f.fullness = 8;
    f.bulwark = 0.5;
    f.boot = 0.15;
    f.topside = kBlackHull;
    f.bottom = kRedLead;
    s.islandHeight = 1.15;
    s.forecastleEnd = 0.1;
    s.bridgeStart = 0.33;
    s.bridgeEnd = 0.67;
    s.poopStart = 0.87;
    // One storey more than the tramp: roofs at 2.15, 3.05 and 3.85, the last being bridgeLift.
    // Changing a height means moving everything above it, the funnels and the boats included.
    s.houses = {{0.35, 0.645, 0.8, 1.15, 1.0, kWhitePaint},
                {0.36, 0.47, 1.6, 2.15, 0.9, kWhitePaint},
                {0.36, 0.40, 2.3, 3.05, 0.8, kWhitePaint},
                {0.89, 0.97, 1.2, 1.15, 0.8, kTeak}};
    s.bridgeT = 0.38;
    s.bridgeLift = 3.85;
    s.funnels = {{0.495, 2.15, 6.2, 0.62}, {0.585, 2.15, 6.2, 0.62}};
    s.masts = {{0.18, 15}, {0.81, 14}};
    s.samsonPosts = {0.29, 0.71};
    s.hatches = {0.135, 0.235, 0.755, 0.835};
    s.boats = {0.45, 0.535, 0.625};
    s.boatLift = 2.15;
    // Twin screws; at a radius of 0.95 their blades stay 0.55 clear of the centreline.
    s.screwX = {-1.5, 1.5};
    s.fires = {{0.235, -0.5, 0.45}, {0.54, 0.9, 2.2}, {0.62, -0.9, 2.2}, {0.755, 0.5, 0.45}};
    return buildMerchant(s);
}

}  // namespace tf::content::shipmodels
