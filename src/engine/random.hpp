#pragma once
// One seedable source per world. Integer ranges exclude the upper bound; float ranges
// include both ends.
#include <cstdint>
#include <random>

namespace tf {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }
    // [min, max); returns min when the range is empty.
    int range(int min, int max);
    // [min, max], both ends reachable.
    double range(double min, double max);
    float range(float min, float max) {
        return static_cast<float>(range(static_cast<double>(min), static_cast<double>(max)));
    }
    // [0, 1], both ends reachable.
    double value();

  private:
    std::mt19937_64 engine_;
};

}  // namespace tf
