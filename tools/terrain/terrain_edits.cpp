/*
 * Works in two stages on two different grids. First the open functions turn land and lake nodes
 * into sea on the surface raster, along convoy legs, around the harbour and through the straits;
 * once heights exist, guaranteeDepths lowers them along the same lines. Both stages visit the
 * nodes in a box around a shape and let a distance function decide. The cuts change the raster in
 * place, so each one sees the sea made by those before it and logs only what it adds. The channels
 * returned by openStraits must be kept for the second stage.
 */
#include "terrain_edits.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <queue>

#include "content/terrain/projection.hpp"

namespace tf::terrain_tool {
namespace {

// Projects the point onto the line and clamps to the ends, so a radius around a segment has round
// caps. From (0,0) to (10,0), the point (13,4) gives t = 1.3, clamped to 1, and a distance of 5. A
// segment of no length measures from `a`.
double distanceToSegment(double x, double z, const Point2& a, const Point2& b) {
    const double dx = b.x - a.x, dz = b.z - a.z;
    const double len2 = dx * dx + dz * dz;
    double t = len2 > 0 ? ((x - a.x) * dx + (z - a.z) * dz) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (a.x + t * dx), z - (a.z + t * dz));
}

// Zero inside the rectangle. Past a corner both parts count, so 30 beyond maxX and 40 beyond maxZ
// is 50 away, and a margin gets rounded corners.
double distanceToRect(double x, double z, const Rect& r) {
    const double dx = std::max({r.minX - x, 0.0, x - r.maxX});
    const double dz = std::max({r.minZ - z, 0.0, z - r.maxZ});
    return std::hypot(dx, dz);
}

// All three values go to snprintf as doubles, so `fmt` may hold only floating-point conversions
// and callers cast their counts; unused values are ignored. Text beyond 255 characters is cut off.
std::string format(const char* fmt, double a, double b = 0, double c = 0) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, fmt, a, b, c);
    return buffer;
}

// Both ends are inclusive, so loops over a box run with <=.
struct Box {
    int c0, c1, r0, r1;
};

// Rounds outwards and then clamps to the grid. With origin 0 and cell 10, x from 23 to 47 gives
// columns 2 to 5, that is 20 to 50. A shape off the grid still yields edge nodes, so callers must
// test the distance themselves. The grid needs at least one column and one row.
Box boxAround(const GridLayout& g, double minX, double maxX, double minZ, double maxZ) {
    auto col = [&](double x) {
        return std::clamp(static_cast<int>(std::floor((x - g.originX) / g.cell)), 0, g.columns - 1);
    };
    auto row = [&](double z) {
        return std::clamp(static_cast<int>(std::floor((z - g.originZ) / g.cell)), 0, g.rows - 1);
    };
    return {col(minX), col(maxX) + 1 < g.columns ? col(maxX) + 1 : g.columns - 1, row(minZ),
            row(maxZ) + 1 < g.rows ? row(maxZ) + 1 : g.rows - 1};
}

// What one cut changed.
struct Cut {
    long land = 0;
    long lake = 0;
    double deepestInland = 0;  // units from the old shore
    double areaKm2 = 0;
};

// Turns every node within `radius` of the segment (or the rectangle) into sea.
template <typename Distance>
void cutWithin(SurfaceRaster& raster, const std::vector<float>& inland, Box box, double radius,
               Distance&& distance, Cut& cut) {
    const GridLayout& g = raster.layout;
    for (int r = box.r0; r <= box.r1; ++r)
        for (int c = box.c0; c <= box.c1; ++c) {
            const std::size_t i = g.index(c, r);
            // Skipping sea keeps a node from being counted twice where legs overlap.
            if (raster.surface[i] == Surface::Sea) continue;
            if (distance(g.x(c), g.z(r)) > radius) continue;
            if (raster.surface[i] == Surface::Land) {
                ++cut.land;
                // The same index reads both arrays, so `inland` must have been made on this
                // raster's layout.
                cut.deepestInland = std::max(cut.deepestInland, double(inland[i]));
            } else {
                ++cut.lake;
            }
            // The scale of the projection changes with latitude, so each node's area is converted
            // on its own: at 10 units per km, a cell of 5 adds 25 / 100 = 0.25 km2.
            const double perKm = content::unitsPerKm(content::toGeo({g.x(c), g.z(r)}).latDeg);
            cut.areaKm2 += g.cell * g.cell / (perKm * perKm);
            raster.surface[i] = Surface::Sea;
        }
}

