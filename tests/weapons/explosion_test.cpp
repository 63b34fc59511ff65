// A torpedo's explosion: the fire at once, the sound when it has crossed the water to the
// camera at 70 a second (at once with no camera), the dull under-water boom for a camera below
// the surface, the object gone 3.5 s after its sound.
#include <gtest/gtest.h>

#include "weapons/torpedo_hit.hpp"
#include "weapons_world.hpp"

namespace tf::test {
namespace {

TEST(TorpedoExplosion, IsHeardAfterTheSoundHasCrossedTheWater) {
    struct Case {
        double distance;  // < 0: no camera at all
        double cameraY;
        double heardAfter;
    } cases[] = {{-1, 0, 0}, {5, 5, 5.0 / 70}, {140, 5, 2}, {700, 5, 10}, {140, -3, 2}};
    // Delays are distance / 70: 140 gives 2 s and 700 gives 10 s, whether the camera is above or
    // below the surface.
    for (const Case& c : cases) {
        WeaponsWorld w;
        if (c.distance >= 0) {
            GameObject& cam = w.world->create("Camera");
            cam.add<Camera>();
            cam.setPosition({0, c.cameraY, 0});
        }
        // The burst is placed so that its straight-line distance to the raised camera is the
        // case's distance: for 140 with the camera at 5, dx = sqrt(19600 - 25), about 139.9. At
        // distance 5 it is straight below the camera, dx = 0.
        const double dy = c.distance >= 0 ? 0 - c.cameraY : 0;
        const double dx =
            c.distance >= 0 ? std::sqrt(std::max(0.0, c.distance * c.distance - dy * dy)) : 0;
        GameObject* hit = w.spawn("prefEmptySoundObject", {dx, 0, 0});
        ASSERT_NE(hit, nullptr);
        // The reference turns false once the object is destroyed; after that h must not be read.
        ObjectRef ref(hit);
        auto* h = hit->get<TorpedoHit>();
        double heard = -1, gone = -1, delay = -1;
        int fires = 0;
        const double t0 = w.world->clock().time;
        // Five seconds past the sound covers the removal at 3.5 s and would show a second sound.
        while (w.world->clock().time < t0 + c.heardAfter + 5) {
            w.world->step(1.0 / 60);
            const double t = w.world->clock().time - t0;
            if (delay < 0 && ref) delay = h->timeDelay;  // read while the object lives
            // The highest count is kept, since the fire may be gone before the loop ends.
            fires = std::max(fires, w.count("fireHit(Clone)"));
            if (heard < 0 && w.audio->oneShotsPlayed() > 0) heard = t;
            if (gone < 0 && !ref) gone = t;
        }
        EXPECT_EQ(fires, 1) << c.distance;
        EXPECT_NEAR(heard, c.heardAfter, 0.05) << c.distance;
        EXPECT_EQ(w.audio->oneShotsPlayed(), 1) << c.distance;
        EXPECT_NEAR(gone, c.heardAfter + 3.5, 0.05) << c.distance;
        if (c.distance >= 0) {
            EXPECT_NEAR(delay, c.distance / 70, 1e-3);
        }
    }
}

TEST(TorpedoExplosion, TwoBurstsAreHeardInTheOrderOfTheirDistances) {
    WeaponsWorld w;
    GameObject& cam = w.world->create("Camera");
    cam.add<Camera>();
    w.steps(1);
    // The farther burst is spawned first, so the order of creation cannot pass for the order of
    // distance.
    auto* far = w.spawn("prefEmptySoundObject", {350, 0, 0})->get<TorpedoHit>();
    auto* near = w.spawn("prefEmptySoundObject", {0, 0, 210})->get<TorpedoHit>();
    w.steps(1);
    EXPECT_NEAR(near->timeDelay, 3, 1e-4);
    EXPECT_NEAR(far->timeDelay, 5, 1e-4);
    // prem stays true until the sound is heard. The checks fall at about 2.9, 3.1 and 5.1 s,
    // either side of 3 s and just after 5 s.
    w.runFor(2.9, [] {});
    EXPECT_TRUE(near->prem);
    EXPECT_TRUE(far->prem);
    w.runFor(0.2, [] {});
    EXPECT_FALSE(near->prem);  // 210 / 70 = 3 s after the flash
    EXPECT_TRUE(far->prem);
    w.runFor(2, [] {});
    EXPECT_FALSE(far->prem);  // 350 / 70 = 5 s
}

TEST(TorpedoExplosion, UnderTheSurfaceTheDullBoomIsHeard) {
    for (double cameraY : {4.0, -3.0}) {
        WeaponsWorld w;
        GameObject& cam = w.world->create("Camera");
        cam.add<Camera>();
        cam.setPosition({0, cameraY, 0});
        auto* h = w.spawn("prefEmptySoundObject", {20, 0, 0})->get<TorpedoHit>();
        ASSERT_NE(h->gunHit, nullptr);
        ASSERT_NE(h->gunHitUnder, nullptr);
        // One second outlasts the delay of about 0.3 s for a burst some 20 away, yet ends before
        // the object is removed, so h is still valid.
        w.runFor(1, [] {});
        EXPECT_FALSE(h->prem);
        EXPECT_EQ(h->heardUnderWater(), cameraY < 0) << cameraY;
    }
}

}  // namespace
}  // namespace tf::test
