// The moored mine (its anchor, arming after 5 s, the band it holds, the bodies it ignores, one
// explosion) and the float (released under water, riding at the waterline, sinking at the end
// of its time).
#include <gtest/gtest.h>

#include "weapons/mine.hpp"
#include "weapons/poplavok.hpp"
#include "weapons_world.hpp"

namespace tf::test {
namespace {

TEST(Mine, CarriesItsAnchorForFiveSecondsThenDropsItAndArms) {
    WeaponsWorld w;
    GameObject* mine = w.spawn("minePref", {0, -2.2, 0});
    ASSERT_NE(mine, nullptr);
    auto* m = mine->get<SpheraMine>();
    EXPECT_EQ(mine->tag(), "Torpeda");  // what a ship takes damage from
    GameObject* anchor = m->yakor.get();
    ASSERT_NE(anchor, nullptr);
    ObjectRef anchorRef(anchor);
    w.runFor(4.9, [&] {
        EXPECT_FALSE(m->active);
        EXPECT_EQ(anchor->parent(), mine);
        EXPECT_EQ(anchor->get<RigidBody>(), nullptr);
    });
    EXPECT_NEAR(mine->position().y, -2.2, 1e-6);  // no depth keeping before arming
    w.runFor(0.2, [] {});
    EXPECT_TRUE(m->active);
    EXPECT_EQ(anchor->parent(), nullptr);
    EXPECT_EQ(anchor->tag(), "Respawn");
    ASSERT_NE(anchor->get<RigidBody>(), nullptr);
    EXPECT_TRUE(anchor->get<RigidBody>()->useGravity());
    EXPECT_DOUBLE_EQ(anchor->get<RigidBody>()->mass(), 1);
    EXPECT_DOUBLE_EQ(anchor->get<RigidBody>()->drag(), 8);
    EXPECT_NE(anchor->get<Collider>(), nullptr);
    // The anchor sinks away and is gone 7 s later; the cable still hangs below the mine.
    const double anchorY = anchor->position().y;
    w.runFor(3, [] {});
    EXPECT_LT(anchor->position().y, anchorY - 1);
    w.runFor(4.1, [] {});
    EXPECT_FALSE(anchorRef);
    ASSERT_NE(m->cable, nullptr);
    ASSERT_EQ(m->cable->points.size(), 2u);
    EXPECT_GT(glm::length(m->cable->points[0] - m->cable->points[1]), 1);
    EXPECT_FALSE(m->exploded());  // its own anchor beside it never set it off
}

TEST(Mine, HoldsItsBandJustUnderTheSurfaceOnceArmed) {
    for (double laidAt : {-2.7, -1.6, -0.05}) {
        WeaponsWorld w;
        GameObject* mine = w.spawn("minePref", {0, laidAt, 0});
        w.runFor(20, [] {});
        double low = 0, high = -10;
        w.runFor(60, [&] {
            low = std::min(low, mine->position().y);
            high = std::max(high, mine->position().y);
        });
        EXPECT_GE(low, -0.3 - 0.03) << laidAt;
        EXPECT_LE(high, -0.15 + 0.03) << laidAt;
    }
}

TEST(Mine, ExplodesOnceOnItsFirstContactArmedOrNotButNeverForRespawn) {
    struct Case {
        const char* tag;
        double after;  // seconds from laying to the touch
        bool explodes;
    } cases[] = {{"Enemy", 1, true},   {"Enemy", 8, true},    {"Player", 2, true},
                 {"Terrain", 8, true}, {"Respawn", 1, false}, {"Respawn", 8, false}};
    for (const Case& c : cases) {
        WeaponsWorld w;
        GameObject* mine = w.spawn("minePref", {0, -0.2, 0});
        auto* m = mine->get<SpheraMine>();
        ObjectRef ref(mine);
        w.runFor(c.after, [] {});
        Collision hit;
        hit.tag = c.tag;
        m->onCollisionEnter(hit);
        m->onCollisionEnter(hit);  // a second contact in the same step
        EXPECT_EQ(w.count("hitPref(Clone)"), c.explodes ? 1 : 0) << c.tag << " " << c.after;
        w.runFor(0.6, [] {});
        EXPECT_EQ(static_cast<bool>(ref), !c.explodes) << c.tag << " " << c.after;
    }
}

TEST(Mine, AHullSailingIntoItSetsItOff) {
    WeaponsWorld w;
    GameObject* mine = w.spawn("minePref", {0, -1.5, 0});
    ObjectRef ref(mine);
    w.runFor(25, [] {});
    ASSERT_TRUE(ref);
    // A ship's hull reaching down to -1.2 sweeps over the mine at -0.3 .. -0.15.
    GameObject& hull = w.world->create("Hull");
    hull.setTag("Enemy");
    hull.setPosition({0, 0, -8});
    hull.add<Collider>(Collider::box({2, 2.4, 8}));
    auto& rb = hull.add<RigidBody>();
    rb.setKinematic(true);
    auto& log = hull.add<ContactLog>();
    w.runFor(6,
             [&] { hull.setPosition(hull.position() + Vec3(0, 0, 2 * Clock::kFixedDeltaTime)); });
    EXPECT_GE(log.count("Torpeda"), 1);
    EXPECT_FALSE(ref);
}

TEST(Float, ReleasedUnderWaterRisesToTheSurfaceAndSettlesThere) {
    WeaponsWorld w;
    GameObject* f = w.spawn("poplavokPref", {0, -0.2, 0});
    auto* p = f->get<Poplavok>();
    w.runFor(1, [] {});
    EXPECT_TRUE(p->premPopl);
    EXPECT_GE(p->deptOn, -0.25f);
    EXPECT_LE(p->deptOn, -0.15f);
    EXPECT_GE(p->timeLive, 30.0f);
    EXPECT_LE(p->timeLive, 75.0f);
    // It bobs about the waterline, each swing smaller: the water's damping grows with the
    // immersion, so the last small swings die slowly.
    auto swing = [&](double seconds) {
        double most = 0;
        w.runFor(seconds, [&] { most = std::max(most, std::fabs(f->position().y)); });
        return most;
    };
    const double early = swing(4), later = swing(10), last = swing(10);
    EXPECT_LT(early, 0.3);
    EXPECT_LT(later, early);
    EXPECT_LT(last, later);
    EXPECT_LT(last, 0.15);
}

TEST(Float, RidesOnItsCarrierUntilCarriedUnderThenSinksAtTheEndOfItsTime) {
    WeaponsWorld w;
    GameObject& wreck = w.world->create("Wreck");
    wreck.setPosition({5, 1, 5});
    GameObject* f = w.spawn("poplavokPref", {0, 0, 0});
    f->setParent(&wreck, false);
    f->setLocalPosition({0, 0.5, 0});
    auto* p = f->get<Poplavok>();
    ObjectRef ref(f);
    // The wreck goes down at 0.2 a second, its float on its deck.
    double releasedAt = 0;
    w.runFor(20, [&] {
        wreck.setPosition(wreck.position() - Vec3(0, 0.2 * Clock::kFixedDeltaTime, 0));
        if (!p->premPopl) {
            EXPECT_EQ(f->parent(), &wreck);
            EXPECT_NEAR(f->position().y, wreck.position().y + 0.5, 1e-6);
        } else if (releasedAt == 0) {
            releasedAt = f->position().y;
            EXPECT_EQ(f->parent(), nullptr);
        }
    });
    ASSERT_TRUE(p->premPopl);
    EXPECT_LT(releasedAt, p->deptOn);
    EXPECT_GT(releasedAt, p->deptOn - 0.01);
    EXPECT_NEAR(f->position().y, 0, 0.1);  // back at the waterline, the wreck gone under
    const double endOfLife = p->timeStart + p->timeLive;
    w.runFor(endOfLife - w.world->clock().time - 0.1, [] {});
    EXPECT_TRUE(ref);
    EXPECT_FALSE(p->sinking());
    w.runFor(1.0, [] {});
    EXPECT_TRUE(p->sinking());
    EXPECT_LT(f->position().y, -0.1);
    w.runFor(1.2, [] {});
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace tf::test
