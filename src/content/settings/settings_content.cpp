/*
 * Builds the settings screen, the keys screen and the pause panel's settings button as trees of UI
 * nodes, and wires them to one GameSettings script on the controller. While building, Builder
 * stores in that script pointers to the nodes it has to write later: captions with their text ids,
 * value fields, sliders, key rows and key hints. Presses travel the other way, mostly as
 * operations named by class and method. buildSettingsContent() expects the other screens and the
 * menu script to exist already, since it looks them up by name or type once. The console commands
 * and connectDisplay() find the script afresh at each call.
 */
#include "content/settings/settings_content.hpp"

#include <string>
#include <vector>

#include "career/menu_script.hpp"
#include "career/menu_texts.hpp"
#include "career/store_keys.hpp"
#include "content/career/ui_kit.hpp"
#include "content/notice_banner.hpp"
#include "engine/console.hpp"
#include "engine/store.hpp"
#include "engine/world.hpp"
#include "map/map_texts.hpp"

namespace tf::content {

using namespace career_ui;
using settings::GameSettings;
using settings::Text;

// A namespace of its own: the content's sources are compiled in batches, and other screens have
// helpers of the same names.
namespace settings_screen {

constexpr Vec2 kCentre{0.5, 0.5};
constexpr Vec2 kTopLeft{0, 1};

// Lives only while the screens are built, so no callback may capture it; what must last goes into
// gs or is captured by pointer.
struct Builder {
    World& world;
    ObjectRef ctl;
    GameSettings& gs;

    UiNode& words(UiNode& parent, const std::string& name, Text t, Vec2 pos, Vec2 size, double font,
                  TextAlign align = TextAlign::MiddleLeft) {
        UiNode& n = parent.addChild(name);
        // Anchor and pivot are both the top left corner, so positions count from there and y runs
        // negative downwards.
        n.place(kTopLeft, pos, size, Vec2{0, 1});
        n.setText(std::string(settings::text(t, 0)), font, kCream, align);
        // The text starts in language 0; the entry in labels ties the node to its text id, so that
        // it can be rewritten in another language.
        gs.labels.push_back({&n, t});
        return n;
    }

    // Placed like words(), but left empty and kept out of labels: its content is a setting's
    // value, so the caller must keep the returned node for the script to write to.
    UiNode& value(UiNode& parent, const std::string& name, Vec2 pos, Vec2 size, double font,
                  TextAlign align = TextAlign::MiddleCenter) {
        UiNode& n = parent.addChild(name);
        n.place(kTopLeft, pos, size, Vec2{0, 1});
        n.setText("", font, kCream, align);
        return n;
    }

    // The caption of a button sits at <name>Face/<name>Text below it, which is the path callers
    // use to fetch it. `className` says which script answers the press: the language button names
    // MenuScript instead of GameSettings.
    UiNode& control(UiNode& parent, const std::string& name, Vec2 pos, Vec2 size,
                    const char* operation, const char* className = "GameSettings") {
        UiNode& b =
            button(parent, name, kTopLeft, pos, size, ctl, className, operation, name + "Text", 20);
        // Moves the pivot to the top left, so that `pos` means the same corner as in words() and
        // value() and a row lines up.
        b.pivot = {0, 1};
        return b;
    }

    // Sets range and binding but no starting value. The binding carries no argument, and the four
    // volume sliders share one operation, so nothing in the call itself tells them apart.
    UiNode& slider(UiNode& parent, const std::string& name, Vec2 pos, double width, double lo,
                   double hi, const char* operation) {
        UiNode& s = parent.addChild(name);
        s.place(kTopLeft, pos, {width, 30}, Vec2{0, 1});
        s.slider.emplace();
        s.slider->min = lo;
        s.slider->max = hi;
        s.slider->wholeNumbers = true;
        s.slider->onChange = OperationBinding{ctl, "GameSettings", operation, {}};
        return s;
    }

    UiNode& screen(const std::string& name) {
        UiNode& shade = world.ui().root().addChild(name);
        shade.stretch();
        shade.setImage(kShade).raycastTarget = true;  // nothing below takes a press
        return shade;
    }

