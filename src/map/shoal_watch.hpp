#pragma once
// The autopilot's look-ahead under accelerated time: along the route ahead of the boat it
// sounds the bottom, and tells where the keel, at the boat's own depth (submerged too), would
// meet water shallower than her depth and a margin. The look-ahead reaches as far as the boat
// runs in about a real second at the time scale, and no less than the way she needs to stop.
#include <functional>
#include <optional>
#include <vector>

#include "engine/math.hpp"

namespace tf {

class ShoalWatch {
  public:
    double keelBelowCentre = 1.5;  // metres from the boat's y down to her keel
    double margin = 2;             // water kept under the keel, metres
    double stoppingWay = 60;       // units the boat may still run after the engines stop
    double sampleStep = 5;         // units between soundings

    // How far ahead to look at a speed (units a second of game time) and a time scale.
    double reach(double speed, double timeScale) const;
    // The bottom is too high for the keel here: the ground's height above the keel's depth
    // less the margin. `boatY` is the boat's height (negative under water).
    bool tooShallow(double ground, double boatY) const;
    // The first point within `reach` along the path (the boat, then the route's points) where
    // the water is too shallow, and how far along the path it lies.
    struct Shoal {
        Vec2 at;
        double distance;
    };
    std::optional<Shoal> ahead(const std::vector<Vec2>& path, double boatY, double reachUnits,
                               const std::function<double(double, double)>& ground) const;
};

}  // namespace tf
