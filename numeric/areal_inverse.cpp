// The angle of a point in double-double, rounded once, and from it the
// inverse circular functions; the inverse hyperbolic functions as
// double-double logarithms, with their series where the argument is tiny or
// huge.
#include "numeric/areal.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "numeric/aconst.h"

using acx::DD;

namespace areal {

namespace {

DD const kOne = {1.0, 0.0};
DD const kHalf = {0.5, 0.0};
DD const kPiDD = {2 * kPio2[0], 2 * kPio2[1]};
DD const kLn2DD = {kLn2[0], kLn2[1]};

double const nan = std::numeric_limits<double>::quiet_NaN();

DD times2(DD a, int e) { return DD{std::ldexp(a.hi, e), std::ldexp(a.lo, e)}; }

DD half(DD a) { return DD{0.5 * a.hi, 0.5 * a.lo}; }

// An angle in radians.
double radians(DD y, DD x) { return angle(y, x, kOne, kPiDD); }

// Below this |x| the series x + c x^3 of an inverse function rounds to the
// correct double (its next term lies 2^-108 below x).
double const kSeries = 0x1p-27;

// Beyond this |x|, 1 + x^2 and x^2 - 1 are x^2 to within 2^-56.
double const kHuge = 0x1p28;

// The square root of a between 2^-1000 and 2^1000: one Newton step from the
// rounded root.
DD rootOf(DD a)
{
    if (!(a.hi > 0))
        return DD{0.0, 0.0};
    double const r = std::sqrt(a.hi);
    DD const p = acx::ddProduct(r, r);
    double const e = ((a.hi - p.hi) - p.lo) + a.lo;
    return acx::norm(r, e / (2 * r));
}

// 1 / x + c / x^3 (c being 1/3 or -1/6), 1/x to the last bit where the
// quotient would not split.
double inverseSeries(double x, double c)
{
    if (std::fabs(x) > 1e300)
        return 1 / x;
    DD const q = acx::ddDiv(kOne, DD{x, 0.0});
    return acx::ddAddDouble(q, c * q.hi * q.hi * q.hi).hi;
}

// ln(2a) + c / a^2 in double-double, for a beyond 2^28 (the next term is
// 2^-112 of the result).
double logTwice(double a, double c)
{
    DD const l = acx::ddAdd(acx::ddLogFast(DD{a, 0.0}), kLn2DD);
    return acx::ddAddDouble(l, c / (a * a)).hi;
}

// ln(2/a) + c a^2, for a below 2^-28.
double logTwiceInverse(double a, double c)
{
    DD const l = acx::ddAdd(kLn2DD, acx::ddNeg(acx::ddLogFast(DD{a, 0.0})));
    return acx::ddAddDouble(l, c * a * a).hi;
}

// v - 1 and v + 1 exactly.
DD plus(double v, double d)
{
    DD r;
    acx::twoSum(v, d, r.hi, r.lo);
    return r;
}

}  // namespace

DD coLeg(double v)
{
    if (std::fabs(v) > 1e150)
        return DD{std::fabs(v), 0.0};  // v^2 - 1 is v^2 to the last bit
    DD w = acx::ddAdd(kOne, acx::ddNeg(acx::ddProduct(v, v)));
    if (w.hi < 0)
        w = acx::ddNeg(w);
    return rootOf(w);
}

// Against the y axis (|x/y| below 2^-60) a quarter turn less x/y; against
// the x axis, on the right, y/x of the two scaled to stay normal numbers,
// times the unit, and scaled back with one rounding, on the left a half turn
// less |y/x|; between them the double-double angle, of the two scaled to the
// same power of two where either is huge or tiny.
double angle(DD y, DD x, DD unit, DD halfTurn)
{
    if (std::isnan(x.hi) || std::isnan(y.hi))
        return x.hi + y.hi;
    if (y.hi == 0)  // +-0, or a half turn of the sign of y
        return std::signbit(x.hi) ? std::copysign(halfTurn.hi, y.hi) : y.hi;
    DD const quarter = half(halfTurn);
    if (x.hi == 0)
        return std::copysign(quarter.hi, y.hi);
    bool const negative = y.hi < 0;
    if (negative)
        y = acx::ddNeg(y);
    double const ay = y.hi, ax = std::fabs(x.hi);
    bool const left = x.hi < 0;
    DD a;
    if (std::isinf(ay) || std::isinf(ax)) {
        double const turns = !std::isinf(ay) ? (left ? 2.0 : 0.0) : !std::isinf(ax) ? 1.0 : (left ? 1.5 : 0.5);
        a = DD{turns * quarter.hi, 0.0};
    } else if (ay > ax * 0x1p60) {
        a = acx::ddAddDouble(quarter, -(x.hi / ay) * unit.hi);
    } else if (ay * 0x1p60 < ax && left) {
        a = acx::ddAddDouble(halfTurn, -(ay / ax) * unit.hi);
    } else if (ay * 0x1p60 < ax) {
        int ey, ex;
        std::frexp(ay, &ey);
        std::frexp(ax, &ex);
        DD const q = acx::ddMul(acx::ddDiv(times2(y, -ey), times2(x, -ex)), unit);
        double const r = acx::scaleRounded(q, ey - ex);
        return negative ? -r : r;
    } else {
        double const big = std::max(ay, ax);
        if (big > 0x1p500 || std::min(ay, ax) < 0x1p-500) {
            int e;
            std::frexp(big, &e);
            y = times2(y, -e);
            x = times2(x, -e);
        }
        double r;
        if (angleShort(y, x, unit, r))
            return negative ? -r : r;
        a = acx::ddAtan2(y, x);
        if (unit.hi != 1 || unit.lo != 0)
            a = acx::ddMul(a, unit);
    }
    return negative ? -a.hi : a.hi;
}

double asin(double x) { return std::fabs(x) <= 1 ? radians(DD{x, 0.0}, coLeg(x)) : nan; }

double acos(double x) { return std::fabs(x) <= 1 ? radians(coLeg(x), DD{x, 0.0}) : nan; }

double atan(double x) { return radians(DD{x, 0.0}, kOne); }

double acot(double x)
{
    if (x == 0)
        return kPio2[0];
    return radians(DD{std::copysign(1.0, x), 0.0}, DD{std::fabs(x), 0.0});
}

double asec(double x)
{
    return std::fabs(x) >= 1 ? radians(coLeg(x), DD{std::copysign(1.0, x), 0.0}) : nan;
}

double acsc(double x)
{
    return std::fabs(x) >= 1 ? radians(DD{std::copysign(1.0, x), 0.0}, coLeg(x)) : nan;
}

// ln(a + sqrt(a^2 + 1)); near 0 the logarithm of 1 + a held in double-double
// keeps its digits.
double asinh(double x)
{
    double const a = std::fabs(x);
    if (a < kSeries)  // x itself for a zero of either sign
        return x == 0 ? x : x + x * (x * x * (-1.0 / 6));
    if (!(a <= kHuge))
        return std::isinf(a) ? x : std::copysign(logTwice(a, 0.25), x);
    DD const s = rootOf(acx::ddAddDouble(acx::ddProduct(a, a), 1.0));
    return std::copysign(acx::logRounded(acx::ddAddDouble(s, a), kOne), x);
}

// ln(x + sqrt((x - 1)(x + 1))), the factors exact.
double acosh(double x)
{
    if (!(x >= 1))
        return nan;
    if (!(x <= kHuge))
        return std::isinf(x) ? x : logTwice(x, -0.25);
    DD const s = rootOf(acx::ddMul(plus(x, -1.0), plus(x, 1.0)));
    return acx::logRounded(acx::ddAddDouble(s, x), kOne);
}

// ln((1 + x) / (1 - x)) / 2.
double atanh(double x)
{
    double const a = std::fabs(x);
    if (a < kSeries)
        return x + x * (x * x * (1.0 / 3));
    if (!(a < 1))
        return a == 1 ? std::copysign(HUGE_VAL, x) : nan;
    DD const q = acx::ddDiv(plus(1.0, a), plus(1.0, -a));
    return std::copysign(acx::logRounded(q, kHalf), x);
}

// ln((x + 1) / (x - 1)) / 2.
double acoth(double x)
{
    double const a = std::fabs(x);
    if (!(a <= kHuge))
        return std::isnan(a) ? a : inverseSeries(x, 1.0 / 3);
    if (!(a > 1))
        return a == 1 ? std::copysign(HUGE_VAL, x) : nan;
    DD const q = acx::ddDiv(plus(a, 1.0), plus(a, -1.0));
    return std::copysign(acx::logRounded(q, kHalf), x);
}

// ln((1 + sqrt((1 - x)(1 + x))) / x); below 2^-28 ln(2/x) - x^2/4.
double asech(double x)
{
    if (!(x > 0 && x <= 1))
        return x == 0 ? HUGE_VAL : nan;
    if (x < 1 / kHuge)
        return logTwiceInverse(x, -0.25);
    DD const s = rootOf(acx::ddMul(plus(1.0, -x), plus(1.0, x)));
    return acx::logRounded(acx::ddDiv(acx::ddAddDouble(s, 1.0), DD{x, 0.0}), kOne);
}

// ln((1 + sqrt(1 + x^2)) / |x|); below 2^-28 ln(2/|x|) + x^2/4, beyond 2^28 the
// series 1/x - 1/(6 x^3).
double acsch(double x)
{
    double const a = std::fabs(x);
    if (a < 1 / kHuge)
        return a == 0 ? 1 / x : std::copysign(logTwiceInverse(a, 0.25), x);
    if (!(a <= kHuge))
        return std::isnan(a) ? a : inverseSeries(x, -1.0 / 6);
    DD const s = rootOf(acx::ddAddDouble(acx::ddProduct(a, a), 1.0));
    return std::copysign(acx::logRounded(acx::ddDiv(acx::ddAddDouble(s, 1.0), DD{a, 0.0}), kOne), x);
}

}  // namespace areal
