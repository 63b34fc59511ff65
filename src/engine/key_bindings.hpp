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

  private:
    struct Entry {
        OperationBinding binding;
        std::function<bool()> when;
    };
    std::map<std::string, Entry, std::less<>> table_;
    std::map<std::string, OperationBinding, std::less<>> releases_;
    std::vector<Replacement> replaced_;
};

}  // namespace tf
