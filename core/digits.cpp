// Decimal digits of a double from its exact value m 2^e: the value and the
// half-gaps to its neighbours as ratios of big integers, scaled by a power
// of ten, one digit at a time (the free-format method for the shortest
// digits, plain long division for the rounded ones).
#include "core/digits.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace {

// A non-negative integer below 2^(32 kWords), little-endian words; the
// largest the digits need is about 2^1140 (a subnormal scaled by 10^324).
class Big {
public:
    static constexpr int kWords = 40;

    explicit Big(std::uint64_t v = 0)
    {
        w[0] = static_cast<std::uint32_t>(v);
        w[1] = static_cast<std::uint32_t>(v >> 32);
        n = w[1] ? 2 : (w[0] ? 1 : 0);
    }

    void mulSmall(std::uint32_t m)
    {
        std::uint64_t carry = 0;
        for (int i = 0; i < n; ++i) {
            std::uint64_t const t = std::uint64_t(w[i]) * m + carry;
            w[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry)
            w[n++] = static_cast<std::uint32_t>(carry);
    }

    void mulPow10(int k)
    {
        for (; k >= 9; k -= 9)
            mulSmall(1000000000u);
        static std::uint32_t const small[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
        if (k > 0)
            mulSmall(small[k]);
    }

    void shiftLeft(int bits)
    {
        if (n == 0 || bits == 0)
            return;
        int const words = bits / 32, rest = bits % 32;
        if (rest) {
            std::uint32_t carry = 0;
            for (int i = 0; i < n; ++i) {
                std::uint32_t const t = w[i];
                w[i] = (t << rest) | carry;
                carry = t >> (32 - rest);
            }
            if (carry)
                w[n++] = carry;
        }
        if (words) {
            for (int i = n - 1; i >= 0; --i)
                w[i + words] = w[i];
            for (int i = 0; i < words; ++i)
                w[i] = 0;
            n += words;
        }
    }

    // this -= q b, where q b <= this.
    void subMul(Big const& b, std::uint32_t q)
    {
        std::uint64_t carry = 0;
        std::int64_t borrow = 0;
        for (int i = 0; i < n; ++i) {
            std::uint64_t prod = carry;
            if (i < b.n)
                prod += std::uint64_t(b.w[i]) * q;
            carry = prod >> 32;
            std::int64_t const t = std::int64_t(w[i]) - std::int64_t(prod & 0xFFFFFFFFu) + borrow;
            w[i] = static_cast<std::uint32_t>(t);
            borrow = t < 0 ? -1 : 0;
        }
        trim();
    }

    // Compares a + b with c.
    friend int compareSum(Big const& a, Big const& b, Big const& c)
    {
        int const m = a.n > b.n ? a.n : b.n;
        if (m + 1 < c.n)
            return -1;
        if (m > c.n)
            return 1;
        // From the low words up: the sum's words and the last difference.
        std::uint64_t carry = 0;
        int result = 0;
        for (int i = 0; i < c.n || i < m; ++i) {
            std::uint64_t const t = std::uint64_t(i < a.n ? a.w[i] : 0) + (i < b.n ? b.w[i] : 0) + carry;
            std::uint32_t const word = static_cast<std::uint32_t>(t);
            carry = t >> 32;
            std::uint32_t const other = i < c.n ? c.w[i] : 0;
            if (word != other)
                result = word < other ? -1 : 1;
        }
        return carry ? 1 : result;
    }

    // Shifts left until the top word of this number holds 28 bits (the
    // quotient digits then come from one division of top words).
    int normalShift() const
    {
        int bits = 0;
        for (std::uint32_t t = w[n - 1]; t; t >>= 1)
            ++bits;
        return (28 - bits + 32) % 32;
    }

    friend int compare(Big const& a, Big const& b)
    {
        if (a.n != b.n)
            return a.n < b.n ? -1 : 1;
        for (int i = a.n - 1; i >= 0; --i)
            if (a.w[i] != b.w[i])
                return a.w[i] < b.w[i] ? -1 : 1;
        return 0;
    }

    // For r < 10 s: the digit r / s, r becomes r mod s.
    friend int divDigit(Big& r, Big const& s)
    {
        if (compare(r, s) < 0)
            return 0;
        int const top = s.n - 1;
        std::uint64_t const rt = r.n > s.n ? (std::uint64_t(r.w[s.n]) << 32) | r.w[top] : r.w[top];
        // Never above r / s; with a normalised s at most one below.
        std::uint64_t q = rt / (std::uint64_t(s.w[top]) + 1);
        if (q > 9)
            q = 9;
        if (q)
            r.subMul(s, static_cast<std::uint32_t>(q));
        while (compare(r, s) >= 0) {
            r.subMul(s, 1);
            ++q;
        }
        return static_cast<int>(q);
    }

private:
    void trim()
    {
        while (n > 0 && w[n - 1] == 0)
            --n;
    }

    std::uint32_t w[kWords + 2];  // only the first n words hold the number
    int n;
};

// x = f 2^e with f an integer (53 bits for a normal double).
struct TBinary {
    std::uint64_t f;
    int e;
    bool lowerGapSmaller;  // a power of two above the smallest normal
};

TBinary binaryOf(double x)
{
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    std::uint64_t const frac = bits & ((std::uint64_t(1) << 52) - 1);
    int const biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0)
        return {frac, -1074, false};
    return {frac | (std::uint64_t(1) << 52), biased - 1075, frac == 0 && biased > 1};
}

int bitLength(std::uint64_t f)
{
    int n = 0;
    for (; f; f >>= 1)
        ++n;
    return n;
}

// floor(log10 2^p), exact for |p| below 1650.
int floorLog10Pow2(int p)
{
    long const t = static_cast<long>(p) * 78913L;
    return static_cast<int>(t >= 0 ? t / 262144L : -((-t + 262143L) / 262144L));
}

// The first guess of point for f 2^e: never above the true one, at most
// two below.
int pointGuess(TBinary const& b) { return floorLog10Pow2(b.e + bitLength(b.f) - 1) + 1; }

// r / s = |x| 10^-point with 0.1 <= r / s < 1.
struct TScaled {
    Big r, s;
    int point;
};

TScaled scaled(double x)
{
    TBinary const b = binaryOf(x);
    TScaled v{Big(b.f), Big(1), pointGuess(b)};
    if (b.e >= 0)
        v.r.shiftLeft(b.e);
    else
        v.s.shiftLeft(-b.e);
    if (v.point >= 0)
        v.s.mulPow10(v.point);
    else
        v.r.mulPow10(-v.point);
    while (compare(v.r, v.s) >= 0) {
        v.s.mulSmall(10);
        ++v.point;
    }
    int const shift = v.s.normalShift();
    v.r.shiftLeft(shift);
    v.s.shiftLeft(shift);
    return v;
}

// Adds one unit in the last place of the digits; 99 becomes 10 with the
// point one further.
void roundUp(TDigits& d)
{
    std::size_t i = d.digits.size();
    while (i > 0 && d.digits[i - 1] == '9')
        d.digits[--i] = '0';
    if (i > 0) {
        ++d.digits[i - 1];
        return;
    }
    d.digits.insert(d.digits.begin(), '1');
    d.digits.pop_back();
    ++d.point;
}

// `count` digits of r / s (the rest rounded, ties to even) into d.
void divideDigits(Big& r, Big const& s, int count, TDigits& d)
{
    d.digits.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        r.mulSmall(10);
        d.digits += static_cast<char>('0' + divDigit(r, s));
    }
    Big twice = r;
    twice.shiftLeft(1);
    int const c = compare(twice, s);
    if (c > 0 || (c == 0 && (d.digits.back() - '0') % 2 == 1))
        roundUp(d);
}

}  // namespace

