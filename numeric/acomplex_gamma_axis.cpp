// Complex gamma next to the real axis and next to its poles, where one part
// can be far smaller than the other. Next to the axis gamma(x + yi) is
// gamma(x) e^D, D = ln gamma(x + yi) - ln gamma(x), with the imaginary part
// of D as y psi(x) and the rest, each piece of D a sum of terms of one
// sign, and where y psi(x) and the rest cancel (on the curves where the
// imaginary part vanishes, which cross the axis at the zeros of psi) as
// y psi(x) - y^3 psi''(x) / 6 + ... in double-double; next to a pole -n,
// gamma(1 + w) / (w (w - 1) ... (w - n)) in double-double, 1/gamma(1 + w)
// from its Taylor series.
#include <cmath>

#include "numeric/acomplex_gamma_parts.h"
#include "numeric/aconst.h"
#include "numeric/atomutil.h"

namespace cgparts {

namespace {

using acx::ddAdd;

DD const kPiDD = {2 * kPio2[0], 2 * kPio2[1]};

// B(2k) / (2k (2k - 1)), the coefficients of Stirling's series.
double const kStirling[10] = {0.08333333333333333,   -0.002777777777777778, 0.0007936507936507937,
                              -0.0005952380952380952, 0.0008417508417508418, -0.001917526917526918,
                              0.00641025641025641,   -0.02955065359477124,  0.1796443723688307,
                              -1.3924322169059};

// D of Stirling's series at x0 >= 10, t = y / x0, with ln(1 + ti) = lam + th i:
// re D = (x0 - 1/2) lam - y th + the sum of a_k x0^m (re (1 + ti)^m - 1),
// im D - y psi(x0) = (x0 - 1/2)(th - t) + y lam + the sum of
// a_k x0^m (im (1 + ti)^m - m t), m = 1 - 2k.
void stirlingChange(double x0, double y, double& re, double& im)
{
    double const t = y / x0, lam = 0.5 * lnOnePlus(t * t);
    double const at = atanLessArg(t), th = t + at;
    re = (x0 - 0.5) * lam - y * th;
    im = (x0 - 0.5) * at + y * lam;
    double p = 1.0 / x0;
    double const x2 = p * p;
    for (int k = 1; k <= 10; ++k, p *= x2) {
        double const m = 1 - 2 * k;
        double const e = expLessOne(m * lam);
        double s, c, sh, ch;
        acx::sinCos(m * th, s, c);
        acx::sinCos(0.5 * m * th, sh, ch);
        // (1 + ti)^m = e^(m lam) (cos m th + i sin m th)
        re += kStirling[k - 1] * p * (e * c - 2 * sh * sh);
        im += kStirling[k - 1] * p * (e * s + sinLessArg(m * th) + m * at);
    }
}

// D at a >= 0 less y psi(a) in the imaginary part: the series past 10, less
// ln(1 + t i), t = y / (a + j), of each step j from first on (the steps
// before first are left to the caller).
void rightChange(double a, double y, double first, double& re, double& im)
{
    double const n = std::fmax(stepPastTen(a, y), first);
    stirlingChange(a + n, y, re, im);
    for (double j = first; j < n; ++j) {
        double const t = y / (a + j);
        re -= 0.5 * lnOnePlus(t * t);
        im -= atanLessArg(t);
    }
}

// D at x < 0 less y psi(x) in the imaginary part, by the reflection
// gamma(z) = pi / (sin(pi z) gamma(1 - z)), gamma(1 - z) = -z gamma(-z) with
// its first factor taken out of the steps: the changes of ln sin(pi z)
// (|sin(pi z)|^2 = sin^2(pi x) + sinh^2(pi y), its angle
// atan(cot(pi x) tanh(pi y)) off the axis) and of ln gamma(1 - z).
void leftChange(double x, double y, double& re, double& im)
{
    rightChange(-x, y, 1.0, re, im);
    re = -re;
    DD su, cu, sh, ch;
    sinCosPi(x, su, cu);
    sinhCoshPi(y, sh, ch);
    double const r = sh.hi / su.hi, c = cu.hi / su.hi;
    re -= 0.5 * lnOnePlus(r * r);
    im += c * argLessTanh(kPi * y) - atanLessArg(c * (sh.hi / ch.hi));
}

// B(2k) (2k + 1) and B(2k) (2k + 1)(2k + 2)(2k + 3), k = 1 to 8, B(2k) the
// Bernoulli numbers: the asymptotic series of the second and fourth
// derivatives of psi.
double const kPsi2Series[8] = {0.5, -0.16666666666666666, 0.16666666666666666, -0.3, 0.8333333333333334,
                               -3.2904761904761903, 17.5, -120.56666666666666};
double const kPsi4Series[8] = {10.0, -7.0, 12.0, -33.0, 130.0, -691.0, 4760.0, -41233.799999999996};
// -psi^(n)(X) X^n for n = 6 and 8, X >= 20, to about 2^-60: (n - 1)!, n!/2
// and B(2k) (2k + n - 1)! / (2k)!, k = 1 to 4, in powers of 1/X.
double const kPsi6Series[6] = {120.0, 360.0, 420.0, -504.0, 1320.0, -5148.0};
double const kPsi8Series[6] = {5040.0, 20160.0, 30240.0, -55440.0, 205920.0, -1081080.0};

double higherSeries(double const (&c)[6], double inv)
{
    double const i2 = inv * inv;
    return c[0] + inv * c[1] + i2 * (c[2] + i2 * (c[3] + i2 * (c[4] + i2 * c[5])));
}

// psi''(x) in double-double and psi''''(x), psi^(6)(x), psi^(8)(x), x > 0:
// their asymptotic series at x + n past 20, less the terms
// n! / (x + j)^(n + 1) of the step.
void polygammaRight(double x, DD& p2, double (&high)[3])
{
    double const n = x < 20.0 ? std::ceil(20.0 - x) : 0.0;
    DD X;
    acx::twoSum(x, n, X.hi, X.lo);
    DD const inv = acx::ddDiv(dd(1.0), X), inv2 = acx::ddMul(inv, inv);
    double const i2 = inv2.hi;
    double s2 = 0.0, s4 = 0.0, p = i2;
    for (int k = 0; k < 8; ++k, p *= i2) {
        s2 += kPsi2Series[k] * p;
        s4 += kPsi4Series[k] * p;
    }
    p2 = acx::ddNeg(ddAdd(ddAdd(inv2, acx::ddMul(inv2, inv)), dd(i2 * s2)));
    double const i6 = i2 * i2 * i2;
    high[0] = -i2 * i2 * (6.0 + 12.0 * inv.hi + s4);
    high[1] = -i6 * higherSeries(kPsi6Series, inv.hi);
    high[2] = -i6 * i2 * higherSeries(kPsi8Series, inv.hi);
    for (double j = 0; j < n; ++j) {
        acx::twoSum(x, j, X.hi, X.lo);
        DD const r = acx::ddDiv(dd(1.0), X), r3 = acx::ddMul(acx::ddMul(r, r), r);
        p2 = ddAdd(p2, acx::ddMulDouble(r3, -2.0));
        double const r5 = r3.hi * r.hi * r.hi, r7 = r5 * r.hi * r.hi;
        high[0] -= 24.0 * r5;
        high[1] -= 720.0 * r7;
        high[2] -= 40320.0 * r7 * r.hi * r.hi;
    }
}

// pi^(n + 1) times the n-th derivative of cot at pi x, n = 4, 6 and 8, as
// odd polynomials in c = cot(pi x).
void cotDerivatives(double c, double (&d)[3])
{
    double const s = c * c, pi2 = kPi * kPi, pi5 = pi2 * pi2 * kPi;
    d[0] = pi5 * c * (16.0 + s * (40.0 + s * 24.0));
    d[1] = pi5 * pi2 * c * (272.0 + s * (1232.0 + s * (1680.0 + s * 720.0)));
    d[2] = pi5 * pi2 * pi2 * c * (7936.0 + s * (56320.0 + s * (129024.0 + s * (120960.0 + s * 40320.0))));
}

}  // namespace

// The same at any x not a pole; left of 0 by the reflection
// psi(1 - x) - psi(x) = pi cot(pi x), with a = -x: for even n
// psi^(n)(x) = psi^(n)(a) + n!/a^(n + 1) - pi^(n + 1) cot^(n)(pi x), and
// cot''(u) = 2 c (1 + c^2), c = cot(u).
void polygamma(double x, DD& p2, double (&high)[3])
{
    if (x > 0.0) {
        polygammaRight(x, p2, high);
        return;
    }
    double const a = -x;
    polygammaRight(a, p2, high);
    DD su, cu;
    sinCosPiFull(x, su, cu);
    DD const c = acx::ddDiv(cu, su), c1 = acx::ddAddDouble(acx::ddMul(c, c), 1.0);
    DD const pi3 = acx::ddMul(kPiDD, acx::ddMul(kPiDD, kPiDD));
    DD const r = acx::ddDiv(dd(1.0), dd(a)), r3 = acx::ddMul(acx::ddMul(r, r), r);
    p2 = ddAdd(ddAdd(p2, acx::ddMulDouble(r3, 2.0)), acx::ddMulDouble(acx::ddMul(pi3, acx::ddMul(c, c1)), -2.0));
    double cot[3];
    cotDerivatives(c.hi, cot);
    double const r5 = r3.hi * r.hi * r.hi, r7 = r5 * r.hi * r.hi;
    high[0] += 24.0 * r5 - cot[0];
    high[1] += 720.0 * r7 - cot[1];
    high[2] += 40320.0 * r7 * r.hi * r.hi - cot[2];
}

namespace {

// im D = y psi(x) - y^3 psi''(x) / 6 + y^5 psi''''(x) / 120 - ... to the
// y^9 term, within (y / d)^11 of d the distance to the nearest pole, with
// psi(x) and the cubic term in double-double: where y psi(x) and the rest
// cancel, next to the zeros of psi.
DD angleNextToZero(double x, double y)
{
    DD p2;
    double high[3];
    polygamma(x, p2, high);
    DD const y3 = acx::ddMulDouble(acx::ddProduct(y, y), y);
    DD const cubic = acx::ddDiv(acx::ddMul(p2, y3), dd(-6.0));
    double const y2 = y * y;
    double const rest = y2 * y3.hi * (high[0] / 120.0 - y2 * (high[1] / 5040.0 - y2 * high[2] / 362880.0));
    return ddAdd(ddAdd(acx::ddMulDouble(psiParts(x), y), cubic), dd(rest));
}

// r 2^k, rounded once where its low part would leave the normal range.
DD scaled(DD r, int k)
{
    double const h = acx::scaleRounded(r, k);
    if (!(std::fabs(h) >= 0x1p-960 && std::fabs(h) <= 0x1p1000)) return dd(h);
    return DD{std::ldexp(r.hi, k), std::ldexp(r.lo, k)};
}

// n! as m 2^e.
void factorial(int n, DD& m, int& e)
{
    m = dd(1.0);
    e = 0;
    for (int k = 2; k <= n; ++k) {
        m = acx::ddMulDouble(m, k);
        int s;
        std::frexp(m.hi, &s);
        m = DD{std::ldexp(m.hi, -s), std::ldexp(m.lo, -s)};
        e += s;
    }
}

}  // namespace

bool gammaNearAxis(double x, double y, CDD& g)
{
    double const px = psi(x);
    int k;
    double const gx = std::frexp(gamma(x), &k);  // gamma(x) = gx 2^k
    double re, im;
    if (x >= 0.0)
        rightChange(x, y, 0.0, re, im);
    else
        leftChange(x, y, re, im);
    DD d = ddAdd(acx::ddProduct(y, px), dd(im));
    // Where y psi(x) and the rest cancel to below half the larger, next to a
    // zero of psi, and y is far within the distance to the nearest pole.
    double const dist = x >= 0.0 ? x : std::fabs(x - std::nearbyint(x));
    if (std::fabs(d.hi) < 0.5 * std::fmax(std::fabs(y * px), std::fabs(im))) {
        if (!(std::fabs(y) <= kSeriesReach * dist)) return false;
        d = angleNextToZero(x, y);
    }
    // An angle beyond 2^-6, whose sine or cosine may be small, is the
    // logarithm's.
    if (!(std::fabs(d.hi) <= 0x1p-6)) return false;
    DD s, c;
    acx::sinCosPartsDD(d, s, c);
    DD const f = ddAdd(dd(gx), acx::ddMulDouble(acx::expm1Parts(re), gx));
    DD const r = acx::ddMul(f, c), i = acx::ddMul(f, s);
    g = {scaled(r, k), scaled(i, k)};
    return true;
}

namespace {

// 1/gamma(1 + w) = the sum of kInverseGammaSeries[k] w^k, |w| <= 1/16, the
// terms from w^4 on in double.
CDD inverseGammaOnePlus(double d, double y)
{
    static double const lo[4] = {0.0, 0.0, 0.0, 0.0};
    return series({dd(d), dd(y)}, kInverseGammaSeries, lo, 25, 4);
}

}  // namespace

bool gammaNearPole(double x, double y, CComplex& r)
{
    double const n = std::nearbyint(x), d = x - n;
    if (n > 0.0 || n < -400.0 || d * d + y * y > 0x1p-8) return false;
    // w (1 - w) (1 - w/2) ... (1 - w/N) / gamma(1 + w), N = -n, w scaled
    // next to 1
    int const N = static_cast<int>(-n);
    int e;
    std::frexp(std::fmax(std::fabs(d), std::fabs(y)), &e);
    CDD p = cdMul(inverseGammaOnePlus(d, y), {dd(std::ldexp(d, -e)), dd(std::ldexp(y, -e))});
    for (int k = 1; k <= N; ++k) {
        DD const re = ddAdd(dd(1.0), acx::ddNeg(acx::ddDiv(dd(d), dd(k))));
        p = cdMul(p, {re, acx::ddNeg(acx::ddDiv(dd(y), dd(k)))});
    }
    CDD const q = cdInv(p);
    DD m;
    int f;
    factorial(N, m, f);
    double const sign = (N & 1) ? -1.0 : 1.0;
    r = CComplex(sign * acx::scaleRounded(acx::ddDiv(q.re, m), -e - f),
                 sign * acx::scaleRounded(acx::ddDiv(q.im, m), -e - f));
    if (!std::isfinite(r.real()) || !std::isfinite(r.imag())) r = CComplex(kGammaPole, 0.0);
    return true;
}

}  // namespace cgparts
