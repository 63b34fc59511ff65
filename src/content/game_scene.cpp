#include "content/game_scene.hpp"

#include <cstdlib>
#include <mutex>

#include "content/air/air_content.hpp"
#include "content/arcade/arcade_content.hpp"
#include "content/art/background_work.hpp"
#include "content/career/career_art.hpp"
#include "content/career_content.hpp"
#include "content/convoy/convoy_content.hpp"
#include "content/gamepad_content.hpp"
#include "content/harbour/home_harbour.hpp"
#include "content/helm/helm_sounds.hpp"
#include "content/helm_content.hpp"
#include "content/map/map_content.hpp"
#include "content/scene_console.hpp"
#include "content/settings/settings_content.hpp"
#include "content/ships/ship_templates.hpp"
#include "content/terrain/sea_terrain.hpp"
#include "content/weapons/weapon_templates.hpp"
#include "engine/console.hpp"
#include "engine/shared_fields.hpp"
#include "engine/world.hpp"
#include "fx/fps_display.hpp"
#include "office/office_button.hpp"
#include "player/button_manager.hpp"

namespace tf::content {

void registerSharedFields() {
    registerCareerFields();
    registerHelmFields();
    registerConvoyFields();
    registerAirFields();
}

void prepareGameScene() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The longest job first: the terrain is wanted when the scene wakes. Then the menu's
        // backgrounds, one of which the first frame shows, and the sounds the scene holds.
        runInBackground([] { sharedHeightGrid(); });
        for (int n = 1; n <= 4; ++n) art::menuBackground(n);
        prepareSounds();
    });
}

void buildGameScene(World& world) {
    prepareGameScene();
    // Everything is built in one scope so every script awakes with the whole scene in place.
    World::BuildScope scope(world);
    world.ui().setReferenceResolution({1280, 720});
    world.ui().setMatch(0.5);
    GameObject& controller = world.create("ScriptObject");
    buildCareerContent(world, controller);
    buildConvoyContent(world, controller);
    buildHelmContent(world, controller);
    buildArcadeContent(world, controller);
    GameObject& sea = world.create("Baltic");
    sea.add<SeaTerrain>();
    // The headquarters places boats only where there is water to float in.
    if (auto* office = world.findScript<OfficeButton>()) {
        office->seaBottom = [terrain = ObjectRef(&sea)](double x, double z) {
            const GameObject* o = terrain.get();
            const SeaTerrain* t = o ? o->get<SeaTerrain>() : nullptr;
            return t ? t->bottomHeight(x, z) : HeightGrid::kFlatSeaFloor;
        };
    }
    buildHomeHarbour(world);
    buildHarbourLaunches(world);
    buildMachineGunSound(world);
    buildAirContent(world);
    if (auto* helm = world.findScript<ButtonManager>()) buildMapContent(world, controller, *helm);
    // The frame-rate line, shown from the start unless the player hid it; F9 hides it (F1 to F4
    // are the views).
    GameObject& fps = world.create("FPSDisplay");
    fps.add<FPSDisplay>();
    // The settings last: their screens lie over every other, and their key hints are gathered
    // from all of them.
    buildSettingsContent(world, controller, fps);
    // The pad after every key is bound: some of its controls do what a key does.
    bindGamepad(world, controller);
}

void addConsoleCommands(World& world, Console& console) {
    addSceneConsoleCommands(world, console);
    addSettingsConsoleCommands(world, console);
    console.addCommand(
        "sounding",
        [&world](const std::vector<std::string>& a) -> Console::Result {
            double x = 0, z = 0;
            char* end = nullptr;
            bool ok = a.size() == 3;
            if (ok) x = std::strtod(a[1].c_str(), &end), ok = *end == '\0';
            if (ok) z = std::strtod(a[2].c_str(), &end), ok = *end == '\0';
            if (!ok) return {"error: usage: sounding <x> <z>", true};
            auto* sea = world.findScript<SeaTerrain>();
            double height = sea ? sea->bottomHeight(x, z) : HeightGrid::kFlatSeaFloor;
            return {formatRounded(height, 2)};
        },
        "sounding <x> <z>: the bottom's height at a point, metres (negative under water)");
}

}  // namespace tf::content