void cutAroundSegment(SurfaceRaster& raster, const std::vector<float>& inland, const Point2& a,
                      const Point2& b, double radius, Cut& cut) {
    // Grown by the radius on all sides so the round ends fit inside the box.
    const Box box =
        boxAround(raster.layout, std::min(a.x, b.x) - radius, std::max(a.x, b.x) + radius,
                  std::min(a.z, b.z) - radius, std::max(a.z, b.z) + radius);
    cutWithin(
        raster, inland, box, radius,
        [&](double x, double z) { return distanceToSegment(x, z, a, b); }, cut);
}

// The area covers land and lake together; the later parts appear only when their count is above
// zero.
std::string describe(const std::string& what, const Cut& cut) {
    std::string line = what + ": " + format("%.2f km2 cut", cut.areaKm2);
    if (cut.land > 0)
        line += format(", land up to %.0f units from the old shore", cut.deepestInland);
    if (cut.lake > 0) line += format(" (%.0f lake nodes joined to the sea)", double(cut.lake));
    return line;
}

// Heights capped near a shape: at most `core` within `radius`, rising by `slope` metres a
// unit beyond so a cut never leaves a cliff.
struct Cap {
    double radius;
    double core;
    double slope;
    double at(double distance) const {
        return distance <= radius ? core : core + slope * (distance - radius);
    }
    // Distance at which the cap has climbed to 250 m; nodes farther out are not visited, so ground
    // higher than that would keep a step there. For {190, -3, 0.4} it is 190 + 253 / 0.4 = 822.5
    // units. The slope must be above zero.
    double reach() const { return radius + (250 - core) / slope; }
};

struct CapResult {
    long nodes = 0;
    double most = 0;
    double mostX = 0, mostZ = 0;  // where the largest change was
};

// Only ever lowers a height, so several caps can be laid over each other and the lowest limit
// stands.
template <typename Distance>
void capWithin(HeightRaster& heights, Box box, const Cap& cap, Distance&& distance,
               CapResult& result) {
    const GridLayout& g = heights.layout;
    for (int r = box.r0; r <= box.r1; ++r)
        for (int c = box.c0; c <= box.c1; ++c) {
            const double limit = cap.at(distance(g.x(c), g.z(r)));
            float& h = heights.heights[g.index(c, r)];
            if (h > limit) {
                // Counts lowerings, not distinct nodes: one lowered by two overlapping caps counts
                // twice, and `most` is the largest single step.
                ++result.nodes;
                if (h - limit > result.most) {
                    result.most = h - limit;
                    result.mostX = g.x(c);
                    result.mostZ = g.z(r);
                }
                h = static_cast<float>(limit);
            }
        }
}

void capAlong(HeightRaster& heights, const std::vector<Point2>& line, const Cap& cap,
              CapResult& result) {
    const double reach = cap.reach();
    // Written as k + 1 < size so that an empty line or a single point does nothing instead of
    // wrapping the unsigned size.
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
        const Point2 a = line[k], b = line[k + 1];
        const Box box =
            boxAround(heights.layout, std::min(a.x, b.x) - reach, std::max(a.x, b.x) + reach,
                      std::min(a.z, b.z) - reach, std::max(a.z, b.z) + reach);
        // A node near two segments is capped by each; the lower cap wins either way.
        capWithin(
            heights, box, cap, [&](double x, double z) { return distanceToSegment(x, z, a, b); },
            result);
    }
}

void logCap(EditLog& log, const std::string& what, const CapResult& result) {
    if (result.nodes == 0) return;
    log.note(
        what +
        format(": %.0f grid nodes lowered, by up to %.1f m", double(result.nodes), result.most) +
        format(" (at %.0f, %.0f)", result.mostX, result.mostZ));
}

