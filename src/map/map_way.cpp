/*
 * Runs the sea map: it swaps the helm's view for the chart, moves and zooms the map camera, plots
 * a route, steers the boat along it and controls accelerated time. pressButtonMap remembers which
 * panels it hides and closeMap brings them back, with mapMode guarding the pair. update looks for
 * dangers on every frame; while the map is open, frameStep then moves the camera and overlays,
 * runs the autopilot and the look-ahead, and redraws the route. accel.realTime holds the chosen
 * speed, which can differ from the world's clock while the map is closed or the game is paused.
 */
#include "map/map_way.hpp"

#include <algorithm>
#include <cmath>

#include "career/menu_script.hpp"
#include "engine/audio.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "map/map_symbol.hpp"
#include "map/map_texts.hpp"
#include "office/office_button_fields.hpp"
#include "player/button_manager.hpp"

namespace tf {

namespace {

using Op = Operation<MapWay>;
// Each operation is known by its string, which stays the same if the method beside it is renamed.
constexpr Op kOperations[] = {
    {"pressButtonMap", &MapWay::pressButtonMap},
    {"closeMap", &MapWay::closeMap},
    {"premCurve", &MapWay::premCurve},
    {"tapPoint", &MapWay::tapPoint},
    {"resetCurveButton", &MapWay::resetCurveButton},
    {"resetOut", &MapWay::resetOut},
    {"resetCurve", &MapWay::resetCurve},
    {"down", &MapWay::down},
    {"moveCameraScreen", &MapWay::moveCameraScreen},
    {"up", &MapWay::up},
    {"zoomCam", &MapWay::zoomCam},
    {"zeroSetBoat", &MapWay::zeroSetBoat},
    {"changeTimeSlider", &MapWay::changeTimeSlider},
    {"setSlaider", &MapWay::setSlaider},
    {"enabledSlider", &MapWay::enabledSlider},
    {"desableSlider", &MapWay::desableSlider},
    {"toggleMap", &MapWay::toggleMap},
    {"keyEscape", &MapWay::keyEscape},
    {"timeFaster", &MapWay::timeFaster},
    {"timeSlower", &MapWay::timeSlower},
    {"panLeft", &MapWay::panLeft},
    {"panRight", &MapWay::panRight},
    {"panUp", &MapWay::panUp},
    {"panDown", &MapWay::panDown},
    {"removeLastPoint", &MapWay::removeLastPoint},
    {"zoomIn", &MapWay::zoomIn},
    {"zoomOut", &MapWay::zoomOut},
};

const Colour kWhite{1, 1, 1, 1};
const Colour kRed{1, 0, 0, 1};

// An empty reference is skipped, so an object that is not set needs no test at the call.
void showObject(const ObjectRef& o, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}

bool objectShown(const ObjectRef& o) {
    const GameObject* g = o.get();
    return g && g->activeSelf();
}

LineRenderer* lineOf(const ObjectRef& o) {
    GameObject* g = o.get();
    return g ? g->get<LineRenderer>() : nullptr;
}

void tint(UiNode* node, Colour c) {
    if (node && node->image) node->image->colour = c;
}

}  // namespace

std::span<const Operation<MapWay>> MapWay::operations() {
    return kOperations;
}

// Searched for on each call and not kept; the result can be null, so callers test it.
ButtonManager* MapWay::helm() const {
    return world().findScript<ButtonManager>();
}

Camera* MapWay::mapCamera() const {
    GameObject* g = cam.get();
    return g ? g->get<Camera>() : nullptr;
}

// Puts the scene into the state of a closed map before the route and the sliders get their first
// values.
void MapWay::awake() {
    showObject(planeBorder, false);
    showObject(planeMap, false);
    UiNode::show(objectMap, false);
    showObject(MapOb, false);
    showObject(lineRenderer, false);
    showObject(linePeriscope, false);
    showObject(refusedLeg, false);
    showObject(portObjekt, true);
    showObject(moveObject, true);
    UiNode::show(buttonPanel, true);
    UiNode::show(touchWay, false);
    UiNode::show(touchMapDrag, true);
    tint(buttonAdd, buttonAddOff);
    if (GameObject* g = CameraGame.get())
        if (auto* c = g->get<Camera>()) c->setEnabled(true);
    if (Camera* c = mapCamera()) c->setEnabled(false);

    // Equal scales keep the task area as wide in x as in z; radiusTask follows from the same
    // number.
    scaleY = scaleX;
    radiusTask = kof * scaleX;
    mapMode = false;
    route.highLineRend = highLineRend;
    route.reset();
    drawRoute();

    // The camera's zoom and the time slider (zoom 2.5 gives the camera's first size, 250).
    if (sliderZoom && sliderZoom->slider) {
        sliderZoom->slider->min = 1;
        sliderZoom->slider->max = camera.maxOrt;
        sliderZoom->slider->setValue(camera.orthSize / 100);
    }
    if (Camera* c = mapCamera()) c->orthographicSize = camera.orthSize;
    // Takes the slider's starting value through the normal path, so the camera size, the symbol
    // scale and the line width agree from the start.
    zoomCam();
    if (sliderTime && sliderTime->slider) {
        sliderTime->slider->min = 1;
        sliderTime->slider->max = accel.maxSpeedTime;
        sliderTime->slider->setValue(1);
    }
    UiNode::write(textSpeedTime, "1");
    MapSymbol::iconScale = camera.iconScale(camera.curOrtSize);
}

// ---- Opening and closing ---------------------------------------------------------------------

void MapWay::pressButtonMap() {
    // Opened twice it would make a second icon and forget the panels it hid; behind the pause
    // it would start the clock again.
    if (mapMode) return;
    ButtonManager* bm = helm();
    if (!bm || bm->pause || !ButtonManagerFields::objIgrok) return;
    // The chart gets the current language at each opening, so a change made since the last one is
    // taken up.
    if (prepareChart) prepareChart(MenuScriptFields::lng);

    world().audio().setMasterVolume(0.1);
    GameObject* game = CameraGame.get();
    Camera* gameCam = game ? game->get<Camera>() : nullptr;
    // Kept for closeMap, which gives the game camera this field of view again.
    if (gameCam) gameCamView = static_cast<float>(gameCam->fieldOfView);
    showObject(planeBorder, true);
    bm->saveAngleSht();
    bm->OffUnderObj();

    // The panels' states are read before they are hidden; read afterwards they would all be false
    // and closeMap would leave the panels off.
    statBinGun = UiNode::shown(binoklePanGun);
    statMashGun = UiNode::shown(mashGunPan);
    UiNode::show(mashGunPan, false);
    // The periscope's eyepiece and its drag surface would lie over the chart and take its drags.
    statPeriscope = UiNode::shown(bm->periscopeObject);
    UiNode::show(bm->periscopeObject, false);
    showObject(portObjekt, false);
    UiNode::show(binoklePanGun, false);
    UiNode::show(binokleButton, false);
    ButtonManagerFields::stateSpeedPanel = false;
    showObject(portObj, false);
    showObject(gameWater, false);
    showObject(moveObject, false);
    if (showTerrain) showTerrain(false);
    showObject(planeMap, true);

    mapMode = true;
    // Brings back the speed chosen earlier. closeMap resets only the clock, so 8x set before
    // closing is 8x again here, unless setSlaider has put it back to 1 in between.
    applyTimeScale(accel.realTime);
    setTimeSlider(accel.realTime);

    if (gameCam) gameCam->setEnabled(false);
    if (Camera* c = mapCamera()) c->setEnabled(true);
    player = ButtonManagerFields::objIgrok;
    showObject(lineRenderer, true);
    UiNode::show(objectMap, true);
    showObject(linePeriscope, true);
    UiNode::show(buttonPanel, false);
    UiNode::show(speedPanel, false);

    // The map opens at the zoom it was left with, centred on the boat, and a glide from the last
    // opening is dropped.
    if (Camera* c = mapCamera()) c->orthographicSize = camera.curOrtSize;
    placeCamera(ButtonManagerFields::xPos, ButtonManagerFields::zPos);
    camera.stop();

    const double x = ButtonManagerFields::xPos, z = ButtonManagerFields::zPos;
    if (prefBoat.valid()) {
        GameObject* icon = world().instantiate(prefBoat, {x, highLineRend, z});
        if (icon) {
            const double yaw = player ? player->eulerAngles().y : 0;
            // The boat's bow points along its local backward axis, so the icon is turned half
            // round: a yaw of 30 becomes 210.
            icon->setEulerAngles({0, yaw + 180, 0});
            const double s = camera.iconScale(camera.curOrtSize);
            icon->setLocalScale({s, 1, s});
            boat = icon;
        }
    }
    route.setBoat(x, z);
    drawRoute();

    premGunPanel = UiNode::shown(gunPanel);
    UiNode::show(gunPanel, false);
    // Without a current task there is no area to mark.
    if (OfficeButtonFields::numTask != 0 && taskZone.valid()) {
        GameObject* area = world().instantiate(
            taskZone, {OfficeButtonFields::posXStart, posY, OfficeButtonFields::posZStart});
        if (area) {
            area->setLocalScale({scaleX, 1, scaleY});
            TaskArea = area;
        }
    }
}

void MapWay::closeMap() {
    // Closed twice it would show the panels it no longer remembers.
    if (!mapMode) return;
    mapMode = false;
    ButtonManager* bm = helm();
    showObject(planeBorder, false);
    world().audio().setMasterVolume(1);
    if (bm) bm->onOffDeptObj();
    // deptOut is read now and not at the opening, because the boat goes on moving under the map
    // and her state may have changed.
    if (premGunPanel && ButtonManagerFields::deptOut) {
        UiNode::show(gunPanel, true);
        UiNode::show(binokleButton, true);
        UiNode::show(binoklePanGun, statBinGun);
    }
    if (statMashGun) UiNode::show(mashGunPan, true);
    if (bm && statPeriscope) UiNode::show(bm->periscopeObject, true);
    statPeriscope = false;

    showObject(portObjekt, true);
    if (GameObject* icon = boat.get()) world().destroy(icon);
    // Clearing the reference makes zoomCam and frameStep skip the icon until the next opening
    // creates a new one.
    boat = ObjectRef();
    camera.stop();
    showObject(moveObject, true);

    // Time runs at 1x with the map closed; the chosen acceleration waits for the next opening.
    applyTimeScale(1);

    showObject(planeMap, false);
    showObject(lineRenderer, false);
    showObject(MapOb, false);
    showObject(refusedLeg, false);
    if (GameObject* game = CameraGame.get())
        if (auto* c = game->get<Camera>()) {
            c->setEnabled(true);
            c->fieldOfView = gameCamView;
        }
    if (Camera* c = mapCamera()) c->setEnabled(false);
    UiNode::show(objectMap, false);
    UiNode::show(buttonPanel, true);

    // Plotting does not outlast the map: the button's colour and the two touch surfaces return to
    // dragging, ready for the next opening.
    curvePrem = false;
    tint(buttonAdd, buttonAddOff);
    UiNode::show(touchWay, false);
    UiNode::show(touchMapDrag, true);
    showObject(gameWater, true);
    showObject(portObj, true);
    if (showTerrain) showTerrain(true);
    UiNode::show(speedPanel, true);
    showObject(linePeriscope, false);
    if (GameObject* area = TaskArea.get()) world().destroy(area);
    TaskArea = ObjectRef();

    if (bm) bm->loadAngleSht();
}

// Closing asks nothing of the helm. During a pause it also works, and applyTimeScale then leaves
// the clock held.
void MapWay::toggleMap() {
    if (mapMode) {
        closeMap();
        return;
    }
    // M opens the map only where the helm's keys act: at sea, not paused.
    ButtonManager* bm = helm();
    if (bm && bm->seaKeysLive()) pressButtonMap();
}

void MapWay::keyEscape() {
    if (mapMode) {
        // Over the pause panel Esc resumes, as at the helm.
        if (ButtonManager* bm = helm(); bm && bm->pause) {
            bm->pauseGameOff();
            return;
        }
        closeMap();
        return;
    }
    // With the map closed, Esc is passed on to the operation named here; an empty name ignores the
    // key.
    if (!escapeElsewhere.empty()) world().ui().call(escapeElsewhere);
}

// False with the map closed, without a helm, or during a pause.
bool MapWay::keysLive() const {
    if (!mapMode) return false;
    const ButtonManager* bm = helm();
    return bm && !bm->pause;
}

// ---- The frame -------------------------------------------------------------------------------

void MapWay::update() {
    // Runs with the map closed too, so lastHealth_ stays current and old damage is not taken for a
    // new hit at the next opening. Running before frameStep, it can also end the acceleration
    // before the look-ahead.
    watchDangers();
    if (!mapMode) return;
    frameStep();
}

void MapWay::frameStep() {
    GameObject* camObject = cam.get();
    // 1. Glide and drag, in real time.
    if (camObject) {
        now = camObject->position();
        camX = static_cast<float>(now.x);
        camZ = static_cast<float>(now.z);
        const Vec2 next = camera.step({now.x, now.z}, time().unscaledDeltaTime);
        // The second component of the camera's Vec2 is the world's z; the height is set to highCam
        // each time.
        camObject->setPosition({next.x, camera.highCam, next.y});
    }
    // 2. The paper under the camera.
    if (camObject)
        if (GameObject* plane = planeMap.get())
            plane->setPosition({camObject->position().x, 0.1, camObject->position().z});

    const double x = ButtonManagerFields::xPos, z = ButtonManagerFields::zPos;
    // 3. The boat's icon.
    if (GameObject* icon = boat.get()) {
        const double yaw = player ? player->eulerAngles().y : 0;
        icon->setEulerAngles({0, yaw + 180, 0});
        icon->setPosition({x, highLineRend, z});
    }
    // 4. The periscope's bearing, submerged only.
    if (GameObject* per = linePeriscope.get()) {
        const bool show = !ButtonManagerFields::state;
        if (per->activeSelf() != show) per->setActive(show);
        if (show)
            if (auto* line = per->get<LineRenderer>()) {
                // The bearing is measured from +z towards +x, so the cosine goes with z and the
                // sine with x: 0 degrees points north, 90 points east.
                const double a = ButtonManagerFields::anglePer * kDegToRad;
                zPer = static_cast<float>(z + leight * std::cos(a));
                xPer = static_cast<float>(x + leight * std::sin(a));
                line->setPositionCount(2);
                line->setPosition(0, {x, highLineRend, z});
                line->setPosition(1, {xPer, highLineRend, zPer});
                line->width = 0.45 * camera.iconScale(camera.curOrtSize);
            }
    }
    // 5. Zoom limits: far from the boat no closer than 10.
    if (camObject) {
        const Vec3 b(x, ButtonManagerFields::currentDept, z);
        // The camera's height counts in this distance. With the boat at height 0 and the camera
        // 500 above her, the closer zoom ends about 866 units to the side, where the full distance
        // reaches 1000.
        dist = static_cast<float>(glm::distance(b, camObject->position()));
        if (sliderZoom && sliderZoom->slider) {
            UiSlider& s = *sliderZoom->slider;
            s.min = MapCamera::zoomMinimum(dist);
            s.max = camera.maxOrt;
            // Moving away can lift the minimum above the present value. At 1000 units a slider at
            // 2.5 is pushed to 10, and zoomCam turns that into a size of 1000. Coming back lowers
            // only the limit, not the value.
            if (s.value < s.min) {
                s.value = s.min;
                zoomCam();
            }
        }
    }
    // 6. The autopilot, then the look-ahead under accelerated time.
    if (route.plotted()) autopilot();
    lookAhead();
    if (GameObject* leg = refusedLeg.get(); leg && leg->activeSelf() && !legRefused())
        leg->setActive(false);
    drawRoute();
}

// Steers towards the second route point, the first being the boat herself. That point is read
// without a test, so call this only while route.plotted() holds.
void MapWay::autopilot() {
    GameObject* boatObject = player.get();
    ButtonManager* bm = helm();
    if (!boatObject || !bm) return;
    const Vec3& p1 = route.points()[1];
    targetPoint = p1;
    // The target takes the boat's depth, so the direction runs along the water and not up to the
    // height of the drawn line.
    const Vec3 p(targetPoint.x, ButtonManagerFields::currentDept, targetPoint.z);
    const Vec3 here = boatObject->position();
    const Vec3 toP = p - here;
    const double len = glm::length(toP);
    // Exactly on the target the length is 0; the zero vector avoids dividing by it.
    playerDirection = len > 0 ? toP / len : Vec3(0);
    ButtonManagerFields::rotateForce = autopilotRudder(boatObject->forward(), playerDirection);
    bm->rotationSheep();
    route.setBoat(ButtonManagerFields::xPos, ButtonManagerFields::zPos);
    // Reached points are dropped as the boat passes. When none is left, resetCurve centres the
    // rudder, returns time to 1x and stops the engines.
    if (route.dropReached(here.x, here.z)) {
        arrayPoint.assign(route.points().begin(), route.points().end());
        if (!route.plotted()) resetCurve();
    }
}

// Looks for shallow water only under accelerated time; at 1x, or without a depth source or a boat,
// it does nothing.
void MapWay::lookAhead() {
    if (accel.realTime <= 1 || !seaBottom) return;
    const GameObject* boatObject = player.get();
    if (!boatObject) return;
    const Vec3 here = boatObject->position();
    const double speed = ButtonManagerFields::speedSheep;
    const double reach = shoals.reach(speed, accel.realTime);
    std::vector<Vec2> path{{here.x, here.z}};
    if (route.plotted()) {
        // Point 0 is the boat, already the start of the path, so the loop begins at 1.
        for (std::size_t i = 1; i < route.points().size(); ++i)
            path.push_back({route.points()[i].x, route.points()[i].z});
    } else {
        // Without a route the boat is taken to hold her heading, as one straight leg of length
        // reach. back() is the bow's direction for this model.
        const Vec3 bow = boatObject->back();
        path.push_back({here.x + bow.x * reach, here.z + bow.z * reach});
    }
    if (!shoals.ahead(path, here.y, reach, seaBottom)) return;
    // This also sets accel.realTime to 1, so the next frame returns at the top and the warning is
    // not repeated.
    setSlaider();
    if (ButtonManager* bm = helm()) bm->TelegraphStop();
    say(map::text(map::Text::ShoalAhead), true);
}

// Compares the boat's three health values with those of the previous frame and watches the
// battery, calling dangerToBoat when something gets worse.
void MapWay::watchDangers() {
    const GameObject* boatObject = ButtonManagerFields::objIgrok.get();
    const float health[3] = {ButtonManagerFields::healtBody, ButtonManagerFields::healtMotor,
                             ButtonManagerFields::healtGun};
    // A different boat, or none, only sets a new baseline; otherwise the difference between two
    // boats' health would count as a hit.
    if (boatObject != watchedBoat_) {
        watchedBoat_ = boatObject;
        std::copy(std::begin(health), std::end(health), lastHealth_);
        batteryWarned_ = false;
        return;
    }
    if (!boatObject) return;
    bool hit = false;
    for (int i = 0; i < 3; ++i) {
        // The small margin ignores rounding noise, and a rise from repairs is never a hit. The
        // stored value is renewed each frame, so only a loss within one frame counts.
        if (health[i] < lastHealth_[i] - 1e-4f) hit = true;
        lastHealth_[i] = health[i];
    }
    if (hit) dangerToBoat(MapDanger::Hit);
    // Under the water by the boat's own depth (the helm's deck flag changes only in its
    // tower and periscope views).
    const bool submerged = ButtonManagerFields::currentDept < ButtonManagerFields::standDept - 0.4f;
    const bool low = submerged && ButtonManagerFields::ElectricLvl < 10;
    // Warns once when the state begins. The flag clears when the charge is back at 10 or the boat
    // is no longer submerged, and the next drop warns again.
    if (low && !batteryWarned_) dangerToBoat(MapDanger::LowBattery);
    batteryWarned_ = low;
}

// At 1x there is nothing to undo, so no message appears either. A speed still waiting behind a
// closed map is cancelled too, because accel.realTime keeps it.
void MapWay::dangerToBoat(MapDanger danger) {
    const bool accelerated = accel.realTime > 1;
    if (!accelerated) return;
    setSlaider();
    if (danger == MapDanger::LowBattery) say(map::text(map::Text::BatteryLow), true);
}

void MapWay::drawRoute() {
    LineRenderer* line = lineOf(lineRender);
    if (!line) return;
    const auto& pts = route.points();
    line->setPositionCount(static_cast<int>(pts.size()));
    for (std::size_t i = 0; i < pts.size(); ++i) line->setPosition(static_cast<int>(i), pts[i]);
    // Width follows the icon scale, so the line looks equally thick as the view grows: at size 250
    // the scale is about 6.67 and the width 4. Past size 1500 the scale stops growing and the line
    // looks thinner.
    line->width = 0.6 * camera.iconScale(camera.curOrtSize);
    if (LineRenderer* red = lineOf(refusedLeg)) red->width = line->width;
}

// ---- Route plotting --------------------------------------------------------------------------

void MapWay::premCurve() {
    click();
    camera.stop();
    curvePrem = !curvePrem;
    tint(buttonAdd, curvePrem ? buttonAddOn : buttonAddOff);
    UiNode::show(touchWay, curvePrem);
    UiNode::show(touchMapDrag, !curvePrem);
}

// The interface gives the pointer in canvas units, while the map camera's conversions need screen
// pixels.
Vec2 MapWay::pointerScreen() const {
    return world().ui().canvasToScreen(world().ui().pointerPosition());
}

void MapWay::tapPoint() {
    tapAt(pointerScreen());
}

// Adds a route point under the given pixel. The route's own rules come first, then the test for
// land, and only a leg that passes both clicks and is appended.
void MapWay::tapAt(Vec2 screenPx) {
    if (!curvePrem || !mapMode) return;
    Vec3 w;
    if (Camera* c = mapCamera()) {
        // The camera is orthographic and looks straight down, so x and z are the same at any
        // depth; the near plane serves, and w.y is not used.
        w = c->screenToWorldPoint({screenPx.x, screenPx.y, c->nearClip});
    } else {
        const Vec2 p = MapCamera::worldOfScreen({camX, camZ}, screenPx, world().screenSize(),
                                                camera.curOrtSize);
        w = {p.x, 0, p.y};
    }
    if (route.admits(w.x, w.z) != Route::Tap::Added) return;
    const Vec3& last = route.last();
    if (auto land = landOnLeg({last.x, last.z}, {w.x, w.z}, seaBottom)) {
        // Over land: the leg shows red for a moment and is not added.
        if (LineRenderer* red = lineOf(refusedLeg)) {
            red->setPositionCount(2);
            // Half a unit above the route's height, so the red leg is not hidden by the route
            // line.
            red->setPosition(0, {last.x, highLineRend + 0.5, last.z});
            red->setPosition(1, {w.x, highLineRend + 0.5, w.z});
        }
        showObject(refusedLeg, true);
        // Measured in real time, so the leg stays red for 1.5 s at any acceleration; frameStep
        // hides it afterwards.
        refusedUntil = time().realtimeSinceStartup + 1.5;
        say(map::text(map::Text::RouteOverLand), true);
        return;
    }
    click();
    if (ButtonManager* bm = helm()) bm->ButttonFull();
    route.append(w.x, w.z);
    drawRoute();
}

bool MapWay::legRefused() const {
    return objectShown(refusedLeg) && time().realtimeSinceStartup < refusedUntil;
}

void MapWay::removeLastPoint() {
    // removeLast reports whether a point was taken away; without one there is no click and no
    // redraw.
    if (!mapMode || !route.removeLast()) return;
    click();
    arrayPoint.clear();
    drawRoute();
}

// Ends the voyage as well as the route: the rudder is centred, time returns to 1x and the engines
// stop. The autopilot calls it on arrival.
void MapWay::resetCurve() {
    route.reset(ButtonManagerFields::xPos, ButtonManagerFields::zPos);
    arrayPoint.clear();
    ButtonManagerFields::rotateForce = 0;
    setSlaider();
    if (ButtonManager* bm = helm()) bm->TelegraphStop();
    drawRoute();
}

void MapWay::resetCurveButton() {
    click();
    resetCurve();
}

// Clears the route and the rudder but, unlike resetCurve, leaves time and engines as they are and
// does not start the route at the boat.
void MapWay::resetOut() {
    route.reset();
    arrayPoint.clear();
    ButtonManagerFields::rotateForce = 0;
    drawRoute();
}

// ---- The camera ------------------------------------------------------------------------------

void MapWay::down() {
    camera.down(pointerScreen(), zoomValue());
}

void MapWay::moveCameraScreen() {
    camera.drag(pointerScreen());
}

void MapWay::up() {
    camera.up(zoomValue());
}

double MapWay::zoomValue() const {
    // Without a slider the zoom stays at the starting size: 250 / 100 = 2.5.
    return sliderZoom && sliderZoom->slider ? sliderZoom->slider->value : camera.orthSize / 100;
}

void MapWay::setZoomValue(double v) {
    if (sliderZoom && sliderZoom->slider) {
        UiSlider& s = *sliderZoom->slider;
        s.value = std::clamp(v, s.min, s.max);
    }
}

// The one place that turns the slider's value into the camera's size, the boat icon's scale, the
// shared symbol scale and the route's width. Code that sets the value directly has to call it
// afterwards, or these drift apart.
void MapWay::zoomCam() {
    camera.curOrtSize = static_cast<float>(camera.orthographicSizeOf(zoomValue()));
    if (Camera* c = mapCamera()) c->orthographicSize = camera.curOrtSize;
    const double s = camera.iconScale(camera.curOrtSize);
    if (GameObject* icon = boat.get()) icon->setLocalScale({s, 1, s});
    MapSymbol::iconScale = s;
    drawRoute();
}

void MapWay::wheelZoom(Vec2 screenPx, double steps) {
    if (!mapMode || steps == 0) return;
    GameObject* camObject = cam.get();
    if (!camObject) return;
    const double before = camera.curOrtSize;
    const Vec3 c = camObject->position();
    // The world point under the pointer must be found with the old size, before the zoom changes
    // below.
    const Vec2 pointer =
        MapCamera::worldOfScreen({c.x, c.z}, screenPx, world().screenSize(), before);
    // Each step multiplies the value, so steps feel alike at any zoom. Two steps in from 2.5 give
    // 2.5 * 0.7225, about 1.81, or a size of about 181; negative steps zoom out.
    setZoomValue(zoomValue() * std::pow(0.85, steps));
    zoomCam();
    // Uses the size reached after clamping, not the one asked for, so at a zoom limit the camera
    // does not creep towards the pointer.
    const Vec2 moved = MapCamera::zoomAbout({c.x, c.z}, pointer, before, camera.curOrtSize);
    placeCamera(moved.x, moved.y);
}

void MapWay::zoomIn() {
    // Zooming about the screen's centre changes the size without moving the camera.
    wheelZoom(world().screenSize() / 2.0, 2);
}

void MapWay::zoomOut() {
    wheelZoom(world().screenSize() / 2.0, -2);
}

// Moves the camera and the paper under it together, and updates camX and camZ, from which tapAt
// works when there is no camera component.
void MapWay::placeCamera(double x, double z) {
    if (GameObject* c = cam.get()) c->setPosition({x, camera.highCam, z});
    if (GameObject* plane = planeMap.get()) plane->setPosition({x, 0.1, z});
    camX = static_cast<float>(x);
    camZ = static_cast<float>(z);
}

void MapWay::zeroSetBoat() {
    click();
    placeCamera(ButtonManagerFields::xPos, ButtonManagerFields::zPos);
    camera.curMove = 0;
}

void MapWay::pan(double dx, double dz) {
    if (!mapMode) return;
    GameObject* c = cam.get();
    if (!c) return;
    const Vec3 p = c->position();
    // One key press moves a quarter of the visible height, since the orthographic size is half of
    // it: 125 units at size 250.
    const double step = camera.curOrtSize * 0.5;
    // The same 5 units inside the bounds that MapCamera::step falls back to, so a pan never sets
    // off its correction.
    const double x = std::clamp(p.x + dx * step, camera.minX + 5.0, camera.maxX - 5.0);
    const double z = std::clamp(p.z + dz * step, camera.minZ + 5.0, camera.maxZ - 5.0);
    placeCamera(x, z);
}

void MapWay::panLeft() {
    pan(-1, 0);
}
void MapWay::panRight() {
    pan(1, 0);
}
void MapWay::panUp() {
    pan(0, 1);
}
void MapWay::panDown() {
    pan(0, -1);
}

// ---- Time acceleration -----------------------------------------------------------------------

void MapWay::applyTimeScale(double scale) {
    // The pause holds the clock at 0; whatever asks for a scale meanwhile waits for the resume.
    const ButtonManager* bm = helm();
    if (bm && bm->pause) return;
    world().setTimeScale(scale);
}

// Changes the handle and the label only; callers set accel.realTime and the clock themselves.
void MapWay::setTimeSlider(double value) {
    if (sliderTime && sliderTime->slider) sliderTime->slider->setValue(value);
    UiNode::write(textSpeedTime, TimeAcceleration::label(value));
}

// Takes the slider's value as the chosen speed: clamped, written to the label and kept in
// accel.realTime.
void MapWay::changeTimeSlider() {
    if (!sliderTime || !sliderTime->slider) return;
    UiSlider& s = *sliderTime->slider;
    if (accel.locked) {
        // A locked slider stays where the lock left it.
        s.setValue(accel.realTime);
        return;
    }
    const double value = accel.clamp(s.value);
    UiNode::write(textSpeedTime, TimeAcceleration::label(value));
    accel.realTime = static_cast<float>(value);
    // With the map closed the choice is only stored; pressButtonMap applies it.
    if (mapMode) applyTimeScale(value);
}

void MapWay::setSlaider() {
    // With the map closed, a clock at 0 is being held by something else and must not be started
    // from here. With the map open, applyTimeScale makes its own test for the pause.
    if (mapMode || world().clock().timeScale > 0) applyTimeScale(1);
    // Set directly and not through changeTimeSlider, so the return to 1x works on a locked slider
    // too.
    accel.realTime = 1;
    setTimeSlider(1);
}

void MapWay::enabledSlider() {
    accel.locked = false;
    if (sliderTime && sliderTime->slider) sliderTime->slider->interactable = true;
    if (textSpeedTime && textSpeedTime->text) textSpeedTime->text->colour = kWhite;
}

// Locks the speed at its present value and turns the label red. It does not slow time down; that
// takes setSlaider.
void MapWay::desableSlider() {
    accel.locked = true;
    if (sliderTime && sliderTime->slider) sliderTime->slider->interactable = false;
    if (textSpeedTime && textSpeedTime->text) textSpeedTime->text->colour = kRed;
}

double MapWay::timeScaleInForce() const {
    // A speed chosen earlier does not count while the map is closed.
    return mapMode ? accel.realTime : 1.0;
}

void MapWay::timeFaster() {
    if (!mapMode) return;
    if (accel.locked) {
        say(map::text(map::Text::TimeLocked), true);
        return;
    }
    if (!sliderTime || !sliderTime->slider) return;
    // Steps from the handle's position and then goes through changeTimeSlider, so the limits, the
    // label and the clock are handled as for a drag.
    sliderTime->slider->setValue(TimeAcceleration::stepFrom(sliderTime->slider->value, true));
    changeTimeSlider();
}

void MapWay::timeSlower() {
    if (!mapMode) return;
    if (accel.locked) {
        say(map::text(map::Text::TimeLocked), true);
        return;
    }
    if (!sliderTime || !sliderTime->slider) return;
    sliderTime->slider->setValue(TimeAcceleration::stepFrom(sliderTime->slider->value, false));
    changeTimeSlider();
}

// Empty when there is no label to read.
std::string MapWay::timeLabel() const {
    return textSpeedTime && textSpeedTime->text ? textSpeedTime->text->text : std::string();
}

Colour MapWay::timeLabelColour() const {
    return textSpeedTime && textSpeedTime->text ? textSpeedTime->text->colour : kWhite;
}

// ---- Small things ----------------------------------------------------------------------------

void MapWay::click() {
    if (auto* menu = world().findScript<MenuScript>()) menu->sndClick();
}

void MapWay::say(std::string_view text, bool red) {
    ButtonManager* bm = helm();
    if (!bm) return;
    // The helm's text calls take no argument, so the message must be stored before either is made.
    // It is copied, so the caller's view need not outlive this call.
    ButtonManagerFields::message = std::string(text);
    if (red) {
        bm->outTextTorpAttack();
    } else {
        bm->outTextScreen();
    }
}

}  // namespace tf
