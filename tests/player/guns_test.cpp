// The deck gun and the machine gun: who may man them, the loading bar, the shells and their
// store key, the recoil, the training, the bursts, everything that stops the machine gun,
// and that the barrels of the models point where their shells and bullets go.
#include <gtest/gtest.h>

#include <cmath>

#include "career/menu_script_fields.hpp"
#include "engine/store.hpp"
#include "helm_world.hpp"
#include "player/boat_classes.hpp"
#include "player/guns.hpp"

namespace tf::test {
namespace {

using BM = ButtonManager;

// Checks the gun rules first on a bare Guns object fed with time steps, then on a boat whose
// ButtonManager is pressed, stepped and keyed as in play. Shots are counted by name: the Gunboat
// fixture gives the manager templates that create plainly named objects, and the tests count the
// clones in the world. Shells, cartridges and depth are static members of ButtonManager shared by
// every boat, so a test sets the ones it relies on after building its boat. A gun answers only in
// its own view, so most boat tests press the view button before they fire.
Template probe(const char* name) {
    return Template{name, [name](World& w) -> GameObject& { return w.create(name); }};
}

struct Gunboat : HelmWorld {
    explicit Gunboat(int boat) : HelmWorld(0) {
        // The career's tuning, as the menu sets it at start-up.
        MenuScriptFields::setTuningConstants();
        bm->bullet = probe("Shell");
        bm->fireGun = probe("Flash");
        bm->soundPreGun = probe("Report");
        bm->bulletMashGun = probe("Bullet");
        place(boat, Vec3(0, 0, 0));
        // Written last, so that the boat starts at depth 0 whatever an earlier test left in this
        // static.
        BM::currentDept = 0;
    }
    // Counts the active objects called exactly name + "(Clone)", so "Shell" finds "Shell(Clone)"
    // and not a template or a part of the boat. An object that has been destroyed or switched off
    // drops out of the count.
    std::size_t named(const char* name) const {
        std::size_t n = 0;
        world->forEachActive(
            [&](GameObject& o) { n += o.name() == std::string(name) + "(Clone)"; });
        return n;
    }
    // Skips the wait for the crew by setting both halves of the loaded state, the flag and the
    // full bar width of 125. The colour of the bar is not touched.
    void loaded() {
        bm->guns.premGunLoad = true;
        bm->guns.numSizeLoad = 125;
    }
};

// In degrees. The clamp matters because rounding can lift the dot product of two equal directions
// just above 1, where acos gives NaN. Near 1 a single rounding step of 1.1e-16 already reads as
// about 8.5e-7 degrees, so the 1e-6 bounds below ask for directions equal to within one such step.
double angleBetween(Vec3 a, Vec3 b) {
    return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0, 1.0)) /
           kDegToRad;
}

// A step adds rate * 0.02 units: 0.2 at rate 10 gives 125 / 0.2 = 625 steps, and 0.4 at rate 20
// gives 312.5, so the 313th step fills the bar. That step would overshoot to 125.2, and the width
// must still read 125.
TEST(GunRules, TheBarFillsIn125UnitsAtTheCrewsRate) {
    struct Case {
        float rate;
        int steps;  // physics steps of 0.02 s until loaded
    } cases[] = {{10, 625}, {20, 313}, {12.5f, 500}};
    for (const Case& c : cases) {
        Guns g;
        int n = 0;
        // loadStep returns true on the step that completes the load, which the loop does not
        // count; hence n + 1 below. The bound of 10000 ends the loop if the bar never fills.
        while (!g.loadStep(c.rate, 0.02) && n < 10000) {
            ++n;
            EXPECT_EQ(g.bar, Guns::Bar::Loading);
        }
        EXPECT_EQ(n + 1, c.steps) << c.rate;
        EXPECT_DOUBLE_EQ(g.numSizeLoad, 125);
        EXPECT_EQ(g.bar, Guns::Bar::Loaded);
        EXPECT_DOUBLE_EQ(g.barCentre(), 0);  // full: centred on the bar
        // The completion is reported once: a further step on a full bar returns false.
        EXPECT_FALSE(g.loadStep(c.rate, 0.02));
    }
    Guns g;
    // Half a second at 10 units a second makes the bar 5 wide. Its centre is then at -60 and its
    // left edge at -62.5, where the edge of the full bar also lies.
    g.loadStep(10, 0.5);
    EXPECT_DOUBLE_EQ(g.barWidth(), 5);
    EXPECT_DOUBLE_EQ(g.barCentre(), 2.5 - 62.5);  // grows from a fixed left edge
}

