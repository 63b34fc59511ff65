#include "content/helm/helm_layout.hpp"

#include <string>

#include "career/menu_script.hpp"
#include "content/career/ui_kit.hpp"
#include "content/helm/instrument_art.hpp"
#include "engine/world.hpp"
#include "player/button_manager.hpp"

namespace tf::content {

namespace {

using namespace career_ui;
using helm::Text;

struct Builder {
    World& world;
    ObjectRef controller;
    ButtonManager& bm;
    HelmLabels& labels;

    OperationBinding op(const char* operation) const {
        return OperationBinding{controller, "ButtonManager", operation, {}};
    }

    UiNode& textNode(UiNode& parent, const std::string& name, Text key, double size,
                     TextAlign align = TextAlign::MiddleCenter, double margin = 4) {
        UiNode& n = label(parent, name, std::string(helm::text(key, 0)), size, align, margin);
        labels.labels.emplace_back(&n, key);
        return n;
    }

    // A brass button with a translated label and a small key hint in its corner.
    UiNode& helmButton(UiNode& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                       const char* operation, Text key, const char* hint, double font = 18) {
        UiNode& b = button(parent, name, anchor, pos, size, controller, "ButtonManager", operation);
        UiNode& face = b.addChild(name + "Face");
        face.stretch(2, 2, 2, 2);
        face.setImage(kNavyLight);
        textNode(face, name + "Text", key, font);
        if (hint) keyHint(face, hint);
        return b;
    }

    UiNode& numberButton(UiNode& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                         const char* operation, const char* text) {
        UiNode& b = button(parent, name, anchor, pos, size, controller, "ButtonManager", operation);
        UiNode& face = b.addChild(name + "Face");
        face.stretch(2, 2, 2, 2);
        face.setImage(kNavyLight);
        label(face, name + "Text", text, 20);
        return b;
    }

    void keyHint(UiNode& face, const char* hint) {
        UiNode& h = face.addChild(face.name() + "Key");
        h.place({1, 1}, {-2, -1}, {34, 16});
        h.setText(hint, 12, Colour{kBrass.r, kBrass.g, kBrass.b, 0.9f}, TextAlign::UpperRight);
    }

    UiNode& dial(UiNode& parent, const std::string& name, Vec2 pos, double size,
                 std::shared_ptr<const Texture> face, Text caption) {
        UiNode& d = parent.addChild(name);
        d.place({0, 1}, pos, {size, size}, Vec2{0.5, 0.5});
        d.setImage({1, 1, 1, 1}, std::move(face));
        UiNode& cap = d.addChild(name + "Caption");
        cap.place({0.5, 0}, {0, -14}, {size + 20, 22});
        cap.setText(std::string(helm::text(caption, 0)), 16, kCream);
        cap.text->shadow = true;
        labels.labels.emplace_back(&cap, caption);
        return d;
    }

    UiNode& needleOn(UiNode& dialNode, const std::string& name) {
        UiNode& n = dialNode.addChild(name);
        n.stretch();
        n.setImage({1, 1, 1, 1}, helm_art::needle());
        return n;
    }

    void instruments(UiNode& hud) {
        UiNode& panel = brassPanel(hud, "instrumentPanel", {0, 1}, {10, -10}, {372, 148});
        // Speed: 220 degrees per unit from -50; battery: 0.8 per percent; depth: 6.85 per metre
        // from +15 at the surface.
        UiNode& speed = dial(panel, "speedDial", {64, -62}, 110,
                             helm_art::dialFace(-50, 220, 0.05, 12, false), Text::SpeedCaption);
        bm.StrelkaSpeed = &needleOn(speed, "StrelkaSpeed");
        bm.StrelkaSpeed->rotation = -50;
        UiNode& battery = dial(panel, "batteryDial", {184, -62}, 110,
                               helm_art::dialFace(-50, 0.8, 10, 10, false), Text::BatteryCaption);
        bm.strelkaAkom = &needleOn(battery, "strelkaAkom");
        bm.strelkaAkom->rotation = -50;
        UiNode& depth = dial(panel, "depthDial", {304, -62}, 110,
                             helm_art::dialFace(15, 6.85, 5, 7, true), Text::DepthCaption);
        bm.strelkaDept = &needleOn(depth, "strelkaDept");
        bm.strelkaDept->rotation = 15;
    }

