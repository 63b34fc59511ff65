#pragma once
// The sea chart behind the map: the whole playing area drawn from the height grid in the
// manner of an Admiralty chart of the period, with buff land, blue shallows shading to white
// deep water, an inked coast, a graticule every 2 degrees and the names of seas and ports.
// Built at start-up in a fraction of a second (see bench/terrain_bench.cpp).
#include <optional>
#include <string>

#include "content/terrain/chart_lettering.hpp"
#include "content/terrain/height_grid.hpp"
#include "engine/scene.hpp"

namespace tf::content {

// The map camera's limits: the chart covers exactly this.
struct ChartArea {
    double minX, maxX, minZ, maxZ;
};
inline constexpr ChartArea kSeaChartArea{-23500, 23600, -24400, 25400};

struct SeaChartOptions {
    int longSide = 2048;  // pixels along the chart's longer side (north-south); 64..8192
    int language = 0;     // 0 English, 1 Russian, 2 Portuguese, 3 French, 4 Italian
    bool names = true;
    std::string fontPath = kChartFontPath;
    // A sheet of part of the sea, drawn finer for the map zoomed in: the chart's inks and
    // names without its border and margin figures. `longSide` pixels along its longer side.
    std::optional<ChartArea> area;
};

struct SeaChart {
    Texture texture;  // RGBA8, first row the northern edge
    ChartArea area = kSeaChartArea;
    std::string warning;  // what the chart had to leave out, empty when it is complete
};

SeaChart buildSeaChart(const HeightGrid& grid, const SeaChartOptions& options = {});

// Pixel position (x right, y down; pixel centres at .5) of a world point on the chart,
// and back.
Vec2 chartPixelOf(const SeaChart& chart, double x, double z);
Vec2 worldOfChartPixel(const SeaChart& chart, double px, double py);

}  // namespace tf::content
