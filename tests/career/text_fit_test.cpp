// Every text of the menu, its dialogs, the tutorial and the headquarters, in all five
// languages, laid out by the renderer's own text layout in the box it is drawn in: it must fit
// without shrinking below 60% of its set size, so the longest translations stay readable.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "career/tutorial_pages.hpp"
#include "career_fixture.hpp"
#include "engine/render/font.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/render/utf8.hpp"

namespace tf {
namespace {

using testing_career::CareerTest;

// Walks the user interface tree, lays out each non-empty text in its node's box and notes those
// that overflow or shrink too far. The tests steer the career with script commands, language by
// language, and call the walk after each change of screen. Faults are collected rather than
// asserted on the spot, so one run lists them all at its end. The font is loaded once for the
// suite and shared by its tests.
constexpr double kReadableShare = 0.6;

// Climbs from the node to the top, putting each parent's name in front. The root has no parent and
// is left out, so b under a under the root gives "a/b".
std::string pathOf(const UiNode& n) {
    std::string p = n.name();
    for (const UiNode* a = n.parent(); a && a->parent(); a = a->parent()) p = a->name() + "/" + p;
    return p;
}

class TextFitTest : public CareerTest {
  protected:
    // This hides the base class's static function of the same name, so that one has to be called
    // by hand. release() passes ownership of the font to the raw pointer, which TearDownTestSuite
    // deletes. After a failed load the pointer is null, and the tests assert on that first.
    static void SetUpTestSuite() {
        CareerTest::SetUpTestSuite();
        font_ = render::Font::load(render::Font::defaultPath()).font.release();
    }
    static void TearDownTestSuite() {
        delete font_;
        font_ = nullptr;
    }

    // Lays out every text under the career's screens, shown or not, at 1280x720 (one pixel a
    // canvas unit) and records the ones that do not fit or shrink too far.
    void checkAll(const std::string& when) {
        const UiNode* screens = world->ui().find("careerScreens");
        // A fatal assertion returns from this function only; the calling test goes on to its next
        // screen.
        ASSERT_NE(screens, nullptr);
        walk(*screens, when);
    }

    void walk(const UiNode& n, const std::string& when) {
        if (n.text && !n.text->text.empty()) {
            const UiText& t = *n.text;
            const Rect r = n.rect();
            render::TextStyle style;
            style.pixelSize = t.fontSize;
            style.align = t.align;
            style.wrap = t.wrap;
            style.shrinkToFit = t.shrinkToFit;
            const render::TextLayout l =
                render::layoutText(*font_, render::decodeUtf8(t.text), style, r.w, r.h);
            // Lets a test tell a tree without faults from a walk that found no text at all.
            ++checked_;
            // A text can fit and still be a fault, because it may have been shrunk to get there.
            // The limit is rounded down to a whole pixel: at size 24 the share is 14.4, so 14
            // passes and 13 is recorded.
            if (!l.fits || l.pixelSize < std::floor(kReadableShare * t.fontSize)) {
                std::ostringstream s;
                s << when << ": " << pathOf(n) << " \"" << t.text << "\" in " << r.w << "x" << r.h
                  << " at " << t.fontSize << " needs " << l.pixelSize
                  << (l.fits ? "" : " and still overflows");
                faults_.push_back(s.str());
            }
        }
        // Children are visited even when the node itself has no text, since containers hold the
        // labels.
        for (const auto& c : n.children()) walk(*c, when);
    }

    void selectLanguage(int lng) {
        // The button moves one language on, so the field is first set to the one before, wrapping
        // at five: for 0 it is set to 4. The change thus goes through the button's own handler,
        // and the assertion below confirms the step.
        run("set MenuScript.lng " + std::to_string((lng + 4) % 5));
        run("call MenuScript.buttonLng");
        ASSERT_EQ(MenuScript::lng, lng);
    }

