#pragma once
// The keys a player may choose: every key of the game's table, each standing for one action
// (its at-sea work first; the same key's work on the map, in the menu or in the arcade goes
// with it). An action's name is its operation's and never changes: the store, the console and
// the gamepad know the actions by it.
#include <array>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/key_bindings.hpp"

namespace tf::settings {

using Five = std::array<std::string_view, 5>;  // English, Russian, Portuguese, French, Italian

struct KeyAction {
    std::string_view name;      // "telegraphUp"
    std::string_view tableKey;  // the game's own name of its key in the table ("W")
    // Further table keys that do the same work ("+" beside "="): they go where the key goes.
    std::span<const std::string_view> aliases;
    Five words;  // what it does, for the key list
};

std::span<const KeyAction> keyActions();
const KeyAction* keyAction(std::string_view name);
// The action whose key or alias is this table key, or null.
const KeyAction* actionOfTableKey(std::string_view tableKey);

// Keys of the keyboard by the names the window gives them. Each has a number kept in the store
// (its place in this list plus one); the list only ever grows at its end.
std::span<const std::string_view> keyboardKeys();
std::optional<int> keyCode(std::string_view keyName);
std::optional<std::string_view> keyNameOf(int code);
// Keys that keep a job of their own whatever the player binds: the console and fullscreen.
bool reservedKey(std::string_view keyName);
// A key's name as the player reads it in `lng` ("Space" is "Пробел" in Russian).
std::string keyWords(std::string_view keyName, int lng);

// Which keyboard key each action has ("" for none), by action name.
class KeyAssignment {
  public:
    KeyAssignment();  // every action on its own key
    static KeyAssignment defaults() { return {}; }
    const std::string& keyOf(std::string_view action) const;
    // The action holding a keyboard key now, or null.
    const KeyAction* holder(std::string_view keyName) const;
    // Gives `action` the key; whoever held it is left with none. False for an unknown action.
    bool assign(std::string_view action, std::string_view keyName);
    bool operator==(const KeyAssignment&) const = default;
    // The table the window reads: a chosen key stands for its action's table key, and a table
    // key (with its aliases) whose action went elsewhere stands for nothing, unless chosen
    // for another action.
    KeyBindings::KeyboardMap keyboardMap() const;
    const std::map<std::string, std::string, std::less<>>& all() const { return keys_; }

  private:
    std::map<std::string, std::string, std::less<>> keys_;  // action -> key name
};

}  // namespace tf::settings