TDigits shortestDigits(double x)
{
    TBinary const b = binaryOf(x);
    bool const even = b.f % 2 == 0;  // the halfway texts read back to x too
    // In units of 2^e: x = r / s, the half-gaps above and below mp / s, mm / s.
    Big r(b.f << (b.lowerGapSmaller ? 2 : 1)), s(b.lowerGapSmaller ? 4 : 2), mp(b.lowerGapSmaller ? 2 : 1), mm(1);
    if (b.e >= 0) {
        r.shiftLeft(b.e);
        mp.shiftLeft(b.e);
        mm.shiftLeft(b.e);
    } else {
        s.shiftLeft(-b.e);
    }
    TDigits d;
    d.point = pointGuess(b);
    if (d.point >= 0) {
        s.mulPow10(d.point);
    } else {
        r.mulPow10(-d.point);
        mp.mulPow10(-d.point);
        mm.mulPow10(-d.point);
    }
    auto const high = [&] {
        int const c = compareSum(r, mp, s);
        return even ? c >= 0 : c > 0;
    };
    while (high()) {
        s.mulSmall(10);
        ++d.point;
    }
    int const shift = s.normalShift();
    for (Big* n : {&r, &s, &mp, &mm})
        n->shiftLeft(shift);
    for (;;) {
        r.mulSmall(10);
        mp.mulSmall(10);
        mm.mulSmall(10);
        int digit = divDigit(r, s);
        int const c = compare(r, mm);
        bool const low = even ? c <= 0 : c < 0;
        bool const up = high();
        if (!low && !up) {
            d.digits += static_cast<char>('0' + digit);
            continue;
        }
        if (low && up) {
            Big twice = r;
            twice.shiftLeft(1);
            int const t = compare(twice, s);
            if (t > 0 || (t == 0 && digit % 2 == 1))
                ++digit;
        } else if (up) {
            ++digit;
        }
        d.digits += static_cast<char>('0' + digit);
        return d;
    }
}

