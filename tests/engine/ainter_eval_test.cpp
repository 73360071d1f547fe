// Evaluation of expressions on the stack: a table of values, a table of
// errors with their codes and positions, results and what stays on the
// stack, and expression values evaluated inside expressions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/engine/support/inter_rig.h"

using intertest::rig;

namespace {

// Expected value for the rows 2Pi and DEG2RAD(180).
constexpr double pi = 3.141592653589793;

// The rows fix how operators bind. Powers group from the left, so 2^3^2 is 8^2 = 64, and a leading
// minus binds before the power, so -2^2 is 4, yet after the factorial, so -3! is -6. DIV shares
// the rank of *, as 2*7 DIV 2 is 14 DIV 2 = 7. AND goes before OR: 1 OR 2 AND 6 is 1 OR 2 = 3,
// where plain left to right would give 2.
TEST(InterEval, NumbersAndOperators)
{
    // Values side by side multiply: 2X = 10 and X(2+1) = 15 rest on the rig's X being 5. Angles
    // are in degrees. The PV row discounts ten payments of 100 at 5 percent, about 772.17.
    struct {
        char const* text;
        double want;
    } const rows[] = {
        {"1+2*3", 7},
        {"(1+2)*3", 9},
        {"8-3-2", 3},
        {"8/4/2", 1},
        {"2^3^2", 64},
        {"-2^2", 4},
        {"-(2+3)", -5},
        {"2*-3", -6},
        {"2^-1", 0.5},
        {"3--2", 5},
        {"--3", 3},
        {"2*+3", 6},
        {"(+5)", 5},
        {"2+5!", 122},
        {"3*4!", 72},
        {"-3!", -6},
        {"3!^2", 36},
        {"(1+2)(3+4)", 21},
        {"(2)(3)", 6},
        {"2(3+4)", 14},
        {"2X", 10},
        {"X(2+1)", 15},
        {"2Pi", 2 * pi},
        {"e", 2.718281828459045},
        {"1.5e+3", 1500},
        {"1.5e-3", 0.0015},
        {"1.5E3", 1500},
        {"2E-1*10", 2},
        {".5+.25", 0.75},
        {"#b101+1", 6},
        {"#o17+#hF", 30},
        {"2*SIN(30)", 1},
        {"sin(30)+COS(60)", 1},
        {"SIN(30)^2+COS(30)^2", 1},
        {"ASIN(0.5)", 30},
        {"SQRT(16)", 4},
        {"ABS(-3)", 3},
        {"RootN(8,3)", 2},
        {"SUM(1,2,3)", 6},
        {"AVG(2,4)", 3},
        {"MAX(1,5)", 5},
        {"MIN(4,2,8)", 2},
        {"SUM(1,2)*MAX(3,4)", 12},
        {"SIN(SQRT(900))", 0.5},
        {"LOG(1000)", 3},
        {"ALOG(2)", 100},
        {"2*(3+(4-1)*2)", 18},
        {"PV(10,5,0,-100)", 100 * (1 - std::pow(1.05, -10)) / 0.05},
        {"DEG2RAD(180)", pi},
        {"+2", 2},
        {"7 DIV 2", 3},
        {"7 div 2", 3},
        {"DIV(7,2)", 3},
        {"7 MOD 3", 1},
        {"2*7 DIV 2", 7},
        {"1+7 MOD 4", 4},
        {"12 AND 10", 8},
        {"12 OR 3", 15},
        {"12 XOR 10", 6},
        {"12 AND 10 OR 1", 9},
        {"1 OR 2 AND 6", 3},
        {"(7 DIV 2)*2", 6},
    };
    for (auto const& r : rows) {
        // A new interpreter and stack for each row, so that no row can lean on what an earlier one
        // left.
        rig t;
        ASSERT_TRUE(t.inter.fromString(r.text)) << r.text;
        // With true the value is taken off the stack, and Result() still holds it for the checks
        // below.
        ASSERT_TRUE(t.inter.calcExp(true)) << r.text << ": " << t.inter.errorText.c_str();
        atom const got = t.inter.Result();
        EXPECT_TRUE(got.isnumeric()) << r.text;
        // The tolerance is relative, about 6.3e-9 for 2Pi, with 1e-12 added so that it does not
        // shrink to nothing for values near zero.
        EXPECT_NEAR(static_cast<double>(got), r.want, 1e-9 * std::fabs(r.want) + 1e-12) << r.text;
    }
}

// Checks the type of a result as well as its writing, since the two can part: 5! is an integer but
// 12 a double, and (3,0) drops its zero imaginary part and becomes a double. The small x has no
// value in the rig, so it stays a symbol and whatever is computed with it stays an expression.
TEST(InterEval, KindsOfResults)
{
    // Complex rows by hand: (1,2)(3,4) is 3-8 and 4+6, so (-5,10i), and (1,2)*i is (-2,1i). In [1
    // -2 3.5] the minus after a space starts a new cell and does not subtract.
    struct {
        char const* text;
        int type;
        char const* written;
    } const rows[] = {
        {"5!", aInteger, "120"},
        {"12", aDouble, "12"},
        {"#hFF", aInteger, "#hFF"},
        {"#b101", aInteger, "#b101"},
        {"HEX(255)", aInteger, "#hFF"},
        {"1<=2", aBoolean, "True"},
        {"1>=2", aBoolean, "False"},
        {"1==1", aBoolean, "True"},
        {"1<>2", aBoolean, "True"},
        {"2<1", aBoolean, "False"},
        {"1+1==2", aBoolean, "True"},
        {"ISPRIME(7)", aBoolean, "True"},
        {"(1,2)", aComplex, "(1,2i)"},
        {"(1;-2)", aComplex, "(1,-2i)"},
        {"R2C(1,2)", aComplex, "(1,2i)"},
        {"(1,2)(3,4)", aComplex, "(-5,10i)"},
        {"(1,2)*i", aComplex, "(-2,1i)"},
        {"3+2i", aComplex, "(3,2i)"},
        {"(3,0)", aDouble, "3"},
        {"5_km", aMeasure, "5_km"},
        {"_m", aMeasure, "1_m"},
        {"x", aSymbol, "x"},
        {"x+1", aExpression, "x+1"},
        {"2*x", aExpression, "2*x"},
        {"SIN(x)", aExpression, "Sin(x)"},
        {"True", aBoolean, "True"},
        {"(2,3i)", aComplex, "(2,3i)"},
        {"[1,2,3]", aVector, "[1 2 3]"},
        {"[1 -2 3.5]", aVector, "[1 -2 3.5]"},
        {"[1,2,3]+[4,5,6]", aVector, "[5 7 9]"},
        {"2*[1 2]", aVector, "[2 4]"},
        {"LENGTH([3 4])", aDouble, "5"},
        {"DOT([1 2 3],[4 5 6])", aDouble, "32"},
    };
    for (auto const& r : rows) {
        rig t;
        ASSERT_TRUE(t.run(r.text)) << r.text << ": " << t.inter.errorText.c_str();
        atom const got = t.inter.Result();
        EXPECT_EQ(got.type(), r.type) << r.text;
        EXPECT_STREQ(got.getstring(6), r.written) << r.text;
    }
}

// Each row must fail with the given code, position and words, and leave neither a result nor a
// value on the stack. The same fault gets another code by the way it is written: 7 DIV 0.5 is an
// operator's error at DIV, DIV(7,0.25) a function's error at the name, and 7 DIV without a right
// side is told as a function that lacks its bracket.
TEST(InterEval, Errors)
{
    // Limits sit just past the range: #h100000000 and #o40000000000 are both 2^32, one more than
    // 32 bits hold. 5%TAX is told as a fault of %, not of %T, because more letters follow the T.
    struct {
        char const* text;
        int code;
        // Counted from 1, and it may lie one past the end, as 3 for the two characters of 2_. In
        // 5_km*M/s it is the start of the whole unit, 3, although the words name the M further on.
        int pos;
        char const* words;
    } const rows[] = {
        {"SIN", ieFunction, 1, "Missing ( after SIN"},
        {"2+SIN", ieFunction, 3, "Missing ( after SIN"},
        {"SIN()", ieFunction, 1, "Missing argument for SIN"},
        {"2+SIN()", ieFunction, 3, "Missing argument for SIN"},
        {"SUM", ieFunction, 1, "Missing ( after SUM"},
        {"foo(2)", ieFunction, 1, "Unknown function foo"},
        {"2*FOO(1)", ieFunction, 3, "Unknown function FOO"},
        {"2*(", ieNotEvaluable, 3, "Empty brackets"},
        {"()", ieNotEvaluable, 1, "Empty brackets"},
        {"1/0", ieOperator, 2, "Division by zero"},
        {"1_m+1_s", ieOperator, 4, "A value in m and a value in s cannot be added"},
        {"1_m-1_s", ieOperator, 4, "A value in s cannot be subtracted from a value in m"},
        {"[1 2]+[1 2 3]", ieOperator, 6, "A vector of 2 cells and a vector of 3 cells cannot be added"},
        {"[1 2]+(1,2)", ieOperator, 6, "A vector and a complex number cannot be added"},
        {"[1 2]+5_m", ieOperator, 6, "A vector and a measured value cannot be added"},
        {"[1 2]*[3 4]", ieOperator, 6, "Two vectors cannot be multiplied"},
        {"(1,2)^[1 2]", ieOperator, 6, "A complex number cannot be raised to the power of a vector"},
        {"(2_m)/[1 2]", ieOperator, 6, "A measured value cannot be divided by a vector"},
        {"1+2*(3/0)", ieOperator, 7, "Division by zero"},
        {"7 DIV 0.5", ieOperator, 3, "Divisor cut to a whole number is 0"},
        {"7 mod -0.5", ieOperator, 3, "Divisor cut to a whole number is 0"},
        {"2+DIV(7,0.25)", ieFunction, 3, "Divisor cut to a whole number is 0"},
        {"7 DIV 0", ieOperator, 3, "Division by zero"},
        {"MOD(7,0)", ieFunction, 1, "Division by zero for MOD"},
        {"ROOTN(-8,0)", ieFunction, 1, "ROOTN has no root of index 0"},
        {"2*rootn((1,2),0)", ieFunction, 3, "rootn has no root of index 0"},
        {"1_m<1_s", ieOperator, 4, "A value in m and a value in s have no order"},
        {"5_m<6", ieOperator, 4, "A measured value and a number have no order"},
        {"2>=5_m", ieOperator, 2, "A number and a measured value have no order"},
        {"(1,2)<=2", ieOperator, 6, "A complex number and a number have no order"},
        {"1=2", ieOperator, 2, "Unknown operator ="},
        {"2&3", ieOperator, 2, "Unknown operator &"},
        {"2+*3", ieOperator, 2, "Missing operand"},
        {"*2", ieOperator, 1, "Missing operand"},
        {"2*", ieOperator, 2, "Missing operand"},
        {"2 3 +", ieOperator, 5, "Missing operand"},
        {"!", ieOperator, 1, "Missing operand"},
        {"5+/-", ieOperator, 2, "+/- is not taken in an expression: write -x"},
        {"10%", ieOperator, 3, "% is not taken in an expression: write x/100 for x percent"},
        {"200*10%", ieOperator, 7, "% is not taken in an expression: write x/100 for x percent"},
        {"5 %CH 6", ieOperator, 3, "%CH is not taken in an expression: for x to y write (y-x)/x*100"},
        {"%CH(100,110)", ieOperator, 1, "%CH is not taken in an expression: for x to y write (y-x)/x*100"},
        {"2*%ch(1,2)", ieOperator, 3, "%CH is not taken in an expression: for x to y write (y-x)/x*100"},
        {"%T(1,2)", ieOperator, 1, "%T is not taken in an expression: for y of total x write y/x*100"},
        {"5%T", ieOperator, 2, "%T is not taken in an expression: for y of total x write y/x*100"},
        {"5%TAX", ieOperator, 2, "% is not taken in an expression: write x/100 for x percent"},
        {"7 DIV", ieFunction, 3, "Missing ( after DIV"},
        {"1 2", ieOperator, 3, "Missing operator"},
        {"SIN(30) 2", ieOperator, 9, "Missing operator"},
        {"(1)(2) 3", ieOperator, 8, "Missing operator"},
        {"1,2", ieOperator, 2, "Unexpected ,"},
        {"(1,2,3)", ieOperator, 3, "Unexpected ,"},
        {"'abc'", ieNotEvaluable, 1, "An expression in quotes is not evaluated here"},
        {"1+\"abc\"", ieNotEvaluable, 3, "A text in quotes is no number"},
        {"#", ieNotEvaluable, 1, "Bad number #"},
        {"SIN(1,2)", ieFunction, 1, "SIN takes 1 argument"},
        {"RootN(8)", ieFunction, 1, "RootN takes 2 arguments"},
        {"MAX(1,x)", ieFunction, 1, "MAX takes one kind: argument 1 is a number, argument 2 a symbol"},
        {"AVG(1,2,[1 2],3)", ieFunction, 1, "AVG takes numbers: argument 3 is a vector"},
        {"2+Sum([1 2],[3 4])", ieFunction, 3, "Sum takes numbers: argument 1 is a vector"},
        {"ABS(-5_m)", ieFunction, 1, "ABS takes no measured value"},
        {"ln([1 2])", ieFunction, 1, "ln takes no vector"},
        {"R2C(1,(1,2))", ieFunction, 1, "R2C does not take a number and a complex number"},
        {"2+DERIV(1,2)", ieFunction, 3, "DERIV is not computed"},
        {"[1+2 3]", ieNotEvaluable, 1, "Bad vector: numbers in square brackets, as [1 2 3]"},
        {"2*[]", ieNotEvaluable, 3, "Bad vector: numbers in square brackets, as [1 2 3]"},
        // the tokenizer's refusals
        {"1.2.3", ieBadNumber, 4, "Second point in a number"},
        {"#x1", ieBadNumber, 2, "# takes b, o or h: #b101, #o17, #hFF"},
        {"#h+1", ieBadNumber, 3, "Missing digits after #h"},
        {"#hG", ieBadNumber, 3, "Missing digits after #h"},
        {"1e+x", ieBadNumber, 4, "Missing digits of the exponent"},
        {"12E_m", ieBadNumber, 4, "Missing digits of the exponent"},
        {"2*5_foo", ieBadNumber, 5, "Unknown unit foo"},
        // refusals that name the fault: a number or a unit the reader does not
        // take, what is not computed for measured values, a function's range
        {"#h10000000000000000", ieBadNumber, 1, "Number out of range"},
        {"1+#h100000000", ieBadNumber, 3, "Number out of range"},
        {"#o40000000000", ieBadNumber, 1, "Number out of range"},
        {"#b111111111111111111111111111111111", ieBadNumber, 1, "Number out of range"},
        {"1E400", ieBadNumber, 1, "Number out of range"},
        {"2_", ieBadNumber, 3, "Missing unit after _"},
        {"2_+1", ieBadNumber, 3, "Missing unit after _"},
        {"5_M", ieBadNumber, 3, "Unknown unit M"},
        {"5_Mm", ieBadNumber, 3, "Unknown unit Mm"},
        {"5_km*M/s", ieBadNumber, 3, "Unknown unit M"},
        {"(3_m)^2", ieOperator, 6, "Powers and roots of measured values are not computed"},
        {"SQRT(4_m)", ieFunction, 1, "Powers and roots of measured values are not computed"},
        {"ROOTN(8_m,3)", ieFunction, 1, "Powers and roots of measured values are not computed"},
        {"ISPRIME(2^32+1)", ieFunction, 1, "ISPRIME takes whole numbers from -2147483648 to 2147483647"},
        {"IsPrime(2.5)", ieFunction, 1, "IsPrime takes whole numbers from -2147483648 to 2147483647"},
        {"(1+2))", ieParenthesis, 6, "Unmatched )"},
        {"(1,2]", ieBracket, 5, "Unmatched ]"},
        {"1}", ieCurly, 2, "Unmatched }"},
        {"2 ~ 3", ieBadCharacter, 3, "Unknown character ~"},
    };
    for (auto const& r : rows) {
        rig t;
        // The table holds refusals of the tokenizer as well as of the evaluation, so run has to
        // report failure from either step.
        bool const ok = t.run(r.text);
        EXPECT_FALSE(ok) << r.text;
        EXPECT_EQ(t.inter.errorCode, r.code) << r.text;
        EXPECT_EQ(t.inter.errorPos, r.pos) << r.text;
        EXPECT_STREQ(t.inter.errorWords.c_str(), r.words) << r.text;
        // The words, then the position and the text from the character at
        // fault (or nothing, past the end).
        std::string const text(r.text);
        // Rebuilds the full message from the row: 1/0 at position 2 gives "Division by zero", a
        // line break and "At pos.2 in: .../0". The min keeps substr from throwing should a
        // position lie beyond the end; for 2_ the tail is empty.
        std::string const message = std::string(r.words) + "\nAt pos." + std::to_string(r.pos) + " in: ..." +
                                    text.substr(std::min(size_t(r.pos - 1), text.size()));
        // A null c_str() is turned into "" first, because a std::string must not be built from a
        // null pointer.
        EXPECT_EQ(t.inter.errorText.c_str() ? std::string(t.inter.errorText.c_str()) : "", message) << r.text;
        // A refusal must clear the result too, or a caller could show a value that belongs to no
        // expression.
        EXPECT_TRUE(t.inter.Result().isnull()) << r.text;
        EXPECT_EQ(t.stack.count(), 0) << r.text;
    }
}

// Integer sums, differences and products wrap around modulo 2^32; a sum or
// difference of temperatures in different units takes the right one as a
// difference, while CONV converts an absolute temperature.
TEST(InterEval, IntegersWrapAndTemperatureDifferences)
{
    // #hFFFF*#h10001 is 65535*65537 = 2^32-1, the largest that fits. The sum #h7FFFFFFF+#h1 is
    // written in decimal as -2147483648, and HEX shows the same bits as #h80000000. In 30 C less
    // 20 F the 20 counts as a difference of 11.11 C, leaving 18.89, whereas CONV moves the zero
    // point too: 50 F is 10 C.
    struct {
        // The degree sign is the single byte B0. Its literal is split before the C or F, since
        // both are hex digits and would otherwise be read as part of the escape.
        char const* text;
        char const* written;
    } const rows[] = {
        {"HEX(#h7FFFFFFF+#h1)", "#h80000000"},
        {"HEX(#hFFFF*#h10001)", "#hFFFFFFFF"},
        {"#h7FFFFFFF+#h1", "-2147483648"},
        {"#h80000000-#h1", "2147483647"},
        {"10_\xB0" "C+1_K", "11_\xB0" "C"},
        {"1_K+10_\xB0" "C", "11_K"},
        {"20_\xB0" "C-1_K", "19_\xB0" "C"},
        {"30_\xB0" "C-20_\xB0" "F", "18.8888888889_\xB0" "C"},
        {"32_\xB0" "F+5_\xB0" "C", "41_\xB0" "F"},
        {"CONV(10_\xB0" "C,1_K)", "283.15_K"},
        {"CONV(50_\xB0" "F,1_\xB0" "C)", "10_\xB0" "C"},
        {"CONV(1_ch,1_rd)", "4_rd"},
        {"CONV(1_fur,1_rd)", "40_rd"},
    };
    for (auto const& r : rows) {
        rig t;
        ASSERT_TRUE(t.run(r.text)) << r.text << ": " << t.inter.errorText.c_str();
        EXPECT_STREQ(r.written, t.inter.Result().getstring(10)) << r.text;
    }
}

// The stack's refusals reach expressions: no result, the stack's code and
// text; the angle measure (degrees here) for angles only.
TEST(InterEval, RangeAndAngleRulesOfTheStack)
{
    // 200! and 1E300*1E10 pass the largest double, about 1.8E308, and 2^40 does not fit the 32
    // bits of HEX, while 2^31-1 does. The cube root of -8 is the principal complex one, 2 at an
    // angle of 60 degrees, and not -2. In SIN((180,1)) the imaginary part counts as degrees as
    // well, giving -sinh(pi/180), but SINH(1) takes its argument as it stands.
    struct {
        char const* text;
        int stackcode;
        // A null pointer here also marks the row as one that must fail.
        char const* written;  // the result, when there is one
    } const rows[] = {
        {"LN(0)", seOutOfRange, nullptr},
        {"1E300*1E10", seOutOfRange, nullptr},
        {"HEX(2^40)", seOutOfRange, nullptr},
        {"200!", seOutOfRange, nullptr},
        {"TAN(90)", seUndefined, nullptr},
        {"1+CTG(180)", seUndefined, nullptr},
        {"(-8)^(1/3)", seOk, "(1,1.7320508076i)"},
        {"SIN(180)", seOk, "0."},
        {"COS(90)+TAN(45)", seOk, "1"},
        {"SINH(1)", seOk, "1.1752011936"},
        {"ARG((0,1))", seOk, "90"},
        {"SIN((180,1))", seOk, "(0.,-0.0174541786i)"},
        {"HEX(2^31-1)", seOk, "#h7FFFFFFF"},
    };
    for (auto const& r : rows) {
        rig t;
        bool const ok = t.run(r.text);
        // Success is expected exactly where the row has a written result; a failing row must still
        // leave the stack's own code to be read below.
        EXPECT_EQ(r.written != nullptr, ok) << r.text << ": " << t.inter.errorText.c_str();
        EXPECT_EQ(r.stackcode, t.stack.errorcode()) << r.text;
        if (r.written) {
            EXPECT_STREQ(r.written, t.inter.Result().getstring(10)) << r.text;
        } else {
            EXPECT_TRUE(t.inter.Result().isnull()) << r.text;
        }
    }
}

// Large arguments in radians, between 2^53 and 2^60 and beyond.
TEST(InterEval, LargeArgumentsReduceExactly)
{
    // Twice the written sine of 1E18 would end in 414, but the row 2*SIN(1E18) ends in 415: the
    // product is formed from the unrounded value, not from the ten written decimals.
    struct {
        char const* text;
        char const* want;
    } const rows[] = {
        {"SIN(1E18)", "-0.9929693207"},
        {"COS(5E17)", "0.7477873997"},
        {"SIN(3E17)", "-0.9926298198"},
        {"TAN(1E18)", "-8.3885496806"},
        {"2*SIN(1E18)", "-1.9859386415"},
    };
    for (auto const& r : rows) {
        rig t;
        // The rig starts in degrees, so the measure has to be switched before anything is
        // computed.
        t.stack.set_anglemeasure(amRad);
        ASSERT_TRUE(t.inter.fromString(r.text)) << r.text;
        ASSERT_TRUE(t.inter.calcExp(true)) << r.text << ": " << t.inter.errorText.c_str();
        EXPECT_EQ(r.want, std::string(t.inter.Result().getstring(10))) << r.text;
    }
}

// Shows what the argument of calcExp decides: false leaves the value on the stack, true takes it
// off again, and Result() has it in both cases. Level 0 is the top of the stack.
TEST(InterEval, ResultStaysOrIsTaken)
{
    rig t;
    ASSERT_TRUE(t.inter.fromString("2*SIN(30)"));
    ASSERT_TRUE(t.inter.calcExp(false));
    EXPECT_EQ(t.stack.count(), 1);
    EXPECT_NEAR(static_cast<double>(t.stack.get(0)), 1, 1e-12);
    EXPECT_NEAR(static_cast<double>(t.inter.Result()), 1, 1e-12);
    // The parsed tree outlives an evaluation, so no second fromString is needed. The new value is
    // pushed and taken off, and the one from the first call remains.
    ASSERT_TRUE(t.inter.calcExp(true));  // the same tree again
    EXPECT_EQ(t.stack.count(), 1);

    // run leaves its result on the stack, so the 3 comes to lie above the earlier 1.
    ASSERT_TRUE(t.run("3"));
    ASSERT_EQ(t.stack.count(), 2);
    EXPECT_NEAR(static_cast<double>(t.stack.get(1)), 1, 1e-12);
}

// Earlier results on the stack are out of an expression's reach: one that
// lacks a value fails where it lacks it, and leaves the stack as it was.
TEST(InterEval, OldValuesAreNeverOperands)
{
    // These texts would succeed or fail elsewhere if an operator or function reached below its own
    // operands: 2+*3 could pick up the 200 and RootN(8) could take it as its missing argument.
    struct {
        char const* text;
        int code;
        int pos;
    } const rows[] = {
        {"2+*3", ieOperator, 2},
        {"foo(2)", ieFunction, 1},
        {"SIN()", ieFunction, 1},
        {"SQRT()+0", ieFunction, 1},
        {"5+/-", ieOperator, 2},
        {"*2+1", ieOperator, 1},
        {"+", ieOperator, 1},
        {"2*(", ieNotEvaluable, 3},
        {"10%", ieOperator, 3},
        {"SUM", ieFunction, 1},
        {"SUM()", ieFunction, 1},
        {"MAX(1,x)", ieFunction, 1},
        {"RootN(8)", ieFunction, 1},
        {"Neg", ieFunction, 1},
        {"1 2", ieOperator, 3},
        {"3 (*2)", ieOperator, 4},
        {"1/0", ieOperator, 2},
        {"7 DIV", ieFunction, 3},
        {"AND 3", ieFunction, 1},
        {"2+Eval(T)", ieFunction, 3},
    };
    for (auto const& r : rows) {
        // Both ways of ending are tried, since taking off a result that was not made would remove
        // one of the three old values.
        for (bool pop : {false, true}) {
            rig t;
            // For 2+Eval(T): the inner text lacks an operand and must not find one on the outer
            // stack. The error is told at Eval, position 3.
            t.setvar("T", atom("'2*'"));
            t.stack.push(atom(100.0, aifDec));
            t.stack.push(atom("x"));
            // Pushed last, so it is level 0; the symbol is level 1 and the 100 level 2.
            t.stack.push(atom(200.0, aifDec));
            // The && skips the evaluation when the text is already refused by the parser; either
            // step may be the one that fails.
            EXPECT_FALSE(t.inter.fromString(r.text) && t.inter.calcExp(pop))
                << r.text << " gave " << t.inter.Result().getstring(6);
            EXPECT_EQ(t.inter.errorCode, r.code) << r.text;
            EXPECT_EQ(t.inter.errorPos, r.pos) << r.text;
            // An assertion, because the levels read next exist only if the count is right.
            ASSERT_EQ(t.stack.count(), 3) << r.text;
            EXPECT_EQ(static_cast<double>(t.stack.get(0)), 200) << r.text;
            EXPECT_EQ(t.stack.get(1).type(), aSymbol) << r.text;
            EXPECT_EQ(static_cast<double>(t.stack.get(2)), 100) << r.text;
        }
    }
}

// A good expression leaves exactly its result above the earlier values.
TEST(InterEval, GoodExpressionLeavesOnlyItsResult)
{
    // The results are small whole numbers that a double holds exactly, so they can be compared
    // without a tolerance. Eval(Y)+1 is 7 because Y holds the expression 2*3.
    struct {
        char const* text;
        double want;
    } const rows[] = {
        {"2+3", 5},
        {"7*6", 42},
        {"SUM(1,2,3)", 6},
        {"MAX(1,5)*2", 10},
        {"2*(3+(4-1)*2)", 18},
        {"Eval(Y)+1", 7},
        {"7 DIV 2", 3},
        {"-(2)", -2},
    };
    for (auto const& r : rows) {
        rig t;
        t.setvar("Y", atom("'2*3'"));
        t.stack.push(atom(100.0, aifDec));
        t.stack.push(atom(200.0, aifDec));
        ASSERT_TRUE(t.run(r.text)) << r.text << ": " << t.inter.errorText.c_str();
        // The two old values and one result: a leftover operand or argument would show as a higher
        // count.
        ASSERT_EQ(t.stack.count(), 3) << r.text;
        EXPECT_EQ(static_cast<double>(t.stack.get(0)), r.want) << r.text;
        EXPECT_EQ(static_cast<double>(t.inter.Result()), r.want) << r.text;
        EXPECT_EQ(static_cast<double>(t.stack.get(1)), 200) << r.text;
        EXPECT_EQ(static_cast<double>(t.stack.get(2)), 100) << r.text;
    }
}

// On a full stack nothing is computed from a part of the operands: an
// expression whose result has no room fails, one taken off the stack works.
TEST(InterEval, FullStack)
{
    // The stack holds 1024 values. The full-stack rows with pop set still compute 2+3, so operands
    // need no free place there; it is the result that stays which needs one. With 1023 values
    // before, the last place goes to the result.
    struct {
        int before;  // values already on the stack
        bool pop;
        char const* text;
        bool ok;
        // Compared only where ok is true; the 0 of the failing rows is a filler.
        double want;
    } const rows[] = {
        {1024, false, "2+3", false, 0},
        {1024, false, "7*6", false, 0},
        {1024, true, "2+3", true, 5},
        {1024, true, "7*6", true, 42},
        {1023, false, "2+3", true, 5},
        {1023, false, "7*6", true, 42},
        {1000, false, "SUM(1,2,3)*2", true, 12},
    };
    for (auto const& r : rows) {
        rig t;
        for (int k = 0; k < r.before; ++k)
            ASSERT_TRUE(t.stack.push(atom(double(k), aifDec)));
        ASSERT_TRUE(t.inter.fromString(r.text));
        EXPECT_EQ(t.inter.calcExp(r.pop), r.ok) << r.text;
        // One value more than before only when the evaluation succeeded and the result was left; a
        // failure and a result taken off both restore the old count.
        int const left = r.ok && !r.pop ? r.before + 1 : r.before;
        ASSERT_EQ(t.stack.count(), left) << r.text;
        // The value pushed last was before-1, and it lies at level 1 under a kept result, else at
        // level 0. With 1023 values and a kept result, left is 1024 and level 1 must hold 1022.
        EXPECT_EQ(static_cast<double>(t.stack.get(left - r.before)), r.before - 1) << r.text;
        if (r.ok) {
            EXPECT_EQ(static_cast<double>(t.inter.Result()), r.want) << r.text;
        } else {
            EXPECT_EQ(t.inter.errorCode, ieStackFull) << r.text;
            EXPECT_STREQ(t.inter.errorWords.c_str(), "Stack full") << r.text;
        }
    }
}

// A line whose own values do not fit on the stack fails at the value that
// has no room.
TEST(InterEval, LineLongerThanTheStack)
{
    // The stack starts empty here, so the limit is met by the line's own arguments and not by
    // older values.
    rig t;
    std::string text = "SUM(1";
    // The loop runs 1099 times after the first 1, so the list has 1100 values, 76 more than the
    // stack holds.
    for (int k = 1; k < 1100; ++k)
        text += ",1";
    text += ")";
    ASSERT_TRUE(t.inter.fromString(text.c_str()));
    EXPECT_FALSE(t.inter.calcExp(false));
    EXPECT_EQ(t.inter.errorCode, ieStackFull);
    // The first 1 is at position 5 and each further one two characters on, so value n is at 5 +
    // 2*(n-1), which is 2053 for n = 1025.
    EXPECT_EQ(t.inter.errorPos, 5 + 2 * 1024);  // the 1025th value
    EXPECT_EQ(t.stack.count(), 0);
}

// A list takes as many values as were written in it. With 100 and 200 beneath, SUM(1,2,3) must
// give 6 and not 306, and the two results then lie above the old values in the order they were
// made.
TEST(InterEval, ArgumentListsTakeExactlyTheirValues)
{
    rig t;
    t.stack.push(atom(100.0, aifDec));
    t.stack.push(atom(200.0, aifDec));
    ASSERT_TRUE(t.run("SUM(1,2,3)"));
    EXPECT_EQ(static_cast<double>(t.inter.Result()), 6);
    ASSERT_TRUE(t.run("MAX(1,5)"));
    EXPECT_EQ(static_cast<double>(t.inter.Result()), 5);
    ASSERT_EQ(t.stack.count(), 4);
    EXPECT_EQ(static_cast<double>(t.stack.get(3)), 100);
    EXPECT_EQ(static_cast<double>(t.stack.get(2)), 200);
    EXPECT_EQ(static_cast<double>(t.stack.get(1)), 6);

    // A failing list leaves the stack as it was.
    EXPECT_FALSE(t.run("MAX(1,x)"));
    EXPECT_EQ(t.inter.errorCode, ieFunction);
    // The stack's code tells the reason, mixed kinds of arguments, while the interpreter's code
    // tells that a function failed.
    EXPECT_EQ(t.stack.errorcode(), seInconsistentArgs);
    ASSERT_EQ(t.stack.count(), 4);
    EXPECT_EQ(static_cast<double>(t.stack.get(3)), 100);

    // Fewer or more values than a fixed count never reach below.
    t.stack.clear();
    // This 3 would make a valid pair with the 8 of RootN(8), so a function that reached below
    // would succeed and go unnoticed without it.
    t.stack.push(atom(3.0, aifDec));
    EXPECT_FALSE(t.run("RootN(8)"));
    ASSERT_EQ(t.stack.count(), 1);
    EXPECT_EQ(static_cast<double>(t.stack.get(0)), 3);
    EXPECT_FALSE(t.run("SIN(1,2)"));
    EXPECT_EQ(t.stack.count(), 1);
}

// Names are looked up when the tree is evaluated, not when it is parsed: both texts parse while
// the name exists and fail once it is gone. A missing variable has a code of its own, a missing
// constant is told under ieOperator.
TEST(InterEval, MissingNamesFailWithTheirCodes)
{
    rig t;
    ASSERT_TRUE(t.inter.fromString("X"));
    // Must come after the parse. The tree already holds X as a variable, so its loss is an error,
    // whereas a name that had no value when parsed would be taken as a symbol.
    t.variables.clear();
    EXPECT_FALSE(t.inter.calcExp(false));
    EXPECT_EQ(t.inter.errorCode, ieVariable);
    EXPECT_EQ(t.inter.errorPos, 1);
    EXPECT_STREQ(t.inter.errorWords.c_str(), "Unknown variable X");
    EXPECT_TRUE(t.inter.Result().isnull());

    ASSERT_TRUE(t.inter.fromString("2*Pi"));
    t.constants.clear();
    EXPECT_FALSE(t.inter.calcExp(false));
    EXPECT_EQ(t.inter.errorCode, ieOperator);
    EXPECT_EQ(t.inter.errorPos, 3);
    EXPECT_STREQ(t.inter.errorWords.c_str(), "Unknown constant Pi");
    EXPECT_EQ(t.stack.count(), 0);
}

// Failures at both steps are tried after a good 7: () fails in the evaluation, 2~3 in the parse.
// The two sevens stay on the stack, as the count of 2 shows, but neither may come back as the
// result.
TEST(InterEval, NoStaleResultAfterFailure)
{
    rig t;
    ASSERT_TRUE(t.run("7"));
    ASSERT_FALSE(t.run("()"));
    EXPECT_TRUE(t.inter.Result().isnull());
    ASSERT_TRUE(t.run("7"));
    EXPECT_FALSE(t.inter.fromString("2~3"));
    EXPECT_FALSE(t.inter.calcExp(false));  // nothing evaluated after a parse error
    EXPECT_EQ(t.stack.count(), 2);
    EXPECT_TRUE(t.inter.Result().isnull());
    // An empty text is accepted by the parser, yet it leaves nothing to evaluate, so calcExp has
    // to refuse.
    EXPECT_TRUE(t.inter.fromString(""));
    EXPECT_FALSE(t.inter.calcExp(false));
}

TEST(InterEval, CalcExpNeedsAStackAndATree)
{
    // This interpreter was given no stack; the rig's has one but no text was parsed for it. Both
    // calls must return false.
    atominter in;
    EXPECT_FALSE(in.calcExp(false));
    rig t;
    EXPECT_FALSE(t.inter.calcExp(false));
}

// An expression value is evaluated by a nested run, which must not disturb the text, tree and
// positions of the outer one.
TEST(InterEval, ExpressionValuesInsideExpressions)
{
    rig t;
    t.setvar("Y", atom("'2*3'"));
    t.setvar("W", atom("'1/0'"));
    t.setvar("T", atom("'2*'"));
    ASSERT_TRUE(t.run("Eval(Y)+1"));
    EXPECT_EQ(static_cast<double>(t.inter.Result()), 7);
    // 6*6 = 36. The outer product needs its right side after the first nested evaluation has
    // ended, so a lost tree would show here.
    ASSERT_TRUE(t.run("Eval(Y)*NUM(Y)"));  // the outer tree survives both
    EXPECT_EQ(static_cast<double>(t.inter.Result()), 36);
    t.stack.clear();
    // '2*' has no second operand: the 5 is out of its reach.
    t.stack.push(atom(5.0, aifDec));
    EXPECT_FALSE(t.run("Eval(T)"));
    // The inner fault is told as a failure of the function Eval at its place in the outer text.
    EXPECT_EQ(t.inter.errorCode, ieFunction);
    EXPECT_EQ(t.inter.errorPos, 1);
    ASSERT_EQ(t.stack.count(), 1);
    EXPECT_EQ(static_cast<double>(t.stack.get(0)), 5);

    // The outer error is told in the outer text.
    EXPECT_FALSE(t.run("Eval(Y)*(1/0)"));
    EXPECT_EQ(t.inter.errorCode, ieOperator);
    EXPECT_EQ(t.inter.errorPos, 11);
    EXPECT_STREQ(t.inter.errorText.c_str(), "Division by zero\nAt pos.11 in: .../0)");
    // Within W the division fails at position 2 as an operator's error. The caller sees a
    // function's error at position 3, where Eval starts.
    EXPECT_FALSE(t.run("1+Eval(W)"));
    EXPECT_EQ(t.inter.errorCode, ieFunction);
    EXPECT_EQ(t.inter.errorPos, 3);
    EXPECT_STREQ(t.inter.getSource().c_str(), "1+Eval(W)");
}

// Lines one after another: each gives the same tree, value and error as on
// a fresh interpreter, whatever the lines before it left (longer
// and shorter lines, long token texts, failures, nested evaluations).
TEST(InterEval, EachLineAsOnAFreshInterpreter)
{
    char const* const lines[] = {
        "(1.5+2)*(3-4)/5", "SQRT(ABS(-16))*LOG(1000)", "2X+1", "#hFF+#b101", "(1,2)*(3,-4)",
        "1.25e-3*VeryLongSymbolNameOfThirtyTwoChars", "2*(", "Eval(Y)+&", "MAX(1,5,3)+SUM(1,2,3,4)",
        "\"a string of more than sixteen\"", "-2^2", "12345678901234567890.5*2", "1 2 3", "2~3", "5!",
    };
    rig used;
    used.setvar("Y", atom("'2*X+1'"));
    // Three rounds, so that the first line also follows the last one and not just a new
    // interpreter.
    for (int round = 0; round < 3; ++round)
        for (char const* text : lines) {
            rig fresh;
            fresh.setvar("Y", atom("'2*X+1'"));
            // run leaves its results on the stack. Without this they would pile up, and the counts
            // compared below would differ from the fresh rig's.
            used.stack.clear();
            bool const ok = used.run(text);
            EXPECT_EQ(ok, fresh.run(text)) << text;
            // Compares the parsed trees, so a node left over from an earlier line shows even where
            // the value happens to agree.
            EXPECT_EQ(intertest::shape(used.inter), intertest::shape(fresh.inter)) << text;
            EXPECT_EQ(used.inter.errorCode, fresh.inter.errorCode) << text;
            EXPECT_EQ(used.inter.errorPos, fresh.inter.errorPos) << text;
            EXPECT_STREQ(used.inter.lastToken.c_str(), fresh.inter.lastToken.c_str()) << text;
            // A success keeps the text of the last error, a failed parse the last result.
            if (ok) {
                EXPECT_STREQ(atom(used.inter.Result()).getstring(10), atom(fresh.inter.Result()).getstring(10))
                    << text;
            } else {
                EXPECT_STREQ(used.inter.errorText.c_str(), fresh.inter.errorText.c_str()) << text;
            }
            // The loop reads the same level from both stacks, so it may run only when their counts
            // agree.
            ASSERT_EQ(used.stack.count(), fresh.stack.count()) << text;
            for (int level = 0; level < used.stack.count(); ++level)
                EXPECT_STREQ(used.stack.get(level).getstring(10), fresh.stack.get(level).getstring(10)) << text;
        }
}

// Z evaluates itself, so the nesting has no natural end. It must be cut off with an ordinary error
// before the program's own call stack runs out.
TEST(InterEval, SelfEvaluatingValueEndsWithAnError)
{
    rig t;
    t.setvar("Z", atom("'Eval(Z)+1'"));
    EXPECT_FALSE(t.run("Eval(Z)"));
    EXPECT_EQ(t.inter.errorCode, ieFunction);
    EXPECT_EQ(t.inter.errorPos, 1);
    // The stack's own road ends the same way.
    t.stack.clear();
    // Here the expression lies on the stack and is evaluated by the stack, without a text parsed
    // by the outer interpreter, so the refusal is read from the stack's code.
    t.stack.push(atom("'Eval(Z)'"));
    EXPECT_FALSE(t.stack.eval(sfEval));
    EXPECT_EQ(t.stack.errorcode(), seInvalidArgs);
}

TEST(InterEval, PositionBlocksOfADeepValueAreReleased)
{
    // Runs under the leak checker of the native build.
    rig t;
    std::string text;
    // Fifty factors of 1+5 and a last 1 make 6^50, about 8.1E38, well inside a double, so the
    // value has many nodes but does not fail for its size.
    for (int k = 0; k < 50; ++k)
        text += " ( 1 + X ) *";
    text += " 1 ";
    ASSERT_TRUE(t.run(text.c_str()));
    // Replaces the big tree by a small one, so the blocks of the former must be released while the
    // interpreter lives on, not just at its end.
    ASSERT_TRUE(t.run("1 + 2"));
    EXPECT_EQ(static_cast<double>(t.inter.Result()), 3);
}

}  // namespace
