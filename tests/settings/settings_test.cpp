// The player's settings in the built game: each one stored, read back by the next start,
// applied at once and kept inside its range; the keys moved, asked about, restored, and the
// hints that follow them; a store whose settings were damaged.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "career/menu_script.hpp"
#include "career/menu_texts.hpp"
#include "career/store_keys.hpp"
#include "content/game_scene.hpp"
#include "content/settings/settings_content.hpp"
#include "engine/audio.hpp"
#include "engine/console.hpp"
#include "engine/render/window_memory.hpp"
#include "engine/store.hpp"
#include "engine/world.hpp"
#include "fx/fps_display.hpp"
#include "player/button_manager.hpp"
#include "settings/game_settings.hpp"

namespace tf {
namespace {

using settings::GameSettings;

// A whole game on one store; `restart` starts the program again on the same store.
class Settings : public ::testing::Test {
  public:
    static void SetUpTestSuite() { content::registerSharedFields(); }
    void SetUp() override { start(); }
    void TearDown() override {
        world.reset();
        MenuScript::lng = savedLanguage;
    }

    void start() {
        console.reset();
        world.reset();
        WorldOptions o;
        o.store = store.get();
        o.physicsBudgetSeconds = 0;
        world = std::make_unique<World>(std::move(o));
        content::buildGameScene(*world);
        console = std::make_unique<Console>(*world);
        content::addConsoleCommands(*world, *console);
        gs = world->findScript<GameSettings>();
        ASSERT_NE(gs, nullptr);
        run("frames 2");
    }
    void restart() { start(); }

    std::string run(const std::string& command) {
        auto r = console->execute(command);
        EXPECT_FALSE(r.error) << command << ": " << r.line;
        return r.line;
    }
    std::string refused(const std::string& command) {
        auto r = console->execute(command);
        EXPECT_TRUE(r.error) << command << " was taken: " << r.line;
        EXPECT_EQ(r.line.rfind("error: ", 0), 0u) << r.line;
        return r.line;
    }
    // One name=value of the `settings` line.
    std::string setting(const std::string& name) {
        const std::string line = " " + run("settings") + " ";
        const size_t at = line.find(" " + name + "=");
        if (at == std::string::npos) return "(absent)";
        const size_t from = at + name.size() + 2;
        return line.substr(from, line.find(' ', from) - from);
    }
    UiNode& node(const char* name) {
        UiNode* n = world->ui().find(name);
        EXPECT_NE(n, nullptr) << name;
        return *n;
    }
    bool shown(const char* name) { return node(name).activeInHierarchy(); }
    std::string textOf(const char* name) { return node(name).text ? node(name).text->text : ""; }
    // The keyboard: a key as the window names it.
    void press(const std::string& key) { world->keys().pressKeyboard(key, world->ui()); }
    int rowOf(const char* action) {
        for (size_t i = 0; i < gs->rows.size(); ++i)
            if (gs->rows[i].action == action) return static_cast<int>(i);
        ADD_FAILURE() << "no row for " << action;
        return -1;
    }
    std::string operationOfKey(const std::string& keyboardKey) {
        const std::string bound = world->keys().resolve(keyboardKey);
        const OperationBinding* b = bound.empty() ? nullptr : world->keys().find(bound);
        return b ? b->className + "." + b->operation : "(nothing)";
    }

