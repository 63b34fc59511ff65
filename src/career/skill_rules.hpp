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

}  // namespace tf::career
