// The headquarters: where the boat is placed, the selector, leaving and the aircraft alarm.
#include <gtest/gtest.h>

#include <cmath>

#include "../career/career_fixture.hpp"

namespace tf {
namespace {

// Tests the headquarters through console commands and waits: placing a boat at the berth or at its
// saved place, choosing and delivering another, and leaving for the sea. Opening, restoring
// supplies and departing take seconds of game time, so the waits are chosen to fall just before or
// just after each step. Results are read from the scene, from the static members that hold the
// career, and from the store.
class Headquarters : public testing_career::CareerTest {
  protected:
    void SetUp() override { start(); }
    // Shown among its siblings, whether or not its screen is open yet.
    bool set(const char* name) { return ui(name).activeSelf(); }
    testing_career::LocaleScope locale{"C", nullptr, nullptr};
};

TEST_F(Headquarters, NewGamePlacesBoatOneAtTheBerthWhateverTheSelectorShowed) {
    run("call MenuScript.confirmNew");
    // Two steps to the right would put the selector on boat 3, so finding boat 1 at the berth
    // shows that a new game ignores the selector.
    run("call OfficeButton.selectRight");
    run("call OfficeButton.selectRight");
    run("wait 5.1");
    GameObject* boat = world->find("Igrok");
    ASSERT_NE(boat, nullptr);
    EXPECT_NEAR(boat->position().x, 23071.43, 0.01);
    EXPECT_NEAR(boat->position().z, 1776.689, 0.01);
    EXPECT_NEAR(boat->position().y, -0.75, 0.05);  // settling in the water since
    EXPECT_NEAR(boat->eulerAngles().y, 180, 0.1);
    EXPECT_EQ(boat->tag(), "Player");
    EXPECT_FALSE(MenuScript::newGamePlay);
    EXPECT_EQ(MenuScript::numPlayerBoat, 1);
    EXPECT_FLOAT_EQ(store->getFloat("xPOS"), 23071.43f);
    // The yPOS key holds the heading in degrees, not a height: 180 here matches the boat's yaw,
    // while her height is near -0.75.
    EXPECT_FLOAT_EQ(store->getFloat("yPOS"), 180);
    EXPECT_FLOAT_EQ(store->getFloat("zPOS"), 1776.689f);
    EXPECT_EQ(ButtonManager::numberMash, 1300);
    EXPECT_FLOAT_EQ(ButtonManager::ElectricLvl, 100);
    EXPECT_TRUE(shown("setBoatButton"));
    EXPECT_EQ(text("mesText"), "Submarine \"Minnow\" is ready for battle, camping and diving.");
}

TEST_F(Headquarters, AwayFromPortDuringAMissionTheBoatReturnsToItsSavedPlaceWithItsSupplies) {
    // A mission in progress and the boat far out at sea (46 m of water there).
    MenuScript::newGamePlay = false;
    OfficeButton::numTask = 4;
    run("call OfficeButton.setBoat");
    run("place Igrok 20000 -0.75 0");
    run("frames 3");
    // The rest of the test needs the boat to count as away from port, so it stops here and prints
    // the values involved if she does not.
    ASSERT_FALSE(ButtonManager::onButton)
        << ButtonManager::xPos << " " << ButtonManager::alive << " " << OfficeButton::numTask;
    // The saved place and supplies are given unusual values, so that a later match shows they were
    // restored. YposPlayer is the heading, checked below as a yaw of 90.
    MenuScript::XposPlayer = 20000;
    MenuScript::ZposPlayer = 0;
    MenuScript::YposPlayer = 90;
    MenuScript::numTorp = 1;
    MenuScript::numGun = 5;
    MenuScript::numMashGun = 77;
    MenuScript::numMine = 0;
    MenuScript::electric = 12.5f;
    // Read before the headquarters opens, to show afterwards that returning to the saved place
    // left the stored position alone.
    const float storedX = store->getFloat("xPOS");
    run("call OfficeButton.pressOffice");
    EXPECT_FALSE(set("setBoatButton"));
    EXPECT_FALSE(set("leftRightButton"));
    EXPECT_TRUE(set("buttonExitOf"));
    EXPECT_FALSE(set("buttonTask"));
    run("wait 5.05");
    GameObject* boat = world->find("Igrok");
    ASSERT_NE(boat, nullptr);
    EXPECT_NEAR(boat->position().x, 20000, 0.5);
    EXPECT_NEAR(boat->position().z, 0, 0.5);
    EXPECT_NEAR(boat->position().y, -0.75, 0.05);
    EXPECT_NEAR(boat->eulerAngles().y, 90, 0.1);
    EXPECT_FLOAT_EQ(store->getFloat("xPOS"), storedX);  // the berth is not written
    run("wait 1.8");
    // The supplies come back later than the boat: at 6.85 s after the press the machine-gun rounds
    // are not yet 77, and at 7.15 s they are.
    EXPECT_NE(ButtonManager::numberMash, 77);
    run("wait 0.3");
    EXPECT_EQ(ButtonManager::numTorpedo, 1);
    EXPECT_EQ(ButtonManager::numGun, 5);
    EXPECT_EQ(ButtonManager::numberMash, 77);
    EXPECT_EQ(ButtonManager::numMine, 0);
    EXPECT_NEAR(ButtonManager::ElectricLvl, 12.5f, 1.0f);  // charging on the surface since
}

TEST_F(Headquarters, SelectorStaysWithinTheFourBoatsAndShowsTheirArrows) {
    run("call OfficeButton.setBoat");
    struct Step {
        const char* op;
        int boat;
        bool left, right;
    };
    // Going left from boat 1 and right from boat 4 leaves the number unchanged, and the arrow
    // pointing past the end is hidden. The last step ends on boat 3, whose description the quest
    // button then shows.
    const Step steps[] = {{"selectLeft", 1, false, true},  {"selectRight", 2, true, true},
                          {"selectRight", 3, true, true},  {"selectRight", 4, true, false},
                          {"selectRight", 4, true, false}, {"selectLeft", 3, true, true}};
    for (const Step& s : steps) {
        run(std::string("call OfficeButton.") + s.op);
        EXPECT_EQ(office().boatInSelector(), s.boat) << s.op;
        EXPECT_EQ(set("careerScreens/officeObject/leftRightButton/buttonLeft"), s.left);
        EXPECT_EQ(set("careerScreens/officeObject/leftRightButton/buttonRight"), s.right);
    }
    run("call OfficeButton.pressButtonQuest");
    EXPECT_EQ(text("hText"), "Submarine \"Osetr.\"");
    run("call OfficeButton.closePanelMessage");
    EXPECT_FALSE(set("messagePanel"));
}

TEST_F(Headquarters, DeliveringTwiceQuicklyLeavesOneBoat) {
    run("call OfficeButton.setBoat");
    run("call OfficeButton.selectRight");
    // The second press comes with no wait after the first, so both fall within one delivery.
    // Exactly one object tagged Player may remain, and the store must name boat 2.
    run("call OfficeButton.pressAddBoatButton");
    run("call OfficeButton.pressAddBoatButton");
    run("wait 1.2");
    EXPECT_EQ(world->findAllWithTag("Player").size(), 1u);
    EXPECT_EQ(store->getInt("gameBoat"), 2);
}

TEST_F(Headquarters, LeavingTwiceDepartsOnceAndAlarmsComeFromSixDirections) {
    run("call MenuScript.offMenu");  // past the menu: no alarm finds a boat behind it
    run("call OfficeButton.setBoat");
    GameObject& planeShape = world->createDormant("plane");
    // Both aircraft slots get the same dormant shape, so the plane is found as "plane(Clone)"
    // whichever slot the alarm draws.
    office().air1 = office().air2 = Template{"plane", {}, &planeShape};
    run("call OfficeButton.pressExitOffice");
    run("wait 2");
    // The second press comes 2 s into a departure of about 5 s. A departure restarted by it would
    // end near 7 s and set a new alarm time. The time is read at 5.1 s and again at 7.1 s, and
    // must not have changed.
    run("call OfficeButton.pressExitOffice");
    run("wait 3.1");
    EXPECT_TRUE(office().alarmsRunning());
    const double firstAlarm = office().nextAlarmTime();
    run("wait 2");
    EXPECT_EQ(office().nextAlarmTime(), firstAlarm);
    EXPECT_FALSE(shown("officeObject"));
    EXPECT_EQ(world->audio().masterVolume(), 1.0f);
    const double wait = firstAlarm - world->clock().time;
    // The alarm was scheduled some moments before this reading, so the lower bound gives up 10 s
    // of the shortest period.
    EXPECT_GE(wait, 980 - 10);
    EXPECT_LE(wait, 3500);
    world->advance(wait + 0.1);
    const Vec3 boat = world->find("Igrok")->position();
    GameObject* plane = world->find("plane(Clone)");
    ASSERT_NE(plane, nullptr);
    EXPECT_NEAR(plane->position().y, 35, 1e-9);
    const Vec3 d = plane->position() - boat;
    EXPECT_NEAR(std::hypot(d.x, d.z), 1000, 0.01);  // the boat moved on since
    const double a = std::atan2(d.z, d.x);
    const double turns = a < 0 ? a + 2 * M_PI : a;
    EXPECT_NEAR(turns, std::round(turns), 1e-4) << "one of the six whole radians";
    EXPECT_EQ(ButtonManager::message, "Aircraft detected!");
}

}  // namespace
}  // namespace tf
