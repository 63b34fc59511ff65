// The sea map's rules on their own: the camera's drag, glide and bounds, the zoom's sizes and
// limits, the icons' scale, the route's limits and the dropping of reached points, the
// autopilot's rudder, the time slider's label and steps, the look-ahead for shallow water.
#include <gtest/gtest.h>

#include <cmath>

#include "map/map_camera.hpp"
#include "map/route.hpp"
#include "map/shoal_watch.hpp"
#include "map/time_acceleration.hpp"

namespace tf {
namespace {

TEST(MapCameraDrag, FollowsTheLastMovementAndGlidesToAStopInRealTime) {
    MapCamera c;
    c.down({100, 100}, 3);  // curMove = 20 * 3 / 6 = 10
    EXPECT_FLOAT_EQ(c.curMove, 10);
    c.drag({104, 98});
    EXPECT_EQ(c.touchDelta, Vec2(4, -2));
    // The map follows the pointer: right moves the camera west, down moves it north.
    Vec2 p = c.step({0, 0}, 0.1);
    EXPECT_NEAR(p.x, -4.0, 1e-9);
    EXPECT_NEAR(p.y, 2.0, 1e-9);
    // Held still, the last movement keeps going.
    p = c.step(p, 0.1);
    EXPECT_NEAR(p.x, -8.0, 1e-9);
    // Released: the glide lasts curMove / speedStop seconds of real time (0.2 s), whatever
    // the game's time scale.
    c.up(3);
    double glided = 0;
    int frames = 0;
    while (c.curMove > 0 && frames < 1000) {
        const Vec2 n = c.step(p, 0.01);
        glided += std::abs(n.x - p.x);
        p = n;
        ++frames;
    }
    EXPECT_NEAR(frames, 20, 1);
    EXPECT_FALSE(c.premStop);
    EXPECT_GT(glided, 0);
    const Vec2 still = c.step(p, 0.5);
    EXPECT_EQ(still, p);
}

TEST(MapCameraDrag, ANewPressStartsWithNoMovement) {
    MapCamera c;
    c.down({0, 0}, 2.5);
    c.drag({30, 0});
    c.up(2.5);
    // Pressed again before the glide ends: nothing moves until the pointer does.
    c.down({500, 500}, 2.5);
    EXPECT_EQ(c.touchDelta, Vec2(0, 0));
    EXPECT_EQ(c.step({10, 20}, 0.1), Vec2(10, 20));
}

TEST(MapCameraBounds, PutTheCameraBackFiveUnitsInsideAndStopIt) {
    struct Case {
        Vec2 from;
        Vec2 expected;
    };
    const Case cases[] = {
        {{23601, 100}, {23595, 100}},     {{-23501, 100}, {-23495, 100}},
        {{100, 25401}, {100, 25395}},     {{100, -24401}, {100, -24395}},
        {{23000, 100}, {23000 - 2, 100}},  // inside: the drag moves it on
    };
    for (const Case& k : cases) {
        MapCamera c;
        c.down({0, 0}, 6);  // curMove 20
        c.drag({1, 0});
        const Vec2 p = c.step(k.from, 0.1);
        EXPECT_NEAR(p.x, k.expected.x, 1e-9) << k.from.x << "," << k.from.y;
        EXPECT_NEAR(p.y, k.expected.y, 1e-9) << k.from.x << "," << k.from.y;
    }
    // Dragged east past x 23600 the camera ends at 23595, and stays still.
    MapCamera c;
    c.down({0, 0}, 30);
    c.drag({-200, 0});
    Vec2 p{23500, 0};
    for (int i = 0; i < 100; ++i) p = c.step(p, 1.0 / 60);
    EXPECT_NEAR(p.x, 23595, 1e-9);
    EXPECT_EQ(c.curMove, 0);
}

TEST(MapCameraZoom, SizesLimitsAndIconScale) {
    MapCamera c;
    EXPECT_DOUBLE_EQ(c.orthographicSizeOf(1), 100);
    EXPECT_DOUBLE_EQ(c.orthographicSizeOf(2.5), 250);
    EXPECT_DOUBLE_EQ(c.orthographicSizeOf(30), 3000);
    // Near the boat the map zooms all the way in; far from her no closer than 10.
    EXPECT_EQ(MapCamera::zoomMinimum(500), 1);
    EXPECT_EQ(MapCamera::zoomMinimum(999), 1);
    EXPECT_EQ(MapCamera::zoomMinimum(1000), 10);
    // realSize = min(40, size / 150 * 4).
    const std::pair<double, double> scales[] = {
        {100, 100.0 / 150 * 4}, {250, 250.0 / 150 * 4}, {1500, 40}, {3000, 40}};
    for (auto [size, scale] : scales) EXPECT_NEAR(c.iconScale(size), scale, 1e-9) << size;
}

TEST(MapCameraZoom, TheWheelZoomsAboutThePointer) {
    const Vec2 camera{1000, 2000}, pointer{1100, 1950};
    const Vec2 after = MapCamera::zoomAbout(camera, pointer, 250, 125);
    // The point under the pointer is still under it: its offset from the camera halved.
    EXPECT_NEAR(after.x, 1050, 1e-9);
    EXPECT_NEAR(after.y, 1975, 1e-9);
    const Vec2 back = MapCamera::worldOfScreen(camera, {640 + 100, 360}, {1280, 720}, 250);
    EXPECT_NEAR(back.x - camera.x, 100 * 500.0 / 720, 1e-9);
}

TEST(RouteLimits, TooCloseAndTooManyPointsAreRefused) {
    Route r;
    r.setBoat(0, 0);
    EXPECT_EQ(r.admits(70, 0), Route::Tap::TooClose);
    EXPECT_EQ(r.admits(0, -70), Route::Tap::TooClose);
    EXPECT_EQ(r.admits(70.01, 0), Route::Tap::Added);
    // The 100th line point (99 plotted) is the last that can be added.
    for (int i = 1; i < 100; ++i) {
        ASSERT_EQ(r.admits(i * 100.0, 0), Route::Tap::Added) << i;
        r.append(i * 100.0, 0);
    }
    EXPECT_EQ(r.curNumPoint(), 100);
    EXPECT_EQ(r.admits(20000, 0), Route::Tap::Full);
    // A right click takes the last one back, and then one more fits.
    EXPECT_TRUE(r.removeLast());
    EXPECT_EQ(r.admits(20000, 0), Route::Tap::Added);
    Route empty;
    EXPECT_FALSE(empty.removeLast());
}

TEST(RouteDropping, AReachedPointGoesAndItsSuccessorIsNext) {
    Route r;
    r.setBoat(0, 0);
    r.append(0, 100);
    r.append(0, 200);
    EXPECT_FALSE(r.dropReached(0, 59));  // 41 units short
    EXPECT_EQ(r.curNumPoint(), 3);
    // Measured flat: the point's own height does not count.
    EXPECT_TRUE(r.dropReached(0, 60));
    ASSERT_EQ(r.curNumPoint(), 2);
    EXPECT_EQ(r.points()[1].z, 200);
    EXPECT_TRUE(r.dropReached(20, 170));  // 36 units off
    EXPECT_FALSE(r.plotted());
}

TEST(AutopilotRudder, FullRudderTowardThePointOnEitherSide) {
    // The boat faces her local forward axis; she is pushed backwards, so the bow is -forward.
    struct Case {
        Vec3 forward, toTarget;
        float rudder;
    };
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}, -1},   // c = +1
        {{0, 0, 1}, {-1, 0, 0}, 1},   // c = -1
        {{1, 0, 0}, {0, 0, 1}, 1},    // c = -1
        {{1, 0, 0}, {0, 0, -1}, -1},  // c = +1
        {{0, 0, 1}, {0, 0, 1}, -1},   // dead astern of the bow: c = 0 counts as the first side
    };
    for (const Case& k : cases)
        EXPECT_EQ(autopilotRudder(k.forward, k.toTarget), k.rudder)
            << k.forward.x << k.forward.z << " " << k.toTarget.x << k.toTarget.z;
}

