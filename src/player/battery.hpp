#pragma once
// The battery: it charges on the surface and drains with speed below it, once every tick of
// `deltaTime` seconds; an experienced steering conductor saves charge under water.
namespace tf {

class Battery {
  public:
    // Under water for the battery: deeper than the surfaced depth less 0.5.
    static bool submerged(float currentDept, float standDept) {
        return currentDept < standDept - 0.5f;
    }

    struct Boat {
        float level;  // ElectricLvl
        bool submerged;
        float speed;        // speedSheep
        float speedCharge;  // charge per tick surfaced
        float speedExp;     // charge per tick and unit of speed submerged
    };
    // The level after one tick. Under water it never falls below 0 but has no upper bound (a
    // stopped boat with a good conductor gains a little); on the surface it stops at 100.
    static float tick(const Boat& boat, float pilotPr, float pilotMd);

    // The tick timer, shared with the western-limit check.
    bool due(double now) const { return now > timeSt + deltaTime; }
    void restart(double now) { timeSt = now; }

    // The needle's target rotation for a level.
    double needleTarget(float level) const { return -(level * rateDegrisAkom) - 50; }

    float deltaTime = 5.0f;       // seconds between ticks
    float rateDegrisAkom = 0.8f;  // needle degrees per percent
    double timeSt = 0;            // time of the last tick
};

}  // namespace tf
