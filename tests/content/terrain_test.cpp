// The sea terrain's foundations: the map projection, the asset's parameter file, the loader
// and its failures, and the fine noise added at load.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "content/terrain/height_grid.hpp"
#include "content/terrain/projection.hpp"
#include "content/terrain/terrain_asset.hpp"
#include "content/terrain/terrain_noise.hpp"
#include "terrain_test_support.hpp"

namespace tf::content {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

// ---------------------------------------------------------------------------------------------
// Projection

TEST(ConicProjection, SceneOriginIsTheFittedPoint) {
    const GeoPoint origin = toGeo({0, 0});
    // The tolerance is half a unit in the fourth decimal, the precision to which the expected
    // values are given.
    EXPECT_NEAR(origin.lonDeg, 17.9258, 5e-5);
    EXPECT_NEAR(origin.latDeg, 59.7543, 5e-5);
}

TEST(ConicProjection, PlacesLieWhereTheCoastlineFitPutThem) {
    struct Place {
        const char* name;
        GeoPoint geo;
        ScenePoint scene;  // as measured when the projection was fitted
        double tolerance;
    };
    const Place places[] = {
        {"Kronstadt", {29.767, 59.983}, {23511, 1758}, 15},
        {"St Petersburg", {30.316, 59.939}, {24596, 1699}, 25},
        {"Wladyslawowo", {18.30, 54.79}, {150, -19432}, 5},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        const ScenePoint s = toScene(p.geo);
        // Tolerances are in scene units. At about 35.7 units to the kilometre near 60 N, 15 units
        // are some 420 m.
        EXPECT_NEAR(s.x, p.scene.x, p.tolerance);
        EXPECT_NEAR(s.z, p.scene.z, p.tolerance);
    }
}

TEST(ConicProjection, RoundTripsOverTheWholeMap) {
    for (double lon = 2.5; lon <= 32; lon += 1.5)
        for (double lat = 52.5; lat <= 66.5; lat += 0.7) {
            // Tests the way from degrees to scene and back; the second pair of loops starts from
            // scene units, so each function is checked as the inverse of the other.
            const GeoPoint back = toGeo(toScene({lon, lat}));
            ASSERT_NEAR(back.lonDeg, lon, 1e-9) << lat;
            ASSERT_NEAR(back.latDeg, lat, 1e-9) << lon;
        }
    // Goes beyond the chart's area on all sides, so the inverse also has to hold at the outer edge
    // of the terrain.
    for (double x = -25500; x <= 24500; x += 2500)
        for (double z = -25500; z <= 26500; z += 2600) {
            const ScenePoint back = toScene(toGeo({x, z}));
            ASSERT_NEAR(back.x, x, 1e-6);
            ASSERT_NEAR(back.z, z, 1e-6);
        }
}

TEST(ConicProjection, ScaleIsTheSameAlongBothAxesAndMatchesGroundDistance) {
    const struct { double lat, unitsPerKm; } expected[] = {{54, 34.7}, {60, 35.7}, {65.5, 37.2}};
    // Length of one degree along a meridian on a sphere of radius 6371 km, about 111.19 km.
    constexpr double kKmPerDegree = 6371.0 * 3.14159265358979323846 / 180;
    for (const auto& e : expected) {
        SCOPED_TRACE(e.lat);
        EXPECT_NEAR(unitsPerKm(e.lat), e.unitsPerKm, 0.06);
        const double lon = 20;
        const ScenePoint a = toScene({lon, e.lat});
        // A point 1 km further north, so its distance from a in the scene is the local scale
        // itself.
        const ScenePoint north = toScene({lon, e.lat + 1 / kKmPerDegree});
        const ScenePoint east =
            toScene({lon + 1 / (kKmPerDegree * std::cos(e.lat * 3.14159265358979 / 180)), e.lat});
        // The full distance is taken because north does not run exactly along z away from the
        // central meridian.
        EXPECT_NEAR(std::hypot(north.x - a.x, north.z - a.z), unitsPerKm(e.lat), 0.01);
        EXPECT_NEAR(std::hypot(east.x - a.x, east.z - a.z), unitsPerKm(e.lat), 0.01);
    }
}

TEST(ConicProjection, NorthIsTowardLargerZAndEastTowardLargerX) {
    const ScenePoint gotland = toScene({18.5, 57.5});
    EXPECT_GT(toScene({18.5, 60}).z, gotland.z);
    EXPECT_GT(toScene({21, 57.5}).x, gotland.x);
}

// ---------------------------------------------------------------------------------------------
// The parameter file

TerrainAssetInfo sampleInfo() {
    // The values differ from one another, so two fields mixed up in writing or reading would show.
    // imageFile keeps its default.
    TerrainAssetInfo info;
    // The first hex digit is 0, so the writer has to keep leading zeros if the checksum is to have
    // its full length.
    info.imageHash = 0x0123456789abcdefull;
    info.originX = -25500.5;
    info.originZ = 17.25;
    info.cellSize = 25;
    info.columns = 2001;
    info.rows = 2081;
    info.heightOffset = -100;
    info.heightScale = 0.05;
    info.source = "test data";
    return info;
}

TEST(TerrainAssetInfo, ReadsBackWhatWasWritten) {
    const TerrainAssetInfo info = sampleInfo();
    TerrainAssetInfo back;
    // An empty string means success; anything else is the error message.
    ASSERT_EQ(parseTerrainInfo(formatTerrainInfo(info), back), "");
    EXPECT_EQ(back.imageFile, info.imageFile);
    EXPECT_EQ(back.imageHash, info.imageHash);
    EXPECT_EQ(back.originX, info.originX);
    EXPECT_EQ(back.originZ, info.originZ);
    EXPECT_EQ(back.cellSize, info.cellSize);
    EXPECT_EQ(back.columns, info.columns);
    EXPECT_EQ(back.rows, info.rows);
    EXPECT_EQ(back.heightOffset, info.heightOffset);
    // Compared exactly: 0.05 has no exact binary form, so the file must carry enough digits to
    // give back the same double.
    EXPECT_EQ(back.heightScale, info.heightScale);
    EXPECT_EQ(back.source, info.source);
}

std::string replaceLine(std::string text, const std::string& key, const std::string& line) {
    // The newline in front and the space behind make the match a whole key at the start of a line,
    // so \"image\" does not find \"image_fnv1a64\". The key must be present, and not on the first
    // line.
    const auto at = text.find("\n" + key + " ");
    const auto end = text.find('\n', at + 1);
    // Replaces only the text between the two newlines. In \"a\\nrows 5\\nb\" at is 1 and end is 8,
    // so 6 characters from position 2 are replaced.
    return text.replace(at + 1, end - at - 1, line);
}

TEST(TerrainAssetInfo, NamesWhatIsWrongWithADamagedFile) {
    const std::string good = formatTerrainInfo(sampleInfo());
    const struct {
        const char* what;
        // Takes its own copy of the good text, so each case starts from an undamaged file and has
        // one fault.
        std::function<std::string(std::string)> damage;
        const char* mentioned;
    } cases[] = {
        {"a key missing", [](std::string t) { return replaceLine(t, "rows", "# rows gone"); },
         "rows"},
        {"a word for a number",
         [](std::string t) { return replaceLine(t, "cell_size", "cell_size abc"); }, "cell_size"},
        {"a number with junk after it",
         [](std::string t) { return replaceLine(t, "columns", "columns 20x"); }, "columns"},
        {"another format", [](std::string t) { return replaceLine(t, "format", "format 2"); },
         "format"},
        {"a one-node grid", [](std::string t) { return replaceLine(t, "columns", "columns 1"); },
         "implausible"},
        {"a zero cell", [](std::string t) { return replaceLine(t, "cell_size", "cell_size 0"); },
         "positive"},
        {"an image elsewhere",
         [](std::string t) { return replaceLine(t, "image", "image ../x.png"); },
         "plain file name"},
        {"a short checksum",
         [](std::string t) { return replaceLine(t, "image_fnv1a64", "image_fnv1a64 12ab"); },
         "image_fnv1a64"},
        {"another projection",
         [](std::string t) { return replaceLine(t, "projection_n", "projection_n 0.7"); },
         "projection"},
        {"a line without a value", [](std::string t) { return t + "garbage\n"; }, "line"},
        {"nothing at all", [](std::string) { return std::string(); }, "missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TerrainAssetInfo info = sampleInfo();
        info.columns = 7;  // must stay untouched by a failed parse
        const std::string error = parseTerrainInfo(c.damage(good), info);
        // The message must name the key or the trouble, so that whoever mends the file knows where
        // to look.
        EXPECT_NE(error.find(c.mentioned), std::string::npos) << error;
        EXPECT_EQ(info.columns, 7);
    }
}

// ---------------------------------------------------------------------------------------------
// Loading, with small hand-made grids

class HeightGridFiles : public ::testing::Test {
  protected:
    // A 4 x 3 grid: metres = -100 + value * 0.05, cells of 10 units from (1000, 2000).
    static TerrainAssetInfo tinyInfo() {
        // The image file name is left at its default.
        TerrainAssetInfo info;
        info.originX = 1000;
        info.originZ = 2000;
        info.cellSize = 10;
        info.columns = 4;
        info.rows = 3;
        info.heightOffset = -100;
        info.heightScale = 0.05;
        return info;
    }
    // Image rows top (north) to bottom: 50 m, 0 m... the rows differ so a flip shows.
    static std::vector<std::uint16_t> tinyValues() {
        // The rows are listed as the PNG stores them, so the first one here ends up as the grid's
        // last.
        return {3000, 3200, 3400, 3600,  // north row: 50, 60, 70, 80 m
                2000, 2000, 2000, 2000,  // 0 m
                1000, 800,  600,  400};  // south row: -50, -60, -70, -80 m
    }
    // Googletest makes a new fixture for each test, so each gets a folder of its own.
    ScratchFolder folder;
};

TEST_F(HeightGridFiles, ImageRowsRunFromNorthToSouth) {
    testing::writeGridFiles(folder.path(), testing::grey16Png(4, 3, tinyValues()), tinyInfo());
    HeightGrid grid;
    ASSERT_EQ(grid.load(folder.path().string()), "");
    ASSERT_TRUE(grid.loaded());
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        // Row 2 is the northern one, since rows count toward larger z. The expected value repeats
        // the load: the stored height, 80 m in column 3, roughened with that node's noise.
        EXPECT_NEAR(grid.nodeHeight(c, 2), roughen(50 + 10 * c, terrainNoise(c, 2)), 1e-4);
        EXPECT_NEAR(grid.nodeHeight(c, 0), roughen(-50 - 10 * c, terrainNoise(c, 0)), 1e-4);
        EXPECT_EQ(grid.nodeHeight(c, 1), 0);  // sea level takes no noise
    }
    EXPECT_EQ(grid.bounds().minX, 1000);
    // Four nodes span three cells, so the eastern bound is 1000 + 3 * 10; three rows give 2000 + 2
    // * 10.
    EXPECT_EQ(grid.bounds().maxX, 1030);
    EXPECT_EQ(grid.bounds().minZ, 2000);
    EXPECT_EQ(grid.bounds().maxZ, 2020);
}

TEST_F(HeightGridFiles, InterpolatesBetweenNodesAndHoldsTheEdgeOutside) {
    testing::writeGridFiles(folder.path(), testing::grey16Png(4, 3, tinyValues()), tinyInfo());
    HeightGrid grid;
    ASSERT_EQ(grid.load(folder.path().string()), "");
    // On a node the interpolation must give back the node's own height, the last row and column
    // included.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(grid.heightAt(grid.nodeX(c), grid.nodeZ(r)), grid.nodeHeight(c, r), 1e-9);
    // Halfway along a cell edge: the mean of its two nodes; a cell's centre: of its four.
    EXPECT_NEAR(grid.heightAt(1015, 2000), (grid.nodeHeight(1, 0) + grid.nodeHeight(2, 0)) / 2,
                1e-9);
    // x = 1005 lies halfway between columns 0 and 1, and z = 2015 halfway between rows 1 and 2.
    EXPECT_NEAR(grid.heightAt(1005, 2015),
                (grid.nodeHeight(0, 1) + grid.nodeHeight(1, 1) + grid.nodeHeight(0, 2) +
                 grid.nodeHeight(1, 2)) /
                    4,
                1e-9);
    // Outside the grid each coordinate is clamped by itself: x = 900 becomes 1000 while z stays on
    // row 2. Below, (5000, 1000) ends at node (3, 0).
    EXPECT_NEAR(grid.heightAt(900, 2020), grid.nodeHeight(0, 2), 1e-9);
    EXPECT_NEAR(grid.heightAt(5000, 1000), grid.nodeHeight(3, 0), 1e-9);
    // Same x at both ends of the grid: about -80 m in the south and 80 m in the north, so a
    // flipped image fails here.
    EXPECT_TRUE(grid.isSea(1030, 2000));
    EXPECT_FALSE(grid.isSea(1030, 2020));
}

TEST_F(HeightGridFiles, RowSamplingAgreesWithPointSampling) {
    testing::writeGridFiles(folder.path(), testing::grey16Png(4, 3, tinyValues()), tinyInfo());
    HeightGrid grid;
    ASSERT_EQ(grid.load(folder.path().string()), "");
    // The values of z lie south of the grid, on its first row, inside a cell, on its last row and
    // north of it.
    for (double z : {1990.0, 2000.0, 2003.7, 2012.5, 2020.0, 2031.0}) {
        float row[9];
        // Nine samples from 995 in steps of 4.5 end at 1031, so the row starts and ends outside
        // the grid's 1000 to 1030 and the held edges are tested too.
        grid.sampleRow(995, 4.5, z, 9, row);
        for (int i = 0; i < 9; ++i) EXPECT_NEAR(row[i], grid.heightAt(995 + 4.5 * i, z), 1e-4) << z;
    }
}

TEST_F(HeightGridFiles, MissingFilesLeaveAFlatSeaAndSaySo) {
    HeightGrid grid;
    const std::string error = grid.load((folder.path() / "nowhere").string());
    // The parameter file is read before the image, so in an empty place it is the one reported.
    EXPECT_NE(error.find(kTerrainInfoFile), std::string::npos) << error;
    EXPECT_FALSE(grid.loaded());
    EXPECT_EQ(grid.heightAt(0, 0), HeightGrid::kFlatSeaFloor);
    EXPECT_EQ(grid.heightAt(23071.43, 1776.689), HeightGrid::kFlatSeaFloor);
    EXPECT_TRUE(grid.isSea(0, 0));
    // Colliders still get a sea floor to stand on.
    const HeightTile tile = grid.tileAround(100, 100, 50);
    ASSERT_GT(tile.field.columns, 1);
    for (float h : tile.field.heights) EXPECT_EQ(h, HeightGrid::kFlatSeaFloor);
}

TEST_F(HeightGridFiles, RefusesDamagedOrMismatchedImages) {
    const std::vector<std::uint8_t> good = testing::grey16Png(4, 3, tinyValues());
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* mentioned;
    } cases[] = {
        {"image missing",
         [&](const fs::path& dir) {
             testing::writeGridFiles(dir, good, tinyInfo());
             // Both files are written first and then the image is removed, so the parameters are
             // good and only the image can be at fault.
             fs::remove(dir / kTerrainImageFile);
         },
         kTerrainImageFile},
        {"a byte changed after the checksum was taken",
         [&](const fs::path& dir) {
             testing::writeGridFiles(dir, good, tinyInfo());
             std::vector<std::uint8_t> damaged = good;
             // Flips a single bit in the middle and rewrites the image alone; the parameter file
             // keeps the checksum of the good bytes.
             damaged[damaged.size() / 2] ^= 0x40;
             testing::writeBytes(dir / kTerrainImageFile, damaged);
         },
         "damaged"},
        {"cut short, checksum to match",
         [&](const fs::path& dir) {
             // Here the checksum is taken from the shortened bytes and agrees with them, so the
             // fault has to be found when the image is decoded.
             std::vector<std::uint8_t> cut(good.begin(), good.begin() + 60);
             testing::writeGridFiles(dir, cut, tinyInfo());
         },
         kTerrainImageFile},
        {"eight bits a pixel",
         [&](const fs::path& dir) {
             // The size is right and only the bit depth is wrong.
             testing::writeGridFiles(dir, testing::grey8Png(4, 3, std::vector<std::uint8_t>(12, 9)),
                                     tinyInfo());
         },
         "16-bit greyscale"},
        {"not the size the parameters say",
         [&](const fs::path& dir) {
             TerrainAssetInfo info = tinyInfo();
             // The parameters ask for 5 columns while the image has 4. The message must give the
             // image's real size.
             info.columns = 5;
             testing::writeGridFiles(dir, good, info);
         },
         "4 x 3"},
        {"not a PNG at all",
         [&](const fs::path& dir) {
             testing::writeGridFiles(dir, std::vector<std::uint8_t>(300, 7), tinyInfo());
         },
         "16-bit greyscale"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own folder, so files left by one cannot make the next succeed or fail.
        const fs::path dir = folder.path() / c.what;
        fs::create_directories(dir);
        c.make(dir);
        HeightGrid grid;
        const std::string error = grid.load(dir.string());
        EXPECT_NE(error.find(c.mentioned), std::string::npos) << error;
        EXPECT_FALSE(grid.loaded());
        // A refused load must leave the flat sea floor and not part of the image's heights.
        EXPECT_EQ(grid.heightAt(1010, 2010), HeightGrid::kFlatSeaFloor);
    }
}

TEST_F(HeightGridFiles, AFailedReloadDropsTheOldTerrain) {
    testing::writeGridFiles(folder.path(), testing::grey16Png(4, 3, tinyValues()), tinyInfo());
    HeightGrid grid;
    ASSERT_EQ(grid.load(folder.path().string()), "");
    // The parameter file stays, so the second load gets past it and fails at the image.
    fs::remove(folder.path() / kTerrainImageFile);
    EXPECT_NE(grid.load(folder.path().string()), "");
    EXPECT_FALSE(grid.loaded());
    // This corner stood at about 80 m after the first load, so the flat floor shows that none of
    // the old heights were kept.
    EXPECT_EQ(grid.heightAt(1030, 2020), HeightGrid::kFlatSeaFloor);
}

// ---------------------------------------------------------------------------------------------
// Noise

TEST(TerrainNoise, TheFieldMatchesTheNodeByNodeNoise) {
    // The two sizes differ, so a field filled with rows and columns swapped would not match.
    const int columns = 53, rows = 41;
    const std::vector<float> field = terrainNoiseField(columns, rows);
    ASSERT_EQ(field.size(), std::size_t(columns * rows));
    // Each starts at the far end of the range, so the first sample replaces both.
    double lowest = 1, highest = -1;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const double n = terrainNoise(c, r);
            ASSERT_NEAR(field[static_cast<std::size_t>(r * columns + c)], n, 1e-6) << c << "," << r;
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
        }
    EXPECT_GE(lowest, -1);
    EXPECT_LE(highest, 1);
    EXPECT_LT(lowest, -0.3);  // it is noise, not a constant
    EXPECT_GT(highest, 0.3);
    // The third argument must change the noise at the same node.
    EXPECT_NE(terrainNoise(10, 10, 1), terrainNoise(10, 10, 2));
}

