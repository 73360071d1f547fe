// XString's operations and the number/text conversions.
#include "core/astring.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/decimal.h"
#include "core/digits.h"
#include "core/platform.h"

namespace {

std::size_t lengthOf(char const* s)
{
    return s ? std::strlen(s) : 0;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The text "%.*f" gives for x with n decimals, written from the exact value
// x = m 2^e: x 10^n rounded to the nearest integer, ties to even. Only for 0 <= n <= 9 and 2^-63 <= |x| < 2^63 whose
// scaled value stays below 2^63; false for anything else.
bool exactFixed(double x, int n, std::string& text)
{
    if (n < 0 || n > 9 || !(x != 0) || !std::isfinite(x))
        return false;
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    int const biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0)
        return false;  // subnormal
    std::uint64_t const m = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    int const e = biased - 1075;
    std::uint64_t scale = 1;
    for (int i = 0; i < n; ++i)
        scale *= 10;
    std::uint64_t q;
    if (e >= 0) {
        if (e > 10)
            return false;
        q = m << e;  // an integer below 2^63
        if (q > (std::uint64_t(1) << 63) / scale)
            return false;
        q *= scale;
    } else {
        int const k = -e;
        if (k > 63)
            return false;
        // m * scale as hi * 2^64 + lo, from 32-bit halves of m.
        std::uint64_t const a = (m & 0xFFFFFFFFu) * scale;
        std::uint64_t const b = (m >> 32) * scale;
        std::uint64_t const lo = a + (b << 32);
        std::uint64_t const hi = (b >> 32) + (lo < a ? 1 : 0);
        if ((hi >> k) != 0)
            return false;
        q = (lo >> k) | (k < 64 ? hi << (64 - k) : 0);
        if (q >= (std::uint64_t(1) << 62))
            return false;
        std::uint64_t const rest = lo & ((std::uint64_t(1) << k) - 1);
        std::uint64_t const half = std::uint64_t(1) << (k - 1);
        if (rest > half || (rest == half && (q & 1)))
            ++q;
    }
    char digits[40];
    char* end = digits + sizeof digits;
    char* p = end;
    for (int i = 0; i < n; ++i, q /= 10)
        *--p = static_cast<char>('0' + q % 10);
    if (n > 0)
        *--p = '.';
    do {
        *--p = static_cast<char>('0' + q % 10);
        q /= 10;
    } while (q);
    if (std::signbit(x))
        *--p = '-';
    text.assign(p, end);
    return true;
}

// Fixed-point text with n decimals, correctly rounded (ties to even) from
// the exact value, as the C libraries round, on every build alike (the
// common case in 64-bit integers, the rest from the exact digits). The sign
// shows when x is negative, also when it rounds to zero. Non-finite values
// get the same text everywhere (the sign of a NaN is not shown).
std::string fixedText(double x, int n)
{
    if (std::isnan(x))
        return "nan";
    if (std::isinf(x))
        return x < 0 ? "-inf" : "inf";
    std::string t;
    if (exactFixed(x, n, t))
        return t;
    TDigits const d = fixedDigits(x, n);
    std::string const& g = d.digits;
    int const len = static_cast<int>(g.size());
    t = std::signbit(x) ? "-" : "";
    if (len == 0 || d.point <= 0) {
        t += "0";
    } else {
        t += g.substr(0, static_cast<std::size_t>(std::min(d.point, len)));
        if (d.point > len)
            t.append(static_cast<std::size_t>(d.point - len), '0');
    }
    if (n > 0) {
        std::string frac;
        if (len > 0 && d.point < 0)
            frac.assign(static_cast<std::size_t>(-d.point), '0');
        if (len > 0 && d.point < len)
            frac += g.substr(static_cast<std::size_t>(std::max(d.point, 0)));
        frac.resize(static_cast<std::size_t>(n), '0');
        t += "." + frac;
    }
    return t;
}

// Sign, digits with at most one '.'; an empty text passes.
bool plainDouble(char const* s)
{
    if (*s == '+' || *s == '-')
        ++s;
    bool point = false;
    for (; *s; ++s) {
        if (*s == '.') {
            if (point)
                return false;
            point = true;
        } else if (!isDigit(*s)) {
            return false;
        }
    }
    return true;
}

// Digits with an optional leading '-'; an empty text passes.
bool plainInteger(char const* s)
{
    if (*s == '-')
        ++s;
    for (; *s; ++s)
        if (!isDigit(*s))
            return false;
    return true;
}

// Mantissa and exponent split at the first 'E' or 'e', both non-empty; the
// exponent has a digit after its sign ("5E-" is no number).
bool plainEDouble(char const* s)
{
    std::size_t len = std::strlen(s);
    std::size_t p = std::strcspn(s, "Ee");
    if (p == 0 || p + 1 >= len || !isDigit(s[len - 1]))
        return false;
    std::string mant(s, p);
    return plainDouble(mant.c_str()) && plainInteger(s + p + 1);
}

// Digits after an optional '-', in wrapping 32-bit arithmetic.
int wrapInt(char const* s)
{
    bool neg = *s == '-';
    if (neg)
        ++s;
    unsigned v = 0;
    for (; *s; ++s)
        v = v * 10u + static_cast<unsigned>(*s - '0');
    if (neg)
        v = 0u - v;
    return static_cast<int>(v);
}

// Based literal "#<prefix><digits>" in either case, wrapping at 32 bits.
// Only ASCII capitals can match, so the letters are compared in both cases
// without a capitals copy.
int basedToInt(char const* s, char prefix, unsigned base)
{
    if (!s || !s[0] || !s[1] || !s[2] || s[0] != '#' || (s[1] != prefix && s[1] != prefix - 'A' + 'a'))
        return 0;
    unsigned v = 0;
    for (s += 2; *s; ++s) {
        unsigned d;
        if (isDigit(*s))
            d = static_cast<unsigned>(*s - '0');
        else if (*s >= 'A' && *s <= 'F')
            d = static_cast<unsigned>(*s - 'A') + 10u;
        else if (*s >= 'a' && *s <= 'f')
            d = static_cast<unsigned>(*s - 'a') + 10u;
        else
            return 0;
        if (d >= base)
            return 0;
        v = v * base + d;
    }
    return static_cast<int>(v);
}

}  // namespace

