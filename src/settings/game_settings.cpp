/*
 * Keeps the player's settings in values_ and carries changes to the running game, the store and
 * the widgets of the settings and key screens. awake loads and applies what was stored; after that
 * the button handlers alter values_, write it, apply it and redraw through showValues. Changing a
 * key spans several calls: chooseKey sets choosing_ and a keyboard capture, keyChosen takes the
 * key or asks about a conflict, and confirmMove or cancelMove settles the question. update picks
 * up window and language changes made elsewhere. The modal and capture callbacks hold this
 * object's address, so onDestroy has to drop them.
 */
#include "settings/game_settings.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "career/menu_script_fields.hpp"
#include "engine/store.hpp"
#include "engine/world.hpp"
#include "fx/fps_display.hpp"

namespace tf::settings {

namespace {

// Index into the five-language word arrays. The clamp keeps lookups inside them: -1 reads as 0 and
// 7 as 4.
int lng() {
    return std::clamp(MenuScriptFields::lng, 0, 4);
}

// Reads a slider in whole percent. The slider's own value is already in percent while the fallback
// is a fraction, so with no slider in the scene a stored 0.35 comes back as 35 and the setting
// keeps its value.
int percentOf(const UiNode* slider, float fallback) {
    if (!slider || !slider->slider) return static_cast<int>(std::lround(fallback * 100));
    return static_cast<int>(std::lround(slider->slider->value));
}

std::string percent(int p) {
    return std::to_string(p) + " %";
}

}  // namespace

std::span<const Operation<GameSettings>> GameSettings::operations() {
    // Static, because the returned span refers to this array and must stay valid after the return.
    // chooseKey is not listed: it takes a row number, unlike these handlers without arguments.
    static constexpr std::array<Operation<GameSettings>, 13> ops{{
        {"openSettings", &GameSettings::openSettings},
        {"closeSettings", &GameSettings::closeSettings},
        {"openKeys", &GameSettings::openKeys},
        {"closeKeys", &GameSettings::closeKeys},
        {"toggleFullscreen", &GameSettings::toggleFullscreen},
        {"windowSmaller", &GameSettings::windowSmaller},
        {"windowLarger", &GameSettings::windowLarger},
        {"toggleFrameRate", &GameSettings::toggleFrameRate},
        {"volumeChanged", &GameSettings::volumeChanged},
        {"scaleChanged", &GameSettings::scaleChanged},
        {"restoreDefaults", &GameSettings::restoreDefaults},
        {"confirmMove", &GameSettings::confirmMove},
        {"cancelMove", &GameSettings::cancelMove},
    }};
    return ops;
}

void GameSettings::awake() {
    // Emptied first, since the test below takes any entry in this list as damage found by the
    // read.
    damagedAtStart.clear();
    values_ = readSettings(world().store(), damagedAtStart);
    // Put right what could not be used, so the player hears of it once, not at every start.
    if (!damagedAtStart.empty()) {
        writeSettings(world().store(), values_);
        std::string keys;
        for (const std::string& k : damagedAtStart) keys += (keys.empty() ? "" : ", ") + k;
        std::fprintf(stderr, "tinfish: %s (%s)\n", std::string(text(Text::Damaged, lng())).c_str(),
                     keys.c_str());
        if (tell) tell(std::string(text(Text::Damaged, lng())));
    }
    UiNode::show(settingsPanel, false);
    UiNode::show(keysPanel, false);
    UiNode::show(conflictPanel, false);
    // Both panels are hidden by now, so shown() is false and applyScale leaves the widgets alone.
    // Their texts come with the first update, because shownLanguage_ starts at -1 and matches no
    // language.
    applyAll();
}

void GameSettings::onDestroy() {
    // The key table outlives the screen: it must not call back into it.
    world().keys().setModal(nullptr);
    world().keys().setCapture(nullptr);
    world().pad().setModal(nullptr);
}

void GameSettings::update() {
    // A window that changed size (dragged, fullscreen by F11) may take more or less scale.
    if (world().ui().screenSize() != fittedFor_) applyScale();
    if (shownLanguage_ != lng()) showTexts();
    // F11 changes the window behind the screen's back: the screen says what it is now.
    if (shown() && display.fullscreen && display.fullscreen() != values_.fullscreen) {
        // The window has already changed, so only values_ follows; display.setFullscreen is not
        // called.
        values_.fullscreen = display.fullscreen();
        showValues();
    }
}

// Pushes the whole of values_ to the running game, at start and after a console change. Writing
// the store is left to the callers.
void GameSettings::applyAll() {
    applyVolumes();
    applyScale();
    applyKeys();
    applyFrameRate();
}

void GameSettings::applyVolumes() {
    world().setPlayerVolumes({values_.master, values_.effects, values_.music, values_.ambience});
}

// Depends on the present window size, so ask afresh rather than keep the figure. scaleChanged uses
// it as the upper bound of std::clamp, which needs it to be no less than kMinUiScale.
int GameSettings::largestScale() const {
    const Ui& ui = world().ui();
    return largestUiScale(ui.screenSize(), ui.referenceResolution(), ui.match());
}

void GameSettings::applyScale() {
    Ui& ui = world().ui();
    // Remembered so that update refits only when the size differs from this one.
    fittedFor_ = ui.screenSize();
    // values_.uiScale keeps the scale asked for and only drawnScale_ takes the fitted one, so a
    // later fit in a larger window starts from the player's wish again.
    drawnScale_ =
        fittedUiScale(values_.uiScale, ui.screenSize(), ui.referenceResolution(), ui.match());
    // The interface takes a factor, not percent: 125 becomes 1.25.
    ui.setInterfaceScale(drawnScale_ / 100.0);
    if (shown()) showValues();
}

// Hints name keys, so they are rebuilt whenever the key map is replaced.
void GameSettings::applyKeys() {
    world().keys().setKeyboardMap(values_.keys.keyboardMap());
    refreshHints();
}

void GameSettings::applyFrameRate() {
    if (GameObject* o = frameRateLine.get())
        if (auto* line = o->get<FPSDisplay>()) line->shown = values_.frameRate;
}

// With timeFaster moved to N, "+ / -" becomes "N / -": "+" is an alias of that action, while "-"
// belongs to timeSlower, which still has its own key.
std::string GameSettings::hintFor(std::string_view pattern, const KeyAssignment& keys) {
    // Keys are written as words between spaces and slashes ("W", "+ / -", "F1"): each word
    // that names a table key reads as the key the player gave its action.
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == ' ' || pattern[i] == '/') {
            out += pattern[i++];
            continue;
        }
        // pattern[i] is no separator here, so j ends beyond i and the outer loop is sure to
        // advance.
        size_t j = i;
        while (j < pattern.size() && pattern[j] != ' ' && pattern[j] != '/') ++j;
        const std::string_view word = pattern.substr(i, j - i);
        // Hints spell two keys as the keyboard reads them.
        const std::string_view tableKey = word == "Enter" ? "Return"
                                          : word == "Esc" ? "Escape"
                                                          : word;
        const KeyAction* a = actionOfTableKey(tableKey);
        // An action still on its table key keeps the word as written, so "+" does not turn into
        // "=", nor "Enter" into "Return".
        if (a && keys.keyOf(a->name) != a->tableKey) {
            const std::string& key = keys.keyOf(a->name);
            // An action left without a key shows a dash.
            out += key.empty() ? "-" : key;
        } else {
            out += word;
        }
        i = j;
    }
    return out;
}

