// From the menu to sea through the console: new game, headquarters, boat 3, deliver, leave.
#include <gtest/gtest.h>

#include "content/game_scene.hpp"
#include "engine/console.hpp"
#include "engine/store.hpp"
#include "engine/world.hpp"

namespace tf {
namespace {

// The outcome is read from three sides: the saved store, the script fields and the panels on
// screen.
TEST(CareerScenario, NewGameChooseOsetrDeliverAndLeave) {
    content::registerSharedFields();
    // Declared before the world, whose options carry only a raw pointer to it, so the store is
    // destroyed after the world.
    auto store = Store::inMemory();
    WorldOptions o;
    o.store = store.get();
    o.physicsBudgetSeconds = 0;
    World world(std::move(o));
    content::buildGameScene(world);
    Console console(world);
    const char* script[] = {
        "frames 2",
        "call MenuScript.buttonNew",
        "call MenuScript.confirmNew",
        "wait 5.2",
        "call OfficeButton.selectRight",
        "call OfficeButton.selectRight",
        "call OfficeButton.pressAddBoatButton",
        "call OfficeButton.closePanelMessage",
        "call OfficeButton.pressExitOffice",
        "wait 5.2",
    };
    // Each line builds on the one before, so the first error stops the test and names that line.
    for (const char* line : script) {
        auto r = console.execute(line);
        ASSERT_FALSE(r.error) << line << ": " << r.line;
    }
    EXPECT_EQ(console.execute("store get gameBoat").line, "int 3");
    // x and z are the berth that boat_at_sea_test.cpp uses; yPOS reads 180, which matches the
    // default yaw there and is no depth.
    EXPECT_EQ(console.execute("store get xPOS").line, "float 23071.43");
    EXPECT_EQ(console.execute("store get yPOS").line, "float 180");
    EXPECT_EQ(console.execute("store get zPOS").line, "float 1776.689");
    EXPECT_EQ(console.execute("get MenuScript.numPlayerBoat").line, "3");
    EXPECT_EQ(console.execute("ui officeObject").line.rfind("hidden", 0), 0u);
    EXPECT_EQ(console.execute("ui menuPanel").line.rfind("hidden", 0), 0u);
    EXPECT_NE(console.execute("find Igrok").line, "absent");
}

}  // namespace
}  // namespace tf
