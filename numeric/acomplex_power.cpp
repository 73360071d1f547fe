// Whole powers z^n of a complex number, any n, each part within an ulp: on
// the axes and the diagonals the parts are the real power of a modulus
// (exact where that is a double); elsewhere z is squared in double-double,
// first with one bound for the whole power, which settles the rounding of
// nearly every part at once, else with a bound on the error of each part
// step by step, and where that bound is too wide for a part (long
// exponents, a part far below the other) in wider fixed-point words, as wide
// as it takes.
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "numeric/acomplex.h"
#include "numeric/acomplex_exact.h"
#include "numeric/aconst.h"

namespace {

using acx::DD;
using acx::ddAdd;
using acx::ddMul;
using acx::ddNeg;

// One part of a result: m 2^e, with a bound on its error in the same units.
struct Part {
    DD m;
    long long e;
    double err;
};

// A part is settled where its bound lies below 2^-64 of it: it rounds to
// within an ulp, and to the double itself where it is one.
bool settled(Part const& p) { return p.err <= std::fabs(p.m.hi) * 0x1p-64; }

// 2^k for a k of either sign, from its bits where it is a normal double.
double twoTo(long long k)
{
    return k >= -1022 && k <= 1023 ? acx::pow2(static_cast<int>(k)) : acx::scale2(1.0, static_cast<int>(k));
}

double rounded(Part const& p)
{
    if (p.e >= -900 && p.e <= 900) {  // hi times 2^e is exact where it stays normal
        double const r = p.m.hi * twoTo(p.e);
        if (std::fabs(r) >= 0x1p-1022 || p.m.hi == 0.0) return r;
    }
    long long const e = std::max(-4000LL, std::min(4000LL, p.e));
    return acx::scaleRounded(p.m, static_cast<int>(e));
}

// |n| = m 2^k with m below 2^53, k >= 0.
void splitExponent(double n, std::uint64_t& m, int& k)
{
    k = 0;
    double a = std::fabs(n);
    for (; a >= 0x1p53; ++k) a *= 0.5;
    m = static_cast<std::uint64_t>(a);
}

// n modulo 8, from 0 to 7 (n whole).
int mod8(double n)
{
    double r = std::fmod(n, 8.0);
    if (r < 0) r += 8.0;
    return static_cast<int>(r);
}

// i^k times (a, b).
CComplex turned(int k, double a, double b)
{
    switch (k & 3) {  // a zero part stays +0
    case 0: return CComplex(a, b);
    case 1: return CComplex(0.0 - b, a);
    case 2: return CComplex(0.0 - a, 0.0 - b);
    default: return CComplex(b, 0.0 - a);
    }
}

// |x|^n 2^h rounded once: the power of two exactly where |x| is one.
double powerTimesTwo(double ax, double n, double h)
{
    int ex;
    double const f = std::frexp(ax, &ex);
    if (f == 0.5) {  // 2^((ex - 1) n + h)
        double const t = (ex - 1) * n + h;
        return t > 2000 ? HUGE_VAL : (t < -2000 ? 0.0 : acx::scale2(1.0, static_cast<int>(t)));
    }
    double const est = n * std::log2(ax) + h;
    if (est > 1100) return HUGE_VAL;
    if (est < -1200) return 0.0;
    DD t = acx::ddMulDouble(acx::ddLogFull(DD{ax, 0.0}), n);
    t = ddAdd(t, ddAdd(acx::ddProduct(h, kLn2[0]), DD{h * kLn2[1], 0.0}));
    return acx::expOf(t);
}

// z on the diagonal, z = |x| i^j (1 + i): z^n = |x|^n 2^h i^(jn + h) (1 + i)^r
// for n = 2h + r.
CComplex diagonalPower(double x, double y, double n)
{
    int const j = x > 0 ? (y > 0 ? 0 : 3) : (y > 0 ? 1 : 2);
    int const n8 = mod8(n), r = n8 & 1;
    double const h = (n - r) / 2;
    double const m = powerTimesTwo(std::fabs(x), n, h);
    int const k = j * (n8 & 3) + (n8 - r) / 2;
    return turned(k, m, r ? m : 0.0);
}

// z on an axis: a real power of the nonzero part, turned by i^n where it is
// the imaginary one; the zero part keeps the side of the axis.
CComplex axisPower(double x, double y, double n)
{
    bool const even = mod8(n) % 2 == 0;
    if (y == 0.0) {
        double const zero = std::copysign(0.0, y) * (n < 0 ? -1.0 : 1.0) * (x < 0 && even ? -1.0 : 1.0);
        return CComplex(acx::pow(x, n), zero);
    }
    double const m = acx::pow(std::fabs(y), n);
    return turned(mod8(n) % 4, y < 0 && !even ? -m : m, 0.0);
}

// ---------------------------------------------------------------------------
// Squaring in double-double, the parts scaled together by 2^e.

struct Scaled {
    DD re, im;
    double ere, eim;
    long long e;
};

// The errors of a product of two bounded numbers, the new rounding included.
double productError(double a1, double e1, double b1, double f1, double a2, double e2, double b2,
                    double f2, double rounding)
{
    return a1 * f1 + b1 * e1 + e1 * f1 + a2 * f2 + b2 * e2 + e2 * f2 + rounding;
}

// std::ilogb of v, from its bits where v is a normal double.
int binade(double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    int const field = static_cast<int>((bits >> 52) & 0x7ff);
    return field != 0 && field != 0x7ff ? field - 1023 : std::ilogb(v);
}

void normalize(Scaled& c)
{
    int const k = binade(std::max(std::fabs(c.re.hi), std::fabs(c.im.hi)));
    double const s = twoTo(-k);
    c.re = DD{c.re.hi * s, c.re.lo * s};
    c.im = DD{c.im.hi * s, c.im.lo * s};
    c.ere *= s;
    c.eim *= s;
    c.e += k;
}

// a b from the products of its parts, the imaginary part's sum given.
Scaled fromProducts(Scaled const& a, Scaled const& b, DD rr, DD ii, DD ri, DD ir, DD im)
{
    double const ar = std::fabs(a.re.hi), ai = std::fabs(a.im.hi);
    double const br = std::fabs(b.re.hi), bi = std::fabs(b.im.hi);
    // ddMul and ddAdd are within 2^-104 of their operands' size; the
    // smaller part may lose its low half below 2^-1022.
    double const u = 0x1p-100, tiny = 0x1p-1000;
    Scaled c;
    c.re = ddAdd(rr, ddNeg(ii));
    c.im = im;
    c.ere = productError(ar, a.ere, br, b.ere, ai, a.eim, bi, b.eim,
                         u * (std::fabs(rr.hi) + std::fabs(ii.hi)) + tiny);
    c.eim = productError(ar, a.ere, bi, b.eim, ai, a.eim, br, b.ere,
                         u * (std::fabs(ri.hi) + std::fabs(ir.hi)) + tiny);
    c.e = a.e + b.e;
    normalize(c);
    return c;
}

Scaled times(Scaled const& a, Scaled const& b)
{
    DD const ri = ddMul(a.re, b.im), ir = ddMul(a.im, b.re);
    return fromProducts(a, b, ddMul(a.re, b.re), ddMul(a.im, b.im), ri, ir, ddAdd(ri, ir));
}

// times(a, a) with the one cross product: where the product of the parts
// stays far above the subnormals, both orders of it are exact products
// (the same double-double), and their sum is their double.
Scaled squared(Scaled const& a)
{
    DD const ri = ddMul(a.re, a.im);
    if (!(std::fabs(ri.hi) >= 0x1p-900)) return times(a, a);
    DD const twice = {2.0 * ri.hi, 2.0 * ri.lo + 0.0};  // ddAdd(ri, ri), a zero low part +0
    return fromProducts(a, a, ddMul(a.re, a.re), ddMul(a.im, a.im), ri, ri, twice);
}

// b^m for m >= 1 by squaring, with the product and the square given.
template <class T, class Times, class Square>
T binaryPower(T b, std::uint64_t m, Times times, Square square)
{
    T r = b;
    bool first = true;
    for (;;) {
        if (m & 1) {
            r = first ? b : times(r, b);
            first = false;
        }
        m >>= 1;
        if (m == 0) return r;
        b = square(b);
    }
}

// z^m for m >= 1, z scaled to the binade of 1.
Scaled scaledPower(double x, double y, std::uint64_t m)
{
    int const k = binade(std::max(std::fabs(x), std::fabs(y)));
    // The smaller part may fall below the normal range on the way.
    double const s = k > -1000 && k < 1000 ? twoTo(-k) : 0.0;
    Scaled b{DD{s != 0.0 ? x * s : acx::scale2(x, -k), 0.0}, DD{s != 0.0 ? y * s : acx::scale2(y, -k), 0.0},
             0x1p-1000, 0x1p-1000, k};
    return binaryPower(b, m, times, squared);
}

// ---------------------------------------------------------------------------
// Squaring in fixed point: each part a magnitude of w 32-bit words (least
// significant first) and a sign, both scaled by 2^e; the larger part has its
// top bit set. The error bounds are in units of 2^(e + 32w).

struct Wide {
    std::vector<std::uint32_t> re, im;
    bool nre, nim;
    long long e;
    double ere, eim;
};

typedef std::vector<std::uint32_t> Words;

Words product(Words const& a, Words const& b)
{
    Words p(a.size() + b.size() + 1, 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.size(); ++j) {
            std::uint64_t const t = static_cast<std::uint64_t>(a[i]) * b[j] + p[i + j] + carry;
            p[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        p[i + b.size()] = static_cast<std::uint32_t>(carry);
    }
    return p;
}

int compare(Words const& a, Words const& b)
{
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

// sa a + sb b (signs true for negative) into a, its sign into sa; same lengths.
void addSigned(Words& a, bool& sa, Words const& b, bool sb)
{
    if (sa == sb) {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            std::uint64_t const t = static_cast<std::uint64_t>(a[i]) + b[i] + carry;
            a[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        return;
    }
    bool const swap = compare(a, b) < 0;
    Words const& big = swap ? b : a;
    Words const& small = swap ? a : b;
    Words d(a.size());
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::int64_t t = static_cast<std::int64_t>(big[i]) - small[i] - borrow;
        borrow = t < 0;
        d[i] = static_cast<std::uint32_t>(t + (borrow << 32));
    }
    a = d;
    if (swap) sa = sb;
}

int bitLength(Words const& a)
{
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != 0) return static_cast<int>(32 * i) + 32 - __builtin_clz(a[i]);
    return 0;
}

// The words of a from bit s on, w of them.
Words shiftedDown(Words const& a, int s, std::size_t w)
{
    Words r(w, 0);
    int const q = s / 32, b = s % 32;
    for (std::size_t i = 0; i < w; ++i) {
        std::size_t const j = i + q;
        std::uint64_t v = j < a.size() ? a[j] : 0;
        if (j + 1 < a.size()) v |= static_cast<std::uint64_t>(a[j + 1]) << 32;
        r[i] = static_cast<std::uint32_t>(v >> b);
    }
    return r;
}

// The value of the top 64 bits of a as a fraction of 2^(32w).
double fraction(Words const& a)
{
    double f = 0.0;
    for (std::size_t i = a.size(); i-- > 0 && i + 3 >= a.size();) f += std::ldexp(a[i], 32 * static_cast<int>(i) - 32 * static_cast<int>(a.size()));
    return f;
}

Wide wideTimes(Wide const& a, Wide const& b)
{
    std::size_t const w = a.re.size();
    Words rr = product(a.re, b.re), ri = product(a.re, b.im);
    bool sr = a.nre != b.nre, si = a.nre != b.nim;
    addSigned(rr, sr, product(a.im, b.im), !(a.nim != b.nim));
    addSigned(ri, si, product(a.im, b.re), a.nim != b.nre);
    int const t = std::max(bitLength(rr), bitLength(ri));
    int const shift = std::max(0, t - 32 * static_cast<int>(w));
    double const scale = std::ldexp(1.0, 32 * static_cast<int>(w) - shift);  // of the error units
    double const ar = fraction(a.re), ai = fraction(a.im), br = fraction(b.re), bi = fraction(b.im);
    double const u = std::ldexp(1.0, -32 * static_cast<int>(w) + 1);
    Wide c;
    c.ere = (productError(ar, a.ere, br, b.ere, ai, a.eim, bi, b.eim, 0.0)) * scale + u;
    c.eim = (productError(ar, a.ere, bi, b.eim, ai, a.eim, br, b.ere, 0.0)) * scale + u;
    c.re = shiftedDown(rr, shift, w);
    c.im = shiftedDown(ri, shift, w);
    c.nre = sr;
    c.nim = si;
    c.e = a.e + b.e + shift;
    return c;
}

// A double as a fixed-point part of w words, scaled by 2^e (cut below 2^e):
// its 53-bit integer placed at its bit.
Words wordsOf(double v, int e, std::size_t w)
{
    Words r(w, 0);
    if (v == 0.0) return r;
    int ev;
    double const f = std::frexp(std::fabs(v), &ev);
    std::uint64_t mant = static_cast<std::uint64_t>(std::ldexp(f, 53));
    int s = ev - 53 - e;  // the bit of the mantissa's last digit
    if (s < 0) {
        mant = -s >= 64 ? 0 : mant >> -s;
        s = 0;
    }
    int const b = s % 32;
    std::uint32_t const words[3] = {static_cast<std::uint32_t>(mant << b),
                                    static_cast<std::uint32_t>(b ? mant >> (32 - b) : mant >> 32),
                                    static_cast<std::uint32_t>(b ? mant >> (64 - b) : 0)};
    for (int i = 0; i < 3; ++i)
        if (s / 32 + i < static_cast<int>(w)) r[s / 32 + i] = words[i];
    return r;
}

Wide wideOf(double x, double y, std::size_t w)
{
    int const k = std::ilogb(std::max(std::fabs(x), std::fabs(y)));
    int const e = k + 1 - 32 * static_cast<int>(w);
    double const u = std::ldexp(1.0, -32 * static_cast<int>(w));  // the smaller part is cut
    return Wide{wordsOf(x, e, w), wordsOf(y, e, w), x < 0, y < 0, e, u, u};
}

// z^(m 2^k) in w words.
Wide widePower(double x, double y, std::uint64_t m, int k, std::size_t w)
{
    Wide b = wideOf(x, y, w);
    auto const square = [](Wide const& a) { return wideTimes(a, a); };
    for (int i = 0; i < k; ++i) b = square(b);
    return binaryPower(b, m, wideTimes, square);
}

// A fixed-point part (a magnitude scaled by 2^e, its error in units of
// 2^(e + 32w)) as a double-double below 1 with its own scale: its leading
// 106 bits, T = t1 2^64 + t0, as (T >> 53) 2^53 + (T mod 2^53).
Part partOf(Words const& a, bool negative, long long e, double err)
{
    int const n = bitLength(a), w = static_cast<int>(a.size());
    int const used = std::min(n, 106);
    Words const top = shiftedDown(a, n - used, 4);
    std::uint64_t const t1 = (static_cast<std::uint64_t>(top[3]) << 32) | top[2];
    std::uint64_t const t0 = (static_cast<std::uint64_t>(top[1]) << 32) | top[0];
    double const high = std::ldexp(static_cast<double>((t1 << 11) | (t0 >> 53)), 53 - 106);
    double const low = std::ldexp(static_cast<double>(t0 & ((std::uint64_t(1) << 53) - 1)), -106);
    double const sign = negative ? -1.0 : 1.0;
    DD const m = acx::norm(sign * high, sign * low);
    long long const pe = e + (n - used) + 106;
    double const cut = std::ldexp(1.0, -104) * std::fabs(m.hi);  // the bits below the 106
    return Part{m, pe, std::ldexp(err, static_cast<int>(e + 32 * w - pe)) + cut};
}

// ---------------------------------------------------------------------------

// std::ldexp(v, d): the product by 2^d where that is exact (a normal
// result, or v zero).
double timesTwoTo(double v, int d)
{
    if (d >= -1022 && d <= 1023) {
        double const r = v * acx::pow2(d);
        if ((std::fabs(r) >= 0x1p-1022 && std::fabs(r) <= DBL_MAX) || v == 0.0) return r;
    }
    return std::ldexp(v, d);
}

// 1/(a + ib) = (a - ib) / (a^2 + b^2) part by part, each relative error kept.
void inverted(Part& a, Part& b)
{
    long long const ea = a.m.hi != 0.0 ? a.e + binade(a.m.hi) : LLONG_MIN / 2;
    long long const eb = b.m.hi != 0.0 ? b.e + binade(b.m.hi) : LLONG_MIN / 2;
    long long const E = std::max(ea, eb);
    auto down = [E](Part const& p, double& err) {
        int const d = static_cast<int>(std::max(-3000LL, p.e - E));
        err = timesTwoTo(p.err, d);
        return DD{timesTwoTo(p.m.hi, d), timesTwoTo(p.m.lo, d)};
    };
    double fa, fb;
    DD const sa = down(a, fa), sb = down(b, fb);
    DD const m2 = ddAdd(ddMul(sa, sa), ddMul(sb, sb));
    double const rel = (2 * std::fabs(sa.hi) * fa + 2 * std::fabs(sb.hi) * fb + fa * fa + fb * fb) / m2.hi +
                       0x1p-100 + 0x1p-1000;
    for (Part* p : {&a, &b}) {
        DD const q = acx::ddDiv(p->m, m2);
        p->err = (p->err / m2.hi + std::fabs(q.hi) * rel) * (1 + 0x1p-40) + std::fabs(q.hi) * 0x1p-100;
        p->m = q;
        p->e -= 2 * E;
    }
    b.m = ddNeg(b.m);
}

// ---------------------------------------------------------------------------
// The same squaring without the bounds of each step: z scaled to the binade
// of 1 is exact, so each product of powers of at least 1 in modulus is
// within 2^-101 of the product of the moduli; a power of n factors is then
// within (1 + 2^-101)^(n - 1) - 1 < n 2^-100.9 of its modulus, and its
// inverse in double-double within twice that and 2^-98. A part whose
// rounding no value within that bound and 2^-62 of it changes is the one the
// bounded squaring gives (those are within 2^-64 of the part).

struct Power {
    DD re, im;
};

Power powerTimes(Power const& a, Power const& b)
{
    return Power{ddAdd(ddMul(a.re, b.re), ddNeg(ddMul(a.im, b.im))), ddAdd(ddMul(a.re, b.im), ddMul(a.im, b.re))};
}

Power powerSquared(Power const& a)
{
    DD const ri = ddMul(a.re, a.im);
    return Power{ddAdd(ddMul(a.re, a.re), ddNeg(ddMul(a.im, a.im))), DD{2.0 * ri.hi, 2.0 * ri.lo}};
}

// The part hi + lo times 2^e where every value within bound of it rounds
// as hi does and the result is a normal double; false else.
bool certified(DD v, double bound, int e, double& r)
{
    double rounded;
    if (!acx::roundedWithin(v, bound + 0x1p-62 * std::fabs(v.hi), rounded) || rounded != v.hi) return false;
    int const b = binade(v.hi) + e;
    if (!(b >= -1000 && b <= 1000)) return false;
    r = e >= -1022 && e <= 1023 ? v.hi * acx::pow2(e) : acx::scale2(v.hi, e);
    return true;
}

// z^n for n from 4 to 600 and from -600 to -1 where both parts are certain;
// false else (and for a square or cube that cancels, which is seldom).
[[gnu::noinline]] bool certifiedPower(double x, double y, double n, CComplex& r)
{
    double const an = std::fabs(n);
    if (!(an <= 600 && (n >= 4 || n < 0))) return false;
    int const k = binade(std::max(std::fabs(x), std::fabs(y)));
    if (!(k > -1000 && k < 1000)) return false;
    double const s = acx::pow2(-k), xs = x * s, ys = y * s;
    if (!(std::min(std::fabs(xs), std::fabs(ys)) >= 0x1p-1000)) return false;  // exact
    Power p = binaryPower(Power{DD{xs, 0.0}, DD{ys, 0.0}}, static_cast<std::uint64_t>(an), powerTimes, powerSquared);
    double rel = an * 0x1p-100;
    int e = k * static_cast<int>(an);
    if (n < 0) {
        int const j = binade(std::max(std::fabs(p.re.hi), std::fabs(p.im.hi)));
        double const t = acx::pow2(-j);
        DD const re = {p.re.hi * t, p.re.lo * t}, im = {p.im.hi * t, p.im.lo * t};
        DD const m2 = ddAdd(ddMul(re, re), ddMul(im, im));
        p = Power{acx::ddDiv(re, m2), ddNeg(acx::ddDiv(im, m2))};
        rel = 4 * rel + 0x1p-96;
        e = -e - j;
    }
    double const bound = rel * (std::fabs(p.re.hi) + std::fabs(p.im.hi));
    double re, im;
    if (!certified(p.re, bound, e, re) || !certified(p.im, bound, e, im)) return false;
    r = CComplex(re, im);
    return true;
}

// The parts of z^n by squaring in double-double, false where n is too long
// or the bounds too wide.
bool squaredPower(double x, double y, double n, Part& re, Part& im)
{
    if (std::fabs(n) > 0x1p40) return false;
    Scaled const s = scaledPower(x, y, static_cast<std::uint64_t>(std::fabs(n)));
    re = Part{s.re, s.e, s.ere * (1 + 0x1p-40)};
    im = Part{s.im, s.e, s.eim * (1 + 0x1p-40)};
    if (n < 0) inverted(re, im);
    return settled(re) && settled(im);
}

// In fixed point, wider each time, up to 4096 bits.
void widePowerParts(double x, double y, double n, Part& re, Part& im)
{
    std::uint64_t m;
    int k;
    splitExponent(n, m, k);
    std::size_t w = static_cast<std::size_t>((std::ilogb(std::fabs(n)) + 1 + 160) / 32 + 1);
    for (;; w *= 2) {
        Wide const p = widePower(x, y, m, k, w);
        re = partOf(p.re, p.nre, p.e, p.ere);
        im = partOf(p.im, p.nim, p.e, p.eim);
        if (n < 0) inverted(re, im);
        if ((settled(re) && settled(im)) || w >= 128) return;
    }
}

// log2 |z|, closely where |z| is next to 1.
double log2Modulus(double x, double y)
{
    double const m = std::max(std::fabs(x), std::fabs(y));
    if (m >= 0.5 && m <= 2.0) return 0.5 * std::log1p(acx::sumSquares(x, y, -1.0)) / kLn2[0];
    int const k = std::ilogb(m);
    double const xs = acx::scale2(x, -k), ys = acx::scale2(y, -k);
    return k + 0.5 * std::log2(xs * xs + ys * ys);
}

// z^2 = (x^2 - y^2, 2xy): the real part from the exact squares, the
// imaginary part one rounded product; false where the real part cancels
// below 2^-40 of the squares or the squares leave the range.
bool square(double x, double y, CComplex& r)
{
    double const m = std::max(std::fabs(x), std::fabs(y));
    if (!(m >= 0x1p-450 && m <= 0x1p500)) return false;
    DD const re = ddAdd(acx::ddProduct(x, x), ddNeg(acx::ddProduct(y, y)));
    if (!(std::fabs(re.hi) >= m * m * 0x1p-40)) return false;
    r = CComplex(re.hi, 2.0 * (x * y));
    return true;
}

// z^3 = (x (x^2 - 3y^2), y (3x^2 - y^2)) the same way, each factor from
// the exact squares.
bool cube(double x, double y, CComplex& r)
{
    double const m = std::max(std::fabs(x), std::fabs(y));
    if (!(m >= 0x1p-300 && m <= 0x1p300)) return false;
    DD const xx = acx::ddProduct(x, x), yy = acx::ddProduct(y, y);
    DD const a = ddAdd(xx, ddNeg(acx::ddMulDouble(yy, 3.0)));
    DD const b = ddAdd(acx::ddMulDouble(xx, 3.0), ddNeg(yy));
    double const size = (xx.hi + yy.hi) * 0x1p-38;
    if (!(std::fabs(a.hi) >= size && std::fabs(b.hi) >= size)) return false;
    r = CComplex(acx::ddMulDouble(a, x).hi, acx::ddMulDouble(b, y).hi);
    return true;
}

// z^n from the squaring with bounds, in fixed point where those are too
// wide; false where |z^n| lies beyond the largest double.
[[gnu::noinline]] bool boundedPower(double x, double y, double n, CComplex& r)
{
    Part re, im;
    if (!squaredPower(x, y, n, re, im)) {
        // The fixed-point words hold no more than the double range.
        double const l = n * log2Modulus(x, y);
        if (l > 1100) return false;
        if (l < -1200) {
            r = CComplex();
            return true;
        }
        widePowerParts(x, y, n, re, im);
    }
    r = CComplex(rounded(re), rounded(im));
    return true;
}

}  // namespace

namespace acx {

bool wholePower(CComplex const& z, double n, CComplex& r)
{
    double const x = z.real(), y = z.imag();
    if (!std::isfinite(x) || !std::isfinite(y) || z.iszero() || n == 0.0) return false;
    if (x == 0.0 || y == 0.0) {
        r = axisPower(x, y, n);
        return true;
    }
    if (std::fabs(x) == std::fabs(y)) {
        r = diagonalPower(x, y, n);
        return true;
    }
    if ((n == 2.0 && square(x, y, r)) || (n == 3.0 && cube(x, y, r))) return true;
    return certifiedPower(x, y, n, r) || boundedPower(x, y, n, r);
}

}  // namespace acx
