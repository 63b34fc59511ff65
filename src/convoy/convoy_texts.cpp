/*
 * Turns a report number into a key and a key plus a language index into the words the crew calls
 * out. Both steps read constant tables, so nothing is allocated and the returned views, which
 * point at string literals, stay valid for the whole program.
 */
#include "convoy/convoy_texts.hpp"

#include <array>

namespace tf::convoy {

namespace {

// The position of a string in `text` is its language number, so every row must list the languages
// in the same order.
struct SightingEntry {
    SightingText key;
    std::array<std::string_view, 5> text;
};

// French puts a no-break space before "!" so the mark never starts a line of its own.
constexpr SightingEntry kSightingTable[] = {
    {SightingText::ShipsOnHorizon,
     {"Captain, ships on the horizon!", "Капитан, корабли на горизонте!",
      "Capitão, navios no horizonte!", "Capitaine, des navires à l'horizon\u00a0!",
      "Capitano, navi all'orizzonte!"}},
    {SightingText::SmokeOnHorizon,
     {"Captain, smoke is on the horizon!", "Капитан, на горизонте дым!",
      "Capitão, há fumo no horizonte!", "Capitaine, de la fumée à l'horizon\u00a0!",
      "Capitano, c'è fumo all'orizzonte!"}},
    {SightingText::ShipsSpotted,
     {"Captain, ships are spotted.", "Капитан, замечены корабли.", "Capitão, navios avistados.",
      "Capitaine, des navires sont en vue.", "Capitano, avvistate delle navi."}},
    {SightingText::EnemyShips,
     {"Enemy ships!", "Вражеские корабли!", "Navios inimigos!", "Navires ennemis\u00a0!",
      "Navi nemiche!"}},
    {SightingText::SmokeSighted,
     {"Captain, smoke is on the horizon!", "Капитан, вижу дым на горизонте!",
      "Capitão, fumaça à vista no horizonte!", "Capitaine, une fumée sur l'horizon\u00a0!",
      "Capitano, del fumo sull'orizzonte!"}},
};

}  // namespace

// The language is checked before it is used as an index: 5 would already read past the row.
std::optional<std::string_view> sightingText(SightingText key, int lng) {
    if (lng < 0 || lng > 4) return std::nullopt;
    for (const SightingEntry& e : kSightingTable)
        if (e.key == key) return e.text[static_cast<std::size_t>(lng)];
    return std::nullopt;
}

// Counts from 1, so k = 2 gives order[1], SmokeOnHorizon; a k outside 1 .. 5 falls back to the
// first report.
SightingText sightingTextNumber(int k) {
    constexpr SightingText order[kSightingTexts] = {
        SightingText::ShipsOnHorizon, SightingText::SmokeOnHorizon, SightingText::ShipsSpotted,
        SightingText::EnemyShips, SightingText::SmokeSighted};
    if (k < 1 || k > kSightingTexts) return order[0];
    return order[k - 1];
}

}  // namespace tf::convoy
