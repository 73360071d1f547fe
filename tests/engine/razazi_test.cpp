// The reader of value texts, the symbolic mixing, and the round trip of
// every kind through its text form.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/razazi.h"
#include "tests/engine/support/atom_show.h"

using atomtest::read;

namespace {

// A row gives the kind, the display format, the valid flag (1) and the text written at precision
// 6. Shorthand must come out in its normal form: "(1;2)" as "(1,2i)", "_km" as "1_km", and "(3,0)"
// as the real 3, since its imaginary part is zero. A text that fits no kind is still a valid
// value, an expression that keeps its text, so "12e" or "[[1,2][3,4]]" is not lost.
TEST(Str2Atom, KindsAndFormats)
{
    struct {
        char const* text;
        int type;
        unsigned char format;
        char const* written;
    } const rows[] = {
        {"15", aDouble, aifDec, "15"},
        {"-2.5", aDouble, aifDec, "-2.5"},
        {"-", aDouble, aifDec, "0."},
        {".", aDouble, aifDec, "0."},
        {"1.5e-3", aDouble, aifExp, "1.5E-3"},
        {"2E3", aDouble, aifExp, "2E3"},
        {"#hff", aInteger, aifHex, "#hFF"},
        {"#HFFFFFFFF", aInteger, aifHex, "#hFFFFFFFF"},
        {"#b101", aInteger, aifBin, "#b101"},
        {"#o17", aInteger, aifOct, "#o17"},
        {"(1,2)", aComplex, aifDec, "(1,2i)"},
        {"(1;2)", aComplex, aifDec, "(1,2i)"},
        {"(1,2i)", aComplex, aifDec, "(1,2i)"},
        {"(3,0)", aDouble, aifDec, "3"},
        {"\"a b\"", aString, aifDec, "\"a b\""},
        {"'x + 1'", aExpression, aifDec, "x + 1"},
        {"abc", aSymbol, aifDec, "abc"},
        {"True", aSymbol, aifDec, "True"},
        {"", aSymbol, aifDec, ""},
        {"[1 2 3]", aVector, aifDec, "[1 2 3]"},
        {"[1,2,3]", aVector, aifDec, "[1 2 3]"},
        {"5_km", aMeasure, aifDec, "5_km"},
        {"_km", aMeasure, aifDec, "1_km"},
        {"1.5E3_m", aMeasure, aifDec, "1.5E3_m"},
        {"#h", aExpression, aifDec, "#h"},
        {"#hxyz", aExpression, aifDec, "#hxyz"},
        {"E5", aExpression, aifDec, "E5"},
        {"12e", aExpression, aifDec, "12e"},
        {"[[1,2][3,4]]", aExpression, aifDec, "[[1,2][3,4]]"},
        {"5_", aExpression, aifDec, "5_"},
        {"x+1", aExpression, aifDec, "x+1"},
        {"two words", aExpression, aifDec, "two words"},
        {" 5", aExpression, aifDec, " 5"},
        {"[x y]", aExpression, aifDec, "[x y]"},  // no readable cell: no vector
        {"[]", aExpression, aifDec, "[]"},
    };
    for (auto const& r : rows) {
        atom const a = str2atom(r.text);
        EXPECT_EQ(a.type(), r.type) << r.text;
        EXPECT_EQ(a.format(), r.format) << r.text;
        EXPECT_EQ(a.valid(), 1) << r.text;
        EXPECT_STREQ(a.getstring(6), r.written) << r.text;
    }
    // The rows compare texts, so the numbers behind the based forms are checked here: #hff is
    // 15*16+15 = 255, #b101 is 4+1 = 5, #o17 is 8+7 = 15. Eight F digits set all 32 bits, which as
    // an int is -1.
    EXPECT_EQ(static_cast<int>(str2atom("#hff")), 255);
    EXPECT_EQ(static_cast<int>(str2atom("#b101")), 5);
    EXPECT_EQ(static_cast<int>(str2atom("#o17")), 15);
    EXPECT_EQ(static_cast<int>(str2atom("#hFFFFFFFF")), -1);
}

// The comparison is exact, without a tolerance. -1.797693134862316E308 lies more than half a step
// beyond the largest double, so its nearest double is minus infinity. The form of str2atom that
// returns the value hands such infinities on; the form that returns a bool refuses them, as tested
// further down.
TEST(Str2Atom, RealsAreReadToTheNearestDouble)
{
    struct {
        char const* text;
        double value;
    } const rows[] = {
        {"0.1", 0.1},         {"2.675", 2.675},      {"-1.5e-3", -0.0015},
        {"1E300", 1e300},     {"5.", 5.0},           {".5", 0.5},
        {"-.25", -0.25},      {"1E400", HUGE_VAL},   {"1E-400", 0.0},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
        {"1E-1", 0.1},        {".E5", 0.0},          {"-1.797693134862316E308", -HUGE_VAL},
        {"2E-400", 0.0},
    };
    for (auto const& r : rows)
        EXPECT_EQ(static_cast<double>(str2atom(r.text)), r.value) << r.text;
    // 0.0 and -0.0 compare equal, so a row could not tell them apart. A lone minus must give the
    // negative zero, and the sign bit shows it.
    EXPECT_TRUE(std::signbit(static_cast<double>(str2atom("-"))));
}

// A null pointer differs from an empty text: null gives the value of kind aUnknown with no storage
// and valid 0, while "" reads as a valid symbol.
TEST(Str2Atom, NullTextGivesTheEmptyValue)
{
    atom const a = str2atom(nullptr);
    EXPECT_TRUE(a.isnull());
    EXPECT_EQ(a.type(), aUnknown);
    EXPECT_EQ(a.valid(), 0);
}

// These texts come close to another kind: a quote without its partner, a complex number without
// its second part, the digit 2 in a binary number, a pair without brackets. The text must be kept
// to the letter, stray quotes included.
TEST(Str2Atom, UnclassifiedTextIsAValidExpression)
{
    for (char const* t : {"x+1", "1,2", "'a", "a'", "\"a", "(1,)", "#b102", "\xB0", "x'y'"}) {
        atom const a = str2atom(t);
        EXPECT_EQ(a.type(), aExpression) << t;
        EXPECT_EQ(a.valid(), 1) << t;
        EXPECT_STREQ(a.text(), t);
    }
}

// The result flag and the kind are separate answers. "5_Q" and "x+1" both become expressions, but
// the first returns false, because it has the shape of a measured value with an unknown unit. A
// caller that must refuse bad units has to look at the flag. Units depend on case: 1E20_m reads
// and 1E20_M does not.
TEST(Str2Atom, MeasuredTextWithAnUnknownUnitDoesNotRead)
{
    struct {
        char const* text;
        bool reads;
        int type;
    } const rows[] = {
        {"1E20_M", false, aExpression},
        {"5_Q", false, aExpression},
        {"2_m*Q", false, aExpression},
        {"3_m^x", false, aExpression},
        {"1E20_m", true, aMeasure},
        {"_km", true, aMeasure},
        {"x+1", true, aExpression},
        {"7", true, aDouble},
    };
    for (auto const& r : rows) {
        atom a;
        EXPECT_EQ(str2atom(r.text, a), r.reads) << r.text;
        EXPECT_EQ(a.type(), r.type) << r.text;
        // The form without a flag must choose the same kind, though it cannot report that the text
        // did not read.
        EXPECT_EQ(str2atom(r.text).type(), r.type) << r.text;
        if (r.type == aExpression) {
            EXPECT_STREQ(a.text(), r.text);
        }
    }
}

// A number text beyond the largest double does not read (it would be an
// infinity); the largest double itself and a zero from underflow do.
TEST(Str2Atom, NumbersBeyondTheLargestDoubleDoNotRead)
{
    struct {
        char const* text;
        bool reads;
    } const rows[] = {
        {"1E400", false},
        {"-1.797693134862316E308", false},
        {"(1E400,1)", false},
        {"(1,-1E400)", false},
        {"[1 1E400]", false},
        {"1E400_m", false},
        {"1.7976931348623157E308", true},
        {"(-1.7976931348623157E308,1)", true},
        {"1E-400", true},
        {"[1 2]", true},
    };
    // One number out of range refuses the whole text, be it a part of a complex value, a cell of a
    // vector or the number before a unit. The values left in a are not looked at here.
    for (auto const& r : rows) {
        atom a;
        EXPECT_EQ(str2atom(r.text, a), r.reads) << r.text;
    }
}

// Length alone must not change the kind. 400 sevens are beyond the doubles and still give a real
// in this form of the call, and 300 F digits give -1 just as eight do.
TEST(Str2Atom, LongTexts)
{
    std::string digits(400, '7');
    EXPECT_EQ(str2atom(digits.c_str()).type(), aDouble);
    std::string hex = "#h" + std::string(300, 'F');
    EXPECT_EQ(static_cast<int>(str2atom(hex.c_str())), -1);
    std::string expr(20000, '+');
    EXPECT_EQ(str2atom(expr.c_str()).type(), aExpression);
    std::string vec = "[";
    for (int i = 0; i < 500; ++i)
        vec += i ? " 1.5" : "1.5";
    vec += "]";
    atom const v = str2atom(vec.c_str());
    // An assertion rather than an expectation, because the next line uses the vector that
    // asvector() gives for this kind.
    ASSERT_EQ(v.type(), aVector);
    EXPECT_EQ(v.asvector()->GetSize(), 500);
}

// Brackets keep the meaning of the joined text: an expression is bracketed on either side of the
// operator, a symbol or a nonnegative number is not, and a negative number is, so -3 times y is
// (-3)*y. The result is the empty value when neither side is symbolic, when one side is a string,
// vector, measured value, truth value, empty symbol or empty value, or when the operator is null.
TEST(Mix, TwoValues)
{
    struct {
        atom a, b;
        char const* op;
        char const* text;  // null: the empty value
    } const rows[] = {
        {read("'x+1'"), atom(2), "*", "(x+1)*2"},
        {read("'x+1'"), read("'y'"), "-", "(x+1)-(y)"},
        {read("'x+1'"), read("y"), "/", "(x+1)/y"},
        {read("x"), atom(2.5), "^", "x^2.5"},
        {read("x"), read("y"), "+", "x+y"},
        {read("x"), read("'y*2'"), "-", "x-(y*2)"},
        {atom(3), read("y"), "*", "3*y"},
        {atom(3.0), read("'y+1'"), "/", "3/(y+1)"},
        {atom(-3), read("y"), "*", "(-3)*y"},
        {read("x"), atom(INT_MIN), "+", "x+(-2147483648)"},
        {atom(1e-11), read("x"), "*", "1E-11*x"},
        {read("x"), read("\"s\""), "+", nullptr},
        {read("x"), read("[1 2]"), "+", nullptr},
        {read("'x'"), read("2_m"), "+", nullptr},
        {read("x"), atom(true), "+", nullptr},
        {atom(1), atom(2), "+", nullptr},
        {read("x"), read("y"), nullptr, nullptr},
        {read("x"), read(""), "+", nullptr},  // an empty symbol has no text
        {atom(), read("x"), "+", nullptr},
    };
    for (auto const& r : rows) {
        atom const m = mix_2_atoms_with_opr(r.a, r.b, r.op);
        if (!r.text) {
            EXPECT_TRUE(m.isnull()) << atomtest::describe(m);
            EXPECT_EQ(m.type(), aUnknown);
            continue;
        }
        EXPECT_EQ(m.type(), aExpression) << r.text;
        EXPECT_EQ(m.valid(), 1);
        EXPECT_STREQ(m.text(), r.text);
    }
}

// The brackets of the call are enough, so 'x+1' gives Sqrt(x+1) without a second pair. A number, a
// string, an empty symbol or a null name gives the empty value, and a symbol of 2000 letters must
// arrive uncut.
TEST(Mix, Function)
{
    EXPECT_STREQ(mix_1_atom_with_func(read("x"), "Sin").text(), "Sin(x)");
    EXPECT_STREQ(mix_1_atom_with_func(read("'x+1'"), "Sqrt").text(), "Sqrt(x+1)");
    EXPECT_EQ(mix_1_atom_with_func(read("'x+1'"), "Sqrt").type(), aExpression);
    EXPECT_TRUE(mix_1_atom_with_func(read("x"), nullptr).isnull());
    EXPECT_TRUE(mix_1_atom_with_func(atom(2), "Sin").isnull());
    EXPECT_TRUE(mix_1_atom_with_func(read("\"s\""), "Sin").isnull());
    EXPECT_TRUE(mix_1_atom_with_func(read(""), "Sin").isnull());
    std::string const big(2000, 'z');
    EXPECT_EQ(std::string(mix_1_atom_with_func(read(big.c_str()), "Cos").text()), "Cos(" + big + ")");
}

// Written as text and read back: an equal value (relatively close for reals
// written with fewer digits than they hold).
void expectRoundTrip(atom const& a, int precision, double tolerance = 0)
{
    std::string const t = a.getstring(precision);
    atom const b = str2atom(t.c_str());
    // With a tolerance the text must read as a real, and the difference is measured against the
    // size of the original: at 1e-6, a value of 1e300 may be off by 1e294. Without one, or for a
    // kind that is not numeric, the values must be equal by the == of atom.
    if (tolerance > 0 && a.isnumeric()) {
        double const x = static_cast<double>(a), y = static_cast<double>(b);
        EXPECT_EQ(b.type(), aDouble) << t;
        EXPECT_LE(std::fabs(x - y), tolerance * std::fabs(x)) << t;
        return;
    }
    EXPECT_TRUE(static_cast<bool>(a == b)) << t << " read back as " << atomtest::describe(b);
}

TEST(RoundTrip, Integers)
{
    for (int n : {0, 1, 42, -42, 255, -1, INT_MAX, INT_MIN}) {
        for (unsigned char f : {aifDec, aifHex, aifOct, aifBin}) {
            atom const a(n, f);
            expectRoundTrip(a, 6);
            atom const b = str2atom(a.getstring(6));
            // The prefix of a based text carries kind and format, so both survive. A decimal text
            // carries no mark of an integer and comes back as a real, which must still compare
            // equal to the integer it came from.
            if (f != aifDec) {
                EXPECT_EQ(b.type(), aInteger);
                EXPECT_EQ(b.format(), f);
            } else {
                EXPECT_EQ(b.type(), aDouble);
            }
        }
    }
}

TEST(RoundTrip, Reals)
{
    for (double x : {0.0, 2.5, -0.125, 1e300, -1e300, 123456.5, DBL_MAX, -DBL_MAX})
        expectRoundTrip(atom(x), 6);
    expectRoundTrip(atom(1e300, aifExp), 6);
    expectRoundTrip(atom(1e-300, aifExp), 6);
    // Precision 6 here has to keep six digits after the point: 1.79769E308 would be off by about
    // 1.7e-6 and fail, while 1.797693E308 is off by less than 1e-7. Both round downwards, so the
    // text does not pass the largest double.
    expectRoundTrip(atom(DBL_MAX, aifExp), 6, 1e-6);
    expectRoundTrip(atom(-DBL_MAX, aifExp), 6, 1e-6);
    expectRoundTrip(atom(DBL_MIN, aifExp), 15, 1e-14);
    expectRoundTrip(atom(1.0 / 3, aifFixed), 12, 1e-11);
    expectRoundTrip(atom(2.0 / 3), 15, 1e-14);
    EXPECT_EQ(str2atom(atom(1e300, aifExp).getstring(6)).format(), aifExp);
}

// An expression is written without its quotes, and its kind survives because unquoted text such as
// x+1 or x y also reads as an expression. Of a string with inner quotes, the outer pair alone may
// be taken off.
TEST(RoundTrip, OtherKinds)
{
    char const* const texts[] = {
        "(1.5,-2i)", "(-0.5,3E2i)", "[1 (1,2i) -3]", "12.5_km/h", "-1.5E3_m", "2_kg*m/s^2",
        "\"abc\"", "\"with \"inner\" quotes\"", "\"\"", "'x+1'", "Pi", "", "'x y'",
    };
    for (char const* t : texts) {
        atom const a = str2atom(t);
        expectRoundTrip(a, 6);
        EXPECT_EQ(str2atom(a.getstring(6)).type(), a.type()) << t;
    }
    atom const m = str2atom("-1.5E3_m");
    EXPECT_STREQ(str2atom(m.getstring(6)).getstring(6), "-1.5E3_m");
}

// Texts of every sort: reading never fails, and writing what was read and
// reading that again gives the same text.
TEST(RoundTrip, TextFormIsStable)
{
    char const pieces[][8] = {"1", "-", ".", "E", "e", "#h", "#o", "#b", "F", "(", ")", ",", ";",
                              "i", "[", "]", " ", "_", "m", "km", "\"", "'", "x", "2", "+", "/",
                              "^", "\xB0", "s", "0", "*"};
    // The fixed seed gives the same texts on each run, so a failure can be repeated. The unsigned
    // arithmetic wraps around by definition, and the upper bits are taken because the low bits of
    // such a generator repeat after a short period.
    unsigned seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    int const count = sizeof pieces / sizeof pieces[0];
    for (int i = 0; i < 3000; ++i) {
        std::string t;
        // From 0 to 7 pieces; with none the text is empty, which must read as a valid symbol.
        int const n = static_cast<int>(next() % 8);
        for (int k = 0; k < n; ++k)
            t += pieces[next() % count];
        atom const a = str2atom(t.c_str());
        ASSERT_EQ(a.valid(), 1) << t;
        ASSERT_FALSE(a.isnull()) << t;
        // The first text may still differ from the second, as reading can settle on another kind.
        // From the second text on, reading and writing must change nothing.
        std::string const once = a.getstring(6);
        std::string const twice = str2atom(once.c_str()).getstring(6);
        atom const b = str2atom(twice.c_str());
        EXPECT_EQ(std::string(b.getstring(6)), twice) << t;
    }
}

}  // namespace
