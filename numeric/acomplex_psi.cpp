// Digamma of a complex argument. Right of the imaginary axis the asymptotic
// series at a step past 8, less the terms of the step; left of it the
// reflection psi(z) = psi(w) + 1/w + pi cot(pi w), w = -z; all of it in
// double-double, so that each part keeps its digits
// where the terms cancel to a small part. Next to the real axis the real
// part is psi(re z) plus its change off the axis, summed without
// cancelling; next to the zeros on the axis the Taylor series about them.
#include "numeric/acomplex.h"

#include <cmath>

#include "numeric/acomplex_gamma_parts.h"
#include "numeric/aconst.h"
#include "numeric/atomutil.h"

namespace {

using acx::DD;
using acx::ddAdd;
using acx::ddNeg;
using cgparts::CDD;
using cgparts::dd;
using cgparts::lnOnePlus;
using cgparts::nearAxis;
using cgparts::stepPastTen;

DD const kPiDD = {2 * kPio2[0], 2 * kPio2[1]};

// Both parts below 2^-514.
bool tiny(double x, double y) { return std::fabs(x) < 0x1p-514 && std::fabs(y) < 0x1p-514; }

bool isPole(double x, double y) { return y == 0.0 && x <= 0.0 && x == std::trunc(x); }

// psi(w) = ln w - 1/(2w) + the sum of kPsiSeries[k - 1] w^-2k, |w| >= 8,
// re w > 0; the terms from w^-12 on in double.
CDD asymptotic(CDD w)
{
    // the angle of w, re w >= 0 (to about 2^-66, which the sum keeps)
    DD const arg = w.re.hi == 0.0 ? DD{std::copysign(kPio2[0], w.im.hi), std::copysign(kPio2[1], w.im.hi)}
                                  : acx::ddAtan(acx::ddDiv(w.im, w.re));
    CDD const inv = cgparts::cdInv(w);
    CDD const t = cgparts::cdMul(inv, inv);
    CDD s = cgparts::series(t, kPsiSeries, kPsiSeriesLo, 15, 5);
    s = cgparts::cdMul(s, t);
    CDD r = {cgparts::logAbs(w), arg};
    r.re = ddAdd(r.re, acx::ddMulDouble(inv.re, -0.5));
    r.im = ddAdd(r.im, acx::ddMulDouble(inv.im, -0.5));
    return cgparts::cdAdd(r, s);
}

// psi(a + bi), a >= 0: the series at a + n, |a + n + bi| >= 8 (there within
// 2e-20 of its sum), less 1/(a + j + bi), j < n.
CDD psiRightHalf(double a, double b)
{
    double const n = a * a + b * b < 64.0 ? std::ceil(8.0 - a) : 0.0;
    CDD w = {DD{}, dd(b)};
    acx::twoSum(a, n, w.re.hi, w.re.lo);
    CDD r = asymptotic(w);
    for (double j = n - 1; j >= 0; --j) {
        acx::twoSum(a, j, w.re.hi, w.re.lo);
        CDD const t = cgparts::cdInv(w);
        r = {ddAdd(r.re, ddNeg(t.re)), ddAdd(r.im, ddNeg(t.im))};
    }
    return r;
}

// pi cot(pi (a + bi)) = pi (sin u cos u - i sinh v cosh v) / (sin^2 u + sinh^2 v),
// u = pi a, v = pi b; sin u and sinh v scaled next to 1 first.
CDD piCotPi(double a, double b)
{
    if (std::fabs(b) > 100.0) return {dd(0.0), dd(-std::copysign(kPiDD.hi, b))};
    DD su, cu, sh, ch;
    cgparts::sinCosPiFull(a, su, cu);
    cgparts::sinhCoshFull(acx::ddMulDouble(kPiDD, b), sh, ch);
    int e;
    std::frexp(std::fmax(std::fabs(su.hi), std::fabs(sh.hi)), &e);
    su = DD{std::ldexp(su.hi, -e), std::ldexp(su.lo, -e)};
    sh = DD{std::ldexp(sh.hi, -e), std::ldexp(sh.lo, -e)};
    DD const d = ddAdd(acx::ddMul(su, su), acx::ddMul(sh, sh));
    DD const re = acx::ddDiv(acx::ddMul(kPiDD, acx::ddMul(su, cu)), d);
    DD const im = acx::ddDiv(acx::ddMul(kPiDD, acx::ddMul(sh, ch)), d);
    return {DD{std::ldexp(re.hi, -e), std::ldexp(re.lo, -e)},
            DD{-std::ldexp(im.hi, -e), -std::ldexp(im.lo, -e)}};
}

// psi(x + yi) for finite parts that split, in double-double.
CDD psiSplit(double x, double y)
{
    if (!(x < 0.0)) return psiRightHalf(x, y);
    CDD const r = psiRightHalf(-x, -y), i = cgparts::cdInv({dd(-x), dd(-y)}), c = piCotPi(-x, -y);
    if (!std::isfinite(c.im.hi) || !std::isfinite(i.im.hi)) {
        // next to a pole, where the imaginary part overflows
        return {dd(r.re.hi + i.re.hi + c.re.hi), dd(r.im.hi + i.im.hi + c.im.hi)};
    }
    return cgparts::cdAdd(cgparts::cdAdd(r, i), c);
}

// re psi(x0 + yi) less psi(x0) of the asymptotic series, x0 >= 10:
// ln |1 + ti| + t^2 / (2 x0 (1 + t^2)) + the sum over k of
// c_k x0^-2k (re (1 + ti)^-2k - 1), t = y / x0.
double asymptoticChange(double x0, double y)
{
    double const t = y / x0, lam = 0.5 * lnOnePlus(t * t);
    double const th = t + cgparts::atanLessArg(t);
    double const x2 = 1.0 / (x0 * x0);
    double s = 0.0, p = 1.0;
    for (int k = 1; k <= 10; ++k) {
        p *= x2;
        double sk, ck, sh, chh;
        acx::sinCos(2 * k * th, sk, ck);
        acx::sinCos(k * th, sh, chh);
        s += kPsiSeries[k - 1] * p * (cgparts::expLessOne(-2 * k * lam) * ck - 2 * sh * sh);
    }
    return lam + t * t / (2 * x0 * (1 + t * t)) + s;
}

// re psi(a + yi) less psi(a), a >= 0: each term of the step from first on
// (those before are left to the caller), and the series.
double rightChange(double a, double y, double first)
{
    double const n = std::fmax(stepPastTen(a, y), first);
    double s = 0.0;
    for (double j = first; j < n; ++j) {
        double const t = y / (a + j);
        s += t * t / ((a + j) * (1 + t * t));
    }
    return s + asymptoticChange(a + n, y);
}

// re psi(x + yi) less psi(x), x < 0, by the reflection with a = -x > 0:
// the change of psi(a - yi) + re 1/(a - yi), which is that of psi(1 + a - yi)
// (the first step of psi(a - yi) taken out), and of re pi cot(pi (a - yi)),
// -pi cos u r^2 / ((1 + r^2) sin u) with r = sinh v / sin u, u = pi a,
// v = pi y; the last, the largest, in double-double.
DD leftChange(double a, double y)
{
    DD su, cu, sh, ch;
    cgparts::sinCosPiFull(a, su, cu);
    cgparts::sinhCoshFull(acx::ddMulDouble(kPiDD, y), sh, ch);
    DD const r = acx::ddDiv(sh, su), r2 = acx::ddMul(r, r);
    DD const num = acx::ddMul(kPiDD, acx::ddMul(cu, r2));
    DD const cot = ddNeg(acx::ddDiv(num, acx::ddMul(acx::ddAddDouble(r2, 1.0), su)));
    return acx::ddAddDouble(cot, rightChange(a, y, 1.0));
}

// Parts beyond about 1.3e300, which no longer split for the exact products:
// ln w - 1/(2w) in double (the rest of the series lies below the last
// bit), left of the axis with 1/w + pi cot(pi w), w = -z.
CComplex psiFar(double x, double y)
{
    bool const left = x < 0.0;
    CComplex const w = left ? CComplex(-x, -y) : CComplex(x, y);
    CComplex r = log(w) - 0.5 * inv(w);
    if (left) {
        CDD const c = piCotPi(w.real(), w.imag());
        r += inv(w) + CComplex(c.re.hi, c.im.hi);
    }
    return r;
}

// Next to a zero on the real axis, the Taylor series about it: there the
// sums cancel to a small value.
bool nearZero(double x, double y, CComplex& r)
{
    for (PsiZeroSeries const& s : kPsiZeroSeries) {
        if (abs(CComplex(x - s.hi, y)) <= s.reach) {
            CComplex t((x - s.hi) - s.lo, y);
            r = CComplex(s.c[s.terms - 1], 0.0);
            for (int k = s.terms - 2; k >= 0; --k) r = r * t + s.c[k];
            r = r * t;
            return true;
        }
    }
    return false;
}

// The real part next to the axis: psi(x) and its change off it; where the
// two cancel to below half the larger (on the curve where the real part
// vanishes, next to a zero of psi) and y is far within the distance to the
// nearest pole, psi(x) - y^2 psi''(x) / 2 + y^4 psi''''(x) / 24 - ... to
// the y^8 term, with psi(x) and the square term in double-double. False
// where they cancel for a larger y.
bool realNextToAxis(double x, double y, double& re)
{
    DD const change = x >= 0.0 ? dd(rightChange(x, y, 0.0)) : leftChange(-x, y);
    double const px = psi(x);
    DD sum = acx::ddAddDouble(change, px);
    if (std::fabs(sum.hi) < 0.5 * std::fmax(std::fabs(px), std::fabs(change.hi))) {
        double const dist = x >= 0.0 ? x : std::fabs(x - std::nearbyint(x));
        if (!(std::fabs(y) <= cgparts::kSeriesReach * dist)) return false;
        DD p2;
        double high[3];
        cgparts::polygamma(x, p2, high);
        DD const square = acx::ddMul(p2, acx::ddProduct(y, y));
        double const y2 = y * y;
        double const rest = y2 * y2 * (high[0] / 24.0 - y2 * (high[1] / 720.0 - y2 * high[2] / 40320.0));
        sum = ddAdd(ddAdd(cgparts::psiParts(x), DD{-0.5 * square.hi, -0.5 * square.lo}), dd(rest));
    }
    re = sum.hi;
    return true;
}

}  // namespace

CComplex psi(CComplex const& z)
{
    double const x = z.real(), y = z.imag();
    if (isPole(x, y)) return CComplex(kGammaPole, 0.0);
    if (!std::isfinite(x) || !std::isfinite(y)) return CComplex(NAN, NAN);
    CComplex r;
    // Left of the axis next to 0, -1/z - Euler's constant to within |z|.
    if (x < 0.0 && tiny(x, y)) {
        r = inv(z);
        return CComplex(-r.real() - kEuler, -r.imag());
    }
    if (!acx::ddSplits(x) || !acx::ddSplits(y)) return psiFar(x, y);
    double re;
    bool const axis = nearAxis(x, y) && realNextToAxis(x, y, re);
    if (!axis && nearZero(x, y, r)) return r;
    CDD const p = psiSplit(x, y);
    return CComplex(axis ? re : p.re.hi, p.im.hi);
}
