#include "content/helm/helm_layout.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "career/menu_script.hpp"
#include "content/career/ui_kit.hpp"
#include "content/helm/helm_icons.hpp"
#include "content/helm/instrument_art.hpp"
#include "content/helm/mission_panel_layout.hpp"
#include "engine/world.hpp"
#include "player/button_manager.hpp"

namespace tf::content {

namespace {

using namespace career_ui;
using helm::Text;
using helm_art::Icon;

const Colour kInk = Colour::rgba8(22, 18, 14, 255);
const Colour kHint{kBrass.r, kBrass.g, kBrass.b, 0.95f};

// The helm panel slides between local x 825 (closed) and 360 (open) from its track, in
// steps of 15 (the controller's rule); the track sits so that open, the panel's right edge
// meets the screen's, and closed, only the handle and the panel's brass edge show.
constexpr double kPanelW = 520, kPanelH = 300, kHandleW = 52;
constexpr double kPanelOpenX = 360, kPanelClosedX = 825;
constexpr double kTelegraphR = 140;  // the telegraph dial's radius
constexpr double kClickSlop = 6;     // a press that moves less than this is a click

struct Builder {
    World& world;
    GameObject& host;
    ObjectRef controller;
    ButtonManager& bm;
    HelmLabels& labels;

    OperationBinding op(const char* operation) const {
        return OperationBinding{controller, "ButtonManager", operation, {}};
    }

    void translate(UiNode& n, Text key, std::string prefix = {}) {
        labels.labels.push_back({&n, key, std::move(prefix)});
    }

    UiNode& textNode(UiNode& parent, const std::string& name, Text key, double size,
                     TextAlign align = TextAlign::MiddleCenter, double margin = 4) {
        UiNode& n = label(parent, name, std::string(helm::text(key, 0)), size, align, margin);
        translate(n, key);
        return n;
    }

    // The key that does the same, in brass, in its own strip at the right of a button's face
    // so it never runs into the label.
    void keyHint(UiNode& face, const char* hint, double width) {
        UiNode& h = face.addChild(face.name() + "Key");
        h.anchorMin = {1, 0};
        h.anchorMax = {1, 1};
        h.pivot = {1, 0.5};
        h.sizeDelta = {width, -4};
        h.anchoredPosition = {-3, 0};
        h.setText(hint, 12, kHint, TextAlign::MiddleRight);
    }

    // A brass-edged button with a translated label and its key at the right.
    UiNode& helmButton(UiNode& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                       const char* operation, Text key, const char* hint, double font = 16,
                       const std::string& className = "ButtonManager") {
        UiNode& b = button(parent, name, anchor, pos, size, controller, className, operation);
        UiNode& face = b.addChild(name + "Face");
        face.stretch(2, 2, 2, 2);
        face.setImage(kNavyLight);
        const double hintW = hint ? 8.0 + 7.0 * std::string(hint).size() : 0;
        UiNode& t = face.addChild(name + "Text");
        t.stretch(4, 2, hint ? hintW + 4 : 4, 2);
        t.setText(std::string(helm::text(key, 0)), font, kCream);
        translate(t, key);
        if (hint) keyHint(face, hint, hintW);
        return b;
    }

    // A round icon button, the same icons the tutorial shows, with its key (or a short
    // caption) under it.
    UiNode& iconButton(UiNode& parent, const std::string& name, Vec2 anchor, Vec2 centre, Icon icon,
                       const std::string& className, const char* operation, const char* hint) {
        UiNode& b = parent.addChild(name);
        b.place(anchor, centre, {60, 60}, Vec2{0.5, 0.5});
        b.setImage({1, 1, 1, 1}, helm_art::icon(icon));
        b.setButton(OperationBinding{controller, className, operation, {}});
        if (hint) {
            UiNode& h = b.addChild(name + "Key");
            h.place({0.5, 0}, {0, -2}, {60, 16}, Vec2{0.5, 1});
            h.setText(hint, 13, kHint);
            h.text->shadow = true;
        }
        return b;
    }

    UiNode& caption(UiNode& under, const std::string& name, Text key, double width) {
        UiNode& c = under.addChild(name);
        c.place({0.5, 0}, {0, -2}, {width, 18}, Vec2{0.5, 1});
        c.setText(std::string(helm::text(key, 0)), 13, kCream);
        c.text->shadow = true;
        translate(c, key);
        return c;
    }

    UiNode& dial(UiNode& parent, const std::string& name, Vec2 centre, double size,
                 std::shared_ptr<const Texture> face, Text captionKey) {
        UiNode& d = parent.addChild(name);
        d.place({0, 1}, centre, {size, size}, Vec2{0.5, 0.5});
        d.setImage({1, 1, 1, 1}, std::move(face));
        UiNode& cap = d.addChild(name + "Caption");
        cap.place({0.5, 0}, {0, -1}, {size + 6, 18}, Vec2{0.5, 1});
        cap.setText(std::string(helm::text(captionKey, 0)), 14, kCream);
        cap.text->shadow = true;
        translate(cap, captionKey);
        return d;
    }

