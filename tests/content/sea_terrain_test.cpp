// The Baltic inside a running world: the bottom under the boat is solid and follows it.
#include <gtest/gtest.h>

#include "content/terrain/sea_terrain.hpp"
#include "engine/world.hpp"

namespace tf::content {
namespace {

struct Seafarer {
    World world;
    GameObject* boat = nullptr;
    SeaTerrain* sea = nullptr;
    Seafarer() {
        World::BuildScope scope(world);
        sea = &world.create("Baltic").add<SeaTerrain>();
        boat = &world.create("Igrok");
        GameObject& eye = world.create("Camera", boat);
        eye.setLocalPosition({0, 5, -20});
        eye.add<Camera>();
    }
};

TEST(SeaTerrain, TheBottomUnderTheBoatAnswersASounding) {
    Seafarer s;
    ASSERT_TRUE(s.sea->loadError().empty()) << s.sea->loadError();
    struct Case {
        Vec3 at;
        double minDepth, maxDepth;  // metres of water under the keel
    } cases[] = {
        {{23071.43, -1, 1776.689}, 18, 80},  // the berth: deep enough for periscope depth
        {{2964.6, -1, -10910.7}, 30, 300},   // open Baltic east of Gotland (19.5 E 57 N)
    };
    for (auto& c : cases) {
        s.boat->setPosition(c.at);
        s.world.advance(0.1);
        auto hit = s.world.raycast(c.at, {0, -1, 0}, 500, s.boat);
        ASSERT_TRUE(hit) << c.at.x;
        EXPECT_EQ(hit->tag, "Terrain");
        double depth = -hit->point.y;
        EXPECT_GT(depth, c.minDepth) << c.at.x;
        EXPECT_LT(depth, c.maxDepth) << c.at.x;
        EXPECT_NEAR(depth, s.sea->depthAt(c.at.x, c.at.z), 1.0);  // collider and grid agree
    }
}

TEST(SeaTerrain, TheColliderTileFollowsTheBoatAndChunksShowNearTheCamera) {
    Seafarer s;
    s.boat->setPosition({23071.43, -1, 1776.689});
    s.world.advance(0.1);
    GameObject* first = s.sea->colliderTile();
    ASSERT_NE(first, nullptr);
    EXPECT_GT(s.sea->shownChunks(), 0);
    s.boat->setPosition({23071.43 + 100, -1, 1776.689});
    s.world.advance(0.1);
    EXPECT_EQ(s.sea->colliderTile(), first);  // a short move keeps the tile
    s.boat->setPosition({20000, -1, 1000});
    s.world.advance(0.1);
    EXPECT_NE(s.sea->colliderTile(), first);
    auto hit = s.world.raycast({20000, -1, 1000}, {0, -1, 0}, 500, s.boat);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(-hit->point.y, s.sea->depthAt(20000, 1000), 1.0);
}

}  // namespace
}  // namespace tf::content
