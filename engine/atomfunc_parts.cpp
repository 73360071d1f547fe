// Number forms and parts of values: exponent and complex forms, the parts of
// complex numbers, unit conversion, rounding and the integer and fractional
// parts.
#include <cmath>

#include "engine/atomfunc.h"
#include "engine/atomfunc_util.h"
#include "numeric/ameasure.h"
#include "numeric/atomutil.h"

using namespace atomfunc;

// Takes numbers apart, builds them and changes their form. The functions check the kind of their
// arguments, work on plain doubles or a CComplex, and wrap the answer as a value again, mostly
// with an empty value for kinds they do not accept. They share no state and need no order of
// calls.
atom real2exponent(atom& x)
{
    return isIntOrReal(x) ? atom(realOf(x), aifExp) : atom();
}

atom exponent2real(atom& x) { return isIntOrReal(x) ? realResult(realOf(x)) : atom(); }

atom real2complex(atom& re, atom& im)
{
    if (!isIntOrReal(re) || !isIntOrReal(im))
        return atom();
    atom r;
    r = atom(realOf(re), realOf(im), aifDec);
    return r;
}

atom real(atom& x) { return x.isnumeric() ? realResult(complexOf(x).real()) : atom(); }

// Stricter than real and conj: a real number gives an empty value here, not 0.
atom imag(atom& x) { return isComplex(x) ? realResult(complexOf(x).imag()) : atom(); }

atom arg(atom& x) { return isComplex(x) ? realResult(arg(complexOf(x))) : atom(); }

atom conj(atom& x) { return x.isnumeric() ? complexResult(conj(complexOf(x))) : atom(); }

atom polar(atom& r, atom& t)
{
    if (!isIntOrReal(r) || !isIntOrReal(t))
        return atom();
    double m = realOf(r), a = realOf(t);
    return complexResult(polar(m, a));
}

atom norm(atom& x)
{
    if (!x.isnumeric())
        return atom();
    CComplex z = complexOf(x);
    // The squared modulus, without a root: 3 + 4i gives 25.
    return realResult(z.real() * z.real() + z.imag() * z.imag());
}

atom uomconvert(atom& m, atom& target)
{
    atom r = nullatom;
    CMeasure const* a = m.asmeasure();
    CMeasure const* b = target.asmeasure();
    // Both pointers are tested before they are dereferenced, and the units must be consistent
    // before ConvertTo runs; otherwise nullatom is returned.
    if (a && b && ConsistentUnits(*a, *b))
        r = atom(a->ConvertTo(b->Unit()), aifDec);
    return r;
}

atom round(atom& x, int decimals)
{
    if (x.isint())
        return x;
    if (x.isdouble())
        return realResult(dround(realOf(x), decimals));
    if (isComplex(x)) {
        CComplex z = complexOf(x);
        return complexResult(CComplex(dround(z.real(), decimals), dround(z.imag(), decimals)));
    }
    return atom();
}

atom atom_ip(atom& x)
{
    if (x.isint())
        return atom(static_cast<int>(x), aifDec);
    // Truncates toward zero, so -2.7 gives -2, not -3.
    if (x.isdouble())
        return intOrReal(std::trunc(realOf(x)));
    return atom();
}

atom atom_fp(atom& x)
{
    if (x.isint())
        return realResult(0.0);
    if (x.isdouble()) {
        // modf needs somewhere to store the whole part, which is unused. The fraction keeps the
        // sign of x: -2.7 gives about -0.7.
        double whole;
        // + 0.0 turns the -0 of a negative whole number into 0.
        return realResult(std::modf(realOf(x), &whole) + 0.0);
    }
    return atom();
}
