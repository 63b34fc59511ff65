// The game at sea in a real window (Xvfb under CTest), played with pushed pointer and key
// events: the way back to the menu, the pause panel's Menu entry, the masks of the periscope
// and the binoculars over the whole window at 16:9 and 4:3.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "career/menu_script.hpp"
#include "career/store_keys.hpp"
#include "content/game_scene.hpp"
#include "engine/console.hpp"
#include "engine/render/window_app.hpp"
#include "engine/store.hpp"
#include "engine/world.hpp"
#include "player/button_manager.hpp"

namespace tf {
namespace {

bool haveDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

class SeaWindow : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { content::registerSharedFields(); }

    void SetUp() override {
        WorldOptions o;
        o.store = store.get();
        o.physicsBudgetSeconds = 0;
        world = std::make_unique<World>(std::move(o));
        content::buildGameScene(*world);
        console = std::make_unique<Console>(*world);
        content::addConsoleCommands(*world, *console);
    }
    void TearDown() override { app.reset(); }

    void open(int w = 1280, int h = 720) {
        app.reset();
        WindowOptions options;
        options.width = w;
        options.height = h;
        options.vsync = false;
        options.rememberGeometry = false;
        auto opened = WindowApp::open(*world, *console, options);
        if (!opened.app && !haveDisplay()) GTEST_SKIP() << "no display: " << opened.error;
        ASSERT_TRUE(opened.app) << opened.error;
        app = std::move(opened.app);
        frames(2);
    }

    std::string run(const std::string& line) {
        Console::Result r = console->execute(line);
        EXPECT_FALSE(r.error) << line << " -> " << r.line;
        return r.line;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app->frame();
    }

    // A new career out of the headquarters, the boat at the berth.
    void putToSea() {
        run("call MenuScript.buttonNew");
        run("call MenuScript.confirmNew");
        run("wait 5.5");
        run("call OfficeButton.closePanelMessage");
        run("call OfficeButton.pressAddBoatButton");
        run("call OfficeButton.closePanelMessage");
        run("call OfficeButton.pressExitOffice");
        run("wait 5.5");
        frames(2);
        ASSERT_TRUE(shown("buttonPanel"));
        ASSERT_FALSE(shown("officeObject"));
    }

    UiNode& node(const char* name) {
        UiNode* n = world->ui().find(name);
        EXPECT_NE(n, nullptr) << name;
        return *n;
    }
    bool shown(const char* name) { return node(name).activeInHierarchy(); }

    // A left click in the middle of a node, as the window reports it (origin top-left).
    void click(const char* name) {
        ASSERT_TRUE(shown(name)) << name << " is not shown";
        const Rect r = node(name).rect();
        const Vec2 px = world->ui().canvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
        const int x = static_cast<int>(px.x);
        const int y = static_cast<int>(world->ui().screenSize().y - px.y);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            SDL_PushEvent(&e);
        }
        frames(3);
    }
    void key(SDL_Keycode sym, SDL_Scancode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = code;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
        frames(3);
    }

    // Share of pixels darker than `level` in a window-pixel rectangle (origin top-left).
    double darkShare(const render::Image& img, int x0, int y0, int x1, int y1, int level = 8) {
        int dark = 0, all = 0;
        for (int y = y0; y < y1; y += 3)
            for (int x = x0; x < x1; x += 3) {
                const std::uint8_t* p = img.pixel(x, y);
                dark += (p[0] < level && p[1] < level && p[2] < level) ? 1 : 0;
                ++all;
            }
        return all ? double(dark) / all : 0;
    }

    std::unique_ptr<Store> store = Store::inMemory();
    std::unique_ptr<World> world;
    std::unique_ptr<Console> console;
    std::unique_ptr<WindowApp> app;
};

TEST_F(SeaWindow, TheMenuButtonAtSeaAsksSavesAndReturnsToTheMenu) {
    open();
    if (!app) return;
    putToSea();
    click("buttonMenu");
    ASSERT_TRUE(shown("panelConfMenu"));
    EXPECT_EQ(node("exitMenuText").text->text, "Do you want to save the game and go to the menu?");
    // No keeps the voyage going.
    click("buttonMenuNo");
    EXPECT_FALSE(shown("panelConfMenu"));
    EXPECT_FALSE(shown("menuPanel"));

    // Yes saves the boat where she lies, then the menu comes back after the fade.
    run("set ButtonManager.numTorpedo 3");
    click("buttonMenu");
    click("buttonMenuYes");
    EXPECT_EQ(store->getInt(career::keys::kTorpedoes, -1), 3);
    EXPECT_FLOAT_EQ(store->getFloat(career::keys::kPosX, 0), ButtonManager::xPos);
    run("wait 5.5");
    frames(2);
    EXPECT_TRUE(shown("menuPanel"));
    EXPECT_TRUE(shown("buttonCont")) << "the saved career can be continued";
    EXPECT_FALSE(shown("panelConfMenu"));
}

