// Entering and leaving the headquarters, and the aircraft alarms once the boat is at sea.
#include "office/office_button.hpp"

#include <cmath>
#include <string>

#include "career/menu_script.hpp"
#include "engine/audio.hpp"
#include "engine/shared_fields.hpp"
#include "engine/ui.hpp"
#include "fx/black_image_fields.hpp"
#include "fx/set_light.hpp"
#include "office/boat_table.hpp"
#include "office/mission_texts.hpp"
#include "office/office_texts.hpp"
#include "player/button_manager.hpp"

namespace tf {

namespace {
// Both ways through the door wait this long, so the panel changes once the fade has had its time.
constexpr double kFadeSeconds = 5.0;
const DelayedOperation<OfficeButton> kOnOfficePanel{"onOfficePanel"};
const DelayedOperation<OfficeButton> kOffOfficePanel{"offOfficePanel"};
constexpr int kConvoyCount = 13;  // one convoy for each route of the sea
constexpr double kAircraftHeight = 35.0;

}  // namespace

std::span<const Operation<OfficeButton>> OfficeButton::operations() {
    using O = OfficeButton;
    // The delayed operations in this class are named by the same strings as entries here, so an
    // entry and its constant must be renamed together. The array is static because the returned
    // span points into it.
    static const Operation<O> ops[] = {
        {"pressOffice", &O::pressOffice},
        {"pressButtonYakor", &O::pressButtonYakor},
        {"onOfficePanel", &O::onOfficePanel},
        {"pressExitOffice", &O::pressExitOffice},
        {"offOfficePanel", &O::offOfficePanel},
        {"convoiCreate", &O::convoiCreate},
        {"pressSelectBoat", &O::pressSelectBoat},
        {"setBoat", &O::setBoat},
        {"saveNewPos", &O::saveNewPos},
        {"dataLoad", &O::dataLoad},
        {"destrBoat", &O::destrBoat},
        {"selectLeft", &O::selectLeft},
        {"selectRight", &O::selectRight},
        {"changeImageBoat", &O::changeImageBoat},
        {"pressAddBoatButton", &O::pressAddBoatButton},
        {"pressButtonQuest", &O::pressButtonQuest},
        {"closePanelMessage", &O::closePanelMessage},
        {"keyEscape", &O::keyEscape},
        {"keyEnter", &O::keyEnter},
        {"keyLeft", &O::keyLeft},
        {"keyRight", &O::keyRight},
        {"pressTaskButton", &O::pressTaskButton},
        {"wievTargetTaxt", &O::wievTargetTaxt},
        {"wievTextTask", &O::wievTextTask},
        {"taskOut", &O::taskOut},
        {"checkTaskArea", &O::checkTaskArea},
        {"finTarget", &O::finTarget},
        {"pressInfoButton", &O::pressInfoButton},
        {"closeAward", &O::closeAward},
        {"sinkCargo", &O::sinkCargo},
        {"sinkDestroyer", &O::sinkDestroyer},
        {"sinkDreadnought", &O::sinkDreadnought},
        {"press1Faces", &O::press1Faces},
        {"press2Faces", &O::press2Faces},
        {"press3Faces", &O::press3Faces},
        {"press4Faces", &O::press4Faces},
        {"press5Faces", &O::press5Faces},
        {"pressOneOficer", &O::pressOneOficer},
        {"clearRamki", &O::clearRamki},
    };
    return ops;
}

// A panel that is missing, or hidden through one of its parents, counts as closed.
bool OfficeButton::headquartersOpen() const {
    return officeObject && officeObject->activeInHierarchy();
}

bool OfficeButton::opening() const {
    return isInvoking(kOnOfficePanel);
}

ButtonManager* OfficeButton::helm() const {
    return world().findScript<ButtonManager>();
}

void OfficeButton::click() const {
    if (MenuScript* menu = world().findScript<MenuScript>()) menu->sndClick();
}

void OfficeButton::showFade() {
    BlackImageFields::black = false;
    if (GameObject* fade = blackIm.get()) fade->setActive(true);
}

void OfficeButton::awake() {
    // The helm's panels are built after the headquarters; find them once the scene is whole.
    Ui& ui = world().ui();
    // A reference already set by content is kept; the search by name fills in the missing ones.
    if (!buttonPanel) buttonPanel = ui.find("buttonPanel");
    if (!speedPanel) speedPanel = ui.find("speedPanel");
    if (!healtPanel) healtPanel = ui.find("healtPanel");
    if (!buttonGun) buttonGun = ui.find("buttonGun");
    if (!buttonMashGun) buttonMashGun = ui.find("buttonMashGun");

    UiNode::show(panelAwards, false);
    UiNode::show(buttonExitOf, false);
    for (UiNode* a : awards) UiNode::show(a, false);
    UiNode::show(officeObject, false);
    press1Faces();
    UiNode::show(messagePanel, false);
    UiNode::show(buttonTask, true);
    // Draws the wait before the first alarm, between 980 and 3500 seconds. It is not counted from
    // here: offOfficePanel adds it to the time of leaving.
    period = random().range(minPeriod, maxPeriod);
    for (std::size_t i = 0; i < posTask.size(); ++i)
        posTask[i] = Vec3(office::kAreaCentres[i].x, 0, office::kAreaCentres[i].z);
    if (SetLight* weather = world().findScript<SetLight>()) weather->setWeather();
    numCurrentBoat = office::clampBoat(MenuScriptFields::numPlayerBoat);
}

// Asks for the headquarters: the fade and the choice of buttons come at once, the panel itself
// five seconds later through onOfficePanel.
void OfficeButton::pressOffice() {
    showFade();
    // Lets the leave button work again; pressExitOffice sets this flag and ignores presses while
    // it stands.
    premExit = false;
    // The last request decides what the panel offers: a new game confirmed during the fade
    // of a return to the menu opens with the selector and the mission button of a new career.
    const bool mayChoose = ButtonManagerFields::onButton || MenuScriptFields::newGamePlay;
    UiNode::show(setBoatButton, mayChoose);
    UiNode::show(leftRightButton, mayChoose);
    // This button and the leave button exclude each other: without a running mission there is one
    // to take, and with one the way to sea is open.
    UiNode::show(buttonTask, !office::missionRunning(numTask));
    UiNode::show(buttonExitOf, office::missionRunning(numTask));
    // A second request during the fade must not open the headquarters twice.
    if (!isInvoking(kOnOfficePanel)) invoke(kOnOfficePanel, kFadeSeconds);
}

void OfficeButton::pressButtonYakor() {
    click();
    pressOffice();
}

// Opens the room once the fade has run. The sea is emptied first, then the boat is placed by way
// of pressSelectBoat, and the panel is shown when its labels are written.
void OfficeButton::onOfficePanel() {
    World& w = world();
    // Ships, aircraft, torpedoes and convoys still at sea are removed, so that convoiCreate does
    // not add a second set of convoys at the next departure.
    for (const char* tag : {targTag1, targTag2, targTag3, targTag4, tagConvoi})
        for (GameObject* o : w.findAllWithTag(tag)) w.destroy(o);
    if (auto* map = w.findScript<SeaMapLink>()) map->enabledSlider();
    // Must come before pressSelectBoat: that call names numCurrentBoat in its message before
    // setBoat resets it, and setBoat also clears newGamePlay.
    if (MenuScriptFields::newGamePlay) MenuScriptFields::numPlayerBoat = numCurrentBoat = 1;
    pressSelectBoat();
    UiNode::show(buttonPanel, true);
    UiNode::show(speedPanel, true);
    UiNode::show(healtPanel, false);
    writeLabels();
    UiNode::show(officeObject, true);
    w.audio().setMasterVolume(0.2f);
    press1Faces();
    // The at-sea return to port may be pressed again once the headquarters has opened.
    if (ButtonManager* bm = helm()) bm->mission.premBut = true;
}

void OfficeButton::writeLabels() {
    const int lng = MenuScriptFields::lng;
    UiNode::write(textTaskGo, office::officeText(office::OfficeText::Task, lng));
    UiNode::write(textAddGo, office::officeText(office::OfficeText::Deliver, lng));
    UiNode::write(textInfoGo, office::officeText(office::OfficeText::Info, lng));
    UiNode::write(textExitGo, office::officeText(office::OfficeText::PutToSea, lng));
    UiNode::write(textOfficersTitle, office::officeText(office::OfficeText::Officers, lng));
    UiNode::write(textAwardsTitle, office::officeText(office::OfficeText::Statistics, lng));
    UiNode::write(textRecordGo, office::missionText(office::MissionText::RecordButton, lng));
}

void OfficeButton::pressExitOffice() {
    // A second press during the fade would otherwise queue another departure, and with it thirteen
    // more convoys.
    if (premExit) return;
    premExit = true;
    click();
    showFade();
    invoke(kOffOfficePanel, kFadeSeconds);
}

// Completes the departure: the room closes, sound returns to full volume, the convoys are created
// and the alarm timer starts.
void OfficeButton::offOfficePanel() {
    UiNode::show(officeObject, false);
    world().audio().setMasterVolume(1.0f);
    UiNode::show(healtPanel, true);
    convoiCreate();
    timeCreateAir = time().time;
    premCreate = true;
    // An absolute time, not a duration: leaving at 100 with a period of 1200 sets the alarm for
    // 1300. An aircraft still due from before is not cancelled by this.
    sumPeriod = time().time + period;
    if (ButtonManager* bm = helm()) {
        bm->firstCamAround();
        bm->onOffDeptObj();
    }
}

// Creates convoys named "1" to "13", all at the position and rotation of the template's dormant
// root, or at the origin without a turn if that root is gone.
void OfficeButton::convoiCreate() {
    if (!prefConvoi.valid()) return;
    const GameObject* shape = prefConvoi.dormantRoot.get();
    const Vec3 at = shape ? shape->position() : Vec3(0);
    const Quat turn = shape ? shape->rotation() : Quat(1, 0, 0, 0);
    for (int i = 1; i <= kConvoyCount; ++i) {
        if (GameObject* convoy = world().instantiate(prefConvoi, at, turn))
            convoy->setName(std::to_string(i));
    }
}

void OfficeButton::update() {
    // Nothing runs until offOfficePanel has set premCreate at a departure.
    if (premCreate) alarm();
}

bool OfficeButton::careerScreenShown() const {
    if (UiNode::shown(officeObject)) return true;
    // The menu is the career's screen: known here by its nodes' names.
    const Ui& ui = world().ui();
    return UiNode::shown(ui.find("menuPanel")) || UiNode::shown(ui.find("tutorialObj"));
}

// Works in two stages: the timer marks an aircraft as due, then a due aircraft is sent when the
// sea is in view. The mark is a single flag, so several alarms that pass behind a screen still
// bring one aircraft.
void OfficeButton::alarm() {
    if (time().time > sumPeriod) {
        timeCreateAir = time().time;
        period = random().range(minPeriod, maxPeriod);
        sumPeriod = time().time + period;
        airDue = true;
    }
    // No aircraft find the boat behind the menu or the headquarters, where nobody keeps her:
    // one due then comes once she is at sea again, and the timer runs on meanwhile.
    if (!airDue || careerScreenShown()) return;
    // Cleared before the boat is looked up, so an alarm that finds no boat is dropped instead of
    // being tried again each frame.
    airDue = false;
    GameObject* igrok = world().find("Igrok");
    if (!igrok) return;
    ButtonManagerFields::message = std::string(
        office::officeText(office::OfficeText::AircraftDetected, MenuScriptFields::lng));
    if (ButtonManager* bm = helm()) bm->outTextScreen();
    if (auto* map = world().findScript<SeaMapLink>()) map->setSlaider();
    // Whole degrees 0 to 359 and whole radians 0 to 5, both ends included.
    angleCreate = random().range(0, 360);
    angleWiev = random().range(0, 6);
    const Vec3 boat = igrok->position();
    // Places it on a circle of 1000 round the boat: with the boat at (2000, 500) and angleWiev 0
    // it appears at (3000, 500).
    xCreate = boat.x + distanceCreate * std::cos(static_cast<double>(angleWiev));
    zCreate = boat.z + distanceCreate * std::sin(static_cast<double>(angleWiev));
    // The draw gives 0 to 9, and 5 to 9 choose air1, so both kinds are equally likely.
    const Template& plane = random().range(0, 10) > 4 ? air1 : air2;
    if (!plane.valid()) return;
    world().instantiate(plane, Vec3(xCreate, kAircraftHeight, zCreate),
                        quatFromEuler(Vec3(0, angleCreate, 0)));
}

void OfficeButton::keyEscape() {
    if (UiNode::shown(messagePanel)) closePanelMessage();
}

void OfficeButton::keyEnter() {
    if (UiNode::shown(messagePanel)) closePanelMessage();
}

void OfficeButton::keyLeft() {
    // The key obeys the same limits as the mouse: it needs the room open, the selector offered and
    // this arrow visible, so it cannot change the choice where the boat may not be chosen.
    if (UiNode::shown(officeObject) && UiNode::shown(leftRightButton) && UiNode::shown(buttonLeft))
        selectLeft();
}

void OfficeButton::keyRight() {
    if (UiNode::shown(officeObject) && UiNode::shown(leftRightButton) && UiNode::shown(buttonRight))
        selectRight();
}

}  // namespace tf
