// Evaluation on the stack: the frame (argument order, errors, restoring),
// angle measures, whole-stack functions, finance, corner cases and the
// precision check.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/atomstack.h"
#include "engine/razazi.h"
#include "tests/engine/support/stack_values.h"

using namespace stacktest;

namespace {

// Exercises atomstack::eval: values are pushed, one function is evaluated, and the top value, the
// error code and text, and what is left on the stack are compared. Many tests go through run,
// which clears the stack, pushes the arguments and returns either the result at 10 digits or the
// failure as text, so a table can hold both in one column. The angle measure and display format
// outlive the clear, which is why tests in degrees set the measure once and take a second stack,
// rad, for values in radians. contents lists the stack deepest value first.
double const pi = 3.141592653589793;

// Evaluates f on the given values and gives the top value's text at 10
// digits, or "fail <code> <text>".
std::string run(atomstack& s, TStackFunc f, std::vector<atom> const& args)
{
    // Starts from an empty stack, so the count after the call tells whether a refusal left exactly
    // these arguments in place. Without it the whole-stack functions would also take the values of
    // the call before.
    s.clear();
    pushall(s, args);
    if (!s.eval(f))
        return "fail " + std::to_string(s.errorcode()) + " " + s.errmsg();
    return s.peek(0).getstring(10);
}

double top(atomstack const& s) { return static_cast<double>(s.peek(0)); }

}  // namespace

TEST(StackEval, FirstPushedValueIsTheLeftOperand)
{
    // With 5 pushed before 2 the results are 5 - 2, 5 / 2 and 5 ^ 2; the reversed order would give
    // -3, 0.4 and 32.
    atomstack s(16);
    EXPECT_EQ("3", run(s, sfSub, {R(5), R(2)}));
    EXPECT_EQ("2.5", run(s, sfDivide, {R(5), R(2)}));
    EXPECT_EQ("25", run(s, sfPow, {R(5), R(2)}));
    EXPECT_EQ(1, s.count());
}

TEST(StackEval, DivisionByZeroLeavesTheArguments)
{
    atomstack s(16);
    s.push(R(1));
    s.push(R(0));
    EXPECT_FALSE(s.eval(sfDivide));
    EXPECT_EQ(seDivisionByZero, s.errorcode());
    EXPECT_STREQ("(/): Division by zero!", s.errmsg());
    EXPECT_EQ((std::vector<std::string>{"D/1/1 1", "D/1/1 0."}), contents(s));
}

TEST(StackEval, SuccessClearsAPreviousError)
{
    atomstack s(16);
    s.drop(0);
    s.push(R(1));
    s.push(R(2));
    EXPECT_TRUE(s.eval(sfAdd));
    EXPECT_EQ(seOk, s.errorcode());
    EXPECT_STREQ("", s.errmsg());
}

TEST(StackEval, NotEnoughArgumentsLeavesTheStack)
{
    atomstack s(16);
    s.push(R(1));
    EXPECT_FALSE(s.eval(sfAdd));
    EXPECT_EQ(seTooFewArgs, s.errorcode());
    EXPECT_STREQ("(+): Not enough arguments on stack!", s.errmsg());
    EXPECT_EQ(1, s.count());
    // The argument count is checked before the lack of an evaluation: Deriv fails here for want of
    // a second value, and with two values, further down, because it has no evaluation.
    EXPECT_FALSE(s.eval(sfDeriv));
    EXPECT_STREQ("(Deriv): Not enough arguments on stack!", s.errmsg());
}

TEST(StackEval, UnknownFunctionCode)
{
    atomstack s(16);
    s.push(R(1));
    // These are the gaps in the catalogue, 47, 48 and 77, and numbers outside its range of 1 to
    // 109. Without a row there is no name to show, so the message carries STACK.
    for (int f : {0, 47, 48, 77, 110, -5}) {
        EXPECT_FALSE(s.eval(static_cast<TStackFunc>(f)));
        EXPECT_EQ(seUnknownFunction, s.errorcode());
        EXPECT_STREQ("(STACK): Unknown stack function!", s.errmsg());
    }
    EXPECT_EQ(1, s.count());
}

// A function over the whole stack has no fixed argument count, so an empty stack gives its own
// code instead of the one for too few arguments.
TEST(StackEval, WholeStackFunctionOnEmptyStack)
{
    atomstack s(16);
    EXPECT_FALSE(s.eval(sfSum));
    EXPECT_EQ(seEmptyStack, s.errorcode());
    EXPECT_STREQ("(Sum): Empty stack!", s.errmsg());
}

TEST(StackEval, SymbolicFunctionsHaveNoEvaluation)
{
    atomstack s(16);
    s.push(Y("x"));
    s.push(Y("y"));
    EXPECT_FALSE(s.eval(sfDeriv));
    EXPECT_EQ(seUnknownFunction, s.errorcode());
    EXPECT_STREQ("(Deriv): Unknown stack function!", s.errmsg());
    EXPECT_EQ(2, s.count());
}

TEST(StackEval, EmptyArgumentIsRemovedAndTheOthersStay)
{
    // This refusal does not restore the stack fully: the empty value is dropped, and 1 and 2 stay
    // in their order. The display format is set to show that the values put back are not restamped
    // with it.
    atomstack s(16);
    s.push(R(1));
    s.push(atom());
    s.push(R(2));
    s.set_displayformat(aifExp);
    EXPECT_FALSE(s.eval(sfAdd));
    EXPECT_EQ(seNullArgument, s.errorcode());
    EXPECT_STREQ("(+): NULL stack argument!", s.errmsg());
    EXPECT_EQ((std::vector<std::string>{"D/1/1 1", "D/1/1 2"}), contents(s));
}

// A real result takes the stack's exponent format, while an integer result stays in the base of
// its arguments: 10 | 5 = 15 is shown as #hF.
TEST(StackEval, ResultTakesTheDisplayFormatOfItsKind)
{
    atomstack s(16);
    s.set_displayformat(aifExp);
    EXPECT_EQ("3E0", run(s, sfAdd, {R(1), R(2)}));
    EXPECT_EQ(aifExp, s.peek(0).format());
    EXPECT_EQ("#hF", run(s, sfOr, {I(10, aifHex), I(5, aifHex)}));
    EXPECT_EQ(aifHex, s.peek(0).format());
}

TEST(StackEval, ArgumentsComeBackWithNameKindAndFormat)
{
    atomstack s(16);
    s.push(Named(I(255, aifHex), "h"));
    s.push(Named(S("text"), "t"));
    s.set_displayformat(aifFixed);
    std::vector<std::string> const before = contents(s);
    EXPECT_FALSE(s.eval(sfMul));
    EXPECT_EQ(before, contents(s));
}

// The four divisions give code 4 for every empty quotient, a zero divisor
// or operands that are no numbers; the words tell the two apart.
TEST(StackEval, DivisionsGiveCodeFourForAnEmptyQuotient)
{
    // A zero divisor counts in whatever kind it comes: integer 0, complex 0 or 0 m. A number
    // divided by a vector has code 9 of its own, and Div and Mod give 11 for operands of a wrong
    // kind, so code 4 is not the only sign of a failed division.
    atomstack s(16);
    EXPECT_EQ("fail 4 (/): Division by zero!", run(s, sfDivide, {R(1), I(0)}));
    EXPECT_EQ("fail 4 (/): Division by zero!", run(s, sfDivide, {V({1, 2}), R(0)}));
    EXPECT_EQ("fail 4 (/): Division by zero!", run(s, sfDivide, {R(2), M(0, "m")}));
    EXPECT_EQ("fail 4 (/): A string cannot be divided by a number!", run(s, sfDivide, {S("a"), R(2)}));
    EXPECT_EQ("fail 9 (/): A number cannot be divided by a vector!", run(s, sfDivide, {R(1), V({1, 2})}));
    EXPECT_EQ("fail 4 (1/): Division by zero!", run(s, sfInverse, {C(0, 0)}));
    EXPECT_EQ("fail 4 (1/): The inverse takes no string!", run(s, sfInverse, {S("a")}));
    EXPECT_EQ("fail 4 (%T): Division by zero!", run(s, sfPercentT, {R(0), R(3)}));
    EXPECT_EQ("fail 4 (%T): %T does not take a number and a string!", run(s, sfPercentT, {R(3), S("a")}));
    EXPECT_EQ("fail 4 (%CH): %CH does not take a symbol and a number!", run(s, sfPercentCH, {Y("x"), R(3)}));
    EXPECT_EQ("fail 4 (%CH): Division by zero!", run(s, sfPercentCH, {R(0), R(3)}));
    EXPECT_EQ("fail 4 (Div): Division by zero!", run(s, sfIntDiv, {I(7), I(0)}));
    EXPECT_EQ("fail 11 (Div): Div does not take a based integer and a string!", run(s, sfIntDiv, {I(7), S("a")}));
    EXPECT_EQ("fail 11 (Mod): Mod does not take a based integer and a vector!", run(s, sfMod, {I(7), V({1, 2})}));
}

