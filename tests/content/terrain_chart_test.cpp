// The sea chart: the right size and way up, land and water in the right colours at real
// places, the graticule on the true meridians and parallels, and a usable chart even without
// its font or its terrain.
#include <gtest/gtest.h>

#include <cmath>

#include "content/terrain/projection.hpp"
#include "content/terrain/sea_chart.hpp"
#include "terrain_test_support.hpp"

namespace tf::content {
namespace {

// One RGBA pixel with channels from 0 to 255, widened to int for the sums and differences below.
struct Pixel {
    int r, g, b, a;
};

// Drops the fraction and clamps, so x = 700.5 reads column 700 and a point off the chart reads the
// nearest edge pixel.
Pixel pixelAt(const Texture& t, Vec2 p) {
    const int x = std::clamp(static_cast<int>(p.x), 0, t.width - 1);
    const int y = std::clamp(static_cast<int>(p.y), 0, t.height - 1);
    // Four bytes a pixel, stored row by row: pixel (2, 1) of a texture 100 wide starts at (100 +
    // 2) * 4 = 408.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) +
                           static_cast<std::size_t>(x)) *
                          4;
    return {t.rgba[i], t.rgba[i + 1], t.rgba[i + 2], t.rgba[i + 3]};
}

// Degrees become scene units first and then a position on this chart, so the tests depend on the
// same projection as the terrain.
Vec2 onChart(const SeaChart& chart, double lon, double lat) {
    const ScenePoint p = toScene({lon, lat});
    return chartPixelOf(chart, p.x, p.z);
}

// Red must lead blue by more than 40 and green by more than 20. (230, 215, 170) passes with leads
// of 60 and 45.
bool isBuff(const Pixel& p) {
    return p.r > p.b + 40 && p.g > p.b + 20;
}
// Water is the pale paper or the blue wash over the shallows.
bool isWater(const Pixel& p) {
    // Near-white paper may lean slightly to red: (240, 238, 225) sums to 703 and leads by 15, so
    // it counts as water. A pixel cannot be both water and buff, since buff needs a lead of more
    // than 40.
    return p.b >= p.r || (p.r + p.g + p.b > 690 && p.r - p.b < 20);
}
int brightness(const Pixel& p) {
    return p.r + p.g + p.b;
}

// The chart is built once for the suite and only read by its tests.
class SeaChartOfTheBaltic : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(testing::balticGrid().loaded());
        // Empty options mean the defaults, which the first test expects to give a chart 2048
        // pixels high.
        chart_ = new SeaChart(buildSeaChart(testing::balticGrid(), {}));
    }
    static void TearDownTestSuite() {
        // Frees the shared chart after the last test; the pointer is cleared so it cannot be
        // deleted twice.
        delete chart_;
        chart_ = nullptr;
    }
    static const SeaChart& chart() { return *chart_; }
    static SeaChart* chart_;
};
SeaChart* SeaChartOfTheBaltic::chart_ = nullptr;

TEST_F(SeaChartOfTheBaltic, CoversTheMapCameraAreaAtTheAskedSize) {
    const Texture& t = chart().texture;
    EXPECT_EQ(chart().warning, "");
    EXPECT_EQ(t.height, 2048);
    // The width follows the area's proportions: 2048 * 47100 / 49800 is about 1937. One pixel
    // either way allows for rounding.
    EXPECT_NEAR(t.width, 2048.0 * (23600 + 23500) / (25400 + 24400), 1);
    ASSERT_EQ(t.rgba.size(), std::size_t(t.width) * std::size_t(t.height) * 4);
    // Starts at the first alpha byte and steps over whole pixels, so the chart has to be opaque
    // throughout.
    for (std::size_t i = 3; i < t.rgba.size(); i += 4) ASSERT_EQ(t.rgba[i], 255);
    // The smallest x with the largest z is the north-west corner and must land on pixel (0, 0), so
    // z falls as y grows.
    const Vec2 corner = chartPixelOf(chart(), -23500, 25400);
    EXPECT_NEAR(corner.x, 0, 1e-9);
    EXPECT_NEAR(corner.y, 0, 1e-9);
    // The returned vector carries scene z in its y. Fractions are used so that a conversion that
    // rounds to whole pixels would fail.
    const Vec2 back = worldOfChartPixel(chart(), 700.5, 1300.25);
    const Vec2 again = chartPixelOf(chart(), back.x, back.y);
    EXPECT_NEAR(again.x, 700.5, 1e-9);
    EXPECT_NEAR(again.y, 1300.25, 1e-9);
}

TEST_F(SeaChartOfTheBaltic, LandIsBuffAndTheSeaPaleWithNorthAtTheTop) {
    const struct {
        const char* name;
        double lon, lat;
        bool land;
    } places[] = {
        {"Gotland", 18.5, 57.5, true},
        {"inland Sweden", 15.0, 62.0, true},
        {"inland Courland", 25.5, 56.8, true},
        {"the Bothnian Sea", 19.8, 62.3, false},
        {"the Baltic east of Gotland", 20.6, 57.3, false},
        {"the Gulf of Finland", 26.5, 59.95, false},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.name);
        const Pixel px = pixelAt(chart().texture, onChart(chart(), p.lon, p.lat));
        // Both predicates are checked, so a pixel that is neither buff nor water, such as dark
        // ink, fails whichever is expected.
        EXPECT_EQ(isBuff(px), p.land) << px.r << " " << px.g << " " << px.b;
        EXPECT_EQ(isWater(px), !p.land) << px.r << " " << px.g << " " << px.b;
    }
    // The more northerly place must have the smaller y.
    EXPECT_LT(onChart(chart(), 19.8, 62.3).y, onChart(chart(), 18.5, 57.5).y);
}

