// Real elementary functions rounded once: each works in double-double on the
// kernels of acomplex_exact.h and rounds at the end, so that it lies within
// about half an ulp and gives the same bits on every C runtime. Arguments
// outside a real domain give NaN (the callers take the complex value there).
//   areal.cpp          reciprocal circular and hyperbolic functions, the
//                      logarithms
//   areal_expm1.cpp    e^x - 1
//   areal_inverse.cpp  the angle of a point, the inverse circular and
//                      hyperbolic functions
//   areal_atan.cpp     the angle's first step in double
#pragma once

#include "numeric/acomplex_exact.h"

namespace areal {

double cot(double x);
double sec(double x);
double csc(double x);
double coth(double x);
double sech(double x);
double csch(double x);
double log(double x);
double log10(double x);
double log1p(double x);
double expm1(double x);

// The angle of the point (x, y) times unit, in (-halfTurn, halfTurn], rounded
// once for any coordinates (tiny angles that are subnormal keep their
// digits): halfTurn is pi times unit (pi for radians, 180 for degrees).
double angle(acx::DD y, acx::DD x, acx::DD unit, acx::DD halfTurn);
// The angle of (x, y) times unit for y > 0, x != 0 within 2^60 of y and both
// between 2^-500 and 2^500, by a short sum in double: true where its
// rounding is certain, with the result in r.
bool angleShort(acx::DD y, acx::DD x, acx::DD unit, double& r);
// sqrt(|1 - v^2|), the other leg of the right triangle of v (|v| beyond
// 1e150 as |v|).
acx::DD coLeg(double v);

double asin(double x);
double acos(double x);
double atan(double x);
double acot(double x);  // atan(1/x), pi/2 at 0
double asec(double x);  // acos(1/x), |x| >= 1
double acsc(double x);  // asin(1/x), |x| >= 1
double asinh(double x);
double acosh(double x);  // x >= 1
double atanh(double x);  // |x| <= 1
double acoth(double x);  // |x| >= 1
double asech(double x);  // 0 < x <= 1
double acsch(double x);

}  // namespace areal
