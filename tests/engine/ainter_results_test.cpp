// Results of typed expressions a person expects: a temperature converted into
// its own unit is itself and into another scale rounded once, the real root of
// a negative radicand with an odd index, and the statistics of a vector.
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

TEST(InterResults, StatisticsOfAVectorTakeItsCells)
{
    expectWritten({
        {"SUM([1 2 3])", "6"},
        {"AVG([1 2 3 4])", "2.5"},
        {"MIN([3 1 2])", "1"},
        {"MAX([3 1 2])", "3"},
        {"MAX([-3 -1 -2])", "-1"},
        {"SUM([5])", "5"},
        {"AVG([2.5])", "2.5"},
        {"sum([1,2,3])*2", "12"},
        {"SUM([1 2 3])+AVG([1 2 3])", "8"},
        {"MAX(MIN([4 5 6]),SUM([1 1]))", "4"},
        {"SUM([(1,2) (3,4)])", "(4,6i)"},
        {"AVG([(1,2) 3])", "(2,1i)"},
        {"MAX([(1,1) (0,3) (-2,1)])", "(0.,3i)"},  // by modulus
        {"MIN([(1,1) (0,3) (-2,1)])", "(1,1i)"},
        // numbers as before
        {"SUM(1,2,3)", "6"},
        {"MIN(4,2,8)", "2"},
        {"MAX(2)", "2"},
    });
}

// Sums and means of numbers are the exact sum rounded once (the mean the
// exact sum over the count), each part of a complex one too; the length of a
// vector is rounded once (expected values from Python's fractions and mpmath).
TEST(InterResults, StatisticsAndLengthsRoundOnce)
{
    struct {
        char const* text;
        double re, im;
    } const rows[] = {
        {"SUM(0.1,0.2,0.3)", 0.6, 0},
        {"SUM([0.1 0.2 0.3])", 0.6, 0},
        {"AVG([0.1 0.2 0.3])", 0.2, 0},
        {"AVG(24.580338977940386,-28.292897648820947,88.49005675541007)", 28.2591660281765, 0},
        {"AVG(3.0406339350827016,-0.9419895434327705,0.005519171348714338)", 0.7013878543328819, 0},
        {"SUM(1E16,1,-1E16)", 1, 0},
        {"SUM((0.1,0.1),(0.2,0.2),(0.3,0.3))", 0.6, 0.6},
        {"AVG([(0.1,0.1) (0.2,0.2) (0.3,0.3)])", 0.2, 0.2},
        {"SUM((1E16,1),(1,-1),(-1E16,0))", 1, 0},
        {"ABS([1 2 3])", 3.7416573867739413, 0},
        {"ABS([0.1 0.2 0.3])", 0.3741657386773941, 0},
    };
    for (auto const& r : rows) {
        rig t;
        ASSERT_TRUE(t.run(r.text)) << r.text << ": " << t.inter.errorText.c_str();
        atom const& v = t.inter.Result();
        CComplex const z = static_cast<CComplex>(v);
        EXPECT_EQ(r.re, z.real()) << r.text;
        EXPECT_EQ(r.im, z.imag()) << r.text;
        EXPECT_EQ(r.im == 0 ? aDouble : aComplex, v.type()) << r.text;
    }
}

// Measured values of one dimension are ordered by their values in the SI
// base units, temperatures on the absolute scale; MIN and MAX give the
// value in its own unit.
TEST(InterResults, MeasuredValuesInOrder)
{
    expectWritten({
        {"2_m>1_m", "True"},
        {"1_km>1_m", "True"},
        {"1_m<=2_m", "True"},
        {"2_m<=1_m", "False"},
        {"1_m>=100_cm", "True"},
        {"1_m<100_cm", "False"},
        {"1_ft<0.3048_m", "False"},
        {"1_mi>1_km", "True"},
        {"1_m==100_cm", "True"},
        {"1_m<>1_s", "True"},
        {"5_m==5", "False"},
        {"-1_\xB0" "C<272_K", "False"},
        {"0_\xB0" "C<=32_\xB0" "F", "True"},
        {"MIN(1_m,50_cm)", "50_cm"},
        {"MAX(10_\xB0" "C,283.16_K)", "283.16_K"},
        {"MAX(1_km,1_mi,5000_ft)", "1_mi"},
        {"MIN(2_N,2000_g*m/s^2)", "2_N"},  // a tie keeps the first
        {"MIN(2_N,1999_g*m/s^2)", "1999_g*m/s^2"},
    });
}

