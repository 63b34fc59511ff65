// Euler conventions: the game's scripts read and write angles in degrees, applied roll (z),
// then pitch (x), then yaw (y), read back in [0, 360).
#include <gtest/gtest.h>

#include "engine/math.hpp"

namespace tf {
namespace {

void expectNear(const Vec3& a, const Vec3& b, double eps = 1e-9) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Euler, AxesTurnTheWayTheGameAssumes) {
    struct Case {
        Vec3 euler;
        Vec3 vector;
        Vec3 expected;
    } cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},  // positive yaw turns forward toward right
        {{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // positive pitch puts the nose down
        {{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}},   // positive roll tips up toward left
        {{0, 180, 0}, {0, 0, -1}, {0, 0, 1}},  // the boats' bow (-z) turned about
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        expectNear(quatFromEuler(c.euler) * c.vector, c.expected);
    }
}

TEST(Euler, RollIsAppliedFirstThenPitchThenYaw) {
    Vec3 e(30, 50, 70);
    Quat expected = angleAxis(50, {0, 1, 0}) * angleAxis(30, {1, 0, 0}) * angleAxis(70, {0, 0, 1});
    Vec3 v(0.3, -0.4, 0.8);
    expectNear(quatFromEuler(e) * v, expected * v);
}

TEST(Euler, ReadBackLiesInZeroTo360AndRoundTrips) {
    struct Case {
        Vec3 in;
        Vec3 out;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, -0.5}, {0, 0, 359.5}},  // a roll just past upright to one side
        {{-10, 370, 0}, {350, 10, 0}}, {{10, 200, 359.1}, {10, 200, 359.1}},
        {{45, 30, 20}, {45, 30, 20}},  {{300, 0, 40}, {300, 0, 40}},
    };
    for (const auto& c : cases) {
        Vec3 back = eulerFromQuat(quatFromEuler(c.in));
        SCOPED_TRACE(testing::Message() << back.x << "," << back.y << "," << back.z);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0);
            EXPECT_LT(back[i], 360.0);
        }
        expectNear(back, c.out, 1e-7);
    }
}

TEST(Euler, GimbalLockStillDescribesTheSameRotation) {
    for (double pitch : {90.0, -90.0}) {
        Quat q = quatFromEuler({pitch, 40, 25});
        Quat back = quatFromEuler(eulerFromQuat(q));
        for (Vec3 v : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)})
            expectNear(q * v, back * v, 1e-6);
    }
}

TEST(LookRotation, PointsForwardAndKeepsUp) {
    Quat q = lookRotation({1, 0, 1});
    expectNear(q * Vec3(0, 0, 1), glm::normalize(Vec3(1, 0, 1)));
    EXPECT_NEAR((q * Vec3(0, 1, 0)).y, 1.0, 1e-12);
    EXPECT_NEAR(eulerFromQuat(q).y, 45.0, 1e-9);
}

TEST(WrapDegrees, MapsIntoRange) {
    struct Case {
        double in, out;
    } cases[] = {{0, 0}, {360, 0}, {-1, 359}, {725, 5}, {-1e-18, 0}};
    for (auto c : cases) EXPECT_NEAR(wrapDegrees(c.in), c.out, 1e-9) << c.in;
}

}  // namespace
}  // namespace tf
