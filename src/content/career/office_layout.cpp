/*
 * Lays out the headquarters screen and the black sheet used for fades. buildHeadquarters works
 * through the room from the boat picture and the row of orders to the two lower corners, then puts
 * the service record and the message panel over the middle, so later pieces cover earlier ones. It
 * fills the office script with pointers to the nodes, the boat pictures and the boat templates;
 * many texts are left empty, to be reached later through those pointers. buildFade stands apart
 * and sets up a single node for its own script.
 */
#include "content/boats/boat_portrait.hpp"
#include "content/boats/boat_templates.hpp"
#include "content/career/career_art.hpp"
#include "content/career/career_layouts.hpp"
#include "content/career/crew_art.hpp"
#include "content/career/ui_kit.hpp"
#include "engine/world.hpp"
#include "fx/black_image.hpp"
#include "office/office_button.hpp"
#include "office/office_texts.hpp"

namespace tf::content {

using namespace career_ui;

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

    // One parent without an image for both arrows, so that hiding it takes them both. It shares
    // the boat frame's centre and is 860 wide to the frame's 700: the left arrow covers -430 to
    // -370, which leaves 20 before the frame's edge at -350.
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
    // The info button is wide enough for the longest word it carries ("Informazioni").
    UiNode& deliver = centred(button(root, "setBoatButton", {0.5, 1}, {-270, -430}, {300, 60}, ctl,
                                     "OfficeButton", "pressAddBoatButton", "textAddGo", 24));
    // The row in units from the middle: delivery covers -420 to -120, this button -100 to 100, the
    // last place 120 to 340. Widening one means moving its neighbours to keep the gaps of 20.
    centred(button(root, "buttonQuest", {0.5, 1}, {0, -430}, {200, 60}, ctl, "OfficeButton",
                   "pressButtonQuest", "textInfoGo", 24));
    UiNode& task = centred(button(root, "buttonTask", {0.5, 1}, {230, -430}, {220, 60}, ctl,
                                  "OfficeButton", "pressTaskButton", "textTaskGo", 24));
    // Same place and size as buttonTask, so only one of the two should be active at a time; with
    // both shown this one, added later, covers the other.
    UiNode& leave = centred(button(root, "buttonExitOf", {0.5, 1}, {230, -430}, {220, 60}, ctl,
                                   "OfficeButton", "pressExitOffice", "textExitGo", 24));
    office.setBoatButton = &deliver;
    office.buttonTask = &task;
    office.buttonExitOf = &leave;
    office.textAddGo = deliver.find("setBoatButtonFace/textAddGo");
    office.textInfoGo = root.find("buttonQuest/buttonQuestFace/textInfoGo");
    office.textTaskGo = task.find("buttonTaskFace/textTaskGo");
    office.textExitGo = leave.find("buttonExitOfFace/textExitGo");

