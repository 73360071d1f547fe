// The literal classifiers and the number readers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "numeric/atomutil.h"

namespace {

// Checks the functions that decide whether a text is a literal of some kind, and the two readers
// that turn texts into doubles. The class table holds a function pointer, a text and a verdict per
// row, and is walked twice: once with its own texts and once with null in their place. The readers
// have smaller tables of text and value, plus long texts built at run time that push mantissas,
// exponents and lengths to extremes.
struct ClassCase {
    char const* name;
    bool (*test)(char const*);
    char const* text;
    bool expected;
};

// Stringizes the function name so that a failing row can say which classifier it called:
// C(ishexstr, "#h", false) becomes {"ishexstr", ishexstr, "#h", false}.
#define C(fn, text, expected) {#fn, fn, text, expected}

// Some verdicts are easy to break by tightening a rule: a lone sign passes isnumericstr or
// isdoublestr without a digit, a leading plus suits the first but not the second, and the empty
// text is a symbol. In a measure the number may be missing but the unit may not, so "_m" passes
// and "5_" fails. The literal "\xB0" "C" is split because C is a hex digit and would otherwise
// join the escape.
ClassCase const classCases[] = {
    C(isnumericstr, "+12", true), C(isnumericstr, "-12", true), C(isnumericstr, "+", true),
    C(isnumericstr, "007", true), C(isnumericstr, "", false), C(isnumericstr, "1+2", false),
    C(isnumericstr, "1.0", false), C(isnumericstr, " 1", false), C(isnumericstr, "1\xB9", false),

    C(ishexstr, "#hFF", true), C(ishexstr, "#H0a", true), C(ishexstr, "#h", false),
    C(ishexstr, "#hG1", false), C(ishexstr, "FF", false), C(ishexstr, "#x12", false),
    C(isoctstr, "#o17", true), C(isoctstr, "#O7", true), C(isoctstr, "#o8", false), C(isoctstr, "#o", false),
    C(isbinstr, "#B101", true), C(isbinstr, "#b0", true), C(isbinstr, "#b102", false), C(isbinstr, "#b", false),

    C(isintstr, "-5", true), C(isintstr, "#hA", true), C(isintstr, "#o7", true), C(isintstr, "#b1", true),
    C(isintstr, "1.5", false), C(isintstr, "#h", false),

    C(isdoublestr, "-", true), C(isdoublestr, ".", true), C(isdoublestr, "-.", true), C(isdoublestr, "5.", true),
    C(isdoublestr, ".5", true), C(isdoublestr, "-1.25", true), C(isdoublestr, "", false),
    C(isdoublestr, "+1", false), C(isdoublestr, "1-", false), C(isdoublestr, "1.2.3", false),
    C(isdoublestr, "1 2", false), C(isdoublestr, "1e5", false), C(isdoublestr, "--1", false),

    C(isexponentstr, "1E5", true), C(isexponentstr, "-2.5e-3", true), C(isexponentstr, "1E+5", true),
    C(isexponentstr, ".E5", true), C(isexponentstr, "1E-", false), C(isexponentstr, "E5", false),
    C(isexponentstr, "1E+", false), C(isexponentstr, "1e-", false), C(isexponentstr, "1E--1", false),
    C(isexponentstr, "1E", false), C(isexponentstr, "1E5E3", false), C(isexponentstr, "1,5E3", false),
    C(isexponentstr, "1E5.0", false), C(isexponentstr, " 1E5", false), C(isexponentstr, "", false),

    C(isrealstr, "1.5", true), C(isrealstr, "1.5E3", true), C(isrealstr, "abc", false),

    C(iscomplexstr, "(1,2)", true), C(iscomplexstr, "(1;2i)", true), C(iscomplexstr, "(-1.5,2E3)", true),
    C(iscomplexstr, "(1,2i)", true), C(iscomplexstr, "(1E2;-3e-1i)", true), C(iscomplexstr, "(1,)", false),
    C(iscomplexstr, "(1,i)", false), C(iscomplexstr, "(a,2)", false), C(iscomplexstr, "(1;2,3)", false),
    C(iscomplexstr, "1,2", false), C(iscomplexstr, "(,12)", false), C(iscomplexstr, "(1,2ii)", false),
    C(iscomplexstr, "(12)", false), C(iscomplexstr, "(1,2", false),

    C(isstringstr, "\"", true), C(isstringstr, "\"abc\"", true), C(isstringstr, "", false),
    C(isstringstr, "\"abc", false),
    C(isexprstr, "'a+b'", true), C(isexprstr, "'", true), C(isexprstr, "a+b'", false), C(isexprstr, "", false),

    C(issymbolstr, "", true), C(issymbolstr, "abc", true), C(issymbolstr, "XyZ", true),
    C(issymbolstr, "x1", false), C(issymbolstr, "a_b", false), C(issymbolstr, "\xE9t\xE9", false),
    C(issymbolstr, "a b", false),

    C(isvectorstr, "[1 2]", true), C(isvectorstr, "[1]", true), C(isvectorstr, "[[1 2]]", false),
    C(isvectorstr, "[]", false), C(isvectorstr, "[1 2]]", false), C(isvectorstr, "1 2]", false),
    C(ismatrixstr, "[[1 2][3 4]]", true), C(ismatrixstr, "[[1]]", true), C(ismatrixstr, "[[]]", false),
    C(ismatrixstr, "[1 2]", false),

    C(ismeasurestr, "5_m", true), C(ismeasurestr, "_m", true), C(ismeasurestr, "1.5E3_km/h", true),
    C(ismeasurestr, "-2_\xB0" "C", true), C(ismeasurestr, "5_", false), C(ismeasurestr, "_", false),
    C(ismeasurestr, "abc_m", false), C(ismeasurestr, "5m", false), C(ismeasurestr, "5__", true),
};

#undef C

TEST(Literals, Classifiers)
{
    for (ClassCase const& c : classCases)
        EXPECT_EQ(c.expected, c.test(c.text)) << c.name << "('" << c.text << "')";
}

TEST(Literals, NullTextIsNoLiteral)
{
    // Null is not the same as empty text: issymbolstr accepts "" in the table but must refuse
    // null.
    for (ClassCase const& c : classCases)
        EXPECT_FALSE(c.test(nullptr)) << c.name;
    EXPECT_EQ(0.0, StrToDouble(static_cast<char const*>(nullptr)));
    EXPECT_EQ(0.0, StrEToDouble(nullptr));
}

struct ReadCase {
    char const* text;
    double expected;
};

TEST(Literals, StrToDoubleReadsWhatItCan)
{
    // The reader skips blanks, takes the longest prefix it understands and ignores the rest, so
    // "12-3" gives 12 and "1e5" gives 1. A leading plus stops it at once. The result 0 also stands
    // for "nothing read", so a caller cannot tell "abc" from "0".
    ReadCase const cases[] = {
        {"12abc", 12},  {"1.2.3", 1.2}, {"1e5", 1},   {"+5", 0},        {"abc", 0},   {" -2.5 ", -2.5},
        {"", 0},        {"   ", 0},     {".5", 0.5},  {"5.", 5},        {"0.25", 0.25}, {"12-3", 12},
        {"1 2", 1},     {"-.75", -0.75}, {"100", 100}, {"3.5x", 3.5},
    };
    for (ReadCase const& c : cases)
        EXPECT_DOUBLE_EQ(c.expected, StrToDouble(c.text)) << c.text;
    // -0.0 compares equal to 0.0, so the sign has to be checked separately.
    double minusZero = StrToDouble("-");
    EXPECT_EQ(0.0, minusZero);
    EXPECT_TRUE(std::signbit(minusZero));
}

TEST(Literals, StrEToDoubleReadsExponentForms)
{
    // Unlike StrToDouble, this reader takes the whole text or nothing: "12" has no exponent and
    // "1.5E3.2" has a tail, so both give 0.
    ReadCase const cases[] = {
        {"1.5E-3", 0.0015}, {"2e+3", 2000},   {"-4E2", -400}, {"1E-", 0},      {"E5", 0},
        {"5E", 0},          {"1.5E3.2", 0},   {"1.5E+3", 1500}, {" 2E2 ", 200}, {"12", 0},
        {"", 0},            {"1E5E3", 0},     {"+1E2", 0},    {".E5", 0},      {"2.5e1", 25},
    };
    for (ReadCase const& c : cases)
        EXPECT_DOUBLE_EQ(c.expected, StrEToDouble(c.text)) << c.text;
}

TEST(Literals, StrEToDoubleRange)
{
    // Twenty exponent digits exceed even a 64-bit integer. The exponent must saturate, since a
    // wrapped value could turn infinity into 0 or the reverse.
    EXPECT_EQ(HUGE_VAL, StrEToDouble("1E400"));
    EXPECT_EQ(-HUGE_VAL, StrEToDouble("-1E99999999999999999999"));
    EXPECT_EQ(0.0, StrEToDouble("1E-99999999999999999999"));
    // Zero stays zero whatever the exponent (not 0 times infinity).
    EXPECT_EQ(0.0, StrEToDouble("0E400"));
    EXPECT_EQ(0.0, StrEToDouble("0.000E99999999999"));
}

// Mantissas beyond a double on their own (inf times 0 gave NaN, and a
// mantissa that underflowed gave 0 whatever its exponent).
TEST(Literals, StrEToDoubleScalesHugeAndTinyMantissas)
{
    // The mantissa is 10^400, past the largest double of about 1.8e308, yet 10^400 * 10^-400 is 1.
    // Mantissa and exponent must be combined before either is turned into a double.
    std::string zeros(400, '0');
    EXPECT_DOUBLE_EQ(1.0, StrEToDouble(("1" + zeros + "E-400").c_str()));
    EXPECT_DOUBLE_EQ(-1e10, StrEToDouble(("-" + std::string(400, '9') + "E-390").c_str()));
    EXPECT_DOUBLE_EQ(2.5, StrEToDouble(("25" + zeros + ".5E-401").c_str()));
    EXPECT_DOUBLE_EQ(1.0, StrEToDouble(("0." + std::string(399, '0') + "1E400").c_str()));
    // The 3 stands at the 400th decimal place: 3e-400 * 1e395 = 3e-5.
    EXPECT_DOUBLE_EQ(3e-5, StrEToDouble(("." + std::string(399, '0') + "3E395").c_str()));
    EXPECT_EQ(HUGE_VAL, StrEToDouble(("1" + zeros + "E5").c_str()));
    EXPECT_EQ(0.0, StrEToDouble(("0." + zeros + "1E-5").c_str()));
}

// Powers of ten are correctly rounded on every build, so exponent texts read
// back to the same bits natively and under Wine (mantissas that scale exactly).
TEST(Literals, StrEToDoubleIsExactForWholeMantissas)
{
    // Compared with EXPECT_EQ, as EXPECT_DOUBLE_EQ would let an error of up to 4 units in the last
    // place through. 1E22 is the largest power of ten a double holds exactly, 1E23 is already
    // rounded, and 2E-310 is subnormal.
    struct { char const* text; double expected; } const cases[] = {
        {"2E-3", 0.002}, {"4E-7", 4e-7}, {"-8E-9", -8e-9}, {"1E22", 1e22}, {"1E-300", 1e-300},
        {"0.5E-3", 5e-4}, {"1E23", 1e23}, {"2E-310", 2e-310},
    };
    for (auto const& c : cases)
        EXPECT_EQ(c.expected, StrEToDouble(c.text)) << c.text;
}

// Long texts are read whole: no digit is dropped and nothing is overrun.
TEST(Literals, LongTextsReadWhole)
{
    std::string zeros(300, '0');
    std::string small = "0." + zeros + "1E301";
    EXPECT_TRUE(isexponentstr(small.c_str()));
    EXPECT_NEAR(1.0, StrEToDouble(small.c_str()), 1e-12);

    std::string big = "1" + std::string(150, '0') + "E-150";
    EXPECT_NEAR(1.0, StrEToDouble(big.c_str()), 1e-12);

    // The final 5 lies far below the precision of a double, so the value is -7 exactly as if it
    // were not there.
    std::string plain = std::string(200, ' ') + "-7." + std::string(200, '0') + "5" + std::string(200, ' ');
    EXPECT_DOUBLE_EQ(-7.0, StrToDouble(plain.c_str()));

    std::string longInt = "1" + std::string(400, '0');
    EXPECT_TRUE(isdoublestr(longInt.c_str()));
    EXPECT_EQ(HUGE_VAL, StrToDouble(longInt.c_str()));

    // The length of the exponent says nothing about its size: 150 zeros and a 2 still mean 10^2.
    std::string exponent = "1E" + std::string(150, '0') + "2";
    EXPECT_DOUBLE_EQ(100.0, StrEToDouble(exponent.c_str()));

    std::string part = "1." + std::string(200, '5');
    std::string complex = "(" + part + ";-" + part + "E1i)";
    EXPECT_TRUE(iscomplexstr(complex.c_str()));
    std::string measure = part + "E2_km";
    EXPECT_TRUE(ismeasurestr(measure.c_str()));
    // The stray x comes after 202 valid characters, so the check has to reach the end of the
    // number.
    std::string badMeasure = part + "x_km";
    EXPECT_FALSE(ismeasurestr(badMeasure.c_str()));
}

}  // namespace
