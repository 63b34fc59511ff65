// The committed Baltic terrain against what the game needs of it: real places on the right
// side of the shore, every convoy leg sailable with room to either side, the home harbour deep
// enough to dive in, the straits open, and colliders cut from it that agree with it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <queue>
#include <vector>

#include "content/terrain/height_grid.hpp"
#include "content/terrain/projection.hpp"
#include "convoy/convoy_routes.hpp"
#include "terrain_test_support.hpp"

namespace tf::content {
namespace {

using Xz = convoy::RoutePoint;

// The fixtures for places, routes and harbour share one grid, so the tests only read it and can
// run in any order.
class BalticTerrain : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { (void)testing::balticGrid(); }
    // A fatal failure here makes googletest skip the test body. Without it an unloaded grid would
    // answer with its flat sea floor everywhere, and the depth checks would pass or fail for the
    // wrong reason.
    void SetUp() override {
        ASSERT_TRUE(grid().loaded())
            << "the committed terrain in " << testing::balticDirectory() << " did not load";
    }
    static const HeightGrid& grid() { return testing::balticGrid(); }
};

// The convoy routes as the convoys sail them (x, z): the game's own table.
const auto& kRoutes = convoy::kConvoyRoutes;

// The harbour launches' circuit: 1 to 9, then from 9 back to 1; 0 is only a start.
const std::array<Xz, 10> kLaunchCircuit = {{{23135, 1772},
                                            {23119, 1790},
                                            {23090, 1855},
                                            {23109, 1917},
                                            {23163, 2009},
                                            {23112, 2143},
                                            {23191, 2217},
                                            {23265, 2066},
                                            {23187, 1978},
                                            {23143, 1912}}};

// Start of both flood fills from the harbour and centre of the collision tile below. It must stay
// in water deeper than 18 m, or the periscope-depth fill never begins.
constexpr Xz kBerth{23071.43, 1776.689};
// The harbour rectangle in scene units. Stepped every 10 units it gives 36 by 46 samples, and the
// berth lies inside it.
constexpr double kHarbourMinX = 22875, kHarbourMaxX = 23230, kHarbourMinZ = 1646,
                 kHarbourMaxZ = 2100;

// Takes degrees with longitude first and returns scene units, so places can be written as they are
// read off a map.
Xz scene(double lon, double lat) {
    const ScenePoint p = toScene({lon, lat});
    return {p.x, p.z};
}

// Walks from a to b every 10 units, checking the depth under the line and that there is
// water for `clearance` units to either side. Returns the first fault, or an empty string.
std::string sailable(const HeightGrid& grid, Xz a, Xz b, double minDepth, double clearance) {
    // The two points must differ, since the direction below divides by this length.
    const double length = std::hypot(b.x - a.x, b.z - a.z);
    // (ux, uz) is the unit vector along the leg. Turned a quarter, it becomes (-uz, ux), which the
    // side probes use.
    const double ux = (b.x - a.x) / length, uz = (b.z - a.z) / length;
    // Rounding up keeps the spacing at 10 units or less: a leg of 25 units gets 3 steps of about
    // 8.3.
    const int steps = static_cast<int>(std::ceil(length / 10));
    // Both ends are included, so a leg with 3 steps is sampled at 4 points and each turning point
    // is checked by the two legs that meet there.
    for (int s = 0; s <= steps; ++s) {
        const double x = a.x + (b.x - a.x) * s / steps, z = a.z + (b.z - a.z) * s / steps;
        const double h = grid.heightAt(x, z);
        // Heights are negative under water. With minDepth 10 a height of -9.5 is a fault, while
        // exactly -10 still passes.
        if (h > -minDepth)
            return "only " + std::to_string(-h) + " m deep at (" + std::to_string(x) + ", " +
                   std::to_string(z) + ")";
        // A clearance of 150 gives 15 offsets on each side, so 30 probes for each sample on the
        // line. These must be sea but need not be minDepth deep.
        for (double off = 10; off <= clearance; off += 10)
            for (int side : {-1, 1}) {
                // Steps off along the perpendicular (-uz, ux). For a leg running due east, (1, 0),
                // side 1 probes toward larger z and side -1 toward smaller z.
                const double sx = x - uz * off * side, sz = z + ux * off * side;
                if (!grid.isSea(sx, sz))
                    return "land " + std::to_string(off) + " units off the line at (" +
                           std::to_string(sx) + ", " + std::to_string(sz) + ")";
            }
    }
    return {};
}

// Grid nodes reachable from `from` through water deeper than `minDepth`, 4-connected, within
// the rectangle [lo, hi].
class Waterways {
  public:
    // The constructor runs the whole flood fill; reaches() only looks up its result. lo must not
    // exceed hi on either axis, because the window's width and height are taken as hi minus lo.
    Waterways(const HeightGrid& grid, Xz from, double minDepth, Xz lo, Xz hi) : grid_(grid) {
        // The first column and row must be set before the sizes and before deep() and index() are
        // used, since all of them count from this corner.
        c0_ = column(lo.x);
        r0_ = row(lo.z);
        // Both edge nodes belong to the window, hence the 1. With cells of 25 units, x from 18000
        // to 23600 is 224 cells and so 225 columns.
        w_ = column(hi.x) - c0_ + 1;
        h_ = row(hi.z) - r0_ + 1;
        reached_.assign(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_), false);
        // Takes window coordinates and adds the corner back to read the grid. The comparison is
        // strict, so a node at exactly -minDepth blocks the way.
        auto deep = [&](int c, int r) { return grid.nodeHeight(c0_ + c, r0_ + r) < -minDepth; };
        std::queue<std::pair<int, int>> open;
        const int sc = column(from.x) - c0_, sr = row(from.z) - r0_;
        // column() and row() clamp to the grid but not to the window, so the start is checked
        // here. A start outside or in shallow water leaves nothing reached, and reaches() then
        // answers false for any point.
        if (sc < 0 || sr < 0 || sc >= w_ || sr >= h_ || !deep(sc, sr)) return;
        // Nodes are marked when they are queued, not when they are taken out, so no node enters
        // the queue twice.
        reached_[index(sc, sr)] = true;
        open.push({sc, sr});
        while (!open.empty()) {
            const auto [c, r] = open.front();
            open.pop();
            // Only the four edge neighbours count. Two pools that touch at a corner stay separate,
            // so a strait must be open along the grid's lines.
            for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nc = c + dc, nr = r + dr;
                // The bounds tests come before the lookup, so reached_ is never indexed outside
                // the window.
                if (nc < 0 || nr < 0 || nc >= w_ || nr >= h_ || reached_[index(nc, nr)]) continue;
                if (!deep(nc, nr)) continue;
                reached_[index(nc, nr)] = true;
                open.push({nc, nr});
            }
        }
    }
    // Whether any node within `radius` of p was reached.
    bool reaches(Xz p, double radius = 40) const {
        // The division truncates. With 25-unit cells a radius of 40 gives 1 step, a square of 3 by
        // 3 nodes round the nearest one; a radius of 0 looks at that node alone.
        const int steps = static_cast<int>(radius / grid_.cellSize());
        for (int dr = -steps; dr <= steps; ++dr)
            for (int dc = -steps; dc <= steps; ++dc) {
                const int c = column(p.x) - c0_ + dc, r = row(p.z) - r0_ + dr;
                // Nodes of the square that fall outside the window are passed over, so a point
                // near its border is judged by the nodes that remain.
                if (c >= 0 && r >= 0 && c < w_ && r < h_ && reached_[index(c, r)]) return true;
            }
        return false;
    }

  private:
    int column(double x) const {
        // Snaps to the nearest column and clamps to the grid. With 25-unit cells a point 37 units
        // east of the first node is 1.48 cells along and gets column 1; a point west of the grid
        // gets column 0.
        return std::clamp(static_cast<int>(std::lround((x - grid_.nodeX(0)) / grid_.cellSize())), 0,
                          grid_.columns() - 1);
    }
    int row(double z) const {
        return std::clamp(static_cast<int>(std::lround((z - grid_.nodeZ(0)) / grid_.cellSize())), 0,
                          grid_.rows() - 1);
    }
    // Rows follow one another, each w_ nodes long. The arguments are window coordinates and must
    // already have passed the bounds check.
    std::size_t index(int c, int r) const {
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(w_) +
               static_cast<std::size_t>(c);
    }
    // Held by reference, so the grid must outlive this object.
    const HeightGrid& grid_;
    // c0_ and r0_ are the window's first column and row in the grid; w_ and h_ count its nodes.
    int c0_ = 0, r0_ = 0, w_ = 0, h_ = 0;
    // One flag for each node of the window, set only by the constructor.
    std::vector<bool> reached_;
};

