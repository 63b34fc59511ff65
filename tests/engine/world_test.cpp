// The scene graph and the frame: finds, templates, destroy timing, delayed calls, time.
#include <gtest/gtest.h>

#include "engine/world.hpp"

namespace tf {
namespace {

// Records what the world calls on it.
class Probe : public Script<Probe> {
  public:
    static constexpr std::string_view kClassName = "Probe";
    // The table is static because the returned span only points at it and must stay valid after
    // the call.
    static std::span<const Operation<Probe>> operations() {
        static const Operation<Probe> ops[] = {{"ping", &Probe::ping},
                                               {"selfDestruct", &Probe::selfDestruct}};
        return ops;
    }
    // Keeps the position as it was at this moment, so a test can tell whether the object was
    // placed before or after its scripts awoke.
    void awake() override {
        log.push_back("awake " + gameObject().name());
        awakePosition = gameObject().position();
    }
    void start() override { log.push_back("start"); }
    void fixedUpdate() override { ++fixedSteps; }
    void update() override { ++frames; }
    // Counts through a shared pointer: a test that copied `destroyed` beforehand can read the
    // count without touching the script.
    void onDestroy() override { ++(*destroyed); }
    void ping() {
        ++pings;
        pingTimes.push_back(time().time);
    }
    // Destroys the script's own object from inside one of its calls, the hard case for the queue
    // of delayed calls.
    void selfDestruct() { world().destroy(&gameObject()); }

    std::vector<std::string> log;
    Vec3 awakePosition{-1};
    int fixedSteps = 0, frames = 0, pings = 0;
    std::vector<double> pingTimes;
    std::shared_ptr<int> destroyed = std::make_shared<int>(0);
};
// The name must match an entry in Probe::operations(); the same handle serves to queue, query and
// cancel the call.
const DelayedOperation<Probe> kPing{"ping"};
const DelayedOperation<Probe> kSelfDestruct{"selfDestruct"};

TEST(Find, ByNameAndPathSeeShownObjectsOnly) {
    World w;
    GameObject& igrok = w.create("Igrok");
    GameObject& per = w.create("Per", &igrok);
    GameObject& periscope = w.create("Periscope", &per);
    EXPECT_EQ(w.find("Igrok"), &igrok);
    EXPECT_EQ(w.find("Igrok/Per/Periscope"), &periscope);
    EXPECT_EQ(w.find("Per/Periscope"), &periscope);  // a path may start below a root
    EXPECT_EQ(w.find("Periscope"), &periscope);
    EXPECT_EQ(w.find("Igrok/Nope"), nullptr);

    // Hiding the parent is enough: Periscope itself stays switched on, yet world lookups no longer
    // reach it.
    per.setActive(false);
    EXPECT_EQ(w.find("Igrok/Per/Periscope"), nullptr);
    EXPECT_EQ(w.find("Periscope"), nullptr);
    // A lookup below an object already held finds hidden children.
    EXPECT_EQ(igrok.find("Per/Periscope"), &periscope);
    EXPECT_EQ(w.findIncludingHidden("Igrok/Per/Periscope"), &periscope);

    igrok.setActive(false);  // the old boat, hidden, is no longer found by name
    EXPECT_EQ(w.find("Igrok"), nullptr);
}

TEST(Find, TwoObjectsOfOneNameDoNotHideADeeperMatch) {
    World w;
    w.create("Convoy");
    GameObject& second = w.create("Convoy");
    GameObject& target = w.create("target_1", &second);
    // The first Convoy has no children, so the search must go on to the second instead of giving
    // up at the first name that fits.
    EXPECT_EQ(w.find("Convoy/target_1"), &target);
}

TEST(Find, ByTagShownOnly) {
    World w;
    GameObject& a = w.create("a");
    GameObject& b = w.create("b");
    GameObject& c = w.create("c", &b);
    for (GameObject* o : {&a, &b, &c}) o->setTag("Enemy");
    w.create("d").setTag("Player");
    EXPECT_EQ(w.findAllWithTag("Enemy").size(), 3u);
    // Takes c out as well, since it is b's child; of the three tagged objects only a is left.
    b.setActive(false);
    auto found = w.findAllWithTag("Enemy");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], &a);
    EXPECT_EQ(w.findWithTag("Player")->name(), "d");
    EXPECT_EQ(w.findWithTag("Nobody"), nullptr);
}

