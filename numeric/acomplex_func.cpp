// Elementary functions of a complex argument.
//
// Branch conventions: principal values, with the cuts of the usual
// definitions by ln and sqrt.
// - log, pow: the angle is atan2(im, re), so -x + 0i gives +pi, -x - 0i gives -pi.
// - sqrt: on the negative real axis the imaginary part is positive for both
//   signs of zero.
// - The inverse functions: a point on a cut (a zero part of either sign)
//   takes the value of that real or imaginary argument, as ln and sqrt give
//   it for a real argument: asin(2) = pi/2 - 1.317i, asin(-2) = -asin(2),
//   acos(-2) = pi - 1.317i, atan(2i) = pi/2 + 0.549i, acosh(-2) =
//   1.317 + pi i, acosh(0.5) = 1.047i. Reciprocals 1/z of real arguments stay
//   real (asec x = acos(1/x)); asinh, atanh, acsch, acoth are composed from
//   asin, atan, acsc, acot by quarter turns, and acosh, asech take the sign
//   that gives a real part >= 0.
// The formulas are evaluated in forms that avoid cancellation and overflow,
// on the runtime-independent kernels (the same bits on every build);
// the inverse functions take 1/z from z in double-double and their logarithms,
// arctangents and square roots rounded once, for the same digits on every C
// runtime.
#include "numeric/acomplex.h"
#include "numeric/acomplex_exact.h"
#include "numeric/areal.h"

#include <algorithm>
#include <cmath>

#include "numeric/aconst.h"

