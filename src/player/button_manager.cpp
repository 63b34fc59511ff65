/*
 * Runs the helm of the player's boat: it sets up the screen, binds the boat's parts and steps the
 * controls at the fixed rate. awake() sets the flag that lets fixedUpdate() ask the headquarters
 * for a boat; once searchIgrok() has bound one, the full step runs. The step first reads the
 * boat's position into xPos, yPos and zPos, which its later parts share, and leaves movement and
 * turning until near the end. Screen messages have a cycle of their own: showMessage() starts it
 * and expireMessage(), called from the step, ends it.
 */
#include "player/button_manager.hpp"

#include <array>

#include "engine/audio.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "engine/shared_fields.hpp"
#include "engine/world.hpp"
#include "map/map_way_fields.hpp"

namespace tf {

namespace {

using Op = Operation<ButtonManager>;
// Each string is the name its operation goes by in the table, odd spellings such as "ButttonSlow"
// included. A method can be renamed freely as long as its string stays the same.
constexpr Op kOperations[] = {
    {"stopMove", &ButtonManager::stopMove},
    {"searchIgrok", &ButtonManager::searchIgrok},
    {"premYakor", &ButtonManager::premYakor},
    {"rotationSheep", &ButtonManager::rotationSheep},
    {"outTextScreen", &ButtonManager::outTextScreen},
    {"outTextTorpAttack", &ButtonManager::outTextTorpAttack},
    {"targetDept0", &ButtonManager::targetDept0},
    {"targetDeptP", &ButtonManager::targetDeptP},
    {"targetDept10", &ButtonManager::targetDept10},
    {"targetDept15", &ButtonManager::targetDept15},
    {"targetDept20", &ButtonManager::targetDept20},
    {"targetDept25", &ButtonManager::targetDept25},
    {"targetDept30", &ButtonManager::targetDept30},
    {"targetDept35", &ButtonManager::targetDept35},
    {"checkDept", &ButtonManager::checkDept},
    {"changeDept", &ButtonManager::changeDept},
    {"diveDeeper", &ButtonManager::diveDeeper},
    {"diveShallower", &ButtonManager::diveShallower},
    {"firstCamAround", &ButtonManager::firstCamAround},
    {"buttonAroundCam", &ButtonManager::buttonAroundCam},
    {"camModeView", &ButtonManager::camModeView},
    {"rotateCam", &ButtonManager::rotateCam},
    {"distCam", &ButtonManager::distCam},
    {"upCam", &ButtonManager::upCam},
    {"downCam", &ButtonManager::downCam},
    {"moveUp", &ButtonManager::moveUp},
    {"moveDown", &ButtonManager::moveDown},
    {"buttonRubka", &ButtonManager::buttonRubka},
    {"rotateRubka", &ButtonManager::rotateRubka},
    {"pressBinokle", &ButtonManager::pressBinokle},
    {"buttonPeriscope", &ButtonManager::buttonPeriscope},
    {"rotatePeriscope", &ButtonManager::rotatePeriscope},
    {"ShowCoursePeriscope", &ButtonManager::ShowCoursePeriscope},
    {"onOffDeptObj", &ButtonManager::onOffDeptObj},
    {"OffUnderObj", &ButtonManager::OffUnderObj},
    {"keyBinoculars", &ButtonManager::keyBinoculars},
    {"TelegraphStop", &ButtonManager::TelegraphStop},
    {"ButttonSlow", &ButtonManager::ButttonSlow},
    {"ButttonHalf", &ButtonManager::ButttonHalf},
    {"ButttonFull", &ButtonManager::ButttonFull},
    {"ButttonHalfAstern", &ButtonManager::ButttonHalfAstern},
    {"ButttonFullAstern", &ButtonManager::ButttonFullAstern},
    {"ScrollDataShturval", &ButtonManager::ScrollDataShturval},
    {"zeroSturval", &ButtonManager::zeroSturval},
    {"ScrollSpeedPunel", &ButtonManager::ScrollSpeedPunel},
    {"pauseGame", &ButtonManager::pauseGame},
    {"pauseGameOff", &ButtonManager::pauseGameOff},
    {"saveAngleSht", &ButtonManager::saveAngleSht},
    {"loadAngleSht", &ButtonManager::loadAngleSht},
    {"telegraph1", &ButtonManager::telegraph1},
    {"telegraph2", &ButtonManager::telegraph2},
    {"telegraph3", &ButtonManager::telegraph3},
    {"telegraph4", &ButtonManager::telegraph4},
    {"telegraph5", &ButtonManager::telegraph5},
    {"telegraph6", &ButtonManager::telegraph6},
    {"telegraphUp", &ButtonManager::telegraphUp},
    {"telegraphDown", &ButtonManager::telegraphDown},
    {"wheelLeft", &ButtonManager::wheelLeft},
    {"wheelRight", &ButtonManager::wheelRight},
    {"togglePause", &ButtonManager::togglePause},
    {"keyEscape", &ButtonManager::keyEscape},
    {"keyLeft", &ButtonManager::keyLeft},
    {"keyRight", &ButtonManager::keyRight},
    {"keyReturn", &ButtonManager::keyReturn},
    {"buttonInfoTask", &ButtonManager::buttonInfoTask},
    {"closeInfoTask", &ButtonManager::closeInfoTask},
    {"pressReturnPort", &ButtonManager::pressReturnPort},
    {"toggleInfoTask", &ButtonManager::toggleInfoTask},
    {"fireTorpeda", &ButtonManager::fireTorpeda},
    {"shotTorp", &ButtonManager::shotTorp},
    {"createEmptyTorp1", &ButtonManager::createEmptyTorp1},
    {"createEmptyTorp2", &ButtonManager::createEmptyTorp2},
    {"mineSet", &ButtonManager::mineSet},
    {"pressGunButton", &ButtonManager::pressGunButton},
    {"serchGun", &ButtonManager::serchGun},
    {"RotateGun", &ButtonManager::RotateGun},
    {"pressButtonGun", &ButtonManager::pressButtonGun},
    {"showNumBulletGun", &ButtonManager::showNumBulletGun},
    {"pressBinGun", &ButtonManager::pressBinGun},
    {"pressMashGunButton", &ButtonManager::pressMashGunButton},
    {"RotateMashGun", &ButtonManager::RotateMashGun},
    {"OnFireMashGunButton", &ButtonManager::OnFireMashGunButton},
    {"OffFireMashGunButton", &ButtonManager::OffFireMashGunButton},
    {"keyUp", &ButtonManager::keyUp},
    {"keyDown", &ButtonManager::keyDown},
    {"keyFire", &ButtonManager::keyFire},
    {"keyFireRelease", &ButtonManager::keyFireRelease},
    {"keyHorizontalRelease", &ButtonManager::keyHorizontalRelease},
    {"keyVerticalRelease", &ButtonManager::keyVerticalRelease},
    {"healthWiev", &ButtonManager::healthWiev},
    {"demageBoat", &ButtonManager::demageBoat},
    {"pressButtonYak", &ButtonManager::pressButtonYak},
};

// An empty reference, or an object without a SpriteRenderer, is passed over, so the walls may be
// left unset.
void tintSprite(const ObjectRef& obj, Colour c) {
    if (!obj) return;
    if (auto* s = obj->get<SpriteRenderer>()) s->colour = c;
}

}  // namespace

// The span points into an array of static storage duration, so it stays valid after the call.
std::span<const Operation<ButtonManager>> ButtonManager::operations() {
    return kOperations;
}

void ButtonManager::awake() {
    // An alpha of 104 out of 255 makes the green about 41% opaque, so what lies behind it still
    // shows.
    if (PerCompas && PerCompas->image) PerCompas->image->colour = Colour::rgba8(0, 255, 0, 104);
    UiNode::show(buttonReturnPort, false);
    UiNode::show(infoPanel, false);
    UiNode::show(buttonOffice, true);

    // The tubes and the hatch start shut, their clocks running from now (the first torpedo
    // after 30 s, the first mine after 10).
    launchers.restart(time().time);
    state = true;
    playMode = 2;
    UiNode::show(binoklePanGun, false);
    UiNode::show(binokleButton, false);
    showBar();

    premText = false;
    if (screenText && screenText->text) screenText->text->text.clear();

    stateSpeedPanel = false;
    UiNode::show(gunObjectAll, false);
    // While this is set and there is no boat, fixedUpdate() keeps asking the headquarters to place
    // one, step after step.
    premCreateBoat = true;

    firstCamAround();
    if (underWaterObj) underWaterObj->setActive(false);
    UiNode::show(periscopeObject, false);
    UiNode::show(MashPanel, false);
    if (soundObject) sourceDive = soundObject->get<AudioSource>();
    UiNode::show(PauseGo, false);
    views.speedRealX = views.speedLookRubkaX;
    views.speedRealY = views.speedLookRubkaY;

    // The fog is set up in full but left disabled, so turning it on later takes only the flag. The
    // walls and the bottom get the same fogR, fogG and fogB; the three are read here once, so a
    // change made after awake() reaches neither.
    Fog& fog = world().environment().fog;
    fog.enabled = true;
    fog.mode = FogMode::ExponentialSquared;
    fog.density = 0.12;
    fog.colour = {fogR, fogG, fogB, 1};
    fog.enabled = false;
    for (const ObjectRef* w : {&wall1, &wall2, &wall3, &wall4, &bottom})
        tintSprite(*w, {fogR, fogG, fogB, 1});

    stopMove();
    battery.restart(time().time);
    targetDept0();

    UiNode::show(touchAround, true);
    UiNode::show(touchRubka, false);
    UiNode::show(binoklePan, false);
    UiNode::show(touchMash, false);

    alive = true;
    DownCamWater = false;
    travel.restart(time().time);
    UiNode::show(buttonMine, false);
}

void ButtonManager::fixedUpdate() {
    // rigiIgrpk is a plain pointer and cannot tell that its body is gone, so it is cleared as soon
    // as the boat's reference tests empty. The return below matters as much: the rest of the step
    // reads through objIgrok without asking again.
    if (!objIgrok) {
        objIgrok = ObjectRef();
        rigiIgrpk = nullptr;
        // The headquarters places the boat; until it exists nothing else runs.
        if (premCreateBoat)
            if (HeadquartersLink* office = world().findScript<HeadquartersLink>())
                office->setBoat();
        return;
    }
    const Vec3 p = objIgrok->position();
    xPos = static_cast<float>(p.x);
    yPos = static_cast<float>(p.y);
    zPos = static_cast<float>(p.z);

    premYakor();
    trainByKeys();
    machineGunFire();
    gunRecoil();
    // The battery's clock also paces westernLimit(), so changing its period changes how often the
    // limit is applied.
    if (battery.due(time().time)) {
        batteryTick();
        westernLimit();
        battery.restart(time().time);
    }
    if (premText) expireMessage();
    weaponReadiness();
    telegraphAnimation();
    gunLoading();
    speedPanelSlide();

    // In follow mode the pivot is pinned to the boat's position; otherwise followDive() and
    // distCam() place the camera. The aiming comes last in both cases, since it depends on where
    // the pivot and the camera have ended up.
    if (views.aroundView) {
        if (views.followMode) {
            if (EmptyGoObject) EmptyGoObject->setPosition({xPos, yPos, zPos});
        } else {
            followDive();
            distCam();
        }
        aimOutsideCamera();
    }

    // Heights are negative below the surface, so a smaller currentDept is deeper. When the boat
    // sinks more than 0.4 below standDept in an inside view, the machine gun's trigger is let go
    // and the view changes to the periscope. deptOut makes this happen once per dive: it is
    // cleared here and set again only above that depth. With standDept at 0, -0.5 switches the
    // view and -0.3 rearms it. A dive made in the outside view leaves deptOut set, so the switch
    // comes on returning inside.
    currentDept = yPos;
    if (!views.aroundView) {
        if (currentDept < standDept - 0.4f && deptOut) {
            OffFireMashGunButton();
            buttonPeriscope();
            deptOut = false;
        }
    }
    if (currentDept > standDept - 0.4f) deptOut = true;

    // The bearing is the periscope's yaw less half a turn: a yaw of 270 gives 90. It is refreshed
    // before the course display is redrawn.
    if (periscope) anglePer = static_cast<float>(periscope->eulerAngles().y) - 180.0f;
    ShowCoursePeriscope();

    // The needle rests at 15 degrees on the surface and turns 6.85 degrees per unit of depth: at
    // -10 it stands at -68.5 + 15 = -53.5.
    if (strelkaDept) strelkaDept->rotation = currentDept * 6.85 + 15;
    // The water follows the boat sideways only. Its height stays fixed, so a dive takes the boat
    // below the surface instead of dragging the surface down with her.
    if (water) water->setPosition({xPos, 0, zPos});
    if (underWaterObj) underWaterObj->setPosition({xPos, -1, zPos});

    move();
    rotationSheep();

    // The camera's height is read after the steps above have moved it, and onOffDeptObj() runs
    // only within 0.9 of the surface, above or below.
    if (cam) {
        const double y = cam->position().y;
        if (y > -0.9 && y < 0.9) onOffDeptObj();
    }
}

// Binds a newly placed boat. With no object named "Igrok" in the scene it returns before touching
// anything, so the earlier bindings stay. The tube points are looked up before the dummies are
// created, so that these belong to the new boat.
void ButtonManager::searchIgrok() {
    GameObject* boat = world().find("Igrok");
    if (!boat) return;
    objIgrok = boat;
    pointTorp1 = boat->find("pointTorp1");
    pointTorp2 = boat->find("pointTorp2");
    createEmptyTorp1();
    createEmptyTorp2();
    // The guns of the boat before are no longer aboard: nothing trains or fires them.
    gunUnbind();
    transformIgrok = boat;
    rigiIgrpk = boat->get<RigidBody>();
    periscope = boat->find("Per/Periscope");
    rubka = boat->find("Rubka");
    puzyrki = boat->find("Puzyrki");
    if (puzyrki) puzyrki->setActive(false);
    // The speed is measured from here: the jump from the last boat's berth is no speed.
    const Vec3 p = boat->position();
    posOld = {p.x, p.z};
    if (EmptyGoObject) EmptyGoObject->setPosition({xPos, yPos + 2, zPos});
    weaponButtons();
}

// Clears the commands and the controller's own force values; it does not write to the boat's body
// itself. The rudder label is redrawn last, when the wheel and rotateForce are already 0.
void ButtonManager::stopMove() {
    if (Shturval) Shturval->rotation = 0;
    if (Telegraph) Telegraph->rotation = 0;
    rotateForce = 0;
    forceRotateCurrent = 0;
    forceMotorCurrent = 0;
    telegraph.stopped();
    rudderLabel();
}

// Replaces whatever the line shows and restarts its clock, so a new message gets its full time
// even if the last one was about to expire. The colour alone decides on the warning plate: {1, 0,
// 0} passes the test, while white fails on its green and blue. A red but empty text hides the
// plate.
void ButtonManager::showMessage(std::string_view text, Colour colour) {
    // The red lines are the warnings (an enemy torpedo, empty tubes, damage).
    const bool warning = colour.r > 0.8f && colour.g < 0.35f && colour.b < 0.35f;
    UiNode::show(screenWarning, warning && !text.empty());
    if (screenText) {
        // A node that has no text part yet is given one first, because the next lines write
        // through it.
        if (!screenText->text) screenText->setText("");
        screenText->text->text = std::string(text);
        screenText->text->colour = colour;
    }
    premText = true;
    timeStartText = time().time;
}

// The words come from the shared `message`, which has to be filled before the call.
void ButtonManager::outTextScreen() {
    showMessage(message, {1, 1, 1, 1});
}
void ButtonManager::outTextTorpAttack() {
    showMessage(message, {1, 0, 0, 1});
    // The red line warns of an enemy torpedo: no more accelerated time.
    if (auto* map = world().findScript<SeaMapLink>()) map->dangerToBoat(MapDanger::EnemyTorpedo);
}

// The comparison is strict: with timeLiveText at 3.5, a message shown at 10.0 is still there at
// 13.5 and goes on the first step after that. Clearing premText spares later steps the work until
// another message is shown.
void ButtonManager::expireMessage() {
    if (!premText || time().time - timeStartText <= timeLiveText) return;
    if (screenText && screenText->text) screenText->text->text.clear();
    UiNode::show(screenWarning, false);
    premText = false;
}

bool ButtonManager::seaMapOpen() const {
    return MapWayFields::mapMode;
}

// The UI's pointer position is in canvas units; both functions convert it, so callers work in
// screen units.
float ButtonManager::pointerX() const {
    return static_cast<float>(world().ui().canvasToScreen(world().ui().pointerPosition()).x);
}
float ButtonManager::pointerY() const {
    return static_cast<float>(world().ui().canvasToScreen(world().ui().pointerPosition()).y);
}

}  // namespace tf
