// Base conversions, logic and bit operations, integer division,
// percentages and the prime test on values.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/atomfunc.h"
#include "tests/engine/support/atomfunc_samples.h"

using afsample::kinds;
using afsample::kindsFirst;
using afsample::kindsSecond;

namespace {

// Operands are built as values, passed to the integer, logic and percentage functions, and read
// back by kind, format and number. Real operands are mostly cut to 32-bit integers first, so much
// of the checking sits at the ends of that range, where plain C++ arithmetic or conversion would
// be undefined. An operation that has no answer, such as a division by zero, is expected to return
// an empty value rather than stop the program.
int num(atom const& a) { return static_cast<int>(a); }

TEST(AtomFuncInt, KindsTaken)
{
    // These are the partners held fixed while the other operand runs through the samples. They are
    // non-zero so that a dash in the codes comes from the sample's kind or value, not from the
    // partner.
    atom three(3, aifDec), two(2, aifDec), seven(7, aifDec), fifty(50, aifDec);
    // Samples: integer 1, real 0.5, complex, boolean, vector, measured value,
    // string, expression, symbol, empty value.
    for (afsample::Unary fn : {int2bin, int2oct, int2dec, int2hex, aslb, asrb, arlb, arrb})
        EXPECT_EQ(kinds(fn), "ii--------");
    EXPECT_EQ(kinds(real2fixed), "rr--------");
    for (afsample::Binary fn : {aand, aor, axor}) {
        EXPECT_EQ(kindsFirst(fn, three), "ii-b------");
        EXPECT_EQ(kindsSecond(fn, three), "ii-b------");
    }
    EXPECT_EQ(kinds(anot), "ii-b------");
    for (afsample::Binary fn : {adiv, amod}) {
        EXPECT_EQ(kindsFirst(fn, two), "ii--------");
        EXPECT_EQ(kindsSecond(fn, seven), "i---------");  // 0.5 divides as 0
    }
    for (afsample::Binary fn : {percent, percentt, percentch}) {
        EXPECT_EQ(kindsFirst(fn, fifty), "rr--------");
        EXPECT_EQ(kindsSecond(fn, fifty), "rr--------");
    }
    // Only the integer sample gets an answer: 0.5 is no whole number, so it is refused rather than
    // called not prime.
    EXPECT_EQ(kinds(isprime), "b---------");
}

TEST(AtomFuncInt, BaseConversionsChangeOnlyTheFormat)
{
    struct {
        afsample::Unary fn;
        unsigned char format;
    } const rows[] = {
        {int2bin, aifBin}, {int2oct, aifOct}, {int2dec, aifDec}, {int2hex, aifHex},
    };
    for (auto const& r : rows) {
        // 99.9 is cut towards zero to 99, not rounded to 100.
        atom x(99.9);
        atom y = r.fn(x);
        EXPECT_EQ(y.type(), aInteger);
        EXPECT_EQ(y.format(), r.format);
        EXPECT_EQ(num(y), 99);
    }
    atom c(CComplex(1, 2), aifDec);
    EXPECT_EQ(int2dec(c).type(), aUnknown);
    atom r(2.5);
    atom f = real2fixed(r);
    EXPECT_EQ(f.type(), aDouble);
    EXPECT_EQ(f.format(), aifFixed);
}

TEST(AtomFuncInt, Logic)
{
    // 12 & 10 is 1100 & 1010 = 1000, that is 8, and the hex format comes from the second operand.
    // In the next case 6.9 is cut to 6, and 110 & 011 gives 010, that is 2.
    atom twelve(12, aifDec), ten(10, aifHex), r69(6.9), three(3, aifDec);
    atom a = aand(twelve, ten);
    EXPECT_EQ(num(a), 8);
    EXPECT_EQ(a.format(), aifHex);
    atom b = aand(r69, three);
    EXPECT_EQ(b.type(), aInteger);
    EXPECT_EQ(num(b), 2);

    atom no(false), yes(true), r5(5.0), s("\"ab\"");
    // A boolean with a number gives a boolean: 5.0 counts as true instead of taking part bit by
    // bit.
    atom o = aor(no, r5);
    EXPECT_EQ(o.type(), aBoolean);
    EXPECT_TRUE(static_cast<bool>(o));
    atom yes2(true);
    atom x = axor(yes, yes2);
    EXPECT_EQ(x.type(), aBoolean);
    EXPECT_FALSE(static_cast<bool>(x));
    atom s2("\"ab\"");
    EXPECT_EQ(aand(s, s2).type(), aUnknown);

    // Negative numbers work on their 32-bit patterns.
    atom m1(-1, aifDec), m16(-16, aifDec);
    EXPECT_EQ(num(aand(m1, m16)), -16);
    // -1 is FFFFFFFF and -16 is FFFFFFF0, so their exclusive or is F, that is 15. Below, FFFFFFF0
    // | 3 is FFFFFFF3, that is -13.
    EXPECT_EQ(num(axor(m1, m16)), 15);
    EXPECT_EQ(num(aor(m16, three)), -13);

    atom zero(0, aifDec), five(5, aifDec);
    EXPECT_EQ(num(anot(zero)), 1);
    // This is a logical negation: a bitwise one would turn 5 into -6. An integer stays an integer
    // 0 or 1, and a boolean stays a boolean.
    EXPECT_EQ(num(anot(five)), 0);
    atom n = anot(yes);
    EXPECT_EQ(n.type(), aBoolean);
    EXPECT_FALSE(static_cast<bool>(n));
}

TEST(AtomFuncInt, RealsBeyondTheIntRangeAreClamped)
{
    atom big(1e10), small(-1e10), one(1, aifDec), m1(-1, aifDec);
    // 1e10 becomes INT_MAX, whose lowest bit is set, so the result is 1. Converting it directly
    // would be undefined behaviour in C++, and so would converting the NaN below, which has to
    // become 0.
    EXPECT_EQ(num(aand(big, one)), 1);
    EXPECT_EQ(num(aand(small, m1)), INT_MIN);
    EXPECT_EQ(num(int2hex(big)), INT_MAX);
    atom nan(NAN);
    EXPECT_EQ(num(int2dec(nan)), 0);
}

TEST(AtomFuncInt, DivisionAndRemainder)
{
    // Quotients are cut towards zero and the remainder takes the sign of the dividend, so that x =
    // div * y + mod: -7 = -3 * 2 - 1 and 7 = -3 * -2 + 1.
    struct {
        int x, y, div, mod;
    } const rows[] = {
        {7, 2, 3, 1}, {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1}, {INT_MIN, 1, INT_MIN, 0},
    };
    for (auto const& r : rows) {
        atom x(r.x, aifDec), y(r.y, aifOct);
        atom d = adiv(x, y), m = amod(x, y);
        EXPECT_EQ(num(d), r.div);
        EXPECT_EQ(num(m), r.mod);
        EXPECT_EQ(d.format(), aifOct);
        EXPECT_EQ(m.format(), aifOct);
    }
    atom seven(7, aifDec), half(0.5), zero(0, aifDec);
    // The divisor 0.5 is cut to 0 before dividing, so this is a division by zero although the
    // operand itself is not zero.
    EXPECT_EQ(adiv(seven, half).type(), aUnknown);
    EXPECT_EQ(amod(seven, zero).type(), aUnknown);
    // The one quotient past 32 bits comes back as a real.
    atom low(INT_MIN, aifDec), m1(-1, aifDec);
    atom q = adiv(low, m1);
    EXPECT_EQ(q.type(), aDouble);
    EXPECT_EQ(static_cast<double>(q), 2147483648.0);
    // The remainder is 0, but it needs its own care: INT_MIN % -1 is undefined in C++ just as the
    // quotient is.
    EXPECT_EQ(num(amod(low, m1)), 0);
}

TEST(AtomFuncInt, ShiftsAndRotations)
{
    // The right shift copies the sign bit, so -1 stays -1. Rotations turn the low 31 bits: 1 << 30
    // goes round to 1. To the right the sign bit stays in place: -2 is FFFFFFFE and becomes
    // BFFFFFFF, that is -1073741825. Rotating -1 to the left gives INT_MAX, without the sign.
    struct {
        afsample::Unary fn;
        int x, expect;
    } const rows[] = {
        {aslb, 1 << 30, INT_MIN},  {aslb, -1, -2},         {aslb, 5, 10},
        {asrb, -4, -2},            {asrb, -1, -1},         {asrb, 5, 2},
        {arlb, 1 << 30, 1},        {arlb, 1 << 28, 1 << 29}, {arlb, -1, INT_MAX},
        {arrb, 1, 1 << 30},        {arrb, 6, 3},           {arrb, INT_MIN, INT_MIN},
        {arrb, -2, -1073741825},   {arrb, -1, -1},
    };
    for (auto const& r : rows) {
        atom x(r.x, aifBin);
        atom y = r.fn(x);
        EXPECT_EQ(num(y), r.expect) << r.x;
        EXPECT_EQ(y.format(), aifBin);
    }
}

TEST(AtomFuncInt, RotateRightUndoesRotateLeft)
{
    // Only numbers without a sign bit appear here, because a left rotation need not keep the sign,
    // as -1 shows in the table above.
    for (int n : {0, 1, 2, 3, 0x12345678, 0x40000000, 0x7FFFFFFF, 0x2AAAAAAA, 1 << 29}) {
        atom x(n, aifDec);
        atom l = arlb(x), r = arrb(x);
        EXPECT_EQ(num(arrb(l)), n);
        EXPECT_EQ(num(arlb(r)), n);
    }
    // On a negative number 31 right rotations give it back: no bit is lost.
    for (int n : {-1, -2, -123456789, INT_MIN, INT_MIN + 1}) {
        atom x(n, aifDec);
        // The ring has 31 bits, so 31 single steps are one full turn.
        for (int i = 0; i < 31; ++i)
            x = arrb(x);
        EXPECT_EQ(num(x), n);
    }
}

TEST(AtomFuncInt, Percentages)
{
    atom r200(200, aifDec), r15(15, aifDec), r50(50.0), r75(75.0), zero(0, aifDec), five(5, aifDec);
    // 200 * 15 / 100 = 30, then 50 * 100 / 200 = 25, then (75 - 50) * 100 / 50 = 50. The last two
    // divide by their first operand, which is why a zero there gives an empty value, while percent
    // accepts it.
    EXPECT_EQ(static_cast<double>(percent(r200, r15)), 30.0);
    EXPECT_EQ(static_cast<double>(percentt(r200, r50)), 25.0);
    EXPECT_EQ(static_cast<double>(percentch(r50, r75)), 50.0);
    EXPECT_EQ(percentt(zero, five).type(), aUnknown);
    EXPECT_EQ(percentch(zero, five).type(), aUnknown);
    EXPECT_EQ(percent(zero, five).type(), aDouble);
}

// x y / 100, y 100 / x and (y - x) 100 / x rounded once (mpmath), where the
// product leaves the range or is subnormal on the way too.
TEST(AtomFuncInt, PercentagesAreRoundedOnce)
{
    // 1e300 * 1e10 overflows although the answer 1e308 fits, and from -1.5e308 to 1.5e308 even the
    // difference overflows although the answer is -200. Half of the smallest subnormal is a tie
    // that goes to 0. The infinite row is a true overflow: ten times the largest double.
    struct {
        afsample::Binary fn;
        double x, y, want;
    } const rows[] = {
        {percent, 2.6163638768366336e-138, 5.884713460027745e+260, 1.5396551722350912e+121},
        {percent, 1e+300, 10000000000.0, 1e+308},
        {percent, 5e-324, 50.0, 0.0},
        {percent, 1e-320, 1.0, 1e-322},
        {percentt, 5.214117240090041e-230, 5.237185612103803e-226, 1004424.2142919984},
        {percentt, -1.693364348023404e-185, 1.1049212787948135e-201, -6.525006151715334e-15},
        {percentt, 1e-320, 1e-320, 100.0},
        {percentt, 10.0, 1.7976931348623157e+308, HUGE_VAL},
        {percentch, -3.9325077413737985e+169, -7.375206676929527e+141, -100.0},
        {percentch, -3.777113014241445e+147, -5.701655134272821e+292, 1.5095272799026587e+147},
        {percentch, -6.501747491730179e-301, 3.4908628613965473e-106, -5.369114789272744e+196},
        {percentch, 1e-300, 1e-320, -100.0},
        {percentch, -1.5e+308, 1.5e+308, -200.0},
        {percentch, 1e+306, -1e+308, -10100.0},
    };
    for (auto const& r : rows) {
        atom x(r.x, aifDec), y(r.y, aifDec);
        EXPECT_EQ(static_cast<double>(r.fn(x, y)), r.want) << r.x << " " << r.y;
    }
}

TEST(AtomFuncInt, PrimeTestCoversEveryInt)
{
    // 46340 is the largest int whose square still fits, so a loop that tests d * d <= n in int
    // would overflow for the numbers near INT_MAX. The product row has both factors close to its
    // square root, so a search that ends too early would call it prime.
    struct {
        int n;
        bool prime;
    } const rows[] = {
        {1, false},          {2, true},           {97, true},          {65537, true},
        {65539, true},       {65541, false},      {2147483647, true},  {2147483629, true},
        {2147302777, false},  // 46327 * 46351
        {2147395600, false},  // 46340^2
        {-7, false},         {0, false},          {INT_MIN, false},
    };
    for (auto const& r : rows) {
        atom x(r.n, aifDec);
        atom y = isprime(x);
        ASSERT_EQ(y.type(), aBoolean) << r.n;
        EXPECT_EQ(static_cast<bool>(y), r.prime) << r.n;
    }
    atom seven(7.0), half(7.5), big(1e10), nan(NAN);
    EXPECT_TRUE(static_cast<bool>(isprime(seven)));
    // Values that are no whole number within int give no answer at all, which differs from the
    // false given for -7 or 0.
    EXPECT_EQ(isprime(half).type(), aUnknown);
    EXPECT_EQ(isprime(big).type(), aUnknown);
    EXPECT_EQ(isprime(nan).type(), aUnknown);
}

}  // namespace
