/*
 * Measures one stretch for all three officers, with timeMove moved on only by a credit or
 * restart().
 */
#include "player/travel_credit.hpp"

#include "career/skill_rules.hpp"

namespace tf {

std::optional<bool> TravelCredit::step(double now, float speed, float currentDept,
                                       bool telegraphAtStop, const TravelRules& rules,
                                       SailingCrew& crew) {
    if (telegraphAtStop) return std::nullopt;
    // The timer is shared across the depth limit: with wayExp 100, a stretch of 60 earns nothing
    // near the surface but exceeds the 10 needed below, so diving credits the machine keeper at
    // once.
    const double stretch = (now - timeMove) * speed;
    if (currentDept > -2) {
        if (stretch > rules.wayExp) {
            timeMove = now;
            crew.pilot.progress += rules.wayExpSk;
            career::applySkillRuleB(crew.pilot.progress, crew.pilot.skill, rules.maxSkill);
            crew.chief.progress += rules.wayExpSk * 0.5f;
            career::applySkillRuleA(crew.chief.progress, crew.chief.skill, rules.maxSkill);
        }
        return true;
    }
    if (stretch > rules.wayExp / 10) {
        timeMove = now;
        crew.motor.progress += rules.wayExpSk;
        career::applySkillRuleB(crew.motor.progress, crew.motor.skill, rules.maxSkill);
    }
    return false;
}

}  // namespace tf
