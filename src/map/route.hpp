#pragma once
// The plotted route and the autopilot's rules. The route is the polyline the map draws: point
// 0 is the boat, points 1 .. count-1 the plotted points in order, all at the line's height.
#include <functional>
#include <optional>
#include <vector>

#include "engine/math.hpp"

namespace tf {

class Route {
  public:
    int maxPointNum = 100;        // most points the line may hold
    float minPointDistance = 70;  // a tapped point must be farther than this from the last
    float minDistTarget = 40;     // a point is reached this close or closer
    float highLineRend = 10;      // the line's height

    Route() { points_.push_back(Vec3(0, highLineRend, 0)); }

    const std::vector<Vec3>& points() const { return points_; }
    int curNumPoint() const { return static_cast<int>(points_.size()); }
    bool plotted() const { return curNumPoint() >= 2; }
    const Vec3& last() const { return points_.back(); }

    // Point 0 follows the boat.
    void setBoat(double x, double z) { points_[0] = Vec3(x, highLineRend, z); }

    enum class Tap { Added, TooClose, Full };
    // Whether a tap at (x, z) may be added after the last point (the limits only).
    Tap admits(double x, double z) const;
    void append(double x, double z) { points_.push_back(Vec3(x, highLineRend, z)); }
    // A right click: the last plotted point taken back. False with nothing plotted.
    bool removeLast();

    // The autopilot's check after steering: is the next point reached by a boat at (x, z)?
    // It is dropped then, and true comes back. The route is finished when fewer than two
    // points remain.
    bool dropReached(double x, double z);
    // Empties the route; point 0 at (x, z), or left where it was.
    void reset(double x, double z) { points_.assign(1, Vec3(x, highLineRend, z)); }
    void reset() { points_.resize(1); }

  private:
    std::vector<Vec3> points_;
};

// The rudder command that turns a boat toward a point: -1 or +1, full rudder. The boat is
// pushed along her local backward axis, so this is the side that brings the bow round.
// `forward` is the boat's local forward axis in the world, `toTarget` the way to the point.
float autopilotRudder(const Vec3& forward, const Vec3& toTarget);

// The first point along a leg from `from` to `to` (x, z) where the ground stands above the
// sea, sampled every `step` units; none when the whole leg is water.
std::optional<Vec2> landOnLeg(Vec2 from, Vec2 to,
                              const std::function<double(double, double)>& ground,
                              double step = 10);

}  // namespace tf
