// Complex functions against reference values computed once with mpmath
// (tests/tools/complex_ref.py); cut points take the side the
// definitions choose, and the functions that reduce a part by pi/2 are
// also tried with that part in every binade, and the inverse functions at
// the edges of the double range and next to their poles and branch points.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "numeric/acomplex.h"

namespace {

struct RefCase {
    char const* fn;
    double x, y, u, v;
    double re, im;
};

RefCase const kCases[] = {
#include "complex_ref_table.inc"
};

// The functions that reduce a part by pi/2, that part in every binade.
RefCase const kBinadeCases[] = {
#include "complex_binade_table.inc"
};

// The inverse functions at huge, tiny and subnormal parts, a hair off their
// poles and branch points and on their cuts.
RefCase const kEdgeCases[] = {
#include "complex_edge_table.inc"
};

CComplex apply(std::string const& fn, CComplex z, CComplex w)
{
    typedef CComplex (*F)(CComplex const&);
    static std::map<std::string, F> const table = {
        {"exp", exp},     {"log", log},     {"log10", log10}, {"sqrt", sqrt},
        {"sin", sin},     {"cos", cos},     {"tan", tan},     {"sec", sec},
        {"csc", csc},     {"cot", cot},     {"sinh", sinh},   {"cosh", cosh},
        {"tanh", tanh},   {"sech", sech},   {"csch", csch},   {"coth", coth},
        {"asin", asin},   {"acos", acos},   {"atan", atan},   {"asec", asec},
        {"acsc", acsc},   {"acot", acot},   {"asinh", asinh}, {"acosh", acosh},
        {"atanh", atanh}, {"asech", asech}, {"acsch", acsch}, {"acoth", acoth},
        {"inv", inv},     {"psi", psi}};
    if (fn == "pow" || fn == "powi" || fn == "powf") return pow(z, w);
    if (fn == "gamma") return gamma(z, 0);
    auto it = table.find(fn);
    return it == table.end() ? CComplex(NAN, NAN) : it->second(z);
}

// Error of one part in units of the last place of the reference part. A zero
// reference part is compared against the spacing at the number's modulus;
// below the normal range the spacing is that of the subnormals.
double ulpError(double got, double ref, double modulus)
{
    if (std::isnan(got)) return HUGE_VAL;
    double scale = ref != 0.0 ? std::fabs(ref) : modulus;
    int e;
    std::frexp(scale, &e);
    double ulp = scale < DBL_MIN ? std::ldexp(1.0, -1074) : std::ldexp(1.0, e - 53);
    return std::fabs(got - ref) / ulp;
}

std::string family(std::string const& fn)
{
    static std::map<std::string, std::string> const f = {
        {"exp", "exp/log"},        {"log", "exp/log"},        {"log10", "exp/log"},
        {"sqrt", "sqrt/pow"},      {"pow", "sqrt/pow"},       {"sin", "trig"},
        {"cos", "trig"},           {"tan", "trig"},           {"sec", "trig"},
        {"csc", "trig"},           {"cot", "trig"},           {"sinh", "hyperbolic"},
        {"cosh", "hyperbolic"},    {"tanh", "hyperbolic"},    {"sech", "hyperbolic"},
        {"csch", "hyperbolic"},    {"coth", "hyperbolic"},    {"asin", "inverse trig"},
        {"acos", "inverse trig"},  {"atan", "inverse trig"},  {"asec", "inverse trig"},
        {"acsc", "inverse trig"},  {"acot", "inverse trig"},  {"asinh", "inverse hyp"},
        {"acosh", "inverse hyp"},  {"atanh", "inverse hyp"},  {"asech", "inverse hyp"},
        {"acsch", "inverse hyp"},  {"acoth", "inverse hyp"},  {"gamma", "gamma/psi"},
        {"psi", "gamma/psi"},      {"inv", "reciprocal"},     {"powi", "whole powers"},
        {"powf", "fractional powers"}};
    auto it = f.find(fn);
    return it == f.end() ? fn : it->second;
}

// Powers compute an angle w arg z, and gamma and digamma sum a series; their
// parts are not separately accurate, so they are measured against the modulus.
bool normwise(std::string const& fn) { return fn == "pow" || fn == "gamma" || fn == "psi"; }

// Bounds in ulp per part (of the modulus for the first power rows; whole and
// fractional powers within an ulp in each part). Gamma and digamma are held to a relative bound of 1e-14
// instead, 90 units of 2^-53.
double bound(std::string const& fam)
{
    if (fam == "gamma/psi") return 1e-14 * std::ldexp(1.0, 53);
    if (fam == "whole powers" || fam == "fractional powers") return 1.0;
    return fam == "sqrt/pow" ? 8.0 : 4.0;
}

// The case and the result, for the failure messages.
std::string describe(RefCase const& c, CComplex got)
{
    char buf[200];
    std::snprintf(buf, sizeof buf, "%s(%.17g, %.17g) = (%.17g, %.17g), want (%.17g, %.17g)",
                  c.fn, c.x, c.y, got.real(), got.imag(), c.re, c.im);
    return buf;
}

}  // namespace

