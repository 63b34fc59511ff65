#pragma once
// Console commands about what is in the scene, for tests and outside checks (formats exact):
//   time                                   game time in seconds
//   tagged TAG                             2 "torpPref(Clone)" "410": the count of shown
//                                          objects with that tag, then each one's name
//   spawn TEMPLATE NAME X Y Z YAW          creates a template (sceneTemplateNames()) there,
//                                          names it NAME, prints ok
namespace tf {
class World;
class Console;
}  // namespace tf

namespace tf::content {

void addSceneConsoleCommands(World& world, Console& console);

}  // namespace tf::content