// ---- XString: construction and storage

char* XString::make(std::size_t n)
{
    buf_ = n <= shortLength ? short_ : new char[n + 1];
    return buf_;
}

// The first n characters of s, which may lie in this text's own storage.
void XString::assign(char const* s, std::size_t n)
{
    if (n <= shortLength) {
        std::memmove(short_, s, n);
        short_[n] = '\0';
        drop();
        buf_ = short_;
        return;
    }
    char* b = new char[n + 1];
    std::memcpy(b, s, n);
    b[n] = '\0';
    drop();
    buf_ = b;
}

// a then b into this text, which has no storage yet.
void XString::join(char const* a, std::size_t na, char const* b, std::size_t nb)
{
    char* r = make(na + nb);
    if (na)
        std::memcpy(r, a, na);
    if (nb)
        std::memcpy(r + na, b, nb);
    r[na + nb] = '\0';
}

XString::XString(char const* s) : buf_(nullptr)
{
    if (s)
        join(s, std::strlen(s), nullptr, 0);
}

XString::XString(char c) : buf_(nullptr)
{
    if (c)
        join(&c, 1, nullptr, 0);
}

XString::XString(char const* s, unsigned n) : buf_(nullptr)
{
    if (s)
        join(s, n, nullptr, 0);
}

XString::XString(XString const& other) : buf_(nullptr)
{
    if (other.buf_)
        join(other.buf_, std::strlen(other.buf_), nullptr, 0);
}

XString& XString::EmptyBuffer()
{
    drop();
    buf_ = nullptr;
    return *this;
}

int XString::Length() const
{
    return static_cast<int>(lengthOf(buf_));
}

char XString::operator[](int i) const
{
    if (i < 1 || i > Length())
        return '\0';
    return buf_[i - 1];
}

// ---- searching and cutting

int XString::Pos(XString sub, int start) const
{
    if (!buf_ || !sub.buf_ || start < 1 || start > Length())
        return 0;
    char const* hit = std::strstr(buf_ + start - 1, sub.buf_);
    return hit ? static_cast<int>(hit - buf_) + 1 : 0;
}

XString XString::SubString(int start, int count) const
{
    int len = Length();
    if (start < 1 || start > len || count < 0)
        return XString();
    int avail = len - start + 1;
    int n = count < avail ? count : avail;
    return XString(buf_ + start - 1, static_cast<unsigned>(n));
}

XString XString::Insert(XString const& s, int pos) const
{
    int len = Length();
    if (pos < 1 || pos > len)
        return XString();
    return SubString(1, pos - 1) + s + SubString(pos, len);
}

XString XString::Delete(int pos, int count) const
{
    int len = Length();
    if (pos < 1 || pos > len)
        return XString();
    if (count <= 0)
        return *this;
    XString r = SubString(1, pos - 1);
    if (static_cast<long long>(pos) + count <= len)
        r += SubString(pos + count, len);
    return r;
}

XString XString::UpperCase() const
{
    XString r(*this);
    if (r.buf_)
        platform::upperCase(r.buf_, static_cast<unsigned>(r.Length()));
    return r;
}

