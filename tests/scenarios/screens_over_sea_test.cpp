// The boat behind the other screens: the menu, its tutorial, the headquarters and the pause
// panel. Their keys are theirs, the sea's do nothing; the volume stays theirs; nothing harms
// or loses the boat there; and she is never put where she was long ago, nor on land.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../career/career_fixture.hpp"
#include "career/store_keys.hpp"

namespace tf {
namespace {

using BM = ButtonManager;
namespace keys = career::keys;

constexpr double kBerthX = 23071.43, kBerthZ = 1776.689;
constexpr double kOpenSeaX = 20000, kOpenSeaZ = 0;    // 46 m of water
constexpr double kInlandX = 14000, kInlandZ = -2500;  // 45 m above the sea

class ScreensOverSea : public testing_career::CareerTest {
  protected:
    void SetUp() override { start(); }

    // A career saved away from the port with a mission running, as the next start finds it.
    void savedAtSea(double x, double z, double heading = 90) {
        store->setInt(keys::kLanguage, 0);
        store->setInt(keys::kBoat, 2);
        store->setInt(keys::kTask, 3);
        store->setFloat(keys::kPosX, static_cast<float>(x));
        store->setFloat(keys::kPosZ, static_cast<float>(z));
        store->setFloat(keys::kHeading, static_cast<float>(heading));
        start();
    }

    GameObject* boat() { return world->find("Igrok"); }
    float volume() { return world->audio().masterVolume(); }
    bool paused() { return shown("PauseGo"); }

