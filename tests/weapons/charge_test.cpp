// Depth charges: the burst height from the thrower's name (and the fallback for a name that is
// no number), the deepest burst at -30, a charge that reaches the bottom bursting there, a
// contact in the water bursting it and one in the air not, and the burst's widened reach.
#include <gtest/gtest.h>

#include <set>

#include "weapons/projectiles.hpp"
#include "weapons_world.hpp"

namespace tf::test {
namespace {

// Drops a charge named `name` from just above the sea and returns the height it burst at.
std::optional<double> burstHeight(WeaponsWorld& w, const char* name, double seconds = 60) {
    GameObject* c = w.spawn("prefBomb", {0, 1.5, 0});
    c->setName(name);
    auto* b = c->get<BombMove>();
    std::optional<double> at;
    w.runFor(seconds, [&] {
        if (!at && b->burst) at = c->position().y;
    });
    return at;
}

TEST(DepthCharge, BurstsAtTheHeightInItsNameOrUpToTwoBelow) {
    struct Case {
        const char* name;
        std::set<int> heights;
    } cases[] = {{"-5", {-5, -6, -7}}, {"0", {0, -1, -2}}, {"-12", {-12, -13, -14}}};
    for (const Case& c : cases) {
        std::set<int> seen;
        for (std::uint64_t seed = 1; seed <= 24; ++seed) {
            WeaponsWorld w(seed);
            const auto at = burstHeight(w, c.name);
            ASSERT_TRUE(at) << c.name;
            // It bursts in the step it first sinks below its height.
            const int h = static_cast<int>(std::ceil(*at));
            EXPECT_NEAR(*at, h, 0.05) << c.name;
            seen.insert(h);
        }
        EXPECT_EQ(seen, c.heights) << c.name;
    }
}

TEST(DepthCharge, BurstsAtThirtyMetresAtTheDeepestAndThereWhenItsNameIsNoNumber) {
    for (const char* name : {"-40", "-30", "prefBomb(Clone)", "", "-5.5", "-5,0"}) {
        WeaponsWorld w;
        const auto at = burstHeight(w, name);
        ASSERT_TRUE(at) << name;
        EXPECT_NEAR(*at, -30, 0.05) << name;
    }
}

TEST(DepthCharge, ReachingTheBottomIsAContactAndBurstsIt) {
    for (double bottom : {-4.0, -12.0, -25.0}) {
        WeaponsWorld w;
        w.wall("Bottom", {0, bottom - 0.5, 0}, {50, 1, 50}, "Terrain");
        const auto at = burstHeight(w, "-40");
        ASSERT_TRUE(at) << bottom;
        EXPECT_NEAR(*at, bottom, 0.15) << bottom;
    }
}

TEST(DepthCharge, ContactInTheWaterBurstsItButNotInTheAir) {
    WeaponsWorld w;
    // A hull's top in the air above the sea, then the boat under it at -3.
    ContactLog& air = w.wall("Deck", {0, 1.0, 0}, {3, 0.1, 3}, "Enemy");
    ContactLog& boat = w.wall("Boat", {0, -3.5, 0}, {3, 1, 3}, "Player");
    GameObject* c = w.spawn("prefBomb", {0, 1.4, 0});
    c->setName("-20");
    auto* b = c->get<BombMove>();
    w.runFor(1, [] {});
    EXPECT_GE(air.tags.size(), 1u);
    EXPECT_FALSE(b->burst);
    // Pushed off the deck it falls into the sea and onto the boat.
    air.gameObject().setActive(false);
    std::optional<double> at;
    w.runFor(6, [&] {
        if (!at && b->burst) at = c->position().y;
    });
    ASSERT_TRUE(at);
    EXPECT_GE(boat.count("Bomb"), 1);
    EXPECT_NEAR(*at, -3.0, 0.2);  // on the boat's deck, far above its set height
}

TEST(DepthCharge, AfterItsBurstItIsUnseenButReachesFartherForThreeSeconds) {
    WeaponsWorld v;
    GameObject* d = v.spawn("prefBomb", {0, 1.5, 0});
    d->setName("-3");
    auto* bd = d->get<BombMove>();
    ObjectRef rd(d);
    double t0 = -1;
    v.runFor(20, [&] {
        const double now = v.world->clock().time;
        if (t0 < 0 && bd->burst) {
            t0 = now;
            EXPECT_EQ(v.count("hitBomb(Clone)"), 1);
        }
        if (t0 < 0 || !rd) return;
        if (now < t0 + 0.28) {
            EXPECT_TRUE(bd->meshBomb->enabled());
            EXPECT_NEAR(bd->colBomb->radius(), 0.011, 1e-9);
        } else if (now > t0 + 0.32 && now < t0 + 3.28) {
            EXPECT_FALSE(bd->meshBomb->enabled());
            EXPECT_NEAR(bd->colBomb->radius(), 0.1, 1e-9);
        }
        if (now > t0 + 3.35) {
            EXPECT_FALSE(rd);
        }
    });
    EXPECT_GT(t0, 0);
    EXPECT_FALSE(rd);
}

}  // namespace
}  // namespace tf::test
