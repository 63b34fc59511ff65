/*
 * Writes depths as object names and reads them back, accepting a name only if all of it is a
 * number.
 */
#include "weapons/depth_names.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

namespace tf::weapons {

std::string depthName(double depth) {
    // NaN and infinities become 0, so the name is still a number.
    if (!std::isfinite(depth)) depth = 0;
    // Rounded to the centimetre: the boat's float depth should not read -3.7000000476837158.
    double rounded = std::round(depth * 100.0) / 100.0;
    // A depth of -0.001 rounds to -0.0, which equals 0 but would print its sign.
    if (rounded == 0) rounded = 0;  // never "-0"
    char buffer[32];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, rounded);
    return std::string(buffer, r.ptr);
}

std::optional<double> parseDepthName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    double value = 0;
    // from_chars never looks at the locale.
    auto r =
        std::from_chars(name.data(), name.data() + name.size(), value, std::chars_format::fixed);
    // from_chars stops at the first character it cannot use: "-3,7" yields -3, and only the end
    // pointer shows the leftover text.
    if (r.ec != std::errc() || r.ptr != name.data() + name.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> parseIntegerDepthName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    int value = 0;
    auto r = std::from_chars(name.data(), name.data() + name.size(), value);
    if (r.ec != std::errc() || r.ptr != name.data() + name.size()) return std::nullopt;
    return value;
}

}  // namespace tf::weapons
