/*
 * Builds the main menu as a tree of UI nodes and hands the menu script pointers to the nodes and
 * pictures it works with later. buildMenuScreens is the entry: it lays the background, title and
 * button column, has two helpers hang the new-game question and the tutorial over them, and adds
 * the question asked at sea as a second root. Buttons hold no code but name a script class and an
 * operation on the controller object. MenuColumn stays on that controller and restacks the column
 * at each update.
 */
#include <vector>

#include "career/menu_script.hpp"
#include "content/career/career_art.hpp"
#include "content/career/career_layouts.hpp"
#include "content/career/ui_kit.hpp"
#include "engine/world.hpp"

namespace tf::content {

using namespace career_ui;

// The menu's buttons stand one under the other with no gap where a hidden one would be (the
// continue button before there is a career to continue), and the column fits them.
class MenuColumn : public Script<MenuColumn> {
  public:
    static constexpr std::string_view kClassName = "MenuColumn";
    // The buttons are 62 high, so a step of 72 leaves 10 between neighbours; the margin is shared
    // by the two ends of the frame.
    static constexpr double kStep = 72, kMargin = 32;
    UiNode* column = nullptr;  // the brass frame around the column
    std::vector<UiNode*> rows;
    // Done afresh at each update, so code that hides or shows a row only has to switch the node.
    void update() override { arrange(); }
    void arrange() {
        int shown = 0;
        for (const UiNode* r : rows) shown += r->activeSelf();
        // Positions count from the column's middle, upwards positive. Seven rows start at 6 * 72 /
        // 2 = 216 and end at -216 in a frame 536 high; with one hidden, six run from 180 to -180
        // in 464. With none shown nothing is placed and the frame shrinks to the margin of 32.
        double y = (shown - 1) * kStep / 2;
        for (UiNode* r : rows) {
            if (!r->activeSelf()) continue;
            r->anchoredPosition = {0, y};
            y -= kStep;
        }
        if (column) column->sizeDelta.y = shown * kStep + kMargin;
    }
};

namespace {

constexpr Vec2 kLeft{0, 0.5};

void buildTutorial(UiNode& menuRoot, ObjectRef controller, MenuScript& menu) {
    UiNode& shade = menuRoot.addChild("tutorialObj");
    shade.stretch();
    shade.setImage(kShade).raycastTarget = true;  // the menu below takes no presses
    UiNode& panel =
        // Wide enough that a list page's text keeps clear of the close button in the corner.
        centredPanel(brassPanel(shade, "tutorialPanel", kCentre, {0, 0}, {880, 520}, 4));
    // The page's text and picture are placed relative to the panel's middle.
    UiNode& text = panel.addChild("textTutorial");
    text.place(kCentre, {-19, 27}, {600, 380});
    text.setText("", 22, kCream, TextAlign::MiddleCenter);
    UiNode& picture = panel.addChild("pictures");
    picture.place(kCentre, {-285, 0}, {1, 1});
    picture.setImage(Colour{1, 1, 1, 1}).preserveAspect = true;
    UiNode& pageLabel = panel.addChild("page");
    pageLabel.place({0.5, 0}, {0, 30}, {120, 36}, kCentre);
    pageLabel.setText("1", 24, kBrass, TextAlign::MiddleCenter);
    // centred() makes the offset that of the button's middle: 60 in from the corner and 80 wide,
    // it covers 20 to 100 from the left edge. The right arrow mirrors it with -60.
    UiNode& left = centred(button(panel, "buttonLeft", {0, 0}, {60, 30}, {80, 44}, controller,
                                  "MenuScript", "leftTutorial", "arrowLeftText", 28));
    UiNode& right = centred(button(panel, "buttonRight", {1, 0}, {-60, 30}, {80, 44}, controller,
                                   "MenuScript", "rightTutorial", "arrowRightText", 28));
    // An arrow's label lies under the button's name plus "Face". The result is used at once, so
    // these paths must follow any renaming of the buttons or labels.
    left.find("buttonLeftFace/arrowLeftText")->text->text = "<";
    right.find("buttonRightFace/arrowRightText")->text->text = ">";
    UiNode& close =
        centred(button(panel, "buttonCloseTutorial", {1, 1}, {-30, -30}, {44, 44}, controller,
                       "MenuScript", "exitTutorial", "closeTutorialText", 26));
    close.find("buttonCloseTutorialFace/closeTutorialText")->text->text = "X";

    menu.tutorialObj = &shade;
    menu.textTutorial = &text;
    menu.pictures = &picture;
    menu.page = &pageLabel;
    menu.buttonLeft = &left;
    menu.buttonRight = &right;
    menu.button1 = art::tutorialPicture(art::TutorialArt::Button1);
    menu.button2 = art::tutorialPicture(art::TutorialArt::Button2);
    menu.button3 = art::tutorialPicture(art::TutorialArt::Button3);
    menu.moveDrag = art::tutorialPicture(art::TutorialArt::MoveDrag);
    menu.movePoint = art::tutorialPicture(art::TutorialArt::MovePoint);
    menu.empty = art::tutorialPicture(art::TutorialArt::Empty);
}

void buildConfirmation(UiNode& menuRoot, ObjectRef controller, MenuScript& menu) {
    UiNode& shade = menuRoot.addChild("confirmImage");
    shade.stretch();
    shade.setImage(kShade).raycastTarget = true;
    UiNode& panel = centredPanel(brassPanel(shade, "confirmPanel", kCentre, {0, 0}, {640, 300}, 4));
    UiNode& text = panel.addChild("TextNewGameConfirm");
    text.place({0.5, 1}, {0, -100}, {580, 160}, kCentre);
    text.setText("", 28, kCream, TextAlign::MiddleCenter);
    centred(button(panel, "buttonYes", {0.5, 0}, {-150, 60}, {260, 64}, controller, "MenuScript",
                   "confirmNew", "textYes", 26));
    centred(button(panel, "buttonNo", {0.5, 0}, {150, 60}, {260, 64}, controller, "MenuScript",
                   "noNewGame", "textNo", 26));
    menu.confirmImage = &shade;
    menu.TextNewGameConfirm = &text;
    // The path goes through nodes that brassPanel and button add by themselves: the panel's name
    // plus "Inner", then the button's name plus "Face".
    menu.textYes = menuRoot.find(
        "confirmImage/confirmPanel/confirmPanelInner/buttonYes/buttonYesFace/textYes");
    menu.textNo =
        menuRoot.find("confirmImage/confirmPanel/confirmPanelInner/buttonNo/buttonNoFace/textNo");
}

}  // namespace

// Expects the menu script to sit on `controller`, since the bindings made here reach it through
// that object by class name. None of the screens is hidden here; which of them show is left to
// whoever holds the pointers.
void buildMenuScreens(World&, UiNode& screens, GameObject& controller, MenuScript& menu) {
    ObjectRef ctl(&controller);

    UiNode& root = screens.addChild("menuPanel");
    root.stretch();
    // Opaque and taking presses, so that the headquarters built beneath neither shows through nor
    // answers while the menu is up.
    root.setImage(Colour{0.05f, 0.07f, 0.1f, 1}).raycastTarget = true;
    UiNode& fon = root.addChild("imagePicture");
    fon.stretch();
    // The picture keeps its proportions at every window shape: a 4:3 window shows its middle.
    fon.setImage(Colour{1, 1, 1, 1}).cropToFill = true;
    menu.menuPanel = &root;
    menu.imagePicture = &fon;
    menu.fon1 = art::menuBackground(1);
    menu.fon2 = art::menuBackground(2);
    menu.fon3 = art::menuBackground(3);
    menu.fon4 = art::menuBackground(4);

    UiNode& title = root.addChild("title");
    title.place({0, 1}, {250, -70}, {440, 80}, kCentre);
    title.setText("TINFISH", 64, kCream, TextAlign::MiddleCenter).shadow = true;

    UiNode& column = centredPanel(brassPanel(root, "menuColumn", kLeft, {250, -30}, {400, 500}, 4));
    struct Row {
        const char* button;
        const char* op;
        const char* label;
        const char* className = "MenuScript";
    };
    // The order here is the order on screen, top to bottom, because the column stacks its rows as
    // they were pushed.
    const Row rows[] = {
        {"buttonNewGame", "buttonNew", "TextNewGame"},
        {"buttonCont", "buttonContinue", "TextRep"},
        {"buttonTraining", "pressTutorial", "textTraining"},
        {"buttonLang", "buttonLng", "TextLang"},
        {"buttonComplex", "buttonDiff", "TextComplex"},
        // The settings screen writes this label itself, in the player's language.
        {"buttonSettings", "openSettings", "textSettings", "GameSettings"},
        {"buttonQuit", "buttonExit", "TextQuit"},
    };
    auto& stack = controller.add<MenuColumn>();
    // centredPanel returns the inner node, whose parent is the brass frame. The frame carries the
    // height and the stretched inner node follows it; the 500 given above lasts only until
    // arrange() runs.
    stack.column = column.parent();
    for (const Row& r : rows)
        stack.rows.push_back(&centred(button(column, r.button, kCentre, {0, 0}, {340, 62}, ctl,
                                             r.className, r.op, r.label, 28)));
    // The buttons all start at the middle, one upon another; arranging now spreads them without
    // waiting for the first update.
    stack.arrange();
    auto labelOf = [&](const char* b, const char* l) {
        return column.find(std::string(b) + "/" + b + "Face/" + l);
    };
    // The two toggles say what they change: a small word over the value.
    auto caption = [&](const char* b, const char* valueLabel, const char* name) {
        UiNode* face = column.find(std::string(b) + "/" + b + "Face");
        UiNode* value = face->find(valueLabel);
        // The face is 58 high, the button's 62 less 2 at each edge. The caption takes the strip
        // from 2 to 19 below its top, so the value gives up 19 there and 3 at the bottom, which
        // leaves it 36 and calls for the smaller font.
        value->stretch(6, 3, 6, 19);
        value->text->fontSize = 24;
        UiNode& c = face->addChild(name);
        c.anchorMin = {0, 1};
        c.anchorMax = {1, 1};
        c.pivot = {0.5, 1};
        c.anchoredPosition = {0, -2};
        c.sizeDelta = {-12, 17};
        c.setText("", 14, kBrass, TextAlign::MiddleCenter);
        return &c;
    };
    menu.textLangCaption = caption("buttonLang", "TextLang", "textLangCaption");
    menu.textComplexCaption = caption("buttonComplex", "TextComplex", "textComplexCaption");
    menu.TextNewGame = labelOf("buttonNewGame", "TextNewGame");
    menu.buttonCont = column.find("buttonCont");
    menu.TextRep = labelOf("buttonCont", "TextRep");
    menu.textTraining = labelOf("buttonTraining", "textTraining");
    menu.TextLang = labelOf("buttonLang", "TextLang");
    menu.TextComplex = labelOf("buttonComplex", "TextComplex");
    menu.TextQuit = labelOf("buttonQuit", "TextQuit");

    centred(button(root, "buttonZX", {1, 0}, {-130, 50}, {220, 52}, ctl, "MenuScript", "pressZX",
                   "textZX", 22));
    menu.textZX = root.find("buttonZX/buttonZXFace/textZX");

    UiNode& version = root.addChild("verText");
    version.place({0, 0}, {140, 24}, {240, 30}, kCentre);
    version.setText("", 18, kCream, TextAlign::MiddleLeft);
    menu.verText = &version;

    // These must come after the column: later children are drawn over earlier ones, and both
    // overlays have to cover the menu's buttons.
    buildConfirmation(root, ctl, menu);
    buildTutorial(root, ctl, menu);

    // The question of the menu button at sea: a root of its own, since the menu is hidden.
    UiNode& question = screens.addChild("panelConfMenu");
    question.stretch();
    question.setImage(kShade).raycastTarget = true;
    UiNode& qPanel =
        centredPanel(brassPanel(question, "confMenuPanel", kCentre, {0, 0}, {640, 280}, 4));
    UiNode& qText = qPanel.addChild("exitMenuText");
    qText.place({0.5, 1}, {0, -90}, {580, 140}, kCentre);
    qText.setText("", 28, kCream, TextAlign::MiddleCenter);
    UiNode& yes = centred(button(qPanel, "buttonMenuYes", {0.5, 0}, {-150, 56}, {240, 60}, ctl,
                                 "MenuScript", "menuYes", "textMenuYes", 28));
    UiNode& no = centred(button(qPanel, "buttonMenuNo", {0.5, 0}, {150, 56}, {240, 60}, ctl,
                                "MenuScript", "menuNo", "textMenuNo", 28));
    menu.textMenuYes = yes.find("buttonMenuYesFace/textMenuYes");
    menu.textMenuNo = no.find("buttonMenuNoFace/textMenuNo");
    menu.panelConfMenu = &question;
    menu.exitMenuText = &qText;
}

}  // namespace tf::content