    // The numbers of a dial's scale, inside its long marks, where the needle points at them.
    void scale(UiNode& d, double zeroAngle, double degreesPerUnit,
               std::initializer_list<std::pair<double, const char*>> marks) {
        const double r = d.sizeDelta.x * 0.5 * 0.6;
        int i = 0;
        for (const auto& [value, text] : marks) {
            const double a = (zeroAngle - degreesPerUnit * value) * kDegToRad;
            UiNode& n = d.addChild(d.name() + "Scale" + std::to_string(i++));
            n.place({0.5, 0.5}, {-r * std::sin(a), r * std::cos(a)}, {26, 14}, Vec2{0.5, 0.5});
            n.setText(text, 12, kInk);
        }
    }

    void unit(UiNode& d, Text key, const char* fixed = nullptr) {
        UiNode& u = d.addChild(d.name() + "Unit");
        // Left of the hub, where none of the three scales runs.
        u.place({0.5, 0.5}, {-d.sizeDelta.x * 0.19, 0}, {34, 14}, Vec2{0.5, 0.5});
        u.setText(fixed ? fixed : std::string(helm::text(key, 0)), 12, kInk);
        if (!fixed) translate(u, key);
    }

    UiNode& needleOn(UiNode& dialNode, const std::string& name) {
        UiNode& n = dialNode.addChild(name);
        n.stretch();
        n.setImage({1, 1, 1, 1}, helm_art::needle());
        return n;
    }

    void topBar(UiNode& panel) {
        // The anchor in the upper left corner, as the tutorial tells: it shows while the
        // headquarters can be reached. Beside it the way back to the menu, which asks first
        // whether to save.
        UiNode& office = iconButton(panel, "buttonOffice", {0, 1}, {58, -48}, Icon::Anchor,
                                    "OfficeButton", "pressButtonYakor", nullptr);
        caption(office, "buttonOfficeText", Text::Headquarters, 96);
        bm.buttonOffice = &office;
        UiNode& menu = iconButton(panel, "buttonMenu", {0, 1}, {162, -48}, Icon::Menu, "MenuScript",
                                  "exitMenu", nullptr);
        caption(menu, "buttonMenuText", Text::MenuButton, 96);
    }

    void instruments(UiNode& hud) {
        UiNode& panel = brassPanel(hud, "instrumentPanel", {0, 1}, {10, -106}, {432, 172});
        // Speed: 220 degrees per metre a second from -50; battery: 0.8 per percent; depth:
        // 6.85 per metre from +15 at the surface, clockwise as the boat goes down.
        constexpr double kSize = 132;
        UiNode& speed = dial(panel, "speedDial", {72, -72}, kSize,
                             helm_art::dialFace(-50, 220, 0.05, 12, false), Text::SpeedCaption);
        scale(speed, -50, 220, {{0, "0"}, {0.2, "0.2"}, {0.4, "0.4"}, {0.6, "0.6"}});
        unit(speed, Text::SpeedUnit);
        bm.StrelkaSpeed = &needleOn(speed, "StrelkaSpeed");
        bm.StrelkaSpeed->rotation = -50;
        UiNode& battery = dial(panel, "batteryDial", {213, -72}, kSize,
                               helm_art::dialFace(-50, 0.8, 10, 10, false), Text::BatteryCaption);
        scale(battery, -50, 0.8, {{0, "0"}, {50, "50"}, {100, "100"}});
        unit(battery, Text::BatteryCaption, "%");
        bm.strelkaAkom = &needleOn(battery, "strelkaAkom");
        bm.strelkaAkom->rotation = -50;
        UiNode& depth = dial(panel, "depthDial", {354, -72}, kSize,
                             helm_art::dialFace(15, 6.85, 5, 7, true), Text::DepthCaption);
        scale(depth, 15, 6.85, {{0, "0"}, {10, "10"}, {20, "20"}, {30, "30"}});
        unit(depth, Text::MetresShort);
        bm.strelkaDept = &needleOn(depth, "strelkaDept");
        bm.strelkaDept->rotation = 15;
    }

