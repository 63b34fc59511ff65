/*
 * Paints the height grid into an RGBA texture as an old-style sea chart. The heights are sampled
 * once, at the pixel centres, and give both the colour wash and, through their slope, the coast
 * and depth lines. Lines and letters are gathered in coverage layers and laid over the wash in
 * turn: contours, coast, graticule with border, then names, so later ones cover earlier ones. A
 * chosen area makes a sheet, which goes without border and degree figures. Two closing functions
 * convert between chart pixels and world positions for a finished chart.
 */
#include "content/terrain/sea_chart.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/terrain/chart_canvas.hpp"
#include "content/terrain/chart_names.hpp"
#include "content/terrain/projection.hpp"

namespace tf::content {
namespace {

struct Rgb {
    float r, g, b;
};

// Clamping t lets callers pass heights and depths beyond their colour range and get the end
// colour.
Rgb mix(const Rgb& a, const Rgb& b, double t) {
    const float f = static_cast<float>(std::clamp(t, 0.0, 1.0));
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f};
}

// The chart's palette: paper, buff land, a blue wash over the shallows, inks.
constexpr Rgb kPaper{0.972f, 0.965f, 0.930f};
constexpr Rgb kShallow{0.600f, 0.745f, 0.850f};
constexpr Rgb kMidWater{0.800f, 0.870f, 0.920f};
constexpr Rgb kBuff{0.905f, 0.820f, 0.615f};
constexpr Rgb kShoreBuff{0.850f, 0.740f, 0.520f};
constexpr Ink kCoastInk{0.22f, 0.17f, 0.12f, 0.95f};
constexpr Ink kContourInk{0.35f, 0.50f, 0.65f, 0.45f};
constexpr Ink kGraticuleInk{0.40f, 0.30f, 0.22f, 0.60f};
constexpr Ink kSeaNameInk{0.16f, 0.27f, 0.45f, 0.90f};
constexpr Ink kLandNameInk{0.28f, 0.18f, 0.10f, 0.90f};

// Shared by the lines and their degree figures, so that each figure belongs to a drawn line.
constexpr double kGraticuleStepDeg = 2;

struct Frame {
    ChartArea area;
    int width, height;
    double unitsPerPixelX, unitsPerPixelZ;
    // Pixel y runs down while z runs north, so y is measured from the area's northern edge.
    Vec2 pixelOf(double x, double z) const {
        return {(x - area.minX) / unitsPerPixelX, (area.maxZ - z) / unitsPerPixelZ};
    }
    Vec2 pixelOf(const GeoPoint& geo) const {
        const ScenePoint p = toScene(geo);
        return pixelOf(p.x, p.z);
    }
};

// The wash spreads over the whole slope off the shore (the open sea lies at 55-60 m), so the
// shallows read as a blue band along every coast as on the charts of the day.
Rgb waterColour(double depth) {
    // Both formulas give kMidWater at 15 m, so the wash has no visible step there. Plain paper is
    // reached at 15 + 38 = 53 m; at 34 m the mix is 0.5 to the power 0.8, about 0.57.
    if (depth < 15) return mix(kShallow, kMidWater, depth / 15);
    return mix(kMidWater, kPaper, std::pow((depth - 15) / 38, 0.8));
}

Rgb landColour(double height) {
    return mix(kShoreBuff, kBuff, height / 4);
}

// Where a height crosses a level, an inked line of even width: the distance to the crossing
// in pixels is the height difference over the slope.
float lineCoverage(double value, double gradient, double width) {
    // A pixel 3 m below the level on a slope of 6 m per pixel lies half a pixel from the line; at
    // width 1.3 that gives 0.65 + 0.5 - 0.5 = 0.65 coverage. The floor under the gradient avoids
    // dividing by zero on flat ground.
    const double distance = std::abs(value) / std::max(gradient, 1e-6);
    return static_cast<float>(std::clamp(width / 2 + 0.5 - distance, 0.0, 1.0));
}

void drawGraticule(const Frame& frame, CoverageLayer& layer) {
    // Degrees per segment. Parallels are arcs in this projection, so they are drawn as many short
    // chords.
    const double step = 0.02;
    auto polyline = [&](auto&& pointAt, double from, double to) {
        Vec2 previous = frame.pixelOf(pointAt(from));
        // The small tolerance keeps the last segment when the summed steps overshoot the end by a
        // rounding error.
        for (double t = from + step; t <= to + 1e-9; t += step) {
            const Vec2 next = frame.pixelOf(pointAt(t));
            layer.segment(previous.x, previous.y, next.x, next.y, 1.1);
            previous = next;
        }
    };
    // Wider than the chart's corners (2.5-31.9 E, 52.6-66.3 N), clipped by the image.
    for (double lon = 2; lon <= 34; lon += kGraticuleStepDeg)
        polyline([&](double lat) { return GeoPoint{lon, lat}; }, 51, 68);
    for (double lat = 52; lat <= 68; lat += kGraticuleStepDeg)
        polyline([&](double lon) { return GeoPoint{lon, lat}; }, 0, 36);
}

void drawBorder(const Frame& frame, CoverageLayer& layer) {
    const double w = frame.width, h = frame.height;
    // A double frame: 2 pixels wide at the outer inset, 1 pixel at the inner, whatever the chart's
    // size.
    for (double inset : {3.0, 7.0}) {
        const double width = inset < 5 ? 2.0 : 1.0;
        layer.segment(inset, inset, w - inset, inset, width);
        layer.segment(w - inset, inset, w - inset, h - inset, width);
        layer.segment(w - inset, h - inset, inset, h - inset, width);
        layer.segment(inset, h - inset, inset, inset, width);
    }
}

std::string degrees(double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d°", static_cast<int>(std::lround(value)));
    return text;
}

void drawLettering(const Frame& frame, const ChartLettering& letters, int language,
                   std::vector<std::uint8_t>& rgba, bool sheet) {
    // Sizes are chosen on a 2048-pixel chart; a sheet letters smaller, as a harbour plan does.
    const double unit = sheet ? 0.42 : frame.height / 2048.0;
    const ChartLettering::Style sea{30 * unit, 3.5 * unit, 0.22};
    const ChartLettering::Style island{21 * unit, 1.0 * unit, 0.22};
    const ChartLettering::Style port{19 * unit, 0, 0};
    const ChartLettering::Style figure{16 * unit, 0, 0};

    // A layer is composited with a single ink, so sea names and land names need one each.
    CoverageLayer seaLayer(frame.width, frame.height);
    CoverageLayer landLayer(frame.width, frame.height);
    // An unknown language number falls back to 0, English.
    const auto lang = static_cast<std::size_t>(language >= 0 && language < 5 ? language : 0);
    for (const ChartName& name : chartNames()) {
        const Vec2 at = frame.pixelOf(GeoPoint{name.lonDeg, name.latDeg});
        const std::string text = name.text[lang];
        switch (name.kind) {
            case ChartName::Kind::Sea: {
                const double w = letters.measure(text, sea);
                // With y down, a baseline half a capital's height below the point centres the
                // letters on it vertically.
                letters.draw(seaLayer, text, at.x - w / 2, at.y + letters.capHeight(sea) / 2, sea);
                break;
            }
            case ChartName::Kind::Island: {
                const double w = letters.measure(text, island);
                letters.draw(landLayer, text, at.x - w / 2, at.y + letters.capHeight(island) / 2,
                             island);
                break;
            }
            case ChartName::Kind::Port: {
                landLayer.disc(at.x, at.y, 3.2 * unit);
                const double w = letters.measure(text, port);
                const double cap = letters.capHeight(port);
                const double gap = 6 * unit;
                // The name starts one gap right of the dot; for the left side its measured width
                // is subtracted too, so that it ends one gap before the dot.
                double x = at.x + gap, y = at.y + cap / 2;
                if (name.side == ChartName::Side::Left) x = at.x - gap - w;
                if (name.side == ChartName::Side::Above) {
                    x = at.x - w / 2;
                    y = at.y - gap;
                }
                letters.draw(landLayer, text, x, y, port);
                break;
            }
        }
    }

    seaLayer.composite(rgba, kSeaNameInk);
    if (sheet) {
        landLayer.composite(rgba, kLandNameInk);
        return;
    }
    // Degree figures where the lines cross into the chart's western and southern margins.
    const double margin = 14 * unit;
    for (double lat = 52; lat <= 68; lat += kGraticuleStepDeg) {
        const Vec2 a = frame.pixelOf(GeoPoint{0, lat}), b = frame.pixelOf(GeoPoint{36, lat});
        // Finds where the chord between the parallel's points at 0 and 36 degrees east meets the
        // margin's x.
        const double t = (margin - a.x) / (b.x - a.x);
        const double y = a.y + (b.y - a.y) * t;  // the parallel is nearly straight this short
        // Figures close to a corner are left out, where they would crowd the border.
        if (y > 3 * margin && y < frame.height - 3 * margin)
            letters.draw(landLayer, degrees(lat), margin, y - 4 * unit, figure);
    }
    for (double lon = 2; lon <= 34; lon += kGraticuleStepDeg) {
        Vec2 previous = frame.pixelOf(GeoPoint{lon, 50});
        // Walks the meridian northwards in small steps until it rises past the bottom margin; the
        // figure goes at that first crossing, and the walk stops whether or not it fits.
        for (double lat = 50.05; lat <= 68; lat += 0.05) {
            const Vec2 p = frame.pixelOf(GeoPoint{lon, lat});
            const double bottom = frame.height - margin;
            if (previous.y >= bottom && p.y < bottom) {
                if (p.x > 2 * margin && p.x < frame.width - 3 * margin)
                    letters.draw(landLayer, degrees(lon), p.x + 4 * unit, bottom - 2 * unit,
                                 figure);
                break;
            }
            previous = p;
        }
    }
    landLayer.composite(rgba, kLandNameInk);
}

}  // namespace

