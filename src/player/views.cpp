// The views of the game camera: outside, conning tower (with binoculars) and periscope, the
// look-around by dragging, and the switch between the picture above and below the water.
#include <algorithm>
#include <cmath>
#include <optional>

#include "career/menu_script_fields.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "player/boat_classes.hpp"
#include "player/button_manager.hpp"
#include "player/helm_texts.hpp"

namespace tf {

namespace {

// Where the eye sits in the periscope's frame (the head's window faces -z, 0.07 ahead of
// the origin), far enough ahead that the camera's near plane clears the head.
constexpr Vec3 kPeriscopeEye{0, 0, -0.2};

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
    // Leaving a gun's view stops its fire and takes the gun's binoculars down.
    OffFireMashGunButton();
    guns.onBinokleGun = false;
    UiNode::show(touchMash, false);
    UiNode::show(gunObjectAll, false);
    UiNode::show(binoklePanGun, false);
    UiNode::show(binokleButton, false);
    UiNode::show(MashPanel, false);
}

void ButtonManager::firstCamAround() {
    views.resetOutside();
    if (!cam) return;
    cam->setLocalPosition(views.posCamAround);
    cam->setLocalEulerAngles({15, views.angleYCam, 0});
}

void ButtonManager::buttonAroundCam() {
    hideOtherViews();
    UiNode::show(touchRubka, false);
    UiNode::show(binoklePan, false);
    UiNode::show(touchAround, true);
    views.aroundView = true;

    if (EmptyGoObject) EmptyGoObject->setPosition({xPos, yPos + 2, zPos});
    UiNode::show(periscopeObject, false);
    views.outsideZoom = false;
    setFieldOfView(views.outsideFieldOfView());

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
        aimOutsideCamera();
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
        // Dragging up raises the camera, dragging down lowers it; a level drag only turns.
        if (y > views.posYold) {
            upCam();
        } else if (y < views.posYold) {
            downCam();
        }
        views.posYold = y;
        aimOutsideCamera();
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
        // Straight down: the camera is aimed at the boat, and along its own tilted axis a
        // climb or a descent would also carry it towards or away from her.
        cam->translate({0, -views.speedUpDown * time().deltaTime, 0}, Space::World);
        moveDown();
        // A long frame can carry the camera over the surface band in one move.
        if ((before > 0) != (cam->position().y > 0)) onOffDeptObj();
    }
}

void ButtonManager::upCam() {
    if (!cam) return;
    const double before = cam->position().y;
    if (views.mayRaise(before)) {
        cam->translate({0, views.speedUpDown * time().deltaTime, 0}, Space::World);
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
    if (!(currentDept > standDept - 0.4f)) {
        // Nobody stands on a tower under water; the player is told why nothing happened.
        showMessage(helm::text(helm::Text::TowerUnderWater), {1, 1, 1, 1});
        return;
    }
    setCameraCollider(false);
    hideOtherViews();
    UiNode::show(touchAround, false);
    UiNode::show(binoklePan, false);
    UiNode::show(touchRubka, true);
    views.aroundView = false;
    views.onBinokle = false;
    setFieldOfView(views.camViewStandart);
    UiNode::show(periscopeObject, false);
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
    UiNode::show(binoklePan, views.onBinokle);
    setFieldOfView(fov);
}

void ButtonManager::keyBinoculars() {
    if (views.aroundView) {
        // The outside camera zooms in and out; the boat stays where she was on the screen.
        views.outsideZoom = !views.outsideZoom;
        setFieldOfView(views.outsideFieldOfView());
        aimOutsideCamera();
    } else if (touchRubka && touchRubka->activeSelf()) {
        pressBinokle();
    } else if (inGunView()) {
        pressBinGun();
    }
}

void ButtonManager::followDive() {
    if (!EmptyGoObject) return;
    Vec3 p = EmptyGoObject->position();
    const double dy = (yPos + 2) - p.y;
    if (dy == 0) return;
    p.y = yPos + 2;
    EmptyGoObject->setPosition(p);
    // Carried through the surface with her, the camera does not stop inside its band.
    if (cam) {
        Vec3 c = cam->position();
        if (views.insideBand(c.y)) {
            c.y = views.outOfBand(c.y, dy > 0);
            cam->setPosition(c);
        }
    }
}

void ButtonManager::aimOutsideCamera() {
    if (!views.aroundView || !cam || !objIgrok) return;
    Camera* c = camera();
    if (!c) return;
    // The camera turns to face the boat wherever the orbit, the climb or her own course took
    // them, and tilts so that she sits above the buttons along the bottom.
    const Vec3 eye = cam->position();
    const Vec3 boat = objIgrok->position();
    const double dx = boat.x - eye.x, dz = boat.z - eye.z;
    const double ahead = std::hypot(dx, dz);
    if (const std::optional<double> pitch =
            HelmViews::aimPitch(eye.y - boat.y, ahead, c->fieldOfView)) {
        const double yaw = std::atan2(dx, dz) / kDegToRad;
        // The pivot never turns, so the camera's own angles are the world's.
        cam->setLocalEulerAngles({*pitch, wrapDegrees(yaw), 0});
    }
}

void ButtonManager::buttonPeriscope() {
    weaponButtons();
    setCameraCollider(false);
    hideOtherViews();
    UiNode::show(touchRubka, false);
    UiNode::show(binoklePan, false);
    views.onBinokle = false;
    views.aroundView = false;
    UiNode::show(periscopeObject, true);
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
    // The volume is the sea's only while the sea is the screen shown: behind the menu and the
    // headquarters it stays theirs (0.2), and a paused game stays silent.
    if (look.setVolume && seaKeysLive()) world().audio().setMasterVolume(look.volume);
    DownCamWater = below;
}

void ButtonManager::OffUnderObj() {
    if (water) water->setLocalEulerAngles({0, 0, 0});
    if (underWaterObj) underWaterObj->setActive(false);
    world().environment().fog.enabled = false;
    if (puzyrki) puzyrki->setActive(false);
}

}  // namespace tf
