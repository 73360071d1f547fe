// Complex gamma and psi, each part on its own, against reference values
// computed once with mpmath (tests/tools/gamma_grid.py) on a grid that walks
// the band next to the real axis, the neighbourhoods of the poles and of the
// zeros of psi, huge parts and random points, both signs of the imaginary
// part: every part that is a normal double within 4 ulp, however small
// beside the other; gamma beyond the largest double the value 1e308 + 0i.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "numeric/acomplex.h"

namespace {

struct GridCase {
    char const* fn;
    double x, y;
    double re, im;
};

GridCase const kCases[] = {
#include "complex_gamma_grid_table.inc"
};

// Error in ulp of the reference part, or -1 where it is not a normal
// double (below the normal range any result there will do that stays there).
double partUlps(double got, double ref)
{
    if (!(std::fabs(ref) >= DBL_MIN && std::fabs(ref) <= DBL_MAX)) return -1.0;
    if (!std::isfinite(got)) return HUGE_VAL;
    int e;
    std::frexp(ref, &e);
    return std::fabs(got - ref) / std::ldexp(1.0, e - 53);
}

std::string describe(GridCase const& c, CComplex got)
{
    char buf[220];
    std::snprintf(buf, sizeof buf, "%s(%.17g, %.17g) = (%.17g, %.17g), want (%.17g, %.17g)", c.fn,
                  c.x, c.y, got.real(), got.imag(), c.re, c.im);
    return buf;
}

}  // namespace

TEST(ComplexGammaGrid, EachPartWithinFourUlp)
{
    std::map<std::string, double> worst;
    std::map<std::string, std::string> where;
    for (GridCase const& c : kCases) {
        std::string const fn = c.fn;
        CComplex const z(c.x, c.y);
        CComplex const got = fn == "gamma" ? gamma(z, 0) : psi(z);
        std::string const text = describe(c, got);
        if (std::isinf(c.re) || std::isinf(c.im)) {
            EXPECT_EQ(got.real(), 1e308) << text;
            EXPECT_EQ(got.imag(), 0.0) << text;
            continue;
        }
        double const e = std::fmax(partUlps(got.real(), c.re), partUlps(got.imag(), c.im));
        EXPECT_LE(e, 4.0) << text;
        for (double p : {got.real(), got.imag()}) EXPECT_TRUE(std::isfinite(p)) << text;
        if (e > worst[fn] || where[fn].empty()) {
            worst[fn] = e;
            where[fn] = text;
        }
    }
    for (auto const& w : worst)
        std::printf("worst %-5s part %6.3g ulp: %s\n", w.first.c_str(), w.second, where[w.first].c_str());
}
