// Complex gamma, its logarithm and psi far out and next to the ends of the
// double range, against reference values computed once with mpmath
// (tests/tools/complex_ref.py --far).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "numeric/acomplex.h"

namespace {

struct FarCase {
    char const* fn;
    double x, y;
    double re, im;
};

FarCase const kCases[] = {
#include "complex_far_table.inc"
};

// Relative bound on the error of the finite parts, taken together.
double const kBound = 1e-14;

CComplex apply(std::string const& fn, CComplex z)
{
    if (fn == "gamma") return gamma(z, 0);
    if (fn == "lngamma") return gamma(z, 1);
    return psi(z);
}

// Error of the finite reference parts relative to their modulus; an infinite
// reference part must come back as that infinity. Left of the imaginary axis
// only the real part of the logarithm is compared: there the reflection picks
// its own branch of the imaginary part.
double error(FarCase const& c, CComplex got)
{
    bool both = !(std::string(c.fn) == "lngamma" && c.x < 0.0);
    double dr = 0.0, di = 0.0, mr = 0.0, mi = 0.0;
    if (std::isinf(c.re)) {
        if (got.real() != c.re) return HUGE_VAL;
    } else {
        dr = got.real() - c.re;
        mr = c.re;
    }
    if (both && std::isinf(c.im)) {
        if (got.imag() != c.im) return HUGE_VAL;
    } else if (both) {
        di = got.imag() - c.im;
        mi = c.im;
    }
    double d = std::hypot(dr, di), m = std::hypot(mr, mi);
    if (std::isnan(d)) return HUGE_VAL;
    return m == 0.0 ? d : d / m;
}

}  // namespace

TEST(ComplexFarOut, TableMatches)
{
    for (FarCase const& c : kCases) {
        CComplex got = apply(c.fn, CComplex(c.x, c.y));
        char buf[200];
        std::snprintf(buf, sizeof buf, "%s(%.17g, %.17g) = (%.17g, %.17g), want (%.17g, %.17g)",
                      c.fn, c.x, c.y, got.real(), got.imag(), c.re, c.im);
        std::string fn = c.fn;
        if (fn == "gamma" && (std::isinf(c.re) || std::isinf(c.im))) {
            // Beyond the largest double: the overflow value.
            EXPECT_EQ(got.real(), 1e308) << buf;
            EXPECT_EQ(got.imag(), 0.0) << buf;
        } else if (fn == "gamma" && c.re == 0.0 && c.im == 0.0) {
            // Below the smallest double: zero, of either sign.
            EXPECT_EQ(got.real(), 0.0) << buf;
            EXPECT_EQ(got.imag(), 0.0) << buf;
        } else {
            EXPECT_LE(error(c, got), kBound) << buf;
        }
    }
}