    int savedLanguage = MenuScript::lng;
    std::unique_ptr<Store> store = Store::inMemory();
    std::unique_ptr<World> world;
    std::unique_ptr<Console> console;
    GameSettings* gs = nullptr;
};

TEST_F(Settings, TheLineNamesEverySettingInOrder) {
    const std::string line = run("settings");
    EXPECT_EQ(line.rfind("master=1 effects=1 music=1 ambience=1 fullscreen=0 window=1280x720 "
                         "ui_scale=100 language=",
                         0),
              0u)
        << line;
    EXPECT_NE(line.find(" fps=1 key.telegraph1=1 key.telegraph2=2"), std::string::npos) << line;
    // One key.<action>=<key> for every binding the key list shows, and nothing else after.
    size_t pairs = 0;
    for (size_t at = line.find(" key."); at != std::string::npos; at = line.find(" key.", at + 1))
        ++pairs;
    EXPECT_EQ(pairs, settings::keyActions().size());
    EXPECT_EQ(pairs, gs->rows.size());
    EXPECT_EQ(line.find("  "), std::string::npos);
}

// Each setting: what `setting` takes, what the store then holds, what the game does with it,
// and what the next start reads back.
TEST_F(Settings, EachSettingIsStoredAppliedAndRestored) {
    struct Case {
        const char* name;
        const char* value;
        std::function<void(Settings&)> applied;
        std::function<void(Settings&)> stored;
    };
    AudioSource* music = nullptr;
    const std::vector<Case> cases = {
        {"master", "0.5",
         [](Settings& t) {
             EXPECT_FLOAT_EQ(t.world->playerVolumes().master, 0.5f);
             // The menu's own master volume (0.2) is kept; the player's multiplies the sources.
             EXPECT_FLOAT_EQ(t.world->audio().masterVolume(), 0.2f);
         },
         [](Settings& t) { EXPECT_FLOAT_EQ(t.store->getFloat("settings.master"), 0.5f); }},
        {"effects", "0.25",
         [](Settings& t) {
             AudioSource& s = t.world->create("probe").add<AudioSource>();
             s.setVolume(0.8f);
             EXPECT_FLOAT_EQ(s.heardVolume(), 0.8f * 0.5f * 0.25f);
         },
         [](Settings& t) { EXPECT_FLOAT_EQ(t.store->getFloat("settings.effects"), 0.25f); }},
        {"music", "0.4",
         [&music](Settings& t) {
             music = &t.world->create("tune").add<AudioSource>();
             music->channel = SoundChannel::Music;
             music->setVolume(1);
             EXPECT_FLOAT_EQ(music->heardVolume(), 0.5f * 0.4f);
         },
         [](Settings& t) { EXPECT_FLOAT_EQ(t.store->getFloat("settings.music"), 0.4f); }},
        {"ambience", "0",
         [](Settings& t) {
             AudioSource& s = t.world->create("sea").add<AudioSource>();
             s.channel = SoundChannel::Ambience;
             EXPECT_FLOAT_EQ(s.heardVolume(), 0.0f);
         },
         [](Settings& t) { EXPECT_FLOAT_EQ(t.store->getFloat("settings.ambience"), 0.0f); }},
        {"fullscreen", "1", [](Settings&) {},
         [](Settings& t) { EXPECT_EQ(t.store->getInt(render::kWindowFullscreenKey), 1); }},
        {"window", "1024x768", [](Settings&) {},
         [](Settings& t) {
             EXPECT_EQ(t.store->getInt(render::kWindowWidthKey), 1024);
             EXPECT_EQ(t.store->getInt(render::kWindowHeightKey), 768);
         }},
        {"ui_scale", "80",
         [](Settings& t) { EXPECT_DOUBLE_EQ(t.world->ui().interfaceScale(), 0.8); },
         [](Settings& t) { EXPECT_EQ(t.store->getInt("settings.ui_scale"), 80); }},
        {"language", "2",
         [](Settings& t) {
             EXPECT_EQ(MenuScript::lng, 2);
             EXPECT_EQ(t.textOf("TextLang"), "PORTUGUESE");
             EXPECT_EQ(t.textOf("textSettings"), "CONFIGURAÇÕES");
         },
         [](Settings& t) { EXPECT_EQ(t.store->getInt(career::keys::kLanguage), 2); }},
        {"fps", "0",
         [](Settings& t) { EXPECT_FALSE(t.world->find("FPSDisplay")->get<FPSDisplay>()->shown); },
         [](Settings& t) { EXPECT_EQ(t.store->getInt("settings.fps"), 0); }},
        {"key.toggleFrameRate", "K",
         [](Settings& t) {
             EXPECT_EQ(t.operationOfKey("K"), "GameSettings.toggleFrameRate");
             EXPECT_EQ(t.operationOfKey("F9"), "(nothing)");
         },
         [](Settings& t) {
             EXPECT_EQ(t.store->getInt("settings.key.toggleFrameRate"), *settings::keyCode("K"));
         }},
    };
    // The music source made in the music case must hear the music volume when it changes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(std::string("setting ") + c.name + " " + c.value), "ok");
        EXPECT_EQ(setting(c.name), c.value);
        c.applied(*this);
        c.stored(*this);
    }
    ASSERT_NE(music, nullptr);
    run("setting music 0.1");
    EXPECT_FLOAT_EQ(music->heardVolume(), 0.5f * 0.1f);
    run("setting music 0.4");

