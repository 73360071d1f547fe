// Complex numbers: arithmetic, comparisons, helpers, the binary record, and
// the edge cases of the elementary and special functions.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "numeric/acomplex.h"
#include "numeric/acomplex_exact.h"
#include "tests/support/tempfile.h"

namespace {

// Checks the complex type's operators, its binary record, its elementary, gamma and digamma
// functions and its rounding against closed forms or literal values. Most results go through
// EXPECT_CX, which allows a few units in the last place, or EXPECT_CX_NEAR, which allows an
// absolute error; negZero covers the sign of a zero, which neither macro can see. The tests share
// no state, so they can run in any order. The record tests write to a temporary stream, rewind it,
// read it back and close it themselves.
double const kPi = 3.141592653589793;

// Copies z into z_ first, so an expression with side effects, such as a compound assignment, runs
// once. EXPECT_DOUBLE_EQ allows 4 units in the last place: an expected 0 therefore rejects a
// residue such as 1e-16, a NaN fails, and 0.0 and -0.0 count as equal.
#define EXPECT_CX(z, re, im)                 \
    do {                                     \
        CComplex z_ = (z);                   \
        EXPECT_DOUBLE_EQ(z_.real(), (re));   \
        EXPECT_DOUBLE_EQ(z_.imag(), (im));   \
    } while (0)

// For results whose rounding residue stands beside an expected zero: 2 * cos(kPi / 2) is about
// 1.2e-16, which only an absolute tolerance lets pass.
#define EXPECT_CX_NEAR(z, re, im, tol)       \
    do {                                     \
        CComplex z_ = (z);                   \
        EXPECT_NEAR(z_.real(), (re), (tol)); \
        EXPECT_NEAR(z_.imag(), (im), (tol)); \
    } while (0)

// -0.0 == 0.0 holds, so the sign bit has to be asked for; the comparison keeps out other negative
// numbers and NaN.
bool negZero(double v) { return v == 0.0 && std::signbit(v); }

}  // namespace

TEST(ComplexArithmetic, ModulusIsScaledAndExactOnAxes)
{
    EXPECT_EQ(abs(CComplex(3, 4)), 5.0);
    EXPECT_EQ(abs(CComplex(0, -2)), 2.0);
    EXPECT_EQ(abs(CComplex()), 0.0);
    // h is half the largest double, so h * h overflows. The modulus h * sqrt(2), about 1.27e308,
    // still fits and must come back finite.
    double h = 0.5 * 1.7976931348623157e308;
    EXPECT_DOUBLE_EQ(abs(CComplex(h, h)), 1.7976931348623157e308 / std::sqrt(2.0));
    // Scaling one part by the other would divide infinity by infinity and give NaN; the modulus
    // has to stay infinite.
    EXPECT_TRUE(std::isinf(abs(CComplex(HUGE_VAL, HUGE_VAL))));
}

TEST(ComplexArithmetic, SmithDivision)
{
    // Multiplying by the conjugate gives (11 + 2i) / 25, that is 0.44 + 0.08i.
    EXPECT_CX(CComplex(1, 2) / CComplex(3, 4), 0.44, 0.08);
    EXPECT_CX(CComplex(4, 2) / CComplex(1, 1), 3, -1);
    // Division by zero gives NaN in both parts, whereas inv of zero gives 0.
    CComplex q = CComplex(1, 2) / CComplex(0, 0);
    EXPECT_TRUE(std::isnan(q.real()) && std::isnan(q.imag()));
    CComplex z(1.5, -2.25);
    // The divisor is the object being written: if the new real part were stored before the
    // imaginary part was worked out, the result would not be 1.
    z /= z;
    EXPECT_CX(z, 1, 0);
    EXPECT_CX(2.0 / CComplex(0, 1), 0, -2);
}

