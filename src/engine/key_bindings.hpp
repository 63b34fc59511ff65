#pragma once
// Keyboard shortcuts: one table from key names ("F1", "W", "Escape", "Return", "Left") to
// named operations, filled by the game. The window maps its key events to these names; the
// console's `key <name>` presses one without a keyboard.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui.hpp"

namespace tf {

class KeyBindings {
  public:
    // `when`, if given, says whether the key's screen is the one shown: a key of a screen that
    // is not shown is taken and does nothing.
    // A key bound again to another operation replaces the first; the replacement is kept on
    // record, so the scene can be checked for a key two features both claim.
    void bind(std::string key, OperationBinding binding, std::function<bool()> when = {}) {
        if (auto it = table_.find(key); it != table_.end()) {
            const OperationBinding& was = it->second.binding;
            if (was.className != binding.className || was.operation != binding.operation)
                replaced_.push_back({key, was.className + "." + was.operation,
                                     binding.className + "." + binding.operation});
        }
        table_[std::move(key)] = Entry{std::move(binding), std::move(when)};
    }
    struct Replacement {
        std::string key, was, now;  // operations as "Class.operation"
    };
    const std::vector<Replacement>& replacements() const { return replaced_; }
    void unbind(std::string_view key) {
        if (auto it = table_.find(key); it != table_.end()) table_.erase(it);
    }
    const OperationBinding* find(std::string_view key) const {
        auto it = table_.find(key);
        return it == table_.end() ? nullptr : &it->second.binding;
    }
    // The key acts on the screen shown (a key without a screen always does).
    bool live(std::string_view key) const {
        auto it = table_.find(key);
        return it != table_.end() && (!it->second.when || it->second.when());
    }
    // Runs the key's operation through the interface's dispatcher. False when the key has no
    // binding or its script is gone; true, doing nothing, when its screen is not shown.
    bool press(std::string_view key, const Ui& ui) const {
        if (modal_ && modal_(key)) return true;
        auto it = table_.find(key);
        if (it == table_.end()) return false;
        if (it->second.when && !it->second.when()) return true;
        return ui.call(it->second.binding);
    }
    // A key held down (the machine gun's trigger) also says when it is let go: the release
    // runs its own operation, on any screen, so a trigger let go behind a menu still stops.
    void bindRelease(std::string key, OperationBinding binding) {
        releases_[std::move(key)] = std::move(binding);
    }
    const OperationBinding* findRelease(std::string_view key) const {
        auto it = releases_.find(key);
        return it == releases_.end() ? nullptr : &it->second;
    }
    bool release(std::string_view key, const Ui& ui) const {
        auto it = releases_.find(key);
        return it != releases_.end() && ui.call(it->second);
    }
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        for (auto& [k, v] : table_) out.push_back(k);
        return out;
    }

    // The player's own keys. The table above is keyed by the game's own key names; a key of the
    // keyboard stands for one of them through this map ("Z" does what "W" does), and a table
    // key the player moved elsewhere stands for nothing ("W" mapped to ""). Keys not in the map
    // stand for themselves. Presses made by name (the gamepad, scripts) bypass the map.
    using KeyboardMap = std::map<std::string, std::string, std::less<>>;
    void setKeyboardMap(KeyboardMap map) { keyboard_ = std::move(map); }
    const KeyboardMap& keyboardMap() const { return keyboard_; }
    // The table key a key of the keyboard stands for; empty when it stands for none.
    std::string resolve(std::string_view keyboardKey) const {
        auto it = keyboard_.find(keyboardKey);
        return it == keyboard_.end() ? std::string(keyboardKey) : it->second;
    }
    // The keyboard key that does a table key's work now; empty when none does.
    std::string keyboardKeyFor(std::string_view tableKey) const {
        for (auto& [k, v] : keyboard_)
            if (v == tableKey) return k;
        if (keyboard_.find(tableKey) != keyboard_.end()) return {};
        return std::string(tableKey);
    }
    // While a capture is set, the next key of the keyboard goes to it instead of the table (the
    // player choosing a new key); it is cleared before it runs.
    void setCapture(std::function<void(const std::string& key)> capture) {
        capture_ = std::move(capture);
    }
    bool capturing() const { return bool(capture_); }
    // A screen laid over everything (the settings) sees every press first, by table key, from
    // the keyboard, the console and the gamepad alike; true takes the key from the game below.
    void setModal(std::function<bool(std::string_view key)> modal) { modal_ = std::move(modal); }
    // A key of the keyboard went down: to the capture, else to the table key it stands for.
    // False when it was not taken (not bound to anything).
    bool pressKeyboard(std::string_view key, const Ui& ui) {
        if (capture_) {
            auto c = std::move(capture_);
            capture_ = nullptr;
            c(std::string(key));
            return true;
        }
        const std::string k = resolve(key);
        return !k.empty() && find(k) && press(k, ui);
    }
    // A key of the keyboard let go. False when its table key has no release.
    bool releaseKeyboard(std::string_view key, const Ui& ui) const {
        const std::string k = resolve(key);
        return !k.empty() && findRelease(k) && release(k, ui);
    }

  private:
    struct Entry {
        OperationBinding binding;
        std::function<bool()> when;
    };
    std::map<std::string, Entry, std::less<>> table_;
    std::map<std::string, OperationBinding, std::less<>> releases_;
    std::vector<Replacement> replaced_;
    KeyboardMap keyboard_;
    std::function<void(const std::string&)> capture_;
    std::function<bool(std::string_view)> modal_;
};

}  // namespace tf