TEST_F(BalticTerrain, CoversTheMapAndTheWesternLossLine) {
    const GridBounds b = grid().bounds();
    // The western limit lies 1350 units beyond the chart's edge at x = -23500; the other three
    // limits match the area the chart covers.
    EXPECT_LE(b.minX, -24850);
    EXPECT_GE(b.maxX, 23600);
    EXPECT_LE(b.minZ, -24400);
    EXPECT_GE(b.maxZ, 25400);
}

TEST_F(BalticTerrain, RealPlacesAreLandOrSea) {
    enum class Is { Land, Sea, Lake };
    const struct {
        const char* name;
        Xz at;
        Is is;
        double atLeast;  // metres of height (land) or depth (sea)
    } places[] = {
        {"Gotland's interior", scene(18.5, 57.5), Is::Land, 5},
        {"Bornholm", scene(14.9, 55.12), Is::Land, 5},
        {"Oland", scene(16.6, 56.75), Is::Land, 2},
        {"Saaremaa", scene(22.5, 58.4), Is::Land, 3},
        {"the Gulf of Riga", scene(23.6, 57.6), Is::Sea, 20},
        {"the Kattegat", scene(11.4, 56.8), Is::Sea, 10},
        {"Stockholm's northern outskirts", scene(17.95, 59.40), Is::Land, 3},
        {"inland Courland", scene(25.5, 56.8), Is::Land, 20},
        {"the Norwegian mountains", scene(8.5, 61.0), Is::Land, 60},
        {"Kotlin island, east of the harbour", {23400, 1830}, Is::Land, 0.5},
        {"the middle of the Bothnian Sea", scene(19.8, 62.0), Is::Sea, 40},
        {"the Bothnian Bay", scene(22.9, 64.0), Is::Sea, 40},
        {"the middle of the Gulf of Finland", scene(25.5, 59.8), Is::Sea, 40},
        {"between Gotland and Courland", scene(20.0, 57.0), Is::Sea, 40},
        {"the home berth", kBerth, Is::Sea, 18},
        {"the Sound off Helsingor", scene(12.65, 56.04), Is::Sea, 5},
        {"the channel cut through the Hel peninsula's base", scene(18.30, 54.79), Is::Sea, 10},
        {"lake Vanern", scene(13.5, 58.9), Is::Lake, 0},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.name);
        // Interpolated between nodes, so a place need not fall on one.
        const double h = grid().heightAt(p.at.x, p.at.z);
        switch (p.is) {
            case Is::Land:
                EXPECT_FALSE(grid().isSea(p.at.x, p.at.z));
                EXPECT_GE(h, p.atLeast);
                break;
            case Is::Sea:
                EXPECT_TRUE(grid().isSea(p.at.x, p.at.z));
                // For the berth, at least 18 m deep means a height of -18 or lower.
                EXPECT_LE(h, -p.atLeast);
                break;
            case Is::Lake:  // lakes lie a little under the sea plane, flat
                // Only the range is checked for a lake: its surface must be below 0 and above -4.
                // Its atLeast is not read.
                EXPECT_LT(h, 0);
                EXPECT_GT(h, -4);
                break;
        }
    }
}