// h.pattern stays in the game's own key names and only the node gets the translated text, so a
// refresh after another key change starts from the original words.
void GameSettings::refreshHints() {
    for (Hint& h : hints) {
        if (h.patternIn) h.pattern = h.patternIn(lng());
        if (h.node && h.node->text) h.node->text->text = hintFor(h.pattern, values_.keys);
    }
}

// Takes over the real state of the window, which may have changed since values_ was last set. With
// no window linked, the stored values stand. connected() tests setFullscreen alone, hence the
// separate checks for the other functions.
void GameSettings::readWindow() {
    if (!display.connected()) return;
    if (display.fullscreen) values_.fullscreen = display.fullscreen();
    if (display.windowedSize) values_.window = display.windowedSize();
}

// ---- the screens ------------------------------------------------------------------------

void GameSettings::openSettings() {
    // Comes before showTexts, which ends by drawing values_, so the screen opens with the window's
    // present state.
    readWindow();
    UiNode::show(keysPanel, false);
    UiNode::show(settingsPanel, true);
    if (settingsPanel) settingsPanel->moveToFront();
    takeKeys(true);
    showTexts();
}

void GameSettings::closeSettings() {
    // Drops the capture, so that no key press is taken for a key choice after the screen has gone.
    stopChoosing();
    UiNode::show(conflictPanel, false);
    UiNode::show(keysPanel, false);
    UiNode::show(settingsPanel, false);
    takeKeys(false);
}

