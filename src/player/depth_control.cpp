/*
 * Answers depth orders by comparing the last sounding with a table row per stop. dive only reads
 * distRay, so the caller must store a fresh sounding there first.
 */
#include "player/depth_control.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tf {

namespace {

constexpr float kNever = -std::numeric_limits<float>::infinity();

// Indexed by Stop, so the rows must keep the enum's order.
constexpr DepthControl::StopRule kRules[DepthControl::kStops] = {
    {0, kNever, helm::Text::BlowBallast}, {0, 18, helm::Text::PeriscopeDepth},
    {-10, 22, helm::Text::Depth10},       {-15, 25, helm::Text::Depth15},
    {-20, 27, helm::Text::Depth20},       {-25, 30, helm::Text::Depth25},
    {-30, 35, helm::Text::Depth30},       {-35, 40, helm::Text::Depth35},
};

}  // namespace

const DepthControl::StopRule& DepthControl::rule(int stop) {
    return kRules[std::clamp(stop, 0, kStops - 1)];
}

// A hit 12 m down from a boat at -10 gives 12 + 10 = 22; D10 needs more than 22, so dive refuses
// it.
float DepthControl::sounding(std::optional<double> hitDistance, float currentDept) {
    if (!hitDistance) return kSoundingRange;
    return static_cast<float>(*hitDistance) + std::abs(currentDept);
}

DepthControl::Order DepthControl::dive(int stop, float standDept, float perDept) const {
    const StopRule& r = rule(stop);
    const float depth = stop == Surface ? standDept : stop == Periscope ? perDept : r.depth;
    if (stop == Surface || distRay > r.needed) return {true, depth, r.text};
    return {false, depth, helm::Text::VeryShallow};
}

bool DepthControl::blowHeard() {
    if (premSoundDept) return true;
    premSoundDept = true;
    return false;
}

// Later matches overwrite earlier ones: a target of -12 passes -10 + 0.01 but not -15 + 0.01,
// giving D10. The 0.01 absorbs float error.
int DepthControl::commandedStop(float target, float standDept, float perDept) {
    int best = 0;
    for (int i = 0; i < kStops; ++i) {
        const float depth = i == Surface ? standDept : i == Periscope ? perDept : kRules[i].depth;
        if (target <= depth + 0.01f) best = i;
    }
    return best;
}

}  // namespace tf
