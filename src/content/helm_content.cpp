#include "content/helm_content.hpp"

#include "content/helm/helm_layout.hpp"
#include "content/helm/helm_sounds.hpp"
#include "content/weapons/weapon_templates.hpp"
#include "engine/audio.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "player/button_manager.hpp"
#include "player/camera_scr.hpp"

namespace tf::content {

namespace {

// The box of fog-coloured walls and floor that travels with the boat under water, so the
// sky never shows through the murk.
void underWaterVolume(World& world, ButtonManager& bm) {
    GameObject& volume = world.create("underWaterObj");
    const double r = 70;
    struct Wall {
        const char* name;
        Vec3 position;
        Vec3 euler;
    };
    const Wall walls[] = {{"wall1", {0, -30, r}, {0, 0, 0}},
                          {"wall2", {0, -30, -r}, {0, 180, 0}},
                          {"wall3", {r, -30, 0}, {0, 90, 0}},
                          {"wall4", {-r, -30, 0}, {0, -90, 0}}};
    ObjectRef* refs[] = {&bm.wall1, &bm.wall2, &bm.wall3, &bm.wall4};
    for (int i = 0; i < 4; ++i) {
        GameObject& w = world.create(walls[i].name, &volume);
        w.setLocalPosition(walls[i].position);
        w.setLocalEulerAngles(walls[i].euler);
        auto& s = w.add<SpriteRenderer>();
        s.facing = SpriteRenderer::Facing::FlatXY;
        s.size = {2 * r, 62};
        *refs[i] = &w;
    }
    GameObject& floor = world.create("bottom", &volume);
    floor.setLocalPosition({0, -60, 0});
    auto& s = floor.add<SpriteRenderer>();
    s.facing = SpriteRenderer::Facing::FlatXZ;
    s.size = {2 * r, 2 * r};
    bm.bottom = &floor;
    bm.underWaterObj = &volume;
}

void gameCamera(World& world, GameObject& controller, ButtonManager& bm) {
    GameObject& pivot = world.create("EmptyGoObject");
    GameObject& cam = world.create("Main Camera", &pivot);
    auto& camera = cam.add<Camera>();
    camera.fieldOfView = 60;
    camera.nearClip = 0.05;
    camera.farClip = 30000;
    // The camera climbs out of whatever it runs into in the outside view.
    Collider& box = cam.add<Collider>(Collider::box({0.6, 0.6, 0.6}));
    box.setTrigger(true);
    auto& ambience = cam.add<AudioSource>();
    ambience.channel = SoundChannel::Ambience;
    ambience.setLoop(true);
    // The ambience has a clip of its own for each side of the surface.
    ambience.muffledUnderWater = false;
    auto& scr = cam.add<CameraScr>();
    scr.scrObj = &controller;
    scr.DiveSoundUp = helmSound("ambienceAbove");
    scr.DiveSoundDown = helmSound("ambienceBelow");
    bm.cam = &cam;
    bm.EmptyGoObject = &pivot;
}

void bindKeys(World& world, GameObject& controller, ButtonManager& bm) {
    ObjectRef ctl(&controller);
    // The sea's keys do nothing behind the menu, the headquarters or the pause panel.
    auto atSea = [ctl] {
        const GameObject* o = ctl.get();
        const ButtonManager* helm = o ? o->get<ButtonManager>() : nullptr;
        return helm && helm->seaKeysLive();
    };
    auto key = [&](const char* name, const char* operation) {
        world.keys().bind(name, OperationBinding{ctl, "ButtonManager", operation, {}}, atSea);
    };
    // Pause and Esc decide for themselves: they must reach a paused game.
    auto anyScreen = [&](const char* name, const char* operation) {
        world.keys().bind(name, OperationBinding{ctl, "ButtonManager", operation, {}});
    };
    key("1", "telegraph1");
    key("2", "telegraph2");
    key("3", "telegraph3");
    key("4", "telegraph4");
    key("5", "telegraph5");
    key("6", "telegraph6");
    key("W", "telegraphUp");
    key("S", "telegraphDown");
    key("A", "wheelLeft");
    key("D", "wheelRight");
    key("Q", "targetDept0");
    key("E", "targetDeptP");
    key("R", "diveDeeper");
    key("F", "diveShallower");
    key("F1", "buttonAroundCam");
    key("F2", "buttonRubka");
    key("F3", "buttonPeriscope");
    key("F4", "camModeView");
    key("B", "keyBinoculars");
    key("I", "toggleInfoTask");
    // The weapons: T fires a torpedo, L lays a mine (M is the map), G and H man the deck gun and
    // the machine gun. Space fires the weapon of the view shown (held down, the machine gun) and a
    // torpedo elsewhere; the arrow keys train a gun while held.
    key("T", "fireTorpeda");
    key("L", "mineSet");
    key("G", "pressGunButton");
    key("H", "pressMashGunButton");
    key("Space", "keyFire");
    key("Up", "keyUp");
    key("Down", "keyDown");
    auto release = [&](const char* name, const char* operation) {
        world.keys().bindRelease(name, OperationBinding{ctl, "ButtonManager", operation, {}});
    };
    release("Space", "keyFireRelease");
    release("Left", "keyHorizontalRelease");
    release("Right", "keyHorizontalRelease");
    release("Up", "keyVerticalRelease");
    release("Down", "keyVerticalRelease");
    anyScreen("P", "togglePause");
    // The menu's keys keep working in the menu and the headquarters; at sea these steer.
    if (const OperationBinding* esc = world.keys().find("Escape")) bm.escapeElsewhere = *esc;
    anyScreen("Escape", "keyEscape");
    if (const OperationBinding* b = world.keys().find("Left")) bm.leftElsewhere = *b;
    if (const OperationBinding* b = world.keys().find("Right")) bm.rightElsewhere = *b;
    if (const OperationBinding* b = world.keys().find("Return")) bm.returnElsewhere = *b;
    anyScreen("Left", "keyLeft");
    anyScreen("Right", "keyRight");
    anyScreen("Return", "keyReturn");
}

}  // namespace

void registerHelmFields() {
    ButtonManager::registerFields();
}

void buildHelmContent(World& world, GameObject& controller) {
    auto& bm = controller.add<ButtonManager>();
    GameObject& audio = world.create("HelmAudio", &controller);
    audio.add<AudioSource>();
    bm.soundObject = &audio;
    bm.DiveSound = helmSound("dive");
    bm.torpedoLaunch = helmSound("torpedoLaunch");
    bm.torpPref = weaponTemplate("torpPref");
    bm.torpedaPrefEmpty = weaponTemplate("torpedaPrefEmpty");
    bm.minePref = weaponTemplate("minePref");
    bm.bullet = weaponTemplate("bullet");
    bm.fireGun = weaponTemplate("fireGun");
    bm.soundPreGun = weaponTemplate("soundPreGun");
    bm.bulletMashGun = weaponTemplate("bulletMashGun");
    bm.water = &world.create("water");
    underWaterVolume(world, bm);
    gameCamera(world, controller, bm);
    buildHelmInterface(world, controller, bm);
    bindKeys(world, controller, bm);
}

}  // namespace tf::content
