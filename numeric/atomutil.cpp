// Numeric support: logarithm to a base, decimal rounding, binary and octal
// digit texts, the prime table and test.
#include "numeric/atomutil.h"

#include <cerrno>
#include <cfloat>
#include <string>

double logn(double x, double base)
{
    errno = 0;
    double lx = std::log(x);
    if (errno != 0)
        return lx;
    double lb = std::log(base);
    if (errno != 0)
        return lb;
    if (lb == 0) {
        errno = EDOM;
        return 0;
    }
    return lx / lb;
}

double dround(double x, int d)
{
    double p = 1;
    for (int k = 0; k < d && p <= DBL_MAX; ++k)
        p *= 10;
    double sign = x < 0 ? -1 : 1;
    double y = x * p * sign;
    // From 2^52 on a double has no fraction left to round (and NaN or an
    // infinite scale leave nothing to round either).
    if (!(y < 4503599627370496.0))
        return x;
    double f = std::fmod(y, 1.0);
    y -= f;
    if (f >= 0.5)
        y += 1;
    return y / p * sign;
}

namespace {

XString digitText(int n, unsigned base)
{
    unsigned u = static_cast<unsigned>(n);  // a negative value shows its 32-bit pattern
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + u % base));
        u /= base;
    } while (u != 0);
    return XString(digits.c_str());
}

constexpr std::array<unsigned char, 4097> makePrimesTable()
{
    std::array<unsigned char, 4097> t{};
    for (unsigned long n = 3; n <= kPrimesTableLimit; n += 2)
        t[n / 16] |= static_cast<unsigned char>(1u << ((n / 2) % 8));
    for (unsigned long p = 3; p * p <= kPrimesTableLimit; p += 2)
        if (t[p / 16] & (1u << ((p / 2) % 8)))
            for (unsigned long q = p * p; q <= kPrimesTableLimit; q += 2 * p)
                t[q / 16] &= static_cast<unsigned char>(~(1u << ((q / 2) % 8)));
    return t;
}

}  // namespace

XString bin2str(int n) { return digitText(n, 2); }
XString oct2str(int n) { return digitText(n, 8); }

constexpr std::array<unsigned char, 4097> kPrimesTable = makePrimesTable();

int primes_table_check(unsigned long n)
{
    if (n == 0)
        return static_cast<int>(kPrimesTableLimit);
    if (n == 2)
        return 1;
    if (n <= 1 || n > kPrimesTableLimit || n % 2 == 0)
        return 0;
    return (kPrimesTable[n / 16] >> ((n / 2) % 8)) & 1;
}

bool isprimenumber(int n)
{
    if (n < 2)
        return false;
    unsigned u = static_cast<unsigned>(n);
    if (u <= kPrimesTableLimit)
        return primes_table_check(u) == 1;
    if (u % 2 == 0)
        return false;
    for (unsigned d = 3; d <= u / d; d += 2)
        if (u % d == 0)
            return false;
    return true;
}