    // The boat's condition under the instruments, right of the depth buttons: a bar each for
    // the hull, the motor and the gun, captioned, full at 200 wide from the frame's left.
    void healthBars(UiNode& hud) {
        constexpr double kCaptionW = 78, kFrameW = 204, kRowH = 24;
        UiNode& panel = brassPanel(hud, "healtPanel", {0, 1}, {170, -286},
                                   {kCaptionW + kFrameW + 22, 3 * kRowH + 14});
        struct Row {
            const char* name;
            Text caption;
            Colour colour;
            UiNode* ButtonManager::*bar;
        };
        const Row rows[] = {
            {"sizeHealt", Text::HealthHull, Colour::rgba8(200, 70, 52, 255),
             &ButtonManager::sizeHealt},
            {"sizeHealtMotor", Text::HealthMotor, Colour::rgba8(214, 170, 62, 255),
             &ButtonManager::sizeHealtMotor},
            {"sizeHealtGun", Text::HealthGun, Colour::rgba8(110, 168, 96, 255),
             &ButtonManager::sizeHealtGun},
        };
        for (int i = 0; i < 3; ++i) {
            const Row& r = rows[i];
            const double y = -7 - i * kRowH;
            const std::string name(r.name);
            UiNode& cap = panel.addChild(name + "Caption");
            cap.place({0, 1}, {8, y}, {kCaptionW, kRowH - 4}, Vec2{0, 1});
            cap.setText(std::string(helm::text(r.caption, 0)), 14, kCream, TextAlign::MiddleLeft);
            translate(cap, r.caption);
            UiNode& frame = panel.addChild(name + "Frame");
            frame.place({0, 1}, {8 + kCaptionW + 6, y - 1}, {kFrameW, kRowH - 6}, Vec2{0, 1});
            frame.setImage(kInk);
            UiNode& bar = frame.addChild(name);
            bar.place({0.5, 0.5}, {0, 0}, {200, 15}, Vec2{0.5, 0.5});
            bar.setImage(r.colour);
            bm.*r.bar = &bar;
        }
    }

    void messageLine(UiNode& hud) {
        // A warning lies on a dark red plate between two warning signs, so it is told apart
        // from news by its shape and not by its red alone.
        UiNode& plate = hud.addChild("screenWarning");
        plate.place({0.5, 1}, {0, -10}, {600, 72}, Vec2{0.5, 1});
        plate.setImage(Colour::rgba8(70, 8, 8, 150));
        for (int side : {-1, 1}) {
            UiNode& mark = plate.addChild(side < 0 ? "screenWarningLeft" : "screenWarningRight");
            mark.place({side < 0 ? 0.0 : 1.0, 0.5}, {side * 4.0, 0}, {36, 40},
                       Vec2{side < 0 ? 1.0 : 0.0, 0.5});
            mark.setText("\u26A0", 32, Colour::rgba8(255, 70, 60, 255));
            mark.text->shadow = true;
        }
        plate.setActive(false);
        bm.screenWarning = &plate;
        UiNode& line = hud.addChild("screenText");
        line.place({0.5, 1}, {0, -10}, {600, 72}, Vec2{0.5, 1});
        line.setText("", 26, {1, 1, 1, 1});
        line.text->shadow = true;
        bm.screenText = &line;
    }

    void controlButtons(UiNode& hud) {
        UiNode& panel = hud.addChild("buttonPanel");
        panel.stretch();
        bm.buttonPanel = &panel;
        topBar(panel);

        // Depth buttons down the left side, under the instruments.
        UiNode& depth = brassPanel(panel, "depthButtons", {0, 1}, {10, -286}, {150, 266});
        helmButton(depth, "buttonSurface", {0, 1}, {6, -6}, {132, 36}, "targetDept0",
                   Text::ButtonSurface, "Q");
        helmButton(depth, "buttonPeriscopeDepth", {0, 1}, {6, -46}, {132, 36}, "targetDeptP",
                   Text::ButtonPeriscope, "E");
        const char* ops[] = {"targetDept10", "targetDept15", "targetDept20",
                             "targetDept25", "targetDept30", "targetDept35"};
        const int metres[] = {10, 15, 20, 25, 30, 35};
        for (int i = 0; i < 6; ++i) {
            const std::string n = std::to_string(metres[i]);
            UiNode& b =
                button(depth, "buttonDept" + n, {0, 1}, {6.0 + (i % 2) * 68, -88.0 - (i / 2) * 44},
                       {64, 40}, controller, "ButtonManager", ops[i]);
            UiNode& face = b.addChild("buttonDept" + n + "Face");
            face.stretch(2, 2, 2, 2);
            face.setImage(kNavyLight);
            UiNode& t =
                label(face, "buttonDept" + n + "Text", n + " m", 18, TextAlign::MiddleCenter, 2);
            translate(t, Text::MetresShort, n + " ");
        }
        // R and F step the depth: one line each, the key in brass.
        const std::pair<const char*, Text> steps[] = {{"R", Text::DiveDeeper},
                                                      {"F", Text::DiveShallower}};
        for (int i = 0; i < 2; ++i) {
            UiNode& row = depth.addChild(std::string("depthKey") + steps[i].first);
            row.place({0, 0}, {6, 24.0 - i * 18}, {132, 18}, Vec2{0, 0});
            UiNode& k = row.addChild(row.name() + "Key");
            k.place({0, 0.5}, {0, 0}, {18, 18}, Vec2{0, 0.5});
            k.setText(steps[i].first, 13, kHint);
            UiNode& t = row.addChild(row.name() + "Text");
            t.place({0, 0.5}, {22, 0}, {110, 18}, Vec2{0, 0.5});
            t.setText(std::string(helm::text(steps[i].second, 0)), 13, kCream,
                      TextAlign::MiddleLeft);
            translate(t, steps[i].second);
        }

        // Views along the bottom left, with their keys under them.
        UiNode& views = brassPanel(panel, "viewButtons", {0, 0}, {10, 10}, {360, 92});
        struct View {
            const char* name;
            Icon icon;
            const char* operation;
            const char* key;
        };
        const View all[] = {{"buttonAround", Icon::Outside, "buttonAroundCam", "F1"},
                            {"buttonRubka", Icon::Tower, "buttonRubka", "F2"},
                            {"buttonPeriscope", Icon::Periscope, "buttonPeriscope", "F3"},
                            {"buttonFollow", Icon::Follow, "camModeView", "F4"},
                            {"buttonPause", Icon::Pause, "pauseGame", "P"}};
        for (int i = 0; i < 5; ++i)
            iconButton(views, all[i].name, {0, 1}, {38.0 + i * 70, -36}, all[i].icon,
                       "ButtonManager", all[i].operation, all[i].key);
        weaponButtons(panel);
    }

