// The destroyer and the dreadnought in the game's own scene: the search distance, the hunt with
// its guns, held fire past a ship of the convoy, charge pairs named from the boat's depth and
// the stock that ends the hunt, grounding and the kill credit, and the dreadnought's salvo of
// three torpedoes half a second apart at any time scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "career/menu_script_fields.hpp"
#include "engine/audio.hpp"
#include "engine/scene.hpp"
#include "player/button_manager_fields.hpp"
#include "ships/move_suchogruz.hpp"
#include "ships/ship_hull.hpp"
#include "ships/warships.hpp"
#include "ships_world.hpp"
#include "weapons/torpedoes.hpp"

namespace tf::test {
namespace {

// Runs destroyers and dreadnoughts in the full game scene and checks what they do to the boat and
// to the shared counters. Each test spawns ships around the boat, forces any state it needs,
// advances the world, then reads the ships' components, the tagged objects in the water and the
// static fields of the menu and button scripts. Contacts are either left to the simulation or
// handed straight to a ship's collision handler. The static fields outlive a test's world, so
// tests set them, clear them or compare with a value taken just before the event.
class Warships : public ::testing::Test {
  protected:
    // The convoy count is set last, after the scene has run for half a second, so that every test
    // starts from 5. One lost ship then reads 4 and two read 3, the numbers the tests expect.
    void SetUp() override {
        sea.placeBoat(kSeaX, 0, kSeaZ);
        sea.wait(0.5);
        MenuScriptFields::numberBoatConvoi = 5;
    }
    // The world owns the ship and the reference points into it, so it is good just as long as the
    // ship exists. After a contact that removes her, look her up by name instead.
    MoveEsminets& destroyer(const std::string& name, Vec3 at, double yaw) {
        GameObject* o = sea.spawn("esm1", name, at, yaw);
        EXPECT_NE(o, nullptr);
        return *o->get<MoveEsminets>();
    }
    MoveDrednout& dreadnought(const std::string& name, Vec3 at, double yaw) {
        GameObject* o = sea.spawn("drdPref", name, at, yaw);
        EXPECT_NE(o, nullptr);
        return *o->get<MoveDrednout>();
    }
    // Measured on the water plane: the height is dropped, so the boat's depth makes no difference.
    // The boat must exist, because the result of the lookup is used directly.
    double boatDistance(const GameObject& ship) {
        const Vec3 d = ship.position() - sea.world->find("Igrok")->position();
        return glm::length(Vec2(d.x, d.z));
    }
    // The boat held at `depth` under (x, z).
    void boatAt(double x, double depth, double z) {
        // The ordered depth and the position get the same value. With the position alone, the boat
        // would still be under its earlier depth order and could leave the depth the test relies
        // on.
        sea.run("set ButtonManager.targetDept " + std::to_string(depth));
        sea.placeBoat(x, depth, z);
    }
    int shellsInFlight() {
        int n = 0;
        // The tag does not tell whose shell it is, since the boat's own shells strike as "Gun"
        // too. The name picks out those of the warships.
        for (GameObject* o : sea.world->findAllWithTag("Gun"))
            n += o->name() == ships::kWarshipShellName;
        return n;
    }
    ShipsWorld sea;
};

TEST_F(Warships, ADestroyerFindsASurfacedBoatWithinItsSightingDistanceOnly) {
    // Both ships lie the same distance off, sqrt(100² + 592²) = 600.4, so the sighting distance
    // alone separates them: 650 reaches the boat and 550 falls short. It is set before time
    // advances, so that the first search already uses it.
    MoveEsminets& sharp = destroyer("sharp", {kSeaX - 100, 0.22, kSeaZ + 592}, 90);
    MoveEsminets& dull = destroyer("dull", {kSeaX + 100, 0.22, kSeaZ + 592}, 90);
    sharp.ship.setSightingDistance(650);
    dull.ship.setSightingDistance(550);
    EXPECT_GT(ButtonManagerFields::currentDept, -2.2);
    sea.wait(0.1);
    EXPECT_NEAR(boatDistance(sharp.gameObject()), 600, 2);
    EXPECT_TRUE(sharp.ship.hunting());
    EXPECT_FALSE(dull.ship.hunting());
    // The sighting distance is drawn in 500..700.
    for (int i = 0; i < 6; ++i) {
        MoveEsminets& d = destroyer("d" + std::to_string(i), {kSeaX + 300, 0.22, kSeaZ - 300}, 0);
        EXPECT_GE(d.ship.sightingDistance(), 500);
        EXPECT_LE(d.ship.sightingDistance(), 700);
    }
}

TEST_F(Warships, ASurfacedBoatFourHundredFiftyAwayIsHuntedAndShelled) {
    // The start is sqrt(30² + 450²) = 451 away, inside even the smallest sighting distance of 500,
    // so the random draw cannot decide this test.
    MoveEsminets& d = destroyer("hunter", {kSeaX + 30, 0.22, kSeaZ + 450}, 20);
    const double start = boatDistance(d.gameObject());
    int shellsSeen = 0;
    for (int i = 0; i < 240; ++i) {
        sea.wait(0.25);
        // Counts quarter-second samples with a shell in the air, not shells: one long flight can
        // add several. The loop covers 60 s.
        shellsSeen += shellsInFlight() > 0;
    }
    EXPECT_TRUE(d.ship.hunting());
    EXPECT_LT(boatDistance(d.gameObject()), start - 15) << "the bearing closes";
    EXPECT_GT(shellsSeen, 2) << "the guns fire, one shot in 5 to 10 s a gun";
    EXPECT_GE(d.ship.turningTorque(), 200);
}

TEST_F(Warships, NoShotMeetsAShipOfTheConvoyFirst) {
    MoveEsminets& d = destroyer("hunter", {kSeaX, 0.22, kSeaZ + 450}, 0);
    // Ship, screen and boat share one x, with the screen 300 from the boat and 150 from the
    // destroyer, broadside across the line of fire. The hunting check afterwards shows that the
    // silence is not due to an unseen boat.
    GameObject* screen = sea.spawn("suh2Pr", "screen", {kSeaX, -0.3, kSeaZ + 300}, 90);
    ASSERT_NE(screen, nullptr);
    int shellsSeen = 0;
    for (int i = 0; i < 120; ++i) {
        sea.wait(0.25);
        shellsSeen += shellsInFlight();
    }
    EXPECT_TRUE(d.ship.hunting());
    EXPECT_EQ(shellsSeen, 0);
    EXPECT_TRUE(screen->get<MoveSuchogruz>()->hull.afloat());
}

TEST_F(Warships, ChargesOverABoatAtFivePointEightAreNamedMinusFiveAndComeInPairs) {
    boatAt(kSeaX, -5.8, kSeaZ);
    sea.wait(20);
    const double depth = ButtonManagerFields::currentDept;
    // Between -6 and -5.5 the way of rounding shows: -5.8 cut toward zero gives the expected -5,
    // while rounding down or to the nearest would give -6.
    ASSERT_LT(depth, -5.5);
    ASSERT_GT(depth, -6);
    MoveEsminets& d = destroyer("hunter", {kSeaX, 0.22, kSeaZ + 8}, 0);
    // The hunt is forced because a destroyer does not find a boat this deep by herself; she sights
    // one above -2.2.
    d.ship.setHunting(true);
    const double stock = d.ship.charges();
    std::vector<std::string> names;
    std::set<std::uint64_t> seen;
    for (int i = 0; i < 600 && names.size() < 2; ++i) {
        sea.wait(0.02);
        for (GameObject* o : sea.world->findAllWithTag("Bomb"))
            if (seen.insert(o->id()).second) names.push_back(o->name());
    }
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "-5");
    EXPECT_EQ(names[1], "-5");
    EXPECT_DOUBLE_EQ(d.ship.charges(), stock - 2);
    EXPECT_TRUE(d.ship.hunting());
}

TEST_F(Warships, AStockOfTenPointFourDropsSixPairsThenTheHuntEnds) {
    boatAt(kSeaX, -6, kSeaZ);
    MoveEsminets& d = destroyer("hunter", {kSeaX, 0.22, kSeaZ + 8}, 0);
    d.ship.setHunting(true);
    // Each pair costs 2 and a remainder above zero still allows a full pair: 10.4, 8.4, 6.4, 4.4,
    // 2.4, 0.4, then -1.6 after the sixth.
    d.ship.setCharges(10.4);
    for (int i = 0; i < 75 && d.ship.hunting(); ++i) {
        // The boat stays under her, however she turns.
        const Vec3 p = d.gameObject().position();
        boatAt(p.x + 3, -6, p.z + 3);
        sea.wait(1);
    }
    EXPECT_FALSE(d.ship.hunting());
    EXPECT_NEAR(d.ship.charges(), -1.6, 1e-9);
}

TEST_F(Warships, ADestroyerAgroundLeavesItsConvoyWithoutAKill) {
    MoveEsminets& d = destroyer("grounded", {kSeaX + 300, 0.22, kSeaZ + 300}, 0);
    const int war = MenuScriptFields::warSheepDemage;
    // The contact removes her at once, so from here the test goes by her name and the counters,
    // not through the reference.
    sea.touch(d, "Terrain");
    EXPECT_EQ(sea.world->find("grounded"), nullptr);
    EXPECT_EQ(MenuScriptFields::warSheepDemage, war);
    EXPECT_EQ(MenuScriptFields::numberBoatConvoi, 4);
    sea.wait(1);
    EXPECT_EQ(MenuScriptFields::numberBoatConvoi, 4);
}

TEST_F(Warships, ASunkDestroyerIsCreditedOnceAndItsEngineFallsSilent) {
    MoveEsminets& d = destroyer("victim", {kSeaX + 300, 0.22, kSeaZ + 300}, 0);
    auto* engine = d.gameObject().child("soundPoint")->get<AudioSource>();
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(engine->isPlaying());
    EXPECT_TRUE(d.ship.wakeRunning());
    const int war = MenuScriptFields::warSheepDemage, tonnage = MenuScriptFields::allTonn;
    int hits = 0;
    // The number of hits needed may vary, so the loop stops at the one that sinks her; the cap of
    // 10 keeps it finite if none does. These contacts carry a tag but no striking object, and the
    // kill is still credited.
    while (d.ship.hull.afloat() && hits < 10) {
        sea.touch(d, "Torpeda");
        ++hits;
    }
    EXPECT_GE(hits, 1);
    EXPECT_LE(hits, 3);
    EXPECT_EQ(MenuScriptFields::warSheepDemage, war + 1);
    EXPECT_EQ(MenuScriptFields::allTonn, tonnage + 1800);
    EXPECT_EQ(MenuScriptFields::numberBoatConvoi, 4);
    EXPECT_FALSE(engine->isPlaying());
    sea.wait(60);
    EXPECT_LT(d.gameObject().position().y, -1.85);
    EXPECT_FALSE(d.ship.wakeRunning());
    // The wreck stays; the boat going far away counts nothing more.
    sea.placeBoat(kSeaX + 300, 0, kSeaZ + 2400);
    sea.wait(1);
    EXPECT_EQ(MenuScriptFields::numberBoatConvoi, 4);
}

TEST_F(Warships, TheDreadnoughtsSalvoLeavesHalfASecondApartAtTimeScale55) {
    // The boat astern of her, 300 away: the mount bears.
    MoveDrednout& d = dreadnought("drd", {kSeaX, 0.32, kSeaZ + 300}, 180);
    MenuScriptFields::lng = 0;
    // One step of 1/60 s at this scale spans about 0.92 s of game time, longer than the half
    // second between torpedoes. Launches tied to whole frames would therefore bunch up or spread
    // out.
    sea.world->setTimeScale(55);
    std::vector<GameObject*> torpedoes;
    bool messaged = false;
    for (int i = 0; i < 20 && torpedoes.size() < 3; ++i) {
        sea.world->step(1.0 / 60);
        messaged = messaged || ButtonManagerFields::message == "I hear the enemy torpedo!";
        // Rebuilt after every step, so the list holds the torpedoes present now and none is
        // counted twice.
        torpedoes.clear();
        for (GameObject* o : sea.world->findAllWithTag("Torpeda"))
            if (o->get<torpedaEnemy>()) torpedoes.push_back(o);
    }
    sea.world->setTimeScale(1);
    ASSERT_EQ(torpedoes.size(), 3u);
    EXPECT_TRUE(messaged);
    std::vector<double> starts;
    for (GameObject* t : torpedoes) {
        EXPECT_EQ(t->name(), "-1");
        // The constant shifts every start equally and cancels in the differences below. Sorting
        // follows because the search need not return them in launch order.
        starts.push_back(t->get<torpedaEnemy>()->lifeTime - 280);
    }
    std::sort(starts.begin(), starts.end());
    EXPECT_NEAR(starts[1] - starts[0], 0.5, 0.021);
    EXPECT_NEAR(starts[2] - starts[1], 0.5, 0.021);
    EXPECT_TRUE(d.ship.hunting());
    EXPECT_EQ(d.ship.torpedoesWaiting(), 0);
    const double spread = d.ship.salvoSpread();
    EXPECT_TRUE(spread == 0.5 || spread == 1.5) << spread;
}

TEST_F(Warships, NoSalvoWhenTheMountCannotBearNorAtABoatWithin200) {
    // The boat dead ahead of her: the mount's arc lies astern.
    MoveDrednout& ahead = dreadnought("ahead", {kSeaX - 200, 0.32, kSeaZ + 300}, 0);
    // This one is sqrt(120² + 100²) = 156 from the boat, under the 200 limit; the other is 361
    // away, so distance does not explain her silence.
    MoveDrednout& close = dreadnought("close", {kSeaX + 120, 0.32, kSeaZ + 100}, 180);
    // The message is static and may still hold the torpedo warning from an earlier test.
    ButtonManagerFields::message.clear();
    sea.wait(3);
    EXPECT_TRUE(ahead.ship.hunting());
    EXPECT_TRUE(close.ship.hunting());
    int torpedoes = 0;
    for (GameObject* o : sea.world->findAllWithTag("Torpeda"))
        torpedoes += o->get<torpedaEnemy>() != nullptr;
    EXPECT_EQ(torpedoes, 0);
    EXPECT_NE(ButtonManagerFields::message, "I hear the enemy torpedo!");
}

TEST_F(Warships, WithinThirtyFiveUnitsTheGunsTrainButHoldTheirFire) {
    // She starts sqrt(30² + 5²) = 30.4 away, and the distance is checked again after the 2 s run,
    // so that her own movement cannot have carried her out of the zone.
    MoveEsminets& d = destroyer("close", {kSeaX + 30, 0.22, kSeaZ + 5}, 90);
    int shellsSeen = 0;
    for (int i = 0; i < 40; ++i) {
        sea.wait(0.05);
        shellsSeen += shellsInFlight();
    }
    EXPECT_TRUE(d.ship.hunting());
    EXPECT_LT(boatDistance(d.gameObject()), 35);
    EXPECT_EQ(shellsSeen, 0);
}

TEST_F(Warships, ADreadnoughtWithFivePointThreeChargesDropsSixSinglesThenGivesUp) {
    boatAt(kSeaX, -5.8, kSeaZ);
    MoveDrednout& d = dreadnought("drd", {kSeaX, 0.32, kSeaZ + 8}, 0);
    d.ship.setHunting(true);
    // A dreadnought's charges go singly at a cost of 1: 5.3 falls to 0.3 after five, which still
    // allows a sixth, leaving -0.7.
    d.ship.setCharges(5.3);
    std::set<std::uint64_t> seen;
    int shells = 0;
    for (int i = 0; i < 90 && d.ship.hunting(); ++i) {
        const Vec3 p = d.gameObject().position();
        boatAt(p.x + 3, -5.8, p.z + 3);
        // The boat is moved once a second, but the water is sampled every 0.1 s, so short-lived
        // charges and shells are not missed.
        for (int k = 0; k < 10; ++k) {
            sea.wait(0.1);
            for (GameObject* o : sea.world->findAllWithTag("Bomb")) seen.insert(o->id());
            shells += shellsInFlight();
        }
    }
    EXPECT_FALSE(d.ship.hunting());
    EXPECT_NEAR(d.ship.charges(), -0.7, 1e-9);
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(shells, 0) << "no gunfire at a boat below -2.2";
    int torpedoes = 0;
    for (GameObject* o : sea.world->findAllWithTag("Torpeda"))
        torpedoes += o->get<torpedaEnemy>() != nullptr;
    EXPECT_EQ(torpedoes, 0);
}

TEST_F(Warships, WithoutTheBoatAnEscortKeepsToItsConvoy) {
    GameObject& convoy = sea.world->create("3");
    GameObject& point = sea.world->create("target_4", &convoy);
    point.setPosition({kSeaX + 400, 0, kSeaZ + 600});
    // The station is named by its path, parent first, and lies 200 from where the destroyer is
    // spawned.
    sea.run("set ConvoyScript.targetName \"3/target_4\"");
    MoveEsminets& d = destroyer("alone", {kSeaX + 400, 0.22, kSeaZ + 400}, 180);
    // Removed before any time passes, so she never gets to sight it. Distances are taken to the
    // station because there is no boat left to measure from.
    sea.world->destroy(sea.world->find("Igrok"));
    const double before = glm::length(d.gameObject().position() - point.position());
    sea.wait(60);
    EXPECT_NE(sea.world->find("alone"), nullptr);
    EXPECT_FALSE(d.ship.hunting());
    EXPECT_LT(glm::length(d.gameObject().position() - point.position()), before - 20);
}

TEST_F(Warships, TheDreadnoughtHoldsHerSalvoWhenHerOwnConvoyLiesInTheWay) {
    // The same place and heading as in the salvo test, where she does fire, so the screen halfway
    // to the boat is what differs here.
    MoveDrednout& d = dreadnought("drd", {kSeaX, 0.32, kSeaZ + 300}, 180);
    GameObject* screen = sea.spawn("suh2Pr", "screen", {kSeaX, -0.3, kSeaZ + 150}, 90);
    ASSERT_NE(screen, nullptr);
    ButtonManagerFields::message.clear();
    sea.wait(3);
    EXPECT_TRUE(d.ship.hunting());
    int torpedoes = 0;
    for (GameObject* o : sea.world->findAllWithTag("Torpeda"))
        torpedoes += o->get<torpedaEnemy>() != nullptr;
    EXPECT_EQ(torpedoes, 0);
    EXPECT_NE(ButtonManagerFields::message, "I hear the enemy torpedo!");
}

TEST_F(Warships, AShipSunkByHerOwnSidesShotIsNobodysKill) {
    GameObject* cargo = sea.spawn("suh1Pr", "victim", {kSeaX + 300, -0.3, kSeaZ + 300}, 0);
    GameObject* escort = sea.spawn("esm1", "escort", {kSeaX - 300, 0.22, kSeaZ + 300}, 0);
    ASSERT_NE(cargo, nullptr);
    ASSERT_NE(escort, nullptr);
    GameObject& shell = sea.world->create(ships::kWarshipShellName);
    shell.setTag("Gun");
    // Named "-1" like the torpedoes a dreadnought launches.
    GameObject& torpedo = *sea.spawn("prefTorp", "-1", {kSeaX, -1, kSeaZ - 300}, 0);
    const int sunk = MenuScriptFields::sheepDemage, war = MenuScriptFields::warSheepDemage;
    const int tonnage = MenuScriptFields::allTonn;
    auto* c = cargo->get<MoveSuchogruz>();
    c->hull.setHealth(10);
    Collision hit;
    hit.tag = "Gun";
    // Unlike the fixture's plain touch, the contact carries the striking object, which is what
    // lets a hit be traced to the convoy's own side.
    hit.gameObject = &shell;
    c->onCollisionEnter(hit);
    EXPECT_FALSE(c->hull.afloat());
    auto* e = escort->get<MoveEsminets>();
    e->ship.hull.setHealth(10);
    hit.tag = "Torpeda";
    hit.gameObject = &torpedo;
    e->onCollisionEnter(hit);
    EXPECT_FALSE(e->ship.hull.afloat());
    EXPECT_EQ(MenuScriptFields::sheepDemage, sunk);
    EXPECT_EQ(MenuScriptFields::warSheepDemage, war);
    EXPECT_EQ(MenuScriptFields::allTonn, tonnage);
    EXPECT_EQ(MenuScriptFields::numberBoatConvoi, 3) << "both are lost to their convoy, once";
    // The boat's own shell still counts.
    GameObject* other = sea.spawn("suh1Pr", "other", {kSeaX + 300, -0.3, kSeaZ - 300}, 0);
    auto* o = other->get<MoveSuchogruz>();
    o->hull.setHealth(10);
    // Same tag and same health as the first cargo ship; the striking object's name is what turns
    // this sinking into a credited kill.
    GameObject& ours = sea.world->create("bullet(Clone)");
    hit.tag = "Gun";
    hit.gameObject = &ours;
    o->onCollisionEnter(hit);
    EXPECT_EQ(MenuScriptFields::sheepDemage, sunk + 1);
    EXPECT_EQ(MenuScriptFields::allTonn, tonnage + 7500);
}

TEST_F(Warships, ADreadnoughtsWreckLeavesOnTheBottomADestroyersStays) {
    MoveDrednout& drd = dreadnought("drd", {kSeaX + 300, 0.32, kSeaZ + 300}, 0);
    MoveEsminets& des = destroyer("des", {kSeaX - 300, 0.22, kSeaZ + 300}, 0);
    drd.ship.hull.setHealth(10);
    des.ship.hull.setHealth(10);
    sea.touch(drd, "Gun");
    sea.touch(des, "Gun");
    EXPECT_FALSE(drd.ship.hull.afloat());
    EXPECT_FALSE(des.ship.hull.afloat());
    EXPECT_EQ(MenuScriptFields::numberBoatConvoi, 3);
    // Afloat, a destroyer touching the ground is removed; as a wreck she stays. Both ships left
    // the convoy count when they sank, 5 to 3, so the bottom must not take them off again.
    sea.touch(des, "Terrain");
    sea.touch(drd, "Terrain");
    EXPECT_EQ(sea.world->find("drd"), nullptr);
    EXPECT_NE(sea.world->find("des"), nullptr);
    EXPECT_EQ(MenuScriptFields::numberBoatConvoi, 3) << "a wreck counts nothing more";
}

}  // namespace
}  // namespace tf::test
