// The screen at sea in every state a player sees it, in the five languages, at every window
// size: nothing off screen, nothing overlapping, every text fitting its box.
#include <gtest/gtest.h>

#include "../player/helm_world.hpp"
#include "career/menu_script.hpp"
#include "content/helm/helm_layout.hpp"
#include "layout_check.hpp"
#include "player/helm_texts.hpp"
#include "settings/settings_rules.hpp"

namespace tf {
namespace {

using test::HelmWorld;
namespace layout = test::layout;

struct LanguageScope {
    int saved = MenuScript::lng;
    ~LanguageScope() { MenuScript::lng = saved; }
};

class SeaLayout : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(layout::font(), nullptr) << "DejaVu Sans is missing"; }

    UiNode& node(const char* name) {
        UiNode* n = sea.world->ui().find(name);
        EXPECT_NE(n, nullptr) << name;
        return *n;
    }

    void language(int lng) {
        MenuScript::lng = lng;
        sea.steps(1);  // the labels follow the language on the next frame
        // The longest message and the widest rudder reading, so they are measured too.
        sea.bm->screenText->text->text = std::string(helm::text(helm::Text::LeftQuestArea, lng));
        // As a warning, on its plate between its signs: the widest the line gets.
        UiNode::show(sea.bm->screenWarning, true);
        // The weapons ready: their ticks show beside the count badges.
        UiNode::show(sea.bm->torpTick, true);
        UiNode::show(sea.bm->mineTick, true);
        sea.bm->textAn->text->text = "10";
    }

    void openPanel(bool open) {
        ButtonManager::stateSpeedPanel = open;
        sea.steps(40);
    }

    // The screen as it stands, at every window size, in every language.
    void checkAll(const std::string& state, const char* root, layout::Check check = {}) {
        check.font = layout::font();
        for (int lng = 0; lng < 5; ++lng) {
            language(lng);
            for (const layout::WindowSize& size : layout::windowSizes())
                layout::checkScreen(sea.world->ui(), size, node(root),
                                    state + ", language " + std::to_string(lng), check, faults);
        }
    }

    LanguageScope keepLanguage;
    HelmWorld sea;
    std::vector<std::string> faults;
};

TEST_F(SeaLayout, EveryViewFitsEveryWindowInEveryLanguage) {
    // Closed, the helm panel shows only its handle at the window's right edge.
    checkAll("outside view, panel closed", "helmHud", {.skip = {"speedPanelBody"}});
    openPanel(true);
    checkAll("outside view, panel open", "helmHud");
    sea.bm->buttonRubka();
    checkAll("conning tower", "helmHud");
    sea.bm->pressBinokle();
    checkAll("binoculars", "helmHud");
    sea.bm->buttonPeriscope();
    // The compass is read, so no button may sit on it.
    checkAll("periscope", "helmHud", {.readImages = {"PerCompas"}});
    openPanel(false);
    checkAll("periscope, panel closed", "helmHud",
             {.skip = {"speedPanelBody"}, .readImages = {"PerCompas"}});
    sea.bm->pauseGame();
    // The pause panel is a screen of its own over the one below.
    checkAll("paused", "PauseGo");
    sea.bm->pauseGameOff();
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults\n" << layout::report(faults);
}

// The minelayer shows every weapon button; her gun views have their own panels.
TEST_F(SeaLayout, TheWeaponsAndTheGunViewsFitEveryWindowInEveryLanguage) {
    sea.boat->setName("old");
    sea.world->destroy(sea.boat);
    sea.place(4, Vec3(0, 0, 0));
    UiNode::show(&node("buttonGun"), true);
    UiNode::show(&node("buttonMashGun"), true);
    sea.steps(1);
    ButtonManager::currentDept = 0;
    ASSERT_TRUE(node("buttonMine").activeSelf());
    // The counts and reloads at their widest.
    ButtonManager::numTorpedo = 18;
    ButtonManager::numMine = 30;
    checkAll("weapon buttons, outside", "helmHud", {.skip = {"speedPanelBody"}});
    openPanel(true);
    checkAll("weapon buttons, panel open", "helmHud");
    sea.bm->pressGunButton();
    ASSERT_TRUE(sea.bm->inGunView());
    checkAll("deck gun", "helmHud");
    sea.bm->pressBinGun();
    checkAll("deck gun, binoculars", "helmHud");
    sea.bm->pressMashGunButton();
    ASSERT_TRUE(sea.bm->inMashGunView());
    checkAll("machine gun", "helmHud");
    openPanel(false);
    checkAll("machine gun, panel closed", "helmHud", {.skip = {"speedPanelBody"}});
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults\n" << layout::report(faults);
}