void GameSettings::openKeys() {
    UiNode::show(settingsPanel, false);
    UiNode::show(keysPanel, true);
    if (keysPanel) keysPanel->moveToFront();
    UiNode::show(conflictPanel, false);
    takeKeys(true);
    showStatus(std::string(text(Text::Hint, lng())));
    showTexts();
}

// The modal handlers stay in place, since the settings screen comes up again and still needs them.
void GameSettings::closeKeys() {
    stopChoosing();
    UiNode::show(conflictPanel, false);
    UiNode::show(keysPanel, false);
    UiNode::show(settingsPanel, true);
    showTexts();
}

// Both handlers capture this, so they must not outlive the object; takeKeys(false) and onDestroy
// remove them.
void GameSettings::takeKeys(bool on) {
    if (!on) {
        world().keys().setModal(nullptr);
        world().pad().setModal(nullptr);
        return;
    }
    // While the screen is up the game below hears no key and no pad button; Esc (the pad's b)
    // steps back a screen. The pad's d-pad and a still walk and press the screen's buttons.
    world().keys().setModal([this](std::string_view key) {
        if (key == "Escape") stepBack();
        return true;
    });
    world().pad().setModal([this](std::string_view control) {
        if (control == "b") stepBack();
        return true;
    });
}

// Leaves one layer per press, topmost first: starting at the conflict question, three presses lead
// to the key list, to the settings screen and then out.
void GameSettings::stepBack() {
    if (UiNode::shown(conflictPanel)) {
        cancelMove();
    } else if (UiNode::shown(keysPanel)) {
        closeKeys();
    } else {
        closeSettings();
    }
}

// ---- the settings -----------------------------------------------------------------------

void GameSettings::toggleFullscreen() {
    // Read first, so that the flip starts from what the window is now. With an outdated flag the
    // button could ask for the state the window is already in.
    readWindow();
    values_.fullscreen = !values_.fullscreen;
    if (display.setFullscreen) display.setFullscreen(values_.fullscreen);
    writeSettings(world().store(), values_);
    showValues();
}

void GameSettings::windowSmaller() {
    readWindow();
    const auto sizes = windowSizes();
    WindowSize next = sizes.front();
    // Keeps the last entry of smaller area, which is the nearest one down as long as windowSizes()
    // runs from small to large. With a list of 800x600, 1280x720 and 1920x1080, a 1280x720 window
    // would get 800x600. If none is smaller, the first entry stays.
    for (const WindowSize& s : sizes)
        if (s.width * s.height < values_.window.width * values_.window.height) next = s;
    values_.window = next;
    if (display.setWindowedSize) display.setWindowedSize(next);
    writeSettings(world().store(), values_);
    showValues();
}

void GameSettings::windowLarger() {
    readWindow();
    const auto sizes = windowSizes();
    WindowSize next = sizes.back();
    // Walks backwards, so the last match is the nearest entry up: in the same sample list 1280x720
    // would go to 1920x1080. If none is larger, the last entry stays.
    for (auto it = sizes.rbegin(); it != sizes.rend(); ++it)
        if (it->width * it->height > values_.window.width * values_.window.height) next = *it;
    values_.window = next;
    if (display.setWindowedSize) display.setWindowedSize(next);
    writeSettings(world().store(), values_);
    showValues();
}

void GameSettings::toggleFrameRate() {
    values_.frameRate = !values_.frameRate;
    world().store().setInt(kFrameRateKey, values_.frameRate ? 1 : 0);
    applyFrameRate();
    // The frame-rate key also works with no screen open, and then no widget needs redrawing.
    if (shown()) showValues();
}

void GameSettings::volumeChanged() {
    // All four sliders are read, whichever one moved. Values are rounded to whole percent, so 72.6
    // is kept as 0.73.
    values_.master = static_cast<float>(percentOf(sliderMaster, values_.master)) / 100.0f;
    values_.effects = static_cast<float>(percentOf(sliderEffects, values_.effects)) / 100.0f;
    values_.music = static_cast<float>(percentOf(sliderMusic, values_.music)) / 100.0f;
    values_.ambience = static_cast<float>(percentOf(sliderAmbience, values_.ambience)) / 100.0f;
    Store& s = world().store();
    // One transaction holds the four writes, so the volumes are committed together.
    Store::Transaction t(s);
    s.setFloat(kMasterKey, values_.master);
    s.setFloat(kEffectsKey, values_.effects);
    s.setFloat(kMusicKey, values_.music);
    s.setFloat(kAmbienceKey, values_.ambience);
    t.commit();
    applyVolumes();
    showValues();
}

