// The helm loop's rules: thrust and speed, turning, the battery, the western limit, the harbour
// zone and the crew's experience from sailing.
#include <cmath>

#include "career/menu_script.hpp"
#include "engine/physics.hpp"
#include "engine/world.hpp"
#include "office/office_button.hpp"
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
    turnNeedle(strelkaAkom, -(ElectricLvl * rateDegrisAkom) - 50, speedRotateSpeed);

    if (yPos < standDept - 0.3f) {
        realSpeed = maxUnSpeedSheep;
        if (ElectricLvl == 0) forceMotorCurrent = 0;
    } else {
        realSpeed = maxSpeedSheep;
    }
    lastThrust = 0;
    if (realSpeed > speedSheep && objIgrok && rigiIgrpk) {
        lastThrust = forceMotorCurrent * forceMotor;
        rigiIgrpk->addRelativeForce({0, 0, -lastThrust});
    }
}

void ButtonManager::rotationSheep() {
    if (speedSheep < minSpeedRot) return;
    if (forceRotate == 0) return;
    const float power = forceRotate + MenuScript::exp_pilotPr * (MenuScript::exp_pilotMd / 100.0f);
    forceRotateCurrent = power * rotateForce * speedSheep;
    if (!objIgrok || !rigiIgrpk) return;
    rigiIgrpk->addRelativeTorque({0, forceRotateCurrent, 0});
    rigiIgrpk->addRelativeForce({-forceRotateCurrent / 20.0, 0, 0});
}

void ButtonManager::batteryTick() {
    if (currentDept < standDept - 0.5f) {
        const float saving = MenuScript::exp_pilotPr / 5.0f * (MenuScript::exp_pilotMd / 100.0f);
        ElectricLvl = ElectricLvl - speedExp * speedSheep + saving / 100.0f;
        if (ElectricLvl <= 0) ElectricLvl = 0;
    } else {
        ElectricLvl += speedCharge;
        if (ElectricLvl >= 100) ElectricLvl = 100;
    }
}

void ButtonManager::westernLimit() {
    if (!(xPos < -24600) || !alive) return;
    showMessage(helm::text(helm::Text::LeftQuestArea), {1, 0, 0, 1});
    if (xPos < -24850) {
        alive = false;
        lossOfBoat();
    }
    callOn("MapWay", "setSlaider");
}

void ButtonManager::premYakor() {
    if (!alive) {
        setOfficeButton(buttonOffice, false);
        onButton = false;
        return;
    }
    const bool inside = zPos > zMin && zPos < zMax && xPos > xMin && xPos < xMax;
    if (onButton) {
        if (zPos < zMin || zPos > zMax || xPos < xMin || xPos > xMax) {
            setOfficeButton(buttonOffice, false);
            onButton = false;
        }
    }
    if (!onButton && inside) {
        setOfficeButton(buttonOffice, true);
        onButton = true;
    }
    if (OfficeButton::numTask != 0) return;
    setOfficeButton(buttonOffice, true);
    onButton = true;
}

void ButtonManager::plusSkill() {
    if (degrisTelegraph == 0) return;
    const double now = time().time;
    const double stretch = (now - timeMove) * speedSheep;
    if (currentDept > -2) {
        state = true;
        if (stretch > MenuScript::wayExp) {
            timeMove = now;
            // The steering conductor (rule B): at the top skill his progress shows 0.
            MenuScript::exp_pilotPr += MenuScript::wayExpSk;
            if (MenuScript::exp_pilotPr > 100) {
                MenuScript::exp_pilotPr = 100;
                MenuScript::skill_pilot += 1;
                if (MenuScript::skill_pilot > MenuScript::maxSkill)
                    MenuScript::skill_pilot = MenuScript::maxSkill;
                else
                    MenuScript::exp_pilotPr = 0;
            }
            // The senior officer (rule A): at the top skill his progress shows 100.
            MenuScript::exp_cheefPr += MenuScript::wayExpSk * 0.5f;
            if (MenuScript::exp_cheefPr > 100) {
                MenuScript::skill_chief_engineer += 1;
                MenuScript::exp_cheefPr = 100;
                if (MenuScript::skill_chief_engineer < MenuScript::maxSkill)
                    MenuScript::exp_cheefPr = 0;
                else
                    MenuScript::skill_chief_engineer = MenuScript::maxSkill;
            }
        }
    } else {
        state = false;
        if (stretch > MenuScript::wayExp / 10) {
            timeMove = now;
            MenuScript::exp_motorPr += MenuScript::wayExpSk;
            if (MenuScript::exp_motorPr > 100) {
                MenuScript::exp_motorPr = 100;
                MenuScript::skill_motor_officer += 1;
                if (MenuScript::skill_motor_officer > MenuScript::maxSkill)
                    MenuScript::skill_motor_officer = MenuScript::maxSkill;
                else
                    MenuScript::exp_motorPr = 0;
            }
        }
    }
}

}  // namespace tf