    restart();
    for (const Case& c : cases) EXPECT_EQ(setting(c.name), c.value) << c.name << " after a restart";
    EXPECT_FLOAT_EQ(world->playerVolumes().master, 0.5f);
    EXPECT_DOUBLE_EQ(world->ui().interfaceScale(), 0.8);
    EXPECT_EQ(MenuScript::lng, 2);
    EXPECT_FALSE(world->find("FPSDisplay")->get<FPSDisplay>()->shown);
    EXPECT_EQ(operationOfKey("K"), "GameSettings.toggleFrameRate");
    // The key does its work: K shows the frame-rate line again, and says so in the store.
    run("key K");
    EXPECT_TRUE(world->find("FPSDisplay")->get<FPSDisplay>()->shown);
    EXPECT_EQ(setting("fps"), "1");
    EXPECT_EQ(store->getInt("settings.fps"), 1);
    refused("key F9");
}

// Values out of range, of the wrong kind or naming nothing are refused with a reason, and
// nothing changes: not the line, not the store.
TEST_F(Settings, BadValuesAreRefusedAndChangeNothing) {
    const struct {
        const char* command;
        const char* reason;
    } cases[] = {
        {"setting master 1.5", "from 0 to 1"},
        {"setting effects -0.1", "from 0 to 1"},
        {"setting music loud", "from 0 to 1"},
        {"setting ambience nan", "from 0 to 1"},
        {"setting fullscreen 2", "0 or 1"},
        {"setting fps yes", "0 or 1"},
        {"setting ui_scale 74", "from 75 to 150"},
        {"setting ui_scale 151", "from 75 to 150"},
        {"setting ui_scale 150", "off this window; up to 100 fits"},
        {"setting window 640x480", "800x600 or more"},
        {"setting language 5", "4 (Italian)"},
        {"setting key.fly Z", "no key action 'fly'"},
        {"setting key.telegraphUp Banana", "no key of the keyboard"},
        {"setting key.telegraphUp F11", "kept for fullscreen"},
        {"setting key.telegraphUp `", "kept for the console"},
        {"setting key.telegraphUp S", "the key of key.telegraphDown"},
        {"setting volume 1", "no setting 'volume'"},
        {"setting master", "usage"},
    };
    const std::string before = run("settings");
    const std::vector<std::string> keysBefore = store->keys();
    for (const auto& c : cases) {
        const std::string why = refused(c.command);
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.command << ": " << why;
    }
    EXPECT_EQ(run("settings"), before);
    EXPECT_EQ(store->keys(), keysBefore);
}

// The interface scale stops where a control would leave the window: the slider is held at
// the largest scale that fits, and a smaller window draws a stored scale no larger.
TEST_F(Settings, TheInterfaceScaleIsClampedToWhatTheWindowHolds) {
    const struct {
        int width, height, largest;
    } windows[] = {{800, 600, 100},   {1920, 1080, 100}, {1280, 800, 105},
                   {2560, 1600, 105}, {1280, 1024, 96},  {3840, 1080, 75}};
    const Ui& ui = world->ui();
    for (const auto& w : windows)
        EXPECT_EQ(settings::largestUiScale({double(w.width), double(w.height)},
                                           ui.referenceResolution(), ui.match()),
                  w.largest)
            << w.width << "x" << w.height;

    world->setScreenSize({1280, 800});
    run("frames 1");
    run("call GameSettings.openSettings");
    gs->sliderScale->slider->value = 150;  // dragged to the end
    run("call GameSettings.scaleChanged");
    EXPECT_EQ(setting("ui_scale"), "105");
    EXPECT_DOUBLE_EQ(gs->sliderScale->slider->value, 105);
    EXPECT_EQ(textOf("valueScale"), "105 %");
    EXPECT_NE(textOf("scaleNote").find("105 %"), std::string::npos);
    EXPECT_NEAR(world->ui().interfaceScale(), 1.05, 1e-9);
    // The window shrinks: the scale drawn follows it down, the one asked for is kept.
    world->setScreenSize({1280, 720});
    run("frames 1");
    EXPECT_DOUBLE_EQ(world->ui().interfaceScale(), 1.0);
    EXPECT_EQ(gs->drawnScale(), 100);
    EXPECT_EQ(setting("ui_scale"), "105");
    world->setScreenSize({1280, 800});
    run("frames 1");
    EXPECT_NEAR(world->ui().interfaceScale(), 1.05, 1e-9);
    gs->sliderScale->slider->value = 75;
    run("call GameSettings.scaleChanged");
    EXPECT_DOUBLE_EQ(world->ui().interfaceScale(), 0.75);
}

// Each kind of damage a store can hold for a setting: the defaults come back, the player is
// told once (the next start is quiet, the values having been put right).
TEST_F(Settings, ADamagedSettingBringsBackItsDefaultAndIsToldOnce) {
    const struct {
        const char* what;
        std::function<void(Store&)> damage;
        const char* name;
        const char* expected;
    } cases[] = {
        {"a volume above 1", [](Store& s) { s.setFloat("settings.master", 7); }, "master", "1"},
        {"a volume not a number", [](Store& s) { s.setFloat("settings.music", std::nanf("")); },
         "music", "1"},
        {"an integer for a volume", [](Store& s) { s.setInt("settings.effects", 1); }, "effects",
         "1"},
        {"a float for a flag", [](Store& s) { s.setFloat("settings.fps", 0.5f); }, "fps", "1"},
        {"a scale out of range", [](Store& s) { s.setInt("settings.ui_scale", 400); }, "ui_scale",
         "100"},
        {"a key code no build writes",
         [](Store& s) { s.setInt("settings.key.telegraphUp", 100000); }, "key.telegraphUp", "W"},
        {"a reserved key",
         [](Store& s) { s.setInt("settings.key.telegraphUp", *settings::keyCode("F11")); },
         "key.telegraphUp", "W"},
        {"one key for two actions",
         [](Store& s) {
             s.setInt("settings.key.telegraphUp", *settings::keyCode("Z"));
             s.setInt("settings.key.mineSet", *settings::keyCode("Z"));
         },
         "key.mineSet", "L"},
        {"a moved key landing on another's default",
         [](Store& s) { s.setInt("settings.key.telegraphUp", *settings::keyCode("S")); },
         "key.telegraphUp", "W"},
    };
    const std::string damaged(settings::text(settings::Text::Damaged, 0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& k : store->keys())
            if (k.rfind("settings.", 0) == 0) store->deleteKey(k);
        run("setting key.wheelLeft J");  // a good setting beside the damaged one
        store->setInt("settings.key.wheelLeft", *settings::keyCode("J"));
        c.damage(*store);
        restart();
        EXPECT_EQ(setting(c.name), c.expected);
        UiNode* banner = world->ui().find("noticeBanner");
        ASSERT_NE(banner, nullptr);
        const std::string told = banner->text->text;
        EXPECT_NE(told.find(damaged), std::string::npos) << told;
        EXPECT_EQ(told.find(damaged), told.rfind(damaged)) << "told twice: " << told;
        // A key of its own is kept unless the keys themselves were damaged.
        if (std::string(c.name).rfind("key.", 0) != 0) {
            EXPECT_EQ(setting("key.wheelLeft"), "J");
        }
        restart();
        UiNode* again = world->ui().find("noticeBanner");
        EXPECT_TRUE(!again || !again->activeInHierarchy() ||
                    again->text->text.find(damaged) == std::string::npos)
            << "told again at the next start";
        EXPECT_EQ(setting(c.name), c.expected);
    }
}

// Choosing a key: a free key moves the action there and frees its old key; a key that is
// another action's asks first; Esc gives up; Restore defaults puts every key back.
TEST_F(Settings, KeysAreMovedAskedAboutAndRestored) {
    run("call GameSettings.openSettings");
    run("call GameSettings.openKeys");
    EXPECT_TRUE(shown("keysScreen"));
    UiNode* upKey = gs->rows[static_cast<size_t>(rowOf("telegraphUp"))].key;
    EXPECT_EQ(upKey->text->text, "W");

    // A move to a free key: Z now does what W did, at sea and on the map alike, W nothing.
    gs->chooseKey(rowOf("telegraphUp"));
    EXPECT_TRUE(gs->choosing());
    EXPECT_EQ(upKey->text->text, "...");
    run("key Z");  // the console's key goes where the keyboard's would
    EXPECT_FALSE(gs->choosing());
    EXPECT_EQ(upKey->text->text, "Z");
    EXPECT_EQ(world->keys().resolve("Z"), "W");
    EXPECT_EQ(world->keys().resolve("W"), "");
    EXPECT_EQ(store->getInt("settings.key.telegraphUp"), *settings::keyCode("Z"));

    // A key another action holds: asked, and nothing moves until the answer.
    gs->chooseKey(rowOf("telegraphUp"));
    press("S");
    EXPECT_TRUE(shown("keyConflict"));
    EXPECT_NE(textOf("keyConflictText").find("Telegraph: a step astern"), std::string::npos)
        << textOf("keyConflictText");
    EXPECT_EQ(setting("key.telegraphUp"), "Z");
    EXPECT_EQ(setting("key.telegraphDown"), "S");
    run("call GameSettings.cancelMove");
    EXPECT_FALSE(shown("keyConflict"));
    EXPECT_EQ(setting("key.telegraphUp"), "Z");
    EXPECT_EQ(setting("key.telegraphDown"), "S");
    EXPECT_EQ(upKey->text->text, "Z");
    // Asked again and answered: the key moves, the other action is left without one.
    gs->chooseKey(rowOf("telegraphUp"));
    press("S");
    run("call GameSettings.confirmMove");
    EXPECT_EQ(setting("key.telegraphUp"), "S");
    EXPECT_EQ(setting("key.telegraphDown"), "none");
    EXPECT_EQ(gs->rows[static_cast<size_t>(rowOf("telegraphDown"))].key->text->text, "(none)");
    EXPECT_EQ(world->keys().resolve("S"), "W");
    EXPECT_NE(textOf("keysStatus").find("has no key"), std::string::npos);

    // Esc gives up choosing; a reserved key is refused and the choice goes on.
    gs->chooseKey(rowOf("mineSet"));
    press("F11");
    EXPECT_TRUE(gs->choosing());
    EXPECT_NE(textOf("keysStatus").find("fullscreen"), std::string::npos);
    press("Escape");
    EXPECT_FALSE(gs->choosing());
    EXPECT_EQ(setting("key.mineSet"), "L");

    // Restore defaults: every key its own again, in the store too.
    run("call GameSettings.restoreDefaults");
    EXPECT_EQ(setting("key.telegraphUp"), "W");
    EXPECT_EQ(setting("key.telegraphDown"), "S");
    EXPECT_TRUE(world->keys().keyboardMap().empty());
    EXPECT_EQ(store->getInt("settings.key.telegraphUp"), *settings::keyCode("W"));
    EXPECT_EQ(store->getInt("settings.key.telegraphDown"), *settings::keyCode("S"));
    restart();
    EXPECT_EQ(setting("key.telegraphUp"), "W");
}

// The brass key names on buttons and the tutorial's first page read the player's keys.
TEST_F(Settings, KeyHintsFollowTheBindings) {
    ASSERT_EQ(textOf("buttonMapKey"), "M");
    ASSERT_EQ(textOf("timeKeys"), "+ / -");
    const std::string before =
        career::tutorialText(1, 0, world->findScript<MenuScript>()->keyWords);
    EXPECT_EQ(before, career::tutorialText(1, 0));
    EXPECT_EQ(before.find('{'), std::string::npos) << before;

    run("setting key.toggleMap K");
    run("setting key.timeFaster ]");
    run("setting key.telegraph3 none");
    refused("setting key.keyFire Return");  // the wheel's: it must be freed first
    run("setting key.keyReturn none");
    run("setting key.keyFire Return");
    EXPECT_EQ(textOf("buttonMapKey"), "K");
    EXPECT_EQ(textOf("timeKeys"), "] / -");
    EXPECT_EQ(textOf("mapHintText").rfind("K map   Wheel zoom   Arrows pan   ]/- time", 0), 0u)
        << textOf("mapHintText");
    // In another language the help line is the same words with the player's keys.
    MenuScript::lng = 1;
    run("frames 1");
    EXPECT_EQ(textOf("mapHintText").rfind("K карта", 0), 0u) << textOf("mapHintText");
    MenuScript::lng = 0;
    run("frames 1");
    for (const auto& h : gs->hints)
        if (h.pattern == "Space") {
            EXPECT_EQ(h.node->text->text, "Return") << h.node->name();
        }

    const MenuScript& menu = *world->findScript<MenuScript>();
    const std::string en = career::tutorialText(1, 0, menu.keyWords);
    EXPECT_NE(en.find("K map"), std::string::npos) << en;
    EXPECT_EQ(en.find("M map"), std::string::npos) << en;
    EXPECT_NE(en.find("1/2/(none)/4/5/6 or W/S telegraph"), std::string::npos) << en;
    EXPECT_NE(en.find("Enter fire"), std::string::npos) << en;
    const std::string ru = career::tutorialText(1, 1, menu.keyWords);
    EXPECT_NE(ru.find("K карта"), std::string::npos) << ru;
    // The page on the screen reads the same.
    run("call MenuScript.pressTutorial");
    EXPECT_NE(textOf("textTutorial").find("K map"), std::string::npos);

    run("call GameSettings.restoreDefaults");
    EXPECT_EQ(textOf("buttonMapKey"), "M");
    EXPECT_EQ(textOf("timeKeys"), "+ / -");
    EXPECT_EQ(career::tutorialText(1, 0, menu.keyWords), career::tutorialText(1, 0));
}

// The screen is reached from the menu and the pause panel, lies over them, keeps their keys
// from the game below, and Back or Esc returns to where it was opened.
TEST_F(Settings, TheScreenOpensFromTheMenuAndThePausePanelAndGoesBack) {
    auto click = [&](const char* name) {
        const Rect r = node(name).rect();
        const Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
        ASSERT_EQ(world->ui().hitTest(c), &node(name)) << name << " is covered";
        run("pointer down " + std::to_string(c.x) + " " + std::to_string(c.y));
        run("pointer up " + std::to_string(c.x) + " " + std::to_string(c.y));
    };
    ASSERT_TRUE(shown("menuPanel"));
    click("buttonSettings");
    EXPECT_TRUE(shown("settingsScreen"));
    EXPECT_EQ(textOf("settingsTitle"), "SETTINGS");
    click("buttonKeys");
    EXPECT_TRUE(shown("keysScreen"));
    EXPECT_FALSE(shown("settingsScreen"));
    run("key Escape");
    EXPECT_TRUE(shown("settingsScreen"));
    click("buttonSettingsBack");
    EXPECT_FALSE(shown("settingsScreen"));
    EXPECT_TRUE(shown("menuPanel"));
    click("buttonSettings");
    run("key Escape");
    EXPECT_FALSE(shown("settingsScreen"));
    EXPECT_TRUE(shown("menuPanel"));

    // At sea, paused: the pause panel's own button, and the panel is there again after.
    run("call MenuScript.buttonNew");
    run("call MenuScript.confirmNew");
    run("wait 5.5");
    run("call OfficeButton.closePanelMessage");
    run("call OfficeButton.pressAddBoatButton");
    run("call OfficeButton.closePanelMessage");
    run("call OfficeButton.pressExitOffice");
    run("wait 5.5");
    run("frames 2");
    ASSERT_TRUE(shown("buttonPanel"));
    auto* helm = world->findScript<ButtonManager>();
    ASSERT_NE(helm, nullptr);
    helm->pauseGame();
    run("frames 1");
    ASSERT_TRUE(shown("PauseGo"));
    click("buttonPauseSettings");
    EXPECT_TRUE(shown("settingsScreen"));
    // The game below hears no key while the screen is up: P does not resume it, nor does the
    // pad's start; the pad's b steps back as Esc does.
    run("key P");
    EXPECT_TRUE(helm->pause);
    auto tapPad = [&](const char* control) {
        world->pad().control(control, true);
        world->pad().control(control, false);
    };
    tapPad("start");
    EXPECT_TRUE(helm->pause);
    run("call GameSettings.openKeys");
    tapPad("b");
    EXPECT_TRUE(shown("settingsScreen"));
    EXPECT_TRUE(helm->pause);
    run("key Escape");
    EXPECT_FALSE(shown("settingsScreen"));
    EXPECT_TRUE(shown("PauseGo"));
    EXPECT_TRUE(helm->pause);
    // Closed, the pad reaches the game again.
    tapPad("start");
    EXPECT_FALSE(helm->pause);
    helm->pauseGame();
    run("frames 1");
    run("key P");
    EXPECT_FALSE(helm->pause);
}

}  // namespace
}  // namespace tf