void GameSettings::scaleChanged() {
    // A scale that would push a control off the window stops at the largest that fits.
    const int asked = percentOf(sliderScale, values_.uiScale / 100.0f);
    values_.uiScale = std::clamp(asked, kMinUiScale, largestScale());
    world().store().setInt(kUiScaleKey, values_.uiScale);
    applyScale();
    showValues();
}

// ---- the keys ---------------------------------------------------------------------------

void GameSettings::chooseKey(int row) {
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    // Gives a row that was still waiting its key name back. This has to happen before choosing_
    // names the new row.
    stopChoosing();
    UiNode::show(conflictPanel, false);
    choosing_ = rows[static_cast<size_t>(row)].action;
    UiNode::write(rows[static_cast<size_t>(row)].key, text(Text::Waiting, lng()));
    const KeyAction* a = keyAction(choosing_);
    showStatus(text(Text::PressKeyFor, lng(), a ? a->words[static_cast<size_t>(lng())] : ""));
    world().keys().setCapture([this](const std::string& key) { keyChosen(key); });
}

// With no choice under way this only drops the capture. Otherwise choosing_ is cleared before
// showValues, which skips the row being chosen and would leave the waiting prompt on it.
void GameSettings::stopChoosing() {
    world().keys().setCapture(nullptr);
    if (!choosing_.empty()) {
        choosing_.clear();
        showValues();
    }
}

void GameSettings::keyChosen(const std::string& keyName) {
    if (choosing_.empty()) return;
    const std::string action = choosing_;
    const int l = lng();
    if (keyName == "Escape") {  // Esc gives up choosing; Esc itself comes back by Restore
        stopChoosing();
        showStatus(std::string(text(Text::Hint, l)));
        return;
    }
    // Both reserved keys do have a key code, so they need a test of their own, and they get their
    // own message. choosing_ stays set either way.
    if (reservedKey(keyName) || !keyCode(keyName)) {
        showStatus(reservedKey(keyName) ? text(Text::Reserved, l, keyWords(keyName, l))
                                        : std::string(text(Text::Unusable, l)));
        // Still waiting for a key the game can take.
        world().keys().setCapture([this](const std::string& key) { keyChosen(key); });
        return;
    }
    const KeyAction* holder = values_.keys.holder(keyName);
    // Pressing the key the action already has is no conflict. But when togglePause is to get M,
    // the holder is toggleMap: nothing is assigned yet, and movingKey_ remembers M for
    // confirmMove.
    if (holder && holder->name != action) {
        movingKey_ = keyName;
        UiNode::write(conflictText, text(Text::Conflict, l, keyWords(keyName, l),
                                         holder->words[static_cast<size_t>(l)]));
        UiNode::show(conflictPanel, true);
        if (conflictPanel) conflictPanel->moveToFront();
        return;  // choosing_ stays: the answer decides
    }
    values_.keys.assign(action, keyName);
    choosing_.clear();
    writeKeys(world().store(), values_.keys);
    applyKeys();
    showValues();
    showStatus(std::string(text(Text::Hint, l)));
}

// In the case of togglePause taking M, toggleMap ends up without a key and P without an action.
// With no question pending, the call counts as a cancel.
void GameSettings::confirmMove() {
    if (choosing_.empty() || movingKey_.empty()) return cancelMove();
    const int l = lng();
    // Looked up before assign, after which the holder of movingKey_ is the new action. The pointer
    // leads into the constant action table, so it stays valid.
    const KeyAction* from = values_.keys.holder(movingKey_);
    const KeyAction* to = keyAction(choosing_);
    values_.keys.assign(choosing_, movingKey_);
    writeKeys(world().store(), values_.keys);
    applyKeys();
    UiNode::show(conflictPanel, false);
    if (from && to)
        showStatus(text(Text::Moved, l, keyWords(movingKey_, l), to->words[static_cast<size_t>(l)],
                        from->words[static_cast<size_t>(l)]));
    // Cleared only after the assignment and the message have used them, yet before showValues,
    // which would otherwise skip the changed row.
    movingKey_.clear();
    choosing_.clear();
    showValues();
}

// Nothing was assigned while the question was open, so there is nothing to undo; redrawing puts
// the old key name back on the row.
void GameSettings::cancelMove() {
    UiNode::show(conflictPanel, false);
    movingKey_.clear();
    stopChoosing();
    choosing_.clear();
    showValues();
    showStatus(std::string(text(Text::Hint, lng())));
}

