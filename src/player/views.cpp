// The views of the game camera: outside, conning tower (with binoculars) and periscope, the
// look-around by dragging, and the switch between the picture above and below the water.
#include <algorithm>
#include <cmath>

#include "career/menu_script.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "player/button_manager.hpp"

namespace tf {

namespace {

// Where the eye sits in the periscope's frame (the head's window faces -z, 0.07 ahead of
// the origin), far enough ahead that the camera's near plane clears the head.
constexpr Vec3 kPeriscopeEye{0, 0, -0.2};

void show(UiNode* node, bool on) {
    if (node) node->setActive(on);
}

}  // namespace

Camera* ButtonManager::camera() const {
    return cam ? cam->get<Camera>() : nullptr;
}

void ButtonManager::setFieldOfView(float fov) {
    if (Camera* c = camera()) c->fieldOfView = fov;
}

void ButtonManager::setCameraCollider(bool on) {
    if (!cam) return;
    if (auto* c = cam->get<Collider>()) c->setEnabled(on);
}

void ButtonManager::hideOtherViews() {
    // Leaving a gun's view stops its fire; the guns' own operations do that once aboard.
    call("OffFireMashGunButton");
    show(touchMash, false);
    show(gunObjectAll, false);
    show(binoklePanGun, false);
    show(binokleButton, false);
    show(MashPanel, false);
}

void ButtonManager::firstCamAround() {
    posCamAround = {-10, 4.6, -6.6};
    angleYCam = 62;
    if (!cam) return;
    cam->setLocalPosition(posCamAround);
    cam->setLocalEulerAngles({15, angleYCam, 0});
}

void ButtonManager::buttonAroundCam() {
    hideOtherViews();
    show(touchRubka, false);
    show(binoklePan, false);
    show(touchAround, true);
    aroundView = true;

    if (EmptyGoObject) EmptyGoObject->setPosition({xPos, yPos + 2, zPos});
    show(periscopeObject, false);
    setFieldOfView(camFocusAround);

    if (cam && EmptyGoObject) {
        cam->setParent(EmptyGoObject.get(), false);
        cam->setLocalPosition(posCamAround);
        cam->setLocalEulerAngles({15, angleYCam, 0});
        Vec3 p = cam->position();
        if (p.y > downLevel && p.y < upLevel) {
            p.y = upLevel;
            cam->setPosition(p);
        }
        cam->setLocalScale({1, 1, 1});
    }
    setCameraCollider(true);
    onOffDeptObj();
}

void ButtonManager::camModeView() {
    followMode = !followMode;
    buttonAroundCam();
}

void ButtonManager::rotateCam() {
    if (!cam) return;
    const float x = pointerX();
    const float y = pointerY();
    if (distPlayer > minDistCam) {
        const double dt = time().deltaTime;
        const double angle = (x > posXold ? 1 : -1) * speedRotate * dt;
        const Vec3 centre = EmptyGoObject ? EmptyGoObject->position() : Vec3(xPos, yPos, zPos);
        const Quat turn = angleAxis(angle, {0, 1, 0});
        cam->setPositionAndRotation(centre + turn * (cam->position() - centre),
                                    turn * cam->rotation());
        posXold = x;
        if (y > posYold) {
            downCam();
        } else {
            upCam();
        }
        posYold = y;
    }
    posCamAround = cam->localPosition();
    angleYCam = static_cast<float>(cam->localEulerAngles().y);
}

void ButtonManager::distCam() {
    if (!cam || !objIgrok) return;
    distPlayer = static_cast<float>(glm::length(cam->position() - objIgrok->position()));
    if (distPlayer > maxDist) buttonAroundCam();
}

void ButtonManager::downCam() {
    if (!cam) return;
    const double before = cam->position().y;
    if (before > yPos - minDown) {
        cam->translate({0, -speedUpDown * time().deltaTime, 0}, Space::Self);
        moveDown();
        // A long frame can carry the camera over the surface band in one move.
        if ((before > 0) != (cam->position().y > 0)) onOffDeptObj();
    }
}

void ButtonManager::upCam() {
    if (!cam) return;
    const double before = cam->position().y;
    if (before < maxUp) {
        cam->translate({0, speedUpDown * time().deltaTime, 0}, Space::Self);
        moveUp();
        if ((before > 0) != (cam->position().y > 0)) onOffDeptObj();
    }
}

void ButtonManager::moveUp() {
    if (!cam) return;
    Vec3 p = cam->position();
    if (p.y > downLevel && p.y < upLevel) {
        p.y = upLevel;
        cam->setPosition(p);
        onOffDeptObj();
    }
}

void ButtonManager::moveDown() {
    if (!cam) return;
    Vec3 p = cam->position();
    if (p.y > downLevel && p.y < upLevel) {
        p.y = downLevel;
        cam->setPosition(p);
        onOffDeptObj();
    }
}

void ButtonManager::buttonRubka() {
    if (!(currentDept > standDept - 0.4f)) return;
    setCameraCollider(false);
    hideOtherViews();
    show(touchAround, false);
    show(binoklePan, false);
    show(touchRubka, true);
    aroundView = false;
    onBinokle = false;
    setFieldOfView(camViewStandart);
    show(periscopeObject, false);
    if (cam && rubka) {
        cam->setParent(rubka.get(), false);
        cam->setLocalPosition({0, 0, 0});
        cam->setLocalEulerAngles({y_rotCam, 180 - x_rotCam, 0});
    }
    onOffDeptObj();
}

void ButtonManager::rotateRubka() {
    const float x = pointerX();
    const float y = pointerY();
    const float dt = static_cast<float>(time().deltaTime);
    if (x < posXold - 3) x_rotCam += speedRealX * dt;
    if (x > posXold + 3) x_rotCam -= speedRealX * dt;
    posXold = x;
    if (y < posYold - 3) y_rotCam += speedRealY * dt;
    if (y > posYold + 3) y_rotCam -= speedRealY * dt;
    posYold = y;
    y_rotCam = std::clamp(y_rotCam, -30.0f, 2.0f);
    if (cam) cam->setLocalEulerAngles({y_rotCam, 180 - x_rotCam, 0});
}

void ButtonManager::pressBinokle() {
    onBinokle = !onBinokle;
    if (onBinokle) {
        show(binoklePan, true);
        setFieldOfView(camViewBinokle);
        speedRealX = speedLookRubkaX / minSpeed;
        speedRealY = speedLookRubkaY / minSpeed;
    } else {
        show(binoklePan, false);
        setFieldOfView(camViewStandart);
        speedRealX = speedLookRubkaX;
        speedRealY = speedLookRubkaY;
    }
}

void ButtonManager::buttonPeriscope() {
    // The minelayer's hatch button rides in the periscope view; its colours and counts are
    // the launchers'.
    show(buttonMine, MenuScript::numPlayerBoat == 4);
    setCameraCollider(false);
    hideOtherViews();
    show(touchRubka, false);
    show(binoklePan, false);
    onBinokle = false;
    aroundView = false;
    show(periscopeObject, true);
    setFieldOfView(camFocusPeriscope);
    if (cam && periscope) {
        cam->setParent(periscope.get(), false);
        // The eye looks out ahead of the head's window: at the periscope's origin it would sit
        // inside the brass head and see nothing but its casing.
        cam->setLocalPosition(kPeriscopeEye);
        cam->setLocalEulerAngles({0, 180, 0});
    }
    if (degrisPer) degrisPer->rotation = anglePer;
    onOffDeptObj();
}

void ButtonManager::rotatePeriscope() {
    const float x = pointerX();
    if (periscope) {
        const double angle = (x > posXold ? 1 : -1) * speedPeriscope * time().deltaTime;
        periscope->rotate({0, angle, 0}, Space::Self);
    }
    posXold = x;
    posYold = pointerY();
    if (degrisPer && periscope) degrisPer->rotation = periscope->eulerAngles().y - 180;
}

void ButtonManager::ShowCoursePeriscope() {
    if (!periscope) return;
    const Vec3 p = periscope->localEulerAngles();
    anglePer2 = static_cast<float>(p.x);
    if (LodkaPer && objIgrok) LodkaPer->rotation = 180 - objIgrok->eulerAngles().y;
    if (PerCompas) {
        double c = anglePer2 - 90;
        if (p.y == 270) c = -c;
        PerCompas->rotation = c;
    }
}

void ButtonManager::onOffDeptObj() {
    if (!cam) return;
    Fog& fog = world().environment().fog;
    if (cam->position().y > 0) {
        if (water) water->setLocalEulerAngles({0, 0, 0});
        if (underWaterObj) underWaterObj->setActive(false);
        fog.enabled = false;
        if (puzyrki) puzyrki->setActive(false);
        if (!seaMapOpen()) world().audio().setMasterVolume(1);
        DownCamWater = false;
    } else if (!seaMapOpen()) {
        if (water) water->setLocalEulerAngles({0, 0, 180});
        if (underWaterObj) underWaterObj->setActive(true);
        fog.enabled = true;
        if (puzyrki) puzyrki->setActive(true);
        DownCamWater = true;
        const bool periscopeShown = periscopeObject && periscopeObject->activeSelf();
        world().audio().setMasterVolume(periscopeShown ? 1.0f : 0.5f);
    }
}

void ButtonManager::OffUnderObj() {
    if (water) water->setLocalEulerAngles({0, 0, 0});
    if (underWaterObj) underWaterObj->setActive(false);
    world().environment().fog.enabled = false;
    if (puzyrki) puzyrki->setActive(false);
}

}  // namespace tf
