#pragma once
// The arcade machine: `ZXScript` and its screen on the controller object, the panel `general`
// with its pictures and buttons, its sounds and its keys. Built after the helm, so its keys
// wrap the ones already bound.
namespace tf {
class World;
class GameObject;
}  // namespace tf

namespace tf::content {

void buildArcadeContent(World& world, GameObject& controller);

}  // namespace tf::content
