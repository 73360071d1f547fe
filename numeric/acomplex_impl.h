// Internal helpers shared by the complex function files.
#pragma once

namespace acx {

// Sum of n doubles (n <= 12) carried exactly and rounded once; *lo, when
// given, receives what the rounded sum leaves out.
double exactSum(double const* t, int n, double* lo);
// x^2 + y^2 + bias, the squares and the sum carried exactly; |x|, |y| <= 1e150.
double sumSquares(double x, double y, double bias);

// sin and cos of a real with the argument reduced exactly for |x| < 2^60, so
// that results near multiples of pi/2 keep their digits on every C runtime;
// the runtime's functions see only the reduced argument (and larger x).
void sinCos(double x, double& s, double& c);
double sin(double x);
double cos(double x);
double tan(double x);

}  // namespace acx
