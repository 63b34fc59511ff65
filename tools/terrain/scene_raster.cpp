/*
 * Asks the land mask what lies at each grid node, then measures how far nodes of one kind are from
 * the nearest node of another.
 */
#include "scene_raster.hpp"

#include "content/terrain/projection.hpp"
#include "distance_transform.hpp"

namespace tf::terrain_tool {

SurfaceRaster classifySurface(const LandMask& mask, const GridLayout& layout) {
    SurfaceRaster raster{layout, std::vector<Surface>(layout.size())};
    for (int r = 0; r < layout.rows; ++r)
        for (int c = 0; c < layout.columns; ++c) {
            const auto geo = content::toGeo({layout.x(c), layout.z(r)});
            raster.surface[layout.index(c, r)] = mask.at(geo.lonDeg, geo.latDeg);
        }
    return raster;
}

std::vector<float> distanceFromEdge(const SurfaceRaster& raster, Surface kind) {
    std::vector<std::uint8_t> other(raster.surface.size());
    // Everything that is not `kind` counts as the edge, so for Sea a lake node bounds the water
    // just as land does.
    for (std::size_t i = 0; i < other.size(); ++i) other[i] = raster.surface[i] != kind;
    std::vector<float> distance =
        distanceToFeature(other, raster.layout.columns, raster.layout.rows);
    for (float& d : distance) d *= static_cast<float>(raster.layout.cell);
    return distance;
}

}  // namespace tf::terrain_tool
