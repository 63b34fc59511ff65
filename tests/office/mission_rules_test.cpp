// The missions' rules on their own: which areas a senior officer is offered, the target, the
// area test, the awards, and that every area lies on a convoy's track.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "convoy/convoy_routes.hpp"
#include "office/missions.hpp"

namespace tf::office {
namespace {

// Checks the mission rules as plain functions, with no scene: each test runs a table of inputs and
// expected results that sits on the limits of its rule. The last two tests join the rules to the
// convoy table. They measure the distance from each area's centre to the stretches convoys sail,
// and check which stretches that list contains.
TEST(MissionAreas, TheSeniorOfficersSkillMovesTheWindowUpBothEndsIncluded) {
    struct Case {
        int skill, first, last;
    };
    // The window runs from skill - 4, but not below 0, to skill + 2. Skill 3 gives 0 to 5, and
    // skill 7 gives 3 to 9. From skill 4 on it is seven areas wide, and at skill 10 it ends on
    // area 12.
    const Case cases[] = {{0, 0, 2}, {1, 0, 3}, {2, 0, 4},  {3, 0, 5},  {4, 0, 6},  {5, 1, 7},
                          {6, 2, 8}, {7, 3, 9}, {8, 4, 10}, {9, 5, 11}, {10, 6, 12}};
    for (const Case& c : cases) {
        const AreaRange r = areaRange(c.skill);
        EXPECT_EQ(r.first, c.first) << "skill " << c.skill;
        EXPECT_EQ(r.last, c.last) << "skill " << c.skill;
    }
}

TEST(MissionTarget, TruncatedToHundredsWithThePreviousTargetTerm) {
    struct Case {
        int previous, skill, r, target;
    };
    // The expected target is 10000 + r + previous x skill / 2, cut toward zero to hundreds. The
    // limit to int comes before the cut: 2147483647 becomes 2147483600, still a whole hundred.
    const Case cases[] = {
        {0, 0, 1000, 11000},              // the smallest first mission
        {0, 0, 4999, 14900},              // the largest: 14999 down to hundreds
        {99999, 0, 1234, 11200},          // no senior officer's skill, no previous term
        {12345, 3, 1234, 29700},          // 12345 x 3 / 2 = 18517 (integer), 29751 -> 29700
        {-1, 1, 1000, 11000},             // -1 x 1 / 2 is 0: truncated toward zero
        {-2300, 10, 1000, -500},          // the overshoot of a completed mission: 10000+1000-11500
        {-2300, 10, 4999, 3400},          // 3499 -> 3400
        {-2350, 10, 1000, -700},          // -750 toward zero, not down to -800
        {INT_MAX, 10, 4999, 2147483600},  // worked in 64 bits, then held within the key's int
        {INT_MIN, 10, 1000, -2147483600},
    };
    for (const Case& c : cases)
        EXPECT_EQ(targetTonnage(c.previous, c.skill, c.r), c.target)
            << c.previous << " " << c.skill << " " << c.r;
}

TEST(MissionArea, TheCircleItsBoundaryIncluded) {
    const double cx = 18252, cz = 1102, r = 2000;
    struct Case {
        double x, z;
        bool inside;
    };
    // The last case lies 1500 off on both axes, which a square of the same half-width would
    // accept. Its distance is about 2121, so the circle leaves it out.
    const Case cases[] = {{cx, cz, true},
                          {cx + 2000, cz, true},
                          {cx, cz - 2000, true},
                          {cx + 1200, cz + 1600, true},  // 3-4-5
                          {cx + 2000.01, cz, false},
                          {cx + 1200, cz + 1600.01, false},
                          {cx - 1500, cz - 1500, false}};
    for (const Case& c : cases)
        EXPECT_EQ(insideArea(c.x, c.z, cx, cz, r), c.inside) << c.x << " " << c.z;
}

TEST(MissionAwards, EachAtItsThreshold) {
    struct Case {
        long long tonnage;
        int war, cargo, air;
        std::array<bool, 6> awards;
    };
    // The first three awards depend on tonnage and add up, so 1000000 earns them together. The
    // other three each need 50 sinkings of their own kind, and the first row stays one short of
    // each lowest threshold.
    const Case cases[] = {
        {99999, 49, 49, 49, {false, false, false, false, false, false}},
        {100000, 0, 0, 0, {true, false, false, false, false, false}},
        {499999, 0, 0, 0, {true, false, false, false, false, false}},
        {500000, 0, 0, 0, {true, true, false, false, false, false}},
        {999999, 0, 0, 0, {true, true, false, false, false, false}},
        {1000000, 0, 0, 0, {true, true, true, false, false, false}},
        {0, 50, 0, 0, {false, false, false, true, false, false}},
        {0, 0, 50, 0, {false, false, false, false, true, false}},
        {0, 0, 0, 50, {false, false, false, false, false, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(awardsEarned(c.tonnage, c.war, c.cargo, c.air), c.awards) << c.tonnage;
}

TEST(MissionNumber, OnlyOneToThirteenNamesAMission) {
    for (int n : {-1, 0, 14, 1000}) EXPECT_FALSE(missionRunning(n)) << n;
    for (int n : {1, 7, 13}) EXPECT_TRUE(missionRunning(n)) << n;
}

// Projects the point onto the leg and holds t between 0 and 1, so the distance is to the stretch
// itself and not to the endless line through it. For a leg from (0, 0) to (10, 0) and the point
// (13, 4), t is 1.3, held at 1, and the result is 5.
double distanceToLeg(double px, double pz, const convoy::SailedLeg& l) {
    const double dx = l.b.x - l.a.x, dz = l.b.z - l.a.z;
    const double len2 = dx * dx + dz * dz;
    // A leg whose ends coincide has no direction to project on. With t at 0 the result is the
    // distance to that point, and a division by zero is avoided.
    double t = len2 > 0 ? ((px - l.a.x) * dx + (pz - l.a.z) * dz) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (l.a.x + t * dx), pz - (l.a.z + t * dz));
}

TEST(MissionAreas, EveryAreaHasAStretchConvoysSailWithinItsRadius) {
    const auto legs = convoy::sailedLegs();
    ASSERT_FALSE(legs.empty());
    for (int area = 0; area < kAreaCount; ++area) {
        const AreaCentre c = kAreaCentres[static_cast<std::size_t>(area)];
        // Starts far above any distance on the map, so the first leg replaces it. One leg of one
        // route within the radius is enough for an area to pass.
        double nearest = 1e18;
        for (const auto& l : legs) nearest = std::min(nearest, distanceToLeg(c.x, c.z, l));
        EXPECT_LE(nearest, kTaskRadius) << "area " << area << " at " << c.x << ", " << c.z
                                        << ": no convoy passes within its circle";
    }
}

TEST(ConvoyRoutes, SailedStretchesLeaveOutTheClosingOne) {
    const auto legs = convoy::sailedLegs();
    EXPECT_EQ(legs.size(), 13u * 11u);  // ten consecutive stretches and 9 back to 1, per route
    for (const auto& l : legs) {
        // Points 10 and 0 are the two ends of a route's list, and a stretch between them is
        // refused in either direction.
        EXPECT_FALSE(l.from == 10 && l.to == 0) << "route " << l.route;
        EXPECT_FALSE(l.from == 0 && l.to == 10) << "route " << l.route;
    }
    // The table as the convoys read it.
    EXPECT_EQ(convoy::kConvoyRoutes[4][5].x, -31);
    EXPECT_EQ(convoy::kConvoyRoutes[4][5].z, -6935);
    EXPECT_EQ(convoy::kConvoyRoutes[12][9].x, convoy::kConvoyRoutes[12][10].x);
}

}  // namespace
}  // namespace tf::office