    // A weapon's count in a small box at the upper right of its button, in the weapon's
    // ready colour (green ready, red not), so the colour never speaks alone.
    UiNode& countBadge(UiNode& button, const std::string& name) {
        UiNode& badge = button.addChild(name);
        badge.place({1, 1}, {6, 4}, {34, 20}, Vec2{1, 1});
        badge.setImage(Colour::rgba8(255, 61, 61, 255));
        UiNode& n = badge.addChild(name + "Text");
        n.stretch(1, 1, 1, 1);
        n.setText("0", 14, {1, 1, 1, 1});
        n.text->shadow = true;
        return badge;
    }

    // A ring round a weapon button that closes as the weapon reloads, and a tick at its lower
    // left once it is ready: the count badge's red and green never speak alone.
    void reloadCues(UiNode& button, const std::string& name, UiNode*& ring, UiNode*& tick) {
        UiNode& r = button.addChild(name + "Ring");
        r.stretch(-2, -2, -2, -2);  // over the button's brass rim
        r.setImage(Colour::rgba8(255, 61, 61, 255), helm_art::reloadRing());
        r.image->fillRadial = true;
        r.image->fillAmount = 0;
        ring = &r;
        UiNode& t = button.addChild(name + "Tick");
        t.place({0, 0}, {-6, 4}, {22, 22}, Vec2{0, 0});
        t.setImage(Colour::rgba8(0, 150, 10, 255));
        UiNode& sign = t.addChild(name + "TickText");
        sign.stretch();
        sign.setText("\u2713", 18, {1, 1, 1, 1});
        t.setActive(false);
        tick = &t;
    }

    // The weapons at the right, over the helm panel: the gun views above, the torpedo and the
    // mine below, each with its key, the torpedo and the mine with their counts and reloads.
    void weaponButtons(UiNode& panel) {
        UiNode& w = panel.addChild("weaponButtons");
        w.place({1, 0}, {-10, 322}, {176, 208}, Vec2{1, 0});
        UiNode& gun = iconButton(w, "buttonGun", {0, 1}, {46, -38}, Icon::DeckGun, "ButtonManager",
                                 "pressGunButton", "G");
        UiNode& mash = iconButton(w, "buttonMashGun", {0, 1}, {130, -38}, Icon::MachineGun,
                                  "ButtonManager", "pressMashGunButton", "H");
        // The headquarters shows the guns a boat carries.
        gun.setActive(false);
        mash.setActive(false);
        UiNode& torp = iconButton(w, "buttonTorpedo", {0, 1}, {46, -126}, Icon::Torpedo,
                                  "ButtonManager", "fireTorpeda", "T");
        reloadCues(torp, "torpReload", bm.torpRing, bm.torpTick);
        UiNode& torpBadge = countBadge(torp, "buttonNumTorp");
        bm.buttonNumTorp = &torpBadge;
        bm.numTorp = torpBadge.find("buttonNumTorpText");
        UiNode& mine = iconButton(w, "buttonMine", {0, 1}, {130, -126}, Icon::Mine, "ButtonManager",
                                  "mineSet", "L");
        reloadCues(mine, "mineReload", bm.mineRing, bm.mineTick);
        UiNode& mineBadge = countBadge(mine, "buttonNumBomb");
        bm.buttonNumBomb = &mineBadge;
        bm.numBomb = mineBadge.find("buttonNumBombText");
        bm.buttonMine = &mine;
        // The tubes' reloads and the hatch's cycle, in seconds, under their keys.
        UiNode& tubes = w.addChild("torpReload");
        tubes.place({0, 0}, {4, 4}, {86, 18}, Vec2{0, 0});
        tubes.setText("", 12, kCream);
        tubes.text->shadow = true;
        bm.torpReload = &tubes;
        UiNode& hatch = mine.addChild("mineReload");
        hatch.place({0.5, 0}, {0, -20}, {70, 18}, Vec2{0.5, 1});
        hatch.setText("", 12, kCream);
        hatch.text->shadow = true;
        bm.mineReload = &hatch;
    }

