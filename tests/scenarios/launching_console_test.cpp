// The boat's weapons driven through the console like a player in the game's own scene: a
// Minnow at periscope depth fires at a target hull placed ahead and the torpedo arms and bursts
// on it; a Crab lays a mine that arms and holds its band; the count is written each time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "content/game_scene.hpp"
#include "engine/console.hpp"
#include "engine/shared_fields.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace tf {
namespace {

void registerFieldsOnce() {
    static const bool done = [] {
        content::registerSharedFields();
        return true;
    }();
    (void)done;
}

class HelmConsole : public ::testing::Test {
  protected:
    void SetUp() override {
        registerFieldsOnce();
        WorldOptions o;
        o.physicsBudgetSeconds = 0;
        world = std::make_unique<World>(std::move(o));
        content::buildGameScene(*world);
        console = std::make_unique<Console>(*world);
        content::addConsoleCommands(*world, *console);
        run("frames 2");  // the headquarters places the first boat
    }
    std::string run(const std::string& line) {
        Console::Result r = console->execute(line);
        EXPECT_FALSE(r.error) << line << " -> " << r.line;
        return r.line;
    }
    double number(const std::string& line) { return std::strtod(run(line).c_str(), nullptr); }
    // Puts the player's boat of type `boat` in open water off the harbour, heading north, and
    // dives her to periscope depth.
    void atPeriscopeDepth(int boat) {
        run("set MenuScript.numPlayerBoat " + std::to_string(boat));
        run("call OfficeButton.setBoat");
        run(std::string("place Igrok ") + kSeaX + " -1 " + kSeaZ + " 180");
        run("call ButtonManager.targetDeptP");
        // Down to periscope depth (the Crab takes longest), the tubes and the hatch ready.
        run("wait 90");
    }
    std::unique_ptr<World> world;
    std::unique_ptr<Console> console;
    static constexpr const char* kSeaX = "23071.43";
    static constexpr const char* kSeaZ = "2050";
};

TEST_F(HelmConsole, AMinnowAtPeriscopeDepthFiresAtATargetAheadAndHitsIt) {
    atPeriscopeDepth(1);
    const double depth = number("get ButtonManager.currentDept");
    EXPECT_LE(depth, -1.57);
    EXPECT_GE(depth, -2.7);
    // The target 40 ahead: at heading 180 the bow looks to +z.
    run(std::string("spawn targetHull Target ") + kSeaX + " 0 " + std::to_string(2050 + 40) +
        " 90");
    run("call ButtonManager.buttonPeriscope");
    const int before = static_cast<int>(number("get ButtonManager.numTorpedo"));
    run("call ButtonManager.fireTorpeda");
    EXPECT_EQ(run("get ButtonManager.numTorpedo"), std::to_string(before - 1));
    EXPECT_EQ(run("store get numTorpedo"), "int " + std::to_string(before - 1));
    run("frames 1");  // its run begins: unarmed
    EXPECT_EQ(run("tagged Finish"), "1 \"torpPref(Clone)\"");
    run("wait 6.5");
    EXPECT_EQ(run("tagged Torpeda"), "1 \"torpPref(Clone)\"");
    bool burst = false;
    for (int i = 0; i < 40 && !burst; ++i) {
        run("wait 0.5");
        burst = run("find prefEmptySoundObject(Clone)") != "absent";
    }
    EXPECT_TRUE(burst);
    EXPECT_EQ(run("tagged Torpeda"), "0");
    // The second tube fires next; the first is reloading.
    run("call ButtonManager.fireTorpeda");
    run("frames 1");
    EXPECT_EQ(run("tagged Finish"), "1 \"torpPref(Clone)\"");
    EXPECT_EQ(run("get ButtonManager.numTorpedo"), std::to_string(before - 2));
}

TEST_F(HelmConsole, ACrabLaysAMineThatArmsAndHoldsItsBand) {
    atPeriscopeDepth(4);
    const double depth = number("get ButtonManager.currentDept");
    EXPECT_LE(depth, -3.6) << "inside the Crab's window";
    const int mines = static_cast<int>(number("get ButtonManager.numMine"));
    ASSERT_GT(mines, 0);
    run("call ButtonManager.mineSet");
    EXPECT_EQ(run("get ButtonManager.numMine"), std::to_string(mines - 1));
    EXPECT_EQ(run("store get numMines"), "int " + std::to_string(mines - 1));
    EXPECT_EQ(run("tagged Torpeda"), "1 \"minePref(Clone)\"");
    // The hatch is shut for 10 s: a second press lays nothing.
    run("call ButtonManager.mineSet");
    EXPECT_EQ(run("tagged Torpeda"), "1 \"minePref(Clone)\"");
    run("wait 25");
    EXPECT_EQ(run("find minePref(Clone)/yakor"), "absent");
    for (int i = 0; i < 5; ++i) {
        run("wait 1");
        const std::string line = run("find minePref(Clone)");
        char* end = nullptr;
        std::strtod(line.c_str(), &end);
        const double y = std::strtod(end, nullptr);
        EXPECT_GE(y, -0.33) << line;
        EXPECT_LE(y, -0.12) << line;
    }
    run("call ButtonManager.mineSet");
    EXPECT_EQ(run("get ButtonManager.numMine"), std::to_string(mines - 2));
}

// The weapon keys of the sea, through the game's own key table (the arcade shares Space).
TEST_F(HelmConsole, TheWeaponKeysFireAtSeaAndNotBehindTheMenu) {
    // Behind the menu the sea's keys do nothing.
    const std::string torpedoes = run("get ButtonManager.numTorpedo");
    run("wait 31");
    run("key T");
    EXPECT_EQ(run("get ButtonManager.numTorpedo"), torpedoes);
    // A new career, the Osetr out of the headquarters and off the harbour.
    run("call MenuScript.buttonNew");
    run("call MenuScript.confirmNew");
    run("wait 5.5");
    run("call OfficeButton.closePanelMessage");
    run("call OfficeButton.selectRight");
    run("call OfficeButton.selectRight");
    run("call OfficeButton.pressAddBoatButton");
    run("call OfficeButton.closePanelMessage");
    run("call OfficeButton.pressExitOffice");
    run("wait 5.5");
    run(std::string("place Igrok ") + kSeaX + " -1.3 " + kSeaZ + " 180");
    run("wait 14");  // the deck gun loads
    const int shells = static_cast<int>(number("get ButtonManager.numGun"));
    run("key G");
    run("key Space");
    EXPECT_EQ(run("get ButtonManager.numGun"), std::to_string(shells - 1));
    EXPECT_EQ(run("store get numGuns"), "int " + std::to_string(shells - 1));
    // B is the gun's binoculars in its view.
    run("key B");
    EXPECT_EQ(run("get ButtonManager.numGun"), std::to_string(shells - 1));
    EXPECT_TRUE(world->ui().find("binoklePanGun")->activeInHierarchy());
    // The machine gun fires while Space is held.
    run("key H");
    const int cartridges = static_cast<int>(number("get ButtonManager.numberMash"));
    run("key Space");
    run("wait 1");
    run("keyup Space");
    const int left = static_cast<int>(number("get ButtonManager.numberMash"));
    EXPECT_GE(cartridges - left, 7);
    EXPECT_LE(cartridges - left, 10);
    run("wait 1");
    EXPECT_EQ(static_cast<int>(number("get ButtonManager.numberMash")), left);
    EXPECT_EQ(run("store get numMushGuns"), "int " + std::to_string(left));
}

}  // namespace
}  // namespace tf