// recoilStep gives the barrel's z, or nothing while there is no position to set. Halfway through
// the 0.8 s the barrel is halfway between 0.023 and 0.2484131, at about 0.1357. The first step
// past the end gives the rest position once more and clears the flag; after that nothing comes
// back.
TEST(GunRules, TheRecoilSnapsBackAndReturnsIn08Seconds) {
    Guns g;
    g.startRecoil();
    struct Case {
        double at;
        std::optional<double> z;
        bool recoiling;
    } cases[] = {{0.04, std::nullopt, true},
                 {0.4, 0.023 + (0.2484131 - 0.023) * 0.5, true},
                 {0.8, 0.2484131, true},
                 {0.82, 0.2484131, false},
                 {1.0, std::nullopt, false}};
    double t = 0;
    for (const Case& c : cases) {
        // recoilStep takes the time since the last call, not the time since the shot, so the
        // table's moments are turned into differences: 0.04, 0.36, 0.4 and so on.
        const std::optional<double> z = g.recoilStep(c.at - t);
        t = c.at;
        // This has to stop the test on a mismatch, because *c.z is read below whenever z has a
        // value.
        ASSERT_EQ(z.has_value(), c.z.has_value()) << c.at;
        if (z) {
            EXPECT_NEAR(*z, *c.z, 1e-6) << c.at;
        }
        EXPECT_EQ(g.premision_back, c.recoiling) << c.at;
    }
}

// A drag must exceed 5 to count: 5 gives nothing, 6 gives 20 degrees a second of traverse or 5 of
// elevation, so 2 and 0.5 over 0.1 s. The limits work one way each: at qx = -0.15 the gun goes no
// higher, at 0.05 no lower, while 0.04 still lets it down.
TEST(GunRules, TrainingIgnoresSmallMovesAndStopsAtItsLimits) {
    Guns g;
    struct Case {
        double dx, dy, qx;
        double traverse, elevation;
    } cases[] = {{5, 5, 0, 0, 0},        {6, 0, 0, 20 * 0.1, 0}, {-6, 0, 0, -2, 0},
                 {0, 6, 0, 0, 0.5},      {0, 6, -0.15, 0, 0},    {0, -6, 0.05, 0, 0},
                 {0, -6, 0.04, 0, -0.5}, {0, -5, 0, 0, 0}};
    for (const Case& c : cases) {
        const Guns::Training t = g.trainGun(c.dx, c.dy, 0.1, c.qx);
        EXPECT_DOUBLE_EQ(t.traverse, c.traverse) << c.dx << " " << c.dy << " " << c.qx;
        EXPECT_DOUBLE_EQ(t.elevation, c.elevation) << c.dx << " " << c.dy << " " << c.qx;
    }
    // The machine gun has a smaller threshold, with 3 ignored and 4 accepted, and turns 45 degrees
    // a second. Its elevation is held between -8 and 70: from 45 one more second upward would
    // reach 90 and stops at 70.
    g.trainMachineGun(3, 3, 1);
    EXPECT_FLOAT_EQ(g.x_rot, 0);
    g.trainMachineGun(4, 4, 1);
    EXPECT_FLOAT_EQ(g.x_rot, 45);
    EXPECT_FLOAT_EQ(g.y_rot, 45);
    for (int i = 0; i < 100; ++i) g.trainMachineGun(0, 10, 1);
    EXPECT_FLOAT_EQ(g.y_rot, 70);
    for (int i = 0; i < 100; ++i) g.trainMachineGun(0, -10, 1);
    EXPECT_FLOAT_EQ(g.y_rot, -8);
}