TEST(StackEval, IntegerDivisionRefusesAFractionalDivisorInWords)
{
    // Div and Mod cut the divisor to a whole number. 0.5, 0.4 and -0.999 become 0 without being 0,
    // which gives code 18, while a true 0, -0.0 and NaN give 4. The 2.5 is cut to 2, so 7 / 2
    // gives 3.
    atomstack s(16);
    struct {
        TStackFunc f;
        atom divisor;
        char const* text;
    } const rows[] = {
        {sfIntDiv, R(0.5), "fail 18 (Div): Divisor cut to a whole number is 0!"},
        {sfMod, R(0.4), "fail 18 (Mod): Divisor cut to a whole number is 0!"},
        {sfIntDiv, R(-0.999), "fail 18 (Div): Divisor cut to a whole number is 0!"},
        {sfMod, R(1e-300), "fail 18 (Mod): Divisor cut to a whole number is 0!"},
        {sfIntDiv, R(0), "fail 4 (Div): Division by zero!"},
        {sfMod, R(-0.0), "fail 4 (Mod): Division by zero!"},
        {sfMod, I(0), "fail 4 (Mod): Division by zero!"},
        {sfIntDiv, R(std::nan("")), "fail 4 (Div): Division by zero!"},
        {sfIntDiv, R(2.5), "3"},
        {sfMod, R(-1), "0"},
    };
    for (auto const& r : rows)
        EXPECT_EQ(r.text, run(s, r.f, {I(7), r.divisor})) << r.f << " " << static_cast<double>(r.divisor);
}

// The quotient is cut toward zero and the remainder takes the sign of the dividend: -7 = -3 * 2 -
// 1. A hexadecimal divisor makes the quotient hexadecimal.
TEST(StackEval, IntegerDivisionAndRemainderTruncate)
{
    atomstack s(16);
    EXPECT_EQ("-3", run(s, sfIntDiv, {I(-7), I(2)}));
    EXPECT_EQ("-1", run(s, sfMod, {I(-7), I(2)}));
    EXPECT_EQ("#h3", run(s, sfIntDiv, {I(7), I(2, aifHex)}));
}

TEST(StackEval, SumAndAverage)
{
    atomstack s(16);
    EXPECT_EQ("6", run(s, sfSum, {I(1), I(2), I(3)}));
    EXPECT_EQ(aDouble, s.peek(0).type());  // the sum starts from the real 0
    EXPECT_EQ(1, s.count());
    EXPECT_EQ("3", run(s, sfAvg, {R(2), R(4)}));
    EXPECT_EQ("(4,6i)", run(s, sfSum, {C(1, 2), C(3, 4)}));
    // Levels are counted from the top, which is level 1, while the deepest value of a wrong kind
    // is the one reported: with two vectors the message names level 2.
    EXPECT_EQ("fail 8 (Sum): Sum takes numbers: level 2 is a vector!", run(s, sfSum, {V({1, 2}), V({3, 4})}));
    EXPECT_EQ(2, s.count());
    EXPECT_EQ("fail 8 (Avg): Avg takes numbers: level 1 is a string!", run(s, sfAvg, {R(1), S("a")}));
    EXPECT_EQ(2, s.count());
    // in exponent form where an argument is, as the sum of two is
    for (TStackFunc f : {sfSum, sfAvg}) {
        run(s, f, {I(1), R(2, aifExp), R(3)});
        EXPECT_EQ(aifExp, s.peek(0).format()) << f;
        run(s, f, {I(1), R(2), R(3)});
        EXPECT_EQ(aifDec, s.peek(0).format()) << f;
    }
}

TEST(StackEval, MaxAndMin)
{
    atomstack s(16);
    EXPECT_EQ("7", run(s, sfMax, {R(3), R(7), R(7)}));
    EXPECT_EQ(1, s.count());
    EXPECT_EQ("1", run(s, sfMin, {R(3), R(1), R(2)}));
    EXPECT_EQ("-2", run(s, sfMin, {I(4), R(-2), I(9)}));
    // Ties keep the deeper value: its name shows which one.
    s.clear();
    s.push(Named(R(7), "first"));
    s.push(Named(R(7), "second"));
    ASSERT_TRUE(s.eval(sfMax));
    EXPECT_STREQ("first", s.peek(0).name());
    EXPECT_EQ("fail 8 (Max): Max takes one kind: level 2 is a based integer, level 1 a string!",
              run(s, sfMax, {I(1), S("a")}));
    EXPECT_EQ((std::vector<std::string>{"I/1/1 1", "S/1/1 \"a\""}), contents(s));
    EXPECT_EQ("\"b\"", run(s, sfMax, {S("a"), S("b")}));
}

// Measured values of one dimension by their values in the SI base units,
// each kept in its own unit; complex numbers off the real line by modulus.
TEST(StackEval, MaxAndMinOfMeasuredValuesAndComplexNumbers)
{
    atomstack s(16);
    // The literal is written in two pieces because a hex escape takes in as many hex digits as
    // follow, and C would be read as one.
    atom const celsius = M(10, "\xB0" "C");
    // In base units 3000 ft is 914.4 m and so less than 999 m, and 2 h is 7200 s, between 7000 and
    // 7201. 10 degrees Celsius and 50 degrees Fahrenheit are both 283.15 K, a tie that keeps the
    // deeper value, while 49 degrees Fahrenheit is less. The moduli of 3+4i, 6i and -5+1i are 5, 6
    // and about 5.1, so 6i is the largest.
    struct {
        TStackFunc f;
        std::vector<atom> args;
        char const* text;
    } const rows[] = {
        {sfMin, {M(1, "m"), M(50, "cm")}, "50_cm"},
        {sfMax, {M(1, "m"), M(50, "cm")}, "1_m"},
        {sfMax, {M(1, "km"), M(999, "m"), M(3000, "ft")}, "1_km"},
        {sfMin, {M(1, "km"), M(999, "m"), M(3000, "ft")}, "3000_ft"},
        {sfMax, {celsius, M(283.16, "K")}, "283.16_K"},
        {sfMin, {celsius, M(283.16, "K"), M(50, "\xB0" "F")}, "10_\xB0" "C"},  // a tie at 283.15 K
        {sfMin, {celsius, M(283.16, "K"), M(49, "\xB0" "F")}, "49_\xB0" "F"},
        {sfMax, {M(1, "N"), M(1, "kg*m/s^2")}, "1_N"},                           // a tie keeps the deeper
        {sfMax, {M(2, "h"), M(7000, "s")}, "2_h"},
        {sfMax, {M(2, "h"), M(7201, "s")}, "7201_s"},
        {sfMax, {C(3, 4), C(0, 6), C(-5, 1)}, "(0.,6i)"},
        {sfMin, {C(3, 4), C(0, 6), C(-1, 1)}, "(-1,1i)"},
    };
    for (auto const& r : rows)
        EXPECT_EQ(r.text, run(s, r.f, r.args)) << r.text;
}

TEST(StackEval, DegreesConvertTrigonometricArgumentsAndInverseResults)
{
    atomstack s(16);
    s.set_anglemeasure(amDeg);
    // Each angle lies in the range that its inverse function returns, so the inverse leads back to
    // the same number of degrees; 150 for sfSin would come back as 30.
    struct {
        TStackFunc direct, inverse;
        double degrees;
    } const pairs[] = {
        {sfSin, sfASin, 30},
        {sfCos, sfACos, 60},
        {sfTan, sfATan, 45},
        {sfCtg, sfACtg, 45},
        {sfSec, sfASec, 60},
        {sfCsc, sfACsc, 30},
    };
    for (auto const& p : pairs) {
        SCOPED_TRACE(std::to_string(p.direct));
        atomstack rad(4);
        rad.push(R(p.degrees * pi / 180));
        ASSERT_TRUE(rad.eval(p.direct));
        double const expected = top(rad);  // the same function in radians

        s.clear();
        s.push(R(p.degrees));
        ASSERT_TRUE(s.eval(p.direct));
        EXPECT_NEAR(expected, top(s), 1e-12);
        ASSERT_TRUE(s.eval(p.inverse));
        EXPECT_NEAR(p.degrees, top(s), 1e-9);
    }
    EXPECT_EQ("0.5", run(s, sfSin, {R(30)}));
    EXPECT_EQ("30", run(s, sfASin, {R(0.5)}));
    // Whole turns go before the conversion: 1E10 and 1E18 degrees are 280.
    EXPECT_EQ("-0.984807753", run(s, sfSin, {R(1e10)}));
    EXPECT_EQ("-0.984807753", run(s, sfSin, {R(1e18)}));
    EXPECT_EQ("0.1736481777", run(s, sfCos, {R(-1e10)}));
    EXPECT_EQ("-5.6712818196", run(s, sfTan, {R(1e10)}));
}

