// Results of typed expressions a person expects: a temperature converted into
// its own unit is itself and into another scale rounded once, and the real
// root of a negative radicand with an odd index.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/engine/support/inter_rig.h"

using intertest::rig;

namespace {

std::uint64_t bitsOf(double x)
{
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// The number of a measured or plain result.
double numberOf(atom const& a)
{
    if (CMeasure const* m = a.asmeasure())
        return m->GetValue();
    return static_cast<double>(a);
}

// An expression and its result written with ten digits.
struct Written {
    char const* text;
    char const* written;
};

// Each expression gives its result, alone on the stack.
void expectWritten(std::vector<Written> const& rows)
{
    for (Written const& r : rows) {
        rig t;
        ASSERT_TRUE(t.run(r.text)) << r.text << ": " << t.inter.errorText.c_str();
        EXPECT_STREQ(r.written, t.inter.Result().getstring(10)) << r.text;
        EXPECT_EQ(1, t.stack.count()) << r.text;
    }
}

TEST(InterResults, ConversionsOfTemperatures)
{
    struct {
        char const* text;
        double want;
    } const rows[] = {
        {"CONV(0_\xB0" "F,1_\xB0" "F)", 0},
        {"CONV(100_\xB0" "F,1_\xB0" "F)", 100},
        {"CONV(141_\xB0" "F,1_\xB0" "F)", 141},
        {"CONV(-459.67_\xB0" "F,1_\xB0" "F)", -459.67},
        {"CONV(0.1_\xB0" "C,1_\xB0" "C)", 0.1},
        {"CONV(-273.15_\xB0" "C,1_\xB0" "C)", -273.15},
        {"CONV(2.5_K,1_K)", 2.5},
        {"CONV(100_\xB0" "F,1_\xB0" "C)", 37.77777777777778},  // 340/9
        {"CONV(141_\xB0" "F,1_\xB0" "C)", 60.55555555555556},
        {"CONV(0_\xB0" "F,1_K)", 255.37222222222223},
        {"CONV(0.1_\xB0" "C,1_\xB0" "F)", 32.18},
        {"CONV(300_K,1_\xB0" "F)", 80.33},
        {"CONV(0.1_K,1_\xB0" "C)", -273.05},
        {"CONV(-40_\xB0" "C,1_\xB0" "F)", -40},
        // any unit into itself
        {"CONV(1.7_ft,1_ft)", 1.7},
        {"CONV(0.9_mi,1_mi)", 0.9},
    };
    for (auto const& r : rows) {
        rig t;
        ASSERT_TRUE(t.run(r.text)) << r.text << ": " << t.inter.errorText.c_str();
        double const got = numberOf(t.inter.Result());
        EXPECT_EQ(bitsOf(r.want), bitsOf(got)) << r.text << " gives " << got;
    }
}

// Typed values from -1000 to 1000 in each unit come back unchanged.
TEST(InterResults, EveryTemperatureIntoItsOwnUnitIsItself)
{
    char const* const units[] = {"K", "\xB0" "C", "\xB0" "F"};
    for (char const* unit : units)
        for (int k = -100000; k <= 100000; k += 73) {
            char value[32], text[96];
            std::snprintf(value, sizeof value, "%.2f", k / 100.0);
            std::snprintf(text, sizeof text, "CONV(%s_%s,1_%s)", value, unit, unit);
            rig t;
            ASSERT_TRUE(t.run(text)) << text;
            ASSERT_EQ(bitsOf(std::strtod(value, nullptr)), bitsOf(numberOf(t.inter.Result()))) << text;
        }
}

TEST(InterResults, RootsOfNegativeRadicands)
{
    expectWritten({
        // an odd whole index: the real root
        {"ROOTN(-8,3)", "-2"},
        {"ROOTN(-27,3)", "-3"},
        {"ROOTN(-0.008,3)", "-0.2"},
        {"ROOTN(-32,5)", "-2"},
        {"ROOTN(-8,-3)", "-0.5"},
        {"ROOTN(-1,7)", "-1"},
        {"ROOTN(-8,1)", "-8"},
        {"XROOT(-27,3)", "-3"},
        {"ROOTN(-(2+6),3)*2", "-4"},
        // an even or fractional index: the principal value
        {"ROOTN(-16,4)", "(1.4142135624,1.4142135624i)"},
        {"ROOTN(-4,2)", "(0.,2i)"},
        {"ROOTN(-8,1.5)", "(-2,3.4641016151i)"},
        {"ROOTN(-8,-2)", "(0.,-0.3535533906i)"},
        // a positive radicand as before
        {"ROOTN(8,3)", "2"},
        {"ROOTN(0.008,-3)", "5"},
    });
}

}  // namespace