TEST_F(BalticTerrain, OpenSeaIsAsDeepAsTheBoatsNeedAndTheLandRises) {
    const auto& g = grid();
    std::vector<double> sea;
    double highest = 0;
    // Every seventh row and column is sampled, about one node in 49, which is plenty for a median
    // and far quicker than all of them.
    for (int r = 0; r < g.rows(); r += 7)
        for (int c = 0; c < g.columns(); c += 7) {
            const double h = g.nodeHeight(c, r);
            // Lakes lie under 0 too, so those samples are counted here with the sea.
            if (h < 0) sea.push_back(-h);
            highest = std::max(highest, h);
        }
    // Sorting serves two checks: the middle element is the median and the last one the greatest
    // sampled depth.
    std::sort(sea.begin(), sea.end());
    const double median = sea[sea.size() / 2];
    // The median must fall between 50 and 62 m and no sample may reach 64 m, so the basin is
    // mostly deep with a nearly level floor.
    EXPECT_GT(median, 50);
    EXPECT_LT(median, 62);
    EXPECT_LT(sea.back(), 64);
    EXPECT_GT(highest, 60);
}

// Joins the terrain fixture with an integer parameter, so each route is a test of its own and a
// fault in one does not hide the others.
class ConvoyRoute : public BalticTerrain, public ::testing::WithParamInterface<int> {};