TEST_F(SeaChartOfTheBaltic, ShallowsAreBluerThanTheOpenSea) {
    // The open Baltic east of Gotland is paper white; off Gotland's east coast it shoals.
    const Pixel open = pixelAt(chart().texture, onChart(chart(), 20.6, 57.0));
    // A sum above 705 means the channels average more than 235 out of 255.
    EXPECT_GT(brightness(open), 3 * 235);
    bool foundShallows = false;
    const Vec2 gotland = onChart(chart(), 18.5, 57.5);
    // Walks east from the middle of the island, one pixel at a time, and stops at the first
    // shallow one. Sixty pixels are about 1460 scene units, so the coast has to come within that
    // distance.
    for (int dx = 0; dx < 60 && !foundShallows; ++dx) {
        const Pixel p = pixelAt(chart().texture, {gotland.x + dx, gotland.y});
        // Blue must lead red by more than 30, which keeps out plain paper as well as land.
        foundShallows = isWater(p) && p.b - p.r > 30;
    }
    EXPECT_TRUE(foundShallows);
}

TEST_F(SeaChartOfTheBaltic, TheGraticuleFollowsTheTrueMeridiansAndParallels) {
    // Where 20 E crosses 58 N, in the open Baltic, both lines are inked; a few pixels off
    // either line the paper shows.
    const Vec2 cross = onChart(chart(), 20, 58);
    // Moving 6 pixels on both axes leaves the meridian and the parallel together, so this sample
    // is bare paper.
    const int paper = brightness(pixelAt(chart().texture, {cross.x + 6, cross.y + 6}));
    EXPECT_LT(brightness(pixelAt(chart().texture, cross)), paper - 100);
    // Meridians converge to the north: 20 E runs slanted on the chart, and is inked all along.
    for (double lat : {56.5, 57.3, 58.6}) {
        // The three latitudes lie between whole degrees, so it is the meridian that darkens the
        // pixel and not a parallel crossing it.
        const Vec2 on = onChart(chart(), 20, lat);
        const Pixel line = pixelAt(chart().texture, on);
        const Pixel beside = pixelAt(chart().texture, {on.x + 5, on.y});
        EXPECT_LT(brightness(line), brightness(beside) - 60) << lat;
    }
    // A meridian drawn straight up and down would have the same x at both latitudes and fail here.
    EXPECT_GT(std::abs(onChart(chart(), 20, 56.5).x - onChart(chart(), 20, 58.6).x), 1.0);
}

TEST(SeaChart, TheNamesFollowTheLanguage) {
    SeaChartOptions english, russian;
    // A smaller chart is enough to show a difference and is quicker to draw.
    english.longSide = russian.longSide = 512;
    russian.language = 1;
    const SeaChart a = buildSeaChart(testing::balticGrid(), english);
    const SeaChart b = buildSeaChart(testing::balticGrid(), russian);
    // Equal sizes are asserted first, so the difference found next lies in the drawing and not in
    // the dimensions.
    ASSERT_EQ(a.texture.rgba.size(), b.texture.rgba.size());
    EXPECT_NE(a.texture.rgba, b.texture.rgba);
    SeaChartOptions unnamed = english;
    unnamed.names = false;
    EXPECT_NE(buildSeaChart(testing::balticGrid(), unnamed).texture.rgba, a.texture.rgba);
}

TEST(SeaChart, WithoutItsFontTheChartIsDrawnUnnamedAndSaysSo) {
    SeaChartOptions options;
    options.longSide = 256;
    options.fontPath = "/nonexistent/font.ttf";
    const SeaChart chart = buildSeaChart(testing::balticGrid(), options);
    EXPECT_NE(chart.warning.find("font"), std::string::npos) << chart.warning;
    // The font is put back and only the names are switched off. Equal pixels then show that a
    // missing font costs the lettering and nothing else.
    options.fontPath = kChartFontPath;
    options.names = false;
    EXPECT_EQ(chart.texture.rgba, buildSeaChart(testing::balticGrid(), options).texture.rgba);
}

TEST(SeaChart, WithoutTerrainTheChartIsAllSeaWithItsGraticule) {
    // This grid is never loaded, so it answers with its flat sea floor everywhere.
    const HeightGrid flat;
    SeaChartOptions options;
    options.longSide = 512;
    const SeaChart chart = buildSeaChart(flat, options);
    ASSERT_EQ(chart.texture.height, 512);
    int buff = 0, inked = 0;
    // Leaves out a margin of 20 pixels on each side, so what is drawn along the chart's border is
    // not counted.
    for (int y = 20; y < chart.texture.height - 20; ++y)
        for (int x = 20; x < chart.texture.width - 20; ++x) {
            const Pixel p = pixelAt(chart.texture, {x + 0.5, y + 0.5});
            // Each test adds 0 or 1. The brightness limit keeps dark ink with a warm tint out of
            // the count of land.
            buff += isBuff(p) && brightness(p) > 450;
            inked += brightness(p) < 600;
        }
    // The area counted is about 209,000 pixels, so 200 is roughly one in a thousand.
    EXPECT_LT(buff, 200);  // only lettering and the degree figures
    EXPECT_GT(inked, 1000);
}

TEST(SeaChart, OddSizesAreClampedAndReported) {
    SeaChartOptions options;
    options.longSide = 3;
    options.names = false;
    const SeaChart chart = buildSeaChart(HeightGrid{}, options);
    // The asked size of 3 is raised to 64, and the caller learns of it through the warning.
    EXPECT_EQ(chart.texture.height, 64);
    EXPECT_NE(chart.warning, "");
}

}  // namespace
}  // namespace tf::content
