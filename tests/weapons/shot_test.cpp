// Shells and machine-gun bullets: their spread of speeds, the one splash where a shell
// crosses the surface and its run on under water, the burst on a hull (fire only above
// -0.1), the bullet that never goes under the surface, and projectiles at 55 times speed
// reporting the first thin hull across their path.
#include <gtest/gtest.h>

#include "player/button_manager_fields.hpp"
#include "weapons/projectiles.hpp"
#include "weapons/torpedoes.hpp"
#include "weapons_world.hpp"

namespace tf::test {
namespace {

// A shell flies along its local +x: yaw -90 sends it along +z; a pitch tips it down.
GameObject* shell(WeaponsWorld& w, Vec3 at, double downDegrees) {
    return w.spawn("bullet", at, 0, {0, -90, -downDegrees});
}

TEST(Shell, SpeedVariesByFivePerCent) {
    double low = 1e9, high = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        WeaponsWorld w(seed);
        GameObject* s = shell(w, {0, 5, 0}, 0);
        w.steps(1);
        const double v = s->get<BulletGun>()->speed_bullet;
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_GE(low, 180 * 0.95 - 1e-3);
    EXPECT_LE(high, 180 * 1.05 + 1e-3);
    EXPECT_GT(high - low, 10);  // the spread is used, not one speed
}

TEST(Shell, SplashesOnceWhereItCrossesTheSurfaceAndRunsOnUnderWater) {
    WeaponsWorld w;
    GameObject* s = shell(w, {0, 3, 0}, 4);
    // Its travel: +z, falling 3 in about 43: it meets the sea near z = 43.
    ASSERT_NEAR(s->right().z, std::cos(glm::radians(4.0)), 1e-6);
    int splashes = 0;
    Vec3 splashAt(0);
    double deepest = 0;
    w.runFor(1.5, [&] {
        if (w.count("WaterSprite(Clone)") > splashes) {
            splashes = w.count("WaterSprite(Clone)");
            w.world->forEachActive([&](GameObject& o) {
                if (o.name() == "WaterSprite(Clone)") splashAt = o.position();
            });
        }
        deepest = std::min(deepest, s->position().y);
    });
    EXPECT_EQ(splashes, 1);
    EXPECT_NEAR(splashAt.z, 3 / std::tan(glm::radians(4.0)), 1.0);
    EXPECT_NEAR(splashAt.y, 0, 1e-9);
    EXPECT_LT(deepest, -5);
}

TEST(Shell, BurstsOnAHullWithFireOnlyAboveTheWater) {
    struct Case {
        double height;
        bool fire;
    } cases[] = {{1.0, true}, {-0.05, true}, {-0.5, false}, {-2, false}};
    for (const Case& c : cases) {
        WeaponsWorld w;
        ContactLog& hull = w.wall("Hull", {0, c.height, 30}, {6, 0.6, 1});
        GameObject* s = shell(w, {0, c.height, 0}, 0);
        ObjectRef ref(s);
        int fires = 0;
        w.runFor(1, [&] { fires = std::max(fires, w.count("fire_guns(Clone)")); });
        EXPECT_FALSE(ref) << c.height;
        EXPECT_EQ(hull.count("Gun"), 1) << c.height;
        EXPECT_EQ(fires, c.fire ? 1 : 0) << c.height;
    }
}

TEST(Shell, ExpiresAfterFiveSeconds) {
    WeaponsWorld w;
    GameObject* s = shell(w, {0, 500, 0}, -10);
    ObjectRef ref(s);
    w.runFor(4.9, [] {});
    EXPECT_TRUE(ref);
    w.runFor(0.2, [] {});
    EXPECT_FALSE(ref);
}

TEST(MachineGunBullet, NeverTravelsUnderTheSurface) {
    for (double down : {0.5, 3.0, 20.0, 89.0}) {
        WeaponsWorld w;
        // A bullet flies along its forward axis: a pitch down of `down` degrees.
        GameObject* b = w.spawn("bulletMashGun", {0, 2, 0}, 0, {down, 0, 0});
        ObjectRef ref(b);
        double lowest = 10;
        int splashes = 0;
        w.runFor(3, [&] {
            if (ref) lowest = std::min(lowest, b->position().y);
            splashes = std::max(splashes, w.count("WaterSprite(Clone)"));
        });
        EXPECT_FALSE(ref) << down;
        EXPECT_GE(lowest, 0.0) << down;
        EXPECT_EQ(splashes, 1) << down;
    }
}

TEST(MachineGunBullet, SpeedVariesAndAHullHearsIt) {
    double low = 1e9, high = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        WeaponsWorld w(seed);
        ContactLog& hull = w.wall("Hull", {0, 2, 20}, {4, 2, 0.5});
        GameObject* b = w.spawn("bulletMashGun", {0, 2, 0});
        w.steps(1);
        const double v = b->get<moveMashGun>()->speed_bullet;
        low = std::min(low, v);
        high = std::max(high, v);
        int puffs = 0;
        w.runFor(0.5, [&] { puffs = std::max(puffs, w.count("hitMash(Clone)")); });
        EXPECT_EQ(hull.count("MashGun"), 1);
        EXPECT_EQ(puffs, 1);
    }
    EXPECT_GE(low, 100 * 0.85 - 1e-3);
    EXPECT_LE(high, 100 * 1.12 + 1e-3);
    EXPECT_GT(high - low, 15);
}

// At 55 times speed a thin plate across the path is met by every projectile.
TEST(FastTime, ProjectilesAtFiftyFiveTimesHitAThinHullAcrossTheirPath) {
    struct Case {
        const char* what;
        const char* tag;
        double plateZ;
    } cases[] = {{"shell", "Gun", 150},
                 {"bullet", "MashGun", 90},
                 {"torpedo", "Torpeda", 40},
                 {"torpedo in its straight run", "Finish", 8}};
    for (const Case& c : cases) {
        WeaponsWorld w;
        ContactLog& plate = w.wall("Plate", {0, 0, c.plateZ}, {20, 6, 0.02});
        const std::string what = c.what;
        if (what == "shell") {
            w.spawn("bullet", {0, 1, 0}, 0, {0, -90, 0});
        } else if (what == "bullet") {
            w.spawn("bulletMashGun", {0, 1, 0});
        } else {
            ButtonManagerFields::angleTorpMOve = {0, 0, 1};
            w.spawn("torpPref", {0, -0.3, 0}, 180);
        }
        w.world->setTimeScale(55);
        w.world->advance(40, 0.1);
        EXPECT_GE(plate.count(c.tag), 1) << c.what;
        if (std::string_view(c.tag) != "Finish") {
            EXPECT_EQ(plate.count(c.tag), static_cast<int>(plate.tags.size())) << c.what;
        }
    }
}

}  // namespace
}  // namespace tf::test