    void messageLine(UiNode& hud) {
        UiNode& line = hud.addChild("screenText");
        line.place({0.5, 1}, {60, -24}, {760, 44});
        line.setText("", 28, {1, 1, 1, 1});
        line.text->shadow = true;
        bm.screenText = &line;
    }

    void controlButtons(UiNode& hud) {
        UiNode& panel = hud.addChild("buttonPanel");
        panel.stretch();
        bm.buttonPanel = &panel;

        // Depth buttons down the left side, under the instruments.
        UiNode& depth = brassPanel(panel, "depthButtons", {0, 1}, {10, -168}, {150, 380});
        helmButton(depth, "buttonSurface", {0, 1}, {6, -6}, {132, 38}, "targetDept0",
                   Text::ButtonSurface, "Q");
        helmButton(depth, "buttonPeriscopeDepth", {0, 1}, {6, -48}, {132, 38}, "targetDeptP",
                   Text::ButtonPeriscope, "E");
        const char* ops[] = {"targetDept10", "targetDept15", "targetDept20",
                             "targetDept25", "targetDept30", "targetDept35"};
        const char* texts[] = {"10 m", "15 m", "20 m", "25 m", "30 m", "35 m"};
        for (int i = 0; i < 6; ++i)
            numberButton(depth, std::string("buttonDept") + (texts[i] + std::string()).substr(0, 2),
                         {0, 1}, {6.0 + (i % 2) * 68, -94.0 - (i / 2) * 46}, {64, 40}, ops[i],
                         texts[i]);
        UiNode& keys = depth.addChild("depthKeys");
        keys.place({0, 0}, {6, 4}, {132, 40}, Vec2{0, 0});
        keys.setText(std::string(helm::text(Text::DiveKeys, 0)), 13, kCream);
        labels.labels.emplace_back(&keys, Text::DiveKeys);

        // Views along the bottom left.
        UiNode& views = brassPanel(panel, "viewButtons", {0, 0}, {10, 10}, {560, 56});
        helmButton(views, "buttonAround", {0, 0.5}, {6, 0}, {102, 44}, "buttonAroundCam",
                   Text::ViewOutside, "F1", 16);
        helmButton(views, "buttonRubka", {0, 0.5}, {114, 0}, {102, 44}, "buttonRubka",
                   Text::ViewTower, "F2", 16);
        helmButton(views, "buttonPeriscope", {0, 0.5}, {222, 0}, {102, 44}, "buttonPeriscope",
                   Text::ViewPeriscope, "F3", 16);
        helmButton(views, "buttonFollow", {0, 0.5}, {330, 0}, {102, 44}, "camModeView",
                   Text::ViewFollow, "F4", 16);
        UiNode& pause = helmButton(views, "buttonPause", {0, 0.5}, {438, 0}, {110, 44}, "pauseGame",
                                   Text::Paused, "P", 16);
        (void)pause;

        // The headquarters (anchor) button, top right: the port is reachable from here.
        UiNode& office = button(panel, "buttonOffice", {1, 1}, {-10, -10}, {150, 48}, controller,
                                "OfficeButton", "pressButtonYakor");
        UiNode& face = office.addChild("buttonOfficeFace");
        face.stretch(2, 2, 2, 2);
        face.setImage(kNavyLight);
        textNode(face, "buttonOfficeText", Text::Headquarters, 18);
        bm.buttonOffice = &office;
    }

