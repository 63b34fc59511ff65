// Entering and leaving the headquarters, and the aircraft alarms once the boat is at sea.
#include "office/office_button.hpp"

#include <cmath>
#include <string>

#include "career/menu_script_fields.hpp"
#include "engine/audio.hpp"
#include "engine/shared_fields.hpp"
#include "engine/ui.hpp"
#include "fx/black_image_fields.hpp"
#include "office/boat_table.hpp"
#include "office/office_texts.hpp"
#include "player/button_manager_fields.hpp"

namespace tf {

namespace {
constexpr double kFadeSeconds = 5.0;
constexpr int kConvoyCount = 13;  // one convoy for each route of the sea
constexpr double kAircraftHeight = 35.0;

void show(UiNode* node, bool on) {
    if (node) node->setActive(on);
}
void write(UiNode* node, std::string_view text) {
    if (node && node->text) node->text->text = std::string(text);
}
bool shown(const UiNode* n) {
    return n && n->activeInHierarchy();
}
}  // namespace

std::span<const Operation<OfficeButton>> OfficeButton::operations() {
    using O = OfficeButton;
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
    };
    return ops;
}

bool OfficeButton::callOn(std::string_view className, std::string_view operation) {
    Behaviour* script = world().findScript(className);
    return script && script->call(operation);
}

bool OfficeButton::headquartersOpen() const {
    return officeObject && officeObject->activeInHierarchy();
}

void OfficeButton::showFade() {
    BlackImageFields::black = false;
    if (GameObject* fade = blackIm.get()) fade->setActive(true);
}

void OfficeButton::awake() {
    // The helm's panels are built after the headquarters; find them once the scene is whole.
    Ui& ui = world().ui();
    if (!buttonPanel) buttonPanel = ui.find("buttonPanel");
    if (!speedPanel) speedPanel = ui.find("speedPanel");
    if (!healtPanel) healtPanel = ui.find("healtPanel");
    if (!buttonGun) buttonGun = ui.find("buttonGun");
    if (!buttonMashGun) buttonMashGun = ui.find("buttonMashGun");

    show(panelAwards, false);
    show(buttonExitOf, false);
    for (UiNode* a : awards) show(a, false);
    show(officeObject, false);
    // The officers' frames (the crew's page) show officer 1 here once they exist.
    show(messagePanel, false);
    show(buttonTask, true);
    period = random().range(minPeriod, maxPeriod);
    // The mission areas' centres are built here once the missions exist.
    callOn("SetLight", "setWeather");
    numCurrentBoat = office::clampBoat(MenuScriptFields::numPlayerBoat);
}

void OfficeButton::pressOffice() {
    // A second press during the fade must not open the headquarters twice.
    if (isInvoking("onOfficePanel")) return;
    showFade();
    premExit = false;
    const bool mayChoose = ButtonManagerFields::onButton || MenuScriptFields::newGamePlay;
    show(setBoatButton, mayChoose);
    show(leftRightButton, mayChoose);
    show(buttonTask, numTask == 0);
    show(buttonExitOf, numTask != 0);
    invoke("onOfficePanel", kFadeSeconds);
}

void OfficeButton::pressButtonYakor() {
    callOn("MenuScript", "sndClick");
    pressOffice();
}

void OfficeButton::onOfficePanel() {
    World& w = world();
    for (const char* tag : {targTag1, targTag2, targTag3, targTag4, tagConvoi})
        for (GameObject* o : w.findAllWithTag(tag)) w.destroy(o);
    callOn("MapWay", "enabledSlider");
    if (MenuScriptFields::newGamePlay) MenuScriptFields::numPlayerBoat = numCurrentBoat = 1;
    pressSelectBoat();
    show(buttonPanel, true);
    show(speedPanel, true);
    show(healtPanel, false);
    writeLabels();
    show(officeObject, true);
    w.audio().setMasterVolume(0.2f);
}

void OfficeButton::writeLabels() {
    const int lng = MenuScriptFields::lng;
    write(textTaskGo, office::officeText(office::OfficeText::Task, lng));
    write(textAddGo, office::officeText(office::OfficeText::Deliver, lng));
    write(textInfoGo, office::officeText(office::OfficeText::Info, lng));
    write(textExitGo, office::officeText(office::OfficeText::PutToSea, lng));
    write(textOfficersTitle, office::officeText(office::OfficeText::Officers, lng));
    write(textAwardsTitle, office::officeText(office::OfficeText::Statistics, lng));
}

void OfficeButton::pressExitOffice() {
    if (premExit) return;
    premExit = true;
    callOn("MenuScript", "sndClick");
    showFade();
    invoke("offOfficePanel", kFadeSeconds);
}

void OfficeButton::offOfficePanel() {
    show(officeObject, false);
    world().audio().setMasterVolume(1.0f);
    show(healtPanel, true);
    convoiCreate();
    timeCreateAir = time().time;
    premCreate = true;
    sumPeriod = time().time + period;
    callOn("ButtonManager", "firstCamAround");
    callOn("ButtonManager", "onOffDeptObj");
}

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
    if (premCreate) alarm();
}

bool OfficeButton::careerScreenShown() const {
    if (shown(officeObject)) return true;
    // The menu is the career's screen: known here by its nodes' names.
    const Ui& ui = world().ui();
    return shown(ui.find("menuPanel")) || shown(ui.find("tutorialObj"));
}

void OfficeButton::alarm() {
    if (!(time().time > sumPeriod)) return;
    // No aircraft find the boat behind the menu or the headquarters: a loss there would cost
    // the crew's moods and the mission. The next alarm comes a period later.
    if (careerScreenShown()) {
        sumPeriod = time().time + period;
        return;
    }
    timeCreateAir = time().time;
    period = random().range(minPeriod, maxPeriod);
    sumPeriod = time().time + period;
    GameObject* igrok = world().find("Igrok");
    if (!igrok) return;
    ButtonManagerFields::message = std::string(
        office::officeText(office::OfficeText::AircraftDetected, MenuScriptFields::lng));
    callOn("ButtonManager", "outTextScreen");
    callOn("MapWay", "setSlaider");
    angleCreate = random().range(0, 359);
    angleWiev = random().range(0, 6);
    const Vec3 boat = igrok->position();
    xCreate = boat.x + distanceCreate * std::cos(static_cast<double>(angleWiev));
    zCreate = boat.z + distanceCreate * std::sin(static_cast<double>(angleWiev));
    const Template& plane = random().range(0, 10) > 4 ? air1 : air2;
    if (!plane.valid()) return;
    world().instantiate(plane, Vec3(xCreate, kAircraftHeight, zCreate),
                        quatFromEuler(Vec3(0, angleCreate, 0)));
}

void OfficeButton::keyEscape() {
    if (shown(messagePanel)) closePanelMessage();
}

void OfficeButton::keyEnter() {
    if (shown(messagePanel)) closePanelMessage();
}

void OfficeButton::keyLeft() {
    if (shown(officeObject) && shown(leftRightButton) && shown(buttonLeft)) selectLeft();
}

void OfficeButton::keyRight() {
    if (shown(officeObject) && shown(leftRightButton) && shown(buttonRight)) selectRight();
}

}  // namespace tf