TEST(StackEval, RadiansLeaveAnglesAlone)
{
    // No measure is set here, so this also fixes radians as the default of a new stack.
    atomstack s(16);
    s.push(R(30));
    ASSERT_TRUE(s.eval(sfSin));
    EXPECT_DOUBLE_EQ(std::sin(30.0), top(s));
    s.clear();
    s.push(R(0.5));
    ASSERT_TRUE(s.eval(sfASin));
    EXPECT_DOUBLE_EQ(std::asin(0.5), top(s));
}

// Typed values between 2^53 and 2^60 and beyond, in radians.
TEST(StackEval, LargeArgumentsReduceExactly)
{
    // Near 1E18 neighbouring doubles are 128 apart, many turns of the circle, so the results
    // depend on reducing by a pi of far more digits than a double has. The values are typed, and
    // the kind is checked first, because these whole numbers must arrive as reals.
    struct {
        char const* typed;
        TStackFunc f;
        char const* want;
    } const rows[] = {
        {"1E18", sfSin, "-0.9929693207"},
        {"-1E18", sfSin, "0.9929693207"},
        {"5E17", sfCos, "0.7477873997"},
        {"3E17", sfSin, "-0.9926298198"},
        {"1E18", sfTan, "-8.3885496806"},
        {"1E22", sfSin, "-0.8522008498"},
    };
    atomstack s(16);
    for (auto const& r : rows) {
        atom x = str2atom(r.typed);
        ASSERT_EQ(aDouble, x.type()) << r.typed;
        EXPECT_EQ(r.want, run(s, r.f, {x})) << r.typed;
    }
    // The real part of a complex argument needs the same reduction. The imaginary part of the
    // cosine is -sin(1E18) * sinh(-1.5) = -(-0.99297 * -2.12928) = -2.1143.
    EXPECT_EQ("(0.278459408,-2.1143091742i)", run(s, sfCos, {C(1e18, -1.5)}));
    EXPECT_EQ("(-0.1998018963,-1.6365698979i)", run(s, sfExp, {C(0.5, 3e17)}));
}

TEST(StackEval, SymbolsPassTheAngleConversion)
{
    // A symbol or an expression has no number to multiply by pi / 180, so in both measures the
    // text has to come out without a conversion factor.
    for (TStackAngleMeasure m : {amRad, amDeg}) {
        atomstack s(16);
        s.set_anglemeasure(m);
        EXPECT_EQ("Sin(x)", run(s, sfSin, {Y("x")}));
        EXPECT_EQ(aExpression, s.peek(0).type());
        EXPECT_EQ("ASin(x+1)", run(s, sfASin, {E("x+1")}));
    }
}

// Both parts of a complex angle are in degrees; quarter turns of the real
// part come off exactly.
TEST(StackEval, DegreesTakeComplexArguments)
{
    atomstack s(16), rad(16);
    s.set_anglemeasure(amDeg);
    struct {
        TStackFunc f;
        double re, im;
    } const rows[] = {
        {sfSin, 30, 1},
        {sfCos, -45, 30},
        {sfTan, 123.4, -56.7},
        {sfCtg, 1e10, 5},
        {sfSec, 60, 2},
        {sfCsc, 10, -3},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(std::to_string(r.f));
        // Only the first eight characters have to agree: 1e10 degrees are about 1.7e8 radians,
        // where neighbouring doubles are 3e-8 apart, so the stack in radians cannot give many more
        // digits than that.
        EXPECT_EQ(run(rad, r.f, {C(r.re * pi / 180, r.im * pi / 180)}).substr(0, 8),
                  run(s, r.f, {C(r.re, r.im)}).substr(0, 8));
        EXPECT_EQ(aComplex, s.peek(0).type());
    }
    // sin((180 + 1i) degrees) = -i sinh(pi/180): no real part left over.
    EXPECT_EQ("(0.,-0.0174541786i)", run(s, sfSin, {C(180, 1)}));
    // After a full turn the cosine is cosh(pi / 180) and the imaginary part is exactly 0, so the
    // stack holds a real and no complex number.
    EXPECT_EQ("1.0001523126", run(s, sfCos, {C(360, 1)}));
    EXPECT_EQ(aDouble, s.peek(0).type());
}

// In degrees: exact values at whole multiples of 90, the poles refused
// with the angle back in place; in radians, the same angles as before.
TEST(StackEval, QuarterTurnsInDegrees)
{
    // Large angles are chosen by their remainder: 1e10 leaves 280 after whole turns, so 1e10 + 80
    // is a full turn with cosine 1, and 1e10 + 170 is 90 degrees past one, a pole of the tangent.
    struct {
        TStackFunc f;
        double degrees;
        char const* want;
    } const rows[] = {
        {sfSin, 0, "0."},
        {sfSin, 90, "1"},
        {sfSin, 180, "0."},
        {sfSin, 270, "-1"},
        {sfSin, 360, "0."},
        {sfSin, -90, "-1"},
        {sfSin, -180, "0."},
        {sfSin, 450, "1"},
        {sfSin, 1.5e300, "0."},
        {sfCos, 0, "1"},
        {sfCos, 90, "0."},
        {sfCos, 180, "-1"},
        {sfCos, 270, "0."},
        {sfCos, -360, "1"},
        {sfCos, 1e10 + 80, "1"},
        {sfTan, 0, "0."},
        {sfTan, 45, "1"},
        {sfTan, 135, "-1"},
        {sfTan, 180, "0."},
        {sfTan, -45, "-1"},
        {sfCtg, 90, "0."},
        {sfCtg, 45, "1"},
        {sfCtg, 270, "0."},
        {sfSec, 0, "1"},
        {sfSec, 180, "-1"},
        {sfCsc, 90, "1"},
        {sfCsc, 270, "-1"},
        {sfTan, 90, "fail 16 (Tan): Undefined result!"},
        {sfTan, -90, "fail 16 (Tan): Undefined result!"},
        {sfTan, 270, "fail 16 (Tan): Undefined result!"},
        {sfTan, 1e10 + 170, "fail 16 (Tan): Undefined result!"},
        {sfSec, 90, "fail 16 (Sec): Undefined result!"},
        {sfSec, -270, "fail 16 (Sec): Undefined result!"},
        {sfCtg, 0, "fail 16 (Ctg): Undefined result!"},
        {sfCtg, 180, "fail 16 (Ctg): Undefined result!"},
        {sfCsc, 0, "fail 16 (Csc): Undefined result!"},
        {sfCsc, -180, "fail 16 (Csc): Undefined result!"},
        {sfCsc, 720, "fail 16 (Csc): Undefined result!"},
    };
    atomstack s(16), rad(16);
    s.set_anglemeasure(amDeg);
    for (auto const& r : rows) {
        SCOPED_TRACE(std::to_string(r.f) + " " + std::to_string(r.degrees));
        EXPECT_EQ(r.want, run(s, r.f, {R(r.degrees)}));
        // Expected texts that begin with f are failures; for these the refused angle must be back
        // on the stack. For the others the 10-digit text could hide a small error, so the double
        // itself is compared, without its sign because the text has already shown it.
        if (r.want[0] == 'f') {
            ASSERT_EQ(1, s.count());
            EXPECT_EQ(r.degrees, top(s));
        } else {
            EXPECT_EQ(std::fabs(std::atof(r.want)), std::fabs(top(s)));  // exactly
        }
    }
    // The same calls in radians give the functions of those radians.
    EXPECT_EQ("-1.9952004122", run(rad, sfTan, {R(90)}));
    EXPECT_EQ("-0.8011526357", run(rad, sfSin, {R(180)}));
    // The double nearest to pi lies slightly below it, so its sine is the small difference and not
    // 0; exact zeros at half turns belong to degrees only.
    run(rad, sfSin, {R(pi)});
    EXPECT_EQ(1.2246467991473532e-16, top(rad));
}

// The angle measure is for angles only: the hyperbolic functions and their
// inverses give the same in both measures; Arg answers in the measure.
TEST(StackEval, DegreesLeaveHyperbolicFunctionsAlone)
{
    TStackFunc const hyperbolic[] = {sfSinH, sfCosH, sfTanH, sfCtgH, sfSecH, sfCscH,
                                     sfASinH, sfACosH, sfATanH, sfACtgH, sfASecH, sfACscH};
    atomstack s(16), rad(16);
    s.set_anglemeasure(amDeg);
    // The points go beyond the real domain of some inverses, such as ACosH at 0.5. Whatever comes
    // out, a refusal included, must be the same text in both measures.
    for (TStackFunc f : hyperbolic)
        for (double x : {0.5, 1.0, 2.0, -3.0}) {
            SCOPED_TRACE(std::to_string(f) + " " + std::to_string(x));
            EXPECT_EQ(run(rad, f, {R(x)}), run(s, f, {R(x)}));
        }
    EXPECT_EQ("1.1752011936", run(s, sfSinH, {R(1)}));
    EXPECT_EQ("0.881373587", run(s, sfASinH, {R(1)}));
}

