// The cargo ship and the shared hull in the game's own scene: station keeping under the cap,
// the sinking and its credit inside and outside the mission area, grounding, the convoy count
// falling once whichever way a ship is lost, removal beyond 1800, fires, list and the bearing
// line, and a ship with no station point or no boat.
#include <gtest/gtest.h>

#include <string>

#include "career/menu_script_fields.hpp"
#include "convoy/convoy_script_fields.hpp"
#include "engine/audio.hpp"
#include "engine/scene.hpp"
#include "engine/shared_fields.hpp"
#include "map/map_way_fields.hpp"
#include "office/office_button_fields.hpp"
#include "player/button_manager_fields.hpp"
#include "ships/move_suchogruz.hpp"
#include "ships/warships.hpp"
#include "ships_world.hpp"

namespace tf::test {
namespace {

// The station point a convoy names just before it creates a ship.
void nameStation(const std::string& path) {
    // The setter takes the value as a quoted literal, hence the added quotes, and an empty return
    // is read as success. The check below it reads the typed field to show that the path arrived
    // without them.
    EXPECT_EQ(SharedFields::instance().set("ConvoyScript.targetName", "\"" + path + "\""), "");
    EXPECT_EQ(ConvoyScriptFields::targetName, path);
}

// Each test gets a fresh scene, but the script fields are static and outlive it. Tests therefore
// set the fields they depend on or compare with a value read beforehand.
class CargoShip : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clears a station point left by an earlier test. Without this, a ship meant to have no
        // station could be given a path such as 7/target_1.
        nameStation("");
        sea.placeBoat(kSeaX, 0, kSeaZ);
        sea.wait(0.1);
        // Five is the baseline for the convoy checks: one loss leaves 4, two leave 3.
        MenuScriptFields::numberBoatConvoi = 5;
    }
    // The ship belongs to the scene, so the reference serves while she is still in it. Tests that
    // expect a removal look her up by name instead.
    MoveSuchogruz& cargo(const std::string& name, Vec3 at, double yaw = 90) {
        GameObject* o = sea.spawn("suh1Pr", name, at, yaw);
        EXPECT_NE(o, nullptr);
        return *o->get<MoveSuchogruz>();
    }
    ShipsWorld sea;
};

// The point is created and named before the ship, because station() is checked straight after the
// spawn with no time run in between. The path is the parent's name, then the child's.
TEST_F(CargoShip, SailsToItsStationPointUnderTheSpeedCap) {
    GameObject& convoy = sea.world->create("7");
    GameObject& point = sea.world->create("target_1", &convoy);
    point.setPosition({kSeaX + 200, 0, kSeaZ + 400});
    nameStation("7/target_1");
    // Turned a little off the point: she comes round to it as she goes.
    MoveSuchogruz& ship = cargo("cargo", {kSeaX + 200, -0.3, kSeaZ + 200}, 160);
    EXPECT_EQ(ship.hull.station(), &point);
    const double before = glm::length(ship.gameObject().position() - point.position());
    double fastest = 0;
    for (int i = 0; i < 360; ++i) {
        sea.wait(1);
        // The first six one-second steps are left out of the peak, which starts with the reading
        // after the seventh.
        if (i > 5) fastest = std::max(fastest, ship.hull.speed());
    }
    const double after = glm::length(ship.gameObject().position() - point.position());
    EXPECT_GT(before, 190);
    // It arrives and stops pushing within 20 units, weaving about the point.
    EXPECT_LT(after, 40) << "it made way toward its point";
    // The cap is measured, so the speed overshoots it a little between steps, never far.
    EXPECT_LT(fastest, 0.75 * 1.2);
    // The lower bound matters too: a ship lying still would pass the cap check.
    EXPECT_GT(fastest, 0.3);
    // This allows -0.45 to -0.15, a little wider than the cargo band of -0.4 to -0.2, so bobbing
    // at its edges passes.
    EXPECT_NEAR(ship.hull.height(), -0.3, 0.15);
}

TEST_F(CargoShip, WithoutAStationPointItHoldsWhereItIs) {
    MoveSuchogruz& ship = cargo("cargo", {kSeaX + 200, -0.3, kSeaZ + 200});
    EXPECT_EQ(ship.hull.station(), nullptr);
    const Vec3 start = ship.gameObject().position();
    sea.wait(30);
    const Vec3 now = ship.gameObject().position();
    // Height is left out of the distance, because a hull holding its place may still bob within
    // its depth band.
    EXPECT_LT(glm::length(Vec2(now.x - start.x, now.z - start.z)), 1.0);
    EXPECT_TRUE(ship.hull.afloat());
}

