#pragma once
// The whole game in a real window (Xvfb under CTest), driven by SDL events through the same
// input router a player's mouse and keyboard go through.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content/game_scene.hpp"
#include "engine/console.hpp"
#include "engine/render/window_app.hpp"
#include "engine/store.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace tf::testing {

class GameWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        content::registerSharedFields();
        store_ = Store::inMemory();
        WorldOptions o;
        o.store = store_.get();
        o.seed = 7;
        world_ = std::make_unique<World>(std::move(o));
        content::buildGameScene(*world_);
        console_ = std::make_unique<Console>(*world_);
        content::addConsoleCommands(*world_, *console_);
    }
    void TearDown() override { app_.reset(); }

    // Opens the game's window; without a display the test is skipped.
    void open(int width = 1280, int height = 720) {
        WindowOptions options;
        options.width = width;
        options.height = height;
        options.vsync = false;
        options.rememberGeometry = false;
        auto opened = WindowApp::open(*world_, *console_, options);
        if (!opened.app && !std::getenv("DISPLAY")) GTEST_SKIP() << "no display: " << opened.error;
        ASSERT_TRUE(opened.app) << opened.error;
        app_ = std::move(opened.app);
    }

    // The middle of a shown interface node in window pixels (origin top-left, as SDL counts).
    SDL_Point centreOf(const std::string& path) const {
        const UiNode* node = world_->ui().find(path);
        EXPECT_TRUE(node) << path;
        if (!node) return {0, 0};
        const Rect r = node->rect();
        const Vec2 px = world_->ui().canvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
        const int height = static_cast<int>(world_->screenSize().y);
        return {static_cast<int>(px.x), height - 1 - static_cast<int>(px.y)};
    }

    // A left click at a window point: motion, press and release, as a mouse sends them.
    static void click(SDL_Point at) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = at.x;
        e.motion.y = at.y;
        SDL_PushEvent(&e);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event b{};
            b.type = type;
            b.button.button = SDL_BUTTON_LEFT;
            b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            b.button.clicks = 1;
            b.button.x = at.x;
            b.button.y = at.y;
            SDL_PushEvent(&b);
        }
    }

    // Runs frames until the loop ends or `seconds` of real time have passed; true if it ended.
    bool runUntilQuit(double seconds) {
        const Uint64 start = SDL_GetPerformanceCounter();
        while (app_->frame()) {
            const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                                   static_cast<double>(SDL_GetPerformanceFrequency());
            if (elapsed > seconds) return false;
        }
        return true;
    }

    std::unique_ptr<Store> store_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Console> console_;
    std::unique_ptr<WindowApp> app_;
};

}  // namespace tf::testing