// Puts back the keys alone; volumes, window and scale stay as they are.
void GameSettings::restoreDefaults() {
    stopChoosing();
    UiNode::show(conflictPanel, false);
    values_.keys = KeyAssignment::defaults();
    writeKeys(world().store(), values_.keys);
    applyKeys();
    showValues();
    showStatus(std::string(text(Text::Restored, lng())));
}

// ---- what the screens show ----------------------------------------------------------------

void GameSettings::showStatus(const std::string& s) {
    UiNode::write(statusText, s);
}

void GameSettings::showTexts() {
    const int l = lng();
    // Marks this language as drawn, so update does not write the texts again on the next call.
    shownLanguage_ = l;
    for (const Label& label : labels) UiNode::write(label.node, text(label.text, l));
    refreshHints();
    // A row whose action the table does not know keeps its words as they are.
    for (const Row& r : rows)
        if (const KeyAction* a = keyAction(r.action))
            UiNode::write(r.words, a->words[static_cast<size_t>(l)]);
    showValues();
}

void GameSettings::showValues() {
    const int l = lng();
    // Volumes are kept as fractions and shown in percent, so 0.73 puts the slider at 73. A missing
    // slider is passed over.
    auto slide = [](UiNode* s, float v) {
        if (s && s->slider) s->slider->setValue(std::round(v * 100));
    };
    slide(sliderMaster, values_.master);
    slide(sliderEffects, values_.effects);
    slide(sliderMusic, values_.music);
    slide(sliderAmbience, values_.ambience);
    // The slider stands at the scale asked for, while valueScale shows the one drawn; the two can
    // differ when the window is too small for the wish.
    if (sliderScale && sliderScale->slider) sliderScale->slider->setValue(values_.uiScale);
    UiNode::write(valueMaster, percent(static_cast<int>(std::lround(values_.master * 100))));
    UiNode::write(valueEffects, percent(static_cast<int>(std::lround(values_.effects * 100))));
    UiNode::write(valueMusic, percent(static_cast<int>(std::lround(values_.music * 100))));
    UiNode::write(valueAmbience, percent(static_cast<int>(std::lround(values_.ambience * 100))));
    UiNode::write(valueScale, percent(drawnScale_));
    UiNode::write(scaleNote, text(Text::FitsUpTo, l, std::to_string(largestScale())));
    UiNode::write(valueDisplay, text(values_.fullscreen ? Text::Fullscreen : Text::Windowed, l));
    UiNode::write(valueWindow, std::to_string(values_.window.width) + " x " +
                                   std::to_string(values_.window.height));
    UiNode::write(valueLanguage, languageName(MenuScriptFields::lng));
    UiNode::write(valueFrameRate, text(values_.frameRate ? Text::On : Text::Off, l));
    for (const Row& r : rows) {
        // This row shows the prompt for a key press, which a redraw must not overwrite.
        if (r.action == choosing_) continue;
        const std::string& key = values_.keys.keyOf(r.action);
        UiNode::write(r.key, key.empty() ? std::string(text(Text::NoKey, l)) : keyWords(key, l));
    }
}

// ---- the console ------------------------------------------------------------------------

std::string GameSettings::line() const {
    // The method is const and cannot call readWindow, so the live window state goes into a copy.
    Values v = values_;
    v.language = lng();
    if (display.connected()) {
        if (display.fullscreen) v.fullscreen = display.fullscreen();
        if (display.windowedSize) v.window = display.windowedSize();
    }
    return settingsLine(v);
}

std::string GameSettings::change(std::string_view name, std::string_view value) {
    readWindow();
    // The change is tried on a copy, so a refused name or value is neither stored nor applied.
    Values v = values_;
    v.language = lng();
    const std::string why = changeSetting(v, name, value, largestScale());
    if (!why.empty()) return why;
    // The former values decide which window calls are needed, so a new volume does not touch the
    // window.
    const Values was = values_;
    values_ = v;
    writeSettings(world().store(), values_);
    // Has to come before showTexts, which takes its language from lng().
    if (v.language != lng() && setLanguage) setLanguage(v.language);
    if (v.fullscreen != was.fullscreen && display.setFullscreen)
        display.setFullscreen(v.fullscreen);
    if (!(v.window == was.window) && display.setWindowedSize) display.setWindowedSize(v.window);
    applyAll();
    showTexts();
    return {};
}

}  // namespace tf::settings
