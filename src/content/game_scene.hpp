#pragma once
// Builds the game's one scene: the controller object, the interface, the world around it.
namespace tf {
class World;
}

namespace tf::content {

// Registers every class's shared fields once per program.
void registerSharedFields();
// Builds the scene into a fresh world.
void buildGameScene(World& world);

}  // namespace tf::content
