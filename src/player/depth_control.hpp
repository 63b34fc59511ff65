#pragma once
// The depth buttons' rules: the sounding under the keel and, for each stop from the surface
// down, the water it needs and the words it answers with. The hull holds whatever depth is
// commanded.
#include <optional>

#include "player/helm_texts.hpp"

namespace tf {

class DepthControl {
  public:
    // The stops in order from the surface down.
    enum Stop { Surface, Periscope, D10, D15, D20, D25, D30, D35 };
    static constexpr int kStops = 8;
    static constexpr float kSoundingRange = 50;

    struct StopRule {
        float depth;   // commanded depth (the surfaced and periscope stops use the boat's)
        float needed;  // the sounding must be greater than this; the surface needs none
        helm::Text text;
    };
    static const StopRule& rule(int stop);

    // Water depth from the surface at the boat: the ray's hit distance below the keel plus
    // the boat's own depth, or the full range when the ray found nothing.
    static float sounding(std::optional<double> hitDistance, float currentDept);

    struct Order {
        bool accepted;
        float depth;      // the new command when accepted
        helm::Text text;  // the answer shown either way
    };
    // A dive to `stop` over the last sounding (`distRay`). Blowing ballast is never refused.
    Order dive(int stop, float standDept, float perDept) const;

    // Blowing ballast is heard from the second time on: the controller's own first call at
    // its creation is silent. Returns whether this one is heard.
    bool blowHeard();

    // The stop the command corresponds to (the deepest stop at or above it), for the keys'
    // steps deeper and shallower.
    static int commandedStop(float target, float standDept, float perDept);

    float distRay = 0;           // the last sounding
    bool premSoundDept = false;  // the silent first call has been made
};

}  // namespace tf