TEST(ComplexReference, TableMatchesWithinBounds)
{
    std::map<std::string, double> worst;
    std::map<std::string, std::string> where;
    for (RefCase const& c : kCases) {
        CComplex got = apply(c.fn, CComplex(c.x, c.y), CComplex(c.u, c.v));
        double mod = std::hypot(c.re, c.im);
        std::string fam = family(c.fn);
        double err;
        if (normwise(c.fn)) {
            err = std::hypot(got.real() - c.re, got.imag() - c.im) / mod * std::ldexp(1.0, 53);
            if (std::isnan(err)) err = HUGE_VAL;
        } else {
            err = std::max(ulpError(got.real(), c.re, mod), ulpError(got.imag(), c.im, mod));
        }
        std::string buf = describe(c, got);
        EXPECT_LE(err, bound(fam)) << buf;
        if (err > worst[fam] || where[fam].empty()) {
            worst[fam] = err;
            where[fam] = buf;
        }
    }
    for (auto const& w : worst)
        std::printf("worst %-12s %10.3g ulp (%.3g relative): %s\n", w.first.c_str(), w.second,
                    w.second * std::ldexp(1.0, -53), where[w.first].c_str());
}

// Every part within 2 ulp, wherever the reduced part lies.
TEST(ComplexReference, ReducedPartsInEveryBinade)
{
    std::map<std::string, double> worst;
    for (RefCase const& c : kBinadeCases) {
        CComplex got = apply(c.fn, CComplex(c.x, c.y), CComplex(c.u, c.v));
        double mod = std::hypot(c.re, c.im);
        double err = std::max(ulpError(got.real(), c.re, mod), ulpError(got.imag(), c.im, mod));
        EXPECT_LE(err, 2.0) << describe(c, got);
        worst[c.fn] = std::max(worst[c.fn], err);
    }
    for (auto const& w : worst)
        std::printf("worst %-5s over the binades %8.3g ulp\n", w.first.c_str(), w.second);
}

// Every part within 4 ulp, and finite, out to the ends of the double range.
TEST(ComplexReference, InverseFunctionsAtTheEdges)
{
    std::map<std::string, double> worst;
    std::map<std::string, std::string> where;
    for (RefCase const& c : kEdgeCases) {
        CComplex got = apply(c.fn, CComplex(c.x, c.y), CComplex(c.u, c.v));
        double mod = std::hypot(c.re, c.im);
        double err = std::max(ulpError(got.real(), c.re, mod), ulpError(got.imag(), c.im, mod));
        std::string buf = describe(c, got);
        EXPECT_LE(err, 4.0) << buf;
        if (err > worst[c.fn] || where[c.fn].empty()) {
            worst[c.fn] = err;
            where[c.fn] = buf;
        }
    }
    for (auto const& w : worst)
        std::printf("worst %-5s at the edges %8.3g ulp: %s\n", w.first.c_str(), w.second,
                    where[w.first].c_str());
}