    void telegraph(UiNode& panel) {
        UiNode& dialNode = panel.addChild("telegraphDial");
        dialNode.place({0, 0.5}, {150, -6}, {170, 170}, Vec2{0.5, 0.5});
        dialNode.setImage({1, 1, 1, 1}, helm_art::telegraphFace());
        UiNode& lever = dialNode.addChild("Telegraph");
        lever.stretch();
        lever.setImage({1, 1, 1, 1}, helm_art::telegraphLever());
        bm.Telegraph = &lever;

        struct Step {
            const char* name;
            const char* operation;
            Text text;
            double angle;
            const char* key;
        };
        const Step steps[] = {
            {"buttonFullAstern", "ButttonFullAstern", Text::FullAstern, 105, "1"},
            {"buttonHalfAstern", "ButttonHalfAstern", Text::HalfAstern, 45, "2"},
            {"buttonStop", "TelegraphStop", Text::TelegraphStop, 0, "3"},
            {"buttonSlow", "ButttonSlow", Text::SlowAhead, -30, "4"},
            {"buttonHalf", "ButttonHalf", Text::HalfAhead, -78, "5"},
            {"buttonFull", "ButttonFull", Text::FullAhead, -120, "6"},
        };
        for (const Step& s : steps) {
            const double a = s.angle * kDegToRad;
            const Vec2 pos{150 - 128 * std::sin(a), -6 + 118 * std::cos(a)};
            helmButton(panel, s.name, {0, 0.5}, pos, {96, 34}, s.operation, s.text, s.key, 13)
                .pivot = {0.5, 0.5};
        }
    }

    void wheel(UiNode& panel) {
        UiNode& w = panel.addChild("Shturval");
        w.place({1, 0.5}, {-150, 10}, {190, 190}, Vec2{0.5, 0.5});
        w.setImage({1, 1, 1, 1}, helm_art::wheel());
        w.drag.emplace();
        w.drag->drag = op("ScrollDataShturval");
        bm.Shturval = &w;

        UiNode& rudder = panel.addChild("rudderBox");
        rudder.place({1, 0}, {-150, 8}, {200, 30}, Vec2{0.5, 0});
        UiNode& caption = rudder.addChild("rudderCaption");
        caption.place({0, 0.5}, {0, 0}, {120, 30}, Vec2{0, 0.5});
        caption.setText(std::string(helm::text(Text::RudderCaption, 0)), 16, kCream,
                        TextAlign::MiddleRight);
        labels.labels.emplace_back(&caption, Text::RudderCaption);
        UiNode& value = rudder.addChild("textAn");
        value.place({0, 0.5}, {126, 0}, {50, 30}, Vec2{0, 0.5});
        value.setText("0", 22, kCream, TextAlign::MiddleLeft);
        bm.textAn = &value;

        helmButton(panel, "buttonMidships", {1, 1}, {-10, -8}, {120, 30}, "zeroSturval",
                   Text::Midships, "Enter", 13);
    }

    void speedPanel(UiNode& hud) {
        // Slides between about x 360 (open) and 825 (closed, only its handle showing) from
        // the screen's centre.
        UiNode& frame = hud.addChild("speedPanel");
        frame.place({0.5, 0}, {825, 150}, {560, 290}, Vec2{0.5, 0.5});
        frame.setImage(kBrass);
        UiNode& inner = frame.addChild("speedPanelInner");
        inner.stretch(3, 3, 3, 3);
        inner.setImage(kNavy);
        bm.SpeedPanel = &frame;
        UiNode& handle = frame.addChild("speedPanelHandle");
        handle.place({0, 0.5}, {0, 0}, {54, 290}, Vec2{0, 0.5});
        handle.setImage(kBrassDark);
        handle.drag.emplace();
        handle.drag->drag = op("ScrollSpeedPunel");
        UiNode& grip = handle.addChild("speedPanelGrip");
        grip.stretch(6, 20, 6, 20);
        grip.setText("<\n<\n<", 26, kCream);
        UiNode& body = inner.addChild("speedPanelBody");
        body.stretch(54, 0, 0, 0);
        telegraph(body);
        wheel(body);
    }

