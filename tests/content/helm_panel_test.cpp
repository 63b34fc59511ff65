// The sliding helm panel and its engine-order telegraph as a player uses them with the
// pointer: the handle opens and closes the panel with a click or a drag and its arrow turns;
// the orders on the dial face are the telegraph's buttons and read at full size.
#include <gtest/gtest.h>

#include "../layout/layout_check.hpp"
#include "../player/helm_world.hpp"
#include "career/menu_script.hpp"

namespace tf {
namespace {

// Works the helm panel through the world's user interface with pointer presses, drags and
// simulated steps, then reads the panel's position, the arrow's angle and the engine orders that
// result. Whether the panel is open is a static flag of ButtonManager, so it is cleared before and
// after each test to keep one from leaking into the next. A click aims at the node's present
// centre, so the panel has to finish sliding before anything on it is pressed.
class HelmPanel : public ::testing::Test {
  protected:
    void SetUp() override { ButtonManager::stateSpeedPanel = false; }
    void TearDown() override { ButtonManager::stateSpeedPanel = false; }

    UiNode& node(const char* name) {
        UiNode* n = sea.world->ui().find(name);
        EXPECT_NE(n, nullptr) << name;
        return *n;
    }
    Vec2 centre(const char* name) {
        const Rect r = node(name).rect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    void click(const char* name) {
        Ui& ui = sea.world->ui();
        const Vec2 at = centre(name);
        // The press must be taken by something, or the click has missed. Releasing at the same
        // point makes it a click and not a drag.
        ASSERT_TRUE(ui.pointerDown(at)) << name;
        ui.pointerUp(at);
    }
    double panelX() { return node("speedPanel").localPosition().x; }
    double arrow() { return node("speedPanelArrow").rotation; }

    test::HelmWorld sea;
};

TEST_F(HelmPanel, TheHandleOpensAndClosesWithAClickOrADragAndItsArrowTurns) {
    // Forty steps are enough for the slide to end, and the other full waits use the same number.
    // Closed means x = 825 with the arrow at 0, open means 360 with the arrow at 180.
    sea.steps(40);
    EXPECT_NEAR(panelX(), 825, 1e-6);
    EXPECT_NEAR(arrow(), 0, 1e-6);

    click("speedPanelHandle");
    sea.steps(40);
    EXPECT_NEAR(panelX(), 360, 1e-6) << "a click on the closed panel opens it";
    EXPECT_NEAR(arrow(), 180, 1e-6);

    click("speedPanelHandle");
    // Stops part of the way to catch the arrow between its two ends; the 25 steps below complete
    // the usual 40.
    sea.steps(15);
    EXPECT_GT(arrow(), 0) << "the arrow turns while the panel slides";
    EXPECT_LT(arrow(), 180);
    sea.steps(25);
    EXPECT_NEAR(panelX(), 825, 1e-6) << "a click on the open panel closes it";
    EXPECT_NEAR(arrow(), 0, 1e-6);

    // Dragged to the left, it opens as before; a drag is not also taken for a click.
    Ui& ui = sea.world->ui();
    const Vec2 at = centre("speedPanelHandle");
    ui.pointerDown(at);
    // The pointer moves 40 units left in two stages and is released where it stopped. Were the
    // release also taken for a click, the panel would toggle back and end at 825, so the single
    // check for 360 covers both.
    ui.pointerDrag(at + Vec2(-20, 0));
    ui.pointerDrag(at + Vec2(-40, 0));
    ui.pointerUp(at + Vec2(-40, 0));
    sea.steps(40);
    EXPECT_NEAR(panelX(), 360, 1e-6);
}

TEST_F(HelmPanel, TheOrdersOnTheDialAreTheTelegraphsButtons) {
    // Opens the panel by its flag, without the handle; the steps then bring the buttons to their
    // final places before centre() reads them.
    ButtonManager::stateSpeedPanel = true;
    sea.steps(40);
    struct Case {
        const char* order;
        double lever, thrust;
    };
    // Lever and thrust have opposite signs: a negative angle drives ahead, a positive one astern.
    // Full astern gives -0.5, half the thrust of full ahead.
    const Case cases[] = {{"buttonFull", -120, 1},         {"buttonHalf", -78, 0.5},
                          {"buttonSlow", -30, 0.35},       {"buttonStop", 0, 0},
                          {"buttonHalfAstern", 45, -0.25}, {"buttonFullAstern", 105, -0.5}};
    for (const Case& c : cases) {
        click(c.order);
        EXPECT_FLOAT_EQ(ButtonManager::forceMotorCurrent, c.thrust) << c.order;
        EXPECT_FLOAT_EQ(sea.bm->degrisTelegraph, c.lever) << c.order;
    }
}

TEST_F(HelmPanel, TheOrdersReadAtFullSizeInEveryLanguageAt1280x720) {
    const render::Font* font = test::layout::font();
    ASSERT_NE(font, nullptr);
    // The language is static as well, so it is put back at the end for the tests that follow.
    const int saved = MenuScript::lng;
    sea.world->ui().setScreenSize({1280, 720});
    const char* orders[] = {"buttonFullAsternText", "buttonHalfAsternText", "buttonStopText",
                            "buttonSlowText",       "buttonHalfText",       "buttonFullText"};
    for (int lng = 0; lng < 5; ++lng) {
        MenuScript::lng = lng;
        // One step lets the world run with the new language before the labels are read.
        sea.steps(1);
        for (const char* name : orders) {
            const UiNode& n = node(name);
            render::TextStyle style;
            style.pixelSize = n.text->fontSize;
            style.align = n.text->align;
            style.wrap = n.text->wrap;
            style.shrinkToFit = n.text->shrinkToFit;
            const Rect r = n.rect();
            const render::TextLayout l =
                render::layoutText(*font, render::decodeUtf8(n.text->text), style, r.w, r.h);
            EXPECT_TRUE(l.fits) << name << " \"" << n.text->text << "\"";
            // A label that fits only because it was shrunk passes the check above, so its final
            // size is tested separately.
            EXPECT_GE(l.pixelSize, 13) << name << " \"" << n.text->text << "\" shrinks";
        }
    }
    MenuScript::lng = saved;
}

}  // namespace
}  // namespace tf
