// The helm's bound boat is ordinary shared state: listed with the other fields, on the console,
// and back to empty with every new world without the controller clearing it by hand.
#include <gtest/gtest.h>

#include "engine/console.hpp"
#include "engine/physics.hpp"
#include "helm_world.hpp"

namespace tf {
namespace {

TEST(HelmFields, TheBoundBoatReadsByNameAndANewWorldForgetsIt) {
    {
        test::HelmWorld hw(2);
        ASSERT_EQ(ButtonManager::rigiIgrpk, hw.body());
        Console console(*hw.world);
        EXPECT_EQ(console.execute("get ButtonManager.objIgrok").line, "\"Igrok\"");
        EXPECT_EQ(console.execute("get ButtonManager.transformIgrok").line, "\"Igrok\"");
        EXPECT_EQ(console.execute("get ButtonManager.rigiIgrpk").line, "true");
    }
    World next(WorldOptions{});  // no controller awakes in it
    EXPECT_FALSE(ButtonManager::objIgrok);
    EXPECT_FALSE(ButtonManager::transformIgrok);
    EXPECT_EQ(ButtonManager::rigiIgrpk, nullptr);
    EXPECT_EQ(Console(next).execute("get ButtonManager.rigiIgrpk").line, "false");
}

}  // namespace
}  // namespace tf
