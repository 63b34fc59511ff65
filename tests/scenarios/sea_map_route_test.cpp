// Out of the harbour on the sea map, through the console like a player: open the map, plot
// three points out to the open sea, speed time up to 55x, and the boat sails the route on her
// own; at the last point time is back at 1x and the telegraph at stop.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "content/game_scene.hpp"
#include "engine/console.hpp"
#include "engine/world.hpp"

namespace tf::test {
namespace {

class SeaMapRoute : public ::testing::Test {
  protected:
    void SetUp() override {
        static const bool registered = [] {
            content::registerSharedFields();
            return true;
        }();
        (void)registered;
        world = std::make_unique<World>(WorldOptions{});
        content::buildGameScene(*world);
        console = std::make_unique<Console>(*world);
        content::addConsoleCommands(*world, *console);
    }

    std::string run(const std::string& line) {
        Console::Result r = console->execute(line);
        EXPECT_FALSE(r.error) << line << " -> " << r.line;
        return r.line;
    }
    double number(const std::string& line) { return std::strtod(run(line).c_str(), nullptr); }
    Vec3 where(const std::string& path) {
        std::istringstream in(run("find " + path));
        Vec3 p;
        in >> p.x >> p.y >> p.z;
        return p;
    }
    // A click on the interface at a canvas point.
    void click(Vec2 canvas) {
        run("pointer down " + std::to_string(canvas.x) + " " + std::to_string(canvas.y));
        run("pointer up " + std::to_string(canvas.x) + " " + std::to_string(canvas.y));
    }
    // A click on the chart where the world point (x, z) is drawn.
    void clickChart(double x, double z) {
        Camera* cam = world->findIncludingHidden("MapCamera")->get<Camera>();
        const Vec3 s = cam->worldToScreenPoint({x, 10, z});
        click(world->ui().screenToCanvas({s.x, s.y}));
    }
    Rect rectOf(const char* name) { return world->ui().find(name)->rect(); }

    std::unique_ptr<World> world;
    std::unique_ptr<Console> console;
};

TEST_F(SeaMapRoute, OutOfTheHarbourToTheOpenSeaUnderAutopilotAt55x) {
    run("frames 2");
    run("call MenuScript.offMenu");
    run("frames 2");
    const Vec3 berth = where("Igrok");
    ASSERT_NEAR(berth.x, 23071, 5);

    run("key M");
    ASSERT_EQ(run("get MapWay.mapMode"), "true");
    // Zoomed out to 10 on the scale, the route fits the screen.
    const Rect zoom = rectOf("sliderZoom");
    click({zoom.x + zoom.w * 9.0 / 29.0, zoom.y + zoom.h / 2});
    ASSERT_EQ(run("ui touchWay").substr(0, 6), "hidden");
    click({rectOf("buttonAdd").x + 10, rectOf("buttonAdd").y + 10});
    ASSERT_EQ(run("ui touchWay").substr(0, 5), "shown");
    // North out of the harbour, then west down the channel to the open sea.
    const double route[3][2] = {{23071, 2030}, {22400, 2060}, {21600, 2000}};
    for (auto& p : route) clickChart(p[0], p[1]);
    EXPECT_EQ(number("get ButtonManager.forceMotorCurrent"), 1);
    for (int i = 0; i < 6; ++i) run("key =");
    EXPECT_EQ(run("ui speedTimeSl").find("text=\"x55\"") != std::string::npos, true)
        << run("ui speedTimeSl");
    EXPECT_EQ(number("timescale"), 55);

    // Half a real minute at a time until the boat is there (the route is about 1 500 units).
    bool arrived = false;
    for (int minute = 0; minute < 20 && !arrived; ++minute) {
        run("wait 1650");  // 30 real seconds at 55x
        arrived = number("timescale") == 1;
    }
    ASSERT_TRUE(arrived) << "still at " << run("find Igrok");
    const Vec3 end = where("Igrok");
    EXPECT_LT(std::hypot(end.x - 21600, end.z - 2000), 45);
    EXPECT_EQ(number("get ButtonManager.forceMotorCurrent"), 0);
    EXPECT_NE(run("ui speedTimeSl").find("text=\"1\""), std::string::npos);
    // Back at the helm the wheel is as it was and time runs at 1x.
    run("key M");
    EXPECT_EQ(run("get MapWay.mapMode"), "false");
    EXPECT_EQ(number("timescale"), 1);
}

}  // namespace
}  // namespace tf::test