TEST(Transform, ChildFollowsParentAndAxesRotate) {
    World w;
    GameObject& boat = w.create("boat");
    GameObject& tube = w.create("tube", &boat);
    tube.setLocalPosition({0, 0, -2});
    boat.setPosition({100, 0, 50});
    boat.setEulerAngles({0, 90, 0});
    Vec3 p = tube.position();
    // A yaw of 90 degrees turns the boat's forward from +z to +x. The tube lies 2 behind, so its
    // offset (0, 0, -2) becomes (-2, 0, 0) and it stands at x = 100 - 2 = 98, z = 50.
    EXPECT_NEAR(p.x, 98, 1e-9);
    EXPECT_NEAR(p.z, 50, 1e-9);
    EXPECT_NEAR(boat.forward().x, 1, 1e-12);
    EXPECT_NEAR(boat.back().x, -1, 1e-12);
    EXPECT_NEAR(boat.right().z, -1, 1e-12);
    EXPECT_NEAR(boat.left().z, 1, 1e-12);
    // Re-parenting keeps the world pose by default.
    tube.setParent(nullptr);
    EXPECT_NEAR(tube.position().x, 98, 1e-9);
    // With no parent the tube has to carry the boat's turn in its own rotation.
    EXPECT_NEAR(tube.eulerAngles().y, 90, 1e-9);
}

TEST(Templates, CloneIsNamedAndAwakesPlacedWithTheWholeTree) {
    World w;
    Template fn{"Torpeda",
                [](World& world) -> GameObject& {
                    // The name given here is not kept: the clone is called after the template,
                    // with "(Clone)" added.
                    GameObject& root = world.create("whatever");
                    root.add<Probe>();
                    world.create("Propeller", &root);
                    return root;
                },
                {}};
    GameObject* a = w.instantiate(fn, {5, -2, 7}, quatFromEuler({0, 30, 0}));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Torpeda(Clone)");
    ASSERT_NE(a->get<Probe>(), nullptr);
    // Awake must see the final place. Had it run while the build function was adding the script,
    // the pose passed to instantiate would not have been there yet.
    EXPECT_EQ(a->get<Probe>()->awakePosition, Vec3(5, -2, 7));
    EXPECT_NE(a->find("Propeller"), nullptr);

    // A dormant tree: never found or run until cloned.
    GameObject& dormant = w.createDormant("Bomb");
    dormant.add<Probe>();
    w.createDormant("Fuse", &dormant);
    EXPECT_EQ(w.find("Bomb"), nullptr);
    EXPECT_TRUE(dormant.get<Probe>()->log.empty());
    GameObject* parent = &w.create("Ship");
    // This template has no build function; it copies the dormant tree it refers to, children
    // included.
    GameObject* b = w.instantiate(Template{"Bomb", {}, ObjectRef(&dormant)}, {1, 2, 3},
                                  Quat(1, 0, 0, 0), parent);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name(), "Bomb(Clone)");
    EXPECT_EQ(b->parent(), parent);
    EXPECT_EQ(w.find("Ship/Bomb(Clone)/Fuse"), b->find("Fuse"));
    // One entry only: awake has run once, under the clone's final name, and start waits for the
    // next frame.
    ASSERT_EQ(b->get<Probe>()->log.size(), 1u);
    EXPECT_EQ(b->get<Probe>()->log[0], "awake Bomb(Clone)");
    w.step(1.0 / 60);
    EXPECT_EQ(b->get<Probe>()->log.back(), "start");
    // The clone has its own Probe. Neither cloning nor the frame may wake the one in the dormant
    // tree.
    EXPECT_TRUE(dormant.get<Probe>()->log.empty());
}

