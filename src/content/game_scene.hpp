#pragma once
// Builds the game's one scene: the controller object, the interface, the world around it.
namespace tf {
class World;
class Console;
}  // namespace tf

namespace tf::content {

// Registers every class's shared fields once per program.
void registerSharedFields();
// Starts what the scene will need on background threads (the terrain, the sounds), once per
// program: call it as early as possible; buildGameScene calls it too.
void prepareGameScene();
// Builds the scene into a fresh world.
void buildGameScene(World& world);
// The game's own console commands (sounding).
void addConsoleCommands(World& world, Console& console);

}  // namespace tf::content
