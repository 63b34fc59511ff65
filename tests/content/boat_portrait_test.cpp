// The headquarters' boat pictures are drawn from the boats' models, and drawing them leaves
// nothing behind: no boat in the world and no hull script that woke and published its stores.
#include <gtest/gtest.h>

#include "content/boats/boat_portrait.hpp"
#include "engine/world.hpp"
#include "player/button_manager.hpp"

namespace tf::content {
namespace {

double columnInk(const Texture& t, int x) {
    // How much a column differs from the plain sky-and-sea background at the picture's edge.
    double ink = 0;
    for (int y = 0; y < t.height; ++y)
        for (int k = 0; k < 3; ++k) {
            auto at = [&](int cx) { return double(t.rgba[(size_t(y) * t.width + cx) * 4 + k]); };
            ink += std::abs(at(x) - at(1));
        }
    return ink / t.height;
}

TEST(BoatPortrait, ShowsTheModelAndLeavesNothingBehind) {
    World w;
    const int torpedoesBefore = ButtonManager::numTorpedo;
    std::size_t objectsBefore = w.objectCount();
    for (int boat = 1; boat <= 4; ++boat) {
        std::shared_ptr<Texture> picture;
        {
            World::BuildScope scope(w);
            picture = boatPortrait(w, boat, 200, 100);
        }
        w.step(1.0 / 60);
        picture->waitUntilPainted();
        ASSERT_EQ(picture->width, 200);
        ASSERT_EQ(picture->height, 100);
        EXPECT_GT(columnInk(*picture, 100), 8) << "boat " << boat << ": nothing in the middle";
        EXPECT_LT(columnInk(*picture, 3), 2) << "boat " << boat << ": the model spills to the edge";
    }
    EXPECT_EQ(w.objectCount(), objectsBefore);
    EXPECT_EQ(w.find("Igrok"), nullptr);
    EXPECT_EQ(ButtonManager::numTorpedo, torpedoesBefore);
}

}  // namespace
}  // namespace tf::content
