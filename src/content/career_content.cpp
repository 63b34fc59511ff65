#include "content/career_content.hpp"

#include "career/menu_script.hpp"
#include "content/career/career_layouts.hpp"
#include "content/sounds/sound_bank.hpp"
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

// The menus need only the click; the rest of the bank is the helm's.
std::shared_ptr<const AudioClip> clickClip() {
    static const std::shared_ptr<const AudioClip> clip = [] {
        std::shared_ptr<const AudioClip> made;
        for (const SoundRecipe& r : soundRecipes())
            if (r.name == "click") made = std::make_shared<AudioClip>(makeSound(r));
        return made;
    }();
    return clip;
}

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
    canvas.add<AudioSource>();

    GameObject& fadeObject = world.create("BlackScreen");
    auto& fade = fadeObject.add<BlackImage>();
    buildFade(world, fade);

    auto& weather = controller.add<SetLight>();
    weather.lightGlod = &sun;

    auto& menu = controller.add<MenuScript>();
    menu.canvas = &canvas;
    menu.soundClick = clickClip();
    menu.blackScreen = &fadeObject;

    auto& office = controller.add<OfficeButton>();
    office.blackIm = &fadeObject;

    // Drawn bottom to top: the headquarters, the menu over it, the fade over everything.
    UiNode& screens = world.ui().root().addChild("careerScreens");
    screens.stretch();
    buildHeadquarters(world, screens, controller, office);
    buildMenuScreens(world, screens, controller, menu);
    fadeObject.setActive(false);
    bindKeys(world, controller);
}

}  // namespace tf::content
