#pragma once
// How officers turn progress into skill points, and how the crew's mood swings.
namespace tf::career {

// Rule A: progress strictly above 100 gives one skill point and empties the bar; at the top
// skill the bar stays full.
void applySkillRuleA(float& progress, int& skill, int maxSkill);

// Rule B (travel credits of the steering conductor and the machine keeper): the point that
// reaches the top skill still empties the bar; only the next overflow keeps it full.
void applySkillRuleB(float& progress, int& skill, int maxSkill);

// Moods live in [0, 100].
float clampMood(float mood);

// The senior officer's skill amplifies the other officers' mood swings: 0 for skills 0-4,
// 1 for 5-9, 2 for 10.
float moodAmplifier(int chiefSkill);

// The mine conductor's weapon skill S with the senior boatswain's fighting mood M: a torpedo
// tube reloads in `base` - M / 50 x S seconds (80 down to 60), the deck gun's loading bar grows
// by `base` + M / 100 x S a second (10 up to 20).
float torpedoReloadTime(float base, float boatswainMood, int mineSkill);
float gunLoadingRate(float base, float boatswainMood, int mineSkill);

}  // namespace tf::career
