/*
 * Formats the time scale for display, moves it through the fixed steps and keeps it in range.
 */
#include "map/time_acceleration.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tf {

std::string TimeAcceleration::label(double value) {
    if (value == 1) return "1";
    char buf[32];
    // Plain decimal: whole values without a point, others with what they need.
    if (value == std::floor(value)) {
        std::snprintf(buf, sizeof buf, "x%.0f", value);
    } else {
        std::snprintf(buf, sizeof buf, "x%g", value);
    }
    return buf;
}

// The tolerance stops a value that equals a step within rounding from returning that step again. A
// value between steps works too: 7 goes up to 10 or down to 5.
double TimeAcceleration::stepFrom(double value, bool up) {
    if (up) {
        for (double s : kSteps)
            if (s > value + 1e-9) return s;
        return kSteps[std::size(kSteps) - 1];
    }
    for (auto it = std::rbegin(kSteps); it != std::rend(kSteps); ++it)
        if (*it < value - 1e-9) return *it;
    return kSteps[0];
}

double TimeAcceleration::clamp(double value) const {
    // `maxSpeedTime` must be at least 1, as std::clamp needs ordered bounds.
    return std::clamp(value, 1.0, static_cast<double>(maxSpeedTime));
}

}  // namespace tf
