// The harbour's steam launch: a black pinnace with a tall thin funnel over the boiler, a
// small cabin forward and a canvas awning over the cockpit aft.
#include <algorithm>

#include "content/ship_models/ship_parts.hpp"

namespace tf::content::shipmodels {

namespace {

using meshes::MeshBuilder;
using namespace palette;

// Where a fire may break out, in the launch's frame: on the deck beside the casing, on the
// fore deck and under the awning.
const std::vector<Vec3> kLaunchFires{
    {-0.31, 0.86, 0.228}, {-0.31, 0.86, -1.928}, {0.686, 0.966, 2.471}};

HullForm launchForm() {
    HullForm f;
    f.length = 7;
    f.beam = 1.9;
    f.draught = 0.55;
    f.waterline = 0.08;
    f.deck = 0.82;
    f.sheerFore = 0.14;
    f.sheerAft = 0.28;
    f.entrance = 0.32;
    f.run = 0.36;
    f.sternWidth = 0.55;
    f.counter = 0.12;
    f.sternKeel = 0.05;
    f.fullness = 3;
    f.bulwark = 0.1;
    f.boot = 0.06;
    f.topside = kBlackHull;
    f.bottom = kRedLead;
    return f;
}

void buildLaunchLevel(MeshBuilder& b, const HullForm& f, int level, ShipModel& out) {
    // A boat this small needs fewer sections for the same smoothness.
    Detail d = detailOf(level);
    d.stations = std::max(6, d.stations * 3 / 5);
    buildHull(b, f, d);
    if (d.decks) deckPlanks(b, f, 0.01, 0.995, 0, 0.06, kPlanking, d);
    // A small cabin forward, the boiler and engine casing amidships.
    island(b, f, 0.08, 0.2, 0.42, 0.28, kTeak, d);
    island(b, f, 0.28, 0.47, 0.4, 0.3, kTeak, d);
    out.funnelTops = {funnel(b, 0, f.zOf(0.33), f.deckAt(0.33) + 0.35, 1.75, 0.13, 0.08, kBuff,
                             0.35, kSootBlack, d, 1.0)};
    // The awning over the cockpit on its stanchions.
    const double t0 = 0.58, t1 = 0.95, lift = 1.05;
    island(b, f, t0, t1, lift + 0.05, 0.1, kCanvas, d, lift);
    if (level < 2) {
        b.setColour(kBrass);
        for (double t : {t0 + 0.01, (t0 + t1) / 2, t1 - 0.01})
            for (double side : {-1.0, 1.0}) {
                const double x = side * (f.halfWidth(t) - 0.14);
                spar(b, onDeck(f, t, x), onDeck(f, t, x, lift), 0.025, 4);
            }
        // The ensign staff on the stern.
        b.setColour(kTeak);
        spar(b, onDeck(f, 0.99, 0, 0.05), onDeck(f, 0.99, 0, 1.3), 0.025, 4);
    }
    // A short signal mast in the bows for the lamp and the flags.
    b.setColour(kTeak);
    const Vec3 top = onDeck(f, 0.07, 0, 2.6);
    spar(b, onDeck(f, 0.07, 0), top, 0.035, level < 2 ? 5 : 3);
    b.setColour(f.bottom);
    b.box({0, f.waterline - f.draught * 0.5, f.zOf(0.975)}, {0.05, f.draught * 0.85, 0.35});
    out.mastTop = top;
    out.topY = top.y;
}

}  // namespace

ShipModel launch() {
    const HullForm f = launchForm();
    ShipModel m;
    m.name = "barkas";
    m.hull = lodsOf("barkas", [&](MeshBuilder& b, int level) { buildLaunchLevel(b, f, level, m); });
    m.length = f.length;
    m.beam = f.beam;
    m.draught = f.draught;
    m.waterline = f.waterline;
    m.deckY = f.deckAt(0.5);
    m.bow = onDeck(f, 0, 0);
    m.stern = onDeck(f, 1, 0);
    m.firePoints = kLaunchFires;
    m.propellers = screws({{0, f.waterline - f.draught + 0.26, f.zOf(0.925)}}, 0.24, 3);
    const double k = f.waterline - f.draught, h = f.deckAt(0.5);
    m.hullBoxCentre = {0, (k + h) / 2, 0};
    m.hullBoxSize = {f.beam, h - k, f.length * 0.97};
    m.upperBoxCentre = {0, h + 0.55, f.zOf(0.6)};
    m.upperBoxSize = {f.beam * 0.8, 1.1, f.length * 0.6};
    return m;
}

}  // namespace tf::content::shipmodels
