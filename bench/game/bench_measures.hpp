#pragma once
// What the whole-game benchmarks measure with: wall-clock seconds and percentiles of samples.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace tf::bench {

using Steady = std::chrono::steady_clock;

// Seconds of wall clock since `t`.
inline double since(Steady::time_point t) {
    return std::chrono::duration<double>(Steady::now() - t).count();
}

// The `p` quantile (0 to 1) of `v`, interpolated between neighbouring samples; 0 for none.
inline double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const double at = p * (static_cast<double>(v.size()) - 1);
    const auto lo = static_cast<std::size_t>(at);
    const std::size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}

}  // namespace tf::bench
