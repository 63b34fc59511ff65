#pragma once
// Every text of the settings screen and the key list, five languages side by side.
#include <string>
#include <string_view>

namespace tf::settings {

enum class Text {
    Title,
    Master,
    Effects,
    Music,
    Ambience,
    Display,
    Fullscreen,
    Windowed,
    WindowSize,
    UiScale,
    FitsUpTo,  // {n}
    Language,
    FrameRate,
    On,
    Off,
    Keys,
    Back,
    KeysTitle,
    RestoreDefaults,
    PressKeyFor,  // {a}
    Waiting,
    Conflict,  // {k} {a}
    Move,
    Cancel,
    Reserved,  // {k}
    Unusable,
    NoKey,
    Moved,  // {k} {a} {b}
    Restored,
    Damaged,
    MenuButton,
    PauseButton,
    Hint,
};

std::string_view text(Text key, int lng);
// The text with its {name} fields filled in.
std::string text(Text key, int lng, std::string_view a, std::string_view b = {},
                 std::string_view c = {});
std::string_view languageName(int lng);

}  // namespace tf::settings
