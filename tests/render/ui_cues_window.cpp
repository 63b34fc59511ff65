// The interface's cues drawn in a real window: an image filled as a sector (the weapons'
// reload rings) and the gamepad's focus ring round the focused button.
#include <gtest/gtest.h>

#include "engine/ui.hpp"
#include "window_fixture.hpp"

namespace tf::render::testing {
namespace {

class UiCuesWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        open();
        if (!app_) return;
        world_->ui().setReferenceResolution({1280, 720});
        UiNode& back = world_->ui().root().addChild("back");
        back.stretch();
        back.setImage({0, 0, 0, 1});
    }
    // Whether the pixel at canvas point p (1280 x 720 window: one pixel a unit) is lit.
    static bool lit(const Image& img, Vec2 p) {
        const int x = static_cast<int>(p.x), y = img.height - 1 - static_cast<int>(p.y);
        return luminance(img.pixel(x, y)) > 100;
    }
};

struct SectorCase {
    double fill;
    bool quadrants[4];  // upper right, lower right, lower left, upper left: drawn or not
};

TEST_F(UiCuesWindowTest, ARadialFillDrawsTheSectorClockwiseFromTheTop) {
    if (!app_) return;
    UiNode& disc = world_->ui().root().addChild("disc");
    disc.place({0, 0}, {540, 260}, {200, 200});  // centred on (640, 360)
    disc.setImage({1, 1, 1, 1}).fillRadial = true;
    const SectorCase cases[] = {{0.25, {true, false, false, false}},
                                {0.5, {true, true, false, false}},
                                {0.8, {true, true, true, false}},
                                {1.0, {true, true, true, true}},
                                {0.0, {false, false, false, false}}};
    // Points in the middle of each quadrant, clockwise from the upper right.
    const Vec2 at[4] = {{690, 410}, {690, 310}, {590, 310}, {590, 410}};
    for (const SectorCase& c : cases) {
        disc.image->fillAmount = c.fill;
        const Image img = app_->capture();
        for (int q = 0; q < 4; ++q)
            EXPECT_EQ(lit(img, at[q]), c.quadrants[q]) << "fill " << c.fill << " quadrant " << q;
    }
    // Just past twelve o'clock a little fill is drawn; just before it, not yet.
    disc.image->fillAmount = 0.05;
    const Image img = app_->capture();
    EXPECT_TRUE(lit(img, {650, 440}));
    EXPECT_FALSE(lit(img, {630, 440}));
}

TEST_F(UiCuesWindowTest, TheFocusRingFramesTheFocusedButtonOnly) {
    if (!app_) return;
    UiNode& a = world_->ui().root().addChild("a");
    a.place({0, 0}, {320, 330}, {160, 60});  // centred on (400, 360)
    a.setImage({0.2f, 0.2f, 0.3f, 1});
    a.setButton(OperationBinding{{}, "", "", [] {}});
    UiNode& b = world_->ui().root().addChild("b");
    b.place({0, 0}, {800, 330}, {160, 60});
    b.setImage({0.2f, 0.2f, 0.3f, 1});
    b.setButton(OperationBinding{{}, "", "", [] {}});
    // Just outside each button's top edge, where the ring runs.
    const Vec2 aboveA{400, 394}, aboveB{880, 394};
    Image img = app_->capture();
    EXPECT_FALSE(lit(img, aboveA));
    EXPECT_FALSE(lit(img, aboveB));
    world_->ui().setFocus(&a);
    img = app_->capture();
    EXPECT_TRUE(lit(img, aboveA));
    EXPECT_FALSE(lit(img, aboveB));
    world_->ui().moveFocus({1, 0});
    img = app_->capture();
    EXPECT_FALSE(lit(img, aboveA));
    EXPECT_TRUE(lit(img, aboveB));
}

}  // namespace
}  // namespace tf::render::testing
