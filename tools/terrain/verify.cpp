/*
 * Reads the finished heights by interpolation and walks the convoy legs, launch circuit, harbour
 * approach, harbour rectangle and strait channels, asking for a depth on the line and water to its
 * sides. The lines come from the same functions and channels that the edits used. The limits are
 * looser than the depths guaranteed there, which leaves room for blending between nodes. Each line
 * stops at its first failure, so the result names the places to look at, not their full extent.
 */
#include "verify.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tf::terrain_tool {
namespace {

double sample(const HeightRaster& raster, double x, double z) {
    const GridLayout& g = raster.layout;
    // Stops just short of the last node so that c + 1 stays on the grid: five columns allow at
    // most 3.999999, which reads nodes 3 and 4. Points outside take the edge's height. The grid
    // needs two nodes each way.
    const double u = std::clamp((x - g.originX) / g.cell, 0.0, g.columns - 1.000001);
    const double v = std::clamp((z - g.originZ) / g.cell, 0.0, g.rows - 1.000001);
    const int c = static_cast<int>(u), r = static_cast<int>(v);
    const double fu = u - c, fv = v - r;
    auto h = [&](int dc, int dr) { return double(raster.heights[g.index(c + dc, r + dr)]); };
    return (h(0, 0) * (1 - fu) + h(1, 0) * fu) * (1 - fv) +
           (h(0, 1) * (1 - fu) + h(1, 1) * fu) * fv;
}

std::string at(const char* what, double x, double z, double h) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%s at (%.0f, %.0f): height %.1f m", what, x, z, h);
    return buffer;
}

// Walks a segment every 10 units, looking across it up to `clearance` each side.
void checkLine(const HeightRaster& raster, const std::string& name, Point2 a, Point2 b,
               double clearance, double minDepth, std::vector<std::string>& failures) {
    // The ends must differ, since the direction is divided by this length.
    const double length = std::hypot(b.x - a.x, b.z - a.z);
    const double ux = (b.x - a.x) / length, uz = (b.z - a.z) / length;
    // Rounding up keeps steps at 10 units or less and lands on both ends: a length of 95 gives ten
    // steps of 9.5.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / 10)));
    for (int s = 0; s <= steps; ++s) {
        const double t = length * s / steps;
        const double x = a.x + ux * t, z = a.z + uz * t;
        const double h = sample(raster, x, z);
        if (h > -minDepth) {
            failures.push_back(name + ": too shallow " + at("", x, z, h));
            return;
        }
        // A clearance of 0 skips this and checks the centre line alone. Otherwise multiples of 10
        // are tried, so 22.5 looks at 10 and 20.
        for (double off = 10; off <= clearance; off += 10)
            for (int side : {-1, 1}) {
                // (-uz, ux) is the direction turned a right angle. To the sides any height below 0
                // will do; minDepth holds on the line only.
                const double sx = x - uz * off * side, sz = z + ux * off * side;
                const double hs = sample(raster, sx, sz);
                if (hs >= 0) {
                    failures.push_back(name + ": land within the clearance " + at("", sx, sz, hs));
                    return;
                }
            }
    }
}

}  // namespace

std::vector<std::string> verifyTerrain(const HeightRaster& heights,
                                       const std::vector<Channel>& straits) {
    std::vector<std::string> failures;
    for (const Leg& leg : convoyLegs())
        checkLine(heights, leg.name, leg.from, leg.to, kLaneClearance, 6, failures);
    // The fine noise added at load may take up to about 3 m off these depths.
    const double periscope = 21;
    // The edits set 24 m here, so 21 allows 3 m for interpolation and still leaves 18 after the
    // noise.
    for (const Leg& leg : launchLegs())
        checkLine(heights, leg.name, leg.from, leg.to, 0, periscope, failures);
    const Channel approach = harbourApproach();
    for (std::size_t k = 0; k + 1 < approach.points.size(); ++k)
        checkLine(heights, approach.name, approach.points[k], approach.points[k + 1],
                  approach.halfWidth, periscope, failures);
    for (double x = kHarbour.minX; x <= kHarbour.maxX; x += 5)
        for (double z = kHarbour.minZ; z <= kHarbour.maxZ; z += 5) {
            const double h = sample(heights, x, z);
            if (h > -periscope) {
                failures.push_back(at("harbour too shallow", x, z, h));
                // The break leaves only the inner loop; moving x past the edge ends the outer one
                // too.
                x = kHarbour.maxX + 1;
                break;
            }
        }
    // Asks for 4 m over half the width, where guaranteeDepths set 6 m over 0.8 of it.
    for (const Channel& channel : straits)
        for (std::size_t k = 0; k + 1 < channel.points.size(); ++k)
            checkLine(heights, channel.name, channel.points[k], channel.points[k + 1],
                      channel.halfWidth * 0.5, 4, failures);
    return failures;
}

}  // namespace tf::terrain_tool