namespace {

double const kHalfPi = kPi / 2;
double const kLn10 = 2.302585092994046;

CComplex const kOne(1.0, 0.0);

using acx::DD;
using acx::ddNeg;
using acx::ddSqrt;
using acx::scale2;
using acx::sumSquares;

DD sumOfSquares(DD a, DD b) { return acx::ddAdd(acx::ddMul(a, a), acx::ddMul(b, b)); }

// ln(1 + t) and atan2 in double-double, for the inverse functions to round
// once (in radians or in degrees): the same digits on every C runtime.
// Zeros, infinities and NaN go to the runtime, whose results there are
// fixed.

// ln(1 + t) of a double-double t > -1.
DD log1pDD(DD t)
{
    if (std::fabs(t.hi) < 0x1p-60) return acx::ddAdd(t, DD{-0.5 * t.hi * t.hi, 0.0});
    return acx::ddLog(acx::ddAdd(DD{1.0, 0.0}, t));
}

DD log1pD(double t)
{
    if (!(t > -1.0 && t < HUGE_VAL)) return DD{std::log1p(t), 0.0};
    return log1pDD(DD{t, 0.0});
}

DD const kPio2DD{kPio2[0], kPio2[1]};
DD const kPiDD{2 * kPio2[0], 2 * kPio2[1]};

// The runtime's angle on an axis or at infinity, the multiples of pi/2 as
// double-double.
DD axisAngle(double y, double x)
{
    double const r = std::atan2(y, x);
    if (std::fabs(r) == kPi) return r < 0 ? ddNeg(kPiDD) : kPiDD;
    if (std::fabs(r) == kHalfPi) return r < 0 ? ddNeg(kPio2DD) : kPio2DD;
    return DD{r, 0.0};
}

DD atan2D(double y, double x)
{
    double ay = std::fabs(y), ax = std::fabs(x);
    if (!(ay < HUGE_VAL && ax < HUGE_VAL) || ay == 0.0 || ax == 0.0) return axisAngle(y, x);
    int k = std::ilogb(std::max(ax, ay));
    ax = scale2(ax, -k);
    ay = scale2(ay, -k);
    DD a = ay <= ax ? acx::ddAtan(acx::ddDiv(DD{ay, 0.0}, DD{ax, 0.0}))
                    : acx::ddAdd(kPio2DD, ddNeg(acx::ddAtan(acx::ddDiv(DD{ax, 0.0}, DD{ay, 0.0}))));
    if (x < 0.0) a = acx::ddAdd(kPiDD, ddNeg(a));
    return y < 0.0 ? ddNeg(a) : a;
}

// asin b and acos b for 0 <= b <= 1, over sqrt(1 - b^2) taken in double-double.
void asinAcosD(double b, DD& as, DD& ac)
{
    double q = acx::sqrt(acx::ddAdd(DD{1.0, 0.0}, ddNeg(acx::ddProduct(b, b))).hi);
    as = atan2D(b, q);
    ac = atan2D(q, b);
}

DD ddScale(DD a, int n) { return DD{scale2(a.hi, n), scale2(a.lo, n)}; }
DD ddHalf(DD a) { return DD{0.5 * a.hi, 0.5 * a.lo}; }
DD ddSum(DD a, double b) { return acx::ddAdd(a, DD{b, 0.0}); }

// |(a, b)| in double-double for b >= 0, the parts scaled to the binade of 1.
DD ddModulus(DD a, double b)
{
    double m = std::max(std::fabs(a.hi), b);
    if (m == 0.0) return DD{0.0, 0.0};
    int k = std::ilogb(m);
    return ddScale(ddSqrt(sumOfSquares(ddScale(a, -k), DD{scale2(b, -k), 0.0})), k);
}

// sqrt|1 - x^2| = sqrt|xm1 (2 + xm1)| for xm1 = x - 1.
DD sqrtOneMinusSquare(double xm1)
{
    return ddSqrt(acx::ddMul(DD{std::fabs(xm1), 0.0}, ddSum(DD{2.0, 0.0}, xm1)));
}

// ra = a cosh t and rb = b sinh t without overflow on the way; a zero factor
// gives a zero product even where cosh t overflows.
void coshSinh(double t, double a, double b, double& ra, double& rb)
{
    double at = std::fabs(t);
    if (at <= 709.0) {
        double sh, ch;
        acx::sinhCosh(t, sh, ch);
        ra = a * ch;
        rb = b * sh;
        return;
    }
    double h = acx::exp(0.5 * at);
    ra = a == 0.0 ? a : (a * 0.5 * h) * h;
    rb = b == 0.0 ? b : (b * 0.5 * h) * h;
    if (t < 0.0) rb = -rb;
}

// acosh of a real x >= 1, t being x - 1 (exact where x itself was rounded).
DD acoshReal(double x, double t)
{
    if (x > 1e150) return acx::ddAdd(acx::ddLog(DD{x, 0.0}), DD{kLn2[0], kLn2[1]});
    if (x < 2.0) {
        DD q = ddSqrt(acx::ddAdd(DD{2.0 * t, 0.0}, acx::ddProduct(t, t)));
        return log1pDD(ddSum(q, t));
    }
    return acx::ddLog(ddSum(ddSqrt(ddSum(acx::ddProduct(x, x), -1.0)), x));
}

// ln |(a, b)| in double-double for any finite (a, b) but zero: the parts are
// scaled to the binade of 1 first, so tiny and huge ones keep their digits.
DD logModulus(double a, double b)
{
    int k = std::ilogb(std::max(std::fabs(a), std::fabs(b)));
    DD m2 = sumOfSquares(DD{scale2(a, -k), 0.0}, DD{scale2(b, -k), 0.0});
    DD l = acx::ddLog(m2);
    DD kl = acx::ddProduct(k, kLn2[0]);
    kl.lo += k * kLn2[1];
    return acx::ddAdd(DD{0.5 * l.hi, 0.5 * l.lo}, kl);
}

DD ddQuarter(DD a) { return DD{0.25 * a.hi, 0.25 * a.lo}; }

// 0.25 ln(1 + n / (a^2 + b^2)) for n > 0 and |a|, |b| <= 1e150, the quotient
// in double-double; also next to a pole (n is about 4 there), where the
// squares underflow or the quotient would not split; infinite at the pole
// itself.
DD quarterLog1p(DD n, double a, DD b)
{
    if (a == 0.0 && b.hi == 0.0) return DD{HUGE_VAL, 0.0};
    if (std::max(std::fabs(a), std::fabs(b.hi)) < 1e-140)
        return acx::ddAdd(ddQuarter(acx::ddLog(DD{n.hi, 0.0})), ddNeg(ddHalf(logModulus(a, b.hi))));
    DD q = acx::ddDiv(n, sumOfSquares(DD{a, 0.0}, b));
    return ddQuarter(log1pDD(q));
}

// The parts of asin and acos of x + iy for x, y >= 0: ra = Re asin, rc =
// Re acos, l = |Im| of both, in double-double for one rounding.
struct InverseParts {
    DD ra, rc, l;
};

DD const kZeroDD{0.0, 0.0};

// On the real axis; xm1 is x - 1.
InverseParts asinOnAxis(double x, double xm1)
{
    InverseParts p{kZeroDD, kZeroDD, kZeroDD};
    if (x <= 0.5) {
        asinAcosD(x, p.ra, p.rc);
    } else if (x <= 1.0) {
        double q = sqrtOneMinusSquare(xm1).hi;
        p.ra = atan2D(x, q);
        p.rc = atan2D(q, x);
    } else {
        p.ra = kPio2DD;
        p.l = acoshReal(x, xm1);
    }
    return p;
}

// Beyond 1e150 in either part: asin z = -i ln(2iz) + O(1/z^2).
InverseParts asinOfHuge(double x, double y, double m)
{
    InverseParts p{atan2D(x, y), atan2D(y, x), DD{m, 0.0}};
    if (!std::isinf(m)) {
        double q = std::min(x, y) / m;
        DD lm = acx::ddAdd(acx::ddLog(DD{m, 0.0}), DD{kLn2[0], kLn2[1]});
        p.l = acx::ddAdd(lm, ddHalf(log1pD(q * q)));
    }
    return p;
}

// The real parts from b = x / a, sqrt(a^2 - x^2) taken without cancellation.
void asinRealParts(double x, double y, DD xm, DD a, DD s, DD rpx, InverseParts& p)
{
    DD X{x, 0.0};
    DD const xa = acx::ddDiv(X, a);
    double b = std::min(xa.hi, 1.0);
    if (b < 1e-9) {  // asin b = b (1 + b^2/6 + ...)
        p.ra = xa;
        p.rc = acx::ddAdd(kPio2DD, ddNeg(xa));
        return;
    }
    if (b <= 0.6417) {
        asinAcosD(b, p.ra, p.rc);
        return;
    }
    DD apx = acx::ddAdd(a, X), y2 = acx::ddProduct(y, y);
    double q;  // sqrt(a^2 - x^2)
    if (x <= 1.0) {
        DD sum = acx::ddAdd(acx::ddDiv(y2, rpx), acx::ddAdd(s, ddNeg(xm)));
        q = ddSqrt(ddHalf(acx::ddMul(apx, sum))).hi;
    } else {
        DD sum = acx::ddAdd(acx::ddDiv(apx, rpx), acx::ddDiv(apx, acx::ddAdd(s, xm)));
        q = acx::ddMul(DD{y, 0.0}, ddSqrt(ddHalf(sum))).hi;
    }
    p.ra = atan2D(x, q);
    p.rc = atan2D(q, x);
}

// ln(a + sqrt(a^2 - 1)), from a - 1 where a is next to 1.
DD asinImagPart(double x, double y, DD xm, DD a, DD s, DD rpx)
{
    if (a.hi > 1.5) return acx::ddLog(acx::ddAdd(a, ddSqrt(ddSum(acx::ddMul(a, a), -1.0))));
    DD one{1.0, 0.0}, Y{y, 0.0}, y2 = acx::ddProduct(y, y);
    DD arg;  // a - 1 + sqrt(a^2 - 1)
    if (x < 1.0) {
        DD t = ddHalf(acx::ddAdd(acx::ddDiv(one, rpx), acx::ddDiv(one, acx::ddAdd(s, ddNeg(xm)))));
        DD root = ddSqrt(acx::ddMul(t, ddSum(a, 1.0)));
        arg = acx::ddAdd(acx::ddMul(y2, t), acx::ddMul(Y, root));
    } else {
        DD v = acx::ddAdd(acx::ddDiv(y2, rpx), acx::ddAdd(s, xm));  // 2 (a - 1)
        arg = acx::ddAdd(ddHalf(v), ddSqrt(acx::ddMul(v, ddHalf(ddSum(a, 1.0)))));
    }
    return log1pDD(arg);
}

// For x, y >= 0 (Hull, Fairgrieve and Tang). xm1 is x - 1, given by the
// caller so that it can be exact where x itself was rounded.
InverseParts asinParts(double x, double y, double xm1)
{
    if (y == 0.0) return asinOnAxis(x, xm1);
    double m = std::max(x, y);
    if (m > 1e150) return asinOfHuge(x, y, m);
    if (m < 1e-9)  // asin z = z (1 + z^2/6 + ...)
        return InverseParts{DD{x, 0.0}, acx::ddAdd(kPio2DD, DD{-x, 0.0}), DD{y, 0.0}};
    // The steps in double-double, each quantity rounded once at the end.
    DD X{x, 0.0};
    DD xp1 = ddSum(X, 1.0);
    DD xm = std::fabs(xm1) < 0.5 ? DD{xm1, 0.0} : ddSum(X, -1.0);
    DD r = ddModulus(xp1, y), s = ddModulus(xm, y);
    DD a = ddHalf(acx::ddAdd(r, s));
    DD rpx = acx::ddAdd(r, xp1);
    InverseParts p;
    asinRealParts(x, y, xm, a, s, rpx, p);
    p.l = asinImagPart(x, y, xm, a, s, rpx);
    return p;
}

// 1/cosh, 1/sinh and cosh/sinh from the parts directly, over |cosh z|^2 =
// sinh^2 x + cos^2 y and |sinh z|^2 = sinh^2 x + sin^2 y (sums without
// cancellation), all in double-double and rounded once; beyond |x| = 20 by
// e^-|x|, so that large arguments give their limit (and no overflow to NaN);
// next to 0, where the squares would underflow, csch and coth are 1/z.
double quotient(DD a, DD b, DD den) { return acx::ddDiv(acx::ddMul(a, b), den).hi; }

CComplex sechImpl(double x, double y)
{
    DD s, c;
    acx::sinCosParts(y, s, c);
    if (std::fabs(x) > 20.0) {
        double e = 2.0 * acx::exp(-std::fabs(x));
        return CComplex(e * c.hi, -std::copysign(1.0, x) * e * s.hi);
    }
    DD sh, ch;
    acx::sinhCoshParts(x, sh, ch);
    DD den = sumOfSquares(sh, c);
    return CComplex(quotient(ch, c, den), quotient(ddNeg(sh), s, den));
}

// csch z, or coth z when asked.
CComplex cschOrCoth(double x, double y, bool coth)
{
    DD s, c;
    acx::sinCosParts(y, s, c);
    if (std::fabs(x) > 20.0) {
        double e = acx::exp(-std::fabs(x));
        double sx = std::copysign(1.0, x);
        if (coth) return CComplex(sx, -4.0 * s.hi * c.hi * e * e);
        return CComplex(sx * 2.0 * e * c.hi, -2.0 * e * s.hi);
    }
    if (std::max(std::fabs(x), std::fabs(y)) < 1e-150) return kOne / CComplex(x, y);
    DD sh, ch;
    acx::sinhCoshParts(x, sh, ch);
    DD den = sumOfSquares(sh, s);
    if (coth) return CComplex(quotient(sh, ch, den), quotient(ddNeg(s), c, den));
    return CComplex(quotient(sh, c, den), quotient(ddNeg(ch), s, den));
}

// tanh z = (sinh x cosh x + i sin y cos y) / (sinh^2 x + cos^2 y), in
// double-double and rounded once; large real parts give their limit.
CComplex tanhImpl(double x, double y)
{
    if (y == 0.0) {  // the quotient of the pair, 1 to the last bit beyond 20
        if (x == 0.0 || std::fabs(x) > 20.0) return CComplex(x == 0.0 ? x : std::copysign(1.0, x), y);
        DD sh, ch;
        acx::sinhCoshParts(x, sh, ch);
        return CComplex(acx::ddDiv(sh, ch).hi, y);
    }
    if (std::fabs(x) > 22.0) {
        double e = acx::exp(-std::fabs(x));
        return CComplex(std::copysign(1.0, x), 4.0 * acx::sin(y) * acx::cos(y) * e * e);
    }
    DD s, c, sh, ch;
    acx::sinCosParts(y, s, c);
    acx::sinhCoshParts(x, sh, ch);
    DD den = sumOfSquares(sh, c);
    return CComplex(quotient(sh, ch, den), quotient(s, c, den));
}

// Whether asin and acos of x + iy take the value from above the real axis:
// off the axis by the sign of y, on it (y of either sign of zero) left of 0.
bool fromAbove(double x, double y) { return y > 0.0 || (y == 0.0 && x < 0.0); }

// i a and -i a, exact (no products with zero parts).
CComplex timesI(CComplex const& a) { return CComplex(-a.imag(), a.real()); }
CComplex timesMinusI(CComplex const& a) { return CComplex(a.imag(), -a.real()); }

}  // namespace

