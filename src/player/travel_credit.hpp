#pragma once
// The crew's experience from sailing: every stretch of travel with the telegraph off stop
// credits the steering conductor and the senior officer near the surface, the machine keeper
// deeper, by the career's skill-point rules.
#include <optional>

namespace tf {

struct OfficerProgress {
    float progress;  // 0..100
    int skill;
};

struct SailingCrew {
    OfficerProgress pilot;  // steering conductor: rule B
    OfficerProgress chief;  // senior officer: rule A
    OfficerProgress motor;  // machine keeper: rule B
};

struct TravelRules {
    float wayExp;    // travel for one credit on the surface; a tenth of it under water
    float wayExpSk;  // progress per credit
    int maxSkill;
};

class TravelCredit {
  public:
    // One thrust step. Returns nothing while the telegraph stands at stop (no credit, the
    // near-surface mark unchanged), otherwise whether the boat is near the surface. The
    // stretch is the speed times the time since the stretch began, not the path sailed.
    std::optional<bool> step(double now, float speed, float currentDept, bool telegraphAtStop,
                             const TravelRules& rules, SailingCrew& crew);
    void restart(double now) { timeMove = now; }

    double timeMove = 0;  // start of the current stretch
};

}  // namespace tf
