// The rules an aircraft flies by, apart from any body: detection by depth, the attitude
// control's dead band, the boat's angle off the nose, the dive, the smoke, the contact tags.
#include <gtest/gtest.h>

#include <cmath>

#include "air/flight_rules.hpp"

namespace tf::air {
namespace {

TEST(FlightRules, ABoatIsSeenByDepthBand) {
    struct Case {
        float height, expected;
    };
    // A surface range of 1000: all of it above 3 under, half to 4, a quarter to 16, then 1.
    const Case cases[] = {{0.5f, 1000},   {0, 1000},     {-2.99f, 1000}, {-3, 500},
                          {-3.5f, 500},   {-3.99f, 500}, {-4, 250},      {-10, 250},
                          {-15.99f, 250}, {-16, 1},      {-20, 1},       {-50, 1}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(detectionRange(1000, c.height), c.expected) << "boat at " << c.height;
}

TEST(FlightRules, AttitudeTorqueDrivesTowardTheTargetOutsideTheDeadBand) {
    struct Case {
        float shifted, target;
        int sign;
    };
    const Case cases[] = {
        {180, 0, 0},     {179.6f, 0, 0}, {180.4f, 0, 0},  // inside the dead band of 0.5
        {179.4f, 0, 1},  {170, 0, 1},    {1, 0, 1},       // below: pushed up
        {180.6f, 0, -1}, {200, 0, -1},   {358, 0, -1},    // above: pushed down
        {0, 0, 0},       {359, 0, 0},    {359.5f, 0, 0},  // the fold: left alone
        {172, 7, 1},     {173, 7, 0},    {174, 7, -1},    // a target of 7: rest at 173
        {182, -2, 0},    {181, -2, 1},   {183, -2, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(attitudeTorqueSign(c.shifted, c.target, 0.5f), c.sign)
            << "angle " << c.shifted << " target " << c.target;
    EXPECT_FLOAT_EQ(shiftedAngle(0), 180);
    EXPECT_FLOAT_EQ(shiftedAngle(350), 170);
    EXPECT_FLOAT_EQ(shiftedAngle(190), 10);
    EXPECT_FLOAT_EQ(shiftedAngle(180), 0);
}

TEST(FlightRules, TheBoatsAngleOffTheNoseAndTheSideToTurnTo) {
    const Vec3 north(0, 0, 1);
    // fromBoat points from the boat to the aircraft: a boat ahead gives fromBoat astern.
    EXPECT_NEAR(angleOffNose(north, {0, 0, -1}), 0, 1e-4);
    EXPECT_NEAR(angleOffNose(north, {0, 0, 1}), 180, 1e-4);
    EXPECT_NEAR(angleOffNose(north, {1, 0, 0}), 90, 1e-4);
    const double r = glm::radians(6.9);
    EXPECT_NEAR(angleOffNose(north, {std::sin(r), 0, -std::cos(r)}), 6.9, 1e-3);
    // The boat to the east (right of a nose to the north): turn right; to the west: left.
    EXPECT_EQ(turnSide(north, {-1, 0, 0}), -1);
    EXPECT_EQ(turnSide(north, {1, 0, 0}), 1);
    EXPECT_EQ(turnSide(north, {0, 0, -1}), -1) << "dead ahead counts as the right";
}

TEST(FlightRules, TheDiveAimsTwoDegreesBelowTheLineOfSight) {
    EXPECT_NEAR(diveAngle(35, 350), -(glm::degrees(std::atan(0.1))) - 2, 1e-4);
    EXPECT_NEAR(diveAngle(20, 20), -47, 1e-4);
    EXPECT_NEAR(diveAngle(0, 100), -2, 1e-4);
}

TEST(FlightRules, SmokeGrowsAsHealthFalls) {
    struct Case {
        float health;
        int limit;
    };
    const Case cases[] = {{300, 0},   {250, 0},   {249.6f, 0}, {249, 2},
                          {200, 100}, {125, 250}, {0.4f, 499}, {0, 500}};
    for (const Case& c : cases) EXPECT_EQ(smokeLimit(c.health), c.limit) << c.health;
}

TEST(FlightRules, ContactsByTag) {
    struct Case {
        const char* tag;
        ContactKind kind;
    };
    const Case cases[] = {{"Terrain", ContactKind::Crash},
                          {"Player", ContactKind::CrashIntoShip},
                          {"Enemy", ContactKind::CrashIntoShip},
                          {"Enemy2", ContactKind::CrashIntoShip},
                          {"Torpeda", ContactKind::Torpedo},
                          {"Gun", ContactKind::Shell},
                          {"MashGun", ContactKind::Bullet},
                          {"Finish", ContactKind::Nothing},
                          {"Bomb", ContactKind::Nothing},
                          {"Air", ContactKind::Nothing},
                          {"", ContactKind::Nothing}};
    for (const Case& c : cases) EXPECT_EQ(contactKind(c.tag), c.kind) << c.tag;
}

}  // namespace
}  // namespace tf::air
