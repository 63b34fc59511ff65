// How officers earn skill points and how the crew's mood swings.
#include "career/skill_rules.hpp"

#include <gtest/gtest.h>

#include "career_fixture.hpp"
#include "engine/random.hpp"

namespace tf {
namespace {

// Checks the two rules that turn training progress into skill points, the menu script's operations
// that credit such progress, and the random swing of the officers' moods. The rule tests are plain
// tables run on copies of their parameters and need no world. The crew and mood tests start a
// career first and then work on MenuScript's static fields, which outlive a single call, so each
// case writes its starting numbers before it acts.
struct RuleCase {
    float progress;
    int skill;
    float progressAfter;
    int skillAfter;
};

// Two empty fixtures let one parameter struct feed two separate tables. The rules part when the
// last point is earned: 100.5 at skill 9 leaves the bar at 100 under A and at 0 under B.
class SkillRuleA : public ::testing::TestWithParam<RuleCase> {};
class SkillRuleB : public ::testing::TestWithParam<RuleCase> {};

TEST_P(SkillRuleA, GivesOnePointPerOverflow) {
    RuleCase c = GetParam();
    // The rule changes c in place, so the expected values are read from a fresh GetParam(). The 10
    // is the top skill, past which no point is given.
    career::applySkillRuleA(c.progress, c.skill, 10);
    EXPECT_FLOAT_EQ(c.progress, GetParam().progressAfter);
    EXPECT_EQ(c.skill, GetParam().skillAfter);
}

TEST_P(SkillRuleB, GivesOnePointPerOverflow) {
    RuleCase c = GetParam();
    career::applySkillRuleB(c.progress, c.skill, 10);
    EXPECT_FLOAT_EQ(c.progress, GetParam().progressAfter);
    EXPECT_EQ(c.skill, GetParam().skillAfter);
}

// The threshold is strict: 100 stays, while 100.01 gives a point. Whatever lies above it is
// dropped, so 350 at skill 0 ends as skill 1 with progress 0, not as three points with 50 left
// over.
INSTANTIATE_TEST_SUITE_P(Cases, SkillRuleA,
                         ::testing::Values(RuleCase{100.0f, 3, 100.0f, 3},  // not yet
                                           RuleCase{100.01f, 3, 0.0f, 4},
                                           RuleCase{50.0f, 3, 50.0f, 3},     // progress kept
                                           RuleCase{350.0f, 0, 0.0f, 1},     // one point only
                                           RuleCase{100.5f, 9, 100.0f, 10},  // top: bar full
                                           RuleCase{120.0f, 10, 100.0f, 10}));

INSTANTIATE_TEST_SUITE_P(Cases, SkillRuleB,
                         ::testing::Values(RuleCase{100.0f, 3, 100.0f, 3},
                                           RuleCase{100.01f, 3, 0.0f, 4},
                                           RuleCase{100.5f, 9, 0.0f, 10},  // empties once more
                                           RuleCase{120.0f, 10, 100.0f, 10}));

class CrewTest : public testing_career::CareerTest {
  protected:
    // The locale scope is a named local so that it is still alive while start() runs; a temporary
    // would be gone before that call.
    void SetUp() override {
        testing_career::LocaleScope locale("C", nullptr, nullptr);
        start();
    }
};

TEST_F(CrewTest, CreditingOperationsMoveProgressSkillsAndTheConvoyCount) {
    MenuScript& m = menu();
    struct Case {
        const char* operation;
        float mine, chief;
        int convoyLeft;
    };
    const Case cases[] = {{"demageSheep", 1.0f, 1.0f, 1},
                          {"demageWarSheep", 2.0f, 1.8f, 1},
                          {"demageAir", 0.5f, 0.25f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // The fields are static and the previous case has changed them, so each pass resets them.
        // Otherwise the second case would start from 11 here.
        MenuScript::exp_minePr = 10;
        // 99.5 puts the cases on both sides of the threshold: 1.0 and 1.8 reach 100.5 and 101.3
        // and earn a point, while 0.25 stops at 99.75 and is kept.
        MenuScript::exp_cheefPr = 99.5f;
        MenuScript::skill_chief_engineer = 2;
        MenuScript::numberBoatConvoi = 2;
        MenuScript::premSlider = false;
        ASSERT_TRUE(m.call(c.operation));
        EXPECT_FLOAT_EQ(MenuScript::exp_minePr, 10 + c.mine);
        const bool overflow = 99.5f + c.chief > 100.0f;
        EXPECT_EQ(MenuScript::skill_chief_engineer, overflow ? 3 : 2);
        EXPECT_FLOAT_EQ(MenuScript::exp_cheefPr, overflow ? 0.0f : 99.5f + c.chief);
        EXPECT_EQ(MenuScript::numberBoatConvoi, c.convoyLeft);
        // Every kill is saved at once.
        EXPECT_FLOAT_EQ(store->getFloat("exp_mine"), MenuScript::exp_minePr);
    }
}

TEST_F(CrewTest, EndConvoiFreesTheTimeControlAndMayGoNegative) {
    // Two calls take the count from 1 to 0 and then to -1. There is no floor at zero, so a reader
    // of this count must not take zero as its minimum.
    MenuScript::numberBoatConvoi = 1;
    menu().endConvoi();
    EXPECT_TRUE(MenuScript::premSlider);
    menu().endConvoi();
    EXPECT_EQ(MenuScript::numberBoatConvoi, -1);
    EXPECT_TRUE(MenuScript::premSlider);
}

TEST_F(CrewTest, BoatswainLearnsFromRepairs) {
    // Exactly 100 does not earn a point, so a change of skill here shows that the call itself
    // added progress.
    MenuScript::exp_boatswainPr = 100.0f;
    MenuScript::skill_boatswain = 0;
    menu().plusBoatsman();
    EXPECT_EQ(MenuScript::skill_boatswain, 1);
    EXPECT_FLOAT_EQ(MenuScript::exp_boatswainPr, 0.0f);
}

struct MoodCase {
    float add;
    int chiefSkill;
    float startMood;
};

// CareerTest already is a test fixture, so only the parameter interface is mixed in; TestWithParam
// would bring a second ::testing::Test base.
class MoodChange : public testing_career::CareerTest,
                   public ::testing::WithParamInterface<MoodCase> {
  protected:
    void SetUp() override {
        testing_career::LocaleScope locale("C", nullptr, nullptr);
        start();
    }
};

TEST_P(MoodChange, SeniorOfficerAmplifiesTheOthersAndMoodsStayInRange) {
    const MoodCase c = GetParam();
    MenuScript& m = menu();
    MenuScript::skill_chief_engineer = c.chiefSkill;
    // The order matters: r[i] below is paired with moods[i], so this list must follow the order in
    // which the script draws its random numbers, chief first.
    float* moods[] = {&MenuScript::exp_cheefMd, &MenuScript::exp_pilotMd,
                      &MenuScript::exp_boatswainMd, &MenuScript::exp_mineMd,
                      &MenuScript::exp_motorMd};
    for (float* mood : moods) *mood = c.startMood;
    // A twin generator with the same seed foretells the script's five draws. An extra draw in the
    // script before or between them would shift every later expectation.
    world->random().seed(77);
    Random same(77);
    float r[5];
    for (float& x : r) x = same.range(0.1f, 10.0f);
    m.call(c.add > 0 ? "addWarNstr" : "minWarNstr");

    // The division is done on integers before the cast, so skill 4 gives 0, 5 and 9 give 1, and 10
    // gives 2.
    const float k = static_cast<float>(c.chiefSkill / 5);
    auto expect = [](float v) { return std::clamp(v, 0.0f, 100.0f); };
    EXPECT_FLOAT_EQ(MenuScript::exp_cheefMd, expect(c.startMood + c.add * r[0]));
    for (int i = 1; i < 5; ++i) {
        const float n = c.add * r[i];
        // With a draw of 3, an add of 1 and chief skill 10, the chief gains 3 and each other
        // officer 3 / 3 + 3 * 2 = 7. The clamp comes after the whole sum.
        EXPECT_FLOAT_EQ(*moods[i], expect(c.startMood + n / 3 + n * k)) << "officer " << i + 1;
    }
}

// Skills 4 and 5 straddle the first step of the bonus. The moods 99 and 1 start one point from an
// end, so at skill 0 a draw above 1 for the chief, or above 3 for the others, runs into the clamp.
INSTANTIATE_TEST_SUITE_P(Cases, MoodChange,
                         ::testing::Values(MoodCase{1, 4, 50}, MoodCase{1, 5, 50},
                                           MoodCase{1, 10, 50}, MoodCase{-1, 9, 50},
                                           MoodCase{1, 0, 99}, MoodCase{-1, 0, 1}));

}  // namespace
}  // namespace tf