TEST_F(SeaWindow, EscapePausesAndThePausePanelLeadsToTheMenu) {
    open();
    if (!app) return;
    putToSea();
    key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(shown("PauseGo")) << "Esc at sea pauses";
    EXPECT_TRUE(world->findScript<ButtonManager>()->pause);
    click("buttonPauseMenu");
    // The game runs again (the fade and the save need it) and the menu asks first.
    EXPECT_FALSE(world->findScript<ButtonManager>()->pause);
    EXPECT_FALSE(shown("PauseGo"));
    EXPECT_EQ(world->clock().timeScale, 1.0);
    EXPECT_TRUE(shown("panelConfMenu"));
}

TEST_F(SeaWindow, PeriscopeAndBinocularMasksCoverTheWholeWindow) {
    const char* const kOverMask[] = {"buttonPanel", "instrumentPanel", "healtPanel",
                                     "speedPanelTrack"};
    struct Size {
        int w, h;
    };
    for (const Size s : {Size{1280, 720}, Size{1024, 768}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        if (app) {  // a fresh game for the next window
            app.reset();
            SetUp();
        }
        open(s.w, s.h);
        if (!app) return;
        putToSea();
        run("call ButtonManager.buttonPeriscope");
        // The mask alone: the panels drawn over it are put aside for the pictures.
        for (const char* over : kOverMask) node(over).setActive(false);
        frames(3);
        render::Image img = app->capture();
        ASSERT_EQ(img.width, s.w);
        if (const char* dir = std::getenv("TINFISH_TEST_SHOTS"))
            app->screenshot(std::string(dir) + "/periscope-" + std::to_string(s.w) + ".png");
        // Beside the eyepiece, above and below it, and in the corners: black.
        const int cx = s.w / 2, cy = s.h / 2, r = s.h / 2;
        EXPECT_GT(darkShare(img, 0, cy - 40, cx - r - 20, cy + 40), 0.98) << "left";
        EXPECT_GT(darkShare(img, cx + r + 20, cy + 40, s.w, cy + 80), 0.98) << "right";
        EXPECT_GT(darkShare(img, cx - 40, 0, cx + 40, 4), 0.9) << "top";
        // Inside the eyepiece the sea and the sky show.
        EXPECT_LT(darkShare(img, cx - 100, cy - 100, cx + 100, cy + 100), 0.2);
        // The compass stands clear of the helm panel, open or closed.
        const Rect compass = node("PerCompas").rect();
        for (bool open : {false, true}) {
            ButtonManager::stateSpeedPanel = open;
            run("frames 40");
            const Rect panel = node("speedPanel").rect();
            EXPECT_TRUE(compass.y > panel.y + panel.h || compass.x + compass.w < panel.x)
                << "the compass sits under the helm panel";
        }
        ButtonManager::stateSpeedPanel = false;
        run("frames 40");

        run("call ButtonManager.buttonRubka");
        run("call ButtonManager.pressBinokle");
        frames(3);
        img = app->capture();
        EXPECT_GT(darkShare(img, 0, cy - 40, 20, cy + 40), 0.98) << "binoculars, left";
        EXPECT_GT(darkShare(img, s.w - 20, cy - 40, s.w, cy + 40), 0.98) << "binoculars, right";
        EXPECT_GT(darkShare(img, cx - 40, 0, cx + 40, 6), 0.9) << "binoculars, top";
        EXPECT_LT(darkShare(img, cx - s.w / 4 - 50, cy - 50, cx - s.w / 4 + 50, cy + 50), 0.2);
        run("call ButtonManager.pressBinokle");
        run("call ButtonManager.buttonAroundCam");
        for (const char* over : kOverMask) node(over).setActive(true);
    }
}

}  // namespace
}  // namespace tf
