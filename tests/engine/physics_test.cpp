// Bodies, drag, contacts, triggers and rays as the game's scripts rely on them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics_world.hpp"
#include "engine/world.hpp"

namespace tf {
namespace {

// Records what the engine's callbacks report, so a test can step the world first and check the
// result afterwards. Attach it to the object whose view is wanted; two logs on the two parties
// show both sides of one touch.
class ContactLog : public Script<ContactLog> {
  public:
    static constexpr std::string_view kClassName = "ContactLog";
    // The tag and object are those of the other party: the torpedo's log receives "Enemy" and the
    // ship. Both vectors grow together, so the same index in each describes the same touch.
    void onCollisionEnter(const Collision& c) override {
        contacts.push_back(c.tag);
        others.push_back(c.gameObject);
    }
    void onTriggerEnter(Collider& c) override { enters.push_back(c.gameObject().name()); }
    void onTriggerStay(Collider&) override { ++stays; }
    std::vector<std::string> contacts;
    std::vector<GameObject*> others;
    std::vector<std::string> enters;
    int stays = 0;
};

// Makes a unit box centred on pos with gravity off, so it moves only by what a test applies. The
// object is created in w, so the returned reference must not be used after that world is gone.
RigidBody& floatingBody(World& w, const std::string& name, const Vec3& pos, double mass = 1) {
    GameObject& o = w.create(name);
    o.setPosition(pos);
    o.add<Collider>(Collider::box({1, 1, 1}));
    auto& rb = o.add<RigidBody>();
    rb.setMass(mass);
    rb.setUseGravity(false);
    return rb;
}

TEST(Drag, VelocityShrinksByOneMinusDragTimesStepEachStep) {
    struct Case {
        double drag;
        int steps;
    } cases[] = {{0.1, 1}, {0.1, 50}, {2.0, 10}, {60.0, 3}};  // 60 * 0.02 > 1: stops dead
    for (auto c : cases) {
        World w;
        RigidBody& rb = floatingBody(w, "b", {0, 0, 0});
        rb.setDrag(c.drag);
        rb.setAngularDrag(c.drag);
        rb.setVelocity({3, 0, 0});
        rb.setAngularVelocity({0, 2, 0});
        for (int i = 0; i < c.steps; ++i) w.step(0.02);
        // Each step multiplies velocity by 1 - drag * 0.02, clamped at zero. Drag 2 over 10 steps
        // gives 0.96^10, about 0.665, so 3 becomes about 1.99. For drag 60 the factor would be
        // -0.2, and without the clamp the body would reverse instead of stopping.
        double k = std::pow(std::max(0.0, 1 - c.drag * 0.02), c.steps);
        EXPECT_NEAR(rb.velocity().x, 3 * k, 1e-9) << c.drag;
        EXPECT_NEAR(rb.angularVelocity().y, 2 * k, 1e-9) << c.drag;
    }
}

TEST(Drag, ThrustSettlesAtForceOverMassTimesDrag) {
    World w;
    RigidBody& rb = floatingBody(w, "Minnow", {0, 0, 0}, 3000);
    rb.setDrag(0.1);
    // The run lasts 100 s, ten times the settling time of 1 / drag = 10 s, so almost nothing of
    // the approach to 0.153 is left. The force is added again before each step because it acts for
    // that step only; if it piled up, the speed would never level off.
    for (int i = 0; i < 5000; ++i) {
        rb.addRelativeForce({0, 0, -46});  // thrust along the boat's backward axis
        w.step(0.02);
    }
    EXPECT_NEAR(-rb.velocity().z, 46.0 / (3000 * 0.1), 1e-3);
}

TEST(Physics, SlowBoatFarFromTheOriginMovesExactlyItsSpeed) {
    // At x = 23000 a boat at 0.17 units/s moves 0.0034 a step: single precision would round
    // that to its 1/512 grid.
    World w;
    RigidBody& rb = floatingBody(w, "Igrok", {23000, -3, 1776}, 3000);
    rb.setVelocity({0.17, 0, 0});
    Vec3 last = rb.gameObject().position();
    for (int i = 0; i < 200; ++i) {
        w.step(0.02);
        Vec3 p = rb.gameObject().position();
        double measured = glm::length(Vec2(p.x - last.x, p.z - last.z)) / 0.02;
        // The tolerance is one percent of the speed. On a 1/512 grid a step could only measure
        // about 0.098 or 0.195 units/s, so rounded positions fail at once. Checking each step
        // matters, since an average over the run could hide the jitter.
        ASSERT_NEAR(measured, 0.17, 0.0017) << "step " << i;
        last = p;
    }
}

TEST(Physics, GravityOnOrOffAndForcesInLocalAxes) {
    World w;
    RigidBody& falling = floatingBody(w, "stone", {0, 0, 0});
    falling.setUseGravity(true);
    RigidBody& boat = floatingBody(w, "boat", {10, 0, 0});
    boat.gameObject().setEulerAngles({0, 90, 0});
    // Fifty steps of 0.02 make one second, so the final speeds equal the accelerations: 9.81 down
    // for the stone, and 1 for a unit force on the boat's unit mass.
    for (int i = 0; i < 50; ++i) {
        boat.addRelativeForce({0, 0, 1});  // forward, which is +x after the yaw
        w.step(0.02);
    }
    EXPECT_NEAR(falling.velocity().y, -9.81, 1e-6);
    EXPECT_NEAR(boat.velocity().x, 1.0, 1e-6);
    EXPECT_NEAR(boat.velocity().z, 0.0, 1e-9);
    EXPECT_NEAR(boat.gameObject().position().y, 0.0, 1e-12);
}

TEST(Physics, TorqueTurnsAboutTheUpAxisByTheCollidersInertia) {
    World w;
    RigidBody& rb = floatingBody(w, "boat", {0, 0, 0}, 12);
    // Zeroed so that the expected spin depends on torque and inertia alone.
    rb.setAngularDrag(0);
    // A unit box of mass 12: I = m (1 + 1) / 12 = 2 about every axis.
    EXPECT_NEAR(rb.inertia().y, 2.0, 1e-9);
    for (int i = 0; i < 50; ++i) {
        rb.addRelativeTorque({0, 1, 0});
        w.step(0.02);
    }
    // A torque of 1 over an inertia of 2 for one second gives 0.5 rad/s, by which time the box has
    // turned roughly 15 degrees.
    EXPECT_NEAR(rb.angularVelocity().y, 0.5, 1e-6);
    EXPECT_GT(rb.gameObject().eulerAngles().y, 0.0);  // positive torque about up: +z toward +x
    // Angles read back in [0, 360), so a turn the wrong way would show as about 345 and still pass
    // the check above. This upper bound is what catches it.
    EXPECT_LT(rb.gameObject().eulerAngles().y, 90.0);
}

TEST(Contacts, EnterFiresOncePerTouchOnBothSidesWithTags) {
    World w;
    RigidBody& torpedo = floatingBody(w, "torpedo", {0, 0, 0});
    torpedo.gameObject().setTag("Torpeda");
    auto& torpedoLog = torpedo.gameObject().add<ContactLog>();
    RigidBody& ship = floatingBody(w, "ship", {3, 0, 0}, 1000);
    ship.gameObject().setTag("Enemy");
    auto& shipLog = ship.gameObject().add<ContactLog>();
    torpedo.setVelocity({1, 0, 0});
    // The facing sides start 2 units apart, so at 1 unit/s they touch after about 100 steps. The
    // remaining 50 keep them in contact, which would add entries if enter fired on every step.
    for (int i = 0; i < 150; ++i) w.step(0.02);  // they meet and stay pressed together
    ASSERT_EQ(torpedoLog.contacts.size(), 1u);
    EXPECT_EQ(torpedoLog.contacts[0], "Enemy");
    EXPECT_EQ(torpedoLog.others[0], &ship.gameObject());
    ASSERT_EQ(shipLog.contacts.size(), 1u);
    EXPECT_EQ(shipLog.contacts[0], "Torpeda");

    // Parted and brought together again: a second touch.
    torpedo.teleport({-5, 0, 0}, Quat(1, 0, 0, 0));
    torpedo.setVelocity({0, 0, 0});
    ship.setVelocity({0, 0, 0});
    // Steps taken while apart let the world see the touch end; only then can the next meeting
    // count as a new enter.
    for (int i = 0; i < 5; ++i) w.step(0.02);
    torpedo.setVelocity({3, 0, 0});
    for (int i = 0; i < 150; ++i) w.step(0.02);
    EXPECT_EQ(torpedoLog.contacts.size(), 2u);
    EXPECT_EQ(shipLog.contacts.size(), 2u);
}

TEST(Contacts, ChildCollidersBelongToTheBodyAndStaticCollidersReportToo) {
    World w;
    GameObject& bottom = w.create("Terrain");
    bottom.setTag("Terrain");
    bottom.setPosition({0, -10, 0});
    bottom.add<Collider>(Collider::box({100, 1, 100}));
    GameObject& boat = w.create("Igrok");
    boat.setTag("Player");
    GameObject& keel = w.create("keel", &boat);
    // The boat itself has no collider. Its body takes the shape of this child, while the contact
    // still arrives at the log on the boat.
    keel.setLocalPosition({0, -1, 0});
    keel.add<Collider>(Collider::box({1, 1, 4}));
    auto& rb = boat.add<RigidBody>();
    rb.setMass(10);
    auto& log = boat.add<ContactLog>();
    for (int i = 0; i < 120; ++i) w.step(0.02);  // falls onto the bottom under gravity
    ASSERT_EQ(log.contacts.size(), 1u);
    EXPECT_EQ(log.contacts[0], "Terrain");
    // The bottom's top face is at -9.5, the keel's half height adds 0.5 and the keel hangs 1 below
    // the boat, so the boat's origin rests at -8.
    EXPECT_NEAR(boat.position().y, -10 + 0.5 + 0.5 + 1, 0.1);  // resting on the keel
}

TEST(Triggers, EnterOnceThenStayEachStepIgnoredByRays) {
    World w;
    GameObject& zone = w.create("zone");
    zone.add<Collider>(Collider::box({4, 4, 4})).setTrigger(true);
    auto& zoneLog = zone.add<ContactLog>();
    RigidBody& cam = floatingBody(w, "camera", {-5, 0, 0});
    cam.setKinematic(true);
    auto& camLog = cam.gameObject().add<ContactLog>();
    w.step(0.02);
    EXPECT_TRUE(camLog.enters.empty());
    cam.gameObject().setPosition({0, 0, 0});
    for (int i = 0; i < 10; ++i) w.step(0.02);
    EXPECT_EQ(camLog.enters, std::vector<std::string>{"zone"});
    EXPECT_EQ(zoneLog.enters, std::vector<std::string>{"camera"});
    // Ten steps inside the zone leave some slack for the step that reports the enter.
    EXPECT_GE(camLog.stays, 8);
    EXPECT_TRUE(camLog.contacts.empty());                  // a trigger never pushes or collides
    // The ray stops at y = 0.6, just above the camera's box, whose top is at 0.5. It has already
    // crossed the zone's top at y = 2, so only the trigger could have produced a hit.
    EXPECT_FALSE(w.raycast({0, 10, 0}, {0, -1, 0}, 9.4));  // passes through the zone
}

TEST(Raycast, ClosestHitDistancePointAndTag) {
    World w;
    GameObject& bottom = w.create("Bottom");
    bottom.setTag("Terrain");
    auto field = std::make_shared<HeightfieldData>();
    field->columns = field->rows = 11;
    field->cellSize = 10;
    field->heights.assign(121, -27.0f);  // a flat bottom 27 m down
    // Row 5, column 5 is the middle of the 11 x 11 samples. With 10-unit cells and the corner
    // moved to -50, that peak stands at the world origin, 25 below the ray that starts at y = 5.
    field->heights[5 * 11 + 5] = -20;
    bottom.setPosition({-50, 0, -50});
    bottom.add<Collider>(Collider::heightfield(field));
    RigidBody& ship = floatingBody(w, "ship", {20, -1, 0});
    ship.gameObject().setTag("Enemy");

    struct Case {
        Vec3 from, dir;
        double max;
        const char* tag;  // null: no hit
        double distance;
    } cases[] = {
        {{-20, -1, -20}, {0, -1, 0}, 100, "Terrain", 26},  // sounding from 1 m down
        {{-20, -1, -20}, {0, -1, 0}, 25, nullptr, 0},      // the bottom is beyond the ray
        {{0, 5, 0}, {0, -1, 0}, 100, "Terrain", 25},       // on the raised sample
        {{0, -1, 0}, {1, 0, 0}, 100, "Enemy", 19.5},       // the ship's near face
        {{0, -1, 0}, {-1, 0, 0}, 100, nullptr, 0},
    };
    for (const auto& c : cases) {
        auto hit = w.raycast(c.from, c.dir, c.max);
        if (!c.tag) {
            EXPECT_FALSE(hit) << c.from.x;
            continue;
        }
        // Stops the test here on a miss, because the lines below dereference the hit.
        ASSERT_TRUE(hit) << c.from.x;
        EXPECT_EQ(hit->tag, c.tag);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3);
        EXPECT_NEAR(glm::length(hit->point - c.from), c.distance, 1e-3);
    }
    // A ray may pass through the body it starts in.
    auto fromInside = w.raycast({20, -1, 0}, {0, -1, 0}, 100, &ship.gameObject());
    ASSERT_TRUE(fromInside);
    EXPECT_EQ(fromInside->tag, "Terrain");
}

TEST(Physics, HiddenOrDestroyedBodiesLeaveTheSimulation) {
    World w;
    RigidBody& a = floatingBody(w, "a", {0, 0, 0});
    floatingBody(w, "b", {5, 0, 0});
    w.step(0.02);
    EXPECT_EQ(w.physics().bodyCount(), 2);
    a.gameObject().setActive(false);
    // Body counts are read only after a step, here and below, so hiding, showing and destroying
    // have been taken up by the simulation.
    w.step(0.02);
    EXPECT_EQ(w.physics().bodyCount(), 1);
    // The ray ends at x = -0.1. It would meet the near face of "a" at -0.5 if that body were still
    // present, yet it is too short to reach "b".
    EXPECT_FALSE(w.raycast({-5, 0, 0}, {1, 0, 0}, 4.9));
    a.gameObject().setActive(true);
    w.step(0.02);
    EXPECT_EQ(w.physics().bodyCount(), 2);
    w.destroy(w.find("b"));
    w.step(0.02);
    EXPECT_EQ(w.physics().bodyCount(), 1);
}

}  // namespace
}  // namespace tf
