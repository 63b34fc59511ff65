#pragma once
// Keyboard shortcuts: one table from key names ("F1", "W", "Escape", "Return", "Left") to
// named operations, filled by the game. The window maps its key events to these names; the
// console's `key <name>` presses one without a keyboard.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui.hpp"

namespace tf {

class KeyBindings {
public:
    void bind(std::string key, OperationBinding binding) { table_[std::move(key)] = std::move(binding); }
    void unbind(std::string_view key) {
        if (auto it = table_.find(key); it != table_.end()) table_.erase(it);
    }
    const OperationBinding* find(std::string_view key) const {
        auto it = table_.find(key);
        return it == table_.end() ? nullptr : &it->second;
    }
    // Runs the key's operation through the interface's dispatcher. False when the key has no
    // binding or its script is gone.
    bool press(std::string_view key, const Ui& ui) const {
        const OperationBinding* b = find(key);
        return b && ui.call(*b);
    }
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        for (auto& [k, v] : table_) out.push_back(k);
        return out;
    }

private:
    std::map<std::string, OperationBinding, std::less<>> table_;
};

}  // namespace tf
