// The aircraft alarm at sea: where its aircraft come from, which ones, and its timing, which the
// console reads and sets.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "../career/career_fixture.hpp"
#include "air/air_move.hpp"

namespace tf {
namespace {

// Drives the aircraft alarm in the whole scene and checks where its planes appear, which kinds
// come and when the next one is due. SetUp leaves the menu, sets the boat and closes the
// headquarters panel, in that order, so an alarm finds a boat at sea. The first test pulls the due
// time into the past sixty times, and the second lets the clock run up to it.
class AircraftAlarm : public testing_career::CareerTest {
  protected:
    void SetUp() override {
        start();
        run("call MenuScript.offMenu");
        run("call OfficeButton.setBoat");
        run("call OfficeButton.offOfficePanel");
    }
    // Brings the next alarm forward to now and lets one frame run it.
    void alarmNow() {
        // A hundredth of a second in the past makes the alarm already due, so the single frame
        // that follows raises it.
        run("set OfficeButton.sumPeriod " + std::to_string(world->clock().time - 0.01));
        run("frames 1");
    }
    testing_career::LocaleScope locale{"C", nullptr, nullptr};
};

TEST_F(AircraftAlarm, AircraftComeAThousandOutOnAWholeRadianAtThirtyFive) {
    std::set<int> radians, headingsSeen;
    std::set<std::string> types;
    for (int i = 0; i < 60; ++i) {
        const Vec3 boat = world->find("Igrok")->position();
        alarmNow();
        const auto planes = world->findAllWithTag("Air");
        ASSERT_EQ(planes.size(), 1u) << "alarm " << i;
        GameObject* plane = planes.front();
        ASSERT_NE(plane->get<AirMove>(), nullptr);
        types.insert(plane->name());
        const Vec3 d = plane->position() - boat;
        EXPECT_NEAR(std::hypot(d.x, d.z), 1000, 1);
        EXPECT_NEAR(plane->position().y, 35, 0.01);
        double a = std::atan2(d.z, d.x);
        // atan2 gives negative angles for the lower half circle: radian 4 arrives as about -2.283,
        // and adding 2 pi restores 4. The small margin keeps a rounding error just below zero from
        // becoming 2 pi, which would round to 6.
        if (a < -1e-6) a += 2 * M_PI;
        EXPECT_NEAR(a, std::round(a), 2e-3) << "a whole radian";
        radians.insert(static_cast<int>(std::round(a)));
        const double yaw = plane->eulerAngles().y;
        EXPECT_NEAR(yaw, std::round(yaw), 1e-3);
        headingsSeen.insert(static_cast<int>(std::round(yaw)) % 360);
        // The plane must be gone before the next pass, which insists on exactly one object tagged
        // Air.
        world->destroy(plane);
        run("frames 1");
    }
    EXPECT_EQ(radians, (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(types, (std::set<std::string>{"PrefAir(Clone)", "Prefkestrel(Clone)"}));
    EXPECT_GT(headingsSeen.size(), 40u);
    EXPECT_EQ(ButtonManager::message, "Aircraft detected!");
}

TEST_F(AircraftAlarm, ItsTimingIsReadAndSetFromTheConsole) {
    const double period = std::stod(run("get OfficeButton.period"));
    EXPECT_GE(period, 980);
    EXPECT_LE(period, 3500);
    const double due = std::stod(run("get OfficeButton.sumPeriod"));
    EXPECT_NEAR(due, std::stod(run("get OfficeButton.timeCreateAir")) + period, 1e-6);
    run("set OfficeButton.sumPeriod " + std::to_string(world->clock().time + 2));
    run("wait 1");
    EXPECT_TRUE(world->findAllWithTag("Air").empty());
    run("wait 1.5");
    EXPECT_EQ(world->findAllWithTag("Air").size(), 1u);
    const double next = std::stod(run("get OfficeButton.sumPeriod"));
    const double came = std::stod(run("get OfficeButton.timeCreateAir"));
    // The alarm was due 2 s ahead and the waits add up to 2.5 s, so the plane came about half a
    // second ago.
    EXPECT_NEAR(came, world->clock().time - 0.5, 0.1);
    EXPECT_NEAR(next - came, std::stod(run("get OfficeButton.period")), 1e-6);
    EXPECT_GE(next - came, 980);
    EXPECT_LE(next - came, 3500);
}

}  // namespace
}  // namespace tf
