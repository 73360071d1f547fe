// Gamma and digamma of a complex argument (after Zhang and Jin's CGAMA and
// CPSI), with 1e308 + 0i at the poles and where gamma exceeds the largest double. The logarithm
// of gamma is carried in double-double before its exponential, so that large
// values keep their relative digits; far out, where gamma has underflowed,
// its logarithm in plain double.
#include "numeric/acomplex.h"
#include "numeric/acomplex_exact.h"

#include <cmath>

#include "numeric/aconst.h"
#include "numeric/atomutil.h"

namespace {

using acx::DD;

DD const kPiDD = {2 * kPio2[0], 2 * kPio2[1]};
DD const kLnPi = {0x1.250d048e7a1bdp+0, 0x1.7abf2ad8d5088p-57};
DD const kLn2DD = {kLn2[0], kLn2[1]};
DD const kHalfLn2Pi = {0x1.d67f1c864beb5p-1, -0x1.65b5a1b7ff5dfp-55};

DD neg(DD a) { return DD{-a.hi, -a.lo}; }
DD dd(double a) { return DD{a, 0.0}; }

// Whether both parts lie below 2^-514, where their squares fall so far below
// the normal range that they keep fewer than 47 bits.
bool tiny(double x, double y) { return std::fabs(x) < 0x1p-514 && std::fabs(y) < 0x1p-514; }

// ln |x + yi| in double-double; beyond 1e150 in double (the squares would
// overflow), where gamma has long underflowed. Tiny parts are scaled by 2^600
// first.
DD logModulus(double x, double y)
{
    if (!(std::fabs(x) <= 1e150 && std::fabs(y) <= 1e150)) return dd(std::log(abs(CComplex(x, y))));
    int scale = tiny(x, y) ? 600 : 0;
    x = std::ldexp(x, scale);
    y = std::ldexp(y, scale);
    DD l = acx::ddLog(acx::ddAdd(acx::ddProduct(x, x), acx::ddProduct(y, y)));
    DD r = {0.5 * l.hi, 0.5 * l.lo};
    return scale == 0 ? r : acx::ddAdd(r, neg(acx::ddMul(dd(scale), kLn2DD)));
}

// A pole: on the real axis at 0, -1, -2, ... (tested without converting to int).
bool isPole(double x, double y) { return y == 0.0 && x <= 0.0 && x == std::trunc(x); }

// sin(pi x) and cos(pi x) with the reduction done exactly on x, so that they
// stay accurate next to the integers, where the reflection needs them.
void sinCosPi(double x, double& s, double& c)
{
    double r = std::fmod(x, 2.0);           // exact, in (-2, 2)
    if (r > 1.0) r -= 2.0;                  // exact, now in [-1, 1]
    if (r < -1.0) r += 2.0;
    double sign = 1.0;
    if (r > 0.5) {  // sin(pi r) = sin(pi (1 - r)), cos flips
        r = 1.0 - r;
        sign = -1.0;
    } else if (r < -0.5) {
        r = -1.0 - r;
        sign = -1.0;
    }
    s = acx::sin(kPi * r);
    c = sign * acx::cos(kPi * r);
}

// c a / (a^2 + b^2) and c b / (a^2 + b^2) for tiny a and b: on a and b
// scaled by 2^600, so that the squares stay normal.
void scaledInverse(double a, double b, double c, double& re, double& im)
{
    a = std::ldexp(a, 600);
    b = std::ldexp(b, 600);
    double r2 = a * a + b * b;
    re = std::ldexp(c * a / r2, 600);
    im = std::ldexp(c * b / r2, 600);
}

// A point of the left half-plane is mirrored through 0; says whether it was.
bool reflectLeftHalf(double& x, double& y)
{
    if (!(x < 0.0)) return false;
    x = -x;
    y = -y;
    return true;
}

// The angle of re + im i in (-pi/2, 3pi/2], also where re is exactly 0.
double angleAboveMinusHalfPi(double im, double re)
{
    double th = std::atan2(im, re);
    if (th < -0.5 * kPi) th += 2.0 * kPi;
    return th;
}

// ln gamma of w = x + yi, x >= 0, or when reflected of -w, where x or y no
// longer splits for the exact products, in plain double: there
// ln gamma(w) = (w - 1/2) ln w - w + ln(2 pi) / 2 to within 1 / (12 |w|), and
// ln |sin(pi w)| is pi |y| - ln 2, or, for small |y|, where x is a huge even
// integer, ln |sinh(pi y)|. Parts beyond the largest double come out infinite.
CComplex farLogGamma(double x, double y, bool reflected)
{
    CComplex lw = log(CComplex(x, y));
    double l = lw.real(), a = lw.imag();
    if (!reflected) {
        return CComplex(x * (l - 1.0) - 0.5 * l - y * a + kHalfLn2Pi.hi, (x - 0.5) * a + y * (l - 1.0));
    }
    // ln |sin(pi w)| - y a, and the angle of -sin(pi w) as in gamma below.
    double t = std::fabs(kPi * y) > 20.0 ? std::fabs(y) * (kPi - std::fabs(a)) - kLn2[0]
                                         : std::log(std::fabs(std::sinh(kPi * y))) - y * a;
    double sp, cp;
    sinCosPi(x, sp, cp);
    double th2 = angleAboveMinusHalfPi(-cp * std::copysign(1.0, y), -sp);
    return CComplex(kLnPi.hi - kHalfLn2Pi.hi - x * (l - 1.0) - 0.5 * l - t,
                    -(x + 0.5) * a - th2 - y * (l - 1.0));
}

// A logarithm of gamma in double-double: real and imaginary part.
struct LogGamma {
    DD re, im;
};

// Stirling's series for ln gamma at x0 + yi, x0 > 7.
LogGamma stirling(double x0, double y)
{
    static double const a[10] = {
        0.08333333333333333,   -0.002777777777777778, 0.0007936507936507937,
        -0.0005952380952380952, 0.0008417508417508418, -0.001917526917526918,
        0.00641025641025641,   -0.02955065359477124,  0.1796443723688307,
        -1.3924322169059};
    using acx::ddAdd;
    using acx::ddMul;
    DD lz1 = logModulus(x0, y);
    DD th = acx::ddAtan(acx::ddDiv(dd(y), dd(x0)));
    double z1 = abs(CComplex(x0, y));
    DD gr = ddMul(dd(x0 - 0.5), lz1);
    gr = ddAdd(gr, neg(ddMul(th, dd(y))));
    gr = ddAdd(ddAdd(gr, dd(-x0)), kHalfLn2Pi);
    DD gi = ddAdd(ddMul(th, dd(x0 - 0.5)), ddMul(dd(y), lz1));
    gi = ddAdd(gi, dd(-y));
    double sr = 0.0, si = 0.0;
    for (int k = 1; k <= 10; ++k) {
        double t = std::pow(z1, 1 - 2 * k);
        double s, c;
        acx::sinCos((2 * k - 1) * th.hi, s, c);
        sr += a[k - 1] * t * c;
        si -= a[k - 1] * t * s;
    }
    return {ddAdd(gr, dd(sr)), ddAdd(gi, dd(si))};
}

// ln gamma of x + yi, x >= 0: the series at x + na past 7, then back from
// there to x, minus the logarithms of x + j, j < na.
LogGamma logGammaRightHalf(double x, double y)
{
    double x0 = x;
    int na = 0;
    if (x <= 7.0) {
        na = static_cast<int>(7.0 - x);
        x0 = x + na;
    }
    LogGamma g = stirling(x0, y);
    for (int j = 0; j < na; ++j) {
        g.re = acx::ddAdd(g.re, neg(logModulus(x + j, y)));
        g.im = acx::ddAdd(g.im, dd(-std::atan(y / (x + j))));
    }
    return g;
}

// -sin(pi z) for z = x + yi: ln |sin(pi z)| and a number re + im i of the
// same direction. |sin(pi z)|^2 = sinh^2(pi y) + sin^2(pi x); far from the
// axis ln |sin(pi z)| is pi |y| - ln 2 to within e^(-2 pi |y|).
struct SinPi {
    DD logModulus;
    double re, im;
};

SinPi minusSinPi(double x, double y)
{
    double sp, cp;
    sinCosPi(x, sp, cp);
    DD py = acx::ddAdd(acx::ddProduct(kPiDD.hi, y), dd(kPiDD.lo * y));
    double sh0, ch0;
    acx::sinhCosh(py.hi, sh0, ch0);
    double sh = sh0 + py.lo * ch0, ch = ch0 + py.lo * sh0;
    SinPi r = {DD{}, -sp * ch, -cp * sh};
    if (!std::isfinite(ch)) {  // beyond cosh's range: the direction of the limit
        r.re = -sp;
        r.im = -cp * std::copysign(1.0, py.hi);
    }
    if (std::fabs(py.hi) > 20.0) {
        r.logModulus = acx::ddAdd(DD{std::fabs(py.hi), py.hi < 0 ? -py.lo : py.lo}, neg(kLn2DD));
    } else if (tiny(sh, sp)) {
        // Next to a pole sin(pi z) is cos(pi x) pi (d + yi), d the distance
        // of x to the nearest integer.
        double d = x - std::nearbyint(x);
        r.logModulus = acx::ddAdd(kLnPi, logModulus(d, y));
        r.re = -cp * d;
        r.im = -cp * y;
    } else {
        r.logModulus = logModulus(sh, sp);
    }
    return r;
}

// ln gamma(-z) from g = ln gamma(z), z = x + yi: gamma(-z) = -pi / (z sin(pi z) gamma(z)).
LogGamma reflectedLogGamma(LogGamma const& g, double x, double y)
{
    using acx::ddAdd;
    double th1 = std::atan(y / x);
    SinPi s = minusSinPi(x, y);
    double th2 = angleAboveMinusHalfPi(s.im, s.re);
    return {ddAdd(ddAdd(kLnPi, neg(logModulus(x, y))), ddAdd(neg(s.logModulus), neg(g.re))),
            ddAdd(dd(-th1 - th2), neg(g.im))};
}

// gamma from its logarithm; 1e308 where it exceeds the largest double.
CComplex gammaOfLog(LogGamma const& g)
{
    double g0 = acx::exp(g.re.hi);
    g0 += g0 * g.re.lo;
    if (!std::isfinite(g0)) return CComplex(kGammaPole, 0.0);
    double s, c;
    acx::sinCosDD(g.im, s, c);
    return CComplex(g0 * c, g0 * s);
}

}  // namespace

