// The bow tubes and the minelayer's hatch at the helm: the fire and mine buttons, the
// torpedoes and mines they release, the dummies shown in the tubes, the counters and the
// buttons' ready colours. The rules are the launchers part's.
#include <algorithm>
#include <cmath>
#include <string>

#include "career/menu_script_fields.hpp"
#include "career/skill_rules.hpp"
#include "career/store_keys.hpp"
#include "engine/audio.hpp"
#include "engine/store.hpp"
#include "engine/world.hpp"
#include "player/boat_classes.hpp"
#include "player/button_manager.hpp"
#include "player/helm_texts.hpp"

namespace tf {

namespace {

const DelayedOperation<ButtonManager> kCreateEmptyTorp1{"createEmptyTorp1"};
const DelayedOperation<ButtonManager> kCreateEmptyTorp2{"createEmptyTorp2"};

const Colour kWhite{1, 1, 1, 1};
const Colour kRed{1, 0, 0, 1};

// The weapon buttons' not-ready and ready colours.
Colour buttonRed() {
    return Colour::rgba8(255, 61, 61, 255);
}
Colour buttonGreen() {
    return Colour::rgba8(0, 200, 14, 255);
}

void tint(UiNode* node, Colour c) {
    if (node && node->image) node->image->colour = c;
}

// The ring closes as the weapon reloads (0 nothing, 1 ready) in the button's colour; the tick
// shows once it is ready.
void reloadCues(UiNode* ring, UiNode* tick, double done, bool ready) {
    if (ring && ring->image) {
        ring->image->fillAmount = ready ? 1.0 : std::clamp(done, 0.0, 1.0);
        ring->image->colour = ready ? buttonGreen() : buttonRed();
    }
    UiNode::show(tick, ready);
}

// A tube's state for the reload line: "ready", or the seconds still to run.
std::string tubeState(const Launchers& l, int tube, double now) {
    const double left = l.reloadLeft(tube, now);
    if (left <= 0) return std::string(helm::text(helm::Text::TubeReady));
    return std::to_string(static_cast<int>(std::ceil(left))) + " s";
}

}  // namespace

void ButtonManager::fireTorpeda() {
    // The torpedo steers for where the player was looking through the game's camera.
    if (cam) angleTorpMOve = cam->forward();
    shotTorp();
    OffFireMashGunButton();
}

void ButtonManager::shotTorp() {
    // A boat without her tubes, or a scene without torpedoes, fires nothing and spends
    // nothing.
    if (!objIgrok || !pointTorp1 || !pointTorp2 || !torpPref.valid()) return;
    const Launchers::Window w = Launchers::window(currentDept, deptTorpMax, deptTorpMin);
    if (w == Launchers::Window::TooShallow)
        showMessage(helm::text(helm::Text::DiveForTorpedo), kWhite);
    if (w == Launchers::Window::TooDeep)
        showMessage(helm::text(helm::Text::TooDeepForShot), kWhite);
    if (w != Launchers::Window::Open) return;
    switch (launchers.choose(numTorpedo)) {
        case Launchers::Shot::Tube1:
            fireTube(1);
            break;
        case Launchers::Shot::Tube2:
            fireTube(2);
            break;
        case Launchers::Shot::TubesEmpty:
            showMessage(helm::text(helm::Text::TubesEmpty), kRed);
            break;
        case Launchers::Shot::Nothing:
            break;
    }
    refreshTorpedoButton();
}

void ButtonManager::fireTube(int tube) {
    showMessage(helm::text(tube == 1 ? helm::Text::FirstTorpedo : helm::Text::SecondTorpedo),
                kWhite);
    ObjectRef& dummy = tube == 1 ? torpeda1 : torpeda2;
    if (dummy) world().destroy(dummy.get());
    dummy = ObjectRef();
    GameObject* point = (tube == 1 ? pointTorp1 : pointTorp2).get();
    GameObject* torpedo =
        world().instantiate(torpPref, point->position(), point->rotation(), point);
    if (torpedo) {
        torpedo->setTag("Torpeda");
        torpedo->setParent(nullptr, true);
    }
    if (sourceDive && torpedoLaunch) sourceDive->playOneShot(torpedoLaunch, 1.0f);

    numTorpedo -= 1;
    world().store().setInt(career::keys::kTorpedoes, numTorpedo);
    const float reload = career::torpedoReloadTime(MenuScriptFields::timeReloadTorp,
                                                   MenuScriptFields::exp_boatswainMd,
                                                   MenuScriptFields::skill_mine_officer);
    if (const std::optional<double> after = launchers.fired(tube, time().time, numTorpedo, reload))
        invoke(tube == 1 ? kCreateEmptyTorp1 : kCreateEmptyTorp2, *after);
}

void ButtonManager::createEmptyTorp1() {
    createEmptyTorp(1);
}
void ButtonManager::createEmptyTorp2() {
    createEmptyTorp(2);
}

void ButtonManager::createEmptyTorp(int tube) {
    GameObject* point = (tube == 1 ? pointTorp1 : pointTorp2).get();
    if (!point || !torpedaPrefEmpty.valid()) return;
    ObjectRef& dummy = tube == 1 ? torpeda1 : torpeda2;
    // One dummy to a tube: a reload still pending from the boat before this one finds the
    // new boat's tube already loaded.
    if (dummy && dummy->parent() == point) return;
    dummy = world().instantiate(torpedaPrefEmpty, point->position(), point->rotation(), point);
}

void ButtonManager::mineSet() {
    GameObject* point = objIgrok ? objIgrok->find("PointMine") : nullptr;
    if (!point || !minePref.valid()) return;
    const Launchers::Window w = Launchers::window(currentDept, deptTorpMax, deptTorpMin);
    if (w == Launchers::Window::TooShallow)
        showMessage(helm::text(helm::Text::DiveForMines), kWhite);
    if (w == Launchers::Window::TooDeep)
        showMessage(helm::text(helm::Text::TooDeepForMines), kWhite);
    if (w != Launchers::Window::Open) return;
    if (!launchers.mayLay(numMine)) return;
    numMine -= 1;
    launchers.laid(time().time);
    refreshMineButton();
    world().instantiate(minePref, point->position(), Quat(1, 0, 0, 0));
    world().store().setInt(career::keys::kMines, numMine);
}

void ButtonManager::weaponReadiness() {
    if (launchers.tubesStep(time().time, numTorpedo)) refreshTorpedoButton();
    if (launchers.hatchStep(time().time, numMine)) refreshMineButton();
    showTubes();
}

void ButtonManager::refreshTorpedoButton() {
    tint(buttonNumTorp, launchers.anyReady() ? buttonGreen() : buttonRed());
    UiNode::write(numTorp, std::to_string(numTorpedo));
    showTubes();
}

void ButtonManager::refreshMineButton() {
    // Green when the hatch is open for a mine, red while it cycles or with none aboard.
    tint(buttonNumBomb, launchers.mayLay(numMine) ? buttonGreen() : buttonRed());
    UiNode::write(numBomb, std::to_string(numMine));
}

void ButtonManager::weaponButtons() {
    // The minelayer's hatch button, green with mines aboard; the torpedo button by the tubes.
    const bool crab = boatClass(MenuScriptFields::numPlayerBoat).minelayer();
    UiNode::show(buttonMine, crab);
    if (crab) {
        tint(buttonNumBomb, numMine <= 0 ? buttonRed() : buttonGreen());
        UiNode::write(numBomb, std::to_string(numMine));
    }
    refreshTorpedoButton();
}

void ButtonManager::showTubes() {
    const double now = time().time;
    {
        // The tube nearest its end of reload speaks for both.
        double done = 0;
        if (numTorpedo > 0 && launchers.timeReal > 0)
            for (int tube : {1, 2})
                done = std::max(done, 1 - launchers.reloadLeft(tube, now) / launchers.timeReal);
        reloadCues(torpRing, torpTick, done, numTorpedo > 0 && launchers.anyReady());
        double hatch = 0;
        if (numMine > 0 && launchers.periodBomb > 0)
            hatch = 1 - launchers.hatchLeft(now) / launchers.periodBomb;
        reloadCues(mineRing, mineTick, hatch, launchers.mayLay(numMine));
    }
    if (torpReload) {
        std::string line;
        if (numTorpedo > 0)
            line = "I " + tubeState(launchers, 1, now) + "   II " + tubeState(launchers, 2, now);
        UiNode::write(torpReload, line);
    }
    if (mineReload) {
        std::string line;
        if (numMine > 0) {
            const double left = launchers.hatchLeft(now);
            line = left <= 0 ? std::string(helm::text(helm::Text::HatchReady))
                             : std::to_string(static_cast<int>(std::ceil(left))) + " s";
        }
        UiNode::write(mineReload, line);
    }
}

}  // namespace tf
