// The career's screens as a player sees them, in the five languages, at every window size:
// the main menu (a first run and with a career to continue), its new-game question, every
// page of the tutorial, the question of the menu button at sea, and the headquarters with each
// boat and its message panel. Nothing off screen, nothing overlapping, every text fitting.
#include <gtest/gtest.h>

#include "career/menu_script.hpp"
#include "content/game_scene.hpp"
#include "engine/console.hpp"
#include "engine/store.hpp"
#include "engine/world.hpp"
#include "layout_check.hpp"
#include "office/office_button.hpp"

namespace tf {
namespace {

namespace layout = test::layout;

class CareerLayout : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { content::registerSharedFields(); }
    void SetUp() override {
        ASSERT_NE(layout::font(), nullptr) << "DejaVu Sans is missing";
        WorldOptions o;
        o.store = store.get();
        o.physicsBudgetSeconds = 0;
        world = std::make_unique<World>(std::move(o));
        content::buildGameScene(*world);
        console = std::make_unique<Console>(*world);
        run("frames 2");
    }
    void TearDown() override { MenuScript::lng = savedLanguage; }

    void run(const std::string& command) {
        auto r = console->execute(command);
        ASSERT_FALSE(r.error) << command << ": " << r.line;
    }
    UiNode& node(const char* name) {
        UiNode* n = world->ui().find(name);
        EXPECT_NE(n, nullptr) << name;
        return *n;
    }

    // The screen under `root` as it stands, at every window size, in every language.
    void checkAll(const std::string& state, const char* root, layout::Check check = {}) {
        check.font = layout::font();
        for (int lng = 0; lng < 5; ++lng) {
            MenuScript::lng = lng;
            run("call MenuScript.textView");
            if (node("officeObject").activeSelf()) world->findScript<OfficeButton>()->writeLabels();
            run("frames 1");
            for (const layout::WindowSize& size : layout::windowSizes())
                layout::checkScreen(world->ui(), size, node(root),
                                    state + ", language " + std::to_string(lng), check, faults);
        }
    }

    int savedLanguage = MenuScript::lng;
    std::unique_ptr<Store> store = Store::inMemory();
    std::unique_ptr<World> world;
    std::unique_ptr<Console> console;
    std::vector<std::string> faults;
};

TEST_F(CareerLayout, TheMenuItsQuestionsAndTheTutorialFitEveryWindow) {
    const layout::Check menuOnly{.skip = {"confirmImage", "tutorialObj"}};
    checkAll("menu, first run", "menuPanel", menuOnly);
    node("buttonCont").setActive(true);
    checkAll("menu with a career", "menuPanel", menuOnly);
    run("call MenuScript.buttonNew");
    checkAll("new-game question", "confirmImage");
    run("call MenuScript.noNewGame");
    run("call MenuScript.pressTutorial");
    for (int page = 1; page <= 13; ++page) {
        checkAll("tutorial page " + std::to_string(page), "tutorialObj");
        run("call MenuScript.rightTutorial");
    }
    run("call MenuScript.exitTutorial");
    run("call MenuScript.exitMenu");
    checkAll("save-and-go-to-menu question", "panelConfMenu");
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults\n" << layout::report(faults);
}

TEST_F(CareerLayout, TheHeadquartersFitsEveryWindowWithEachBoat) {
    run("call MenuScript.buttonNew");
    run("call MenuScript.confirmNew");
    run("wait 5.5");
    ASSERT_TRUE(node("officeObject").activeInHierarchy());
    // The message panel stands over the room: it is checked as a screen of its own.
    checkAll("headquarters, boat announced", "messagePanel");
    for (int boat = 1; boat <= 4; ++boat) {
        run("call OfficeButton.pressButtonQuest");
        checkAll("headquarters, boat " + std::to_string(boat) + " described", "messagePanel");
        run("call OfficeButton.closePanelMessage");
        checkAll("headquarters, boat " + std::to_string(boat), "officeObject",
                 {.skip = {"messagePanel"}});
        run("call OfficeButton.selectRight");
    }
    // The orders under the picture keep (nearly) their full size in every language:
    // "Informazioni" is not squeezed into the Info button.
    for (const char* order : {"setBoatButton", "buttonQuest", "buttonTask"})
        checkAll(std::string("headquarters, ") + order, order, {.skip = {}, .readableShare = 0.9});
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults\n" << layout::report(faults);
}

}  // namespace
}  // namespace tf
