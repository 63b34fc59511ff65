// Program start, new game, save and load against the store, as successive runs would meet it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "career/store_keys.hpp"
#include "career/system_language.hpp"
#include "career_fixture.hpp"

namespace tf {
namespace {

using testing_career::CareerTest;
using testing_career::LocaleScope;

TEST(SystemLanguage, FirstSetVariableDecides) {
    // A null field stands for an unset variable, an empty string for one that is set but blank.
    struct Case {
        const char *all, *messages, *lang;
        int expected;
    };
    // LC_ALL outranks LC_MESSAGES, which outranks LANG. An empty LC_ALL is passed over, so "",
    // fr_FR, it_IT gives 3, while "C" counts as set and ends the search at 0 despite a Russian
    // LANG. Portuguese also gives 0, although the game has Portuguese texts at index 2.
    const Case cases[] = {
        {nullptr, nullptr, "fr_FR.UTF-8", 3}, {nullptr, nullptr, "ru_RU.UTF-8", 1},
        {nullptr, nullptr, "it_IT", 4},       {nullptr, nullptr, "pt_BR.UTF-8", 0},
        {nullptr, nullptr, "en_GB", 0},       {nullptr, nullptr, nullptr, 0},
        {"ru_RU", "fr_FR", "it_IT", 1},       {"", "fr_FR", "it_IT", 3},
        {nullptr, "it_IT", "ru_RU", 4},       {"C", nullptr, "ru_RU", 0},
    };
    for (const Case& c : cases) {
        // Stands in for the process environment, so the cases need not change real variables. Any
        // name other than the first two is answered with the LANG value.
        auto env = [&](const char* name) -> std::optional<std::string> {
            const char* v = std::string_view(name) == "LC_ALL"        ? c.all
                            : std::string_view(name) == "LC_MESSAGES" ? c.messages
                                                                      : c.lang;
            return v ? std::optional<std::string>(v) : std::nullopt;
        };
        EXPECT_EQ(career::systemLanguage(env), c.expected)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

class FirstRun : public CareerTest,
                 public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(FirstRun, StartsInTheSystemLanguageWithANewCareerSaved) {
    // Has to precede start(), which reads the locale. The two higher-ranking variables are unset
    // so that the host's own settings cannot override the LANG under test.
    LocaleScope locale(nullptr, nullptr, GetParam().first);
    start();
    EXPECT_EQ(MenuScript::lng, GetParam().second);
    // The detected language is written to the store on the first start, not just held in memory.
    EXPECT_EQ(store->getInt("Ling"), GetParam().second);
    EXPECT_FALSE(shown("buttonCont"));
    EXPECT_EQ(store->getInt("gameBoat"), 1);
    EXPECT_TRUE(MenuScript::newGamePlay);
    EXPECT_FLOAT_EQ(store->getFloat("exp_cheefM"), 50.0f);
    EXPECT_EQ(store->getInt("numGuns"), 70);
    // A new career's snapshot has no position and no supplies yet.
    EXPECT_FALSE(store->hasKey("xPOS"));
    EXPECT_FALSE(store->hasKey("numTorpedo"));
    // The language number indexes this table, so its order must follow the numbering of lng.
    EXPECT_EQ(text("TextNewGame"), std::string(std::array<const char*, 5>{
                                       "NEW GAME", "НОВАЯ ИГРА", "NOVO JOGO", "NOUVEAU JEU",
                                       "NUOVO GIOCO"}[GetParam().second]));
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstRun,
                         ::testing::Values(std::pair{"en_US.UTF-8", 0}, std::pair{"ru_RU.UTF-8", 1},
                                           std::pair{"pt_PT.UTF-8", 0}, std::pair{"fr_FR.UTF-8", 3},
                                           std::pair{"it_IT.UTF-8", 4}));

class Persistence : public CareerTest {
  protected:
    // Every test here therefore begins with a store that already holds a new career, and a further
    // start() acts as the second run.
    void SetUp() override { start(); }
    // Built with the fixture, before SetUp runs, so the first start finds "C" and picks English on
    // any host.
    LocaleScope locale{"C", nullptr, nullptr};
};

TEST_F(Persistence, ReturningStartReadsSettingsButNotTheCareer) {
    store->setInt("Ling", 3);
    store->setInt("diff", 2);
    store->setInt("gameBoat", 4);
    store->setFloat("xPOS", 15000.5f);
    store->setFloat("yPOS", 45);
    store->setFloat("zPOS", -300.25f);
    store->setInt("taskNum", 6);
    store->setInt("numTorpedo", 3);
    store->setInt("numGuns", 12);
    store->setInt("numMushGuns", 400);
    store->setInt("numMines", 9);
    store->setFloat("electricAkom", 42.5f);
    store->setInt("allTonnSh", 99999);
    // Same store, new world: the values set above are met as if an earlier run had left them.
    start();
    EXPECT_EQ(MenuScript::lng, 3);
    EXPECT_EQ(MenuScript::difficult, 2);
    EXPECT_EQ(MenuScript::numPlayerBoat, 4);
    EXPECT_FLOAT_EQ(MenuScript::XposPlayer, 15000.5f);
    EXPECT_FLOAT_EQ(MenuScript::YposPlayer, 45);
    EXPECT_FLOAT_EQ(ButtonManager::zPos, -300.25f);
    // The single taskNum key feeds both this field and numTaskGame.
    EXPECT_EQ(OfficeButton::numTask, 6);
    EXPECT_EQ(MenuScript::numTaskGame, 6);
    EXPECT_EQ(MenuScript::numTorp, 3);
    EXPECT_EQ(MenuScript::numGun, 12);
    EXPECT_EQ(MenuScript::numMashGun, 400);
    EXPECT_EQ(MenuScript::numMine, 9);
    EXPECT_FLOAT_EQ(MenuScript::electric, 42.5f);
    EXPECT_EQ(MenuScript::allTonn, 0);  // only continuing reads the career
    EXPECT_TRUE(shown("buttonCont"));
    // Language 3 is French, so the stored setting has reached the labels as well as the field.
    EXPECT_EQ(text("TextNewGame"), "NOUVEAU JEU");
    EXPECT_EQ(text("TextComplex"), "DIFFICULTE");
}

TEST_F(Persistence, SaveThenLoadRestoresEveryKeyWithItsType) {
    // A career at sea: the boat placed away from the port, in open water.
    MenuScript::newGamePlay = false;
    OfficeButton::numTask = 5;
    ButtonManager::onButton = false;
    MenuScript::XposPlayer = 20000;
    MenuScript::ZposPlayer = 0;
    MenuScript::YposPlayer = 270;
    // Creates the boat from the position and heading just set. saveGame leaves the stored position
    // alone when there is no boat, so this step cannot be dropped.
    office().setBoat();
    // Differs from the 20000 given to setBoat, so the value read back shows that the save took the
    // helm's position and not the menu's.
    ButtonManager::xPos = 20000.5f;
    ButtonManager::zPos = 0.25f;
    ButtonManager::numTorpedo = 7;
    ButtonManager::numberMash = 650;
    ButtonManager::numMine = 11;
    ButtonManager::numGun = 33;
    ButtonManager::ElectricLvl = 61.5f;
    OfficeButton::targetMass = 15000;
    MenuScript::allTonn = 21100;
    MenuScript::warSheepDemage = 2;
    MenuScript::sheepDemage = 2;
    MenuScript::airDemage = 1;
    // These point at static fields, so they stay valid when start() replaces the world and can
    // serve again for the checks after loading.
    float* floats[] = {&MenuScript::exp_cheefMd,     &MenuScript::exp_pilotMd,
                       &MenuScript::exp_boatswainMd, &MenuScript::exp_mineMd,
                       &MenuScript::exp_motorMd,     &MenuScript::exp_cheefPr,
                       &MenuScript::exp_pilotPr,     &MenuScript::exp_boatswainPr,
                       &MenuScript::exp_minePr,      &MenuScript::exp_motorPr};
    int* skills[] = {&MenuScript::skill_chief_engineer, &MenuScript::skill_pilot,
                     &MenuScript::skill_boatswain, &MenuScript::skill_mine_officer,
                     &MenuScript::skill_motor_officer};
    // Ten different values, 10.5 to 19.5, so two keys swapped between save and load would be
    // noticed. The skills get 1 to 5 for the same reason and stay under their limit of 10.
    for (int i = 0; i < 10; ++i) *floats[i] = 10.5f + i;
    for (int i = 0; i < 5; ++i) *skills[i] = i + 1;
    menu().saveGame();
    menu().buttonDiff();  // the one setting a snapshot does not write

    // Checks each declared key against its declared type, so a key added to the table without
    // being saved fails here. The casts let a failure print plain numbers.
    for (const auto& key : career::keys::all()) {
        if (key.name == "score") continue;  // the mini-game's own
        EXPECT_EQ(int(store->type(std::string(key.name))), int(key.type)) << key.name;
    }
    // Pins the size of the table; adding or removing a key means changing this number too.
    EXPECT_EQ(career::keys::all().size(), 33u);

    start();  // the next run of the program
    // Starting alone restores only settings, position and supplies; the experience, skills and
    // tonnage checked below need this call.
    menu().loadGame();
    EXPECT_EQ(MenuScript::difficult, 1);
    EXPECT_EQ(MenuScript::numPlayerBoat, 1);
    EXPECT_FLOAT_EQ(MenuScript::XposPlayer, 20000.5f);
    EXPECT_FLOAT_EQ(MenuScript::ZposPlayer, 0.25f);
    EXPECT_NEAR(MenuScript::YposPlayer, 270, 1e-3);
    EXPECT_EQ(OfficeButton::numTask, 5);
    EXPECT_EQ(MenuScript::numTaskGame, 5);
    EXPECT_EQ(OfficeButton::targetMass, 15000);
    // massTask is another key with two readers: targetMass and tonnTask must agree after loading.
    EXPECT_EQ(MenuScript::tonnTask, 15000);
    EXPECT_EQ(MenuScript::numTorp, 7);
    EXPECT_EQ(MenuScript::numMashGun, 650);
    EXPECT_EQ(MenuScript::numMine, 11);
    EXPECT_EQ(MenuScript::numGun, 33);
    EXPECT_FLOAT_EQ(MenuScript::electric, 61.5f);
    EXPECT_EQ(MenuScript::allTonn, 21100);
    EXPECT_EQ(MenuScript::warSheepDemage, 2);
    EXPECT_EQ(MenuScript::sheepDemage, 2);
    EXPECT_EQ(MenuScript::airDemage, 1);
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(*floats[i], 10.5f + i) << i;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(*skills[i], i + 1) << i;
}

TEST_F(Persistence, NewGameResetsTheCareerButKeepsTheSupplyKeys) {
    store->setInt("numTorpedo", 4);
    store->setInt("numMines", 20);
    store->setInt("numMushGuns", 900);
    // Non-zero values in the live fields, so the zeros found in the store afterwards must come
    // from the reset.
    MenuScript::allTonn = 5000;
    MenuScript::skill_pilot = 6;
    OfficeButton::numTask = 4;
    menu().newGame();
    EXPECT_EQ(store->getInt("allTonnSh"), 0);
    EXPECT_EQ(store->getInt("sk_exp_pilot"), 0);
    EXPECT_EQ(store->getInt("taskNum"), 0);
    EXPECT_FLOAT_EQ(store->getFloat("exp_motorM"), 50);
    // The battery charge goes back to full, unlike the torpedoes, mines and machine-gun rounds,
    // whose stored counts survive.
    EXPECT_FLOAT_EQ(store->getFloat("electricAkom"), 100);
    EXPECT_EQ(store->getInt("numTorpedo"), 4);
    EXPECT_EQ(store->getInt("numMines"), 20);
    EXPECT_EQ(store->getInt("numMushGuns"), 900);
}

TEST_F(Persistence, SaveWithoutABoatKeepsTheStoredPosition) {
    // A new career's snapshot carries no position, so the flag is cleared to make the missing boat
    // the case under test.
    MenuScript::newGamePlay = false;
    store->setFloat("xPOS", 555);
    ASSERT_EQ(world->find("Igrok"), nullptr);
    // A save that wrote the position anyway would leave 1 in the store instead of 555.
    ButtonManager::xPos = 1;
    menu().saveGame();
    EXPECT_FLOAT_EQ(store->getFloat("xPOS"), 555);
}

// Quantities are clamped to the nearest limit: a charge of 250 becomes 100, -3 torpedoes become 0,
// a skill of 55 becomes 10. A task number of 14 goes back to 0 instead of to the highest task, and
// a non-finite number is replaced by a default.
TEST_F(Persistence, OutOfRangeValuesAreBroughtIntoRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    store->setInt("Ling", 9);
    store->setInt("diff", -1);
    store->setInt("gameBoat", 0);
    store->setInt("taskNum", 14);
    store->setFloat("xPOS", nan);
    store->setFloat("yPOS", -90);
    store->setFloat("zPOS", inf);
    store->setFloat("electricAkom", 250);
    store->setInt("numTorpedo", -3);
    store->setFloat("exp_cheefM", nan);
    store->setFloat("exp_pilotM", -20);
    store->setFloat("exp_mine", 400);
    store->setInt("sk_exp_motor", 55);
    store->setInt("massTask", -100);
    start();
    EXPECT_EQ(MenuScript::lng, 0);
    EXPECT_EQ(MenuScript::difficult, 0);
    EXPECT_EQ(MenuScript::numPlayerBoat, 1);
    EXPECT_EQ(OfficeButton::numTask, 0);
    EXPECT_FLOAT_EQ(MenuScript::XposPlayer, 23071.43f);  // the port berth
    // The stored -90 plus a full turn is 270.
    EXPECT_FLOAT_EQ(MenuScript::YposPlayer, 270);
    EXPECT_FLOAT_EQ(MenuScript::ZposPlayer, 1776.689f);
    EXPECT_FLOAT_EQ(MenuScript::electric, 100);
    EXPECT_EQ(MenuScript::numTorp, 0);
    // The experience, skill and target mass keys are checked after this call because loading, not
    // starting, brings them in.
    menu().loadGame();
    // NaN has no nearest limit, so the experience returns to the 50 a new career starts with,
    // whereas -20 and 400 are clamped to 0 and 100.
    EXPECT_FLOAT_EQ(MenuScript::exp_cheefMd, 50);
    EXPECT_FLOAT_EQ(MenuScript::exp_pilotMd, 0);
    EXPECT_FLOAT_EQ(MenuScript::exp_minePr, 100);
    EXPECT_EQ(MenuScript::skill_motor_officer, 10);
    EXPECT_EQ(OfficeButton::targetMass, 0);
    EXPECT_EQ(text("TextLang"), "ENGLISH");
}

}  // namespace
}  // namespace tf
