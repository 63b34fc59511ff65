/*
 * Puts the career together on the controller object: scripts first, then the screens that fill
 * their fields, then the keys. The headquarters and the menu share one parent node and one fade
 * object, and both builders need their script to exist already because they write into it.
 */
#include "content/career_content.hpp"

#include "career/menu_script.hpp"
#include "content/career/career_layouts.hpp"
#include "content/helm/helm_sounds.hpp"
#include "engine/audio.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "fx/black_image.hpp"
#include "fx/set_light.hpp"
#include "map/map_way_fields.hpp"
#include "office/office_button.hpp"

namespace tf::content {

namespace {

// Keys are bound by class and operation name, so renaming a MenuScript operation means changing
// its string here.
void bindKeys(World& world, GameObject& controller) {
    ObjectRef ctl(&controller);
    world.keys().bind("Escape", OperationBinding{ctl, "MenuScript", "keyEscape", {}});
    world.keys().bind("Return", OperationBinding{ctl, "MenuScript", "keyEnter", {}});
    world.keys().bind("Left", OperationBinding{ctl, "MenuScript", "keyLeft", {}});
    world.keys().bind("Right", OperationBinding{ctl, "MenuScript", "keyRight", {}});
}

}  // namespace

void registerCareerFields() {
    MenuScript::registerFields();
    OfficeButton::registerFields();
    BlackImage::registerFields();
    MapWayFields::registerFields();
}

void buildCareerContent(World& world, GameObject& controller) {
    // The sun the weather colours.
    GameObject& sun = world.create("Directional Light");
    sun.setEulerAngles(Vec3(50, -30, 0));
    sun.add<Light>();

    GameObject& canvas = world.create("Canvas");
    canvas.add<AudioSource>().muffledUnderWater = false;  // the interface's click

    GameObject& fadeObject = world.create("BlackScreen");
    auto& fade = fadeObject.add<BlackImage>();
    buildFade(world, fade);

    auto& weather = controller.add<SetLight>();
    weather.lightGlod = &sun;

    // `menu` is written to again after OfficeButton and MenuColumn have been added, so it relies
    // on add() leaving earlier scripts where they are.
    auto& menu = controller.add<MenuScript>();
    menu.canvas = &canvas;
    menu.soundClick = helmSound("click");
    menu.blackScreen = &fadeObject;

    auto& office = controller.add<OfficeButton>();
    office.blackIm = &fadeObject;

    // Drawn bottom to top: the headquarters, the menu over it, the fade over everything.
    UiNode& screens = world.ui().root().addChild("careerScreens");
    screens.stretch();
    buildHeadquarters(world, screens, controller, office);
    buildMenuScreens(world, screens, controller, menu);
    // The world object the scripts hold, not the UI node buildFade switched off; both start
    // inactive.
    fadeObject.setActive(false);
    bindKeys(world, controller);
}

}  // namespace tf::content
