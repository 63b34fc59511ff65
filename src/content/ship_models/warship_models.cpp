// The escorts: an older turtle-backed destroyer in black with three thin funnels, a newer
// grey one with a raised forecastle and two broad funnels, and a grey dreadnought with twin
// turrets, a tripod mast and a casemated secondary battery.
#include <algorithm>

#include "content/ship_models/ship_parts.hpp"

namespace tf::content::shipmodels {

namespace {

using meshes::MeshBuilder;
using namespace palette;

// A deck torpedo tube on its turntable, pointing `yaw` degrees off the ship's +z.
void deckTube(MeshBuilder& b, const Vec3& at, double yaw, double length, Colour c,
              const Detail& d) {
    // `c` paints only the turntable; the tube itself is gun metal whatever the ship's colour.
    b.setColour(c);
    b.cylinder(at, at + Vec3(0, 0.18, 0), 0.32, std::max(5, d.round - 4), true);
    // Yaw 0 lies along +z and a positive yaw swings that end towards +x. At 30 degrees `dir` is
    // (0.5, 0, 0.87), so a 2.6 tube reaches 0.65 across and 1.13 along on either side of its
    // middle.
    const double a = yaw * kDegToRad;
    const Vec3 dir(std::sin(a), 0, std::cos(a));
    const Vec3 mid = at + Vec3(0, 0.35, 0);
    b.setColour(kGunMetal);
    b.cylinder(mid - dir * (length * 0.5), mid + dir * (length * 0.5), 0.11,
               std::max(5, d.round - 4), true);
}

// A depth-charge rail running off the stern, with charges on it.
void chargeRail(MeshBuilder& b, const Vec3& end, int charges, const Detail& d) {
    b.setColour(kGunMetal);
    // `end` is the after end at deck level, and the rail runs forward from it, from z +0.05 to
    // -1.45.
    b.box(end + Vec3(0, 0.08, -0.7), {0.42, 0.08, 1.5});
    if (!d.fittings) return;
    b.setColour(kDarkGrey);
    // The charges lie crosswise, 0.42 apart, starting 0.25 forward of the end. Three sit at -0.25,
    // -0.67 and -1.09; a fourth would lie at -1.51, past the rail, so a larger count needs a
    // longer box above.
    for (int i = 0; i < charges; ++i) {
        const Vec3 c = end + Vec3(0, 0.3, -0.25 - 0.42 * i);
        b.cylinder(c - Vec3(0.17, 0, 0), c + Vec3(0.17, 0, 0), 0.17, 6, true);
    }
}

// Engine-room skylights and hatches between the funnels.
void skylight(MeshBuilder& b, const Vec3& at, double width, double length, Colour c) {
    b.setColour(c);
    b.box(at + Vec3(0, 0.15, 0), {width, 0.3, length});
}

// What sets one destroyer apart from another; buildDestroyer turns it into a model. Stations run
// from 0 at the bow to 1 at the stern, and lifts are measured from the deck line at that station,
// even where a raised forecastle stands on it. The plain numbers and the flag have no defaults
// except the aft house, so each ship must set them; the house's two zeros mean that there is none.
struct Destroyer {
    std::string name;
    HullForm form;
    bool turtle;  // a turtle-back forecastle, else a raised one
    double forecastleEnd, forecastleHeight;
    Colour upper, deck, funnelColour, band;
    std::vector<double> funnels;  // stations
    double funnelHeight, funnelRadius, funnelRake, funnelFlatten;
    double bridgeT, bridgeLift;  // the platform the fore gun and the compass stand on
    double gun1T, gun1Lift, gun2T, gun2Lift;
    double foreMastT, foreMastHeight, mainMastT, mainMastHeight;
    std::vector<std::pair<double, double>> tubes;  // station, yaw
    double aftHouseT0 = 0, aftHouseT1 = 0;
    std::vector<double> boats;
    std::vector<Vec3> fires;  // (t, x, lift)
};

// Runs once per level while `out` is still being filled. It reads out.chargeRacks, which must be
// there already, and writes the funnel tops, mast top and topY afresh on each run, so the values
// that remain come from the last one, level 2.
void buildDestroyerLevel(MeshBuilder& b, const Destroyer& s, int level, ShipModel& out) {
    const HullForm& f = s.form;
    const Detail d = detailOf(level);
    buildHull(b, f, d);
    const double fh = s.forecastleHeight;
    // A turtle-back is left bare, while a raised forecastle gets planking of its own at its own
    // height.
    if (s.turtle) {
        turtleBack(b, f, s.forecastleEnd, fh, f.topside, d);
    } else {
        island(b, f, 0, s.forecastleEnd, fh, 0, f.topside, d);
        if (d.decks) deckPlanks(b, f, 0.01, s.forecastleEnd, fh, 0.03, s.deck, d);
    }
    if (d.decks)
        deckPlanks(b, f, s.turtle ? s.forecastleEnd : s.forecastleEnd, 0.995, 0, 0.03, s.deck, d);
    // The bridge: a chart house under an open platform, the compass and a canvas screen.
    {
        const Vec3 c = onDeck(f, s.bridgeT, 0, s.bridgeLift);
        const double w = f.halfWidth(s.bridgeT) * 2;
        // The chart house fills the space between what it stands on and the platform. The
        // turtle-backed ship has her bridge abaft the forecastle (0.22 against 0.19), so it starts
        // at the deck; the other has it on the forecastle (0.245 against 0.27), so it starts `fh`
        // higher and is 1.7 - 0.75 = 0.95 tall. bridgeLift must stay above that floor or the box's
        // height turns negative.
        const double floor = onDeck(f, s.bridgeT, 0).y + (s.turtle ? 0 : fh);
        b.setColour(s.upper);
        b.box({0, (floor + c.y) / 2, c.z + 0.25}, {w * 0.45, c.y - floor, 1.1});
        b.box(c, {w * 0.95, 0.1, 1.7});
        b.box(c + Vec3(0, 0.3, -0.8), {w * 0.95, 0.5, 0.06});
        if (level < 2) {
            b.box(c + Vec3(0, 0.3, 0.5), {0.5, 0.55, 0.5});  // the wheel and compass house
        }
    }
    out.funnelTops.clear();
    // Clearing the list just before keeps three level runs from leaving three sets of tops. The
    // foot is sunk 0.05 into the deck so that no gap shows under it.
    for (double t : s.funnels) {
        const Vec3 base = onDeck(f, t, 0, -0.05);
        out.funnelTops.push_back(funnel(b, 0, base.z, base.y, s.funnelHeight, s.funnelRadius,
                                        s.funnelRake, s.funnelColour, s.funnelHeight * 0.16, s.band,
                                        d, s.funnelFlatten));
        if (level < 2) {
            // The casing round its foot, and the cowls feeding the stokeholds.
            b.setColour(s.upper);
            b.box(base + Vec3(0, 0.2, 0), {s.funnelRadius * 2.4, 0.4, s.funnelRadius * 2.6});
            if (d.fittings)
                for (double x : {-1.0, 1.0})
                    ventilator(b, base + Vec3(x * (s.funnelRadius + 0.45), 0, 0.4), 0.9, 0.1, 180,
                               s.upper, d);
        }
    }
    if (level < 2) {
        // Writing i + 1 < size() keeps an empty list from wrapping round, as size() - 1 would.
        // Funnels at 0.33, 0.43 and 0.53 give skylights at 0.38 and 0.48; a single funnel gives
        // none.
        for (std::size_t i = 0; i + 1 < s.funnels.size(); ++i) {
            const double t = (s.funnels[i] + s.funnels[i + 1]) / 2;
            skylight(b, onDeck(f, t, 0), 0.9, 1.3, s.upper);
        }
    }
    for (auto [t, yaw] : s.tubes) deckTube(b, onDeck(f, t, 0), yaw, 2.6, s.upper, d);
    if (s.aftHouseT1 > s.aftHouseT0)
        island(b, f, s.aftHouseT0, s.aftHouseT1, 0.6, f.halfWidth(s.aftHouseT0) * 0.45, s.upper, d);
    // The gun platform aft.
    if (s.gun2Lift > 0.05 && s.aftHouseT1 <= s.aftHouseT0) {
        b.setColour(s.upper);
        b.cylinder(onDeck(f, s.gun2T, 0), onDeck(f, s.gun2T, 0, s.gun2Lift), 0.55,
                   std::max(6, d.round - 2), true);
    }
    // Masts, the foremast carrying the wireless aerial aft to the mainmast.
    const Vec3 foreTop =
        mast(b, onDeck(f, s.foreMastT, 0, s.turtle ? 0 : fh), s.foreMastHeight, 0.08, s.upper, d);
    const Vec3 mainTop = mast(b, onDeck(f, s.mainMastT, 0), s.mainMastHeight, 0.07, s.upper, d);
    if (level < 2) {
        b.setColour(kWire);
        spar(b, foreTop, mainTop, 0.02, 3);
        spar(b, foreTop, onDeck(f, 0.005, 0, s.turtle ? 0.3 : fh), 0.02, 3);
        spar(b, mainTop, onDeck(f, 0.995, 0, 0.1), 0.02, 3);
    }
    // The taller mast gives the ship's highest point; nothing else is compared, so funnels and
    // bridge must stay below it.
    out.mastTop = foreTop.y > mainTop.y ? foreTop : mainTop;
    out.topY = out.mastTop.y;
    if (level < 2) {
        for (double t : s.boats)
            for (double side : {-1.0, 1.0})
                lifeboat(b, onDeck(f, t, side * (f.halfWidth(t) - 0.35), 0.45), 2.0, s.upper, d);
    }
    // Rudder and the rails astern.
    b.setColour(f.bottom);
    // The rudder reaches from 0.15 to 0.95 of the draught below the waterline, so it stays under
    // water and just above the keel.
    b.box({0, f.waterline - f.draught * 0.55, f.zOf(0.975)}, {0.1, f.draught * 0.8, 0.8});
    // The rack points lie 0.3 above the deck, where charges leave, so the same 0.3 is taken off to
    // set the rails on the deck.
    for (const Vec3& p : out.chargeRacks) chargeRail(b, p - Vec3(0, 0.3, 0), 3, d);
}

// The order matters: the charge racks come first because building the hull reads them, and lodsOf
// fills the funnel and mast points of `m` through the captured reference. The other measurements
// are taken straight from the form.
ShipModel buildDestroyer(const Destroyer& s) {
    ShipModel m;
    m.name = s.name;
    const HullForm& f = s.form;
    const double stern = 0.985;
    for (double side : {-1.0, 1.0})
        m.chargeRacks.push_back(onDeck(f, stern, side * f.halfWidth(stern) * 0.55, 0.3));
    m.hull = lodsOf(s.name.c_str(),
                    [&](MeshBuilder& b, int level) { buildDestroyerLevel(b, s, level, m); });
    m.length = f.length;
    m.beam = f.beam;
    m.draught = f.draught;
    m.waterline = f.waterline;
    m.deckY = f.deckAt(0.5);
    m.bow = onDeck(f, 0, 0, s.turtle ? 0.2 : s.forecastleHeight);
    m.stern = onDeck(f, 1, 0);
    // Guns and screw spacing grow with the beam: 3.6 gives a size of 1, and 4.0 gives 1.11.
    const double size = f.beam / 3.6;
    // The fore gun must stay first, as the behaviours count gun1 and gun2 in this order. It rests
    // at 180 degrees, facing the bow at -z, and the after gun at 0, facing astern.
    m.guns.push_back(lightGun(onDeck(f, s.gun1T, 0, s.gun1Lift), 180, size, s.upper));
    m.guns.push_back(lightGun(onDeck(f, s.gun2T, 0, s.gun2Lift), 0, size, s.upper));
    // The fields of `p` are not coordinates: x is the station, y the distance across and z the
    // lift.
    for (const Vec3& p : s.fires) m.firePoints.push_back(onDeck(f, p.x, p.y, p.z));
    const double t = 0.93;
    // The shafts lie 0.5 above the keel, which leaves 0.08 under screws of radius 0.42; a larger
    // radius needs a higher shaft.
    const double y = f.waterline - f.draught + 0.5;
    m.propellers = screws({{-0.75 * size, y, f.zOf(t)}, {0.75 * size, y, f.zOf(t)}}, 0.42, 3);
    // `k` is the keel and `h` the deck amidships, so the box covers the hull's full depth, with
    // 0.97 of the length to allow for the fine ends.
    const double k = f.waterline - f.draught, h = f.deckAt(0.5);
    m.hullBoxCentre = {0, (k + h) / 2, 0};
    m.hullBoxSize = {f.beam, h - k, f.length * 0.97};
    const double bridgeTop = onDeck(f, s.bridgeT, 0, s.bridgeLift).y;
    m.upperBoxCentre = {0, (h + bridgeTop) / 2, f.zOf(s.bridgeT)};
    // The upper box stands on the hull box and ends at the bridge platform, so it covers the
    // bridge alone and not the funnels or masts. The platform must be higher than the deck
    // amidships for its height to be positive.
    m.upperBoxSize = {f.beam * 0.8, bridgeTop - h, 2.0};
    return m;
}

}  // namespace

ShipModel oldDestroyer() {
    Destroyer s;
    s.name = "esm1";
    HullForm& f = s.form;
    f.length = 34;
    f.beam = 3.6;
    f.draught = 1.3;
    f.waterline = -0.22;
    // Written as waterline plus freeboard, so the deck is 0.85 above the sea; a change to the
    // waterline must be made in both places.
    f.deck = -0.22 + 0.85;
    f.sheerFore = 0.25;
    f.sheerAft = 0.05;
    f.entrance = 0.36;
    f.run = 0.35;
    f.sternWidth = 0.55;
    f.counter = 0.12;
    f.sternKeel = -0.15;
    f.fullness = 4;
    f.boot = 0.1;
    f.topside = kBlackHull;
    f.bottom = kRedLead;
    s.turtle = true;
    s.forecastleEnd = 0.19;
    s.forecastleHeight = 0.65;
    s.upper = Colour{0.13f, 0.13f, 0.14f, 1};
    s.deck = kLinoleum;
    s.funnelColour = Colour{0.11f, 0.11f, 0.12f, 1};
    s.band = Colour{0.70f, 0.68f, 0.62f, 1};
    s.funnels = {0.33, 0.43, 0.53};
    s.funnelHeight = 3.8;
    s.funnelRadius = 0.34;
    s.funnelRake = 0.14;
    s.funnelFlatten = 0.85;
    s.bridgeT = 0.22;
    s.bridgeLift = 1.05;
    s.gun1T = 0.215;
    // Matches the top of the bridge platform, whose middle is at 1.05 and which is 0.1 thick, so
    // the gun stands on it. Change the two lifts together.
    s.gun1Lift = 1.1;
    s.gun2T = 0.88;
    s.gun2Lift = 0.3;
    s.foreMastT = 0.265;
    s.foreMastHeight = 6.5;
    s.mainMastT = 0.71;
    s.mainMastHeight = 4.5;
    // The two tubes are swung to opposite sides of the centre line, 30 degrees each way.
    s.tubes = {{0.61, 30}, {0.78, -30}};
    s.boats = {0.47};
    s.fires = {{0.29, 0.7, 0.05}, {0.62, -0.6, 0.05}, {0.83, 0.6, 0.05}};
    return buildDestroyer(s);
}

ShipModel newDestroyer() {
    Destroyer s;
    s.name = "esm2";
    HullForm& f = s.form;
    f.length = 40;
    f.beam = 4.0;
    f.draught = 1.4;
    f.waterline = -0.22;
    f.deck = -0.22 + 0.8;
    f.sheerFore = 0.2;
    f.sheerAft = 0.05;
    f.entrance = 0.36;
    f.run = 0.35;
    f.sternWidth = 0.55;
    f.counter = 0.12;
    f.sternKeel = -0.12;
    f.fullness = 4.5;
    f.boot = 0.1;
    f.topside = kWarGrey;
    f.bottom = kRedLead;
    s.turtle = false;
    s.forecastleEnd = 0.27;
    s.forecastleHeight = 0.75;
    s.upper = kWarGrey;
    s.deck = kLinoleum;
    s.funnelColour = kWarGrey;
    s.band = kSootBlack;
    s.funnels = {0.40, 0.56};
    s.funnelHeight = 4.1;
    s.funnelRadius = 0.56;
    s.funnelRake = 0.1;
    s.funnelFlatten = 0.72;
    s.bridgeT = 0.245;
    s.bridgeLift = 1.7;
    s.gun1T = 0.14;
    // Equal to forecastleHeight, because the gun stands on the raised forecastle while its lift
    // counts from the deck line below.
    s.gun1Lift = 0.75;
    s.gun2T = 0.84;
    // Must equal the height of 0.6 that buildDestroyerLevel gives the aft house, since the gun
    // stands on its roof.
    s.gun2Lift = 0.6;
    s.foreMastT = 0.3;
    s.foreMastHeight = 9;
    s.mainMastT = 0.72;
    s.mainMastHeight = 6.5;
    s.tubes = {{0.48, 0}, {0.665, 0}};
    s.aftHouseT0 = 0.79;
    s.aftHouseT1 = 0.88;
    s.boats = {0.62};
    s.fires = {{0.35, -0.6, 0.05}, {0.6, 0.6, 0.05}, {0.92, 0.4, 0.05}};
    return buildDestroyer(s);
}

namespace {

Mat4 placed(const Vec3& at, double yaw) {
    // The turn is applied first and the move second, so a turret spins about its own axis and not
    // about the ship's origin. A yaw of 180 sends barrels that point along -z towards the stern.
    return glm::translate(Mat4(1.0), at) * glm::mat4_cast(angleAxis(yaw, {0, 1, 0}));
}

void tripod(MeshBuilder& b, const Vec3& foot, double height, double spread, Colour c,
            const Detail& d) {
    // All three legs end at this one point, 0.2 aft of the foot. With a spread of 1.7 the two
    // after legs start 1.7 to either side and 2.21 astern.
    const Vec3 top = foot + Vec3(0, height, 0.2);
    b.setColour(c);
    const int seg = std::max(4, d.round / 2);
    b.cylinder(foot, top, 0.24, seg, true);
    for (double x : {-spread, spread})
        b.cylinder(foot + Vec3(x, 0, spread * 1.3), top, 0.18, seg, true);
}

// dreadnought() fills in only the form, so these defaults are the ship's real figures. aTurretT
// places the fore turret, which is a moving part and therefore not in the hull mesh.
struct DreadnoughtPlan {
    HullForm form;
    double forecastleEnd = 0.6, forecastleHeight = 1.2;
    double aTurretT = 0.14;
    std::vector<double> funnels{0.33, 0.46};
};

// Shares its contract with buildDestroyerLevel: one run per level, points in `out` written again
// each time, and out.chargeRacks filled beforehand, since the last line takes its front element
// and an empty list has none.
void buildDreadnoughtLevel(MeshBuilder& b, const DreadnoughtPlan& s, int level, ShipModel& out) {
    const HullForm& f = s.form;
    const Detail d = detailOf(level);
    const double fh = s.forecastleHeight;
    buildHull(b, f, d);
    island(b, f, 0, s.forecastleEnd, fh, 0, f.topside, d);
    if (d.decks) {
        deckPlanks(b, f, 0.01, s.forecastleEnd, fh, 0.05, kPlanking, d);
        deckPlanks(b, f, s.forecastleEnd, 0.995, 0, 0.05, kPlanking, d);
    }
    const Colour grey = f.topside;
    // Superstructure: the conning tower and a two-storey bridge forward, the boat deck
    // between the funnels, the after control position.
    island(b, f, 0.19, 0.28, fh + 1.2, f.halfWidth(0.24) - 2.0, grey, d, fh);
    // The upper storey's last argument, fh + 1.2, is the height given for the storey below, and
    // its stations lie within that one's. Raising the lower storey means changing both.
    island(b, f, 0.205, 0.265, fh + 2.3, f.halfWidth(0.24) - 1.2, grey, d, fh + 1.2);
    island(b, f, 0.29, 0.52, fh + 1.2, f.halfWidth(0.4) - 2.6, grey, d, fh);
    island(b, f, 0.54, 0.61, fh + 1.0, f.halfWidth(0.57) - 1.7, grey, d, fh);
    b.setColour(kDarkGrey);
    b.cylinder(onDeck(f, 0.18, 0, fh), onDeck(f, 0.18, 0, fh + 2.0), 1.0, d.round, true);
    // At fh + 2.35 and 0.12 thick, the platform dips 0.01 into the storey that ends at fh + 2.3,
    // so no gap shows.
    const Vec3 bridge = onDeck(f, 0.235, 0, fh + 2.35);
    b.setColour(grey);
    b.box(bridge, {f.beam * 0.7, 0.12, 2.6});
    b.box(bridge + Vec3(0, 0.3, -1.25), {f.beam * 0.7, 0.5, 0.08});
    if (level < 2) b.box(bridge + Vec3(0, 0.5, 0.3), {2.6, 0.9, 1.5});  // the chart house
    // Tripod foremast with its spotting top, a pole mainmast.
    const Vec3 foreFoot = onDeck(f, 0.285, 0, fh + 1.2);
    const double tripodHeight = 15;
    tripod(b, foreFoot, tripodHeight, 1.7, grey, d);
    // Repeats the tripod's own lean of 0.2 so that the top sits over the legs. Being 1.4 high
    // around 14.6, it spans 13.9 to 15.3 and hides the ends of the legs at 15.
    const Vec3 spot = foreFoot + Vec3(0, tripodHeight - 0.4, 0.2);
    b.setColour(grey);
    b.box(spot, {2.6, 1.4, 2.6});
    b.cylinder(spot, spot + Vec3(0, 5, 0), 0.12, std::max(4, d.round / 2), true);
    const Vec3 mainTop = mast(b, onDeck(f, 0.575, 0, fh + 1.0), 13, 0.22, grey, d);
    // Must follow the length of 5 given to the topmast above. The mainmast is only 13 high and is
    // not compared.
    out.mastTop = spot + Vec3(0, 5, 0);
    out.topY = out.mastTop.y;
    if (level < 2) {
        b.setColour(kWire);
        spar(b, spot + Vec3(0, 4.9, 0), mainTop, 0.04, 3);
        spar(b, spot + Vec3(0, 4.9, 0), onDeck(f, 0.005, 0, fh + 0.2), 0.04, 3);
    }
    // Two broad funnels with black caps.
    out.funnelTops.clear();
    for (double t : s.funnels) {
        const Vec3 base = onDeck(f, t, 0, fh + 1.1);
        out.funnelTops.push_back(
            funnel(b, 0, base.z, base.y, 7.0, 1.05, 0.02, grey, 0.8, kSootBlack, d, 0.78));
    }
    // Ship's boats on the boat deck, the derricks that lift them out.
    if (level < 2) {
        for (double t : {0.375, 0.415})
            for (double x : {-2.2, 2.2})
                lifeboat(b, onDeck(f, t, x, fh + 1.55), 2.6, kWhitePaint, d);
        b.setColour(grey);
        // Each derrick leans outward as it rises, from 1.6 to 3.52 off the centre line, and so
        // passes over the boats at 2.2.
        for (double x : {-1.6, 1.6})
            spar(b, onDeck(f, 0.395, x, fh + 1.2), onDeck(f, 0.42, x * 2.2, fh + 5.5), 0.12, 4);
    }
    // The turrets that do not train: the wing pair and the two aft, barrels fore and aft.
    for (double side : {-1.0, 1.0}) {
        const double t = 0.4;
        // The wing turrets stand 2.0 inside the deck edge on the forecastle. With barrels along
        // -z, a yaw of -15 on the +x side and +15 on the other turns both pairs forward and
        // outward, which brings the muzzles about 2.2 further outboard.
        const Vec3 at = onDeck(f, t, side * (f.halfWidth(t) - 2.0), fh);
        const Mat4 m = placed(at, side * -15);
        bigTurretHouse(b, m, grey, d);
        bigTurretBarrels(b, m, kGunMetal, d);
    }
    for (double t : {0.7, 0.85}) {
        // Both stations lie abaft the forecastle, which ends at 0.6, so these turrets stand on the
        // main deck with no `fh` added.
        const Mat4 m = placed(onDeck(f, t, 0), 180);
        bigTurretHouse(b, m, grey, d);
        bigTurretBarrels(b, m, kGunMetal, d);
    }
    // Casemates along the forecastle's sides, each with its gun.
    if (level < 2) {
        for (double side : {-1.0, 1.0}) {
            for (int i = 0; i < 5; ++i) {
                const double t = 0.2 + 0.065 * i;
                // The side's width is taken at the casemate's own height, because the hull's
                // breadth can change between there and the deck. The middle is 0.25 inboard and
                // the box 0.8 wide, so it stands 0.15 proud of the side.
                const double x = side * (f.halfWidthAt(t, f.deckAt(t) + fh * 0.45) - 0.25);
                const Vec3 c = onDeck(f, t, x, fh * 0.45);
                b.setColour(grey);
                b.box(c, {0.8, 0.75, 1.1});
                if (level == 0) {
                    b.setColour(kGunMetal);
                    b.cylinder(c, c + Vec3(side * 1.0, 0, -0.15), 0.07, 5, true);
                }
            }
        }
    }
    // Anchors at the hawse pipes.
    if (level == 0) {
        b.setColour(kGunMetal);
        for (double side : {-1.0, 1.0})
            b.box(onDeck(f, 0.03, side * (f.halfWidth(0.03) + 0.02), fh - 0.5), {0.1, 0.7, 0.5});
    }
    b.setColour(f.bottom);
    b.box({0, f.waterline - f.draught * 0.55, f.zOf(0.975)}, {0.2, f.draught * 0.8, 1.8});
    chargeRail(b, out.chargeRacks.front() - Vec3(0, 0.3, 0), 2, d);
}

}  // namespace

ShipModel dreadnought() {
    DreadnoughtPlan s;
    HullForm& f = s.form;
    f.length = 76;
    f.beam = 12;
    f.draught = 3.8;
    f.waterline = -0.32;
    f.deck = -0.32 + 1.9;
    f.sheerFore = 0.9;
    f.sheerAft = 0.1;
    f.entrance = 0.3;
    f.run = 0.3;
    f.sternWidth = 0.5;
    f.counter = 0.1;
    f.sternKeel = -0.5;
    f.fullness = 6;
    f.tumble = 0.08;
    f.boot = 0.12;
    f.topside = kWarGrey;
    f.bottom = kRedLead;

    ShipModel m;
    m.name = "drdPref";
    // Set before the hull is built, because buildDreadnoughtLevel lays its rail at this point.
    m.chargeRacks = {onDeck(f, 0.985, 0, 0.3)};
    m.hull = lodsOf("drdPref",
                    [&](MeshBuilder& b, int level) { buildDreadnoughtLevel(b, s, level, m); });
    m.length = f.length;
    m.beam = f.beam;
    m.draught = f.draught;
    m.waterline = f.waterline;
    m.deckY = f.deckAt(0.5);
    m.bow = onDeck(f, 0, 0, s.forecastleHeight);
    m.stern = onDeck(f, 1, 0);

    // The fore turret trains and lays: it is aimed with its back to the target.
    ShipGun a;
    a.mount.position = onDeck(f, s.aTurretT, 0, s.forecastleHeight);
    a.restYaw = 0;
    a.alongBack = true;
    a.mount.meshes = lodsOf("drdTurret", [&](MeshBuilder& b, int level) {
        bigTurretHouse(b, Mat4(1.0), f.topside, detailOf(level));
    });
    a.barrel.position = {0, kBigTurretTrunnionY, kBigTurretTrunnionZ};
    a.barrel.meshes = lodsOf("drdBarrels", [&](MeshBuilder& b, int level) {
        // bigTurretBarrels draws the barrels where they sit in the turret, so this moves the
        // trunnions back to the origin. The barrel part is then placed at the trunnions and
        // elevates about them; without the shift the offset would count twice and the barrels
        // would swing about the wrong point.
        const Mat4 toTrunnion =
            glm::translate(Mat4(1.0), Vec3(0, -kBigTurretTrunnionY, -kBigTurretTrunnionZ));
        bigTurretBarrels(b, toTrunnion, kGunMetal, detailOf(level));
    });
    // One point serves both barrels: midway between them and 0.2 beyond their mouths, at z -7.22
    // from the trunnions.
    a.muzzle = {0, 0, -kBigBarrelLength - 0.2};
    // Turning +90 about y takes a shell's +x to -z, along these barrels; the default of -90 would
    // send it out of the back.
    a.muzzleEuler = {0, 90, 0};
    m.guns.push_back(a);

    // The torpedo mount on the quarterdeck, its tubes along +z.
    TorpedoMount t;
    t.mount.position = onDeck(f, 0.935, 0, 0.05);
    t.mount.meshes = lodsOf("drdTorpedoMount", [&](MeshBuilder& b, int level) {
        const Detail d = detailOf(level);
        b.setColour(f.topside);
        b.cylinder({0, 0, 0}, {0, 0.25, 0}, 0.6, std::max(6, d.round - 2), true);
        b.setColour(kGunMetal);
        const int seg = std::max(5, d.round - 4);
        for (double x : {-0.3, 0.0, 0.3}) {
            // At the coarsest level the middle tube stands for all three; the launch points are
            // the same at every distance.
            if (level == 2 && x != 0.0) continue;
            b.cylinder({x, 0.45, -1.0}, {x, 0.45, 1.2}, 0.13, seg, true);
        }
    });
    // The middle tube fires first, then the one at -0.3, then the one at +0.3. Each point lies
    // 0.15 beyond its tube's mouth at 1.2.
    t.launchPoints = {{0, 0.45, 1.35}, {-0.3, 0.45, 1.35}, {0.3, 0.45, 1.35}};
    m.torpedoMounts.push_back(t);

    // The lifts put the fires 0.05 above whatever lies there: the forecastle, the boat deck 1.2
    // higher, and the main deck aft.
    m.firePoints = {onDeck(f, 0.25, 2.8, s.forecastleHeight + 0.05),
                    onDeck(f, 0.5, -1.2, s.forecastleHeight + 1.25), onDeck(f, 0.78, 2.2, 0.05)};
    // The shafts lie 1.1 above the keel, so screws of radius 1.0 clear its level by 0.1.
    const double y = f.waterline - f.draught + 1.1;
    m.propellers = screws({{-2.2, y, f.zOf(0.92)}, {2.2, y, f.zOf(0.92)}}, 1.0, 3);
    const double k = f.waterline - f.draught, h = f.deckAt(0.5);
    m.hullBoxCentre = {0, (k + h) / 2, 0};
    m.hullBoxSize = {f.beam, h - k, f.length * 0.97};
    // The box is 3.0 high and centred 1.5 above the forecastle deck, so it rises from that deck
    // and leaves the tripod and most of the funnels' height outside.
    m.upperBoxCentre = {0, h + s.forecastleHeight + 1.5, f.zOf(0.4)};
    m.upperBoxSize = {f.beam * 0.6, 3.0, f.length * 0.35};
    return m;
}

}  // namespace tf::content::shipmodels