// Near the ends of the range the operands are scaled: a denominator or a
// numerator that would overflow gives the quotient, subnormal ones included.
TEST(ComplexArithmetic, DivisionNearTheLargestDouble)
{
    // The rows strain different steps. In the first, the sum 1.5e308 + 1.5e308 in the numerator
    // overflows. In the third, the denominator 2e308 overflows, and an infinite one would give 0
    // instead of the subnormal 5e-309.
    struct {
        CComplex a, b;
        double re, im;
    } const rows[] = {
        {CComplex(1.5e308, 1.5e308), CComplex(1e308, 1e308), 1.5, 0.0},
        {CComplex(1.5e308, -1.5e308), CComplex(2, 2), 0.0, -7.5e307},
        {CComplex(1, 0), CComplex(1e308, 1e308), 5e-309, -5e-309},
        {CComplex(-1.7e308, 1.7e308), CComplex(1.7e308, 1.7e308), 0.0, 1.0},
        {CComplex(2, 0), CComplex(0, 1.6e308), 0.0, -1.25e-308},
    };
    for (auto const& r : rows) {
        CComplex q = r.a / r.b;
        EXPECT_DOUBLE_EQ(q.real(), r.re) << r.a.real() << " " << r.b.real();
        EXPECT_DOUBLE_EQ(q.imag(), r.im) << r.a.real() << " " << r.b.real();
    }
    // The squared modulus is far out of range, yet the result is a subnormal that can be
    // represented. Subnormals lie about 4.94e-324 apart, so the tolerance of 1e-323 allows two
    // steps.
    CComplex w = inv(CComplex(1.5e308, -1.7e308));
    EXPECT_NEAR(w.real(), 2.918287937743191e-309, 1e-323);
    EXPECT_NEAR(w.imag(), 3.3073929961089494e-309, 1e-323);
}

TEST(ComplexArithmetic, MixedOperands)
{
    EXPECT_CX(5.0 + CComplex(1, 2), 6, 2);
    // A real operand changes the real part alone; with the real number on the left, as in the next
    // check, the imaginary part is negated as well.
    EXPECT_CX(CComplex(1, 2) - 5.0, -4, 2);
    EXPECT_CX(5.0 - CComplex(1, 2), 4, -2);
    EXPECT_CX(CComplex(1, 2) += 5.0, 6, 2);
    EXPECT_CX(CComplex(1, 2) *= 2.0, 2, 4);
    // The real part is 1*3 - 2*4 = -5 and the imaginary part 1*4 + 2*3 = 10.
    EXPECT_CX(CComplex(1, 2) * CComplex(3, 4), -5, 10);
}

TEST(ComplexArithmetic, SquaringInPlaceReadsBothOperandsFirst)
{
    CComplex z(1, 1);
    // (1 + i) squared is 2i. If the new real part 0 were stored first, the imaginary part would
    // come out as 0*1 + 1*0 = 0.
    z *= z;
    EXPECT_CX(z, 0, 2);
}

TEST(ComplexArithmetic, ComparisonsAndNot)
{
    EXPECT_TRUE(CComplex(1, 2) == CComplex(1, 2));
    EXPECT_FALSE(CComplex(1, 2) == CComplex(1, 2.0000001));
    // NaN is unequal to itself, so != has to be true even for equal-looking operands.
    EXPECT_TRUE(CComplex(NAN, 0) != CComplex(NAN, 0));
    // Two complex numbers are ordered by modulus: 3 + 4i and 5 both have modulus 5, so < is false
    // and <= is true.
    EXPECT_FALSE(CComplex(3, 4) < CComplex(5, 0));
    EXPECT_TRUE(CComplex(3, 4) <= CComplex(5, 0));
    EXPECT_TRUE(CComplex(0, 5) > CComplex(4, 0));
    EXPECT_FALSE(CComplex(NAN, 0) >= CComplex(1, 0));
    EXPECT_TRUE(2.0 < CComplex(3, 0));
    // With a real number on the left the modulus does not decide: that of 3 + i is about 3.16, yet
    // 2 is neither less nor greater, because the imaginary part is not zero.
    EXPECT_FALSE(2.0 < CComplex(3, 1));
    EXPECT_FALSE(2.0 > CComplex(3, 1));
    EXPECT_TRUE(2.0 == CComplex(2, 0));
    EXPECT_TRUE(2.0 != CComplex(2, 1));
    // Negation works on each part: a zero part becomes 1 and any other becomes 0, so a zero number
    // gives 1 + i.
    EXPECT_CX(!CComplex(0, 3), 1, 0);
    EXPECT_CX(!CComplex(0, 0), 1, 1);
}

