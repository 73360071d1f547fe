// Powers, roots, factorial, complex parts, unit conversion, rounding and
// integer and fractional parts of values.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/atomfunc.h"
#include "tests/engine/support/atomfunc_samples.h"
#include "tests/support/doublebits.h"

using afsample::kinds;
using afsample::kindsFirst;
using afsample::kindsSecond;

namespace {

using testbits::bitsOf;

// Small tables drive the functions with two operands and the conversions, and each result is
// checked for its kind before its number. The kind carries much of the meaning: integers stay
// integers while the exact answer fits or can be cut, larger answers become reals, and a complex
// result that falls on the real axis comes back as a real. Accuracy is tested in three grades, by
// bit pattern, in ulps for each complex part, and by a plain tolerance.
double const pi = 3.141592653589793;

// Works for integers and booleans as well as reals, so it cannot tell 120 from 120.0; the kind
// needs its own check.
double num(atom const& a) { return static_cast<double>(a); }

// Fixes the number of digits so that round has the one-argument shape that kinds() expects.
atom roundTo2(atom& x) { return round(x, 2); }

TEST(AtomFuncPow, KindsTaken)
{
    // Partners for the operand held fixed. Their values matter: with an angle of 1, polar gives a
    // complex, whereas an angle of 0 would collapse to a real and change the codes.
    atom two(2, aifDec), eight(8, aifDec), one(1, aifDec), km(CMeasure(1.0, XString("km")), aifDec);
    // Samples: integer 1, real 0.5, complex, boolean, vector, measured value,
    // string, expression, symbol, empty value.
    EXPECT_EQ(kinds(factorial), "ir--------");
    EXPECT_EQ(kindsFirst(pow, two), "irc----ee-");
    EXPECT_EQ(kindsSecond(pow, two), "irc----ee-");
    EXPECT_EQ(kindsFirst(rootn, two), "irc-------");
    EXPECT_EQ(kindsSecond(rootn, eight), "irc-------");
    EXPECT_EQ(kinds(real2exponent), "rr--------");
    EXPECT_EQ(kinds(exponent2real), "rr--------");
    EXPECT_EQ(kindsFirst(real2complex, two), "cc--------");
    EXPECT_EQ(kindsSecond(real2complex, two), "cc--------");
    EXPECT_EQ(kinds(real), "rrrr------");
    EXPECT_EQ(kinds(imag), "--r-------");
    EXPECT_EQ(kinds(arg), "--r-------");
    EXPECT_EQ(kinds(conj), "rrcr------");
    EXPECT_EQ(kindsFirst(polar, one), "cc--------");
    EXPECT_EQ(kindsSecond(polar, one), "cc--------");
    EXPECT_EQ(kinds(norm), "rrrr------");
    EXPECT_EQ(kindsFirst(uomconvert, km), "-----m----");
    EXPECT_EQ(kinds(roundTo2), "irc-------");
    EXPECT_EQ(kinds(atom_ip), "ii--------");
    EXPECT_EQ(kinds(atom_fp), "rr--------");
}

TEST(AtomFuncPow, Factorial)
{
    // 12! = 479001600 is the last factorial that fits an int; 13! = 6227020800 moves to a real. A
    // whole real such as 5.0 counts as an integer. Where there is no finite answer, at -1 or for a
    // huge argument, 1e308 stands in for it. (-0.5)! is gamma(0.5), the square root of pi.
    struct {
        atom x;
        int kind;
        double expect;
    } const rows[] = {
        {atom(5.0), aInteger, 120},
        {atom(0, aifDec), aInteger, 1},
        {atom(1, aifDec), aInteger, 1},
        {atom(12, aifDec), aInteger, 479001600},
        {atom(13, aifDec), aDouble, 6227020800.0},
        {atom(13.0), aDouble, 6227020800.0},
        {atom(-1, aifDec), aDouble, 1e308},
        {atom(1000000000, aifDec), aDouble, 1e308},
        {atom(1e10), aDouble, 1e308},
        {atom(-0.5), aDouble, std::sqrt(pi)},
    };
    for (auto const& r : rows) {
        // The row is const and the function takes a non-const reference, so it works on a copy.
        atom x = r.x;
        atom y = factorial(x);
        EXPECT_EQ(y.type(), r.kind) << r.expect;
        EXPECT_NEAR(num(y), r.expect, 1e-15 * r.expect) << r.expect;
    }
    atom c(CComplex(1, 1), aifDec);
    EXPECT_EQ(factorial(c).type(), aUnknown);
}

// n! of an integer above 12 is the double nearest to the exact product.
TEST(AtomFuncPow, FactorialOfAnIntegerIsCorrectlyRounded)
{
    // 23! is the first factorial that a double cannot hold exactly, since its odd part exceeds
    // 2^53; from there on rounding matters. 170! is the last one below the overflow limit.
    struct {
        double n, nearest;
    } const rows[] = {
        {23, 2.585201673888498e+22},
        {25, 1.5511210043330986e+25},
        {50, 3.0414093201713376e+64},
        {100, 9.332621544394415e+157},
        {150, 5.713383956445855e+262},
        {170, 7.257415615307999e+306},
    };
    for (auto const& r : rows) {
        atom x(r.n);
        atom y = factorial(x);
        // No tolerance: a running product in doubles can drift by an ulp or more through its
        // repeated roundings.
        EXPECT_EQ(num(y), r.nearest) << r.n;
    }
}

TEST(AtomFuncPow, IntegerPowersAreExactWhereTheyFit)
{
    // 3^19 fits an int, and (-2)^31 is exactly INT_MIN, but 2^31 is one too large and becomes a
    // real. Negative exponents cut the fraction: 2^-1 = 0.5 gives 0, while -1 to an odd power
    // stays -1. The exponent 2000000001 also makes one multiplication per step impractical. 0^0 is
    // 1, and 0^-1 is a real infinity.
    struct {
        int b, e;
        int kind;
        double expect;
    } const rows[] = {
        {2, 10, aInteger, 1024},
        {3, 19, aInteger, 1162261467},
        {7, 11, aInteger, 1977326743},
        {10, 9, aInteger, 1e9},
        {-2, 31, aInteger, INT_MIN},
        {-3, 3, aInteger, -27},
        {2, 31, aDouble, 2147483648.0},
        {7, 40, aDouble, std::pow(7.0, 40)},
        {2, -1, aInteger, 0},
        {-5, -2, aInteger, 0},
        {-1, -3, aInteger, -1},
        {-1, 2000000001, aInteger, -1},
        {1, INT_MAX, aInteger, 1},
        {0, 0, aInteger, 1},
        {0, 5, aInteger, 0},
        {0, -1, aDouble, INFINITY},
    };
    for (auto const& r : rows) {
        atom b(r.b, aifHex), e(r.e, aifDec);
        atom y = pow(b, e);
        EXPECT_EQ(y.type(), r.kind) << r.b << "^" << r.e;
        // The base is in hex to show that a power does not inherit its format.
        EXPECT_EQ(y.format(), aifDec);
        EXPECT_EQ(num(y), r.expect) << r.b << "^" << r.e;
    }
}

// Results correctly rounded, where the C runtimes' pow differ by some ulps.
TEST(AtomFuncPow, RealPowersHaveTheSameBitsOnEveryRuntime)
{
    // Integer and real operands are mixed on purpose, as each combination has to reach the same
    // digits. Negative bases appear with whole exponents only, so the result stays real.
    struct {
        atom b, e;
        std::uint64_t bits;
    } const rows[] = {
        {atom(445, aifDec), atom(57, aifDec), 0x5f461c792a35627f},
        {atom(-58, aifDec), atom(48, aifDec), 0x51822a3c0aafc3ff},
        {atom(821.0), atom(26, aifDec), 0x4faa36790a803474},
        {atom(-40.0), atom(-62.0), 0x2b50747ddddf22a8},
        {atom(791, aifDec), atom(42, aifDec), 0x59347be52e2a51c3},
    };
    for (auto const& r : rows) {
        atom b = r.b, e = r.e;
        EXPECT_EQ(bitsOf(num(pow(b, e))), r.bits) << num(b) << "^" << num(e);
    }
}

// Distance of a result part from its correctly rounded value, in its ulps.
double ulpsOff(double got, double want)
{
    double const ulp = std::nextafter(std::fabs(want), INFINITY) - std::fabs(want);
    return std::fabs(got - want) / ulp;
}

// A positive real base with a complex exponent keeps the digits of both
// parts, also of a part far smaller than the other (references: mpmath).
TEST(AtomFuncPow, PositiveBaseToAComplexExponent)
{
    // b^(x + iy) is b^x times the cosine and sine of y ln b. In the last row that angle is about
    // 2.3e9 radians, where neighbouring doubles lie about 4.8e-7 apart, so an angle rounded to one
    // double would leave only some six good digits.
    struct {
        double b, x, y, re, im;
    } const rows[] = {
        {10, 1.5262583132200422, -2.720766899963217, 33.58805746657062, 0.6176868802916289},
        {10, -2.488153440082761, 9.0, -0.0009694006710473452, 0.003101769238573376},
        {10, 0.7489912773826901, 7.963030985773123, 4.885423934490168, -2.7584147120004405},
        {10, 9.509070269593334, 89.83123337250979, 2832091815.7860584, -1551065363.4584029},
        {10, -1.3243484393934724, -2.0661859374290623, 0.002140176687637601, 0.047337810040109764},
        {2, 0.5, 3.0, -0.6887141106871997, 1.2351813120916053},
        {0.5, -3.25, 1000000.0, 2.944220482328635, 9.046614490698419},
        {10, 0.0, 1000000000.0, -0.9291131674912404, 0.36979551375644665},
    };
    for (auto const& r : rows) {
        atom b(r.b), w(CComplex(r.x, r.y), aifDec);
        atom z = pow(b, w);
        ASSERT_EQ(z.type(), aComplex) << r.b << "^(" << r.x << "," << r.y << ")";
        // Each part is measured in its own ulps. A tolerance relative to the modulus would hide
        // errors in the smaller part, such as 0.62 beside 33.6.
        EXPECT_LE(ulpsOff(z.ascomplex()->real(), r.re), 2.0) << r.b << "^(" << r.x << "," << r.y << ")";
        EXPECT_LE(ulpsOff(z.ascomplex()->imag(), r.im), 2.0) << r.b << "^(" << r.x << "," << r.y << ")";
    }
}

TEST(AtomFuncPow, PowerPaths)
{
    atom two(2, aifDec), half(0.5), r2(2.0), minus8(-8.0), third(1.0 / 3);
    atom y = pow(two, half);
    EXPECT_EQ(y.type(), aDouble);
    EXPECT_EQ(num(y), std::sqrt(2.0));
    // A negative base with a fractional exponent: the principal value.
    atom p = pow(minus8, third);
    ASSERT_EQ(p.type(), aComplex);
    EXPECT_NEAR(p.ascomplex()->real(), 1.0, 1e-15);
    EXPECT_NEAR(p.ascomplex()->imag(), std::sqrt(3.0), 1e-15);

    atom c(CComplex(1, 1), aifDec);
    atom z = pow(c, two);
    ASSERT_EQ(z.type(), aComplex);
    EXPECT_NEAR(z.ascomplex()->real(), 0.0, 1e-15);
    EXPECT_NEAR(z.ascomplex()->imag(), 2.0, 1e-15);

    atom x("x");
    atom s = pow(x, r2);
    ASSERT_EQ(s.type(), aExpression);
    EXPECT_STREQ(s.text(), "x^2");
    atom e("'a+b'");
    atom t = pow(two, e);
    ASSERT_EQ(t.type(), aExpression);
    // The parentheses keep the meaning: without them the text would read as (2^a) + b.
    EXPECT_STREQ(t.text(), "2^(a+b)");

    atom yes(true);
    // A boolean is refused on either side, although it would convert to a number.
    EXPECT_EQ(pow(yes, two).type(), aUnknown);
    EXPECT_EQ(pow(two, yes).type(), aUnknown);
}

TEST(AtomFuncPow, ComplexTakesNoNonNumericPartner)
{
    double cells[] = {1, 2};
    atom c(CComplex(1, 1), aifDec), s("\"ab\""), x("x"), v(CVector(cells, 2)),
        m(CMeasure(2.0, XString("m")), aifDec), none;
    // Both orders are tried, because the complex may be found first or second. The kind code in
    // the message tells which partner failed.
    for (atom* other : {&s, &v, &m, &none}) {
        EXPECT_EQ(pow(c, *other).type(), aUnknown) << afsample::kindCode(*other);
        EXPECT_EQ(pow(*other, c).type(), aUnknown) << afsample::kindCode(*other);
        EXPECT_EQ(rootn(c, *other).type(), aUnknown) << afsample::kindCode(*other);
        EXPECT_EQ(rootn(*other, c).type(), aUnknown) << afsample::kindCode(*other);
    }
    // A symbol is the exception for powers, which can be written out as an expression. Roots have
    // no such form and refuse it below.
    atom p = pow(c, x);
    ASSERT_EQ(p.type(), aExpression);
    EXPECT_STREQ(p.text(), "(1,1)^x");
    EXPECT_EQ(rootn(x, c).type(), aUnknown);
}

TEST(AtomFuncPow, IntegerRootsAreExact)
{
    // Roots are cut towards zero: 999 has the cube root 9.9967 and gives 9. The floating-point
    // power 1000^(1/3) comes out just below 10, so cutting it would give 9 instead of 10. A
    // negative index means the reciprocal: 16 with -2 is 0.25, which becomes 0. For INT_MIN the
    // magnitude 2147483648 does not fit an int, yet its cube root -1290 must come out.
    struct {
        int x, n;
        int expect;
    } const rows[] = {
        {1000, 3, 10},      {999, 3, 9},        {2147483647, 2, 46340}, {1 << 30, 2, 32768},
        {1 << 30, 30, 2},   {59049, 10, 3},     {1000000, 6, 10},       {0, 5, 0},
        {1, 7, 1},          {8, 1, 8},          {-8, 1, -8},            {16, -2, 0},
        {1, -3, 1},         {INT_MAX, INT_MAX, 1}, {1953125, 9, 5},     {1073741823, 30, 1},
        // a negative radicand with an odd index: the root of its magnitude, negated
        {-8, 3, -2},        {-27, 3, -3},       {-28, 3, -3},           {-26, 3, -2},
        {-32, 5, -2},       {-1, 7, -1},        {INT_MIN, 3, -1290},    {INT_MIN, 31, -2},
        {-8, -3, 0},        {-1, -3, -1},       {-1, -1, -1},           {-2147483647, 1, -2147483647},
    };
    for (auto const& r : rows) {
        atom x(r.x, aifDec), n(r.n, aifDec);
        atom y = rootn(x, n);
        EXPECT_EQ(y.type(), aInteger) << r.x << " " << r.n;
        EXPECT_EQ(static_cast<int>(y), r.expect) << r.x << " " << r.n;
    }
    // Every perfect square and cube, and the number just below it.
    for (int k = 1; k <= 46340; ++k) {
        atom sq(k * k, aifDec), sq1(k * k - 1, aifDec), two(2, aifDec);
        ASSERT_EQ(static_cast<int>(rootn(sq, two)), k);
        // One below a square is where a root rounded up by a hair would show: for k = 3 the root
        // of 8 must be 2.
        ASSERT_EQ(static_cast<int>(rootn(sq1, two)), k - 1);
    }
    for (int k = 1; k <= 1290; ++k) {
        atom cu(k * k * k, aifDec), cu1(k * k * k - 1, aifDec), three(3, aifDec);
        ASSERT_EQ(static_cast<int>(rootn(cu, three)), k);
        ASSERT_EQ(static_cast<int>(rootn(cu1, three)), k - 1);
        // The cut is towards zero on this side too: for k = 3, -27 gives -3, but -26 gives -2.
        atom ncu(-k * k * k, aifDec), ncu1(1 - k * k * k, aifDec);
        ASSERT_EQ(static_cast<int>(rootn(ncu, three)), -k);
        ASSERT_EQ(static_cast<int>(rootn(ncu1, three)), 1 - k);
    }
    atom m16(-16, aifDec), four(4, aifDec);
    // A negative integer with an even index has no truncated root: the principal value.
    atom y = rootn(m16, four);
    ASSERT_EQ(y.type(), aComplex);
    EXPECT_NEAR(y.ascomplex()->real(), std::sqrt(2.0), 1e-15);
    EXPECT_NEAR(y.ascomplex()->imag(), std::sqrt(2.0), 1e-15);
}

TEST(AtomFuncPow, RootPaths)
{
    atom r16(16.0), i2(2, aifDec), m8(-8.0), r3(3.0), zero(0, aifDec), rzero(0.0);
    atom y = rootn(r16, i2);
    EXPECT_EQ(y.type(), aDouble);
    EXPECT_EQ(num(y), 4.0);
    // An odd whole index gives the real root -2, whereas pow(-8, 1/3) gives the complex principal
    // value: a fraction cannot show that its index was odd.
    atom m = rootn(m8, r3);
    ASSERT_EQ(m.type(), aDouble);
    EXPECT_EQ(num(m), -2.0);
    atom m16(-16.0), r4(4.0);
    atom e = rootn(m16, r4);
    ASSERT_EQ(e.type(), aComplex);
    EXPECT_NEAR(e.ascomplex()->imag(), std::sqrt(2.0), 1e-15);
    atom c(CComplex(1, 1), aifDec), czero(CComplex(0, 0), aifDec);
    // A zero index would mean the exponent 1 / 0. It is refused for each kind that can express it:
    // integer, real and complex.
    EXPECT_EQ(rootn(i2, zero).type(), aUnknown);
    EXPECT_EQ(rootn(r16, rzero).type(), aUnknown);
    EXPECT_EQ(rootn(c, czero).type(), aUnknown);
    EXPECT_EQ(rootn(c, zero).type(), aUnknown);
    atom x("x");
    EXPECT_EQ(rootn(x, i2).type(), aUnknown);
}

// An index beyond the double-double split: the root is 1 to the last bit
// (the split once gave NaN, turned into an int).
TEST(AtomFuncPow, HugeIndicesGiveOne)
{
    // The logarithms of these numbers stay below 745 in magnitude. Divided by an index of at least
    // 1.5e300 they leave an exponent of at most about 5e-298, far too small to move the result
    // away from 1. The sign of the index makes no difference.
    double const xs[] = {1.0087e305, 2.0, 0.5, 1.7e308, 4.9e-324};
    double const ns[] = {1.0087e305, -1.0087e305, 1.5e300, 0x1p1000, 1.7e308};
    for (double x : xs)
        for (double n : ns) {
            atom ax(x), an(n);
            atom y = rootn(ax, an);
            ASSERT_EQ(y.type(), aDouble) << x << " " << n;
            EXPECT_EQ(num(y), 1.0) << x << " " << n;
        }
}

TEST(AtomFuncPow, FormsAndParts)
{
    atom r1500(1500.0), one(1, aifDec), zero(0, aifDec), two(2, aifDec), s("\"ab\"");
    // Only the display format changes between the two conversions; the number and its kind stay.
    atom e = real2exponent(r1500);
    EXPECT_EQ(e.type(), aDouble);
    EXPECT_EQ(e.format(), aifExp);
    EXPECT_EQ(num(e), 1500.0);
    atom ee(1500.0, aifExp);
    EXPECT_EQ(exponent2real(ee).format(), aifDec);

    // A zero imaginary part collapses to a real here as well, so the function does not always
    // return a complex.
    EXPECT_EQ(real2complex(one, zero).type(), aDouble);
    atom c = real2complex(one, two);
    ASSERT_EQ(c.type(), aComplex);
    EXPECT_EQ(*c.ascomplex(), CComplex(1, 2));
    EXPECT_EQ(real2complex(s, two).type(), aUnknown);

    atom r(2.5), yes(true), z34(CComplex(3, 4), aifDec);
    // imag and arg refuse a real instead of answering 0, while real, norm and conj accept it.
    EXPECT_EQ(imag(r).type(), aUnknown);
    EXPECT_EQ(arg(r).type(), aUnknown);
    EXPECT_EQ(num(real(yes)), 1.0);
    EXPECT_EQ(num(imag(z34)), 4.0);
    EXPECT_EQ(num(arg(z34)), std::atan2(4.0, 3.0));
    // norm is the squared modulus, 9 + 16 = 25, not the length 5 that abs gives.
    EXPECT_EQ(num(norm(z34)), 25.0);
    atom cj = conj(z34);
    ASSERT_EQ(cj.type(), aComplex);
    EXPECT_EQ(*cj.ascomplex(), CComplex(3, -4));
    EXPECT_EQ(conj(r).type(), aDouble);

    atom p = polar(two, zero);
    EXPECT_EQ(p.type(), aDouble);
    EXPECT_EQ(num(p), 2.0);
    atom half(pi / 2);
    atom q = polar(two, half);
    ASSERT_EQ(q.type(), aComplex);
    // The double nearest to pi / 2 has a cosine of about 6e-17, not 0, so the real part is only
    // nearly zero.
    EXPECT_NEAR(q.ascomplex()->real(), 0.0, 1e-15);
    EXPECT_EQ(q.ascomplex()->imag(), 2.0);
}

TEST(AtomFuncPow, UnitConversion)
{
    atom km(CMeasure(1.0, XString("km")), aifDec), m(CMeasure(5.0, XString("m")), aifDec),
        s(CMeasure(1.0, XString("s")), aifDec);
    // The second operand supplies only the unit; its value 5 plays no part in the result 1000.
    // Units of different dimensions, as kilometres and seconds below, give an empty value.
    atom y = uomconvert(km, m);
    ASSERT_EQ(y.type(), aMeasure);
    EXPECT_EQ(y.asmeasure()->GetValue(), 1000.0);
    EXPECT_EQ(y.asmeasure()->GetUnit().ToString(), XString("m"));
    EXPECT_EQ(uomconvert(km, s).type(), aUnknown);
}

TEST(AtomFuncPow, Rounding)
{
    atom i(atom(7, aifHex), "seven");
    // An integer has no decimals to round, so it comes back whole, with its format and name,
    // unlike the results of pow.
    atom ri = round(i, 2);
    EXPECT_EQ(ri.type(), aInteger);
    EXPECT_EQ(ri.format(), aifHex);
    EXPECT_STREQ(ri.name(), "seven");
    atom r(1.25), c(CComplex(2.25, -1.75), aifDec), c2(CComplex(1.23, 0.001), aifDec);
    // Ties go away from zero: 1.25 gives 1.3, where rounding half to even would give 1.2. The
    // complex case does the same for each part, so -1.75 becomes -1.8.
    EXPECT_EQ(num(round(r, 1)), 1.3);
    atom rc = round(c, 1);
    ASSERT_EQ(rc.type(), aComplex);
    EXPECT_EQ(*rc.ascomplex(), CComplex(2.3, -1.8));
    atom rc2 = round(c2, 1);
    // The imaginary part 0.001 rounds to 0, and the value then collapses to the real 1.2.
    EXPECT_EQ(rc2.type(), aDouble);
    EXPECT_EQ(num(rc2), 1.2);
}

TEST(AtomFuncPow, IntegerAndFractionalParts)
{
    // The integer part is cut towards zero and stays an int while it fits: 2147483647.5 still
    // does, -3e9 - 0.5 does not. The fraction of -2.7 is written as a sum because -2.7 + 2 and the
    // literal -0.7 are different doubles.
    struct {
        double x;
        int ipKind;
        double ip, fp;
    } const rows[] = {
        {-2.7, aInteger, -2, -2.7 + 2},
        {-2.5, aInteger, -2, -0.5},
        {1e10 + 0.25, aDouble, 1e10, 0.25},
        {-3e9 - 0.5, aDouble, -3e9, -0.5},
        {2147483647.5, aInteger, 2147483647, 0.5},
        {-3.0, aInteger, -3, 0.0},
    };
    for (auto const& r : rows) {
        atom x(r.x);
        atom ip = atom_ip(x), fp = atom_fp(x);
        EXPECT_EQ(ip.type(), r.ipKind) << r.x;
        EXPECT_EQ(num(ip), r.ip) << r.x;
        EXPECT_EQ(fp.type(), aDouble) << r.x;
        EXPECT_EQ(num(fp), r.fp) << r.x;
        // Rejects a negative zero, which modf, for example, returns as the fraction of -3.0.
        EXPECT_FALSE(std::signbit(num(fp)) && num(fp) == 0) << r.x;
    }
    atom seven(7, aifHex);
    atom ip = atom_ip(seven);
    EXPECT_EQ(ip.type(), aInteger);
    // Unlike round, taking the integer part resets the hex format to decimal.
    EXPECT_EQ(ip.format(), aifDec);
    EXPECT_EQ(static_cast<int>(ip), 7);
    EXPECT_EQ(num(atom_fp(seven)), 0.0);
    atom nan(NAN), inf(INFINITY);
    EXPECT_TRUE(std::isnan(num(atom_ip(nan))));
    EXPECT_EQ(num(atom_ip(inf)), INFINITY);
    // inf - inf would be a NaN, so the fraction of an infinity has to be settled separately as 0.
    EXPECT_EQ(num(atom_fp(inf)), 0.0);
}

}  // namespace
