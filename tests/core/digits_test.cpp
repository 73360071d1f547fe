// The exact decimal digits of doubles: the shortest that read back against
// the standard library's shortest conversion and against the printing loop
// the program used before, the rounded ones at the ends of the range.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/astring.h"
#include "core/decimal.h"
#include "core/digits.h"

namespace {

double fromBits(std::uint64_t b)
{
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

// Finite doubles other than zero: random bit patterns (every binade alike),
// random short decimals, and the edges of the range and of the binades.
std::vector<double> sampleValues(int randomCount)
{
    std::vector<double> v = {5e-324, 1e-323, 2.2250738585072009e-308, 2.2250738585072014e-308,
                             1.7976931348623157e308, 8.98846567431158e307, 9007199254740992.0,
                             9007199254740993.0, 1e23, 1e22, 0.1, 0.3, 1.0 / 3, 1e-12, 1, 2, 10, 1e15,
                             123456789012345680.0, 5e-310, 4.35, 1234567.891, 6.62607015e-34};
    for (int e = -1074; e <= 1023; ++e)
        v.push_back(std::ldexp(1.0, e));  // the gap below is half the one above
    for (int k = -307; k <= 308; ++k)
        v.push_back(decimalToDouble(("1E" + std::to_string(k)).c_str()));
    std::mt19937_64 rng(20261218);
    for (int i = 0; i < randomCount; ++i) {
        double const x = fromBits(rng() & ~(std::uint64_t(1) << 63));
        if (std::isfinite(x) && x != 0)
            v.push_back(x);
        v.push_back(static_cast<double>(rng() % 1000000) / static_cast<double>(1 + rng() % 10000));
    }
    return v;
}

// The standard library's shortest exponent form, as the reader writes it.
std::string standardShortest(double x)
{
    char buf[64];
    std::to_chars_result const r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    std::string t(buf, r.ptr);
    std::size_t const e = t.find('e');
    int const exponent = std::atoi(t.c_str() + e + 1);
    return t.substr(0, e) + "E" + std::to_string(exponent);
}

TEST(Digits, ShortestAgreesWithTheStandardConversion)
{
    for (double x : sampleValues(40000)) {
        ASSERT_EQ(standardShortest(x), shortestExponentText(x)) << std::hexfloat << x;
        ASSERT_EQ(standardShortest(-x), shortestExponentText(-x)) << std::hexfloat << x;
    }
}

// The loop the program used: "%.*g" with 1 to 17 digits, each read back.
std::string loopShortest(double x, int& digits)
{
    char buf[64];
    for (digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, x);
        if (decimalToDouble(buf) == x)
            break;
    }
    return buf;
}

TEST(Digits, ShortestHasTheDigitCountOfThePrintAndReadLoop)
{
    for (double x : sampleValues(20000)) {
        int count = 0;
        std::string const loop = loopShortest(x, count);
        TDigits const d = shortestDigits(x);
        // Below a power of two the gap is half the one above: the nearest
        // text of fewer digits may lie outside where a farther one reads back.
        int frexpExponent = 0;
        if (std::frexp(x, &frexpExponent) == 0.5)
            ASSERT_LE(static_cast<int>(d.digits.size()), count) << loop;
        else
            ASSERT_EQ(count, static_cast<int>(d.digits.size())) << loop;
        ASSERT_EQ(x, decimalToDouble(shortestText(x).c_str())) << loop;
        ASSERT_EQ(x, decimalToDouble(shortestPlainText(x).c_str())) << loop;
    }
}

TEST(Digits, ShortestTextsOfZeroAndOfBigIntegers)
{
    struct Case { double x; char const* text; char const* plain; char const* exponent; };
    Case const cases[] = {
        {0.0, "0", "0", "0E0"},
        {-0.0, "-0", "-0", "-0E0"},
        {1234567.891, "1234567.891", "1234567.891", "1.234567891E6"},
        {6.62607015e-34, "6.62607015E-34", "0.000000000000000000000000000000000662607015", "6.62607015E-34"},
        {1e23, "1E23", "100000000000000000000000", "1E23"},
        {1e20 / 3, "33333333333333330000", "33333333333333330000", "3.333333333333333E19"},  // not every binary digit
        {27368747340080914432.0, "27368747340080914000", "27368747340080914000", "2.7368747340080914E19"},  // 7^23
        {9007199254740993.0, "9007199254740992", "9007199254740992", "9.007199254740992E15"},
        {-1500, "-1500", "-1500", "-1.5E3"},
        {100, "100", "100", "1E2"},
        {1e5, "1E5", "100000", "1E5"},
        {0.001, "1E-3", "0.001", "1E-3"},
        {std::numeric_limits<double>::infinity(), "inf", "inf", "inf"},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(c.text, shortestText(c.x)) << c.x;
        EXPECT_EQ(c.plain, shortestPlainText(c.x)) << c.x;
        EXPECT_EQ(c.exponent, shortestExponentText(c.x)) << c.x;
    }
}

// Every power of ten keeps the mantissa 1 at up to 14 decimals, whatever
// its binary error; the mantissa is never ten.
TEST(Digits, ExponentFormOfEveryPowerOfTen)
{
    for (int k = -307; k <= 308; ++k) {
        std::string const want = "1E" + std::to_string(k);
        double const x = decimalToDouble(want.c_str());
        for (int n = 0; n <= 14; ++n)
            ASSERT_EQ(want, std::string(DoubleToStrE(x, n).chars())) << n;
        for (int n = 15; n <= 20; ++n)
            ASSERT_NE('0', DoubleToStrE(x, n).chars()[0]) << k << " " << n;
    }
}

TEST(Digits, RoundedAtTiesAndAtTheEndsOfTheRange)
{
    struct Case { double x; int count; char const* digits; int point; };
    Case const cases[] = {
        {176301.5, 6, "176302", 6},             // a tie to the even digit
        {176302.5, 6, "176302", 6},
        {0.125, 2, "12", 0},                    // exact tie below one
        {9.999996e-7, 6, "100000", -5},          // rounds up into the next decade
        {9.650404070302572e-256, 15, "965040407030257", -255},
        {5e-324, 3, "494", -323},
        {1.7976931348623157e308, 5, "17977", 309},
        {2.5, 1, "2", 1},
        {3.5, 1, "4", 1},
    };
    for (Case const& c : cases) {
        TDigits const d = roundedDigits(c.x, c.count);
        EXPECT_EQ(c.digits, d.digits) << c.x;
        EXPECT_EQ(c.point, d.point) << c.x;
    }
    EXPECT_TRUE(fixedDigits(0.5, 0).digits.empty());  // a tie below the last place goes to zero
    EXPECT_EQ("1", fixedDigits(0.5000000000000001, 0).digits);
    EXPECT_EQ("1", fixedDigits(0.0625, 1).digits);
    EXPECT_TRUE(fixedDigits(4e-7, 5).digits.empty());
    EXPECT_EQ(-324, leadingExponent(5e-324));
    EXPECT_EQ(308, leadingExponent(1.7976931348623157e308));
    EXPECT_EQ(22, leadingExponent(1e22));
    EXPECT_EQ(-1, leadingExponent(0.1));
    EXPECT_EQ(0, leadingExponent(9.999999999999999));
}

}  // namespace