// The interval is counted from the last round that went, not from when it was due. Rounds
// therefore leave at 0.12 s, 0.24 s and so on, and the 60 steps, which last 1.2 s, give 60 / 6 =
// 10.
TEST(GunRules, BurstsAreARoundOnceMoreThanATenthHasPassedAndOneAStepAtMost) {
    Guns g;
    ASSERT_TRUE(g.triggerPressed(100, 0));
    int rounds = 0;
    double t = 0;
    for (int step = 1; step <= 60; ++step) {
        t = step * 0.02;
        const Guns::Burst b = g.burstStep(t, 100 - rounds);
        EXPECT_TRUE(b.premSoundMash);
        rounds += b.bullet;
        if (step == 5) {
            EXPECT_EQ(rounds, 0) << "exactly 0.1 s is not more than 0.1 s";
        }
        if (step == 6) {
            EXPECT_EQ(rounds, 1);
        }
    }
    EXPECT_EQ(rounds, 10);  // every sixth step of 0.02 s
    // A long step (time acceleration) still lets only one round go.
    EXPECT_TRUE(g.burstStep(t + 5, 50).bullet);
    // The same moment again: no time has passed since the last round, so none goes, however late
    // that one was.
    EXPECT_FALSE(g.burstStep(t + 5, 49).bullet);
    // The last cartridge: one round, then the trigger lets go and the gun falls silent.
    Guns last;
    // triggerPressed and burstStep both take the cartridges left before the round. With 1 left the
    // burst fires and stops in the same step, and with 0 the trigger does not take at all.
    last.triggerPressed(1, 0);
    const Guns::Burst b = last.burstStep(0.12, 1);
    EXPECT_TRUE(b.bullet);
    EXPECT_TRUE(b.stopped);
    EXPECT_FALSE(b.premSoundMash);
    EXPECT_FALSE(last.premOnMash);
    EXPECT_FALSE(last.burstStep(0.5, 0).bullet);
    Guns none;
    EXPECT_FALSE(none.triggerPressed(0, 0));
    EXPECT_FALSE(none.premOnMash);
}

// The limit lies between 0.35 and 0.45 below the class's standartDept, and it is the same for both
// guns.
TEST(DeckGun, TheGunViewsAdmitTheBoatAboveTheTowersThreshold) {
    for (int n : {3, 4}) {
        const float stand = boatClass(n).hull.standartDept;
        struct Case {
            float depth;
            bool admitted;
        } cases[] = {{stand, true}, {stand - 0.35f, true}, {stand - 0.45f, false}};
        for (const Case& c : cases) {
            Gunboat g(n);
            // Has to follow the constructor, which sets the depth to 0.
            BM::currentDept = c.depth;
            g.bm->pressGunButton();
            EXPECT_EQ(g.bm->inGunView(), c.admitted) << n << " at " << c.depth;
            // Back to the outside view, so that the next press is judged by itself and not from
            // inside the deck gun's view.
            g.bm->buttonAroundCam();
            g.bm->pressMashGunButton();
            EXPECT_EQ(g.bm->inMashGunView(), c.admitted) << n << " at " << c.depth;
            if (!c.admitted) {
                EXPECT_EQ(g.messageText(), "The deck is awash: surface to man the guns!");
            }
        }
    }
}

TEST(DeckGun, ABoatWithoutTheGunHasNoView) {
    struct Case {
        int boat;
        bool deck, machine;
    } cases[] = {{1, false, false}, {2, false, true}, {3, true, true}, {4, true, true}};
    for (const Case& c : cases) {
        Gunboat g(c.boat);
        g.bm->pressGunButton();
        EXPECT_EQ(g.bm->inGunView(), c.deck) << c.boat;
        g.bm->buttonAroundCam();
        g.bm->pressMashGunButton();
        EXPECT_EQ(g.bm->inMashGunView(), c.machine) << c.boat;
    }
}

