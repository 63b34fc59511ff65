// The player's torpedo and the warships' torpedo: the straight unarmed run and the arming,
// the running depth, the turn onto the course aimed at, the silent end of its run, one
// explosion however many contacts; the enemy torpedo's depth from its name.
#include <gtest/gtest.h>

#include <cmath>

#include "map/map_way_fields.hpp"
#include "player/button_manager_fields.hpp"
#include "weapons/depth_names.hpp"
#include "weapons/torpedoes.hpp"
#include "weapons_world.hpp"

namespace tf::test {
namespace {

// Heading error of a torpedo against a course, degrees: it travels along its backward axis.
double courseError(const GameObject& t, Vec3 course) {
    Vec3 travel = t.back();
    travel.y = 0;
    course.y = 0;
    const double c = glm::dot(glm::normalize(travel), glm::normalize(course));
    return glm::degrees(std::acos(std::clamp(c, -1.0, 1.0)));
}

// As the launcher fires: the aim recorded first, the torpedo created and then tagged.
GameObject* fire(WeaponsWorld& w, Vec3 at, double yaw, Vec3 aim) {
    ButtonManagerFields::angleTorpMOve = aim;
    GameObject* t = w.spawn("torpPref", at, yaw);
    if (t) t->setTag("Torpeda");
    return t;
}

TEST(PlayerTorpedo, RunsUnarmedForSixSecondsThenArms) {
    WeaponsWorld w;
    GameObject* t = fire(w, {0, -2, 0}, 0, {0, 0, -1});
    ASSERT_NE(t, nullptr);
    auto* move = t->get<TorpedaMove>();
    w.steps(1);
    // The launcher's tag never survives into the water: a torpedo in its tube is unarmed.
    EXPECT_EQ(t->tag(), "Finish");
    const double created = 0.0;
    const double startY = t->position().y;
    w.runFor(5.9, [&] {
        EXPECT_EQ(t->tag(), "Finish") << w.world->clock().time;
        EXPECT_FALSE(move->premTorp);
    });
    // The straight run keeps no depth: it runs level where it left the tube.
    EXPECT_NEAR(t->position().y, startY, 1e-6);
    EXPECT_LT(t->position().z, -10);  // and it has been pushed ahead at 45
    w.runFor(0.2, [] {});
    EXPECT_EQ(t->tag(), "Torpeda");
    EXPECT_TRUE(move->premTorp);
    EXPECT_NEAR(move->timeDirect, created + 6 + Clock::kFixedDeltaTime, 1e-4);
}

TEST(PlayerTorpedo, BouncesOffAHullDuringItsStraightRunAndBurstsOnOneWhenArmed) {
    WeaponsWorld w;
    // One hull close ahead (reached in about a second), one far beyond it.
    ContactLog& near = w.wall("near", {0, -0.3, -4}, {20, 3, 0.4});
    GameObject* t = fire(w, {0.5, -0.3, 0}, 0, {0, 0, -1});
    w.runFor(3, [] {});
    EXPECT_GE(near.tags.size(), 1u);
    EXPECT_EQ(near.count("Finish"), static_cast<int>(near.tags.size()));
    EXPECT_EQ(w.count("prefEmptySoundObject(Clone)"), 0);
    ASSERT_TRUE(w.world->byId(t->id()));
    // Armed, the next contact is its last.
    near.gameObject().setActive(false);
    ContactLog& far = w.wall("far", {0, -0.3, -40}, {40, 3, 0.4});
    ObjectRef ref(t);
    int explosions = 0;
    w.runFor(30,
             [&] { explosions = std::max(explosions, w.count("prefEmptySoundObject(Clone)")); });
    EXPECT_FALSE(ref);
    EXPECT_GE(far.count("Torpeda"), 1);
    EXPECT_EQ(explosions, 1);
}

TEST(PlayerTorpedo, TwoContactsInOneStepMakeOneExplosion) {
    WeaponsWorld w;
    GameObject* t = fire(w, {0, -0.3, 0}, 0, {0, 0, -1});
    w.runFor(6.2, [] {});
    auto* move = t->get<TorpedaMove>();
    ASSERT_TRUE(move->premTorp);
    Collision a, b;
    a.tag = "Enemy";
    b.tag = "Enemy2";
    move->onCollisionEnter(a);
    move->onCollisionEnter(b);
    EXPECT_TRUE(move->exploded());
    EXPECT_EQ(w.count("prefEmptySoundObject(Clone)"), 1);
}

TEST(PlayerTorpedo, HoldsItsRunningDepthOnceArmed) {
    // From the deepest and the shallowest firing depths of the boats, and from the surface.
    for (double fromY : {-2.7, -1.57, -0.05}) {
        WeaponsWorld w;
        GameObject* t = fire(w, {0, fromY, 0}, 0, {0, 0, -1});
        w.runFor(30, [] {});
        double low = 0, high = -10;
        w.runFor(60, [&] {
            low = std::min(low, t->position().y);
            high = std::max(high, t->position().y);
        });
        EXPECT_GE(low, -0.4) << "fired at " << fromY;
        EXPECT_LE(high, -0.2) << "fired at " << fromY;
    }
}

TEST(PlayerTorpedo, TurnsOntoACourseNinetyDegreesOffItsBowAndSettlesOnIt) {
    struct Case {
        Vec3 aim;
        const char* what;
    } cases[] = {{{1, 0, 0}, "to starboard"},
                 {{-1, 0, 0}, "to port"},
                 {{0.7, -0.3, 0.0}, "aimed down at the water, to starboard"}};
    for (const Case& c : cases) {
        WeaponsWorld w;
        GameObject* t = fire(w, {0, -0.3, 0}, 0, {0, 0, -1});
        t->get<TorpedaMove>();
        ButtonManagerFields::angleTorpMOve = c.aim;
        // The course is the aim at the shot: a later camera move changes nothing.
        w.steps(1);
        ButtonManagerFields::angleTorpMOve = {0, 0, -1};
        w.runFor(6, [] {});
        EXPECT_NEAR(courseError(*t, c.aim), 90, 1) << c.what;
        w.runFor(30, [] {});
        double worst = 0;
        w.runFor(30, [&] { worst = std::max(worst, courseError(*t, c.aim)); });
        EXPECT_LT(worst, 2.0) << c.what;
    }
}

TEST(PlayerTorpedo, SteeringTorqueFollowsTheCourseError) {
    // A torpedo whose forward axis is +z travels along -z.
    const Vec3 forward(0, 0, 1);
    struct Case {
        Vec3 course;
        float error, torque;
    } cases[] = {
        {{0, 0, -1}, 0, 0},        // on course
        {{0, 0, 1}, 180, -0.5f},   // reversed: the full torque
        {{1, 0, 0}, 90, 0.25f},    // starboard: half
        {{-1, 0, 0}, 90, -0.25f},  // port
        {{0, -1, 0}, 0, 0},        // straight down: no heading, no turn
        {{0, 1, 0}, 0, 0},         // straight up
        {{0, 0, 0}, 0, 0},         // no aim at all
    };
    for (const Case& c : cases) {
        float error = -1;
        const float torque = weapons::steeringTorque(forward, c.course, 0.5f, &error);
        EXPECT_TRUE(std::isfinite(torque));
        EXPECT_NEAR(error, c.error, 1e-3) << c.course.x << " " << c.course.y << " " << c.course.z;
        EXPECT_NEAR(torque, c.torque, 1e-4) << c.course.x << " " << c.course.y << " " << c.course.z;
    }
}

TEST(PlayerTorpedo, AimedStraightDownItRunsOnStraightWithoutNaN) {
    WeaponsWorld w;
    GameObject* t = fire(w, {0, -0.3, 0}, 30, {0, -1, 0});
    w.runFor(20, [] {});
    const Vec3 p = t->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_NEAR(t->eulerAngles().y, 30, 1);
}

TEST(PlayerTorpedo, EndsItsRunSilentlyAfter280Seconds) {
    WeaponsWorld w;
    GameObject* t = fire(w, {0, -0.3, 0}, 0, {0, 0, -1});
    ObjectRef ref(t);
    w.world->setTimeScale(55);
    w.world->advance(279, 0.5);
    EXPECT_TRUE(ref);
    w.world->advance(2, 0.5);
    EXPECT_FALSE(ref);
    EXPECT_EQ(w.count("prefEmptySoundObject(Clone)"), 0);
    EXPECT_EQ(w.audio->oneShotsPlayed(), 0);
}

TEST(PlayerTorpedo, ShowsItsMapIconExactlyWhileTheSeaMapIsOpen) {
    WeaponsWorld w;
    MapWayFields::mapMode = false;
    GameObject* t = fire(w, {0, -0.3, 0}, 0, {0, 0, -1});
    w.steps(2);
    // The symbol "Am" the sea map draws: its icon lies flat over the torpedo at the map's
    // line height, pointing where the torpedo runs.
    GameObject* icon = t->find("Am/mapIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->activeSelf());
    MapWayFields::mapMode = true;
    w.steps(1);
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_NEAR(icon->position().x, t->position().x, 1e-6);
    EXPECT_NEAR(icon->position().y, 10, 1e-6);
    EXPECT_NEAR(icon->eulerAngles().y, std::fmod(t->eulerAngles().y + 180, 360), 1e-3);
    MapWayFields::mapMode = false;
    w.steps(1);
    EXPECT_FALSE(icon->activeSelf());
}

TEST(EnemyTorpedo, RunsAtTheDepthInItsNameOrAtOneMetre) {
    struct Case {
        const char* name;
        double depth;
    } cases[] = {{"-1", -1}, {"-3.7", -3.7}, {"-2.5", -2.5}, {"-3,7", -1}, {"", -1}, {"deep", -1}};
    for (const Case& c : cases) {
        WeaponsWorld w;
        GameObject* t = w.spawn("prefTorp", {0, 2.0, 0}, 0);
        ASSERT_NE(t, nullptr);
        t->setName(c.name);
        auto* e = t->get<torpedaEnemy>();
        w.runFor(40, [] {});
        EXPECT_TRUE(e->inWater) << c.name;
        EXPECT_NEAR(e->deptMove, c.depth, 1e-5) << c.name;
        double low = 0, high = -10;
        w.runFor(30, [&] {
            low = std::min(low, t->position().y);
            high = std::max(high, t->position().y);
        });
        EXPECT_GE(low, c.depth - 0.1 - 0.02) << c.name;
        EXPECT_LE(high, c.depth + 0.1 + 0.02) << c.name;
    }
}

TEST(EnemyTorpedo, SplashesAndLaysItsWakeOnlyOnceInTheSea) {
    WeaponsWorld w;
    GameObject* t = w.spawn("prefTorp", {0, 2.0, 0}, 0);
    t->setName("-1");
    auto* e = t->get<torpedaEnemy>();
    w.steps(1);
    ASSERT_NE(e->sledPart, nullptr);
    EXPECT_EQ(e->sledPart->maxParticles, 0);
    int splashes = 0;
    bool wasIn = false;
    w.runFor(20, [&] {
        if (e->inWater && !wasIn) splashes += w.count("vspl(Clone)");
        wasIn = e->inWater;
    });
    EXPECT_EQ(splashes, 1);
    EXPECT_EQ(e->sledPart->maxParticles, 500);
}

TEST(EnemyTorpedo, BurstsOnItsFirstContactEvenInTheAir) {
    WeaponsWorld w;
    w.wall("deck", {0, 1.0, -3}, {4, 4, 0.3});
    GameObject* t = w.spawn("prefTorp", {0, 2.0, 0}, 0);
    t->setName("-1");
    ObjectRef ref(t);
    w.runFor(2, [] {});
    EXPECT_FALSE(ref);
    EXPECT_EQ(w.count("prefEmptySoundObject(Clone)"), 1);
}

TEST(DepthNames, AreWrittenAndReadInTheCLocale) {
    EXPECT_EQ(weapons::depthName(-3.7), "-3.7");
    EXPECT_EQ(weapons::depthName(-3.7f), "-3.7");
    EXPECT_EQ(weapons::depthName(-5), "-5");
    EXPECT_EQ(weapons::depthName(-0.001), "0");
    EXPECT_EQ(weapons::parseDepthName("-3.7"), -3.7);
    EXPECT_FALSE(weapons::parseDepthName("-3,7"));
    EXPECT_FALSE(weapons::parseDepthName("-3.7 "));
    EXPECT_FALSE(weapons::parseDepthName("prefTorp(Clone)"));
    EXPECT_FALSE(weapons::parseDepthName("nan"));
    EXPECT_EQ(weapons::parseIntegerDepthName("-5"), -5);
    EXPECT_FALSE(weapons::parseIntegerDepthName("-5.5"));
    EXPECT_FALSE(weapons::parseIntegerDepthName("99999999999"));
    for (double d : {-1.0, -2.25, -3.7, -12.0})
        EXPECT_EQ(weapons::parseDepthName(weapons::depthName(d)), d);
}

}  // namespace
}  // namespace tf::test
