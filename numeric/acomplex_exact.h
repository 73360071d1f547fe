// Exact sums, double-double arithmetic, square roots rounded once, and sin,
// cos, tan, exp, pow, sinh and cosh with the argument reduced exactly: the
// helpers of the complex function files and of the real functions on values.
#pragma once

#include <cstdint>
#include <cstring>

class CComplex;

namespace acx {

// Sum of n doubles (n <= 12) carried exactly and rounded once; *lo, when
// given, receives what the rounded sum leaves out.
double exactSum(double const* t, int n, double* lo);
// x^2 + y^2 + bias, the squares and the sum carried exactly; |x|, |y| <= 1e150.
double sumSquares(double x, double y, double bias);

// sin and cos of a real with the argument reduced exactly by pi/2 (for any
// double), so that results near multiples of pi/2 and for huge arguments keep
// their digits on every C runtime; the runtime's functions see only the
// reduced argument, within pi/4.
void sinCos(double x, double& s, double& c);
double sin(double x);
double cos(double x);
double tan(double x);
// sin and cos of y ln 10 the same way, y ln 10 reduced by pi/2 exactly for
// any y (the turn of 10^(iy)).
void sinCosTenTurns(double y, double& s, double& c);
// e^x, and sinh and cosh, to within about half an ulp with the same digits
// on every C runtime, subnormal and overflowing results included.
double exp(double x);
// x^y to within about half an ulp with the same digits on every C runtime,
// subnormal results included (for zero, infinite or NaN operands, and where
// y ln x lies beyond 746, the runtime's).
double pow(double x, double y);
// x^(1/n) for x > 0 the same way, 1/n not rounded first (the rest as pow).
double root(double x, double n);
void sinhCosh(double x, double& sh, double& ch);
// a * 2^n rounded once, for any n (ldexp of a subnormal result may round twice).
double scale2(double a, int n);
// The square root rounded once, the same on every C runtime (the runtime's
// may round twice: MinGW's does).
double sqrt(double x);

// z^n for a whole n other than 0 and a finite z other than 0, each part
// within an ulp (exact where it is a double); false where |z^n| lies beyond
// the largest double.
bool wholePower(CComplex const& z, double n, CComplex& r);

// A double-double number hi + lo, |lo| at most half an ulp of hi, for the
// sums that must stay exact beyond a double.
struct DD {
    double hi, lo;
};

// The error-free steps, inline for the loops of double-double arithmetic
// (SSE2 without contraction into FMA: the same results on every build).
inline void twoSum(double a, double b, double& s, double& e)
{
    s = a + b;
    double bb = s - a;
    e = (a - (s - bb)) + (b - bb);
}

inline void fastTwoSum(double a, double b, double& s, double& e)  // |a| >= |b|
{
    s = a + b;
    e = b - (s - a);
}

inline constexpr double kSplitter = 134217729.0;  // 2^27 + 1

inline void split(double a, double& hi, double& lo)
{
    double c = kSplitter * a;
    hi = c - (c - a);
    lo = a - hi;
}

inline void twoProd(double a, double b, double& p, double& e)
{
    p = a * b;
    double ah, al, bh, bl;
    split(a, ah, al);
    split(b, bh, bl);
    e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

inline DD norm(double hi, double lo)
{
    DD r;
    fastTwoSum(hi, lo, r.hi, r.lo);
    return r;
}

inline DD ddAdd(DD a, DD b)
{
    double s, e, t, f;
    twoSum(a.hi, b.hi, s, e);
    twoSum(a.lo, b.lo, t, f);
    e += t;
    fastTwoSum(s, e, s, e);
    e += f;
    return norm(s, e);
}

// The exact product.
inline DD ddProduct(double a, double b)
{
    DD r;
    twoProd(a, b, r.hi, r.lo);
    return r;
}

inline DD ddMul(DD a, DD b)
{
    DD p = ddProduct(a.hi, b.hi);
    return norm(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

inline DD ddDiv(DD a, DD b)
{
    double q1 = a.hi / b.hi;
    DD p = ddMul(DD{q1, 0.0}, b);
    DD r = ddAdd(a, DD{-p.hi, -p.lo});
    return norm(q1, r.hi / b.hi);
}

inline DD ddNeg(DD a) { return DD{-a.hi, -a.lo}; }

// ddMul(a, DD{b, 0}) and ddAdd(a, DD{b, 0}) without the work on the zero
// low part (the same values).
inline DD ddMulDouble(DD a, double b)
{
    DD p = ddProduct(a.hi, b);
    return norm(p.hi, p.lo + a.lo * b);
}

inline DD ddAddDouble(DD a, double b)
{
    double s, e;
    twoSum(a.hi, b, s, e);
    e += a.lo;
    fastTwoSum(s, e, s, e);
    return norm(s, e);
}
// 2^n for n between -1022 and 1023, from its bits.
inline double pow2(int n)
{
    std::uint64_t const bits = static_cast<std::uint64_t>(n + 1023) << 52;
    double p;
    std::memcpy(&p, &bits, sizeof p);
    return p;
}
// (hi + lo) 2^n rounded once, also where the result is subnormal.
double scaleRounded(DD m, int n);
// e^(hi + lo) rounded once (0 below about -745, infinite beyond 709.78);
// lo below 2^-44 of hi.
double expOf(DD t);
// e^(hi + lo) = m 2^n with m in double-double, for |hi| <= 745.2 (the
// scale of a product rounded once by scaleRounded).
DD expScaled(DD t, int& n);
// e^x - 1 in double-double, |x| <= 709, the digits of tiny x kept.
DD expm1Parts(double x);
// c[0] + c[1] x + ... + c[8] x^8, the even and the odd powers apart: two
// chains of half the length.
// x = 2^k m with m in [sqrt(1/2), sqrt(2)), for x > 0 finite (subnormals
// too): m, with k set; the reduction of every logarithm here.
inline double logMantissa(double x, int& k)
{
    k = 0;
    if (x < 0x1p-1022) {  // subnormal
        x *= 0x1p54;
        k = -54;
    }
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    k += static_cast<int>(bits >> 52) - 1023;
    bits = (bits & 0x000fffffffffffffu) | 0x3ff0000000000000u;
    double m;
    std::memcpy(&m, &bits, sizeof m);  // in [1, 2)
    if (m >= 0x1.6a09e667f3bcdp+0) {
        m *= 0.5;
        ++k;
    }
    return m;
}

inline double poly9(double const (&c)[9], double x)
{
    double const xx = x * x;
    double even = c[8], odd = c[7];
    for (int k = 6; k >= 0; k -= 2) even = even * xx + c[k];
    for (int k = 5; k >= 1; k -= 2) odd = odd * xx + c[k];
    return even + x * odd;
}

// y rounded where that is certain: true, with the result in r, where every
// value within bound of y rounds to the same double.
inline bool roundedWithin(DD y, double bound, double& r)
{
    double const up = y.hi + (y.lo + bound), down = y.hi + (y.lo - bound);
    r = up;
    return up == down;
}
DD ddSqrt(DD a);  // to about 2^-104 relative; 0 for a <= 0
// Whether a factor splits into halves for ddProduct and ddMul: beyond about
// 1.3e300 the splitting overflows, and their results are NaN.
bool ddSplits(double a);
DD ddLog(DD a);   // a > 0, to about 2^-75 relative
DD ddLogFull(DD a);  // a > 0, to about 2^-104 relative
DD ddLogShort(DD a);  // a > 0, to about 2^-60 absolute (a above 10: 2^-62 relative)
DD ddAtan(DD t);  // to about 2^-66
DD ddAtanFull(DD t);  // to about 2^-100 relative
// The angle of the point (x, y), in [0, pi], for y >= 0 and x != 0 within
// 2^60 of each other and between 2^-500 and 2^500, to about 2^-100.
DD ddAtan2(DD y, DD x);
// ln a for a > 0 finite, to about 2^-85 relative: a table of 91 logarithms
// leaves a series in a remainder below 2^-7.5, much faster than ddLog.
DD ddLogFast(DD a);
// ln a times scale, rounded once (a > 0 finite):
// by a shorter sum where that rounds the same within its error, else by
// ddLogFast.
double logRounded(DD a, DD scale);
// sin and cos of hi + lo (lo small against hi).
void sinCosDD(DD x, double& s, double& c);
// sin and cos, sinh and cosh as double-double values, for quotients and
// sums of squares that must round once.
void sinCosParts(double x, DD& s, DD& c);
// The same of a double-double angle hi + lo (lo small against hi).
void sinCosPartsDD(DD x, DD& s, DD& c);
void sinhCoshParts(double x, DD& sh, DD& ch);

// z^w = e^(w ln z) for a finite z other than 0 and w = wa + i wb in
// double-double: w ln z carried in double-double, its turn reduced exactly
// and each part rounded once; false where w ln z lies beyond the range of
// these steps (the caller takes the plain formula there).
bool logPower(CComplex const& z, DD wa, DD wb, CComplex& r);

}  // namespace acx