TEST(TerrainNoise, IsSmoothFromNodeToNode) {
    double largestStep = 0;
    for (int r = 0; r < 60; ++r)
        for (int c = 0; c < 60; ++c)
            largestStep =
                std::max({largestStep, std::abs(terrainNoise(c + 1, r) - terrainNoise(c, r)),
                          std::abs(terrainNoise(c, r + 1) - terrainNoise(c, r))});
    // The noise runs from -1 to 1, so a step of 2 would be possible if neighbours were unrelated.
    EXPECT_LT(largestStep, 0.8);
}

TEST(TerrainNoise, NeverMovesTheShoreOrFillsTheHarbour) {
    // The heights crowd round 0, with -0.05 and 0.01 closest to it, where noise could most easily
    // turn sea into land or land into sea.
    for (double h : {-100.0, -24.0, -18.5, -2.0, -0.05, 0.01, 0.5, 1.0, 45.0, 150.0})
        for (double n : {-1.0, -0.5, 0.0, 0.5, 1.0}) {
            SCOPED_TRACE(::testing::Message() << h << " " << n);
            const double rough = roughen(h, n);
            // Land must stay land and sea stay sea at both extremes of the noise.
            EXPECT_EQ(rough < 0, h < 0);
            EXPECT_LE(std::abs(rough - h), 8.0);
        }
    // The harbour is cut to 24 m so that it stays deeper than periscope depth (18 m).
    EXPECT_LT(roughen(-24, 1), -18);
}

}  // namespace
}  // namespace tf::content
