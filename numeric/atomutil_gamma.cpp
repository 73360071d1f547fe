// Gamma and digamma of a real, the coefficients of the asymptotic series of
// psi, and the Taylor series of psi about its zeros nearest 0. Gamma works in
// double-double (the product of its factors scaled by powers of two, so that
// no partial product overflows or underflows) and rounds once; psi sums its
// terms in double-double, left of 0 once more to about 2^-104 where the
// reflection cancels, and right next to its zeros between -32 and 0 takes
// the series about each (atomutil_psizeros.cpp).
#include "numeric/atomutil.h"

#include <cmath>

#include "numeric/acomplex_exact.h"
#include "numeric/acomplex_gamma_parts.h"
#include "numeric/aconst.h"

using acx::DD;

namespace {

DD const kPiDD = {2 * kPio2[0], 2 * kPio2[1]};

// 1/Gamma(1 + f) = the sum of c[k] f^k, for |f| <= 0.5, in double-double.
DD inverseGammaOnePlus(double f)
{
    double const (&c)[25] = kInverseGammaSeries;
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

using cgparts::sinCosPi;

// pi cot(pi x) from sinCosPi, to about 2^-62 relative.
DD piCotPiShort(double x)
{
    DD s, c;
    sinCosPi(x, s, c);
    return acx::ddMul(kPiDD, acx::ddDiv(c, s));
}

// 1/(2k + 1)! and 1/(2k)! for k = 0 to 14, the first nine in double-double:
// the Taylor series of sin a / a and cos a in -a^2.
double const kSinSeries[15] = {
    1.0, 0.16666666666666666, 0.008333333333333333, 0.0001984126984126984, 2.7557319223985893e-06,
    2.505210838544172e-08, 1.6059043836821613e-10, 7.647163731819816e-13, 2.8114572543455206e-15,
    8.22063524662433e-18, 1.9572941063391263e-20, 3.868170170630684e-23, 6.446950284384474e-26,
    9.183689863795546e-29, 1.1309962886447716e-31};
double const kSinSeriesLo[9] = {0.0, 9.25185853854297e-18, 1.1564823173178714e-19, 1.7209558293420705e-22,
                                -1.858393274046472e-22, -1.448814070935912e-24, 1.2585294588752098e-26,
                                7.03872877733453e-30, 1.6508842730861433e-31};
double const kCosSeries[15] = {
    1.0, 0.5, 0.041666666666666664, 0.001388888888888889, 2.48015873015873e-05, 2.755731922398589e-07,
    2.08767569878681e-09, 1.1470745597729725e-11, 4.779477332387385e-14, 1.5619206968586225e-16,
    4.110317623312165e-19, 8.896791392450574e-22, 1.6117375710961184e-24, 2.4795962632247976e-27,
    3.279889237069838e-30};
double const kCosSeriesLo[9] = {0.0, 0.0, 2.3129646346357427e-18, -5.300543954373577e-20, 2.1511947866775882e-23,
                                2.3767714622250297e-23, -1.20734505911326e-25, 2.0655512752830745e-28,
                                4.399205485834081e-31};

// The sum of c[k] (-z)^k, k = 0 to 14, the terms from the exact-th on (below
// 2e-25 for z <= 0.62 from the fifth, below 1e-16 from the ninth) in double.
DD alternatingSeries(double const (&c)[15], double const (&lo)[9], DD z, int exact)
{
    DD const w = acx::ddNeg(z);
    double p = c[14];
    for (int k = 13; k >= exact; --k)
        p = p * w.hi + c[k];
    DD s = {p, 0.0};
    for (int k = exact - 1; k >= 0; --k)
        s = acx::ddAdd(acx::ddMul(s, w), DD{c[k], lo[k]});
    return s;
}

// pi cot(pi x) from the series of sin and cos of pi r, |r| <= 1/4 (x less a
// whole number of quarter turns, exact), their first exact terms in
// double-double: to about 2^-80 relative for 5 terms, 2^-104 for 9.
DD piCotPi(double x, int exact)
{
    // The nearest whole numbers to x/2 and 2r by adding and taking off 1.5
    // 2^52 (|x| < 2^52, not whole): r = x - 2 n in [-1, 1] exactly.
    double const m = 0x1.8p52;
    double const r = x - 2 * ((0.5 * x + m) - m);
    double const k = (2 * r + m) - m;
    DD const a = acx::ddMul(kPiDD, DD{r - 0.5 * k, 0.0});
    DD const z = acx::ddMul(a, a);
    DD const s = acx::ddMul(a, alternatingSeries(kSinSeries, kSinSeriesLo, z, exact));
    DD const c = alternatingSeries(kCosSeries, kCosSeriesLo, z, exact);
    // cot turns into -tan a quarter turn on; its sign repeats every half turn.
    bool const odd = (static_cast<int>(k + 4) & 1) != 0;
    return acx::ddMul(kPiDD, odd ? acx::ddNeg(acx::ddDiv(s, c)) : acx::ddDiv(c, s));
}

}  // namespace

void cgparts::sinCosPiFull(double x, DD& s, DD& c)
{
    double const r = std::fmod(x, 2.0);
    double const k = std::nearbyint(2 * r);
    DD const a = acx::ddMul(kPiDD, DD{r - 0.5 * k, 0.0});
    DD const z = acx::ddMul(a, a);
    DD const s0 = acx::ddMul(a, alternatingSeries(kSinSeries, kSinSeriesLo, z, 9));
    DD const c0 = alternatingSeries(kCosSeries, kCosSeriesLo, z, 9);
    cgparts::turnQuarters(static_cast<int>(k), s0, c0, s, c);
}

void cgparts::sinhCoshFull(DD v, DD& sh, DD& ch)
{
    // at v / 2^m below 1/2, then doubled m times:
    // sinh 2u = 2 sinh u cosh u, cosh 2u = 1 + 2 sinh^2 u
    int m = 0;
    while (std::fabs(v.hi) > 0.5 && m < 8) {
        v = DD{0.5 * v.hi, 0.5 * v.lo};
        ++m;
    }
    DD const z = acx::ddNeg(acx::ddMul(v, v));  // the series in -z
    sh = acx::ddMul(v, alternatingSeries(kSinSeries, kSinSeriesLo, z, 9));
    ch = alternatingSeries(kCosSeries, kCosSeriesLo, z, 9);
    for (; m > 0; --m) {
        DD const s2 = acx::ddMul(sh, sh);
        sh = acx::ddMulDouble(acx::ddMul(sh, ch), 2.0);
        ch = acx::ddAddDouble(acx::ddMulDouble(s2, 2.0), 1.0);
    }
}

namespace {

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

// Beyond this the asymptotic series of psi is taken at once; below, at a
// step of x beyond it.
double const kPsiSumLimit = 10;

// psi(n) = 1 + 1/2 + ... + 1/(n - 1) - gamma for n = 1 to 10, and psi(n + 1/2)
// = 2 (1 + 1/3 + ... + 1/(2n - 1)) - gamma - 2 ln 2 for n = 0 to 9.
double const kPsiWhole[10] = {-0.5772156649015329, 0.42278433509846713, 0.9227843350984671,
                              1.2561176684318005, 1.5061176684318005,  1.7061176684318005,
                              1.8727843350984672, 2.01564147795561,    2.14064147795561,
                              2.251752589066721};
double const kPsiHalf[10] = {-1.9635100260214235, 0.03648997397857652, 0.7031566406452432,
                             1.103156640645243,   1.388870926359529,   1.6110931485817512,
                             1.792911330399933,   1.9467574842460869,  2.08009081757942,
                             2.1977378764029494};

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

// 1/y in double-double: the rounded quotient r and what it leaves, from the
// exact product r y.hi (to about 2^-104).
DD reciprocal(DD y)
{
    double const r = 1 / y.hi;
    double p, q;
    acx::twoProd(r, y.hi, p, q);
    return DD{r, (((1 - p) - q) - r * y.lo) * r};
}

// psi(X) = ln X - 1/(2X) + the series, for X >= 10 to about 2^-62 relative
// (the series to X^-18 in double, the shorter logarithm), or with exact set
// for X >= 20 to about 2^-104 relative (the series to X^-30, its first five
// terms in double-double).
DD psiAsymptotic(DD X, bool exact)
{
    DD const inv = reciprocal(X);
    double const t = inv.hi * inv.hi;
    DD const half = {0.5 * inv.hi, 0.5 * inv.lo};
    if (!exact) {
        double s = kPsiSeries[8];
        for (int k = 7; k >= 0; --k)
            s = s * t + kPsiSeries[k];
        return acx::ddAddDouble(acx::ddAdd(acx::ddLogShort(X), acx::ddNeg(half)), s * t);
    }
    DD const T = acx::ddMul(inv, inv);
    double s = kPsiSeries[14];
    for (int k = 13; k >= 5; --k)
        s = s * t + kPsiSeries[k];
    DD S = {s, 0.0};
    for (int k = 4; k >= 0; --k)
        S = acx::ddAdd(acx::ddMul(S, T), DD{kPsiSeries[k], kPsiSeriesLo[k]});
    return acx::ddAdd(acx::ddAdd(acx::ddLogFull(X), acx::ddNeg(half)), acx::ddMul(S, T));
}

// psi(x) for x > 0 from psi(x + n) less the sum of 1/(x + k), k < n, x + n
// the first step at or beyond limit; the terms rounded and what their
// rounding left summed apart.
DD psiShifted(double x, double limit, bool exact)
{
    double const n = x < limit ? std::ceil(limit - x) : 0;
    double s = 0, e = 0;
    for (double k = 0; k < n; ++k) {
        DD X, r;
        acx::twoSum(x, k, X.hi, X.lo);
        r = reciprocal(X);
        double d;
        acx::twoSum(s, r.hi, s, d);
        e += d + r.lo;
    }
    if (n == 0)
        return psiAsymptotic(DD{x, 0.0}, exact);
    DD X;
    acx::twoSum(x, n, X.hi, X.lo);
    return acx::ddAdd(psiAsymptotic(X, exact), DD{-s, -e});
}

// psi(z + d) next to its positive zero z: the series with its first two
// coefficients and t = d - (z - z.hi) in double-double.
DD psiNearPositiveZero(DD d)
{
    PsiZeroSeries const& z = kPsiZeroSeries[0];
    DD const t = acx::ddAddDouble(d, -z.lo);
    double s = z.c[z.terms - 1];
    for (int k = z.terms - 2; k >= 2; --k)
        s = s * t.hi + z.c[k];
    // c1 + t s and c0 + t (c1 + t s), each with what its rounding left.
    DD q;
    acx::fastTwoSum(z.c[1], t.hi * s, q.hi, q.lo);
    q.lo += -2.4685968258808798e-17;
    DD const p = acx::ddMul(t, q);
    acx::fastTwoSum(z.c[0], p.hi, q.hi, q.lo);
    q.lo += p.lo - 3.387874303038943e-17;
    return acx::ddMul(q, t);
}

// psi(x) for x < 0 by the reflection psi(x) = psi(-x) - 1/x - pi cot(pi x),
// first with the terms to about 2^-62; where they cancel to below 0.6 of the
// largest, with the cot to about 2^-80; below a quarter (next to a zero),
// again with every term to about 2^-104.
DD psiNegative(double x)
{
    double const k = std::ceil(-x);
    if (k <= 32) {
        PsiZero const& z = kPsiNegativeZeros[static_cast<int>(k) - 1];
        if (std::fabs(x - z.hi) <= 0x1p-30) {  // x - z.hi is exact
            DD const t = acx::ddAddDouble(acx::ddAddDouble(DD{x - z.hi, 0.0}, -z.lo), -z.lo2);
            DD const q = acx::ddAddDouble(DD{z.c1, z.c1lo}, t.hi * (z.c2 + t.hi * z.c3));
            return acx::ddMul(q, t);
        }
    }
    DD const inv = reciprocal(DD{x, 0.0});
    // Where 1 - x lies next to the positive zero, psi(1 - x) from its series.
    PsiZeroSeries const& p = kPsiZeroSeries[0];
    DD d;
    acx::twoSum(-x, 1 - p.hi, d.hi, d.lo);
    bool const series = std::fabs(d.hi) <= p.reach;
    DD a = series ? psiNearPositiveZero(d) : psiShifted(-x, kPsiSumLimit, false);
    DD const extra = series ? DD{0.0, 0.0} : inv;
    DD b = acx::ddAdd(piCotPiShort(x), extra);
    DD r = acx::ddAdd(a, acx::ddNeg(b));
    // The shorter logarithm of the shifted argument (up to 2.4 right of -10)
    // is the term of psi(-x) known least well.
    double const big = std::fmax(std::fmax(std::fabs(a.hi), std::fabs(b.hi)),
                                 x > -kPsiSumLimit && !series ? 2.4 : 0.0);
    if (std::fabs(r.hi) >= 0.6 * big)
        return r;
    if (std::fabs(r.hi) >= 0.25 * big) {  // the cot to about 2^-80
        b = acx::ddAdd(piCotPi(x, 5), extra);
        return acx::ddAdd(a, acx::ddNeg(b));
    }
    a = psiShifted(-x, 2 * kPsiSumLimit, true);
    b = acx::ddAdd(piCotPi(x, 9), inv);
    return acx::ddAdd(a, acx::ddNeg(b));
}

}  // namespace

double const kInverseGammaSeries[25] = {
    1.0, 0.5772156649015329, -0.6558780715202538, -0.0420026350340952, 0.1665386113822915,
    -0.0421977345555443, -0.009621971527877, 0.007218943246663, -0.0011651675918591,
    -0.0002152416741149, 0.0001280502823882, -2.01348547807e-05, -1.2504934821e-06,
    1.133027232e-06, -2.056338417e-07, 6.116095e-09, 5.0020075e-09, -1.1812746e-09,
    1.043427e-10, 7.7823e-12, -3.6968e-12, 5.1e-13, -2.06e-14, -5.4e-15, 1.4e-15};

double const kPsiSeries[15] = {
    -0.08333333333333333, 0.008333333333333333, -0.003968253968253968, 0.004166666666666667,
    -0.007575757575757576, 0.021092796092796094, -0.08333333333333333, 0.4432598039215686,
    -3.0539543302701198, 26.456212121212122, -281.46014492753625, 3607.5105463980462,
    -54827.583333333336, 974936.8238505747, -20052695.79668808};
double const kPsiSeriesLo[5] = {-4.625929269271485e-18, 1.1564823173178714e-19, -2.20282346155785e-19,
                                5.782411586589357e-20, 2.1026951223961299e-19};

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

double psi(double x) { return cgparts::psiParts(x).hi; }

DD cgparts::psiParts(double x)
{
    if (isWhole(x) && x <= 0)
        return DD{kGammaPole, 0.0};
    if (x == HUGE_VAL)
        return DD{x, 0.0};
    // -1/x - gamma + (pi^2 / 6) x, the next term below the last bit; an
    // overflow of 1/x is an overflow of psi.
    if (std::fabs(x) < 0x1p-30)
        return DD{-1 / x - kEuler + 1.6449340668482264 * x, 0.0};
    if (x < 0)
        return psiNegative(x);
    PsiZeroSeries const& p = kPsiZeroSeries[0];
    if (std::fabs(x - p.hi) <= p.reach)  // x - p.hi is exact
        return psiNearPositiveZero(DD{x - p.hi, 0.0});
    // Where x no longer splits for the exact products: ln(x - 1/2), within
    // 1/(24 x^2) of psi.
    if (x > 0x1p996 && !acx::ddSplits(x))
        return DD{acx::logRounded(DD{x, -0.5}, DD{1.0, 0.0}), 0.0};
    if (x <= kPsiSumLimit) {
        if (isWhole(x))
            return DD{kPsiWhole[static_cast<int>(x) - 1], 0.0};
        if (isWhole(x + 0.5))
            return DD{kPsiHalf[static_cast<int>(x)], 0.0};
    }
    return psiShifted(x, kPsiSumLimit, false);
}
