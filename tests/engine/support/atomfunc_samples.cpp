// The sample values of the function library tests and their error measure.
#include "tests/engine/support/atomfunc_samples.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <map>

namespace afsample {

// The index is the position of a sample's letter in the strings built below, so a change of order
// changes the expected strings of the tests. An index without a case gives the empty value.
atom make(int i)
{
    double cells[2] = {3.0, 4.0};
    switch (i) {
    case 0: return atom(1, aifDec);
    case 1: return atom(0.5, aifDec);
    case 2: return atom(CComplex(0.5, 0.3), aifDec);
    case 3: return atom(true);
    case 4: return atom(CVector(cells, 2));
    case 5: return atom(CMeasure(2.0, XString("m")), aifDec);
    case 6: return atom("\"ab\"");
    case 7: return atom("'x+1'");
    case 8: return atom("x");
    default: return atom();
    }
}

char kindCode(atom const& a)
{
    switch (a.type()) {
    case aInteger: return 'i';
    case aBoolean: return 'b';
    case aDouble: return 'r';
    case aComplex: return 'c';
    case aVector: return 'v';
    case aMeasure: return 'm';
    case aString: return 's';
    case aExpression: return 'e';
    case aSymbol: return 'y';
    // The empty value must have no storage, no validity and no name; if one of the three fails,
    // the letter is '?'.
    case aUnknown: return (a.isnull() && a.valid() == 0 && !a.name()) ? '-' : '?';
    default: return '?';
    }
}

// The letter at position i belongs to sample i, so a function returning its argument gives
// "ircbvmsey-".
std::string kinds(Unary fn)
{
    std::string s;
    for (int i = 0; i < count; ++i) {
        atom x = make(i);
        s += kindCode(fn(x));
    }
    return s;
}

std::string kindsFirst(Binary fn, atom const& other)
{
    std::string s;
    for (int i = 0; i < count; ++i) {
        // Both arguments are made anew in each round, since fn takes them by reference and could
        // change them.
        atom x = make(i), y = other;
        s += kindCode(fn(x, y));
    }
    return s;
}

std::string kindsSecond(Binary fn, atom const& other)
{
    std::string s;
    for (int i = 0; i < count; ++i) {
        atom x = other, y = make(i);
        s += kindCode(fn(x, y));
    }
    return s;
}

double relErr(atom const& got, double re, double im)
{
    double gr, gi;
    // A result of integer kind counts as no number here, even when its value is right.
    if (got.type() == aDouble || got.type() == aComplex) {
        CComplex z = static_cast<CComplex>(got);
        gr = z.real();
        gi = z.imag();
    } else {
        return INFINITY;
    }
    if (std::isnan(re) || std::isnan(im))
        return (std::isnan(gr) || std::isnan(gi)) ? 0.0 : INFINITY;
    if (std::isinf(re) || std::isinf(im))
        return (gr == re && gi == im) ? 0.0 : INFINITY;
    double d = std::hypot(gr - re, gi - im);
    // A NaN compares false with everything and would slip past a limit check, so it becomes an
    // infinite error.
    if (std::isnan(d))
        return INFINITY;
    double m = std::hypot(re, im);
    return m == 0 ? d : d / m;
}

namespace {
struct Worst {
    // -1 marks a path without a noted error; a real error is at least 0 and so replaces it.
    double real = -1, complex = -1;
};
std::map<std::string, Worst>& table()
{
    static std::map<std::string, Worst> t;
    return t;
}
}  // namespace

double partUlps(double got, double expect, double modulus, double rest)
{
    if (std::isnan(got) || std::isnan(expect))
        return std::isnan(got) && std::isnan(expect) ? 0.0 : INFINITY;
    if (std::isinf(expect))
        return got == expect ? 0.0 : INFINITY;
    double scale = expect != 0 ? std::fabs(expect) : modulus;
    int e;
    std::frexp(scale, &e);
    // frexp puts scale in [2^(e-1), 2^e), where doubles lie 2^(e-53) apart: for 1.0, e is 1 and
    // the step 2^-52. Below DBL_MIN the step stays 2^-1074, which also keeps the divisor above
    // zero when scale is 0.
    double ulp = scale < DBL_MIN ? std::ldexp(1.0, -1074) : std::ldexp(1.0, e - 53);
    // The exact value is expect + rest: a result one step high with a rest of a quarter step is
    // 0.75 off.
    return std::fabs((got - expect) - rest) / ulp;
}

void noteError(char const* family, bool complexPath, double err)
{
    Worst& w = table()[family];
    double& slot = complexPath ? w.complex : w.real;
    if (err > slot)
        slot = err;
}

void printErrors()
{
    std::printf("%-22s %14s %14s\n", "worst relative error", "real path", "complex path");
    for (auto const& row : table()) {
        char r[32] = "-", c[32] = "-";
        if (row.second.real >= 0)
            std::snprintf(r, sizeof r, "%.3g", row.second.real);
        if (row.second.complex >= 0)
            std::snprintf(c, sizeof c, "%.3g", row.second.complex);
        std::printf("%-22s %14s %14s\n", row.first.c_str(), r, c);
    }
}

}  // namespace afsample