CComplex exp(CComplex const& z)
{
    double x = z.real(), y = z.imag();
    if (y == 0.0) return CComplex(acx::exp(x), y);
    if (x > 709.0) {
        double h = acx::exp(0.5 * x);
        return CComplex((h * acx::cos(y)) * h, (h * acx::sin(y)) * h);
    }
    double e = acx::exp(x), s, c;
    acx::sinCos(y, s, c);
    return CComplex(e * c, e * s);
}

CComplex log(CComplex const& z)
{
    double x = z.real(), y = z.imag();
    double ax = std::fabs(x), ay = std::fabs(y);
    double m = std::max(ax, ay);
    double re;
    if (y == 0.0)
        re = areal::log(ax);
    else if (x == 0.0)
        re = areal::log(ay);
    else if (std::isinf(m))
        re = m;
    else if (m > 1e150 || m < 0x1p-1022)  // |z| may exceed the largest double or be subnormal
        re = areal::log(m) + 0.5 * areal::log1p((std::min(ax, ay) / m) * (std::min(ax, ay) / m));
    else if (m < 1e-150)
        re = logModulus(x, y).hi;
    else if (m >= 0.5 && m <= 2.0)
        re = 0.5 * areal::log1p(sumSquares(x, y, -1.0));
    else
        re = 0.5 * areal::log(sumSquares(x, y, 0.0));
    return CComplex(re, angle(z));
}

