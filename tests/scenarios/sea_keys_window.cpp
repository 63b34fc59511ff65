// The keys of the sea in a real window: pressed behind the menu and while the game is paused
// they leave the boat as she was; at sea they drive her, and Esc pauses and resumes.
#include <cmath>
#include <string>

#include "game_window_fixture.hpp"
#include "player/button_manager.hpp"

namespace tf {
namespace {

using BM = ButtonManager;

class SeaKeysWindow : public testing::GameWindowTest {
  protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        open();
        if (!app_) GTEST_SKIP() << "no window";
    }

    // A key pressed and let go on the keyboard, as the window hears it.
    static void key(SDL_Keycode sym, SDL_Scancode code) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = sym;
            e.key.keysym.scancode = code;
            SDL_PushEvent(&e);
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(app_->frame());
    }
    // Game seconds of frames (the window steps the world by the real time between frames).
    void play(double seconds) {
        const double until = world_->clock().time + seconds;
        for (int i = 0; i < 2000 && world_->clock().time < until; ++i) ASSERT_TRUE(app_->frame());
    }
    std::string run(const std::string& command) {
        const Console::Result r = console_->execute(command);
        EXPECT_FALSE(r.error) << command << ": " << r.line;
        return r.line;
    }
    bool shown(const char* node) {
        const UiNode* n = world_->ui().find(node);
        return n && n->activeInHierarchy();
    }
    GameObject* boat() { return world_->find("Igrok"); }

    // Full ahead, dive to periscope depth, the wheel over, the tower: none of it may reach
    // the boat while another screen is shown.
    void pressTheSeasKeys() {
        key(SDLK_6, SDL_SCANCODE_6);
        key(SDLK_e, SDL_SCANCODE_E);
        key(SDLK_a, SDL_SCANCODE_A);
        key(SDLK_F2, SDL_SCANCODE_F2);
        frames(3);
    }
    void expectUntouched(const char* where, const Vec3& from) {
        EXPECT_EQ(BM::forceMotorCurrent, 0) << where;
        EXPECT_FLOAT_EQ(BM::targetDept, BM::standDept) << where;
        EXPECT_EQ(BM::rotateForce, 0) << where;
        EXPECT_TRUE(world_->findScript<ButtonManager>()->aroundView) << where;
        const Vec3 d = boat()->position() - from;
        EXPECT_LT(std::hypot(d.x, d.z), 0.05) << where << ": the boat moved";
    }
};

TEST_F(SeaKeysWindow, KeysInTheMenuAndWhilePausedLeaveTheBoatAlone) {
    frames(3);  // the boat is placed behind the menu
    ASSERT_NE(boat(), nullptr);
    ASSERT_TRUE(shown("menuPanel"));
    const Vec3 berth = boat()->position();
    pressTheSeasKeys();
    play(2);
    expectUntouched("in the menu", berth);
    EXPECT_TRUE(shown("menuPanel"));

    // Out to sea, paused with Esc: the keys still do nothing.
    run("call MenuScript.offMenu");
    frames(2);
    key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    frames(2);
    ASSERT_TRUE(shown("PauseGo"));
    EXPECT_EQ(world_->clock().timeScale, 0);
    const Vec3 paused = boat()->position();
    pressTheSeasKeys();
    frames(10);
    expectUntouched("paused", paused);

    // Esc resumes, and now the same keys drive the boat.
    key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    frames(2);
    ASSERT_FALSE(shown("PauseGo"));
    EXPECT_EQ(world_->clock().timeScale, 1);
    key(SDLK_6, SDL_SCANCODE_6);
    key(SDLK_e, SDL_SCANCODE_E);
    frames(2);
    EXPECT_EQ(BM::forceMotorCurrent, 1);
    EXPECT_FLOAT_EQ(BM::targetDept, BM::perDept);
    play(4);
    const Vec3 d = boat()->position() - paused;
    EXPECT_GT(std::hypot(d.x, d.z), 0.1) << "full ahead moves her";
    // And Esc pauses again.
    key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    frames(2);
    EXPECT_TRUE(shown("PauseGo"));
}

}  // namespace
}  // namespace tf
