// The home harbour: solid where it should be, and never in the way of the berth, the way out
// or the launches' circuit.
#include <gtest/gtest.h>

#include "content/harbour/home_harbour.hpp"

namespace tf::content {
namespace {

TEST(HomeHarbour, KeepsTheBerthTheWayOutAndTheLaunchCircuitClear) {
    World w;
    buildHomeHarbour(w);
    ASSERT_NE(w.find("portObj"), nullptr);
    ASSERT_NE(w.find("portObjekt"), nullptr);
    const Vec3 berth(kBerthX, -1, kBerthZ);

    // The quay wall is right beside the berth, to the west.
    auto quay = w.raycast(berth, {-1, 0, 0}, 20);
    ASSERT_TRUE(quay);
    EXPECT_EQ(quay->tag, "Terrain");
    EXPECT_NEAR(quay->distance, 4.5, 0.01);

    // Ahead (north), astern past the largest boat, and east: open water. Rays run at the
    // keel and along both sides of a boat's beam.
    for (double dx : {-1.3, 0.0, 1.3})
        for (double y : {-0.3, -3.0}) {
            Vec3 from(kBerthX + dx, y, kBerthZ);
            EXPECT_FALSE(w.raycast(from, {0, 0, 1}, 600)) << dx << " " << y;
            EXPECT_FALSE(w.raycast(from, {0, 0, -1}, 9)) << dx << " " << y;
            EXPECT_FALSE(w.raycast(from, {1, 0, 0}, 400)) << dx << " " << y;
        }

    // The launches' circuit, leg by leg, with a launch's half-beam either side.
    const Vec2 circuit[] = {{23135, 1772}, {23119, 1790}, {23090, 1855}, {23109, 1917},
                            {23163, 2009}, {23112, 2143}, {23191, 2217}, {23265, 2066},
                            {23187, 1978}, {23143, 1912}};
    const int n = static_cast<int>(std::size(circuit));
    for (int i = 0; i < n; ++i) {
        Vec2 a = circuit[i], b = circuit[(i + 1) % n];
        Vec2 d = glm::normalize(b - a);
        Vec2 side(-d.y, d.x);
        for (double off : {-3.0, 0.0, 3.0}) {
            Vec2 p = a + side * off;
            EXPECT_FALSE(w.raycast({p.x, -0.08, p.y}, {d.x, 0, d.y}, glm::length(b - a)))
                << "leg " << i;
        }
    }
}

}  // namespace
}  // namespace tf::content
