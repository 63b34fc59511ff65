// The console's scene commands, and weapons driven through them in the game's own scene: a
// torpedo spawned ahead of a target hull runs unarmed, arms and bursts on it; a mine laid under
// the Crab's stern arms and holds its band.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content/game_scene.hpp"
#include "content/scene_templates.hpp"
#include "engine/console.hpp"
#include "engine/shared_fields.hpp"
#include "engine/world.hpp"
#include "weapons_world.hpp"

namespace tf::test {
namespace {

// Each test gets its own world holding the game scene, with the console commands bound to it.
// Tests act mostly through command text and check the reply lines, going to the world directly
// only for what they need to hide or look up.
class SceneConsole : public ::testing::Test {
  protected:
    void SetUp() override {
        registerFieldsOnce();
        WorldOptions o;
        o.physicsBudgetSeconds = 0;
        world = std::make_unique<World>(std::move(o));
        content::buildGameScene(*world);
        console = std::make_unique<Console>(*world);
        content::addConsoleCommands(*world, *console);
        run("frames 2");
    }
    std::string run(const std::string& line) {
        Console::Result r = console->execute(line);
        EXPECT_FALSE(r.error) << line << " -> " << r.line;
        return r.line;
    }
    // The refusal must also begin with "error: "; rfind from position 0 matches at the start of
    // the line only.
    std::string fails(const std::string& line) {
        Console::Result r = console->execute(line);
        EXPECT_TRUE(r.error) << line << " -> " << r.line;
        EXPECT_EQ(r.line.rfind("error: ", 0), 0u) << r.line;
        return r.line;
    }
    // The y of an object by the console's find.
    double heightOf(const std::string& name) {
        // The reply starts with x and then y. The first strtod only moves end past x, and the
        // second reads y from there. A reply of "absent" gives 0, which lies outside the mine's
        // band and so fails that test.
        const std::string line = run("find " + name);
        char* end = nullptr;
        std::strtod(line.c_str(), &end);
        return std::strtod(end, nullptr);
    }
    // The console is built on a reference to the world, so it is declared after it and destroyed
    // before it.
    std::unique_ptr<World> world;
    std::unique_ptr<Console> console;
};

// Open water off the home harbour.
constexpr const char* kSeaX = "23071.43";
constexpr const char* kSeaZ = "2050";

TEST_F(SceneConsole, TimeIsTheGameTimeInSeconds) {
    // Only the difference counts, as SetUp has already run two frames.
    const double before = std::strtod(run("time").c_str(), nullptr);
    run("wait 2.5");
    EXPECT_NEAR(std::strtod(run("time").c_str(), nullptr) - before, 2.5, 0.02);
    fails("time now");
}

TEST_F(SceneConsole, TaggedCountsTheShownObjectsAndQuotesTheirNames) {
    EXPECT_EQ(run("tagged Bomb"), "0");
    // A name that looks like a number must still be taken as the name, not as a coordinate.
    run(std::string("spawn prefBomb -5 ") + kSeaX + " 30 " + kSeaZ + " 0");
    run(std::string("spawn prefBomb \"two words\" ") + kSeaX + " 31 " + kSeaZ + " 0");
    EXPECT_EQ(run("tagged Bomb"), "2 \"-5\" \"two words\"");
    world->find("-5")->setActive(false);
    EXPECT_EQ(run("tagged Bomb"), "1 \"two words\"");
    fails("tagged");
    fails("tagged a b");
}

TEST_F(SceneConsole, SpawnKnowsEveryTemplateAndRefusesWhatItCannotMake) {
    int i = 0;
    for (const std::string& name : content::sceneTemplateNames()) {
        // A separate name for each template keeps the lookup from finding an earlier spawn.
        const std::string object = "spawned" + std::to_string(i++);
        EXPECT_EQ(run("spawn " + name + " " + object + " " + kSeaX + " 50 " + kSeaZ + " 90"), "ok");
        ASSERT_NE(world->findIncludingHidden(object), nullptr) << name;
    }
    // The boats among them, by their hull scripts' names.
    for (const char* boat : {"MinnowMove", "DelphineMove", "OsetrMove", "KrabMove"})
        EXPECT_TRUE(content::sceneTemplate(boat).valid()) << boat;
    EXPECT_NE(fails("spawn torpedo T 0 0 0 0").find("unknown template 'torpedo'"),
              std::string::npos);
    // Refused in turn: three numbers where four are needed, a word for a number, a number too
    // large for a double, and an empty name.
    fails("spawn torpPref T 0 0 0");
    fails("spawn torpPref T 0 zero 0 0");
    fails("spawn torpPref T 0 0 0 1e999");
    fails("spawn torpPref \"\" 0 0 0 0");
    EXPECT_EQ(world->find("T"), nullptr);
}

TEST_F(SceneConsole, ATorpedoSpawnedAheadOfATargetRunsUnarmedThenArmsAndBurstsOnIt) {
    // The aim is straight ahead of the torpedo: it travels along -z at yaw 0.
    run("set ButtonManager.angleTorpMOve 0 0 -1");
    // The target lies 35 ahead, at z = 2015.
    run(std::string("spawn targetHull Target ") + kSeaX + " 0 " + std::to_string(2050 - 35) +
        " 90");
    run(std::string("spawn torpPref T410 ") + kSeaX + " -1.8 " + kSeaZ + " 0");
    run("wait 1");
    EXPECT_EQ(run("tagged Finish"), "1 \"T410\"");
    EXPECT_EQ(run("tagged Torpeda"), "0");
    // 6.5 s after the spawn, just past the six seconds of the unarmed run.
    run("wait 5.5");
    EXPECT_EQ(run("tagged Torpeda"), "1 \"T410\"");
    bool burst = false;
    // Up to 20 s in half-second looks. The burst object removes itself a few seconds after its
    // sound, so one long wait could miss it.
    for (int i = 0; i < 40 && !burst; ++i) {
        run("wait 0.5");
        burst = run("find prefEmptySoundObject(Clone)") != "absent";
    }
    EXPECT_TRUE(burst);
    EXPECT_EQ(run("tagged Torpeda"), "0");
    EXPECT_EQ(run("find T410"), "absent");
    EXPECT_NE(run("find fireHit(Clone)"), "absent");
}

TEST_F(SceneConsole, AMineLaidUnderTheCrabsSternArmsAndHoldsItsBand) {
    // The Crab at periscope depth, her mine hatch under the stern.
    run(std::string("spawn KrabMove Crab ") + kSeaX + " -2 " + kSeaZ + " 180");
    GameObject* hatch = world->find("Crab/PointMine");
    ASSERT_NE(hatch, nullptr);
    const Vec3 p = hatch->position();
    // The command takes text, so the hatch's world position is passed rounded to 3 decimals.
    run("spawn minePref Mine " + formatRounded(p.x, 3) + " " + formatRounded(p.y, 3) + " " +
        formatRounded(p.z, 3) + " 0");
    EXPECT_EQ(run("tagged Torpeda"), "1 \"Mine\"");
    // Still short of the 5 s arming, so the anchor is a child of the mine and its path resolves.
    run("wait 4");
    EXPECT_NE(run("find Mine/yakor"), "absent");
    // At 24 s the anchor has been dropped and the mine has had time to settle.
    run("wait 20");
    EXPECT_EQ(run("find Mine/yakor"), "absent");
    for (int i = 0; i < 10; ++i) {
        run("wait 1");
        const double y = heightOf("Mine");
        // The band is -0.3 to -0.15, with 0.03 of slack at each end.
        EXPECT_GE(y, -0.33);
        EXPECT_LE(y, -0.12);
    }
    // The mine is still there, so lying under the Crab has not set it off.
    EXPECT_EQ(run("tagged Torpeda"), "1 \"Mine\"");
}

}  // namespace
}  // namespace tf::test
