/*
 * Assembles the sea map: camera, paper, chart, harbour plan, lines, icon templates, controls and
 * keys. Most of what is made here is handed to one MapWay on the controller as pointers, templates
 * or callbacks, and the buttons, sliders and keys come back to it by operation name. Words go
 * through MapLabels, which keeps a text node with its key and rewrites it when the language
 * changes. The callbacks hold ObjectRefs and look their script up at each call, so one that
 * outlives its object does nothing or falls back. Panels and harbour parts are found by name, so
 * they have to exist before the build.
 */
#include "content/map/map_content.hpp"

#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "career/menu_script_fields.hpp"
#include "content/career/ui_kit.hpp"
#include "content/map/chart_sheet.hpp"
#include "content/map/map_art.hpp"
#include "content/terrain/sea_chart.hpp"
#include "content/terrain/sea_terrain.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "map/map_symbol.hpp"
#include "map/map_way.hpp"
#include "player/button_manager.hpp"

namespace tf::content {

namespace {

using namespace career_ui;

const Colour kMapHint{kBrass.r, kBrass.g, kBrass.b, 0.95f};
const Colour kRouteInk = Colour::rgba8(20, 40, 120, 235);
const Colour kRefusedInk = Colour::rgba8(215, 20, 20, 240);
const Colour kBearingInk = Colour::rgba8(30, 110, 40, 220);

// Lays out the map's interface for buildMapContent. It holds references only and is meant to live
// no longer than that call; what must last goes into `map`, `labels` and the nodes themselves.
struct MapBuilder {
    World& world;
    ObjectRef controller;
    MapWay& map;
    MapLabels& labels;

    // Text is first set with language 0 and registered in `labels`; the apply() near the end of
    // the build puts it into the chosen language. The node's address is kept, so the node has to
    // live as long as the labels do.
    UiNode& text(UiNode& parent, const std::string& name, map::Text key, double size,
                 TextAlign align = TextAlign::MiddleCenter) {
        UiNode& n = label(parent, name, std::string(map::text(key, 0)), size, align, 4);
        labels.labels.push_back({&n, key});
        return n;
    }

    // A brass-edged button with its translated words and, at the right, its key.
    UiNode& mapButton(UiNode& parent, const std::string& name, Vec2 pos, Vec2 size,
                      const char* operation, map::Text key, const char* hint) {
        // Position is the button's top left corner, measured from the parent's top left. The
        // operation is a name looked up on MapWay, so renaming one there means changing the string
        // here.
        UiNode& b = button(parent, name, {0, 1}, pos, size, controller, "MapWay", operation);
        b.pivot = {0, 1};
        UiNode& face = *b.find(name + "Face");
        // Room for the key's letters, by count: "M" gives 8 + 7 = 15, so the words stop 19 short
        // of the right edge. Without a hint they use the full width less 4.
        const double hintW = hint ? 8.0 + 7.0 * std::string(hint).size() : 0;
        UiNode& t = face.addChild(name + "Text");
        t.stretch(4, 2, hint ? hintW + 4 : 4, 2);
        t.setText(std::string(map::text(key, 0)), 16, kCream);
        labels.labels.push_back({&t, key});
        if (hint) {
            UiNode& h = face.addChild(name + "Key");
            h.anchorMin = {1, 0};
            h.anchorMax = {1, 1};
            h.pivot = {1, 0.5};
            h.sizeDelta = {hintW, -4};
            h.anchoredPosition = {-3, 0};
            h.setText(hint, 12, kMapHint, TextAlign::MiddleRight);
        }
        return b;
    }

    // `whole` makes the slider stop at whole numbers, as the time slider does; the zoom slider
    // moves freely. Range and start value are not set here.
    UiNode& slider(UiNode& parent, const std::string& name, Vec2 pos, double width,
                   const char* operation, bool whole) {
        UiNode& s = parent.addChild(name);
        s.place({0, 1}, pos, {width, 30}, Vec2{0, 1});
        s.slider.emplace();
        s.slider->wholeNumbers = whole;
        s.slider->onChange = OperationBinding{controller, "MapWay", operation, {}};
        return s;
    }