TEST(StackEval, ArgumentInTheAngleMeasure)
{
    // The quadrant comes from the signs of both parts: (-1, -1) is at -135 degrees, not at the 45
    // that the quotient 1 would suggest. In the last rows the quotient itself would be 1e400 or
    // 1e600 in size, beyond a double, and the angle must still come out as 90 or -90.
    struct {
        double re, im;
        char const* degrees;
        char const* radians;
    } const rows[] = {
        {-1, 0, "180", "3.1415926536"},
        {0, 1, "90", "1.5707963268"},
        {1, 1, "45", "0.7853981634"},
        {1, -1, "-45", "-0.7853981634"},
        {-1, -1, "-135", "-2.3561944902"},
        {2, 0, "0.", "0."},
        {-0.5, 0.8660254037844386, "120", "2.0943951024"},
        // parts far apart, the real part left of the axis
        {-1e-200, 1e200, "90", "1.5707963268"},
        {-1e-200, -1e200, "-90", "-1.5707963268"},
        {1e-300, -1e300, "-90", "-1.5707963268"},
    };
    atomstack s(16), rad(16);
    s.set_anglemeasure(amDeg);
    for (auto const& r : rows) {
        EXPECT_EQ(r.degrees, run(s, sfArg, {C(r.re, r.im)})) << r.re << "," << r.im;
        EXPECT_EQ(r.radians, run(rad, sfArg, {C(r.re, r.im)})) << r.re << "," << r.im;
    }
    run(s, sfArg, {R(-1)});
    EXPECT_EQ(180.0, top(s));  // exactly
}

// Polar takes its angle in the angle measure: Polar(Abs(z), Arg(z)) is z
// in both, and whole multiples of 90 degrees lie on the axes exactly.
TEST(StackEval, PolarInTheAngleMeasure)
{
    struct {
        double r, t, re, im;
    } const exact[] = {
        {1, 90, 0, 1},
        {2, 180, -2, 0},
        {3, -90, 0, -3},
        {1, 270, 0, -1},
        {2, 0, 2, 0},
        {1.5, 360, 1.5, 0},
        {2, -180, -2, 0},
    };
    atomstack s(16);
    s.set_anglemeasure(amDeg);
    // Polar takes the radius first and the angle on top. A result on the real axis, such as 2 at
    // 180 degrees, may come back as a plain real, so it is read through the conversion to
    // CComplex.
    for (auto const& e : exact) {
        s.clear();
        pushall(s, {R(e.r), R(e.t)});
        ASSERT_TRUE(s.eval(sfPolar)) << s.errmsg();
        CComplex const z = static_cast<CComplex>(s.peek(0));
        EXPECT_EQ(e.re, z.real()) << e.r << " " << e.t;
        EXPECT_EQ(e.im, z.imag()) << e.r << " " << e.t;
    }
    CComplex const points[] = {{3, 4}, {-1, 1}, {-2, -5}, {0.5, -1e-3}, {-1e5, 2}, {1e-3, 7}, {-0.6, 0.8}, {1e200, -1e199}};
    for (TStackAngleMeasure m : {amDeg, amRad}) {
        s.set_anglemeasure(m);
        // The modulus is computed first and stays below while the point is pushed again for its
        // angle, so that Polar finds both in the right order.
        for (CComplex const& p : points) {
            s.clear();
            s.push(C(p.real(), p.imag()));
            ASSERT_TRUE(s.eval(sfAbs));
            s.push(C(p.real(), p.imag()));
            ASSERT_TRUE(s.eval(sfArg));
            ASSERT_TRUE(s.eval(sfPolar)) << s.errmsg();
            CComplex const z = static_cast<CComplex>(s.peek(0));
            // The allowed error grows with the modulus and not with each part: for 3+4i it is 4 *
            // 2^-52 * 5, about 4.4e-15. A small part beside a large one, as in 1e-3+7i, cannot be
            // held to its own scale, because the angle is already rounded.
            double const tol = 4 * 0x1p-52 * abs(p);
            EXPECT_NEAR(p.real(), z.real(), tol) << m << " " << p.real() << "," << p.imag();
            EXPECT_NEAR(p.imag(), z.imag(), tol) << m << " " << p.real() << "," << p.imag();
        }
    }
}

TEST(StackEval, InverseResultsInDegrees)
{
    struct {
        TStackFunc f;
        double x;
        double degrees;
    } const rows[] = {
        {sfASin, 1, 90},
        {sfASin, -1, -90},
        {sfACos, -1, 180},
        {sfACos, 0, 90},
        {sfATan, 1, 45},
        {sfATan, -1, -45},
        {sfACtg, 1, 45},
        {sfACtg, 0, 90},
        {sfASec, -1, 180},
        {sfACsc, 1, 90},
        {sfACos, 1, 0},
        {sfASin, 0.5, 30},
        {sfACos, 0.5, 60},
        {sfACos, -0.5, 120},
        {sfATan, 1.7320508075688772, 60},
        {sfASec, 2, 60},
        {sfACsc, -2, -30},
    };
    atomstack s(16);
    s.set_anglemeasure(amDeg);
    // pi / 3 and 180 / pi are both rounded as doubles, so a plain multiplication could end next to
    // 60; the results for these well-known points have to be the whole numbers themselves.
    for (auto const& r : rows) {
        run(s, r.f, {R(r.x)});
        EXPECT_EQ(r.degrees, top(s)) << r.f << " " << r.x;  // exactly
    }
    // A complex result is an angle too: sin of asin 2 in degrees is 2.
    EXPECT_EQ("(90,-75.4561292902i)", run(s, sfASin, {R(2)}));
    ASSERT_TRUE(s.eval(sfSin));
    EXPECT_EQ("2", std::string(s.peek(0).getstring(10)));
}

TEST(StackEval, OtherAngleMeasuresWorkAsRadians)
{
    atomstack s(16);
    s.set_anglemeasure(static_cast<TStackAngleMeasure>(0));
    s.push(R(30));
    ASSERT_TRUE(s.eval(sfSin));
    EXPECT_DOUBLE_EQ(std::sin(30.0), top(s));
    ASSERT_TRUE(s.eval(sfASin));
    // 30 lies nearest to 10 * pi, about 31.42, so the arcsine gives 30 - 10 * pi, about -1.416.
    EXPECT_NEAR(30 - 10 * pi, top(s), 1e-12);  // asin(sin 30) in radians
    atom x = R(1);
    EXPECT_DOUBLE_EQ(1, static_cast<double>(s.Deg2Rad(x)));
    EXPECT_DOUBLE_EQ(1, static_cast<double>(s.Rad2Deg(x)));
}

// The measure's own conversions: both parts of a complex angle.
TEST(StackEval, MeasureConversionsOfComplexAngles)
{
    atomstack s(16);
    s.set_anglemeasure(amDeg);
    // The real part 180 becomes pi and the imaginary part 90 becomes pi / 2, both compared
    // exactly, and the way back has to give 180 and 90 again without a rounding error. In radians
    // the same method returns the angle as it is.
    atom d = C(180, 90);
    atom r = s.Deg2Rad(d);
    ASSERT_EQ(aComplex, r.type());
    EXPECT_EQ(pi, r.ascomplex()->real());
    EXPECT_EQ(pi / 2, r.ascomplex()->imag());
    atom back = s.Rad2Deg(r);
    ASSERT_EQ(aComplex, back.type());
    EXPECT_EQ(180.0, back.ascomplex()->real());
    EXPECT_EQ(90.0, back.ascomplex()->imag());
    s.set_anglemeasure(amRad);
    EXPECT_EQ(d.getstring(), std::string(s.Deg2Rad(d).getstring()));
}

TEST(StackEval, CatalogueConversionsIgnoreTheMeasure)
{
    // The functions of the catalogue convert in a fixed direction in either measure: the first
    // call runs in radians and the others in degrees. The stack's own Deg2Rad and Rad2Deg depend
    // on the measure.
    atomstack s(16);
    EXPECT_EQ("3.1415926536", run(s, sfDeg2Rad, {R(180)}));
    s.set_anglemeasure(amDeg);
    EXPECT_EQ("180", run(s, sfRad2Deg, {R(pi)}));
    EXPECT_EQ("(57.2957795131,114.5915590262i)", run(s, sfRad2Deg, {C(1, 2)}));
}

