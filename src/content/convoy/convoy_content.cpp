/*
 * Builds the convoy and the chart symbol that marks one. convoyTemplate and convoyMarkerTemplate
 * only wrap the build functions, so nothing is created until a template is built. Building a
 * convoy sets up one child point per station, placed by convoyStationOffset, and gives
 * ConvoyScript its ship and marker templates. buildConvoyContent passes the convoy template to the
 * office script.
 */
#include "content/convoy/convoy_content.hpp"

#include <array>
#include <cmath>
#include <string>

#include "content/art/painter.hpp"
#include "content/scene_templates.hpp"
#include "content/ship_models/ship_models.hpp"
#include "convoy/convoy_script.hpp"
#include "convoy/point_convoi.hpp"
#include "engine/scene.hpp"
#include "fx/delete_lable.hpp"
#include "map/map_symbol.hpp"
#include "office/office_button.hpp"
#include "ships/move_suchogruz.hpp"
#include "ships/warships.hpp"

namespace tf::content {

namespace {

// The stem-to-stern length of a ship type as the scene builds it.
double convoyShipLength(std::string_view type) {
    // A type without a model, or with no positive length, counts as 60 long, so the spacing always
    // has a length to work with.
    const ShipModel* m = shipModel(type);
    return m && m->length > 0 ? m->length : 60;
}

// The merchantmen steam in one column, the convoy's own point on the first of them; the
// dreadnought leads it, the destroyers ride on either bow, the third merchantman closes up.
// Ships keep station to within 20 units, so the column leaves a clear 45 between stem and stern.
std::array<Vec3, ConvoyScript::kGroupRows> convoyStations() {
    constexpr double kGap = 45, kFlank = 70;
    const double cargo2 = convoyShipLength("suh2Pr"), cargo1 = convoyShipLength("suh1Pr");
    const double lead = convoyShipLength("drdPref");
    // Distances run between ship middles, so half of both lengths is added to the gap. With all
    // ships 60 long the second merchantman sits at -105, the third at -210 and the dreadnought at
    // 105. Two neighbours that each stray 20 towards the other still keep 5 of the 45.
    const double second = -(cargo2 / 2 + cargo1 / 2 + kGap);
    return {{
        {0, 0, 0},                             // suh2Pr
        {0, 0, second},                        // suh1Pr
        {-kFlank, 0, cargo2 / 2},              // esm2
        {kFlank, 0, cargo2 / 2},               // esm1
        {0, 0, cargo2 / 2 + lead / 2 + kGap},  // drdPref
        {0, 0, second - (cargo1 + kGap)},      // suh1Pr
    }};
}

std::shared_ptr<const Texture> convoyMarkerIcon() {
    // Painted on the first call and shared after that.
    static std::shared_ptr<const Texture> t = [] {
        // Three hulls, bows up, in a dashed ring of the chart's ink on a cream disc: a convoy
        // was seen here.
        const int n = 128;
        art::Painter p(n, n);
        const Colour ink = Colour::rgba8(24, 36, 78, 255);
        const double c = n / 2.0, r = n / 2.0 - 6;
        p.ellipse(c, c, r + 3, r + 3, Colour::rgba8(246, 238, 214, 235));
        // Dashes start about 0.449 rad apart and are 0.28 long, which leaves gaps of about 0.169.
        // The ring has radius 58 and width 6, so it ends at 61, the disc's edge.
        for (int i = 0; i < 14; ++i) {
            const double a0 = i * 2 * 3.14159265358979 / 14, a1 = a0 + 0.28;
            p.line({c + std::sin(a0) * r, c - std::cos(a0) * r},
                   {c + std::sin(a1) * r, c - std::cos(a1) * r}, 6, ink);
        }
        auto hull = [&](double x, double y) {
            p.polygon(
                {{x, y - 22}, {x + 8, y - 10}, {x + 8, y + 20}, {x - 8, y + 20}, {x - 8, y - 10}},
                ink);
        };
        hull(c, c - 8);
        hull(c - 26, c + 10);
        hull(c + 26, c + 10);
        return std::shared_ptr<const Texture>(p.texture("convoyMarker"));
    }();
    return t;
}

GameObject& buildConvoyMarker(World& w) {
    GameObject& root = w.create("prefKonvoi");
    root.add<DeleteLable>();
    MapSymbolStyle style;
    style.sprite = convoyMarkerIcon();
    style.size = {9, 9};
    style.turnWithCarrier = false;
    addMapSymbol(w, root, style).gameObject().setName("MapSymbol");
    return root;
}

GameObject& buildConvoyObject(World& w) {
    GameObject& root = w.create("prefConvoi");
    root.setTag("Konvoi");
    for (int k = 1; k <= ConvoyScript::kGroupRows; ++k)
        w.create("target_" + std::to_string(k), &root).setLocalPosition(convoyStationOffset(k));
    auto& convoy = root.add<ConvoyScript>();
    convoy.prefKonvoi = convoyMarkerTemplate();
    convoy.suh1Pr = convoyShipTemplate("suh1Pr");
    convoy.suh2Pr = convoyShipTemplate("suh2Pr");
    convoy.esm1 = convoyShipTemplate("esm1");
    convoy.esm2 = convoyShipTemplate("esm2");
    convoy.drdPref = convoyShipTemplate("drdPref");
    // An object with none of these three scripts counts as afloat.
    convoy.shipAfloat = [](const GameObject& ship) {
        if (const auto* s = ship.get<MoveSuchogruz>()) return s->hull.afloat();
        if (const auto* s = ship.get<MoveEsminets>()) return s->ship.hull.afloat();
        if (const auto* s = ship.get<MoveDrednout>()) return s->ship.hull.afloat();
        return true;
    };
    return root;
}

}  // namespace

// `k` counts from 1 in the order of convoyStations. Outside the range the result is the zero
// offset, which is also station 1, so callers can't tell the two apart. The table is worked out at
// the first valid call; ship lengths that change later have no effect.
Vec3 convoyStationOffset(int k) {
    if (k < 1 || k > ConvoyScript::kGroupRows) return Vec3(0);
    static const std::array<Vec3, ConvoyScript::kGroupRows> offsets = convoyStations();
    return offsets[static_cast<std::size_t>(k - 1)];
}

// A name the scene has no valid template for gets the target hull instead.
Template convoyShipTemplate(std::string_view name) {
    Template t = sceneTemplate(name);
    if (t.valid()) return t;
    return targetHullTemplate();
}

Template convoyMarkerTemplate() {
    Template t;
    t.name = "prefKonvoi";
    t.build = [](World& w) -> GameObject& { return buildConvoyMarker(w); };
    return t;
}

Template convoyTemplate() {
    Template t;
    t.name = "prefConvoi";
    t.build = [](World& w) -> GameObject& { return buildConvoyObject(w); };
    return t;
}

void registerConvoyFields() {
    PointConvoi::registerFields();
    ConvoyScript::registerFields();
}

void buildConvoyContent(World& world, GameObject& controller) {
    controller.add<PointConvoi>();
    // The office script must exist by now, as buildCareerContent makes it: without one this step
    // is skipped silently and the template isn't passed on.
    if (auto* office = world.findScript<OfficeButton>()) office->prefConvoi = convoyTemplate();
}

}  // namespace tf::content
