// The function library against high-precision reference values
// (atomfunc_ref.h, made by tests/tools/atomfunc_ref.py with mpmath).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "engine/atomfunc.h"
#include "tests/engine/atomfunc_ref.h"
#include "tests/engine/support/atomfunc_samples.h"

using afsample::noteError;
using afsample::partUlps;
using afsample::relErr;

namespace {

// Bounds: one unit in the last place of each part for the real elementary
// functions, relative errors for the rest (the complex formulas lose a few
// digits to cancellation between their terms).
double const realUlps = 1.0;
double const realTol = 3e-15;
double const complexTol = 1e-14;
double const gammaTol = 1e-14;
double const financeTol = 1e-13;

double ulpErr(atom const& got, double re, double im = 0.0)
{
    if (got.type() != aDouble && got.type() != aComplex)
        return INFINITY;
    CComplex z = static_cast<CComplex>(got);
    double m = std::hypot(re, im);
    return std::max(partUlps(z.real(), re, m), partUlps(z.imag(), im, m));
}

// The worst error in ulp per function, printed at the end.
std::map<std::string, double>& worstUlps()
{
    static std::map<std::string, double> w;
    return w;
}

void noteUlps(char const* name, double err)
{
    double& w = worstUlps()[name];
    w = std::max(w, err);
}

char const* family(char const* name)
{
    static char const* const groups[][7] = {
        {"trigonometric", "sin", "cos", "tan", "cot", "sec", "csc"},
        {"inverse trigonometric", "asin", "acos", "atan", "acot", "asec", "acsc"},
        {"hyperbolic", "sinh", "cosh", "tanh", "coth", "sech", "csch"},
        {"inverse hyperbolic", "asinh", "acosh", "atanh", "acoth", "asech", "acsch"},
        {"exp and logarithms", "exp", "log", "log10", "expm", "lnp1", ""},
        {"sqrt, angle units", "sqrt", "deg2rad", "rad2deg", "", "", ""},
        {"gamma, psi, factorial", "gamma", "psi", "factorial", "", "", ""},
    };
    for (auto const& g : groups)
        for (int i = 1; i < 7; ++i)
            if (std::strcmp(g[i], name) == 0)
                return g[0];
    return "other";
}

// The rows within tol relative, or within ulps when ulps is above 0.
template <size_t N>
void checkReal(RealRef const (&rows)[N], double tol, double ulps = 0)
{
    for (RealRef const& r : rows) {
        atom x(r.x, aifDec);
        atom y = r.fn(x);
        EXPECT_EQ(y.type(), aDouble) << r.name << "(" << r.x << ")";
        double err = relErr(y, r.expect);
        noteError(family(r.name), false, err);
        if (ulps > 0) {
            double u = ulpErr(y, r.expect);
            noteUlps(r.name, u);
            EXPECT_LE(u, ulps) << r.name << "(" << r.x << ") = " << y.getstring(17);
        } else {
            EXPECT_LE(err, tol) << r.name << "(" << r.x << ") = " << y.getstring(17);
        }
    }
}

template <size_t N>
void checkComplex(ComplexRef const (&rows)[N], double tol)
{
    for (ComplexRef const& r : rows) {
        atom x(CComplex(r.xr, r.xi), aifDec);
        atom y = r.fn(x);
        EXPECT_EQ(y.type(), aComplex) << r.name << "(" << r.xr << ", " << r.xi << ")";
        double err = relErr(y, r.re, r.im);
        noteError(family(r.name), true, err);
        EXPECT_LE(err, tol) << r.name << "(" << r.xr << ", " << r.xi << ") = " << y.getstring(17);
    }
}

TEST(AtomFuncRef, RealArgumentsInTheRealDomainGiveReals) { checkReal(kRealRefs, 0, realUlps); }

TEST(AtomFuncRef, RealArgumentsBeyondTheRealDomainGiveComplexValues)
{
    for (RealToComplexRef const& r : kRealToComplexRefs) {
        atom x(r.x, aifDec);
        atom y = r.fn(x);
        EXPECT_EQ(y.type(), aComplex) << r.name << "(" << r.x << ")";
        noteError(family(r.name), false, relErr(y, r.re, r.im));
        double u = ulpErr(y, r.re, r.im);
        noteUlps(r.name, u);
        EXPECT_LE(u, realUlps) << r.name << "(" << r.x << ") = " << y.getstring(17);
    }
}

TEST(AtomFuncRef, ComplexArguments) { checkComplex(kComplexRefs, complexTol); }

TEST(AtomFuncRef, PowersAndRoots)
{
    for (PowRef const& r : kRealPowRefs) {
        atom x(r.x, aifDec), y(r.y, aifDec);
        double err = relErr(pow(x, y), r.expect);
        noteError("pow, rootn", false, err);
        EXPECT_LE(err, realTol) << "pow(" << r.x << ", " << r.y << ")";
    }
    // Roots of every index within an ulp: 1/n is not rounded on the way.
    for (PowRef const& r : kRealRootRefs) {
        atom x(r.x, aifDec), n(r.y, aifDec);
        atom v = rootn(x, n);
        noteError("pow, rootn", false, relErr(v, r.expect));
        double u = ulpErr(v, r.expect);
        noteUlps("rootn", u);
        EXPECT_LE(u, realUlps) << "rootn(" << r.x << ", " << r.y << ") = " << v.getstring(17);
    }
    for (CPowRef const& r : kComplexPowRefs) {
        atom z(CComplex(r.zr, r.zi), aifDec), w(CComplex(r.wr, r.wi), aifDec);
        double err = relErr(pow(z, w), r.re, r.im);
        noteError("pow, rootn", true, err);
        EXPECT_LE(err, complexTol) << "pow((" << r.zr << "," << r.zi << "), (" << r.wr << ","
                                   << r.wi << "))";
    }
    // ALog of complex values: the turn y ln 10 keeps its digits for huge y.
    for (CPowRef const& r : kAlogRefs) {
        atom ten(r.zr, aifDec), w(CComplex(r.wr, r.wi), aifDec);
        double err = relErr(pow(ten, w), r.re, r.im);
        noteError("pow, rootn", true, err);
        EXPECT_LE(err, complexTol) << "10^(" << r.wr << "," << r.wi << ")";
    }
    for (CPowRef const& r : kComplexRootRefs) {
        atom z(CComplex(r.zr, r.zi), aifDec), w(CComplex(r.wr, r.wi), aifDec);
        double err = relErr(rootn(z, w), r.re, r.im);
        noteError("pow, rootn", true, err);
        EXPECT_LE(err, complexTol) << "rootn((" << r.zr << "," << r.zi << "), (" << r.wr
                                   << "," << r.wi << "))";
    }
}

// A complex or real number to a power that is not whole, and complex
// roots: each part within an ulp, however small beside the other.
atom numberOf(double re, double im) { return im == 0.0 ? atom(re, aifDec) : atom(CComplex(re, im), aifDec); }

// A table of power rows and the function they go through.
struct PowSet {
    CPowRef const* rows;
    size_t count;
    atom (*fn)(atom&, atom&);
};

template <size_t N>
PowSet powSet(CPowRef const (&rows)[N], atom (*fn)(atom&, atom&))
{
    return PowSet{rows, N, fn};
}

TEST(AtomFuncRef, PowersThatAreNotWholeArePartByPart)
{
    PowSet const sets[] = {powSet(kPartPowRefs, pow), powSet(kRealBasePowRefs, pow), powSet(kPartRootRefs, rootn)};
    for (auto const& set : sets) {
        for (size_t i = 0; i < set.count; ++i) {
            CPowRef const& r = set.rows[i];
            atom z = set.rows == kRealBasePowRefs ? atom(r.zr, aifDec) : atom(CComplex(r.zr, r.zi), aifDec);
            atom w = numberOf(r.wr, r.wi);
            atom v = set.fn(z, w);
            double u = ulpErr(v, r.re, r.im);
            noteUlps("pow, rootn", u);
            EXPECT_LE(u, realUlps) << "(" << r.zr << "," << r.zi << "), (" << r.wr << "," << r.wi
                                   << ") = " << v.getstring(17);
        }
    }
}

// A negative real base with a fractional exponent: the principal value,
// exact where it lies on an axis.
TEST(AtomFuncRef, NegativeBasesGiveThePrincipalValue)
{
    PowSet const sets[] = {powSet(kNegativePowRefs, pow), powSet(kNegativeRootRefs, rootn)};
    for (auto const& set : sets) {
        for (size_t i = 0; i < set.count; ++i) {
            CPowRef const& r = set.rows[i];
            atom x(r.zr, aifDec), y(r.wr, aifDec);
            atom v = set.fn(x, y);
            EXPECT_EQ(aComplex, v.type()) << r.zr << ", " << r.wr;
            double u = ulpErr(v, r.re, r.im);
            noteUlps("pow, rootn", u);
            EXPECT_LE(u, realUlps) << r.zr << ", " << r.wr << " = " << v.getstring(17);
            if (r.re == 0) {
                EXPECT_EQ(0.0, static_cast<CComplex>(v).real()) << r.zr << ", " << r.wr;
            }
        }
    }
    // The same through integers: the root of a negative integer with an
    // even index is no truncated integer but the principal value.
    atom m4(-4, aifDec), two(2, aifDec);
    atom v = rootn(m4, two);
    EXPECT_LE(ulpErr(v, 0.0, 2.0), realUlps) << v.getstring(17);
}

// A negative radicand (or -0) with an odd whole index: the real root, within
// an ulp like the root of a positive one, its sign kept at 0 and infinity.
TEST(AtomFuncRef, OddRootsOfNegativeRadicandsAreReal)
{
    for (PowRef const& r : kOddRootRefs) {
        atom x(r.x, aifDec), n(r.y, aifDec);
        atom v = rootn(x, n);
        EXPECT_EQ(aDouble, v.type()) << r.x << ", " << r.y;
        double u = ulpErr(v, r.expect);
        noteUlps("rootn", u);
        EXPECT_LE(u, realUlps) << "rootn(" << r.x << ", " << r.y << ") = " << v.getstring(17);
        EXPECT_TRUE(std::signbit(static_cast<double>(v))) << r.x << ", " << r.y;
    }
}

// Angles in degrees: at most one ulp, and exactly 0, 1 or -1 (or NaN at a
// pole) at whole multiples of 90.
TEST(AtomFuncRef, CircularFunctionsInDegrees)
{
    for (RealRef const& r : kDegreeRefs) {
        atom x(r.x, aifDec);
        atom y = r.fn(x);
        ASSERT_EQ(aDouble, y.type()) << r.name << "(" << r.x << ")";
        double const v = static_cast<double>(y);
        if (std::isnan(r.expect) || r.expect == 0 || std::fabs(r.expect) == 1) {
            EXPECT_TRUE(std::isnan(r.expect) ? std::isnan(v) : v == r.expect)
                << r.name << "(" << r.x << ") = " << y.getstring(17);
            EXPECT_FALSE(std::signbit(v) && r.expect == 0) << r.name << "(" << r.x << ")";
            continue;
        }
        double u = ulpErr(y, r.expect);
        noteUlps(r.name, u);
        EXPECT_LE(u, realUlps) << r.name << "(" << r.x << ") = " << y.getstring(17);
    }
    for (ComplexRef const& r : kComplexDegreeRefs) {
        atom x(CComplex(r.xr, r.xi), aifDec);
        atom y = r.fn(x);
        EXPECT_EQ(r.im == 0 ? aDouble : aComplex, y.type()) << r.name << "(" << r.xr << ", " << r.xi << ")";
        double err = relErr(y, r.re, r.im);
        noteError("degrees", true, err);
        EXPECT_LE(err, complexTol) << r.name << "(" << r.xr << ", " << r.xi << ") = " << y.getstring(17);
    }
}

// The inverse functions and the argument in degrees: within one ulp, and
// whole degrees exactly where the angle is one.
TEST(AtomFuncRef, InverseResultsInDegrees)
{
    for (RealRef const& r : kDegreeInverseRefs) {
        atom x(r.x, aifDec);
        atom y = r.fn(x);
        ASSERT_EQ(aDouble, y.type()) << r.name << "(" << r.x << ")";
        double u = ulpErr(y, r.expect);
        noteUlps(r.name, u);
        EXPECT_LE(u, realUlps) << r.name << "(" << r.x << ") = " << y.getstring(17);
        if (r.expect == std::trunc(r.expect)) {
            EXPECT_EQ(r.expect, static_cast<double>(y)) << r.name << "(" << r.x << ")";
        }
    }
    for (ComplexRef const& r : kArgDegreeRefs) {
        atom x(CComplex(r.xr, r.xi), aifDec);
        atom y = argdeg(x);
        ASSERT_EQ(aDouble, y.type()) << "arg(" << r.xr << ", " << r.xi << ")";
        double u = ulpErr(y, r.re);
        noteUlps("argdeg", u);
        EXPECT_LE(u, realUlps) << "arg(" << r.xr << ", " << r.xi << ") = " << y.getstring(17);
    }
    // Polar forms with the angle in degrees, exact at whole multiples of 90.
    for (CPowRef const& r : kPolarDegreeRefs) {
        atom m(r.zr, aifDec), t(r.wr, aifDec);
        atom v = polardeg(m, t);
        double u = ulpErr(v, r.re, r.im);
        noteUlps("polardeg", u);
        EXPECT_LE(u, realUlps) << "polar(" << r.zr << ", " << r.wr << ") = " << v.getstring(17);
        if (std::fmod(r.wr, 90.0) == 0) {
            EXPECT_EQ(r.im == 0 ? aDouble : aComplex, v.type()) << r.zr << ", " << r.wr;
        }
    }
    // Beyond the real domain, the complex result in degrees.
    atom two(2.0, aifDec);
    atom rad = asin(two);
    EXPECT_LE(relErr(asindeg(two), 90.0, static_cast<CComplex>(rad).imag() * 180 / 3.141592653589793), 1e-15);
}

// Gamma, psi and the factorial within one ulp (the subnormals left of -171
// too, psi next to its zeros).
TEST(AtomFuncRef, GammaDigammaFactorial)
{
    checkReal(kGammaRefs, gammaTol);
    for (RealRef const& r : kGammaRefs) {
        atom x(r.x, aifDec);
        atom y = r.fn(x);
        double u = ulpErr(y, r.expect);
        noteUlps(r.name, u);
        EXPECT_LE(u, realUlps) << r.name << "(" << r.x << ") = " << y.getstring(17);
    }
    checkComplex(kComplexGammaRefs, gammaTol);
}

TEST(AtomFuncRef, Finance)
{
    struct {
        char const* name;
        FinRef const* rows;
        size_t count;
        atom (*fn)(atom&, atom&, atom&, atom&, atom&);
    } const sets[] = {
        {"fv", kFvRefs, sizeof kFvRefs / sizeof *kFvRefs, fv},
        {"pv", kPvRefs, sizeof kPvRefs / sizeof *kPvRefs, pv},
        {"pmt", kPmtRefs, sizeof kPmtRefs / sizeof *kPmtRefs, pmt},
    };
    for (auto const& set : sets) {
        for (size_t i = 0; i < set.count; ++i) {
            FinRef const& r = set.rows[i];
            atom n(r.n, aifDec), rate(r.rate, aifDec), a(r.a, aifDec), b(r.b, aifDec),
                mode(r.mode, aifDec);
            double err = relErr(set.fn(n, rate, a, b, mode), r.expect);
            noteError("fv, pv, pmt", false, err);
            EXPECT_LE(err, financeTol) << set.name << " row " << i;
        }
    }
}

// The worst errors per family, printed once all tests have run.
class PrintErrors : public ::testing::Environment {
    void TearDown() override
    {
        afsample::printErrors();
        for (auto const& w : worstUlps())
            std::printf("worst %-8s on reals %6.3g ulp\n", w.first.c_str(), w.second);
    }
};
::testing::Environment* const printer = ::testing::AddGlobalTestEnvironment(new PrintErrors);

}  // namespace
