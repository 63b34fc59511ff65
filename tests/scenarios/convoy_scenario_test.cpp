// The convoys at sea, driven through the console like a player: the thirteen of them sailing
// their routes, a group materialising with its report as the boat comes within 1200 of one,
// the time slider held near it, and the group's departure beyond 2000.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/game_scene.hpp"
#include "engine/console.hpp"
#include "engine/world.hpp"
#include "ships/move_suchogruz.hpp"
#include "ships/warships.hpp"

namespace tf::test {
namespace {

struct ConvoyPose {
    double x = 0, y = 0, z = 0, pitch = 0, yaw = 0;
};

class ConvoysAtSea : public ::testing::Test {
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
        // A new career, straight out of the headquarters to sea.
        run("frames 2");
        run("call MenuScript.buttonNew");
        run("call MenuScript.confirmNew");
        run("wait 5.2");
        run("call OfficeButton.pressExitOffice");
        run("wait 5.2");
    }

    std::string run(const std::string& line) {
        Console::Result r = console->execute(line);
        EXPECT_FALSE(r.error) << line << " -> " << r.line;
        return r.line;
    }
    ConvoyPose pose(const std::string& path) {
        std::istringstream in(run("find " + path));
        ConvoyPose p;
        in >> p.x >> p.y >> p.z >> p.pitch >> p.yaw;
        return p;
    }
    double distanceToBoat(const std::string& convoy) {
        const ConvoyPose c = pose(convoy), b = pose("Igrok");
        return std::sqrt((c.x - b.x) * (c.x - b.x) + (c.y - b.y) * (c.y - b.y) +
                         (c.z - b.z) * (c.z - b.z));
    }
    // The boat `distance` from the convoy across its way, on the side with more water, at the
    // height it floats at. The distance is made good in 3D.
    void boatBeside(const std::string& convoy, double distance) {
        const ConvoyPose c = pose(convoy);
        const double boatY = pose("Igrok").y;
        const double across = std::sqrt(distance * distance - (c.y - boatY) * (c.y - boatY));
        const double yaw = c.yaw * M_PI / 180;
        const double rx = std::cos(yaw), rz = -std::sin(yaw);  // the convoy's right hand
        double best = 1e9, side = 1;
        for (double s : {1.0, -1.0}) {
            const double h = std::strtod(run("sounding " + std::to_string(c.x + s * across * rx) +
                                             " " + std::to_string(c.z + s * across * rz))
                                             .c_str(),
                                         nullptr);
            if (h < best) best = h, side = s;
        }
        run("place Igrok " + std::to_string(c.x + side * across * rx) + " " +
            std::to_string(boatY) + " " + std::to_string(c.z + side * across * rz));
    }
    int shipsOf(const std::string& convoy) {
        int n = 0;
        for (int k = 1; k <= 6; ++k)
            if (run("find " + convoy + std::to_string(k) + "0") != "absent") ++n;
        return n;
    }

