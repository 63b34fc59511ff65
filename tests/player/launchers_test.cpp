// The bow tubes and the minelayer's hatch: the depth window, which tube fires and what the
// player is told, the reload from the crew, the dummies in the tubes, the counts and their
// store keys, and the presses that must do nothing.
#include <gtest/gtest.h>

#include "career/menu_script_fields.hpp"
#include "career/skill_rules.hpp"
#include "engine/store.hpp"
#include "helm_world.hpp"
#include "player/boat_classes.hpp"
#include "player/launchers.hpp"

namespace tf::test {
namespace {

using BM = ButtonManager;

// A stand-in for a projectile's template: an empty object, so the launcher's part can be
// seen without the projectile's own behaviour.
Template probe(const char* name) {
    return Template{name, [name](World& w) -> GameObject& { return w.create(name); }};
}

// A boat with the weapon templates set, lying still at `depth`: the loop is not run, so the
// depth stays where the test puts it.
struct Armed : HelmWorld {
    explicit Armed(int boat, float depth = 0) : HelmWorld(0) {
        // The career's tuning, as the menu sets it at start-up.
        MenuScriptFields::setTuningConstants();
        bm->torpPref = probe("TorpedaPref");
        bm->torpedaPrefEmpty = probe("TorpedaEmpty");
        bm->minePref = probe("MinePref");
        place(boat, Vec3(0, 0, 0));
        BM::currentDept = depth;
    }
    std::size_t named(const char* name) const {
        std::size_t n = 0;
        world->forEachActive(
            [&](GameObject& o) { n += o.name() == std::string(name) + "(Clone)"; });
        return n;
    }
    std::size_t torpedoes() const { return world->findAllWithTag("Torpeda").size(); }
    void readyBoth() { bm->launchers.premTorp1 = bm->launchers.premTorp2 = true; }
};

TEST(LaunchersRules, TheWindowIsClosedAtBothEndsForEveryBoat) {
    for (int n = 1; n <= 4; ++n) {
        const HullConstants& h = boatClass(n).hull;
        SCOPED_TRACE("boat " + std::to_string(n));
        using W = Launchers::Window;
        EXPECT_EQ(Launchers::window(h.deptTorpMax, h.deptTorpMax, h.deptTorpMin), W::Open);
        EXPECT_EQ(Launchers::window(h.deptTorpMin, h.deptTorpMax, h.deptTorpMin), W::Open);
        EXPECT_EQ(Launchers::window(h.deptTorpMax + 0.01f, h.deptTorpMax, h.deptTorpMin),
                  W::TooShallow);
        EXPECT_EQ(Launchers::window(h.deptTorpMin - 0.01f, h.deptTorpMax, h.deptTorpMin),
                  W::TooDeep);
    }
}

TEST(LaunchersRules, ReloadFromTheMineConductorsSkillAndTheBoatswainsMood) {
    struct Case {
        float mood;
        int skill;
        float reload;   // s
        float loading;  // bar units a second
    } cases[] = {{0, 0, 80, 10},   {50, 0, 80, 10}, {50, 5, 75, 12.5f}, {100, 10, 60, 20},
                 {100, 0, 80, 10}, {0, 10, 80, 10}, {25, 4, 78, 11}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(career::torpedoReloadTime(80, c.mood, c.skill), c.reload)
            << c.mood << " " << c.skill;
        EXPECT_FLOAT_EQ(career::gunLoadingRate(10, c.mood, c.skill), c.loading)
            << c.mood << " " << c.skill;
    }
}

TEST(LaunchersRules, TubesBecomeReadyOnlyAfterTheirReloadAndOnlyWithTorpedoesAboard) {
    Launchers l;
    l.restart(0);
    EXPECT_FALSE(l.tubesStep(30.0, 5));  // strictly after the 30 s
    EXPECT_TRUE(l.tubesStep(30.02, 5));
    EXPECT_TRUE(l.premTorp1 && l.premTorp2);

    // Fired at 40 with a crew that reloads in 60: the dummy is back 28 s later, the tube
    // ready only 60 s later.
    EXPECT_EQ(l.fired(1, 40, 4, 60), std::optional<double>(28));
    EXPECT_FALSE(l.premTorp1);
    EXPECT_FALSE(l.tubesStep(100, 4));
    EXPECT_TRUE(l.tubesStep(100.02, 4));
    // The next shot's dummy comes two seconds before the end of the reload in force.
    EXPECT_EQ(l.fired(2, 110, 3, 60), std::optional<double>(58));
    // The last torpedo: no dummy, and no tube becomes ready again.
    EXPECT_EQ(l.fired(1, 120, 0, 60), std::nullopt);
    EXPECT_FALSE(l.tubesStep(1000, 0));
    EXPECT_FALSE(l.premTorp1);
}

TEST(LaunchersRules, TheHatchCyclesInTenSeconds) {
    Launchers l;
    l.restart(0);
    EXPECT_FALSE(l.mayLay(3));
    EXPECT_FALSE(l.hatchStep(10.0, 3));
    EXPECT_TRUE(l.hatchStep(10.02, 3));
    EXPECT_TRUE(l.mayLay(3));
    EXPECT_FALSE(l.mayLay(0));
    l.laid(20);
    EXPECT_FALSE(l.mayLay(2));
    EXPECT_DOUBLE_EQ(l.hatchLeft(25), 5);
    EXPECT_FALSE(l.hatchStep(30.0, 2));
    EXPECT_TRUE(l.hatchStep(30.02, 2));
    // With no mines aboard the hatch never opens.
    l.laid(40);
    EXPECT_FALSE(l.hatchStep(100, 0));
}

TEST(Torpedoes, TheDepthWindowDecidesForEveryBoatAtBothEdges) {
    for (int n = 1; n <= 4; ++n) {
        const HullConstants& hull = boatClass(n).hull;
        struct Case {
            float depth;
            const char* message;
            bool fires;
        } cases[] = {{hull.deptTorpMax + 0.05f, "Dive for torpedo shooting.", false},
                     {hull.deptTorpMax, "The first torpedo in battle, captain.", true},
                     {hull.deptTorpMin, "The first torpedo in battle, captain.", true},
                     {hull.deptTorpMin - 0.05f, "Too deep for a shot.", false}};
        for (const Case& c : cases) {
            SCOPED_TRACE("boat " + std::to_string(n) + " at " + std::to_string(c.depth));
            Armed a(n, c.depth);
            a.readyBoth();
            const int before = BM::numTorpedo;
            a.bm->shotTorp();
            EXPECT_EQ(a.messageText(), c.message);
            EXPECT_EQ(a.torpedoes(), c.fires ? 1u : 0u);
            EXPECT_EQ(BM::numTorpedo, before - (c.fires ? 1 : 0));
        }
    }
}

TEST(Torpedoes, AMinnowFiresAtTwoMetresAndRefusesAtOneAndThree) {
    struct Case {
        float depth;
        const char* message;
        std::size_t torpedoes;
    } cases[] = {{-2, "The first torpedo in battle, captain.", 1},
                 {-1, "Dive for torpedo shooting.", 0},
                 {-3, "Too deep for a shot.", 0}};
    for (const Case& c : cases) {
        Armed a(1, c.depth);
        a.readyBoth();
        a.bm->shotTorp();
        EXPECT_EQ(a.messageText(), c.message) << c.depth;
        EXPECT_EQ(a.torpedoes(), c.torpedoes) << c.depth;
    }
}

TEST(Torpedoes, TubeOneThenTubeTwoThenTheTubesAreEmpty) {
    Armed a(1, -2);
    a.readyBoth();
    BM::numTorpedo = 5;
    struct Step {
        const char* message;
        Colour colour;
        int left;
        bool greenAfter;
    } steps[] = {{"The first torpedo in battle, captain.", {1, 1, 1, 1}, 4, true},
                 {"The second torpedo in battle, captain.", {1, 1, 1, 1}, 3, false},
                 {"Torpedo tubes are empty.", {1, 0, 0, 1}, 3, false}};
    for (const Step& s : steps) {
        a.bm->shotTorp();
        EXPECT_EQ(a.messageText(), s.message);
        EXPECT_EQ(a.bm->screenText->text->colour, s.colour) << s.message;
        EXPECT_EQ(BM::numTorpedo, s.left) << s.message;
        EXPECT_EQ(a.world->store().getInt("numTorpedo", -1), s.left) << s.message;
        EXPECT_EQ(a.bm->numTorp->text->text, std::to_string(s.left));
        EXPECT_EQ(a.bm->buttonNumTorp->image->colour,
                  s.greenAfter ? Colour::rgba8(0, 200, 14, 255) : Colour::rgba8(255, 61, 61, 255))
            << s.message;
    }
    EXPECT_EQ(a.torpedoes(), 2u);
}

TEST(Torpedoes, TheTorpedoLeavesItsTubeFreeOfTheBoatAlongTheTube) {
    Armed a(1, -2);
    a.readyBoth();
    a.bm->shotTorp();
    GameObject* t = a.world->findWithTag("Torpeda");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->parent(), nullptr);
    GameObject* tube = a.boat->find("pointTorp1");
    EXPECT_LT(glm::length(t->position() - tube->position()), 1e-9);
    EXPECT_LT(glm::length(t->back() - tube->back()), 1e-9);
}

TEST(Torpedoes, ATubeWithNoTorpedoAboardFiresNothingAndSaysNothing) {
    Armed a(1, -2);
    a.readyBoth();
    BM::numTorpedo = 0;
    a.bm->shotTorp();
    EXPECT_EQ(a.messageText(), "");
    EXPECT_EQ(a.torpedoes(), 0u);
    EXPECT_FALSE(a.world->store().hasKey("numTorpedo"));
}

TEST(Torpedoes, AMissingTubeOrTemplateFiresNothingSpendsNothingWritesNothing) {
    for (int fault = 0; fault < 3; ++fault) {
        Armed a(1, -2);
        a.readyBoth();
        const int before = BM::numTorpedo;
        if (fault == 0) a.bm->torpPref = Template{};
        if (fault == 1) a.bm->pointTorp1 = ObjectRef();
        if (fault == 2) a.bm->pointTorp2 = ObjectRef();
        a.bm->shotTorp();
        EXPECT_EQ(a.torpedoes(), 0u) << fault;
        EXPECT_EQ(BM::numTorpedo, before) << fault;
        EXPECT_TRUE(a.bm->launchers.premTorp1 && a.bm->launchers.premTorp2) << fault;
        EXPECT_FALSE(a.world->store().hasKey("numTorpedo")) << fault;
        EXPECT_EQ(a.messageText(), "") << fault;
    }
}

TEST(Torpedoes, TheAimIsTheGameCamerasForwardAndTheMachineGunStops) {
    Armed a(1, -2);
    a.readyBoth();
    a.bm->buttonPeriscope();
    a.bm->guns.premOnMash = true;
    a.bm->fireTorpeda();
    EXPECT_LT(glm::length(BM::angleTorpMOve - a.bm->cam->forward()), 1e-9);
    EXPECT_GT(glm::length(BM::angleTorpMOve), 0.99);
    EXPECT_FALSE(a.bm->guns.premOnMash);
}

TEST(Torpedoes, ADummyLiesInEachTubeAndComesBackTwoSecondsBeforeTheReload) {
    Armed a(1, -2);
    EXPECT_EQ(a.named("TorpedaEmpty"), 2u);
    EXPECT_EQ(a.bm->torpeda1->parent(), a.boat->find("pointTorp1"));
    a.readyBoth();
    a.bm->shotTorp();
    EXPECT_EQ(a.named("TorpedaEmpty"), 1u);
    // The first reload of a run is the controller's 30 s: the dummy is back after 28.
    a.world->advance(27.9);
    EXPECT_EQ(a.named("TorpedaEmpty"), 1u);
    a.world->advance(0.2);
    EXPECT_EQ(a.named("TorpedaEmpty"), 2u);
    EXPECT_EQ(a.bm->torpeda1->parent(), a.boat->find("pointTorp1"));
}

TEST(Torpedoes, APendingDummyOfAReplacedBoatMakesNoSecondDummy) {
    Armed a(1, -2);
    a.readyBoth();
    a.bm->shotTorp();
    // The boat is changed before the dummy is due: the new boat gets hers at once.
    a.boat->setName("old");
    a.world->destroy(a.boat);
    a.place(1, Vec3(50, 0, 0));
    GameObject* tube = a.boat->find("pointTorp1");
    auto inTube = [&] {
        std::size_t n = 0;
        for (GameObject* c : tube->children()) n += c->name() == "TorpedaEmpty(Clone)";
        return n;
    };
    EXPECT_EQ(inTube(), 1u);
    a.world->advance(30);
    EXPECT_EQ(inTube(), 1u);
}

TEST(Torpedoes, TheLastTorpedoSchedulesNoDummy) {
    Armed a(1, -2);
    a.readyBoth();
    BM::numTorpedo = 1;
    a.bm->shotTorp();
    EXPECT_EQ(BM::numTorpedo, 0);
    a.world->advance(100);
    EXPECT_EQ(a.named("TorpedaEmpty"), 1u);
    EXPECT_FALSE(a.bm->launchers.premTorp1);
}

TEST(Torpedoes, TheReloadAfterAShotComesFromTheCrew) {
    struct Case {
        float mood;
        int skill;
        float reload;
    } cases[] = {{50, 0, 80}, {100, 10, 60}, {50, 5, 75}};
    for (const Case& c : cases) {
        Armed a(1, -2);
        MenuScriptFields::exp_boatswainMd = c.mood;
        MenuScriptFields::skill_mine_officer = c.skill;
        a.readyBoth();
        a.bm->shotTorp();
        EXPECT_FLOAT_EQ(a.bm->launchers.timeReal, c.reload);
    }
}

TEST(Mines, TheCrabLaysAMineEveryTenSecondsAndWritesTheCount) {
    const HullConstants& crab = boatClass(4).hull;
    Armed a(4, crab.deptTorpMax);
    const int aboard = BM::numMine;
    ASSERT_GT(aboard, 1);
    // The hatch opens 10 s after the controller's creation.
    a.bm->mineSet();
    EXPECT_EQ(a.named("MinePref"), 0u);
    a.bm->launchers.timeStartBomb = -10.02;
    a.bm->weaponReadiness();
    a.bm->mineSet();
    EXPECT_EQ(a.named("MinePref"), 1u);
    EXPECT_EQ(BM::numMine, aboard - 1);
    EXPECT_EQ(a.world->store().getInt("numMines", -1), aboard - 1);
    EXPECT_EQ(a.bm->numBomb->text->text, std::to_string(aboard - 1));
    EXPECT_EQ(a.bm->buttonNumBomb->image->colour, Colour::rgba8(255, 61, 61, 255));
    GameObject* mine = a.world->find("MinePref(Clone)");
    EXPECT_LT(glm::length(mine->position() - a.boat->find("PointMine")->position()), 1e-9);
    // A second press while the hatch cycles does nothing, silently.
    a.bm->mineSet();
    EXPECT_EQ(a.named("MinePref"), 1u);
    EXPECT_EQ(a.messageText(), "");
    a.world->advance(10.1);
    EXPECT_EQ(a.bm->buttonNumBomb->image->colour, Colour::rgba8(0, 200, 14, 255));
}

TEST(Mines, TheHatchHasTheTorpedoWindowAndItsOwnWords) {
    const HullConstants& crab = boatClass(4).hull;
    struct Case {
        float depth;
        const char* message;
    } cases[] = {{crab.deptTorpMax + 0.05f, "Dive for setting mines."},
                 {crab.deptTorpMin - 0.05f, "Too deep for setting mines."}};
    for (const Case& c : cases) {
        Armed a(4, c.depth);
        a.bm->launchers.premBomb = true;
        const int aboard = BM::numMine;
        a.bm->mineSet();
        EXPECT_EQ(a.messageText(), c.message);
        EXPECT_EQ(BM::numMine, aboard);
        EXPECT_FALSE(a.world->store().hasKey("numMines"));
    }
}

TEST(Mines, OnlyTheCrabCarriesMines) {
    for (int n = 1; n <= 3; ++n) {
        const HullConstants& hull = boatClass(n).hull;
        Armed a(n, hull.deptTorpMax);
        a.bm->launchers.premBomb = true;
        BM::numMine = 3;  // even with mines in the books, there is no hatch to lay them from
        a.bm->mineSet();
        EXPECT_EQ(a.named("MinePref"), 0u) << n;
        EXPECT_FALSE(a.bm->buttonMine->activeSelf()) << n;
    }
    Armed crab(4, boatClass(4).hull.deptTorpMax);
    EXPECT_TRUE(crab.bm->buttonMine->activeSelf());
}

TEST(Mines, AMissingTemplateLaysNothingAndWritesNothing) {
    Armed a(4, boatClass(4).hull.deptTorpMax);
    a.bm->launchers.premBomb = true;
    a.bm->minePref = Template{};
    const int aboard = BM::numMine;
    a.bm->mineSet();
    EXPECT_EQ(BM::numMine, aboard);
    EXPECT_TRUE(a.bm->launchers.premBomb);
    EXPECT_FALSE(a.world->store().hasKey("numMines"));
}

}  // namespace
}  // namespace tf::test

