// The boat at sea, driven through the console like a player: each boat's speed and turn, the
// periscope depth held, and a dive refused over the shallows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "content/boats/boat_templates.hpp"
#include "content/game_scene.hpp"
#include "engine/console.hpp"
#include "engine/world.hpp"
#include "player/button_manager.hpp"
#include "player/submarine_hull.hpp"

namespace tf::test {
namespace {

constexpr double kBerthX = 23071.43, kBerthZ = 1776.689;
constexpr double kOpenWaterZ = 2050;

class BoatAtSea : public ::testing::Test {
  protected:
    void SetUp() override {
        static const bool registered = [] {
            content::registerSharedFields();
            return true;
        }();
        (void)registered;
        world = std::make_unique<World>(WorldOptions{});
        content::buildGameScene(*world);
        console = std::make_unique<Console>(*world);
        content::addConsoleCommands(*world, *console);
        run("frames 2");                 // the headquarters places its boat behind the menu
        run("call MenuScript.offMenu");  // and the player leaves the menu for the sea
    }

    std::string run(const std::string& line) {
        Console::Result r = console->execute(line);
        EXPECT_FALSE(r.error) << line << " -> " << r.line;
        return r.line;
    }
    double number(const std::string& line) { return std::strtod(run(line).c_str(), nullptr); }

    // As the headquarters places a boat: the old one goes, the new one is bound and viewed.
    void placeBoat(int number, double x, double z, double yaw = 180) {
        if (GameObject* old = world->find("Igrok")) {
            old->setActive(false);
            world->destroy(old);
        }
        const HullConstants& k = constantsOf(number);
        GameObject* boat = world->instantiate(content::boatTemplate(number), {x, k.standartDept, z},
                                              quatFromEuler({0, yaw, 0}));
        ASSERT_NE(boat, nullptr);
        boat->setName("Igrok");
        run("set ButtonManager.premCreateBoat false");
        run("call ButtonManager.stopMove");
        run("call ButtonManager.searchIgrok");
        run("call ButtonManager.buttonAroundCam");
        run("set ButtonManager.ElectricLvl 100");
        run("frames 1");
    }
    static const HullConstants& constantsOf(int number) { return boatClass(number).hull; }
    double heading() { return world->find("Igrok")->eulerAngles().y; }

    std::unique_ptr<World> world;
    std::unique_ptr<Console> console;
};

class EachBoat : public BoatAtSea, public ::testing::WithParamInterface<int> {};

TEST_P(EachBoat, SettlesAtItsThrustOverDragAndComesRoundInUnderAMinute) {
    const int number = GetParam();
    const HullConstants& k = constantsOf(number);
    placeBoat(number, kBerthX, kBerthZ);
    run("key 6");
    run("wait 120");
    const double settled = k.powerMotor / (k.massSheep * k.dragSheep);
    const double speed = this->number("get ButtonManager.speedSheep");
    EXPECT_NEAR(speed, settled, settled * 0.02);
    EXPECT_LT(speed, k.maxSpeed);

    // The harbour's quay lies close to port of the berth: come round in open water north of
    // the harbour, at full ahead, and time the boat through 90 degrees.
    placeBoat(number, kBerthX, kOpenWaterZ);
    run("key 6");
    run("wait 120");
    for (int i = 0; i < 5; ++i) run("key A");
    const double start = heading();
    double seconds = 0;
    while (seconds < 120) {
        run("wait 0.5");
        seconds += 0.5;
        if (std::abs(std::remainder(heading() - start, 360.0)) >= 90) break;
    }
    std::printf("boat %d: speed %.4f, 90 degrees in %.1f s\n", number, speed, seconds);
    EXPECT_GE(seconds, 20);
    EXPECT_LE(seconds, 60);
}

INSTANTIATE_TEST_SUITE_P(Boats, EachBoat, ::testing::Values(1, 2, 3, 4));

TEST_F(BoatAtSea, PeriscopeDepthIsReachedAndHeld) {
    placeBoat(2, kBerthX, kBerthZ);
    ASSERT_LT(number("sounding 23071 1776"), -18);  // the bottom lies over 18 m down
    run("key E");
    EXPECT_NE(run("ui screenText").find("text=\"Periscope depth!\""), std::string::npos);
    run("wait 120");
    const double target = ButtonManager::perDept;
    for (int i = 0; i < 60; ++i) {
        run("wait 0.5");
        EXPECT_NEAR(ButtonManager::currentDept, target, 0.1 + 1e-4);
    }
}

TEST_F(BoatAtSea, DiveRefusedOverTheShallowsNearTheCoast) {
    const double x = 23350, z = 1776;
    const double depth = -number("sounding 23350 1776");  // the bottom's height, negated
    ASSERT_GT(depth, 2);
    ASSERT_LT(depth, 27);
    placeBoat(2, x, z);
    run("frames 2");
    run("call ButtonManager.targetDept20");
    EXPECT_NE(run("ui screenText").find("text=\"Very shallow!\""), std::string::npos);
    EXPECT_FLOAT_EQ(ButtonManager::targetDept, ButtonManager::standDept);
    // Blowing ballast is never refused.
    run("key Q");
    EXPECT_NE(run("ui screenText").find("Blow through the ballast!"), std::string::npos);
}

}  // namespace
}  // namespace tf::test
