/*
 * Plain arithmetic on values the caller holds: the two skill rules change progress and skill in
 * place, while the other functions return their result, and none keeps any state.
 */
#include "career/skill_rules.hpp"

#include <algorithm>

namespace tf::career {

void applySkillRuleA(float& progress, int& skill, int maxSkill) {
    if (!(progress > 100.0f)) return;
    progress = 100.0f;
    skill += 1;
    // With maxSkill 10, skill 9 and progress 104, this gives skill 10 and leaves progress at 100,
    // where rule B would set it to 0.
    if (skill < maxSkill) {
        progress = 0.0f;
    } else {
        skill = maxSkill;
    }
}

void applySkillRuleB(float& progress, int& skill, int maxSkill) {
    if (!(progress > 100.0f)) return;
    progress = 100.0f;
    skill += 1;
    if (skill > maxSkill) {
        skill = maxSkill;
    } else {
        progress = 0.0f;
    }
}

float clampMood(float mood) {
    return std::clamp(mood, 0.0f, 100.0f);
}

float moodAmplifier(int chiefSkill) {
    // The division is done in integers before the cast, so 9 / 5 gives 1 and not 1.8.
    return static_cast<float>(chiefSkill / 5);
}

float torpedoReloadTime(float base, float boatswainMood, int mineSkill) {
    return base - boatswainMood / 50.0f * static_cast<float>(mineSkill);
}

float gunLoadingRate(float base, float boatswainMood, int mineSkill) {
    return base + boatswainMood / 100.0f * static_cast<float>(mineSkill);
}

}  // namespace tf::career