// Cheapest path through the water between two points, kept away from the shores; land
// costs dearly but can be crossed where the coastline data closes a channel.
std::vector<Point2> findChannel(const SurfaceRaster& raster, const Point2& from, const Point2& to,
                                double halfWidth) {
    const GridLayout& g = raster.layout;
    // Room for the path to bend outside the rectangle spanned by its two ends.
    const double margin = 1500;
    const Box box = boxAround(g, std::min(from.x, to.x) - margin, std::max(from.x, to.x) + margin,
                              std::min(from.z, to.z) - margin, std::max(from.z, to.z) + margin);
    const int w = box.c1 - box.c0 + 1, h = box.r1 - box.r0 + 1;
    // The window has its own origin and width, so every index below is local to it and must not be
    // used on `raster`.
    SurfaceRaster window{{g.x(box.c0), g.z(box.r0), g.cell, w, h}, {}};
    window.surface.resize(window.layout.size());
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            window.surface[window.layout.index(c, r)] =
                raster.surface[g.index(box.c0 + c, box.r0 + r)];
    // Measured inside the window only, so a shore just beyond its border does not count.
    const std::vector<float> clearance = distanceFromEdge(window, Surface::Sea);

    auto node = [&](const Point2& p) {
        const int c = std::clamp(
            static_cast<int>(std::lround((p.x - window.layout.originX) / g.cell)), 0, w - 1);
        const int r = std::clamp(
            static_cast<int>(std::lround((p.z - window.layout.originZ) / g.cell)), 0, h - 1);
        return window.layout.index(c, r);
    };
    // Ends snap to the nearest node, so the path starts and stops on nodes, not exactly at `from`
    // and `to`.
    const std::size_t start = node(from), goal = node(to);
    std::vector<double> cost(window.layout.size(), std::numeric_limits<double>::infinity());
    // The node count is no valid index, so it stands for "no predecessor".
    std::vector<std::size_t> previous(window.layout.size(), window.layout.size());
    using Entry = std::pair<double, std::size_t>;
    // std::greater puts the cheapest entry on top; the default order would give the dearest.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[start] = 0;
    open.push({0, start});
    while (!open.empty()) {
        const auto [c0, i] = open.top();
        open.pop();
        // A node is pushed again whenever it gets cheaper, and its older entries stay in the
        // queue; this drops them.
        if (c0 > cost[i]) continue;
        // No step costs less than zero, so the cost of a node taken from the queue is final and
        // the search can stop.
        if (i == goal) break;
        const int ci = static_cast<int>(i % static_cast<std::size_t>(w));
        const int ri = static_cast<int>(i / static_cast<std::size_t>(w));
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                if (!dc && !dr) continue;
                const int cn = ci + dc, rn = ri + dr;
                if (cn < 0 || rn < 0 || cn >= w || rn >= h) continue;
                const std::size_t n = window.layout.index(cn, rn);
                const double step = g.cell * ((dc && dr) ? std::sqrt(2.0) : 1.0);
                // Narrow water is dearer than wide, but any water is cheaper than land.
                double factor = 1000;
                if (window.surface[n] == Surface::Sea) {
                    // With a half-width of 60, a clearance of 120 gives a factor of 1.25 and one
                    // of 30 gives 5. The cap at 100 keeps water at 101 or less, well under the
                    // 1000 for land.
                    const double k = halfWidth / std::max(double(clearance[n]), g.cell);
                    factor = 1 + std::min(k * k, 100.0);
                }
                const double next = c0 + step * factor;
                if (next < cost[n]) {
                    cost[n] = next;
                    previous[n] = i;
                    open.push({next, n});
                }
            }
    }
    std::vector<Point2> path;
    // Walks back from the goal, hence the reverse below. If both ends fall on one node the path is
    // a single point and has no segments to cut.
    for (std::size_t i = goal; i != window.layout.size(); i = previous[i]) {
        const int c = static_cast<int>(i % static_cast<std::size_t>(w));
        const int r = static_cast<int>(i / static_cast<std::size_t>(w));
        path.push_back({window.layout.x(c), window.layout.z(r)});
        if (i == start) break;
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// Every n-th point of a cell-by-cell path, ends kept: enough for caps and drawing.
std::vector<Point2> thin(const std::vector<Point2>& path, std::size_t every) {
    std::vector<Point2> out;
    for (std::size_t i = 0; i < path.size(); i += every) out.push_back(path[i]);
    // Adds the end only if the loop missed it: ten points with every = 8 keep 0 and 8, then 9,
    // while seventeen end on 16 already. `every` must not be zero.
    if (!path.empty() && (path.size() - 1) % every != 0) out.push_back(path.back());
    return out;
}

double lengthOf(const std::vector<Point2>& line) {
    double total = 0;
    for (std::size_t k = 0; k + 1 < line.size(); ++k)
        total += std::hypot(line[k + 1].x - line[k].x, line[k + 1].z - line[k].z);
    return total;
}

}  // namespace

// One straight line at z 1873, 1375 units long. The depth guarantee and the final check both take
// it from here, so a change moves them together.
Channel harbourApproach() {
    const double middleZ = (kHarbour.minZ + kHarbour.maxZ) / 2;
    return {"harbour approach", {{kHarbour.minX, middleZ}, {21500, middleZ}}, 100};
}

void openConvoyLanes(SurfaceRaster& raster, const std::vector<float>& inland, EditLog& log) {
    int touched = 0;
    for (const Leg& leg : convoyLegs()) {
        Cut cut;
        cutAroundSegment(raster, inland, leg.from, leg.to, kLaneCutRadius, cut);
        // Legs that needed nothing stay out of the log. Water shared by two legs is credited to
        // the first.
        if (cut.land + cut.lake == 0) continue;
        ++touched;
        log.note(describe(
            leg.name + " (clear water " + format("%.0f", kLaneCutRadius) + " units either side)",
            cut));
    }
    log.note(format("convoy lanes: %.0f legs needed cuts", touched));
}

