// The aircraft in flight: its two types, when it notices the boat, how far it sees her by her
// depth, the pass and the attack run, the dive and the pull-out, the gun, the damage it takes,
// the crashes, the ditching, the leaving and the map symbol.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "air_world.hpp"
#include "career/menu_script_fields.hpp"
#include "map/map_way_fields.hpp"

namespace tf {
namespace {

// GoogleTest builds a new fixture for each test, so w starts at time zero with no boat. Tests
// whose cases would disturb one another build a further AirWorld per case instead.
struct Aircraft : ::testing::Test {
    test::AirWorld w;

    // An aircraft `distance` north of the boat at `height`, flying on `yaw`, past its first
    // 3 s in which it takes no notice of her.
    AirMove& ready(const char* templ, double distance, double height, double yaw,
                   const char* name = nullptr) {
        // An empty name keeps the one the template gave. 151 steps of 0.02 s are 3.02 s, just past
        // the quiet time; the aircraft has flown on by then, so it is put back where the caller
        // asked.
        AirMove* a = w.aircraft(templ, {0, height, distance}, yaw, name ? name : "");
        EXPECT_NE(a, nullptr);
        w.steps(151);
        EXPECT_TRUE(a->nd);
        place(*a, {0, height, distance}, yaw);
        return *a;
    }
    // Also replaces the speed and spin left over from earlier steps: 13 along the nose, no
    // rotation. The pose must be set first, because forward() is read from it.
    void place(AirMove& a, Vec3 at, double yaw, double pitch = 0) {
        a.gameObject().setPositionAndRotation(at, quatFromEuler({pitch, yaw, 0}));
        if (auto* rb = a.gameObject().get<RigidBody>()) {
            rb->setVelocity(a.gameObject().forward() * 13.0);
            rb->setAngularVelocity(Vec3(0));
        }
    }
    int clones(const std::string& name) const {
        int n = 0;
        w.world->forEachActive([&](GameObject& o) { n += o.name() == name; });
        return n;
    }
};

// Fixed settings are compared exactly, drawn ones only against their ranges. The lowest heights
// checked here, 12 and 13, are the limits that the pull-out test works around.
TEST_F(Aircraft, TheScoutFromItsOwnTemplateTurnsPitchesAndRollsHarder) {
    w.boat();
    struct Case {
        const char* templ;
        bool second;
        float forceLR, forceX, forceRotate, heightDeltMin, forceMotorCurrent;
    };
    const Case cases[] = {{"PrefAir", false, 2, 15, 10, 12, 350},
                          {"Prefkestrel", true, 3, 20, 14, 13, 330}};
    for (const Case& c : cases) {
        GameObject* o =
            w.world->instantiate(content::sceneTemplate(c.templ), {0, 35, 500}, Quat(1, 0, 0, 0));
        ASSERT_NE(o, nullptr);
        w.steps(1);
        auto* a = o->get<AirMove>();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(o->tag(), "Air");
        EXPECT_EQ(a->secondType(), c.second) << c.templ;
        EXPECT_FLOAT_EQ(a->forceLR, c.forceLR) << c.templ;
        EXPECT_FLOAT_EQ(a->forceX, c.forceX) << c.templ;
        EXPECT_FLOAT_EQ(a->currentForceX, c.forceX) << c.templ;
        EXPECT_FLOAT_EQ(a->forceRotate, c.forceRotate) << c.templ;
        EXPECT_FLOAT_EQ(a->heightDeltMin, c.heightDeltMin) << c.templ;
        EXPECT_FLOAT_EQ(a->forceMotorCurrent, c.forceMotorCurrent) << c.templ;
        // The draws at creation, within their ranges.
        EXPECT_GE(a->forceUp, 70);
        EXPECT_LE(a->forceUp, 200);
        EXPECT_GE(a->passDistance, 280);
        EXPECT_LE(a->passDistance, 310);
        EXPECT_GE(a->distance_detection, 800);
        EXPECT_LE(a->distance_detection, 1300);
        EXPECT_GE(a->targetDeptRs, 25);
        EXPECT_LE(a->targetDeptRs, 35);
        auto* rb = o->get<RigidBody>();
        EXPECT_DOUBLE_EQ(rb->mass(), 200);
        EXPECT_NEAR(rb->drag(), 0.15, 1e-6);
        EXPECT_NEAR(rb->angularDrag(), 0.2, 1e-6);
        EXPECT_FALSE(rb->useGravity());
        EXPECT_FALSE(a->firing());
        // Removed before the next template is tried, so the two types never fly together.
        w.world->destroy(o);
        w.steps(1);
    }
}

// 149 steps are 2.98 s, still inside the quiet time; three more make 3.04 s. The margin on both
// sides keeps the test from hanging on the exact step at which the three seconds are reached.
TEST_F(Aircraft, ItTakesNoNoticeOfTheBoatForThreeSeconds) {
    w.boat();
    AirMove* a = w.aircraft("PrefAir", {0, 35, 100}, 180);
    w.steps(149);
    EXPECT_FALSE(a->nd);
    EXPECT_EQ(a->range, 1);
    w.steps(3);
    EXPECT_TRUE(a->nd);
    EXPECT_GT(a->distPlayer, 50);
}

// With no boat in the world there is nothing to hunt, so this shows plain cruising. Yaw 90 points
// the nose along +x.
TEST_F(Aircraft, ItFliesOnItsEngineAndTurnsItsPropeller) {
    AirMove* a = w.aircraft("PrefAir", {0, 35, 0}, 90);
    GameObject* prop = a->vint.get();
    ASSERT_NE(prop, nullptr);
    w.steps(1);
    const Quat before = prop->localRotation();
    w.steps(50);  // one second
    // Multiplying by the inverse of the earlier rotation takes out the starting pose and leaves
    // the turn made in that second, about 80 degrees.
    const double turned = glm::degrees(glm::angle(glm::inverse(before) * prop->localRotation()));
    EXPECT_NEAR(turned, 80, 0.5);
    w.steps(500);
    const Vec3 p = a->gameObject().position();
    EXPECT_GT(p.x, 50) << "flying east, along its nose";
    EXPECT_NEAR(p.y, 35, 8) << "held near its height with no boat to hunt";
}

// Each depth limit belongs to the deeper band. At -2.9 the full 1000 holds and 900 is still seen;
// at exactly -3 the reach is 500, so 450 is seen and 550 is not; at exactly -5 it is 250; at -15
// it still is, and at exactly -16 even 30 is too far. A world per case is needed, since an
// aircraft in range 3 doesn't come back from it.
TEST_F(Aircraft, ABoatDeepEnoughIsLostAndTheAircraftLeavesForGood) {
    struct Case {
        float boatHeight;
        double distance;
        bool leaves;
    };
    // A surface range of 1000: half is 500, a quarter 250, and deeper than 16 only 1.
    const Case cases[] = {{0, 900, false},   {-2.9f, 900, false}, {-3, 450, false},
                          {-3, 550, true},   {-5, 240, false},    {-5, 260, true},
                          {-15, 240, false}, {-16, 30, true},     {-20, 5, true}};
    for (const Case& c : cases) {
        test::AirWorld fresh;
        fresh.boat();
        AirMove* a = fresh.aircraft("PrefAir", {0, 35, c.distance}, 0);
        fresh.steps(151);
        // Flight during the quiet time has changed the distance, and the detection range was drawn
        // at creation. Both are overwritten so that the case's numbers hold exactly.
        a->gameObject().setPosition({0, 35, c.distance});
        a->distance_detection = 1000;
        // Static, so it outlives the world; the AirWorld constructor sets it back to 0 for the
        // next case.
        ButtonManagerFields::currentDept = c.boatHeight;
        fresh.steps(1);
        EXPECT_EQ(a->range == 3, c.leaves) << "boat at " << c.boatHeight << ", " << c.distance;
        if (!c.leaves) continue;
        // Seen again, it still leaves.
        ButtonManagerFields::currentDept = 0;
        fresh.steps(50);
        EXPECT_EQ(a->range, 3);
        EXPECT_FLOAT_EQ(a->forceRotateCurent, 0) << "straight away";
    }
}

// The boat at -20 is out of sight at once, which sends the aircraft off northward from 2390. It is
// followed through an ObjectRef, which turns false on removal; the plain reference a must not be
// used after that.
TEST_F(Aircraft, ALeavingAircraftIsRemovedBeyondTwentyFourHundred) {
    w.boat();
    AirMove& a = ready("PrefAir", 2390, 35, 0);
    ButtonManagerFields::currentDept = -20;
    ObjectRef ref(&a.gameObject());
    w.steps(1);
    EXPECT_EQ(a.range, 3);
    // runFor stops as soon as the callback returns false: here on reaching 2399 or on removal,
    // whichever comes first. The assertion after it tells the two apart. The second run then waits
    // for the removal itself.
    w.runFor(60, [&] { return ref && ref->position().z < 2399; });
    ASSERT_TRUE(ref) << "still there at " << 2399;
    w.runFor(30, [&] { return ref.get() != nullptr; });
    EXPECT_FALSE(ref) << "removed once beyond 2400";
}

// The pass distance is drawn between 280 and 310, so it is fixed at 300 to put 200 and 301 clearly
// on either side. Entering the run takes two steps: the first sets range to 2 and leaves
// premRange2 true, the second begins the run and clears it.
TEST_F(Aircraft, BeyondThePassDistanceItTurnsIntoAnAttackRun) {
    w.boat();
    AirMove& a = ready("PrefAir", 200, 35, 0);
    a.passDistance = 300;
    w.steps(1);
    EXPECT_EQ(a.range, 1) << "inside the pass distance it cruises on";
    place(a, {0, 35, 301}, 0);
    w.steps(1);
    EXPECT_EQ(a.range, 2);
    EXPECT_TRUE(a.premRange2) << "the run begins with the next step";
    w.steps(1);
    EXPECT_FALSE(a.premRange2);
}

// Two steps are needed first, one to enter range 2 and one to begin the run. Moving its start time
// back by 120 s then stands for two minutes of flight. Afterwards premRange2 is true again, ready
// for another run, and a turn between -3 and 3 has been drawn.
TEST_F(Aircraft, AnAttackRunEndsAfterTwoMinutes) {
    w.boat();
    AirMove& a = ready("PrefAir", 320, 35, 180);
    a.passDistance = 300;
    w.steps(2);
    ASSERT_EQ(a.range, 2);
    a.upMode = true;  // climbing: no dive, no turn
    a.timeStartRange2 -= 120;
    w.steps(1);
    EXPECT_EQ(a.range, 1);
    EXPECT_TRUE(a.premRange2);
    EXPECT_GE(a.forceRotateCurent, -3);
    EXPECT_LE(a.forceRotateCurent, 3);
    EXPECT_FALSE(a.firing());
}

// The boat lies due south, so a yaw of 180 points straight at her and whatever is added to it is
// the angle off the nose. 6.8 and 7.2 enclose the limit.
TEST_F(Aircraft, TheGunFiresOnlyWithinSevenDegreesOfTheNose) {
    w.boat({0, 35, 0});  // level with it: the angle is all in the heading
    struct Case {
        double offNose;
        bool fires;
    };
    const Case cases[] = {{0, true}, {6.8, true}, {7.2, false}, {15, false}, {90, false}};
    AirMove& a = ready("PrefAir", 320, 35, 180);
    for (const Case& c : cases) {
        // State and pose are set again for each case, because the step before may have changed the
        // range and has moved the aircraft.
        a.range = 2;
        a.upMode = true;  // holds its heading: no turn toward her this step
        place(a, {0, 35, 320}, 180 + c.offNose);
        w.steps(1);
        EXPECT_NEAR(AirMove::angle, c.offNose, 0.3);
        EXPECT_EQ(a.firing(), c.fires) << c.offNose << " degrees off the nose";
    }
}

// Distance and angle must both be within their limits: 340 at 21 degrees fails on the angle alone,
// 360 head on fails on the distance alone.
TEST_F(Aircraft, TheDiveStartsWithinThreeHundredFiftyAndTwentyDegrees) {
    w.boat();
    struct Case {
        double distance, offNose;
        bool dives;
    };
    const Case cases[] = {{340, 0, true}, {340, 19, true}, {340, 21, false}, {360, 0, false}};
    AirMove& a = ready("PrefAir", 340, 30, 180);
    for (const Case& c : cases) {
        a.range = 2;
        a.upMode = false;
        // The wanted height equals the actual one, so without a dive the target pitch is the plain
        // cruising value of -2.
        a.targetDeptRs = 30;
        place(a, {0, 30, c.distance}, 180 + c.offNose);
        w.steps(1);
        // The slope down to the boat at sea level, plus 2 degrees. From 30 up and 340 away,
        // atan(30 / 340) is about 5.04 degrees, so the target is about -7.04.
        const float dive = -static_cast<float>(glm::degrees(std::atan(30 / c.distance))) - 2;
        if (c.dives)
            EXPECT_NEAR(a.targetAngleX, dive, 0.3) << c.distance << " " << c.offNose;
        else
            EXPECT_FLOAT_EQ(a.targetAngleX, -2) << "cruising at its height";
    }
}

// Heights lie 0.1 either side of each type's limit: 12 for PrefAir, 13 for the scout. A pull-out
// ends the run in the same step, going back to range 1 with the gun silent, a new cruising height
// and a turn of at most 2 either way.
TEST_F(Aircraft, ItPullsOutBelowItsLowestHeightTheScoutHigher) {
    w.boat();
    struct Case {
        const char* templ;
        const char* name;
        double height;
        bool pullsOut;
    };
    const Case cases[] = {{"PrefAir", nullptr, 12.1, false},
                          {"PrefAir", nullptr, 11.9, true},
                          {"Prefkestrel", "Prefkestrel(Clone)", 13.1, false},
                          {"Prefkestrel", "Prefkestrel(Clone)", 12.9, true}};
    for (const Case& c : cases) {
        AirMove& a = ready(c.templ, 200, c.height, 180, c.name);
        // Set by hand, because a pull-out is wanted from a run that isn't already climbing,
        // whatever the aircraft did in its first three seconds.
        a.range = 2;
        a.upMode = false;
        w.steps(1);
        EXPECT_EQ(a.upMode, c.pullsOut) << c.templ << " at " << c.height;
        EXPECT_EQ(a.range, c.pullsOut ? 1 : 2);
        if (c.pullsOut) {
            EXPECT_FALSE(a.firing());
            EXPECT_GE(a.targetDeptRs, 25);
            EXPECT_LE(a.targetDeptRs, 35);
            EXPECT_GE(a.forceRotateCurent, -2);
            EXPECT_LE(a.forceRotateCurent, 2);
        }
        w.world->destroy(&a.gameObject());
        w.steps(1);
    }
}

// The three deltas are zeroed so that the losses are the bare ones: 80 is twice 40, 18 twice 9,
// and the torpedo's 2500 counts once. Hits add up over the cases, so the loss is taken from the
// health just before each. The torpedo comes last as it takes far more than the aircraft has.
TEST_F(Aircraft, ShellsAndBulletsCountTwiceTorpedoesOnce) {
    MenuScriptFields::deltaTorp = 0;
    MenuScriptFields::deltaShell = 0;
    MenuScriptFields::deltaMashGun = 0;
    struct Case {
        const char* tag;
        float lost;
    };
    const Case cases[] = {
        {"Gun", 80}, {"MashGun", 18}, {"Bomb", 0}, {"Finish", 0}, {"Torpeda", 2500}};
    AirMove* a = w.aircraft("PrefAir", {0, 35, 0}, 0);
    w.steps(1);
    for (const Case& c : cases) {
        const float before = a->health;
        Collision hit;
        hit.tag = c.tag;
        a->onCollisionEnter(hit);
        EXPECT_FLOAT_EQ(before - a->health, c.lost) << c.tag;
        // Smoke grows as health falls. From 250 it starts at 0; the shell leaves 170 and gives 500
        // - 340 = 160, the bullet leaves 152 and gives 196.
        EXPECT_EQ(a->smokeParticleLimit(), std::max(0, static_cast<int>(500 - 2 * a->health)));
    }
}

// Of 250 health, 13 bullets leave 16, so the smoke limit is 500 - 32 = 468. The 14th takes it to
// -2: the kill is credited, the nose goes down and the limit passes 500. Five more hits on the
// falling aircraft must not raise the count.
TEST_F(Aircraft, AKillIsCreditedOnceWithFullSmokeAndANoseDown) {
    MenuScriptFields::deltaMashGun = 0;
    AirMove* a = w.aircraft("PrefAir", {0, 35, 0}, 0);
    w.steps(1);
    Collision bullet;
    bullet.tag = "MashGun";
    for (int i = 0; i < 13; ++i) a->onCollisionEnter(bullet);  // 13 x 18 = 234
    EXPECT_FALSE(a->demageAirPl);
    EXPECT_EQ(a->smokeParticleLimit(), 468);
    a->onCollisionEnter(bullet);
    EXPECT_TRUE(a->demageAirPl);
    EXPECT_EQ(MenuScriptFields::airDemage, 1);
    EXPECT_FLOAT_EQ(a->targetAngleX, -15);
    EXPECT_GE(a->smokeParticleLimit(), 500) << "full smoke";
    for (int i = 0; i < 5; ++i) a->onCollisionEnter(bullet);
    EXPECT_EQ(MenuScriptFields::airDemage, 1) << "shot down once";
}

// All four tags break the aircraft up, but hitting terrain doesn't set demageAirPl, so that flag
// can't stand for a crash in general. The repeated touch must not leave a second wreck.
TEST_F(Aircraft, CrashesBreakItUpAndOnlyShotsAreCredited) {
    struct Case {
        const char* tag;
        bool doneFor;
    };
    const Case cases[] = {{"Terrain", false}, {"Player", true}, {"Enemy", true}, {"Enemy2", true}};
    for (const Case& c : cases) {
        test::AirWorld fresh;
        GameObject* o = fresh.world->instantiate(content::sceneTemplate("PrefAir"), {0, 35, 0},
                                                 Quat(1, 0, 0, 0));
        fresh.steps(1);
        auto* a = o->get<AirMove>();
        ObjectRef ref(o);
        Collision hit;
        hit.tag = c.tag;
        a->onCollisionEnter(hit);
        a->onCollisionEnter(hit);  // a second touch in the same breaking up
        EXPECT_EQ(a->demageAirPl, c.doneFor) << c.tag;
        int crashes = 0;
        fresh.world->forEachActive(
            [&](GameObject& g) { crashes += g.name() == "prefAirCrash(Clone)"; });
        EXPECT_EQ(crashes, 1) << c.tag;
        // Five steps are 0.1 s, before the removal; ten more make 0.3 s, after it.
        fresh.steps(5);
        EXPECT_TRUE(ref) << "gone 0.2 s later";
        fresh.steps(10);
        EXPECT_FALSE(ref) << c.tag;
        EXPECT_EQ(MenuScriptFields::airDemage, 0) << "a crash is never a kill";
    }
}

// Placed half a unit above the sea, it must ditch within one step: engine and propeller stop,
// gravity takes over and drag rises ninetyfold to 13.5, while smoke and fogOnTube go out.
// premFsplesk turning false marks the splash as made.
TEST_F(Aircraft, ItMeetsTheSeaOnceAndGoesThirtySecondsLater) {
    w.boat();
    AirMove& a = ready("PrefAir", 200, 35, 180);
    auto* rb = a.gameObject().get<RigidBody>();
    ObjectRef ref(&a.gameObject());
    EXPECT_FALSE(rb->useGravity()) << "its wings carry it";
    place(a, {0, 0.5, 200}, 180, 20);
    w.steps(1);
    EXPECT_TRUE(a.demageAirPl);
    EXPECT_FALSE(a.premFsplesk);
    EXPECT_TRUE(rb->useGravity());
    EXPECT_FLOAT_EQ(a.forceMotorCurrent, 0);
    EXPECT_NEAR(rb->drag(), 0.15 * 90, 1e-4);
    EXPECT_FALSE(a.vint->activeSelf());
    EXPECT_FALSE(a.fogOnTube->activeSelf());
    EXPECT_EQ(a.smokeParticleLimit(), 0);
    EXPECT_EQ(MenuScriptFields::airDemage, 0) << "ditching is no kill";
    int most = 0;
    w.runFor(9, [&] {
        most = std::max(most, clones("vspleskBig(Clone)"));
        return true;
    });
    EXPECT_EQ(most, 1) << "one splash however long it lies in the sea";
    // With the 9 s above and the first step this comes to about 29.5 s, so it must still be there;
    // one more second passes the 30.
    w.runFor(20.5, [&] { return ref.get() != nullptr; });
    EXPECT_TRUE(ref);
    w.runFor(1, [&] { return ref.get() != nullptr; });
    EXPECT_FALSE(ref);
}

// The two cases differ in the trigger flag alone. The same box ahead must cause a climb, with a
// target pitch of 10, when solid and be ignored when it is a trigger.
TEST_F(Aircraft, ItClimbsOverWhatItsFeelersTouchButNotOverTriggersOrItself) {
    w.boat({0, 0, -700});
    struct Case {
        bool trigger;
        bool climbs;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        test::AirWorld fresh;
        fresh.boat({0, 0, -700});
        AirMove* a = fresh.aircraft("PrefAir", {0, 30, 0}, 0);
        fresh.steps(151);
        // Put back before the cliff is made, so the cliff stands 50 ahead and can't have been met
        // during the first three seconds.
        a->gameObject().setPosition({0, 30, 0});
        GameObject& cliff = fresh.world->create("cliff");
        cliff.setTag("Terrain");
        cliff.setPosition({0, 30, 50});
        auto& col = cliff.add<Collider>(Collider::box({40, 40, 4}));
        col.setTrigger(c.trigger);
        fresh.steps(1);
        EXPECT_EQ(a->terrainAhead || a->terrainAhead2, c.climbs) << "trigger " << c.trigger;
        EXPECT_EQ(a->targetAngleX == 10, c.climbs);
    }
    // In open air nothing is ahead, its own wings included.
    AirMove* a = w.aircraft("PrefAir", {0, 30, 0}, 0);
    // Latched over all steps, so a touch lasting a single step in the 20 s still fails the test.
    bool touched = false;
    w.runFor(20, [&] {
        touched = touched || a->terrainAhead || a->terrainAhead2;
        return true;
    });
    EXPECT_FALSE(touched);
}

// The symbol follows the static mapMode flag when the world steps, hence a step after each change.
// The last change also leaves the flag off for later tests.
TEST_F(Aircraft, ItsSymbolShowsOnlyWhileTheMapIsOpen) {
    AirMove* a = w.aircraft("PrefAir", {0, 35, 0}, 0);
    GameObject* icon = a->imageAir.get();
    ASSERT_NE(icon, nullptr);
    w.steps(1);
    EXPECT_FALSE(icon->activeInHierarchy());
    MapWayFields::mapMode = true;
    w.steps(1);
    EXPECT_TRUE(icon->activeInHierarchy());
    MapWayFields::mapMode = false;
    w.steps(1);
    EXPECT_FALSE(icon->activeInHierarchy());
}

// A whole hunt with nothing set by hand: approach, runs and dives must work together to bring
// hits. It ends at the third bullet, when the aircraft is removed, or after 240 simulated seconds.
TEST_F(Aircraft, ItsGunsBulletsReachASurfacedBoatAsTheAircraftsParticles) {
    auto& hits = w.boat();
    AirMove* a = w.aircraft("PrefAir", {0, 35, 700}, 180);
    ObjectRef ref(&a->gameObject());
    w.runFor(240, [&] { return hits.particles < 3 && ref; });
    EXPECT_GE(hits.particles, 3) << "hit by its diving attacks";
    // Guards front(), which must not be called on an empty vector.
    ASSERT_FALSE(hits.emitterTags.empty());
    EXPECT_EQ(hits.emitterTags.front(), "Air");
}

}  // namespace
}  // namespace tf

