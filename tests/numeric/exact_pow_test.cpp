// Real powers and exponentials through double-double: correctly rounded
// bits, the same on every C runtime.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "numeric/acomplex_exact.h"
#include "tests/support/doublebits.h"

namespace {

using testbits::bitsOf;
using testbits::fromBits;

// x, y and the correctly rounded x^y, as bit patterns.
struct PowRow {
    // Bit patterns keep the rows free of any decimal conversion: 0x404c800000000000 is 1.78125 *
    // 2^5 = 57.
    std::uint64_t x, y, r;
};

// The negative bases all have even whole exponents, so their results are positive; the last three
// rows have fractional exponents.
PowRow const kPowRows[] = {
    {0x407bd00000000000, 0x404c800000000000, 0x5f461c792a35627f},  // 445^57
    {0xc04d000000000000, 0x4048000000000000, 0x51822a3c0aafc3ff},  // (-58)^48
    {0xc051400000000000, 0xc020000000000000, 0x3ce187d6197ce810},  // (-69)^-8
    {0x4089a80000000000, 0x403a000000000000, 0x4faa36790a803474},  // 821^26
    {0xc044000000000000, 0xc04f000000000000, 0x2b50747ddddf22a8},  // (-40)^-62
    {0x4088b80000000000, 0x4045000000000000, 0x59347be52e2a51c3},  // 791^42
    {0x41224a32fb2267fa, 0xc04061ce9fb0eede, 0x18a1de02c665eda1},
    {0x7e118d20c3bc9883, 0xbfe1a06c22207972, 0x1db517a2a5f27176},
    {0x40784c2c3345854a, 0xc0481806b17fe2b3, 0x2605e9e885194f1f},
};

TEST(ExactPow, TableOfBits)
{
    for (PowRow const& row : kPowRows) {
        double x = fromBits(row.x), y = fromBits(row.y);
        // Comparing bits makes a difference of one unit in the last place fail.
        EXPECT_EQ(bitsOf(acx::pow(x, y)), row.r) << x << " ^ " << y;
    }
}

// x and the correctly rounded e^x, as bit patterns.
struct ExpRow {
    std::uint64_t x, r;
};

// The arguments are near 531, -346 and -536: results far from 1, yet still normal doubles.
ExpRow const kExpRows[] = {
    {0x40809ae7fad3bc52, 0x6fd82b9129691cdb},
    {0xc075a06be224a440, 0x20bba7eb3d8a8f30},
    {0xc080c136fee49a08, 0x0f96921a27950713},
};

TEST(ExactPow, ExpTableOfBits)
{
    for (ExpRow const& row : kExpRows) {
        double x = fromBits(row.x);
        EXPECT_EQ(bitsOf(acx::exp(x)), row.r) << x;
    }
}

TEST(ExactPow, ExactResultsStayExact)
{
    EXPECT_EQ(acx::pow(2.0, 10.0), 1024.0);
    // 10^22 is still an exact double, since 5^22 is below 2^53.
    EXPECT_EQ(acx::pow(10.0, 22.0), 1e22);
    EXPECT_EQ(acx::pow(-3.0, 3.0), -27.0);
    EXPECT_EQ(acx::pow(4.0, 0.5), 2.0);
    EXPECT_EQ(acx::pow(2.0, -3.0), 0.125);
}

TEST(ExactPow, EdgesGoToTheRuntime)
{
    EXPECT_EQ(acx::pow(0.0, 3.0), 0.0);
    EXPECT_EQ(acx::pow(5.0, 0.0), 1.0);
    EXPECT_EQ(acx::pow(1.0, 1e300), 1.0);
    // Every double from 2^53 up is an even integer, so -1 to such a power is 1; 2^53 - 1 is the
    // largest odd one.
    EXPECT_EQ(acx::pow(-1.0, -1e308), 1.0);
    EXPECT_EQ(acx::pow(-1.0, 1.7976931348623157e308), 1.0);
    EXPECT_EQ(acx::pow(-1.0, 9007199254740991.0), -1.0);  // 2^53 - 1 is odd
    // A NaN compares unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(acx::pow(-2.0, 0.5)));
    EXPECT_TRUE(std::isnan(acx::pow(NAN, 2.0)));
    // 10^400 is past the largest double, about 1.8e308, and 10^-400 is below the smallest
    // subnormal, about 4.9e-324. The odd exponent 401 keeps the minus sign on the infinity.
    EXPECT_EQ(acx::pow(10.0, 400.0), HUGE_VAL);
    EXPECT_EQ(acx::pow(-10.0, 401.0), -HUGE_VAL);
    EXPECT_EQ(acx::pow(10.0, -400.0), 0.0);
    EXPECT_EQ(acx::pow(HUGE_VAL, -1.0), 0.0);
}

}  // namespace
