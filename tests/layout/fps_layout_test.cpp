// The frame-rate line in the window's top-left corner stays clear of everything the helm
// shows at sea, at every window size.
#include <gtest/gtest.h>

#include "../player/helm_world.hpp"
#include "fx/fps_display.hpp"
#include "layout_check.hpp"

namespace tf {
namespace {

namespace layout = test::layout;

// Every shown node under `n` that draws something (an image that is not clear, a text).
void drawn(const UiNode& n, std::vector<const UiNode*>& out) {
    if (!n.activeSelf()) return;
    const bool visible = (n.image && n.image->colour.a > 0) || (n.text && !n.text->text.empty());
    if (visible) out.push_back(&n);
    for (const auto& c : n.children()) drawn(*c, out);
}

TEST(FpsLayout, TheFrameRateLineKeepsClearOfTheHelm) {
    test::HelmWorld sea;
    GameObject& o = sea.world->create("FPSDisplay");
    o.add<FPSDisplay>();
    ButtonManager::stateSpeedPanel = true;
    sea.steps(40);
    std::vector<std::string> faults;
    for (const layout::WindowSize& size : layout::windowSizes()) {
        Ui& ui = sea.world->ui();
        sea.world->setScreenSize({double(size.width), double(size.height)});
        sea.steps(1);
        ASSERT_EQ(sea.world->gui().labels().size(), 1u);
        const Rect line = sea.world->gui().labels()[0].rect;  // pixels from the top-left
        // The line's own text, as wide as it is drawn: about 0.6 em a character.
        const double width = line.h * 0.6 * double(sea.world->gui().labels()[0].text.size());
        std::vector<const UiNode*> nodes;
        drawn(*ui.find("helmHud"), nodes);
        for (const UiNode* n : nodes) {
            const Rect r = n->rect();
            const Vec2 lo = ui.canvasToScreen({r.x, r.y}),
                       hi = ui.canvasToScreen({r.x + r.w, r.y + r.h});
            const double top = size.height - hi.y, bottom = size.height - lo.y;  // from the top
            const bool fullWindow = r.w >= ui.canvasSize().x - 1 && r.h >= ui.canvasSize().y - 1;
            if (fullWindow) continue;
            if (lo.x < width && hi.x > 0 && top < line.h && bottom > 0)
                faults.push_back(std::to_string(size.width) + "x" + std::to_string(size.height) +
                                 ": " + layout::pathOf(*n));
        }
    }
    EXPECT_TRUE(faults.empty()) << layout::report(faults);
}

}  // namespace
}  // namespace tf
