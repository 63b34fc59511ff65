// The engine telegraph, the steering wheel, the sliding speed panel and pause.
#include <optional>
#include <string>

#include "career/career_links.hpp"
#include "career/menu_script.hpp"
#include "engine/world.hpp"
#include "player/button_manager.hpp"

namespace tf {

void ButtonManager::setTelegraph(int position) {
    if (const std::optional<float> thrust = telegraph.ring(position)) forceMotorCurrent = *thrust;
}

void ButtonManager::TelegraphStop() {
    setTelegraph(3);
}
void ButtonManager::ButttonSlow() {
    setTelegraph(4);
}
void ButtonManager::ButttonHalf() {
    setTelegraph(5);
}
void ButtonManager::ButttonFull() {
    setTelegraph(6);
}
void ButtonManager::ButttonHalfAstern() {
    setTelegraph(2);
}
void ButtonManager::ButttonFullAstern() {
    setTelegraph(1);
}
void ButtonManager::telegraph1() {
    setTelegraph(1);
}
void ButtonManager::telegraph2() {
    setTelegraph(2);
}
void ButtonManager::telegraph3() {
    setTelegraph(3);
}
void ButtonManager::telegraph4() {
    setTelegraph(4);
}
void ButtonManager::telegraph5() {
    setTelegraph(5);
}
void ButtonManager::telegraph6() {
    setTelegraph(6);
}
void ButtonManager::telegraphUp() {
    setTelegraph(telegraph.stepUp());
}
void ButtonManager::telegraphDown() {
    setTelegraph(telegraph.stepDown());
}

void ButtonManager::telegraphAnimation() {
    if (!Telegraph) return;
    if (const std::optional<double> a = telegraph.leverStep(Telegraph->rotation))
        Telegraph->rotation = *a;
}

void ButtonManager::turnWheel(double degrees) {
    if (Shturval) Shturval->rotation = SteeringWheel::turned(Shturval->rotation, degrees);
}

void ButtonManager::wheelToCommand() {
    if (!Shturval) return;
    rotateForce = wheel.command(Shturval->rotation);
    rudderLabel();
}

void ButtonManager::rudderLabel() {
    wheel.jk = SteeringWheel::label(rotateForce);
    if (textAn) {
        if (!textAn->text) textAn->setText("");
        textAn->text->text = std::to_string(wheel.jk);
    }
}

void ButtonManager::ScrollDataShturval() {
    const float x = pointerX();
    turnWheel(x < wheel.posOldX ? wheel.SpeedShturval : -wheel.SpeedShturval);
    wheelToCommand();
    wheel.posOldX = x;
}

void ButtonManager::wheelLeft() {
    turnWheel(SteeringWheel::kKeyStep);
    wheelToCommand();
}

void ButtonManager::wheelRight() {
    turnWheel(-SteeringWheel::kKeyStep);
    wheelToCommand();
}

void ButtonManager::zeroSturval() {
    if (Shturval) Shturval->rotation = 0;
    rotateForce = 0;
    rudderLabel();
}

void ButtonManager::saveAngleSht() {
    if (Shturval) {
        wheel.remember(Shturval->rotation);
    } else {
        wheel.angleSh = 0;
    }
}

void ButtonManager::loadAngleSht() {
    rotateForce = wheel.restoredCommand();
    if (Shturval) Shturval->rotation = wheel.restoredAngle();
    rudderLabel();
}

void ButtonManager::ScrollSpeedPunel() {
    const float x = pointerX();
    stateSpeedPanel = wheel.posOldX > x;
    wheel.posOldX = x;
}

void ButtonManager::speedPanelSlide() {
    if (!SpeedPanel) return;
    Vec2 p = SpeedPanel->localPosition();
    if (stateSpeedPanel && p.x >= 369) {
        p.x -= SpeedSpeedPanel;
        SpeedPanel->setLocalPosition(p);
    } else if (!stateSpeedPanel && p.x <= 820) {
        p.x += SpeedSpeedPanel;
        SpeedPanel->setLocalPosition(p);
    }
}

void ButtonManager::pauseGame() {
    if (pause) return;
    pause = true;
    world().setTimeScale(0);
    if (PauseGo) PauseGo->setActive(true);
    world().audio().setMasterVolume(0);
}

void ButtonManager::pauseGameOff() {
    pause = !pause;
    // Back to the time scale in force: the chosen acceleration over an open map.
    const SeaMapLink* map = world().findScript<SeaMapLink>();
    world().setTimeScale(map ? map->timeScaleInForce() : 1);
    if (PauseGo) PauseGo->setActive(false);
    world().audio().setMasterVolume(1);
}

bool ButtonManager::atSea() const {
    // The sea map hides the helm's panel but the boat is still at sea under it.
    if (!seaMapOpen() && (!buttonPanel || !buttonPanel->activeInHierarchy())) return false;
    // The menu, its tutorial and its question "save and go to the menu?" stand over the sea.
    if (auto* menu = world().findScript<MenuScript>())
        for (const UiNode* screen : {menu->menuPanel, menu->tutorialObj, menu->panelConfMenu})
            if (screen && screen->activeInHierarchy()) return false;
    // The headquarters sits above the helm in the folder order: asked through its link.
    if (auto* office = world().findScript<HeadquartersLink>(); office && office->headquartersOpen())
        return false;
    return true;
}

bool ButtonManager::boatExposed() const {
    return atSea();
}

bool ButtonManager::seaKeysLive() const {
    // Over the open map its own keys act, not the helm's.
    return !pause && !seaMapOpen() && atSea();
}

void ButtonManager::togglePause() {
    if (pause) {
        pauseGameOff();
    } else if (atSea()) {
        pauseGame();
    }
}

void ButtonManager::keyOrElse(void (ButtonManager::*atSeaAction)(),
                              const OperationBinding& elsewhere) {
    if (!pause && atSea()) {
        // Over the open map the helm's keys rest: the map takes those it uses.
        if (!seaMapOpen()) (this->*atSeaAction)();
    } else if (!elsewhere.empty()) {
        world().ui().call(elsewhere);
    }
}

void ButtonManager::keyEscape() {
    if (pause) {
        pauseGameOff();
        return;
    }
    keyOrElse(&ButtonManager::pauseGame, escapeElsewhere);
}

void ButtonManager::keyLeft() {
    // In a gun's view the arrows train the gun, held down; elsewhere at sea they turn the
    // wheel a step.
    if (!pause && atSea() && (inGunView() || inMashGunView())) {
        trainKeyX = -1;
        return;
    }
    keyOrElse(&ButtonManager::wheelLeft, leftElsewhere);
}
void ButtonManager::keyRight() {
    if (!pause && atSea() && (inGunView() || inMashGunView())) {
        trainKeyX = 1;
        return;
    }
    keyOrElse(&ButtonManager::wheelRight, rightElsewhere);
}
void ButtonManager::keyReturn() {
    keyOrElse(&ButtonManager::zeroSturval, returnElsewhere);
}

}  // namespace tf
