#include "content/game_scene.hpp"

#include "content/career_content.hpp"
#include "content/helm_content.hpp"
#include "engine/world.hpp"

namespace tf::content {

void registerSharedFields() {
    registerCareerFields();
    registerHelmFields();
}

void buildGameScene(World& world) {
    // Everything is built in one scope so every script awakes with the whole scene in place.
    World::BuildScope scope(world);
    world.ui().setReferenceResolution({1280, 720});
    world.ui().setMatch(0.5);
    GameObject& controller = world.create("ScriptObject");
    buildCareerContent(world, controller);
    buildHelmContent(world, controller);
}

}  // namespace tf::content
