// The helm loop's rules: thrust and speed limits, turning, the battery, the western limit, the
// harbour zone, the travel credit and the message line.
#include <gtest/gtest.h>

#include "career/menu_script.hpp"
#include "helm_world.hpp"
#include "office/office_button.hpp"

namespace tf::test {
namespace {

using BM = ButtonManager;

struct HelmThrustCase {
    const char* name;
    float y;
    float battery;
    float speed;
    float fraction;
    float expectThrust;
    float expectFractionAfter;
};

class ThrustStep : public ::testing::TestWithParam<HelmThrustCase> {};

// The thrust limits again, but through the controller: move measures the speed, picks the limit,
// pushes, and brings the fraction to 0 when the battery is flat under water.
TEST_P(ThrustStep, PushesOnlyBelowTheLimitInForce) {
    const HelmThrustCase& c = GetParam();
    HelmWorld h(2);  // Dolphin: surfaced limit 0.5, submerged 0.35, power 210
    BM::yPos = c.y;
    BM::ElectricLvl = c.battery;
    BM::forceMotorCurrent = c.fraction;
    // Move the boat by one step's worth of the wanted speed and let the loop measure it.
    const Vec3 p = h.boat->position();
    // move works the speed out from how far the boat has gone, so a wanted speed of 0.4 has to be
    // a shift of 0.4 times the fixed time step. The measured value is checked to 1e-4, a margin
    // that 0.5005 clears at the limit of 0.5.
    h.body()->teleport(p + Vec3(c.speed * Clock::kFixedDeltaTime, 0, 0), h.boat->rotation());
    h.bm->move();
    EXPECT_NEAR(BM::speedSheep, c.speed, 1e-4);
    EXPECT_FLOAT_EQ(h.bm->thrustApplied(), c.expectThrust);
    EXPECT_FLOAT_EQ(BM::forceMotorCurrent, c.expectFractionAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, ThrustStep,
    ::testing::Values(
        HelmThrustCase{"surfacedBelowLimit", -0.47f, 100, 0.4f, 1, 210, 1},
        HelmThrustCase{"surfacedAboveLimit", -0.47f, 100, 0.5005f, 1, 0, 1},
        HelmThrustCase{"submergedAboveItsLimit", -3, 100, 0.36f, 1, 0, 1},
        HelmThrustCase{"submergedBelowItsLimit", -3, 100, 0.3f, 1, 210, 1},
        HelmThrustCase{"justAboveTheSubmergedLine", -0.76f, 100, 0.45f, 1, 210, 1},
        HelmThrustCase{"asternUsesTheSameLimit", -0.47f, 100, 0.3f, -0.5f, -105, -0.5f},
        HelmThrustCase{"emptyBatterySubmergedCutsThrust", -3, 0, 0.1f, 1, 0, 0},
        HelmThrustCase{"emptyBatterySurfacedStillDrives", -0.47f, 0, 0.1f, 1, 210, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The cut is not a pause. move writes 0 into forceMotorCurrent, and surfacing does not bring the
// old order back; a new press has to set it.
TEST(ThrustStep, EmptyBatteryKeepsTheTelegraphAtZeroUntilPressedAgain) {
    HelmWorld h(2);
    BM::yPos = -3;
    BM::ElectricLvl = 0;
    h.bm->ButttonFull();
    h.bm->move();
    EXPECT_EQ(BM::forceMotorCurrent, 0);
    BM::yPos = -0.47f;  // surfaced again: still stopped
    h.bm->move();
    EXPECT_EQ(BM::forceMotorCurrent, 0);
    h.bm->ButttonFull();
    h.bm->move();
    EXPECT_FLOAT_EQ(h.bm->thrustApplied(), 210);
}

struct TurnCase {
    const char* name;
    float speed;
    float rudder;
    float pilotProgress;
    float pilotMood;
    float expectTorque;
};

class TurningStep : public ::testing::TestWithParam<TurnCase> {};

// The torque is (300 + progress × mood / 100) × rudder × speed, and 0 when the speed is below
// 0.05. Half progress at half mood adds 25: 325 × 0.3 = 97.5. With a mood of 0 the conductor adds
// nothing.
TEST_P(TurningStep, TorqueFromPowerRudderSpeedAndTheSteeringConductor) {
    const TurnCase& c = GetParam();
    HelmWorld h(2);  // turning power 300
    BM::speedSheep = c.speed;
    BM::rotateForce = c.rudder;
    MenuScript::exp_pilotPr = c.pilotProgress;
    MenuScript::exp_pilotMd = c.pilotMood;
    h.bm->rotationSheep();
    EXPECT_NEAR(h.bm->turningTorque(), c.expectTorque, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Torques, TurningStep,
    ::testing::Values(TurnCase{"tooSlowToSteer", 0.049f, 1, 0, 0, 0},
                      TurnCase{"plain", 0.3f, 1, 0, 0, 90}, TurnCase{"toPort", 0.3f, -1, 0, 0, -90},
                      TurnCase{"conductorHalfProgressHalfMood", 0.3f, 1, 50, 50, 97.5f},
                      TurnCase{"conductorWithoutMoodAddsNothing", 0.3f, 1, 100, 0, 90},
                      TurnCase{"halfRudderFullConductor", 0.2f, 0.5f, 100, 100, 40}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TurningStep, FullRudderTurnsTheBoatToPort) {
    HelmWorld h(2);
    h.bm->ButttonFull();
    h.steps(500);  // up to speed
    const double before = h.boat->eulerAngles().y;
    for (int i = 0; i < 5; ++i) h.bm->wheelLeft();
    h.steps(250);
    // remainder brings the difference into -180 to 180, so crossing 0 does not matter: from 2 to
    // 358 is 356 by subtraction but -4 here. Port is the falling direction.
    EXPECT_LT(std::remainder(h.boat->eulerAngles().y - before, 360.0), -1);
}

struct BatteryCase {
    const char* name;
    float depth;
    float level;
    float speed;
    float pilotProgress;
    float pilotMood;
    float expect;
};

class BatteryTick : public ::testing::TestWithParam<BatteryCase> {};

// Surfaced, a tick adds 0.1 and stops at 100. Below, it takes speed × 0.5, so 50 - 0.3 × 0.5 =
// 49.85, with 0 as the floor; a full conductor gives back 0.2, even above 100.
TEST_P(BatteryTick, ChargesOnTheSurfaceAndDrainsWithSpeedBelow) {
    const BatteryCase& c = GetParam();
    HelmWorld h(2);  // Dolphin: standDept -0.47, charge 0.1, use 0.5 per unit of speed
    // The battery goes by currentDept, while the thrust limit goes by yPos, so a test has to set
    // the one its rule reads.
    BM::currentDept = c.depth;
    BM::ElectricLvl = c.level;
    BM::speedSheep = c.speed;
    MenuScript::exp_pilotPr = c.pilotProgress;
    MenuScript::exp_pilotMd = c.pilotMood;
    h.bm->batteryTick();
    EXPECT_NEAR(BM::ElectricLvl, c.expect, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, BatteryTick,
    ::testing::Values(BatteryCase{"surfacedCharges", -0.47f, 50, 0.3f, 0, 0, 50.1f},
                      BatteryCase{"surfacedStopsAtFull", -0.47f, 99.95f, 0, 0, 0, 100},
                      BatteryCase{"justAboveTheLineCharges", -0.96f, 50, 0.3f, 0, 0, 50.1f},
                      BatteryCase{"submergedDrains", -0.98f, 50, 0.3f, 0, 0, 49.85f},
                      BatteryCase{"submergedNeverBelowZero", -3, 0.1f, 0.3f, 0, 0, 0},
                      BatteryCase{"stoppedWithAGoodConductorGains", -3, 100, 0, 100, 100, 100.2f}),
    [](const auto& info) { return std::string(info.param.name); });

struct WestCase {
    const char* name;
    float x;
    bool expectAlive;
    const char* expectText;  // in red; empty: nothing shown
};

class WesternLimit : public ::testing::TestWithParam<WestCase> {};

TEST_P(WesternLimit, WarnsWestOfTheLineAndLosesTheBoatFurtherOut) {
    const WestCase& c = GetParam();
    HelmWorld h(2);
    BM::xPos = c.x;
    h.bm->westernLimit();
    EXPECT_EQ(BM::alive, c.expectAlive);
    EXPECT_EQ(h.messageText(), c.expectText);
    // An empty expected text means nothing was shown, so there is no colour to check.
    if (*c.expectText) {
        EXPECT_EQ(h.bm->screenText->text->colour, (Colour{1, 0, 0, 1}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Line, WesternLimit,
    ::testing::Values(WestCase{"onTheLine", -24600, true, ""},
                      WestCase{"justWest", -24600.5f, true, "Go back, you left the quest area!"},
                      WestCase{"atTheLossLine", -24850, true, "Go back, you left the quest area!"},
                      // The loss's own message follows the warning at once.
                      WestCase{"beyondTheLossLine", -24851, false, "Submarine destroyed!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WesternLimit, IsNotTestedAgainOnceTheBoatIsLost) {
    HelmWorld h(2);
    BM::xPos = -25000;
    h.bm->westernLimit();
    ASSERT_FALSE(BM::alive);
    // Cleared by hand so that a message from the second call would show; the text left by the
    // first would hide it.
    h.bm->screenText->text->text.clear();
    h.bm->westernLimit();
    EXPECT_EQ(h.messageText(), "");
}

struct HarbourZoneCase {
    const char* name;
    int mission;
    bool onBefore;
    float x, z;
    bool expect;
};

class HarbourZone : public ::testing::TestWithParam<HarbourZoneCase> {};

TEST_P(HarbourZone, HeadquartersOnlyFromThePortDuringAMission) {
    const HarbourZoneCase& c = GetParam();
    HelmWorld h(2);
    OfficeButton::numTask = c.mission;
    BM::onButton = c.onBefore;
    // The flag and the button object have to start out equal: on the edge of the harbour both keep
    // their state, and the checks below hold both to one expected value.
    h.bm->buttonOffice->setActive(c.onBefore);
    BM::xPos = c.x;
    BM::zPos = c.z;
    h.bm->premYakor();
    EXPECT_EQ(BM::onButton, c.expect);
    EXPECT_EQ(h.bm->buttonOffice->activeSelf(), c.expect);
}

// Being outside along one axis is enough: in the row that leaves across z, x is still within the
// harbour and 2100.5 alone takes the button away.
INSTANTIATE_TEST_SUITE_P(
    Rectangle, HarbourZone,
    ::testing::Values(HarbourZoneCase{"noMissionAnywhere", 0, false, 0, 0, true},
                      HarbourZoneCase{"missionInside", 3, false, 23000, 1800, true},
                      HarbourZoneCase{"missionOutside", 3, true, 22000, 1800, false},
                      HarbourZoneCase{"missionLeavesAcrossZ", 3, true, 23000, 2100.5f, false},
                      HarbourZoneCase{"missionOnTheEdgeStaysOn", 3, true, 22875, 1800, true},
                      HarbourZoneCase{"missionOnTheEdgeStaysOff", 3, false, 22875, 1800, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a mission the button is otherwise offered anywhere, so this shows that the loss of the
// boat outranks that rule.
TEST(HarbourZone, ALostBoatNeverOffersTheHeadquarters) {
    HelmWorld h(2);
    OfficeButton::numTask = 0;
    BM::alive = false;
    h.bm->premYakor();
    EXPECT_FALSE(BM::onButton);
    EXPECT_FALSE(h.bm->buttonOffice->activeSelf());
}

class TravelCredit : public ::testing::Test {
  protected:
    // GoogleTest builds h before SetUp runs, so these values are written after the world exists
    // and its construction cannot replace them.
    void SetUp() override {
        h.world->step(0.1);  // some game time since the stretch began
        MenuScript::wayExp = 200;
        MenuScript::wayExpSk = 0.05f;
        MenuScript::maxSkill = 10;
        // About 0.1 s at 1e5 makes 10,000, far over the way of 200 and its tenth under water, so
        // depth and telegraph decide the first credit, not distance.
        BM::speedSheep = 1e5f;  // any time since the stretch began is a long way
    }
    HelmWorld h{2};
};

TEST_F(TravelCredit, NothingWithTheTelegraphAtStop) {
    h.bm->TelegraphStop();
    BM::currentDept = -0.5f;
    h.bm->plusSkill();
    EXPECT_EQ(MenuScript::exp_pilotPr, 0);
    EXPECT_EQ(MenuScript::exp_cheefPr, 0);
}

TEST_F(TravelCredit, SurfacedCreditsTheConductorAndTheSeniorOfficer) {
    h.bm->ButttonHalf();
    BM::currentDept = -0.5f;
    h.bm->plusSkill();
    EXPECT_FLOAT_EQ(MenuScript::exp_pilotPr, 0.05f);
    EXPECT_FLOAT_EQ(MenuScript::exp_cheefPr, 0.025f);
    EXPECT_TRUE(BM::state);
    // The stretch restarted: at walking pace nothing more for a while.
    BM::speedSheep = 0.3f;
    h.bm->plusSkill();
    EXPECT_FLOAT_EQ(MenuScript::exp_pilotPr, 0.05f);
}

TEST_F(TravelCredit, DeepCreditsTheMachineKeeperOverATenthOfTheWay) {
    h.bm->ButttonHalf();
    BM::currentDept = -3;
    h.bm->plusSkill();
    EXPECT_FLOAT_EQ(MenuScript::exp_motorPr, 0.05f);
    EXPECT_EQ(MenuScript::exp_pilotPr, 0);
    EXPECT_FALSE(BM::state);
}

struct SkillCase {
    const char* name;
    int skillBefore;
    int expectPilotSkill;
    float expectPilotProgress;
    int expectChiefSkill;
    float expectChiefProgress;
};

// The parameter comes through WithParamInterface because TravelCredit already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class TravelSkillRules : public TravelCredit, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(TravelSkillRules, RuleBForTheConductorRuleAForTheSeniorOfficer) {
    const SkillCase& c = GetParam();
    h.bm->ButttonHalf();
    BM::currentDept = -0.5f;
    // Just under full, so one credit carries both bars over 100: 99.99 + 0.05 for the conductor
    // and 99.99 + 0.025 for the senior officer.
    MenuScript::exp_pilotPr = 99.99f;
    MenuScript::exp_cheefPr = 99.99f;
    MenuScript::skill_pilot = c.skillBefore;
    MenuScript::skill_chief_engineer = c.skillBefore;
    h.bm->plusSkill();
    EXPECT_EQ(MenuScript::skill_pilot, c.expectPilotSkill);
    EXPECT_FLOAT_EQ(MenuScript::exp_pilotPr, c.expectPilotProgress);
    EXPECT_EQ(MenuScript::skill_chief_engineer, c.expectChiefSkill);
    EXPECT_FLOAT_EQ(MenuScript::exp_cheefPr, c.expectChiefProgress);
}

// In mid-career both rules raise the skill and empty the bar. They part at the step from 9 to 10,
// where the conductor's bar is emptied and the senior officer's stays at 100. At 10 the skill is
// held and both bars stop at 100.
INSTANTIATE_TEST_SUITE_P(Rules, TravelSkillRules,
                         ::testing::Values(SkillCase{"midCareer", 4, 5, 0, 5, 0},
                                           SkillCase{"reachingTheTop", 9, 10, 0, 10, 100},
                                           SkillCase{"alreadyAtTheTop", 10, 10, 100, 10, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

// A new message restarts the clock. At 5.3 s the first message's time is long over, but the
// second, shown at 2.0, has had only 3.3; at 5.7 it has had 3.7 and is gone.
TEST(MessageLine, ClearsThreePointFiveSecondsAfterTheLastMessage) {
    HelmWorld h(2);
    BM::message = "First";
    h.bm->outTextScreen();
    h.world->advance(2.0);
    BM::message = "Second";
    h.bm->outTextTorpAttack();
    EXPECT_EQ(h.bm->screenText->text->colour, (Colour{1, 0, 0, 1}));
    h.world->advance(3.3);
    EXPECT_EQ(h.messageText(), "Second");
    h.world->advance(0.4);
    EXPECT_EQ(h.messageText(), "");
    EXPECT_FALSE(h.bm->messageShowing());
}

// Without a boat the text is not timed out: 5 s is well past the usual 3.5 and it still stands.
TEST(MessageLine, StaysWhileNoBoatExists) {
    HelmWorld h(0);
    BM::message = "Waiting";
    h.bm->outTextScreen();
    h.world->advance(5);
    EXPECT_EQ(h.messageText(), "Waiting");
}

}  // namespace
}  // namespace tf::test
