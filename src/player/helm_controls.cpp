// The engine telegraph, the steering wheel, the sliding speed panel and pause.
#include <cmath>
#include <string>

#include "career/menu_script.hpp"
#include "engine/world.hpp"
#include "office/office_button.hpp"
#include "player/button_manager.hpp"

namespace tf {

namespace {

struct TelegraphStep {
    float lever;   // target angle of the lever about z
    float window;  // centre of the lever's stop window, as its Euler z (0..360)
    float thrust;  // forceMotorCurrent
};

// Telegraph positions 1 (full astern) .. 6 (full ahead); 3 is stop.
constexpr TelegraphStep kTelegraph[7] = {
    {0, 0, 0},  // unused
    {105, 105, -0.5f}, {45, 45, -0.25f}, {0, 0, 0},
    {-30, 330, 0.35f}, {-78, 282, 0.5f}, {-120, 240, 1.0f},
};

// The wheel's rotation as the z component of a unit quaternion about z.
double wheelComponent(double degrees) {
    return std::sin(degrees * kDegToRad / 2);
}

constexpr double kWheelSnap = 0.665;
constexpr double kWheelStop = 85;
// A key press turns the wheel as far as a short drag: five presses bring it hard over.
constexpr double kWheelKeyStep = 17;

}  // namespace

void ButtonManager::setTelegraph(int position) {
    if (position < 1 || position > 6) return;
    const TelegraphStep& s = kTelegraph[position];
    degrisTelegraph = s.lever;
    targetAngleStr = s.window;
    forceMotorCurrent = s.thrust;
    permisionSturval = true;
    telegraphPosition = position;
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
    setTelegraph(telegraphPosition < 6 ? telegraphPosition + 1 : 6);
}
void ButtonManager::telegraphDown() {
    setTelegraph(telegraphPosition > 1 ? telegraphPosition - 1 : 1);
}

void ButtonManager::telegraphAnimation() {
    if (!permisionSturval || !Telegraph) return;
    const double a = wrapDegrees(Telegraph->rotation);
    const double c = targetAngleStr;
    const bool outside = c != 0 ? (a < c - dispersionSturval || a > c + dispersionSturval)
                                : (a >= dispersionSturval && a <= 360 - dispersionSturval);
    if (!outside) {
        permisionSturval = false;
        return;
    }
    const double diff = std::remainder(degrisTelegraph - a, 360.0);
    const double step = std::abs(diff) <= speedRotTelegraph
                            ? diff
                            : (diff > 0 ? speedRotTelegraph : -speedRotTelegraph);
    Telegraph->rotation = wrapDegrees(a + step);
}

void ButtonManager::turnWheel(double degrees) {
    if (!Shturval) return;
    Shturval->rotation += degrees;
    const double z = wheelComponent(Shturval->rotation);
    if (degrees > 0 && z > kWheelSnap) Shturval->rotation = kWheelStop;
    if (degrees < 0 && z < -kWheelSnap) Shturval->rotation = -kWheelStop;
}

void ButtonManager::wheelToCommand() {
    if (!Shturval) return;
    const double z = wheelComponent(Shturval->rotation);
    rotateForce = std::abs(z) < dispersionSht ? 0.0f : static_cast<float>(z * -1.5);
    rudderLabel();
}

void ButtonManager::rudderLabel() {
    jk = static_cast<int>(std::abs(rotateForce * 10));
    if (textAn) {
        if (!textAn->text) textAn->setText("");
        textAn->text->text = std::to_string(jk);
    }
}

void ButtonManager::ScrollDataShturval() {
    const float x = pointerX();
    turnWheel(x < posOldX ? SpeedShturval : -SpeedShturval);
    wheelToCommand();
    posOldX = x;
}

void ButtonManager::wheelLeft() {
    turnWheel(kWheelKeyStep);
    wheelToCommand();
}

void ButtonManager::wheelRight() {
    turnWheel(-kWheelKeyStep);
    wheelToCommand();
}

void ButtonManager::zeroSturval() {
    if (Shturval) Shturval->rotation = 0;
    rotateForce = 0;
    rudderLabel();
}

void ButtonManager::saveAngleSht() {
    angleSh = Shturval ? static_cast<float>(wheelComponent(Shturval->rotation)) : 0.0f;
}

void ButtonManager::loadAngleSht() {
    rotateForce = angleSh * -1.5f;
    if (Shturval) Shturval->rotation = kWheelStop * (angleSh + 0.001) / kWheelSnap;
    rudderLabel();
}

void ButtonManager::ScrollSpeedPunel() {
    const float x = pointerX();
    stateSpeedPanel = posOldX > x;
    posOldX = x;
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
    world().setTimeScale(1);
    if (PauseGo) PauseGo->setActive(false);
    world().audio().setMasterVolume(1);
}

bool ButtonManager::atSea() const {
    if (!buttonPanel || !buttonPanel->activeInHierarchy()) return false;
    if (auto* menu = world().findScript<MenuScript>())
        if (menu->menuPanel && menu->menuPanel->activeInHierarchy()) return false;
    // The headquarters sits above the helm in the link order, so it is known by name only.
    if (Behaviour* b = world().findScript("OfficeButton"); b && b->className() == "OfficeButton")
        if (UiNode* office = static_cast<OfficeButton*>(b)->officeObject;
            office && office->activeInHierarchy())
            return false;
    return true;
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
        (this->*atSeaAction)();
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
    keyOrElse(&ButtonManager::wheelLeft, leftElsewhere);
}
void ButtonManager::keyRight() {
    keyOrElse(&ButtonManager::wheelRight, rightElsewhere);
}
void ButtonManager::keyReturn() {
    keyOrElse(&ButtonManager::zeroSturval, returnElsewhere);
}

}  // namespace tf