TEST_F(CargoShip, TorpedoesBurnItInStagesAndSinkItOutsideTheArea) {
    MoveSuchogruz& ship = cargo("cargo", {kSeaX + 200, -0.3, kSeaZ + 200});
    const int tonnage = MenuScriptFields::allTonn;
    const int sunk = MenuScriptFields::sheepDemage;
    MenuScriptFields::lng = 0;
    int hits = 0;
    // The limit of ten ends the loop even if the hits stop doing damage.
    while (ship.hull.afloat() && hits < 10) {
        sea.touch(ship, "Torpeda");
        ++hits;
        const double h = ship.hull.health();
        if (ship.hull.afloat()) {
            // The fires light in the order 1, 0, 2, 3, at 75, 60, 35 and 12 percent of 8000.
            // Health exactly on a threshold leaves that fire out.
            EXPECT_EQ(ship.hull.fireShown(1), h < 6000) << h;
            EXPECT_EQ(ship.hull.fireShown(0), h < 4800) << h;
            EXPECT_EQ(ship.hull.fireShown(2), h < 2800) << h;
            EXPECT_EQ(ship.hull.fireShown(3), h < 960) << h;
        }
    }
    // With the default tuning a torpedo takes 1650 to 3350. From 8000, three of the strongest are
    // enough (10050) and four of the weakest are not (6600), so the count lies between 3 and 5.
    EXPECT_GE(hits, 3);
    EXPECT_LE(hits, 5);
    EXPECT_FALSE(ship.hull.afloat());
    EXPECT_EQ(MenuScriptFields::sheepDemage, sunk + 1);
    EXPECT_EQ(MenuScriptFields::allTonn, tonnage + 7500);
    EXPECT_EQ(ButtonManagerFields::message, "The ship is destroyed outside the mission area.");
    // The convoy count falls at the moment of sinking, not when the wreck leaves the scene.
    EXPECT_EQ(MenuScriptFields::numberBoatConvoi, 4);
    EXPECT_DOUBLE_EQ(ship.hull.keptHeight(), -40);
    EXPECT_LE(std::abs(ship.hull.list()), 15);
    // A wreck takes no more hits.
    sea.touch(ship, "Torpeda");
    EXPECT_EQ(MenuScriptFields::sheepDemage, sunk + 1);
    // It goes down and, the boat far away, leaves without counting again.
    sea.wait(20);
    EXPECT_LT(ship.gameObject().position().y, -1.0);
    // The wreck lies near kSeaZ + 200, so the boat is now about 1900 units away, past the removal
    // limit.
    sea.placeBoat(kSeaX + 200, 0, kSeaZ + 2100);
    sea.wait(0.1);
    EXPECT_EQ(sea.world->find("cargo"), nullptr);
    EXPECT_EQ(MenuScriptFields::numberBoatConvoi, 4);
}

TEST_F(CargoShip, AKillInsideTheAreaLowersTheMissionAndCountsTheConvoyOnce) {
    // The mission starts at the sea's reference point and the ship lies 200 along each axis from
    // it, about 283 units away, which counts as inside. The fields are set before the hit, as the
    // kill is judged by them.
    OfficeButtonFields::numTask = 1;
    OfficeButtonFields::posXStart = static_cast<float>(kSeaX);
    OfficeButtonFields::posZStart = static_cast<float>(kSeaZ);
    OfficeButtonFields::targetMass = 20000;
    MoveSuchogruz& ship = cargo("cargo", {kSeaX + 200, -0.3, kSeaZ + 200});
    // One point of health lets a single shell sink her, whatever damage is drawn.
    ship.hull.setHealth(1);
    sea.touch(ship, "Gun");
    EXPECT_FALSE(ship.hull.afloat());
    EXPECT_TRUE(OfficeButtonFields::premZone);
    EXPECT_EQ(OfficeButtonFields::targetMass, 20000 - 7500);
    EXPECT_EQ(MenuScriptFields::numberBoatConvoi, 4);
    sea.placeBoat(kSeaX + 200, 0, kSeaZ + 2100);
    sea.wait(0.1);
    EXPECT_EQ(sea.world->find("cargo"), nullptr);
    EXPECT_EQ(MenuScriptFields::numberBoatConvoi, 4) << "the wreck's removal counts nothing";
}

