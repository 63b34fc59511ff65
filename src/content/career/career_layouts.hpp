#pragma once
// The career's screens: the main menu with its dialogs and tutorial, the question at sea, the
// headquarters, and the fade above everything.
namespace tf {
class World;
class GameObject;
class MenuScript;
class OfficeButton;
class BlackImage;
class UiNode;
}  // namespace tf

namespace tf::content {

void buildMenuScreens(World& world, UiNode& screens, GameObject& controller, MenuScript& menu);
void buildHeadquarters(World& world, UiNode& screens, GameObject& controller, OfficeButton& office);
void buildFade(World& world, BlackImage& fade);

}  // namespace tf::content