    // A round fire button that holds while pressed (the machine gun) or fires on the press
    // (the deck gun), with its key under it.
    UiNode& fireButton(UiNode& parent, const std::string& name, Vec2 centre, const char* press,
                       const char* release) {
        UiNode& b = parent.addChild(name);
        b.place({0, 1}, centre, {80, 80}, Vec2{0.5, 0.5});
        b.setImage({1, 1, 1, 1}, helm_art::fireButton());
        b.drag.emplace();
        b.drag->press = op(press);
        if (release) b.drag->release = op(release);
        UiNode& t = b.addChild(name + "Text");
        t.stretch(8, 8, 8, 8);
        t.setText(std::string(helm::text(Text::GunFire, 0)), 18, kCream);
        t.text->shadow = true;
        translate(t, Text::GunFire);
        UiNode& k = b.addChild(name + "Key");
        k.place({0.5, 0}, {0, -2}, {80, 16}, Vec2{0.5, 1});
        k.setText("Space", 13, kHint);
        k.text->shadow = true;
        return b;
    }

    // A caption at the left of a row, the count at its right.
    UiNode& counterLine(UiNode& parent, const std::string& name, double y, Text caption) {
        UiNode& cap = parent.addChild(name + "Caption");
        cap.place({0, 1}, {8, y}, {120, 20}, Vec2{0, 1});
        cap.setText(std::string(helm::text(caption, 0)), 15, kCream, TextAlign::MiddleLeft);
        translate(cap, caption);
        UiNode& n = parent.addChild(name);
        n.place({1, 1}, {-8, y}, {56, 20}, Vec2{1, 1});
        n.setText("0", 17, kCream, TextAlign::MiddleRight);
        return n;
    }

    void trainHint(UiNode& parent, const std::string& name, double y) {
        UiNode& hint = parent.addChild(name);
        hint.place({0, 1}, {98, y}, {96, 84}, Vec2{0, 1});
        hint.setText(std::string(helm::text(Text::TrainHint, 0)), 13, kHint);
        translate(hint, Text::TrainHint);
    }

    // The gun panels stand at the bottom, right of the view buttons, clear of the helm panel
    // when it is open on the narrowest window.
    static constexpr double kGunPanelX = 380, kGunPanelW = 204;

    // The deck gun's view: the whole screen trains the gun by dragging; its panel holds the
    // loading bar, the shells, the fire button and how to aim; the binoculars at the upper
    // right.
    void gunView(UiNode& hud) {
        UiNode& all = hud.addChild("gunObjectAll");
        all.stretch();
        all.drag.emplace();
        all.drag->drag = op("RotateGun");
        bm.gunObjectAll = &all;
        UiNode& bin = all.addChild("binoklePanGun");
        bin.stretch();
        constexpr double w = 1100, h = 550;
        UiNode& mask = bin.addChild("gunBinocularMask");
        mask.place({0.5, 0.5}, {0, 0}, {w, h}, Vec2{0.5, 0.5});
        mask.setImage({1, 1, 1, 1}, helm_art::binocularMask());
        blackBands(bin, "gunBinocularBand", w, h, 4000);
        bm.binoklePanGun = &bin;
        UiNode& sight = all.addChild("gunSight");
        sight.place({0.5, 0.5}, {0, 0}, {60, 60}, Vec2{0.5, 0.5});
        sight.setImage({1, 1, 1, 0.8f}, helm_art::gunSight());

        UiNode& panel = brassPanel(all, "gunPanel", {0, 0}, {kGunPanelX, 10}, {kGunPanelW, 190});
        UiNode& state = panel.addChild("gunState");
        state.place({0, 1}, {8, -6}, {kGunPanelW - 16, 18}, Vec2{0, 1});
        state.setText("", 14, kCream);
        bm.gunState = &state;
        // The bar grows from its left edge to 125 when the gun is loaded.
        UiNode& frame = panel.addChild("gunLoadFrame");
        frame.place({0.5, 1}, {0, -26}, {131, 16}, Vec2{0.5, 1});
        frame.setImage(kInk);
        UiNode& bar = frame.addChild("imageLoad");
        bar.place({0.5, 0.5}, {-62.5, 0}, {0, 10}, Vec2{0.5, 0.5});
        bar.setImage({1, 1, 1, 1});
        bm.imageLoad = &bar;
        bm.textNum = &counterLine(panel, "textNum", -46, Text::ShellsLabel);
        fireButton(panel, "buttonFireGun", {50, -112}, "pressButtonGun", nullptr);
        trainHint(panel, "gunTrainHint", -72);
        UiNode& b = iconButton(all, "binokleButton", {1, 1}, {-50, -46}, Icon::Binoculars,
                               "ButtonManager", "pressBinGun", "B");
        bm.binokleButton = &b;
    }

