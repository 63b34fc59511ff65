#pragma once
// The whole game's scene with the player at sea, the boat placed where a test wants her, and
// the sea map at hand.
#include <memory>
#include <string>

#include "content/boats/boat_templates.hpp"
#include "content/game_scene.hpp"
#include "engine/console.hpp"
#include "engine/world.hpp"
#include "map/map_way.hpp"
#include "player/boat_classes.hpp"
#include "player/button_manager.hpp"

namespace tf::test {

struct SeaMapWorld {
    std::unique_ptr<World> world;
    std::unique_ptr<Console> console;
    MapWay* map = nullptr;
    ButtonManager* bm = nullptr;

    SeaMapWorld() {
        static const bool registered = [] {
            content::registerSharedFields();
            return true;
        }();
        (void)registered;
        world = std::make_unique<World>(WorldOptions{});
        content::buildGameScene(*world);
        console = std::make_unique<Console>(*world);
        content::addConsoleCommands(*world, *console);
        run("frames 2");                 // the headquarters places its boat behind the menu
        run("call MenuScript.offMenu");  // and the player leaves the menu for the sea
        map = world->findScript<MapWay>();
        bm = world->findScript<ButtonManager>();
    }

    std::string run(const std::string& line) { return console->execute(line).line; }

    // The boat of `number` at (x, z) with her bow toward `yaw` + 180 (she sails backwards).
    GameObject* place(double x, double z, double yaw = 180, int number = 1) {
        if (GameObject* old = world->find("Igrok")) {
            old->setActive(false);
            world->destroy(old);
        }
        const HullConstants& k = boatClass(number).hull;
        GameObject* boat = world->instantiate(content::boatTemplate(number), {x, k.standartDept, z},
                                              quatFromEuler({0, yaw, 0}));
        boat->setName("Igrok");
        ButtonManager::premCreateBoat = false;
        bm->stopMove();
        bm->searchIgrok();
        bm->buttonAroundCam();
        ButtonManager::ElectricLvl = 100;
        frames(1);
        return boat;
    }
    GameObject* boat() const { return world->find("Igrok"); }

    void frames(int n, double frameSeconds = 1.0 / 60) {
        for (int i = 0; i < n; ++i) world->step(frameSeconds);
    }
    // Real seconds of frames at 60 a second, whatever the time scale.
    void realSeconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    // A tap `dx`, `dy` pixels from the screen's centre in route-edit mode.
    void tapFromCentre(double dx, double dy) {
        const Vec2 screen = world->screenSize();
        map->tapAt({screen.x / 2 + dx, screen.y / 2 + dy});
    }
    // A tap on the world point (x, z) through the map camera.
    void tapWorld(double x, double z) {
        Camera* c = map->mapCamera();
        const Vec3 s = c->worldToScreenPoint({x, 10, z});
        map->tapAt({s.x, s.y});
    }
    void editMode(bool on) {
        if (map->curvePrem != on) map->premCurve();
    }
    std::string message() const {
        return bm->screenText && bm->screenText->text ? bm->screenText->text->text : "";
    }
};

}  // namespace tf::test
