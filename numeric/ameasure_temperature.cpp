// Temperatures from one scale into another, rounded once. Each scale is an
// affine function of each other one with rational coefficients; the value is
// worked out in double-double, and its last bit is settled by exact sums.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "numeric/acomplex_exact.h"
#include "numeric/ameasure.h"

namespace {

// to = (p * from + q) / d, p, q and d whole numbers (273.15 = 5463/20,
// 459.67 = 45967/100).
struct Affine {
    int from, to;
    double p, q, d;
};

constexpr Affine kAffines[] = {
    {muCelsius,    muKelvin,     20,  5463,   20},
    {muKelvin,     muCelsius,    20,  -5463,  20},
    {muFahrenheit, muCelsius,    5,   -160,   9},
    {muCelsius,    muFahrenheit, 9,   160,    5},
    {muFahrenheit, muKelvin,     100, 45967,  180},
    {muKelvin,     muFahrenheit, 180, -45967, 100},
};

// The sign of the exact sum of n doubles (n <= 8): an expansion grown by
// exact steps, whose largest part outweighs all the others.
int signOfSum(double const* t, int n)
{
    double e[8];
    int m = 0;
    for (int i = 0; i < n; ++i) {
        double q = t[i];
        for (int k = 0; k < m; ++k)
            acx::twoSum(q, e[k], q, e[k]);
        e[m++] = q;
    }
    while (m > 0 && e[m - 1] == 0)
        --m;
    return m == 0 ? 0 : (e[m - 1] > 0 ? 1 : -1);
}

// The sign of p v + q - d (c + half): where the exact value lies from the
// point half a gap beside c.
int sideOf(Affine const& a, double v, double c, double half)
{
    double t[6];
    acx::twoProd(a.p, v, t[0], t[1]);
    t[2] = a.q;
    acx::twoProd(-a.d, c, t[3], t[4]);
    t[5] = -a.d * half;
    return signOfSum(t, 6);
}

bool evenLast(double x)
{
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return (bits & 1) == 0;
}

// The double nearest (p v + q) / d, ties to even, for 2^-200 <= |v| <= 2^900
// (no product splits beyond the range nor loses a bit below 2^-1022). The
// double-double value is within an ulp; the exact sides of the two halfway
// points beside it move it to the nearest.
double nearest(Affine const& a, double v)
{
    acx::DD const n = acx::ddAddDouble(acx::ddProduct(a.p, v), a.q);
    if (n.hi == 0)
        return 0.0;
    double c = acx::ddDiv(n, acx::DD{a.d, 0.0}).hi;
    for (int step = 0; step < 4; ++step) {
        double const up = std::nextafter(c, INFINITY), down = std::nextafter(c, -INFINITY);
        int const above = sideOf(a, v, c, (up - c) / 2);
        if (above > 0 || (above == 0 && !evenLast(c))) {
            c = up;
            continue;
        }
        int const below = sideOf(a, v, c, (down - c) / 2);
        if (below < 0 || (below == 0 && !evenLast(c))) {
            c = down;
            continue;
        }
        break;
    }
    return c;
}

}  // namespace

double ConvertTemperatureValue(double v, int from, int to)
{
    Affine const* a = nullptr;
    for (Affine const& row : kAffines)
        if (row.from == from && row.to == to)
            a = &row;
    if (!a)
        return v;
    if (!std::isfinite(v))
        return (a->p * v + a->q) / a->d;
    double const m = std::fabs(v);
    // Below 2^-200 the term p v / d moves q / d (17.7 to 459.67, none of them
    // near a halfway point) by far less than a bit.
    if (m < 0x1p-200)
        return a->q / a->d;
    if (m > 0x1p900) {
        Affine const scaled{a->from, a->to, a->p, a->q * 0x1p-256, a->d};
        return nearest(scaled, v * 0x1p-256) * 0x1p256;
    }
    return nearest(*a, v);
}
