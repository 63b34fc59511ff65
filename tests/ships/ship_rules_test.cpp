// The ships' rules on plain inputs: depth band and righting of each class, the sweep's three
// thresholds, station keeping under the cap, damage by tag, the stages, the guns' arcs and
// elevations, the names of charges and torpedoes, the salvo and the launches' circuit.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/random.hpp"
#include "ships/ship_rules.hpp"

namespace tf::ships {
namespace {

TEST(ShipDepth, EachClassHoldsItsBandAndPushesBackFromEitherSide) {
    struct Case {
        // The rows point at the constants of the real classes, so a change to a hull's tuning
        // shows up here.
        const HullConstants* k;
        double y;
        double expected;
    };
    const Case cases[] = {
        // Cargo ship: band -0.4 .. -0.2 around its waterline -0.3.
        {&kCargoHull, -0.41, 350},
        {&kCargoHull, -0.39, 0},
        {&kCargoHull, -0.21, 0},
        {&kCargoHull, -0.19, -350},
        // Destroyer: kept at 0.22 until damaged, band 0.12 .. 0.32, dive force 390.
        {&kDestroyerHull, 0.11, 350},
        {&kDestroyerHull, 0.31, 0},
        {&kDestroyerHull, 0.33, -390},
        // Dreadnought: kept at 0.32.
        {&kDreadnoughtHull, 0.21, 350},
        {&kDreadnoughtHull, 0.41, 0},
        {&kDreadnoughtHull, 0.43, -390}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(
            depthForce(c.y, c.k->deptTarget, c.k->deltaDept, c.k->forceUp, c.k->forceDown),
            c.expected)
            << c.k->dept << " at " << c.y;
}

// The shift moves level to 180, away from the jump between 359 and 0. Roll 359.4 becomes 179.4,
// below the band of 179.5 to 180.5, and gets +100; roll 0.6 becomes 180.6 and gets -100. A target
// of 4 moves the centre to 176, so 356 rests and 0 is pushed back. The 179.5 row pins that a hull
// nearly upside down gets no torque.
TEST(ShipDepth, RightingSettlesAtMinusTheTargetAngleWithinHalfADegree) {
    struct Case {
        double euler, target, expected;
    };
    // Level: roll 0 reads 180 after the shift; 0.4 is inside the band, 0.6 is not.
    const Case cases[] = {{0, 0, 0},
                          {0.4, 0, 0},
                          {0.6, 0, -100},
                          {359.6, 0, 0},
                          {359.4, 0, 100},
                          {10, 0, -100},
                          {350, 0, 100},
                          {179.5, 0, 0},
                          // A list of 4 degrees is held at roll -4 (356).
                          {356, 4, 0},
                          {356.6, 4, -100},
                          {355.4, 4, 100},
                          {0, 4, -100}};
    // 0.5 is the half width of the dead band and 100 the size of the torque, which does not grow
    // with the error.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(rightingTorque(c.euler, c.target, 0.5, 100), c.expected)
            << c.euler << " target " << c.target;
}

TEST(ShipSweep, TheRaySweepsFromOneSideToTheOtherAndStartsAgain) {
    // 250 degrees a second over a 0.02 second step is 5 degrees. From 268 that would pass 270, so
    // the ray jumps back to 90 and drops the excess.
    EXPECT_DOUBLE_EQ(advanceSweep(90, 250, 0.02), 95);
    EXPECT_DOUBLE_EQ(advanceSweep(268, 250, 0.02), 90);
    EXPECT_DOUBLE_EQ(advanceSweep(264, 250, 0.02), 269);
    // One sweep takes 0.72 s.
    double yaw = 90;
    int steps = 0;
    // The yaw starts at the value that ends the loop, so the test has to come after the first
    // step.
    do {
        yaw = advanceSweep(yaw, 250, 0.02);
        ++steps;
    } while (yaw != 90 && steps < 1000);
    // Thirty-five steps of 5 degrees reach 265. The thirty-sixth reaches 270, which already
    // restarts the sweep, so 270 itself is not returned.
    EXPECT_EQ(steps, 36);
}

TEST(ShipSweep, ThreeThresholdsHalfThrustTurnAwayAndBackOff) {
    // dist 30: dist1 23.08, distBack 11.11.
    struct Case {
        // The previous thrust matters in the middle zone, where it is passed through unchanged;
        // the far and close zones replace it.
        double distRay, angle, previous;
        double force;
        // The turn is -1 for a ray angle up to and including 180 and 1 beyond it, as the rows at
        // 180 and 260 show. In the far zone it is 0 whatever the angle.
        int turn;
    };
    const Case cases[] = {
        {28, 100, 1250, 625, 0},           // far: half ahead, no turn
        {20, 100, 800, 800, -1},           // between: thrust kept, turn away from the +x side
        {20, 260, 800, 800, 1},            // obstacle on the -x side: turn the other way
        {20, 180, 800, 800, -1},           // dead ahead counts as the +x side
        {10, 100, 1250, -1250 / 1.5, -1},  // close: two thirds astern, and turn
        {23.2, 200, 300, 625, 0},          // just beyond dist1
    };
    for (const Case& c : cases) {
        // 30 is the ray's full reach, from which both inner thresholds are derived, and 1250 is
        // the full thrust. Half of that is 625 ahead, and two thirds is about 833 astern.
        const SweepReaction r = sweepReaction(c.distRay, 30, c.angle, 1250, c.previous);
        EXPECT_DOUBLE_EQ(r.targetForce, c.force) << c.distRay;
        EXPECT_EQ(r.directionRotate, c.turn) << c.distRay << " at " << c.angle;
    }
}

// Both limits are strict. A ship exactly at the cap of 0.75 gets no thrust, nor does one exactly
// 20 units from her point, while 20.1 is enough to push again.
TEST(ShipStation, ThrustOnlyUnderTheCapAndBeyondTwentyUnits) {
    struct Case {
        double speed, dist;
        bool thrust;
    };
    const Case cases[] = {{0.5, 100, true}, {0.75, 100, false}, {0.8, 100, false},
                          {0.5, 19, false}, {0.5, 20, false},   {0.5, 20.1, true}};
    for (const Case& c : cases)
        EXPECT_EQ(stationThrust(c.speed, 0.75, c.dist, 20), c.thrust) << c.speed << " " << c.dist;
    // Speed is the distance between two positions over the step time: 5 units in 0.02 seconds is
    // 250, and 0.01 units is 0.5.
    EXPECT_DOUBLE_EQ(measuredSpeed({3, 4}, {0, 0}, 0.02), 250);
    EXPECT_DOUBLE_EQ(measuredSpeed({0.006, 0.008}, {0, 0}, 0.02), 0.5);
}

TEST(ShipStation, TheTurnBringsTheTravelAxisRoundToTheTarget) {
    // Forward +z, so the ship travels toward -z. A target off to the -x side lies at +x from
    // the ship's point of view reversed: the direction from the target to the ship is +x.
    EXPECT_EQ(turnToward({0, 0, 1}, {1, 0, 0}), 1);
    // The sign follows the side on which the target lies. The result is 1 or -1 and a zero cross
    // product falls to -1, so a caller cannot read "no turn" from it.
    EXPECT_EQ(turnToward({0, 0, 1}, {-1, 0, 0}), -1);
    // Dead on course (the target straight along the travel axis) still turns: no dead band.
    EXPECT_EQ(turnToward({0, 0, 1}, {0, 0, 1}), -1);
}

// The unit draw runs from -1 to 1 and scales the spread about the mean: a torpedo does 2500 plus
// or minus 850, a shell 40 plus or minus 10. Machine-gun fire takes 1 from a cargo ship and
// nothing from a warship.
TEST(ShipDamage, EachTagByClass) {
    const DamageTuning t;  // the career's defaults
    struct Case {
        ShipClass cls;
        const char* tag;
        double unit;
        // The kind has to be looked at as well as the damage: grounding carries 0 damage, just
        // like a harmless contact, yet it is a kill.
        HitKind kind;
        double damage;
    };
    const Case cases[] = {
        {ShipClass::Cargo, "Torpeda", 0, HitKind::Damage, 2500},
        {ShipClass::Cargo, "Torpeda", 1, HitKind::Damage, 3350},
        {ShipClass::Cargo, "Torpeda", -1, HitKind::Damage, 1650},
        {ShipClass::Destroyer, "Gun", 1, HitKind::Damage, 50},
        {ShipClass::Dreadnought, "Gun", -1, HitKind::Damage, 30},
        {ShipClass::Cargo, "MashGun", 0, HitKind::Damage, 1},
        {ShipClass::Destroyer, "MashGun", 1, HitKind::None, 0},
        {ShipClass::Dreadnought, "MashGun", 1, HitKind::None, 0},
        {ShipClass::Cargo, "Terrain", 0, HitKind::Grounded, 0},
        {ShipClass::Destroyer, "Terrain", 0, HitKind::Grounded, 0},
        {ShipClass::Cargo, "Finish", 0, HitKind::None, 0},  // a torpedo still unarmed
        {ShipClass::Cargo, "Player", 0, HitKind::None, 0},
        {ShipClass::Cargo, "Enemy", 0, HitKind::None, 0},
        {ShipClass::Destroyer, "Bomb", 0, HitKind::None, 0},
    };
    for (const Case& c : cases) {
        const HitEffect e = hitEffect(c.cls, c.tag, t, c.unit);
        EXPECT_EQ(e.kind, c.kind) << c.tag;
        EXPECT_DOUBLE_EQ(e.damage, c.damage) << c.tag;
    }
}

// Of 8000 the thresholds are 6000, 4800, 2800 and 960, and each stage begins strictly below its
// own. Stages add up, so lower health keeps the earlier fires. Sinking is the exception to the
// strict rule: it includes zero.
TEST(ShipDamage, StagesAtSeventyFiveSixtyThirtyFiveAndTwelvePercent) {
    struct Case {
        double h;
        ShipClass cls;
        // Indexed by fire, not by order of lighting, so the first stage sets the second entry.
        std::array<bool, 4> fire;
        // The drop is a total taken from the undamaged waterline, not an amount added at each hit,
        // so applying the same stage twice does not lower the ship further.
        double drop;
        bool list, sinks;
    };
    const Case cases[] = {
        {6000, ShipClass::Cargo, {false, false, false, false}, 0, false, false},
        {5999, ShipClass::Cargo, {false, true, false, false}, 0.1, false, false},
        {4799, ShipClass::Cargo, {true, true, false, false}, 0.2, false, false},
        {2799, ShipClass::Cargo, {true, true, true, false}, 0.3, true, false},
        {959, ShipClass::Cargo, {true, true, true, true}, 0.5, true, false},
        {0, ShipClass::Cargo, {true, true, true, true}, 0.5, true, true},
        // Warships have three stages: no fourth fire, the waterline no lower than 0.3.
        {100, ShipClass::Destroyer, {true, true, true, false}, 0.3, true, false},
        {-5, ShipClass::Dreadnought, {true, true, true, false}, 0.3, true, true},
    };
    for (const Case& c : cases) {
        // The same full health is used for every class; class changes the last stage, not the
        // thresholds.
        const StageEffect e = damageStages(c.h, 8000, c.cls);
        EXPECT_EQ(e.fire, c.fire) << c.h;
        EXPECT_DOUBLE_EQ(e.waterlineDrop, c.drop) << c.h;
        EXPECT_EQ(e.list, c.list) << c.h;
        EXPECT_EQ(e.sinks, c.sinks) << c.h;
    }
}

// Yaws are in degrees from 0 to 360. The close pairs of rows pin the edges: the first destroyer
// gun starts to bear between 70 and 71, the second stops at 120, and the torpedo mount stops there
// too but returns after 250. Between 120 and 240 the rows leave the destroyer with her first gun
// alone.
TEST(ShipGuns, ArcsOfEachMount) {
    struct Case {
        double yaw;
        bool gun1, gun2, dreadnought, torpedoes;
    };
    const Case cases[] = {
        {40, false, true, true, true},    {70, false, true, true, true},
        {71, true, true, true, true},     {100, true, true, false, true},
        {119.9, true, true, false, true}, {120, true, false, false, false},
        {180, true, false, false, false}, {240, true, false, false, false},
        {250, true, true, false, false},  {251, true, true, false, true},
        {261, true, true, true, true},    {310, false, true, true, true},
        {0, false, true, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(destroyerGun1Bears(c.yaw), c.gun1) << c.yaw;
        EXPECT_EQ(destroyerGun2Bears(c.yaw), c.gun2) << c.yaw;
        EXPECT_EQ(dreadnoughtGunBears(c.yaw), c.dreadnought) << c.yaw;
        EXPECT_EQ(torpedoMountBears(c.yaw), c.torpedoes) << c.yaw;
    }
}

// The destroyer's elevation is the base angle less range over the coefficient. Under 80 units the
// divisor is 68 instead of 53, so at 60 units the result is 2.12 where 53 would give 1.87. Exactly
// 80 uses the long-range divisor.
TEST(ShipGuns, ElevationByRange) {
    struct Case {
        double dist, koff, destroyer;
    };
    const Case cases[] = {{500, 53, 3 - 500.0 / 53},
                          {60, 53, 3 - 60.0 / 68},
                          {79.9, 53, 3 - 79.9 / 68},
                          {80, 53, 3 - 80.0 / 53},
                          {100, 51, 3 - 100.0 / 51}};
    for (const Case& c : cases)
        EXPECT_NEAR(destroyerElevation(3, c.dist, c.koff), c.destroyer, 1e-12) << c.dist;
    EXPECT_NEAR(destroyerElevation(3, 500, 53), -6.43, 0.01);
    EXPECT_NEAR(destroyerElevation(3, 60, 53), 2.12, 0.01);
    // The dreadnought's rule runs the other way: 1.5 times the coefficient over the range is
    // subtracted, so the correction shrinks with distance. With 250 it is 375 / 500 = 0.75 here
    // and 375 / 100 = 3.75 on the next line.
    EXPECT_NEAR(dreadnoughtElevation(3, 500, 250), 2.25, 1e-12);
    EXPECT_NEAR(dreadnoughtElevation(3, 100, 250), -0.75, 1e-12);
    // A base near 180 is handled like any other, with no wrapping: 1.5 * 220 / 300 = 1.1 is simply
    // taken off.
    EXPECT_NEAR(dreadnoughtElevation(182.5, 300, 220), 182.5 - 1.1, 1e-12);
}

// The two names carry the depth differently. A charge drops the fraction, so -5.8 becomes -5, and
// anything between -1 and 0 gives plain 0 with no minus sign. A torpedo keeps the fraction but is
// held at -1 or deeper, so -0.5 and even 0.3 become -1.
TEST(ShipWeapons, ChargesAreNamedFromTheBoatsDepthTruncatedTowardZero) {
    struct Case {
        double depth;
        const char* charge;
        const char* torpedo;
    };
    const Case cases[] = {{-5.8, "-5", "-5.8"}, {-2.9, "-2", "-2.9"},     {-6, "-6", "-6"},
                          {-0.5, "0", "-1"},    {-1, "-1", "-1"},         {-0.99, "0", "-1"},
                          {0.3, "0", "-1"},     {-12.25, "-12", "-12.25"}};
    for (const Case& c : cases) {
        EXPECT_EQ(chargeName(c.depth), c.charge) << c.depth;
        EXPECT_EQ(enemyTorpedoName(c.depth), c.torpedo) << c.depth;
    }
}

// The centre torpedo goes first, then one to each side. With a spread of 0.5 the yaws are -180,
// -180.5 and -179.5.
TEST(ShipWeapons, ASalvoFansThreeTorpedoesHalfASecondApart) {
    for (double spread : {0.5, 1.5}) {
        const auto s = salvo(spread);
        EXPECT_DOUBLE_EQ(s[0].delay, 0);
        EXPECT_DOUBLE_EQ(s[1].delay, 0.5);
        EXPECT_DOUBLE_EQ(s[2].delay, 1.0);
        EXPECT_DOUBLE_EQ(s[0].yawOffset, -180);
        EXPECT_DOUBLE_EQ(s[1].yawOffset - s[0].yawOffset, -spread);
        EXPECT_DOUBLE_EQ(s[2].yawOffset - s[0].yawOffset, spread);
    }
}

TEST(ShipRandom, BracketedIntegerRangesReachBothEnds) {
    // The fixed seed makes the draws the same on each run, so a pass or a failure can be repeated.
    Random r(7);
    struct Case {
        int lo, hi;
    };
    for (const Case c : {Case{-1, 0}, Case{1, 5}, Case{2, 4}, Case{-5, 4}, Case{20, 99}}) {
        std::set<int> seen;
        // The widest range, 20 to 99, has 80 values. In 4000 draws each is expected about 50
        // times, so a missing one points to the range and not to chance.
        for (int i = 0; i < 4000; ++i) {
            const int v = drawInclusive(r, c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            seen.insert(v);
        }
        // With the bounds already checked, a full count means that each value came up, both ends
        // included: -5 to 4 must give 10.
        EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1) << c.lo << ".." << c.hi;
    }
}

// Eleven is the number of points passed in, yet the circuit turns back after 9, so neither 0 nor
// 10 is returned on the way round. Ten turns of the loop are enough to show the wrap.
TEST(LaunchCircuit, SailsOneToNineAndBackToOne) {
    int p = 1;
    std::string path;
    for (int i = 0; i < 10; ++i) {
        path += std::to_string(p) + " ";
        p = nextCircuitPoint(p, 11);
    }
    EXPECT_EQ(path, "1 2 3 4 5 6 7 8 9 1 ");
    EXPECT_EQ(nextCircuitPoint(9, 11), 1);
    // Spot checks on the table itself, so that a point added or lost in the middle does not pass
    // unnoticed. The second component is the scene's z.
    EXPECT_DOUBLE_EQ(kLaunchCircuit[9].x, 23143);
    EXPECT_DOUBLE_EQ(kLaunchCircuit[0].y, 1772);
}

}  // namespace
}  // namespace tf::ships
