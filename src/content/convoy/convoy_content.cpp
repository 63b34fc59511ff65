#include "content/convoy/convoy_content.hpp"

#include <cmath>
#include <string>

#include "content/art/painter.hpp"
#include "content/scene_templates.hpp"
#include "convoy/convoy_script.hpp"
#include "convoy/point_convoi.hpp"
#include "engine/scene.hpp"
#include "fx/delete_lable.hpp"
#include "map/map_symbol.hpp"
#include "office/office_button.hpp"

namespace tf::content {

namespace {

// The merchantmen steam in one column, the convoy's own point between the first two; the
// destroyers ride ahead on either bow, the dreadnought leads, the third merchantman closes up.
const Vec3 kStations[ConvoyScript::kGroupRows] = {
    {0, 0, 0}, {0, 0, -45}, {-50, 0, 40}, {50, 0, 40}, {0, 0, 80}, {0, 0, -90},
};

std::shared_ptr<const Texture> markerIcon() {
    static std::shared_ptr<const Texture> t = [] {
        // Three hulls, bows up, in a dashed ring of the chart's ink on a cream disc: a convoy
        // was seen here.
        const int n = 128;
        art::Painter p(n, n);
        const Colour ink = Colour::rgba8(24, 36, 78, 255);
        const double c = n / 2.0, r = n / 2.0 - 6;
        p.ellipse(c, c, r + 3, r + 3, Colour::rgba8(246, 238, 214, 235));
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

GameObject& buildMarker(World& w) {
    GameObject& root = w.create("prefKonvoi");
    root.add<DeleteLable>();
    MapSymbolStyle style;
    style.sprite = markerIcon();
    style.size = {9, 9};
    style.turnWithCarrier = false;
    addMapSymbol(w, root, style).gameObject().setName("MapSymbol");
    return root;
}

GameObject& buildConvoy(World& w) {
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
    return root;
}

}  // namespace

Vec3 convoyStationOffset(int k) {
    if (k < 1 || k > ConvoyScript::kGroupRows) return Vec3(0);
    return kStations[k - 1];
}

Template convoyShipTemplate(std::string_view name) {
    Template t = sceneTemplate(name);
    if (t.valid()) return t;
    return targetHullTemplate();
}

Template convoyMarkerTemplate() {
    Template t;
    t.name = "prefKonvoi";
    t.build = [](World& w) -> GameObject& { return buildMarker(w); };
    return t;
}

Template convoyTemplate() {
    Template t;
    t.name = "prefConvoi";
    t.build = [](World& w) -> GameObject& { return buildConvoy(w); };
    return t;
}

void registerConvoyFields() {
    PointConvoi::registerFields();
    ConvoyScript::registerFields();
}

void buildConvoyContent(World& world, GameObject& controller) {
    controller.add<PointConvoi>();
    if (auto* office = world.findScript<OfficeButton>()) office->prefConvoi = convoyTemplate();
}

}  // namespace tf::content
