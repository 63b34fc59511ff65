// Ships driven through the console like a player: torpedoes from a Minnow's tubes sink a cargo
// ship spawned ahead; a destroyer 450 units from a surfaced boat closes and shells it; one over
// a boat at -5.8 drops charges named "-5".
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "ships_world.hpp"

namespace tf::test {
namespace {

class ShipsConsole : public ::testing::Test {
  protected:
    // The (x, z) of an object by the console's find.
    Vec2 where(const std::string& name) {
        std::istringstream in(sea.run("find " + name));
        double x = 0, y = 0, z = 0;
        in >> x >> y >> z;
        return {x, z};
    }
    int count(const std::string& tag) { return std::atoi(sea.run("tagged " + tag).c_str()); }
    ShipsWorld sea;
    const std::string x = std::to_string(kSeaX), z = std::to_string(kSeaZ);
};

TEST_F(ShipsConsole, TorpedoesSinkACargoShipSpawnedAhead) {
    sea.run("place Igrok " + x + " -1 " + z + " 180");
    sea.run("call ButtonManager.targetDeptP");
    sea.run("wait 60");
    // Broadside on, 70 ahead (at heading 180 the bow looks to +z).
    sea.run("spawn suh1Pr Victim " + x + " 0 " + std::to_string(kSeaZ + 70) + " 90");
    const int sunk = static_cast<int>(sea.number("get MenuScript.sheepDemage"));
    const int tonnage = static_cast<int>(sea.number("get MenuScript.allTonn"));
    sea.run("call ButtonManager.buttonPeriscope");
    int fired = 0;
    for (int i = 0; i < 400 && sea.number("get MenuScript.sheepDemage") == sunk; ++i) {
        const int before = static_cast<int>(sea.number("get ButtonManager.numTorpedo"));
        sea.run("call ButtonManager.fireTorpeda");
        if (static_cast<int>(sea.number("get ButtonManager.numTorpedo")) < before) ++fired;
        sea.run("wait 1");
    }
    EXPECT_EQ(sea.number("get MenuScript.sheepDemage"), sunk + 1);
    EXPECT_EQ(sea.number("get MenuScript.allTonn"), tonnage + 7500);
    EXPECT_GE(fired, 2);
    EXPECT_LE(fired, 6);
    // She goes down by the head or the stern and her fires go out.
    sea.run("wait 60");
    std::istringstream in(sea.run("find Victim"));
    double vx = 0, vy = 0;
    in >> vx >> vy;
    EXPECT_LT(vy, -2.4);
}

TEST_F(ShipsConsole, ADestroyerHuntsAndShellsASurfacedBoatFourHundredFiftyAway) {
    sea.run("place Igrok " + x + " 0 " + z + " 180");
    sea.run("wait 1");
    sea.run("spawn esm1 Hunter " + std::to_string(kSeaX + 40) + " 0.22 " +
            std::to_string(kSeaZ + 448) + " 0");
    const double start = glm::length(where("Hunter") - where("Igrok"));
    EXPECT_NEAR(start, 450, 1);
    int shells = 0;
    for (int i = 0; i < 160; ++i) {
        sea.run("wait 0.25");
        shells += count("Gun") > 0;
    }
    const double after = glm::length(where("Hunter") - where("Igrok"));
    EXPECT_LT(after, start - 15);
    EXPECT_GT(shells, 2);
}

TEST_F(ShipsConsole, ABoatAtFivePointEightUnderADestroyerGetsChargesNamedMinusFive) {
    sea.run("set ButtonManager.targetDept -5.8");
    sea.run("place Igrok " + x + " -5.8 " + z + " 180");
    sea.run("wait 20");
    sea.run("spawn esm1 Hunter " + x + " 0.22 " + std::to_string(kSeaZ + 10) + " 0");
    // Found at the surface a moment ago: she hunts the boat down.
    sea.run("set ButtonManager.targetDept -5.8");
    std::set<std::string> names;
    for (int i = 0; i < 300 && names.empty(); ++i) {
        sea.run("wait 0.05");
        std::istringstream in(sea.run("tagged Bomb"));
        int n = 0;
        in >> n;
        std::string name;
        while (in >> name) names.insert(name);
    }
    // Not found yet: the boat was under -2.2 when the destroyer came, so she keeps station.
    EXPECT_TRUE(names.empty());
    sea.run("set ButtonManager.targetDept -1");
    sea.run("place Igrok " + x + " -1 " + z + " 180");
    sea.run("wait 2");
    sea.run("set ButtonManager.targetDept -5.8");
    sea.run("place Igrok " + x + " -5.8 " + z + " 180");
    for (int i = 0; i < 600 && names.empty(); ++i) {
        sea.run("wait 0.05");
        std::istringstream in(sea.run("tagged Bomb"));
        int n = 0;
        in >> n;
        std::string name;
        while (in >> name) names.insert(name);
    }
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(*names.begin(), "\"-5\"");
}

}  // namespace
}  // namespace tf::test
