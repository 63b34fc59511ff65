// Convoys in a real window (Xvfb under CTest): a group on the horizon through the periscope,
// a group at 400 units seen from the conning tower, and the markers convoys leave on the sea
// chart while the boat is far. With TINFISH_TEST_SHOTS set, the pictures are written there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/terrain/sea_terrain.hpp"
#include "convoy/convoy_script.hpp"
#include "engine/render/window_app.hpp"
#include "game_window_fixture.hpp"
#include "map/map_way.hpp"

namespace tf::testing {
namespace {

class ConvoyWindow : public GameWindowTest {
  protected:
    std::string run(const std::string& line) {
        Console::Result r = console_->execute(line);
        EXPECT_FALSE(r.error) << line << " -> " << r.line;
        return r.line;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app_->frame();
    }
    void putToSea() {
        frames(2);
        run("call MenuScript.buttonNew");
        run("call MenuScript.confirmNew");
        run("wait 5.5");
        run("call OfficeButton.pressExitOffice");
        run("wait 5.5");
        frames(2);
    }
    void shot(const std::string& name) {
        if (const char* dir = std::getenv("TINFISH_TEST_SHOTS"))
            app_->screenshot(std::string(dir) + "/" + name + ".png");
    }
    // The boat `distance` from the convoy, off its beam on the side with more water, her bow
    // toward it.
    void boatFacing(const char* convoy, double distance) {
        GameObject* c = world_->find(convoy);
        ASSERT_NE(c, nullptr);
        const auto* sea = world_->findScript<content::SeaTerrain>();
        Vec3 side = c->right();
        side.y = 0;
        side = glm::normalize(side);
        Vec3 at = c->position() + side * distance;
        const Vec3 other = c->position() - side * distance;
        if (sea && sea->bottomHeight(other.x, other.z) < sea->bottomHeight(at.x, at.z)) at = other;
        const Vec3 toward = c->position() - at;
        // The hulls go astern of their forward axis: her bow points along -forward.
        const double yaw = std::atan2(-toward.x, -toward.z) * 180 / M_PI;
        run("place Igrok " + std::to_string(at.x) + " " +
            std::to_string(world_->find("Igrok")->position().y) + " " + std::to_string(at.z) + " " +
            std::to_string(yaw));
    }
    int ships(const char* convoy) {
        int n = 0;
        for (int k = 1; k <= 6; ++k)
            if (world_->find(std::string(convoy) + std::to_string(k) + "0")) ++n;
        return n;
    }
};

TEST_F(ConvoyWindow, AGroupOnTheHorizonThroughThePeriscopeAndAt400FromTheTower) {
    open(1280, 720);
    if (!app_) return;
    putToSea();
    auto* c = world_->find("4")->get<ConvoyScript>();
    c->minNumber = c->maxNumber = 6;  // the whole group in the picture
    boatFacing("4", 1150);
    frames(10);
    ASSERT_EQ(ships("4"), 6);
    run("call ButtonManager.buttonPeriscope");
    run("wait 6");  // the new hulls settle at their waterlines
    frames(20);
    shot("convoy-periscope");

    boatFacing("4", 400);
    run("call ButtonManager.buttonRubka");
    run("wait 3");
    frames(20);
    EXPECT_EQ(ships("4"), 6);
    shot("convoy-tower");
}

TEST_F(ConvoyWindow, MarkersOnTheSeaChartWhileTheBoatIsFar) {
    open(1280, 720);
    if (!app_) return;
    putToSea();
    // The chart open at 55 times, the boat in port far from every convoy. A marker lives its
    // 15 to 27 s stretched by the time scale, so the chart is read while time runs fast.
    run("call MapWay.toggleMap");
    auto* map = world_->findScript<MapWay>();
    ASSERT_NE(map, nullptr);
    for (int i = 0; i < 12; ++i) run("call MapWay.zoomOut");
    // The view of the chart (a centre) with the most markers on it, and how many.
    auto bestView = [&] {
        std::vector<Vec3> at;
        world_->forEachActive([&](GameObject& o) {
            if (o.name() == "prefKonvoi(Clone)") at.push_back(o.position());
        });
        const double halfHeight = map->camera.curOrtSize * 0.8, halfWidth = halfHeight * 16 / 9;
        std::pair<Vec3, int> best{Vec3(0), 0};
        for (const Vec3& centre : at)
            for (const Vec3& shift :
                 {Vec3(0), Vec3(halfWidth * 0.5, 0, 0), Vec3(-halfWidth * 0.5, 0, 0),
                  Vec3(0, 0, halfHeight * 0.5), Vec3(0, 0, -halfHeight * 0.5)}) {
                const Vec3 c = centre + shift;
                int n = 0;
                for (const Vec3& p : at)
                    n += std::abs(p.x - c.x) < halfWidth && std::abs(p.z - c.z) < halfHeight;
                if (n > best.second) best = {c, n};
            }
        return best;
    };
    // An alarm brings time back to 1x now and then, and an aircraft or a group near the boat
    // holds the slider there for a while: up again as a player would, waiting while it is held.
    auto fullSpeed = [&] {
        for (int tries = 0; tries < 200 && run("timescale") != "55"; ++tries) {
            run("call MapWay.timeFaster");
            if (tries % 10 == 9) run("wait 5");
        }
    };
    for (int i = 0; i < 60 && bestView().second < 2; ++i) {
        // No aircraft alarm in this picture: an aircraft would hold time at 1x over the chart.
        run("set OfficeButton.sumPeriod 99999");
        fullSpeed();
        run("wait 300");
    }
    fullSpeed();
    const auto [centre, shown] = bestView();
    EXPECT_GE(shown, 1) << "markers in one view of the chart";
    if (GameObject* cam = map->cam.get()) cam->setPosition({centre.x, cam->position().y, centre.z});
    frames(5);
    shot("convoy-markers-chart");
}

}  // namespace
}  // namespace tf::testing
