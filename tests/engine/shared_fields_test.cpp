// Shared fields listed once: the declarations, the registration and the creation step's tuning
// all come from one X-macro list, and references to scene objects are fields like the others.
#include "engine/shared_fields.hpp"

#include <gtest/gtest.h>

#include "engine/console.hpp"
#include "engine/physics.hpp"
#include "engine/world.hpp"

namespace tf {
namespace {

// clang-format off
#define TEST_HELM_FIELDS(X, T)            \
    X(float, currentDept, -0.47f)         \
    X(int, numTorpedo, 18)                \
    X(bool, alive, true)                  \
    X(std::string, message, "Ready")      \
    X(Vec3, angleTorpMOve, Vec3(0, 0, 1)) \
    T(float, demageFromTorp, 2500.0f)     \
    T(int, maxSkill, 10)                  \
    X(ObjectRef, objIgrok, ObjectRef())   \
    X(RigidBody*, rigiIgrpk, nullptr)
// clang-format on

struct HelmFields {
    // The same text stands before the dot in the console names the tests use, as in
    // "Helm.numTorpedo".
    static constexpr const char* kFieldsOwner = "Helm";
    // The list takes two macros, one for X entries and one for T entries. Passing the same one
    // twice treats both kinds alike here and in registerFields().
    TEST_HELM_FIELDS(TF_DECLARE_SHARED_FIELD, TF_DECLARE_SHARED_FIELD)
    static void registerFields() {
        TEST_HELM_FIELDS(TF_REGISTER_SHARED_FIELD, TF_REGISTER_SHARED_FIELD)
    }
    static void setTuningConstants() {
        // X entries are skipped and T entries assigned, so a call puts back demageFromTorp (2500)
        // and maxSkill (10) and leaves the rest of the list as it is.
        TEST_HELM_FIELDS(TF_SKIP_SHARED_FIELD, TF_ASSIGN_PROGRAM_START_VALUE)
    }
};

class SharedFieldListTest : public testing::Test {
  protected:
    // Registration runs once, before the first test's World exists. The registry is shared by the
    // whole process, so it is cleared after the suite to keep the Helm names out of other suites.
    static void SetUpTestSuite() { HelmFields::registerFields(); }
    static void TearDownTestSuite() { SharedFields::instance().clear(); }

    // Each test gets a fresh World, while the fields are static and outlive it. Values written by
    // one test are put back when the next test's World is created.
    std::unique_ptr<World> world = std::make_unique<World>(WorldOptions{});
    // The Console is built on the current world at each call, because a test may replace the world
    // between two reads.
    std::string get(std::string_view field) {
        return Console(*world).execute("get " + std::string(field)).line;
    }
    std::string set(std::string_view field, std::string_view value) {
        return Console(*world).execute("set " + std::string(field) + " " + std::string(value)).line;
    }
};

TEST_F(SharedFieldListTest, EveryListedFieldIsOnTheConsoleWithItsProgramStartValue) {
    struct Case {
        const char* field;
        const char* startValue;
    } cases[] = {
        {"Helm.currentDept", "-0.47"},   {"Helm.numTorpedo", "18"},
        {"Helm.alive", "true"},          {"Helm.message", "\"Ready\""},
        {"Helm.angleTorpMOve", "0 0 1"}, {"Helm.demageFromTorp", "2500"},
        {"Helm.maxSkill", "10"},         {"Helm.objIgrok", "\"\""},
        {"Helm.rigiIgrpk", "false"},
    };
    for (const Case& c : cases) EXPECT_EQ(get(c.field), c.startValue) << c.field;
    // The table shows that each expected name is there. Counting the registered names with the
    // Helm prefix shows the reverse, that no other name was added.
    std::size_t listed = 0;
    for (const std::string& name : SharedFields::instance().names())
        listed += name.starts_with("Helm.");
    EXPECT_EQ(listed, std::size(cases));
}

TEST_F(SharedFieldListTest, ANewWorldPutsEveryFieldBackIncludingTheReferences) {
    GameObject& boat = world->create("Igrok");
    auto& body = boat.add<RigidBody>();
    HelmFields::currentDept = -12;
    HelmFields::numTorpedo = 3;
    HelmFields::alive = false;
    HelmFields::message = "Torpedo away";
    HelmFields::angleTorpMOve = Vec3(1, 0, 0);
    HelmFields::objIgrok = &boat;
    HelmFields::rigiIgrpk = &body;
    // An object reference reads as the object's name in quotes, while a component pointer reads
    // just as true or false for set or null.
    EXPECT_EQ(get("Helm.objIgrok"), "\"Igrok\"");
    EXPECT_EQ(get("Helm.rigiIgrpk"), "true");

    // The old world has to go first. Assigning straight away would build the new world while the
    // old one was still alive, and destroy the old one after the fields had been reset.
    world.reset();
    world = std::make_unique<World>(WorldOptions{});
    EXPECT_EQ(HelmFields::currentDept, -0.47f);
    EXPECT_EQ(HelmFields::numTorpedo, 18);
    EXPECT_TRUE(HelmFields::alive);
    EXPECT_EQ(HelmFields::message, "Ready");
    EXPECT_EQ(HelmFields::angleTorpMOve, Vec3(0, 0, 1));
    EXPECT_FALSE(HelmFields::objIgrok);
    EXPECT_EQ(HelmFields::rigiIgrpk, nullptr);  // no pointer into the old world survives it
}

TEST_F(SharedFieldListTest, ReferencesReadAsNamesAndCannotBeSetFromTheConsole) {
    GameObject& boat = world->create("Igrok");
    HelmFields::objIgrok = &boat;
    EXPECT_EQ(set("Helm.objIgrok", "Other"), "error: Helm.objIgrok is read-only");
    EXPECT_EQ(set("Helm.rigiIgrpk", "true"), "error: Helm.rigiIgrpk is read-only");
    EXPECT_EQ(get("Helm.objIgrok"), "\"Igrok\"");
    // The test does not clear objIgrok itself: the empty name read after the step has to come from
    // the reference noticing that its object is gone.
    world->destroy(&boat);
    world->step(0.02);
    EXPECT_EQ(get("Helm.objIgrok"), "\"\"");  // a destroyed boat reads empty, never dangles
}

TEST_F(SharedFieldListTest, TheCreationStepSetsOnlyTheTuningConstantsAgain) {
    HelmFields::demageFromTorp = 1;
    HelmFields::maxSkill = 3;
    // This one is an X entry, changed here to show that the call below passes it by.
    HelmFields::numTorpedo = 5;
    HelmFields::setTuningConstants();
    EXPECT_EQ(HelmFields::demageFromTorp, 2500.0f);
    EXPECT_EQ(HelmFields::maxSkill, 10);
    EXPECT_EQ(HelmFields::numTorpedo, 5);  // working state is left alone
}

}  // namespace
}  // namespace tf
