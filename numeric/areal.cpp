// Reciprocal circular and hyperbolic functions as double-double quotients,
// and the logarithms from the rounded logarithm, each rounded once.
#include "numeric/areal.h"

#include <cmath>
#include <limits>

#include "numeric/aconst.h"

using acx::DD;

namespace areal {

namespace {

DD const kOne = {1.0, 0.0};
DD const kLn2DD = {kLn2[0], kLn2[1]};
DD const kInvLn10 = {0x1.bcb7b1526e50ep-2, 0x1.95355baaafad3p-57};  // 1 / ln 10

// Below this the reciprocal of a pole is 1/x to the last bit (the next term,
// x/3 or x/6, lies 2^-1990 below it), and the double-double quotient would
// not split.
double const kTiny = 1e-300;

// Beyond this e^-|x| is below 2^-115 of e^|x|: sinh and cosh are e^|x| / 2.
double const kOneSided = 40.0;

double inverse(DD d) { return acx::ddDiv(kOne, d).hi; }

// 2 e^-|x|, the reciprocal of sinh and cosh beyond kOneSided.
double twiceExpMinus(double a) { return acx::expOf(acx::ddAddDouble(kLn2DD, -a)); }

double const nan = std::numeric_limits<double>::quiet_NaN();

// n / sin x, n being cos x (cot) or 1 (csc).
double overSine(double x, bool cosine)
{
    if (std::fabs(x) < kTiny)
        return 1 / x;
    DD s, c;
    acx::sinCosParts(x, s, c);
    return acx::ddDiv(cosine ? c : kOne, s).hi;
}

}  // namespace

double cot(double x) { return overSine(x, true); }

double csc(double x) { return overSine(x, false); }

double sec(double x)
{
    DD s, c;
    acx::sinCosParts(x, s, c);
    return inverse(c);
}

// 1 to the last bit beyond 20.
double coth(double x)
{
    if (std::fabs(x) < kTiny)
        return 1 / x;
    if (std::fabs(x) > 20.0)
        return std::copysign(1.0, x);
    DD sh, ch;
    acx::sinhCoshParts(x, sh, ch);
    return acx::ddDiv(ch, sh).hi;
}

double sech(double x)
{
    double const a = std::fabs(x);
    if (!(a <= kOneSided))
        return std::isnan(a) ? a : twiceExpMinus(a);
    DD sh, ch;
    acx::sinhCoshParts(x, sh, ch);
    return inverse(ch);
}

double csch(double x)
{
    double const a = std::fabs(x);
    if (a < kTiny)
        return 1 / x;
    if (!(a <= kOneSided))
        return std::isnan(a) ? a : std::copysign(twiceExpMinus(a), x);
    DD sh, ch;
    acx::sinhCoshParts(x, sh, ch);
    return inverse(sh);
}

double log(double x)
{
    if (!(x > 0 && x < HUGE_VAL))
        return x == 0 ? -HUGE_VAL : (x > 0 ? x : nan);
    return acx::logRounded(DD{x, 0.0}, kOne);
}

double log10(double x)
{
    if (!(x > 0 && x < HUGE_VAL))
        return log(x);
    return acx::logRounded(DD{x, 0.0}, kInvLn10);
}

// ln(1 + x) of 1 + x held exactly as a double-double, for which the
// logarithm keeps the digits of x; below 2^-30 the series x - x^2/2 + x^3/3
// (the next term 2^-90 of x).
double log1p(double x)
{
    if (std::fabs(x) < 0x1p-30)
        return x + x * (x * (-0.5 + x / 3));
    if (!(x > -1 && x < HUGE_VAL))
        return x == -1 ? -HUGE_VAL : (x > 0 ? x : nan);
    DD one;
    acx::twoSum(1.0, x, one.hi, one.lo);
    return acx::logRounded(one, kOne);
}

}  // namespace areal
