// Reading the definitions of the conversion factors into double-doubles.
#include "numeric/ameasure_definition.h"

#include <cmath>

namespace measure {
namespace {

constexpr acx::DD kPi = {3.141592653589793, 1.2246467991473532e-16};
constexpr int kMaxDigits = 18;
constexpr int kMaxPower = 44;

// 10^n for 0 <= n <= 44, exactly: 5^n is the product of two powers of five
// below 5^23, each a double, so their product is exact in two doubles.
acx::DD powerOfTen(int n)
{
    double a = 1, b = 1;
    for (int i = 0; i < n; ++i) (i % 2 ? b : a) *= 5;
    acx::DD const five = acx::ddProduct(a, b);
    return acx::DD{std::ldexp(five.hi, n), std::ldexp(five.lo, n)};
}

// A whole number of at most 18 digits in two doubles, exactly.
acx::DD wholeNumber(long long m)
{
    double const hi = static_cast<double>(m >> 24) * 0x1p24;
    return acx::norm(hi, static_cast<double>(m & 0xffffff));
}

// One number of the text, from s; s moves past it. NaN where none reads.
acx::DD number(char const*& s)
{
    if (s[0] == 'p' && s[1] == 'i') {
        s += 2;
        return kPi;
    }
    long long m = 0;
    int digits = 0, power = 0;
    bool point = false;
    for (; (*s >= '0' && *s <= '9') || (*s == '.' && !point); ++s) {
        if (*s == '.') {
            point = true;
            continue;
        }
        m = m * 10 + (*s - '0');
        power -= point;
        if (++digits > kMaxDigits) return acx::DD{NAN, 0};
    }
    if (digits == 0) return acx::DD{NAN, 0};
    if (*s == 'e') {
        int sign = 1, e = 0;
        ++s;
        if (*s == '-' || *s == '+') sign = *s++ == '-' ? -1 : 1;
        for (; *s >= '0' && *s <= '9' && e <= kMaxPower; ++s) e = e * 10 + (*s - '0');
        power += sign * e;
    }
    if (power < -kMaxPower || power > kMaxPower) return acx::DD{NAN, 0};
    acx::DD const whole = wholeNumber(m);
    return power >= 0 ? acx::ddMul(whole, powerOfTen(power)) : acx::ddDiv(whole, powerOfTen(-power));
}

}  // namespace

acx::DD definitionValue(char const* text)
{
    acx::DD v = number(text);
    while (*text == '*' || *text == '/') {
        char const op = *text++;
        acx::DD const next = number(text);
        v = op == '*' ? acx::ddMul(v, next) : acx::ddDiv(v, next);
    }
    if (*text != '\0') return acx::DD{NAN, 0};
    return v;
}

}  // namespace measure