CComplex gamma(CComplex const& z, int mode)
{
    double x = z.real(), y = z.imag();
    if (x > kGammaOverflow || isPole(x, y)) return CComplex(kGammaPole, 0.0);
    if (!std::isfinite(x) || !std::isfinite(y)) return CComplex(NAN, NAN);
    bool reflected = reflectLeftHalf(x, y);
    if (!acx::ddSplits(x) || !acx::ddSplits(y)) {
        // Far below the smallest double: |gamma| falls off as e^(-pi |y| / 2)
        // and, left of the axis, as 1 / gamma(-re z).
        return mode == 0 ? CComplex(0.0, 0.0) : farLogGamma(x, y, reflected);
    }
    LogGamma g = logGammaRightHalf(x, y);
    if (reflected) g = reflectedLogGamma(g, x, y);
    if (mode != 0) return CComplex(g.re.hi, g.im.hi);
    return gammaOfLog(g);
}

CComplex psi(CComplex const& z)
{
    double x = z.real(), y = z.imag();
    if (isPole(x, y)) return CComplex(kGammaPole, 0.0);
    if (!std::isfinite(x) || !std::isfinite(y)) return CComplex(NAN, NAN);
    // Next to a zero on the real axis, the Taylor series about it: there the
    // sums below cancel to a small value.
    for (PsiZeroSeries const& s : kPsiZeroSeries) {
        if (abs(CComplex(x - s.hi, y)) <= s.reach) {
            CComplex t((x - s.hi) - s.lo, y);
            CComplex r(s.c[s.terms - 1], 0.0);
            for (int k = s.terms - 2; k >= 0; --k) r = r * t + s.c[k];
            return r * t;
        }
    }
    // Left of the axis next to 0, -1/z - Euler's constant to within |z|: the
    // sums below would cancel infinities there.
    if (x < 0.0 && tiny(x, y)) {
        CComplex r = inv(z);
        return CComplex(-r.real() - kEuler, -r.imag());
    }
    bool reflected = reflectLeftHalf(x, y);
    double x0 = x;
    int n = 0;
    if (x < 8.0) {
        n = 8 - static_cast<int>(x);
        x0 = x + n;
    }
    double th = std::atan(y / x0);
    double z2 = x0 * x0 + y * y;
    double z0 = std::sqrt(z2);
    // Beyond 1.3e154 the square overflows; there psi is ln z to within 1 / |z|.
    double u = std::isfinite(z2) ? std::log(z0) - 0.5 * x0 / z2 : log(CComplex(x0, y)).real();
    double v = th + 0.5 * y / z2;
    for (int k = 1; k <= 8; ++k) {
        double c = kPsiAsymptotic[k - 1] * std::pow(z2, -k);
        u += c * acx::cos(2 * k * th);
        v -= c * acx::sin(2 * k * th);
    }
    if (x < 8.0) {  // minus the sum of 1/(x + j), j < n, on x itself
        double rr = 0.0, ri = 0.0;
        for (int j = n - 1; j >= 0; --j) {
            CComplex t = inv(CComplex(x + j, y));
            rr += t.real();
            ri -= t.imag();
        }
        u -= rr;
        v += ri;
    }
    if (reflected) {
        double sp, cp;
        sinCosPi(x, sp, cp);
        double tn = sp / cp;
        double tm = std::tanh(kPi * y);
        double ct2 = tn * tn + tm * tm;
        double r2 = x * x + y * y;
        // pi cot(pi (x + yi)) = cr - ci i; next to a pole, where the squares
        // underflow, on tn and tm scaled.
        double cr = kPi * (tn - tm * tm * tn) / ct2, ci = kPi * tm * (tn * tn + 1.0) / ct2;
        if (tiny(tn, tm)) scaledInverse(tn, tm, kPi, cr, ci);
        u = x / r2 + u + cr;
        v = v - y / r2 - ci;
    }
    return CComplex(u, v);
}
