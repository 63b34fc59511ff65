// The arcade game as the player plays it: opening from the menu, the ships it sends, the
// torpedo's run, hits and the score, the best score in the store, the fifty torpedoes of a run
// of the program, the keys, and leaving through the fade.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "arcade/zx_rules.hpp"
#include "arcade_fixture.hpp"
#include "player/button_manager.hpp"

namespace tf {
namespace {

using test::ArcadeWorld;

class ZxGame : public ::testing::Test {
  protected:
    std::unique_ptr<Store> store = Store::inMemory();
};

TEST_F(ZxGame, OpensFromTheMenuBehindItsFade) {
    ArcadeWorld a(*store);
    a.run("frames 2");
    a.run("call MenuScript.pressZX");
    a.run("wait 4.8");
    EXPECT_FALSE(a.zx->open()) << "the game opens only once the screen is black";
    a.run("wait 0.4");
    EXPECT_TRUE(a.zx->open());
    EXPECT_TRUE(a.node("general").activeInHierarchy());
    EXPECT_EQ(a.text("scoreCyr"), "0");
    EXPECT_EQ(a.text("textTorp"), "50");
    EXPECT_EQ(a.world->findIncludingHidden("general")->get<AudioSource>()->clip(), a.zx->music);
    EXPECT_TRUE(a.world->findIncludingHidden("general")->get<AudioSource>()->loop());
}

// Every ship the draw sends, across many ships: its figures, its picture and where it sails.
TEST_F(ZxGame, ShipsCarryTheirSpeedTonnageLineAndSize) {
    ArcadeWorld a(*store);
    a.openFromMenu();
    const std::string pictures[4] = {"imageSheep1", "imageSheep2", "imageSheep3", "imageSheep4"};
    std::set<int> tonnages, knots;
    int right = 0;
    const int ships = 400;
    for (int i = 0; i < ships; ++i) {
        SCOPED_TRACE(i);
        a.frame();
        UiNode* ship = a.zx->movingShip();
        ASSERT_NE(ship, nullptr);
        int picture = -1;
        for (int p = 0; p < 4; ++p)
            if (ship == &a.node(pictures[p].c_str())) picture = p;
        ASSERT_GE(picture, 0);
        EXPECT_EQ(a.zx->tonnage(), zx::kTonnage[picture]);
        tonnages.insert(a.zx->tonnage());
        EXPECT_EQ(a.text("textRng"), std::to_string(zx::kTonnage[picture]) + " Yds");

        const std::string sp = a.text("textSp");
        ASSERT_GE(sp.size(), 5u);
        EXPECT_EQ(sp.substr(sp.size() - 4), " Kts");
        const int kts = std::stoi(sp);
        EXPECT_GE(kts, 15);
        EXPECT_LE(kts, 40);
        knots.insert(kts);

        const double line = ship->localPosition().y;
        const int kg = a.zx->distance();
        EXPECT_EQ(kg, static_cast<int>(static_cast<float>(line)) + 100);
        EXPECT_GE(kg, 10);
        EXPECT_LE(kg, 109);
        EXPECT_EQ(a.text("textDs"), std::to_string(kg) + " Kab");
        EXPECT_EQ(ship->sizeDelta, Vec2(70 - kg / 5, 20 - kg / 17));
        EXPECT_FLOAT_EQ(a.zx->shipWidth(), static_cast<float>(70 - kg / 5));
        EXPECT_NEAR(a.at("blueLine").y, line - 23.8, 1e-4);
        // Between the figure's whole knots and the next, over a tenth of the distance.
        const double speed = a.zx->shipSpeed() * kg * 0.1;
        EXPECT_GE(speed, kts - 1e-3);
        EXPECT_LT(speed, kts + 1);
        // It left its side this frame and sails for the other; turned when it sails right.
        const double x = ship->localPosition().x;
        if (a.zx->sailsRight()) {
            ++right;
            EXPECT_LT(x, zx::kXLeft + 2);
            EXPECT_LT(ship->scale.x, 0);
        } else {
            EXPECT_GT(x, zx::kXRight - 2);
            EXPECT_GT(ship->scale.x, 0);
        }
        // Only the moving ship is on the panel.
        for (const std::string& p : pictures)
            if (&a.node(p.c_str()) != ship) {
                EXPECT_FALSE(a.node(p.c_str()).activeSelf()) << p;
            }
        // Sent on its way at once: the next frame brings the next ship.
        ship->setLocalPosition({a.zx->sailsRight() ? zx::kXRight : zx::kXLeft, line});
        a.frame();
    }
    EXPECT_EQ(tonnages, (std::set<int>{5000, 7000, 11000, 14000}));
    EXPECT_GE(knots.size(), 20u);
    EXPECT_NEAR(right / double(ships), 0.4, 0.08);  // a draw above 5 of 0..9
}

// A ship that escapes leaves the playfield: it is not left parked at the edge it reached.
TEST_F(ZxGame, AnEscapedShipLeavesThePlayfieldAndScoresNothing) {
    ArcadeWorld a(*store);
    a.openFromMenu();
    a.frame();
    UiNode* first = a.zx->movingShip();
    const bool right = a.zx->sailsRight();
    a.run("call ZXScript.fireButton");
    // A hair short of the edge: the slowest ship on the farthest line (1.4 units a second)
    // passes it in the tenth of a second below.
    first->setLocalPosition(
        {right ? zx::kXRight - 2.005 : zx::kXLeft + 2.005, first->localPosition().y});
    a.frame(0.1);
    EXPECT_FALSE(a.zx->torpedoRunning()) << "the torpedo comes home when the ship escapes";
    EXPECT_EQ(a.at("imageTorp"), Vec2(0, zx::kYStart));
    EXPECT_EQ(a.zx->score(), 0);
    a.frame();
    UiNode* next = a.zx->movingShip();
    if (next != first) {
        EXPECT_FALSE(first->activeSelf());
        EXPECT_EQ(first->localPosition(), Vec2(0, zx::kOffPanel));
    }
    // Whatever was drawn, the moving picture is at the start of its crossing, none at an edge.
    const double x = next->localPosition().x;
    EXPECT_TRUE(a.zx->sailsRight() ? x < zx::kXLeft + 2 : x > zx::kXRight - 2) << x;
}

TEST_F(ZxGame, TheTorpedoRunsUpTheMiddleSlowingAndIsSpent) {
    ArcadeWorld a(*store);
    a.openFromMenu();
    a.frame();
    a.zx->movingShip()->setLocalPosition({200, 0});  // nowhere near the torpedo's way
    a.run("call ZXScript.fireButton");
    const double dt = 0.05;
    double y = a.at("imageTorp").y;
    for (double expected : {-155.0, -135.0, -115.0, -55.0}) {
        // Run on until the torpedo passes `expected`, then check one frame's move there.
        // The ship is kept away all the while: one reaching the screen's edge would call the
        // torpedo home.
        while (a.at("imageTorp").y < expected) {
            a.frame(dt);
            a.zx->movingShip()->setLocalPosition({200, 0});
        }
        y = a.at("imageTorp").y;
        a.frame(dt);
        EXPECT_NEAR(a.at("imageTorp").y - y, zx::torpedoStep(static_cast<float>(y), dt), 1e-4)
            << "at " << y;
        EXPECT_EQ(a.at("imageTorp").x, 0);
        a.zx->movingShip()->setLocalPosition({200, 0});
    }
    EXPECT_TRUE(a.zx->torpedoRunning());
    for (int i = 0; i < 4000 && a.zx->torpedoRunning(); ++i) {
        a.frame(dt);
        a.zx->movingShip()->setLocalPosition({200, 0});
    }
    EXPECT_FALSE(a.zx->torpedoRunning());
    EXPECT_EQ(a.at("imageTorp"), Vec2(0, zx::kYStart));
}

TEST_F(ZxGame, AHitSinksTheShipScoresAndKeepsTheBest) {
    ArcadeWorld a(*store);
    a.openFromMenu();
    a.frame();
    a.run("call ZXScript.fireButton");
    a.stageHit();
    const int kg = a.zx->distance(), mass = a.zx->tonnage();
    const double line = a.zx->movingShip()->localPosition().y;
    const double torpY = line - 18.8;
    a.frame();
    EXPECT_FALSE(a.zx->torpedoRunning());
    EXPECT_TRUE(a.zx->sinking());
    EXPECT_TRUE(a.node("bangPic").activeSelf());
    EXPECT_NEAR(a.at("bangPic").y, torpY + 35, 1e-3);
    EXPECT_EQ(a.at("imageTorp"), Vec2(0, zx::kYStart));
    EXPECT_EQ(a.zx->score(), kg * mass / 10);
    EXPECT_EQ(a.text("scoreCyr"), std::to_string(kg * mass / 10));
    EXPECT_EQ(a.text("scoreMax"), std::to_string(kg * mass / 10));
    EXPECT_EQ(store->getInt("score"), kg * mass / 10);

    // The ship goes down to 22 below its line; the next comes once it is down.
    UiNode* sunk = a.zx->movingShip();
    for (int i = 0; i < 6000 && a.zx->sinking(); ++i) a.frame(0.05);
    EXPECT_FALSE(a.zx->sinking());
    EXPECT_LE(sunk->localPosition().y, line - 22 + 2 + 1e-3);
    a.frame();
    EXPECT_NE(a.zx->movingShip(), nullptr);
    EXPECT_TRUE(a.zx->movingShip()->activeSelf());

    // A second hit adds to the score; the best follows.
    const int first = a.zx->score();
    a.run("call ZXScript.fireButton");
    a.stageHit();
    const int second = a.zx->distance() * a.zx->tonnage() / 10;
    a.frame();
    EXPECT_EQ(a.zx->score(), first + second);
    EXPECT_EQ(store->getInt("score"), first + second);

    // The next run of the program shows it as the best.
    ArcadeWorld next(*store);
    EXPECT_EQ(next.text("scoreMax"), std::to_string(first + second));
}

TEST_F(ZxGame, ALowerScoreLeavesTheBestAndAnEqualOneStoresIt) {
    for (bool higher : {true, false}) {
        SCOPED_TRACE(higher);
        auto s = Store::inMemory();
        // Learn what the first hit of this seed scores, then put a best above it or equal.
        int hitScore = 0;
        {
            auto probe = Store::inMemory();
            ArcadeWorld a(*probe, 11);
            a.openFromMenu();
            a.frame();
            a.run("call ZXScript.fireButton");
            a.stageHit();
            a.frame();
            hitScore = a.zx->score();
        }
        ASSERT_GT(hitScore, 0);
        {
            ArcadeWorld first(*s, 1);  // writes a career, so the store is a whole save
        }
        const int best = higher ? hitScore + 1 : hitScore;
        s->setInt("score", best);
        ArcadeWorld a(*s, 11);
        a.openFromMenu();
        EXPECT_EQ(a.text("scoreMax"), std::to_string(best));
        a.frame();
        a.run("call ZXScript.fireButton");
        a.stageHit();
        a.frame();
        ASSERT_EQ(a.zx->score(), hitScore);
        EXPECT_EQ(a.zx->bestScore(), best);
        EXPECT_EQ(a.text("scoreMax"), std::to_string(best));
        EXPECT_EQ(s->getInt("score"), best);
    }
}

// The write checks the stored best inside its transaction: a higher best that reached the
// store while the game was open is never overwritten by a lower score.
TEST_F(ZxGame, AHigherBestInTheStoreIsNeverLowered) {
    ArcadeWorld a(*store);
    a.openFromMenu();
    a.frame();
    store->setInt("score", 9999999);
    a.run("call ZXScript.fireButton");
    a.stageHit();
    a.frame();
    ASSERT_GT(a.zx->score(), 0);
    ASSERT_LT(a.zx->score(), 9999999);
    EXPECT_EQ(store->getInt("score"), 9999999);
}

TEST_F(ZxGame, ASecondFireWhileOneRunsIsIgnoredAndCostsNothing) {
    ArcadeWorld a(*store);
    a.openFromMenu();
    a.frame();
    a.zx->movingShip()->setLocalPosition({200, 0});
    a.run("call ZXScript.fireButton");
    a.frame(0.5);
    const double y = a.at("imageTorp").y;
    ASSERT_GT(y, zx::kYStart);
    a.run("call ZXScript.fireButton");
    a.run("key Space");
    a.run("key Return");
    EXPECT_EQ(a.zx->torpedoesLeft(), 49);
    EXPECT_EQ(a.text("textTorp"), "49");
    EXPECT_EQ(a.at("imageTorp").y, y) << "the running torpedo is not sent back";
    EXPECT_TRUE(a.zx->torpedoRunning());
}

// Fifty torpedoes for the whole run of the program: closing and reopening does not refill.
TEST_F(ZxGame, FiftyTorpedoesAcrossReopening) {
    ArcadeWorld a(*store);
    a.openFromMenu();
    int fired = 0;
    auto launch = [&] {
        a.run("key Space");
        ++fired;
        EXPECT_TRUE(a.zx->torpedoRunning()) << fired;
        a.spendTorpedo();
        a.frame();
        EXPECT_FALSE(a.zx->torpedoRunning()) << fired;
    };
    for (int i = 0; i < 20; ++i) launch();
    EXPECT_EQ(a.text("textTorp"), "30");
    a.run("key Escape");
    a.run("wait 5.2");
    ASSERT_FALSE(a.zx->open());
    a.run("key Space");  // the machine is closed: nothing is launched
    EXPECT_EQ(a.zx->torpedoesLeft(), 30);
    a.run("wait 3");
    a.run("call MenuScript.pressZX");
    a.run("wait 5.2");
    ASSERT_TRUE(a.zx->open());
    EXPECT_EQ(a.text("textTorp"), "30");
    for (int i = 0; i < 30; ++i) launch();
    EXPECT_EQ(a.text("textTorp"), "0");
    a.run("key Space");
    a.run("call ZXScript.fireButton");
    EXPECT_FALSE(a.zx->torpedoRunning());
    EXPECT_EQ(a.zx->torpedoesLeft(), 0);
    EXPECT_EQ(a.text("textTorp"), "0");
}

// Leaving fades like every other change of screen, and the menu is there behind it.
TEST_F(ZxGame, EscLeavesThroughTheFadeBackToTheMenu) {
    ArcadeWorld a(*store);
    a.openFromMenu();
    a.run("wait 1");
    a.run("call ZXScript.fireButton");
    AudioSource* music = a.world->findIncludingHidden("general")->get<AudioSource>();
    a.run("key Escape");
    EXPECT_TRUE(a.world->findIncludingHidden("BlackScreen")->activeSelf()) << "the fade starts";
    EXPECT_EQ(a.run("get BlackImage.black"), "false");
    EXPECT_TRUE(a.node("general").activeInHierarchy()) << "the panel stays until it is black";
    a.run("key Escape");  // a second press during the fade changes nothing
    a.run("call ZXScript.offGame");
    const double y = a.at("imageTorp").y;
    a.run("wait 2");
    EXPECT_EQ(a.at("imageTorp").y, y) << "the game stands still while the screen goes dark";
    a.run("wait 3.2");
    EXPECT_FALSE(a.zx->open());
    EXPECT_FALSE(a.node("general").activeInHierarchy());
    EXPECT_TRUE(a.node("menuPanel").activeInHierarchy());
    EXPECT_FALSE(a.node("bangPic").activeSelf());
    EXPECT_EQ(a.at("imageTorp"), Vec2(0, zx::kYStart));
    EXPECT_EQ(music->clip(), nullptr);
    EXPECT_FALSE(music->loop());
    int pending = 0;
    a.world->forEachDelayedCall([&](const Behaviour& b, std::string_view) {
        if (&b == a.zx) ++pending;
    });
    EXPECT_EQ(pending, 0);
    // The fade clears again, and Esc is the menu's once more.
    a.run("wait 6");
    EXPECT_FALSE(a.world->findIncludingHidden("BlackScreen")->activeSelf());
    a.run("call MenuScript.pressTutorial");
    a.run("key Escape");
    EXPECT_FALSE(a.node("tutorialObj").activeSelf());
}

// The sea's keys and the menu's do nothing while the machine is open.
TEST_F(ZxGame, OtherScreensKeysAreQuietInTheArcade) {
    ArcadeWorld a(*store);
    a.openFromMenu();
    const float thrust = ButtonManager::forceMotorCurrent, rudder = ButtonManager::rotateForce;
    for (const char* key : {"W", "1", "6", "A", "D", "Q", "Left", "Right"})
        a.run(std::string("key ") + key);
    a.frame();
    EXPECT_EQ(ButtonManager::forceMotorCurrent, thrust);
    EXPECT_EQ(ButtonManager::rotateForce, rudder);
    EXPECT_FALSE(a.node("confirmImage").activeSelf());
    EXPECT_FALSE(a.node("tutorialObj").activeSelf());
    a.run("key Return");  // Enter fires here, it confirms nothing in the menu
    EXPECT_EQ(a.zx->torpedoesLeft(), 49);
    EXPECT_TRUE(a.node("menuPanel").activeSelf());
}

TEST_F(ZxGame, TheMouseWorksTheButtons) {
    ArcadeWorld a(*store);
    a.openFromMenu();
    a.run("wait 8");  // the fade clears off the panel
    ASSERT_FALSE(a.world->findIncludingHidden("BlackScreen")->activeSelf());
    a.zx->movingShip()->setLocalPosition({200, 0});
    auto click = [&](const char* name) {
        const Rect r = a.node(name).rect();
        const std::string at = std::to_string(r.x + r.w / 2) + " " + std::to_string(r.y + r.h / 2);
        a.run("pointer down " + at);
        a.run("pointer up " + at);
    };
    click("zxFire");
    EXPECT_TRUE(a.zx->torpedoRunning());
    EXPECT_EQ(a.zx->torpedoesLeft(), 49);
    a.spendTorpedo();
    a.frame();
    click("zxScreen");  // a click on the sea fires too
    EXPECT_EQ(a.zx->torpedoesLeft(), 48);
    click("zxExit");
    a.run("wait 5.2");
    EXPECT_FALSE(a.zx->open());
    EXPECT_TRUE(a.node("menuPanel").activeInHierarchy());
}

}  // namespace
}  // namespace tf
