#include "content/helm/mission_panel_layout.hpp"

#include <string>

#include "content/art/painter.hpp"
#include "content/career/ui_kit.hpp"
#include "content/helm/helm_layout.hpp"
#include "player/button_manager.hpp"

namespace tf::content {

namespace {

using namespace career_ui;
using helm::Text;

// A sealed order on the same brass disc as the helm's other round buttons.
std::shared_ptr<const Texture> orderIcon() {
    static const std::shared_ptr<const Texture> made = [] {
        art::Painter p(96, 96);
        const double c = 48, s = 1.1;
        p.ellipse(c, c, 40 * s, 40 * s, kBrass);
        p.ellipse(c, c, 35 * s, 35 * s, kNavyLight);
        p.rect(c - 17 * s, c - 22 * s, c + 17 * s, c + 22 * s, kCream);
        for (int i = 0; i < 4; ++i)
            p.line({c - 11 * s, c + (-13 + i * 7) * s}, {c + 11 * s, c + (-13 + i * 7) * s},
                   2.2 * s, kNavyLight);
        p.ellipse(c + 8 * s, c + 14 * s, 6 * s, 6 * s, Colour::rgba8(170, 40, 30, 255));
        return std::shared_ptr<const Texture>(p.texture("missionIcon"));
    }();
    return made;
}

}  // namespace

void buildMissionPanel(UiNode& bar, UiNode& hud, ObjectRef controller, ButtonManager& bm,
                       HelmLabels& labels) {
    auto op = [&](const char* operation) {
        return OperationBinding{controller, "ButtonManager", operation, {}};
    };
    auto translated = [&](UiNode& n, Text key) { labels.labels.push_back({&n, key, {}}); };

    // The round button in the upper right corner, clear of the message line, with its caption
    // under it and its key under the caption in the key hints' gold, as the bottom bar's
    // buttons show theirs. (A brass keycap beside the button read as a stray "|".)
    UiNode& open = bar.addChild("buttonInfoTask");
    open.place({1, 1}, {-134, -48}, {60, 60}, Vec2{0.5, 0.5});
    open.setImage({1, 1, 1, 1}, orderIcon());
    open.setButton(op("toggleInfoTask"));
    UiNode& cap = open.addChild("buttonInfoTaskText");
    cap.place({0.5, 0}, {0, -2}, {96, 18}, Vec2{0.5, 1});
    cap.setText(std::string(helm::text(Text::MissionButton, 0)), 13, kCream);
    cap.text->shadow = true;
    translated(cap, Text::MissionButton);
    UiNode& key = open.addChild("buttonInfoTaskKey");
    key.place({0.5, 0}, {0, -20}, {60, 16}, Vec2{0.5, 1});
    key.setText("I", 13, Colour{kBrass.r, kBrass.g, kBrass.b, 0.95f});  // the helm's key hint gold
    key.text->shadow = true;

    UiNode& panel = centredPanel(brassPanel(hud, "infoPanel", {0.5, 0.5}, {0, 40}, {600, 230}, 4));
    UiNode& text = panel.addChild("textInfoTask");
    text.place({0.5, 1}, {0, -30}, {520, 100}, Vec2{0.5, 1});
    text.setText("", 21, kCream, TextAlign::MiddleCenter);
    UiNode& close = centred(button(panel, "buttonCloseInfoTask", {1, 1}, {-26, -26}, {40, 40},
                                   controller, "ButtonManager", "closeInfoTask"));
    if (UiNode* face = close.find("buttonCloseInfoTaskFace"))
        label(*face, "closeInfoTaskText", "X", 24, TextAlign::MiddleCenter, 6);
    UiNode& ret =
        centred(button(panel, "buttonReturnPort", {0.5, 0}, {0, 44}, {300, 54}, controller,
                       "ButtonManager", "pressReturnPort", "textButtonReturn", 22));
    UiNode* retText = ret.find("buttonReturnPortFace/textButtonReturn");
    if (retText) translated(*retText, Text::ReturnToPort);

    bm.infoPanel = panel.parent();
    bm.textInfoTask = &text;
    bm.buttonReturnPort = &ret;
    bm.textButtonReturn = retText;
    bm.infoPanel->setActive(false);
    ret.setActive(false);
}

}  // namespace tf::content
