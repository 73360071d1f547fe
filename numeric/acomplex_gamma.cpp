// Gamma of a complex argument (after Zhang and Jin's CGAMA), with 1e308 + 0i
// at the poles and where gamma exceeds the largest double. The logarithm of
// gamma is carried in double-double before its exponential, its imaginary
// part as whole quarter turns and a rest, so that large values keep their
// relative digits and a small part beside a large one its own; far out,
// where gamma is beyond either end of the range, its logarithm in plain
// double. Next to the real axis and to the poles the forms of
// acomplex_gamma_axis.cpp.
#include "numeric/acomplex.h"
#include "numeric/acomplex_exact.h"
#include "numeric/acomplex_gamma_parts.h"

#include <cmath>

#include "numeric/aconst.h"
#include "numeric/atomutil.h"

namespace {

using acx::DD;
using cgparts::CDD;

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

// A logarithm of gamma in double-double: the real part, and the imaginary
// part as q quarter turns and a rest.
struct LogGamma {
    DD re;
    int q;
    DD im;
};

// Stirling's series for ln gamma at x0 + yi, x0 > 12 (in double-double):
// (z - 1/2) ln z - z + ln(2 pi) / 2 + the sum of a_k z^(1 - 2k), the terms
// from z^-7 on in double.
LogGamma stirling(DD x0, double y)
{
    static double const a[10] = {
        0.08333333333333333,   -0.002777777777777778, 0.0007936507936507937,
        -0.0005952380952380952, 0.0008417508417508418, -0.001917526917526918,
        0.00641025641025641,   -0.02955065359477124,  0.1796443723688307,
        -1.3924322169059};
    static double const aLo[3] = {4.625929269271485e-18, 1.0601087908747154e-19, 6.883823317368282e-22};
    using acx::ddAdd;
    using acx::ddMul;
    CDD const z = {x0, dd(y)};
    DD const lz1 = cgparts::logAbs(z);
    DD const th = cgparts::atanDD(acx::ddDiv(dd(y), x0));
    DD const xh = ddAdd(x0, dd(-0.5));
    DD gr = ddAdd(ddMul(xh, lz1), neg(acx::ddMulDouble(th, y)));
    gr = ddAdd(ddAdd(gr, neg(x0)), kHalfLn2Pi);
    DD gi = ddAdd(ddMul(th, xh), acx::ddMulDouble(lz1, y));
    gi = ddAdd(gi, dd(-y));
    CDD const u = cgparts::cdInv(z);
    CDD const u2 = cgparts::cdMul(u, u);
    CDD sum = cgparts::series(u2, a, aLo, 10, 3);
    sum = cgparts::cdMul(sum, u);
    return {ddAdd(gr, sum.re), 0, ddAdd(gi, sum.im)};
}

// p turned by whole quarter turns (exact) into re p >= |im p|, the turns
// added to q; then scaled by a power of two next to 1, added to e.
void turnAndScale(CDD& p, int& q, int& e)
{
    if (std::fabs(p.im.hi) > std::fabs(p.re.hi)) {
        int const t = p.im.hi > 0 ? 1 : -1;  // times -i t
        DD const r = p.re;
        p.re = t > 0 ? p.im : neg(p.im);
        p.im = t > 0 ? neg(r) : r;
        q += t;
    } else if (p.re.hi < 0) {
        p.re = neg(p.re);
        p.im = neg(p.im);
        q += p.im.hi > 0 ? 2 : -2;
    }
    int s;
    std::frexp(p.re.hi, &s);
    p.re = DD{std::ldexp(p.re.hi, -s), std::ldexp(p.re.lo, -s)};
    p.im = DD{std::ldexp(p.im.hi, -s), std::ldexp(p.im.lo, -s)};
    e += s;
}

// ln gamma of x + yi, x >= 0: the series at x + na, less the
// logarithm of the product of x + j + yi, j < na, carried in double-double
// with its turns counted.
LogGamma logGammaRightHalf(double x, double y)
{
    // Past 12, where the series is within 3e-22 of its sum.
    int const na = x <= 12.0 ? static_cast<int>(13.0 - x) : 0;
    DD x0;
    acx::twoSum(x, na, x0.hi, x0.lo);
    LogGamma g = stirling(x0, y);
    if (na == 0) return g;
    CDD p = {dd(1.0), dd(0.0)};
    int q = 0, e = 0;
    for (int j = 0; j < na; ++j) {
        CDD f = {DD{}, dd(y)};
        acx::twoSum(x, j, f.re.hi, f.re.lo);
        p = cgparts::cdMul(p, f);
        turnAndScale(p, q, e);
    }
    DD const l = acx::ddAdd(cgparts::logAbs(p), acx::ddMulDouble(kLn2DD, e));
    DD const a = cgparts::atanDD(acx::ddDiv(p.im, p.re));
    return {acx::ddAdd(g.re, neg(l)), g.q - q, acx::ddAdd(g.im, neg(a))};
}

// sin(pi z) for z = x + yi: ln |sin(pi z)| and its angle.
// |sin(pi z)|^2 = sinh^2(pi y) + sin^2(pi x); far from the axis
// ln |sin(pi z)| is pi |y| - ln 2 to within e^(-2 pi |y|).
struct SinPi {
    DD logModulus;
    cgparts::Turned angle;
};

SinPi sinPi(double x, double y)
{
    DD sp, cp, sh, ch;
    cgparts::sinCosPiFull(x, sp, cp);
    DD const py = acx::ddMulDouble(kPiDD, y);
    SinPi r;
    if (std::fabs(py.hi) > 20.0) {
        // sinh and cosh of pi y as one to within e^(-2 pi |y|)
        r.logModulus = acx::ddAdd(DD{std::fabs(py.hi), py.hi < 0 ? -py.lo : py.lo}, neg(kLn2DD));
        r.angle = cgparts::angleOf(sp, py.hi < 0 ? neg(cp) : cp);
        return r;
    }
    cgparts::sinhCoshFull(py, sh, ch);
    r.angle = cgparts::angleOf(acx::ddMul(sp, ch), acx::ddMul(cp, sh));
    if (tiny(sh.hi, sp.hi)) {
        // Next to a pole |sin(pi z)| is pi |d + yi|, d the distance of x to
        // the nearest integer.
        double d = x - std::nearbyint(x);
        r.logModulus = acx::ddAdd(kLnPi, logModulus(d, y));
    } else {
        r.logModulus = cgparts::logAbs({sh, sp});
    }
    return r;
}

// ln gamma(-w) from g = ln gamma(w), w = x + yi, x > 0:
// gamma(-w) = -pi / (w sin(pi w) gamma(w)).
LogGamma reflectedLogGamma(LogGamma const& g, double x, double y)
{
    using acx::ddAdd;
    cgparts::Turned const tw = cgparts::angleOf(dd(x), dd(y));
    SinPi const s = sinPi(x, y);
    DD const re = ddAdd(ddAdd(kLnPi, neg(logModulus(x, y))), ddAdd(neg(s.logModulus), neg(g.re)));
    DD const im = neg(ddAdd(ddAdd(tw.rest, s.angle.rest), g.im));
    return {re, 2 - tw.q - s.angle.q - g.q, im};
}

// The imaginary part of the logarithm as one angle.
DD angle(LogGamma const& g) { return acx::ddAdd(acx::ddMulDouble(DD{kPio2[0], kPio2[1]}, g.q), g.im); }

// gamma from its logarithm; 1e308 where it exceeds the largest double.
CComplex gammaOfLog(LogGamma const& g)
{
    double g0 = acx::exp(g.re.hi);
    g0 += g0 * g.re.lo;
    if (!std::isfinite(g0)) return CComplex(kGammaPole, 0.0);
    double s, c;
    acx::sinCosDD(g.im, s, c);
    switch (g.q & 3) {  // times i^q
    case 0:
        return CComplex(g0 * c, g0 * s);
    case 1:
        return CComplex(-g0 * s, g0 * c);
    case 2:
        return CComplex(-g0 * c, -g0 * s);
    default:
        return CComplex(g0 * s, -g0 * c);
    }
}

// Parts that no longer split for the exact products: gamma from its
// logarithm in plain double, which is far beyond either end of the range
// wherever gamma is not finite.
CComplex farGamma(double x, double y, bool reflected)
{
    CComplex const g = farLogGamma(x, y, reflected);
    if (g.real() > 709.8) return CComplex(kGammaPole, 0.0);
    if (g.real() < -745.2) return CComplex(0.0, 0.0);
    double const g0 = acx::exp(g.real());
    double s, c;
    acx::sinCos(g.imag(), s, c);
    return CComplex(g0 * c, g0 * s);
}

}  // namespace

CComplex gamma(CComplex const& z, int mode)
{
    double x = z.real(), y = z.imag();
    if (isPole(x, y) || (mode != 0 && x > kGammaOverflow)) return CComplex(kGammaPole, 0.0);
    if (!std::isfinite(x) || !std::isfinite(y)) return CComplex(NAN, NAN);
    if (mode == 0 && acx::ddSplits(x) && acx::ddSplits(y)) {
        cgparts::CDD g;
        if (x < kGammaOverflow && cgparts::nearAxis(x, y) && cgparts::gammaNearAxis(x, y, g))
            return CComplex(g.re.hi, g.im.hi);
        CComplex r;
        if (cgparts::gammaNearPole(x, y, r)) return r;
    }
    bool reflected = reflectLeftHalf(x, y);
    if (!acx::ddSplits(x) || !acx::ddSplits(y))
        return mode == 0 ? farGamma(x, y, reflected) : farLogGamma(x, y, reflected);
    LogGamma g = logGammaRightHalf(x, y);
    if (reflected) g = reflectedLogGamma(g, x, y);
    if (mode != 0) return CComplex(g.re.hi, angle(g).hi);
    return gammaOfLog(g);
}