namespace tf {
namespace {

// The turn an aircraft takes away from the boat is a whole number drawn with both ends in:
// -2 to 2 at a pull-out, -3 to 3 when an attack run has lasted two minutes; either way as
// often to the right as to the left.
TEST(AircraftTurnsAway, BothEndsOfEachRangeComeUp) {
    // One draw of each kind per seed. With 80 draws from seven values, one given value stays away
    // with a chance of about 4 in a million, and fixed seeds make the result repeatable. Comparing
    // whole sets catches a missing end as well as a value outside the range.
    std::set<int> pullOut, runOver;
    for (std::uint64_t seed = 1; seed <= 80; ++seed) {
        test::AirWorld w(seed);
        w.boat();
        // A height of 11 is below the 12 at which PrefAir pulls out, so the next step forces that
        // draw.
        AirMove* a = w.aircraft("PrefAir", {0, 11, 200}, 180);
        w.steps(151);
        a->gameObject().setPosition({0, 11, 200});
        a->range = 2;
        a->upMode = false;
        w.steps(1);
        ASSERT_EQ(a->range, 1) << "pulled out";
        pullOut.insert(static_cast<int>(a->forceRotateCurent));
        a->gameObject().setPosition({0, 30, 200});
        a->range = 2;
        // Climbing keeps the pull-out from ending the run first, and premRange2 must be false or
        // the step would begin a new run. The start time lies 121 s back, one more than the limit,
        // which leaves room for float rounding.
        a->upMode = true;
        a->premRange2 = false;
        a->timeStartRange2 = static_cast<float>(w.world->clock().time) - 121;
        w.steps(1);
        ASSERT_EQ(a->range, 1) << "the run is over";
        runOver.insert(static_cast<int>(a->forceRotateCurent));
    }
    EXPECT_EQ(pullOut, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(runOver, (std::set<int>{-3, -2, -1, 0, 1, 2, 3}));
}

}  // namespace
}  // namespace tf
