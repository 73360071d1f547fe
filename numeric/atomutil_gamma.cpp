// Gamma and digamma of a real, the coefficients of the asymptotic series of
// psi, and the Taylor series of psi about its zeros nearest 0. Gamma works in
// double-double (the product of its factors scaled by powers of two, so that
// no partial product overflows or underflows) and rounds once; psi sums its
// terms in double-double, so that they may cancel near its zeros.
#include "numeric/atomutil.h"

#include <cmath>

#include "numeric/acomplex_exact.h"
#include "numeric/aconst.h"

using acx::DD;

namespace {

double const kTwoLn2 = 1.386294361119891;
DD const kPiDD = {2 * kPio2[0], 2 * kPio2[1]};
DD const kOneDD = {1.0, 0.0};

// 1/Gamma(1 + f) = the sum of c[k] f^k (c being the Taylor series of
// 1/Gamma(z) = the sum of c[k] z^(k + 1)), for |f| <= 0.5, in double-double.
DD inverseGammaOnePlus(double f)
{
    static double const c[25] = {
        1.0, 0.5772156649015329, -0.6558780715202538, -0.0420026350340952, 0.1665386113822915,
        -0.0421977345555443, -0.009621971527877, 0.007218943246663, -0.0011651675918591,
        -0.0002152416741149, 0.0001280502823882, -2.01348547807e-05, -1.2504934821e-06,
        1.133027232e-06, -2.056338417e-07, 6.116095e-09, 5.0020075e-09, -1.1812746e-09,
        1.043427e-10, 7.7823e-12, -3.6968e-12, 5.1e-13, -2.06e-14, -5.4e-15, 1.4e-15};
    // The terms from f^4 on stay below 0.011 and are summed in doubles, the
    // even and the odd powers apart (two shorter chains of Horner's rule).
    double const f2 = f * f;
    double even = c[24], odd = c[23];
    for (int k = 22; k >= 6; k -= 2) {
        even = even * f2 + c[k];
        odd = odd * f2 + c[k - 1];
    }
    DD s = {(even * f2 + c[4]) + f * odd, 0.0};
    for (int k = 3; k >= 0; --k)
        s = acx::ddAddDouble(acx::ddMulDouble(s, f), c[k]);
    return s;
}

// m 2^e.
struct Scaled {
    DD m;
    int e;
};

// p (1 + the error e / p) times a, kept as p and e: p takes the rounded
// product, e the exact error of that rounding plus its own share, so that
// the chain of products waits only on the rounded multiplications.
struct Product {
    double p = 1, e = 0;
    void times(double a)
    {
        double err;
        acx::twoProd(p, a, p, err);
        e = e * a + err;
    }
};

// The product of x - k for k = from to to, each factor exact (k <= x), as
// two interleaved compensated products (relative error about n^2 2^-106),
// scaled by 2^-500 whenever one grows past 2^500.
Scaled factors(double x, double from, double to)
{
    Product q[2];
    int e[2] = {0, 0};
    int i = 0;
    for (double k = from; k <= to; ++k, i ^= 1) {
        q[i].times(x - k);
        if (std::fabs(q[i].p) > 0x1p500) {
            q[i].p = acx::scale2(q[i].p, -500);
            q[i].e = acx::scale2(q[i].e, -500);
            e[i] += 500;
        }
    }
    DD const a = acx::norm(q[0].p, q[0].e), b = acx::norm(q[1].p, q[1].e);
    Scaled g = {acx::ddMul(a, b), e[0] + e[1]};
    // The same bound on the whole: its products with the factors of the
    // reflection must still split.
    if (std::fabs(g.m.hi) > 0x1p500) {
        g.m = DD{acx::scale2(g.m.hi, -500), acx::scale2(g.m.lo, -500)};
        g.e += 500;
    }
    return g;
}

// Gamma(x + 1 - first) = Gamma(1 + f) times the product of x - k for k =
// first to n - 1 (divided by x - n when n = first - 1), n the whole number
// nearest x and f = x - n; as m 2^e.
Scaled shiftedGamma(double x, double first)
{
    double const n = std::nearbyint(x);
    Scaled g = factors(x, first, n - 1);
    g.m = acx::ddDiv(g.m, inverseGammaOnePlus(x - n));
    if (n < first) {
        // A tiny x - n is scaled up first: its reciprocal would not split.
        double const f = x - n;
        int const up = std::fabs(f) < 0x1p-500 ? 600 : 0;
        g.m = acx::ddDiv(g.m, DD{std::ldexp(f, up), 0.0});
        g.e += up;
    }
    return g;
}

double rounded(Scaled const& g) { return acx::scaleRounded(g.m, g.e); }

// sin(pi x) and cos(pi x) in double-double, the argument reduced exactly by
// quarter turns first, so that they stay accurate near the zeros and for
// large x.
void sinCosPi(double x, DD& s, DD& c)
{
    double const r = std::fmod(x, 2.0);
    double const k = std::nearbyint(2 * r);
    DD s0, c0;
    acx::sinCosPartsDD(acx::ddMul(kPiDD, DD{r - 0.5 * k, 0.0}), s0, c0);
    switch (static_cast<int>(k + 4) & 3) {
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

// pi cot(pi x).
DD piCotPi(double x)
{
    DD s, c;
    sinCosPi(x, s, c);
    return acx::ddMul(kPiDD, acx::ddDiv(c, s));
}

// Gamma(x) for x below -0.5 (not whole) by the reflection
// Gamma(x) = -pi / (x sin(pi x) Gamma(-x)); below -200 it is below the
// smallest double.
double reflectedGamma(double x)
{
    DD s, c;
    sinCosPi(x, s, c);
    if (x < -200)
        return std::copysign(0.0, s.hi);
    Scaled const g = shiftedGamma(-x, 1);
    DD const den = acx::ddMul(acx::ddMul(DD{x, 0.0}, s), g.m);
    DD const q = acx::ddDiv(acx::ddNeg(kPiDD), den);
    return acx::scaleRounded(q, -g.e);
}

bool isWhole(double x) { return x == std::trunc(x); }

// Beyond this the harmonic sums of psi give way to the asymptotic series.
double const kPsiSumLimit = 10;

// Taylor coefficients of psi about its positive zero and its first four
// negative ones (see kPsiZeroSeries).
double const kPsiPositiveZeroSeries[28] = {
    0.9676722454476212, -0.4427631689835921, 0.258499760955651,
    -0.16394270544240652, 0.10782405069126237, -0.07219956125645471,
    0.04880428816414311, -0.03316112647484736, 0.022597648232218104,
    -0.01542476590494896, 0.010538791616612175, -0.007204534386356869,
    0.004926781395729853, -0.003369801655439328, 0.002305126326734928,
    -0.0015769367714301972, 0.0010788252019162967, -0.0007380709389960052,
    0.000504953265834602, -0.0003454680251063077, 0.00023635601564027053,
    -0.00016170622091974803, 0.0001106337276874741, -7.569179582195066e-05,
    5.178575795222081e-05, -3.5430070947659604e-05, 2.424006611860132e-05,
    -1.6584242271854135e-05};

double const kPsiNegativeZeroSeries[4][18] = {
    {8.939798558792134, -0.8093454625306507, 32.258572064915505, -2.761011648790828, 128.27342343090902, -14.70672173553036, 513.2704629562862, -75.37700066344631, 2055.5357119463315, -368.5783503832191, 8234.667099203069, -1743.364608867363, 32997.785655255044, -8051.818155363498, 132262.95480834588, -36529.94596948565, 530280.3912420176, -163451.79342700253},
    {9.941513615924176, -7.802593974782628, 39.911910808498966, -54.82093287162743, 194.4376179574295, -340.5781696501909, 998.8875783432551, -1992.4996040262852, 5280.90721723033, -11319.594764761363, 28392.778384038458, -63341.621003608976, 154145.9448243582, -351599.7910103957, 841503.4207747859, -1943181.342358103, 4608154.024613989, -10713767.831316479},
    {10.84832879920919, -12.770725694247192, 51.217352382808855, -100.2036323192089, 306.843080795829, -706.7052450573435, 1948.0852652620983, -4786.785969940508, 12652.372604354454, -31919.2289457462, 82949.8731907648, -211523.43319593722, 545930.3505014677, -1398224.70739006, 3598689.520560963, -9233265.531308448, 23737270.807886213, -60947395.49249487},
    {11.650939359651861, -16.938337607821335, 63.16205964241572, -145.45199182008608, 440.37818718162464, -1141.3233980389668, 3232.6440925841607, -8700.78423006634, 24112.90022627927, -65712.73440774584, 180814.05819229368, -494780.80672965344, 1358226.093813731, -3721686.383217015, 10208497.556997271, -27984853.560869675, 76742154.734458, -210406414.22026286},
};

// psi(zero + t) from the series of that zero.
double psiNearZero(PsiZeroSeries const& z, double t)
{
    double s = z.c[z.terms - 1];
    for (int k = z.terms - 2; k >= 0; --k)
        s = s * t + z.c[k];
    return s * t;
}

}  // namespace

double const kPsiAsymptotic[8] = {-0.08333333333333, 0.008333333333333333, -0.003968253968253968,
                                  0.004166666666666667, -0.007575757575757576, 0.021092796092796094,
                                  -0.08333333333333333, 0.4432598039215686};

PsiZeroSeries const kPsiZeroSeries[5] = {
    {1.4616321449683622, 9.549995429965697e-17, 0.35, 28, kPsiPositiveZeroSeries},
    {-0.5040830082644554, -8.15428206243813e-18, 0.03, 18, kPsiNegativeZeroSeries[0]},
    {-1.5734984731623904, -1.574185691077347e-17, 0.03, 18, kPsiNegativeZeroSeries[1]},
    {-2.6107208684441447, 9.881960746978353e-17, 0.03, 18, kPsiNegativeZeroSeries[2]},
    {-3.635293366436901, 5.454396163173039e-17, 0.03, 18, kPsiNegativeZeroSeries[3]},
};

double gamma(double x) noexcept
{
    if (std::isnan(x))
        return x;
    if (x > kGammaOverflow || (isWhole(x) && x <= 0))
        return kGammaPole;
    if (x < -0.5)
        return reflectedGamma(x);
    double const g = rounded(shiftedGamma(x, 1));
    return std::isfinite(g) ? g : kGammaPole;
}

double gammaPlusOne(double x) noexcept
{
    if (std::isnan(x))
        return x;
    if (x > kGammaOverflow - 1 || (isWhole(x) && x < 0))
        return kGammaPole;
    if (x <= -1.5)
        return gamma(x + 1);  // exact there
    double const g = rounded(shiftedGamma(x, 0));
    return std::isfinite(g) ? g : kGammaPole;
}

double psi(double x)
{
    if (isWhole(x) && x <= 0)
        return kGammaPole;
    if (x == HUGE_VAL)
        return x;
    // -1/x - gamma + (pi^2 / 6) x, the next term below the last bit; an
    // overflow of 1/x is an overflow of psi.
    if (std::fabs(x) < 0x1p-30)
        return -1 / x - kEuler + 1.6449340668482264 * x;
    double xa = std::fabs(x);
    // Near the zeros of psi, and for x < 0 where 1 - x lies near the positive
    // one (around -0.5): psi(x) = psi(1 - x) - pi cot(pi x). Close to a zero
    // both differences are exact.
    for (PsiZeroSeries const& z : kPsiZeroSeries)
        if (std::fabs(x - z.hi) <= z.reach)  // x - z.hi is exact
            return psiNearZero(z, (x - z.hi) - z.lo);
    PsiZeroSeries const& p = kPsiZeroSeries[0];
    if (x < 0 && std::fabs(xa + (1 - p.hi)) <= p.reach)
        return psiNearZero(p, (xa + (1 - p.hi)) - p.lo) - piCotPi(x).hi;
    DD result;
    if (isWhole(xa) && xa <= kPsiSumLimit) {
        double s = 0;
        for (double k = 1; k < xa; ++k)
            s += 1 / k;
        result = DD{s - kEuler, 0.0};
    } else if (isWhole(xa + 0.5) && xa <= kPsiSumLimit) {
        double n = std::trunc(xa - 0.5);
        double s = 0;
        for (double k = 1; k <= n; ++k)
            s += 1 / (2 * k - 1);
        result = DD{2 * s - kEuler - kTwoLn2, 0.0};
    } else {
        // ln x - 1/(2x) + the series - the sum of 1/(x + k) that shifts x
        // beyond 10.
        DD s = {0.0, 0.0}, X = {xa, 0.0};
        if (xa < 10) {
            double n = 10 - std::trunc(xa);
            // For x > 0 the terms are rounded (1.5 ulp each, at most 3.5e-16
            // of the sum; |psi| > 0.28 there) and only their sum is kept
            // exact; for x < 0, where the reflection may cancel, both are.
            if (x > 0)
                for (double k = 0; k < n; ++k)
                    s = acx::ddAddDouble(s, 1 / (xa + k));
            else
                for (double k = 0; k < n; ++k)
                    s = acx::ddAdd(s, acx::ddDiv(kOneDD, acx::ddAddDouble(DD{xa, 0.0}, k)));
            X = acx::ddAddDouble(X, n);
        }
        double t = 1 / (X.hi * X.hi);
        double series = kPsiAsymptotic[7];
        for (int k = 6; k >= 0; --k)
            series = kPsiAsymptotic[k] + t * series;
        // 1/(2X) < 0.05: for x > 0 a rounded quotient is enough (5e-18).
        DD const half = x > 0 ? DD{0.5 / X.hi, 0.0} : acx::ddDiv(DD{0.5, 0.0}, X);
        // ln X >= 2.3 for X >= 10: for x > 0 (no cancellation beyond a factor of
        // 10) the shorter logarithm is within 1e-18 of it.
        DD const lnX = x > 0 ? acx::ddLogShort(X) : acx::ddLog(X);
        result = acx::ddAdd(lnX, acx::ddNeg(acx::ddAdd(half, s)));
        result = acx::ddAdd(result, DD{t * series, 0.0});
    }
    if (x < 0) {  // psi(x) = psi(-x) - pi cot(pi x) - 1/x
        DD const inv = acx::ddDiv(kOneDD, DD{x, 0.0});
        result = acx::ddAdd(result, acx::ddNeg(acx::ddAdd(piCotPi(x), inv)));
    }
    return result.hi;
}
