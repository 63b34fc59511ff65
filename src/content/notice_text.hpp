#pragma once
// The texts of the game's notices: one per language (English, Russian, Portuguese, French,
// Italian, in the order of the language setting), with marks such as {file} filled in.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tf::content::notice_text {

using Five = std::array<std::string_view, 5>;

// The text in language `lng`; English for a language the game does not have.
inline std::string_view pick(const Five& texts, int lng) {
    return texts[static_cast<std::size_t>(lng >= 0 && lng < 5 ? lng : 0)];
}

// `text` with every mark {name} replaced by `value`.
inline std::string fill(std::string_view text, std::string_view name, const std::string& value) {
    std::string out(text);
    const std::string mark = "{" + std::string(name) + "}";
    for (auto at = out.find(mark); at != std::string::npos; at = out.find(mark, at + value.size()))
        out.replace(at, mark.size(), value);
    return out;
}

}  // namespace tf::content::notice_text
