// Choosing, announcing and placing the player's boat.
#include <string>

#include "career/menu_script_fields.hpp"
#include "career/store_keys.hpp"
#include "engine/store.hpp"
#include "engine/ui.hpp"
#include "office/boat_table.hpp"
#include "office/office_button.hpp"
#include "office/office_texts.hpp"
#include "player/button_manager.hpp"

namespace tf {

namespace {
constexpr double kOldBoatLinger = 1.0;  // the replaced boat goes a moment later
constexpr double kSuppliesDelay = 2.0;  // after the hull has filled its own defaults
constexpr float kPortHeading = 180.0f;
constexpr double kBerthTilt = 2.0;      // degrees of list and trim a boat settles with
constexpr double kKeelClearance = 1.0;  // water under the keel a placed boat needs
const DelayedOperation<OfficeButton> kDataLoad{"dataLoad"};

}  // namespace

// Boat 1 has no case of its own: it takes the default branch, here and in setPicture.
const Template& OfficeButton::boatTemplateOf(int boat) const {
    switch (office::clampBoat(boat)) {
        case 2:
            return prDelph;
        case 3:
            return prOsetr;
        case 4:
            return prKrab;
        default:
            return prMinnow;
    }
}

void OfficeButton::setPicture(int boat) {
    // A scene without the picture node, or a node that carries no image, leaves the selector
    // without a picture but otherwise working.
    if (!imageBoat || !imageBoat->image) return;
    switch (office::clampBoat(boat)) {
        case 2:
            imageBoat->image->sprite = imDelph;
            break;
        case 3:
            imageBoat->image->sprite = imOsetr;
            break;
        case 4:
            imageBoat->image->sprite = imKrab;
            break;
        default:
            imageBoat->image->sprite = imMinnow;
            break;
    }
}

// Delivers the boat in the selector. The choice is copied to numPlayerBoat first because setBoat
// reads that field, not the selector. The message is written before setBoat runs, so it names
// whatever numCurrentBoat holds on entry.
void OfficeButton::pressSelectBoat() {
    numCurrentBoat = office::clampBoat(numCurrentBoat);
    MenuScriptFields::numPlayerBoat = numCurrentBoat;
    UiNode::show(messagePanel, true);
    const int lng = MenuScriptFields::lng;
    nameSetBoat = std::string(office::boatName(numCurrentBoat, lng));
    UiNode::write(hText, office::officeText(office::OfficeText::MessageHeading, lng));
    UiNode::write(mesText, office::boatReadyMessage(numCurrentBoat, lng));
    setBoat();
}

bool OfficeButton::openWater(double x, double z, double draught) const {
    // Strictly deeper than draught plus clearance: a draught of 4 needs a bottom below -5, and
    // exactly -5 is refused.
    return !seaBottom || seaBottom(x, z) < -(draught + kKeelClearance);
}

// Replaces the boat in the world. It retires the old one, settles which boat is due and whether
// she lies in port or at her saved place, creates her, then brings the buttons, the store and the
// helm into line with her. Supplies come last, at once in port and after a delay at sea.
void OfficeButton::setBoat() {
    World& w = world();
    if (GameObject* igrok = w.find("Igrok")) {
        if (ButtonManager* bm = helm()) bm->buttonAroundCam();
        if (auto* map = w.findScript<SeaMapLink>()) {
            map->setSlaider();
            map->resetOut();
        }
        // Hidden at once so nothing finds it by name; each replaced boat keeps its own
        // delayed removal, so two deliveries in quick succession leave no boat behind.
        igrok->setActive(false);
        // Holds the most recently replaced boat alone; destrBoat uses it to remove her before the
        // linger is over.
        oldBoat = igrok;
        w.destroy(igrok, kOldBoatLinger);
    }
    ButtonManagerFields::premCreateBoat = false;
    // The new-game flag is used once and cleared here. With numTask back at 0 the test for atPort
    // below comes out true, so a new career starts with boat 1 in port whatever position was
    // saved.
    if (MenuScriptFields::newGamePlay) {
        MenuScriptFields::numPlayerBoat = numCurrentBoat = 1;
        MenuScriptFields::newGamePlay = false;
        numTask = 0;
    }
    const int boat = office::clampBoat(MenuScriptFields::numPlayerBoat);
    MenuScriptFields::numPlayerBoat = boat;
    const office::BoatRow& row = office::boatRow(boat);
    // Without a mission, or with onButton set, she goes to the berth; otherwise to the position
    // held in the menu's fields.
    bool atPort = numTask == 0 || ButtonManagerFields::onButton;

    Vec3 at;
    double heading;
    if (!atPort) {
        // The height is minus the draught, with the water surface at 0. YposPlayer is no height:
        // it holds the heading in degrees, as the line below uses it.
        at = Vec3(MenuScriptFields::XposPlayer, -row.draught, MenuScriptFields::ZposPlayer);
        heading = MenuScriptFields::YposPlayer;
        // A position on land or in the shallows (a damaged save) is no place for a boat: she
        // is brought into port, with the port's stores, and the port written as her place.
        if (!openWater(at.x, at.z, row.draught)) atPort = true;
    }
    // A separate test rather than an else, because the depth check above may have just turned a
    // place at sea into a return to port.
    if (atPort) {
        at = Vec3(pointCrX, -row.draught, pointCrZ);
        heading = kPortHeading;
    }
    if (GameObject* point = pointCreate.get()) point->setPosition(at);
    const Quat rotation = quatFromEuler(Vec3(kBerthTilt, heading, kBerthTilt));
    GameObject* boatObject = w.instantiate(boatTemplateOf(boat), at, rotation);
    // In port the saved position is overwritten with the berth. At sea it is left alone, since the
    // boat was placed from it.
    if (atPort) saveNewPos();
    GoIgrok = boatObject;
    // The name is what the next setBoat and the aircraft alarm look her up by, so it must be
    // exactly this one.
    if (boatObject) boatObject->setName("Igrok");
    setPicture(boat);
    UiNode::show(buttonLeft, row.leftArrow);
    UiNode::show(buttonRight, row.rightArrow);
    UiNode::show(buttonGun, row.gunButton);
    UiNode::show(buttonMashGun, row.mashGunButton);

    // Stores the clamped number, so a value out of range is not written back.
    w.store().setInt(career::keys::kBoat, boat);
    numCurrentBoat = boat;
    if (boatObject) boatObject->setTag("Player");

    // The helm searches for its boat after the new one has received her name and tag; keep this
    // below both.
    if (ButtonManager* bm = helm()) {
        bm->stopMove();
        bm->searchIgrok();
        bm->buttonAroundCam();
    }
    if (GameObject* barrel = w.find("Igrok/PrefMashGun/Cylinder/Cylinder001/MashGunBoat"))
        barrel->setActive(false);

    if (atPort) {
        ButtonManagerFields::numberMash = 1300;
        ButtonManagerFields::ElectricLvl = 100.0f;
    } else {
        // The saved supplies must wait: written now, they would be replaced when the hull fills in
        // its defaults.
        invoke(kDataLoad, kSuppliesDelay);
    }
}

// Makes the berth the saved place. Position and heading are set under one transaction and
// committed together, so they belong to the same place.
void OfficeButton::saveNewPos() {
    Store& s = world().store();
    Store::Transaction transaction(s);
    s.setFloat(career::keys::kPosX, pointCrX);
    s.setFloat(career::keys::kHeading, kPortHeading);
    s.setFloat(career::keys::kPosZ, pointCrZ);
    transaction.commit();
}

// Runs late, from setBoat, for a boat placed at sea. It copies the supplies held in the menu's
// fields over whatever the helm's fields contain by then.
void OfficeButton::dataLoad() {
    ButtonManagerFields::numGun = MenuScriptFields::numGun;
    ButtonManagerFields::numMine = MenuScriptFields::numMine;
    ButtonManagerFields::numberMash = MenuScriptFields::numMashGun;
    ButtonManagerFields::numTorpedo = MenuScriptFields::numTorp;
    ButtonManagerFields::ElectricLvl = MenuScriptFields::electric;
}

// The reference may already be empty when the delayed removal came first; then nothing happens.
void OfficeButton::destrBoat() {
    if (GameObject* old = oldBoat.get()) world().destroy(old);
}

// Moves the selector alone. The boat in the water stays as she is until pressSelectBoat delivers
// the new choice.
void OfficeButton::selectLeft() {
    click();
    numCurrentBoat = office::clampBoat(numCurrentBoat - 1);
    changeImageBoat();
}

void OfficeButton::selectRight() {
    click();
    numCurrentBoat = office::clampBoat(numCurrentBoat + 1);
    changeImageBoat();
}

// The weapon buttons are left untouched, because they belong to the boat in the water and not to
// the one being looked at.
void OfficeButton::changeImageBoat() {
    setPicture(numCurrentBoat);
    const office::BoatRow& row = office::boatRow(numCurrentBoat);
    UiNode::show(buttonLeft, row.leftArrow);
    UiNode::show(buttonRight, row.rightArrow);
}

void OfficeButton::pressAddBoatButton() {
    click();
    pressSelectBoat();
}

void OfficeButton::pressButtonQuest() {
    UiNode::show(messagePanel, true);
    click();
    const int lng = MenuScriptFields::lng;
    // Describes the boat shown in the selector, which need not be the one delivered.
    UiNode::write(hText, office::boatDescriptionHeading(numCurrentBoat, lng));
    UiNode::write(mesText, office::boatDescriptionBody(numCurrentBoat, lng));
}

void OfficeButton::closePanelMessage() {
    UiNode::show(messagePanel, false);
    click();
    // The mission button comes back just when no mission is running, the same rule pressOffice
    // applies.
    UiNode::show(buttonTask, !office::missionRunning(numTask));
}

}  // namespace tf