TDigits roundedDigits(double x, int count)
{
    TScaled v = scaled(x);
    TDigits d;
    d.point = v.point;
    divideDigits(v.r, v.s, count < 1 ? 1 : count, d);
    return d;
}

TDigits fixedDigits(double x, int decimals)
{
    TDigits d;
    if (x == 0 || !std::isfinite(x))
        return d;
    TScaled v = scaled(x);
    int const count = v.point + decimals;
    d.point = v.point;
    if (count > 0) {
        divideDigits(v.r, v.s, count, d);
        return d;
    }
    if (count == 0) {
        // Below one unit of the last decimal: it or nothing, a tie to nothing.
        Big twice = v.r;
        twice.shiftLeft(1);
        if (compare(twice, v.s) > 0) {
            d.digits = "1";
            d.point = 1 - decimals;
        }
    }
    return d;
}

int leadingExponent(double x)
{
    // From 1 to 1E22 the powers of ten are doubles: compare with them.
    static double const powers[] = {1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    double const a = std::fabs(x);
    if (a >= 1 && a < 1e22) {
        int k = 0;
        while (a >= powers[k])
            ++k;
        return k;
    }
    return scaled(x).point - 1;
}

namespace {

std::string nonFinite(double x)
{
    if (std::isnan(x))
        return "nan";
    return x < 0 ? "-inf" : "inf";
}

std::string zeroText(double x) { return std::signbit(x) ? "-0" : "0"; }

}  // namespace

std::string digitsText(TDigits const& d, bool negative, bool exponentForm)
{
    std::string const& g = d.digits;
    int const n = static_cast<int>(g.size());
    std::string t = negative ? "-" : "";
    if (exponentForm) {
        t += g.substr(0, 1);
        if (n > 1)
            t += "." + g.substr(1);
        return t + "E" + std::to_string(d.point - 1);
    }
    if (d.point <= 0)
        return t + "0." + std::string(static_cast<std::size_t>(-d.point), '0') + g;
    if (d.point >= n)
        return t + g + std::string(static_cast<std::size_t>(d.point - n), '0');
    return t + g.substr(0, static_cast<std::size_t>(d.point)) + "." + g.substr(static_cast<std::size_t>(d.point));
}

std::string shortestExponentText(double x)
{
    if (!std::isfinite(x))
        return nonFinite(x);
    if (x == 0)
        return zeroText(x) + "E0";
    return digitsText(shortestDigits(x), std::signbit(x), true);
}

std::string shortestPlainText(double x)
{
    if (!std::isfinite(x))
        return nonFinite(x);
    if (x == 0)
        return zeroText(x);
    return digitsText(shortestDigits(x), std::signbit(x), false);
}

std::string shortestText(double x)
{
    std::string const plain = shortestPlainText(x);
    if (!std::isfinite(x) || x == 0)
        return plain;
    std::string const e = shortestExponentText(x);
    return e.size() < plain.size() ? e : plain;
}