TEST(ComplexArithmetic, SignsOfZero)
{
    // The zero's sign matters later on: log takes its side of the cut from the sign of a zero
    // imaginary part.
    EXPECT_TRUE(negZero(conj(CComplex(1, 0)).imag()));
    // The minus must flip the sign bits; subtracting from 0.0 would leave +0.0 in both parts.
    CComplex n = -CComplex(0, 0);
    EXPECT_TRUE(negZero(n.real()) && negZero(n.imag()));
    EXPECT_TRUE(n == CComplex(0, 0));
    // The test for zero goes by value, so negative zeros count, while a NaN in one part does not.
    EXPECT_TRUE(n.iszero());
    EXPECT_FALSE(CComplex(NAN, 0).iszero());
}

TEST(ComplexArithmetic, Helpers)
{
    EXPECT_DOUBLE_EQ(angle(CComplex(-1, 0)), kPi);
    EXPECT_DOUBLE_EQ(arg(CComplex(0, -2)), -kPi / 2);
    EXPECT_CX_NEAR(polar(2.0, kPi / 2), 0, 2, 1e-15);
    // sign divides by the modulus, here 5, giving 3/5 and 4/5. Zero has no direction and comes
    // back as 0 rather than as the NaN of 0/0.
    EXPECT_CX(sign(CComplex(3, 4)), 0.6, 0.8);
    EXPECT_CX(sign(CComplex()), 0, 0);
    // The conversion yields 16 here, the count Save returns for one record, and neither of the
    // parts.
    EXPECT_EQ(unsigned(CComplex(1, 2)), 16u);
}

TEST(ComplexRecord, SaveLoadKeepsBitsAndCounts)
{
    // A null stream is no error here: both directions report 0 bytes.
    EXPECT_EQ(CComplex(1, 2).Save(nullptr), 0);
    EXPECT_EQ(CComplex().Load(nullptr), 0);
    FILE* f = testsupport::tempFile();
    ASSERT_NE(f, nullptr);
    // The parts of a are values that == cannot check after reading, hence the sign and NaN tests
    // below; b has exact binary parts and can be compared directly.
    CComplex a(-0.0, NAN), b(1.5, -2.25);
    EXPECT_EQ(a.Save(f), 16);
    EXPECT_EQ(b.Save(f), 16);
    // A stream needs a positioning call between writing and reading, and the check of the raw
    // bytes also has to start at the first record.
    std::rewind(f);
    unsigned char head[8];
    ASSERT_EQ(std::fread(head, 1, 8, f), 8u);
    EXPECT_EQ(head[7], 0x80);  // -0.0 little-endian: sign bit in the last byte
    std::rewind(f);
    CComplex ra, rb;
    EXPECT_EQ(ra.Load(f), 16);
    EXPECT_EQ(rb.Load(f), 16);
    EXPECT_TRUE(negZero(ra.real()));
    EXPECT_TRUE(std::isnan(ra.imag()));
    EXPECT_TRUE(rb == b);
    CComplex rc;
    EXPECT_EQ(rc.Load(f), 0);  // end of file
    std::fclose(f);
}

// A record holds 16 bytes, 8 for each part. The second stream gets only the first 12, so the real
// part is whole and the imaginary part has half its bytes; Load reports 12 rather than 0 or 16.
TEST(ComplexRecord, ShortRecordCountsWhatArrived)
{
    FILE* f = testsupport::tempFile();
    ASSERT_NE(f, nullptr);
    CComplex(3, 4).Save(f);
    std::rewind(f);
    unsigned char buf[12];
    ASSERT_EQ(std::fread(buf, 1, 12, f), 12u);
    std::fclose(f);
    f = testsupport::tempFile();
    std::fwrite(buf, 1, 12, f);
    std::rewind(f);
    CComplex z;
    EXPECT_EQ(z.Load(f), 12);
    // Only the real part is checked, since just 4 of the 8 bytes of the other part arrived.
    EXPECT_EQ(z.real(), 3.0);
    std::fclose(f);
}

TEST(ComplexFunctions, ExpAndLogs)
{
    CComplex e = exp(CComplex(0, kPi));
    EXPECT_EQ(e.real(), -1.0);
    // kPi lies slightly below the true value, so its sine is about 1.2e-16. The imaginary part
    // must show that and not be tidied to 0.
    EXPECT_NE(e.imag(), 0.0);
    EXPECT_CX(log(CComplex(-1, 0)), 0, kPi);
    // A negative zero in the imaginary part means the lower side of the cut, so the angle becomes
    // -kPi.
    EXPECT_CX(log(CComplex(-1, -0.0)), 0, -kPi);
    EXPECT_EQ(log10(CComplex(100, 0)).real(), 2.0);
    // Compared exactly on purpose: dividing the natural logarithms, log(1000) / log(10), gives
    // 2.9999999999999996 in doubles.
    EXPECT_EQ(log10(CComplex(1000, 0)).real(), 3.0);
    EXPECT_EQ(log10(CComplex(1000, 0)).imag(), 0.0);
    EXPECT_TRUE(ln(CComplex(0.3, -2)) == log(CComplex(0.3, -2)));
    EXPECT_TRUE(std::isinf(log(CComplex()).real()));
}

