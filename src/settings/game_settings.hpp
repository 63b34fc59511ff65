#pragma once
// The settings screen and the key list: the player's volumes, the window, the interface's size,
// the language, the frame-rate line and the keys. Every change is applied at once and stored
// at once (settings_rules.hpp says where). The screen lies over the menu or the pause panel it
// was opened from; closing it shows that screen again, untouched.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/behaviour.hpp"
#include "engine/object_ref.hpp"
#include "settings/settings_rules.hpp"
#include "settings/settings_texts.hpp"

namespace tf::settings {

// What the program around the world gives the settings to act on the window; without it (a
// headless run) the window's settings are only stored, for the next window.
struct DisplayLink {
    std::function<bool()> fullscreen;
    std::function<void(bool)> setFullscreen;
    std::function<WindowSize()> windowedSize;
    std::function<void(WindowSize)> setWindowedSize;
    bool connected() const { return bool(setFullscreen); }
};

class GameSettings : public Script<GameSettings> {
  public:
    static constexpr std::string_view kClassName = "GameSettings";
    static std::span<const Operation<GameSettings>> operations();

    void awake() override;
    void update() override;
    void onDestroy() override;

    // Buttons of the two screens.
    void openSettings();
    void closeSettings();
    void openKeys();
    void closeKeys();
    void toggleFullscreen();
    void windowSmaller();
    void windowLarger();
    void toggleFrameRate();  // also the frame-rate key
    void volumeChanged();    // any of the four sliders
    void scaleChanged();
    void restoreDefaults();
    void confirmMove();
    void cancelMove();
    // A row of the key list was clicked: its next key press becomes the action's key.
    void chooseKey(int row);
    // The key pressed while one was being chosen (the keyboard's own name for it).
    void keyChosen(const std::string& keyName);

    // The console's `settings` line and `setting NAME VALUE`: empty, or why nothing changed.
    std::string line() const;
    std::string change(std::string_view name, std::string_view value);

    const Values& values() const { return values_; }
    // The scale the interface is drawn at now, percent.
    int drawnScale() const { return drawnScale_; }
    int largestScale() const;
    bool shown() const { return UiNode::shown(settingsPanel) || UiNode::shown(keysPanel); }
    bool choosing() const { return !choosing_.empty(); }
    // The key hints on buttons, as they read with the player's keys.
    void refreshHints();
    static std::string hintFor(std::string_view pattern, const KeyAssignment& keys);

    // Set by the scene.
    UiNode* settingsPanel = nullptr;  // the settings screen (a full-window root)
    UiNode* keysPanel = nullptr;      // the key list (a full-window root)
    UiNode* conflictPanel = nullptr;  // "already the key of ..., move it?"
    UiNode* conflictText = nullptr;
    UiNode* statusText = nullptr;  // the key list's line for prompts and news
    UiNode* sliderMaster = nullptr;
    UiNode* sliderEffects = nullptr;
    UiNode* sliderMusic = nullptr;
    UiNode* sliderAmbience = nullptr;
    UiNode* sliderScale = nullptr;
    UiNode* valueMaster = nullptr;
    UiNode* valueEffects = nullptr;
    UiNode* valueMusic = nullptr;
    UiNode* valueAmbience = nullptr;
    UiNode* valueScale = nullptr;
    UiNode* scaleNote = nullptr;
    UiNode* valueDisplay = nullptr;
    UiNode* valueWindow = nullptr;
    UiNode* valueLanguage = nullptr;
    UiNode* valueFrameRate = nullptr;
    ObjectRef frameRateLine;  // the object carrying the frame-rate line
    struct Label {
        UiNode* node;
        Text text;
    };
    std::vector<Label> labels;
    struct Row {
        std::string action;
        UiNode* words = nullptr;  // what it does
        UiNode* key = nullptr;    // its key, on the button that changes it
    };
    std::vector<Row> rows;
    struct Hint {
        UiNode* node;
        std::string pattern;  // as built, with the game's own key names
        // A hint written in the player's language (a help line): its pattern in `lng`.
        std::function<std::string(int lng)> patternIn{};
    };
    std::vector<Hint> hints;
    // The language as the menu's button sets it (writes the store, rewrites the menu).
    std::function<void(int)> setLanguage;
    DisplayLink display;
    // News for the player (the banner), in their language.
    std::function<void(const std::string&)> tell;
    // What the store held that could not be used, at start-up; told once.
    std::vector<std::string> damagedAtStart;

  private:
    void applyAll();
    void applyVolumes();
    void applyScale();
    void applyKeys();
    void applyFrameRate();
    void showValues();
    void showTexts();
    void showStatus(const std::string& s);
    void takeKeys(bool on);
    void stepBack();  // Esc: the question, the key list, the screen, in that order
    void stopChoosing();
    void readWindow();

    Values values_;
    int drawnScale_ = kDefaultUiScale;
    Vec2 fittedFor_{0, 0};
    int shownLanguage_ = -1;
    std::string choosing_;   // the action whose key is being chosen
    std::string movingKey_;  // the key the conflict panel asks about
};

}  // namespace tf::settings