    void settingsScreen() {
        UiNode& root = screen("settingsScreen");
        UiNode& panel =
            centredPanel(brassPanel(root, "settingsPanel", kCentre, {0, 0}, {760, 640}, 4));
        words(panel, "settingsTitle", Text::Title, {20, -12}, {712, 52}, 36,
              TextAlign::MiddleCenter);
        // Rows step down by 47 from -78: the four volumes at -78, -125, -172 and -219, then the
        // display row at -266. Controls start at x 306, clear of captions that end at 294.
        constexpr double left = 24, labelW = 270, ctlX = 306, step = 47, top = -78;
        // Each row points at the script's own pointer fields, so the loop can fill them in as it
        // creates the nodes.
        const struct {
            const char* name;
            Text caption;
            UiNode** slider;
            UiNode** value;
        } volumes[] = {{"Master", Text::Master, &gs.sliderMaster, &gs.valueMaster},
                       {"Effects", Text::Effects, &gs.sliderEffects, &gs.valueEffects},
                       {"Music", Text::Music, &gs.sliderMusic, &gs.valueMusic},
                       {"Ambience", Text::Ambience, &gs.sliderAmbience, &gs.valueAmbience}};
        double y = top;
        for (const auto& v : volumes) {
            words(panel, std::string("caption") + v.name, v.caption, {left, y}, {labelW, 36}, 20);
            *v.slider = &slider(panel, std::string("slider") + v.name, {ctlX, y - 3}, 300, 0, 100,
                                "volumeChanged");
            *v.value = &value(panel, std::string("value") + v.name, {ctlX + 316, y}, {100, 36}, 20,
                              TextAlign::MiddleRight);
            y -= step;
        }
        words(panel, "captionDisplay", Text::Display, {left, y}, {labelW, 36}, 20);
        gs.valueDisplay =
            control(panel, "buttonDisplay", {ctlX, y + 2}, {300, 40}, "toggleFullscreen")
                .find("buttonDisplayFace/buttonDisplayText");
        y -= step;
        words(panel, "captionWindow", Text::WindowSize, {left, y}, {labelW, 36}, 20);
        control(panel, "buttonWindowSmaller", {ctlX, y + 2}, {52, 40}, "windowSmaller");
        // The signs < and > are the same in each language, so they are written once and not
        // entered in labels.
        UiNode::write(panel.find("buttonWindowSmaller/buttonWindowSmallerFace/"
                                 "buttonWindowSmallerText"),
                      "<");
        gs.valueWindow = &value(panel, "valueWindow", {ctlX + 58, y}, {184, 36}, 20);
        control(panel, "buttonWindowLarger", {ctlX + 248, y + 2}, {52, 40}, "windowLarger");
        UiNode::write(panel.find("buttonWindowLarger/buttonWindowLargerFace/"
                                 "buttonWindowLargerText"),
                      ">");
        y -= step;
        words(panel, "captionScale", Text::UiScale, {left, y}, {labelW, 36}, 20);
        gs.sliderScale = &slider(panel, "sliderScale", {ctlX, y - 3}, 300, settings::kMinUiScale,
                                 settings::kMaxUiScale, "scaleChanged");
        gs.valueScale =
            &value(panel, "valueScale", {ctlX + 316, y}, {100, 36}, 20, TextAlign::MiddleRight);
        // A small line under the scale slider, inside the same row; the step after it is made
        // larger to leave room.
        gs.scaleNote =
            &value(panel, "scaleNote", {ctlX, y - 37}, {416, 18}, 14, TextAlign::MiddleLeft);
        gs.scaleNote->text->colour = kBrass;
        // With the scale row at -360 the note covers -397 to -415. The extra 16 puts the language
        // row at -423, 8 below the note; a plain step would put it at -407, across the note.
        y -= step + 16;
        words(panel, "captionLanguage", Text::Language, {left, y}, {labelW, 36}, 20);
        // The menu's own language button: the same cycle, the same store key.
        gs.valueLanguage =
            control(panel, "buttonLanguage", {ctlX, y + 2}, {300, 40}, "buttonLng", "MenuScript")
                .find("buttonLanguageFace/buttonLanguageText");
        y -= step;
        words(panel, "captionFrameRate", Text::FrameRate, {left, y}, {labelW, 36}, 20);
        gs.valueFrameRate =
            control(panel, "buttonFrameRate", {ctlX, y + 2}, {300, 40}, "toggleFrameRate")
                .find("buttonFrameRateFace/buttonFrameRateText");

        // The two bottom buttons stand 300 apart and are 260 wide, which leaves 40 between them.
        UiNode& keys = centred(button(panel, "buttonKeys", {0.5, 0}, {-150, 44}, {260, 56}, ctl,
                                      "GameSettings", "openKeys", "buttonKeysText", 24));
        gs.labels.push_back({keys.find("buttonKeysFace/buttonKeysText"), Text::Keys});
        UiNode& back =
            centred(button(panel, "buttonSettingsBack", {0.5, 0}, {150, 44}, {260, 56}, ctl,
                           "GameSettings", "closeSettings", "buttonSettingsBackText", 24));
        gs.labels.push_back(
            {back.find("buttonSettingsBackFace/buttonSettingsBackText"), Text::Back});
        // The outer shade is kept rather than the panel, so switching this node on or off takes
        // the shade and everything on it along.
        gs.settingsPanel = &root;
    }