CComplex ln(CComplex const& z) { return log(z); }

CComplex log10(CComplex const& z)
{
    double x = z.real(), y = z.imag();
    double re;
    if (y == 0.0)
        re = areal::log10(std::fabs(x));
    else if (x == 0.0)
        re = areal::log10(std::fabs(y));
    else
        re = log(z).real() / kLn10;
    return CComplex(re, angle(z) / kLn10);
}

CComplex inv(CComplex const& z)
{
    if (z.iszero()) return CComplex();
    return kOne / z;
}

CComplex sqrt(CComplex const& z)
{
    double x = z.real(), y = z.imag();
    if (x == 0.0 && y == 0.0) return CComplex();
    double a = std::fabs(x), b = std::fabs(y);
    double w;
    if (a >= b) {
        double t = b / a;
        w = acx::sqrt(a) * acx::sqrt(0.5 * (1.0 + acx::sqrt(1.0 + t * t)));
    } else {
        double t = a / b;
        w = acx::sqrt(b) * acx::sqrt(0.5 * (t + acx::sqrt(1.0 + t * t)));
    }
    if (x >= 0.0) return CComplex(w, y / (2.0 * w));
    double v = y >= 0.0 ? w : -w;
    return CComplex(y / (2.0 * v), v);
}

CComplex pow(CComplex const& z, CComplex const& w)
{
    if (z.iszero() && w.real() > 0.0) return CComplex();
    if (w.iszero()) return kOne;
    // Whole exponents part by part, each part within an ulp; any other by
    // w ln z in double-double, each part rounded once.
    CComplex r;
    if (w.imag() == 0.0 && w.real() == std::trunc(w.real()) && acx::wholePower(z, w.real(), r))
        return r;
    if (acx::logPower(z, DD{w.real(), 0.0}, DD{w.imag(), 0.0}, r)) return r;
    return exp(w * ln(z));
}

