#pragma once
// Rasters laid over the scene's x-z plane: samples on the nodes of a regular grid, row 0 at
// the smallest z, as the game's height grid is.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "land_mask.hpp"

namespace tf::terrain_tool {

struct GridLayout {
    double originX = 0;
    double originZ = 0;
    double cell = 1;
    int columns = 0;
    int rows = 0;

    std::size_t size() const {
        return static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    }
    std::size_t index(int c, int r) const {
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) +
               static_cast<std::size_t>(c);
    }
    double x(int c) const { return originX + c * cell; }
    double z(int r) const { return originZ + r * cell; }
};

struct SurfaceRaster {
    GridLayout layout;
    std::vector<Surface> surface;
};

struct HeightRaster {
    GridLayout layout;
    std::vector<float> heights;  // metres, sea level 0
};

// What the coastline raster says at every node (through the inverse projection).
SurfaceRaster classifySurface(const LandMask& mask, const GridLayout& layout);

// Distance in scene units from every node to the nearest node whose surface differs from
// its own, for nodes of `kind`; 0 elsewhere.
std::vector<float> distanceFromEdge(const SurfaceRaster& raster, Surface kind);

}  // namespace tf::terrain_tool
