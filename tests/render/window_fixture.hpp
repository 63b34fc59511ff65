#pragma once
// A world in a real window (Xvfb under CTest), drawn by the real renderer, for tests that look
// at pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/console.hpp"
#include "engine/render/window_app.hpp"
#include "engine/world.hpp"
#include "testkit/showcase_scene.hpp"

namespace tf::render::testing {

inline bool haveDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

class WindowTest : public ::testing::Test {
  protected:
    // Opens the window; a test without a display is skipped (CTest runs them under Xvfb).
    void open(WindowOptions options = {}) {
        if (options.width == 0) {
            options.width = 1280;
            options.height = 720;
        }
        options.rememberGeometry = options.rememberGeometry && remember_;
        options.vsync = false;
        auto opened = WindowApp::open(*world_, *console_, options);
        if (!opened.app && !haveDisplay()) GTEST_SKIP() << "no display: " << opened.error;
        ASSERT_TRUE(opened.app) << opened.error;
        app_ = std::move(opened.app);
    }
    void SetUp() override {
        world_ = std::make_unique<World>();
        console_ = std::make_unique<Console>(*world_);
    }
    void TearDown() override { app_.reset(); }

    // Screen pixel (origin bottom-left) of a world point through the main camera.
    static Vec2 project(World& world, const Vec3& p) {
        const Vec3 s = world.mainCamera()->worldToScreenPoint(p);
        return {s.x, s.y};
    }

    bool remember_ = false;
    std::unique_ptr<World> world_;
    std::unique_ptr<Console> console_;
    std::unique_ptr<WindowApp> app_;
};

// Mean absolute difference of two frames over a square around a screen point (origin
// bottom-left), per channel, 0..255.
inline double differenceAround(const Image& a, const Image& b, Vec2 at, int radius) {
    double sum = 0;
    int n = 0;
    const int cx = static_cast<int>(std::lround(at.x));
    const int cy = a.height - 1 - static_cast<int>(std::lround(at.y));
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x) {
            if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
            for (int c = 0; c < 3; ++c) sum += std::abs(a.pixel(x, y)[c] - b.pixel(x, y)[c]);
            n += 3;
        }
    }
    return n ? sum / n : 0;
}

inline double luminance(const std::uint8_t* p) {
    return 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
}

}  // namespace tf::render::testing