    // The machine gun's view: dragging anywhere trains it, the fire button fires while held.
    void machineGunView(UiNode& hud) {
        UiNode& touch = hud.addChild("touchMash");
        touch.stretch();
        touch.drag.emplace();
        touch.drag->drag = op("RotateMashGun");
        bm.touchMash = &touch;
        UiNode& sight = touch.addChild("mashSight");
        sight.place({0.5, 0.5}, {0, 0}, {60, 60}, Vec2{0.5, 0.5});
        sight.setImage({1, 1, 1, 0.8f}, helm_art::gunSight());
        UiNode& panel = brassPanel(hud, "MashPanel", {0, 0}, {kGunPanelX, 10}, {kGunPanelW, 150});
        bm.numMash = &counterLine(panel, "numMash", -8, Text::CartridgesLabel);
        fireButton(panel, "buttonFireMash", {50, -74}, "OnFireMashGunButton",
                   "OffFireMashGunButton");
        trainHint(panel, "mashTrainHint", -34);
        bm.MashPanel = panel.parent();
    }

    void telegraph(UiNode& body) {
        UiNode& dialNode = body.addChild("telegraphDial");
        dialNode.place({0, 0.5}, {kTelegraphR + 6, 0}, {2 * kTelegraphR, 2 * kTelegraphR},
                       Vec2{0.5, 0.5});
        dialNode.setImage({1, 1, 1, 1}, helm_art::telegraphFace());

        // The orders written on the face, each in its sector around the lever and each a
        // button, with the key that gives it on the side towards the lever.
        struct Order {
            const char* name;
            const char* operation;
            Text text;
            Vec2 centre;  // of the words and the key, from the dial's centre
            double w, h;  // the words' box
            bool keyLeft;
            const char* key;
        };
        const Order orders[] = {
            {"buttonFullAstern",
             "ButttonFullAstern",
             Text::FullAstern,
             {-80, -22},
             70,
             40,
             false,
             "1"},
            {"buttonHalfAstern",
             "ButttonHalfAstern",
             Text::HalfAstern,
             {-62, 58},
             70,
             40,
             false,
             "2"},
            {"buttonStop", "TelegraphStop", Text::TelegraphStop, {0, 104}, 50, 24, true, "3"},
            {"buttonSlow", "ButttonSlow", Text::SlowAhead, {56, 68}, 64, 40, true, "4"},
            {"buttonHalf", "ButttonHalf", Text::HalfAhead, {80, 12}, 64, 40, true, "5"},
            {"buttonFull", "ButttonFull", Text::FullAhead, {64, -50}, 64, 40, true, "6"},
        };
        constexpr double kKeyW = 14;
        for (const Order& o : orders) {
            UiNode& b = dialNode.addChild(o.name);
            b.place({0.5, 0.5}, o.centre, {o.w + kKeyW, o.h}, Vec2{0.5, 0.5});
            b.setButton(op(o.operation)).pressedTint = {0.55f, 0.1f, 0.1f, 1};
            UiNode& t = b.addChild(std::string(o.name) + "Text");
            t.stretch(o.keyLeft ? kKeyW : 0, 0, o.keyLeft ? 0 : kKeyW, 0);
            t.setText(std::string(helm::text(o.text, 0)), 14, kInk);
            translate(t, o.text);
            UiNode& key = b.addChild(std::string(o.name) + "Key");
            key.anchorMin = {o.keyLeft ? 0.0 : 1.0, 0};
            key.anchorMax = {o.keyLeft ? 0.0 : 1.0, 1};
            key.pivot = {o.keyLeft ? 0.0 : 1.0, 0.5};
            key.sizeDelta = {kKeyW, 0};
            key.anchoredPosition = {0, 0};
            key.setText(o.key, 12, Colour::rgba8(150, 40, 30, 255));
        }
        UiNode& lever = dialNode.addChild("Telegraph");
        lever.stretch();
        lever.setImage({1, 1, 1, 1}, helm_art::telegraphLever());
        bm.Telegraph = &lever;
    }

    void wheel(UiNode& body) {
        // The wheel's column right of the telegraph: the rudder's reading, the wheel, the
        // button that centres it.
        UiNode& column = body.addChild("wheelColumn");
        column.anchorMin = {0, 0};
        column.anchorMax = {1, 1};
        column.pivot = {0.5, 0.5};
        column.sizeDelta = {-(2 * kTelegraphR + 16), 0};
        column.anchoredPosition = {(2 * kTelegraphR + 16) / 2, 0};

        UiNode& rudder = column.addChild("rudderBox");
        rudder.place({0.5, 1}, {0, -8}, {150, 28}, Vec2{0.5, 1});
        UiNode& cap = rudder.addChild("rudderCaption");
        cap.place({0, 0.5}, {0, 0}, {100, 28}, Vec2{0, 0.5});
        cap.setText(std::string(helm::text(Text::RudderCaption, 0)), 16, kCream,
                    TextAlign::MiddleRight);
        translate(cap, Text::RudderCaption);
        UiNode& value = rudder.addChild("textAn");
        value.place({0, 0.5}, {106, 0}, {40, 28}, Vec2{0, 0.5});
        value.setText("0", 22, kCream, TextAlign::MiddleLeft);
        bm.textAn = &value;

        UiNode& w = column.addChild("Shturval");
        w.place({0.5, 0.5}, {0, 8}, {156, 156}, Vec2{0.5, 0.5});
        w.setImage({1, 1, 1, 1}, helm_art::wheel());
        w.drag.emplace();
        w.drag->drag = op("ScrollDataShturval");
        bm.Shturval = &w;

        helmButton(column, "buttonMidships", {0.5, 0}, {0, 8}, {150, 40}, "zeroSturval",
                   Text::Midships, "Enter", 14)
            .pivot = {0.5, 0};
    }