    void keysScreen() {
        UiNode& root = screen("keysScreen");
        UiNode& panel =
            centredPanel(brassPanel(root, "keysPanel", kCentre, {0, 0}, {1060, 680}, 4));
        words(panel, "keysTitle", Text::KeysTitle, {20, -8}, {1012, 44}, 30,
              TextAlign::MiddleCenter);
        const auto actions = settings::keyActions();
        // Rounded up, so an odd count puts the extra row on the left: 41 actions give 21 and 20.
        // With no actions it is 0, but then the loop that divides by it does not run.
        const int perColumn = static_cast<int>((actions.size() + 1) / 2);
        constexpr double rowH = 26, wordsW = 318, keyW = 170, columnW = 516, top = -58;
        for (size_t i = 0; i < actions.size(); ++i) {
            const int column = static_cast<int>(i) / perColumn;
            const int line = static_cast<int>(i) % perColumn;
            const double x = 14 + column * columnW, y = top - line * rowH;
            const std::string n = std::string(actions[i].name);
            UiNode& w = panel.addChild("keyWords_" + n);
            w.place(kTopLeft, {x, y}, {wordsW, rowH - 2}, Vec2{0, 1});
            w.setText(std::string(actions[i].words[0]), 15, kCream, TextAlign::MiddleLeft);
            // The operation name is left empty because a press has to say which row it came from;
            // the function set on onClick below does that.
            UiNode& b = button(panel, "keyButton_" + n, kTopLeft, {x + wordsW + 6, y},
                               {keyW, rowH - 2}, ctl, "GameSettings", "", "keyButtonText_" + n, 15);
            b.pivot = {0, 1};
            // The button is only 24 high, so the caption is stretched over its face with thin
            // margins.
            b.find("keyButton_" + n + "Face/keyButtonText_" + n)->stretch(4, 1, 4, 1);
            const int row = static_cast<int>(i);
            GameSettings* g = &gs;
            // Captures the script's pointer and the row by value: the Builder and the loop
            // variable are both gone by the time a key is pressed.
            b.button->onClick.function = [g, row] { g->chooseKey(row); };
            // One entry per action in the order of keyActions(), so the row number handed to
            // chooseKey() is also the index here. Skipping an action in this loop would break that
            // match.
            gs.rows.push_back({n, &w, b.find("keyButton_" + n + "Face/keyButtonText_" + n)});
        }
        // Placed 4 below the longer column: with 21 rows, at -58 - 546 - 4 = -608.
        gs.statusText =
            &value(panel, "keysStatus", {20, top - perColumn * rowH - 4}, {1012, 24}, 16);
        gs.statusText->text->colour = kBrass;
        UiNode& restore =
            centred(button(panel, "buttonRestoreKeys", {0.5, 0}, {-150, 40}, {280, 52}, ctl,
                           "GameSettings", "restoreDefaults", "buttonRestoreKeysText", 22));
        gs.labels.push_back(
            {restore.find("buttonRestoreKeysFace/buttonRestoreKeysText"), Text::RestoreDefaults});
        UiNode& back = centred(button(panel, "buttonKeysBack", {0.5, 0}, {150, 40}, {280, 52}, ctl,
                                      "GameSettings", "closeKeys", "buttonKeysBackText", 22));
        gs.labels.push_back({back.find("buttonKeysBackFace/buttonKeysBackText"), Text::Back});

        // The question when the key chosen is another action's.
        UiNode& ask = root.addChild("keyConflict");
        // The question covers the whole keys screen, and its shade takes presses, so the rows
        // beneath cannot be used until it is answered.
        ask.stretch();
        ask.setImage(kShade).raycastTarget = true;
        UiNode& box =
            centredPanel(brassPanel(ask, "keyConflictPanel", kCentre, {0, 0}, {640, 240}, 4));
        gs.conflictText = &value(box, "keyConflictText", {20, -16}, {592, 110}, 22);
        UiNode& move = centred(button(box, "buttonMoveKey", {0.5, 0}, {-150, 46}, {240, 56}, ctl,
                                      "GameSettings", "confirmMove", "buttonMoveKeyText", 24));
        gs.labels.push_back({move.find("buttonMoveKeyFace/buttonMoveKeyText"), Text::Move});
        UiNode& cancel =
            centred(button(box, "buttonCancelMove", {0.5, 0}, {150, 46}, {240, 56}, ctl,
                           "GameSettings", "cancelMove", "buttonCancelMoveText", 24));
        gs.labels.push_back(
            {cancel.find("buttonCancelMoveFace/buttonCancelMoveText"), Text::Cancel});
        // The question is a child of the keys screen, so hiding that screen hides the question
        // too, though each has its own pointer.
        gs.conflictPanel = &ask;
        gs.keysPanel = &root;
    }