    // Presses the keys of the sea and expects none of them to have moved anything.
    void seaKeysDoNothing(const char* where) {
        const float target = BM::targetDept;
        for (const char* key : {"1", "6", "W", "S", "A", "D", "Q", "E", "R", "F", "F2", "F3", "B"})
            run(std::string("key ") + key);
        EXPECT_EQ(BM::forceMotorCurrent, 0) << where;
        EXPECT_EQ(BM::rotateForce, 0) << where;
        EXPECT_EQ(BM::targetDept, target) << where;
        EXPECT_TRUE(helm().aroundView) << where;
        EXPECT_DOUBLE_EQ(helm().cam->get<Camera>()->fieldOfView, 60) << where;
    }
    ButtonManager& helm() { return *world->findScript<ButtonManager>(); }
};

TEST_F(ScreensOverSea, TheSeasKeysDoNothingBehindTheMenuTheHeadquartersAndThePausePanel) {
    run("frames 2");  // the boat is placed behind the menu
    ASSERT_NE(boat(), nullptr);
    ASSERT_TRUE(shown("menuPanel"));
    const Vec3 berth = boat()->position();
    seaKeysDoNothing("menu");
    run("wait 10");
    EXPECT_LT(BM::speedSheep, 0.01);
    EXPECT_NEAR(glm::length(boat()->position() - berth), 0, 0.2);

    // The tutorial keeps its own keys.
    run("call MenuScript.pressTutorial");
    run("key Right");
    EXPECT_EQ(menu().currentPageShown(), 2);
    seaKeysDoNothing("tutorial");
    run("key Escape");
    EXPECT_FALSE(shown("tutorialObj"));
    EXPECT_TRUE(shown("menuPanel"));
    EXPECT_FALSE(paused());

    // So does the headquarters.
    run("call MenuScript.offMenu");
    run("call OfficeButton.onOfficePanel");
    ASSERT_TRUE(shown("officeObject"));
    const int selected = office().boatInSelector();
    run("key Right");
    EXPECT_EQ(office().boatInSelector(), selected + 1);
    seaKeysDoNothing("headquarters");
    run("key P");
    EXPECT_FALSE(paused());

    // At sea they steer.
    run("call OfficeButton.offOfficePanel");
    run("key 6");
    EXPECT_EQ(BM::forceMotorCurrent, 1);
    run("key 3");
    EXPECT_EQ(BM::forceMotorCurrent, 0);

    // The question "save and go to the menu?" stands over the sea too: Esc answers no.
    run("call MenuScript.exitMenu");
    ASSERT_TRUE(shown("panelConfMenu"));
    seaKeysDoNothing("the menu's question");
    run("key Escape");
    EXPECT_FALSE(shown("panelConfMenu"));
    EXPECT_FALSE(paused());

    // Paused, nothing but Esc and P reaches the boat; Esc pauses and resumes.
    run("key Escape");
    ASSERT_TRUE(paused());
    seaKeysDoNothing("paused");
    run("key Escape");
    EXPECT_FALSE(paused());
    run("key P");
    EXPECT_TRUE(paused());
    run("key P");
    EXPECT_FALSE(paused());
    run("key E");
    EXPECT_FLOAT_EQ(BM::targetDept, BM::perDept);
}

TEST_F(ScreensOverSea, MasterVolumeStaysTheMenusWhateverThePlacementDid) {
    run("frames 2");
    ASSERT_NE(boat(), nullptr);
    EXPECT_FLOAT_EQ(volume(), 0.2f) << "the boat's placement behind the menu";
    run("call MenuScript.offMenu");
    EXPECT_FLOAT_EQ(volume(), 1.0f);
    run("call OfficeButton.onOfficePanel");
    EXPECT_FLOAT_EQ(volume(), 0.2f);
    run("call OfficeButton.selectRight");
    run("call OfficeButton.pressAddBoatButton");  // another boat, placed under the panel
    EXPECT_FLOAT_EQ(volume(), 0.2f);
    run("call OfficeButton.offOfficePanel");
    EXPECT_FLOAT_EQ(volume(), 1.0f);
    // Paused the game is silent, and a look round the camera does not change that.
    run("key P");
    run("call ButtonManager.onOffDeptObj");
    EXPECT_FLOAT_EQ(volume(), 0.0f);
    run("key P");
    EXPECT_FLOAT_EQ(volume(), 1.0f);
}

TEST_F(ScreensOverSea, NothingLosesTheBoatBehindTheMenuOrTheHeadquarters) {
    run("frames 2");
    MenuScript::exp_pilotMd = 70;
    OfficeButton::numTask = 2;
    auto westOfTheLimit = [&] {
        run("place Igrok -24900 -0.75 0");
        run("wait 11");  // two battery ticks
    };
    westOfTheLimit();
    EXPECT_TRUE(BM::alive) << "lost behind the menu";
    EXPECT_TRUE(helm().screenText->text->text.empty());

    run("call MenuScript.offMenu");
    run("call OfficeButton.onOfficePanel");
    westOfTheLimit();
    EXPECT_TRUE(BM::alive) << "lost behind the headquarters";
    EXPECT_EQ(OfficeButton::numTask, 2);
    EXPECT_FLOAT_EQ(MenuScript::exp_pilotMd, 70);

    run("call OfficeButton.offOfficePanel");
    westOfTheLimit();
    EXPECT_FALSE(BM::alive) << "at sea the limit holds";
}

TEST_F(ScreensOverSea, NoAircraftFindTheBoatBehindTheMenu) {
    run("call MenuScript.offMenu");
    run("call OfficeButton.setBoat");
    GameObject& planeShape = world->createDormant("plane");
    office().air1 = office().air2 = Template{"plane", {}, &planeShape};
    run("call OfficeButton.offOfficePanel");  // at sea: the alarms run from here on
    ASSERT_TRUE(office().alarmsRunning());
    run("call MenuScript.onMenu");  // back to the menu, which opens the headquarters behind it
    const double due = office().nextAlarmTime();
    world->advance(due - world->clock().time + 0.5);
    EXPECT_EQ(world->find("plane(Clone)"), nullptr);
    EXPECT_GT(office().nextAlarmTime(), world->clock().time + 900) << "the next one a period on";
    EXPECT_TRUE(office().aircraftWaiting());
    // Back at sea, the aircraft that was due comes at once.
    run("call MenuScript.offMenu");
    run("call OfficeButton.offOfficePanel");
    run("frames 2");
    EXPECT_NE(world->find("plane(Clone)"), nullptr);
    EXPECT_FALSE(office().aircraftWaiting());
}

TEST_F(ScreensOverSea, AtStartTheBoatGoesToHerSavedPlaceAtSeaButNeverInland) {
    savedAtSea(kOpenSeaX, kOpenSeaZ);
    run("frames 2");
    ASSERT_NE(boat(), nullptr);
    EXPECT_NEAR(boat()->position().x, kOpenSeaX, 0.5);
    EXPECT_NEAR(boat()->position().z, kOpenSeaZ, 0.5);

    savedAtSea(kInlandX, kInlandZ);
    run("frames 2");
    ASSERT_NE(boat(), nullptr);
    EXPECT_NEAR(boat()->position().x, kBerthX, 0.5) << "a place on land: brought into port";
    EXPECT_NEAR(boat()->position().z, kBerthZ, 0.5);
    EXPECT_NEAR(boat()->eulerAngles().y, 180, 0.5);
    EXPECT_FLOAT_EQ(store->getFloat(keys::kPosX), static_cast<float>(kBerthX));
}

TEST_F(ScreensOverSea, BackToTheMenuTheBoatStaysWhereSheWasNotWhereTheCareerWasLoaded) {
    savedAtSea(kOpenSeaX, kOpenSeaZ);
    run("frames 2");
    run("call MenuScript.loadGame");
    run("call MenuScript.offMenu");
    // She sailed on since: 5000 further west, turned to 300.
    run("place Igrok 15000 -0.75 0");
    boat()->setRotation(quatFromEuler({0, 300, 0}));
    run("frames 3");
    ASSERT_NEAR(BM::xPos, 15000, 0.5);
    ASSERT_FALSE(BM::onButton);
    run("call MenuScript.exitMenu");
    run("call MenuScript.menuYes");  // saves, then the menu and the headquarters behind it
    run("wait 10.2");
    ASSERT_TRUE(shown("menuPanel"));
    ASSERT_NE(boat(), nullptr);
    EXPECT_NEAR(boat()->position().x, 15000, 0.5);
    EXPECT_NEAR(boat()->position().z, 0, 0.5);
    EXPECT_NEAR(boat()->eulerAngles().y, 300, 0.5);
    EXPECT_FLOAT_EQ(store->getFloat(keys::kPosX), 15000.0f);
}

}  // namespace
}  // namespace tf