TEST(Destroy, GoneFromFindsAtOnceReleasedAtFrameEnd) {
    World w;
    GameObject& o = w.create("Igrok");
    w.create("child", &o).setTag("Bomb");
    Probe& p = o.add<Probe>();
    // Copied before the destroy, so the count does not depend on the script's memory.
    auto destroyed = p.destroyed;
    ObjectRef ref(&o);
    w.destroy(&o);
    EXPECT_EQ(w.find("Igrok"), nullptr);
    // The child goes with its parent, though only the parent was destroyed by name.
    EXPECT_EQ(w.findWithTag("Bomb"), nullptr);
    EXPECT_FALSE(ref);
    // onDestroy has already run inside destroy(), not at the end of the frame.
    EXPECT_EQ(*destroyed, 1);
    EXPECT_TRUE(o.destroyed());  // memory still valid inside this frame
    // The end of this frame releases parent and child, so `o` and `p` must not be used from here
    // on.
    w.step(1.0 / 60);
    EXPECT_EQ(w.objectCount(), 0u);
}

TEST(Destroy, AfterADelayInGameTime) {
    World w;
    GameObject& o = w.create("old boat");
    ObjectRef ref(&o);
    w.destroy(&o, 1.0);
    w.advance(0.9);
    EXPECT_TRUE(ref);
    // 0.9 + 0.2 = 1.1 s of game time, just past the delay of 1 s.
    w.advance(0.2);
    EXPECT_FALSE(ref);
    // Paused time never reaches the delay.
    GameObject& o2 = w.create("paused");
    ObjectRef ref2(&o2);
    w.destroy(&o2, 0.5);
    w.setTimeScale(0);
    // Two real seconds, four times the delay, but no game time at scale 0.
    for (int i = 0; i < 120; ++i) w.step(1.0 / 60);
    EXPECT_TRUE(ref2);
}

TEST(DelayedCalls, RunInGameTimeAndDieWithTheirObject) {
    World w;
    GameObject& o = w.create("ScriptObject");
    Probe& p = o.add<Probe>();
    p.invoke(kPing, 0.5);
    // Queued second but due first: after 0.3 s only this call has run, and after 0.6 s both have.
    p.invoke(kPing, 0.25);
    EXPECT_TRUE(p.isInvoking(kPing));
    w.advance(0.3);
    EXPECT_EQ(p.pings, 1);
    w.advance(0.3);
    EXPECT_EQ(p.pings, 2);
    // A call runs in the first frame or step that reaches its due time, so it may be late by up to
    // one frame.
    EXPECT_NEAR(p.pingTimes[1], 0.5, 1.0 / 60 + 1e-9);
    EXPECT_FALSE(p.isInvoking(kPing));

    GameObject& doomed = w.create("doomed");
    Probe& q = doomed.add<Probe>();
    // Due at 0.1 s, after the object has destroyed itself at 0.05 s. `q` is not read after the
    // advance because its memory may be gone.
    q.invoke(kPing, 0.1);
    q.invoke(kSelfDestruct, 0.05);
    w.advance(0.2);  // selfDestruct runs first; the ping is dropped with the object
    EXPECT_EQ(w.find("doomed"), nullptr);

    p.invoke(kPing, 0.1);
    p.cancelInvoke(kPing);
    w.advance(0.2);
    // Still the two from before: the cancelled call would have been due at 0.1 s, within the 0.2 s
    // advanced.
    EXPECT_EQ(p.pings, 2);
}

TEST(Time, ScaleZeroStopsStepsTimeAndCalls) {
    World w;
    Probe& p = w.create("s").add<Probe>();
    w.advance(1.0);
    int steps = p.fixedSteps;
    // One game second holds 50 fixed steps of 0.02 s; the other step counts in these tests rest on
    // this.
    EXPECT_EQ(steps, 50);
    double t = w.clock().time;
    p.invoke(kPing, 0.01);
    w.setTimeScale(0);
    for (int i = 0; i < 60; ++i) w.step(1.0 / 60);
    EXPECT_EQ(p.fixedSteps, steps);
    // Compared exactly, since a stopped clock must not drift even by a rounding error.
    EXPECT_EQ(w.clock().time, t);
    EXPECT_EQ(p.pings, 0);
    EXPECT_GT(p.frames, 60);  // frames still run: the interface stays alive while paused
    // The unscaled frame time keeps its real length at scale 0.
    EXPECT_NEAR(w.clock().unscaledDeltaTime, 1.0 / 60, 1e-12);
}