TEST(StackEval, ImaginaryPartAndArgumentOfReals)
{
    atomstack s(16);
    EXPECT_EQ("0.", run(s, sfIm, {R(5)}));
    EXPECT_EQ("0.", run(s, sfIm, {I(-3)}));
    EXPECT_EQ("0.", run(s, sfArg, {R(2)}));
    EXPECT_EQ("3.1415926536", run(s, sfArg, {R(-1)}));
    EXPECT_EQ("3.1415926536", run(s, sfArg, {C(-1, 0)}));  // a real once on the stack
    EXPECT_EQ("-1.5707963268", run(s, sfArg, {C(0, -1)}));
    EXPECT_EQ("fail 5 (Arg): Arg takes no string!", run(s, sfArg, {S("a")}));
}

// Finite arguments whose result is infinite or undefined, or a real beyond
// the 32-bit integers taken as one: refused, the arguments back as they were (names and formats).
TEST(StackEval, ResultsBeyondTheRangeAreRefused)
{
    // The exponential passes the largest double, about 1.8e308, just above 709.78, so 710 is too
    // much. Close to 0 gamma is about 1 / x, which for 5.56e-309 is just beyond it. The factorial
    // at -3 is a pole and gives 16, while 0 ^ -2 counts as infinite and gives 15. A real taken as
    // an integer is cut first, so 2147483647.9 still fits. The four terms of the second sum total
    // 2e308, so the negative one does not bring it back into range.
    struct {
        TStackFunc f;
        std::vector<atom> args;
        char const* want;
    } const rows[] = {
        {sfLn, {R(0)}, "fail 15 (Ln): Result out of range!"},
        {sfMul, {R(1e300), R(1e10)}, "fail 15 (*): Result out of range!"},
        {sfAdd, {R(1.7e308), R(1.7e308)}, "fail 15 (+): Result out of range!"},
        {sfMul, {C(1e300, 1e300), C(1e300, 1e300)}, "fail 15 (*): Result out of range!"},
        {sfMul, {M(1e300, "m"), M(1e300, "m")}, "fail 15 (*): Result out of range!"},
        {sfHex, {R(1099511627776.0)}, "fail 15 (Hex): Result out of range!"},
        {sfHex, {R(-2147483649.0)}, "fail 15 (Hex): Result out of range!"},
        {sfFactorial, {I(200)}, "fail 15 (!): Result out of range!"},
        {sfFactorial, {R(-3)}, "fail 16 (!): Undefined result!"},
        {sfGamma, {I(0)}, "fail 16 (Gamma): Undefined result!"},
        {sfExp, {R(710)}, "fail 15 (Exp): Result out of range!"},
        {sfCosH, {R(-800)}, "fail 15 (CosH): Result out of range!"},
        {sfPow, {I(0), I(-2)}, "fail 15 (^): Result out of range!"},
        {sfPow, {R(10), R(309)}, "fail 15 (^): Result out of range!"},
        {sfRootN, {I(0), I(-2)}, "fail 15 (RootN): Result out of range!"},
        {sfATanH, {R(-1)}, "fail 15 (ATanH): Result out of range!"},
        {sfLnp1, {R(-5)}, "fail 16 (Lnp1): Undefined result!"},
        {sfSum, {R(1e308), R(1e308)}, "fail 15 (Sum): Result out of range!"},
        {sfSum, {R(1e308), R(1e308), R(1e308), R(-1e308)}, "fail 15 (Sum): Result out of range!"},
        {sfGamma, {R(5.56268464626800e-309)}, "fail 15 (Gamma): Result out of range!"},
        // psi overflows next to its pole at 0
        {sfPsi, {R(-5e-324)}, "fail 15 (Psi): Result out of range!"},
        {sfPsi, {R(1e-310)}, "fail 15 (Psi): Result out of range!"},
        {sfPsi, {R(-2)}, "fail 16 (Psi): Undefined result!"},
        // at the edges, still within the range
        {sfHex, {R(2147483647.9)}, "#h7FFFFFFF"},
        {sfHex, {R(-2147483648.0)}, "#h80000000"},
    };
    atomstack s(16);
    for (auto const& r : rows) {
        SCOPED_TRACE(r.want);
        s.clear();
        // Sum would take the symbol as one more term, so it gets no value below. The arguments are
        // named so that a lost name shows in the contents.
        if (r.f != sfSum)
            s.push(Y("below"));
        for (atom const& a : r.args)
            s.push(Named(a, "arg"));
        std::vector<std::string> const before = contents(s);
        bool const ok = s.eval(r.f);
        EXPECT_EQ(r.want, ok ? std::string(s.peek(0).getstring(10))
                             : "fail " + std::to_string(s.errorcode()) + " " + s.errmsg());
        if (!ok) {
            EXPECT_EQ(before, contents(s));
        }
    }
}

// Sums, differences and products of 32-bit integers wrap around modulo 2^32,
// as on a programmer's calculator; a real beyond them is still refused.
TEST(StackEval, IntegerArithmeticWraps)
{
    // In hexadecimal, FFFF * 10001 is 65535 * 65537 = 2^32 - 1, which still fits 32 bits and is
    // shown as FFFFFFFF; 10000 * 10000 is 2^32 and becomes 0. 1 minus #h80000000 is 1 + 2^31 =
    // 2147483649, which less 2^32 is -2147483647.
    struct {
        char const* line;
        char const* want;
    } const rows[] = {
        {"#h7FFFFFFF #h1 + Hex", "#h80000000"},
        {"#hFFFF #h10001 * Hex", "#hFFFFFFFF"},
        {"#h80000000 #h1 - Hex", "#h7FFFFFFF"},
        {"#h10000 #h10000 *", "0"},
        {"#h7FFFFFFF #h7FFFFFFF +", "-2"},
        {"#b1 #h80000000 -", "-2147483647"},
    };
    atomstack s(16);
    for (auto const& r : rows) {
        s.clear();
        EXPECT_TRUE(s.evalcmd(r.line, false)) << r.line << ": " << s.errmsg();
        ASSERT_EQ(1, s.count()) << r.line;
        EXPECT_EQ(aInteger, s.peek(0).type()) << r.line;
        EXPECT_EQ(r.want, std::string(s.peek(0).getstring(10))) << r.line;
    }
    s.clear();
    // The number is 2^40 and arrives as a real, not as a wrapped integer; cutting it to 32 bits
    // would lose its value without notice.
    EXPECT_FALSE(s.evalcmd("1099511627776 Hex", false));
    EXPECT_EQ(seOutOfRange, s.errorcode());
}

// The largest values on the near side (mpmath).
TEST(StackEval, ResultsAtTheEdgeOfTheRange)
{
    // These values lie just inside the limits: 171!, exp(710) and gamma(172) are refused in other
    // tables. Gamma at -0.5 is -2 * sqrt(pi), a finite value between two poles. The tolerance is
    // relative, since a fixed one would mean nothing at 1e307.
    struct {
        TStackFunc f;
        atom arg;
        double want;
    } const rows[] = {
        {sfFactorial, I(170), 7.257415615307999e+306},
        {sfExp, R(709), 8.2184074615549722e+307},
        {sfGamma, R(171.5), 9.4833675668247993e+307},
        {sfGamma, R(-0.5), -3.5449077018110321},
    };
    atomstack s(16);
    for (auto const& r : rows) {
        s.clear();
        s.push(r.arg);
        ASSERT_TRUE(s.eval(r.f)) << s.errmsg();
        EXPECT_NEAR(r.want, top(s), 1e-14 * std::fabs(r.want)) << r.f;
    }
}

// Complex gamma and psi keep the small part beside the large one, next to a
// pole and next to the real axis, and give the finite values far out
// (mpmath).
TEST(StackEval, ComplexGammaAndPsiKeepTheSmallPart)
{
    // Next to -1 gamma behaves like -1 / (z + 1) plus a constant, so at a distance of 1e-20 the
    // imaginary part is 1e20 and the real part only -0.42. Both have to come out to 10 digits: an
    // error relative to the modulus would already wipe out the smaller one. The last argument is
    // beside the positive zero of psi, where the real part nearly cancels.
    struct {
        TStackFunc f;
        atom arg;
        char const* want;
    } const rows[] = {
        {sfGamma, C(-1, 1e-20), "(-0.4227843351,100000000000000000000i)"},
        {sfGamma, C(0, 1e-10), "(-0.5772156649,-10000000000i)"},
        {sfGamma, C(200, 1000), "(1.880732209E-83,-2.7442182892E-84i)"},
        {sfGamma, C(-169.5, 1e-3), "(5.6481185386E-306,2.9007861548E-308i)"},
        {sfPsi, C(-1.4e300, 0.5), "(691.1120001348,3.4253771499i)"},
        {sfPsi, C(1.4616321449683622, 1e-200), "(-9.2412655217E-17,9.6767224545E-201i)"},
    };
    atomstack s(16);
    for (auto const& r : rows)
        EXPECT_EQ(r.want, run(s, r.f, {r.arg})) << r.f;
}

