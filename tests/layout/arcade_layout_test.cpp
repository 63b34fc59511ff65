// The arcade machine at every window size: the screen, its border and its two buttons inside
// the window and clear of each other, and every pixel of the screen the same whole number of
// window pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "arcade/zx_screen.hpp"
#include "arcade/zx_script.hpp"
#include "content/game_scene.hpp"
#include "engine/store.hpp"
#include "engine/world.hpp"
#include "layout_check.hpp"

namespace tf {
namespace {

namespace layout = test::layout;

TEST(ArcadeLayout, ScreenAndButtonsFitEveryWindow) {
    content::registerSharedFields();
    auto store = Store::inMemory();
    WorldOptions o;
    o.store = store.get();
    o.physicsBudgetSeconds = 0;
    World world(std::move(o));
    content::buildGameScene(world);
    ZXScript* zx = world.findScript<ZXScript>();
    ASSERT_NE(zx, nullptr);
    zx->onGame();
    for (int i = 0; i < 2; ++i) world.step(1.0 / 60.0);
    Ui& ui = world.ui();
    UiNode& screen = *ui.find("zxScreen");
    std::vector<std::string> faults;
    for (const layout::WindowSize& size : layout::windowSizes()) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        ui.setScreenSize({double(size.width), double(size.height)});
        const int k = ZxScreen::fit(screen, ui);
        EXPECT_GE(k, 2) << "the screen is no bigger than its own pixels";
        // Whole window pixels on every side: the chunky pixels all come out the same size.
        const Rect r = screen.rect();
        const double px = ui.scaleFactor();
        EXPECT_NEAR(r.w * px, ZxScreen::kWidth * k, 1e-6);
        EXPECT_NEAR(r.h * px, ZxScreen::kHeight * k, 1e-6);
        EXPECT_NEAR(r.x * px, std::round(r.x * px), 1e-6);
        EXPECT_NEAR(r.y * px, std::round(r.y * px), 1e-6);
        layout::Check check;
        check.font = layout::font();
        // The pictures' nodes hold the game's state and draw nothing: the screen paints them.
        check.skip = {"zxPanel"};
        layout::checkScreen(ui, size, *ui.find("general"), "the arcade", check, faults);
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults\n" << layout::report(faults);

    // The two windows the game is shown at most: the screen three and five pixels a pixel.
    ui.setScreenSize({1280, 720});
    EXPECT_EQ(ZxScreen::fit(screen, ui), 3);
    ui.setScreenSize({1920, 1080});
    EXPECT_EQ(ZxScreen::fit(screen, ui), 5);
}

}  // namespace
}  // namespace tf