TEST(Time, Scale55RunsFiftyFiveTimesTheSteps) {
    WorldOptions o;
    o.physicsBudgetSeconds = 0.25;  // the default guard must not bite while the machine keeps up
    World w(std::move(o));
    Probe& p = w.create("s").add<Probe>();
    w.setTimeScale(55);
    for (int i = 0; i < 60; ++i) w.step(1.0 / 60);  // one real second
    EXPECT_FALSE(w.lastFrameThrottled());
    // 55 game seconds at 50 steps each make 2750; the margin of 2 allows for a step falling on
    // either side of the last frame.
    EXPECT_NEAR(p.fixedSteps, 55 * 50, 2);
    EXPECT_NEAR(w.clock().time, 55.0, 0.03);
    // One frame covers 55/60 s of game time, about 45.8 steps of 0.02 s, so it runs 45 or 46.
    EXPECT_GE(w.lastFrameSteps(), 45);
}

TEST(Time, TheGuardLimitsRealTimeNotGameTime) {
    WorldOptions o;
    o.physicsBudgetSeconds = 1e-9;  // a machine far too slow: one step a frame gets through
    World w(std::move(o));
    Probe& p = w.create("s").add<Probe>();
    w.setTimeScale(55);
    w.step(1.0 / 60);
    EXPECT_TRUE(w.lastFrameThrottled());
    // The frame asked for about 45 steps. One still runs however small the budget, so the game
    // goes on slowly instead of standing still.
    EXPECT_EQ(p.fixedSteps, 1);
    EXPECT_NEAR(w.clock().time, 0.02, 1e-12);  // game time stays with physics
}

TEST(Lifecycle, HiddenScriptsWaitAndStartRunsOnce) {
    World w;
    GameObject& o = w.create("o");
    // Hidden before the script is added, so that awake is held back too.
    o.setActive(false);
    Probe& p = o.add<Probe>();
    w.advance(0.1);
    EXPECT_TRUE(p.log.empty());
    EXPECT_EQ(p.fixedSteps, 0);
    o.setActive(true);
    // Showing the object awakes the script at once; start comes only with the next frame.
    ASSERT_EQ(p.log.size(), 1u);
    w.advance(0.1);
    EXPECT_EQ(p.log, (std::vector<std::string>{"awake o", "start"}));
    // 0.1 s at 0.02 s a step gives 5. The 0.1 s spent hidden is not made up for.
    EXPECT_EQ(p.fixedSteps, 5);
}

TEST(Operations, CalledByName) {
    World w;
    Probe& p = w.create("ScriptObject").add<Probe>();
    EXPECT_TRUE(p.call("ping"));
    // An unknown name is reported by the return value and runs nothing, so `pings` stays at 1.
    EXPECT_FALSE(p.call("nothing"));
    EXPECT_EQ(p.pings, 1);
    // The lookup by text goes by kClassName and must give the same script as the lookup by type.
    EXPECT_EQ(w.findScript("Probe"), &p);
    EXPECT_EQ(w.findScript<Probe>(), &p);
    EXPECT_EQ(p.operationNames().size(), 2u);
}

}  // namespace
}  // namespace tf

namespace tf {
namespace {

TEST(ObjectRefs, OutlivingTheirWorldReadEmpty) {
    // A class-level field can keep a reference past the world it was set in (one test's
    // world, then the next one's, possibly at the same address).
    static ObjectRef kept;
    {
        World first;
        kept = ObjectRef(&first.create("Igrok"));
        EXPECT_TRUE(kept);
    }
    // The reference has to notice the end of its world by itself: nothing here resets it.
    EXPECT_FALSE(kept);
    World second;
    second.create("Igrok");
    // A new object of the same name must not bring the old reference back to life.
    EXPECT_FALSE(kept);
}

}  // namespace
}  // namespace tf
