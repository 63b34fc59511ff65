// The hull: what each type publishes, the depth band, the push above the water, the righting
// dead bands, and the hand-over of exhaust, wake, diesel and electric motor.
#include <gtest/gtest.h>

#include "career/menu_script.hpp"
#include "engine/audio.hpp"
#include "helm_world.hpp"
#include "player/diesel_sound.hpp"

namespace tf::test {
namespace {

using BM = ButtonManager;

// One row for each boat type. gunMin and gunMax bound the shell count inclusively, so equal values
// pin it, as 0 and 0 do for boat 1, while 50 and 79 accept a count in that range.
struct PublishCase {
    int boat;
    float stand, periscope, motor, rotate;
    int torpedoes, mines, gunMin, gunMax;
};

class HullPublishes : public ::testing::TestWithParam<PublishCase> {};

// No step is run: placing the boat must be enough to fill the static state. Those statics outlive
// a world, so the rows use different figures for each type, and values left by the previous boat
// would show up as failures.
TEST_P(HullPublishes, ItsTypeIntoTheBoatState) {
    const PublishCase& c = GetParam();
    HelmWorld h(c.boat);
    EXPECT_EQ(MenuScript::numPlayerBoat, c.boat);
    EXPECT_FLOAT_EQ(BM::standDept, c.stand);
    // A boat just placed already aims for her own stand depth, so she holds the surface until an
    // order changes the target.
    EXPECT_FLOAT_EQ(BM::targetDept, c.stand);
    EXPECT_FLOAT_EQ(BM::perDept, c.periscope);
    EXPECT_FLOAT_EQ(BM::forceMotor, c.motor);
    EXPECT_FLOAT_EQ(BM::forceRotate, c.rotate);
    EXPECT_EQ(BM::numTorpedo, c.torpedoes);
    EXPECT_EQ(BM::numMine, c.mines);
    EXPECT_GE(BM::numGun, c.gunMin);
    EXPECT_LE(BM::numGun, c.gunMax);
    EXPECT_TRUE(BM::alive);
    EXPECT_FLOAT_EQ(BM::healtBody, 100);
    // The body must weigh what the type's constants say, because the depth push is judged as force
    // over mass.
    EXPECT_FLOAT_EQ(static_cast<float>(h.body()->mass()), h.hull()->constants().massSheep);
}

INSTANTIATE_TEST_SUITE_P(Types, HullPublishes,
                         ::testing::Values(PublishCase{1, -0.58f, -2.22f, 46, 80, 12, 0, 0, 0},
                                           PublishCase{2, -0.47f, -3.92f, 210, 300, 18, 0, 50, 79},
                                           PublishCase{3, -1.3f, -4.67f, 120, 255, 14, 0, 50, 79},
                                           PublishCase{4, -0.9f, -5.14f, 280, 800, 24, 50, 70,
                                                       89}));

struct DepthCase {
    const char* name;
    float target;
    double y;
    double expectAcceleration;  // along y, per unit of forceUp / mass
};

class DepthKeeping : public ::testing::TestWithParam<DepthCase> {};

// Measures the push as the vertical speed gained in a single step from rest, so the result reads
// directly as a multiple of forceUp.
TEST_P(DepthKeeping, BangBangOutsideTheBand) {
    const DepthCase& c = GetParam();
    HelmWorld h(2, Vec3(0, c.y, 0));
    h.steps(1);  // the loop copies the depth
    // Set only after the first step, because placing the boat resets the target to the stand
    // depth.
    BM::targetDept = c.target;
    // The first step has already pushed the boat towards the stand depth; without clearing that
    // motion the second step's gain could not be read alone.
    h.body()->setVelocity(Vec3(0));
    h.body()->setAngularVelocity(Vec3(0));
    h.steps(1);
    // Speed gained in one fixed step under a single forceUp. Dividing by it turns the velocity
    // into 1, -1, 0 or -12, whatever the mass.
    const double unit = h.hull()->forceUp / h.body()->mass() * Clock::kFixedDeltaTime;
    EXPECT_NEAR(h.body()->velocity().y / unit, c.expectAcceleration, 0.05);
}

// An error of 0.05 from the target gives no push and 0.2 gives a full one, so the edge of the band
// lies between. Above the water the push is still single at 0.1 and twelvefold at 0.2.
INSTANTIATE_TEST_SUITE_P(
    Band, DepthKeeping,
    ::testing::Values(DepthCase{"insideBandBelow", -10, -10.05, 0},
                      DepthCase{"insideBandAbove", -10, -9.95, 0},
                      DepthCase{"tooDeepRises", -10, -10.2, 1},
                      DepthCase{"tooShallowSinks", -10, -9.8, -1},
                      DepthCase{"justPlacedAboveTheWaterTwelveFold", -0.47f, 0.2, -12},
                      DepthCase{"justAtTheSurfaceNormalPush", -0.47f, 0.1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

struct TrimCase {
    const char* name;
    Vec3 euler;       // pitch, yaw, roll of the hull
    int expectPitch;  // sign of the righting about the hull's x axis
    int expectRoll;   // ... and its z axis
};

class Righting : public ::testing::TestWithParam<TrimCase> {};

// Starts at the stand depth with no spin, so the turning found after one step comes from the
// righting alone.
TEST_P(Righting, OnlyOutsideTheDeadBands) {
    const TrimCase& c = GetParam();
    HelmWorld h(2, Vec3(0, -0.47, 0));
    h.boat->setEulerAngles(c.euler);
    // The body is moved to the object's new pose so that the physics step starts from the tilt
    // under test.
    h.body()->teleport(h.boat->position(), h.boat->rotation());
    h.body()->setAngularVelocity(Vec3(0));
    h.steps(1);
    // Taken in the boat's own axes: at a yaw of 180 the world's x and z point the opposite way,
    // and both signs would come out reversed.
    const Vec3 w = h.boat->inverseTransformDirection(h.body()->angularVelocity());
    // Spin under 1e-7 counts as none, so rounding noise does not pass for a righting push.
    auto sign = [](double v) { return std::abs(v) < 1e-7 ? 0 : (v > 0 ? 1 : -1); };
    EXPECT_EQ(sign(w.x), c.expectPitch);
    EXPECT_EQ(sign(w.z), c.expectRoll);
}

// Angles near 360 are small negative ones: 359.5 is a roll of -0.5 and is left alone, 359.1 is
// -0.9 and is pushed back positively. On the other side 0.7 is still tolerated and 2 is not.
INSTANTIATE_TEST_SUITE_P(DeadBands, Righting,
                         ::testing::Values(TrimCase{"level", {0, 180, 0}, 0, 0},
                                           TrimCase{"rollInsideRightBand", {0, 180, 359.5}, 0, 0},
                                           TrimCase{"rollOutsideRightBand", {0, 180, 359.1}, 0, 1},
                                           TrimCase{"rollInsideLeftBand", {0, 180, 0.7}, 0, 0},
                                           TrimCase{"rollOutsideLeftBand", {0, 180, 2}, 0, -1},
                                           TrimCase{"pitchBowDown", {2, 180, 0}, -1, 0},
                                           TrimCase{"pitchBowUp", {358, 180, 0}, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HullHandOver, BelowTheCutOffSmokeAndWakeGoAndTheMotorTakesOver) {
    HelmWorld h(2, Vec3(0, -0.47, 0));
    // The electric motor needs charge to sound once the boat is under.
    BM::ElectricLvl = 100;
    h.world->advance(12);
    auto* diesel = h.boat->find("Diesel")->get<DieselSound>();
    ASSERT_NE(diesel, nullptr);
    EXPECT_FLOAT_EQ(diesel->source()->volume(), 0.5f);  // Dolphin at full diesel
    EXPECT_FALSE(h.hull()->exhaustHidden());

    BM::targetDept = -3;
    h.world->advance(60);
    // Stops the test if the dive fell short, since the checks below mean nothing above the
    // cut-off.
    ASSERT_LT(BM::currentDept, -2.5f);
    EXPECT_TRUE(h.hull()->exhaustHidden());
    EXPECT_TRUE(h.hull()->wakeHidden());
    EXPECT_FALSE(h.boat->find("fogTube")->activeSelf());
    EXPECT_FLOAT_EQ(diesel->source()->volume(), 0);
    EXPECT_FALSE(diesel->source()->isPlaying());
    EXPECT_TRUE(h.hull()->motorSound()->isPlaying());
    EXPECT_NEAR(h.hull()->motorSound()->volume(), 0.4f, 1e-5);

    BM::targetDept = BM::standDept;
    h.world->advance(80);
    ASSERT_GT(BM::currentDept, -1.0f);
    EXPECT_FALSE(h.hull()->exhaustHidden());
    EXPECT_FALSE(h.hull()->wakeHidden());
    EXPECT_FALSE(h.hull()->motorSound()->isPlaying());
    // Asks only that the diesel is clearly back, not that it has regained the full 0.5.
    EXPECT_GT(diesel->source()->volume(), 0.3f);
}

// The foam is thrown up by the screws: none at rest (at the berth it once heaped up at the
// boat's centre and stood out of the casing aft of the tower as a white glow), a trail from
// the stern when under way.
class HullWake : public ::testing::TestWithParam<int> {};

TEST_P(HullWake, NoneAtRestATrailFromTheSternUnderWay) {
    const BoatClass& c = boatClass(GetParam());
    HelmWorld h(GetParam(), Vec3(0, c.hull.standartDept, 0));
    BM::ElectricLvl = 100;
    auto* foam = h.boat->find("sledWater")->getInChildren<ParticleEmitter>();
    ASSERT_NE(foam, nullptr);
    h.world->advance(30);
    // The wake is not hidden here, so the zero count below must come from the boat lying still.
    EXPECT_FALSE(h.hull()->wakeHidden());
    EXPECT_EQ(foam->particleCount(), 0) << "a boat at rest leaves a wake";

    ASSERT_TRUE(h.world->keys().press("6", h.world->ui()));
    h.world->advance(60);
    ASSERT_GT(BM::speedSheep, 0.1f);
    EXPECT_GT(foam->particleCount(), 5);
    // The boat's z axis grows towards the stern, so foam behind the tower has a larger z than the
    // tower's after end.
    const double aftOfTower = c.model.towerZ + c.model.towerLength;
    for (const Particle& p : foam->particles())
        EXPECT_GT(h.boat->inverseTransformPoint(p.position).z, aftOfTower)
            << "foam forward of the stern quarter";
}

INSTANTIATE_TEST_SUITE_P(Boats, HullWake, ::testing::Values(1, 2, 3, 4));

TEST(HullHandOver, AnEmptyBatteryKeepsTheMotorSilentUnderWater) {
    HelmWorld h(2, Vec3(0, -3, 0));
    BM::ElectricLvl = 0;
    // Placing her set the target to the stand depth; left so, she would climb towards the surface,
    // where the motor is silent whatever the charge.
    BM::targetDept = -3;
    h.world->advance(5);
    EXPECT_FALSE(h.hull()->motorSound()->isPlaying());
}

struct DieselCase {
    int boat;
    float depth;
    float speed;
    bool expectRunning;
    float expectPitch;
};

class DieselPitch : public ::testing::TestWithParam<DieselCase> {};

// Depth and speed are written straight into the static state and only the diesel's update is
// called, because a world step would copy the real depth over the case's value.
TEST_P(DieselPitch, RunsAboveTheCutOffWithPitchFromSpeed) {
    const DieselCase& c = GetParam();
    HelmWorld h(c.boat);
    auto* diesel = h.boat->find("Diesel")->get<DieselSound>();
    ButtonManager::currentDept = c.depth;
    ButtonManager::speedSheep = c.speed;
    diesel->update();
    EXPECT_EQ(diesel->source()->isPlaying(), c.expectRunning);
    EXPECT_FLOAT_EQ(diesel->source()->pitch(), c.expectPitch);
}

// Cut-off and pitch both depend on the type: boat 1 is silent at -0.9 while boat 4 still runs at
// -1.85, and a speed of 0.2 gives pitch 1 on boat 1 but 0.6 on boat 2. The silent row still
// expects 0.7, so the pitch is set even when the engine is off.
INSTANTIATE_TEST_SUITE_P(Boats, DieselPitch,
                         ::testing::Values(DieselCase{1, -0.5f, 0.2f, true, 1},
                                           DieselCase{2, -0.5f, 0.2f, true, 0.6f},
                                           DieselCase{1, -0.9f, 0.1f, false, 0.7f},
                                           DieselCase{4, -1.85f, 0.1f, true, 0.4f}));

}  // namespace
}  // namespace tf::test