    void speedPanel(UiNode& hud) {
        UiNode& track = hud.addChild("speedPanelTrack");
        track.place({1, 0}, {-(kPanelOpenX + kPanelW / 2), 10 + kPanelH / 2}, {0, 0},
                    Vec2{0.5, 0.5});
        UiNode& frame = track.addChild("speedPanel");
        frame.place({0.5, 0.5}, {kPanelClosedX, 0}, {kPanelW, kPanelH}, Vec2{0.5, 0.5});
        frame.setImage(kBrass);
        UiNode& inner = frame.addChild("speedPanelInner");
        inner.stretch(3, 3, 3, 3);
        inner.setImage(kNavy);
        bm.SpeedPanel = &frame;
        // The handle: drag it, or click it, to slide the panel out or back.
        UiNode& handle = frame.addChild("speedPanelHandle");
        handle.place({0, 0.5}, {0, 0}, {kHandleW, kPanelH}, Vec2{0, 0.5});
        handle.setImage(kBrassDark);
        handle.drag.emplace();
        handle.drag->drag = op("ScrollSpeedPunel");
        UiNode* panelNode = &frame;
        handle.drag->onRelease = [panelNode](const PointerEvent& e) {
            const Vec2 moved = e.position - e.pressPosition;
            if (std::abs(moved.x) > kClickSlop || std::abs(moved.y) > kClickSlop) return;
            // A click: a panel nearer closed opens, one nearer open closes. A drag still
            // follows the pointer's direction.
            const double x = panelNode->localPosition().x;
            ButtonManager::stateSpeedPanel = x > (kPanelOpenX + kPanelClosedX) / 2;
        };
        UiNode& arrow = handle.addChild("speedPanelArrow");
        arrow.place({0.5, 0.5}, {0, 0}, {40, 40}, Vec2{0.5, 0.5});
        arrow.setText("<", 34, kCream);
        auto& tab = host.add<HelmPanelTab>();
        tab.panel = &frame;
        tab.arrow = &arrow;
        tab.closedX = kPanelClosedX;
        tab.openX = kPanelOpenX;
        UiNode& body = inner.addChild("speedPanelBody");
        body.stretch(kHandleW - 3, 0, 0, 0);
        telegraph(body);
        wheel(body);
    }

    void pausePanel(UiNode& hud) {
        UiNode& shade = hud.addChild("PauseGo");
        shade.stretch();
        shade.setImage(kShade);
        shade.image->raycastTarget = true;  // the game below takes no presses while paused
        UiNode& panel = brassPanel(shade, "pausePanel", {0.5, 0.5}, {0, 0}, {380, 260});
        UiNode& title = panel.addChild("pauseTitle");
        title.place({0.5, 1}, {0, -14}, {340, 56}, Vec2{0.5, 1});
        title.setText(std::string(helm::text(Text::Paused, 0)), 40, kCream);
        translate(title, Text::Paused);
        UiNode& resume = helmButton(panel, "buttonResume", {0.5, 0}, {0, 92}, {240, 54},
                                    "pauseGameOff", Text::Resume, "P", 22);
        resume.pivot = {0.5, 0};
        // Back to the menu: the game resumes and the menu asks whether to save first.
        UiNode& menu = helmButton(panel, "buttonPauseMenu", {0.5, 0}, {0, 22}, {240, 54},
                                  "exitMenu", Text::MenuButton, nullptr, 22, "MenuScript");
        menu.pivot = {0.5, 0};
        World* w = &world;
        menu.button->onClick.function = [w] {
            if (ButtonManager* helm = w->findScript<ButtonManager>()) helm->pauseGameOff();
            if (MenuScript* menuScript = w->findScript<MenuScript>()) menuScript->exitMenu();
        };
        bm.PauseGo = &shade;
    }

