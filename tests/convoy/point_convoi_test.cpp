// The thirteen route tables: the points each route function writes into the hand-over table,
// the start index drawn with it, and the table as the console reads it.
#include <gtest/gtest.h>

#include <set>

#include "convoy_fixture.hpp"
#include "engine/console.hpp"

namespace tf::test {
namespace {

using PointConvoiTable = ConvoySea;

struct ConvoyRouteEnds {
    int route;
    Vec3 first, last;
};

// The first and the last point of every route, as the chart gives them.
const ConvoyRouteEnds kConvoyRouteEnds[] = {
    {1, {17970, 5, 2824}, {19074, 5, 3096}},        {2, {14640, 5, -754}, {13594, 5, -723}},
    {3, {9905, 5, -2026}, {7574, 5, -1332}},        {4, {8840, 5, 167}, {8986, 5, -1216}},
    {5, {7304, 5, -1680}, {7547, 5, -2019}},        {6, {8379, 5, 228}, {7796, 5, -409}},
    {7, {5638, 5, 7231}, {6085, 5, 6283}},          {8, {-1262, 5, -13804}, {-144, 5, -13469}},
    {9, {5388, 5, -14871}, {3487, 5, -14816}},      {10, {-12191, 5, -17446}, {-11627, 5, -17228}},
    {11, {-16213, 5, -14828}, {-15830, 5, -14395}}, {12, {-12523, 5, -11031}, {-12408, 5, -10596}},
    {13, {-15695, 5, -6156}, {-15457, 5, -5998}},
};

TEST_F(PointConvoiTable, EachRouteFunctionWritesItsElevenPointsAtHeightFive) {
    frame();
    EXPECT_EQ(PointConvoiFields::numPoint, 11);
    EXPECT_EQ(PointConvoiFields::numConv, 13);
    ASSERT_EQ(PointConvoiFields::arrayPointAll.size(), 11u);
    for (const ConvoyRouteEnds& e : kConvoyRouteEnds) {
        SCOPED_TRACE("route " + std::to_string(e.route));
        ASSERT_TRUE(routes->call("pointWay_" + std::to_string(e.route)));
        const PointList& p = PointConvoiFields::arrayPointAll;
        ASSERT_EQ(p.size(), 11u);
        EXPECT_EQ(p.front(), e.first);
        EXPECT_EQ(p.back(), e.last);
        for (const Vec3& v : p) EXPECT_EQ(v.y, 5);
        // Each route is a closed loop: its last point lies near its first.
        const double gap = glm::length(p.back() - p.front());
        EXPECT_GT(gap, 280);
        EXPECT_LT(gap, 2440);
    }
    routes->pointWay_5();
    EXPECT_EQ(PointConvoiFields::arrayPointAll[5], Vec3(-31, 5, -6935));
    routes->pointWay_13();
    EXPECT_EQ(PointConvoiFields::arrayPointAll[9].x, -15457);
    EXPECT_EQ(PointConvoiFields::arrayPointAll[10].x, -15457);
    // A route the sea does not have leaves the table as it was.
    const PointList before = PointConvoiFields::arrayPointAll;
    routes->pointWay(0);
    routes->pointWay(14);
    EXPECT_EQ(PointConvoiFields::arrayPointAll, before);
}

TEST_F(PointConvoiTable, TheStartIndexIsOneToNineEachEquallyLikely) {
    frame();
    int count[11] = {};
    constexpr int kDraws = 9000;
    for (int i = 0; i < kDraws; ++i) {
        routes->numStartPoint();
        const int s = PointConvoiFields::numPointStart;
        ASSERT_GE(s, 1);
        ASSERT_LE(s, 9);
        ++count[s];
    }
    for (int s = 1; s <= 9; ++s) {
        EXPECT_GT(count[s], kDraws / 9 * 0.85) << s;
        EXPECT_LT(count[s], kDraws / 9 * 1.15) << s;
    }
    // Each route function draws a new one with its table.
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        routes->pointWay_1();
        seen.insert(PointConvoiFields::numPointStart);
    }
    EXPECT_EQ(seen.size(), 9u);
}

TEST_F(PointConvoiTable, TheConsoleReadsTheHandOverTableAsPointsOnOneLine) {
    Console console(*world);
    frame();
    EXPECT_EQ(console.execute("get PointConvoi.arrayPointAll").line,
              "0,0,0 0,0,0 0,0,0 0,0,0 0,0,0 0,0,0 0,0,0 0,0,0 0,0,0 0,0,0 0,0,0");
    EXPECT_EQ(console.execute("call PointConvoi.pointWay_5").line, "ok");
    EXPECT_EQ(console.execute("get PointConvoi.arrayPointAll").line,
              "7304,5,-1680 4670,5,-2975 3114,5,-4515 -76,5,-4674 -1339,5,-5822 -31,5,-6935 "
              "2764,5,-6372 4452,5,-3820 5596,5,-3051 6872,5,-2582 7547,5,-2019");
    EXPECT_EQ(console.execute("get PointConvoi.numPoint").line, "11");
    EXPECT_EQ(console.execute("get PointConvoi.numConv").line, "13");
}

}  // namespace
}  // namespace tf::test