    void pausePanel(UiNode& hud) {
        UiNode& shade = hud.addChild("PauseGo");
        shade.stretch();
        shade.setImage(kShade);
        shade.image->raycastTarget = true;  // the game below takes no presses while paused
        UiNode& panel = brassPanel(shade, "pausePanel", {0.5, 0.5}, {0, 0}, {360, 200});
        UiNode& title = panel.addChild("pauseTitle");
        title.place({0.5, 1}, {0, -16}, {320, 60});
        title.setText(std::string(helm::text(Text::Paused, 0)), 40, kCream);
        labels.labels.emplace_back(&title, Text::Paused);
        UiNode& resume = helmButton(panel, "buttonResume", {0.5, 0}, {0, 24}, {220, 56},
                                    "pauseGameOff", Text::Resume, "P", 24);
        resume.pivot = {0.5, 0};
        bm.PauseGo = &shade;
    }

    void periscopeOverlay(UiNode& hud) {
        UiNode& view = hud.addChild("periscopeObject");
        view.stretch();
        view.drag.emplace();
        view.drag->drag = op("rotatePeriscope");
        // The mask keeps its circle round: a square in the middle and black bands beside it.
        UiNode& mask = view.addChild("periscopeMask");
        mask.place({0.5, 0.5}, {0, 0}, {720, 720});
        mask.setImage({1, 1, 1, 1}, helm_art::periscopeMask());
        for (int side : {-1, 1}) {
            UiNode& band = view.addChild(side < 0 ? "periscopeBandLeft" : "periscopeBandRight");
            band.anchorMin = {side < 0 ? 0.0 : 0.5, 0};
            band.anchorMax = {side < 0 ? 0.5 : 1.0, 1};
            band.pivot = {0.5, 0.5};
            band.sizeDelta = {-720, 0};
            band.anchoredPosition = {side * -180.0, 0};
            band.setImage({0, 0, 0, 1});
        }
        UiNode& ring = view.addChild("degrisPer");
        ring.place({0.5, 0.5}, {0, 0}, {690, 690});
        ring.setImage({1, 1, 1, 0.8f}, helm_art::bearingRing());
        bm.degrisPer = &ring;
        UiNode& compass = view.addChild("PerCompas");
        compass.place({1, 0}, {-110, 110}, {150, 150}, Vec2{0.5, 0.5});
        compass.setImage({1, 1, 1, 1}, helm_art::compassRose());
        bm.PerCompas = &compass;
        UiNode& boat = view.addChild("LodkaPer");
        boat.place({1, 0}, {-110, 110}, {40, 80}, Vec2{0.5, 0.5});
        boat.setImage({1, 1, 1, 1}, helm_art::boatSilhouette());
        bm.LodkaPer = &boat;
        bm.periscopeObject = &view;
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
        // The binocular view: two joined circles, kept in proportion across the screen.
        UiNode& bin = tower.addChild("binoklePan");
        bin.stretch();
        UiNode& binMask = bin.addChild("binocularMask");
        binMask.place({0.5, 0.5}, {0, 0}, {1440, 720});
        binMask.setImage({1, 1, 1, 1}, helm_art::binocularMask());
        bm.binoklePan = &bin;
        helmButton(tower, "buttonBinokle", {1, 0}, {-160, 80}, {140, 44}, "pressBinokle",
                   Text::Binoculars, "B", 16);
    }
};

}  // namespace

void HelmLabels::apply() {
    shown = MenuScript::lng;
    for (auto& [node, key] : labels)
        if (node && node->text) node->text->text = std::string(helm::text(key));
}

void HelmLabels::update() {
    if (shown != MenuScript::lng) apply();
}

void buildHelmInterface(World& world, GameObject& controller, ButtonManager& helm) {
    auto& labels = controller.add<HelmLabels>();
    Builder b{world, ObjectRef(&controller), helm, labels};
    UiNode& hud = world.ui().root().addChild("helmHud");
    hud.stretch();
    // Bottom to top: the drag areas of the views, the overlays, the instruments and buttons,
    // the helm panel, the pause panel over everything.
    b.dragAreas(hud);
    b.periscopeOverlay(hud);
    b.instruments(hud);
    b.messageLine(hud);
    b.controlButtons(hud);
    b.speedPanel(hud);
    b.pausePanel(hud);
    // The headquarters and menu screens were built first; the helm draws under them.
    if (UiNode* screens = world.ui().find("careerScreens")) screens->moveToFront();
    labels.apply();
}

}  // namespace tf::content
