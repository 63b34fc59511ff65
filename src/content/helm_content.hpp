#pragma once
// The player's boat at sea: the helm controller on the controller object, its instruments,
// views and controls.
namespace tf {
class World;
class GameObject;
}  // namespace tf

namespace tf::content {

void registerHelmFields();
void buildHelmContent(World& world, GameObject& controller);

}  // namespace tf::content
