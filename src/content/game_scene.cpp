#include "content/game_scene.hpp"

#include "engine/world.hpp"

namespace tf::content {

void registerSharedFields() {}

void buildGameScene(World& world) {
    World::BuildScope scope(world);
    world.create("ScriptObject");
}

}  // namespace tf::content
