// The harbour's launches: three on the circuit from the start, sailing it, two rams or two
// groundings or one torpedo sinking one, no credit, and no part in the headquarters' sweep.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "career/menu_script_fields.hpp"
#include "office/office_button.hpp"
#include "ships/barkas_move.hpp"
#include "ships/ship_rules.hpp"
#include "ships_world.hpp"

namespace tf::test {
namespace {

TEST(HarbourLaunches, ThreeSailTheCircuitFromTheStart) {
    ShipsWorld sea;
    // A set drops duplicates, so three entries at the end prove three different waypoints.
    std::set<int> starts;
    for (int i = 1; i <= 3; ++i) {
        auto* b = sea.script<BarkasMove>("barkas" + std::to_string(i));
        ASSERT_NE(b, nullptr) << i;
        EXPECT_GE(b->waypoint(), 1);
        EXPECT_LE(b->waypoint(), 5);
        EXPECT_EQ(b->gameObject().tag(), "Barkas");
        EXPECT_GE(b->fullThrust(), 15);
        EXPECT_LE(b->fullThrust(), 30);
        starts.insert(b->waypoint());
    }
    EXPECT_EQ(starts.size(), 3u) << "each on a point of its own";
    EXPECT_EQ(sea.world->findAllWithTag("Barkas").size(), 3u);
}

TEST(HarbourLaunches, ALaunchStartedOnPointZeroMakesForPointOne) {
    ShipsWorld sea;
    auto* b = sea.script<BarkasMove>("barkas1");
    ASSERT_NE(b, nullptr);
    // The argument is the point to make for, and the launch is placed on the one before it: 1 puts
    // her on point 0.
    b->startAt(1);
    // The circuit is stored as Vec2, so its y holds the scene's z.
    const Vec2 p0 = ships::kLaunchCircuit[0], p1 = ships::kLaunchCircuit[1];
    EXPECT_NEAR(b->gameObject().position().x, p0.x, 1e-6);
    EXPECT_NEAR(b->gameObject().position().z, p0.y, 1e-6);
    EXPECT_NEAR(b->steeringFor().x, p1.x, 1e-6);
    const auto distance = [&] {
        const Vec3 p = b->gameObject().position();
        return glm::length(Vec2(p.x - p1.x, p.z - p1.y));
    };
    const double before = distance();
    double nearest = before;
    // Runs for up to 120 seconds in half-second steps, and stops early once the launch has moved
    // on to another waypoint.
    for (int i = 0; i < 240 && b->waypoint() == 1; ++i) {
        sea.wait(0.5);
        // The nearest approach is kept, not the last distance, because a launch may pass close to
        // the point and draw away again.
        nearest = std::min(nearest, distance());
    }
    EXPECT_LT(nearest, before - 10);
}

TEST(HarbourLaunches, TwoRamsSinkALaunchAndOnlyTheSecondSetsItAlight) {
    ShipsWorld sea;
    auto* b = sea.script<BarkasMove>("barkas2");
    ASSERT_NE(b, nullptr);
    GameObject* fire = b->gameObject().child("fire");
    ASSERT_NE(fire, nullptr);
    EXPECT_FALSE(fire->activeSelf());
    // Both totals are read before the contacts, to show that a sunk launch earns no credit.
    const int tonnage = MenuScriptFields::allTonn, sunk = MenuScriptFields::sheepDemage;
    sea.touch(*b, "Player");
    EXPECT_DOUBLE_EQ(b->health(), 250);
    EXPECT_FALSE(fire->activeSelf());
    EXPECT_TRUE(b->afloat());
    sea.touch(*b, "Terrain");
    // The first contact left 250 and this one takes 250 more, landing exactly on 0, which already
    // counts as sunk. Running aground costs as much here as a ram would need to.
    EXPECT_DOUBLE_EQ(b->health(), 0);
    EXPECT_TRUE(fire->activeSelf());
    EXPECT_FALSE(b->afloat());
    EXPECT_DOUBLE_EQ(b->keptHeight(), -20);
    EXPECT_EQ(MenuScriptFields::allTonn, tonnage);
    EXPECT_EQ(MenuScriptFields::sheepDemage, sunk);
    // Its sinking force is drawn (a half to a quarter of its dive force): it goes down in 40 s
    // to 2 minutes.
    for (int i = 0; i < 24 && b->gameObject().position().y >= -0.8; ++i) sea.wait(5);
    // The loop above ends on the first reading below -0.8 or after 120 seconds. These extra five
    // seconds give the fire time to go out after the hull has passed that depth.
    sea.wait(5);
    EXPECT_LT(b->gameObject().position().y, -0.8);
    EXPECT_FALSE(fire->activeSelf()) << "the fire goes out under water";
}

TEST(HarbourLaunches, OneTorpedoSinksALaunchThatThenSettlesWithAFractionOfItsDiveForce) {
    ShipsWorld sea;
    auto* b = sea.script<BarkasMove>("barkas3");
    ASSERT_NE(b, nullptr);
    // Read before the hit, because sinking replaces the dive force with a smaller one.
    const double dive = b->diveForce();
    sea.touch(*b, "Torpeda");
    EXPECT_FALSE(b->afloat());
    // The old force over the new recovers the divisor drawn at the sinking: 2, 3 or 4. The
    // tolerance absorbs rounding in the division.
    const double n = dive / b->diveForce();
    EXPECT_TRUE(std::abs(n - 2) < 1e-4 || std::abs(n - 3) < 1e-4 || std::abs(n - 4) < 1e-4) << n;
    // Other tags do nothing; a sunk launch takes further hits without effect.
    sea.touch(*b, "Enemy");
    EXPECT_FALSE(b->afloat());
}

TEST(HarbourLaunches, TheHeadquartersSweepLeavesTheLaunchesBe) {
    ShipsWorld sea;
    // The cargo ship is the control: her removal proves that the sweep ran, so the launches'
    // survival means something.
    sea.spawn("suh1Pr", "cargo", {kSeaX + 300, -0.3, kSeaZ + 300}, 0);
    auto* office = sea.world->findScript<OfficeButton>();
    ASSERT_NE(office, nullptr);
    office->onOfficePanel();
    EXPECT_EQ(sea.world->find("cargo"), nullptr);
    EXPECT_EQ(sea.world->findAllWithTag("Barkas").size(), 3u);
}

TEST(HarbourLaunches, AWaveRollsALaunchEveryTenToNineteenSeconds) {
    ShipsWorld sea;
    auto* b = sea.script<BarkasMove>("barkas1");
    ASSERT_NE(b, nullptr);
    // This is a moment on the scene clock, not an interval. When it changes, a wave has struck and
    // the next one has been drawn.
    double last = b->nextWaveKick();
    for (int kicks = 0; kicks < 4;) {
        sea.wait(0.1);
        if (b->nextWaveKick() != last) {
            const double interval = b->nextWaveKick() - sea.world->clock().time;
            // The clock is read at the end of the step in which the kick fell, so up to a step of
            // the interval may already be gone. The slack of 0.2 covers that; the upper bound
            // needs none.
            EXPECT_GE(interval, 10 - 0.2);
            EXPECT_LE(interval, 19);
            last = b->nextWaveKick();
            ++kicks;
            if (kicks == 2) sea.touch(*b, "Torpeda");  // the sea rolls a wreck as well
        }
        // Only a kick advances the loop, so this stops the test if they cease. Four kicks at most
        // 19 seconds apart fit well within 200.
        ASSERT_LT(sea.world->clock().time, 200);
    }
    EXPECT_FALSE(b->afloat());
}

}  // namespace
}  // namespace tf::test
