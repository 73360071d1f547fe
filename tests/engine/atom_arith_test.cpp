// Arithmetic and comparisons of values: the kind of the result for every
// pair of kinds, then the values of the rules, their formats and edge cases.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/atom.h"
#include "engine/razazi.h"
#include "tests/engine/support/atom_show.h"

using atomtest::kindLetter;
using atomtest::read;
using atomtest::text;

namespace {

// Compares unequal to everything, itself included; the tests below rely on that for zero divisors
// and for equality.
double const nan = std::numeric_limits<double>::quiet_NaN();

// One operand of each kind, in the order of the table columns:
// integer, truth value, real, complex, vector, measured value, matrix,
// string, expression, symbol, empty value.
std::vector<atom> operands()
{
    // The values are chosen so that no pair fails for its numbers alone: no divisor is zero, and
    // the vector meets only itself, so lengths agree. What refuses in the tables is therefore the
    // pair of kinds. The order is that of the rows and columns, so a new operand means a new row
    // and a new column in each table.
    CComplex one(1, 0);
    return {atom(6), atom(true), atom(1.5), atom(1.0, 2.0), read("[1 2]"), read("2_m"),
            atom(CMatrix(1, 1, &one)), read("\"s\""), read("'x+1'"), read("y"), atom()};
}

// The signature shared by the four wrappers below and by equal, less and great, so that kinds()
// and truths() can take an operation as a parameter.
typedef atom (*binary)(atom const&, atom const&);

// Applies op to each ordered pair and gives one string per left operand, one letter per right
// operand. In row 0, column 2 of the sums, 6 + 1.5 gives D.
std::vector<std::string> kinds(binary op)
{
    std::vector<atom> const v = operands();
    std::vector<std::string> rows;
    for (atom const& a : v) {
        std::string row;
        for (atom const& b : v)
            row += kindLetter(op(a, b));
        rows.push_back(row);
    }
    return rows;
}

// Plain functions around the operators, since kinds() needs a function pointer and an operator may
// be a member or overloaded.
atom add(atom const& a, atom const& b) { return a + b; }
atom sub(atom const& a, atom const& b) { return a - b; }
atom mul(atom const& a, atom const& b) { return a * b; }
atom quo(atom const& a, atom const& b) { return a / b; }

// Rows: the left operand; columns: the right operand (I B D C V M X S E Y -).
TEST(AtomArith, KindsOfSums)
{
    std::vector<std::string> const expected = {
        "I-DC----EE-",  // integer
        "---C-------",  // truth value
        "D-DC----EE-",  // real
        "CCCC----EE-",  // complex: no non-numeric partner but a symbol
        "----V------",  // vector
        "-----M-----",  // measured value
        "-----------",  // matrix
        "-----------",  // string
        "E-EE----EE-",  // expression
        "E-EE----EE-",  // symbol
        "-----------",  // empty value
    };
    EXPECT_EQ(kinds(add), expected);
    std::vector<std::string> differences = expected;
    differences[3] = "CCCD----EE-";  // (1,2) - (1,2) is the real 0
    EXPECT_EQ(kinds(sub), differences);
}

TEST(AtomArith, KindsOfProducts)
{
    // The rows follow operands(), as in the table of sums. This table is symmetric: swapping the
    // factors does not change the kind. A truth value multiplies only complex numbers and vectors,
    // and a vector takes numbers and truth values but no second vector.
    std::vector<std::string> const expected = {
        "I-DCVM--EE-", "---CV------", "D-DCVM--EE-", "CCCCV---EE-", "VVVV-------", "M-M--M-----",
        "-----------", "-----------", "E-EE----EE-", "E-EE----EE-", "-----------",
    };
    EXPECT_EQ(kinds(mul), expected);
}

TEST(AtomArith, KindsOfQuotients)
{
    // Not symmetric: a vector divided by a number is a vector, while a number divided by a vector
    // gives "!", the invalid truth value that NumberDividedByVectorIsInvalid looks at. Complex by
    // complex is D because (1,2)/(1,2) is the real 1.
    std::vector<std::string> const expected = {
        "I-DC!M--EE-", "---C!------", "D-DC!M--EE-", "CCCD!---EE-", "VVVV-------", "M-M--D-----",
        "-----------", "-----------", "E-EE----EE-", "E-EE----EE-", "-----------",
    };
    // 2_m/2_m leaves no unit: a number.
    EXPECT_EQ(kinds(quo), expected);
}

// Integer results stay integers: division cuts toward zero (-7/2 is -3) and overflow wraps at 32
// bits, so 65536*65536, which is 2^32, gives 0 and INT_MIN / -1 gives INT_MIN again. Signed
// overflow is undefined in C++, so a bare int operation would not be enough to keep these rows.
TEST(AtomArith, Values)
{
    // A sum of measured values takes the unit of the left operand: 1_km + 500_m is 1.5_km. In
    // symbolic results an expression operand is put in brackets, a symbol is not, and a negative
    // number is: x+(-5). The brackets keep the value, since 2.5-(a+b) without them would read as
    // 2.5-a+b. They are set even where precedence would do, as in x-(y*2).
    struct {
        atom result;
        char const* text;
    } const rows[] = {
        {atom(7) / atom(2), "3"},
        {atom(-7) / atom(2), "-3"},
        {atom(2147483647) + atom(1), "-2147483648"},
        {atom(INT_MIN) - atom(1), "2147483647"},
        {atom(65536) * atom(65536), "0"},
        {atom(INT_MIN) * atom(-1), "-2147483648"},
        {atom(INT_MIN) / atom(-1), "-2147483648"},
        {atom(6) - atom(1.5), "4.5"},
        {atom(1.5) / atom(6), "0.25"},
        {atom(1.0, 2.0) + atom(1.0, 2.0), "(2,4i)"},
        {atom(1.0, 2.0) - atom(3), "(-2,2i)"},
        {atom(0.0, 1.0) * atom(0.0, 1.0), "-1"},
        {atom(true) * atom(2.0, 3.0), "(2,3i)"},
        {atom(4.0, 2.0) / atom(1.0, 1.0), "(3,-1i)"},
        {read("[1 2]") + read("[3 4]"), "[4 6]"},
        {read("[1 2]") - read("[3 5]"), "[-2 -3]"},
        {atom(2) * read("[1 2]"), "[2 4]"},
        {read("[1 2]") * atom(false), "[0. 0.]"},
        {read("[2 4]") / atom(2), "[1 2]"},
        {read("[1 2]") * atom(0.0, 1.0), "[(0.,1i) (0.,2i)]"},
        {read("1_m") + read("2_m"), "3_m"},
        {read("1_km") + read("500_m"), "1.5_km"},
        {read("0_m") - read("0_m"), "0._m"},
        {atom(CMeasure()) + atom(CMeasure()), "0._"},  // 0 without unit: a result, no refusal
        {read("2_N") * read("3_m"), "6_N*m"},
        {atom(2) * read("3_m"), "6_m"},
        {read("3_m") * atom(2.0), "6_m"},
        {read("6_m") / read("2_s"), "3_m/s"},
        {read("6_m") / atom(2), "3_m"},
        {atom(2) / read("4_s"), "0.5_1/s"},
        {read("x") + atom(1), "x+1"},
        {read("x") * read("y"), "x*y"},
        {read("'x+1'") * read("y"), "(x+1)*y"},
        {read("'x+1'") * atom(2), "(x+1)*2"},
        {read("x") - read("'y*2'"), "x-(y*2)"},
        {atom(2) / read("x"), "2/x"},
        {atom(2.5) - read("'a+b'"), "2.5-(a+b)"},
        {read("x") + atom(-5), "x+(-5)"},
        {atom(-0.5) * read("x"), "(-0.5)*x"},
        {atom(1.0, 2.0) + read("x"), "(1,2)+x"},
        {read("x") * atom(1.0, -2.0), "x*(1,-2)"},
    };
    for (auto const& r : rows)
        EXPECT_EQ(text(r.result), r.text);
}

// A product or quotient of measured values that leaves no unit is a number.
TEST(AtomArith, ResultWithoutUnitIsANumber)
{
    // The scale between two units of one kind goes into the number: a km is 1000 m, so 1_km/1_m is
    // 1000, and 1_h/1_min is 60.
    struct {
        atom result;
        char const* text;
    } const rows[] = {
        {read("1_km") / read("1_m"), "1000"},
        {read("6_m") / read("2_m"), "3"},
        {read("2_m") * read("3_1/m"), "6"},
        {read("1_h") / read("1_min"), "60"},
    };
    for (auto const& r : rows) {
        // The text "3" would be the same for an integer, so the type is checked apart from it.
        EXPECT_EQ(r.result.type(), aDouble) << r.text;
        EXPECT_EQ(text(r.result), r.text);
    }
}

TEST(AtomArith, ResultsAreUnnamedAndValid)
{
    // Both operands carry a name, which must not pass to the result; otherwise an intermediate
    // value could be taken for the variable A or B.
    atom const a(atom(2), "A"), b(atom(3.0), "B");
    for (atom const& r : {a + b, a - b, a * b, a / b}) {
        EXPECT_EQ(r.name(), nullptr);
        EXPECT_EQ(r.valid(), 1);
    }
}

TEST(AtomArith, ComplexResultsOnTheRealLineAreReals)
{
    // The imaginary parts cancel exactly in these rows: 2i - 2i, i*i = -1, and (2+2i)/(1+i) = 2.
    // The result then changes its type to real, so callers cannot count on complex operands giving
    // a complex value.
    EXPECT_EQ((atom(1.0, 2.0) + atom(1.0, -2.0)).type(), aDouble);
    EXPECT_EQ((atom(1.0, 2.0) - atom(0.0, 2.0)).type(), aDouble);
    EXPECT_EQ((atom(0.0, 1.0) * atom(0.0, 1.0)).type(), aDouble);
    EXPECT_EQ((atom(2.0, 2.0) / atom(1.0, 1.0)).type(), aDouble);
    EXPECT_EQ(static_cast<double>(atom(1.0, 2.0) + atom(1.0, -2.0)), 2.0);
}

TEST(AtomArith, FormatRule)
{
    // The exponent format of a real operand passes to the result from either side and wins over
    // fixed. Fixed and hexadecimal do not pass on, and neither does the exponent format of a
    // complex operand: those results are in the decimal format.
    struct {
        atom result;
        unsigned char format;
    } const rows[] = {
        {atom(1.5, aifExp) + atom(2), aifExp},
        {atom(2) * atom(1.5, aifExp), aifExp},
        {atom(1.5, aifFixed) + atom(2.5), aifDec},
        {atom(255, aifHex) + atom(1, aifHex), aifDec},
        {atom(255, aifHex) + atom(1.0), aifDec},
        {atom(3.0, aifExp) / atom(2.0, aifFixed), aifExp},
        {atom(1.0, 2.0, aifExp) * atom(2), aifDec},
    };
    for (auto const& r : rows)
        EXPECT_EQ(r.result.format(), r.format) << atomtest::describe(r.result);
    // In decimal digits, not as a hexadecimal 100.
    EXPECT_EQ(text(atom(255, aifHex) + atom(1, aifHex)), "256");
}

TEST(AtomArith, FailuresAreEmptyValues)
{
    // Zero divisors of each sort come first (-0.0 and false count as zero), then vectors of
    // unequal length, units that do not match, powers out of range (m^60 * m^60 would be m^120)
    // and pairs of kinds without a rule.
    atom const empties[] = {
        atom(7) / atom(0),
        atom(1.0) / atom(0.0),
        atom(1) / atom(-0.0),
        atom(1.0, 2.0) / atom(0.0, 0.0),
        atom(1.0, 2.0) / atom(false),
        read("[1 2]") / atom(0),
        read("[1 2]") + read("[1 2 3]"),
        read("[1 2]") - read("[1]"),
        read("[1 2]") + atom(3),
        read("[1 2]") * read("[3 4]"),
        read("1_m") + read("1_s"),
        read("1_m") / atom(0),
        atom(1) / read("0_m"),
        read("1_m") / read("0_s"),
        read("1_m^60") * read("1_m^60"),  // a power the units cannot hold
        read("1_m^60") / read("1_m^-60"),
        atom(1.0, 2.0) + read("\"abc\""),
        atom(1.0, 2.0) + read("[1 2]"),
        atom(1.0, 2.0) + read("5_m"),
        atom(1.0, 2.0) * read("\"abc\""),
        atom(true) + atom(1),
        atom(true) * atom(1.5),
        read("x") + atom(true),
        read("'e'") + read("\"s\""),
        read("x") + read("[1 2]"),
        read("x") * read("2_m"),
        atom() + atom(),
    };
    for (atom const& r : empties) {
        // A failed operation does not throw; it returns a value of type aUnknown that is null and
        // not valid. Callers have to test for this before they use the result.
        EXPECT_EQ(r.type(), aUnknown) << atomtest::describe(r);
        EXPECT_TRUE(r.isnull());
        EXPECT_EQ(r.valid(), 0);
    }
}

TEST(AtomArith, NumberDividedByVectorIsInvalid)
{
    // The other form of failure: a false truth value with valid() 0, not the empty value. A check
    // for aUnknown alone misses it, while valid() tells both forms.
    atom const r = atom(2) / read("[1 2]");
    EXPECT_EQ(r.type(), aBoolean);
    EXPECT_EQ(r.format(), aifDec);
    EXPECT_EQ(r.valid(), 0);
    EXPECT_FALSE(static_cast<bool>(r));
}

TEST(AtomArith, NaNDivisorIsNoZero)
{
    // NaN == 0 is false, so a NaN divisor passes the zero check and the division is carried out.
    // The result is NaN, or a vector for a vector, and not the empty value.
    EXPECT_TRUE(std::isnan(static_cast<double>(atom(1.0) / atom(nan))));
    EXPECT_EQ((read("[1 2]") / atom(nan)).type(), aVector);
}

// An expression keeps its numbers as text, so the text must hold enough digits to give the same
// double again. The test cuts the number out of "x*...", reads it and compares without tolerance.
TEST(AtomArith, SymbolicNumbersReadBackToTheSameValue)
{
    double const values[] = {1e-11, 0.1, 1.0 / 3, -2.5e-300, 123456789.125, 1e300, -0.0, 6.02214076e23};
    for (double x : values) {
        atom const r = read("x") * atom(x);
        ASSERT_EQ(r.type(), aExpression) << x;
        std::string number = r.text();
        ASSERT_EQ(number.substr(0, 2), "x*");
        number = number.substr(2);
        // Negative numbers stand in brackets, "x*(-2.5...)"; both brackets go before the number is
        // read on its own.
        if (number[0] == '(')
            number = number.substr(1, number.size() - 2);
        atom const back = read(number.c_str());
        EXPECT_EQ(back.type(), aDouble) << number;
        EXPECT_EQ(static_cast<double>(back), x) << number;
    }
    // NaN and infinity do not become part of an expression: the sum is the empty value.
    EXPECT_TRUE((read("x") + atom(nan)).isnull());
    EXPECT_TRUE((read("x") + atom(std::numeric_limits<double>::infinity())).isnull());
}

TEST(AtomArith, LongExpressionsAreCombinedWhole)
{
    // The result has 6005 characters: 3000 for the symbol, 2 for "+(", 3000 again and 3 for "+1)".
    // None may be cut off.
    std::string const big(3000, 'a');
    atom const r = read(big.c_str()) + read(("'" + big + "+1'").c_str());
    EXPECT_EQ(std::string(r.text()), big + "+(" + big + "+1)");
}

// Operands of equal or near values: integer 2, true, real 2.0, complex 2i,
// vector [2 0], 2 m, the matrix [[2]], the string, expression and symbol of
// one text each, the empty value.
std::vector<atom> compared()
{
    // The complex number is 2i, whose modulus equals the integer 2, so an order by modulus across
    // the kinds would show up in the tables.
    CComplex two(2, 0);
    return {atom(2), atom(true), atom(2.0), atom(0.0, 2.0), read("[2 0]"), read("2_m"),
            atom(CMatrix(1, 1, &two)), read("\"2\""), read("'y+1'"), read("x"), atom()};
}

// T or F for a valid truth value, - for the empty value of a pair without
// an order.
std::vector<std::string> truths(binary op)
{
    std::vector<atom> const v = compared();
    std::vector<std::string> rows;
    for (atom const& a : v) {
        std::string row;
        for (atom const& b : v) {
            atom const r = op(a, b);
            // This test has to come before the cast, or a refused pair could pass for a plain
            // false.
            if (r.isnull() && r.type() == aUnknown) {
                row += '-';
                continue;
            }
            EXPECT_EQ(r.type(), aBoolean);
            EXPECT_EQ(r.valid(), 1);
            row += static_cast<bool>(r) ? 'T' : 'F';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(AtomArith, KindsOfComparisons)
{
    // Equality has no "-": unlike kinds are simply not equal. Off the diagonal only integer 2 and
    // real 2.0 are equal, and true is not, since it counts as 1. The last row is all F because the
    // empty value does not even equal itself.
    std::vector<std::string> const equalities = {
        "TFTFFFFFFFF", "FTFFFFFFFFF", "TFTFFFFFFFF", "FFFTFFFFFFF", "FFFFTFFFFFF", "FFFFFTFFFFF",
        "FFFFFFTFFFF", "FFFFFFFTFFF", "FFFFFFFFTFF", "FFFFFFFFFTF", "FFFFFFFFFFF",
    };
    EXPECT_EQ(truths(equal), equalities);
    // Only true (1) is below 2 and 2.0. The numbers on the real line have no
    // order with 2i, nor have values of unlike kinds, two matrices or two
    // symbols.
    std::vector<std::string> const below = {
        "FFF--------", "TFT--------", "FFF--------", "---F-------", "----F------", "-----F-----",
        "-----------", "-------F---", "--------F--", "-----------", "----------F",
    };
    EXPECT_EQ(truths(less), below);
    std::vector<std::string> above(11, std::string(11, 'F'));
    // a > b must be b < a, so the table is the transpose of the one for less, "-" included. For
    // example true < 2 is T in below[1][0] and gives 2 > true in above[0][1].
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 11; ++c)
            above[r][c] = below[c][r];
    EXPECT_EQ(truths(great), above);
}

// The default for ordered lets most rows stop after three truth values. Such a default in a struct
// filled from braces needs C++14 or later. In rows with ordered false, gt and lt are not looked
// at.
struct comparison {
    atom a, b;
    bool eq, gt, lt;
    bool ordered = true;  // false: the order comparisons give the empty value
};

TEST(AtomArith, Comparisons)
{
    CComplex one(1, 0), two(2, 0);
    // Complex numbers off the real line are ordered by modulus, vectors by length: 3+4i and 5i
    // both have 5, so neither is greater, yet they are not equal. The same goes for [3 4] and [5
    // 0]. On the real line the value counts, so 3 > -4 although its modulus is smaller.
    // Temperatures compare in kelvin: 10 degrees Celsius is 283.15 K, just below 283.16 K.
    comparison const rows[] = {
        {atom(3), atom(3), true, false, false},
        {atom(-3), atom(2), false, false, true},
        {atom(3), atom(3.0), true, false, false},
        {atom(3), atom(-5.0), false, true, false},  // by value on the real line
        {atom(-5.0), atom(3), false, false, true},
        {atom(true), atom(false), false, true, false},
        {atom(true), atom(1), true, false, false},
        {atom(2.5), atom(2.5), true, false, false},
        {atom(nan), atom(nan), false, false, false},
        {atom(3.0, 4.0), atom(5), false, false, false, false},  // off the real line and on it
        {atom(0.0, 5.0), atom(4), false, false, false, false},
        {atom(4), atom(0.0, 5.0), false, false, false, false},
        {atom(3.0, 4.0), atom(0.0, 5.0), false, false, false},  // equal moduli
        {atom(1.0, 1.0), atom(0.0, 3.0), false, false, true},
        {atom(1.0, 1.0), atom(1.0, 1.0), true, false, false},
        {atom(3.0, 0.0), atom(2.0), false, true, false},
        {atom(3.0, 0.0), atom(-4.0, 0.0), false, true, false},
        {read("[1 2]"), read("[1 2]"), true, false, false},
        {read("[3 4]"), read("[5 0]"), false, false, false},  // same length, other cells
        {read("[1 2]"), read("[1 2 0]"), false, false, false},
        {read("[1 1]"), read("[3]"), false, false, true},
        {atom(CMatrix(1, 1, &one)), atom(CMatrix(1, 1, &one)), true, false, false, false},
        {atom(CMatrix(1, 1, &one)), atom(CMatrix(1, 1, &two)), false, false, false, false},
        {read("\"abc\""), read("\"abd\""), false, false, true},
        {read("\"abc\""), read("\"abc\""), true, false, false},
        {read("\"\xB0\""), read("\"a\""), false, true, false},  // unsigned bytes
        {read("\"ab\""), read("\"abc\""), false, false, true},
        {read("'x+1'"), read("'x+1'"), true, false, false},
        {read("'b'"), read("'a'"), false, true, false},
        {read("x"), read("x"), true, false, false, false},
        {read("x"), read("y"), false, false, false, false},
        // measured values by their values in the SI base units
        {read("1_km"), read("1000_m"), true, false, false},
        {read("1_m"), read("1_m"), true, false, false},
        {read("2_m"), read("1_m"), false, true, false},
        {read("1_km"), read("1_m"), false, true, false},
        {read("1_m"), read("2_m"), false, false, true},
        {read("50_cm"), read("1_m"), false, false, true},
        {read("1_ft"), read("0.3048_m"), true, false, false},
        {read("1_N"), read("1_kg*m/s^2"), true, false, false},
        {read("1_h"), read("3599_s"), false, true, false},
        {read("10_\xB0" "C"), read("283.16_K"), false, false, true},  // on the absolute scale
        {read("10_\xB0" "C"), read("283.15_K"), true, false, false},
        {read("0_\xB0" "C"), read("32_\xB0" "F"), true, false, false},
        {read("-40_\xB0" "F"), read("-40_\xB0" "C"), true, false, false},
        {read("100_\xB0" "F"), read("100_\xB0" "C"), false, false, true},
        {read("1_m"), read("1_s"), false, false, false, false},
        {read("1_Hz"), read("1_s"), false, false, false, false},
        {read("5_m"), atom(6.0), false, false, false, false},
        {atom(6.0), read("5_m"), false, false, false, false},
        {read("\"x\""), read("'x'"), false, false, false, false},
        {atom(1), read("\"1\""), false, false, false, false},
        {atom(), atom(), false, false, false},
    };
    for (auto const& r : rows) {
        std::string const what = atomtest::describe(r.a) + " vs " + atomtest::describe(r.b);
        atom const eq = r.a == r.b;
        // Equality is a valid truth value for each pair, also for those without an order, so it
        // can be tested without a check for the empty value.
        EXPECT_EQ(eq.type(), aBoolean);
        EXPECT_EQ(eq.valid(), 1);
        EXPECT_EQ(static_cast<bool>(equal(r.a, r.b)), r.eq) << what;
        EXPECT_EQ(static_cast<bool>(eq), r.eq) << what;
        EXPECT_EQ(static_cast<bool>(r.a != r.b), !r.eq) << what;
        if (!r.ordered) {
            // The functions and the operators must refuse alike, <= and >= included: an equal pair
            // such as x and x still has no order.
            for (atom const& o : {great(r.a, r.b), less(r.a, r.b), r.a > r.b, r.a < r.b, r.a <= r.b, r.a >= r.b})
                EXPECT_TRUE(o.isnull() && o.type() == aUnknown) << what;
            continue;
        }
        EXPECT_EQ(static_cast<bool>(great(r.a, r.b)), r.gt) << what;
        EXPECT_EQ(static_cast<bool>(r.a > r.b), r.gt) << what;
        EXPECT_EQ(static_cast<bool>(less(r.a, r.b)), r.lt) << what;
        EXPECT_EQ(static_cast<bool>(r.a < r.b), r.lt) << what;
        // Tested as equal or less, which is not the same as not greater: for two NaN, for the
        // empty values and for 3+4i against 5i, both <= and >= are false.
        EXPECT_EQ(static_cast<bool>(r.a <= r.b), r.eq || r.lt) << what;
        EXPECT_EQ(static_cast<bool>(r.a >= r.b), r.eq || r.gt) << what;
    }
}

}  // namespace
