// A temporary label removes itself after a lifetime of 15 to 27 s drawn at its creation,
// stretched by the time scale in force; while the game is paused it waits.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/world.hpp"
#include "fx/delete_lable.hpp"

namespace tf::test {
namespace {

GameObject& newLabel(World& w) {
    GameObject& o = w.create("label");
    o.add<DeleteLable>();
    return o;
}

TEST(DeleteLable, LifetimesAreDrawnFromFifteenToTwentySevenSeconds) {
    World world;
    float lo = 100, hi = 0;
    for (int i = 0; i < 400; ++i) {
        const float t = newLabel(world).get<DeleteLable>()->lifetime();
        EXPECT_GE(t, 15);
        EXPECT_LE(t, 27);
        lo = std::min(lo, t);
        hi = std::max(hi, t);
    }
    EXPECT_LT(lo, 15.5);
    EXPECT_GT(hi, 26.5);
}

struct LabelLife {
    double scale;     // the time scale while it lives
    double lastSeen;  // game seconds after its creation, in lifetimes: still there
    double goneBy;    // and gone
};

TEST(DeleteLable, GoesAfterItsLifetimeTimesTheTimeScale) {
    const LabelLife cases[] = {{1, 0.98, 1.02}, {10, 9.9, 10.1}, {55, 54.5, 55.5}};
    for (const LabelLife& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale));
        World world;
        GameObject& o = newLabel(world);
        ObjectRef ref(&o);
        const double life = o.get<DeleteLable>()->lifetime();
        world.setTimeScale(c.scale);
        world.advance(life * c.lastSeen);
        EXPECT_TRUE(ref);
        world.advance(life * (c.goneBy - c.lastSeen));
        EXPECT_FALSE(ref);
    }
}

TEST(DeleteLable, ARaisedTimeScaleLengthensALabelAlreadyShown) {
    World world;
    GameObject& o = newLabel(world);
    ObjectRef ref(&o);
    const double life = o.get<DeleteLable>()->lifetime();
    world.advance(life * 0.5);
    world.setTimeScale(10);
    world.advance(life * 9);  // 9.5 lifetimes since its creation: short of ten
    EXPECT_TRUE(ref);
    world.advance(life * 0.6);
    EXPECT_FALSE(ref);
}

TEST(DeleteLable, WaitsWhileTheGameIsPaused) {
    World world;
    GameObject& o = newLabel(world);
    ObjectRef ref(&o);
    const double life = o.get<DeleteLable>()->lifetime();
    world.advance(life * 0.5);
    world.setTimeScale(0);
    for (int i = 0; i < 120; ++i) world.step(1.0 / 60);
    EXPECT_TRUE(ref);
    world.setTimeScale(1);
    world.advance(life * 0.6);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace tf::test