TEST(ComplexFunctions, ExpOfLargeRealsHasNoNaN)
{
    // The real exponential overflows just above 709.78. Multiplying that infinity by sin(0) = 0
    // would make the imaginary part NaN.
    CComplex e = exp(CComplex(710, 0));
    EXPECT_TRUE(std::isinf(e.real()));
    EXPECT_EQ(e.imag(), 0.0);
    e = exp(CComplex(709.9, 0.5));  // e^x overflows, the product does not
    EXPECT_TRUE(std::isfinite(e.real()));
    // exp(709.9) overflows by itself, so the expected value is built from exp(708.9) * cos(0.5),
    // and the factor e comes last. That keeps each step finite; the result is about 1.77e308.
    EXPECT_NEAR(e.real() / (std::exp(709.9 - 1) * std::cos(0.5) * std::exp(1.0)), 1.0, 1e-14);
}

TEST(ComplexFunctions, LargeArgumentsGiveLimits)
{
    // sinh and cosh both overflow here, and their quotient would be NaN, so the limit has to be
    // returned instead.
    EXPECT_CX(tanh(CComplex(1000, 0.5)), 1, 0);
    EXPECT_CX(tanh(CComplex(-1000, 0)), -1, 0);
    EXPECT_CX(tan(CComplex(0.5, 1000)), 0, 1);
    EXPECT_CX(coth(CComplex(800, 1)), 1, 0);
    EXPECT_CX(coth(CComplex(-800, 0)), -1, 0);
    CComplex s = sech(CComplex(1000, 2));
    // Compared with ==, so a zero of either sign will do.
    EXPECT_TRUE(s.real() == 0.0 && s.imag() == 0.0);
    s = csch(CComplex(-1000, 0));
    EXPECT_TRUE(s.real() == 0.0 && s.imag() == 0.0);
    s = sec(CComplex(1, 1000));
    EXPECT_TRUE(s.real() == 0.0 && s.imag() == 0.0);
    CComplex c = cosh(CComplex(1000, 0));
    EXPECT_TRUE(std::isinf(c.real()));
    EXPECT_EQ(c.imag(), 0.0);
    // The real part is sin(0) * cosh(1000), zero times an overflowed value, and must be 0 and not
    // NaN.
    c = sin(CComplex(0, 1000));
    EXPECT_EQ(c.real(), 0.0);
    EXPECT_TRUE(std::isinf(c.imag()));
}

TEST(ComplexFunctions, SquareRoots)
{
    EXPECT_CX(sqrt(CComplex(-4, 0)), 0, 2);
    // Unlike log, sqrt ignores the sign of a zero imaginary part on the negative axis: both give
    // +2i.
    EXPECT_CX(sqrt(CComplex(-4, -0.0)), 0, 2);
    // (1 + 2i) squared is 1 - 4 + 4i = -3 + 4i; the root with the positive real part is wanted,
    // and its imaginary part takes the sign of the argument's.
    EXPECT_CX(sqrt(CComplex(-3, 4)), 1, 2);
    EXPECT_CX(sqrt(CComplex(-3, -4)), 1, -2);
    EXPECT_CX(sqrt(CComplex(3, 4)), 2, 1);
    EXPECT_CX(sqrt(CComplex(0, 1)), 1 / std::sqrt(2.0), 1 / std::sqrt(2.0));
    EXPECT_CX(sqrt(CComplex()), 0, 0);
}

