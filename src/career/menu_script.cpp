// The career's shared fields and the crediting operations the ship, aircraft and hull scripts
// call when something happens at sea.
#include "career/menu_script.hpp"

#include <array>

#include "career/skill_rules.hpp"
#include "engine/audio.hpp"
#include "engine/random.hpp"
#include "engine/shared_fields.hpp"

namespace tf {

// Credits the crew for events at sea by moving class-level career fields that other scripts also
// read. A hit on a ship or aircraft adds progress to the mine and senior officers, passes each
// through the skill rule and then saves; ship hits also count down the convoy. Mood events go
// through one routine whose sign is set just before the call. A completed mission raises moods and
// progress for the whole crew at once. The operations are published in a table by name, so a
// renamed entry breaks callers that look it up by its string.
std::span<const Operation<MenuScript>> MenuScript::operations() {
    using M = MenuScript;
    // Static storage keeps the array alive after the return, which the span needs because it only
    // points at the entries.
    static const Operation<M> ops[] = {
        {"demageSheep", &M::demageSheep},
        {"demageWarSheep", &M::demageWarSheep},
        {"demageAir", &M::demageAir},
        {"addWarNstr", &M::addWarNstr},
        {"minWarNstr", &M::minWarNstr},
        {"addOficer", &M::addOficer},
        {"plusMineOff", &M::plusMineOff},
        {"plusCheefEng", &M::plusCheefEng},
        {"plusBoatsman", &M::plusBoatsman},
        {"endConvoi", &M::endConvoi},
        {"addTask", &M::addTask},
        {"sndClick", &M::sndClick},
        {"saveGame", &M::saveGame},
        {"loadGame", &M::loadGame},
        {"newGame", &M::newGame},
        {"buttonNew", &M::buttonNew},
        {"confirmNew", &M::confirmNew},
        {"noNewGame", &M::noNewGame},
        {"buttonContinue", &M::buttonContinue},
        {"buttonLng", &M::buttonLng},
        {"buttonDiff", &M::buttonDiff},
        {"pressTutorial", &M::pressTutorial},
        {"leftTutorial", &M::leftTutorial},
        {"rightTutorial", &M::rightTutorial},
        {"exitTutorial", &M::exitTutorial},
        {"pressZX", &M::pressZX},
        {"buttonExit", &M::buttonExit},
        {"exitMenu", &M::exitMenu},
        {"menuYes", &M::menuYes},
        {"menuNo", &M::menuNo},
        {"keyEscape", &M::keyEscape},
        {"keyEnter", &M::keyEnter},
        {"keyLeft", &M::keyLeft},
        {"keyRight", &M::keyRight},
        {"blackScreenIm", &M::blackScreenIm},
        {"offMenu", &M::offMenu},
        {"blackScreenImageExit", &M::blackScreenImageExit},
        {"offMenu1", &M::offMenu1},
        {"onMenu", &M::onMenu},
        {"openZX", &M::openZX},
        {"changeFon", &M::changeFon},
        {"textView", &M::textView},
        {"buttonLR", &M::buttonLR},
        {"wievText", &M::wievText},
    };
    return ops;
}

// Difficulty 0 and values outside 1 to 3 fall to the easy multiplier, so a hit of 40 becomes 32 on
// easy (0.8) and 72 at difficulty 2 (1.8).
float MenuScript::difficultyMultiplier() {
    switch (difficult) {
        case 1:
            return normDemage;
        case 2:
            return hardDemage;
        case 3:
            return harderDemage;
        default:
            return easyDemage;
    }
}

// Progress has to be added before the plus calls, since the skill rule works on the new total. The
// save comes before endConvoi, so it runs while the convoy count still includes this ship.
void MenuScript::demageSheep() {
    exp_minePr += plusExpSheep;
    exp_cheefPr += plusExpSheep;
    plusMineOff();
    plusCheefEng();
    saveGame();
    endConvoi();
}

// With plusExpSheep at 1.0 a warship gives 2.0 to the mine officer and 1.8 to the senior officer.
void MenuScript::demageWarSheep() {
    exp_minePr += 2.0f * plusExpSheep;
    exp_cheefPr += 1.8f * plusExpSheep;
    plusMineOff();
    plusCheefEng();
    saveGame();
    endConvoi();
}

// With plusExpAir at 0.5 this gives 0.5 and 0.25. Aircraft are not part of the convoy count, so
// endConvoi is not called.
void MenuScript::demageAir() {
    exp_minePr += plusExpAir;
    exp_cheefPr += 0.5f * plusExpAir;
    plusMineOff();
    plusCheefEng();
    saveGame();
}

void MenuScript::addWarNstr() {
    add = 1.0f;
    addOficer();
}

void MenuScript::minWarNstr() {
    add = -1.0f;
    addOficer();
}

// The sign comes from add, which keeps its last value between calls; while it is still 0 the moods
// get no swing.
void MenuScript::addOficer() {
    std::array<float, 5> r{};
    for (float& x : r) x = random().range(0.1f, 10.0f);
    nstr1 = add * r[0];
    nstr2 = add * r[1];
    nstr3 = add * r[2];
    nstr4 = add * r[3];
    nstr5 = add * r[4];
    exp_cheefMd = career::clampMood(exp_cheefMd + nstr1);
    // The senior officer carries the others with him, but not himself.
    const float k = career::moodAmplifier(skill_chief_engineer);
    // If k were 0.1, a roll of 6 would move the mood by 6/3 + 0.6 = 2.6, and a roll of -6 by -2.6.
    auto swing = [k](float& mood, float n) { mood = career::clampMood(mood + n / 3.0f + n * k); };
    swing(exp_pilotMd, nstr2);
    swing(exp_boatswainMd, nstr3);
    swing(exp_mineMd, nstr4);
    swing(exp_motorMd, nstr5);
}

void MenuScript::plusMineOff() {
    career::applySkillRuleA(exp_minePr, skill_mine_officer, maxSkill);
}

void MenuScript::plusCheefEng() {
    career::applySkillRuleA(exp_cheefPr, skill_chief_engineer, maxSkill);
}

void MenuScript::plusBoatsman() {
    exp_boatswainPr += repairExp;
    career::applySkillRuleA(exp_boatswainPr, skill_boatswain, maxSkill);
}

// The test is <= 0, so a call with the count already at 0 also sets the flag. Nothing here clears
// it again.
void MenuScript::endConvoi() {
    numberBoatConvoi -= 1;
    if (numberBoatConvoi <= 0) premSlider = true;
}

void MenuScript::addTask() {
    // Moods first, each in the crew's order and only then held to 100; then progress; then
    // the skill points, the senior officer and the mine conductor before the others.
    for (float* mood : {&exp_cheefMd, &exp_pilotMd, &exp_boatswainMd, &exp_mineMd, &exp_motorMd})
        *mood += static_cast<float>(random().range(10, 30));
    // Only the upper bound needs checking because the rolls are positive: 85 + 20 = 105 is held to
    // 100.
    for (float* mood : {&exp_cheefMd, &exp_pilotMd, &exp_boatswainMd, &exp_mineMd, &exp_motorMd})
        if (*mood > 100.0f) *mood = 100.0f;
    for (float* p : {&exp_cheefPr, &exp_pilotPr, &exp_boatswainPr, &exp_minePr, &exp_motorPr})
        *p += static_cast<float>(random().range(10, 20));
    plusCheefEng();
    plusMineOff();
    // The rule is called directly because plusBoatsman would also add repairExp.
    career::applySkillRuleA(exp_boatswainPr, skill_boatswain, maxSkill);
    career::applySkillRuleA(exp_pilotPr, skill_pilot, maxSkill);
    career::applySkillRuleA(exp_motorPr, skill_motor_officer, maxSkill);
    saveGame();
}

void MenuScript::sndClick() {
    if (click) click->playOneShot(soundClick, 0.2f);
}

}  // namespace tf
