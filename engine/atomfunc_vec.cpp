// Vector products, lengths and building on values.
#include <cstring>

#include "engine/atomfunc.h"
#include "engine/atomfunc_util.h"
#include "numeric/avector.h"

using namespace atomfunc;

namespace {

CVector const* vectorOf(atom& x)
{
    return x.asvector();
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
