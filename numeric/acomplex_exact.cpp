// Exact sums and products, the reduction of sin and cos arguments by pi/2,
// scaling by powers of 2 and square roots rounded once, and double-double
// square root, logarithm and arc tangent.
#include "numeric/acomplex_exact.h"

#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "numeric/aconst.h"

namespace acx {

namespace {

double const kTwoOverPi = 0x1.45f306dc9c883p-1;
double const kQuarterPi = kPi / 4;
// From here on the reduction works on the bits of 2/pi. Below, x 2/pi rounded
// is within 2^-23 of the exact quotient, so the nearest integer to it leaves
// a remainder within pi/4 (1 + 2^-22).
double const kReduceLarge = 0x1p30;

// 2/pi to 1216 bits after the point, 32 bits a word, the first word first.
std::uint32_t const kTwoOverPiBits[38] = {
    0xa2f9836e, 0x4e441529, 0xfc2757d1, 0xf534ddc0, 0xdb629599, 0x3c439041,
    0xfe5163ab, 0xdebbc561, 0xb7246e3a, 0x424dd2e0, 0x06492eea, 0x09d1921c,
    0xfe1deb1c, 0xb129a73e, 0xe88235f5, 0x2ebb4484, 0xe99c7026, 0xb45f7e41,
    0x3991d639, 0x835339f4, 0x9c845f8b, 0xbdf9283b, 0x1ff897ff, 0xde05980f,
    0xef2f118b, 0x5a0a6d1f, 0x6d367ecf, 0x27cb09b7, 0x4f463f66, 0x9e5fea2d,
    0x7527bac7, 0xebe5f17b, 0x3d0739f7, 0x8a5292ea, 0x6bfb5fb1, 0x1f8d5d08,
    0x56033046, 0xfc7b6bab};

// ln 10 / pi to 1216 bits after the point, the same way (the turns of
// 10^(iy) are y ln 10 / (pi/2) = 2y ln 10 / pi).
std::uint32_t const kLn10OverPiBits[38] = {
    0xbba1aadb, 0x42e5a197, 0x2f89d7e4, 0x9e46c615, 0xd9177f10, 0xcde1568e,
    0x15e7e671, 0xfdb21928, 0xc1b9a4f9, 0x96a1526b, 0x387678d3, 0xfcff9b23,
    0x0f0ab1db, 0x14baffc3, 0x9ab61097, 0x29e9b0ff, 0x4403ab81, 0x48241578,
    0x9e748931, 0x1ea9826b, 0xc2f45d67, 0x3519768b, 0xff2b9a0f, 0x53c330cc,
    0xd3cf26e2, 0xdcccc225, 0x78859f7c, 0xf6c39f9c, 0xaa8ae61e, 0x62eaf4d2,
    0x2926949f, 0xdfab5f54, 0x75beb269, 0x65a9c436, 0x13ea83b0, 0xc869d8e3,
    0xb82c064b, 0x1feec0ce};

// 32 bits of a constant below 1 (its 38 words) from bit i on, bit 0 the
// first after the point; the bits before the point are 0.
std::uint32_t constantWord(std::uint32_t const* bits, int i)
{
    if (i <= -32) return 0;
    if (i < 0) return bits[0] >> -i;
    std::uint32_t w = bits[i / 32] << (i % 32);
    if (i % 32 != 0) w |= bits[i / 32 + 1] >> (32 - i % 32);
    return w;
}

// For a >= kReduceLarge: a * 2/pi = 4n + q + f with q in 0..3 and |f| <= 1/2;
// gives q and f pi/2 as hi + lo. a is m 2^e with a 53-bit integer m; the bits
// of 2/pi worth 4 or more once multiplied by 2^e drop out, and the next 192
// bits (zeros before the point) times m give q and f to within 2^-137, while
// no double comes nearer than 2^-62 to a multiple of pi/2. With the bits of
// another constant c below 1 and twice set, the same of a * 2c (for any a
// whose product reaches the window: above about 2^-20).
void reduceLarge(double a, int& q, double& hi, double& lo, std::uint32_t const* bits = kTwoOverPiBits,
                 bool twice = false)
{
    int ex;
    double f = std::frexp(a, &ex);
    std::uint64_t m = static_cast<std::uint64_t>(std::ldexp(f, 53));
    int off = ex - 55 + (twice ? 1 : 0);  // the bit of the constant worth 2 after the scaling
    std::uint32_t b[6];  // the window, least significant word first
    for (int k = 0; k < 6; ++k) b[5 - k] = constantWord(bits, off + 32 * k);
    // p = m b modulo 2^192.
    std::uint32_t p[6];
    std::uint64_t m0 = m & 0xffffffffu, m1 = m >> 32, carry = 0;
    for (int j = 0; j < 6; ++j) {
        std::uint64_t t = b[j] * m0 + carry;
        p[j] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    carry = 0;
    for (int j = 0; j + 1 < 6; ++j) {
        std::uint64_t t = b[j] * m1 + p[j + 1] + carry;
        p[j + 1] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    q = static_cast<int>(p[5] >> 30);
    p[5] &= 0x3fffffffu;
    bool negative = (p[5] >> 29) != 0;
    if (negative) {  // f - 1: negate the 190 bits of the fraction
        q = (q + 1) & 3;
        std::uint64_t c = 1;
        for (int j = 0; j < 6; ++j) {
            std::uint64_t t = static_cast<std::uint64_t>(static_cast<std::uint32_t>(~p[j])) + c;
            p[j] = static_cast<std::uint32_t>(t);
            c = t >> 32;
        }
        p[5] &= 0x3fffffffu;
    }
    // The fraction is p 2^-190; take its leading 106 bits.
    int top = 5;
    while (top > 0 && p[top] == 0) --top;
    if (p[top] == 0) {
        hi = lo = 0.0;
        return;
    }
    int lz = 0;
    while (!(p[top] & (0x80000000u >> lz))) ++lz;
    std::uint32_t w[4];
    for (int k = 0; k < 4; ++k) {
        int j = top - k;
        std::uint32_t v = j >= 0 ? p[j] << lz : 0;
        if (lz != 0 && j - 1 >= 0) v |= p[j - 1] >> (32 - lz);
        w[k] = v;
    }
    std::uint64_t a1 = (static_cast<std::uint64_t>(w[0]) << 32) | w[1];
    std::uint64_t a2 = (static_cast<std::uint64_t>(w[2]) << 32) | w[3];
    int scale = 32 * (top + 1) - lz - 190;  // the fraction is a1 2^(scale - 64) + ...
    double h = std::ldexp(static_cast<double>(a1 >> 11), scale - 53);
    double l = std::ldexp(static_cast<double>(((a1 & 0x7ffu) << 42) | (a2 >> 22)), scale - 106);
    // Times pi/2.
    double ph, pl;
    twoProd(h, kPio2[0], ph, pl);
    pl += h * kPio2[1] + l * kPio2[0];
    fastTwoSum(ph, pl, hi, lo);
    if (negative) {
        hi = -hi;
        lo = -lo;
    }
}

// sin and cos of hi + lo for |hi| up to a little above pi/4, in double-double.
void kernelSinCos(double hi, double lo, DD& s, DD& c);

void finishSinCos(int q, double hi, double lo, DD& s, DD& c)
{
    DD sr, cr;
    kernelSinCos(hi, lo, sr, cr);
    DD ns = {-sr.hi, -sr.lo}, nc = {-cr.hi, -cr.lo};
    switch (q & 3) {
        case 0: s = sr; c = cr; break;
        case 1: s = cr; c = ns; break;
        case 2: s = ns; c = nc; break;
        default: s = nc; c = sr; break;
    }
}

}  // namespace

double exactSum(double const* t, int n, double* lo)
{
    double e[14];
    int m = 0;
    // Grow a non-overlapping expansion, smallest part first.
    auto grow = [&](double q) {
        int k = 0;
        for (int i = 0; i < m; ++i) {
            double s, h;
            twoSum(q, e[i], s, h);
            q = s;
            if (h != 0.0) e[k++] = h;
        }
        e[k++] = q;
        m = k;
    };
    for (int i = 0; i < n && i < 12; ++i) grow(t[i]);
    double r = 0.0;
    for (int i = 0; i < m; ++i) r += e[i];
    if (lo) {
        grow(-r);
        double l = 0.0;
        for (int i = 0; i < m; ++i) l += e[i];
        *lo = l;
    }
    return r;
}

double sumSquares(double x, double y, double bias)
{
    double t[5];
    twoProd(x, x, t[0], t[1]);
    twoProd(y, y, t[2], t[3]);
    t[4] = bias;
    return exactSum(t, 5, nullptr);
}

namespace {

// x = q pi/2 + hi + lo, |hi + lo| a little above pi/4 at most; small, NaN
// and infinite x as they are.
void reduce(double x, int& q, double& hi, double& lo)
{
    double ax = std::fabs(x);
    q = 0;
    hi = x;
    lo = 0.0;
    if (!std::isfinite(ax) || ax <= kQuarterPi) return;
    if (ax >= kReduceLarge) {
        reduceLarge(ax, q, hi, lo);
        if (x < 0.0) {
            q = -q & 3;
            hi = -hi;
            lo = -lo;
        }
        return;
    }
    double k = std::nearbyint(x * kTwoOverPi);
    double t[9];
    t[0] = x;
    for (int i = 0; i < 4; ++i) {
        twoProd(k, kPio2[i], t[1 + 2 * i], t[2 + 2 * i]);
        t[1 + 2 * i] = -t[1 + 2 * i];
        t[2 + 2 * i] = -t[2 + 2 * i];
    }
    hi = exactSum(t, 9, &lo);
    q = static_cast<int>(std::fmod(k, 4.0) + 4.0) & 3;
}

}  // namespace

void sinCosParts(double x, DD& s, DD& c)
{
    if (!std::isfinite(x) || x == 0.0) {  // NaN for NaN and infinities; sin(-0) is -0
        s = DD{x == 0.0 ? x : x - x, 0.0};
        c = DD{x == 0.0 ? 1.0 : x - x, 0.0};
        return;
    }
    int q;
    double hi, lo;
    reduce(x, q, hi, lo);
    finishSinCos(q, hi, lo, s, c);
}

void sinCos(double x, double& s, double& c)
{
    DD sd, cd;
    sinCosParts(x, sd, cd);
    s = sd.hi;
    c = cd.hi;
}

double sin(double x)
{
    double s, c;
    sinCos(x, s, c);
    return s;
}

double cos(double x)
{
    double s, c;
    sinCos(x, s, c);
    return c;
}

// sin / cos of the reduced argument in double-double, rounded once; in odd
// quadrants -cos / sin.
double tan(double x)
{
    if (!std::isfinite(x) || x == 0.0) return x == 0.0 ? x : x - x;
    int q;
    double hi, lo;
    reduce(x, q, hi, lo);
    DD s, c;
    kernelSinCos(hi, lo, s, c);
    return (q & 1) ? -ddDiv(c, s).hi : ddDiv(s, c).hi;
}

// y ln 10 below pi/4 as it is (ln 10 to three doubles), else reduced from
// the bits of ln 10 / pi.
void sinCosTenTurns(double y, double& s, double& c)
{
    if (!std::isfinite(y) || y == 0.0) {
        sinCos(y, s, c);
        return;
    }
    int q = 0;
    double hi, lo;
    if (std::fabs(y) < 0.3) {
        double const ln10[3] = {2.302585092994046, -2.1707562233822494e-16, -9.984262454465777e-33};
        DD const t = ddAdd(ddProduct(y, ln10[0]), DD{y * ln10[1] + y * ln10[2], 0.0});
        hi = t.hi;
        lo = t.lo;
    } else {
        reduceLarge(std::fabs(y), q, hi, lo, kLn10OverPiBits, true);
        if (y < 0.0) {
            q = -q & 3;
            hi = -hi;
            lo = -lo;
        }
    }
    DD sd, cd;
    finishSinCos(q, hi, lo, sd, cd);
    s = sd.hi;
    c = cd.hi;
}

// ---------------------------------------------------------------------------
// Double-double arithmetic.

namespace {

// atan(j/8) for j = 0..8 as hi and lo.
double const kAtanEighths[9][2] = {
    {0.0, 0.0},
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},
    {kPio2[0] / 2, kPio2[1] / 2}};

}  // namespace

bool ddSplits(double a) { return std::isfinite(kSplitter * a); }

double scale2(double a, int n)
{
    if (n == 0) return a;
    for (; n > 1000; n -= 1000) a *= 0x1p1000;
    for (; n < -1000; n += 1000) a *= 0x1p-1000;
    return a * std::ldexp(1.0, n);
}

// With SSE2 the processor's square root, which IEEE 754 rounds once (a C
// runtime's sqrt may not: MinGW's does not always). Elsewhere the runtime's
// result is checked exactly against the midpoints on either side, with the
// argument scaled to [1, 4).
double sqrt(double x)
{
    if (!(x > 0.0 && x < HUGE_VAL)) return std::sqrt(x);
#if defined(__SSE2__)
    return _mm_cvtsd_f64(_mm_sqrt_sd(_mm_setzero_pd(), _mm_set_sd(x)));
#else
    int k = std::ilogb(x) >> 1;  // floor
    double xs = scale2(x, -2 * k);
    double r = std::sqrt(xs);
    double up = std::nextafter(r, HUGE_VAL), down = std::nextafter(r, 0.0);
    DD p = ddProduct(r, r);
    double hu = 0.5 * (up - r), hd = 0.5 * (r - down);
    double above[5] = {p.hi, p.lo, 2.0 * r * hu, hu * hu, -xs};   // (r + hu)^2 - xs
    double below[5] = {p.hi, p.lo, -2.0 * r * hd, hd * hd, -xs};  // (r - hd)^2 - xs
    if (exactSum(above, 5, nullptr) < 0.0)
        r = up;
    else if (exactSum(below, 5, nullptr) > 0.0)
        r = down;
    return scale2(r, k);
#endif
}

// One Newton step on the rounded root, a scaled to [1, 4) on the way.
DD ddSqrt(DD a)
{
    if (!(a.hi > 0.0)) return DD{0.0, 0.0};
    int k = std::ilogb(a.hi) >> 1;  // floor
    a = DD{scale2(a.hi, -2 * k), scale2(a.lo, -2 * k)};
    double r = acx::sqrt(a.hi);
    DD e = ddAdd(a, ddNeg(ddProduct(r, r)));
    DD q = ddAdd(DD{r, 0.0}, DD{e.hi / (2.0 * r), 0.0});
    return DD{scale2(q.hi, k), scale2(q.lo, k)};
}

namespace {

// 1/3, 1/5, ... 1/19 rounded to double-doubles.
DD const kOddInverses[9] = {{0x1.5555555555555p-2, 0x1.5555555555555p-56},
                            {0x1.999999999999ap-3, -0x1.999999999999ap-57},
                            {0x1.2492492492492p-3, 0x1.2492492492492p-57},
                            {0x1.c71c71c71c71cp-4, 0x1.c71c71c71c71cp-58},
                            {0x1.745d1745d1746p-4, -0x1.745d1745d1746p-59},
                            {0x1.3b13b13b13b14p-4, -0x1.3b13b13b13b14p-58},
                            {0x1.1111111111111p-4, 0x1.1111111111111p-60},
                            {0x1.e1e1e1e1e1e1ep-5, 0x1.e1e1e1e1e1e1ep-61},
                            {0x1.af286bca1af28p-5, 0x1.af286bca1af28p-59}};

// a = m 2^k, m in [0.7, 1.42), and u = (m - 1) / (m + 1).
DD logReduce(DD a, int& k)
{
    double f = std::frexp(a.hi, &k);
    if (f < 0.7071067811865476) {
        f *= 2.0;
        --k;
    }
    double ml = std::ldexp(a.lo, -k);
    DD num = ddAdd(DD{f - 1.0, 0.0}, DD{ml, 0.0});
    DD den = ddAdd(ddAdd(DD{f, 0.0}, DD{1.0, 0.0}), DD{ml, 0.0});
    return ddDiv(num, den);
}

// k ln 2 + r.
DD logFinish(int k, DD r)
{
    DD kl = ddProduct(k, kLn2[0]);
    kl.lo += k * kLn2[1];
    return ddAdd(r, kl);
}

// log a = k ln 2 + 2 atanh u, the series of atanh u / u in double-double
// through u^(2 split) and in double from there to u^(2 top).
DD logSeries(DD a, int split, int top)
{
    int k;
    DD u = logReduce(a, k);
    DD v = ddMul(u, u);
    double p = 1.0 / (2 * top + 1);
    for (int j = top - 1; j > split; --j) p = p * v.hi + 1.0 / (2 * j + 1);
    DD q = {p, 0.0};
    for (int j = split; j >= 1; --j) q = ddAdd(ddMul(q, v), kOddInverses[j - 1]);
    DD r = ddAdd(DD{2.0 * u.hi, 2.0 * u.lo}, ddMul(DD{2.0 * u.hi, 2.0 * u.lo}, ddMul(v, q)));
    return logFinish(k, r);
}

}  // namespace

// In double-double up to u^9, beyond (below 4e-10) in double.
DD ddLog(DD a) { return logSeries(a, 4, 12); }

// To about 2^-104 relative: in double-double up to u^19, beyond (below
// 1e-16) in double, up to u^41.
DD ddLogFull(DD a) { return logSeries(a, 9, 20); }

// ddLog with the series past 2u in double: that part is below 4e-3 and
// within about 2^-60 of its value.
DD ddLogShort(DD a)
{
    int k;
    DD u = logReduce(a, k);
    double v = u.hi * u.hi;
    double p = 1.0 / 25.0;
    for (int j = 11; j >= 1; --j) p = p * v + 1.0 / (2 * j + 1);
    return logFinish(k, ddAddDouble(DD{2.0 * u.hi, 2.0 * u.lo}, 2.0 * u.hi * (v * p)));
}

namespace {

DD const kPio2DD = {kPio2[0], kPio2[1]};
DD const kPiDD = {2 * kPio2[0], 2 * kPio2[1]};

// atan(j/8) + atan(q) for |q| <= 1/16, the series past q in double.
DD atanPastEighth(int j, DD q)
{
    static double const c[9] = {-1.0 / 3, 1.0 / 5, -1.0 / 7, 1.0 / 9, -1.0 / 11,
                                1.0 / 13, -1.0 / 15, 1.0 / 17, -1.0 / 19};
    double w = q.hi * q.hi;
    double const p = poly9(c, w);
    DD r = ddAdd(DD{kAtanEighths[j][0], kAtanEighths[j][1]}, q);
    return ddAdd(r, DD{q.hi * w * p, 0.0});
}

// atan(j/8) + atan(q) for |q| <= 1/16, the series to q^7 in double-double.
DD atanPastEighthFull(int j, DD q)
{
    static double const c[6] = {1.0 / 9, -1.0 / 11, 1.0 / 13, -1.0 / 15, 1.0 / 17, -1.0 / 19};
    static double const head[3][2] = {{-1.0 / 3, -1.850371707708594e-17},
                                      {1.0 / 5, -1.1102230246251566e-17},
                                      {-1.0 / 7, -7.93016446160826e-18}};
    DD const w = ddMul(q, q);
    double p = c[5];
    for (int k = 4; k >= 0; --k) p = p * w.hi + c[k];
    DD s = {p, 0.0};
    for (int k = 2; k >= 0; --k) s = ddAdd(ddMul(s, w), DD{head[k][0], head[k][1]});
    DD const r = ddAdd(q, ddMul(ddMul(s, w), q));
    return ddAdd(DD{kAtanEighths[j][0], kAtanEighths[j][1]}, r);
}

// atan t = atan(j/8) + atan((t - j/8) / (1 + t j/8)) for |t| <= 1 (beyond,
// pi/2 - atan(1/t)); the second argument is below 1/16.
DD atanReduced(DD t, bool full)
{
    bool negative = t.hi < 0.0;
    if (negative) t = DD{-t.hi, -t.lo};
    bool inverted = t.hi > 1.0;
    if (inverted) t = ddDiv(DD{1.0, 0.0}, t);
    if (std::isnan(t.hi)) return DD{t.hi, t.hi};  // NaN (also 1/inf): no table index
    int j = static_cast<int>(std::nearbyint(8.0 * t.hi));
    double c = j / 8.0;
    DD num = ddAdd(t, DD{-c, 0.0});
    DD den = ddAdd(DD{1.0, 0.0}, ddMul(t, DD{c, 0.0}));
    DD const q = ddDiv(num, den);
    DD r = full ? atanPastEighthFull(j, q) : atanPastEighth(j, q);
    if (inverted) r = ddAdd(kPio2DD, DD{-r.hi, -r.lo});
    return negative ? DD{-r.hi, -r.lo} : r;
}

}  // namespace

DD ddAtan(DD t) { return atanReduced(t, false); }

DD ddAtanFull(DD t) { return atanReduced(t, true); }

// With s and b the smaller and the bigger of y and |x|, and c = j/8 next to
// s/b: atan(s/b) = atan(c) + atan((s - c b) / (b + c s)), one quotient.
DD ddAtan2(DD y, DD x)
{
    bool const left = x.hi < 0.0;
    if (left) x = ddNeg(x);
    bool const swapped = y.hi > x.hi;
    DD const s = swapped ? x : y, b = swapped ? y : x;
    int const j = static_cast<int>(8.0 * (s.hi / b.hi) + 0.5);
    double const c = j / 8.0;
    DD const num = ddAdd(s, ddNeg(ddMulDouble(b, c)));
    DD const den = ddAdd(b, ddMulDouble(s, c));
    DD r = atanPastEighth(j, ddDiv(num, den));
    if (swapped) r = ddAdd(kPio2DD, ddNeg(r));
    if (left) r = ddAdd(kPiDD, ddNeg(r));
    return r;
}

namespace {

// Taylor coefficients 1 / (2k + 1)! for k = 2..11, 1 / (2k)! for k = 2..12
// and 1 / n! for n = 3..17; 1/6 as hi and lo.
double const kOddTail[10] = {0.008333333333333333, 0.0001984126984126984, 2.7557319223985893e-06,
                             2.505210838544172e-08, 1.6059043836821613e-10, 7.647163731819816e-13,
                             2.8114572543455206e-15, 8.22063524662433e-18, 1.9572941063391263e-20,
                             3.868170170630684e-23};
double const kEvenTail[11] = {0.041666666666666664, 0.001388888888888889, 2.48015873015873e-05,
                              2.755731922398589e-07, 2.08767569878681e-09, 1.1470745597729725e-11,
                              4.779477332387385e-14, 1.5619206968586225e-16, 4.110317623312165e-19,
                              8.896791392450574e-22, 1.6117375710961184e-24};
double const kExpTail[15] = {0.16666666666666666, 0.041666666666666664, 0.008333333333333333,
                             0.001388888888888889, 0.0001984126984126984, 2.48015873015873e-05,
                             2.7557319223985893e-06, 2.755731922398589e-07, 2.505210838544172e-08,
                             2.08767569878681e-09, 1.6059043836821613e-10, 1.1470745597729725e-11,
                             7.647163731819816e-13, 4.779477332387385e-14, 2.8114572543455206e-15};
DD const kSixth = {0x1.5555555555555p-3, 0x1.5555555555555p-57};

// With z = r^2 and sg = -1 (sin, cos) or +1 (sinh, cosh), w = sg z:
// odd r = r + sg r^3 (1/6 + w S(w)), even r = 1 + sg z (1/2 + w C(w)); the
// leading terms in double-double, S and C (below 0.01 and 0.05 times w) in
// double. Only + and * on doubles, so the digits are the same on every C
// runtime. For |r| up to pi/4 (trigonometric) or 1 (hyperbolic).
void kernel(double hi, double lo, double sg, DD& odd, DD& even)
{
    DD r = {hi, lo};
    DD r2 = ddMul(r, r);
    double w = sg * r2.hi;
    double ps = kOddTail[9];
    for (int k = 8; k >= 0; --k) ps = ps * w + kOddTail[k];
    double pc = kEvenTail[10];
    for (int k = 9; k >= 0; --k) pc = pc * w + kEvenTail[k];
    DD t = ddMul(ddMul(r2, r), ddAdd(kSixth, DD{w * ps, 0.0}));
    odd = ddAdd(r, DD{sg * t.hi, sg * t.lo});
    DD u = ddMul(r2, ddAdd(DD{0.5, 0.0}, DD{w * pc, 0.0}));
    even = ddAdd(DD{1.0, 0.0}, DD{sg * u.hi, sg * u.lo});
}

void kernelSinCos(double hi, double lo, DD& s, DD& c) { kernel(hi, lo, -1.0, s, c); }

// e^x = (1 + m) 2^n for |x| <= 745.2: x = n ln 2 + r, |r| <= 0.35, and
// m = e^r - 1 = r + r^2 (1/2 + r (1/6 + r P(r))) with P in double; m is
// returned apart from r + r^2 q, so that e^r - 1 keeps its digits too.
void expReduced(double x, int& n, DD& r, DD& r2q)
{
    // The nearest integer to x / ln 2 (|x| is below 2^51): the sum with
    // 1.5 2^52 rounds it away.
    double k = (x * 0x1.71547652b82fep0 + 0x1.8p52) - 0x1.8p52;
    // x - k hi is exact (x lies within a factor of two of k hi, or k is 0).
    double kh, ke;
    twoProd(-k, kLn2[0], kh, ke);
    twoSum(x + kh, ke, r.hi, r.lo);
    twoSum(r.hi, r.lo - k * kLn2[1], r.hi, r.lo);
    double p = kExpTail[14];
    for (int j = 13; j >= 1; --j) p = p * r.hi + kExpTail[j];
    DD q = ddAdd(DD{0.5, 0.0}, ddMul(r, ddAdd(kSixth, DD{r.hi * p, 0.0})));
    r2q = ddMul(ddMul(r, r), q);
    n = static_cast<int>(k);
}

// e^x / 2^n in double-double.
DD expMantissa(double x, int& n)
{
    DD r, r2q;
    expReduced(x, n, r, r2q);
    return ddAdd(ddAdd(DD{1.0, 0.0}, r), r2q);
}

// e^x for |x| <= 709.7 in double-double.
DD expDD(double x)
{
    int n;
    DD e = expMantissa(x, n);
    return DD{std::ldexp(e.hi, n), std::ldexp(e.lo, n)};
}

}  // namespace

double scaleRounded(DD m, int n)
{
    double a = scale2(m.hi, n);
    if (std::fabs(a) >= 0x1p-1022 || m.lo == 0.0) return a;  // exact, or rounded once
    // A subnormal result: what the rounding left of hi, and lo, against half
    // a unit of the result's last place (in the scale of m).
    double const rest = (m.hi - scale2(a, -n)) + m.lo;
    double const half = scale2(0.5, -1074 - n);
    if (rest > half) return std::nextafter(a, HUGE_VAL);
    if (rest < -half) return std::nextafter(a, -HUGE_VAL);
    return a;
}

double expOf(DD t)
{
    if (!(t.hi >= -745.2)) return t.hi < 0.0 ? 0.0 : t.hi;  // 0, or NaN
    if (t.hi > 709.79) return HUGE_VAL;
    int n;
    DD e = expMantissa(t.hi, n);
    return scaleRounded(ddAdd(e, DD{e.hi * t.lo, 0.0}), n);
}

DD expScaled(DD t, int& n)
{
    DD const e = expMantissa(t.hi, n);
    return ddAdd(e, DD{e.hi * t.lo, 0.0});
}

DD expm1Parts(double x)
{
    int n;
    DD r, r2q;
    expReduced(x, n, r, r2q);
    DD const m = ddAdd(r, r2q);
    if (n == 0) return m;
    // (1 + m) 2^n - 1, |x| > 0.34: no digits cancel.
    DD const e = ddAddDouble(m, 1.0);
    return ddAddDouble(DD{std::ldexp(e.hi, n), std::ldexp(e.lo, n)}, -1.0);
}

double exp(double x)
{
    if (x >= -708.0 && x <= 709.0) return expDD(x).hi;  // a normal result
    return expOf(DD{x, 0.0});
}

// x^y = e^(y log x) with y log x in double-double.
double pow(double x, double y)
{
    if (!(std::isfinite(x) && std::isfinite(y)) || x == 0.0 || y == 0.0 || x == 1.0)
        return std::pow(x, y);
    double sign = 1.0;
    if (x < 0.0) {
        if (y != std::trunc(y))
            return std::pow(x, y);
        if (std::fmod(y, 2.0) != 0.0)
            sign = -1.0;
        x = -x;
        if (x == 1.0)  // log 1 times a huge y would split y beyond the range
            return sign;
    }
    DD l = ddLog(DD{x, 0.0});
    if (!(std::fabs(l.hi * y) <= 746.0))  // beyond the double range
        return std::pow(sign * x, y);
    return sign * expOf(ddMul(l, DD{y, 0.0}));
}

double root(double x, double n)
{
    if (!(std::isfinite(x) && std::isfinite(n)) || x <= 0.0 || x == 1.0)
        return pow(x, 1.0 / n);
    DD l = ddLog(DD{x, 0.0});
    // A huge n does not split for the division (its root is 1 to the last bit).
    if (!(std::fabs(l.hi / n) <= 746.0) || !ddSplits(n))
        return std::pow(x, 1.0 / n);
    return expOf(ddDiv(l, DD{n, 0.0}));
}

void sinhCoshParts(double x, DD& sh, DD& ch)
{
    double ax = std::fabs(x);
    if (!(ax <= 709.0)) {  // e^|x| / 2, rounded once
        double const h = std::isfinite(x) ? expOf(ddAdd(DD{ax, 0.0}, DD{-kLn2[0], -kLn2[1]})) : ax;
        sh = DD{std::copysign(h, x), 0.0};
        ch = DD{h, 0.0};
        return;
    }
    if (ax <= 1.0) {
        if (x == 0.0) {  // sinh(-0) is -0
            sh = DD{x, 0.0};
            ch = DD{1.0, 0.0};
            return;
        }
        kernel(x, 0.0, 1.0, sh, ch);
        return;
    }
    DD e = expDD(ax);
    double half = std::copysign(0.5, x);
    if (ax > 40.0) {  // e^-|x| is below 2^-115 of e^|x|
        sh = DD{half * e.hi, half * e.lo};
        ch = DD{0.5 * e.hi, 0.5 * e.lo};
        return;
    }
    DD ei = ddDiv(DD{1.0, 0.0}, e);
    DD c = ddAdd(e, ei), s = ddAdd(e, DD{-ei.hi, -ei.lo});
    sh = DD{half * s.hi, half * s.lo};
    ch = DD{0.5 * c.hi, 0.5 * c.lo};
}

void sinhCosh(double x, double& sh, double& ch)
{
    DD s, c;
    sinhCoshParts(x, s, c);
    sh = s.hi;
    ch = c.hi;
}

void sinCosPartsDD(DD x, DD& s, DD& c)
{
    if (!std::isfinite(x.hi) || x.hi == 0.0) {
        sinCosParts(x.hi, s, c);
        return;
    }
    int q;
    double hi, lo;
    reduce(x.hi, q, hi, lo);
    double h, l;
    twoSum(hi, lo + x.lo, h, l);
    finishSinCos(q, h, l, s, c);
}

void sinCosDD(DD x, double& s, double& c)
{
    double s0, c0;
    sinCos(x.hi, s0, c0);
    s = s0 + x.lo * c0;
    c = c0 - x.lo * s0;
}

}  // namespace acx
