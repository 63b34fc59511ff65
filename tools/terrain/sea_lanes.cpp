/*
 * Turns tables of points into the named straight legs that the cutting, depth and checking code
 * all loop over, so the three agree on where water is needed. Convoy routes and the launch circuit
 * differ in how they close: a route also gets a leg back to its first point, the circuit does not.
 * The straits are only end points and widths, since their course is searched for later.
 */
#include "sea_lanes.hpp"

namespace tf::terrain_tool {

const std::array<Point2, 10> kLaunchCircuit = {{{23135, 1772},
                                                {23119, 1790},
                                                {23090, 1855},
                                                {23109, 1917},
                                                {23163, 2009},
                                                {23112, 2143},
                                                {23191, 2217},
                                                {23265, 2066},
                                                {23187, 1978},
                                                {23143, 1912}}};

namespace {

std::string legName(const std::string& what, int from, int to) {
    return what + " leg " + std::to_string(from) + "-" + std::to_string(to);
}

}  // namespace

std::vector<Leg> convoyLegs() {
    std::vector<Leg> legs;
    for (int r = 0; r < kRouteCount; ++r) {
        const Route& route = kConvoyRoutes[static_cast<std::size_t>(r)];
        const std::string what = "route " + std::to_string(r + 1);
        for (int i = 0; i < kRoutePoints; ++i) {
            // The modulo wraps the last point to 0, which makes the closing leg part of this loop.
            const int j = (i + 1) % kRoutePoints;
            legs.push_back({legName(what, i, j), route[static_cast<std::size_t>(i)],
                            route[static_cast<std::size_t>(j)]});
        }
        // Indices 9 and 1 are written out, so a route needs at least ten points.
        legs.push_back({legName(what, 9, 1), route[9], route[1]});
    }
    return legs;
}

std::vector<Leg> launchLegs() {
    std::vector<Leg> legs;
    // Gives legs 0-1 to 8-9; with 9-1 below that makes ten, and no leg returns to point 0.
    for (int i = 0; i < 9; ++i)
        legs.push_back({legName("launch circuit", i, i + 1),
                        kLaunchCircuit[static_cast<std::size_t>(i)],
                        kLaunchCircuit[static_cast<std::size_t>(i) + 1]});
    legs.push_back({legName("launch circuit", 9, 1), kLaunchCircuit[9], kLaunchCircuit[1]});
    return legs;
}

// Start and end points in open water at either end; half-widths keep the channels narrow
// enough to read as the real straits on the chart.
const std::vector<Strait> kStraits = {
    {"the Sound (Oresund)", 12.45, 56.16, 12.85, 55.30, 60},
    {"the Great Belt", 11.05, 56.02, 10.92, 54.78, 90},
    {"the Little Belt", 9.90, 55.65, 10.10, 54.90, 45},
};

}  // namespace tf::terrain_tool