TEST(ComplexFunctions, Powers)
{
    CComplex zs[] = {CComplex(0.3, -2), CComplex(0, 0), CComplex(-5, 1)};
    // An exponent of zero gives 1 for each base, zero included.
    for (CComplex const& z : zs) EXPECT_CX(pow(z, CComplex(0, 0)), 1, 0);
    EXPECT_CX(pow(CComplex(0, 0), CComplex(2, 0)), 0, 0);
    EXPECT_CX(pow(CComplex(2, 0), CComplex(0, 1)), std::cos(std::log(2.0)), std::sin(std::log(2.0)));
    // The principal cube root is wanted, 2 * (cos 60° + i sin 60°) = 1 + sqrt(3)i, and not the
    // real root -2.
    EXPECT_CX(pow(CComplex(-8, 0), CComplex(1.0 / 3, 0)), 1, std::sqrt(3.0));
    // Whole exponents must leave a clean zero: going through the logarithm would give 2 * cos(kPi
    // / 2), about 1e-16, which EXPECT_CX rejects against 0.
    EXPECT_CX(pow(CComplex(1, 1), CComplex(2, 0)), 0, 2);
    EXPECT_CX(pow(CComplex(1, 1), CComplex(4, 0)), -4, 0);
    EXPECT_CX(pow(CComplex(0, 2), CComplex(-1, 0)), 0, -0.5);
    EXPECT_CX(pow(CComplex(0.3, -2), 1.0), 0.3, -2);
    EXPECT_CX(pow(CComplex(0.3, -2), 0.0), 1, 0);
    EXPECT_CX(pow(CComplex(0, 0), 2.0), 0, 0);
    // This one may carry the residue cos(kPi / 2), about 6e-17, hence the absolute tolerance.
    EXPECT_CX_NEAR(pow(-1.0, CComplex(0.5, 0)), 0, 1, 1e-16);
    // The logarithm of a zero base is infinite, and with a complex exponent the angle would be
    // infinite too; the result has to be a plain 0.
    EXPECT_CX(pow(0.0, CComplex(2, 1)), 0, 0);
    EXPECT_CX(pow(4.0, CComplex(0.5, 0)), 2, 0);
}

TEST(ComplexFunctions, InverseTangentBranches)
{
    EXPECT_CX(atan(CComplex(2, 0)), std::atan(2.0), 0);
    // The real part is half the angle of the point (1 - x*x - y*y, 2x) = (-1, 2), which is kPi -
    // atan(2). The arc tangent of the bare quotient would miss the kPi.
    EXPECT_CX(atan(CComplex(1, 1)), (kPi - std::atan(2.0)) / 2, std::log(5.0) / 4);
    // On the unit circle 1 - x*x - y*y vanishes up to rounding, so a plain quotient would divide
    // by about zero.
    EXPECT_DOUBLE_EQ(atan(CComplex(0.6, 0.8)).real(), kPi / 4);
    EXPECT_DOUBLE_EQ(atan(CComplex(0, 2)).real(), kPi / 2);
    EXPECT_DOUBLE_EQ(atan(CComplex(-0.0, 2)).real(), kPi / 2);  // on the cut, as 2i
    EXPECT_DOUBLE_EQ(atan(CComplex(0, -2)).real(), -kPi / 2);
    // i and -i are the poles of the arc tangent, where the imaginary part is infinite.
    EXPECT_TRUE(std::isinf(atan(CComplex(0, 1)).imag()));
    EXPECT_TRUE(std::isinf(atan(CComplex(0, -1)).imag()));
    // The ends of the list have squares that overflow; the real part must stay within a quarter
    // turn there as well.
    for (double x : {-1e300, -5.0, -1.0, 0.0, 3.0, 1e300}) {
        double re = atan(CComplex(x, -0.7)).real();
        EXPECT_LE(std::fabs(re), kPi / 2);
    }
}

TEST(ComplexFunctions, InverseSineCosineBranches)
{
    double l = std::log(2 + std::sqrt(3.0));
    // For real arguments beyond 1 the result lies at kPi/2 - l*i, and asin being odd gives the
    // value at -2. A negative zero in the imaginary part changes nothing. acos follows as kPi/2 -
    // asin.
    EXPECT_CX(asin(CComplex(2, 0)), kPi / 2, -l);
    EXPECT_CX(asin(CComplex(-2, 0)), -kPi / 2, l);
    EXPECT_CX(asin(CComplex(-2, -0.0)), -kPi / 2, l);
    EXPECT_CX(acos(CComplex(2, 0)), 0, l);
    EXPECT_CX(acos(CComplex(-2, 0)), kPi, -l);
    // Taking log(1 + 1e-10) directly would keep only about six correct digits of the result.
    EXPECT_CX(asin(CComplex(0, 1e-10)), 0, 1e-10);
    EXPECT_CX(asinh(CComplex(1, 0)), std::asinh(1.0), 0);
    EXPECT_CX(atanh(CComplex(0.5, 0)), std::atanh(0.5), 0);
}