    // Has to run before controls(): children added later lie over earlier ones, and these two
    // surfaces fill the whole screen, so added last they would take the presses meant for the
    // buttons.
    void surfaces(UiNode& hud) {
        // Under the controls: the drag surface outside route-edit mode, the tap surface in it.
        UiNode& drag = hud.addChild("touchMapDrag");
        drag.stretch();
        drag.drag.emplace();
        drag.drag->press = OperationBinding{controller, "MapWay", "down", {}};
        drag.drag->drag = OperationBinding{controller, "MapWay", "moveCameraScreen", {}};
        drag.drag->release = OperationBinding{controller, "MapWay", "up", {}};
        map.touchMapDrag = &drag;
        UiNode& way = hud.addChild("touchWay");
        way.stretch();
        way.drag.emplace();
        way.drag->press = OperationBinding{controller, "MapWay", "tapPoint", {}};
        map.touchWay = &way;
    }

    void controls(UiNode& hud) {
        // The right-hand column, clear of the instruments at the top left and of the message
        // line at the top in the middle.
        constexpr double w = 230;
        // With the pivot moved to the top left, x = -10 - 230 = -240 from the screen's right edge
        // is the panel's left side, and its right side ends 10 short of the edge.
        UiNode& panel = brassPanel(hud, "mapControls", {1, 1}, {-10 - w, -10}, {w, 352});
        panel.parent()->pivot = {0, 1};
        mapButton(panel, "buttonCloseMap", {8, -8}, {w - 22, 40}, "closeMap", map::Text::CloseMap,
                  "M");
        UiNode& add = mapButton(panel, "buttonAdd", {8, -54}, {w - 22, 40}, "premCurve",
                                map::Text::PlotRoute, nullptr);
        // The mode shows in the button's own colour (green on) and in its words' box.
        map.buttonAdd = &add;
        // Off is the brass the button already wears, so leaving the mode puts its normal look
        // back.
        map.buttonAddOff = kBrass;
        map.buttonAddOn = Colour::rgba8(60, 200, 70, 255);
        mapButton(panel, "buttonClearRoute", {8, -100}, {w - 22, 40}, "resetCurveButton",
                  map::Text::ClearRoute, nullptr);
        mapButton(panel, "buttonZeroBoat", {8, -146}, {w - 22, 40}, "zeroSetBoat",
                  map::Text::CentreOnBoat, nullptr);

        UiNode& zoomCap = panel.addChild("zoomCaption");
        zoomCap.place({0, 1}, {10, -194}, {w - 26, 20}, Vec2{0, 1});
        zoomCap.setText(std::string(map::text(map::Text::ZoomCaption, 0)), 14, kCream,
                        TextAlign::MiddleLeft);
        labels.labels.push_back({&zoomCap, map::Text::ZoomCaption});
        map.sliderZoom = &slider(panel, "sliderZoom", {10, -214}, w - 26, "zoomCam", false);

        UiNode& timeCap = panel.addChild("timeCaption");
        timeCap.place({0, 1}, {10, -254}, {w - 96, 20}, Vec2{0, 1});
        timeCap.setText(std::string(map::text(map::Text::TimeCaption, 0)), 14, kCream,
                        TextAlign::MiddleLeft);
        labels.labels.push_back({&timeCap, map::Text::TimeCaption});
        UiNode& keys = panel.addChild("timeKeys");
        keys.place({1, 1}, {-10, -254}, {60, 20}, Vec2{1, 1});
        keys.setText("+ / -", 12, kMapHint, TextAlign::MiddleRight);
        map.sliderTime = &slider(panel, "sliderTime", {10, -274}, w - 26, "changeTimeSlider", true);
        UiNode& label = panel.addChild("speedTimeSl");
        label.place({0, 1}, {10, -306}, {w - 26, 34}, Vec2{0, 1});
        label.setText("1", 26, {1, 1, 1, 1});
        // One node serves both fields, so a change through either shows in the same place.
        map.speedTimeSl = &label;
        map.textSpeedTime = &label;

        // The keys along the bottom.
        UiNode& hint = hud.addChild("mapHint");
        hint.place({0.5, 0}, {0, 8}, {760, 24}, Vec2{0.5, 0});
        hint.setImage(Colour{kNavy.r, kNavy.g, kNavy.b, 0.8f});
        UiNode& t = hint.addChild("mapHintText");
        t.stretch(6, 0, 6, 0);
        t.setText(std::string(map::text(map::Text::MapHint, 0)), 13, kCream);
        labels.labels.push_back({&t, map::Text::MapHint});
    }
};

// A sprite lying flat on the sea plane, on the map's layer and without fog. `order` decides what
// covers what: paper -20, chart -10, fine sheet -8, harbour plan 1 and 2, mission ring 5, boat 30.
// A new picture has to find its place in that row.
GameObject& flatSprite(World& world, const std::string& name, std::shared_ptr<const Texture> tex,
                       Vec2 size, Colour colour, int order, GameObject* parent = nullptr) {
    GameObject& o = world.create(name, parent);
    auto& s = o.add<SpriteRenderer>();
    s.sprite = std::move(tex);
    s.size = size;
    s.colour = colour;
    s.facing = SpriteRenderer::Facing::FlatXZ;
    s.fog = false;
    s.layer = kMapLayer;
    s.order = order;
    return o;
}

// Sets only the look of the line; its points are not given here.
GameObject& line(World& world, const std::string& name, Colour colour, GameObject* parent) {
    GameObject& o = world.create(name, parent);
    auto& l = o.add<LineRenderer>();
    l.colour = colour;
    l.layer = kMapLayer;
    l.width = 4;
    return o;
}

// Makes nothing yet: build runs when someone wants a copy. The name, texture and sizes are
// captured by value because the arguments are gone by then, and the copies share the one texture.
Template spriteTemplate(const std::string& name, std::shared_ptr<const Texture> tex, Vec2 size,
                        int order) {
    Template t;
    t.name = name;
    t.build = [name, tex, size, order](World& w) -> GameObject& {
        return flatSprite(w, name, tex, size, {1, 1, 1, 1}, order);
    };
    return t;
}

}  // namespace

std::shared_ptr<const Texture> seaChartTexture(int language) {
    static std::mutex m;
    static std::map<int, std::shared_ptr<const Texture>> charts;
    // Held through the drawing too, so a second caller waits for the finished chart instead of
    // drawing it again. Should the drawing throw, the slot stays empty and the next call tries
    // anew.
    std::lock_guard lock(m);
    auto& slot = charts[language];
    if (!slot) {
        SeaChartOptions options;
        options.language = language;
        SeaChart chart = buildSeaChart(sharedHeightGrid(), options);
        chart.texture.name = "seaChart";
        slot = std::make_shared<const Texture>(std::move(chart.texture));
    }
    return slot;
}

// The order inside matters in three places: the drag surfaces come before the controls, the labels
// are applied after the last one is added, and old key bindings are read before new ones are set.
void buildMapContent(World& world, GameObject& controller, ButtonManager& helm) {
    auto& map = controller.add<MapWay>();
    auto& labels = controller.add<MapLabels>();
    map.allScriptObject = &controller;
    map.CameraGame = helm.cam;

    // The camera looks straight down, north up the screen.
    GameObject& camObject = world.create("MapCamera");
    camObject.setEulerAngles({90, 0, 0});
    // From a height of 500 with clip planes at 1 and 1000 the camera sees from 499 down to -500,
    // so what the map shows has to lie between those heights.
    camObject.setPosition({0, 500, 0});
    auto& c = camObject.add<Camera>();
    c.orthographic = true;
    c.orthographicSize = 250;
    c.nearClip = 1;
    c.farClip = 1000;
    c.depth = 1;
    // This camera draws the map's layer and nothing else, which keeps water, ships and terrain on
    // other layers out of the picture.
    c.layerMask = 1u << kMapLayer;
    c.clearSky = false;
    c.background = Colour{0.972f, 0.965f, 0.930f, 1};
    map.cam = &camObject;

    // The paper follows the camera beyond the chart's edges; the chart lies over the whole sea.
    map.planeMap =
        &flatSprite(world, "planeMap", map_art::paper(), {20000, 20000}, {1, 1, 1, 1}, -20);
    // The sprite is sized to the area and set at its middle, so chart and world positions agree:
    // an area from x = -100 to 300 would give a width of 400 centred on 100. It starts with no
    // picture; prepareChart supplies it.
    const ChartArea a = kSeaChartArea;
    GameObject& chart = flatSprite(world, "planeBorder", nullptr,
                                   {a.maxX - a.minX, a.maxZ - a.minZ}, {1, 1, 1, 1}, -10);
    chart.setPosition({(a.minX + a.maxX) / 2, 0.05, (a.minZ + a.maxZ) / 2});
    map.planeBorder = &chart;
    ObjectRef chartRef(&chart);
    // Drawing is put off until this is called, and the first call for a language waits while the
    // chart is made. Later calls only swap the sprite's texture.
    map.prepareChart = [chartRef](int language) {
        if (GameObject* o = chartRef.get())
            if (auto* s = o->get<SpriteRenderer>()) s->sprite = seaChartTexture(language);
    };
    // Zoomed in, a finer sheet of the part in view over the chart.
    GameObject& sheet = flatSprite(world, "chartSheet", nullptr, {1, 1}, {1, 1, 1, 0}, -8, &chart);
    sheet.add<ChartSheet>().mapCamera = &camObject;
    // The harbour's quay, pier and breakwater drawn on the chart as a harbour plan does.
    if (GameObject* port = world.find("portObj")) {
        GameObject& plan = world.create("harbourPlan", &chart);
        // Each box gives two flat rectangles with its own turn: a 40 by 6 wall becomes a dark one
        // of 42 by 8 under a light one of 40 by 6, an outline 1 unit wide. All the edges have
        // order 1 and all the tops order 2, so where two walls meet the light fill covers the
        // other's outline. Colliders of other shapes are left out of the plan.
        for (GameObject* part : port->children()) {
            const Collider* box = part->get<Collider>();
            if (!box || box->shape() != Collider::Shape::Box) continue;
            const Vec3 s = box->size();
            GameObject& edge = flatSprite(world, part->name() + "Plan", nullptr, {s.x + 2, s.z + 2},
                                          Colour::rgba8(60, 45, 30, 255), 1, &plan);
            edge.setPosition({part->position().x, 1, part->position().z});
            edge.setRotation(part->rotation());
            GameObject& top = flatSprite(world, part->name() + "PlanTop", nullptr, {s.x, s.z},
                                         Colour::rgba8(196, 178, 140, 255), 2, &plan);
            top.setPosition({part->position().x, 1.2, part->position().z});
            top.setRotation(part->rotation());
        }
    }
    map.MapOb = &world.create("MapOb");

    GameObject& holder = world.create("lineRenderer");
    map.lineRenderer = &holder;
    map.lineRender = &line(world, "lineRender", kRouteInk, &holder);
    map.refusedLeg = &line(world, "refusedLeg", kRefusedInk, &holder);
    map.linePeriscope = &line(world, "linePeriscope", kBearingInk, nullptr);

    map.prefBoat = spriteTemplate("prefBoat", map_art::boatIcon(), {4.5, 4.5}, 30);
    // The ring's picture is `kof` units in radius at scale 1, so at the marker's scale the
    // drawn area is the mission area.
    map.taskZone =
        spriteTemplate("taskZone", map_art::missionArea(), {2 * map.kof, 2 * map.kof}, 5);

    // World objects the map hides: the water, the harbour's small things. The harbour's quay
    // and breakwater (portObj) stay: they are solid, and the autopilot must not sail through
    // them; the map camera does not draw them.
    map.gameWater = helm.water;
    // A different name from the portObj used above and below: this one is handed to MapWay, while
    // portObj is only read for its boxes.
    map.portObjekt = world.find("portObjekt");
    // Without a SeaTerrain in the world both seaBottom and showTerrain stay unset.
    if (auto* sea = world.findScript<SeaTerrain>()) {
        ObjectRef seaRef(&sea->gameObject());
        // For the route and the look-ahead the harbour's quay, pier and breakwater are land
        // like the coast: a leg through them is refused and the autopilot stops short of them.
        struct Solid {
            // One harbour box, measured once at build time: its centre, the rotation that undoes
            // its own, its half sizes and the height of its top. Moving the harbour later does not
            // change these. The top is right for boxes turned about the vertical axis only.
            Vec3 centre;
            Quat toLocal;
            Vec3 half;
            double top;
        };
        std::vector<Solid> solids;
        if (GameObject* port = world.find("portObj"))
            for (GameObject* part : port->children())
                if (const Collider* box = part->get<Collider>();
                    box && box->shape() == Collider::Shape::Box)
                    solids.push_back({part->position(), glm::inverse(part->rotation()),
                                      box->size() / 2.0, part->position().y + box->size().y / 2});
        // Gives the height of the ground at a point. The point is taken at the box's own centre
        // height and turned into its frame, so a turned wall needs just two comparisons. For a box
        // 40 by 8 by 6 centred at height 1, a point 15 along and 2 across is inside and gives 1 +
        // 4 = 5; one 4 across is past the half width of 3 and goes on to the terrain. Where boxes
        // overlap, the first in the list answers.
        map.seaBottom = [seaRef, solids](double x, double z) {
            for (const Solid& s : solids) {
                const Vec3 local = s.toLocal * (Vec3(x, s.centre.y, z) - s.centre);
                if (std::abs(local.x) <= s.half.x && std::abs(local.z) <= s.half.z) return s.top;
            }
            const GameObject* o = seaRef.get();
            const SeaTerrain* t = o ? o->get<SeaTerrain>() : nullptr;
            return t ? t->bottomHeight(x, z) : HeightGrid::kFlatSeaFloor;
        };
        map.showTerrain = [seaRef](bool on) {
            if (GameObject* o = seaRef.get())
                if (auto* t = o->get<SeaTerrain>()) t->showChunks(on);
        };
    }

    // The panels the map hides and restores.
    map.buttonPanel = helm.buttonPanel;
    map.speedPanel = world.ui().find("speedPanelTrack");
    map.gunPanel = world.ui().find("gunPanel");
    map.binoklePanGun = world.ui().find("binoklePanGun");
    map.binokleButton = world.ui().find("binokleButton");
    map.mashGunPan = world.ui().find("mashGunPan");

    // Its own controls, in the helm's layer under the pause panel.
    UiNode* helmHud = world.ui().find("helmHud");
    // Without the helm's layer the map's controls hang from the interface's root instead.
    UiNode& hud = (helmHud ? *helmHud : world.ui().root()).addChild("objectMap");
    hud.stretch();
    map.objectMap = &hud;
    MapBuilder b{world, ObjectRef(&controller), map, labels};
    b.surfaces(hud);
    b.controls(hud);
    // The map was just added as the last child and would cover these, so they are raised again.
    if (helm.PauseGo) helm.PauseGo->moveToFront();
    if (UiNode* screens = world.ui().find("careerScreens")) screens->moveToFront();

    // The helm's button that opens the map, beside the views along the bottom.
    if (helm.buttonPanel) {
        UiNode& frame =
            brassPanel(*helm.buttonPanel, "mapButtonPanel", {0, 0}, {380, 10}, {96, 92});
        UiNode& open = button(frame, "buttonMap", {0.5, 1}, {0, -6}, {84, 56},
                              ObjectRef(&controller), "MapWay", "pressButtonMap");
        open.pivot = {0.5, 1};
        UiNode& t = *open.find("buttonMapFace");
        b.text(t, "buttonMapText", map::Text::MapButton, 18);
        UiNode& key = frame.addChild("buttonMapKey");
        key.place({0.5, 0}, {0, 4}, {60, 18}, Vec2{0.5, 0});
        key.setText("M", 13, kMapHint);
    }
    // After the last label has been added, so the first frame already shows the chosen language.
    labels.apply();
    // Copied before Escape is bound to keyEscape below; read afterwards, it would be the map's own
    // binding instead of the one it displaced.
    map.escapeElsewhere =
        world.keys().find("Escape") ? *world.keys().find("Escape") : OperationBinding{};

    // Keys. M opens the map at sea and closes it; Esc closes it; over the open map the
    // arrows and WASD pan and + and - step the time. Closed, those keys do what they did.
    ObjectRef ctl(&controller);
    // The key handlers outlive this function, so they find the scripts anew at each press and get
    // null once the controller is gone.
    auto mapOf = [ctl]() -> MapWay* {
        GameObject* o = ctl.get();
        return o ? o->get<MapWay>() : nullptr;
    };
    auto helmOf = [ctl]() -> ButtonManager* {
        GameObject* o = ctl.get();
        return o ? o->get<ButtonManager>() : nullptr;
    };
    World* w = &world;
    // Live in either state: the open map's keys let it close, the helm's sea keys let it open.
    world.keys().bind("M", OperationBinding{ctl, "MapWay", "toggleMap", {}}, [mapOf, helmOf] {
        const MapWay* m = mapOf();
        const ButtonManager* h = helmOf();
        return (m && m->keysLive()) || (h && h->seaKeysLive());
    });
    world.keys().bind("Escape", OperationBinding{ctl, "MapWay", "keyEscape", {}});
    struct Pan {
        const char* key;
        void (MapWay::*pan)();
        bool helmScoped;  // the key's old binding acted only at sea
    };
    const Pan pans[] = {{"Left", &MapWay::panLeft, false}, {"Right", &MapWay::panRight, false},
                        {"Up", &MapWay::panUp, false},     {"Down", &MapWay::panDown, false},
                        {"A", &MapWay::panLeft, true},     {"D", &MapWay::panRight, true},
                        {"W", &MapWay::panUp, true},       {"S", &MapWay::panDown, true}};
    for (const Pan& p : pans) {
        const OperationBinding* old = world.keys().find(p.key);
        // A copy, since the lookup gives a pointer into the key table and the same key is bound
        // again a few lines down. A key that had no binding leaves this empty and does nothing
        // with the map closed.
        OperationBinding before = old ? *old : OperationBinding{};
        OperationBinding binding{ctl, "MapWay", "", {}};
        auto pan = p.pan;
        // One key, two meanings: with the map open Left pans, with it closed Left runs whatever it
        // was bound to before. Everything is captured by value because `pans` and the loop's
        // variables end with this function.
        binding.function = [mapOf, w, before, pan] {
            MapWay* m = mapOf();
            if (m && m->keysLive()) {
                (m->*pan)();
            } else if (!before.empty()) {
                w->ui().call(before);
            }
        };
        // Left empty for the arrows, so their old action is still reached wherever it was before.
        // The letters get a condition, or their old action, once meant for the sea alone, would
        // run on other screens too.
        std::function<bool()> when;
        if (p.helmScoped)
            when = [mapOf, helmOf] {
                const MapWay* m = mapOf();
                const ButtonManager* h = helmOf();
                return (m && m->keysLive()) || (h && h->seaKeysLive());
            };
        world.keys().bind(p.key, binding, when);
    }
    auto mapLive = [mapOf] {
        const MapWay* m = mapOf();
        return m && m->keysLive();
    };
    // Several names for one wish: plus may arrive as its own key, as the equals key with or
    // without Shift, or from the keypad.
    for (const char* k : {"=", "+", "Shift+=", "Keypad +"})
        world.keys().bind(k, OperationBinding{ctl, "MapWay", "timeFaster", {}}, mapLive);
    world.keys().bind("PageUp", OperationBinding{ctl, "MapWay", "zoomIn", {}}, mapLive);
    world.keys().bind("PageDown", OperationBinding{ctl, "MapWay", "zoomOut", {}}, mapLive);
    for (const char* k : {"-", "Keypad -"})
        world.keys().bind(k, OperationBinding{ctl, "MapWay", "timeSlower", {}}, mapLive);
}

// Does nothing when there is no map or its keys are not live, so the window may send each wheel
// turn without asking first.
void mapWheel(World& world, Vec2 screenPx, double steps) {
    if (auto* map = world.findScript<MapWay>(); map && map->keysLive())
        map->wheelZoom(screenPx, steps);
}

void mapRightClick(World& world) {
    if (auto* map = world.findScript<MapWay>(); map && map->keysLive()) map->removeLastPoint();
}

// Notes the language before writing, so update() stays quiet until it changes again. Only the
// words are replaced; size, colour and alignment stay. Entries with no node or no text are passed
// over.
void MapLabels::apply() {
    shown = MenuScriptFields::lng;
    for (auto& l : labels)
        if (l.node && l.node->text) l.node->text->text = std::string(map::text(l.key));
}

// Compares one number a frame and rewrites the labels only on a change, so whoever sets the
// language need not tell the map.
void MapLabels::update() {
    if (shown != MenuScriptFields::lng) apply();
}

}  // namespace tf::content
