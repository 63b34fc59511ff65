#pragma once
// A depth charge and an enemy torpedo learn their working depth from their object's name,
// which the thrower writes right after creating them. The text is plain decimal in the C
// locale on both sides, whatever the player's language, so "-3.7" never becomes "-3,7".
#include <optional>
#include <string>
#include <string_view>

namespace tf::weapons {

// "-5", "-3.7": shortest decimal text, '.' as the separator.
std::string depthName(double depth);
// The whole name as a finite decimal number, or nothing ("", "abc", "-3,7", "1e999").
std::optional<double> parseDepthName(std::string_view name);
// The whole name as an integer ("-5"), or nothing ("-5.5", "x").
std::optional<int> parseIntegerDepthName(std::string_view name);

// What a name that does not parse stands for.
inline constexpr int kChargeFallbackDepth = -30;          // a charge bursts at its deepest
inline constexpr double kEnemyTorpedoFallbackDepth = -1;  // the shallowest running depth

}  // namespace tf::weapons