TEST(RouteOverLand, TheFirstLandOnALegIsFound) {
    // Land east of x 1000.
    auto ground = [](double x, double) { return x > 1000 ? 5.0 : -30.0; };
    EXPECT_FALSE(landOnLeg({0, 0}, {990, 0}, ground));
    const auto land = landOnLeg({0, 0}, {2000, 500}, ground);
    ASSERT_TRUE(land);
    EXPECT_GT(land->x, 1000);
    EXPECT_LT(land->x, 1011);
}

TEST(TimeSlider, LabelAndSteps) {
    const std::pair<double, const char*> labels[] = {
        {1, "1"}, {2, "x2"}, {55, "x55"}, {2.5, "x2.5"}, {10, "x10"}};
    for (auto [v, text] : labels) EXPECT_EQ(TimeAcceleration::label(v), text) << v;
    const double up[][2] = {{1, 2}, {2, 5}, {3, 5}, {20, 35}, {35, 55}, {55, 55}};
    for (auto& s : up) EXPECT_EQ(TimeAcceleration::stepFrom(s[0], true), s[1]) << s[0];
    const double down[][2] = {{55, 35}, {40, 35}, {5, 2}, {2, 1}, {1, 1}};
    for (auto& s : down) EXPECT_EQ(TimeAcceleration::stepFrom(s[0], false), s[1]) << s[0];
    TimeAcceleration t;
    EXPECT_EQ(t.clamp(0), 1);
    EXPECT_EQ(t.clamp(80), 55);
}

TEST(ShoalWatch, TheKeelAtTheBoatsOwnDepthMeetsTheShoal) {
    ShoalWatch w;  // keel 1.5 m under the boat's y, 2 m kept under it
    struct Case {
        double ground, boatY;
        bool shallow;
    };
    const Case cases[] = {
        {-10, -0.6, false}, {-4.0, -0.6, true}, {-4.2, -0.6, false},  // surfaced
        {-20, -15, false},  {-18.4, -15, true}, {-18.6, -15, false},  // at 15 m
        {-10, -15, true},   {2, -0.6, true},                          // a bank, land
    };
    for (const Case& k : cases)
        EXPECT_EQ(w.tooShallow(k.ground, k.boatY), k.shallow) << k.ground << " " << k.boatY;
    // A slope rising toward +x by 1 m a unit from 50 m deep at x 0.
    auto slope = [](double x, double) { return -50 + x; };
    const auto shoal = w.ahead({{0, 0}, {200, 0}}, -0.6, 100, slope);
    ASSERT_TRUE(shoal);
    EXPECT_NEAR(shoal->distance, 50 - 4.1, 5.01);
    // Beyond the reach nothing is reported; along a second leg the distance adds up.
    EXPECT_FALSE(w.ahead({{0, 0}, {200, 0}}, -0.6, 40, slope));
    const auto bent = w.ahead({{-100, 0}, {-100, 30}, {200, 30}}, -0.6, 400, slope);
    ASSERT_TRUE(bent);
    EXPECT_NEAR(bent->distance, 30 + 100 + 46, 5.01);
    EXPECT_GT(w.reach(0.3, 55), w.reach(0.3, 1));
}

}  // namespace
}  // namespace tf
