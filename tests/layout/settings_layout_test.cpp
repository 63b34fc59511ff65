// The settings screen, the key list and its question as a player sees them, in the five
// languages, at every window size; and every screen of the career with the interface at the
// smallest and the largest scale a player may ask for, in the smallest window and a large one.
#include <gtest/gtest.h>

#include "career/menu_script.hpp"
#include "content/game_scene.hpp"
#include "engine/console.hpp"
#include "engine/store.hpp"
#include "engine/world.hpp"
#include "layout_check.hpp"
#include "office/office_button.hpp"
#include "settings/game_settings.hpp"

namespace tf {
namespace {

namespace layout = test::layout;

class SettingsLayout : public ::testing::Test {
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
        content::addConsoleCommands(*world, *console);
        gs = world->findScript<settings::GameSettings>();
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
    void language(int lng) {
        MenuScript::lng = lng;
        run("call MenuScript.textView");
        if (node("officeObject").activeSelf()) world->findScript<OfficeButton>()->writeLabels();
        run("frames 1");
    }

    // At each size the window is given a frame, so the settings fit the scale to it.
    void checkAt(const std::vector<layout::WindowSize>& sizes, const std::string& state,
                 const char* root, layout::Check check = {}) {
        check.font = layout::font();
        for (int lng = 0; lng < 5; ++lng) {
            language(lng);
            for (const layout::WindowSize& size : sizes) {
                world->setScreenSize({double(size.width), double(size.height)});
                run("frames 1");
                layout::checkScreen(world->ui(), size, node(root),
                                    state + ", language " + std::to_string(lng) + ", scale " +
                                        std::to_string(gs->drawnScale()),
                                    check, faults);
            }
        }
    }

    int savedLanguage = MenuScript::lng;
    std::unique_ptr<Store> store = Store::inMemory();
    std::unique_ptr<World> world;
    std::unique_ptr<Console> console;
    settings::GameSettings* gs = nullptr;
    std::vector<std::string> faults;
};

TEST_F(SettingsLayout, TheSettingsAndTheKeyListFitEveryWindow) {
    run("call GameSettings.openSettings");
    checkAt(layout::windowSizes(), "settings", "settingsScreen");
    run("call GameSettings.openKeys");
    checkAt(layout::windowSizes(), "key list", "keysScreen", {.skip = {"keyConflict"}});
    // The longest question the list asks, and a key waiting to be chosen.
    gs->chooseKey(static_cast<int>(gs->rows.size()) - 1);
    checkAt(layout::windowSizes(), "key list, choosing", "keysScreen", {.skip = {"keyConflict"}});
    gs->keyChosen("W");
    ASSERT_TRUE(node("keyConflict").activeInHierarchy());
    checkAt(layout::windowSizes(), "key list, asking", "keyConflict");
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults\n" << layout::report(faults);
}

// The smallest and the largest scale, as the player sets them, in the smallest window and a
// large one: the largest is held to what the window takes, and nothing leaves the window, on
// the menu, the tutorial, the settings and the headquarters.
TEST_F(SettingsLayout, EveryCareerScreenFitsAtTheSmallestAndLargestScale) {
    const std::vector<layout::WindowSize> sizes = {{800, 600, "4:3"}, {1920, 1080, "16:9"}};
    for (int scale : {75, 150}) {
        const std::string s = std::to_string(scale);
        // The slider dragged to its end: what fits this window is what is kept.
        run("call GameSettings.openSettings");
        gs->sliderScale->slider->value = scale;
        run("call GameSettings.scaleChanged");
        run("call GameSettings.closeSettings");
        node("buttonCont").setActive(true);
        checkAt(sizes, "menu at " + s + " %", "menuPanel",
                {.skip = {"confirmImage", "tutorialObj"}});
        run("call MenuScript.pressTutorial");
        checkAt(sizes, "tutorial at " + s + " %", "tutorialObj");
        run("call MenuScript.exitTutorial");
        run("call GameSettings.openSettings");
        checkAt(sizes, "settings at " + s + " %", "settingsScreen");
        run("call GameSettings.openKeys");
        checkAt(sizes, "key list at " + s + " %", "keysScreen", {.skip = {"keyConflict"}});
        run("call GameSettings.closeSettings");
        EXPECT_LE(gs->drawnScale(), 100) << "these windows take no more than 100 %";
        EXPECT_GE(gs->drawnScale(), 75);
    }
    // The headquarters, at both ends of the scale.
    run("call MenuScript.buttonNew");
    run("call MenuScript.confirmNew");
    run("wait 5.5");
    ASSERT_TRUE(node("officeObject").activeInHierarchy());
    for (int scale : {75, 150}) {
        run("call GameSettings.openSettings");
        gs->sliderScale->slider->value = scale;
        run("call GameSettings.scaleChanged");
        run("call GameSettings.closeSettings");
        const std::string s = std::to_string(scale);
        checkAt(sizes, "headquarters, message, at " + s + " %", "messagePanel");
        run("call OfficeButton.closePanelMessage");
        checkAt(sizes, "headquarters at " + s + " %", "officeObject", {.skip = {"messagePanel"}});
        run("call OfficeButton.pressButtonQuest");
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults\n" << layout::report(faults);
}

}  // namespace
}  // namespace tf
