#pragma once
// Where the game needs water, in scene coordinates: the thirteen convoy routes, the home
// harbour, the harbour launches' circuit, and the narrow straits between the Kattegat and
// the Baltic. The terrain gives way to these, never the other way round.
#include <array>
#include <string>
#include <vector>

#include "convoy/convoy_routes.hpp"

namespace tf::terrain_tool {

using Point2 = convoy::RoutePoint;

struct Leg {
    std::string name;  // "route 9 leg 4-5"
    Point2 from, to;
};

// The convoy routes are the game's own table.
using convoy::kConvoyRoutes;
using convoy::kRouteCount;
using convoy::kRoutePoints;
using convoy::Route;

// Every stretch a convoy can sail: each point to the next, the closing leg from the last
// point to the first, and the short cut from point 9 back to point 1 that the convoys take
// when they go round again.
std::vector<Leg> convoyLegs();

// The home harbour rectangle and the berth inside it.
struct Rect {
    double minX, maxX, minZ, maxZ;
};
inline constexpr Rect kHarbour{22875, 23230, 1646, 2100};
inline constexpr Point2 kBerth{23071.43, 1776.689};

// The launches steer 1, 2, ... 9 and from 9 back to 1; point 0 is only a start.
extern const std::array<Point2, 10> kLaunchCircuit;
std::vector<Leg> launchLegs();

// A strait the boats must be able to pass: the end points lie in open water, and the
// channel between them follows the water (see terrain_edits.cpp).
struct Strait {
    std::string name;
    double startLon, startLat, endLon, endLat;
    double halfWidth;  // scene units of clear water the channel keeps to either side
};
extern const std::vector<Strait> kStraits;

}  // namespace tf::terrain_tool
