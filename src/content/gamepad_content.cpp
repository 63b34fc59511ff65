#include "content/gamepad_content.hpp"

#include <array>

#include "engine/gamepad.hpp"
#include "engine/world.hpp"
#include "map/map_way.hpp"
#include "player/button_manager.hpp"

namespace tf::content {

namespace {

// How often a control held down acts again, seconds.
constexpr double kWheelRepeat = 0.25;      // five steps bring the wheel hard over in a second
constexpr double kTelegraphRepeat = 0.45;  // one step of the telegraph at a time
constexpr double kDepthRepeat = 0.6;
constexpr double kPanRepeat = 0.08;

// The five views in the order the shoulder buttons walk them.
enum class View { Outside, Tower, Periscope, DeckGun, MachineGun, None };
constexpr std::array<void (ButtonManager::*)(), 5> kViews = {
    &ButtonManager::buttonAroundCam, &ButtonManager::buttonRubka, &ButtonManager::buttonPeriscope,
    &ButtonManager::pressGunButton, &ButtonManager::pressMashGunButton};

View viewShown(const ButtonManager& bm) {
    if (bm.inGunView()) return View::DeckGun;
    if (bm.inMashGunView()) return View::MachineGun;
    if (UiNode::shown(bm.periscopeObject)) return View::Periscope;
    if (UiNode::shown(bm.touchRubka)) return View::Tower;
    if (bm.aroundView) return View::Outside;
    return View::None;
}

// The next view that way which the boat can take now: the tower and the guns refuse under
// water, and a boat without a deck gun has no deck-gun view.
void stepView(ButtonManager& bm, int step) {
    const View from = viewShown(bm);
    const int at = from == View::None ? 0 : static_cast<int>(from);
    for (int k = 1; k < static_cast<int>(kViews.size()); ++k) {
        const int n = static_cast<int>(kViews.size());
        const int next = ((at + step * k) % n + n) % n;
        (bm.*kViews[static_cast<std::size_t>(next)])();
        if (viewShown(bm) != from) return;
    }
}

}  // namespace

void bindGamepad(World& world, GameObject& controller) {
    Gamepad& pad = world.pad();
    pad.unbindAll();
    ObjectRef ctl(&controller);
    auto helmOf = [ctl]() -> ButtonManager* {
        GameObject* o = ctl.get();
        return o ? o->get<ButtonManager>() : nullptr;
    };
    auto mapOf = [ctl]() -> MapWay* {
        GameObject* o = ctl.get();
        return o ? o->get<MapWay>() : nullptr;
    };
    // The helm's controls act at sea only, not behind the menu, the headquarters, the pause
    // panel or the open map, as its keys do.
    auto atSea = [helmOf] {
        const ButtonManager* h = helmOf();
        return h && h->seaKeysLive();
    };
    auto inGunSight = [helmOf] {
        const ButtonManager* h = helmOf();
        return h && h->seaKeysLive() && (h->inGunView() || h->inMashGunView());
    };
    auto mapLive = [mapOf] {
        const MapWay* m = mapOf();
        return m && m->keysLive();
    };
    auto helm = [ctl](const char* operation) {
        return OperationBinding{ctl, "ButtonManager", operation, {}};
    };
    auto onMap = [ctl](const char* operation) {
        return OperationBinding{ctl, "MapWay", operation, {}};
    };
    // What a key does on every screen, as bound when the scene was built.
    auto asKey = [&world](const char* key) {
        Gamepad::Binding b;
        if (const OperationBinding* press = world.keys().find(key)) b.press = *press;
        if (const OperationBinding* release = world.keys().findRelease(key)) b.release = *release;
        return b;
    };

    // Left stick: the wheel across, the telegraph up (ahead) and down (astern). Over the open
    // map it pans the chart.
    pad.bind("leftx-", {onMap("panLeft"), mapLive, kPanRepeat, {}});
    pad.bind("leftx+", {onMap("panRight"), mapLive, kPanRepeat, {}});
    pad.bind("lefty-", {onMap("panUp"), mapLive, kPanRepeat, {}});
    pad.bind("lefty+", {onMap("panDown"), mapLive, kPanRepeat, {}});
    pad.bind("leftx-", {helm("wheelLeft"), atSea, kWheelRepeat, {}});
    pad.bind("leftx+", {helm("wheelRight"), atSea, kWheelRepeat, {}});
    pad.bind("lefty-", {helm("telegraphUp"), atSea, kTelegraphRepeat, {}});
    pad.bind("lefty+", {helm("telegraphDown"), atSea, kTelegraphRepeat, {}});
    // Right stick: trains a gun in its view while held, as the arrow keys do.
    pad.bind("rightx-", {helm("keyLeft"), inGunSight, 0, helm("keyHorizontalRelease")});
    pad.bind("rightx+", {helm("keyRight"), inGunSight, 0, helm("keyHorizontalRelease")});
    pad.bind("righty-", {helm("keyUp"), inGunSight, 0, helm("keyVerticalRelease")});
    pad.bind("righty+", {helm("keyDown"), inGunSight, 0, helm("keyVerticalRelease")});
    // Triggers: the left one takes the boat a step deeper, the right one a step shallower.
    pad.bind("lefttrigger", {helm("diveDeeper"), atSea, kDepthRepeat, {}});
    pad.bind("righttrigger", {helm("diveShallower"), atSea, kDepthRepeat, {}});

    // Views: the shoulders walk them, y goes to the periscope, the left stick's click takes
    // up the binoculars, the right one's centres the wheel.
    OperationBinding previousView{ctl, "ButtonManager", "", [helmOf] {
                                      if (ButtonManager* h = helmOf()) stepView(*h, -1);
                                  }};
    OperationBinding nextView{ctl, "ButtonManager", "", [helmOf] {
                                  if (ButtonManager* h = helmOf()) stepView(*h, 1);
                              }};
    pad.bind("leftshoulder", {onMap("timeSlower"), mapLive, 0, {}});
    pad.bind("rightshoulder", {onMap("timeFaster"), mapLive, 0, {}});
    pad.bind("leftshoulder", {previousView, atSea, 0, {}});
    pad.bind("rightshoulder", {nextView, atSea, 0, {}});
    pad.bind("y", {helm("buttonPeriscope"), atSea, 0, {}});
    pad.bind("leftstick", {helm("keyBinoculars"), atSea, 0, {}});
    pad.bind("rightstick", {helm("zeroSturval"), atSea, 0, {}});

    // Fire is Space (held, the machine gun), pause P, back Esc, the map M; "a" with no focus
    // ring shown is Enter.
    pad.bind("x", asKey("Space"));
    pad.bind("start", asKey("P"));
    pad.bind("b", asKey("Escape"));
    pad.bind("a", asKey("Return"));
    pad.bind("back",
             {onMap("toggleMap"), [mapLive, atSea] { return mapLive() || atSea(); }, 0, {}});
}

}  // namespace tf::content