CComplex pow(CComplex const& z, double d) { return pow(z, CComplex(d, 0.0)); }

CComplex pow(double d, CComplex const& w) { return pow(CComplex(d, 0.0), w); }

CComplex sin(CComplex const& z)
{
    double ra, rb;
    coshSinh(z.imag(), acx::sin(z.real()), acx::cos(z.real()), ra, rb);
    return CComplex(ra, rb);
}

CComplex cos(CComplex const& z)
{
    double ra, rb;
    coshSinh(z.imag(), acx::cos(z.real()), acx::sin(z.real()), ra, rb);
    return CComplex(ra, -rb);
}

CComplex tan(CComplex const& z)
{
    CComplex t = tanhImpl(-z.imag(), z.real());  // tan z = -i tanh(iz)
    return CComplex(t.imag(), -t.real());
}

CComplex sec(CComplex const& z) { return sechImpl(-z.imag(), z.real()); }

CComplex csc(CComplex const& z)
{
    CComplex c = cschOrCoth(-z.imag(), z.real(), false);  // csc z = i csch(iz)
    return CComplex(-c.imag(), c.real());
}

CComplex cot(CComplex const& z)
{
    CComplex c = cschOrCoth(-z.imag(), z.real(), true);  // cot z = i coth(iz)
    return CComplex(-c.imag(), c.real());
}

