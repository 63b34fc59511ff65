/*
 * Draws many values from seeded generators and checks their bounds, their coverage and that a seed
 * repeats its sequence. Integer ranges leave out the upper bound, while floating-point ranges may
 * include it.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/random.hpp"

namespace tf {
namespace {

TEST(Random, IntegerRangesExcludeTheUpperBound) {
    Random r(3);
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) {
        int v = r.range(1, 10);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 10);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 9u);  // 1 to 9, each reachable
    // An empty or reversed range yields its lower argument.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 2), 5);
}

TEST(Random, FloatRangesReachBothEnds) {
    Random r(5);
    double lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        double v = r.range(15.0, 27.0);
        ASSERT_GE(v, 15.0);
        ASSERT_LE(v, 27.0);
        // Rescales the draw to 0..1, so 21 becomes 0.5 and the end checks are fractions of the
        // range.
        lo = std::min(lo, (v - 15) / 12);
        hi = std::max(hi, (v - 15) / 12);
    }
    EXPECT_LT(lo, 0.001);
    EXPECT_GT(hi, 0.999);
    // The ends themselves are values the source can produce.
    EXPECT_EQ(r.range(2.0, 2.0), 2.0);
    EXPECT_FLOAT_EQ(r.range(-1.5f, -1.5f), -1.5f);
}

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.range(0, 1000);
        EXPECT_EQ(x, b.range(0, 1000));
        // Collected over the whole run, since different seeds can still agree on single draws.
        differs |= x != c.range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace tf