// Every leg a convoy can sail: point to point, the closing leg back to point 0, and the short
// cut from point 9 to point 1 the convoys take on every round.
TEST_P(ConvoyRoute, EveryLegHasDeepWaterAndClearWaterToEitherSide) {
    // The parameter counts routes from 0, while test names and messages count from 1.
    const auto& route = kRoutes[static_cast<std::size_t>(GetParam())];
    std::vector<std::pair<int, int>> legs;
    // The modulo closes the ring: i = 10 gives the leg 10-0. With the short cut added below, each
    // route has 12 legs.
    for (int i = 0; i < 11; ++i) legs.push_back({i, (i + 1) % 11});
    legs.push_back({9, 1});
    for (const auto& [from, to] : legs) {
        // Asks for 10 m of water under the line and sea for 150 units to either side. A faultless
        // leg returns an empty string, so a failure prints the place and the reason.
        const std::string fault = sailable(grid(), route[static_cast<std::size_t>(from)],
                                           route[static_cast<std::size_t>(to)], 10, 150);
        EXPECT_EQ(fault, "") << "route " << GetParam() + 1 << " leg " << from << "-" << to;
    }
}

// Range leaves out its end, so the parameter runs from 0 to 12 and the tests are named Route1 to
// Route13.
INSTANTIATE_TEST_SUITE_P(AllThirteen, ConvoyRoute, ::testing::Range(0, 13),
                         [](const auto& info) { return "Route" + std::to_string(info.param + 1); });

TEST_F(BalticTerrain, TheHarbourIsDeeperThanPeriscopeDepthThroughout) {
    // The assertion ends the test at the first shallow sample, so a silted harbour gives one
    // message and not hundreds.
    for (double x = kHarbourMinX; x <= kHarbourMaxX; x += 10)
        for (double z = kHarbourMinZ; z <= kHarbourMaxZ; z += 10)
            ASSERT_LT(grid().heightAt(x, z), -18) << "at (" << x << ", " << z << ")";
}

TEST_F(BalticTerrain, TheLaunchCircuitIsOpenDeepWater) {
    std::vector<std::pair<int, int>> legs;
    // Gives the legs 0-1 to 8-9. Point 0 is used once, and the closing leg added next goes back to
    // point 1.
    for (int i = 0; i < 9; ++i) legs.push_back({i, i + 1});
    legs.push_back({9, 1});
    for (const auto& [from, to] : legs)
        EXPECT_EQ(sailable(grid(), kLaunchCircuit[static_cast<std::size_t>(from)],
                           kLaunchCircuit[static_cast<std::size_t>(to)], 18, 30),
                  "")
            << "leg " << from << "-" << to;
}

TEST_F(BalticTerrain, ASubmergedBoatCanLeaveTheHarbourForTheOpenGulf) {
    // The fill cannot leave this rectangle, so the way out has to run through the gulf close to
    // the harbour and stay deeper than 18 m all along.
    const Waterways periscopeDepth(grid(), kBerth, 18, {18000, -1000}, {23600, 4000});
    EXPECT_TRUE(periscopeDepth.reaches({19000, 1000}));
}

TEST_F(BalticTerrain, EveryConvoyRouteCanBeReachedBySeaFromTheHarbour) {
    const GridBounds b = grid().bounds();
    // The window is the whole grid and 3 m is enough, so this asks whether the waters join up, not
    // whether a boat can dive in them.
    const Waterways sea(grid(), kBerth, 3, {b.minX, b.minZ}, {b.maxX, b.maxZ});
    // Point 0 stands for its whole route, because the ConvoyRoute tests check the legs that lead
    // on from it.
    for (std::size_t r = 0; r < kRoutes.size(); ++r)
        EXPECT_TRUE(sea.reaches(kRoutes[r][0])) << "route " << r + 1;
    EXPECT_TRUE(sea.reaches(scene(11.6, 56.9))) << "the Kattegat";
    EXPECT_TRUE(sea.reaches(scene(9.3, 57.95))) << "the Skagerrak";
    EXPECT_TRUE(sea.reaches(scene(23.0, 64.5))) << "the Bothnian Bay";
}