    // The pause panel at sea grows a row for the settings, above its other two.
    void pauseButton() {
        // A scene without a pause panel simply gets no such button.
        UiNode* frame = world.ui().find("pausePanel");
        UiNode* inner = world.ui().find("pausePanelInner");
        if (!frame || !inner) return;
        // Makes room for the 54 high button and its spacing. This adds to the present height, so a
        // second call on the same panel would enlarge it again.
        frame->sizeDelta.y += 70;
        UiNode& b = centred(button(*inner, "buttonPauseSettings", {0.5, 0}, {0, 189}, {240, 54},
                                   ctl, "GameSettings", "openSettings", "textPauseSettings", 22));
        gs.labels.push_back(
            {b.find("buttonPauseSettingsFace/textPauseSettings"), Text::PauseButton});
    }

    // Every key hint the screens show: the brass key names on and under buttons.
    void gatherHints(UiNode& n) {
        const std::string& name = n.name();
        // A name must end in "Key" with something before it: "fireKey" counts, "Key" alone does
        // not. "timeKeys" ends otherwise and needs its own test.
        const bool hint =
            name == "timeKeys" || (name.size() > 3 && name.compare(name.size() - 3, 3, "Key") == 0);
        // Keeps the text as it stands now beside the node, so this must run before any hint has
        // been rewritten for the player's keys.
        if (hint && n.text && !n.text->text.empty()) gs.hints.push_back({&n, n.text->text});
        // Goes into children whether or not they are shown, so hints on closed screens are found
        // too.
        for (const auto& c : n.children()) gatherHints(*c);
    }
};

// The tutorial's key names: the player's key for each, a range ("1-6") as one while it is
// still the game's own.
std::string tutorialKeyWords(const GameSettings& gs, std::string_view key, int lng) {
    const settings::KeyAssignment& keys = gs.values().keys;
    // Words for a single key. A key that belongs to no action, or whose action still has its
    // original key, gets the game's own words; a moved one gets the player's key, or the "no key"
    // text when the action has been left without one.
    auto one = [&](std::string_view tableKey) -> std::string {
        const settings::KeyAction* a = settings::actionOfTableKey(tableKey);
        if (!a || keys.keyOf(a->name) == a->tableKey) return career::defaultKeyWords(tableKey, lng);
        const std::string& k = keys.keyOf(a->name);
        return k.empty() ? std::string(settings::text(Text::NoKey, lng))
                         : settings::keyWords(k, lng);
    };
    const size_t dash = key.find('-');
    // A dash in first place is the minus key itself, not a range.
    if (dash == std::string_view::npos || dash == 0) return one(key);
    // "1-6", "F1-F4": the same prefix and a run of numbers.
    const std::string_view from = key.substr(0, dash), to = key.substr(dash + 1);
    size_t digits = from.find_first_of("0123456789");
    // Both ends need the same text before the digits: "F1-F4" shares "F", and "1-6" shares an
    // empty prefix. Anything else is treated as one key.
    if (digits == std::string_view::npos || to.substr(0, digits) != from.substr(0, digits))
        return one(key);
    const std::string prefix(from.substr(0, digits));
    const int lo = std::stoi(std::string(from.substr(digits)));
    const int hi = std::stoi(std::string(to.substr(digits)));
    // Stays true until a key in the range turns out to have been moved; numbers that belong to no
    // action do not count against it.
    bool own = true;
    std::string joined;
    for (int i = lo; i <= hi; ++i) {
        const std::string k = prefix + std::to_string(i);
        const settings::KeyAction* a = settings::actionOfTableKey(k);
        if (a && keys.keyOf(a->name) != a->tableKey) own = false;
        // Used only if some key has moved: "1-4" with the action of 3 now on G reads like 1/2/G/4.
        joined += (joined.empty() ? "" : "/") + one(k);
    }
    return own ? std::string(key) : joined;
}

}  // namespace settings_screen

using settings_screen::Builder;
using settings_screen::tutorialKeyWords;

// The controller, its GameSettings script and the world must outlive the screens and the menu,
// because the callbacks set here hold plain pointers to them.
void buildSettingsContent(World& world, GameObject& controller, GameObject& frameRateLine) {
    auto& gs = controller.add<GameSettings>();
    gs.frameRateLine = &frameRateLine;
    Builder b{world, ObjectRef(&controller), gs};
    b.pauseButton();
    gs.labels.push_back({world.ui().find("textSettings"), Text::MenuButton});
    // Runs before the two screens below are built, so their own nodes, some of which have names
    // ending in "Key", are not taken for hints.
    b.gatherHints(world.ui().root());
    // The sea map's help line names its keys among its words, in the player's language.
    if (UiNode* help = world.ui().find("mapHintText"))
        gs.hints.push_back({help, help->text ? help->text->text : "", [](int lng) {
                                // This hint is a whole sentence, not a bare key name, so it brings
                                // a function that gives its wording in the language asked for.
                                return std::string(map::text(map::Text::MapHint, lng));
                            }});
    b.settingsScreen();
    b.keysScreen();
    GameSettings* g = &gs;
    World* w = &world;
    // The shared language field is set before textView(), which is given no language and so must
    // find the new one in place. The choice is stored even in a scene without a menu.
    gs.setLanguage = [w](int lng) {
        MenuScriptFields::lng = lng;
        w->store().setInt(career::keys::kLanguage, lng);
        if (auto* menu = w->findScript<MenuScript>()) menu->textView();
    };
    gs.tell = [w](const std::string& text) { tellPlayer(*w, text); };
    // The menu asks through this function each time it needs a key's name, so a key changed later
    // shows up the next time it asks.
    if (auto* menu = world.findScript<MenuScript>())
        menu->keyWords = [g](std::string_view key, int lng) {
            return tutorialKeyWords(*g, key, lng);
        };
    // The same operation as the frame rate button on the settings screen, so the key works without
    // opening it.
    world.keys().bind(
        "F9", OperationBinding{ObjectRef(&controller), "GameSettings", "toggleFrameRate", {}});
}

void addSettingsConsoleCommands(World& world, Console& console) {
    console.addCommand(
        "settings",
        [&world](const std::vector<std::string>& a) -> Console::Result {
            if (a.size() != 1) return {"error: usage: settings", true};
            auto* gs = world.findScript<GameSettings>();
            if (!gs) return {"error: there are no settings in this scene", true};
            return {gs->line()};
        },
        "settings: every setting as name=value");
    console.addCommand(
        "setting",
        [&world](const std::vector<std::string>& a) -> Console::Result {
            if (a.size() != 3) return {"error: usage: setting <name> <value>", true};
            auto* gs = world.findScript<GameSettings>();
            if (!gs) return {"error: there are no settings in this scene", true};
            // change() answers with the reason for a refusal, and an empty string means the
            // setting was taken.
            const std::string why = gs->change(a[1], a[2]);
            if (!why.empty()) return {"error: " + why, true};
            return {"ok"};
        },
        "setting <name> <value>: change one setting (names as `settings` prints them)");
}

// Must come after buildSettingsContent(): with no GameSettings in the scene the link is dropped
// and nothing reports it.
void connectDisplay(World& world, settings::DisplayLink link) {
    if (auto* gs = world.findScript<GameSettings>()) gs->display = std::move(link);
}

}  // namespace tf::content