// Finite results whose formulas pass beyond the double range on the way
// (mpmath, within an ulp).
TEST(StackEval, FiniteResultsPastAnOverflowOnTheWay)
{
    // What would overflow on the way: 1e308 * pi in the conversion to radians, 1e300 * 1e10 before
    // the percentage is divided by 100, the difference 3e308 in the change from -1.5e308 to
    // 1.5e308, and the running sum 2e308 before -1e308 is added. Each final value fits a double,
    // so the function may not refuse it. That is why the sum of those three terms is accepted here
    // while four terms with a total of 2e308 are refused above.
    struct {
        TStackFunc f;
        std::vector<atom> args;
        double want;
    } const rows[] = {
        {sfGamma, {R(171.62437695630265)}, 1.7976931348617044e+308},
        {sfFactorial, {R(170.62437695630265)}, 1.7976931348617044e+308},
        {sfDeg2Rad, {R(1e308)}, 1.7453292519943295e+306},
        {sfDeg2Rad, {R(-1.7e308)}, -2.96705972839036e+306},
        {sfRad2Deg, {R(3e306)}, 1.7188733853924698e+308},
        {sfPercentCH, {R(2.17e307), R(7.35e-201)}, -100},
        {sfPercentCH, {R(-1.5e308), R(1.5e308)}, -200},
        {sfPercent, {R(1e300), R(1e10)}, 1e308},
        {sfPercentT, {R(1e300), R(1e307)}, 999999999.9999999},
        {sfACscH, {R(1e-310)}, 714.4945260087142},
        // a finite gamma that is the value standing for a pole
        {sfGamma, {R(1e-308)}, 1e308},
        // psi where its argument no longer splits for the exact products
        {sfPsi, {R(1.3393857490036325e300)}, 691.0677390108149},
        {sfPsi, {R(1.4e300)}, 691.112000134835},
        {sfPsi, {R(1.7976931348623157e308)}, 709.782712893384},
        // sums and means whose running sum overflows
        {sfSum, {R(1e308), R(1e308), R(-1e308)}, 1e308},
        {sfAvg, {R(1e308), R(1e308)}, 1e308},
        {sfAvg, {R(1.7976931348623157e308), R(1.7976931348623157e308), R(1.7976931348623157e308)}, 1.7976931348623157e308},
        {sfAvg, {R(1e308), R(1e308), R(-1e308)}, 3.333333333333333e307},
        {sfAvg, {R(-1.5e308), R(-1e308)}, -1.25e308},
        {sfAvg, {C(1e308, 1), C(1e308, -3)}, 1e308},
        {sfPercentT, {R(1e-320), R(1e-320)}, 100},
    };
    atomstack s(16);
    for (auto const& r : rows) {
        s.clear();
        pushall(s, r.args);
        ASSERT_TRUE(s.eval(r.f)) << r.f << " " << s.errmsg();
        double const got = top(s);
        EXPECT_LE(std::fabs(got - r.want), std::fabs(r.want) * 0x1p-52) << r.f << " " << got;
    }
}

// What the arguments already carry passes on: infinities and NaN in, the
// same out.
TEST(StackEval, NonFiniteArgumentsPassOn)
{
    atomstack s(16);
    // The refusal for an infinite or undefined result applies when the arguments were finite. inf
    // - inf is therefore nan on the stack and no error.
    double const inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ("inf", run(s, sfMul, {R(inf), R(2)}));
    EXPECT_EQ("inf", run(s, sfExp, {R(inf)}));
    EXPECT_EQ("nan", run(s, sfAdd, {R(std::nan("")), R(1)}));
    EXPECT_EQ("nan", run(s, sfSub, {R(inf), R(inf)}));
}

// A negative base with a fractional exponent: the principal value, as sqrt
// of a negative number gives it; but an odd root of a negative radicand is
// the real one.
TEST(StackEval, NegativeBasesWithFractionalExponents)
{
    atomstack s(16);
    // The principal cube root of -8 has a third of the angle pi: 2 * (cos 60 + i sin 60) = 1 +
    // 1.732i. sfRootN, with the odd whole index 3, gives the real root -2 instead.
    EXPECT_EQ("(1,1.7320508076i)", run(s, sfPow, {R(-8), R(1.0 / 3)}));
    EXPECT_EQ(run(s, sfSqrt, {R(-4)}), run(s, sfPow, {R(-4), R(0.5)}));
    EXPECT_EQ("(0.,2i)", run(s, sfPow, {I(-4), R(0.5)}));
    EXPECT_EQ("-2", run(s, sfRootN, {I(-8), I(3)}));
    EXPECT_EQ("-2", run(s, sfRootN, {R(-8), R(3)}));
    EXPECT_EQ("(0.,2i)", run(s, sfRootN, {I(-4), I(2)}));
    EXPECT_EQ("-8", run(s, sfPow, {R(-2), R(3)}));
    EXPECT_EQ("0.25", run(s, sfPow, {R(-2), R(-2)}));
}

TEST(StackEval, LogarithmOfOtherKindsFails)
{
    atomstack s(16);
    EXPECT_EQ("fail 5 (Ln): Ln takes no vector!", run(s, sfLn, {V({1, 2})}));
    EXPECT_EQ("fail 5 (Ln): Ln takes no symbol!", run(s, sfLn, {Y("x")}));
    EXPECT_EQ("1", run(s, sfLn, {R(std::exp(1.0))}));
    EXPECT_EQ("(0.,1.5707963268i)", run(s, sfLn, {C(0, 1)}));
    EXPECT_EQ("fail 15 (Ln): Result out of range!", run(s, sfLn, {R(0)}));
}

TEST(StackEval, NegationAndInverseUseRealLiterals)
{
    atomstack s(16);
    EXPECT_EQ("-7", run(s, sfNeg, {I(7)}));
    EXPECT_EQ(aDouble, s.peek(0).type());
    EXPECT_EQ("-5_km", run(s, sfNeg, {M(5, "km")}));
    EXPECT_EQ("0.2_1/km", run(s, sfInverse, {M(5, "km")}));
    EXPECT_EQ("100", run(s, sfALog, {I(2)}));
    EXPECT_EQ("(-3,4i)", run(s, sfSquare, {C(1, 2)}));
}

TEST(StackEval, ComparisonsGiveTruthValues)
{
    atomstack s(16);
    EXPECT_EQ("True", run(s, sfEq, {I(2), R(2)}));
    EXPECT_EQ("False", run(s, sfNe, {I(2), R(2)}));
    // Equality is defined between different kinds, which are simply unequal; the order functions
    // refuse a pair such as a number and a complex number with code 8.
    EXPECT_EQ("False", run(s, sfEq, {S("a"), R(2)}));  // no failure
    EXPECT_EQ("True", run(s, sfLt, {R(1), R(2)}));
    EXPECT_EQ("True", run(s, sfLe, {R(2), R(2)}));
    EXPECT_EQ("False", run(s, sfGt, {R(1), R(2)}));
    EXPECT_EQ("True", run(s, sfGe, {R(3), R(2)}));
}

