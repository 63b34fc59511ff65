// The sea map's screen, and the helm with the button that opens it, in the five languages at
// every window size: nothing off screen, nothing overlapping, every text fitting its box.
#include <gtest/gtest.h>

#include "../map/sea_map_world.hpp"
#include "career/menu_script.hpp"
#include "layout_check.hpp"
#include "map/map_texts.hpp"

namespace tf {
namespace {

namespace layout = test::layout;

TEST(MapLayout, TheMapAndItsButtonFitEveryWindowInEveryLanguage) {
    ASSERT_NE(layout::font(), nullptr) << "DejaVu Sans is missing";
    const int savedLanguage = MenuScript::lng;
    test::SeaMapWorld sea;
    sea.place(20600, 2000);
    std::vector<std::string> faults;
    auto checkAll = [&](const std::string& state, const char* root, layout::Check check) {
        check.font = layout::font();
        for (int lng = 0; lng < 5; ++lng) {
            MenuScript::lng = lng;
            sea.frames(1);
            // The longest of the map's messages on the message line.
            sea.bm->screenText->text->text = std::string(map::text(map::Text::TimeLocked, lng));
            for (const layout::WindowSize& size : layout::windowSizes())
                layout::checkScreen(sea.world->ui(), size, *sea.world->ui().find(root),
                                    state + ", language " + std::to_string(lng), check, faults);
        }
    };
    checkAll("helm with the map button", "helmHud", {.skip = {"speedPanelBody"}});
    sea.map->pressButtonMap();
    checkAll("sea map", "helmHud", {});
    sea.map->premCurve();
    sea.map->timeFaster();
    sea.map->desableSlider();
    checkAll("sea map, plotting, locked", "helmHud", {});
    MenuScript::lng = savedLanguage;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults\n" << layout::report(faults);
}

}  // namespace
}  // namespace tf