// 624 steps and one more make 625, or 12.5 s, which is the rate of 10 units a second in the bar
// test above. On boats 1 and 2 the bar does not even start.
TEST(DeckGun, AFreshCrewLoadsIn12AndAHalfSecondsOnTheGunboatsOnly) {
    for (int n = 1; n <= 4; ++n) {
        Gunboat g(n);
        MenuScriptFields::exp_boatswainMd = 50;
        MenuScriptFields::skill_mine_officer = 0;
        g.steps(624);
        EXPECT_FALSE(g.bm->guns.premGunLoad) << n;
        g.steps(1);
        EXPECT_EQ(g.bm->guns.premGunLoad, n >= 3) << n;
        if (n < 3) {
            EXPECT_DOUBLE_EQ(g.bm->guns.numSizeLoad, 0) << n;
        }
    }
    Gunboat g(3);
    // With these two values the crew loads at twice the rate: 313 steps, as in the row for 20
    // units a second.
    MenuScriptFields::exp_boatswainMd = 100;
    MenuScriptFields::skill_mine_officer = 10;
    g.steps(312);
    EXPECT_FALSE(g.bm->guns.premGunLoad);
    g.steps(1);
    EXPECT_TRUE(g.bm->guns.premGunLoad);
    EXPECT_DOUBLE_EQ(g.bm->imageLoad->sizeDelta.x, 125);
    EXPECT_EQ(g.bm->imageLoad->image->colour, (Colour{0, 1, 0, 1}));
}

TEST(DeckGun, AShellLeavesTheMuzzleWithinTheDispersionAndTheCountIsWritten) {
    Gunboat g(3);
    g.bm->pressGunButton();
    ASSERT_TRUE(g.bm->inGunView());
    BM::numGun = 3;
    // Pressing while loading does nothing.
    g.bm->pressButtonGun();
    EXPECT_EQ(g.named("Shell"), 0u);
    EXPECT_EQ(BM::numGun, 3);
    g.loaded();
    g.bm->pressButtonGun();
    EXPECT_EQ(g.named("Shell"), 1u);
    EXPECT_EQ(g.named("Flash"), 1u);
    EXPECT_EQ(g.named("Report"), 1u);
    EXPECT_EQ(BM::numGun, 2);
    // The default of -1 tells a count that was never written from a stored one, which matters most
    // when the last shell leaves a 0 in the store.
    EXPECT_EQ(g.world->store().getInt("numGuns", -1), 2);
    EXPECT_EQ(g.bm->textNum->text->text, "2");
    EXPECT_FALSE(g.bm->guns.premGunLoad);
    EXPECT_DOUBLE_EQ(g.bm->guns.numSizeLoad, 0);
    EXPECT_TRUE(g.bm->guns.premision_back);
    GameObject* shell = g.world->find("Shell(Clone)");
    GameObject* muzzle = g.boat->find("PrefGun/Horizont/Vertikal/StartPoint");
    EXPECT_LT(glm::length(shell->position() - muzzle->position()), 1e-9);
    const Vec3 flies = shell->rotation() * Vec3(1, 0, 0);
    const Vec3 barrel = muzzle->rotation() * Vec3(1, 0, 0);
    // One degree about each of three axes adds up to at most about 1.73 degrees, the square root
    // of 3, so 1.8 leaves a little room.
    EXPECT_LT(angleBetween(flies, barrel), 1.8);  // up to 1 degree about each axis
    // The flash goes after 2 s, the report after 3.
    g.world->advance(2.1);
    EXPECT_EQ(g.named("Flash"), 0u);
    EXPECT_EQ(g.named("Report"), 1u);
    g.world->advance(1);
    EXPECT_EQ(g.named("Report"), 0u);
}

// With no shell left the gun stays marked as loaded and the bar stays full, only red instead of
// green. A press at 0 fires nothing; once shells are back aboard, the next press fires without a
// new loading time. No world time passes here, so the first shell is still there to be counted.
TEST(DeckGun, TheLastShellLeavesTheBarFullAndRedAndANewShellFiresAtOnce) {
    Gunboat g(4);
    g.bm->pressGunButton();
    BM::numGun = 1;
    g.loaded();
    g.bm->pressButtonGun();
    EXPECT_EQ(BM::numGun, 0);
    EXPECT_TRUE(g.bm->guns.premGunLoad);
    EXPECT_EQ(g.bm->imageLoad->image->colour, (Colour{1, 0, 0, 1}));
    EXPECT_DOUBLE_EQ(g.bm->imageLoad->sizeDelta.x, 125);
    EXPECT_EQ(g.world->store().getInt("numGuns", -1), 0);
    g.bm->pressButtonGun();
    EXPECT_EQ(g.named("Shell"), 1u);
    BM::numGun = 5;
    g.bm->pressButtonGun();
    EXPECT_EQ(g.named("Shell"), 2u);
    EXPECT_EQ(BM::numGun, 4);
}

