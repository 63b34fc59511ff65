/*
 * Turns the player's settings from stored numbers into a Values and back, and to and from the
 * console's text. readSettings checks what it finds before it reaches the Values; changeSetting
 * edits a Values in memory, and the caller has to save it with writeSettings. The language goes
 * through the console functions but not through the store, so a Values fresh from readSettings has
 * language 0. The scale functions work out how far the interface can grow before kLayoutCanvas no
 * longer fits.
 */
#include "settings/settings_rules.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "engine/store.hpp"

namespace tf::settings {

namespace {

// The window's own keys (see engine/render/window_memory.hpp).
constexpr const char* kWindowWidth = "window.width";
constexpr const char* kWindowHeight = "window.height";
constexpr const char* kWindowFullscreen = "window.fullscreen";

constexpr WindowSize kSizes[] = {{800, 600},   {1024, 768}, {1280, 720}, {1280, 800},
                                 {1366, 768},  {1440, 900}, {1600, 900}, {1920, 1080},
                                 {1920, 1200}, {2560, 1440}};

// A float setting: absent is the default; anything but a float in lo..hi is damage.
float readVolume(const Store& s, const char* key, float fallback, std::vector<std::string>& bad) {
    if (!s.hasKey(key)) return fallback;
    const float v = s.getFloat(key);
    // isfinite is needed for NaN, which would pass both range comparisons.
    if (s.type(key) != Store::Type::Float || !s.holdsNumber(key) || !std::isfinite(v) || v < 0 ||
        v > 1) {
        bad.push_back(key);
        return fallback;
    }
    return v;
}

int readInt(const Store& s, const std::string& key, int lo, int hi, int fallback,
            std::vector<std::string>& bad) {
    if (!s.hasKey(key)) return fallback;
    const int v = s.getInt(key);
    if (s.type(key) != Store::Type::Int || !s.holdsNumber(key) || v < lo || v > hi) {
        bad.push_back(key);
        return fallback;
    }
    return v;
}

// The whole text must be one number: for "12px" from_chars stops at the p, so the result is false
// although out already holds 12. Use out only after a true result.
bool parseInt(std::string_view s, int& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parseFloat(std::string_view s, double& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also accepts "inf" and "nan", which isfinite turns away.
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// Blends the two axis ratios as a weighted geometric mean: match 0 takes the width's, 1 the
// height's. Ratios 2 and 1 at match 0.5 give exp(0.693 * 0.5) = 1.414. A zero, negative or NaN
// size has no usable logarithm and gives 1.
double baseScale(Vec2 pixels, Vec2 reference, double match) {
    if (!(pixels.x > 0 && pixels.y > 0 && reference.x > 0 && reference.y > 0)) return 1;
    const double m = std::clamp(match, 0.0, 1.0);
    return std::exp(std::log(pixels.x / reference.x) * (1 - m) +
                    std::log(pixels.y / reference.y) * m);
}

}  // namespace

std::span<const WindowSize> windowSizes() {
    return kSizes;
}

Values readSettings(const Store& store, std::vector<std::string>& damaged) {
    Values v;
    v.master = readVolume(store, kMasterKey, v.master, damaged);
    v.effects = readVolume(store, kEffectsKey, v.effects, damaged);
    v.music = readVolume(store, kMusicKey, v.music, damaged);
    v.ambience = readVolume(store, kAmbienceKey, v.ambience, damaged);
    v.uiScale = readInt(store, kUiScaleKey, kMinUiScale, kMaxUiScale, v.uiScale, damaged);
    v.frameRate = readInt(store, kFrameRateKey, 0, 1, v.frameRate ? 1 : 0, damaged) == 1;
    // The window's own keys: what it cannot use it leaves for its defaults itself.
    if (store.hasKey(kWindowFullscreen)) v.fullscreen = store.getInt(kWindowFullscreen) == 1;
    if (store.hasKey(kWindowWidth) && store.hasKey(kWindowHeight)) {
        const int w = store.getInt(kWindowWidth), h = store.getInt(kWindowHeight);
        // A stored size outside these limits leaves the default 1280 x 720 and is not named in
        // damaged.
        if (w >= 800 && h >= 600 && w <= 16384 && h <= 16384) v.window = {w, h};
    }
    // The keys: each a key of the keyboard (or none, -1). One key for two actions is damage of
    // them all, since it cannot be told which of them the player meant.
    const int count = static_cast<int>(keyboardKeys().size());
    // Kept apart from damaged because the keys are taken all together or not at all: one entry
    // here leaves every action on its default key.
    std::vector<std::string> badKeys;
    std::map<std::string, std::string, std::less<>> chosen;  // action -> key, defaults first
    for (const KeyAction& a : keyActions()) {
        chosen[std::string(a.name)] = std::string(a.tableKey);
        const std::string key = std::string(kKeyPrefix) + std::string(a.name);
        if (!store.hasKey(key)) continue;
        // Growth of badKeys is the sign of failure, since the fallback 0 could also have been
        // stored.
        const size_t before = badKeys.size();
        // Codes are places in keyboardKeys plus one, so count is the last valid code and keyNameOf
        // has a name for 1..count.
        const int code = readInt(store, key, -1, count, 0, badKeys);
        if (badKeys.size() != before) continue;
        if (code == 0 || (code > 0 && reservedKey(*keyNameOf(code)))) {
            badKeys.push_back(key);  // never written: no key, or one the game keeps
            continue;
        }
        chosen[std::string(a.name)] = code == -1 ? std::string() : std::string(*keyNameOf(code));
    }
    std::set<std::string> seen;
    bool twice = false;
    // Defaults take part too: an action stored on a key that another, unstored action has by
    // default counts as a clash. Empty keys are skipped, so several actions may have none.
    for (const auto& [action, key] : chosen)
        if (!key.empty() && !seen.insert(key).second) twice = true;
    KeyAssignment keys;
    if (badKeys.empty() && !twice) {
        // assign takes the key from its present holder, yet the order does no harm: with no key
        // used twice, that holder is an action whose own turn is still to come. Swapping W and S
        // first leaves the second action with none, then gives it W.
        for (const auto& [action, key] : chosen) keys.assign(action, key);
    } else {
        damaged.insert(damaged.end(), badKeys.begin(), badKeys.end());
        if (twice) damaged.push_back(std::string(kKeyPrefix) + "* (one key for two actions)");
    }
    v.keys = keys;
    return v;
}

void writeKeys(Store& store, const KeyAssignment& keys) {
    Store::Transaction t(store);
    for (const KeyAction& a : keyActions()) {
        const std::string& key = keys.keyOf(a.name);
        // -1 stands for no key, and also for a name keyCode does not know. Real codes start at 1,
        // so readSettings can treat a stored 0 as damage.
        const std::optional<int> code = key.empty() ? std::optional<int>(-1) : keyCode(key);
        store.setInt(std::string(kKeyPrefix) + std::string(a.name), code.value_or(-1));
    }
    t.commit();
}

void writeSettings(Store& store, const Values& v) {
    Store::Transaction t(store);
    store.setFloat(kMasterKey, v.master);
    store.setFloat(kEffectsKey, v.effects);
    store.setFloat(kMusicKey, v.music);
    store.setFloat(kAmbienceKey, v.ambience);
    store.setInt(kUiScaleKey, v.uiScale);
    store.setInt(kFrameRateKey, v.frameRate ? 1 : 0);
    store.setInt(kWindowFullscreen, v.fullscreen ? 1 : 0);
    store.setInt(kWindowWidth, v.window.width);
    store.setInt(kWindowHeight, v.window.height);
    writeKeys(store, v.keys);
    t.commit();
}

// Compares the canvas at 100 percent with kLayoutCanvas; the tighter axis decides. With a
// reference of 1280 x 720 and match 0.5, an 800 x 600 window has scale 0.7217 and canvas 1108.51 x
// 831.4, so fit is 1.00001 and the answer 100.
int largestUiScale(Vec2 pixels, Vec2 reference, double match) {
    const double s = baseScale(pixels, reference, match);
    const Vec2 canvas = pixels / s;
    const double fit = std::min(canvas.x / kLayoutCanvas.x, canvas.y / kLayoutCanvas.y);
    // The small addend keeps a percentage that rounding left just under a whole number, such as
    // 99.9999999, from dropping to 99.
    const int percent = static_cast<int>(std::floor(fit * 100 + 1e-6));
    return std::clamp(percent, kMinUiScale, kMaxUiScale);
}

// std::clamp needs a low bound no greater than the high one; this holds because largestUiScale
// does not go below kMinUiScale.
int fittedUiScale(int asked, Vec2 pixels, Vec2 reference, double match) {
    return std::clamp(asked, kMinUiScale, largestUiScale(pixels, reference, match));
}

std::string volumeText(float v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    // "0.80" loses its zero and becomes "0.8"; "1.00" becomes "1." and then "1"; "0.00" stops at
    // the point and ends as "0".
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string settingsLine(const Values& v) {
    std::string line =
        "master=" + volumeText(v.master) + " effects=" + volumeText(v.effects) +
        " music=" + volumeText(v.music) + " ambience=" + volumeText(v.ambience) +
        " fullscreen=" + (v.fullscreen ? "1" : "0") + " window=" + std::to_string(v.window.width) +
        "x" + std::to_string(v.window.height) + " ui_scale=" + std::to_string(v.uiScale) +
        " language=" + std::to_string(v.language) + " fps=" + (v.frameRate ? "1" : "0");
    for (const KeyAction& a : keyActions()) {
        const std::string& key = v.keys.keyOf(a.name);
        line += " key." + std::string(a.name) + "=" + (key.empty() ? "none" : key);
    }
    return line;
}

// Each branch checks the value completely before it writes to v, which is how a refusal leaves v
// as it was.
std::string changeSetting(Values& v, std::string_view name, std::string_view value,
                          int largestScale) {
    const std::string val(value);
    auto volume = [&](float& field) -> std::string {
        double x = 0;
        if (!parseFloat(value, x) || x < 0 || x > 1)
            return std::string(name) + " takes a volume from 0 to 1, not '" + val + "'";
        field = static_cast<float>(x);
        return {};
    };
    auto flag = [&](bool& field) -> std::string {
        if (value != "0" && value != "1")
            return std::string(name) + " takes 0 or 1, not '" + val + "'";
        field = value == "1";
        return {};
    };
    if (name == "master") return volume(v.master);
    if (name == "effects") return volume(v.effects);
    if (name == "music") return volume(v.music);
    if (name == "ambience") return volume(v.ambience);
    if (name == "fullscreen") return flag(v.fullscreen);
    if (name == "fps") return flag(v.frameRate);
    if (name == "language") {
        int n = 0;
        if (!parseInt(value, n) || n < 0 || n > 4)
            return "language takes 0 (English), 1 (Russian), 2 (Portuguese), 3 (French) or 4 "
                   "(Italian), not '" +
                   val + "'";
        v.language = n;
        return {};
    }
    if (name == "ui_scale") {
        int n = 0;
        if (!parseInt(value, n) || n < kMinUiScale || n > kMaxUiScale)
            return "ui_scale takes a percentage from " + std::to_string(kMinUiScale) + " to " +
                   std::to_string(kMaxUiScale) + ", not '" + val + "'";
        if (n > largestScale)
            return "ui_scale " + val + " would put controls off this window; up to " +
                   std::to_string(largestScale) + " fits";
        v.uiScale = n;
        return {};
    }
    if (name == "window") {
        // Splits at the first x, so "1280x720x2" leaves "720x2" for the height and parseInt
        // refuses it. The limits equal those in readSettings, so a size accepted here is also
        // accepted when read back.
        const auto x = value.find('x');
        int w = 0, h = 0;
        if (x == std::string_view::npos || !parseInt(value.substr(0, x), w) ||
            !parseInt(value.substr(x + 1), h) || w < 800 || h < 600 || w > 16384 || h > 16384)
            return "window takes a size like 1280x720, 800x600 or more, not '" + val + "'";
        v.window = {w, h};
        return {};
    }
    if (name.substr(0, 4) == "key.") {
        const std::string_view action = name.substr(4);
        if (!keyAction(action)) return "no key action '" + std::string(action) + "'";
        if (value == "none") {
            v.keys.assign(action, "");
            return {};
        }
        if (!keyCode(value)) return "no key of the keyboard is called '" + val + "'";
        if (reservedKey(value))
            return val + " is kept for " + (value == "F11" ? "fullscreen" : "the console");
        // assign would take the key from its holder, so a conflict is refused before it. Giving an
        // action the key it already has passes.
        if (const KeyAction* other = v.keys.holder(value); other && other->name != action)
            return val + " is the key of key." + std::string(other->name) +
                   "; give that one another key (or none) first";
        v.keys.assign(action, value);
        return {};
    }
    return "no setting '" + std::string(name) +
           "' (master effects music ambience fullscreen window ui_scale language fps "
           "key.<action>)";
}

}  // namespace tf::settings
