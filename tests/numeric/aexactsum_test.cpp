// The exact running sum: rounded once, whatever the order of its addends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "numeric/aexactsum.h"

namespace {

double sumOf(std::vector<double> const& xs)
{
    TExactSum s;
    for (double x : xs) s.Add(x);
    return s.Rounded();
}

}  // namespace

// Sums whose rounded running sum differs from the exact sum rounded (the
// expected values from Python's fractions).
TEST(ExactSum, TheExactSumRoundedOnce)
{
    struct {
        std::vector<double> addends;
        double want;
    } const rows[] = {
        {{}, 0.0},
        {{0.1, 0.2, 0.3}, 0.6},
        {{1e16, 1.0, -1e16}, 1.0},
        {{1.0, 1e100, 1.0, -1e100}, 2.0},
        {{0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}, 1.0},
        // ties: to even, unless a smaller partial breaks the tie
        {{1.0, 0x1p-53}, 1.0},
        {{1.0, 0x1p-53, 0x1p-100}, 1.0000000000000002},
        {{1.0, -0x1p-54, -0x1p-100}, 0.9999999999999999},
        {{0x1.0000000000001p0, 0x1p-53}, 0x1.0000000000002p0},
        {{5e-324, 5e-324, -1e-323, 5e-324}, 5e-324},
        {{1.7976931348623157e308, -1.7976931348623157e308, 1e-300}, 1e-300},
    };
    for (auto const& r : rows) EXPECT_EQ(r.want, sumOf(r.addends)) << r.addends.size() << " addends";
}

// An exact sum does not depend on the order of its addends; here many
// addends of mixed signs and magnitudes, more partials than fit inline.
TEST(ExactSum, EveryOrderGivesTheSameSum)
{
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> mantissa(-1, 1);
    std::uniform_int_distribution<int> exponent(-300, 300);
    std::vector<double> xs;
    for (int i = 0; i < 400; ++i) xs.push_back(std::ldexp(mantissa(gen), exponent(gen)));
    double const first = sumOf(xs);
    for (int k = 0; k < 20; ++k) {
        std::shuffle(xs.begin(), xs.end(), gen);
        EXPECT_EQ(first, sumOf(xs)) << "order " << k;
    }
    TExactSum s;
    for (double x : xs) s.Add(x);
    acx::DD const parts = s.Parts();
    EXPECT_EQ(first, parts.hi);
    // hi + lo is the sum: taking hi off leaves lo.
    s.Add(-parts.hi);
    EXPECT_EQ(parts.lo, s.Rounded());
}

TEST(ExactSum, InfinitiesAndOverflow)
{
    EXPECT_EQ(HUGE_VAL, sumOf({1.0, HUGE_VAL, -5.0}));
    EXPECT_TRUE(std::isnan(sumOf({HUGE_VAL, -HUGE_VAL, 1.0})));
    TExactSum s;
    s.Add(1.7976931348623157e308);
    EXPECT_FALSE(s.Overflowed());
    s.Add(1.7976931348623157e308);
    EXPECT_TRUE(s.Overflowed());
}
