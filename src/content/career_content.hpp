#pragma once
// The career, the main menu and the headquarters: their scripts on the controller object and
// their screens.
namespace tf {
class World;
class GameObject;
}  // namespace tf

namespace tf::content {

void registerCareerFields();
void buildCareerContent(World& world, GameObject& controller);

}  // namespace tf::content