    static render::Font* font_;
    std::vector<std::string> faults_;
    int checked_ = 0;
};

render::Font* TextFitTest::font_ = nullptr;

TEST_F(TextFitTest, MenuTutorialAndHeadquartersFitInEveryLanguage) {
    // The walk dereferences the font, so the test has to stop here if it did not load.
    ASSERT_NE(font_, nullptr) << "DejaVu Sans is missing";
    for (int lng = 0; lng < 5; ++lng) {
        start();
        selectLanguage(lng);
        const std::string name = "language " + std::to_string(lng);
        for (int d = 0; d < 4; ++d) {
            // The label takes the difficulty from the script, because d only counts the presses
            // and need not match it.
            checkAll(name + ", difficulty " + std::to_string(MenuScript::difficult));
            run("call MenuScript.buttonDiff");
        }
        run("call MenuScript.pressTutorial");
        // Each page is checked before the turn, so the first one is covered; the turn after the
        // last page is made too, just before the tutorial is left.
        for (int page = 1; page <= career::kTutorialPages; ++page) {
            checkAll(name + ", tutorial page " + std::to_string(page));
            run("call MenuScript.rightTutorial");
        }
        run("call MenuScript.exitTutorial");
        run("call MenuScript.buttonNew");
        run("call MenuScript.confirmNew");
        run("wait 5.2");
        // Without the headquarters on screen the loop below would measure the wrong texts, so the
        // test ends here.
        ASSERT_TRUE(shown("officeObject"));
        // Each boat is measured twice, with its description and after delivery, before the
        // selection moves to the next.
        for (int boat = 1; boat <= 4; ++boat) {
            run("call OfficeButton.pressButtonQuest");
            checkAll(name + ", boat " + std::to_string(boat) + " described");
            run("call OfficeButton.pressAddBoatButton");
            checkAll(name + ", boat " + std::to_string(boat) + " delivered");
            run("call OfficeButton.selectRight");
        }
    }
    EXPECT_GT(checked_, 0);
    std::string all;
    for (const std::string& f : faults_) all += f + "\n";
    EXPECT_TRUE(faults_.empty()) << all;
}

TEST_F(TextFitTest, BriefingsOfficersRecordAndTheMissionPanelFitInEveryLanguage) {
    ASSERT_NE(font_, nullptr) << "DejaVu Sans is missing";
    for (int lng = 0; lng < 5; ++lng) {
        start();
        selectLanguage(lng);
        const std::string name = "language " + std::to_string(lng);
        run("call MenuScript.confirmNew");
        run("wait 5.2");
        // The longest values each text can show.
        for (const char* f : {"skill_chief_engineer", "skill_boatswain", "skill_mine_officer",
                              "skill_pilot", "skill_motor_officer"})
            run(std::string("set MenuScript.") + f + " 10");
        for (const char* f :
             {"exp_cheefMd", "exp_boatswainMd", "exp_mineMd", "exp_pilotMd", "exp_motorMd"})
            run(std::string("set MenuScript.") + f + " 100");
        for (const char* op :
             {"pressOneOficer", "press2Faces", "press3Faces", "press4Faces", "press5Faces"}) {
            run(std::string("call OfficeButton.") + op);
            checkAll(name + ", " + op);
        }
        run("call OfficeButton.pressTaskButton");
        for (int area = 0; area < 13; ++area) {
            OfficeButton::numArea = area;
            OfficeButton::targetMass = 1234500;
            run("call OfficeButton.wievTextTask");
            // Writes the mission text straight into its box, so that what is measured belongs to
            // the area and tonnage just set, whatever the call above left there.
            ui("mesText").text->text = office().missionText();
            checkAll(name + ", mission " + std::to_string(area));
        }
        run("call OfficeButton.closePanelMessage");
        // Ten digits, and still below the largest 32-bit signed value, 2147483647.
        run("set MenuScript.allTonn 2000000000");
        run("set MenuScript.warSheepDemage 100000");
        run("call OfficeButton.pressInfoButton");
        checkAll(name + ", the record");
        run("call OfficeButton.closeAward");
        run("call OfficeButton.pressExitOffice");
        run("wait 5.2");
        run("set OfficeButton.targetMass 1234500");
        run("call ButtonManager.buttonInfoTask");
        // checkAll starts from careerScreens; at sea the panel and its button are walked directly
        // as nodes of their own.
        walk(ui("infoPanel"), name + ", the mission at sea");
        // Zero stands for no mission, which gives the panel a different text to measure.
        run("set OfficeButton.numTask 0");
        run("call ButtonManager.buttonInfoTask");
        walk(ui("infoPanel"), name + ", no mission at sea");
        walk(ui("buttonInfoTask"), name + ", the mission button at sea");
    }
    std::string all;
    for (const std::string& f : faults_) all += f + "\n";
    EXPECT_TRUE(faults_.empty()) << all;
}

}  // namespace
}  // namespace tf
