#include "content/boats/boat_portrait.hpp"
#include "content/boats/boat_templates.hpp"
#include "content/career/career_art.hpp"
#include "content/career/career_layouts.hpp"
#include "content/career/ui_kit.hpp"
#include "engine/world.hpp"
#include "fx/black_image.hpp"
#include "office/office_button.hpp"
#include "office/office_texts.hpp"

namespace tf::content {

using namespace career_ui;

namespace {
constexpr Vec2 kCentre{0.5, 0.5};
}

void buildHeadquarters(World& world, UiNode& screens, GameObject& controller,
                       OfficeButton& office) {
    ObjectRef ctl(&controller);

    UiNode& root = screens.addChild("officeObject");
    root.stretch();
    root.setImage(Colour::rgba8(12, 18, 30, 255)).raycastTarget = true;
    office.officeObject = &root;

    // The boat in the middle of the room, with the selector arrows either side.
    UiNode& boatFrame =
        centredPanel(brassPanel(root, "boatFrame", {0.5, 1}, {0, -220}, {700, 340}, 4));
    UiNode& picture = boatFrame.addChild("imageBoat");
    picture.stretch(10, 10, 10, 10);
    picture.setImage(Colour{1, 1, 1, 1}).preserveAspect = true;
    office.imageBoat = &picture;
    // Drawn from the boats' own models.
    office.imMinnow = boatPortrait(world, 1);
    office.imDelph = boatPortrait(world, 2);
    office.imOsetr = boatPortrait(world, 3);
    office.imKrab = boatPortrait(world, 4);

    UiNode& arrows = root.addChild("leftRightButton");
    arrows.place({0.5, 1}, {0, -220}, {860, 100}, kCentre);
    UiNode& left = centred(button(arrows, "buttonLeft", {0, 0.5}, {30, 0}, {60, 100}, ctl,
                                  "OfficeButton", "selectLeft", "officeLeftText", 40));
    UiNode& right = centred(button(arrows, "buttonRight", {1, 0.5}, {-30, 0}, {60, 100}, ctl,
                                   "OfficeButton", "selectRight", "officeRightText", 40));
    left.find("buttonLeftFace/officeLeftText")->text->text = "<";
    right.find("buttonRightFace/officeRightText")->text->text = ">";
    office.leftRightButton = &arrows;
    office.buttonLeft = &left;
    office.buttonRight = &right;

    // The row of orders under the picture.
    UiNode& deliver = centred(button(root, "setBoatButton", {0.5, 1}, {-230, -430}, {300, 60}, ctl,
                                     "OfficeButton", "pressAddBoatButton", "textAddGo", 24));
    centred(button(root, "buttonQuest", {0.5, 1}, {0, -430}, {140, 60}, ctl, "OfficeButton",
                   "pressButtonQuest", "textInfoGo", 24));
    UiNode& task = centred(button(root, "buttonTask", {0.5, 1}, {180, -430}, {200, 60}, ctl,
                                  "OfficeButton", "pressTaskButton", "textTaskGo", 24));
    UiNode& leave = centred(button(root, "buttonExitOf", {0.5, 1}, {180, -430}, {200, 60}, ctl,
                                   "OfficeButton", "pressExitOffice", "textExitGo", 24));
    office.setBoatButton = &deliver;
    office.buttonTask = &task;
    office.buttonExitOf = &leave;
    office.textAddGo = deliver.find("setBoatButtonFace/textAddGo");
    office.textInfoGo = root.find("buttonQuest/buttonQuestFace/textInfoGo");
    office.textTaskGo = task.find("buttonTaskFace/textTaskGo");
    office.textExitGo = leave.find("buttonExitOfFace/textExitGo");

    // The crew's corner and the record's corner; the officers and the statistics fill them.
    UiNode& crew =
        centredPanel(brassPanel(root, "officersPanel", {0, 0}, {230, 130}, {420, 220}, 3));
    label(crew, "textOfficersTitle", "", 24, TextAlign::UpperCenter);
    office.textOfficersTitle = crew.find("textOfficersTitle");
    UiNode& stats =
        centredPanel(brassPanel(root, "panelAwards", {1, 0}, {-230, 130}, {420, 220}, 3));
    label(stats, "textAwardsTitle", "", 24, TextAlign::UpperCenter);
    office.textAwardsTitle = stats.find("textAwardsTitle");
    office.panelAwards = root.find("panelAwards");

    // The message panel goes over the middle.
    UiNode& msg = centredPanel(brassPanel(root, "messagePanel", kCentre, {0, -120}, {700, 300}, 4));
    UiNode& heading = msg.addChild("hText");
    heading.place({0.5, 1}, {0, -30}, {560, 44}, kCentre);
    heading.setText("", 26, kBrass, TextAlign::MiddleCenter);
    UiNode& body = msg.addChild("mesText");
    body.place({0.5, 0.5}, {0, -10}, {640, 200});
    body.setText("", 20, kCream, TextAlign::MiddleCenter);
    UiNode& close = centred(button(msg, "buttonCloseMessage", {1, 1}, {-26, -26}, {40, 40}, ctl,
                                   "OfficeButton", "closePanelMessage", "closeMessageText", 24));
    close.find("buttonCloseMessageFace/closeMessageText")->text->text = "X";
    office.messagePanel = root.find("messagePanel");
    office.hText = &heading;
    office.mesText = &body;

    GameObject& point = world.create("pointCreate");
    office.pointCreate = &point;
    office.prMinnow = boatTemplate(1);
    office.prDelph = boatTemplate(2);
    office.prOsetr = boatTemplate(3);
    office.prKrab = boatTemplate(4);
}

void buildFade(World& world, BlackImage& fade) {
    UiNode& image = world.ui().root().addChild("blackScreen");
    image.stretch();
    image.setImage(Colour{0, 0, 0, 0}).raycastTarget = true;  // no presses during a fade
    image.setActive(false);
    fade._image = &image;
}

}  // namespace tf::content
