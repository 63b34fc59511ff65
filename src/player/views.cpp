// The views of the game camera: outside, conning tower (with binoculars) and periscope, the
// look-around by dragging, and the switch between the picture above and below the water.
#include <algorithm>
#include <cmath>

#include "career/menu_script_fields.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "player/boat_classes.hpp"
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
    views.resetOutside();
    if (!cam) return;
    cam->setLocalPosition(views.posCamAround);
    cam->setLocalEulerAngles({15, views.angleYCam, 0});
}

void ButtonManager::buttonAroundCam() {
    hideOtherViews();
    show(touchRubka, false);
    show(binoklePan, false);
    show(touchAround, true);
    views.aroundView = true;

    if (EmptyGoObject) EmptyGoObject->setPosition({xPos, yPos + 2, zPos});
    show(periscopeObject, false);
    setFieldOfView(views.camFocusAround);

    if (cam && EmptyGoObject) {
        cam->setParent(EmptyGoObject.get(), false);
        cam->setLocalPosition(views.posCamAround);
        cam->setLocalEulerAngles({15, views.angleYCam, 0});
        Vec3 p = cam->position();
        if (views.insideBand(p.y)) {
            p.y = views.outOfBand(p.y, true);
            cam->setPosition(p);
        }
        cam->setLocalScale({1, 1, 1});
    }
    setCameraCollider(true);
    onOffDeptObj();
}

void ButtonManager::camModeView() {
    views.followMode = !views.followMode;
    buttonAroundCam();
}

void ButtonManager::rotateCam() {
    if (!cam) return;
    const float x = pointerX();
    const float y = pointerY();
    if (views.mayOrbit()) {
        const double angle = views.orbitDegrees(x, time().deltaTime);
        const Vec3 centre = EmptyGoObject ? EmptyGoObject->position() : Vec3(xPos, yPos, zPos);
        const Quat turn = angleAxis(angle, {0, 1, 0});
        cam->setPositionAndRotation(centre + turn * (cam->position() - centre),
                                    turn * cam->rotation());
        views.posXold = x;
        if (y > views.posYold) {
            downCam();
        } else {
            upCam();
        }
        views.posYold = y;
    }
    views.posCamAround = cam->localPosition();
    views.angleYCam = static_cast<float>(cam->localEulerAngles().y);
}

void ButtonManager::distCam() {
    if (!cam || !objIgrok) return;
    views.distPlayer = static_cast<float>(glm::length(cam->position() - objIgrok->position()));
    if (views.tooFar(views.distPlayer)) buttonAroundCam();
}

void ButtonManager::downCam() {
    if (!cam) return;
    const double before = cam->position().y;
    if (views.mayLower(before, yPos)) {
        cam->translate({0, -views.speedUpDown * time().deltaTime, 0}, Space::Self);
        moveDown();
        // A long frame can carry the camera over the surface band in one move.
        if ((before > 0) != (cam->position().y > 0)) onOffDeptObj();
    }
}

void ButtonManager::upCam() {
    if (!cam) return;
    const double before = cam->position().y;
    if (views.mayRaise(before)) {
        cam->translate({0, views.speedUpDown * time().deltaTime, 0}, Space::Self);
        moveUp();
        if ((before > 0) != (cam->position().y > 0)) onOffDeptObj();
    }
}

void ButtonManager::moveUp() {
    if (!cam) return;
    Vec3 p = cam->position();
    if (views.insideBand(p.y)) {
        p.y = views.outOfBand(p.y, true);
        cam->setPosition(p);
        onOffDeptObj();
    }
}

void ButtonManager::moveDown() {
    if (!cam) return;
    Vec3 p = cam->position();
    if (views.insideBand(p.y)) {
        p.y = views.outOfBand(p.y, false);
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
    views.aroundView = false;
    views.onBinokle = false;
    setFieldOfView(views.camViewStandart);
    show(periscopeObject, false);
    if (cam && rubka) {
        cam->setParent(rubka.get(), false);
        cam->setLocalPosition({0, 0, 0});
        cam->setLocalEulerAngles(views.towerEuler());
    }
    onOffDeptObj();
}

void ButtonManager::rotateRubka() {
    const float x = pointerX();
    const float y = pointerY();
    views.lookFromTower(x, y, static_cast<float>(time().deltaTime));
    if (cam) cam->setLocalEulerAngles(views.towerEuler());
}

void ButtonManager::pressBinokle() {
    const float fov = views.toggleBinoculars();
    show(binoklePan, views.onBinokle);
    setFieldOfView(fov);
}

void ButtonManager::buttonPeriscope() {
    // The minelayer's hatch button rides in the periscope view; its colours and counts are
    // the launchers'.
    show(buttonMine, boatClass(MenuScriptFields::numPlayerBoat).minelayer());
    setCameraCollider(false);
    hideOtherViews();
    show(touchRubka, false);
    show(binoklePan, false);
    views.onBinokle = false;
    views.aroundView = false;
    show(periscopeObject, true);
    setFieldOfView(views.camFocusPeriscope);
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
        const double angle = views.periscopeDegrees(x, time().deltaTime);
        periscope->rotate({0, angle, 0}, Space::Self);
    }
    views.posXold = x;
    views.posYold = pointerY();
    if (degrisPer && periscope) degrisPer->rotation = periscope->eulerAngles().y - 180;
}

void ButtonManager::ShowCoursePeriscope() {
    if (!periscope) return;
    const Vec3 p = periscope->localEulerAngles();
    views.anglePer2 = static_cast<float>(p.x);
    if (LodkaPer && objIgrok) LodkaPer->rotation = 180 - objIgrok->eulerAngles().y;
    if (PerCompas) PerCompas->rotation = HelmViews::compass(views.anglePer2, p.y);
}

void ButtonManager::onOffDeptObj() {
    if (!cam) return;
    const bool periscopeShown = periscopeObject && periscopeObject->activeSelf();
    const HelmViews::WaterLook look =
        HelmViews::waterLook(cam->position().y, seaMapOpen(), periscopeShown);
    if (look.look == HelmViews::Water::Unchanged) return;
    const bool below = look.look == HelmViews::Water::Below;
    if (water) water->setLocalEulerAngles({0, 0, below ? 180.0 : 0.0});
    if (underWaterObj) underWaterObj->setActive(below);
    world().environment().fog.enabled = below;
    if (puzyrki) puzyrki->setActive(below);
    if (look.setVolume) world().audio().setMasterVolume(look.volume);
    DownCamWater = below;
}

void ButtonManager::OffUnderObj() {
    if (water) water->setLocalEulerAngles({0, 0, 0});
    if (underWaterObj) underWaterObj->setActive(false);
    world().environment().fog.enabled = false;
    if (puzyrki) puzyrki->setActive(false);
}

}  // namespace tf