    // The crew's corner: five faces in their frames, the one shown told in words below.
    UiNode& crew =
        centredPanel(brassPanel(root, "officersPanel", {0, 0}, {230, 130}, {440, 240}, 3));
    UiNode& crewTitle = crew.addChild("textOfficersTitle");
    crewTitle.place({0.5, 1}, {0, -2}, {420, 28}, Vec2{0.5, 1});
    crewTitle.setText("", 20, kBrass, TextAlign::MiddleCenter);
    office.textOfficersTitle = &crewTitle;
    // Entry i belongs to officer i + 1. The first name doesn't follow the pattern of the rest, so
    // the names can't be composed from the number.
    const char* faceOps[] = {"pressOneOficer", "press2Faces", "press3Faces", "press4Faces",
                             "press5Faces"};
    office.frames.clear();
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i + 1);
        UiNode& frame = crew.addChild("ram" + n);
        // A step of 84 with frames 72 wide leaves 12 between them. The fifth ends at 13 + 336 + 72
        // = 421 in an inner panel 434 wide, so the margin is 13 on both sides.
        frame.place({0, 1}, {13.0 + i * 84, -30}, {72, 84}, Vec2{0, 1});
        frame.setImage({1, 1, 1, 1}, art::portraitFrame());
        frame.setButton(OperationBinding{ctl, "OfficeButton", faceOps[i], {}});
        UiNode& face = frame.addChild("face" + n);
        face.stretch(4, 4, 4, 4);
        face.setImage({1, 1, 1, 1}, art::officerPortrait(i + 1));
        office.frames.push_back(&frame);
    }
    // A text line's place and look, with the address of the office's own pointer, so the loop can
    // store each node where it belongs.
    struct Line {
        const char* name;
        double top, height, size;
        Colour colour;
        UiNode** slot;
    };
    // Tops count down from the panel's upper edge and each line begins where the last ends: -118
    // less 23 is -141, less 20 is -161. The fourth ends at -201, 8 above the progress track.
    const Line lines[] = {{"text1", -118, 23, 19, kCream, &office.text1},
                          {"text2", -141, 20, 16, kBrass, &office.text2},
                          {"text3", -161, 20, 16, kCream, &office.text3},
                          {"text4", -181, 20, 16, kCream, &office.text4}};
    for (const Line& l : lines) {
        UiNode& t = crew.addChild(l.name);
        t.place({0.5, 1}, {0, l.top}, {420, l.height}, Vec2{0.5, 1});
        t.setText("", l.size, l.colour, TextAlign::MiddleCenter);
        *l.slot = &t;
    }
    // The progress bar grows from the track's left edge: its middle sits at width / 2 - 175.
    UiNode& track = crew.addChild("skillTrack");
    track.place({0.5, 0}, {0, 18}, {354, 14}, kCentre);
    track.setImage(kBrassDark);
    UiNode& trackInner = track.addChild("skillTrackInner");
    trackInner.place({0.5, 0.5}, {0, 0}, {350, 10}, kCentre);
    trackInner.setImage(Colour::rgba8(8, 12, 20, 255));
    UiNode& bar = trackInner.addChild("sizeSkill");
    // Empty at the start: width 0 with the middle on the inner track's left edge. The pivot is the
    // middle, so width and position have to change together; half full is width 175 at x = -87.5.
    bar.place({0.5, 0.5}, {-175, 0}, {0, 10}, kCentre);
    bar.setImage(Colour::rgba8(120, 190, 110, 255));
    office.sizeSkill = &bar;

    // The record's corner: the way to the service record and its awards.
    UiNode& record =
        centredPanel(brassPanel(root, "recordCorner", {1, 0}, {-230, 130}, {440, 240}, 3));
    UiNode& recordTitle = record.addChild("textAwardsTitle");
    recordTitle.place({0.5, 1}, {0, -2}, {420, 28}, Vec2{0.5, 1});
    recordTitle.setText("", 20, kBrass, TextAlign::MiddleCenter);
    office.textAwardsTitle = &recordTitle;
    for (int i = 0; i < 3; ++i) {
        UiNode& m = record.addChild("recordMedal" + std::to_string(i + 1));
        m.place({0.5, 0.5}, {-110.0 + i * 110, 14}, {72, 96}, kCentre);
        // Awards 3, 4 and 5 as a fixed sample. The nodes are not handed to the office script, so
        // they don't stand for what the player has earned.
        m.setImage({1, 1, 1, 1}, art::awardMedal(i == 0   ? 3
                                                 : i == 1 ? 4
                                                          : 5))
            .preserveAspect = true;
    }
    centred(button(record, "buttonInfo", {0.5, 0}, {0, 40}, {260, 50}, ctl, "OfficeButton",
                   "pressInfoButton", "textRecordGo", 22));
    office.textRecordGo = record.find("buttonInfo/buttonInfoFace/textRecordGo");

    // The service record over the middle: the four counters and the six awards, each on its
    // place with the words of what earns it.
    UiNode& awards =
        centredPanel(brassPanel(root, "panelAwards", kCentre, {0, -20}, {760, 470}, 4));
    UiNode& awardsTitle = awards.addChild("textRecordTitle");
    awardsTitle.place({0.5, 1}, {0, -16}, {600, 36}, Vec2{0.5, 1});
    awardsTitle.setText("", 26, kBrass, TextAlign::MiddleCenter);
    office.textRecordTitle = &awardsTitle;
    struct Counter {
        const char *label, *number;
        UiNode **labelSlot, **numberSlot;
    };
    const Counter counters[] = {{"textAll", "numAll", &office.textAll, &office.numAll},
                                {"textWar", "numWar", &office.textWar, &office.numWar},
                                {"textSheep", "numSheep", &office.textSheep, &office.numSheep},
                                {"textAir", "numAir", &office.textAir, &office.numAir}};
    for (int i = 0; i < 4; ++i) {
        const double y = -64.0 - i * 34;
        UiNode& l = awards.addChild(counters[i].label);
        // Label and number meet at the middle: the label's right edge is pinned 20 left of it and
        // the number's left edge right on it, so texts of different lengths keep the columns
        // aligned.
        l.place({0.5, 1}, {-20, y}, {340, 30}, Vec2{1, 1});
        l.setText("", 20, kCream, TextAlign::MiddleRight);
        UiNode& n = awards.addChild(counters[i].number);
        n.place({0.5, 1}, {0, y}, {240, 30}, Vec2{0, 1});
        n.setText("0", 20, kCream, TextAlign::MiddleLeft);
        *counters[i].labelSlot = &l;
        *counters[i].numberSlot = &n;
    }
    // In the order of awardMedal(1..6), since the loop below takes medal and caption by the same
    // index. The office's two lists keep that order too: index i is award i + 1.
    const char* earns[] = {"100 000 t", "500 000 t", "1 000 000 t", "50", "50", "50"};
    office.awards.clear();
    office.awardCaptions.clear();
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i + 1);
        UiNode& place = awards.addChild("awardPlace" + n);
        place.place({0.5, 0}, {-300.0 + i * 120, 24}, {108, 190}, Vec2{0.5, 0});
        place.setImage(Colour::rgba8(8, 12, 20, 255));
        // The medal is a child of its own, so hiding it leaves the dark place and the caption. It
        // ends 134 below the top of the 190 high place and the caption begins at 138.
        UiNode& medal = place.addChild("aw" + n);
        medal.place({0.5, 1}, {0, -6}, {96, 128}, Vec2{0.5, 1});
        medal.setImage({1, 1, 1, 1}, art::awardMedal(i + 1));
        UiNode& caption = place.addChild("awardCaption" + n);
        caption.place({0.5, 0}, {0, 4}, {104, 48}, Vec2{0.5, 0});
        caption.setText(earns[i], 14, kCream, TextAlign::MiddleCenter);
        office.awards.push_back(&medal);
        office.awardCaptions.push_back(&caption);
    }
    UiNode& closeRecord = centred(button(awards, "buttonCloseAward", {1, 1}, {-26, -26}, {40, 40},
                                         ctl, "OfficeButton", "closeAward"));
    if (UiNode* face = closeRecord.find("buttonCloseAwardFace"))
        label(*face, "closeAwardText", "X", 24, TextAlign::MiddleCenter, 6);
    // `awards` is the inner node; the script gets the brass frame around it, so that hiding the
    // panel takes the edge along.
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
    // Numbered 1 to 4 like the portraits above: a template and its picture must keep the same
    // number, or the boat shown isn't the boat delivered.
    office.prMinnow = boatTemplate(1);
    office.prDelph = boatTemplate(2);
    office.prOsetr = boatTemplate(3);
    office.prKrab = boatTemplate(4);
}

void buildFade(World& world, BlackImage& fade) {
    UiNode& image = world.ui().root().addChild("blackScreen");
    image.stretch();
    image.setImage(Colour{0, 0, 0, 0}).raycastTarget = true;  // no presses during a fade
    // The sheet takes presses even while fully transparent, so it has to be inactive whenever no
    // fade runs.
    image.setActive(false);
    fade._image = &image;
}

}  // namespace tf::content