// Does not fail outright: a size out of range or a font that won't load ends up in the chart's
// warning, and the chart is still drawn. A grid without terrain gives open water throughout.
SeaChart buildSeaChart(const HeightGrid& grid, const SeaChartOptions& options) {
    SeaChart chart;
    const bool sheet = options.area.has_value();
    const ChartArea area = options.area.value_or(kSeaChartArea);
    chart.area = area;
    const int longSide = std::clamp(options.longSide, 64, 8192);
    if (longSide != options.longSide)
        chart.warning = "chart size " + std::to_string(options.longSide) + " out of range, drew " +
                        std::to_string(longSide);
    const double spanX = area.maxX - area.minX, spanZ = area.maxZ - area.minZ;
    // The longer side of the area gets longSide pixels and the other follows in proportion: 100 by
    // 50 units at 200 pixels become 200 by 100. At least one pixel is kept for very narrow areas.
    const int height = spanZ >= spanX
                           ? longSide
                           : std::max(1, static_cast<int>(std::lround(longSide * spanZ / spanX)));
    const int width = spanZ >= spanX
                          ? std::max(1, static_cast<int>(std::lround(longSide * spanX / spanZ)))
                          : longSide;
    const Frame frame{area, width, height, spanX / width, spanZ / height};

    // Heights under every pixel centre.
    const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    // Kept for the whole chart because the slope at a pixel needs its neighbours above and below.
    std::vector<float> heights(w * h);
    for (std::size_t py = 0; py < h; ++py)
        grid.sampleRow(area.minX + 0.5 * frame.unitsPerPixelX, frame.unitsPerPixelX,
                       area.maxZ - (py + 0.5) * frame.unitsPerPixelZ, width, &heights[py * w]);

    Texture& tex = chart.texture;
    tex.name = "sea_chart";
    tex.width = width;
    tex.height = height;
    tex.rgba.resize(w * h * 4);
    CoverageLayer coast(width, height);
    CoverageLayer contours(width, height);
    for (std::size_t py = 0; py < h; ++py)
        for (std::size_t px = 0; px < w; ++px) {
            const std::size_t i = py * w + px;
            const double v = heights[i];
            // Height 0 counts as land, in agreement with HeightGrid::isSea.
            const Rgb colour = v < 0 ? waterColour(-v) : landColour(v);
            tex.rgba[i * 4 + 0] = static_cast<std::uint8_t>(colour.r * 255 + 0.5f);
            tex.rgba[i * 4 + 1] = static_cast<std::uint8_t>(colour.g * 255 + 0.5f);
            tex.rgba[i * 4 + 2] = static_cast<std::uint8_t>(colour.b * 255 + 0.5f);
            tex.rgba[i * 4 + 3] = 255;

            // At the chart's edge the missing neighbour is replaced by the pixel itself, and the
            // difference is then divided by 1 instead of 2, so the slope stays in metres per
            // pixel.
            const std::size_t left = px > 0 ? i - 1 : i, right = px + 1 < w ? i + 1 : i;
            const std::size_t up = py > 0 ? i - w : i, down = py + 1 < h ? i + w : i;
            const double gx = (heights[right] - heights[left]) / double(right - left == 2 ? 2 : 1);
            const double gy = (heights[down] - heights[up]) / double(down - up == 2 * w ? 2 : 1);
            const double gradient = std::sqrt(gx * gx + gy * gy);
            const int ix = static_cast<int>(px), iy = static_cast<int>(py);
            coast.add(ix, iy, lineCoverage(v, gradient, 1.3));
            // Depth lines at 10 and 20 m; adding the depth moves the level to zero, where
            // lineCoverage looks for it.
            if (v < 0) {
                contours.add(ix, iy, lineCoverage(v + 10, gradient, 0.8));
                contours.add(ix, iy, lineCoverage(v + 20, gradient, 0.8));
            }
        }
    contours.composite(tex.rgba, kContourInk);
    coast.composite(tex.rgba, kCoastInk);

    CoverageLayer& lines = coast;  // reused: the coast is already laid down
    // lines is the same object as coast, so this may only follow the coast's composite above.
    lines.clear();
    drawGraticule(frame, lines);
    if (!sheet) drawBorder(frame, lines);
    lines.composite(tex.rgba, kGraticuleInk);

    if (options.names) {
        ChartLettering letters;
        const std::string error = letters.load(options.fontPath);
        if (error.empty()) {
            drawLettering(frame, letters, options.language, tex.rgba, sheet);
        } else {
            // Joins the font's message to a size warning already there instead of replacing it.
            if (!chart.warning.empty()) chart.warning += "; ";
            chart.warning += error + " (chart drawn without names)";
        }
    }
    tex.version = 1;
    return chart;
}

// Must keep the same mapping as Frame::pixelOf, or marks placed on the chart would drift from the
// drawn coast. Whole numbers are pixel corners: (0, 0) is the north-western corner, and the first
// pixel's centre is (0.5, 0.5).
Vec2 chartPixelOf(const SeaChart& chart, double x, double z) {
    const ChartArea& a = chart.area;
    return {(x - a.minX) / (a.maxX - a.minX) * chart.texture.width,
            (a.maxZ - z) / (a.maxZ - a.minZ) * chart.texture.height};
}

// The inverse of chartPixelOf; pixels outside the image are not clamped and give positions outside
// the area.
Vec2 worldOfChartPixel(const SeaChart& chart, double px, double py) {
    const ChartArea& a = chart.area;
    return {a.minX + px / chart.texture.width * (a.maxX - a.minX),
            a.maxZ - py / chart.texture.height * (a.maxZ - a.minZ)};
}

}  // namespace tf::content