TEST(ComplexFunctions, HyperbolicInverseSigns)
{
    double l = std::log(2 + std::sqrt(3.0));
    double m = std::log(1 + std::sqrt(2.0));
    EXPECT_CX(acosh(CComplex(2, 0)), l, 0);
    // Between -1 and 1 acosh is purely imaginary: i * acos(0.5) = i * kPi/3.
    EXPECT_CX(acosh(CComplex(0.5, 0)), 0, kPi / 3);
    EXPECT_CX(acosh(CComplex(-2, 0)), l, kPi);
    EXPECT_CX(acosh(CComplex(0, 1)), m, kPi / 2);
    EXPECT_CX(acosh(CComplex(0, -1)), m, -kPi / 2);
    EXPECT_CX(acosh(CComplex(-2, 1)), 1.4693517443681852, 2.6342363503726487);
    EXPECT_GT(acosh(CComplex(2, 1)).real(), 0.0);
    // asech(z) is acosh(1/z), so 0.5 and -0.5 lead to the values at 2 and -2. For -0.5 + 0.1i the
    // reciprocal lies below the axis, which makes the imaginary part negative.
    EXPECT_CX(asech(CComplex(0.5, 0)), l, 0);
    EXPECT_CX(asech(CComplex(-0.5, 0)), l, kPi);
    EXPECT_CX(asech(CComplex(-0.5, 0.1)), 1.3018948744406782, -2.9136616354781996);
    EXPECT_CX(acosh(CComplex(1e17, 0)), std::log(2e17), 0);
    // The squares of these parts underflow to 0, but the upper half plane must still give a
    // positive imaginary part.
    EXPECT_GT(acosh(CComplex(1e-200, 1e-200)).imag(), 0.0);
}

// Principal values everywhere: acosh and asech with a real part >= 0, the
// odd functions odd also on their cuts, and a zero part of either sign on a
// cut giving the value of the real or imaginary argument.
TEST(ComplexFunctions, InverseFunctionsArePrincipalOnEverySide)
{
    // Converting an overloaded name such as asin to this pointer type selects the overload that
    // takes a CComplex.
    typedef CComplex (*F)(CComplex const&);
    // acos, asec, acosh and asech are missing because they are not odd.
    F const odd[] = {asin, atan, acsc, acot, asinh, atanh, acsch, acoth};
    F const all[] = {asin, acos, atan, asec, acsc, acot, asinh, acosh, atanh, asech, acsch, acoth};
    // 1.0 hits the branch points and poles, 0.5 and 2.0 are reciprocals of each other, and the
    // squares of 1e-200 and 1e200 leave the range of a double. Signs are applied in the loops, so
    // zero occurs as 0.0 and as -0.0.
    double const parts[] = {0.0, 0.3, 0.5, 1.0, 1.7, 2.0, 30.0, 1e-200, 1e200};
    // The tolerance grows with the result: asin(1e200) has a modulus of about 461, which allows an
    // error near 4.6e-13. A NaN in either operand makes the comparison false.
    auto same = [](CComplex a, CComplex b) {
        double const t = 1e-15 * (1 + abs(a));
        return std::fabs(a.real() - b.real()) <= t && std::fabs(a.imag() - b.imag()) <= t;
    };
    for (double a : parts)
        for (double b : parts)
            for (double sx : {1.0, -1.0})
                for (double sy : {1.0, -1.0}) {
                    CComplex const z(sx * a, sy * b);
                    if (z.iszero()) continue;
                    char where[80];
                    std::snprintf(where, sizeof where, "(%g, %g)", z.real(), z.imag());
                    for (F f : {acosh, asech}) {
                        CComplex const w = f(z);
                        EXPECT_GE(w.real(), 0.0) << where;
                        EXPECT_LE(std::fabs(w.imag()), kPi) << where;
                    }
                    for (F f : odd) {
                        // 0.0 - x turns a zero of either sign into +0.0, where a unary minus would
                        // flip it. On an axis the mirrored point thus has a positive zero, so
                        // oddness is also tested on the cuts.
                        CComplex const w = f(z), v = f(CComplex(0.0 - z.real(), 0.0 - z.imag()));
                        // At poles such as atan(i) a part is infinite, and the difference of two
                        // infinities would be NaN, so those points are left out.
                        if (std::isfinite(w.real()) && std::isfinite(w.imag())) {
                            EXPECT_TRUE(same(w, CComplex(0.0 - v.real(), 0.0 - v.imag()))) << where;
                        }
                    }
                    for (F f : all) {
                        CComplex const w = f(z);
                        if (!std::isfinite(w.real()) || !std::isfinite(w.imag())) continue;
                        if (z.imag() == 0) {
                            // Here the unary minus is needed: it changes only the sign of the
                            // zero, which must not change the value.
                            EXPECT_TRUE(same(w, f(CComplex(z.real(), -z.imag())))) << where;
                        }
                        if (z.real() == 0) {
                            EXPECT_TRUE(same(w, f(CComplex(-z.real(), z.imag())))) << where;
                        }
                    }
                }
}

