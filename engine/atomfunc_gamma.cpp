// Gamma and digamma of real and complex values.
#include "engine/atomfunc.h"
#include "engine/atomfunc_util.h"
#include "numeric/atomutil.h"

using namespace atomfunc;

// Sends real arguments to the double overloads of gamma and psi and complex ones to the CComplex
// overloads; other kinds give an empty value.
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
