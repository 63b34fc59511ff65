// The arcade machine through the console, as a player meets it: from the menu, open the game,
// fire, wait for the run, read the labels, leave, and the menu is back.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "content/game_scene.hpp"
#include "engine/console.hpp"
#include "engine/store.hpp"
#include "engine/world.hpp"

namespace tf {
namespace {

// The text of a `ui` reading.
std::string labelOf(const std::string& line) {
    const auto from = line.find("text=\"") + 6;
    return line.substr(from, line.find('"', from) - from);
}

TEST(ArcadeScenario, FromTheMenuFireReadTheLabelsAndBack) {
    content::registerSharedFields();
    auto store = Store::inMemory();
    WorldOptions o;
    o.store = store.get();
    o.seed = 5;
    o.physicsBudgetSeconds = 0;
    World world(std::move(o));
    content::buildGameScene(world);
    Console console(world);
    auto run = [&](const std::string& line) {
        const Console::Result r = console.execute(line);
        EXPECT_FALSE(r.error) << line << ": " << r.line;
        return r.line;
    };
    run("frames 2");
    EXPECT_EQ(run("ui general").rfind("hidden", 0), 0u);
    run("call MenuScript.pressZX");
    run("wait 5.2");
    EXPECT_EQ(run("ui general").rfind("shown", 0), 0u);
    run("frames 1");
    EXPECT_TRUE(
        std::regex_match(labelOf(run("ui textSp")), std::regex("(1[5-9]|[23][0-9]|40) Kts")));
    EXPECT_TRUE(
        std::regex_match(labelOf(run("ui textRng")), std::regex("(11000|7000|5000|14000) Yds")));
    EXPECT_TRUE(
        std::regex_match(labelOf(run("ui textDs")), std::regex("([1-9][0-9]|10[0-9]) Kab")));
    EXPECT_EQ(labelOf(run("ui textTorp")), "50");
    run("key Space");
    EXPECT_EQ(labelOf(run("ui textTorp")), "49");
    // The longest run, to the farthest line, takes about 84 s; after it the tube is ready.
    run("wait 90");
    run("key Space");
    EXPECT_EQ(labelOf(run("ui textTorp")), "48");
    const std::string score = labelOf(run("ui scoreCyr"));
    EXPECT_TRUE(std::regex_match(score, std::regex("[0-9]+"))) << score;
    EXPECT_EQ(labelOf(run("ui scoreMax")), score) << "a first game's best is its score";
    EXPECT_EQ(run("store get score"), score == "0" ? "absent" : "int " + score);
    run("key Escape");
    run("wait 5.2");
    EXPECT_EQ(run("ui general").rfind("hidden", 0), 0u);
    EXPECT_EQ(run("ui menuPanel").rfind("shown", 0), 0u);
}

}  // namespace
}  // namespace tf
