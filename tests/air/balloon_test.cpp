// The balloon: held in its band of 30 to 60, bobbing at random inside it, drifting with a push
// drawn once, and kept upright.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "air_world.hpp"
#include "content/air/air_templates.hpp"

namespace tf {
namespace {

// Returns null if the template gives no object or the object has no SharMove. The euler angles let
// a test start the balloon tilted.
SharMove* balloon(test::AirWorld& w, Vec3 at, Vec3 euler = Vec3(0)) {
    GameObject* o =
        w.world->instantiate(content::sceneTemplate("PrefShar"), at, quatFromEuler(euler));
    return o ? o->get<SharMove>() : nullptr;
}

// The lower edge belongs to the band: 29.9 is pushed up by 20, while 30 already gets the random
// force. Above, 59.9 is still inside and 60.1 is pushed down by 20. The random force is drawn
// within 30 either way even where the fixed push replaces it.
TEST(Balloon, OutsideItsBandOnlyTheFixedPushActs) {
    struct Case {
        double height;
        float push;  // 0: the random force
    };
    const Case cases[] = {{10, 20},  {29.9, 20},  {30, 0},  {45, 0},
                          {59.9, 0}, {60.1, -20}, {90, -20}};
    for (const Case& c : cases) {
        test::AirWorld w;
        SharMove* s = balloon(w, {0, c.height, 0});
        ASSERT_NE(s, nullptr);
        w.steps(1);
        if (c.push != 0)
            EXPECT_FLOAT_EQ(s->lastVerticalForce(), c.push) << c.height;
        else
            EXPECT_FLOAT_EQ(s->lastVerticalForce(), s->realForce) << c.height;
        EXPECT_GE(s->realForce, -30);
        EXPECT_LE(s->realForce, 30);
    }
}

// With gravity off, the script's pushes needn't carry the weight, so a force of 20 up or down
// moves the balloon equally either way.
TEST(Balloon, TheBodyFloatsWithoutGravity) {
    test::AirWorld w;
    SharMove* s = balloon(w, {0, 45, 0});
    w.steps(1);
    auto* rb = s->gameObject().get<RigidBody>();
    EXPECT_FALSE(rb->useGravity());
    EXPECT_DOUBLE_EQ(rb->mass(), 200);
    EXPECT_NEAR(rb->drag(), 0.15, 1e-6);
    EXPECT_NEAR(rb->angularDrag(), 0.2, 1e-6);
}

// At 10 s a period at the longest, 200 s hold about 20 changes; asking for 18 leaves some slack. A
// change is noticed only at a step of 0.02 s, which the 0.03 allows for.
TEST(Balloon, ItsVerticalForceChangesEveryFiveToTenSeconds) {
    test::AirWorld w;
    SharMove* s = balloon(w, {0, 45, 0});
    w.steps(1);
    float force = s->realForce;
    double lastChange = w.world->clock().time;
    std::vector<double> periods;
    w.runFor(200, [&] {
        if (s->realForce != force) {
            periods.push_back(w.world->clock().time - lastChange);
            lastChange = w.world->clock().time;
            force = s->realForce;
            EXPECT_GE(force, -30);
            EXPECT_LE(force, 30);
        }
        return true;
    });
    ASSERT_GE(periods.size(), 18u);
    for (std::size_t i = 1; i < periods.size(); ++i) {  // the first began before we looked
        EXPECT_GE(periods[i], 5 - 0.03);
        EXPECT_LE(periods[i], 10 + 0.03);
    }
}

// There are 81 whole values from -40 to 40, so many seeds are needed for both ends to appear; as
// the seeds are fixed, the outcome repeats from run to run.
TEST(Balloon, TheDriftIsAWholePushDrawnOnceEitherWayIncludingBothEnds) {
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        test::AirWorld w(seed);
        SharMove* s = balloon(w, {0, 45, 0});
        w.steps(1);
        const float drift = s->vindForce;
        EXPECT_EQ(drift, std::round(drift));
        EXPECT_GE(drift, -40);
        EXPECT_LE(drift, 40);
        seen.insert(static_cast<int>(drift));
        if (seed <= 3) {
            // 600 steps are 12 s, longer than the longest period of the vertical force, so a drift
            // drawn anew along with it would show.
            w.steps(600);
            EXPECT_EQ(s->vindForce, drift) << "never drawn again";
        }
    }
    EXPECT_TRUE(seen.count(-40) && seen.count(40)) << "both ends come up";
}

// An hour is 180,000 steps. The limits of 24 and 66 lie 6 outside the band, because the push at an
// edge has to slow the balloon before it turns it back.
TEST(Balloon, ItFloatsLevelInItsBandForAnHour) {
    test::AirWorld w(7);
    SharMove* s = balloon(w, {0, 45, 0}, {12, 0, -10});  // knocked askew
    double lowest = 1e9, highest = -1e9, worstTilt = 0;
    w.runFor(3600, [&] {
        const double y = s->gameObject().position().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        if (w.world->clock().time > 60) {
            const Vec3 up = s->gameObject().up();
            // The tilt is the angle between the balloon's up and the world's. Rounding can put
            // up.y slightly above 1, where acos gives no number, hence the clamp.
            worstTilt = std::max(worstTilt, glm::degrees(std::acos(std::clamp(up.y, -1.0, 1.0))));
        }
        return true;
    });
    EXPECT_GT(lowest, 24);
    EXPECT_LT(highest, 66);
    EXPECT_LT(worstTilt, 3) << "upright after the first minute";
}

// Start heights lie within the band, and at least two balloons must be less than 1000 from the
// harbour, measured over the ground without height.
TEST(Balloon, TheSceneFloatsBalloonsOverTheGulfAndOffTheHarbour) {
    test::AirWorld w;
    content::placeBalloons(*w.world);
    const auto places = content::balloonPlaces();
    ASSERT_GE(places.size(), 4u);
    int nearHarbour = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        // Names count from 1, so places[0] belongs to balloon1.
        GameObject* b = w.world->find("balloon" + std::to_string(i + 1));
        ASSERT_NE(b, nullptr);
        EXPECT_NE(b->get<SharMove>(), nullptr);
        EXPECT_GE(places[i].y, 30);
        EXPECT_LE(places[i].y, 60);
        // The Gulf of Finland: east of 23.5 E (x 11 000) and north of the Estonian coast.
        EXPECT_GT(places[i].x, 11000);
        nearHarbour += std::hypot(places[i].x - 23071, places[i].z - 1777) < 1000;
    }
    EXPECT_GE(nearHarbour, 2);
}

}  // namespace
}  // namespace tf
