#pragma once
// The gamepad's controls, bound to the operations the keys call.
namespace tf {
class World;
class GameObject;
}  // namespace tf

namespace tf::content {

// After every other screen has bound its keys: some controls do what a key does on every
// screen (b what Esc does, x what Space does) and take that key's binding as it stands.
void bindGamepad(World& world, GameObject& controller);

}  // namespace tf::content
