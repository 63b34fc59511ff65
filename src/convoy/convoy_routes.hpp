#pragma once
// The thirteen convoy routes of the sea, eleven points each (x, z in scene units), and the
// stretches of them a convoy really sails. The terrain tool keeps the water open along these,
// and the missions' areas lie on them; both read this one table.
#include <array>
#include <vector>

namespace tf::convoy {

struct RoutePoint {
    double x = 0;
    double z = 0;
};

inline constexpr int kRouteCount = 13;
inline constexpr int kRoutePoints = 11;
using Route = std::array<RoutePoint, kRoutePoints>;
// Route n (1..13) is kConvoyRoutes[n - 1], its points in index order 0..10.
extern const std::array<Route, kRouteCount> kConvoyRoutes;

// One stretch between two points of a route (indices into it).
struct SailedLeg {
    int route = 0;  // 1..13
    int from = 0, to = 0;
    RoutePoint a, b;
};

// The stretches a convoy sails, forward or reversed: from its start on any point 0..9 to the
// next, then round 1 .. 9 and from 9 straight back to 1; reversed, point 10 is the start
// toward 9. The closing stretch from point 10 back to 0 is never sailed.
std::vector<SailedLeg> sailedLegs();

}  // namespace tf::convoy