namespace tf {
namespace {

// The window's settings act on the window the program gives them, and the screen reads what
// the window is now (F11 changes it behind the screen's back).
TEST_F(Settings, FullscreenAndTheWindowSizeActOnTheWindow) {
    bool fullscreen = false;
    settings::WindowSize size{1280, 720};
    std::vector<std::string> calls;
    settings::DisplayLink link;
    link.fullscreen = [&] { return fullscreen; };
    link.setFullscreen = [&](bool on) {
        fullscreen = on;
        calls.push_back(on ? "fullscreen" : "window");
    };
    link.windowedSize = [&] { return size; };
    link.setWindowedSize = [&](settings::WindowSize s) {
        size = s;
        calls.push_back(std::to_string(s.width) + "x" + std::to_string(s.height));
    };
    content::connectDisplay(*world, link);
    run("call GameSettings.openSettings");
    EXPECT_EQ(textOf("buttonDisplayText"), "Window");
    run("call GameSettings.toggleFullscreen");
    EXPECT_EQ(textOf("buttonDisplayText"), "Fullscreen");
    EXPECT_EQ(store->getInt(render::kWindowFullscreenKey), 1);
    run("call GameSettings.windowLarger");
    EXPECT_EQ(textOf("valueWindow"), "1280 x 800");
    run("call GameSettings.windowSmaller");
    run("call GameSettings.windowSmaller");
    EXPECT_EQ(textOf("valueWindow"), "1024 x 768");
    EXPECT_EQ(store->getInt(render::kWindowWidthKey), 1024);
    const std::vector<std::string> expected = {"fullscreen", "1280x800", "1280x720", "1024x768"};
    EXPECT_EQ(calls, expected);
    fullscreen = false;  // F11
    run("frames 1");
    EXPECT_EQ(textOf("buttonDisplayText"), "Window");
    EXPECT_EQ(setting("fullscreen"), "0");
    EXPECT_EQ(setting("window"), "1024x768");
    EXPECT_EQ(run("setting window 1600x900"), "ok");
    EXPECT_EQ(calls.back(), "1600x900");
}

}  // namespace
}  // namespace tf

