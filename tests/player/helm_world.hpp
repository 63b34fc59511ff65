#pragma once
// A world with the helm and one boat placed the way the headquarters places it, and nothing
// else: open water (no bottom within any sounding), no career screens.
#include <memory>

#include "content/boats/boat_templates.hpp"
#include "content/game_scene.hpp"
#include "content/helm_content.hpp"
#include "engine/world.hpp"
#include "player/button_manager.hpp"
#include "player/submarine_hull.hpp"

namespace tf::test {

inline void registerFieldsOnce() {
    static const bool done = [] {
        content::registerSharedFields();
        return true;
    }();
    (void)done;
}

struct HelmWorld {
    std::unique_ptr<World> world;
    ButtonManager* bm = nullptr;
    GameObject* boat = nullptr;

    explicit HelmWorld(int boatNumber = 2, Vec3 at = Vec3(0, 0, 0), double yaw = 180) {
        registerFieldsOnce();
        world = std::make_unique<World>(WorldOptions{});
        {
            World::BuildScope scope(*world);
            GameObject& controller = world->create("ScriptObject");
            content::buildHelmContent(*world, controller);
        }
        bm = world->findScript<ButtonManager>();
        if (boatNumber > 0) place(boatNumber, at, yaw);
    }

    // As the headquarters does: create, name, stop, bind, outside view.
    void place(int number, Vec3 at, double yaw = 180) {
        boat = world->instantiate(content::boatTemplate(number), at, quatFromEuler({0, yaw, 0}));
        boat->setName("Igrok");
        ButtonManager::premCreateBoat = false;
        bm->stopMove();
        bm->searchIgrok();
        bm->buttonAroundCam();
    }

    SubmarineHull* hull() const { return boat ? boat->get<SubmarineHull>() : nullptr; }
    RigidBody* body() const { return boat ? boat->get<RigidBody>() : nullptr; }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world->step(Clock::kFixedDeltaTime);
    }
    // The lens in use: the field of view of the helm's camera, in degrees.
    double fieldOfView() const { return bm->cam->get<Camera>()->fieldOfView; }
    std::string messageText() const {
        return bm->screenText && bm->screenText->text ? bm->screenText->text->text : "";
    }
};

}  // namespace tf::test