    std::unique_ptr<World> world;
    std::unique_ptr<Console> console;
};

TEST_F(ConvoysAtSea, ThirteenConvoysSailAtFortyFiveToSeventyEightUnitsInAHundredSeconds) {
    EXPECT_EQ(
        run("tagged Konvoi"),
        "13 \"1\" \"2\" \"3\" \"4\" \"5\" \"6\" \"7\" \"8\" \"9\" \"10\" \"11\" \"12\" \"13\"");
    std::vector<ConvoyPose> before;
    for (int n = 1; n <= 13; ++n) before.push_back(pose(std::to_string(n)));
    run("wait 100");
    int straight = 0;
    for (int n = 1; n <= 13; ++n) {
        const ConvoyPose a = before[static_cast<std::size_t>(n - 1)], b = pose(std::to_string(n));
        const double moved = std::hypot(b.x - a.x, b.z - a.z);
        EXPECT_LE(moved, 78.1) << "convoy " << n;
        // On a straight leg its heading holds: there it makes good its whole speed.
        if (std::abs(b.yaw - a.yaw) < 0.5) {
            ++straight;
            EXPECT_GE(moved, 44.9) << "convoy " << n;
        }
    }
    EXPECT_GE(straight, 10);
}

TEST_F(ConvoysAtSea, AtFiftyFiveTimesABoatAt1195SeesAGroupWithinTenFramesAndTimeComesBack) {
    run("timescale 55");
    run("set ButtonManager.message \"\"");
    boatBeside("4", 1195);
    EXPECT_NEAR(distanceToBoat("4"), 1195, 0.5);
    int frames = 0;
    while (shipsOf("4") == 0 && frames < 10) {
        run("frames 1");
        ++frames;
    }
    EXPECT_GT(shipsOf("4"), 0) << "no ship within ten frames";
    const std::string said = run("get ButtonManager.message");
    EXPECT_TRUE(said == "\"Captain, ships on the horizon!\"" ||
                said == "\"Captain, smoke is on the horizon!\"" ||
                said == "\"Captain, ships are spotted.\"" || said == "\"Enemy ships!\"")
        << said;
    EXPECT_NE(run("ui screenText").find("text=" + said), std::string::npos);
    EXPECT_EQ(run("timescale"), "1");
    run("frames 6");
    const int size = std::stoi(run("get MenuScript.numberBoatConvoi"));
    EXPECT_GE(size, 1);
    EXPECT_LE(size, 6);
    EXPECT_EQ(shipsOf("4"), size);
    EXPECT_EQ(run("get MenuScript.premSlider"), "false");
}

TEST_F(ConvoysAtSea, AtTwelveHundredAndTenNothingAppears) {
    run("set ButtonManager.message \"\"");
    boatBeside("4", 1210);
    run("frames 60");
    EXPECT_EQ(shipsOf("4"), 0);
    EXPECT_EQ(run("get ButtonManager.message"), "\"\"");
}

TEST_F(ConvoysAtSea, NearTheGroupTimeIsHeldAndBeyondTwoThousandItDepartsAndTheLockLifts) {
    boatBeside("4", 600);
    run("frames 8");
    ASSERT_GT(shipsOf("4"), 0);
    run("call MapWay.toggleMap");  // the sea map open, its time slider in view
    boatBeside("4", 260);
    for (int i = 0; i < 6; ++i) run("call MapWay.timeFaster");
    EXPECT_EQ(run("timescale"), "55");
    run("frames 1");
    boatBeside("4", 260);
    run("frames 1");
    EXPECT_NE(run("ui speedTimeSl").find("colour=1,1,1,1"), std::string::npos);
    boatBeside("4", 240);
    run("frames 1");
    EXPECT_NE(run("ui speedTimeSl").find("colour=1,0,0,1"), std::string::npos)
        << "the slider's label turns red while it is held";
    EXPECT_EQ(run("timescale"), "1");
    run("call MapWay.timeFaster");  // refused while held
    EXPECT_EQ(run("timescale"), "1");
    // The whole group sunk beside the boat: wrecks hold nothing, time is free.
    for (int k = 1; k <= 6; ++k) {
        GameObject* ship = world->find("4" + std::to_string(k) + "0");
        if (!ship) continue;
        ships::ShipHull* hull = nullptr;
        if (auto* s = ship->get<MoveSuchogruz>()) hull = &s->hull;
        if (auto* s = ship->get<MoveEsminets>()) hull = &s->ship.hull;
        if (auto* s = ship->get<MoveDrednout>()) hull = &s->ship.hull;
        ASSERT_NE(hull, nullptr) << ship->name();
        hull->setHealth(1);
        hull->contact("Torpeda");
        EXPECT_FALSE(hull->afloat());
    }
    boatBeside("4", 240);
    run("frames 2");
    EXPECT_NE(run("ui speedTimeSl").find("colour=1,1,1,1"), std::string::npos);
    run("call MapWay.timeFaster");
    EXPECT_EQ(run("timescale"), "2");
    // A torpedo in the water is swept when the group departs.
    const ConvoyPose b = pose("Igrok");
    run("spawn torpPref t1 " + std::to_string(b.x + 30) + " -3 " + std::to_string(b.z) + " 0");
    EXPECT_NE(run("tagged Torpeda").find("\"t1\""), std::string::npos);
    boatBeside("4", 2100);
    run("frames 1");
    EXPECT_NE(run("ui speedTimeSl").find("colour=1,1,1,1"), std::string::npos);
    EXPECT_EQ(run("get MenuScript.premSlider"), "true");
    EXPECT_EQ(run("tagged Torpeda"), "0");
    run("call MapWay.timeFaster");  // still free
    EXPECT_EQ(run("timescale"), "5");
}

TEST_F(ConvoysAtSea, ACargoShipOfTheGroupSailsWithHerConvoyAndTorpedoesLedOnHerWaySinkHer) {
    // Near convoy 4 until its group is out.
    boatBeside("4", 900);
    for (int i = 0; i < 20 && shipsOf("4") == 0; ++i) run("frames 1");
    run("frames 12");
    std::string cargo;
    for (int k = 1; k <= 6 && cargo.empty(); ++k) {
        const std::string name = "4" + std::to_string(k) + "0";
        if (GameObject* o = world->find(name); o && o->get<MoveSuchogruz>()) cargo = name;
    }
    ASSERT_FALSE(cargo.empty()) << "the group of convoy 4 has a cargo ship";
    auto* ship = world->find(cargo)->get<MoveSuchogruz>();
    // She is made on her station and gets under way once it has drawn ahead of her.
    run("wait 60");
    const ConvoyPose a = pose(cargo), ca = pose("4");
    run("wait 10");
    const ConvoyPose b = pose(cargo), cb = pose("4");
    const double vx = (b.x - a.x) / 10, vz = (b.z - a.z) / 10;
    const double speed = std::hypot(vx, vz);
    const double convoySpeed = std::hypot(cb.x - ca.x, cb.z - ca.z) / 10;
    EXPECT_NEAR(speed, convoySpeed, 0.15) << "the cargo ship " << cargo << " keeps up";
    ASSERT_GT(speed, 0.1) << "the cargo ship " << cargo << " is under way";
    const double ux = vx / speed, uz = vz / speed;  // her way

    const double startHealth = ship->hull.health();
    const int sunk = std::stoi(run("get MenuScript.sheepDemage"));
    // Each shot from 90 units off her beam at periscope depth, the bow on the point she
    // will reach as the torpedo gets there (it runs about two units a second).
    int shots = 0;
    for (; shots < 6 && std::stoi(run("get MenuScript.sheepDemage")) == sunk; ++shots) {
        const ConvoyPose s = pose(cargo);
        const double lead = speed * 90 / 2.0;
        const double aimX = s.x + ux * lead, aimZ = s.z + uz * lead;
        const double boatX = aimX - uz * 90, boatZ = aimZ + ux * 90;
        const double yaw = std::atan2(-(aimX - boatX), -(aimZ - boatZ)) * 180 / M_PI;
        run("place Igrok " + std::to_string(boatX) + " -2.5 " + std::to_string(boatZ) + " " +
            std::to_string(yaw));
        run("call ButtonManager.targetDeptP");
        run("frames 2");  // the helm reads the new depth
        run("call ButtonManager.buttonPeriscope");
        const double before = ship->hull.health();
        const int torpedoes = std::stoi(run("get ButtonManager.numTorpedo"));
        run("call ButtonManager.fireTorpeda");
        ASSERT_EQ(std::stoi(run("get ButtonManager.numTorpedo")), torpedoes - 1);
        for (int i = 0; i < 90 && ship->hull.health() == before; ++i) run("wait 1");
        // One torpedo's damage: 2500 +- 850.
        EXPECT_LE(ship->hull.health(), before - 1650) << "shot " << shots + 1 << " hit her";
        EXPECT_GE(ship->hull.health(), before - 3350) << "shot " << shots + 1;
        run("wait 3");
    }
    EXPECT_EQ(std::stoi(run("get MenuScript.sheepDemage")), sunk + 1)
        << "the cargo ship " << cargo << " sunk";
    EXPECT_GE(shots, 3) << "a cargo ship of " << startHealth << " takes several torpedoes";
    EXPECT_LE(shots, 5);
}

}  // namespace
}  // namespace tf::test
