// Every real function at random points against mpmath (atomfunc_random_ref.h,
// made by tests/tools/atomfunc_ref.py --random): within one ulp of the exact
// value in each part, on the real domain and beyond it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "engine/atomfunc.h"
#include "engine/atomstack.h"
#include "tests/engine/atomfunc_random_ref.h"
#include "tests/engine/support/atomfunc_samples.h"

using afsample::partUlps;

namespace {

// The natural logarithm, ten to a power and the square as the stack's keys
// compute them; an overflow the stack refuses gives no value.
struct Key {
    char const* name;
    TStackFunc f;
};

Key const kKeys[] = {{"ln", sfLn}, {"alog", sfALog}, {"sq", sfSquare}};

atom onStack(TStackFunc f, double x)
{
    atomstack s(4);
    s.push(atom(x, aifDec));
    return s.eval(f) ? s.peek(0) : atom();
}

struct Unary {
    char const* name;
    atom (*fn)(atom&);
};

Unary const kUnary[] = {
    {"sin", sin},             {"cos", cos},             {"tan", tan},             {"cot", cot},
    {"sec", sec},             {"csc", csc},             {"asin", asin},           {"acos", acos},
    {"atan", atan},           {"acot", acot},           {"asec", asec},           {"acsc", acsc},
    {"sinh", sinh},           {"cosh", cosh},           {"tanh", tanh},           {"coth", coth},
    {"sech", sech},           {"csch", csch},           {"asinh", asinh},         {"acosh", acosh},
    {"atanh", atanh},         {"acoth", acoth},         {"asech", asech},         {"acsch", acsch},
    {"exp", exp},             {"log", log},             {"log10", log10},         {"sqrt", sqrt},
    {"expm", expm},           {"lnp1", lnp1},           {"deg2rad", deg2rad},     {"rad2deg", rad2deg},
    {"sindeg", sindeg},       {"cosdeg", cosdeg},       {"tandeg", tandeg},       {"cotdeg", cotdeg},
    {"secdeg", secdeg},       {"cscdeg", cscdeg},       {"asindeg", asindeg},     {"acosdeg", acosdeg},
    {"atandeg", atandeg},     {"acotdeg", acotdeg},     {"asecdeg", asecdeg},     {"acscdeg", acscdeg},
    {"gamma", gamma},         {"factorial", factorial}, {"psi", psi},
};

// The value of a row's function at its argument.
atom valueOf(RandomRef const& r)
{
    if (std::strcmp(r.name, "argdeg") == 0) {
        atom z(CComplex(r.x, r.y), aifDec);
        return argdeg(z);
    }
    if (std::strcmp(r.name, "pow") == 0 || std::strcmp(r.name, "rootn") == 0) {
        atom x(r.x, aifDec), y(r.y, aifDec);
        return r.name[0] == 'p' ? pow(x, y) : rootn(x, y);
    }
    for (Key const& k : kKeys)
        if (std::strcmp(k.name, r.name) == 0)
            return onStack(k.f, r.x);
    for (Unary const& u : kUnary) {
        if (std::strcmp(u.name, r.name) == 0) {
            atom x(r.x, aifDec);
            return u.fn(x);
        }
    }
    ADD_FAILURE() << "no function " << r.name;
    return atom();
}

std::map<std::string, double>& worst()
{
    static std::map<std::string, double> w;
    return w;
}

TEST(AtomFuncRandom, EveryRealFunctionWithinOneUlpOfTheExactValue)
{
    for (RandomRef const& r : kRandomRefs) {
        atom v = valueOf(r);
        if (v.type() != aDouble && v.type() != aComplex) {
            EXPECT_TRUE(std::isinf(r.re) || std::isinf(r.im)) << r.name << "(" << r.x << ") refused";
            continue;
        }
        CComplex const z = static_cast<CComplex>(v);
        double const m = std::hypot(r.re, r.im);
        double const u = std::max(partUlps(z.real(), r.re, m, r.reRest), partUlps(z.imag(), r.im, m, r.imRest));
        double& w = worst()[r.name];
        w = std::max(w, u);
        EXPECT_LE(u, 1.0) << r.name << "(" << r.x << ", " << r.y << ") = " << v.getstring(17);
    }
}

// The worst error per function, printed once the test has run.
class PrintWorst : public ::testing::Environment {
    void TearDown() override
    {
        for (auto const& w : worst())
            std::printf("worst %-9s at random points %6.3f ulp\n", w.first.c_str(), w.second);
    }
};
::testing::Environment* const printer = ::testing::AddGlobalTestEnvironment(new PrintWorst);

}  // namespace
