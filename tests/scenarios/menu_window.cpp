// The main menu in a real window, pressed with the mouse.
#include "career/menu_script.hpp"
#include "engine/render/screenshot.hpp"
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

// The mouse over a menu button lights it up, holding it down darkens it, and moving away
// puts it back, as seen in the window's pixels.
TEST_F(MenuWindowTest, ButtonsShowHoverAndPressInTheWindow) {
    open();
    if (!app_) return;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(app_->frame());
    const SDL_Point at = centreOf("buttonTraining");
    // A point on the button's face between its edge and its label.
    const SDL_Point face{at.x - 150, at.y};
    auto faceLight = [&] {
        const render::Image frame = app_->capture();
        const std::uint8_t* p = frame.pixel(face.x, face.y);
        return p[0] + p[1] + p[2];
    };
    const int plain = faceLight();
    auto send = [&](Uint32 type, SDL_Point where) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = where.x;
            e.motion.y = where.y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = where.x;
            e.button.y = where.y;
        }
        SDL_PushEvent(&e);
        ASSERT_TRUE(app_->frame());
    };
    send(SDL_MOUSEMOTION, at);
    const int hovered = faceLight();
    send(SDL_MOUSEBUTTONDOWN, at);
    const int pressed = faceLight();
    send(SDL_MOUSEMOTION, {at.x, at.y + 300});  // dragged off: it lets go of its look
    send(SDL_MOUSEBUTTONUP, {at.x, at.y + 300});
    const int after = faceLight();
    EXPECT_GT(hovered, plain + 20) << "no hover look";
    EXPECT_LT(pressed, plain - 20) << "no press look";
    EXPECT_NEAR(after, plain, 3);
    EXPECT_FALSE(world_->ui().find("tutorialObj")->activeInHierarchy())
        << "released away from it, the button must not act";
}

}  // namespace
}  // namespace tf::testing