CComplex sinh(CComplex const& z)
{
    double ra, rb;
    coshSinh(z.real(), acx::sin(z.imag()), acx::cos(z.imag()), ra, rb);
    return CComplex(rb, ra);
}

CComplex cosh(CComplex const& z)
{
    double ra, rb;
    coshSinh(z.real(), acx::cos(z.imag()), acx::sin(z.imag()), ra, rb);
    return CComplex(ra, rb);
}

CComplex tanh(CComplex const& z) { return tanhImpl(z.real(), z.imag()); }
CComplex sech(CComplex const& z) { return sechImpl(z.real(), z.imag()); }
CComplex csch(CComplex const& z) { return cschOrCoth(z.real(), z.imag(), false); }
CComplex coth(CComplex const& z) { return cschOrCoth(z.real(), z.imag(), true); }

namespace {

// A result of an inverse function before its one rounding.
struct Angles {
    DD re, im;
};

DD const kDegPerRad{57.29577951308232, -1.9878495670576283e-15};

// An angle in the unit asked for, rounded once: in degrees times 180/pi,
// scaled to the binade of 1 on the way so that tiny and huge parts keep
// their digits.
double inUnit(DD v, AngleUnit u)
{
    if (u == AngleUnit::radians) return v.hi;
    if (v.hi == 0.0 || !std::isfinite(v.hi)) return v.hi * kDegPerRad.hi;
    int const e = std::ilogb(v.hi);
    return acx::scaleRounded(acx::ddMul(ddScale(v, -e), kDegPerRad), e);
}

CComplex rounded(Angles const& a, AngleUnit u) { return CComplex(inUnit(a.re, u), inUnit(a.im, u)); }

DD negatedIf(bool negative, DD a) { return negative ? ddNeg(a) : a; }

// a with the sign of s (zeros too).
DD withSign(DD a, double s)
{
    if (a.hi == 0.0) return DD{std::copysign(0.0, s), 0.0};
    return negatedIf(std::signbit(a.hi) != std::signbit(s), a);
}

Angles const kNoAngles{DD{NAN, 0.0}, DD{NAN, 0.0}};

Angles asinOf(CComplex const& z, double xm1)
{
    double x = z.real(), y = z.imag();
    if (std::isnan(x) || std::isnan(y)) return kNoAngles;
    InverseParts p = asinParts(std::fabs(x), std::fabs(y), xm1);
    return Angles{negatedIf(x < 0.0, p.ra), negatedIf(!fromAbove(x, y), p.l)};
}

Angles acosOf(CComplex const& z, double xm1)
{
    double x = z.real(), y = z.imag();
    if (std::isnan(x) || std::isnan(y)) return kNoAngles;
    InverseParts p = asinParts(std::fabs(x), std::fabs(y), xm1);
    return Angles{x < 0.0 ? acx::ddAdd(kPiDD, ddNeg(p.rc)) : p.rc, negatedIf(fromAbove(x, y), p.l)};
}

// w = 1/z for a finite z other than zero, to about half an ulp per part, as
// uh 2^eu + vh 2^ev i so that parts beyond the double range keep their
// digits; zero parts take the signs that Smith's division gives them. xm1 is
// |Re w| - 1, taken before Re w is rounded.
struct Reciprocal {
    double uh, vh;
    int eu, ev;
    double xm1;
    double re() const { return scale2(uh, eu); }
    double im() const { return scale2(vh, ev); }
};

// a / (m2 2^(2k)) as q 2^e, q taken from a in the binade of 1.
void scaledQuotient(double a, DD m2, int k, double& q, int& e)
{
    if (a == 0.0) {
        q = a;
        e = 0;
        return;
    }
    int ka = std::ilogb(a);
    q = acx::ddDiv(DD{scale2(a, -ka), 0.0}, m2).hi;
    e = ka - 2 * k;
}

Reciprocal reciprocalOf(double x, double y)
{
    int k = std::ilogb(std::max(std::fabs(x), std::fabs(y)));
    // |z|^2 / 2^(2k); a part below 2^(k-600) adds nothing to it.
    DD m2 = sumOfSquares(DD{scale2(x, -k), 0.0}, DD{scale2(y, -k), 0.0});
    Reciprocal w;
    scaledQuotient(x, m2, k, w.uh, w.eu);
    scaledQuotient(-y, m2, k, w.vh, w.ev);
    if (x == 0.0) w.uh = std::copysign(0.0, y);
    if (y == 0.0) w.vh = std::copysign(0.0, x);
    w.xm1 = std::fabs(w.re()) - 1.0;
    if (x != 0.0 && w.eu >= -3 && w.eu <= 3) {
        int kx = std::ilogb(x);
        DD u = acx::ddDiv(DD{std::fabs(scale2(x, -kx)), 0.0}, m2);
        w.xm1 = acx::ddAdd(DD{scale2(u.hi, w.eu), scale2(u.lo, w.eu)}, DD{-1.0, 0.0}).hi;
    }
    return w;
}

// asinParts for x from 2^-60 to 2^60 and y = ys 2^e below 2^-900, to first
// order in y: ys keeps the digits that y itself would lose.
InverseParts tinyImagParts(double x, double ys, int e, double xm1)
{
    if (xm1 == 0.0) {  // all three are sqrt(y)
        if (e & 1) {
            ys *= 2.0;
            --e;
        }
        double r = scale2(acx::sqrt(ys), e / 2);
        return InverseParts{atan2D(x, r), atan2D(r, x), DD{r, 0.0}};
    }
    DD q = sqrtOneMinusSquare(xm1);
    DD const t = ddScale(acx::ddDiv(DD{ys, 0.0}, q), e);
    if (xm1 < 0.0) return InverseParts{atan2D(x, q.hi), atan2D(q.hi, x), t};
    return InverseParts{kPio2DD, t, acoshReal(x, xm1)};
}

// asinParts at w = 1/z, taken from z where w is tiny, huge or beyond the
// double range; the signs of w's parts go to sx and sy. False for a zero or
// non-finite z.
bool reciprocalParts(CComplex const& z, double& sx, double& sy, InverseParts& p)
{
    double x = z.real(), y = z.imag();
    double ax = std::fabs(x), ay = std::fabs(y);
    double m = std::max(ax, ay);
    if (!std::isfinite(m) || m == 0.0) return false;
    Reciprocal w = reciprocalOf(x, y);
    sx = w.re();
    sy = w.im();
    if (m < 1e-150) {  // |w| > 1e150: asin w = -i ln(2iw) + O(z^2)
        p = InverseParts{atan2D(ax, ay), atan2D(ay, ax),
                         acx::ddAdd(DD{kLn2[0], kLn2[1]}, ddNeg(logModulus(ax, ay)))};
        return true;
    }
    double u = std::fabs(sx), v = std::fabs(sy);
    if (v != 0.0 && v < 0x1p-900 && u > 0x1p-60 && u < 0x1p60)
        p = tinyImagParts(u, std::fabs(w.vh), w.ev, w.xm1);
    else
        p = asinParts(u, v, w.xm1);
    return true;
}

Angles atanOf(CComplex const& z)
{
    double x = z.real(), y = z.imag();
    if (std::isnan(x) || std::isnan(y)) return kNoAngles;
    double ax = std::fabs(x), ay = std::fabs(y);
    double m = std::max(ax, ay);
    // On the cuts beyond +-i (x zero of either sign) the side is that of y.
    double sx = x != 0.0 || ay <= 1.0 ? x : std::copysign(0.0, y);
    if (std::isinf(m)) return Angles{withSign(kPio2DD, x != 0.0 ? x : y), DD{std::copysign(0.0, y), 0.0}};
    DD re, im;
    if (m > 1e150) {
        double xs = sx / m, ys = ay / m;
        double q = xs * xs + ys * ys;
        re = ddHalf(atan2D(2.0 * xs / m, -q));
        im = ddQuarter(log1pD(4.0 * (ys / m) / q));
    } else {
        double v = 0.0 - sumSquares(x, y, -1.0);  // 1 - x^2 - y^2, +0 when exact
        re = ddHalf(atan2D(2.0 * sx, v));
        im = quarterLog1p(DD{4.0 * ay, 0.0}, x, DD{ay - 1.0, 0.0});
    }
    return Angles{re, withSign(im, y)};
}

// acos(1/z) or asin(1/z) from z.
Angles ofReciprocal(CComplex const& z, bool cosine)
{
    double sx, sy;
    InverseParts p;
    if (!reciprocalParts(z, sx, sy, p)) {
        CComplex const w = kOne / z;
        return cosine ? acosOf(w, std::fabs(w.real()) - 1.0) : asinOf(w, std::fabs(w.real()) - 1.0);
    }
    // 1/z lies above the axis where z lies below it; a real z gives a real 1/z.
    bool const above = fromAbove(z.real(), -z.imag());
    if (cosine) return Angles{sx < 0.0 ? acx::ddAdd(kPiDD, ddNeg(p.rc)) : p.rc, negatedIf(above, p.l)};
    return Angles{negatedIf(sx < 0.0, p.ra), negatedIf(!above, p.l)};
}

// atan(1/z), with 1 - |1/z|^2 and the distances to the poles taken from z.
Angles acotOf(CComplex const& z)
{
    double x = z.real(), y = z.imag();
    double ay = std::fabs(y);
    double m = std::max(std::fabs(x), ay);
    if (!std::isfinite(m) || m == 0.0) return atanOf(kOne / z);
    if (m > 2.0) {  // |1/z| < 0.5: far from the poles and from the unit circle
        Reciprocal w = reciprocalOf(x, y);
        return atanOf(CComplex(w.re(), w.im()));
    }
    // Re 1/z has the sign of x; on the cut between -i and i (x zero of either
    // sign) 1/z lies on atan's cut beyond -+i, whose side is that of -y.
    double rx = x != 0.0 ? x : std::copysign(0.0, -y);
    double side = y != 0.0 ? -y : x;
    if (m < 0.5) {  // atan(1/z) = +-pi/2 - atan z, the side by the sign of Re 1/z
        Angles a = atanOf(z);
        return Angles{acx::ddAdd(withSign(kPio2DD, rx), ddNeg(a.re)), withSign(a.im, side)};
    }
    // atan2(2 Re w, 1 - |w|^2) scaled by |z|^2.
    DD re = ddHalf(atan2D(2.0 * rx, sumSquares(x, y, -1.0)));
    DD m2 = sumOfSquares(DD{x, 0.0}, DD{y, 0.0});
    DD d = acx::ddAdd(m2, DD{-ay, 0.0});  // |z|^2 - |y|
    DD im = quarterLog1p(acx::ddMul(DD{4.0 * ay, 0.0}, m2), x, d);
    return Angles{re, withSign(im, side)};
}

}  // namespace