TEST_F(CargoShip, HealthExactlyZeroSinksAndGroundingIsAKill) {
    MoveSuchogruz& a = cargo("a", {kSeaX + 200, -0.3, kSeaZ + 200});
    a.hull.setHealth(40);
    MenuScriptFields::demageFromShell = 40;
    // With no spread the shell takes exactly 40, so health lands on 0 and not below it. A sinking
    // rule of "less than zero" would leave this ship afloat.
    MenuScriptFields::deltaShell = 0;
    sea.touch(a, "Gun");
    EXPECT_FALSE(a.hull.afloat());
    MoveSuchogruz& b = cargo("b", {kSeaX - 200, -0.3, kSeaZ + 200});
    // Read after the first ship has gone down, so the rise of one belongs to the grounding alone.
    const int sunk = MenuScriptFields::sheepDemage;
    sea.touch(b, "Terrain");
    EXPECT_FALSE(b.hull.afloat());
    EXPECT_EQ(MenuScriptFields::sheepDemage, sunk + 1);
    EXPECT_EQ(MenuScriptFields::numberBoatConvoi, 3);
}

TEST_F(CargoShip, AContactWithNoDamageTagRedrawsTheFiresButKeepsTheList) {
    MoveSuchogruz& ship = cargo("cargo", {kSeaX + 200, -0.3, kSeaZ + 200});
    // 2000 is a quarter of 8000: past the 35 percent stage, which brings the list and lowers the
    // kept height by 0.3, from -0.3 to -0.6, but short of the 12 percent stage.
    ship.hull.setHealth(2000);
    sea.touch(ship, "Enemy");
    EXPECT_TRUE(ship.hull.fireShown(2));
    EXPECT_DOUBLE_EQ(ship.hull.keptHeight(), -0.6);
    const double list = ship.hull.list(), trim = ship.hull.trim();
    EXPECT_LE(list, 4);
    EXPECT_GE(list, -5);
    EXPECT_LE(trim, 2);
    EXPECT_GE(trim, -3);
    // Twenty contacts make it very unlikely that a fresh draw of list and trim would go unnoticed.
    for (int i = 0; i < 20; ++i) sea.touch(ship, "Player");
    EXPECT_EQ(ship.hull.list(), list);
    EXPECT_EQ(ship.hull.trim(), trim);
    EXPECT_DOUBLE_EQ(ship.hull.health(), 2000);
}

TEST_F(CargoShip, RemovedBeyondEighteenHundredUnitsOnce) {
    // The boat is at kSeaZ, so the two ships lie one unit either side of the limit.
    cargo("near", {kSeaX, -0.3, kSeaZ + 1799});
    cargo("far", {kSeaX, -0.3, kSeaZ + 1801});
    sea.wait(0.1);
    EXPECT_NE(sea.world->find("near"), nullptr);
    EXPECT_EQ(sea.world->find("far"), nullptr);
    // A ship removed while still afloat is a loss to the convoy as well; the longer run that
    // follows shows it is not counted twice.
    EXPECT_EQ(MenuScriptFields::numberBoatConvoi, 4);
    sea.wait(2);
    EXPECT_EQ(MenuScriptFields::numberBoatConvoi, 4);
}

TEST_F(CargoShip, TheBearingLineShowsWhileTheMapIsOpenAndTheShipAfloat) {
    MoveSuchogruz& ship = cargo("cargo", {kSeaX + 300, -0.3, kSeaZ + 100});
    auto* line = ship.gameObject().child("lineSheep")->get<LineRenderer>();
    ASSERT_NE(line, nullptr);
    sea.wait(0.1);
    EXPECT_FALSE(line->enabled());
    MapWayFields::mapMode = true;
    sea.wait(0.1);
    EXPECT_TRUE(line->enabled());
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_DOUBLE_EQ(line->points[0].y, 5);
    EXPECT_NEAR(line->points[1].x, kSeaX + 300, 1);
    // Point 0 is the boat's end of the line and point 1 the ship's.
    EXPECT_NEAR(line->points[0].x, ButtonManagerFields::xPos, 1e-6);
    ship.hull.setHealth(0.5);
    sea.touch(ship, "Gun");
    sea.wait(0.1);
    EXPECT_FALSE(line->enabled());
    // Closes the map again, since the static field would otherwise stay set for later tests.
    MapWayFields::mapMode = false;
}

}  // namespace
}  // namespace tf::test