// The player's smallest and largest interface scale, in the smallest window and a large one:
// the largest is held to what the window takes (settings_rules.hpp), and every view still
// has nothing off screen and nothing overlapping.
TEST_F(SeaLayout, EveryViewFitsAtTheSmallestAndLargestInterfaceScale) {
    const layout::WindowSize sizes[] = {{800, 600, "4:3"}, {1920, 1080, "16:9"}};
    Ui& ui = sea.world->ui();
    auto checkScaled = [&](const std::string& state, layout::Check check = {}) {
        check.font = layout::font();
        for (int asked : {settings::kMinUiScale, settings::kMaxUiScale})
            for (int lng = 0; lng < 5; ++lng) {
                language(lng);
                for (const layout::WindowSize& size : sizes) {
                    const Vec2 px{double(size.width), double(size.height)};
                    const int drawn =
                        settings::fittedUiScale(asked, px, ui.referenceResolution(), ui.match());
                    ui.setInterfaceScale(drawn / 100.0);
                    layout::checkScreen(ui, size, node("helmHud"),
                                        state + " at " + std::to_string(drawn) + " % (asked " +
                                            std::to_string(asked) + "), language " +
                                            std::to_string(lng),
                                        check, faults);
                }
            }
        ui.setInterfaceScale(1);
    };
    checkScaled("outside view, panel closed", {.skip = {"speedPanelBody"}});
    openPanel(true);
    checkScaled("outside view, panel open");
    sea.bm->buttonPeriscope();
    checkScaled("periscope", {.readImages = {"PerCompas"}});
    sea.bm->pauseGame();
    checkScaled("paused", {.skip = {}});
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults\n" << layout::report(faults);
}

// The checker itself: a control pushed off the window, two that overlap and a text too long
// for its box are each reported.
TEST(LayoutCheck, ReportsWhatIsOffScreenOverlappingOrCut) {
    Ui ui;
    UiNode& screen = ui.root().addChild("screen");
    screen.stretch();
    UiNode& a = screen.addChild("a");
    a.place({0, 0}, {10, 10}, {100, 40}, Vec2{0, 0});
    a.setButton({});
    UiNode& b = screen.addChild("b");
    b.place({0, 0}, {200, 10}, {100, 40}, Vec2{0, 0});
    b.setText("Fits", 16);
    layout::Check check;
    check.font = layout::font();
    std::vector<std::string> faults;
    const layout::WindowSize size{1280, 720, "16:9"};
    layout::checkScreen(ui, size, screen, "clean", check, faults);
    EXPECT_TRUE(faults.empty()) << layout::report(faults);

    b.place({0, 0}, {90, 20}, {100, 40}, Vec2{0, 0});
    layout::checkScreen(ui, size, screen, "overlap", check, faults);
    ASSERT_EQ(faults.size(), 1u) << layout::report(faults);
    EXPECT_NE(faults[0].find("overlaps"), std::string::npos) << faults[0];

    faults.clear();
    b.place({1, 0}, {-50, 10}, {100, 40}, Vec2{0, 0});
    layout::checkScreen(ui, size, screen, "off screen", check, faults);
    ASSERT_EQ(faults.size(), 1u) << layout::report(faults);
    EXPECT_NE(faults[0].find("outside"), std::string::npos) << faults[0];

    faults.clear();
    b.place({0, 0}, {400, 10}, {40, 20}, Vec2{0, 0});
    b.text->text = "Far too long a text for this little box";
    layout::checkScreen(ui, size, screen, "cut", check, faults);
    ASSERT_EQ(faults.size(), 1u) << layout::report(faults);
    EXPECT_NE(faults[0].find("needs"), std::string::npos) << faults[0];

    // A child inside its own button, a hidden node and a skipped subtree are not faults.
    faults.clear();
    b.text->text = "Fits";
    b.place({0, 0}, {200, 10}, {100, 40}, Vec2{0, 0});
    a.addChild("label").stretch().setText("A", 16);
    UiNode& hidden = screen.addChild("hidden");
    hidden.place({0, 0}, {10, 10}, {100, 40}, Vec2{0, 0});
    hidden.setButton({});
    hidden.setActive(false);
    UiNode& skipped = screen.addChild("skipped");
    skipped.place({0, 0}, {-500, 10}, {100, 40}, Vec2{0, 0});
    skipped.setButton({});
    check.skip = {"skipped"};
    layout::checkScreen(ui, size, screen, "allowed", check, faults);
    EXPECT_TRUE(faults.empty()) << layout::report(faults);

    // A picture under a button is a background, unless it is one the player reads.
    UiNode& compass = screen.addChild("compass");
    compass.place({0, 0}, {10, 10}, {60, 60}, Vec2{0, 0});
    compass.setImage({1, 1, 1, 1});
    layout::checkScreen(ui, size, screen, "background", check, faults);
    EXPECT_TRUE(faults.empty()) << layout::report(faults);
    check.readImages = {"compass"};
    layout::checkScreen(ui, size, screen, "read picture", check, faults);
    // The button and its label both cover it.
    ASSERT_EQ(faults.size(), 2u) << layout::report(faults);
    for (const std::string& f : faults) EXPECT_NE(f.find("screen/compass"), std::string::npos) << f;
}

}  // namespace
}  // namespace tf
