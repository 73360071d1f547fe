// Temperatures: a conversion into the same unit gives the value itself, one
// between two scales the double nearest the exact value (a table of exact
// results, tests/tools/temperature_ref.py).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "numeric/ameasure.h"

namespace {

// One line of the table. The expected result is compared by its bits, so it has to be the exact
// double wanted and not a rounded decimal.
struct Row {
    char const* from;
    char const* to;
    double value;
    double expected;
};

Row const kRows[] = {
#include "tests/numeric/temperature_table.inc"
};

// Comparing patterns tells 0.0 from -0.0, which == takes as equal. memcpy reads the bytes without
// breaking the aliasing rules.
std::uint64_t bitsOf(double x)
{
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

CUnit U(char const* unit)
{
    return CUnit(XString(unit));
}

// The texts are split because a hex escape takes in the hex digits after it: C and F are such
// digits, so "\xB0C" would be one escape too big for a char.
char const* const kTemperatureUnits[] = {"K", "\xB0" "C", "\xB0" "F"};

// Values a person types, the edges of the range and random bit patterns.
std::vector<double> identityValues()
{
    std::vector<double> v = {0.0, -0.0, 5e-324, -5e-324, 1e-300, 0.1, -0.1, 1, -1, 32, -40, 100, 141,
                             212, 273.15, -273.15, -459.67, 1e300, -1.7976931348623157e308, INFINITY};
    // Steps of 0.51 from -510 to 510, so k = 100 gives 50 + 1 = 51. Most of these have no exact
    // binary form.
    for (int k = -1000; k <= 1000; ++k)
        v.push_back(k / 2.0 + k / 100.0);
    // A fixed seed, and an engine whose sequence the standard lays down, give the same values in
    // each run.
    std::mt19937_64 rng(44);
    for (int k = 0; k < 2000; ++k) {
        std::uint64_t b = rng();
        double x;
        std::memcpy(&x, &b, sizeof x);
        // NaN patterns are dropped, infinities and subnormals stay, so this loop may add fewer
        // than 2000 values.
        if (!std::isnan(x))
            v.push_back(x);
    }
    return v;
}

TEST(Temperature, SameUnitGivesTheValueItself)
{
    std::vector<double> const values = identityValues();
    for (char const* unit : kTemperatureUnits) {
        int const id = TemperatureUnit(U(unit));
        ASSERT_NE(0, id) << unit;
        for (double v : values) {
            ASSERT_EQ(bitsOf(v), bitsOf(ConvertTemperatureValue(v, id, id))) << unit << " " << v;
            CMeasure const got = CMeasure(v, U(unit)).ConvertTo(U(unit));
            ASSERT_EQ(bitsOf(v), bitsOf(got.GetValue())) << unit << " " << v;
            ASSERT_TRUE(got.Unit() == U(unit)) << unit;
        }
    }
}

TEST(Temperature, EveryPairOfScalesRoundsOnce)
{
    // Fails when the included table is empty or cut short, which would let the loop below pass
    // with little tested.
    ASSERT_GT(sizeof kRows / sizeof *kRows, 1000u);
    for (Row const& r : kRows) {
        int const from = TemperatureUnit(U(r.from)), to = TemperatureUnit(U(r.to));
        double const got = ConvertTemperatureValue(r.value, from, to);
        EXPECT_EQ(bitsOf(r.expected), bitsOf(got)) << r.from << " -> " << r.to << " of " << r.value << ": "
                                                   << got << ", not " << r.expected;
        CMeasure const m = CMeasure(r.value, U(r.from)).ConvertTo(U(r.to));
        EXPECT_EQ(bitsOf(r.expected), bitsOf(m.GetValue())) << r.from << " -> " << r.to << " of " << r.value;
        EXPECT_TRUE(m.Unit() == U(r.to));
    }
}

// Into kelvin, the SI unit, and out of it through the offsets of the SI path.
TEST(Temperature, TheSIPathRoundsOnceToo)
{
    for (Row const& r : kRows) {
        if (TemperatureUnit(U(r.to)) == muKelvin) {
            CMeasure const k = ConvertTemperature(CMeasure(r.value, U(r.from)), U("K"), true);
            EXPECT_EQ(bitsOf(r.expected), bitsOf(k.GetValue())) << r.from << " of " << r.value;
        }
        // Rows with kelvin as target are checked with both values of the flag, the others with
        // false.
        CMeasure const t = ConvertTemperature(CMeasure(r.value, U(r.from)), U(r.to), false);
        EXPECT_EQ(bitsOf(r.expected), bitsOf(t.GetValue())) << r.from << " -> " << r.to << " of " << r.value;
    }
}

TEST(Temperature, TheReportedPoints)
{
    // Worked by hand: (-40 - 32) * 5/9 = -40, and 0 K is -273.15 * 9/5 + 32 = -459.67. An expected
    // 0 means +0.0, so a result of -0.0 fails.
    struct Case {
        double v;
        char const* from;
        char const* to;
        double expected;
    } const cases[] = {
        {0, "\xB0" "F", "\xB0" "F", 0},
        {100, "\xB0" "F", "\xB0" "F", 100},
        {141, "\xB0" "F", "\xB0" "F", 141},
        {100, "\xB0" "F", "\xB0" "C", 37.77777777777778},  // 340/9
        {-40, "\xB0" "F", "\xB0" "C", -40},
        {32, "\xB0" "F", "\xB0" "C", 0},
        {0, "\xB0" "C", "K", 273.15},
        {0, "K", "\xB0" "F", -459.67},
    };
    for (Case const& c : cases) {
        double const got = CMeasure(c.v, U(c.from)).ConvertTo(U(c.to)).GetValue();
        EXPECT_EQ(bitsOf(c.expected), bitsOf(got)) << c.v << " " << c.from << " -> " << c.to << ": " << got;
    }
}

}  // namespace
