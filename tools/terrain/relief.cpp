/*
 * Turns a raster of sea, land and lake into heights and thins a fine height raster to a coarser
 * one. Heights follow from how far a node lies from the nearest edge of its own kind of surface,
 * with a regional term added on land. Lakes get one flat level. Thinning blends each kept node
 * with its fine neighbours, so a shore can fall between coarse nodes.
 */
#include "relief.hpp"

#include <algorithm>
#include <cmath>

#include "content/terrain/projection.hpp"

namespace tf::terrain_tool {
namespace {

double smoothstep(double edge0, double edge1, double v) {
    const double t = std::clamp((v - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// A degree of longitude shrinks with the cosine of the latitude, so scaling it keeps the hill
// round. It is 1 at the centre and about 0.37 at radiusDeg.
double bump(double lon, double lat, double centreLon, double centreLat, double radiusDeg) {
    const double dLon = (lon - centreLon) * std::cos(lat * 3.14159265358979 / 180);
    const double dLat = lat - centreLat;
    return std::exp(-(dLon * dLon + dLat * dLat) / (radiusDeg * radiusDeg));
}

}  // namespace

// The terms simply add up, and each fades out smoothly, so no step appears at a region's border.
// At latitude 65.5 the northern term is 85 m up to longitude 20 but 85 * 0.45 = 38.25 m from 25
// on.
double regionalUplift(double lon, double lat) {
    // Norrland climbs toward the mountains; the Finnish side stays lower.
    const double north = 85 * smoothstep(61.0, 65.5, lat) * (1 - 0.55 * smoothstep(20, 25, lon));
    const double norway = 75 * smoothstep(58.2, 59.6, lat) * smoothstep(11.8, 9.8, lon);
    const double smaland = 30 * bump(lon, lat, 14.5, 57.4, 1.0);
    const double vidzeme = 20 * bump(lon, lat, 25.8, 57.0, 0.8);
    return north + norway + smaland + vidzeme;
}

HeightRaster shapeRelief(const SurfaceRaster& raster, const ReliefShape& shape) {
    const GridLayout& layout = raster.layout;
    const std::vector<float> seaDistance = distanceFromEdge(raster, Surface::Sea);
    const std::vector<float> landDistance = distanceFromEdge(raster, Surface::Land);

    HeightRaster out{layout, std::vector<float>(layout.size())};
    // The edge lies halfway between two unlike nodes.
    const double halfCell = layout.cell / 2;
    for (int r = 0; r < layout.rows; ++r)
        for (int c = 0; c < layout.columns; ++c) {
            const std::size_t i = layout.index(c, r);
            double h = shape.lakeLevel;
            if (raster.surface[i] != Surface::Lake) {
                const auto geo = content::toGeo({layout.x(c), layout.z(r)});
                // The map scale depends on latitude, so it is worked out for each node.
                const double perKm = content::unitsPerKm(geo.latDeg);
                if (raster.surface[i] == Surface::Sea) {
                    const double km = std::max(0.0, seaDistance[i] - halfCell) / perKm;
                    // Depth is coastDepth at the shore and approaches coastDepth + openSeaDepth
                    // far out; at seaFalloffKm about 63 % of openSeaDepth is reached.
                    h = -(shape.coastDepth +
                          shape.openSeaDepth * (1 - std::exp(-km / shape.seaFalloffKm)));
                } else {
                    const double km = std::max(0.0, landDistance[i] - halfCell) / perKm;
                    // The uplift grows from 0 at the shore as well, so every coast starts at
                    // shoreHeight whatever its region.
                    h = shape.shoreHeight +
                        shape.hillHeight * (1 - std::exp(-km / shape.hillFalloffKm)) +
                        regionalUplift(geo.lonDeg, geo.latDeg) *
                            (1 - std::exp(-km / shape.upliftFalloffKm));
                }
            }
            out.heights[i] = static_cast<float>(h);
        }
    return out;
}

// Expects the coarse nodes to lie on fine ones, with a whole number of fine cells per coarse cell.
HeightRaster downsample(const HeightRaster& fine, const GridLayout& coarse) {
    HeightRaster out{coarse, std::vector<float>(coarse.size())};
    const GridLayout& f = fine.layout;
    // Rounded, as a quotient a hair below 2 would otherwise be cut to 1.
    const int ratio = static_cast<int>(std::lround(coarse.cell / f.cell));
    const int offsetC = static_cast<int>(std::lround((coarse.originX - f.originX) / f.cell));
    const int offsetR = static_cast<int>(std::lround((coarse.originZ - f.originZ) / f.cell));
    // The weights add up to 1 along each axis, so flat ground keeps its height; the centre node
    // counts 0.25 and a corner 0.0625.
    static constexpr double kWeights[3] = {0.25, 0.5, 0.25};
    for (int r = 0; r < coarse.rows; ++r)
        for (int c = 0; c < coarse.columns; ++c) {
            const int fc = offsetC + c * ratio;
            const int fr = offsetR + r * ratio;
            double sum = 0;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    // Past the border the edge node is used again, which keeps the weights adding
                    // up to 1.
                    const int sc = std::clamp(fc + dc, 0, f.columns - 1);
                    const int sr = std::clamp(fr + dr, 0, f.rows - 1);
                    sum += kWeights[dc + 1] * kWeights[dr + 1] * fine.heights[f.index(sc, sr)];
                }
            out.heights[coarse.index(c, r)] = static_cast<float>(sum);
        }
    return out;
}

}  // namespace tf::terrain_tool
