// The deck gun and the machine gun at the helm: their views, the training by drag or arrow
// keys, the shells and bullets, the loading bar, the recoil and the counters. The rules are
// the guns part's.
#include <string>

#include "career/menu_script_fields.hpp"
#include "career/skill_rules.hpp"
#include "career/store_keys.hpp"
#include "engine/physics.hpp"
#include "engine/store.hpp"
#include "engine/world.hpp"
#include "player/button_manager.hpp"
#include "player/helm_texts.hpp"

namespace tf {

namespace {

constexpr const char* kGunPoint = "PrefGun/Horizont/Vertikal/GunPoint";
constexpr const char* kMashGunCam = "PrefMashGun/Cylinder/MashGunCam";
// The flash is hidden while the gun is silent, so it is looked up on the boat herself.
constexpr const char* kMashFlash = "PrefMashGun/Cylinder/Cylinder001/MashGunBoat";
// One arrow-key step trains like a drag of this many pixels, every physics step it is held.
constexpr double kKeyDrag = 10;

bool onBoat(const ObjectRef& part, const ObjectRef& boat) {
    const GameObject* p = part.get();
    const GameObject* b = boat.get();
    if (!p || !b) return false;
    for (const GameObject* o = p; o; o = o->parent())
        if (o == b) return true;
    return false;
}

Vec3 withDispersion(Random& r, Vec3 euler, float d) {
    const float dx = r.range(-d, d), dy = r.range(-d, d), dz = r.range(-d, d);
    return {euler.x + dx, euler.y + dy, euler.z + dz};
}

}  // namespace

void ButtonManager::gunUnbind() {
    gunPoint = gunHorizont = gunVertikal = gunStartPoint = gunStvol = ObjectRef();
    mashCylinder = mashMuzzle = mashFlash = ObjectRef();
    guns.premOnMash = false;
}

// ---- Deck gun ----

// The panels of one gun's view, the other gun's and the other views' put away, and the camera
// at the gun layer's eye under `point`.
void ButtonManager::showGunView(GameObject& point, bool deckGun, Vec3 eye) {
    UiNode::show(gunObjectAll, deckGun);
    UiNode::show(binokleButton, deckGun);
    UiNode::show(binoklePanGun, false);
    UiNode::show(MashPanel, !deckGun);
    UiNode::show(touchMash, !deckGun);
    UiNode::show(touchAround, false);
    UiNode::show(touchRubka, false);
    UiNode::show(binoklePan, false);
    guns.onBinokleGun = false;
    views.onBinokle = false;
    views.aroundView = false;
    setFieldOfView(views.camViewStandart);
    UiNode::show(periscopeObject, false);
    if (cam) {
        cam->setParent(&point, false);
        cam->setLocalPosition(eye);
        cam->setLocalEulerAngles({0, 0, 0});
    }
}

void ButtonManager::pressGunButton() {
    GameObject* point = objIgrok ? objIgrok->find(kGunPoint) : nullptr;
    if (!point) return;
    if (!Guns::deckManned(currentDept, standDept)) {
        showMessage(helm::text(helm::Text::DeckAwash), {1, 1, 1, 1});
        return;
    }
    setCameraCollider(false);
    serchGun();
    onOffDeptObj();
    // The machine gun stops when its gunner leaves it for the deck gun.
    OffFireMashGunButton();
    showGunView(*point, true, Vec3(0, 0, 0));
    showNumBulletGun();
    showBar();
    onOffDeptObj();
}

void ButtonManager::serchGun() {
    if (!objIgrok) return;
    gunPoint = objIgrok->find(kGunPoint);
    gunHorizont = objIgrok->find("PrefGun/Horizont");
    gunVertikal = objIgrok->find("PrefGun/Horizont/Vertikal");
    gunStartPoint = objIgrok->find("PrefGun/Horizont/Vertikal/StartPoint");
    gunStvol = objIgrok->find("PrefGun/Horizont/Vertikal/Stvol");
}

void ButtonManager::RotateGun() {
    const float x = pointerX(), y = pointerY();
    trainGun(x - views.posXold, y - views.posYold, time().deltaTime);
    views.posXold = x;
    views.posYold = y;
}

void ButtonManager::trainGun(double dx, double dy, double frameSeconds) {
    if (!inGunView() || !onBoat(gunHorizont, objIgrok) || !onBoat(gunVertikal, objIgrok)) return;
    const Guns::Training t = guns.trainGun(dx, dy, frameSeconds, gunVertikal->localRotation().x);
    if (t.traverse != 0) gunHorizont->rotate({0, t.traverse, 0}, Space::Self);
    // Up is about the elevating part's left axis: its +z, the barrel, rises.
    if (t.elevation != 0) gunVertikal->rotate({-t.elevation, 0, 0}, Space::Self);
}

void ButtonManager::pressButtonGun() {
    if (!inGunView() || !onBoat(gunStartPoint, objIgrok) || !bullet.valid()) return;
    if (guns.mayFire(numGun)) {
        const Vec3 at = gunStartPoint->position();
        const Quat muzzle = gunStartPoint->rotation();
        if (GameObject* flash = world().instantiate(fireGun, at, muzzle)) world().destroy(flash, 2);
        const Vec3 aim = withDispersion(random(), gunStartPoint->eulerAngles(), guns.dispersion);
        world().instantiate(bullet, at, quatFromEuler(aim));
        if (GameObject* report = world().instantiate(soundPreGun, at, muzzle))
            world().destroy(report, 3);
        guns.startRecoil();
        numGun = guns.shellFired(numGun);
        showBar();
        world().store().setInt(career::keys::kShells, numGun);
    }
    showNumBulletGun();
}

void ButtonManager::showNumBulletGun() {
    UiNode::write(textNum, std::to_string(numGun));
}

void ButtonManager::pressBinGun() {
    if (!inGunView()) return;
    guns.onBinokleGun = !guns.onBinokleGun;
    UiNode::show(binoklePanGun, guns.onBinokleGun);
    setFieldOfView(guns.onBinokleGun ? views.camViewBinokle : views.camViewStandart);
}

void ButtonManager::gunRecoil() {
    const std::optional<double> z = guns.recoilStep(time().deltaTime);
    if (z && onBoat(gunStvol, objIgrok)) gunStvol->setLocalPosition({0, Guns::kBarrelHeight, *z});
}

void ButtonManager::gunLoading() {
    // Only the Osetr and the Crab carry a deck gun.
    const int boat = MenuScriptFields::numPlayerBoat;
    if (boat != 3 && boat != 4) return;
    if (guns.premGunLoad) return;
    const float rate =
        career::gunLoadingRate(MenuScriptFields::timeGun, MenuScriptFields::exp_boatswainMd,
                               MenuScriptFields::skill_mine_officer);
    guns.loadStep(rate, time().fixedDeltaTime);
    showBar();
}

void ButtonManager::showBar() {
    if (!imageLoad) return;
    imageLoad->sizeDelta = {guns.barWidth(), 10};
    imageLoad->anchoredPosition = {guns.barCentre(), 0};
    if (imageLoad->image) {
        switch (guns.bar) {
            case Guns::Bar::Loading:
                imageLoad->image->colour = {1, 1, 1, 1};
                break;
            case Guns::Bar::Loaded:
                imageLoad->image->colour = {0, 1, 0, 1};
                break;
            case Guns::Bar::Empty:
                imageLoad->image->colour = {1, 0, 0, 1};
                break;
        }
    }
    if (gunState) {
        const helm::Text key = guns.bar == Guns::Bar::Empty ? helm::Text::GunNoShells
                               : guns.premGunLoad           ? helm::Text::GunLoaded
                                                            : helm::Text::GunLoading;
        UiNode::write(gunState, helm::text(key));
    }
}

// ---- Machine gun ----

void ButtonManager::pressMashGunButton() {
    GameObject* point = objIgrok ? objIgrok->find(kMashGunCam) : nullptr;
    if (!point) return;
    if (!Guns::deckManned(currentDept, standDept)) {
        showMessage(helm::text(helm::Text::DeckAwash), {1, 1, 1, 1});
        return;
    }
    setCameraCollider(false);
    mashCylinder = objIgrok->find("PrefMashGun/Cylinder");
    mashMuzzle = objIgrok->find("PrefMashGun/Cylinder/Cylinder001");
    mashFlash = objIgrok->find(kMashFlash);
    if (mashFlash) mashFlash->setActive(false);
    onOffDeptObj();
    showGunView(*point, false, Vec3(guns.mashPointx, guns.mashPointy, guns.mashPointz));
    UiNode::write(numMash, std::to_string(numberMash));
    onOffDeptObj();
}

void ButtonManager::RotateMashGun() {
    const float x = pointerX(), y = pointerY();
    trainMashGun(x - views.posXold, y - views.posYold, time().deltaTime);
    views.posXold = x;
    views.posYold = y;
}

void ButtonManager::trainMashGun(double dx, double dy, double frameSeconds) {
    if (!inMashGunView() || !onBoat(mashCylinder, objIgrok)) return;
    guns.trainMachineGun(dx, dy, frameSeconds);
    mashCylinder->setLocalEulerAngles(guns.machineGunEuler());
}

void ButtonManager::OnFireMashGunButton() {
    if (!inMashGunView() || !onBoat(mashMuzzle, objIgrok) || !bulletMashGun.valid()) return;
    if (guns.triggerPressed(numberMash, time().time)) {
        if (mashFlash) mashFlash->setActive(true);
        return;
    }
    showMessage(helm::text(helm::Text::NoBullets), {1, 1, 1, 1});
    if (mashFlash) mashFlash->setActive(false);
}

void ButtonManager::OffFireMashGunButton() {
    GameObject* flash = objIgrok ? objIgrok->find(kMashFlash) : nullptr;
    if (!flash) {
        // A boat with no machine gun has none firing; a trigger held on the boat before is
        // let go all the same.
        guns.triggerReleased();
        return;
    }
    flash->setActive(false);
    guns.triggerReleased();
    premSoundMash = false;
    world().store().setInt(career::keys::kCartridges, numberMash);
}

void ButtonManager::machineGunFire() {
    // A trigger held on a gun no longer aboard (the boat was changed) lets go.
    if (guns.premOnMash && !onBoat(mashMuzzle, objIgrok)) guns.triggerReleased();
    const Guns::Burst b = guns.burstStep(time().time, numberMash);
    premSoundMash = b.premSoundMash;
    if (!b.bullet) return;
    const Vec3 aim = withDispersion(random(), mashMuzzle->eulerAngles(), guns.dispersion);
    world().instantiate(bulletMashGun, mashMuzzle->position(), quatFromEuler(aim));
    numberMash -= 1;
    UiNode::write(numMash, std::to_string(numberMash));
    if (b.stopped) {
        if (mashFlash) mashFlash->setActive(false);
        world().store().setInt(career::keys::kCartridges, numberMash);
    }
}

// ---- Keys ----

void ButtonManager::keyFire() {
    // Space reaches here from any screen (the arcade passes it on): only the sea's counts.
    if (!seaKeysLive()) return;
    if (inGunView()) {
        pressButtonGun();
    } else if (inMashGunView()) {
        OnFireMashGunButton();
    } else {
        fireTorpeda();
    }
}

void ButtonManager::keyFireRelease() {
    if (guns.premOnMash) OffFireMashGunButton();
}

void ButtonManager::keyUp() {
    if (inGunView() || inMashGunView()) trainKeyY = 1;
}
void ButtonManager::keyDown() {
    if (inGunView() || inMashGunView()) trainKeyY = -1;
}
void ButtonManager::keyHorizontalRelease() {
    trainKeyX = 0;
}
void ButtonManager::keyVerticalRelease() {
    trainKeyY = 0;
}

void ButtonManager::trainByKeys() {
    if (trainKeyX == 0 && trainKeyY == 0) return;
    // A key held while the view changes trains nothing in the next one.
    if (!inGunView() && !inMashGunView()) {
        trainKeyX = trainKeyY = 0;
        return;
    }
    const double dt = time().fixedDeltaTime;
    if (inGunView()) trainGun(trainKeyX * kKeyDrag, trainKeyY * kKeyDrag, dt);
    if (inMashGunView()) trainMashGun(trainKeyX * kKeyDrag, trainKeyY * kKeyDrag, dt);
}

}  // namespace tf