namespace tf {
namespace {

// What a keyboard key stands for after a few moves: the chosen key for its action's table key,
// the table key and its aliases for nothing, and a key taken from another action for the new
// one.
TEST(KeyAssignment, TheKeyboardMapFollowsTheMoves) {
    settings::KeyAssignment keys;
    EXPECT_TRUE(keys.keyboardMap().empty());
    ASSERT_TRUE(keys.assign("timeFaster", "]"));
    ASSERT_TRUE(keys.assign("mineSet", "M"));  // the map's key, taken
    ASSERT_TRUE(keys.assign("keyFire", ""));
    EXPECT_FALSE(keys.assign("nothing", "X"));
    const struct {
        const char* keyboard;
        const char* tableKey;  // "" stands for nothing; "(self)" not in the map
    } cases[] = {
        {"]", "="},
        {"=", ""},
        {"+", ""},
        {"Shift+=", ""},
        {"Keypad +", ""},
        {"M", "L"},
        {"L", ""},
        {"Space", ""},
        {"-", "(self)"},
        {"W", "(self)"},
        {"Keypad -", "(self)"},
    };
    const KeyBindings::KeyboardMap map = keys.keyboardMap();
    for (const auto& c : cases) {
        auto it = map.find(c.keyboard);
        const std::string got = it == map.end() ? "(self)" : it->second;
        EXPECT_EQ(got, c.tableKey) << c.keyboard;
    }
    EXPECT_EQ(keys.keyOf("toggleMap"), "");
    EXPECT_EQ(keys.holder("M")->name, "mineSet");
    EXPECT_EQ(keys.holder("Space"), nullptr);
    // The hints read the same moves.
    EXPECT_EQ(settings::GameSettings::hintFor("+ / -", keys), "] / -");
    EXPECT_EQ(settings::GameSettings::hintFor("M", keys), "-");
    EXPECT_EQ(settings::GameSettings::hintFor("L", keys), "M");
    EXPECT_EQ(settings::GameSettings::hintFor("Space", keys), "-");
    EXPECT_EQ(settings::GameSettings::hintFor("F1", keys), "F1");
    // The hints' own spellings of Return and Escape.
    ASSERT_TRUE(keys.assign("keyReturn", "J"));
    EXPECT_EQ(settings::GameSettings::hintFor("Enter", keys), "J");
    EXPECT_EQ(settings::GameSettings::hintFor("Esc", keys), "Esc");
}

}  // namespace
}  // namespace tf
