#pragma once
// What the player hears when the game cannot have everything it asked for at start-up: no
// sound device, no display. In the player's language, with the technical reason for the log.
#include <string>

namespace tf::content {

// No sound device: the game runs silent. Or the recording could not be made.
std::string soundNoticeText(bool silent, const std::string& recording, int lng);

// Why no window opened, with what the player can do about it: no display named at all, a
// display named (`display`, e.g. ":0") that could not be reached, or no OpenGL.
enum class NoWindow { NoDisplay, DisplayUnreachable, NoOpenGl };
NoWindow noWindowKind(const std::string& openError, const char* display, const char* wayland);
std::string noWindowText(NoWindow kind, const std::string& display, int lng);

}  // namespace tf::content
