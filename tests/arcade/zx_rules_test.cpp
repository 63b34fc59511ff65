// The arithmetic of the arcade game, as tables: the torpedo's slowing run, the ship a line
// gives, the hit window and the score.
#include <gtest/gtest.h>

#include "arcade/zx_rules.hpp"

namespace tf {
namespace {

TEST(ZxRules, TorpedoSlowsWithItsDistanceFromTheStart) {
    struct Case {
        float y;
        float perSecond;  // panel units per second at that height
    } cases[] = {
        {-155.0f, 8.0f},         // at the tube: full speed
        {-135.0f, 4.0f},         // 20 units out: half
        {-115.0f, 8.0f / 3.0f},  // 40 out: a third
        {-55.0f, 8.0f / 6.0f},   // 100 out
        {-9.6f, 8.0f / 8.27f},   // at the end of the run: about 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_NEAR(zx::torpedoStep(c.y, 1.0f), c.perSecond, 1e-4);
        EXPECT_NEAR(zx::torpedoStep(c.y, 0.5f), c.perSecond / 2, 1e-4);
    }
}

TEST(ZxRules, ShipFromItsLineAndSpeedFigure) {
    struct Case {
        float line, speed;
        int kg;
        float width, height, realSpeed;
        int knots;
    } cases[] = {
        {-90.0f, 15.0f, 10, 68, 20, 15.0f, 15},         // the nearest line
        {-89.5f, 20.0f, 11, 68, 20, 20.0f / 1.1f, 20},  // truncated toward zero, not down
        {-0.5f, 30.0f, 100, 50, 15, 3.0f, 30},          // -0.5 truncates to 0, not -1
        {0.0f, 39.99f, 100, 50, 15, 3.999f, 39},        // whole knots, never rounded up
        {9.0f, 40.0f, 109, 49, 14, 40.0f / 10.9f, 40},  // the farthest line
        {-45.3f, 25.5f, 55, 59, 17, 25.5f / 5.5f, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const zx::Ship s = zx::shipOnLine(c.line, c.speed);
        EXPECT_EQ(s.kg, c.kg);
        EXPECT_FLOAT_EQ(s.width, c.width);
        EXPECT_FLOAT_EQ(s.height, c.height);
        EXPECT_NEAR(s.realSpeed, c.realSpeed, 1e-4);
        EXPECT_EQ(s.knots, c.knots);
    }
}

TEST(ZxRules, HitWindowIsOpenOnEverySide) {
    // A ship of width 50 on line 0; the band runs 17.8 to 19.8 above the torpedo.
    struct Case {
        bool running;
        float torpY, shipX;
        bool hit;
    } cases[] = {
        {true, -18.8f, 0.0f, true},    // the middle of the band, over the middle
        {false, -18.8f, 0.0f, false},  // no torpedo running
        {true, -17.9f, 0.0f, true},    // just inside the lower edge
        {true, -17.7f, 0.0f, false},   // the ship only 17.7 above
        {true, -19.7f, 0.0f, true},
        {true, -19.9f, 0.0f, false},  // 19.9 above: past the band
        {true, -18.8f, 24.9f, true},
        {true, -18.8f, 25.0f, false},  // exactly half the width out: no hit
        {true, -18.8f, -25.0f, false},
        {true, -18.8f, -24.9f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.torpY << " " << c.shipX);
        EXPECT_EQ(zx::hits(c.running, c.torpY, c.shipX, 0.0f, 50.0f), c.hit);
    }
}

TEST(ZxRules, ScoreIsDistanceTimesTonnageOverTen) {
    struct Case {
        int kg, tonnage, score;
    } cases[] = {{109, 14000, 152600},
                 {10, 5000, 5000},
                 {55, 7000, 38500},
                 {100, 11000, 110000},
                 {13, 7000, 9100}};
    for (const Case& c : cases) EXPECT_EQ(zx::scoreFor(c.kg, c.tonnage), c.score);
}

}  // namespace
}  // namespace tf