// A * or / after a unit belongs to the unit before a letter (3_m*s); before
// what no unit starts with it is the operator.
TEST(InterResults, OperatorAfterAUnit)
{
    expectWritten({
        {"3_m*#h3", "9_m"},
        {"6_m/#h3", "2_m"},
        {"3_m*.5", "1.5_m"},
        {"3_m*-2", "-6_m"},
        {"3_m/(2)", "1.5_m"},
        {"3_m*(2_s)", "6_m*s"},
        {"3_m*s", "3_m*s"},
        {"3_m/2", "1.5_m"},
    });
    rig t;
    EXPECT_FALSE(t.run("3_m*(3,4)"));
    EXPECT_STREQ("A measured value and a complex number cannot be multiplied", t.inter.errorWords.c_str());
    EXPECT_FALSE(t.run("3_m*[1 2]"));
    EXPECT_STREQ("A measured value and a vector cannot be multiplied", t.inter.errorWords.c_str());
    EXPECT_FALSE(t.run("3_m*"));
    EXPECT_STREQ("Missing operand", t.inter.errorWords.c_str());
}

TEST(InterResults, StatisticsRefuseAVectorAmongOtherArguments)
{
    struct {
        char const* text;
        int pos;
        char const* words;
    } const rows[] = {
        {"SUM([1 2],3)", 1, "SUM takes numbers: argument 1 is a vector"},
        {"AVG(1,[1 2])", 1, "AVG takes numbers: argument 2 is a vector"},
        {"2*MIN(1,2,[3 4])", 3, "MIN takes numbers: argument 3 is a vector"},
        {"MAX([1 2],[3 4])", 1, "MAX takes numbers: argument 1 is a vector"},
        {"SUM([1E308 1E308])", 1, "Result out of range for SUM"},
        {"SUM([1E308 1E308 1E308 -1E308])", 1, "Result out of range for SUM"},
        {"MAX(1,x)", 1, "MAX takes one kind: argument 1 is a number, argument 2 a symbol"},
        {"MAX([1 (0,3) -2])", 1, "MAX orders complex numbers only with complex numbers: cell 1 is a number, cell 2 a complex number"},
        {"MIN([(0,3) 1])", 1, "MIN orders complex numbers only with complex numbers: cell 1 is a complex number, cell 2 a number"},
        {"MAX((-5,1),2)", 1, "MAX orders complex numbers only with complex numbers: argument 1 is a complex number, argument 2 a number"},
        {"MIN(1_m,2,3)", 1, "MIN takes one kind: argument 1 is a measured value, argument 2 a number"},
        {"MAX(1_m,1_km,1_s)", 1, "MAX orders values of one dimension: argument 1 is a value in m, argument 3 a value in s"},
    };
    for (auto const& r : rows) {
        rig t;
        EXPECT_FALSE(t.run(r.text)) << r.text;
        EXPECT_EQ(ieFunction, t.inter.errorCode) << r.text;
        EXPECT_EQ(r.pos, t.inter.errorPos) << r.text;
        EXPECT_STREQ(r.words, t.inter.errorWords.c_str()) << r.text;
        EXPECT_EQ(0, t.stack.count()) << r.text;
    }
}

// A cell that is no number, and a vector without cells, as only a program
// makes them: refused in words; the values stay where they were.
TEST(InterResults, StatisticsRefuseCellsThatAreNoNumbers)
{
    atomstack s(16);
    int const row = s.isfunc("Sum", true);
    ASSERT_GE(row, 0);
    CComplex const cells[] = {CComplex(1, 0), CComplex(NAN, 0), CComplex(2, 0)};
    s.push(atom(9.0, aifDec));
    s.push(atom(CVector(cells, 3)));
    EXPECT_FALSE(s.evalrow(row, 1));
    EXPECT_EQ(seInvalidArgs, s.errorcode());
    EXPECT_STREQ("Sum takes numbers: cell 2 is no number", s.errwords());
    EXPECT_EQ(2, s.count());
    EXPECT_EQ(aVector, s.peek(0).type());
    s.clear();
    s.push(atom(CVector()));
    EXPECT_FALSE(s.evalrow(s.isfunc("Avg", true), 1));
    EXPECT_STREQ("Avg takes numbers: the vector has no cells", s.errwords());
}

// The RPN mode's rule stays: the whole stack, a vector there as one value.
TEST(InterResults, TheStackRuleForStatisticsStays)
{
    atomstack s(16);
    s.push(str2atom("[1 2 3]"));
    EXPECT_FALSE(s.eval(sfSum));
    EXPECT_EQ(seInconsistentArgs, s.errorcode());
    ASSERT_EQ(1, s.count());
    EXPECT_TRUE(s.eval(sfMin));
    EXPECT_EQ(aVector, s.peek(0).type());
}

}  // namespace