TEST_F(BalticTerrain, EachDanishStraitIsSailableOnItsOwn) {
    const struct {
        const char* name;
        Xz north, south;        // open water at either end
        Xz windowLo, windowHi;  // the strait and its shores, and no other way round
    } straits[] = {
        {"the Sound", scene(12.45, 56.16), scene(12.85, 55.30), scene(12.25, 55.25),
         scene(13.1, 56.2)},
        {"the Great Belt", scene(11.05, 56.02), scene(10.92, 54.78), scene(10.55, 54.75),
         scene(11.35, 56.05)},
        {"the Little Belt", scene(9.90, 55.65), scene(10.10, 54.90), scene(9.45, 54.85),
         scene(10.25, 55.7)},
    };
    for (const auto& s : straits) {
        SCOPED_TRACE(s.name);
        // Meridians run slanted in scene units, so a corner given in degrees need not be the
        // smaller one on both axes once converted. Sorting each axis gives Waterways the ordered
        // corners it needs.
        const Xz lo{std::min(s.windowLo.x, s.windowHi.x), std::min(s.windowLo.z, s.windowHi.z)};
        const Xz hi{std::max(s.windowLo.x, s.windowHi.x), std::max(s.windowLo.z, s.windowHi.z)};
        const Waterways water(grid(), s.north, 3, lo, hi);
        // With radius 0 this asks about the start node itself. If it fails, the northern point is
        // shallow or outside the window; if only the next check fails, the strait is closed.
        EXPECT_TRUE(water.reaches(s.north, 0));
        EXPECT_TRUE(water.reaches(s.south));
    }
}

TEST_F(BalticTerrain, ACollisionTileHoldsTheGridsOwnHeights) {
    const double half = 300;
    const HeightTile tile = grid().tileAround(kBerth.x, kBerth.z, half);
    const HeightfieldData& f = tile.field;
    ASSERT_GE(f.columns, 2);
    ASSERT_GE(f.rows, 2);
    // An equal cell size lets each sample of the tile fall on a grid node, with no resampling in
    // between.
    EXPECT_EQ(f.cellSize, grid().cellSize());
    ASSERT_EQ(f.heights.size(), std::size_t(f.columns * f.rows));
    // The window is covered to within a cell, and sample (0, 0) sits on a grid node.
    EXPECT_LE(tile.originX, kBerth.x - half + f.cellSize);
    // Together with the check above, this puts the first column inside the window and within one
    // cell of its western side.
    EXPECT_GE(tile.originX, kBerth.x - half);
    EXPECT_LE(tile.originZ, kBerth.z - half + f.cellSize);
    // A row of n samples spans n - 1 cells, so the last sample lies (columns - 1) cells from the
    // origin.
    EXPECT_GE(tile.originX + (f.columns - 1) * f.cellSize, kBerth.x + half - f.cellSize);
    EXPECT_GE(tile.originZ + (f.rows - 1) * f.cellSize, kBerth.z + half - f.cellSize);
    EXPECT_EQ(tile.originX, grid().nodeX(tile.firstColumn));
    // Samples are stored row by row from the south-west corner, i toward larger x and j toward
    // larger z. A swapped index would give heights from the wrong place.
    for (int j = 0; j < f.rows; ++j)
        for (int i = 0; i < f.columns; ++i)
            ASSERT_NEAR(
                f.heights[static_cast<std::size_t>(j * f.columns + i)],
                grid().heightAt(tile.originX + i * f.cellSize, tile.originZ + j * f.cellSize), 1e-3)
                << i << "," << j;
}

TEST_F(BalticTerrain, TilesAreCutAtTheGridsEdgeAndEmptyOffIt) {
    const GridBounds b = grid().bounds();
    // The window reaches 100 units beyond the corner on two sides and is cut there. What remains
    // is 100 units each way, which at 25-unit cells is nodes 0, 25, 50, 75 and 100, hence 5 by 5.
    const HeightTile corner = grid().tileAround(b.minX, b.minZ, 100);
    EXPECT_EQ(corner.originX, b.minX);
    EXPECT_EQ(corner.originZ, b.minZ);
    EXPECT_EQ(corner.field.columns, 5);
    EXPECT_EQ(corner.field.rows, 5);
    // The window starts 900 units east of the last column, so no node falls in it and the tile is
    // empty.
    EXPECT_EQ(grid().tileAround(b.maxX + 1000, 0, 100).field.columns, 0);
    // A negative half width also gives an empty tile.
    EXPECT_EQ(grid().tileAround(0, 0, -5).field.heights.size(), 0u);
}

TEST_F(BalticTerrain, LoadsTheSameSeaEveryTime) {
    HeightGrid again;
    ASSERT_EQ(again.load(testing::balticDirectory()), "");
    // The comparison is exact, so the noise added at load has to come out the same on each load.
    // Steps of 97 and 89 spread the samples over the grid.
    for (int r = 0; r < grid().rows(); r += 97)
        for (int c = 0; c < grid().columns(); c += 89)
            ASSERT_EQ(again.nodeHeight(c, r), grid().nodeHeight(c, r));
}

}  // namespace
}  // namespace tf::content