TEST(DeckGun, TheBarrelRecoilsAndComesBackToRest) {
    Gunboat g(3);
    g.bm->pressGunButton();
    BM::numGun = 5;
    g.loaded();
    GameObject* stvol = g.boat->find("PrefGun/Horizont/Vertikal/Stvol");
    const Vec3 rest = stvol->localPosition();
    EXPECT_NEAR(rest.z, Guns::kBarrelBack, 1e-9);
    g.bm->pressButtonGun();
    // An even return over 0.8 s would have the barrel at 0.023 + 0.2254 / 8, about 0.051, by now.
    g.steps(5);  // 0.1 s: thrown back near the recoil stop
    EXPECT_LT(stvol->localPosition().z, 0.06);
    EXPECT_NEAR(stvol->localPosition().y, Guns::kBarrelHeight, 1e-9);
    // 1.1 s after the shot in all, well past the 0.8 s of the return.
    g.steps(50);
    EXPECT_NEAR(stvol->localPosition().z, rest.z, 1e-6);
    EXPECT_FALSE(g.bm->guns.premision_back);
}

TEST(DeckGun, TheBarrelsPointWhereTheirShellsAndBulletsGo) {
    for (int n : {3, 4}) {
        Gunboat g(n);
        const Vec3 bow = g.boat->back();  // the boats face their local -z
        GameObject* muzzle = g.boat->find("PrefGun/Horizont/Vertikal/StartPoint");
        GameObject* vertikal = g.boat->find("PrefGun/Horizont/Vertikal");
        GameObject* stvol = g.boat->find("PrefGun/Horizont/Vertikal/Stvol");
        // At rest the gun points over the bow: shells along the muzzle's +x, the barrel along
        // the elevating part's +z, the muzzle ahead of the breech along it.
        EXPECT_LT(angleBetween(muzzle->rotation() * Vec3(1, 0, 0), bow), 1e-6) << n;
        EXPECT_LT(angleBetween(vertikal->forward(), bow), 1e-6) << n;
        EXPECT_LT(angleBetween(muzzle->position() - stvol->position(), vertikal->forward()), 1e-6)
            << n;
        // The gun layer looks along the barrel.
        g.bm->pressGunButton();
        EXPECT_LT(angleBetween(g.bm->cam->forward(), bow), 1e-6) << n;
        // Dragging up raises the barrel and the shells' line with it.
        g.bm->views.posXold = g.bm->views.posYold = 0;
        // RotateGun is called here without a world step between the calls, so the loop sets the
        // frame time itself, and it sets the old pointer position anew for each drag.
        for (int i = 0; i < 20; ++i) {
            g.world->clock().deltaTime = 0.1;
            const_cast<ButtonManager*>(g.bm)->views.posYold = -10;  // each event a drag up
            g.bm->RotateGun();
        }
        const Vec3 up = muzzle->rotation() * Vec3(1, 0, 0);
        // The direction has length 1, so its y is the sine of the elevation: the barrel must end
        // between 10 and 18 degrees up.
        EXPECT_GT(up.y, std::sin(10 * kDegToRad)) << n;
        EXPECT_LT(up.y, std::sin(18 * kDegToRad)) << n;

        // The machine gun: its trained part and muzzle point ahead, the muzzle ahead of it.
        GameObject* cyl = g.boat->find("PrefMashGun/Cylinder");
        GameObject* mashMuzzle = g.boat->find("PrefMashGun/Cylinder/Cylinder001");
        EXPECT_LT(angleBetween(cyl->forward(), bow), 1e-6) << n;
        EXPECT_LT(angleBetween(mashMuzzle->forward(), bow), 1e-6) << n;
        EXPECT_LT(angleBetween(mashMuzzle->position() - cyl->position(), bow), 1e-6) << n;
        g.bm->pressMashGunButton();
        EXPECT_LT(angleBetween(g.bm->cam->forward(), bow), 1e-6) << n;
    }
}

