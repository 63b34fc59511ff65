/*
 * Looks up the player's messages in a fixed table, one row per message and one column per
 * language.
 */
#include "ships/ship_texts.hpp"

#include <array>

#include "career/menu_script_fields.hpp"

namespace tf::ships {

namespace {

using Row = std::array<std::string_view, 5>;

// Rows follow the order of ShipText and columns the language index, as both index directly.
constexpr std::array<Row, 1> kTexts{{
    {"I hear the enemy torpedo!", "Слышу вражескую торпеду!", "Ouço o torpedo inimigo!",
     "J'entends la torpille ennemie !", "Sento il siluro nemico!"},
}};

}  // namespace

std::string_view shipText(ShipText key, int lng) {
    const Row& row = kTexts[static_cast<std::size_t>(key)];
    if (lng < 0 || lng > 4) lng = 0;
    return row[static_cast<std::size_t>(lng)];
}

std::string_view shipText(ShipText key) {
    return shipText(key, MenuScriptFields::lng);
}

}  // namespace tf::ships