    void periscopeOverlay(UiNode& hud) {
        UiNode& view = hud.addChild("periscopeObject");
        view.stretch();
        view.drag.emplace();
        view.drag->drag = op("rotatePeriscope");
        // The eyepiece: a round picture as tall as the smallest canvas, and black beyond it
        // on every side, far past any window's edge.
        constexpr double d = 720, far = 4000;
        UiNode& mask = view.addChild("periscopeMask");
        mask.place({0.5, 0.5}, {0, 0}, {d, d}, Vec2{0.5, 0.5});
        mask.setImage({1, 1, 1, 1}, helm_art::periscopeMask());
        blackBands(view, "periscopeBand", d, d, far);
        UiNode& ring = view.addChild("degrisPer");
        ring.place({0.5, 0.5}, {0, 0}, {690, 690});
        ring.setImage({1, 1, 1, 0.8f}, helm_art::bearingRing());
        bm.degrisPer = &ring;
        // The compass in the black of the upper right corner, clear of the helm panel and
        // under the mission button with its caption and key.
        const Vec2 compassCentre{-95, -205};
        UiNode& compass = view.addChild("PerCompas");
        compass.place({1, 1}, compassCentre, {150, 150}, Vec2{0.5, 0.5});
        compass.setImage({1, 1, 1, 1}, helm_art::compassRose());
        bm.PerCompas = &compass;
        UiNode& boat = view.addChild("LodkaPer");
        boat.place({1, 1}, compassCentre, {40, 80}, Vec2{0.5, 0.5});
        boat.setImage({1, 1, 1, 1}, helm_art::boatSilhouette());
        bm.LodkaPer = &boat;
        bm.periscopeObject = &view;
    }

    // Four black bands around a centred w x h picture, reaching `far` beyond it.
    static void blackBands(UiNode& parent, const std::string& name, double w, double h,
                           double far) {
        struct Band {
            const char* side;
            Vec2 pivot, pos, size;
        };
        const Band bands[] = {{"Left", {1, 0.5}, {-w / 2, 0}, {far, h + 2 * far}},
                              {"Right", {0, 0.5}, {w / 2, 0}, {far, h + 2 * far}},
                              {"Top", {0.5, 0}, {0, h / 2}, {w, far}},
                              {"Bottom", {0.5, 1}, {0, -h / 2}, {w, far}}};
        for (const Band& b : bands) {
            UiNode& n = parent.addChild(name + b.side);
            n.place({0.5, 0.5}, b.pos, b.size, b.pivot);
            n.setImage({0, 0, 0, 1});
        }
    }

    void dragAreas(UiNode& hud) {
        UiNode& around = hud.addChild("touchAround");
        around.stretch();
        around.drag.emplace();
        around.drag->drag = op("rotateCam");
        bm.touchAround = &around;

        UiNode& tower = hud.addChild("touchRubka");
        tower.stretch();
        tower.drag.emplace();
        tower.drag->drag = op("rotateRubka");
        bm.touchRubka = &tower;
        // The binocular view: two joined circles, kept in proportion and narrow enough for a
        // 4:3 window, black everywhere else.
        constexpr double w = 1100, h = 550;
        UiNode& bin = tower.addChild("binoklePan");
        bin.stretch();
        UiNode& binMask = bin.addChild("binocularMask");
        binMask.place({0.5, 0.5}, {0, 0}, {w, h}, Vec2{0.5, 0.5});
        binMask.setImage({1, 1, 1, 1}, helm_art::binocularMask());
        blackBands(bin, "binocularBand", w, h, 4000);
        bm.binoklePan = &bin;
        UiNode& b = iconButton(tower, "buttonBinokle", {1, 1}, {-50, -46}, Icon::Binoculars,
                               "ButtonManager", "pressBinokle", "B");
        (void)b;
    }
};

}  // namespace

void HelmLabels::apply() {
    shown = MenuScript::lng;
    for (auto& l : labels)
        if (l.node && l.node->text) l.node->text->text = l.prefix + std::string(helm::text(l.key));
}

void HelmLabels::update() {
    if (shown != MenuScript::lng) apply();
}

void HelmPanelTab::update() {
    if (!panel || !arrow || closedX == openX) return;
    const double t = std::clamp((closedX - panel->localPosition().x) / (closedX - openX), 0.0, 1.0);
    arrow->rotation = 180 * t;
}

void buildHelmInterface(World& world, GameObject& controller, ButtonManager& helm) {
    auto& labels = controller.add<HelmLabels>();
    Builder b{world, controller, ObjectRef(&controller), helm, labels};
    UiNode& hud = world.ui().root().addChild("helmHud");
    hud.stretch();
    // Bottom to top: the drag areas of the views, the overlays, the instruments and buttons,
    // the helm panel, the pause panel over everything.
    b.dragAreas(hud);
    b.gunView(hud);
    b.machineGunView(hud);
    b.periscopeOverlay(hud);
    b.instruments(hud);
    b.healthBars(hud);
    b.messageLine(hud);
    b.controlButtons(hud);
    b.speedPanel(hud);
    b.pausePanel(hud);
    if (UiNode* bar = hud.find("buttonPanel")) {
        buildMissionPanel(*bar, hud, ObjectRef(&controller), helm, labels);
        // The pause panel stays over everything.
        if (UiNode* pause = hud.find("PauseGo")) pause->moveToFront();
    }
    // The headquarters and menu screens were built first; the helm draws under them.
    if (UiNode* screens = world.ui().find("careerScreens")) screens->moveToFront();
    labels.apply();
}

}  // namespace tf::content
