#pragma once
// The settings screen and the key list in the scene, their buttons on the menu and the pause
// panel, the key hints that follow the player's keys, and the console's `settings` and
// `setting NAME VALUE`.
#include "settings/game_settings.hpp"

namespace tf {
class World;
class GameObject;
class Console;
}  // namespace tf

namespace tf::content {

// Built last, over every other screen; `frameRateLine` carries the frame-rate line.
void buildSettingsContent(World& world, GameObject& controller, GameObject& frameRateLine);
void addSettingsConsoleCommands(World& world, Console& console);
// The window the settings act on (fullscreen, size); without it they are only stored.
void connectDisplay(World& world, settings::DisplayLink link);

}  // namespace tf::content
