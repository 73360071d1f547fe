// The pieces complex gamma and psi share: complex double-double arithmetic,
// an angle kept as whole quarter turns and a rest, and the small differences
// (atan t - t, sin u - u, v - tanh v) that the forms next to the real axis
// sum without cancelling.
#pragma once

#include "numeric/acomplex.h"
#include "numeric/acomplex_exact.h"

namespace cgparts {

using acx::DD;

// A complex number with double-double parts.
struct CDD {
    DD re, im;
};

inline DD dd(double a) { return DD{a, 0.0}; }
inline CDD cdAdd(CDD a, CDD b) { return {acx::ddAdd(a.re, b.re), acx::ddAdd(a.im, b.im)}; }
CDD cdMul(CDD a, CDD b);
// 1 / a, the parts scaled first so that no square overflows or underflows
// (a != 0, finite).
CDD cdInv(CDD a);
// |a|^2, for parts within 1e150.
DD cdNorm(CDD a);

// The sum of c[k] t^k, k < n, by Horner's rule: the terms from t^exact on
// in double, the first ones in double-double with lo[k] the low parts of
// their coefficients.
CDD series(CDD t, double const* c, double const* lo, int n, int exact);
// ln |w| in double-double, the parts scaled next to 1 first.
DD logAbs(CDD w);
// ln(1 + s) and e^u - 1 with the digits of a small s and u.
double lnOnePlus(double s);
double expLessOne(double u);
// The step n that takes a + bi, a >= 0, past 10 where |a + bi| < 10
// (a + n >= 10), else 0.
double stepPastTen(double a, double b);
// Whether |y| is within an eighth of the distance of x to the nearest pole
// (0, -1, -2, ...): there gamma and psi are taken as their values at x and
// their change off the axis.
bool nearAxis(double x, double y);

// An angle q pi/2 + rest, q whole, |rest| at most about pi/4 where it comes
// from angleOf: the turns are counted apart, so that an angle next to a
// quarter turn keeps the digits of its distance to it.
struct Turned {
    int q;
    DD rest;
};

// atan t to about 2^-100.
DD atanDD(DD t);
// The angle of re + im i (not both zero) in (-pi, pi], as quarters and rest.
Turned angleOf(DD re, DD im);

// s0 and c0, the sine and cosine of an angle a, turned into those of
// a + k pi/2.
inline void turnQuarters(int k, DD s0, DD c0, DD& s, DD& c)
{
    switch ((k + 4) & 3) {
    case 0:
        s = s0;
        c = c0;
        break;
    case 1:
        s = c0;
        c = acx::ddNeg(s0);
        break;
    case 2:
        s = acx::ddNeg(s0);
        c = acx::ddNeg(c0);
        break;
    default:
        s = acx::ddNeg(c0);
        c = s0;
        break;
    }
}
// sin(pi x) and cos(pi x) in double-double, x reduced exactly by quarter
// turns first.
void sinCosPi(double x, DD& s, DD& c);
// sinh and cosh of pi y in double-double (|pi y| below 709).
void sinhCoshPi(double y, DD& sh, DD& ch);
// sin(pi x) and cos(pi x), and sinh v and cosh v (|v| <= 20), to about
// 2^-100 relative: from their Taylor series in double-double
// (atomutil_gamma.cpp).
void sinCosPiFull(double x, DD& s, DD& c);
void sinhCoshFull(DD v, DD& sh, DD& ch);

// atan t - t, sin u - u and v - tanh v, with the relative digits of the
// difference (series below 1/2, the functions beyond).
double atanLessArg(double t);
double sinLessArg(double u);
double argLessTanh(double v);

// The second derivative of psi in double-double and the fourth, sixth and
// eighth in high, at x not a pole, to about 2^-100 and 2^-50 relative
// (acomplex_gamma_axis.cpp).
void polygamma(double x, DD& p2, double (&high)[3]);
// The reach in y, as a share of the distance to the nearest pole, of the
// series in y about the axis that gamma and psi take where their parts
// cancel next to the zeros of psi: taken to the y^9 term, the terms left
// out are below 2^-110 of the first.
double const kSeriesReach = 0x1p-10;
// psi of a real in double-double, of which the real psi is the high part:
// to about 2^-62 relative, next to its zeros to about 2^-100.
DD psiParts(double x);

// gamma(x + yi) where nearAxis holds and x < 171.6 (gamma(x) finite), in
// double-double, where the angle of gamma is below 2^-6 and y psi(x) and
// the rest of it do not cancel (or y is tiny there): false elsewhere.
bool gammaNearAxis(double x, double y, CDD& g);
// gamma(x + yi) within 1/16 of a pole -n, 0 <= n <= 400, by
// gamma(1 + w) / (w (w - 1) ... (w - n)), w = x + n + yi, with 1/gamma(1 + w)
// from its Taylor series: false elsewhere.
bool gammaNearPole(double x, double y, CComplex& r);

}  // namespace cgparts
