#pragma once
// What the crew calls out when a convoy comes into sight, in the five languages (0 English,
// 1 Russian, 2 Portuguese, 3 French, 4 Italian).
#include <optional>
#include <string_view>

namespace tf::convoy {

enum class SightingText {
    ShipsOnHorizon,  // "Captain, ships on the horizon!"
    SmokeOnHorizon,  // "Captain, smoke is on the horizon!"
    ShipsSpotted,    // "Captain, ships are spotted."
    EnemyShips,      // "Enemy ships!"
    SmokeSighted,    // the same English as SmokeOnHorizon, other words in the other languages
};
inline constexpr int kSightingTexts = 5;

// The report in language `lng`; none for a language the game does not have.
std::optional<std::string_view> sightingText(SightingText key, int lng);
// The k-th report (1 .. 5) of the crew's five, in the order they are drawn.
SightingText sightingTextNumber(int k);

}  // namespace tf::convoy