TEST(MachineGun, HeldTheTriggerFiresTenRoundsASecondFromTheMuzzle) {
    Gunboat g(2);
    g.bm->pressMashGunButton();
    ASSERT_TRUE(g.bm->inMashGunView());
    BM::numberMash = 100;
    g.bm->OnFireMashGunButton();
    GameObject* flash = g.boat->find("PrefMashGun/Cylinder/Cylinder001/MashGunBoat");
    EXPECT_TRUE(flash->activeSelf());
    // 1.2 s in steps of 0.02 s, with a round every sixth step, as in the burst test above.
    g.steps(60);
    EXPECT_EQ(g.named("Bullet"), 10u);
    EXPECT_EQ(BM::numberMash, 90);
    EXPECT_EQ(g.bm->numMash->text->text, "90");
    EXPECT_TRUE(BM::premSoundMash);
    g.bm->OffFireMashGunButton();
    EXPECT_FALSE(flash->activeSelf());
    EXPECT_EQ(g.world->store().getInt("numMushGuns", -1), 90);
    // The flash goes out with the release itself, but the sound flag falls only on the next step.
    g.steps(1);
    EXPECT_FALSE(BM::premSoundMash);
    g.steps(20);
    EXPECT_EQ(g.named("Bullet"), 10u);
}

// The 30 steps would be enough for five rounds. The single cartridge ends the burst by itself,
// flash and sound included, without a release of the trigger.
TEST(MachineGun, OneCartridgeFiresOneRoundThenTheGunFallsSilent) {
    Gunboat g(2);
    g.bm->pressMashGunButton();
    BM::numberMash = 1;
    g.bm->OnFireMashGunButton();
    g.steps(30);
    EXPECT_EQ(g.named("Bullet"), 1u);
    EXPECT_EQ(BM::numberMash, 0);
    EXPECT_FALSE(BM::premSoundMash);
    EXPECT_FALSE(g.bm->guns.premOnMash);
    EXPECT_FALSE(g.boat->find("PrefMashGun/Cylinder/Cylinder001/MashGunBoat")->activeSelf());
    g.bm->OnFireMashGunButton();
    EXPECT_EQ(g.messageText(), "No bullets.");
    EXPECT_FALSE(g.bm->guns.premOnMash);
}

// Each way starts on a new boat with the trigger held and ample cartridges, so only the action
// under test can end the burst.
TEST(MachineGun, EverythingThatStopsTheMachineGun) {
    enum class Stop { TorpedoShot, Outside, Tower, Periscope, DeckGun, DiveSwitch, Loss };
    for (Stop stop : {Stop::TorpedoShot, Stop::Outside, Stop::Tower, Stop::Periscope, Stop::DeckGun,
                      Stop::DiveSwitch, Stop::Loss}) {
        Gunboat g(3);
        g.steps(1);
        g.bm->pressMashGunButton();
        BM::numberMash = 500;
        g.bm->OnFireMashGunButton();
        ASSERT_TRUE(g.bm->guns.premOnMash);
        switch (stop) {
            case Stop::TorpedoShot:
                g.bm->fireTorpeda();
                break;
            case Stop::Outside:
                g.bm->buttonAroundCam();
                break;
            case Stop::Tower:
                g.bm->buttonRubka();
                break;
            case Stop::Periscope:
                g.bm->buttonPeriscope();
                break;
            case Stop::DeckGun:
                g.bm->pressGunButton();
                break;
            // No button is pressed here: one step with the boat below standDept takes her out of
            // the gun view and raises the periscope.
            case Stop::DiveSwitch: {
                Vec3 p = g.boat->position();
                p.y = BM::standDept - 1;
                g.boat->setPosition(p);
                g.steps(1);
                EXPECT_TRUE(g.bm->periscopeObject->activeSelf());
                break;
            }
            case Stop::Loss:
                BM::xPos = -24900;
                g.bm->westernLimit();
                break;
        }
        EXPECT_FALSE(g.bm->guns.premOnMash) << static_cast<int>(stop);
        // Counted after the stop, since the dive switch runs a step of its own. The 20 steps that
        // follow would let three more rounds go if the trigger were still held.
        const std::size_t fired = g.named("Bullet");
        g.steps(20);
        EXPECT_EQ(g.named("Bullet"), fired) << static_cast<int>(stop);
    }
}

