/*
 * Feeds hand-made SDL events to the input router and checks where each one ends up: the interface,
 * the scene hook, a key binding, the console or the returned actions. Positions are first turned
 * into framebuffer pixels counted from the bottom left. A press belongs to whoever took it until
 * its release, and an open console takes the keyboard ahead of the bindings. The first tests check
 * the plain mapping functions without a router.
 */
#include "engine/render/input.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/console_overlay.hpp"
#include "engine/world.hpp"

namespace tf::render {
namespace {

TEST(InputMapping, WindowPointsBecomeFramebufferPixelsFromTheBottom) {
    struct Case {
        double x, y;
        PixelSize window, drawable;
        Vec2 expected;
    };
    // At two pixels a point, (100, 50) becomes (200, 100) from the top and so 720 - 100 = 620 from
    // the bottom. With a window size of zero the scale falls back to one, which avoids a division
    // by zero: 600 - 10 = 590.
    const Case cases[] = {
        {0, 0, {1280, 720}, {1280, 720}, {0, 720}},
        {1280, 720, {1280, 720}, {1280, 720}, {1280, 0}},
        {100, 50, {640, 360}, {1280, 720}, {200, 620}},  // high-DPI: two pixels a point
        {10, 10, {0, 0}, {800, 600}, {10, 590}},         // a window reporting no size yet
    };
    for (const Case& c : cases) {
        const Vec2 p = windowPointToPixels(c.x, c.y, c.window, c.drawable);
        EXPECT_DOUBLE_EQ(p.x, c.expected.x);
        EXPECT_DOUBLE_EQ(p.y, c.expected.y);
    }
    // Touch positions are fractions of the window from its top left: 0.25 * 1280 = 320, and 720 -
    // 0.25 * 720 = 540.
    const Vec2 t = touchPointToPixels(0.25, 0.25, {1280, 720});
    EXPECT_DOUBLE_EQ(t.x, 320);
    EXPECT_DOUBLE_EQ(t.y, 540);
}

TEST(InputMapping, KeyNamesTryTheModifiedNameFirst) {
    // Names come in the order they are tried, with Ctrl written before Shift. Without a key name
    // nothing is returned, even when a modifier is held.
    EXPECT_EQ(keyBindingNames("F3", false, false, false), (std::vector<std::string>{"F3"}));
    EXPECT_EQ(keyBindingNames("S", true, false, true),
              (std::vector<std::string>{"Ctrl+Shift+S", "S"}));
    EXPECT_TRUE(keyBindingNames("", true, false, false).empty());
}

class InputRouterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world_.setScreenSize({1280, 720});
        UiNode& button = world_.ui().root().addChild("Fire");
        // In window points the button covers x 50..150 and y 270..310, because points are half as
        // dense and count from the top.
        button.place({0, 0}, {100, 100}, {200, 80});  // pixels 100..300 x 100..180
        button.setButton({{}, {}, {}, [this] { ++clicks_; }});
        world_.keys().bind("F3", {{}, {}, {}, [this] { ++f3_; }});
        world_.keys().bind("Ctrl+S", {{}, {}, {}, [this] { ++save_; }});
        // Records what reaches the scene, so an empty list means the interface kept the event.
        router_.setScenePointerHook([this](const ScenePointerEvent& e) { scene_.push_back(e); });
    }
    // Window 640x360 points on a 1280x720 framebuffer.
    InputRouter::Actions send(const SDL_Event& e) {
        return router_.handle(e, {640, 360}, {1280, 720});
    }
    SDL_Event mouseButton(bool down, int x, int y, int button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.x = x;
        e.button.y = y;
        e.button.button = static_cast<Uint8>(button);
        return e;
    }
    SDL_Event mouseMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    // Unlike the mouse helpers, x and y are fractions from 0 to 1, as SDL reports touches.
    SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.fingerId = id;
        return e;
    }
    // The key code and the scan code are given separately because they differ between keyboard
    // layouts.
    SDL_Event key(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = 0, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = scancode;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        return e;
    }
    SDL_Event text(const char* s) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // SDL's text field is a fixed array; snprintf cuts a longer string to fit and still ends
        // it with a zero.
        std::snprintf(e.text.text, sizeof e.text.text, "%s", s);
        return e;
    }

    World world_;
    Console console_{world_};
    ConsoleOverlay overlay_;
    // Members are built in the order they are declared, so the router must stay below the three it
    // is given.
    InputRouter router_{world_, console_, overlay_};
    std::vector<ScenePointerEvent> scene_;
    int clicks_ = 0, f3_ = 0, save_ = 0;
};

TEST_F(InputRouterTest, APressOnAControlStaysWithTheInterface) {
    // Window point (100, 300) is pixel (200, 120): on the button.
    send(mouseButton(true, 100, 300));
    EXPECT_TRUE(world_.ui().find("Fire")->button->pressed);
    send(mouseMotion(120, 290));
    // (120, 290) is pixel (240, 140), still on the button, so the small movement does not cost the
    // click.
    send(mouseButton(false, 120, 290));
    EXPECT_EQ(clicks_, 1);
    EXPECT_TRUE(scene_.empty());
}

