/*
 * Draws integers and doubles from one shared engine, so each draw shifts the ones after it.
 */
#include "engine/random.hpp"

namespace tf {

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Both bounds are inclusive here: range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<long long> d(min, static_cast<long long>(max) - 1);
    return static_cast<int>(d(engine_));
}

double Random::value() {
    // 53 random bits over 2^53 - 1: 0 and 1 are both reachable.
    constexpr std::uint64_t kTop = (std::uint64_t(1) << 53) - 1;
    return static_cast<double>(engine_() >> 11) / static_cast<double>(kTop);
}

double Random::range(double min, double max) {
    return min + (max - min) * value();
}

}  // namespace tf
