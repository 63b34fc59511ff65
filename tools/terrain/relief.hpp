#pragma once
// Heights from the coastline alone: the sea deepens and the land rises with the distance
// from the shore. No depth soundings or elevation data ship with Debian, and the game needs
// believable shores and room to dive more than a faithful sea floor.
#include "scene_raster.hpp"

namespace tf::terrain_tool {

struct ReliefShape {
    double coastDepth = 1.5;   // metres of water right at the shore
    double openSeaDepth = 56;  // added with distance from the shore
    double seaFalloffKm = 2.5;
    double shoreHeight = 1;  // metres of land right at the shore
    double hillHeight = 45;  // added with distance inland
    double hillFalloffKm = 6;
    double upliftFalloffKm = 30;  // the wider rise of the northern and Norwegian uplands
    double lakeLevel = -2;
};

// Land heights and sea depths on every node of `raster`.
HeightRaster shapeRelief(const SurfaceRaster& raster, const ReliefShape& shape = {});

// Extra height far inland by region (metres): Norrland and the Norwegian mountains rise
// well above the low Baltic shores, with a few lesser uplands.
double regionalUplift(double lonDeg, double latDeg);

// Samples `fine` on `coarse`, whose nodes must fall on every second fine node, through a
// 3 x 3 binomial filter so the coarse grid stays smooth.
HeightRaster downsample(const HeightRaster& fine, const GridLayout& coarse);

}  // namespace tf::terrain_tool