TEST_F(InputRouterTest, APressElsewhereGoesToTheSceneUntilItsRelease) {
    send(mouseMotion(320, 100));
    send(mouseButton(true, 320, 100));
    send(mouseMotion(330, 110));
    send(mouseMotion(100, 300));  // dragging over the button does not press it
    send(mouseButton(false, 100, 300));
    using P = ScenePointerEvent::Phase;
    ASSERT_EQ(scene_.size(), 5u);
    // The same motion event is a Move before the press and a Drag after it.
    const P phases[] = {P::Move, P::Down, P::Drag, P::Drag, P::Up};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(scene_[i].phase, phases[i]) << i;
    // The press at point (320, 100) doubles to (640, 200) and flips to 720 - 200 = 520.
    EXPECT_DOUBLE_EQ(scene_[1].screen.x, 640);
    EXPECT_DOUBLE_EQ(scene_[1].screen.y, 520);
    // The mouse has no finger, which the event marks with -1.
    EXPECT_EQ(scene_[1].finger, -1);
    EXPECT_EQ(clicks_, 0);
    EXPECT_FALSE(world_.ui().find("Fire")->button->pressed);
}

TEST_F(InputRouterTest, TouchPressesLikeTheMouse) {
    // Taking 120 / 720 from one turns a height above the bottom into SDL's fraction from the top,
    // so the touch lands on pixel (200, 120), on the button.
    send(finger(SDL_FINGERDOWN, 200.0f / 1280, 1 - 120.0f / 720, 7));
    send(finger(SDL_FINGERUP, 200.0f / 1280, 1 - 120.0f / 720, 7));
    EXPECT_EQ(clicks_, 1);
    send(finger(SDL_FINGERDOWN, 0.5f, 0.5f, 8));
    send(finger(SDL_FINGERMOTION, 0.6f, 0.5f, 8));
    send(finger(SDL_FINGERUP, 0.6f, 0.5f, 8));
    ASSERT_EQ(scene_.size(), 3u);
    EXPECT_EQ(scene_[0].finger, 8);
    // 0.6 * 1280 = 768; the tolerance allows for SDL's single-precision fraction.
    EXPECT_NEAR(scene_[1].screen.x, 768, 1e-3);
    EXPECT_EQ(scene_[2].phase, ScenePointerEvent::Phase::Up);
}

TEST_F(InputRouterTest, KeysCallTheirBindings) {
    send(key(SDLK_F3, SDL_SCANCODE_F3));
    send(key(SDLK_F3, SDL_SCANCODE_F3, 0, true));  // held down: one press
    EXPECT_EQ(f3_, 1);
    // The left Ctrl key alone must count as Ctrl in the binding name.
    send(key(SDLK_s, SDL_SCANCODE_S, KMOD_LCTRL));
    EXPECT_EQ(save_, 1);
    send(key(SDLK_s, SDL_SCANCODE_S));  // plain S is not bound
    EXPECT_EQ(save_, 1);
    EXPECT_TRUE(send(key(SDLK_F11, SDL_SCANCODE_F11)).toggleFullscreen);
    // Return asks for fullscreen only together with Alt; without it the flag must stay off.
    EXPECT_TRUE(send(key(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT)).toggleFullscreen);
    EXPECT_FALSE(send(key(SDLK_RETURN, SDL_SCANCODE_RETURN)).toggleFullscreen);
}

TEST_F(InputRouterTest, TheKeyBelowEscOpensTheConsoleWhichThenTakesTheKeyboard) {
    console_.addCommand(
        "ping", [](const std::vector<std::string>&) -> Console::Result { return {"pong"}; });
    // On a Russian layout the key types "ё": the scan code is what counts.
    send(key(SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE));
    ASSERT_TRUE(overlay_.isOpen());
    // SDL sends the typed character as an event of its own after the key press. If it got into the
    // input line, the command would read "ёping" and the answer below would not be "pong".
    send(text("\xD1\x91"));
    send(key(SDLK_F3, SDL_SCANCODE_F3));
    // F3 is bound, yet the open console keeps it from its binding.
    EXPECT_EQ(f3_, 0);
    for (const char* c : {"p", "i", "n", "g"}) send(text(c));
    send(key(SDLK_RETURN, SDL_SCANCODE_RETURN));
    ASSERT_FALSE(overlay_.lines().empty());
    EXPECT_EQ(overlay_.lines().back().text, "pong");
    // A text event may carry several characters, so the line must gather them: "q" and "uit" make
    // "quit".
    send(text("q"));
    send(text("uit"));
    // The keypad's Enter runs the line as Return does, and the console's quit comes back through
    // the actions.
    EXPECT_TRUE(send(key(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER)).quit);
    send(key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
    EXPECT_FALSE(overlay_.isOpen());
    send(key(SDLK_F3, SDL_SCANCODE_F3));
    // With the console closed the same key reaches its binding again.
    EXPECT_EQ(f3_, 1);
}

TEST_F(InputRouterTest, ClosingTheWindowQuits) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(send(quit).quit);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_TRUE(send(close).quit);
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    // Same event type as the close above, so the router has to look at the window event inside.
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    const auto a = send(resize);
    EXPECT_TRUE(a.resized);
    EXPECT_FALSE(a.quit);
}

}  // namespace
}  // namespace tf::render