CComplex asin(CComplex const& z, AngleUnit u) { return rounded(asinOf(z, std::fabs(z.real()) - 1.0), u); }
CComplex acos(CComplex const& z, AngleUnit u) { return rounded(acosOf(z, std::fabs(z.real()) - 1.0), u); }
CComplex atan(CComplex const& z, AngleUnit u) { return rounded(atanOf(z), u); }
CComplex asec(CComplex const& z, AngleUnit u) { return rounded(ofReciprocal(z, true), u); }
CComplex acsc(CComplex const& z, AngleUnit u) { return rounded(ofReciprocal(z, false), u); }
CComplex acot(CComplex const& z, AngleUnit u) { return rounded(acotOf(z), u); }
CComplex asin(CComplex const& z) { return asin(z, AngleUnit::radians); }
CComplex acos(CComplex const& z) { return acos(z, AngleUnit::radians); }
CComplex atan(CComplex const& z) { return atan(z, AngleUnit::radians); }
CComplex asec(CComplex const& z) { return asec(z, AngleUnit::radians); }
CComplex acsc(CComplex const& z) { return acsc(z, AngleUnit::radians); }
CComplex acot(CComplex const& z) { return acot(z, AngleUnit::radians); }

CComplex asinh(CComplex const& z) { return timesMinusI(asin(timesI(z))); }

// The sign with a real part >= 0: i acos z above the axis and on it left of 1.
CComplex acosh(CComplex const& z)
{
    CComplex a = acos(z);
    double x = z.real(), y = z.imag();
    return y > 0.0 || (y == 0.0 && x < 1.0) ? timesI(a) : timesMinusI(a);
}

CComplex atanh(CComplex const& z) { return timesMinusI(atan(timesI(z))); }

// acosh(1/z): 1/z lies above the axis where z lies below it, and left of 1
// on it where z is negative or above 1.
CComplex asech(CComplex const& z)
{
    CComplex a = asec(z);
    double x = z.real(), y = z.imag();
    return y < 0.0 || (y == 0.0 && (x < 0.0 || x > 1.0)) ? timesI(a) : timesMinusI(a);
}

CComplex acsch(CComplex const& z) { return timesI(acsc(timesI(z))); }
CComplex acoth(CComplex const& z) { return timesI(acot(timesI(z))); }