XString XString::LowerCase() const
{
    XString r(*this);
    if (r.buf_)
        platform::lowerCase(r.buf_, static_cast<unsigned>(r.Length()));
    return r;
}

XString XString::Trim() const
{
    std::string work(lengthOf(buf_) + 1, '\0');
    strtrim(&work[0], buf_ ? buf_ : "");
    return XString(work.c_str());
}

// ---- number texts

bool XString::IsInteger() const
{
    return buf_ && plainInteger(buf_);
}

bool XString::IsDouble() const
{
    return buf_ && plainDouble(buf_);
}

bool XString::IsEDouble() const
{
    return buf_ && plainEDouble(buf_);
}

int XString::ToInt() const
{
    return IsInteger() ? wrapInt(buf_) : 0;
}

double XString::ToDouble() const
{
    if (IsDouble() || IsEDouble())
        return decimalToDouble(buf_);
    return 0.0;
}

// ---- assignment and concatenation

XString& XString::operator=(XString const& other)
{
    if (this != &other)
        *this = other.buf_;
    return *this;
}

XString& XString::operator=(XString&& other) noexcept
{
    if (this != &other) {
        drop();
        take(other);
    }
    return *this;
}

XString& XString::operator=(char const* s)
{
    if (s) {
        assign(s, std::strlen(s));
    } else {
        drop();
        buf_ = nullptr;
    }
    return *this;
}

XString& XString::operator+=(XString const& other)
{
    return *this += other.buf_;
}

XString& XString::operator+=(char const* s)
{
    std::size_t const na = lengthOf(buf_), nb = lengthOf(s);
    // A short text grows in place (s may be this text, which ends where s is put).
    if (buf_ == short_ && na + nb <= shortLength) {
        if (nb)
            std::memmove(short_ + na, s, nb);
        short_[na + nb] = '\0';
        return *this;
    }
    XString joined;
    joined.join(buf_, na, s, nb);
    return *this = std::move(joined);
}

XString operator+(XString const& a, XString const& b)
{
    XString r;
    r.join(a.buf_, lengthOf(a.buf_), b.buf_, lengthOf(b.buf_));
    return r;
}

XString operator+(XString const& a, char const* b)
{
    XString r;
    r.join(a.buf_, lengthOf(a.buf_), b, lengthOf(b));
    return r;
}

XString operator+(char const* a, XString const& b)
{
    XString r;
    r.join(a, lengthOf(a), b.buf_, lengthOf(b.buf_));
    return r;
}

// ---- comparisons: byte order, no buffer counts as ""

namespace {
int compare(char const* a, char const* b)
{
    return std::strcmp(a ? a : "", b ? b : "");
}
}  // namespace

bool operator==(XString const& a, XString const& b) { return compare(a.c_str(), b.c_str()) == 0; }
bool operator!=(XString const& a, XString const& b) { return compare(a.c_str(), b.c_str()) != 0; }
bool operator<(XString const& a, XString const& b) { return compare(a.c_str(), b.c_str()) < 0; }
bool operator<=(XString const& a, XString const& b) { return compare(a.c_str(), b.c_str()) <= 0; }
bool operator>(XString const& a, XString const& b) { return compare(a.c_str(), b.c_str()) > 0; }
bool operator>=(XString const& a, XString const& b) { return compare(a.c_str(), b.c_str()) >= 0; }
bool operator==(XString const& a, char const* b) { return compare(a.c_str(), b) == 0; }
bool operator!=(XString const& a, char const* b) { return compare(a.c_str(), b) != 0; }
bool operator<(XString const& a, char const* b) { return compare(a.c_str(), b) < 0; }
bool operator<=(XString const& a, char const* b) { return compare(a.c_str(), b) <= 0; }
bool operator>(XString const& a, char const* b) { return compare(a.c_str(), b) > 0; }
bool operator>=(XString const& a, char const* b) { return compare(a.c_str(), b) >= 0; }
bool operator==(char const* a, XString const& b) { return compare(a, b.c_str()) == 0; }
bool operator!=(char const* a, XString const& b) { return compare(a, b.c_str()) != 0; }
bool operator<(char const* a, XString const& b) { return compare(a, b.c_str()) < 0; }
bool operator<=(char const* a, XString const& b) { return compare(a, b.c_str()) <= 0; }
bool operator>(char const* a, XString const& b) { return compare(a, b.c_str()) > 0; }
bool operator>=(char const* a, XString const& b) { return compare(a, b.c_str()) >= 0; }

// ---- free functions on C strings

