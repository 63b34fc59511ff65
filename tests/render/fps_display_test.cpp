/*
 * Steps a world holding one FPSDisplay and checks the smoothed frame time it keeps and the label
 * it leaves in the world's gui. Each step feeds one frame time in, and the label is read after the
 * step. The last test needs no world, since the text comes from a format function that takes
 * seconds.
 */
#include "fx/fps_display.hpp"

#include <gtest/gtest.h>

#include "engine/world.hpp"

namespace tf {
namespace {

class FpsDisplayTest : public ::testing::Test {
  protected:
    // The returned reference belongs to world_, so a second call in the same test would leave the
    // first display dangling.
    FPSDisplay& make(Vec2 screen) {
        WorldOptions options;
        options.screenSize = screen;
        world_ = std::make_unique<World>(std::move(options));
        return world_->create("FPS").add<FPSDisplay>();
    }
    std::unique_ptr<World> world_;
};

TEST_F(FpsDisplayTest, SettlesOnTheSteadyFrameTime) {
    FPSDisplay& fps = make({1920, 1080});
    // A steady input must stay put; even a wrong start would fade, as a tenth of the way per frame
    // leaves 0.9^200 of the error.
    for (int i = 0; i < 200; ++i) world_->step(1.0 / 60.0);
    EXPECT_NEAR(fps.deltaTime, 1.0 / 60.0, 1e-5);
    // One label after 200 steps: the list holds the latest frame and does not pile up.
    ASSERT_EQ(world_->gui().labels().size(), 1u);
    const auto& label = world_->gui().labels()[0];
    EXPECT_EQ(label.text, "16.7 ms (60 fps)");
    EXPECT_EQ(label.fontSize, 21);  // 1080 * 2 / 100 in whole pixels
    EXPECT_EQ(label.rect, (Rect{0, 0, 1920, 21}));
    EXPECT_EQ(label.align, TextAlign::UpperLeft);
    EXPECT_EQ(label.colour, (Colour{0.9f, 0.9f, 0.9f, 1}));
}

TEST_F(FpsDisplayTest, StartsFromTheFirstTimedFrameThenSmoothsATenthOfTheWay) {
    FPSDisplay& fps = make({1280, 720});
    // A window's first frame has no frame before it to time: it is left out, and the line
    // waits for a real reading rather than show "1.7 ms (600 fps)".
    world_->clock().frameTimeGuessed = true;
    world_->step(1.0 / 60.0);
    // Zero stands for no reading yet, and no label is drawn for it.
    EXPECT_EQ(fps.deltaTime, 0);
    EXPECT_TRUE(world_->gui().labels().empty());
    world_->clock().frameTimeGuessed = false;
    world_->step(0.05);
    EXPECT_NEAR(fps.deltaTime, 0.05, 1e-6);
    ASSERT_EQ(world_->gui().labels().size(), 1u);
    EXPECT_EQ(world_->gui().labels()[0].text, "50.0 ms (20 fps)");
    world_->step(0.01);
    // A tenth of the gap of -0.04 is -0.004, giving 0.046, which is the start value for the paused
    // step below.
    EXPECT_NEAR(fps.deltaTime, 0.05 + (0.01 - 0.05) * 0.1, 1e-6);
    world_->setTimeScale(0);  // paused: real frame time still counts
    world_->step(0.01);
    EXPECT_NEAR(fps.deltaTime, 0.046 + (0.01 - 0.046) * 0.1, 1e-6);
}

TEST_F(FpsDisplayTest, ToggleHidesAndShowsTheLine) {
    FPSDisplay& fps = make({1280, 720});
    world_->step(1.0 / 60.0);
    EXPECT_EQ(world_->gui().labels().size(), 1u);
    // The toggle is called by name, and the change shows in the labels after the next step.
    EXPECT_TRUE(fps.call("toggle"));
    world_->step(1.0 / 60.0);
    EXPECT_TRUE(world_->gui().labels().empty());
    fps.call("toggle");
    world_->step(1.0 / 60.0);
    EXPECT_EQ(world_->gui().labels().size(), 1u);
    EXPECT_EQ(world_->gui().labels()[0].fontSize, 14);  // 720 * 2 / 100
}

TEST(FpsDisplayFormat, MillisecondsWithOneDecimalAndWholeFrames) {
    // 1 / 0.0072 is 138.9 and rounds to 139; a zero frame time must give 0 fps and not a division
    // by zero.
    const std::pair<double, const char*> cases[] = {{1.0 / 60, "16.7 ms (60 fps)"},
                                                    {1.0 / 30, "33.3 ms (30 fps)"},
                                                    {0.1, "100.0 ms (10 fps)"},
                                                    {0.0072, "7.2 ms (139 fps)"},
                                                    {0, "0.0 ms (0 fps)"}};
    for (const auto& [dt, text] : cases) EXPECT_EQ(FPSDisplay::format(dt), text) << dt;
}

}  // namespace
}  // namespace tf