TEST(StackEval, PrimeTestOverTheWholeIntRange)
{
    atomstack s(16);
    // 2147117569 has no divisor between 1 and 46337, so a search that stops early would call it
    // prime. The square of 46341 no longer fits a 32-bit integer, which matters at 2147483647,
    // where a search by division has to go up to the square root. 65541 is 3 * 21847.
    struct {
        int n;
        char const* prime;
    } const cases[] = {
        {2, "True"}, {1, "False"}, {0, "False"}, {-7, "False"}, {65537, "True"},
        {65539, "True"}, {65541, "False"}, {2147483647, "True"}, {2147483646, "False"},
        {2147117569, "False"},  // 46337 squared
        {1000000007, "True"}, {999999999, "False"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(c.prime, run(s, sfIsPrime, {I(c.n)})) << c.n;
    EXPECT_EQ("True", run(s, sfIsPrime, {R(2147483647.0)}));
}

// Refusals that the code's message would not explain name what is wrong; the
// arguments stay as they were.
TEST(StackEval, RefusalsInWords)
{
    char const* const measures = "Powers and roots of measured values are not computed";
    char const* const primes = "IsPrime takes whole numbers from -2147483648 to 2147483647";
    struct {
        TStackFunc f;
        std::vector<atom> args;
        char const* label;
        char const* words;
    } const rows[] = {
        {sfSquare, {M(3, "m")}, "^2", measures},
        {sfPow, {M(3, "m"), R(2)}, "^", measures},
        {sfPow, {R(2), M(3, "m")}, "^", measures},
        {sfSqrt, {M(4, "m^2")}, "Sqrt", measures},
        {sfRootN, {M(8, "m^3"), R(3)}, "RootN", measures},
        {sfIsPrime, {R(4294967297.0)}, "IsPrime", primes},
        {sfIsPrime, {R(2147483648.0)}, "IsPrime", primes},
        {sfIsPrime, {R(7.5)}, "IsPrime", primes},
    };
    atomstack s(16);
    for (auto const& r : rows) {
        // The expected text is put together as run writes it: the code, the label from the
        // catalogue in parentheses, the words and an exclamation mark. IsPrime refuses with 11,
        // the others with 5.
        std::string const want = std::string("fail ") + std::to_string(r.f == sfIsPrime ? seInvalidArgs : seNullResult) +
                                 " (" + r.label + "): " + r.words + "!";
        EXPECT_EQ(want, run(s, r.f, r.args)) << r.label;
        EXPECT_STREQ(r.words, s.errwords()) << r.label;
        EXPECT_EQ(static_cast<int>(r.args.size()), s.count()) << r.label;
    }
    // Refusals that their code's message explains carry no words.
    EXPECT_EQ("fail 4 (/): Division by zero!", run(s, sfDivide, {R(1), R(0)}));
    EXPECT_STREQ("", s.errwords());
    EXPECT_EQ("fail 15 (Ln): Result out of range!", run(s, sfLn, {R(0)}));
    EXPECT_STREQ("", s.errwords());
}

// A refusal of what a function was given names the kinds it does not take
// (in the order of the levels, level 2 first), or the units or sizes that do
// not go together; the code stays the one the function gives.
TEST(StackEval, RefusalsNameTheKindsRefused)
{
    // Like kinds are joined, as in Two strings, unless unit or size is the reason; then both units
    // or cell counts are named. Subtraction names its second operand first: m - s reads as a value
    // in s that cannot be subtracted from a value in m. In Min and Max the deepest value sets the
    // kind, and the first one above it that does not fit is named with its level. RootN reports
    // index 0 for a number or a complex radicand, but a truth value is refused for its kind.
    struct {
        TStackFunc f;
        std::vector<atom> args;
        char const* text;
    } const rows[] = {
        {sfAdd, {S("abc"), R(1)}, "fail 5 (+): A string and a number cannot be added!"},
        {sfAdd, {V({1, 2}), M(5, "m")}, "fail 5 (+): A vector and a measured value cannot be added!"},
        {sfAdd, {S("a"), S("b")}, "fail 5 (+): Two strings cannot be added!"},
        {sfAdd, {M(1, "m"), M(1, "s")}, "fail 5 (+): A value in m and a value in s cannot be added!"},
        {sfAdd, {V({1, 2}), V({1, 2, 3})}, "fail 5 (+): A vector of 2 cells and a vector of 3 cells cannot be added!"},
        {sfSub, {M(1, "m"), M(1, "s")}, "fail 5 (-): A value in s cannot be subtracted from a value in m!"},
        {sfSub, {C(1, 2), V({1, 2})}, "fail 5 (-): A vector cannot be subtracted from a complex number!"},
        {sfMul, {V({1, 2}), V({1, 2})}, "fail 5 (*): Two vectors cannot be multiplied!"},
        {sfMul, {B(true), R(2)}, "fail 5 (*): A truth value and a number cannot be multiplied!"},
        {sfDivide, {M(1, "m"), Y("x")}, "fail 4 (/): A measured value cannot be divided by a symbol!"},
        {sfPow, {V({1, 2}), R(2)}, "fail 5 (^): A vector cannot be raised to the power of a number!"},
        {sfPow, {S("a"), E("x+1")}, "fail 5 (^): A string cannot be raised to the power of an expression!"},
        {sfAbs, {M(-5, "m")}, "fail 5 (Abs): Abs takes no measured value!"},
        {sfExp, {M(1, "m")}, "fail 5 (Exp): Exp takes no measured value!"},
        {sfSin, {S("a")}, "fail 5 (Sin): Sin takes no string!"},
        {sfLength, {R(3)}, "fail 5 (Length): Length takes no number!"},
        {sfNeg, {S("txt")}, "fail 5 (Neg): Neg takes no string!"},
        {sfFactorial, {V({1, 2})}, "fail 11 (!): The factorial takes no vector!"},
        {sfSquare, {S("a")}, "fail 5 (^2): The square takes no string!"},
        {sfInverse, {S("a")}, "fail 4 (1/): The inverse takes no string!"},
        {sfPercent, {C(1, 2), R(0)}, "fail 5 (%): The percentage does not take a complex number and a number!"},
        {sfIsPrime, {C(1, 2)}, "fail 11 (IsPrime): IsPrime takes no complex number!"},
        {sfSign, {C(1, 2)}, "fail 11 (Sign): Sign takes no complex number!"},
        {sfGamma, {S("a")}, "fail 11 (Gamma): Gamma takes no string!"},
        {sfBin, {I(1, aifHex), S("a")}, "fail 11 (Bin): Bin takes no string!"},
        {sfR2C, {R(1), C(1, 2)}, "fail 11 (R2C): R2C does not take a number and a complex number!"},
        {sfDot, {V({1, 2}), V({1, 2, 3})}, "fail 11 (Dot): Dot does not take a vector of 2 cells and a vector of 3 cells!"},
        {sfCross, {R(1), R(2)}, "fail 11 (Cross): Cross does not take two numbers!"},
        {sfAnd, {C(1, 2), R(0)}, "fail 11 (And): And does not take a complex number and a number!"},
        {sfConv, {M(5, "m"), M(1, "s")}, "fail 8 (Conv): m cannot be converted to s!"},
        {sfConv, {R(5), M(1, "s")}, "fail 8 (Conv): A number cannot be converted to a measured value!"},
        {sfIntDiv, {S("a"), I(3)}, "fail 11 (Div): Div does not take a string and a based integer!"},
        {sfSum, {R(1), R(2), S("a"), R(3)}, "fail 8 (Sum): Sum takes numbers: level 2 is a string!"},
        {sfAvg, {R(1), R(2), S("a"), R(3)}, "fail 8 (Avg): Avg takes numbers: level 2 is a string!"},
        {sfAvg, {M(1, "m"), R(2)}, "fail 8 (Avg): Avg takes numbers: level 2 is a measured value!"},
        {sfMin, {R(1), R(2), V({1, 2})}, "fail 8 (Min): Min takes one kind: level 3 is a number, level 1 a vector!"},
        {sfRootN, {R(-8), R(0)}, "fail 5 (RootN): RootN has no root of index 0!"},
        {sfRootN, {C(1, 2), I(0)}, "fail 5 (RootN): RootN has no root of index 0!"},
        {sfRootN, {B(true), R(0)}, "fail 5 (RootN): RootN does not take a truth value and a number!"},
        {sfLt, {M(1, "m"), M(1, "s")}, "fail 8 (<): A value in m and a value in s have no order!"},
        {sfGe, {M(5, "m"), R(6)}, "fail 8 (>=): A measured value and a number have no order!"},
        {sfGt, {R(2), C(-5, 1)}, "fail 8 (>): A number and a complex number have no order!"},
        {sfLe, {Y("x"), Y("y")}, "fail 8 (<=): Two symbols have no order!"},
        {sfMax, {C(-5, 1), R(2)}, "fail 8 (Max): Max orders complex numbers only with complex numbers: level 2 is a complex number, level 1 a number!"},
        {sfMin, {R(1), R(2), C(0, 1)}, "fail 8 (Min): Min orders complex numbers only with complex numbers: level 3 is a number, level 1 a complex number!"},
        {sfMin, {M(1, "km"), M(1, "m"), M(1, "s")}, "fail 8 (Min): Min orders values of one dimension: level 3 is a value in km, level 1 a value in s!"},
        {sfMax, {M(1, "m"), R(2)}, "fail 8 (Max): Max takes one kind: level 2 is a measured value, level 1 a number!"},
        {sfMax, {Y("x"), Y("y")}, "fail 8 (Max): Max does not order symbols!"},
        // what the function takes, refused for its value: the code's message
        {sfDivide, {V({1, 2}), R(0)}, "fail 4 (/): Division by zero!"},
        {sfPercentT, {R(0), R(3)}, "fail 4 (%T): Division by zero!"},
    };
    atomstack s(16);
    for (auto const& r : rows) {
        EXPECT_EQ(r.text, run(s, r.f, r.args)) << r.text;
        EXPECT_EQ(static_cast<int>(r.args.size()), s.count()) << r.text;
    }
}

// The code each function gives for an empty or an invalid result, where it
// has one of its own, and the plain codes beside them.
TEST(StackEval, CodesOfEmptyResults)
{
    atom const v = V({1, 2, 3});
    // An empty result has no single code: the inverse of 0 gives 4 and that of a vector 10, a
    // number over a vector gives 9, the finance and bit functions give 11, and sfNeg and sfExp
    // give 5. Code that branches on the error depends on these differences.
    struct {
        TStackFunc f;
        std::vector<atom> args;
        TStackError code;
    } const rows[] = {
        {sfInverse, {R(0)}, seDivisionByZero},
        {sfInverse, {v}, seInvalidResult},
        {sfSign, {C(1, 2)}, seInvalidArgs},
        {sfFactorial, {C(1, 2)}, seInvalidArgs},
        {sfNeg, {S("txt")}, seNullResult},
        {sfExp, {v}, seNullResult},
        {sfArg, {v}, seNullResult},
        {sfLength, {R(0)}, seNullResult},
        {sfBin, {C(1, 2)}, seInvalidArgs},
        {sfDec, {C(1, 2)}, seInvalidArgs},
        {sfHex, {C(1, 2)}, seInvalidArgs},
        {sfOct, {C(1, 2)}, seInvalidArgs},
        {sfNot, {C(1, 2)}, seInvalidArgs},
        {sfSlb, {C(1, 2)}, seInvalidArgs},
        {sfSrb, {C(1, 2)}, seInvalidArgs},
        {sfRlb, {C(1, 2)}, seInvalidArgs},
        {sfRrb, {C(1, 2)}, seInvalidArgs},
        {sfIsPrime, {R(0.5)}, seInvalidArgs},
        {sfGamma, {v}, seInvalidArgs},
        {sfPsi, {v}, seInvalidArgs},
        {sfAdd, {v, R(0)}, seNullResult},
        {sfDivide, {R(0), R(0)}, seDivisionByZero},
        {sfDivide, {R(0), v}, seNotAllowed},
        {sfPercent, {C(1, 2), R(0)}, seNullResult},
        {sfPercentT, {R(0), R(0)}, seDivisionByZero},
        {sfPercentCH, {R(0), R(0)}, seDivisionByZero},
        {sfR2C, {C(1, 2), R(0)}, seInvalidArgs},
        {sfPolar, {C(1, 2), R(0)}, seNullResult},
        {sfConv, {R(0), R(0)}, seInconsistentArgs},
        {sfCross, {R(0), R(0)}, seInvalidArgs},
        {sfDot, {R(0), R(0)}, seInvalidArgs},
        {sfR2V2, {C(1, 2), R(0)}, seNullResult},
        {sfAnd, {C(1, 2), R(0)}, seInvalidArgs},
        {sfOr, {C(1, 2), R(0)}, seInvalidArgs},
        {sfXor, {C(1, 2), R(0)}, seInvalidArgs},
        {sfIntDiv, {C(1, 2), R(1)}, seInvalidArgs},
        {sfMod, {C(1, 2), R(1)}, seInvalidArgs},
        {sfR2V3, {C(1, 2), R(0), R(0)}, seNullResult},
        {sfPV, {E("2*X"), R(-1), R(0), R(0)}, seInvalidArgs},
        {sfPMT, {E("2*X"), R(-1), R(0), R(0)}, seInvalidArgs},
        {sfFV, {E("2*X"), R(-1), R(0), R(0)}, seInvalidArgs},
    };
    atomstack s(16);
    for (auto const& r : rows) {
        s.clear();
        pushall(s, r.args);
        EXPECT_FALSE(s.eval(r.f)) << r.f;
        EXPECT_EQ(r.code, s.errorcode()) << r.f;
    }
}

TEST(StackEval, FinanceFunctions)
{
    atomstack s(16);
    // The present value of ten payments of 100 at 5 percent, paid at the end of each period: 100 *
    // (1 - 1.05^-10) / 0.05, about 772.17. Money paid out is negative, so a payment of -100 stands
    // against a positive value.
    double const pv = 100 * (1 - std::pow(1.05, -10)) / 0.05;
    s.push(R(10));
    s.push(R(5));
    s.push(R(0));
    s.push(R(-100));
    ASSERT_TRUE(s.eval(sfPV));
    EXPECT_NEAR(pv, top(s), 1e-9);
    // The payment that pays off that present value, and the future value
    // that an initial deposit grows to.
    s.clear();
    // The arguments are the number of periods, the rate in percent, the present value and the
    // future value; sfPV above takes the future value and the payment in the last two places, sfFV
    // below the present value and the payment.
    pushall(s, {R(10), R(5), R(pv), R(0)});
    ASSERT_TRUE(s.eval(sfPMT));
    EXPECT_NEAR(-100, top(s), 1e-9);
    s.clear();
    pushall(s, {R(10), R(5), R(-1000), R(0)});
    ASSERT_TRUE(s.eval(sfFV));
    EXPECT_NEAR(1000 * std::pow(1.05, 10), top(s), 1e-9);
}

TEST(StackEval, FinanceAtZeroRateGivesTheLimits)
{
    atomstack s(16);
    // The usual formulas divide by the rate. Without interest only plain sums remain, with the
    // sign opposite to the amounts given: 10 * 100 = 1000, 1000 / 10 = 100, and 500 + 10 * 100 =
    // 1500.
    EXPECT_EQ("1000", run(s, sfPV, {R(10), R(0), R(0), R(-100)}));
    EXPECT_EQ("-100", run(s, sfPMT, {R(10), R(0), R(1000), R(0)}));
    EXPECT_EQ("1500", run(s, sfFV, {R(10), R(0), R(-500), R(-100)}));
}

TEST(StackEval, ExpressionValuesNeedAnInterpreter)
{
    atomstack s(16);
    // Num refuses even a plain number, so the need for an interpreter does not depend on the
    // argument being an expression. The refused argument stays on the stack.
    EXPECT_EQ("fail 13 (Eval): Interpreter not assigned!", run(s, sfEval, {E("2*3")}));
    EXPECT_EQ("fail 13 (Num): Interpreter not assigned!", run(s, sfNum, {R(3)}));
    EXPECT_EQ(1, s.count());
}

TEST(StackEval, PrecisionCheckMarksValuesBeyondThePrecision)
{
    atomstack s(4);
    s.set_precision(3);
    // With a precision of 3, 0.0001 is too small and 12345 too large for the plain format, while
    // 0.5, 1000 and 0 keep it. In a complex number one such part is enough. The integer and the
    // string are left alone.
    struct {
        atom value;
        unsigned char format;
    } const cases[] = {
        {R(0.0001), aifExp}, {R(12345), aifExp}, {R(-12345), aifExp}, {R(0.5), aifDec},
        {R(0), aifDec}, {R(1000), aifDec}, {C(1, 0.0001), aifExp}, {C(5000, 1), aifExp},
        {C(1, 2), aifDec}, {M(0.00001, "m"), aifExp}, {M(2, "m"), aifDec},
        {I(123456), aifDec}, {S("x"), aifDec},
    };
    for (auto const& c : cases) {
        atom v = Named(c.value, "n");
        atom const r = s.verify_precision(v);
        EXPECT_EQ(c.format, r.format()) << show(v);
        EXPECT_EQ(v.type(), r.type());
        EXPECT_STREQ("n", r.name());
    }
}

// A symbolic value that doubles at each step (the sum of a symbol with
// itself) grows up to the line's length and no further: the step past it is
// refused in words and leaves both values.
TEST(StackEval, SymbolicTextsStopAtTheLinesLength)
{
    atomstack s(16);
    struct Case {
        TStackFunc f;
        char const* label;
    } const cases[] = {{sfAdd, "+"}, {sfMul, "*"}, {sfSum, "Sum"}};
    for (Case const& c : cases) {
        s.clear();
        s.push(atom("A"));
        size_t longest = 0;
        // The limit of 40 only ends the loop if no refusal comes; doubling from one character
        // reaches 65536 after about 16 steps.
        for (int step = 0; step < 40; ++step) {
            // A copy of the top gives the function two equal operands; for sfSum these two are the
            // whole stack.
            s.push(s.peek(0));
            if (!s.eval(c.f))
                break;
            longest = std::strlen(s.peek(0).text());
        }
        EXPECT_EQ(s.errorcode(), seTooLong) << c.label;
        EXPECT_EQ(std::string(s.errmsg()), std::string("(") + c.label + "): Result longer than 65536 characters!");
        // Doubling may step over the bound, so the last accepted text can be well short of it; at
        // more than a quarter it still shows that the refusal did not come too early.
        EXPECT_GT(longest, size_t(kMaxTextLength) / 4) << c.label;
        EXPECT_LE(longest, size_t(kMaxTextLength)) << c.label;
        ASSERT_EQ(s.count(), 2) << c.label;
        EXPECT_EQ(std::string(s.peek(0).text()), s.peek(1).text()) << c.label;
    }
    // A sum over the whole stack whose text passes the bound on the way.
    atomstack many(256);
    // Each text is 40002 characters long, within the bound, so two of them together already exceed
    // it. The sum has to be refused and still leave all 200 values in place.
    atom const part(("'" + std::string(40000, 'B') + "+1'").c_str());
    for (int k = 0; k < 200; ++k)
        many.push(part);
    EXPECT_FALSE(many.eval(sfSum));
    EXPECT_EQ(many.errorcode(), seTooLong);
    EXPECT_EQ(many.count(), 200);
}
