#pragma once
// The player's settings: what they are, where the store keeps them, how a value that was read
// back wrong is put right, and how far the interface may be enlarged in a window.
//
// Everything lives under keys of its own ("settings.master", "settings.key.telegraphUp"),
// never among the career's. The window's size and mode are the window's own keys
// ("window.width", "window.height", "window.fullscreen"), which the window also writes when
// the player toggles fullscreen with F11 or drags its edge, so there is one truth for them.
// The language is the menu's "Ling".
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"
#include "settings/key_actions.hpp"

namespace tf {
class Store;
}

namespace tf::settings {

inline constexpr const char* kMasterKey = "settings.master";
inline constexpr const char* kEffectsKey = "settings.effects";
inline constexpr const char* kMusicKey = "settings.music";
inline constexpr const char* kAmbienceKey = "settings.ambience";
inline constexpr const char* kUiScaleKey = "settings.ui_scale";
inline constexpr const char* kFrameRateKey = "settings.fps";
inline constexpr std::string_view kKeyPrefix = "settings.key.";

inline constexpr int kMinUiScale = 75, kMaxUiScale = 150, kDefaultUiScale = 100;

// The smallest canvas, in interface units, that every screen is laid out and checked for:
// as wide as an 800 x 600 window gives, as high as a 16:9 one.
inline constexpr Vec2 kLayoutCanvas{1108.5, 720};

struct WindowSize {
    int width = 1280, height = 720;
    bool operator==(const WindowSize&) const = default;
};
// The sizes the screen offers, smallest first.
std::span<const WindowSize> windowSizes();

struct Values {
    float master = 1, effects = 1, music = 1, ambience = 1;
    bool fullscreen = false;
    WindowSize window;
    int uiScale = kDefaultUiScale;  // percent, as the player asked
    int language = 0;
    bool frameRate = true;
    KeyAssignment keys;
    bool operator==(const Values&) const = default;
};

// Reads the settings; a value that is absent takes its default, and one that is damaged (not
// a number, the wrong type, out of its range, a key no build names, two actions on one key)
// takes its default too and is named in `damaged`.
Values readSettings(const Store& store, std::vector<std::string>& damaged);
// Writes every setting under its key, in one transaction.
void writeSettings(Store& store, const Values& v);
void writeKeys(Store& store, const KeyAssignment& keys);

// The largest interface scale, in whole percent, at which every screen keeps its controls
// inside a window of `pixels` (the canvas at that scale stays at least kLayoutCanvas), never
// below kMinUiScale.
int largestUiScale(Vec2 pixels, Vec2 referenceResolution, double match);
// The scale the interface is drawn at: as asked, clamped to what fits.
int fittedUiScale(int asked, Vec2 pixels, Vec2 referenceResolution, double match);

// The console's line: every setting as name=value, separated by spaces.
std::string settingsLine(const Values& v);
// One setting from the console by its name in that line; empty on success, else why not
// (nothing is changed then). `largestScale` is what the current window takes.
std::string changeSetting(Values& v, std::string_view name, std::string_view value,
                          int largestScale);
// A volume as the line writes it: 0 .. 1 with at most two decimals ("0.8", "1").
std::string volumeText(float v);

}  // namespace tf::settings
