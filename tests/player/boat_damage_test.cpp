// The boat's condition: damage by tag and difficulty, the three-way spread, aircraft bullets,
// the repair order and amount, the health bars with the hull's warning, and the loss of the
// boat with what it writes to the store, up to the headquarters 20 s later.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "career/menu_script.hpp"
#include "content/scene_templates.hpp"
#include "engine/audio.hpp"
#include "engine/behaviour.hpp"
#include "engine/scene.hpp"
#include "engine/store.hpp"
#include "helm_world.hpp"
#include "office/office_button_fields.hpp"
#include "player/boat_damage.hpp"
#include "player/diesel_sound.hpp"

namespace tf::test {
namespace {

using BM = ButtonManager;

// ---- The rules on plain numbers ----------------------------------------------------------

TEST(BoatDamageRules, EachTagIsItsOwnKindOfHitAndAnythingElseIsHarmless) {
    // Matching is by the exact text of the tag. Three tags fall together as a ram, while "torpeda"
    // in small letters matches nothing and comes out harmless, so a tag misspelt on a template
    // does no damage instead of raising an error.
    const std::pair<const char*, BoatHit> cases[] = {
        {"Torpeda", BoatHit::Torpedo},
        {"Gun", BoatHit::Shell},
        {"MashGun", BoatHit::Bullet},
        {"Bomb", BoatHit::Charge},
        {"Air", BoatHit::Ram},
        {"Enemy", BoatHit::Ram},
        {"Enemy2", BoatHit::Ram},
        {"Terrain", BoatHit::Ground},
        // The boat's own torpedo leaving the tube, a mine's sinker, the boat herself, a
        // float, a harbour launch, a case that is not the game's.
        {"Finish", BoatHit::Harmless},
        {"Respawn", BoatHit::Harmless},
        {"Player", BoatHit::Harmless},
        {"", BoatHit::Harmless},
        {"Launch", BoatHit::Harmless},
        {"torpeda", BoatHit::Harmless},
    };
    for (const auto& [tag, kind] : cases) EXPECT_EQ(boatHitOfTag(tag), kind) << tag;
}

// The table is read from the career's static fields, so the tuning constants are put in place
// first and the table is fetched again after each change of difficulty. The difficulty is shared
// with the other tests in the program, which is why it is saved here and put back at the end.
TEST(BoatDamageRules, TheDifficultyMultipliesEveryWeaponAndTheAircraftBullet) {
    MenuScriptFields::setTuningConstants();
    struct Case {
        int difficult;
        float multiplier;
    };
    const Case cases[] = {{0, 0.8f}, {1, 1}, {2, 1.8f}, {3, 3.5f}};
    const int saved = MenuScriptFields::difficult;
    for (const Case& c : cases) {
        MenuScriptFields::difficult = c.difficult;
        const DamageTable t = DamageTable::ofCareer();
        EXPECT_FLOAT_EQ(t.multiplier, c.multiplier) << c.difficult;
        // The weapon's base with the spread at either end, times the multiplier.
        const struct {
            BoatHit hit;
            float base, delta;
        } weapons[] = {{BoatHit::Torpedo, 2500, 850},
                       {BoatHit::Shell, 40, 10},
                       {BoatHit::Bullet, 9, 2},
                       {BoatHit::Charge, 800, 210}};
        for (const auto& w : weapons) {
            // A weapon comes back as an optional, and the assertion stops the test before an empty
            // one would be dereferenced below.
            const std::optional<HitDamage> d = t.weapon(w.hit);
            ASSERT_TRUE(d.has_value());
            EXPECT_FLOAT_EQ(d->base, w.base);
            EXPECT_FLOAT_EQ(d->delta, w.delta);
            // The third argument is the draw within the spread, here pinned to its lowest end. An
            // easy torpedo gives 0.8 * (2500 - 850) = 1320, an easy shell 0.8 * (40 - 10) = 24,
            // and with the spread at its other end that shell gives 0.8 * 50 = 40.
            EXPECT_FLOAT_EQ(BoatDamage::weaponValue(*d, t.multiplier, -d->delta),
                            c.multiplier * (w.base - w.delta));
            EXPECT_FLOAT_EQ(BoatDamage::weaponValue(*d, t.multiplier, d->delta),
                            c.multiplier * (w.base + w.delta));
        }
        // Aircraft bullets have no spread: from easiest to hardest one takes 8, 10, 18 or 35 from
        // the hull.
        EXPECT_FLOAT_EQ(t.particle * t.multiplier, 10 * c.multiplier);
        // Rams and the ground have no entry in the table, so the loss they cause cannot come from
        // a base and a multiplier; the hull has to treat them as the end of the boat by their kind
        // alone.
        for (BoatHit none : {BoatHit::Ram, BoatHit::Ground, BoatHit::Harmless})
            EXPECT_FALSE(t.weapon(none).has_value());
    }
    MenuScriptFields::difficult = saved;
}

// One hit on a boat in full condition. The numbers of a BoatCondition stand in the order hull,
// gun, motor, and d is the damage after the multiplier, before it is shared out.
struct SpreadCase {
    const char* name;
    HitSpread where;
    float d;
    BoatCondition expect;
};

class DamageSpread : public ::testing::TestWithParam<SpreadCase> {};

// A Dolphin: hull 100, gun 60, motor 80.
TEST_P(DamageSpread, OverHullMotorAndGun) {
    const SpreadCase& c = GetParam();
    BoatDamage b;
    b.reset({100, 60, 80});
    // A hit on the hull costs the hull all of d. One on the motor costs the motor all of it and
    // the hull half besides: 40 leaves the motor 80 - 40 and the hull 100 - 20. One on the gun is
    // split, so 30 takes 15 from the gun and 15 from the hull.
    b.spread(c.d, c.where);
    EXPECT_FLOAT_EQ(b.condition().healt, c.expect.healt);
    EXPECT_FLOAT_EQ(b.condition().gun, c.expect.gun);
    EXPECT_FLOAT_EQ(b.condition().motor, c.expect.motor);
}

// The emptying cases are large enough for the halves to overshoot too: 300 on the motor sends 150
// to a hull of 100, and 500 on the gun sends 250 to each, yet the results stop at 0. The names
// become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageSpread,
    ::testing::Values(
        // A shell on easy, 24 .. 40.
        SpreadCase{"hullTakesAll", HitSpread::Hull, 24, {76, 60, 80}},
        SpreadCase{"motorTakesAllHullHalf", HitSpread::Motor, 40, {80, 60, 40}},
        SpreadCase{"gunAndHullHalfEach", HitSpread::Gun, 30, {85, 45, 80}},
        // Nothing falls below 0.
        SpreadCase{"hullEmptiesAtZero", HitSpread::Hull, 250, {0, 60, 80}},
        SpreadCase{"motorAndHullEmptyAtZero", HitSpread::Motor, 300, {0, 60, 0}},
        SpreadCase{"gunAndHullEmptyAtZero", HitSpread::Gun, 500, {0, 0, 80}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoatDamageRules, ATorpedoOrAChargeDestroysEveryBoatWhereverItLands) {
    // The weakest such hit is easy with the spread at its lowest; half of it reaches the hull
    // and still exceeds the strongest hull, 200.
    const HitDamage torpedo{2500, 850}, charge{800, 210};
    // The charge is the tighter of the two: 0.8 * (800 - 210) = 472, of which 236 reaches the hull
    // when it lands on the motor or gun, against 200. A stronger hull, a lighter charge or a lower
    // easy multiplier can break this margin.
    for (const HitDamage& w : {torpedo, charge}) {
        const float d = BoatDamage::weaponValue(w, 0.8f, -w.delta);
        for (HitSpread where : {HitSpread::Hull, HitSpread::Motor, HitSpread::Gun}) {
            BoatDamage b;
            b.reset({200, 150, 200});
            b.spread(d, where);
            EXPECT_FLOAT_EQ(b.condition().healt, 0);
        }
    }
}

// A single repair period: the condition before it, the points it mends, the condition after it,
// and what repair() returns. That result is true when the hull is still short of full after the
// work, not when anything at all was mended.
struct RepairCase {
    const char* name;
    BoatCondition before;
    float amount;
    BoatCondition expect;
    bool belowFull;  // the boatswain learns from the work
};

class Repair : public ::testing::TestWithParam<RepairCase> {};

// A Dolphin again: 100 / 60 / 80.
TEST_P(Repair, HullFirstThenMotorThenGun) {
    const RepairCase& c = GetParam();
    BoatDamage b;
    b.reset({100, 60, 80});
    // reset() fixes the full values at 100, 60 and 80, and only then is the current condition
    // overwritten. Resetting to the worn values instead would make them the new ceiling and leave
    // nothing to repair.
    b.condition() = c.before;
    EXPECT_EQ(b.repair(c.amount), c.belowFull);
    EXPECT_FLOAT_EQ(b.condition().healt, c.expect.healt);
    EXPECT_FLOAT_EQ(b.condition().gun, c.expect.gun);
    EXPECT_FLOAT_EQ(b.condition().motor, c.expect.motor);
}

// The amount is not divided between parts. With the hull at 99.5 and 1 point to give, the hull
// stops at 100 and the motor still gains the whole point, 10 to 11, not the half left over. The
// gun gets its turn in the same way once the motor is full.
INSTANTIATE_TEST_SUITE_P(
    Cases, Repair,
    ::testing::Values(
        RepairCase{"hullOnlyWhileBelowFull", {50, 10, 10}, 3, {53, 10, 10}, true},
        // The hull fills in this period, so the motor is mended in the same one.
        RepairCase{"hullFillsAndTheMotorFollows", {99.5f, 10, 10}, 1, {100, 10, 11}, false},
        RepairCase{"hullJustShortOfFull", {98.5f, 10, 10}, 1, {99.5f, 10, 10}, true},
        RepairCase{"motorWhileTheHullIsFull", {100, 10, 40}, 3, {100, 10, 43}, false},
        RepairCase{"motorFillsAndTheGunFollows", {100, 10, 79.5f}, 1, {100, 11, 80}, false},
        RepairCase{"gunNeverPastFull", {100, 59, 80}, 3, {100, 60, 80}, false},
        RepairCase{"everythingFullStaysFull", {100, 60, 80}, 3, {100, 60, 80}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The arguments are the base, the mood in percent and the skill, and the four cases fit base +
// mood / 100 * skill: 1 + 0.5 * 4 = 3 and 1 + 1 * 10 = 11. With either mood or skill at 0 the base
// remains, so repair never stops altogether.
TEST(BoatDamageRules, TheRepairAmountGrowsWithTheBoatswainsMoodAndSkill) {
    EXPECT_FLOAT_EQ(BoatDamage::repairAmount(1, 50, 4), 3);
    EXPECT_FLOAT_EQ(BoatDamage::repairAmount(1, 0, 10), 1);
    EXPECT_FLOAT_EQ(BoatDamage::repairAmount(1, 100, 10), 11);
    EXPECT_FLOAT_EQ(BoatDamage::repairAmount(1, 100, 0), 1);
}

TEST(BoatDamageRules, TheBarIsTwiceThePercentageFromAFixedLeftEdge) {
    const std::pair<float, BoatDamage::Bar> cases[] = {
        {100, {200, 0}}, {50, {100, -50}}, {0, {0, -100}}, {12.5f, {25, -87.5}}};
    // The bar is placed by its centre, so shrinking it means moving it too: at 50 percent it is
    // 100 wide and centred on -50, and -50 - 100 / 2 is again -100. Changing the width without x
    // would make the bar shrink from both ends.
    for (const auto& [percent, bar] : cases) {
        const BoatDamage::Bar b = BoatDamage::bar(percent);
        EXPECT_DOUBLE_EQ(b.width, bar.width) << percent;
        EXPECT_DOUBLE_EQ(b.x, bar.x) << percent;
        EXPECT_DOUBLE_EQ(b.x - b.width / 2, -100) << "the left edge";
    }
}

// Both bounds are strict: 20 is no longer a warning, and 0 is already a loss, which has its own
// message.
TEST(BoatDamageRules, TheWarningIsForAHullStillAfloatUnderTwentyPercent) {
    const std::pair<float, bool> cases[] = {{19.9f, true}, {20, false}, {0, false},
                                            {0.1f, true},  {50, false}, {-5, false}};
    for (const auto& [percent, warns] : cases)
        EXPECT_EQ(BoatDamage::warns(percent), warns) << percent;
}

TEST(BoatDamageRules, EveryFourthAircraftBulletIsHeard) {
    BoatDamage b;
    b.reset({100, 60, 80});
    std::string heard;
    for (int i = 0; i < 9; ++i) heard += b.particleHit(10) ? 'x' : '.';
    // particleHit() returns true when the bullet is to be heard, here the fourth and the eighth.
    // The damage does not wait for the sound: all nine bullets count, and 100 - 9 * 10 leaves 10.
    EXPECT_EQ(heard, "...x...x.");
    // The hull may go below 0: only the loss puts it back.
    EXPECT_FLOAT_EQ(b.condition().healt, -(9 * 10 - 100));
}

// ---- The hull and the helm ---------------------------------------------------------------

// A helm world whose career has its tuning constants, on the difficulty given.
struct DamageWorld : HelmWorld {
    // The constants and the difficulty are set before the step in which the hull starts. The
    // difficulty is static and outlives this world, so each world sets its own instead of relying
    // on what the last test left.
    explicit DamageWorld(int boat = 2, int difficult = 0) : HelmWorld(boat) {
        MenuScriptFields::setTuningConstants();
        MenuScriptFields::difficult = difficult;
        steps(1);  // the hull starts
    }
    // Calls the hull's collision handler directly with nothing but a tag filled in, so no second
    // body has to be built and brought into contact by the physics.
    void hit(const char* tag) {
        Collision c;
        c.tag = tag;
        hull()->onCollisionEnter(c);
    }
    void particle() { hull()->onParticleCollision(*boat); }
    UiNode& node(const char* name) { return *world->ui().find(name); }
};

TEST(BoatDamage, AShellOnAnEasyDolphinLandsOnOneOfTheThreeWays) {
    bool seen[3] = {};
    for (int i = 0; i < 40; ++i) {
        DamageWorld w(2, 0);
        // A different seed for each of the forty worlds varies the damage and the way it falls,
        // while keeping the run repeatable: a failure comes back with the same draws.
        w.world->random().seed(static_cast<std::uint64_t>(i));
        w.hit("Gun");
        const float d = w.hull()->demage;
        ASSERT_GE(d, 24);
        ASSERT_LE(d, 40);
        const BoatCondition c = w.hull()->damage.condition();
        // The way drawn is not published, so it is recognised by what it left behind. For a shell
        // of 30 the hull, gun and motor read 70/60/80 on the hull, 85/60/50 on the motor and
        // 85/45/80 on the gun.
        if (c.healt == 100 - d && c.gun == 60 && c.motor == 80) {
            seen[0] = true;
        } else if (c.healt == 100 - d / 2 && c.motor == 80 - d && c.gun == 60) {
            seen[1] = true;
        } else if (c.healt == 100 - d / 2 && c.gun == 60 - d / 2 && c.motor == 80) {
            seen[2] = true;
        } else {
            ADD_FAILURE() << "hull " << c.healt << " gun " << c.gun << " motor " << c.motor
                          << " after " << d;
        }
        // Published in percent: the Dolphin's hull is 100, her gun 60, her motor 80.
        EXPECT_FLOAT_EQ(BM::healtBody, c.healt);
        // A gun at 45 of 60 is published as 75, and a motor at 50 of 80 as 62.5. The hull's points
        // and percent coincide on this boat because her full hull is 100.
        EXPECT_FLOAT_EQ(BM::healtGun, c.gun / 0.6f);
        EXPECT_FLOAT_EQ(BM::healtMotor, c.motor / 0.8f);
        EXPECT_TRUE(BM::alive);
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]) << "every way is drawn";
}

TEST(BoatDamage, TorpedoesChargesRamsAndTheBottomLoseEveryBoatOnEveryDifficulty) {
    for (int boat = 1; boat <= 4; ++boat)
        for (int difficult = 0; difficult <= 3; ++difficult)
            for (const char* tag : {"Torpeda", "Bomb", "Enemy", "Enemy2", "Air", "Terrain"}) {
                // A fresh world for each combination, since a hit on a boat already lost would
                // prove nothing.
                DamageWorld w(boat, difficult);
                w.hit(tag);
                EXPECT_FALSE(BM::alive) << boat << " " << difficult << " " << tag;
                EXPECT_FLOAT_EQ(BM::healtBody, 0);
            }
}

TEST(BoatDamage, WhatTheTableDoesNotNameDoesNoHarmEvenAfterAWeapon) {
    DamageWorld w(2, 3);
    // The shell leaves its damage behind in the hull's fields. The tags that follow must not
    // charge that value a second time, which a test with harmless tags alone could not show.
    w.hit("Gun");
    const BoatCondition after = w.hull()->damage.condition();
    ASSERT_LT(after.healt, 100);
    for (const char* tag : {"Finish", "Respawn", "Untagged", "Launch", ""}) {
        w.hit(tag);
        EXPECT_FLOAT_EQ(w.hull()->damage.condition().healt, after.healt) << tag;
        EXPECT_FLOAT_EQ(w.hull()->damage.condition().gun, after.gun) << tag;
        EXPECT_FLOAT_EQ(w.hull()->damage.condition().motor, after.motor) << tag;
    }
    EXPECT_TRUE(BM::alive);
}

// A harbour launch bumping her does her no harm, and the enemy's ships and the weapons that
// hurt her carry the tags the table names: read from the scene's own templates.
TEST(BoatDamage, TheScenesTemplatesCarryTheTagsTheBoatReactsTo) {
    HelmWorld h(0);
    const std::pair<const char*, BoatHit> cases[] = {
        {"barkas", BoatHit::Harmless},  {"esm1", BoatHit::Ram},
        {"esm2", BoatHit::Ram},         {"drdPref", BoatHit::Ram},
        {"suh1Pr", BoatHit::Ram},       {"suh2Pr", BoatHit::Ram},
        {"prefBomb", BoatHit::Charge},  {"bullet", BoatHit::Shell},
        {"prefTorp", BoatHit::Torpedo}, {"bulletMashGun", BoatHit::Bullet}};
    for (const auto& [name, kind] : cases) {
        // The tag is taken from the template and run through the same function the hull's rules
        // use, so renaming it on one side alone fails here. Each object is destroyed before the
        // next is built.
        GameObject* o =
            h.world->instantiate(content::sceneTemplate(name), Vec3(0, 0, 500), Quat(1, 0, 0, 0));
        ASSERT_NE(o, nullptr) << name;
        EXPECT_EQ(boatHitOfTag(o->tag()), kind) << name << " tagged " << o->tag();
        h.world->destroy(o);
    }
}

TEST(BoatDamage, NothingHurtsTheBoatBehindTheMenuOrTheHeadquarters) {
    DamageWorld w(2, 3);
    // The helm's controls are hidden while another screen is in front.
    w.bm->buttonPanel->setActive(false);
    // The button panel is the gate for both kinds of hit. The same torpedo is sent again once the
    // panel is back, to show that the panel alone had kept the boat alive.
    w.hit("Torpeda");
    w.particle();
    EXPECT_TRUE(BM::alive);
    EXPECT_FLOAT_EQ(BM::healtBody, 100);
    w.bm->buttonPanel->setActive(true);
    w.hit("Torpeda");
    EXPECT_FALSE(BM::alive);
}

TEST(BoatDamage, AnAircraftBulletTakesTenTimesTheMultiplierAndTheOneBelowZeroSinksHer) {
    DamageWorld w(2, 1);  // normal: 10 a bullet, the Dolphin's hull 100
    // Ten bullets of 10 bring 100 to exactly 0, and for aircraft bullets the loss comes only below
    // that. The eleventh takes the hull to -10, and the loss then sets it back to 0.
    for (int i = 0; i < 10; ++i) w.particle();
    EXPECT_FLOAT_EQ(BM::healtBody, 0);
    EXPECT_TRUE(BM::alive) << "exactly 0 is not yet the loss";
    w.particle();
    EXPECT_FALSE(BM::alive);
    EXPECT_FLOAT_EQ(w.hull()->currentHealt(), 0) << "the loss sets the hull back to 0";
    EXPECT_EQ(w.messageText(), "Submarine destroyed!");
}

TEST(BoatDamage, HitsAreHeardOnTheHullAndTheAircraftsEveryFourthBullet) {
    DamageWorld w(2, 0);
    ASSERT_TRUE(w.hull()->hitShell && w.hull()->hitHeavy && w.hull()->hitMashAir);
    EXPECT_EQ(w.hull()->hitShell->name, "shellHitHull");
    EXPECT_EQ(w.hull()->hitHeavy->name, "hullHit");
    EXPECT_EQ(w.hull()->hitMashAir->name, "machineGunHit");
    // Sounds are counted against the number played so far, so anything heard while the world was
    // starting does not matter. The cast is to a reference and throws if the world runs on another
    // audio backend.
    auto heard = [&] { return dynamic_cast<NullAudioBackend&>(w.world->audio()).oneShotsPlayed(); };
    const int before = heard();
    w.hit("Gun");
    EXPECT_EQ(heard(), before + 1) << "a shell";
    w.hit("MashGun");
    EXPECT_EQ(heard(), before + 2) << "a bullet";
    w.hit("Finish");
    EXPECT_EQ(heard(), before + 2) << "no hit, no sound";
    // She must stay afloat until the charge, because a lost boat makes no hit sounds. At worst the
    // shell costs 40, the bullet 0.8 * 11 = 8.8 and four aircraft bullets 32, together 80.8 of her
    // 100.
    for (int i = 0; i < 3; ++i) w.particle();
    EXPECT_EQ(heard(), before + 2);
    w.particle();
    EXPECT_EQ(heard(), before + 3) << "the fourth aircraft bullet";
    w.hit("Bomb");
    EXPECT_EQ(heard(), before + 4) << "the charge";
    ASSERT_FALSE(BM::alive);
    w.hit("Terrain");
    EXPECT_EQ(heard(), before + 4) << "the wreck settling on the bottom is not another hit";
}

// Through the engine: an aircraft's gun is an emitter of colliding particles, each of which
// that reaches the hull is a hit.
TEST(BoatDamage, ParticlesFromAColliderSeekingEmitterWearTheHull) {
    DamageWorld w(2, 1);
    w.steps(100);  // she settles at her depth
    GameObject& gun = w.world->create("aircraftGun");
    const Vec3 boat = w.boat->position();
    gun.setPosition(boat + Vec3(-12, 0.3, 0));
    gun.lookAt(boat + Vec3(0, 0.3, 0));
    // With no spread in speed, angle or lifetime the shots fly level along one line. They cover
    // the 12 units in 0.2 s, well inside their lifetime of 1 s.
    auto& e = gun.add<ParticleEmitter>();
    e.collides = true;
    e.rate = 20;
    e.speed = 60;
    e.speedSpread = 0;
    e.coneAngle = 0;
    e.lifetime = 1;
    e.lifetimeSpread = 0;
    // At 20 a second the burst is about six bullets, or 60 points on normal: enough to measure,
    // too few to sink her. The steps after the stop last longer than a bullet lives, so none is
    // still in flight when the loss is read.
    w.steps(15);  // three tenths of a second: a short burst
    e.stop();
    w.steps(60);
    const float lost = 100 - BM::healtBody;
    EXPECT_GT(lost, 0) << "the bullets reached her";
    EXPECT_LT(lost, 100);
    EXPECT_TRUE(BM::alive);
    EXPECT_NEAR(std::fmod(lost, 10.0f), 0, 1e-3) << "10 a bullet on normal";
    EXPECT_FLOAT_EQ(BM::healtGun, 100) << "bullets from the air hurt the hull only";
    EXPECT_FLOAT_EQ(BM::healtMotor, 100);
}

TEST(BoatDamage, TheBarsFollowTheConditionAndTheLostBoatShowsThemEmpty) {
    DamageWorld w(2);
    UiNode* bars[3] = {w.bm->sizeHealt, w.bm->sizeHealtGun, w.bm->sizeHealtMotor};
    for (UiNode* b : bars) ASSERT_NE(b, nullptr);
    BM::healtBody = 64;
    BM::healtGun = 90;
    BM::healtMotor = 35;
    w.bm->healthWiev();
    // Three different values catch a bar wired to the wrong part. At 64 the hull's bar is 128 wide
    // and centred on -36, and numHealt holds that width, not the percentage.
    const float expect[3] = {64, 90, 35};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(bars[i]->sizeDelta.x, 2 * expect[i]);
        EXPECT_DOUBLE_EQ(bars[i]->sizeDelta.y, 15);
        EXPECT_DOUBLE_EQ(bars[i]->anchoredPosition.x, expect[i] - 100);
        EXPECT_DOUBLE_EQ(bars[i]->anchoredPosition.y, 0);
    }
    EXPECT_FLOAT_EQ(w.bm->numHealt, 128);
    // The bars' left edges stay where they were on screen.
    const double left = bars[0]->rect().x;
    BM::healtBody = 10;
    w.bm->healthWiev();
    w.steps(1);
    EXPECT_NEAR(bars[0]->rect().x, left, 1e-6);
    // Lost, the bars are empty whatever the values say.
    BM::alive = false;
    w.bm->healthWiev();
    for (UiNode* b : bars) {
        EXPECT_DOUBLE_EQ(b->sizeDelta.x, 0);
        EXPECT_DOUBLE_EQ(b->anchoredPosition.x, -100);
    }
}

TEST(BoatDamage, TheHullsWarningShowsInRedWhileItIsUnderTwentyPercent) {
    struct Case {
        float healt;
        bool warns;
    };
    for (const Case c : {Case{19.9f, true}, Case{20, false}, Case{0, false}, Case{5, true}}) {
        // A new world for each case, so a message left by the case before cannot pass for this
        // one's.
        DamageWorld w(2);
        BM::healtBody = c.healt;
        w.bm->healthWiev();
        EXPECT_EQ(w.messageText() == "Submarine hull is badly damaged!", c.warns) << c.healt;
        if (c.warns) {
            EXPECT_EQ(w.bm->screenText->text->colour, (Colour{1, 0, 0, 1}));
        }
    }
    // In the player's language.
    DamageWorld w(2);
    const int saved = MenuScript::lng;
    MenuScript::lng = 3;
    BM::healtBody = 10;
    w.bm->healthWiev();
    EXPECT_EQ(w.messageText(), "La coque du sous-marin est gravement endommagée !");
    MenuScript::lng = saved;
}

// (What the boatswain learns from the work is the career's: see the scenario of a loss.)
TEST(BoatDamage, TheRepairPeriodMendsByTheBoatswainsMoodAndSkill) {
    DamageWorld w(2);
    MenuScript::exp_boatswainMd = 50;
    MenuScript::skill_boatswain = 4;
    // Gun and motor are already full, so the period's work shows on the hull alone: 1 + 50 / 100 *
    // 4 = 3 points, 40 to 43, and a bar 86 wide.
    w.hull()->damage.condition() = {40, 60, 80};
    w.hull()->repairStep();
    EXPECT_FLOAT_EQ(w.hull()->baseVst, 3);
    EXPECT_FLOAT_EQ(w.hull()->currentHealt(), 43);
    EXPECT_FLOAT_EQ(BM::healtBody, 43);
    EXPECT_FLOAT_EQ(w.bm->sizeHealt->sizeDelta.x, 86);
    // In the game's own steps: one period of 10 s later the next 3 points.
    w.steps(static_cast<int>(10.5 / Clock::kFixedDeltaTime));
    EXPECT_FLOAT_EQ(w.hull()->currentHealt(), 46);
    // A wreck is not mended.
    BM::alive = false;
    w.hull()->repairStep();
    EXPECT_FLOAT_EQ(w.hull()->currentHealt(), 46);
}

TEST(BoatDamage, TheLossRunsItsSequenceAndWritesTheMoodsAndTheMissionToTheStore) {
    DamageWorld w(2);
    // The moods all differ from 0 and from the 55 put in the store, so a zero found later in
    // either place was written by the loss. The skill and the miner's experience are set as well,
    // to show that they are left alone.
    MenuScript::exp_cheefMd = 60;
    MenuScript::exp_pilotMd = 61;
    MenuScript::exp_boatswainMd = 62;
    MenuScript::exp_mineMd = 63;
    MenuScript::exp_motorMd = 64;
    MenuScript::exp_minePr = 42;
    MenuScript::skill_pilot = 3;
    OfficeButtonFields::numTask = 5;
    MenuScript::numTaskGame = 5;
    Store& store = w.world->store();
    store.setInt("taskNum", 5);
    for (const char* key : {"exp_cheefM", "exp_pilotM", "exp_boatsmanM", "exp_mineM", "exp_motorM"})
        store.setFloat(key, 55);
    BM::numberMash = 777;
    // Full speed and the periscope view give the loss something to undo; from a stopped boat seen
    // from outside, the checks on the telegraph and the view would pass without it.
    w.bm->ButttonFull();
    w.bm->buttonPeriscope();
    w.steps(5);
    ASSERT_FALSE(w.bm->views.aroundView);

    w.hit("Terrain");
    EXPECT_FALSE(BM::alive);
    EXPECT_EQ(w.messageText(), "You hit the ground!");
    EXPECT_EQ(w.bm->screenText->text->colour, (Colour{1, 0, 0, 1}));
    // The mark selects the grounding message. Left set, it would give the next boat the same
    // message even when gunfire sinks her.
    EXPECT_FALSE(BM::demTerrain) << "the mark is spent";
    EXPECT_FLOAT_EQ(BM::targetDept, -50);
    EXPECT_FLOAT_EQ(BM::ElectricLvl, 0);
    EXPECT_FLOAT_EQ(BM::forceMotorCurrent, 0) << "the telegraph at stop";
    EXPECT_TRUE(w.bm->views.aroundView) << "the outside view shows the wreck";
    EXPECT_FALSE(w.bm->buttonPanel->activeSelf());
    EXPECT_FALSE(w.bm->SpeedPanel->activeSelf());
    for (float mood :
         {MenuScript::exp_cheefMd, MenuScript::exp_pilotMd, MenuScript::exp_boatswainMd,
          MenuScript::exp_mineMd, MenuScript::exp_motorMd})
        EXPECT_FLOAT_EQ(mood, 0);
    // The default of -1 tells a key that was never written from one that holds 0.
    for (const char* key : {"exp_cheefM", "exp_pilotM", "exp_boatsmanM", "exp_mineM", "exp_motorM"})
        EXPECT_FLOAT_EQ(store.getFloat(key, -1), 0) << key;
    EXPECT_EQ(store.getInt("taskNum", -1), 0);
    EXPECT_EQ(store.getInt("numMushGuns", -1), 777) << "the machine gun's cartridges are kept";
    EXPECT_EQ(OfficeButtonFields::numTask, 0);
    EXPECT_EQ(MenuScript::numTaskGame, 0);
    // What the crew has learnt stays.
    EXPECT_FLOAT_EQ(MenuScript::exp_minePr, 42);
    EXPECT_EQ(MenuScript::skill_pilot, 3);
    // The exhaust goes out and the motor falls silent, and the wreck's stay so.
    EXPECT_TRUE(w.hull()->silenced());
    EXPECT_TRUE(w.bm->isInvoking(DelayedOperation<ButtonManager>("pressButtonYak")));

    // The next boat is lost to gunfire: her message is the plain one.
    w.boat->setName("wreck");
    w.world->destroy(w.boat);
    w.place(2, Vec3(0, 0, 0));
    w.steps(1);
    ASSERT_TRUE(BM::alive);
    EXPECT_DOUBLE_EQ(w.bm->sizeHealt->sizeDelta.x, 200) << "the new boat's bars are full";
    EXPECT_DOUBLE_EQ(w.bm->sizeHealtMotor->sizeDelta.x, 200);
    // The loss hid the panel, and while it is hidden hits are ignored, so it has to be shown again
    // before the new boat can be hurt.
    w.bm->buttonPanel->setActive(true);
    BM::healtBody = 100;
    // With 1 point left any shell is enough: the weakest takes 24, and 12 still reaches the hull
    // if it lands on the gun or motor. Unlike aircraft bullets, a weapon's hit loses the boat when
    // the hull stands at 0.
    w.hull()->damage.condition().healt = 1;
    w.hit("Gun");
    EXPECT_FALSE(BM::alive);
    EXPECT_EQ(w.messageText(), "Submarine destroyed!");
}

TEST(BoatDamage, AWreckStillInTheSceneNeitherLosesTheNextBoatNorIsMended) {
    DamageWorld w(2);
    w.hit("Torpeda");
    ASSERT_FALSE(BM::alive);
    // The pointer is kept before the next boat is placed, because hull() then gives the new
    // boat's.
    SubmarineHull* wreck = w.hull();
    w.boat->setName("wreck");
    w.place(2, Vec3(0, 0, 200));
    w.steps(1);
    ASSERT_TRUE(BM::alive);
    w.bm->buttonPanel->setActive(true);  // as the headquarters gives the helm back
    Collision c;
    c.tag = "Torpeda";
    wreck->onCollisionEnter(c);
    // BM::alive is shared and true again for the new boat, so the old hull cannot go by it alone.
    // Her loss left her at 0 and five easy bullets of 8 take her on to -40, none of which may
    // reach the shared percentages or the bars.
    for (int i = 0; i < 5; ++i) wreck->onParticleCollision(*w.boat);
    wreck->repairStep();
    EXPECT_TRUE(BM::alive) << "the new boat is not lost with the old";
    EXPECT_LT(wreck->currentHealt(), 0) << "her bullets still count on her, unmended";
    EXPECT_FLOAT_EQ(BM::healtBody, 100) << "the bars are the new boat's";
    EXPECT_DOUBLE_EQ(w.bm->sizeHealt->sizeDelta.x, 200);
}

TEST(BoatDamage, TheWreckStaysDarkAndSilentWhereverTheLossCameFrom) {
    DamageWorld w(2);
    // Lost beyond the western limit, on the surface where the exhaust would smoke.
    BM::xPos = -24900;
    // This loss starts in the helm, not in a collision, so the hull must be silenced by the loss
    // itself and not by her handling of a hit.
    w.bm->westernLimit();
    ASSERT_FALSE(BM::alive);
    EXPECT_EQ(w.messageText(), "Submarine destroyed!");
    EXPECT_TRUE(w.hull()->silenced());
    // The steps give the scripts that run the exhaust, motor and diesel time to start them again,
    // as they might for a living boat on the surface.
    w.steps(200);
    ParticleEmitter* smoke = w.hull()->fogTube->getInChildren<ParticleEmitter>(true);
    ASSERT_NE(smoke, nullptr);
    EXPECT_FALSE(smoke->loop);
    EXPECT_FALSE(smoke->isPlaying());
    if (AudioSource* motor = w.hull()->motorSound()) {
        EXPECT_FLOAT_EQ(motor->volume(), 0);
    }
    // The diesel of a wreck on the surface is still.
    DieselSound* diesel = w.boat->getInChildren<DieselSound>(true);
    ASSERT_NE(diesel, nullptr);
    ASSERT_NE(diesel->source(), nullptr);
    EXPECT_FLOAT_EQ(diesel->source()->volume(), 0);
    EXPECT_FALSE(diesel->source()->isPlaying());
}

}  // namespace
}  // namespace tf::test
