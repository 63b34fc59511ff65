// The gamepad without a pad: sticks and triggers turned into controls, the bindings they run,
// repeats while held, letting go, and the focus ring walked with the d-pad.
#include "engine/gamepad.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui.hpp"

namespace tf {
namespace {

// A binding that writes its name into a log.
OperationBinding logs(std::vector<std::string>& log, std::string what) {
    return OperationBinding{{}, "", "", [&log, what] { log.push_back(what); }};
}

struct Pad {
    Ui ui;
    Gamepad pad{ui};
    std::vector<std::string> log;
};

struct StickCase {
    const char* name;
    std::vector<double> values;  // the axis, event by event
    std::vector<std::string> expect;
};
void PrintTo(const StickCase& c, std::ostream* os) {
    *os << c.name;
}

class StickHalves : public ::testing::TestWithParam<StickCase> {};

// A stick half is pushed from 0.5 out and let go under 0.35; the other half is its own
// control, and a stick flicked across lets go of one side before it pushes the other.
TEST_P(StickHalves, PushAndLetGoWithALittleSlack) {
    Pad p;
    for (const char* c : {"leftx-", "leftx+"})
        p.pad.bind(c, {logs(p.log, std::string("press ") + c),
                       {},
                       0,
                       logs(p.log, std::string("release ") + c)});
    for (double v : GetParam().values) p.pad.axisChanged(PadAxis::LeftX, v);
    EXPECT_EQ(p.log, GetParam().expect);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StickHalves,
    ::testing::Values(
        StickCase{"restingNearTheMiddle", {0.2, 0.49, 0.1, -0.3}, {}},
        StickCase{"pushedAndBack", {0.3, 0.5, 0.9, 0.2}, {"press leftx+", "release leftx+"}},
        StickCase{"wobbleAtTheEdgeIsOnePush",
                  {0.55, 0.4, 0.6, 0.36, 0.7, 0.0},
                  {"press leftx+", "release leftx+"}},
        StickCase{"flickedAcross",
                  {-0.9, 0.9, 0.0},
                  {"press leftx-", "release leftx-", "press leftx+", "release leftx+"}},
        StickCase{"outOfRangeIsFullAndNanIsNothing",
                  {7.0, std::numeric_limits<double>::quiet_NaN(), -0.1},
                  {"press leftx+", "release leftx+"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Gamepad, TriggersArePulledOneWayOnly) {
    Pad p;
    p.pad.bind("lefttrigger", {logs(p.log, "deeper"), {}, 0, logs(p.log, "off")});
    p.pad.axisChanged(PadAxis::LeftTrigger, 0.3);
    p.pad.axisChanged(PadAxis::LeftTrigger, 0.8);
    p.pad.axisChanged(PadAxis::LeftTrigger, 1.0);
    p.pad.axisChanged(PadAxis::LeftTrigger, 0.0);
    p.pad.axisChanged(PadAxis::LeftTrigger, -1.0);
    EXPECT_EQ(p.log, (std::vector<std::string>{"deeper", "off"}));
}

// The first binding whose screen is shown runs; the release is the one of the binding that
// ran, even when its screen has gone meanwhile.
TEST(Gamepad, FirstLiveBindingRunsAndItsReleaseFollowsOnAnyScreen) {
    Pad p;
    bool mapOpen = true, atSea = true;
    p.pad.bind("x", {logs(p.log, "map"), [&] { return mapOpen; }, 0, logs(p.log, "map off")});
    p.pad.bind("x", {logs(p.log, "sea"), [&] { return atSea; }, 0, logs(p.log, "sea off")});
    p.pad.buttonChanged(PadButton::X, true);
    mapOpen = false;
    p.pad.buttonChanged(PadButton::X, false);
    p.pad.buttonChanged(PadButton::X, true);
    atSea = false;
    p.pad.buttonChanged(PadButton::X, false);
    p.pad.buttonChanged(PadButton::X, true);  // no screen of x shown: nothing
    p.pad.buttonChanged(PadButton::X, false);
    EXPECT_EQ(p.log, (std::vector<std::string>{"map", "map off", "sea", "sea off"}));
}

TEST(Gamepad, HeldControlRepeatsInRealTimeUntilLetGoOrItsScreenGoes) {
    Pad p;
    bool live = true;
    p.pad.bind("leftx-", {logs(p.log, "wheel"), [&] { return live; }, 0.25, {}});
    p.pad.axisChanged(PadAxis::LeftX, -1);
    for (int i = 0; i < 61; ++i) p.pad.update(1.0 / 60);  // a little over a second held
    EXPECT_EQ(p.log.size(), 5u);                          // at 0, .25, .5, .75 and 1 s
    // A long stall repeats once, not once per missed period.
    p.pad.update(3.0);
    EXPECT_EQ(p.log.size(), 6u);
    live = false;
    for (int i = 0; i < 60; ++i) p.pad.update(1.0 / 60);
    EXPECT_EQ(p.log.size(), 6u);
    live = true;
    p.pad.axisChanged(PadAxis::LeftX, 0);
    for (int i = 0; i < 60; ++i) p.pad.update(1.0 / 60);
    EXPECT_EQ(p.log.size(), 6u);
}

// Pulling the last pad out lets go of everything it held: a machine gun stops firing.
TEST(Gamepad, DisconnectLetsGoOfEverythingHeld) {
    Pad p;
    p.pad.bind("x", {logs(p.log, "fire"), {}, 0, logs(p.log, "cease")});
    p.pad.bind("righttrigger", {logs(p.log, "up"), {}, 0, logs(p.log, "up off")});
    p.pad.setConnected(1);
    p.pad.buttonChanged(PadButton::X, true);
    p.pad.axisChanged(PadAxis::RightTrigger, 1);
    p.pad.disconnected();
    EXPECT_EQ(p.pad.connected(), 0);
    EXPECT_FALSE(p.pad.held("x"));
    EXPECT_FALSE(p.pad.held("righttrigger"));
    EXPECT_EQ(p.log, (std::vector<std::string>{"fire", "up", "up off", "cease"}));
    // The trigger comes back at rest with the next pad: no second release.
    p.pad.axisChanged(PadAxis::RightTrigger, 0);
    EXPECT_EQ(p.log.size(), 4u);
}

TEST(Gamepad, ControlsByNameAsTheConsoleGivesThem) {
    Pad p;
    p.pad.bind("lefty-", {logs(p.log, "ahead"), {}, 0, {}});
    p.pad.bind("righttrigger", {logs(p.log, "shallower"), {}, 0, {}});
    p.pad.bind("start", {logs(p.log, "pause"), {}, 0, {}});
    for (const char* c : {"lefty-", "righttrigger", "start"}) {
        EXPECT_TRUE(p.pad.control(c, true)) << c;
        EXPECT_TRUE(p.pad.held(c)) << c;
        EXPECT_TRUE(p.pad.control(c, false)) << c;
    }
    EXPECT_FALSE(p.pad.control("lefty", true));
    EXPECT_FALSE(p.pad.control("trigger", true));
    EXPECT_EQ(p.log, (std::vector<std::string>{"ahead", "shallower", "pause"}));
    EXPECT_EQ(padControlNames().size(), 15u + 10u);
}

// ---- the focus ring ----

// A panel of buttons in a 3 x 2 grid on a 1280 x 720 canvas, and one off to the right.
struct Grid : Pad {
    Grid() {
        ui.setScreenSize({1280, 720});
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col) {
                const std::string name = "b" + std::to_string(row) + std::to_string(col);
                UiNode& b = ui.root().addChild(name);
                b.place({0, 0}, {400.0 + 200 * col, 400.0 - 150 * row}, {120, 60});
                b.setImage({0.2f, 0.2f, 0.3f, 1});
                b.setButton(logs(log, name));
            }
        UiNode& far = ui.root().addChild("far");
        far.place({0, 0}, {1150, 380}, {80, 40});
        far.setButton(logs(log, "far"));
    }
    std::string focus() const {
        const UiNode* f = ui.focused();
        return f ? f->name() : "none";
    }
    void walk(const char* dpad) {
        pad.control(dpad, true);
        pad.control(dpad, false);
    }
};

TEST(FocusRing, FirstPressShowsItOnTheTopRowsFirstThenTheDpadWalksRowsAndColumns) {
    Grid g;
    EXPECT_EQ(g.focus(), "none");
    g.walk("dpdown");
    EXPECT_EQ(g.focus(), "b00");  // "far" sits lower than the top row
    struct Step {
        const char* dpad;
        const char* lands;
    };
    const Step steps[] = {{"dpright", "b01"}, {"dpright", "b02"}, {"dpright", "far"},
                          {"dpright", "far"}, {"dpleft", "b02"},  {"dpdown", "b12"},
                          {"dpdown", "b12"},  {"dpleft", "b11"},  {"dpleft", "b10"},
                          {"dpup", "b00"}};
    for (const Step& s : steps) {
        g.walk(s.dpad);
        EXPECT_EQ(g.focus(), s.lands) << "after " << s.dpad;
    }
    // "a" presses what the ring is on, as a click would.
    g.walk("a");
    EXPECT_EQ(g.log, (std::vector<std::string>{"b00"}));
}

TEST(FocusRing, SkipsWhatCannotBeClickedAndLeavesWhatGoes) {
    Grid g;
    g.ui.find("b01")->setActive(false);              // hidden
    g.ui.find("b11")->button->interactable = false;  // disabled
    // A panel over b02 that takes the pointer: b02 cannot be clicked, so not reached.
    UiNode& over = g.ui.root().addChild("over");
    over.place({0, 0}, {780, 410}, {200, 100});
    over.setImage({0, 0, 0, 1}).raycastTarget = true;
    g.ui.setFocus(g.ui.find("b00"));
    EXPECT_EQ(g.focus(), "b00");
    g.walk("dpright");
    EXPECT_EQ(g.focus(), "b12");  // past the hidden b01 and the covered b02
    g.walk("dpleft");
    EXPECT_EQ(g.focus(), "b10");  // past the disabled b11
    // The focused button's screen closes: no ring, and "a" falls to its binding.
    g.pad.bind("a", {logs(g.log, "enter"), {}, 0, {}});
    g.ui.find("b10")->setActive(false);
    EXPECT_EQ(g.focus(), "none");
    g.walk("a");
    EXPECT_EQ(g.log, (std::vector<std::string>{"enter"}));
}

TEST(FocusRing, AFullScreenPanelHidesEverythingUnderIt) {
    Grid g;
    UiNode& menu = g.ui.root().addChild("menu");
    menu.stretch();
    menu.setImage({0.1f, 0.1f, 0.2f, 1});  // opaque, not a pointer target
    UiNode& play = menu.addChild("play");
    play.place({0.5, 0.5}, {0, -200}, {200, 60});
    play.setButton(logs(g.log, "play"));
    g.walk("dpup");
    EXPECT_EQ(g.focus(), "play");
    g.walk("dpup");
    EXPECT_EQ(g.focus(), "play");  // the grid is under the menu
}

TEST(FocusRing, PointerPressPutsItAway) {
    Grid g;
    g.walk("dpdown");
    ASSERT_NE(g.focus(), "none");
    g.ui.pointerDown({10, 10});
    g.ui.pointerUp({10, 10});
    EXPECT_EQ(g.focus(), "none");
}

TEST(FocusRing, SliderInTheRingStepsWithLeftAndRight) {
    Pad p;
    p.ui.setScreenSize({1280, 720});
    UiNode& s = p.ui.root().addChild("volume");
    s.place({0.5, 0.5}, {0, 0}, {300, 30});
    UiSlider& slider = s.slider.emplace();
    slider.max = 100;
    slider.wholeNumbers = true;
    slider.value = 50;
    slider.onChange = logs(p.log, "changed");
    p.pad.control("dpdown", true);
    p.pad.control("dpdown", false);
    ASSERT_EQ(p.ui.focused(), &s);
    for (int i = 0; i < 3; ++i) p.ui.moveFocus({1, 0});
    EXPECT_EQ(slider.value, 65);  // a twentieth of the range a step
    for (int i = 0; i < 30; ++i) p.ui.moveFocus({-1, 0});
    EXPECT_EQ(slider.value, 0);
    EXPECT_EQ(p.log.size(), 3u + 13u);  // no change at the end stop, no call
}

TEST(FocusRing, HeldDpadKeepsWalking) {
    Grid g;
    g.ui.setFocus(g.ui.find("b10"));
    g.pad.control("dpright", true);
    EXPECT_EQ(g.focus(), "b11");
    for (int i = 0; i < 20; ++i) g.pad.update(1.0 / 60);  // a third of a second
    EXPECT_EQ(g.focus(), "b12");
    g.pad.control("dpright", false);
    for (int i = 0; i < 60; ++i) g.pad.update(1.0 / 60);
    EXPECT_EQ(g.focus(), "b12");
}

}  // namespace
}  // namespace tf