// Shells, cartridges and a full bar are all there, so the missing view is the one thing that can
// hold the guns back.
TEST(Guns, PressesWhoseGunIsNotBoundDoNothing) {
    Gunboat g(3);
    BM::numGun = 10;
    BM::numberMash = 100;
    g.loaded();
    // Outside the views: the keys and the console reach the operations all the same.
    g.bm->pressButtonGun();
    g.bm->OnFireMashGunButton();
    g.bm->RotateGun();
    g.bm->RotateMashGun();
    g.steps(20);
    EXPECT_EQ(g.named("Shell"), 0u);
    EXPECT_EQ(g.named("Bullet"), 0u);
    EXPECT_EQ(BM::numGun, 10);
    EXPECT_EQ(BM::numberMash, 100);
    // After a change of boat, the parts bound on the old one are not hers.
    g.bm->pressGunButton();
    ASSERT_TRUE(g.bm->inGunView());
    // Renamed before it is destroyed, so that a search by name cannot meet the old hull instead of
    // the new one.
    g.boat->setName("old");
    g.world->destroy(g.boat);
    g.place(3, Vec3(40, 0, 0));
    const int aboard = BM::numGun;           // the new hull brings her own shells
    UiNode::show(g.bm->gunObjectAll, true);  // a view left on screen by mistake
    g.bm->pressButtonGun();
    EXPECT_EQ(g.named("Shell"), 0u);
    EXPECT_EQ(BM::numGun, aboard);
}

TEST(Guns, TheArrowKeysTrainTheGunWhileHeld) {
    Gunboat g(3);
    g.steps(1);
    g.bm->pressGunButton();
    GameObject* horizont = g.boat->find("PrefGun/Horizont");
    const double before = horizont->localEulerAngles().y;
    ASSERT_TRUE(g.world->keys().press("Right", g.world->ui()));
    // The second run of 50 steps, after the release, shows that the gun stops with the key. The
    // tolerance of 0.5 covers one step of 0.4 degrees more or less.
    g.steps(50);  // a second at 20 degrees a second
    ASSERT_TRUE(g.world->keys().release("Right", g.world->ui()));
    g.steps(50);
    // The remainder folds the difference across the turn from 360 to 0: from 350 to 10 it gives
    // 20, not -340.
    EXPECT_NEAR(std::remainder(horizont->localEulerAngles().y - before, 360.0), 20, 0.5);
    // Space fires the deck gun in its view.
    BM::numGun = 4;
    g.loaded();
    ASSERT_TRUE(g.world->keys().press("Space", g.world->ui()));
    EXPECT_EQ(g.named("Shell"), 1u);
}

TEST(Guns, SpaceHoldsTheMachineGunsTrigger) {
    Gunboat g(2);
    g.steps(1);
    ASSERT_TRUE(g.world->keys().press("H", g.world->ui()));
    ASSERT_TRUE(g.bm->inMashGunView());
    BM::numberMash = 100;
    ASSERT_TRUE(g.world->keys().press("Space", g.world->ui()));
    // 30 steps with a round every sixth: five rounds, and none after the release.
    g.steps(30);
    ASSERT_TRUE(g.world->keys().release("Space", g.world->ui()));
    const std::size_t fired = g.named("Bullet");
    EXPECT_EQ(fired, 5u);
    g.steps(30);
    EXPECT_EQ(g.named("Bullet"), fired);
}

}  // namespace
}  // namespace tf::test
