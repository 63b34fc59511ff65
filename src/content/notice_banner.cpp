#include "content/notice_banner.hpp"

#include <algorithm>

#include "engine/world.hpp"

namespace tf::content {

namespace {

class NoticeBanner : public Script<NoticeBanner> {
  public:
    static constexpr std::string_view kClassName = "NoticeBanner";
    UiNode* node = nullptr;
    double until = 0;
    void update() override {
        if (!node) return;
        // Real time: the banner must go even while the game is paused.
        double left = until - world().clock().realtimeSinceStartup;
        if (left <= 0) {
            node->setActive(false);
            world().destroy(&gameObject());
            return;
        }
        float a = static_cast<float>(std::min(1.0, left));
        if (node->image) node->image->colour.a = 0.85f * a;
        if (node->text) node->text->colour.a = a;
    }
};

}  // namespace

void tellPlayer(World& world, const std::string& text, double seconds) {
    UiNode* node = world.ui().find("noticeBanner");
    if (!node) {
        node = &world.ui().root().addChild("noticeBanner");
        node->anchorMin = {0, 1};
        node->anchorMax = {1, 1};
        node->pivot = {0.5, 1};
        node->anchoredPosition = {0, -8};
        node->sizeDelta = {-80, 56};
        node->setImage(Colour{0.05f, 0.07f, 0.12f, 0.85f});
        node->setText("", 20, Colour{0.96f, 0.92f, 0.8f, 1});
    }
    // News that comes while earlier news is still up joins it rather than hiding it.
    const bool showing = node->activeInHierarchy() && !node->text->text.empty();
    node->text->text = showing ? node->text->text + "\n" + text : text;
    const auto lines =
        static_cast<double>(std::count(node->text->text.begin(), node->text->text.end(), '\n') + 1);
    node->sizeDelta = {-80, 56 * lines};
    node->setActive(true);
    node->moveToFront();
    // One timer for the banner: the newest news sets how long it stays.
    while (GameObject* old = world.find("NoticeBanner")) {
        if (auto* b = old->get<NoticeBanner>()) b->node = nullptr;
        old->setName("NoticeBanner (done)");
        world.destroy(old);
    }
    auto& banner = world.create("NoticeBanner").add<NoticeBanner>();
    banner.node = node;
    banner.until = world.clock().realtimeSinceStartup + seconds;
}

}  // namespace tf::content
