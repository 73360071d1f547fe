// Complex double-double arithmetic, angles as quarter turns and a rest, and
// the small differences of the forms of gamma and psi next to the real axis.
#include "numeric/acomplex_gamma_parts.h"

#include <cmath>

#include "numeric/aconst.h"

namespace cgparts {

using acx::ddAdd;
using acx::ddMul;
using acx::ddNeg;

namespace {

DD const kPiDD = {2 * kPio2[0], 2 * kPio2[1]};

// 1 / (2k + 3)! for k = 0 to 11.
double const kOddFactorials[12] = {
    0.16666666666666666, 0.008333333333333333, 0.0001984126984126984, 2.7557319223985893e-06,
    2.505210838544172e-08, 1.6059043836821613e-10, 7.647163731819816e-13, 2.8114572543455206e-15,
    8.22063524662433e-18, 1.9572941063391263e-20, 3.868170170630684e-23, 6.446950284384474e-26};

DD scaled(DD a, int k) { return DD{std::ldexp(a.hi, k), std::ldexp(a.lo, k)}; }

// The exponent that brings the larger part of a next to 1.
int unitScale(CDD a)
{
    int e;
    std::frexp(std::fmax(std::fabs(a.re.hi), std::fabs(a.im.hi)), &e);
    return -e;
}

}  // namespace

CDD cdMul(CDD a, CDD b)
{
    return {ddAdd(ddMul(a.re, b.re), ddNeg(ddMul(a.im, b.im))),
            ddAdd(ddMul(a.re, b.im), ddMul(a.im, b.re))};
}

DD cdNorm(CDD a) { return ddAdd(ddMul(a.re, a.re), ddMul(a.im, a.im)); }

// Whether the larger part of a lies where its square neither overflows nor
// loses digits below the normal range.
bool moderate(CDD a)
{
    double const m = std::fmax(std::fabs(a.re.hi), std::fabs(a.im.hi));
    return m > 0x1p-400 && m < 0x1p400;
}

CDD cdInv(CDD a)
{
    if (moderate(a)) {
        DD const r = acx::ddDiv(dd(1.0), cdNorm(a));
        return {ddMul(a.re, r), ddNeg(ddMul(a.im, r))};
    }
    int const k = unitScale(a);
    CDD const s = {scaled(a.re, k), scaled(a.im, k)};
    DD const n = cdNorm(s);
    return {scaled(acx::ddDiv(s.re, n), k), scaled(ddNeg(acx::ddDiv(s.im, n)), k)};
}

CDD series(CDD t, double const* c, double const* lo, int n, int exact)
{
    CComplex const td(t.re.hi, t.im.hi);
    CComplex p(c[n - 1], 0.0);
    for (int k = n - 2; k >= exact; --k) p = p * td + CComplex(c[k], 0.0);
    CDD s = {dd(p.real()), dd(p.imag())};
    for (int k = exact - 1; k >= 0; --k) {
        s = cdMul(s, t);
        s.re = ddAdd(s.re, DD{c[k], lo[k]});
    }
    return s;
}

DD logAbs(CDD w)
{
    if (moderate(w)) {
        DD const l = acx::ddLogFast(cdNorm(w));
        return DD{0.5 * l.hi, 0.5 * l.lo};
    }
    int const k = unitScale(w);
    DD const l = acx::ddLogFast(cdNorm({scaled(w.re, k), scaled(w.im, k)}));
    return ddAdd(DD{0.5 * l.hi, 0.5 * l.lo}, acx::ddMulDouble(DD{kLn2[0], kLn2[1]}, -k));
}

double lnOnePlus(double s)
{
    if (std::fabs(s) < 0x1p-20) return s * (1.0 - s * (0.5 - s / 3.0));  // to within s^4 / 4
    return acx::ddLogFast(acx::ddAddDouble(dd(1.0), s)).hi;
}

double expLessOne(double u)
{
    if (std::fabs(u) < 0x1p-20) return u * (1.0 + u * (0.5 + u / 6.0));  // to within u^4 / 24
    return acx::expm1Parts(u).hi;
}

double stepPastTen(double a, double b) { return a * a + b * b < 100.0 ? std::ceil(10.0 - a) : 0.0; }

bool nearAxis(double x, double y)
{
    double const d = x >= 0.0 ? x : std::fabs(x - std::nearbyint(x));
    return std::fabs(y) <= 0.125 * d;
}

DD atanDD(DD t) { return acx::ddAtanFull(t); }

Turned angleOf(DD re, DD im)
{
    // Turned into the right half-plane by quarter turns (exact), then the
    // angle of the smaller ratio.
    int q = 0;
    if (std::fabs(im.hi) > std::fabs(re.hi)) {
        // a multiplied by -i (im > 0) or by i (im < 0)
        q = im.hi > 0 ? 1 : -1;
        DD const r = re;
        re = q > 0 ? im : ddNeg(im);
        im = q > 0 ? ddNeg(r) : r;
    } else if (re.hi < 0) {
        q = im.hi < 0 || (im.hi == 0 && std::signbit(im.hi)) ? -2 : 2;
        re = ddNeg(re);
        im = ddNeg(im);
    }
    if (im.hi == 0.0) return {q, DD{0.0, 0.0}};
    return {q, atanDD(acx::ddDiv(im, re))};
}

void sinCosPi(double x, DD& s, DD& c)
{
    double const r = std::fmod(x, 2.0);
    double const k = std::nearbyint(2 * r);
    DD s0, c0;
    acx::sinCosPartsDD(ddMul(kPiDD, DD{r - 0.5 * k, 0.0}), s0, c0);
    turnQuarters(static_cast<int>(k), s0, c0, s, c);
}

void sinhCoshPi(double y, DD& sh, DD& ch)
{
    DD const v = acx::ddMulDouble(kPiDD, y);
    acx::sinhCoshParts(v.hi, sh, ch);
    double const dsh = v.lo * ch.hi, dch = v.lo * sh.hi;
    sh = acx::ddAddDouble(sh, dsh);
    ch = acx::ddAddDouble(ch, dch);
}

double atanLessArg(double t)
{
    if (std::fabs(t) >= 0.5) return acx::ddAtan(dd(t)).hi - t;
    // -t^3/3 + t^5/5 - ..., to t^53 (below 2^-20 to t^5)
    double const t2 = t * t;
    if (t2 < 0x1p-40) return t2 * t * (t2 / 5.0 - 1.0 / 3.0);
    double s = 0.0;
    for (int k = 26; k >= 1; --k) s = s * t2 + ((k & 1) ? -1.0 : 1.0) / (2 * k + 1);
    return s * t2 * t;
}

double sinLessArg(double u)
{
    if (std::fabs(u) >= 0.5) return acx::sin(u) - u;
    // -u^3/3! + u^5/5! - ..., to u^25
    double const u2 = u * u;
    double s = 0.0;
    for (int k = 11; k >= 0; --k) s = s * u2 + ((k & 1) ? kOddFactorials[k] : -kOddFactorials[k]);
    return s * u2 * u;
}

double argLessTanh(double v)
{
    double sh, ch;
    acx::sinhCosh(v, sh, ch);
    if (std::fabs(v) >= 0.5) return v - sh / ch;
    // v cosh v - sinh v = the sum of 2k v^(2k+1) / (2k+1)!, k >= 1
    double const v2 = v * v;
    double s = 0.0;
    for (int k = 11; k >= 0; --k) s = s * v2 + (2 * k + 2) * kOddFactorials[k];
    return s * v2 * v / ch;
}

}  // namespace cgparts
