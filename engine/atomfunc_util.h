// Small helpers shared by the function library files (not for callers).
#pragma once

#include <climits>
#include <cmath>

#include "core/astring.h"
#include "engine/atom.h"
#include "numeric/acomplex.h"
#include "numeric/acomplex_exact.h"
#include "numeric/aconst.h"

namespace atomfunc {

double const pi = kPi;

inline bool isIntOrReal(atom& x) { return x.isint() || x.isdouble(); }

inline bool isComplex(atom& x) { return x.type() == aComplex; }

// A symbol or an expression that holds text.
inline bool isSymbolic(atom& x)
{
    return (x.type() == aSymbol || x.type() == aExpression) && x.text() != nullptr;
}

inline double realOf(atom& x) { return static_cast<double>(x); }

inline CComplex complexOf(atom& x) { return static_cast<CComplex>(x); }

inline atom realResult(double v) { return atom(v, aifDec); }

// A zero imaginary part gives a real.
inline atom complexResult(CComplex const& c) { return complex2atom(c, aifDec); }

inline bool fitsInt(double v) { return v >= (double)INT_MIN && v <= (double)INT_MAX; }

// An integer result when the value fits in 32 bits, else the real.
inline atom intOrReal(double v)
{
    if (std::isfinite(v) && fitsInt(v))
        return atom(static_cast<int>(v), aifDec);
    return realResult(v);
}

// The 32-bit integer of an integer or real operand: a real is truncated
// toward zero and clamped to the int range; NaN gives 0.
inline int intOf(atom& x)
{
    return x.isint() ? static_cast<int>(x) : doubleToInt(realOf(x));
}

// Angles (atomfunc_deg.cpp). u as q quarter turns and a rest t, q from 0 to
// 3 and |t| at most about quarter / 2, both exact; quarter is 90 for degrees.
void quarterTurns(double u, double quarter, int& q, double& t);
// t times a unit, as double-double (|t| below about 1e300), and rounded once
// (any v).
acx::DD scaled(double t, acx::DD unit);
double scaledValue(double v, acx::DD unit);
// sin and cos of an angle within about pi/4, as double-double.
void sinCosOf(acx::DD w, acx::DD& s, acx::DD& c);

}  // namespace atomfunc