TEST(ComplexFunctions, TrigonometricSpecialValues)
{
    EXPECT_CX(cos(CComplex(0, 1)), std::cosh(1.0), 0);
    EXPECT_CX(sinh(CComplex(1, 0)), std::sinh(1.0), 0);
    EXPECT_CX(tan(CComplex(0, 0)), 0, 0);
    EXPECT_CX(sec(CComplex(0, 0)), 1, 0);
    // The inverse of zero is defined as 0, while cot(0) below gives NaN.
    EXPECT_CX(inv(CComplex(0, 0)), 0, 0);
    EXPECT_CX(inv(CComplex(0, 2)), 0, -0.5);
    // 1e-200 squared underflows to 0, so dividing by the squared modulus would fail.
    EXPECT_CX(inv(CComplex(1e-200, 0)), 1e200, 0);
    CComplex c = cot(CComplex(0, 0));
    EXPECT_TRUE(std::isnan(c.real()));
}

TEST(ComplexGamma, RealAxisValues)
{
    // With 0 as second argument the function value is returned, here 4! = 24.
    EXPECT_NEAR(gamma(CComplex(5, 0), 0).real(), 24.0, 1e-12);
    EXPECT_NEAR(gamma(CComplex(0.5, 0), 0).real(), std::sqrt(kPi), 1e-14);
    EXPECT_NEAR(gamma(CComplex(1, 0), 0).real(), 1.0, 1e-15);
    // gamma(x + 1) = x * gamma(x) with x = -0.5 gives sqrt(kPi) / -0.5.
    EXPECT_NEAR(gamma(CComplex(-0.5, 0), 0).real(), -2 * std::sqrt(kPi), 1e-14);
    // gamma(171) is 170!, about 7.26e306, the last factorial that fits in a double. At that size
    // only the ratio can be held to a tolerance.
    double f170 = 1.0;
    for (int k = 2; k <= 170; ++k) f170 *= k;
    EXPECT_NEAR(gamma(CComplex(171, 0), 0).real() / f170, 1.0, 1e-12);
    // Between 171 and the overflow edge the value, not the overflow value.
    CComplex g = gamma(CComplex(171.5, 1), 0);
    EXPECT_NEAR(g.real() / 3.935621839567253e307, 1.0, 1e-14);
    EXPECT_NEAR(g.imag() / -8.597717667140577e307, 1.0, 1e-14);
    EXPECT_NEAR(gamma(CComplex(171.5, 0), 0).real() / 9.483367566824799e307, 1.0, 1e-14);
}

TEST(ComplexGamma, PolesAndOverflowGuard)
{
    // In both modes 1e308 + 0i marks a pole, and also a real part of 172 or 200, where the
    // function would overflow. Callers get a finite number there, not an infinity.
    for (int mode : {0, 1}) {
        EXPECT_CX(gamma(CComplex(0, 0), mode), 1e308, 0);
        EXPECT_CX(gamma(CComplex(-3, 0), mode), 1e308, 0);
        EXPECT_CX(gamma(CComplex(172, 0), mode), 1e308, 0);
        EXPECT_CX(gamma(CComplex(200, 5), mode), 1e308, 0);
        // Beyond the 32-bit range: still recognised, no undefined conversion.
        EXPECT_CX(gamma(CComplex(-1e12, 0), mode), 1e308, 0);
        EXPECT_CX(gamma(CComplex(-3e9, 0), mode), 1e308, 0);
    }
    EXPECT_CX(psi(CComplex(-3, 0)), 1e308, 0);
    EXPECT_CX(psi(CComplex(-1e15, 0)), 1e308, 0);
    // Close beside a pole the real computation applies and stays finite.
    CComplex g = gamma(CComplex(-3, 0.001), 0);
    EXPECT_TRUE(std::isfinite(g.real()) && std::isfinite(g.imag()));
    g = gamma(CComplex(NAN, 1), 0);
    EXPECT_TRUE(std::isnan(g.real()));
    g = psi(CComplex(-HUGE_VAL, 1));
    EXPECT_TRUE(std::isnan(g.real()));
}

