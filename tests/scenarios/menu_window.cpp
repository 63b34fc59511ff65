// The main menu in a real window, pressed with the mouse.
#include "career/menu_script.hpp"
#include "game_window_fixture.hpp"

namespace tf::testing {
namespace {

class MenuWindowTest : public GameWindowTest {};

TEST_F(MenuWindowTest, QuitButtonEndsTheWindowedGameAfterTheFade) {
    open();
    if (!app_) return;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(app_->frame());
    ASSERT_TRUE(world_->ui().find("menuPanel")->activeInHierarchy());
    const double pressedAt = world_->clock().time;
    click(centreOf("buttonQuit"));
    ASSERT_TRUE(app_->frame());
    EXPECT_TRUE(world_->ui().find("blackScreen")->activeInHierarchy()) << "no fade began";
    EXPECT_TRUE(runUntilQuit(20)) << "the window stayed open after QUIT";
    EXPECT_TRUE(MenuScript::quitRequested);
    EXPECT_GE(world_->clock().time - pressedAt, 5.0 - 0.05) << "quit before the fade ended";
    MenuScript::quitRequested = false;
}

}  // namespace
}  // namespace tf::testing
