// Elementary functions on values: kinds taken, symbolic results, domains,
// limits on large arguments, poles and the values near 0.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/atomfunc.h"
#include "tests/engine/support/atomfunc_samples.h"
#include "tests/support/doublebits.h"

using afsample::kinds;

namespace {

using testbits::bitsOf;

// Table rows hold a function pointer, an argument and the expected outcome, and loops run them
// through the atom overloads of the elementary functions. The checks look at the kind of the
// result first, because the same function may answer with a real, a complex, an expression or an
// empty value depending on its argument. Only then do they compare numbers, exactly or as bit
// patterns where the result is settled to the last bit, and within a tolerance elsewhere.
// Arguments are named variables, since the functions take a non-const reference.
double const pi = 3.141592653589793;

// The conversion drops the kind, so a test that cares about it must check type() separately.
double num(atom const& a) { return static_cast<double>(a); }

// Codes over the samples: integer 1, real 0.5, complex, boolean, vector,
// measured value, string, expression, symbol, empty value.
TEST(AtomFuncElem, KindsTaken)
{
    // One letter per sample: r real, c complex, i integer, e expression, and a dash for an empty
    // result. For asec, "rcc" says that 1 gives a real but 0.5, inside the gap of its real domain,
    // gives a complex. The type of the fn member picks the atom overload out of the several
    // functions called sin.
    struct {
        afsample::Unary fn;
        char const* name;
        char const* codes;
    } const rows[] = {
        {sin, "sin", "rrc----ee-"},     {cos, "cos", "rrc----ee-"},
        {tan, "tan", "rrc----ee-"},     {asin, "asin", "rrc----ee-"},
        {sqrt, "sqrt", "rrc----ee-"},   {cot, "cot", "rrc-------"},
        {sec, "sec", "rrc-------"},     {csc, "csc", "rrc-------"},
        {acos, "acos", "rrc-------"},   {atan, "atan", "rrc-------"},
        {acot, "acot", "rrc-------"},   {asec, "asec", "rcc-------"},
        {acsc, "acsc", "rcc-------"},   {sinh, "sinh", "rrc-------"},
        {cosh, "cosh", "rrc-------"},   {tanh, "tanh", "rrc-------"},
        {coth, "coth", "rrc-------"},   {sech, "sech", "rrc-------"},
        {csch, "csch", "rrc-------"},   {asinh, "asinh", "rrc-------"},
        {acosh, "acosh", "rcc-------"}, {atanh, "atanh", "rrc-------"},
        {acoth, "acoth", "rcc-------"}, {asech, "asech", "rrc-------"},
        {acsch, "acsch", "rrc-------"}, {exp, "exp", "rrc-------"},
        {log, "log", "rrc-------"},     {log10, "log10", "rrc-------"},
        {expm, "expm", "rr--------"},   {lnp1, "lnp1", "rr--------"},
        {abs, "abs", "rrr-r-----"},     {sign, "sign", "ii--------"},
        {deg2rad, "deg2rad", "rr--------"}, {rad2deg, "rad2deg", "rrc-------"},
    };
    for (auto const& r : rows)
        EXPECT_EQ(kinds(r.fn), r.codes) << r.name;
}

TEST(AtomFuncElem, SymbolicResultsNameTheFunction)
{
    // A bare word makes a symbol and single quotes make an expression. The quotes are not part of
    // the text placed between the parentheses.
    struct {
        afsample::Unary fn;
        char const* arg;
        char const* text;
    } const rows[] = {
        {sin, "x", "Sin(x)"},         {cos, "'a+b'", "Cos(a+b)"}, {tan, "'a+b'", "Tan(a+b)"},
        {asin, "x", "ASin(x)"},       {sqrt, "'x+1'", "Sqrt(x+1)"},
    };
    for (auto const& r : rows) {
        atom x(r.arg);
        atom y = r.fn(x);
        ASSERT_EQ(y.type(), aExpression) << r.text;
        EXPECT_STREQ(y.text(), r.text);
    }
}

TEST(AtomFuncElem, ResultsAreUnnamedDecimalAndLeaveTheArgument)
{
    // The argument carries a name and a hex format so that either one leaking into the result, or
    // being lost from x, would show.
    atom x(atom(180, aifHex), "angle");
    atom y = deg2rad(x);
    EXPECT_EQ(y.type(), aDouble);
    EXPECT_EQ(y.format(), aifDec);
    EXPECT_EQ(y.name(), nullptr);
    EXPECT_EQ(num(y), pi);
    EXPECT_EQ(x.type(), aInteger);
    EXPECT_EQ(static_cast<int>(x), 180);
    EXPECT_EQ(x.format(), aifHex);
    EXPECT_STREQ(x.name(), "angle");
}

TEST(AtomFuncElem, RealAndComplexPaths)
{
    atom zero(0, aifDec);
    atom s = sin(zero);
    EXPECT_EQ(s.type(), aDouble);
    EXPECT_EQ(num(s), 0.0);

    atom two(2.0), minus4(-4.0), four(4.0);
    EXPECT_EQ(asin(two).type(), aComplex);
    atom r = sqrt(minus4);
    // Stops the test before ascomplex() is dereferenced on a value that is not complex.
    ASSERT_EQ(r.type(), aComplex);
    EXPECT_EQ(r.ascomplex()->real(), 0.0);
    EXPECT_EQ(r.ascomplex()->imag(), 2.0);
    atom q = sqrt(four);
    EXPECT_EQ(q.type(), aDouble);
    EXPECT_EQ(num(q), 2.0);

    // The complex sine of a real-axis number has a zero imaginary part.
    atom z(CComplex(0.5, 0.0), aifDec);
    // A complex result on the real axis is handed back as a plain real, so the kind changes
    // although the argument was complex.
    EXPECT_EQ(sin(z).type(), aDouble);
}

TEST(AtomFuncElem, LargeRealArgumentsStayReal)
{
    // At 1000 both sinh and cosh overflow, so a plain quotient for tanh would be inf / inf, a NaN.
    // The rows demand the limits instead, and no change to the complex kind.
    struct {
        afsample::Unary fn;
        double x, expect;
    } const rows[] = {
        {exp, 1000, INFINITY},   {exp, -1000, 0.0},    {tanh, 1000, 1.0},
        {tanh, -1000, -1.0},     {coth, 1000, 1.0},    {sech, 1000, 0.0},
        {csch, -1000, -0.0},     {cosh, 1000, INFINITY}, {sinh, -1000, -INFINITY},
        {log10, 1000, 3.0},      {log10, 1e-300, -300.0},
    };
    for (auto const& r : rows) {
        atom x(r.x);
        atom y = r.fn(x);
        ASSERT_EQ(y.type(), aDouble) << r.x;
        EXPECT_EQ(num(y), r.expect) << r.x;
    }
    atom big(1e300);
    atom a = acosh(big);
    ASSERT_EQ(a.type(), aDouble);
    // For large x, acosh(x) is ln(2x), here ln 2 + 300 ln 10, about 691.47. The textbook form with
    // x * x would overflow at 1e600.
    EXPECT_NEAR(num(a), std::log(2.0) + 300 * std::log(10.0), 1e-12);
    atom hundred(100, aifDec);
    EXPECT_EQ(num(log10(hundred)), 2.0);
}

// Beyond the overflow of cosh, sech and csch keep their tiny values, down
// into the subnormals, to within an ulp of the correctly rounded ones.
TEST(AtomFuncElem, SechAndCschBeyondTheOverflowOfCosh)
{
    // cosh overflows just above 710.47, so 1 / cosh(720) would be 0 while 2 * exp(-720) is still
    // about 4.06e-313. At -744 the result is three times the smallest subnormal, and at 1e6 it has
    // truly underflowed.
    struct {
        afsample::Unary fn;
        double x, expect;
    } const rows[] = {
        {sech, 709.5, 1.4760296628025164e-308}, {sech, 720, 4.06446160484e-313},
        {csch, -720, -4.06446160484e-313},      {csch, 730.25, 1.437092e-317},
        {sech, -744, 1.5e-323},                 {csch, 1e6, 0.0},
    };
    for (auto const& r : rows) {
        atom x(r.x);
        atom y = r.fn(x);
        ASSERT_EQ(y.type(), aDouble) << r.x;
        // The expected values are zero or subnormal, where doubles are evenly spaced, so the
        // allowance is about 4.9e-324 in each row. Taking the distance upwards from the magnitude
        // also works for an expected 0.
        double const ulp = std::nextafter(std::fabs(r.expect), INFINITY) - std::fabs(r.expect);
        EXPECT_LE(std::fabs(num(y) - r.expect), ulp) << r.x;
    }
}

TEST(AtomFuncElem, ExpmAndLnp1AreAccurateNearZero)
{
    // For such small v, exp(v) rounds to 1 and subtracting 1 would leave 0. The next series term,
    // v * v / 2, is far below the last bit of v, so the right answer is v itself.
    for (double v : {1e-17, -3e-20, 1e-300}) {
        atom x(v);
        EXPECT_EQ(num(expm(x)), v);
        EXPECT_EQ(num(lnp1(x)), v);
    }
    atom minus1(-1.0), minus2(-2.0);
    EXPECT_EQ(num(lnp1(minus1)), -INFINITY);
    // Below -1 the answer stays a real NaN, whereas log of a negative real goes complex. These two
    // functions have no complex form, as the checks on c confirm.
    atom n = lnp1(minus2);
    EXPECT_EQ(n.type(), aDouble);
    EXPECT_TRUE(std::isnan(num(n)));
    atom c(CComplex(1, 1), aifDec);
    EXPECT_EQ(expm(c).type(), aUnknown);
    EXPECT_EQ(lnp1(c).type(), aUnknown);
}

// Correctly rounded where glibc's or MinGW's exp is an ulp off.
TEST(AtomFuncElem, ExpHasTheSameBitsOnEveryRuntime)
{
    struct {
        double x;
        std::uint64_t bits;
    } const rows[] = {
        {-616.2, 0x08602040dd157e1d},
        {-246.6, 0x29b2c89b0f3b3f24},
        {-22.3, 0x3dec66cfa0d23f35},
        {556.0, 0x72119c88be195116},
    };
    for (auto const& r : rows) {
        atom x(r.x);
        // Comparing bit patterns leaves no tolerance: a difference in the last bit fails.
        EXPECT_EQ(bitsOf(num(exp(x))), r.bits) << r.x;
    }
}

// Correctly rounded where glibc's and MinGW's hyperbolic functions differ.
TEST(AtomFuncElem, HyperbolicFunctionsHaveTheSameBitsOnEveryRuntime)
{
    struct {
        // The exact signature selects the overload on values rather than the C library's or the
        // complex one.
        atom (*f)(atom&);
        double x;
        std::uint64_t bits;
    } const rows[] = {
        {sinh, 19.8965564567308, 0x41aa1383ba21a8d1},
        {sinh, 61.83782268720984, 0x45728c0d67a8bf09},
        {cosh, -0.433099883902452, 0x3ff18632784ec39b},
        {cosh, 0.6376245077686518, 0x3ff35d3d98b8e08b},
        {tanh, -0.5523193535028712, 0xbfe0127c396c98ad},
        {tanh, 0.5514587559318991, 0x3fe00d361eafbd05},
    };
    for (auto const& r : rows) {
        atom x(r.x);
        EXPECT_EQ(bitsOf(num(r.f(x))), r.bits) << r.x;
    }
    atom zero(-0.0), big(30.0);
    // -0.0 == 0.0 holds, so the sign has to be asked for explicitly. On the next line, tanh(30)
    // differs from 1 by about 2e-26, far less than half an ulp, and must be exactly 1.
    EXPECT_TRUE(std::signbit(num(tanh(zero))));
    EXPECT_EQ(num(tanh(big)), 1.0);
}

// The odd functions keep the sign of a zero, in radians and in degrees.
TEST(AtomFuncElem, OddFunctionsKeepTheSignOfZero)
{
    afsample::Unary const odd[] = {sin,  tan,   asin,   atan,   sinh,   tanh,  asinh,
                                   atanh, sindeg, tandeg, asindeg, atandeg, deg2rad, rad2deg};
    // Failures report the index because the array holds no names: "function 8" is sindeg.
    for (std::size_t i = 0; i < sizeof odd / sizeof odd[0]; ++i) {
        for (double z : {0.0, -0.0}) {
            atom x(z, aifDec);
            atom y = odd[i](x);
            ASSERT_EQ(aDouble, y.type()) << "function " << i << " at " << z;
            EXPECT_EQ(0.0, num(y)) << "function " << i << " at " << z;
            // The equality above accepts either zero, so only this comparison catches a lost sign.
            EXPECT_EQ(std::signbit(z), std::signbit(num(y))) << "function " << i << " at " << z;
        }
    }
}

TEST(AtomFuncElem, PolesAndLimits)
{
    // The zero is positive, which puts the poles at plus infinity. An infinite result must still
    // convert as a real.
    atom zero(0.0);
    EXPECT_EQ(num(cot(zero)), INFINITY);
    EXPECT_EQ(num(csc(zero)), INFINITY);
    EXPECT_EQ(num(coth(zero)), INFINITY);
    EXPECT_EQ(num(csch(zero)), INFINITY);
    EXPECT_EQ(num(acot(zero)), pi / 2);
    EXPECT_EQ(num(asech(zero)), INFINITY);
    EXPECT_EQ(num(acsch(zero)), INFINITY);
    EXPECT_EQ(num(log(zero)), -INFINITY);
    atom one(1.0), minus1(-1.0);
    EXPECT_EQ(num(atanh(one)), INFINITY);
    EXPECT_EQ(num(atanh(minus1)), -INFINITY);
    EXPECT_EQ(num(acoth(one)), INFINITY);
    // coth(i pi/2) = 0, so acoth(0) = i pi/2.
    atom a = acoth(zero);
    ASSERT_EQ(a.type(), aComplex);
    EXPECT_EQ(a.ascomplex()->real(), 0.0);
    EXPECT_EQ(a.ascomplex()->imag(), pi / 2);
}

TEST(AtomFuncElem, AsechOnItsRealDomainIsThePrincipalValue)
{
    atom half(0.5);
    atom y = asech(half);
    ASSERT_EQ(y.type(), aDouble);
    // asech(0.5) = ln((1 + sqrt(0.75)) / 0.5) = ln(2 + sqrt(3)), about 1.317. The principal value
    // is the non-negative one of the two solutions, so even for 1e-10 the result has to be
    // positive.
    EXPECT_NEAR(num(y), std::log(2 + std::sqrt(3.0)), 1e-15);
    atom one(1.0), tiny(1e-10);
    EXPECT_EQ(num(asech(one)), 0.0);
    EXPECT_GT(num(asech(tiny)), 0.0);
}

TEST(AtomFuncElem, NanArgumentsGiveNanReals)
{
    for (afsample::Unary fn :
         std::initializer_list<afsample::Unary>{sin, asin, acosh, atanh, asech, log, sqrt, acoth}) {
        atom x(NAN);
        atom y = fn(x);
        EXPECT_EQ(y.type(), aDouble);
        EXPECT_TRUE(std::isnan(num(y)));
    }
}

// Where a real argument lies on a cut, the value is the one the complex
// function gives for the same number with a zero imaginary part.
TEST(AtomFuncElem, RealArgumentsOnACutAgreeWithTheComplexFunctions)
{
    struct {
        afsample::Unary fn;
        // Listing the same name twice in a row gives two different functions: this member's type
        // picks the complex overload, while fn picks the one on values.
        CComplex (*cf)(CComplex const&);
        double x;
    } const rows[] = {
        {asin, asin, 2.5},    {asin, asin, -1.5},   {acos, acos, 3.0},    {acos, acos, -1.25},
        {acosh, acosh, 0.5},  {acosh, acosh, -3.0}, {atanh, atanh, 2.0},  {atanh, atanh, -4.0},
        {acoth, acoth, 0.5},  {acoth, acoth, -0.5}, {asec, asec, 0.5},    {asec, asec, -0.5},
        {acsc, acsc, 0.25},   {acsc, acsc, -0.25},  {asech, asech, 3.0},  {asech, asech, -0.5},
        {asech, asech, -3.0}, {log, log, -2.0},     {log10, log10, -5.0}, {sqrt, sqrt, -2.0},
    };
    for (auto const& r : rows) {
        atom x(r.x);
        atom y = r.fn(x);
        // The zero is positive, which fixes the side of the cut. For asin(2.5) the imaginary part
        // is about 1.567 in size, and its sign depends on that side, so a wrong choice misses by
        // about 3.13.
        CComplex w = r.cf(CComplex(r.x, 0.0));
        ASSERT_EQ(y.type(), aComplex) << r.x;
        CComplex v = *y.ascomplex();
        // Adding 1 makes the tolerance absolute for parts near 0 and relative for large ones.
        EXPECT_NEAR(v.real(), w.real(), 1e-14 * (1 + std::fabs(w.real()))) << r.x;
        EXPECT_NEAR(v.imag(), w.imag(), 1e-14 * (1 + std::fabs(w.imag()))) << r.x;
    }
}

TEST(AtomFuncElem, SignAbsAndAngleUnits)
{
    atom zero(0, aifDec), neg(-0.5), nan(NAN);
    // Zero counts as positive, and a NaN falls in with the negatives, just as a test of x >= 0
    // would sort them.
    EXPECT_EQ(static_cast<int>(sign(zero)), 1);
    EXPECT_EQ(static_cast<int>(sign(neg)), -1);
    EXPECT_EQ(static_cast<int>(sign(nan)), -1);

    atom c(CComplex(3, 4), aifDec);
    EXPECT_EQ(num(abs(c)), 5.0);
    double cells[2] = {3, 4};
    atom v{CVector(cells, 2)};
    // For a vector abs is the Euclidean length, sqrt(9 + 16) = 5, the same sum as for the complex
    // 3 + 4i above.
    EXPECT_EQ(num(abs(v)), 5.0);
    atom m(-7, aifDec);
    atom a = abs(m);
    // Even an integer argument gives a real here, unlike sign.
    EXPECT_EQ(a.type(), aDouble);
    EXPECT_EQ(num(a), 7.0);

    atom d(180, aifHex);
    EXPECT_EQ(num(deg2rad(d)), pi);
    atom cz(CComplex(1, 1), aifDec);
    // The two conversions are not symmetric: degrees to radians refuses a complex, while the
    // opposite direction scales both of its parts.
    EXPECT_EQ(deg2rad(cz).type(), aUnknown);
    atom cp(CComplex(pi, pi), aifDec);
    atom g = rad2deg(cp);
    ASSERT_EQ(g.type(), aComplex);
    EXPECT_EQ(g.ascomplex()->real(), 180.0);
    EXPECT_EQ(g.ascomplex()->imag(), 180.0);
    atom p(pi);
    atom h = rad2deg(p);
    EXPECT_EQ(h.type(), aDouble);
    EXPECT_EQ(num(h), 180.0);
}

}  // namespace
