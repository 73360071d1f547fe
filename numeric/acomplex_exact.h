// Exact sums, double-double arithmetic, square roots rounded once, and sin,
// cos, tan, exp, pow, sinh and cosh with the argument reduced exactly: the
// helpers of the complex function files and of the real functions on values.
#pragma once

namespace acx {

// Sum of n doubles (n <= 12) carried exactly and rounded once; *lo, when
// given, receives what the rounded sum leaves out.
double exactSum(double const* t, int n, double* lo);
// x^2 + y^2 + bias, the squares and the sum carried exactly; |x|, |y| <= 1e150.
double sumSquares(double x, double y, double bias);

// sin and cos of a real with the argument reduced exactly by pi/2 (for any
// double), so that results near multiples of pi/2 and for huge arguments keep
// their digits on every C runtime; the runtime's functions see only the
// reduced argument, within pi/4.
void sinCos(double x, double& s, double& c);
double sin(double x);
double cos(double x);
double tan(double x);
// e^x, and sinh and cosh, to within about half an ulp with the same digits
// on every C runtime, for |x| <= 709 (beyond, the runtime's).
double exp(double x);
// x^y to within about half an ulp with the same digits on every C runtime,
// for results between about 1e-308 and 1e308 (beyond, and for zero,
// infinite or NaN operands, the runtime's).
double pow(double x, double y);
// x^(1/n) for x > 0 the same way, 1/n not rounded first (the rest as pow).
double root(double x, double n);
void sinhCosh(double x, double& sh, double& ch);
// a * 2^n rounded once, for any n (ldexp of a subnormal result may round twice).
double scale2(double a, int n);
// The square root rounded once, the same on every C runtime (the runtime's
// may round twice: MinGW's does).
double sqrt(double x);

// A double-double number hi + lo, |lo| at most half an ulp of hi, for the
// sums that must stay exact beyond a double.
struct DD {
    double hi, lo;
};
DD ddAdd(DD a, DD b);
DD ddMul(DD a, DD b);
DD ddDiv(DD a, DD b);
DD ddProduct(double a, double b);  // the exact product
inline DD ddNeg(DD a) { return DD{-a.hi, -a.lo}; }
DD ddSqrt(DD a);  // to about 2^-104 relative; 0 for a <= 0
// Whether a factor splits into halves for ddProduct and ddMul: beyond about
// 1.3e300 the splitting overflows, and their results are NaN.
bool ddSplits(double a);
DD ddLog(DD a);   // a > 0, to about 2^-100 relative
DD ddAtan(DD t);  // to about 2^-100 relative
// sin and cos of hi + lo (lo small against hi).
void sinCosDD(DD x, double& s, double& c);
// sin and cos, sinh and cosh as double-double values, for quotients and
// sums of squares that must round once.
void sinCosParts(double x, DD& s, DD& c);
// The same of a double-double angle hi + lo (lo small against hi).
void sinCosPartsDD(DD x, DD& s, DD& c);
void sinhCoshParts(double x, DD& sh, DD& ch);

}  // namespace acx