TEST(ComplexGamma, FarOutComesBackWithoutUndefinedConversion)
{
    // There the double-double steps of gamma overflow to NaN; the arc tangent
    // must not turn that NaN into an index of its table.
    EXPECT_TRUE(std::isnan(acx::ddAtan(acx::DD{NAN, 0.0}).hi));
    EXPECT_TRUE(std::isnan(acx::ddAtan(acx::DD{-NAN, 0.0}).hi));
    for (CComplex z : {CComplex(1, 1e305), CComplex(1, -DBL_MAX), CComplex(-1e301, 1), CComplex(-DBL_MAX, -2)}) {
        EXPECT_FALSE(std::isnan(gamma(z, 0).real())) << z.real() << " " << z.imag();
        // The logarithm's value is not checked; the call only has to return.
        gamma(z, 1);
    }
    acx::ddAtan(acx::DD{HUGE_VAL, 0.0});
}

TEST(ComplexGamma, ConjugatesAndLogarithm)
{
    // gamma of a conjugate is the conjugate of gamma, so the real parts agree and the imaginary
    // parts are opposite.
    CComplex a = gamma(CComplex(1, 1), 0), b = gamma(CComplex(1, -1), 0);
    EXPECT_DOUBLE_EQ(a.real(), b.real());
    EXPECT_DOUBLE_EQ(a.imag(), -b.imag());
    // Mode 1 returns the logarithm of gamma. Only the real part is compared, with ln|gamma|,
    // because the angle of gamma fixes the imaginary part only up to full turns.
    CComplex lg = gamma(CComplex(2.5, 3), 1);
    EXPECT_NEAR(lg.real(), std::log(abs(gamma(CComplex(2.5, 3), 0))), 1e-13);
}

TEST(ComplexGamma, Digamma)
{
    double const euler = 0.5772156649015329;
    EXPECT_NEAR(psi(CComplex(1, 0)).real(), -euler, 1e-14);
    EXPECT_NEAR(psi(CComplex(0.5, 0)).real(), -euler - 2 * std::log(2.0), 1e-14);
    // From psi(x + 1) = psi(x) + 1/x with x = -0.5: psi(-0.5) = psi(0.5) + 2.
    EXPECT_NEAR(psi(CComplex(-0.5, 0)).real(), psi(CComplex(0.5, 0)).real() + 2.0, 1e-13);
}

TEST(ComplexRounding, PartByPart)
{
    // Halves go away from zero in both directions.
    EXPECT_CX(round(CComplex(2.5, -2.5)), 3, -3);
    EXPECT_CX(round(CComplex(0.4, 0.6)), 0, 1);
    // Adding 0.5 and taking the floor fails for both parts: the first sum rounds up to 1, and the
    // second is a tie that goes to the even neighbour 4503599627370498.
    EXPECT_CX(round(CComplex(0.49999999999999994, 4503599627370497.0)), 0, 4503599627370497.0);
    // fix cuts toward zero, so -2.7 becomes -2, where floor would give -3.
    EXPECT_CX(fix(CComplex(-2.7, 2.7)), -2, 2);
    EXPECT_CX(floor(CComplex(-2.5, 2.5)), -3, 2);
    EXPECT_CX(ceil(CComplex(-2.5, 2.5)), -2, 3);
    // 22.5 tenths become 23 and -17.5 tenths become -18.
    EXPECT_CX(round(CComplex(2.25, -1.75), 1), 2.3, -1.8);
    // A negative digit count rounds to whole numbers, not to tens: 17.6 gives 18 and not 20.
    EXPECT_CX(round(CComplex(17.6, -0.4), -1), 18, -0.0);
}
