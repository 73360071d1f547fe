// Decimal text to the nearest double. A text of at most 19 significant
// digits and a power of ten within 27 is one product or quotient of 64-bit
// integers, or of two doubles where both are exact and the build computes in
// doubles (IEEE rounds the exact result once); any other becomes an exact
// fraction of big integers, whose quotient scaled by a power of two gives the
// 53-bit significand and the bits below it. Each rounds the exact value once,
// so all give the same bits.
#include "core/decimal.h"

#include "core/decimal_paths.h"

#include <cfloat>
#include <cstdint>
#include <cstring>

namespace {

// More digits never change the rounding: a point halfway between two doubles
// has at most 767 significant digits, so the digits after these only tell
// whether the value lies above the truncated one.
constexpr int kMaxDigits = 800;
// An exponent beyond this is as good as infinite; it keeps the sums exact.
constexpr long long kMaxExponent = 100000000;
// Below 10^-324 (under half the smallest double) a value reads as 0, from
// 10^309 (above the largest) as infinity.
constexpr long long kZeroMagnitude = -324;
constexpr long long kInfMagnitude = 310;

// Unsigned integer in 32-bit words, lowest first. The largest held is the
// denominator 10^1125 (801 digits and the smallest magnitude) times 2^55,
// under 3800 bits.
struct Big {
    static constexpr int kWords = 128;
    std::uint32_t w[kWords];
    int n = 0;  // words in use; the top one is not 0

