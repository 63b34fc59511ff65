// The helm loop's steps: thrust and speed, turning, the battery, the western limit, the harbour
// zone and the crew's experience from sailing. The rules are the parts'; here they meet the
// boat, the career and the instruments.
#include <cmath>
#include <optional>

#include "career/menu_script_fields.hpp"
#include "engine/physics.hpp"
#include "engine/world.hpp"
#include "office/office_button_fields.hpp"
#include "player/button_manager.hpp"
#include "player/helm_texts.hpp"

namespace tf {

namespace {

// Turns a needle towards its target by at most `step` degrees, the short way round.
void turnNeedle(UiNode* needle, double target, double step) {
    if (!needle) return;
    double diff = std::remainder(target - needle->rotation, 360.0);
    if (std::abs(diff) <= step) {
        needle->rotation = target;
    } else {
        needle->rotation += diff > 0 ? step : -step;
    }
}

void setOfficeButton(UiNode* button, bool on) {
    if (button) button->setActive(on);
}

}  // namespace

void ButtonManager::move() {
    // Measured from the transform's full-precision position: at the eastern berths a float
    // coordinate is too coarse for the few millimetres a slow boat moves in one step.
    const Vec3 p = objIgrok ? objIgrok->position() : Vec3(xPos, yPos, zPos);
    const Vec2 now{p.x, p.z};
    speedSheep = static_cast<float>(glm::length(now - posOld) / time().fixedDeltaTime);
    posOld = now;

    plusSkill();

    turnNeedle(StrelkaSpeed, -(speedSheep * rateDegris) - 50, speedRotateSpeed);
    turnNeedle(strelkaAkom, battery.needleTarget(ElectricLvl), speedRotateSpeed);

    const ThrustLimit limit =
        thrustLimit(yPos, standDept, maxSpeedSheep, maxUnSpeedSheep, ElectricLvl);
    realSpeed = limit.limit;
    if (limit.cutByBattery) forceMotorCurrent = 0;
    lastThrust = 0;
    if (realSpeed > speedSheep && objIgrok && rigiIgrpk) {
        lastThrust = thrustPush(realSpeed, speedSheep, forceMotorCurrent, forceMotor);
        rigiIgrpk->addRelativeForce({0, 0, -lastThrust});
    }
}

void ButtonManager::rotationSheep() {
    const std::optional<float> torque =
        wheel.torque(forceRotate, rotateForce, speedSheep, MenuScriptFields::exp_pilotPr,
                     MenuScriptFields::exp_pilotMd);
    if (!torque) return;
    forceRotateCurrent = *torque;
    if (!objIgrok || !rigiIgrpk) return;
    rigiIgrpk->addRelativeTorque({0, forceRotateCurrent, 0});
    rigiIgrpk->addRelativeForce({-forceRotateCurrent / 20.0, 0, 0});
}

void ButtonManager::batteryTick() {
    ElectricLvl = Battery::tick({ElectricLvl, Battery::submerged(currentDept, standDept),
                                 speedSheep, speedCharge, speedExp},
                                MenuScriptFields::exp_pilotPr, MenuScriptFields::exp_pilotMd);
}

void ButtonManager::westernLimit() {
    // Nothing loses the boat behind the menu or the headquarters.
    if (!boatExposed()) return;
    const SeaLimits::Western w = SeaLimits::westernCheck(xPos, alive);
    if (!w.warn) return;
    showMessage(helm::text(helm::Text::LeftQuestArea), {1, 0, 0, 1});
    if (w.lose) {
        alive = false;
        demageBoat();
    }
    if (auto* map = world().findScript<SeaMapLink>()) map->setSlaider();
}

void ButtonManager::premYakor() {
    const SeaLimits::Harbour h =
        limits.harbourStep(alive, onButton, xPos, zPos, OfficeButtonFields::numTask != 0);
    onButton = h.onButton;
    if (h.touched) setOfficeButton(buttonOffice, h.onButton);
}

void ButtonManager::plusSkill() {
    SailingCrew crew{{MenuScriptFields::exp_pilotPr, MenuScriptFields::skill_pilot},
                     {MenuScriptFields::exp_cheefPr, MenuScriptFields::skill_chief_engineer},
                     {MenuScriptFields::exp_motorPr, MenuScriptFields::skill_motor_officer}};
    const TravelRules rules{MenuScriptFields::wayExp, MenuScriptFields::wayExpSk,
                            MenuScriptFields::maxSkill};
    const std::optional<bool> nearSurface =
        travel.step(time().time, speedSheep, currentDept, telegraph.atStop(), rules, crew);
    if (!nearSurface) return;
    state = *nearSurface;
    MenuScriptFields::exp_pilotPr = crew.pilot.progress;
    MenuScriptFields::skill_pilot = crew.pilot.skill;
    MenuScriptFields::exp_cheefPr = crew.chief.progress;
    MenuScriptFields::skill_chief_engineer = crew.chief.skill;
    MenuScriptFields::exp_motorPr = crew.motor.progress;
    MenuScriptFields::skill_motor_officer = crew.motor.skill;
}

}  // namespace tf
