// The telegraph and its lever, the wheel, the speed panel, pause and the keyboard.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio.hpp"
#include "helm_world.hpp"

namespace tf::test {
namespace {

using BM = ButtonManager;

// Works the helm through its ButtonManager, partly by calling the operations, partly by keys and
// by a pointer placed on the screen. A telegraph order sets the thrust at once and only a target
// for the lever, which telegraphAnimation() then approaches call by call. The wheel and the speed
// panel judge a drag by comparing the pointer with posOldX, so the tests set that value before
// they drag. Thrust and rudder force are static in ButtonManager; the other state is read from the
// manager, its screen nodes, the clock and the audio.
struct TelegraphCase {
    const char* operation;
    float thrust;
    float lever;
    double window;
};

class Telegraph : public ::testing::TestWithParam<TelegraphCase> {};

TEST_P(Telegraph, ThrustAtOnceLeverIntoItsWindowSlowly) {
    const TelegraphCase& c = GetParam();
    HelmWorld h(2);
    ASSERT_TRUE(h.bm->call(c.operation));
    EXPECT_FLOAT_EQ(BM::forceMotorCurrent, c.thrust);
    EXPECT_FLOAT_EQ(h.bm->degrisTelegraph, c.lever);
    // At 1.5 degrees a step the lever needs |target| / 1.5 steps.
    const int needed = static_cast<int>(std::ceil((std::abs(c.lever) - 1) / 1.5));
    // The lever has arrived once it is within 1 degree of its target, hence the -1 in the count.
    // For full ahead that is 119 / 1.5, rounded up to 80 calls; for stop it is none.
    for (int i = 0; i < needed; ++i) h.bm->telegraphAnimation();
    const double a = wrapDegrees(h.bm->Telegraph->rotation);
    // The remainder measures the short way round, so that 359.5 counts as half a degree from 0.
    EXPECT_LE(std::abs(std::remainder(a - c.window, 360.0)), 1.0) << a;
    // Arriving does not clear the flag by itself; the next call finds the lever in its window and
    // does.
    h.bm->telegraphAnimation();
    EXPECT_FALSE(h.bm->permisionSturval);
}

INSTANTIATE_TEST_SUITE_P(Positions, Telegraph,
                         ::testing::Values(TelegraphCase{"ButttonFull", 1, -120, 240},
                                           TelegraphCase{"ButttonHalf", 0.5f, -78, 282},
                                           TelegraphCase{"ButttonSlow", 0.35f, -30, 330},
                                           TelegraphCase{"TelegraphStop", 0, 0, 0},
                                           TelegraphCase{"ButttonHalfAstern", -0.25f, 45, 45},
                                           TelegraphCase{"ButttonFullAstern", -0.5f, 105, 105}));

TEST(Telegraph, FullAheadTakesAboutEightyStepsAndMovesOnlyOnItsWay) {
    HelmWorld h(2);
    h.bm->ButttonFull();
    // 40 calls of 1.5 degrees bring the lever to -60, which reads as 300.
    for (int i = 0; i < 40; ++i) h.bm->telegraphAnimation();
    EXPECT_NEAR(wrapDegrees(h.bm->Telegraph->rotation), 300, 1e-6);
    EXPECT_TRUE(h.bm->permisionSturval);
    for (int i = 0; i < 40; ++i) h.bm->telegraphAnimation();
    EXPECT_NEAR(wrapDegrees(h.bm->Telegraph->rotation), 240, 1.0);
    // From full ahead to full astern the lever takes the shorter way round (135 degrees).
    h.bm->ButttonFullAstern();
    // 135 / 1.5 is 90 calls. After 89 the lever is at 106.5, still outside the window of 1 degree,
    // so it must still be moving.
    for (int i = 0; i < 89; ++i) h.bm->telegraphAnimation();
    EXPECT_TRUE(h.bm->permisionSturval);
    h.bm->telegraphAnimation();
    EXPECT_NEAR(wrapDegrees(h.bm->Telegraph->rotation), 105, 1.0);
}

// W and S move one position and stop at the ends: W at full ahead and S at full astern change
// nothing. The digits go straight to a position.
TEST(Telegraph, KeysStepThroughThePositions) {
    HelmWorld h(2);
    ASSERT_TRUE(h.world->keys().press("6", h.world->ui()));
    EXPECT_FLOAT_EQ(BM::forceMotorCurrent, 1);
    h.world->keys().press("W", h.world->ui());  // already full ahead
    EXPECT_FLOAT_EQ(BM::forceMotorCurrent, 1);
    h.world->keys().press("S", h.world->ui());
    EXPECT_FLOAT_EQ(BM::forceMotorCurrent, 0.5f);
    h.world->keys().press("1", h.world->ui());
    h.world->keys().press("S", h.world->ui());
    EXPECT_FLOAT_EQ(BM::forceMotorCurrent, -0.5f);
    h.world->keys().press("3", h.world->ui());
    EXPECT_FLOAT_EQ(BM::forceMotorCurrent, 0);
}

class Wheel : public ::testing::Test {
  protected:
    // One drag event on the wheel with the pointer at x (screen pixels = canvas units here).
    void dragTo(double x) {
        // The handler reads the pointer from the screen, so it has to be put down at x before the
        // call.
        h.world->ui().pointerDown({x, 100});
        h.bm->ScrollDataShturval();
        h.world->ui().pointerUp({x, 100});
    }
    void dragLeft(int events) {
        // Starts at 499, one unit left of the 500 that SetUp leaves in posOldX. Each event turns
        // the wheel 2 degrees.
        for (int i = 0; i < events; ++i) dragTo(500 - i - 1);
    }
    // The order matters: the first drag already turns the wheel, so it is centred afterwards, and
    // posOldX is set last.
    void SetUp() override {
        dragTo(500);
        h.bm->zeroSturval();
        h.bm->posOldX = 500;
    }
    HelmWorld h{2};
};

TEST_F(Wheel, DeadZoneAroundMidships) {
    dragLeft(5);  // 10 degrees
    EXPECT_NEAR(h.bm->Shturval->rotation, 10, 1e-9);
    EXPECT_EQ(BM::rotateForce, 0);
    EXPECT_EQ(h.bm->textAn->text->text, "0");
    h.bm->posOldX = 495;
    dragTo(494);  // 12 degrees: out of the dead zone, port rudder
    // The force follows the sine of half the wheel's angle: for 12 degrees it is -1.5 * sin(6),
    // about -0.157.
    EXPECT_NEAR(BM::rotateForce, -1.5 * std::sin(6 * kDegToRad), 1e-5);
    EXPECT_EQ(h.bm->textAn->text->text, "1");
}

TEST_F(Wheel, SnapsHardOverPastEightyThreeDegrees) {
    dragLeft(41);  // 82 degrees
    EXPECT_NEAR(h.bm->Shturval->rotation, 82, 1e-9);
    h.bm->posOldX = 460;
    // The 84 degrees snap to 85, and the force is taken from the snapped angle: -1.5 * sin(42.5)
    // is -1.0134.
    dragTo(459);  // 84: past the snap
    EXPECT_DOUBLE_EQ(h.bm->Shturval->rotation, 85);
    EXPECT_NEAR(BM::rotateForce, -1.0134, 1e-4);
    EXPECT_EQ(h.bm->textAn->text->text, "10");
}

// Only a pointer left of posOldX turns the wheel to port; an equal one counts with the moves to
// the right.
TEST_F(Wheel, AStillPointerTurnsToStarboard) {
    h.bm->posOldX = 500;
    dragTo(500);
    EXPECT_NEAR(h.bm->Shturval->rotation, -2, 1e-9);
}

TEST_F(Wheel, KeysTurnItAndEnterCentresIt) {
    // Each key press turns the wheel 17 degrees, so five reach the stop at 85.
    for (int i = 0; i < 5; ++i) h.bm->wheelRight();
    EXPECT_DOUBLE_EQ(h.bm->Shturval->rotation, -85);
    EXPECT_GT(BM::rotateForce, 1.0f);
    h.bm->zeroSturval();
    EXPECT_EQ(BM::rotateForce, 0);
    EXPECT_EQ(h.bm->Shturval->rotation, 0);
}

TEST_F(Wheel, MapHandOverRestoresTheWheelWithoutDeadZone) {
    h.bm->saveAngleSht();
    BM::rotateForce = 0.7f;  // the autopilot steered meanwhile
    h.bm->loadAngleSht();
    // The wheel comes back about 0.13 degrees off centre, not at exactly 0, while the force
    // returns to the saved 0 and not to 0.7.
    EXPECT_NEAR(h.bm->Shturval->rotation, 85 * 0.001 / 0.665, 1e-6);
    EXPECT_FLOAT_EQ(BM::rotateForce, 0);
    for (int i = 0; i < 3; ++i) h.bm->wheelLeft();  // about 51 degrees
    const double angle = h.bm->Shturval->rotation;
    h.bm->saveAngleSht();
    h.bm->loadAngleSht();
    EXPECT_NEAR(BM::rotateForce, -1.5 * std::sin(angle / 2 * kDegToRad), 1e-5);
}

TEST(SpeedPanel, LeftwardDragOpensAnyOtherClosesInStepsOfFifteen) {
    HelmWorld h(2);
    const double closed = h.bm->SpeedPanel->localPosition().x;
    EXPECT_GT(closed, 820);
    h.bm->posOldX = 900;
    h.world->ui().pointerDown({800, 100});
    h.bm->ScrollSpeedPunel();
    EXPECT_TRUE(BM::stateSpeedPanel);
    h.bm->speedPanelSlide();
    EXPECT_DOUBLE_EQ(h.bm->SpeedPanel->localPosition().x, closed - 15);
    // More steps than the travel needs. The last move starts at 369 or above and takes the full
    // 15, so the panel comes to rest between 354 and 369.
    h.steps(40);
    const double open = h.bm->SpeedPanel->localPosition().x;
    EXPECT_LT(open, 369);
    EXPECT_GE(open, 354);
    h.bm->ScrollSpeedPunel();  // the pointer did not move: closes
    EXPECT_FALSE(BM::stateSpeedPanel);
    h.steps(40);
    EXPECT_GT(h.bm->SpeedPanel->localPosition().x, 820);
}

TEST(Pause, StopsTimeAndSoundOnceAndResumesToFullVolume) {
    HelmWorld h(2);
    h.world->audio().setMasterVolume(0.5f);
    h.bm->pauseGame();
    EXPECT_TRUE(h.bm->pause);
    EXPECT_EQ(h.world->clock().timeScale, 0);
    EXPECT_EQ(h.world->audio().masterVolume(), 0);
    EXPECT_TRUE(h.bm->PauseGo->activeSelf());
    const double t = h.world->clock().time;
    // A second call leaves the pause on; only pauseGameOff() ends it.
    h.bm->pauseGame();
    EXPECT_TRUE(h.bm->pause);
    h.world->step(1.0);
    EXPECT_EQ(h.world->clock().time, t);
    h.bm->pauseGameOff();
    EXPECT_FALSE(h.bm->pause);
    EXPECT_EQ(h.world->clock().timeScale, 1);
    // The volume returns to 1, not to the 0.5 set before the pause.
    EXPECT_EQ(h.world->audio().masterVolume(), 1);
    EXPECT_FALSE(h.bm->PauseGo->activeSelf());
}

// Either key toggles: here P pauses and Escape resumes.
TEST(Pause, PAndEscapeToggleItAtSea) {
    HelmWorld h(2);
    h.world->keys().press("P", h.world->ui());
    EXPECT_TRUE(h.bm->pause);
    h.world->keys().press("Escape", h.world->ui());
    EXPECT_FALSE(h.bm->pause);
    // With the helm's controls off the screen (menu, headquarters) the keys are not ours.
    h.bm->buttonPanel->setActive(false);
    h.world->keys().press("P", h.world->ui());
    EXPECT_FALSE(h.bm->pause);
}

}  // namespace
}  // namespace tf::test