int strtrim(char* dst, char const* src)
{
    if (!dst || !src)
        return 0;
    int len = static_cast<int>(std::strlen(src));
    int i = 0;
    while (i < len && src[i] == ' ')
        ++i;
    int j = len - 1;
    while (j >= i && src[j] == ' ')
        --j;
    int n = j - i + 1;
    if (n > 0)
        std::memcpy(dst, src + i, static_cast<std::size_t>(n));
    else
        n = 0;
    dst[n] = '\0';
    return n;
}

int strpos(char const* s, char c, int start)
{
    if (!s || start < 0)
        return -1;
    int len = static_cast<int>(std::strlen(s));
    for (int i = start; i < len; ++i)
        if (s[i] == c)
            return i;
    return -1;
}

// ---- number to text

XString IntToStr(int v)
{
    char b[16];
    std::snprintf(b, sizeof b, "%d", v);
    return XString(b);
}

XString FloatToStr(double v)
{
    return XString(fixedText(v, 6).c_str());
}

XString DoubleToStr(double x, int n)
{
    if (n < 0)
        n = 10;
    if (x == 0.0)
        return XString("0.");
    std::string s = fixedText(x, n);
    if (s.find('.') != std::string::npos) {
        std::size_t end = s.find_last_not_of('0');
        s.erase(end + 1);
        if (!s.empty() && s.back() == '.')
            s.pop_back();
    }
    return XString(s.c_str());
}

XString DoubleToStrF(double x, int n)
{
    return DoubleToStr(x, n < 0 ? 6 : n);
}

namespace {

// |x| rounded to `count` significant digits as roundedDigits rounds it, for
// |x| from 0.1 up, where that is rounding to at most 9 decimals, which
// fixedText mostly does in 64-bit integers (the same rounding of the exact
// value at the same place); false for the rest.
bool roundedDigitsFixed(double x, int count, TDigits& d)
{
    double const a = std::fabs(x);
    if (!(a >= 0.1) || a >= 1e15)  // 0.1 as a double lies above a tenth
        return false;
    int const lead = a < 1 ? -1 : leadingExponent(a);
    int const decimals = count - 1 - lead;
    if (decimals < 0 || decimals > 9)
        return false;
    std::string const t = fixedText(a, decimals);  // mostly from exactFixed
    std::string digits;
    for (char c : t)
        if (c != '.' && (c != '0' || !digits.empty()))
            digits += c;
    bool const carried = static_cast<int>(digits.size()) > count;  // 9.96 to 10.0
    digits.resize(static_cast<std::size_t>(count));
    d.digits = digits;
    d.point = lead + 1 + (carried ? 1 : 0);
    return true;
}

}  // namespace

XString DoubleToStrE(double x, int n)
{
    if (n < -1)
        n = 6;
    if (!std::isfinite(x) || x == 0)
        return DoubleToStr(x, n);
    if (n < 0)
        n = 10;
    // The mantissa rounded once from the exact value: always in [1, 10).
    TDigits d;
    if (!roundedDigitsFixed(x, n + 1, d))
        d = roundedDigits(x, n + 1);
    std::string t = x < 0 ? "-" : "";
    t += d.digits[0];
    std::size_t const last = d.digits.find_last_not_of('0');
    if (last > 0)
        t += "." + d.digits.substr(1, last);
    return XString((t + "E" + std::to_string(d.point - 1)).c_str());
}

XString DoubleToStrFixed(double x, int n)
{
    if (n < 0)
        n = 10;
    if (x == 0.0)
        return XString(fixedText(0.0, n).c_str());
    return XString(fixedText(x, n).c_str());
}

// ---- text to number

double StrToDouble(XString s)
{
    return s.ToDouble();
}

int HexStrToInt(XString s) { return basedToInt(s.c_str(), 'H', 16); }
int OctStrToInt(XString s) { return basedToInt(s.c_str(), 'O', 8); }
int BinStrToInt(XString s) { return basedToInt(s.c_str(), 'B', 2); }
int HexStrToInt(char const* s) { return basedToInt(s, 'H', 16); }
int OctStrToInt(char const* s) { return basedToInt(s, 'O', 8); }
int BinStrToInt(char const* s) { return basedToInt(s, 'B', 2); }

bool IsInteger(XString s)
{
    return !s.c_str() || plainInteger(s.c_str());
}

bool IsDouble(XString s)
{
    return s.Length() > 0 && plainDouble(s.c_str());
}

bool IsEDouble(XString s)
{
    return s.Length() > 0 && plainEDouble(s.c_str());
}

int doubleToInt(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= 2147483647.0)
        return INT_MAX;
    if (x <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(x);
}

bool isTrueText(XString const& s)
{
    // Upper case keeps the length: only a four-letter text needs the copy.
    return s.Length() == 4 && s.UpperCase() == "TRUE";
}