    explicit Big(std::uint32_t v = 0)
    {
        if (v) w[n++] = v;
    }
};

void mulAdd(Big& a, std::uint32_t m, std::uint32_t add)
{
    std::uint64_t carry = add;
    for (int i = 0; i < a.n; ++i) {
        std::uint64_t const t = static_cast<std::uint64_t>(a.w[i]) * m + carry;
        a.w[i] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    if (carry && a.n < Big::kWords) a.w[a.n++] = static_cast<std::uint32_t>(carry);
}

void mulPow10(Big& a, long long k)
{
    for (; k >= 9; k -= 9) mulAdd(a, 1000000000u, 0);
    std::uint32_t m = 1;
    for (; k > 0; --k) m *= 10;
    mulAdd(a, m, 0);
}

void shiftLeft(Big& a, long long bits)
{
    if (a.n == 0 || bits <= 0) return;
    int const words = static_cast<int>(bits / 32), s = static_cast<int>(bits % 32);
    int const top = a.n + words + 1 > Big::kWords ? Big::kWords : a.n + words + 1;
    for (int i = top - 1; i >= 0; --i) {
        int const src = i - words;
        std::uint32_t hi = src >= 0 && src < a.n ? a.w[src] : 0;
        std::uint32_t lo = src - 1 >= 0 && src - 1 < a.n ? a.w[src - 1] : 0;
        a.w[i] = s ? (hi << s) | (lo >> (32 - s)) : hi;
    }
    a.n = top;
    while (a.n > 0 && a.w[a.n - 1] == 0) --a.n;
}

void shiftRightOne(Big& a)
{
    for (int i = 0; i < a.n; ++i) a.w[i] = (a.w[i] >> 1) | (i + 1 < a.n ? a.w[i + 1] << 31 : 0);
    while (a.n > 0 && a.w[a.n - 1] == 0) --a.n;
}

int compare(Big const& a, Big const& b)
{
    if (a.n != b.n) return a.n < b.n ? -1 : 1;
    for (int i = a.n - 1; i >= 0; --i)
        if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
    return 0;
}

// a -= b, for a >= b.
void subtract(Big& a, Big const& b)
{
    std::int64_t borrow = 0;
    for (int i = 0; i < a.n; ++i) {
        std::int64_t t = static_cast<std::int64_t>(a.w[i]) - (i < b.n ? b.w[i] : 0) - borrow;
        borrow = t < 0;
        a.w[i] = static_cast<std::uint32_t>(t + (borrow << 32));
    }
    while (a.n > 0 && a.w[a.n - 1] == 0) --a.n;
}

long long bitLength(Big const& a)
{
    if (a.n == 0) return 0;
    long long bits = 32LL * (a.n - 1);
    for (std::uint32_t top = a.w[a.n - 1]; top; top >>= 1) ++bits;
    return bits;
}

// The quotient of a / b, known to be below 2^55; a keeps the remainder.
std::uint64_t divide(Big& a, Big b)
{
    shiftLeft(b, 54);
    std::uint64_t q = 0;
    for (int i = 54; i >= 0; --i) {
        if (compare(a, b) >= 0) {
            subtract(a, b);
            q |= std::uint64_t(1) << i;
        }
        shiftRightOne(b);
    }
    return q;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

double fromBits(std::uint64_t bits)
{
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

std::uint64_t const kSignBit = std::uint64_t(1) << 63;
std::uint64_t const kInfBits = std::uint64_t(0x7FF) << 52;

// The significant digits (no leading zeros) and the power of ten of their last one.
struct Decimal {
    unsigned char digits[kMaxDigits + 1];
    int count = 0;
    long long exponent = 0;
    bool negative = false;
};

// The power of ten an 'E' or 'e' at p gives, with an optional sign and the
// digits after it; 0 without one.
long long exponentPart(char const* p, char const* e)
{
    if (p == e || (*p != 'E' && *p != 'e')) return 0;
    ++p;
    bool negative = false;
    if (p != e && (*p == '-' || *p == '+')) negative = *p++ == '-';
    long long n = 0;
    for (; p != e && isDigit(*p); ++p)
        if (n < kMaxExponent) n = n * 10 + (*p - '0');
    return negative ? -n : n;
}

// Reads an optional sign, then digits with at most one '.', handing each
// digit and whether the point came before it to take, up to the first other
// character or a digit take refuses. Returns where it stopped; seen tells
// whether a digit came.
template <typename Take>
char const* readDigits(char const* p, char const* e, bool& negative, bool& seen, Take take)
{
    if (p != e && (*p == '-' || *p == '+')) negative = *p++ == '-';
    bool point = false;
    for (; p != e; ++p) {
        if (*p == '.' && !point) {
            point = true;
            continue;
        }
        if (!isDigit(*p) || !take(*p, point)) break;
        seen = true;
    }
    return p;
}

void readText(char const* p, char const* e, Decimal& d)
{
    bool seen = false, dropped = false;
    p = readDigits(p, e, d.negative, seen, [&](char c, bool point) {
        if (d.count == 0 && c == '0') {
            d.exponent -= point;
        } else if (d.count < kMaxDigits) {
            d.digits[d.count++] = static_cast<unsigned char>(c - '0');
            d.exponent -= point;
        } else {
            dropped = dropped || c != '0';
            d.exponent += !point;
        }
        return true;
    });
    if (dropped) {  // a last digit 1 stands for the nonzero ones dropped
        d.digits[d.count++] = 1;
        --d.exponent;
    }
    if (seen) d.exponent += exponentPart(p, e);
}

// The bits of the nonzero value digits times 10^exponent, without sign.
std::uint64_t magnitudeBits(Decimal const& d)
{
    long long const magnitude = d.count + d.exponent;  // value < 10^magnitude
    if (magnitude <= kZeroMagnitude) return 0;
    if (magnitude >= kInfMagnitude) return kInfBits;
    Big num, den(1);
    for (int i = 0; i < d.count; i += 9) {
        std::uint32_t chunk = 0, scale = 1;
        for (int j = i; j < d.count && j < i + 9; ++j) {
            chunk = chunk * 10 + d.digits[j];
            scale *= 10;
        }
        mulAdd(num, scale, chunk);
    }
    mulPow10(d.exponent >= 0 ? num : den, d.exponent >= 0 ? d.exponent : -d.exponent);
    // value = q * 2^shift + rest, with q of 54 or 55 bits.
    long long const shift = bitLength(num) - bitLength(den) - 54;
    shiftLeft(num, -shift);
    shiftLeft(den, shift);
    std::uint64_t q = divide(num, den);
    bool const rest = num.n != 0;
    int drop = q >> 54 ? 2 : 1;
    long long exponent = shift + drop;  // of the significand's last bit
    // Below the normal range fewer bits are kept.
    if (exponent < -1074) {
        long long const more = -1074 - exponent;
        if (more > 56) return 0;
        drop += static_cast<int>(more);
        exponent = -1074;
    }
    std::uint64_t const half = std::uint64_t(1) << (drop - 1);
    std::uint64_t const low = q & ((half << 1) - 1);
    q >>= drop;
    if (low > half || (low == half && (rest || (q & 1)))) ++q;
    if (q >> 53) {
        q >>= 1;
        ++exponent;
    }
    if (exponent > 971) return kInfBits;
    if (q >> 52)  // normal: the leading bit is implied
        return (static_cast<std::uint64_t>(exponent + 1075) << 52) | (q & ((std::uint64_t(1) << 52) - 1));
    return q;  // below the normal range, where the exponent is -1074
}

// ---- the short path: integers of 64 and 128 bits

constexpr int kShortDigits = 19;  // below 10^19 < 2^64
constexpr int kShortPower = 27;   // 5^27 < 2^63

struct U128 {
    std::uint64_t hi, lo;
};

U128 product(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t const m = 0xFFFFFFFFu;
    std::uint64_t const a0 = a & m, a1 = a >> 32, b0 = b & m, b1 = b >> 32;
    std::uint64_t const p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    std::uint64_t const mid = (p00 >> 32) + (p01 & m) + (p10 & m);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (mid << 32) | (p00 & m)};
}

// v /= d for 0 < d < 2^32, in words of 32 bits from the top; true when a
// remainder is left.
bool divideBy(U128& v, std::uint32_t d)
{
    std::uint64_t const m = 0xFFFFFFFFu;
    std::uint64_t r = 0;
    std::uint64_t words[4] = {v.hi >> 32, v.hi & m, v.lo >> 32, v.lo & m};
    for (std::uint64_t& w : words) {
        std::uint64_t const cur = (r << 32) | w;
        w = cur / d;
        r = cur % d;
    }
    v = {(words[0] << 32) | words[1], (words[2] << 32) | words[3]};
    return r != 0;
}

int leadingZeros(std::uint64_t x) { return __builtin_clzll(x); }  // x nonzero

// The bits of v * 2^e2, v nonzero, inexact (below its last bit) where more
// is set, for a value well inside the normal range.
std::uint64_t roundedBits(U128 v, int e2, bool more)
{
    int const s = v.hi ? leadingZeros(v.hi) : 64 + leadingZeros(v.lo);
    if (s >= 64) {
        v = {v.lo << (s - 64), 0};
    } else if (s > 0) {
        v = {(v.hi << s) | (v.lo >> (64 - s)), v.lo << s};
    }
    // The top bit is bit 127: 53 bits kept, 75 below them.
    std::uint64_t q = v.hi >> 11;
    std::uint64_t const low = v.hi & 0x7FF, half = 0x400;
    int exponent = e2 - s + 75;  // of the significand's last bit
    if (low > half || (low == half && (v.lo || more || (q & 1)))) ++q;
    if (q >> 53) {
        q >>= 1;
        ++exponent;
    }
    return (static_cast<std::uint64_t>(exponent + 1075) << 52) | (q & ((std::uint64_t(1) << 52) - 1));
}

constexpr std::uint64_t kExactWhole = std::uint64_t(1) << 53;
constexpr int kExactTens = 22;  // 10^22 = 2^22 5^22, with 5^22 < 2^53

struct Powers {
    std::uint64_t five[kShortPower + 1];
    double ten[kExactTens + 1];
    constexpr Powers() : five(), ten()
    {
        five[0] = 1;
        for (int i = 1; i <= kShortPower; ++i) five[i] = five[i - 1] * 5;
        ten[0] = 1;
        for (int i = 1; i <= kExactTens; ++i) ten[i] = ten[i - 1] * 10;
    }
};
constexpr Powers kPowers;

// A text of the short path: its significand without the zeros at its end,
// which count in the power of ten of its last digit.
struct Short {
    std::uint64_t w = 0;
    long long power = 0;
    bool negative = false;
};

// The text as readText reads it, where it has at most 19 significant digits
// and a power of ten within 27; false for any other.
bool readShort(char const* p, char const* e, Short& t)
{
    if (p != e && (*p == '-' || *p == '+')) t.negative = *p++ == '-';
    // In locals, which the text's characters cannot alias.
    std::uint64_t w = 0;
    int count = 0;        // digits in w
    long long zeros = 0;  // zeros read after w's digits, not yet in it
    long long power = 0;
    bool point = false, seen = false;
    for (; p != e; ++p) {
        unsigned const digit = static_cast<unsigned char>(*p) - unsigned('0');
        if (digit > 9) {
            if (*p != '.' || point) break;
            point = true;
            continue;
        }
        seen = true;
        power -= point;
        if (digit == 0) {
            zeros += count > 0;
            continue;
        }
        if (count + zeros >= kShortDigits) return false;
        for (; zeros > 0; --zeros, ++count) w *= 10;
        w = w * 10 + digit;
        ++count;
    }
    power += zeros;
    if (seen) power += exponentPart(p, e);
    t.w = w;
    t.power = power;
    return w == 0 || (power <= kShortPower && power >= -kShortPower);
}

// The bits of the value without sign.
std::uint64_t shortBits(Short const& t)
{
    if (t.w == 0) return 0;
    int const k = static_cast<int>(t.power);
#if FLT_EVAL_METHOD == 0
    // Where w and 10^|k| are doubles exactly, one product or quotient of
    // doubles is the exact value rounded once, as the integers give it.
    if (t.w <= kExactWhole && k <= kExactTens && k >= -kExactTens) {
        double const w = static_cast<double>(t.w);
        double const x = k >= 0 ? w * kPowers.ten[k] : w / kPowers.ten[-k];
        std::uint64_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        return bits;
    }
#endif
    if (k >= 0)  // w 5^k 2^k, exact
        return roundedBits(product(t.w, kPowers.five[k]), k, false);
    // w 2^(64+s) / 5^-k 2^-k, with w's top bit at bit 127: the quotient
    // keeps more than 64 bits. 5^13 is the largest power below 2^32.
    int const s = leadingZeros(t.w);
    U128 v = {t.w << s, 0};
    bool more = false;
    for (int left = -k; left > 0; left -= 13) more = divideBy(v, static_cast<std::uint32_t>(kPowers.five[left < 13 ? left : 13])) || more;
    return roundedBits(v, k - 64 - s, more);
}

// A text of at most 15 characters, digits with at most one '.' and nothing
// else, as most typed numbers are: its digits are a whole number below 2^53,
// a double exactly, and a point divides it by an exact power of ten, the one
// rounding shortBits gives. False for any other text, x unchanged.
bool readPlain(char const* p, char const* e, double& x)
{
    if (e - p > 15) return false;
    std::uint64_t w = 0;
    char const* point = nullptr;
    for (; p != e; ++p) {
        unsigned const digit = static_cast<unsigned char>(*p) - unsigned('0');
        if (digit <= 9)
            w = w * 10 + digit;
        else if (*p == '.' && !point)
            point = p;
        else
            return false;
    }
    int const after = point ? static_cast<int>(e - point) - 1 : 0;  // digits after the point
    if (after <= 0) {
        x = static_cast<double>(w);
        return true;
    }
#if FLT_EVAL_METHOD == 0
    x = static_cast<double>(w) / kPowers.ten[after];
    return true;
#else
    return false;
#endif
}

double withSign(bool negative, std::uint64_t bits) { return fromBits(bits | (negative ? kSignBit : 0)); }

double longPath(char const* b, char const* e)
{
    Decimal d;
    readText(b, e, d);
    return withSign(d.negative, d.count ? magnitudeBits(d) : 0);
}

// The texts beyond the plain path, apart: the plain one saves no registers.
__attribute__((noinline)) double notPlain(char const* b, char const* e)
{
    Short t;
    return readShort(b, e, t) ? withSign(t.negative, shortBits(t)) : longPath(b, e);
}

}  // namespace

double decimalToDouble(char const* b, char const* e)
{
    double x;
    return readPlain(b, e, x) ? x : notPlain(b, e);
}

bool decimalShortPath(char const* b, char const* e, double& x)
{
    Short t;
    if (!readShort(b, e, t)) return false;
    x = withSign(t.negative, shortBits(t));
    return true;
}

bool decimalPlainPath(char const* b, char const* e, double& x) { return readPlain(b, e, x); }

double decimalLongPath(char const* b, char const* e) { return longPath(b, e); }

double decimalToDouble(char const* s) { return s ? decimalToDouble(s, s + std::strlen(s)) : 0.0; }
