// The helm's parts on plain inputs, without a world: the cases at the edges of each rule.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "player/battery.hpp"
#include "player/depth_control.hpp"
#include "player/helm_views.hpp"
#include "player/sea_limits.hpp"
#include "player/steering_wheel.hpp"
#include "player/telegraph.hpp"
#include "player/travel_credit.hpp"

namespace tf::test {
namespace {

// ---- Telegraph lever ----

struct LeverCase {
    const char* name;
    int order;
    double angle;                  // where the lever stands
    std::optional<double> expect;  // its angle after one step; nothing once it rests
};

class TelegraphLever : public ::testing::TestWithParam<LeverCase> {};

// ring fixes where the lever should go and leverStep moves it one step from the angle given. A
// value means the lever is still on its way; an empty result means it rests. permisionSturval must
// agree with that result.
TEST_P(TelegraphLever, StepsTheShortWayAndRestsInsideItsWindow) {
    const LeverCase& c = GetParam();
    EngineTelegraph t;
    ASSERT_TRUE(t.ring(c.order));
    const std::optional<double> next = t.leverStep(c.angle);
    ASSERT_EQ(next.has_value(), c.expect.has_value());
    if (c.expect) {
        EXPECT_NEAR(*next, *c.expect, 1e-9);
        EXPECT_TRUE(t.permisionSturval);
    } else {
        EXPECT_FALSE(t.permisionSturval);
    }
}

// A step is 1.5 degrees, so 240 goes to 241.5 and 0 goes down to 358.5. With less than a step left
// the lever lands on its target: 241.2 becomes 240, not 239.7. The edge of the window differs by
// order: 239 rests for full ahead, while 1 and 359 still move for stop. An angle of -315 is read
// as 45.
INSTANTIATE_TEST_SUITE_P(
    Cases, TelegraphLever,
    ::testing::Values(
        // The stop window wraps round 0: 0.5 and 359.5 are inside it, 1 and 359 are not.
        LeverCase{"stopInsideJustAboveZero", EngineTelegraph::kStop, 0.5, std::nullopt},
        LeverCase{"stopInsideJustBelow360", EngineTelegraph::kStop, 359.5, std::nullopt},
        LeverCase{"stopOutsideAtOne", EngineTelegraph::kStop, 1.0, 0.0},
        LeverCase{"stopOutsideAt359", EngineTelegraph::kStop, 359.0, 0.0},
        LeverCase{"stopFromFullAheadComesBackUp", EngineTelegraph::kStop, 240.0, 241.5},
        // Full ahead's window is 240 ± 1, reached downwards from 0 through 360.
        LeverCase{"fullAheadFromStopGoesThrough360", EngineTelegraph::kFullAhead, 0.0, 358.5},
        LeverCase{"fullAheadEdgeOfWindowRests", EngineTelegraph::kFullAhead, 239.0, std::nullopt},
        LeverCase{"fullAheadLastPartialStep", EngineTelegraph::kFullAhead, 241.2, 240.0},
        // Full astern from full ahead: 105 lies 135 degrees below 240, the short way round.
        LeverCase{"fullAsternFromFullAhead", EngineTelegraph::kFullAstern, 240.0, 238.5},
        LeverCase{"anglesOutsideTheCircleAreRead", EngineTelegraph::kHalfAstern, -315.0,
                  std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TelegraphOrders, PositionsOutsideTheDialChangeNothingAndKeysStopAtTheEnds) {
    EngineTelegraph t;
    ASSERT_EQ(t.ring(EngineTelegraph::kHalf), 0.5f);
    for (int bad : {0, 7, -1}) {
        EXPECT_FALSE(t.ring(bad)) << bad;
        EXPECT_EQ(t.telegraphPosition, EngineTelegraph::kHalf);
        EXPECT_FLOAT_EQ(t.degrisTelegraph, -78);
    }
    t.ring(EngineTelegraph::kFullAhead);
    EXPECT_EQ(t.stepUp(), EngineTelegraph::kFullAhead);
    t.ring(EngineTelegraph::kFullAstern);
    EXPECT_EQ(t.stepDown(), EngineTelegraph::kFullAstern);
    // All stop from outside leaves the last order's lever target for the travel credit.
    t.stopped();
    EXPECT_FALSE(t.permisionSturval);
    EXPECT_EQ(t.telegraphPosition, EngineTelegraph::kStop);
    // The position already reads stop, yet atStop answers false: it follows the lever target left
    // by full astern, not telegraphPosition. The two can disagree after stopped().
    EXPECT_FALSE(t.atStop());
}

// ---- Thrust ----

struct ThrustLimitCase {
    const char* name;
    float y, battery, speed, fraction;
    float expectLimit;
    bool expectCut;
    float expectPush;
};

class ThrustRule : public ::testing::TestWithParam<ThrustLimitCase> {};

// thrustLimit picks the speed limit by height and reports a flat battery; thrustPush then gives
// power times fraction below the limit and 0 at or above it. Only the limit passes between them,
// so thrustPush knows nothing of a battery cut and the caller has to bring the fraction to 0
// itself.
TEST_P(ThrustRule, LimitInForceAndPush) {
    const ThrustLimitCase& c = GetParam();
    // The Dolphin's figures: surfaced at -0.47, limits 0.5 and 0.35, power 210.
    const ThrustLimit l = thrustLimit(c.y, -0.47f, 0.5f, 0.35f, c.battery);
    EXPECT_FLOAT_EQ(l.limit, c.expectLimit);
    EXPECT_EQ(l.cutByBattery, c.expectCut);
    EXPECT_FLOAT_EQ(thrustPush(l.limit, c.speed, c.fraction, 210), c.expectPush);
}

// The submerged line falls between -0.76 and -0.78, about 0.3 below the surfaced height. At a
// speed of 0.4 that decides everything: under the limit of 0.5 the boat gets 210, over the limit
// of 0.35 it gets 0. The battery cut needs both a submerged boat and no charge at all; 0.01 is
// enough to avoid it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThrustRule,
    ::testing::Values(
        ThrustLimitCase{"exactlyAtTheLimitNoPush", -0.47f, 100, 0.5f, 1, 0.5f, false, 0},
        ThrustLimitCase{"justAboveTheSubmergedLineIsSurfaced", -0.76f, 100, 0.4f, 1, 0.5f, false,
                        210},
        ThrustLimitCase{"justBelowTheLineIsSubmerged", -0.78f, 100, 0.4f, 1, 0.35f, false, 0},
        ThrustLimitCase{"flatBatterySurfacedIsNoCut", -0.47f, 0, 0.1f, 1, 0.5f, false, 210},
        ThrustLimitCase{"aLittleChargeBelowIsNoCut", -5, 0.01f, 0.1f, -0.5f, 0.35f, false, -105},
        ThrustLimitCase{"flatBatteryBelowCuts", -5, 0, 0.1f, 0, 0.35f, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Wheel ----

struct WheelCase {
    const char* name;
    double angle, delta;
    double expectAngle;
};

class WheelTurn : public ::testing::TestWithParam<WheelCase> {};

// turned adds the turn to the angle, and a sum past the snap in the direction of the turn becomes
// 85, hard over. So 81 + 2 stays 83, 82 + 2 = 84 becomes 85, and 85 + 2 = 87 is held at 85.
// Turning back is plain addition, or the wheel could stick at hard over.
TEST_P(WheelTurn, SnapsHardOverOnlyInTheDirectionOfTheTurn) {
    const WheelCase& c = GetParam();
    EXPECT_NEAR(SteeringWheel::turned(c.angle, c.delta), c.expectAngle, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WheelTurn,
    ::testing::Values(WheelCase{"belowTheSnap", 81, 2, 83}, WheelCase{"pastTheSnap", 82, 2, 85},
                      WheelCase{"pastTheSnapToStarboard", -82, -2, -85},
                      WheelCase{"backFromHardOverDoesNotSnap", 85, -2, 83},
                      WheelCase{"hardOverTurnedFurtherStaysThere", 85, 2, 85},
                      WheelCase{"keyStepsFromMidships", 0, SteeringWheel::kKeyStep, 17}),
    [](const auto& info) { return std::string(info.param.name); });

// command is -1.5 times the sine of half the wheel angle, and 0 while that sine is below 0.1 in
// size. The minus sign turns a wheel to port, which is positive, into a negative command.
TEST(WheelCommand, DeadZoneLabelAndMapHandOver) {
    SteeringWheel w;
    // sin(11.4°/2) < 0.1 < sin(11.6°/2): the dead zone ends near 11.5 degrees either way.
    EXPECT_EQ(w.command(11.4), 0.0f);
    EXPECT_EQ(w.command(-11.4), 0.0f);
    EXPECT_NEAR(w.command(11.6), -0.1516, 1e-3);
    EXPECT_NEAR(w.command(-85), 1.0134, 1e-3);
    // The label is the size of the command times ten with the fraction cut off, not rounded:
    // 1.0134 gives 10, -0.19 gives 1 and 0.09 gives 0.
    EXPECT_EQ(SteeringWheel::label(w.command(-85)), 10);
    EXPECT_EQ(SteeringWheel::label(-0.19f), 1);
    EXPECT_EQ(SteeringWheel::label(0.09f), 0);
    // Handing over at 10 degrees (inside the dead zone) restores a small command all the same.
    w.remember(10);
    EXPECT_NEAR(w.restoredCommand(), -1.5 * std::sin(5 * 3.14159265358979 / 180), 1e-6);
    w.remember(0);
    EXPECT_NEAR(w.restoredAngle(), 85 * 0.001 / 0.665, 1e-9);
}

// The torque is (power + progress × mood / 100) × command × speed. The result is empty when the
// boat is slower than 0.05 or has no turning power, so a caller must test it before reading the
// value.
TEST(WheelTorque, NeedsSteeringSpeedAndTurningPower) {
    SteeringWheel w;
    EXPECT_FALSE(w.torque(2, 1, 0.049f, 0, 0));
    // A full conductor would add 100 to the power, but a power of 0 is refused first, so his skill
    // alone cannot turn the boat.
    EXPECT_FALSE(w.torque(0, 1, 1, 100, 100));
    EXPECT_NEAR(*w.torque(2, 1, 0.05f, 0, 0), 0.1, 1e-6);
    // The conductor's progress counts as much as his mood lets it: 50 × 0.5 on a power of 2.
    EXPECT_NEAR(*w.torque(2, -0.5f, 0.2f, 50, 50), (2 + 25) * -0.5 * 0.2, 1e-5);
}

// ---- Depth stops ----

struct DiveCase {
    const char* name;
    int stop;
    float sounding;
    bool expectAccepted;
    float expectDepth;
};

class DepthStops : public ::testing::TestWithParam<DiveCase> {};

TEST_P(DepthStops, NeedMoreWaterThanTheirTableSays) {
    const DiveCase& c = GetParam();
    DepthControl d;
    // dive takes no sounding as an argument, so distRay has to hold the current one before the
    // call.
    d.distRay = c.sounding;
    const DepthControl::Order o = d.dive(c.stop, -0.47f, -3.2f);
    EXPECT_EQ(o.accepted, c.expectAccepted);
    if (c.expectAccepted) {
        EXPECT_FLOAT_EQ(o.depth, c.expectDepth);
        EXPECT_EQ(o.text, DepthControl::rule(c.stop).text);
    } else {
        EXPECT_EQ(o.text, helm::Text::VeryShallow);
    }
}

// The comparison is strict: with a sounding of 18 the periscope order is refused, with 18.01 it is
// taken. The minimum is larger than the stop's own depth, 22 for the stop at 10 and 35 for the
// stop at 30. Surfacing is accepted even over 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DepthStops,
    ::testing::Values(DiveCase{"surfaceOverNoWater", DepthControl::Surface, 0, true, -0.47f},
                      DiveCase{"periscopeAtItsMinimum", DepthControl::Periscope, 18, false, 0},
                      DiveCase{"periscopeJustOver", DepthControl::Periscope, 18.01f, true, -3.2f},
                      DiveCase{"tenAtItsMinimum", DepthControl::D10, 22, false, 0},
                      DiveCase{"fifteenJustOver", DepthControl::D15, 25.01f, true, -15},
                      DiveCase{"twentyAtItsMinimum", DepthControl::D20, 27, false, 0},
                      DiveCase{"twentyFiveJustOver", DepthControl::D25, 30.01f, true, -25},
                      DiveCase{"thirtyAtItsMinimum", DepthControl::D30, 35, false, 0},
                      DiveCase{"thirtyFiveInOpenWater", DepthControl::D35,
                               DepthControl::kSoundingRange, true, -35}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DepthStops, SoundingAndTheStopACommandBelongsTo) {
    // With no bottom found the sounding is 50 for a boat at -30. Otherwise it is the distance
    // found plus the size of the boat's height, 15 + 10 = 25; a height above zero is added as
    // well, 3 + 0.2 = 3.2.
    EXPECT_FLOAT_EQ(DepthControl::sounding(std::nullopt, -30), 50);
    EXPECT_FLOAT_EQ(DepthControl::sounding(15.0, -10), 25);
    EXPECT_FLOAT_EQ(DepthControl::sounding(3.0, 0.2f), 3.2f);

    struct Case {
        float target;
        int expect;
    };
    // A target need not match a stop: -5 still counts as periscope and -12 as the stop at 10.
    // Targets beyond either end take the end stop, 0 the surface and -50 the stop at 35.
    const Case cases[] = {{-0.47f, DepthControl::Surface},  {0.0f, DepthControl::Surface},
                          {-3.2f, DepthControl::Periscope}, {-5.0f, DepthControl::Periscope},
                          {-10.0f, DepthControl::D10},      {-12.0f, DepthControl::D10},
                          {-35.0f, DepthControl::D35},      {-50.0f, DepthControl::D35}};
    for (const Case& c : cases)
        EXPECT_EQ(DepthControl::commandedStop(c.target, -0.47f, -3.2f), c.expect) << c.target;

    DepthControl d;
    // blowHeard changes state: the first call is swallowed and answers false, and the later ones
    // answer true. Without the controller's own call at the start, the first real one would go
    // unheard.
    EXPECT_FALSE(d.blowHeard());  // the controller's own first call
    EXPECT_TRUE(d.blowHeard());
    EXPECT_TRUE(d.blowHeard());
}

// ---- Views ----

TEST(OutsideCamera, NeverRestsInTheSurfaceBand) {
    HelmViews v;
    struct Case {
        double y;
        bool up;
        double expect;
    };
    // Inside the band the camera is put on the edge that lies in the direction of the move, so it
    // can jump right across: 0.1 going down lands on -0.25 and -0.2 going up on 0.25. Heights
    // outside, such as 0.26 or -3, come back unchanged.
    const Case cases[] = {{0.1, true, 0.25},  {0.1, false, -0.25},   {-0.2, true, 0.25},
                          {0.25, true, 0.25}, {-0.25, false, -0.25}, {0.26, false, 0.26},
                          {-3.0, true, -3.0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(v.outOfBand(c.y, c.up), c.expect) << c.y;
    EXPECT_TRUE(v.mayLower(-2.9, 0));
    EXPECT_FALSE(v.mayLower(-3.0, 0));
    EXPECT_TRUE(v.mayRaise(9.9));
    EXPECT_FALSE(v.mayRaise(10));
    EXPECT_FALSE(v.tooFar(40));
    EXPECT_TRUE(v.tooFar(40.01f));
}

struct WaterCase {
    const char* name;
    double camY;
    bool mapOpen, periscope;
    HelmViews::Water expectLook;
    bool expectSetVolume;
    float expectVolume;
};

class WaterLook : public ::testing::TestWithParam<WaterCase> {};

TEST_P(WaterLook, PictureAndWhoSetsTheVolume) {
    const WaterCase& c = GetParam();
    const HelmViews::WaterLook l = HelmViews::waterLook(c.camY, c.mapOpen, c.periscope);
    EXPECT_EQ(l.look, c.expectLook);
    EXPECT_EQ(l.setVolume, c.expectSetVolume);
    if (c.expectSetVolume) {
        EXPECT_FLOAT_EQ(l.volume, c.expectVolume);
    }
}

using W = HelmViews::Water;
// A height of 0 counts as below. With the map open waterLook leaves the volume to others; above
// water it still changes the picture, below it leaves that alone too. Under water the volume is
// 0.5, but 1 through the periscope.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaterLook,
    ::testing::Values(WaterCase{"above", 0.01, false, false, W::Above, true, 1},
                      WaterCase{"aboveWithTheMapOpen", 5, true, false, W::Above, false, 0},
                      WaterCase{"atZeroIsBelow", 0, false, false, W::Below, true, 0.5f},
                      WaterCase{"belowThroughThePeriscope", -1, false, true, W::Below, true, 1},
                      WaterCase{"belowWithTheMapOpen", -1, true, true, W::Unchanged, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TowerLook, IgnoresSmallMovesAndStopsAtThePitchLimits) {
    HelmViews v;
    v.speedRealX = 80;
    v.speedRealY = 30;
    v.posXold = 100;
    v.posYold = 100;
    v.lookFromTower(103, 97, 0.1f);  // 3 pixels is no move
    EXPECT_FLOAT_EQ(v.x_rotCam, 0);
    EXPECT_FLOAT_EQ(v.y_rotCam, 0);
    // The ignored move still renewed the stored pointer position: 99 is 4 left of 103, but only 1
    // left of the 100 set at the start. The turn is speed times time, 80 × 0.1 = 8 degrees.
    v.lookFromTower(99, 100, 0.1f);  // 4 pixels left turns left
    EXPECT_FLOAT_EQ(v.x_rotCam, 8);
    // Going up the screen raises the look by 30 × 0.1 = 3 degrees a call, so the first call
    // already meets the upper limit of 2 and the rest stay there.
    for (int i = 0; i < 20; ++i) v.lookFromTower(99, 100 - 4.0f * (i + 1), 0.1f);
    EXPECT_FLOAT_EQ(v.y_rotCam, 2);
    // The first call goes from 20 to 4, still upwards; the 39 after it go down at 3 degrees each.
    // From 2 to -30 takes 11 of them, and the others must not pass the limit.
    for (int i = 0; i < 40; ++i) v.lookFromTower(99, 4.0f * (i + 1), 0.1f);
    EXPECT_FLOAT_EQ(v.y_rotCam, -30);
    EXPECT_EQ(v.towerEuler(), Vec3(-30, 180 - 8, 0));
}

TEST(Binoculars, DivideTheLookSpeedsUntilSwitchedOff) {
    HelmViews v;
    EXPECT_FLOAT_EQ(v.toggleBinoculars(), 8);
    EXPECT_FLOAT_EQ(v.speedRealX, 16);
    EXPECT_FLOAT_EQ(v.speedRealY, 6);
    v.onBinokle = false;  // a view change clears the flag, not the speeds
    EXPECT_FLOAT_EQ(v.toggleBinoculars(), 8);
    // After two switchings on and one off the speed is 80 again, so the second switching on must
    // not divide it once more for good.
    EXPECT_FLOAT_EQ(v.toggleBinoculars(), 60);
    EXPECT_FLOAT_EQ(v.speedRealX, 80);
    EXPECT_FLOAT_EQ(HelmViews::compass(30, 0), -60);
    EXPECT_FLOAT_EQ(HelmViews::compass(30, 270), 60);
}

// ---- Battery ----

TEST(BatteryRule, SubmergedLineAndTick) {
    // This line lies about 0.5 below the surfaced height, deeper than the one for the thrust
    // limit: at -0.96 the boat is already held to the submerged speed but still charges.
    EXPECT_FALSE(Battery::submerged(-0.96f, -0.47f));
    EXPECT_TRUE(Battery::submerged(-0.98f, -0.47f));
    struct Case {
        // In order: the level, whether the boat is submerged, its speed, the charge per tick on
        // the surface and the use per unit of speed below.
        Battery::Boat boat;
        float pilotPr, pilotMd, expect;
    };
    // Under water a tick costs speed × use and gives back 0.002 × progress × mood / 100: 50 - 0.3
    // × 2 = 49.4, and 50 + 0.002 × 25 = 50.05. On the surface it adds the plain charge, so 99.5 +
    // 1 is held at 100.
    const Case cases[] = {
        {{99.5f, false, 0.4f, 1, 0.02f}, 0, 0, 100},  // surfaced: stops at 100
        {{100, false, 0, 1, 0.02f}, 100, 100, 100},   // the conductor saves nothing on top
        {{50, true, 0.3f, 1, 2}, 0, 0, 49.4f},        // drains with speed
        {{0.2f, true, 0.3f, 1, 2}, 0, 0, 0},          // never below 0
        {{100, true, 0, 1, 2}, 100, 100, 100.2f},     // no upper bound under water
        {{50, true, 0, 1, 2}, 50, 50, 50.05f},        // saving weighed by mood
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Battery::tick(c.boat, c.pilotPr, c.pilotMd), c.expect, 1e-4) << c.boat.level;

    Battery b;
    b.restart(10);
    EXPECT_FALSE(b.due(15));
    EXPECT_TRUE(b.due(15.001));
    EXPECT_NEAR(b.needleTarget(100), -130, 1e-4);
}

// ---- Sea limits ----

struct HarbourLimitCase {
    const char* name;
    bool alive, onButton;
    float x, z;
    bool mission;
    // expectTouched is whether the step decided anything; false means the earlier state was simply
    // carried over.
    bool expectOn, expectTouched;
};

class HarbourRule : public ::testing::TestWithParam<HarbourLimitCase> {};

// The checks have an order: a lost boat has no button even without a mission, a boat without a
// mission has it anywhere, and only then does the harbour rectangle decide.
TEST_P(HarbourRule, HeadquartersButton) {
    const HarbourLimitCase& c = GetParam();
    const SeaLimits::Harbour h = SeaLimits{}.harbourStep(c.alive, c.onButton, c.x, c.z, c.mission);
    EXPECT_EQ(h.onButton, c.expectOn);
    EXPECT_EQ(h.touched, c.expectTouched);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HarbourRule,
    ::testing::Values(
        HarbourLimitCase{"lostBoatNeverHasIt", false, true, 23000, 1800, false, false, true},
        HarbourLimitCase{"insideKeepsItUntouched", true, true, 23000, 1800, true, true, false},
        HarbourLimitCase{"insideGivesIt", true, false, 23000, 1800, true, true, true},
        HarbourLimitCase{"outsideTakesIt", true, true, 0, 0, true, false, true},
        HarbourLimitCase{"outsideWithoutItUntouched", true, false, 0, 0, true, false, false},
        // On the edge itself the boat has not left (not below xMin) nor come in (not above).
        HarbourLimitCase{"onTheEdgeKeepsIt", true, true, 22875, 1800, true, true, false},
        HarbourLimitCase{"onTheEdgeDoesNotGiveIt", true, false, 22875, 1800, true, false, false},
        HarbourLimitCase{"noMissionAnywhere", true, false, -20000, 0, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WesternLimit, WarnsAndLosesOnlyStrictlyBeyondTheLines) {
    struct Case {
        float x;
        bool alive, warn, lose;
    };
    // Standing on a line is not crossing it: -24600 gives no warning and -24850 no loss. Beyond
    // the second line both flags are set by the same check. A lost boat gets neither.
    const Case cases[] = {{-24600, true, false, false},
                          {-24600.5f, true, true, false},
                          {-24850, true, true, false},
                          {-24850.5f, true, true, true},
                          {-30000, false, false, false}};
    for (const Case& c : cases) {
        const SeaLimits::Western w = SeaLimits::westernCheck(c.x, c.alive);
        EXPECT_EQ(w.warn, c.warn) << c.x;
        EXPECT_EQ(w.lose, c.lose) << c.x;
    }
}

// ---- Travel credit ----

struct TravelCase {
    const char* name;
    float depth;
    double seconds;  // since the stretch began
    float speed;
    // Each pair is progress and skill, in the order conductor, senior officer, machine keeper.
    SailingCrew before;
    std::optional<bool> expectNear;
    SailingCrew expect;
    bool expectRestart;
};

class TravelRule : public ::testing::TestWithParam<TravelCase> {};

// step multiplies the time since restart by the speed given and compares that distance with the
// first rule, 200, or with a tenth of it under water. Past the mark it adds the credit to crew,
// which it changes in place, and starts a new stretch; short of it timeMove stays.
TEST_P(TravelRule, CreditsTheRightOfficerByTheCareersRules) {
    const TravelCase& c = GetParam();
    TravelCredit t;
    t.restart(100);
    SailingCrew crew = c.before;
    const TravelRules rules{200, 0.05f, 10};
    const std::optional<bool> near = t.step(100 + c.seconds, c.speed, c.depth, false, rules, crew);
    EXPECT_EQ(near, c.expectNear);
    EXPECT_FLOAT_EQ(crew.pilot.progress, c.expect.pilot.progress);
    EXPECT_EQ(crew.pilot.skill, c.expect.pilot.skill);
    EXPECT_FLOAT_EQ(crew.chief.progress, c.expect.chief.progress);
    EXPECT_EQ(crew.chief.skill, c.expect.chief.skill);
    EXPECT_FLOAT_EQ(crew.motor.progress, c.expect.motor.progress);
    EXPECT_EQ(crew.motor.skill, c.expect.motor.skill);
    EXPECT_DOUBLE_EQ(t.timeMove, c.expectRestart ? 100 + c.seconds : 100);
}

// The mark must be passed, not met: 400 × 0.5 = 200 gives nothing, 401 × 0.5 = 200.5 gives the
// conductor 0.05 and the senior officer half of that. Under water, which includes -2 itself, the
// mark is 20 and the machine keeper alone is credited: 41 × 0.5 = 20.5 is enough, 40 × 0.5 = 20 is
// not.
INSTANTIATE_TEST_SUITE_P(Cases, TravelRule,
                         ::testing::Values(TravelCase{"surfaceStretchExactlyAtTheMarkIsNoCredit",
                                                      -0.5f,
                                                      400,
                                                      0.5f,
                                                      {{10, 0}, {10, 0}, {10, 0}},
                                                      true,
                                                      {{10, 0}, {10, 0}, {10, 0}},
                                                      false},
                                           TravelCase{"surfaceCreditsConductorAndSeniorOfficer",
                                                      -0.5f,
                                                      401,
                                                      0.5f,
                                                      {{10, 0}, {10, 0}, {10, 0}},
                                                      true,
                                                      {{10.05f, 0}, {10.025f, 0}, {10, 0}},
                                                      true},
                                           TravelCase{"atTwoMetresIsUnderWater",
                                                      -2,
                                                      41,
                                                      0.5f,
                                                      {{10, 0}, {10, 0}, {10, 0}},
                                                      false,
                                                      {{10, 0}, {10, 0}, {10.05f, 0}},
                                                      true},
                                           TravelCase{"underWaterATenthOfTheWay",
                                                      -10,
                                                      40,
                                                      0.5f,
                                                      {{10, 0}, {10, 0}, {10, 0}},
                                                      false,
                                                      {{10, 0}, {10, 0}, {10, 0}},
                                                      false},
                                           // The point that reaches the top empties the conductor's
                                           // bar (rule B) but fills the senior officer's (rule A).
                                           TravelCase{"topSkillReachedOnTheSurface",
                                                      0,
                                                      500,
                                                      1,
                                                      {{99.99f, 9}, {99.99f, 9}, {0, 0}},
                                                      true,
                                                      {{0, 10}, {100, 10}, {0, 0}},
                                                      true},
                                           TravelCase{"atTheTopTheConductorsBarStaysFull",
                                                      0,
                                                      500,
                                                      1,
                                                      {{99.99f, 10}, {99.99f, 10}, {0, 0}},
                                                      true,
                                                      {{100, 10}, {100, 10}, {0, 0}},
                                                      true},
                                           TravelCase{"machineKeeperReachesTheTop",
                                                      -5,
                                                      50,
                                                      1,
                                                      {{0, 0}, {0, 0}, {99.99f, 9}},
                                                      false,
                                                      {{0, 0}, {0, 0}, {0, 10}},
                                                      true}),
                         [](const auto& info) { return std::string(info.param.name); });

// 1000 × 5 is far past the mark, so the stop flag alone holds the credit back. The start of the
// stretch is left where it was too.
TEST(TravelRule, NothingAtStop) {
    TravelCredit t;
    SailingCrew crew{{10, 0}, {10, 0}, {10, 0}};
    EXPECT_FALSE(t.step(1000, 5, 0, true, {200, 0.05f, 10}, crew).has_value());
    EXPECT_FLOAT_EQ(crew.pilot.progress, 10);
    EXPECT_DOUBLE_EQ(t.timeMove, 0);
}

}  // namespace
}  // namespace tf::test