namespace tf::test {
namespace {

// The weapon buttons speak without their colours: the ring round a button closes with the
// reload, and a tick shows once the weapon is ready.
TEST(ReadyCues, RingClosesWithTheReloadAndTheTickShowsWhenReady) {
    const HullConstants& crab = boatClass(4).hull;
    Armed a(4, crab.deptTorpMax);
    BM::numTorpedo = 4;
    ASSERT_NE(a.bm->torpRing, nullptr);
    ASSERT_NE(a.bm->mineTick, nullptr);
    auto ring = [](const UiNode* r) { return r->image->fillAmount; };
    struct Moment {
        double at;  // seconds since the controller's creation
        double torpFill, mineFill;
        bool torpReady, mineReady;
    };
    // The tubes reload 30 s from the start, the hatch 10 s.
    const Moment moments[] = {{0.5, 0.5 / 30, 0.05, false, false},
                              {5, 5.0 / 30, 0.5, false, false},
                              {15, 0.5, 1, false, true},
                              {31, 1, 1, true, true}};
    const double start = a.world->clock().time;
    for (const Moment& m : moments) {
        a.world->advance(start + m.at - a.world->clock().time);
        a.bm->weaponReadiness();
        EXPECT_NEAR(ring(a.bm->torpRing), m.torpFill, 0.02) << m.at;
        EXPECT_NEAR(ring(a.bm->mineRing), m.mineFill, 0.02) << m.at;
        EXPECT_EQ(a.bm->torpTick->activeSelf(), m.torpReady) << m.at;
        EXPECT_EQ(a.bm->mineTick->activeSelf(), m.mineReady) << m.at;
        // The ring carries the button's ready colour as well.
        EXPECT_EQ(a.bm->torpRing->image->colour, a.bm->buttonNumTorp->image->colour) << m.at;
    }
    // A mine laid shuts the hatch: the ring opens again from nothing and the tick goes.
    BM::currentDept = crab.deptTorpMax;
    const int mines = BM::numMine;
    a.bm->mineSet();
    ASSERT_EQ(BM::numMine, mines - 1);
    a.bm->weaponReadiness();
    EXPECT_LT(ring(a.bm->mineRing), 0.05);
    EXPECT_FALSE(a.bm->mineTick->activeSelf());
    // Both tubes fired: the torpedo ring starts over.
    a.bm->shotTorp();
    a.bm->shotTorp();
    ASSERT_EQ(BM::numTorpedo, 2);
    a.bm->weaponReadiness();
    EXPECT_LT(ring(a.bm->torpRing), 0.05);
    EXPECT_FALSE(a.bm->torpTick->activeSelf());
    // With nothing aboard there is nothing to reload.
    BM::numTorpedo = 0;
    a.world->advance(40);
    a.bm->weaponReadiness();
    EXPECT_EQ(ring(a.bm->torpRing), 0);
    EXPECT_FALSE(a.bm->torpTick->activeSelf());
}

// A red line is a warning and lies on its plate between two warning signs; a white line is
// news and has none; the plate goes with the line.
TEST(ReadyCues, WarningsCarryTheirSignsAndNewsDoesNot) {
    Armed a(1, -2);
    ASSERT_NE(a.bm->screenWarning, nullptr);
    EXPECT_FALSE(a.bm->screenWarning->activeSelf());
    a.bm->shotTorp();  // the tubes are not ready yet: "Torpedo tubes are empty."
    EXPECT_EQ(a.bm->screenText->text->colour, (Colour{1, 0, 0, 1}));
    EXPECT_TRUE(a.bm->screenWarning->activeSelf());
    ASSERT_NE(a.bm->screenWarning->find("screenWarningLeft"), nullptr);
    EXPECT_EQ(a.bm->screenWarning->find("screenWarningLeft")->text->text, "\u26A0");
    BM::message = "A ship is sighted.";
    a.bm->outTextScreen();
    EXPECT_FALSE(a.bm->screenWarning->activeSelf());
    BM::message = "Torpedo!";
    a.bm->outTextTorpAttack();
    EXPECT_TRUE(a.bm->screenWarning->activeSelf());
    a.world->advance(4);
    a.bm->expireMessage();
    EXPECT_FALSE(a.bm->screenWarning->activeSelf());
    EXPECT_EQ(a.messageText(), "");
}

}  // namespace
}  // namespace tf::test