void openHarbour(SurfaceRaster& raster, const std::vector<float>& inland, EditLog& log) {
    Cut cut;
    const Rect r = kHarbour;
    const double m = kHarbourMargin;
    // The margin serves as box growth here and as cutting radius below; the two must match or the
    // box would clip the cut.
    const Box box = boxAround(raster.layout, r.minX - m, r.maxX + m, r.minZ - m, r.maxZ + m);
    cutWithin(
        raster, inland, box, m, [&](double x, double z) { return distanceToRect(x, z, r); }, cut);
    log.note(
        describe(format("home harbour (rectangle x %.0f..%.0f, z %.0f", r.minX, r.maxX, r.minZ) +
                     format("..%.0f, and %.0f units around)", r.maxZ, m),
                 cut));

    // One total for all launch legs; nodes the harbour cut has already opened are not in it.
    Cut circuit;
    for (const Leg& leg : launchLegs())
        cutAroundSegment(raster, inland, leg.from, leg.to, 60, circuit);
    log.note(describe("launch circuit (60 units either side)", circuit));
}

std::vector<Channel> openStraits(SurfaceRaster& raster, const std::vector<float>& inland,
                                 EditLog& log) {
    std::vector<Channel> channels;
    for (const Strait& strait : kStraits) {
        const auto a = content::toScene({strait.startLon, strait.startLat});
        const auto b = content::toScene({strait.endLon, strait.endLat});
        const std::vector<Point2> path =
            findChannel(raster, {a.x, a.z}, {b.x, b.z}, strait.halfWidth);
        Cut cut;
        // Cuts along the full path so that every bend is opened; only the channel kept for the
        // caps and the check is thinned.
        for (std::size_t k = 0; k + 1 < path.size(); ++k)
            cutAroundSegment(raster, inland, path[k], path[k + 1], strait.halfWidth, cut);
        Channel channel{strait.name, thin(path, 8), strait.halfWidth};
        log.note(describe(strait.name + format(" (channel %.0f units long, %.0f units either side)",
                                               lengthOf(path), strait.halfWidth),
                          cut));
        channels.push_back(std::move(channel));
    }
    return channels;
}

void guaranteeDepths(HeightRaster& heights, const std::vector<Channel>& straits, EditLog& log) {
    // Convoy lanes: water across the clearance (with room for interpolation), and a deep
    // middle for the ships' keels.
    CapResult lanes;
    for (const Leg& leg : convoyLegs()) {
        // 190 units at -3 m, then rising 0.4 m a unit, meets sea level at 197.5, just inside the
        // 200 cut from the raster.
        capAlong(heights, {leg.from, leg.to}, {kLaneClearance + 40, -3, 0.4}, lanes);
        // From -12 m at 80 units this cap climbs to -3 m at 102.5, where the wider one takes over.
        capAlong(heights, {leg.from, leg.to}, {80, -12, 0.4}, lanes);
    }
    logCap(log, "convoy lanes depth guarantee", lanes);

    CapResult harbour;
    const Rect r = kHarbour;
    // The full depth reaches 20 units past the rectangle, and the slope meets sea level at 20 + 24
    // / 0.4 = 80, within the harbour margin of 100.
    const Cap basin{20, -kHarbourDepth, 0.4};
    const double reach = basin.reach();
    capWithin(
        heights,
        boxAround(heights.layout, r.minX - reach, r.maxX + reach, r.minZ - reach, r.maxZ + reach),
        basin, [&](double x, double z) { return distanceToRect(x, z, r); }, harbour);
    for (const Leg& leg : launchLegs())
        capAlong(heights, {leg.from, leg.to}, {30, -kHarbourDepth, 0.4}, harbour);
    const Channel approach = harbourApproach();
    capAlong(heights, approach.points, {approach.halfWidth, -kHarbourDepth, 0.4}, harbour);
    logCap(log, "harbour basin, launch circuit and approach depth guarantee", harbour);

    for (const Channel& channel : straits) {
        CapResult strait;
        // For a half-width of 60 this holds -6 m out to 48 units and meets sea level at 63.
        capAlong(heights, channel.points, {channel.halfWidth * 0.8, -6, 0.4}, strait);
        logCap(log, channel.name + " depth guarantee", strait);
    }
}

}  // namespace tf::terrain_tool
