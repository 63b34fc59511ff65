// An emitter that lays particles by the distance it moves: nothing at rest, an even trail
// along the way it went, nothing for a jump or for the way it went while stopped or hidden.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene.hpp"
#include "engine/world.hpp"

namespace tf::test {
namespace {

constexpr double kFrame = 1.0 / 60;

struct TrailWorld {
    World w;
    GameObject* o = nullptr;
    ParticleEmitter* e = nullptr;
    TrailWorld() {
        o = &w.create("trail");
        e = &o->add<ParticleEmitter>();
        e->rate = 0;
        e->ratePerDistance = 4;
        e->lifetime = 100;
        e->lifetimeSpread = 0;
        e->speed = 0;
        e->speedSpread = 0;
    }
    // Moves the emitter along x at `speed` units a second for `seconds`.
    void run(double speed, double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            o->setPosition(o->position() + Vec3(speed * kFrame, 0, 0));
            w.step(kFrame);
        }
    }
};

TEST(ParticleTrail, NothingAtRestAnEvenTrailWhileMoving) {
    TrailWorld t;
    t.run(0, 3);
    EXPECT_EQ(t.e->particleCount(), 0) << "an emitter at rest laid a trail";

    t.run(0.5, 4);  // two units
    EXPECT_NEAR(t.e->particleCount(), 8, 1);
    // Spread along the way it came, not heaped where it stands.
    double lo = 1e9, hi = -1e9;
    for (const Particle& p : t.e->particles()) {
        lo = std::min(lo, p.position.x);
        hi = std::max(hi, p.position.x);
    }
    EXPECT_LT(lo, 0.4);
    EXPECT_GT(hi, 1.6);
    EXPECT_LE(hi, 2.0 + 1e-9);

    // A fast move within one step still spreads its particles along the stretch.
    const double x0 = t.o->position().x;
    const int before = t.e->particleCount();
    t.o->setPosition(t.o->position() + Vec3(3, 0, 0));
    t.w.step(kFrame);
    EXPECT_NEAR(t.e->particleCount() - before, 12, 1);
    double nearest = 1e9;
    for (std::size_t i = static_cast<std::size_t>(before); i < t.e->particles().size(); ++i)
        nearest = std::min(nearest, t.e->particles()[i].position.x - x0);
    EXPECT_LT(nearest, 0.5);
}

TEST(ParticleTrail, AJumpAStoppedStretchOrAHiddenStretchLaysNone) {
    TrailWorld t;
    t.w.step(kFrame);
    t.o->setPosition(Vec3(50, 0, 0));  // further than one step's trail: a jump
    t.w.step(kFrame);
    EXPECT_EQ(t.e->particleCount(), 0);

    t.e->stop();
    t.run(0.5, 2);
    t.e->play();
    t.w.step(kFrame);
    EXPECT_EQ(t.e->particleCount(), 0) << "the way it went while stopped laid a trail";

    t.o->setActive(false);
    t.run(0.5, 2);
    t.o->setActive(true);
    t.w.step(kFrame);
    EXPECT_EQ(t.e->particleCount(), 0) << "the way it went while hidden laid a trail";

    t.run(0.5, 1);
    EXPECT_NEAR(t.e->particleCount(), 2, 1);
}

TEST(ParticleTrail, SpawnsAroundItsOffsetTurnedWithIt) {
    TrailWorld t;
    t.e->emitterOffset = {0, 0, 2};
    t.o->setRotation(quatFromEuler({0, 90, 0}));  // its +z now points along world +x
    t.w.step(kFrame);
    t.run(0.5, 1);
    ASSERT_GT(t.e->particleCount(), 0);
    for (const Particle& p : t.e->particles()) {
        EXPECT_GT(p.position.x, 2 - 1e-6);
        EXPECT_NEAR(p.position.z, 0, 1e-6);
    }
}

}  // namespace
}  // namespace tf::test
