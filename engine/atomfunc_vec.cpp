// Vector products, lengths and building, gamma and digamma, and the three
// time-value-of-money formulas on values.
#include <cmath>
#include <cstring>

#include "engine/atomfunc.h"
#include "engine/atomfunc_util.h"
#include "numeric/atomutil.h"
#include "numeric/avector.h"

using namespace atomfunc;

namespace {

CVector const* vectorOf(atom& x)
{
    return x.asvector();
}

// The fourth and fifth finance arguments: a number, or an empty value for
// an omitted one.
bool numericOrOmitted(atom& x) { return x.isnumeric() || x.type() == aUnknown; }

struct Finance {
    double n, rate, a, b, mode;
};

bool financeArgs(atom& n, atom& rate, atom& a, atom& b, atom& mode, Finance& f)
{
    if (!n.isnumeric() || !rate.isnumeric() || !a.isnumeric())
        return false;
    if (!numericOrOmitted(b) || !numericOrOmitted(mode))
        return false;
    f.n = realOf(n);
    f.rate = realOf(rate);
    f.a = realOf(a);
    f.b = b.isnumeric() ? realOf(b) : 0.0;
    double m = mode.isnumeric() ? realOf(mode) : 0.0;
    f.mode = (m != 0 || std::isnan(m)) ? 1.0 : 0.0;
    return true;
}

}  // namespace

atom cross(atom& a, atom& b)
{
    CVector const* u = vectorOf(a);
    CVector const* v = vectorOf(b);
    if (!u || !v)
        return atom();
    // Sizes without a cross product give no cells: no result.
    CVector const c = cross(*u, *v);
    return c.GetSize() > 0 ? atom(c) : atom();
}

atom dot(atom& a, atom& b)
{
    CVector const* u = vectorOf(a);
    CVector const* v = vectorOf(b);
    // Vectors of different sizes have no dot product: no result, not 0.
    if (!u || !v || u->GetSize() != v->GetSize() || u->GetSize() == 0)
        return atom();
    return complexResult(dot(*u, *v));
}

atom length(atom& x)
{
    if (CVector const* v = vectorOf(x))
        return realResult(v->Length());
    if (x.type() == aString) {
        char const* s = x.text();
        return realResult(s ? (double)std::strlen(s) : 0.0);
    }
    return atom();
}

atom real2vector2(atom& x, atom& y)
{
    if (!isIntOrReal(x) || !isIntOrReal(y))
        return atom();
    double cells[2] = {realOf(x), realOf(y)};
    return atom(CVector(cells, 2));
}

atom real2vector3(atom& x, atom& y, atom& z)
{
    if (!isIntOrReal(x) || !isIntOrReal(y) || !isIntOrReal(z))
        return atom();
    double cells[3] = {realOf(x), realOf(y), realOf(z)};
    return atom(CVector(cells, 3));
}

atom gamma(atom& x)
{
    if (isIntOrReal(x))
        return realResult(gamma(realOf(x)));
    if (isComplex(x))
        return complexResult(gamma(complexOf(x), 0));
    return atom();
}

atom psi(atom& x)
{
    if (isIntOrReal(x))
        return realResult(psi(realOf(x)));
    if (isComplex(x))
        return complexResult(psi(complexOf(x)));
    return atom();
}

atom fv(atom& n, atom& rate, atom& pv, atom& pmt, atom& mode)
{
    Finance f;
    if (!financeArgs(n, rate, pv, pmt, mode, f))
        return atom();
    return realResult(finance_fvex(f.n, f.rate, f.a, f.b, f.mode));
}

atom pmt(atom& n, atom& rate, atom& pv, atom& fv, atom& mode)
{
    Finance f;
    if (!financeArgs(n, rate, pv, fv, mode, f))
        return atom();
    return realResult(finance_paymtex(f.n, f.rate, f.a, f.b, f.mode));
}

atom pv(atom& n, atom& rate, atom& fv, atom& pmt, atom& mode)
{
    Finance f;
    if (!financeArgs(n, rate, fv, pmt, mode, f))
        return atom();
    return realResult(finance_pvex(f.n, f.rate, f.a, f.b, f.mode));
}
