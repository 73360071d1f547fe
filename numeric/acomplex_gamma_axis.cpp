// Complex gamma next to the real axis and next to its poles, where one part
// can be far smaller than the other. Next to the axis gamma(x + yi) is
// gamma(x) e^D, D = ln gamma(x + yi) - ln gamma(x), with the imaginary part
// of D as y psi(x) and the rest, each piece of D a sum of terms of one
// sign (so that the small part keeps its digits also next to the zeros of
// psi); next to a pole -n, gamma(1 + w) / (w (w - 1) ... (w - n)) in
// double-double, 1/gamma(1 + w) from its Taylor series.
#include <cmath>

#include "numeric/acomplex_gamma_parts.h"
#include "numeric/aconst.h"
#include "numeric/atomutil.h"

namespace cgparts {

namespace {

using acx::ddAdd;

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

CDD gammaNearAxis(double x, double y)
{
    double const px = psi(x);
    int k;
    double const gx = std::frexp(gamma(x), &k);  // gamma(x) = gx 2^k
    double re, im;
    if (x >= 0.0)
        rightChange(x, y, 0.0, re, im);
    else
        leftChange(x, y, re, im);
    DD const d = ddAdd(acx::ddProduct(y, px), dd(im));
    DD s, c;
    acx::sinCosPartsDD(d, s, c);
    DD const f = ddAdd(dd(gx), acx::ddMulDouble(acx::expm1Parts(re), gx));
    DD const r = acx::ddMul(f, c), i = acx::ddMul(f, s);
    return {scaled(r, k), scaled(i, k)};
}

namespace {

// 1/gamma(1 + w) = the sum of kInverseGammaSeries[k] w^k, |w| <= 1/2, the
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
    if (n > 0.0 || n < -400.0 || d * d + y * y > 0.25) return false;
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
