// The function library on calculator values: what the evaluation stack runs
// for its catalogue. Every function takes its arguments by reference, leaves
// them unchanged and returns a new value; a kind a function does not take
// gives the empty value atom(). Angles are in radians but for the degree
// functions.
//
// Results come back through atom::operator=, so a complex result whose
// imaginary part is exactly 0 is a real. Arguments must be lvalues: for a
// temporary, the real and complex overloads of the same names would be
// candidates too.
#pragma once

#include "engine/atom.h"

// ---- Elementary functions (atomfunc_elem.cpp) ----
// A real argument inside the real domain of a function gives a real result;
// outside it (asin 2, sqrt -4, log -1, ...) a complex one. Only sin, cos, tan,
// asin and sqrt take symbols and expressions: they give "Sin(x)" and so on.
atom sin(atom& x);
atom cos(atom& x);
atom tan(atom& x);
atom cot(atom& x);
atom sec(atom& x);
atom csc(atom& x);
atom asin(atom& x);
atom acos(atom& x);
atom atan(atom& x);
atom acot(atom& x);
atom asec(atom& x);
atom acsc(atom& x);
atom sinh(atom& x);
atom cosh(atom& x);
atom tanh(atom& x);
atom coth(atom& x);
atom sech(atom& x);
atom csch(atom& x);
atom asinh(atom& x);
atom acosh(atom& x);
atom atanh(atom& x);
atom acoth(atom& x);
atom asech(atom& x);
atom acsch(atom& x);
atom exp(atom& x);
atom log(atom& x);  // natural logarithm
atom log10(atom& x);
atom sqrt(atom& x);
atom expm(atom& x);  // e^x - 1, reals only
atom lnp1(atom& x);  // ln(1 + x), reals only
atom abs(atom& x);   // modulus (a real), or the length of a vector
atom sign(atom& x);  // the integer 1 for x >= 0, else -1; reals only

// ---- Angles in degrees (atomfunc_deg.cpp) ----
// Degrees to radians and back, rounded once (no overflow on the way).
atom deg2rad(atom& x);
atom rad2deg(atom& x);
// The circular functions of an angle in degrees (integers, reals and complex
// numbers; other kinds as the functions in radians). Whole multiples of 90
// give exact values, and the poles of tan, cot, sec and csc there NaN.
atom sindeg(atom& x);
atom cosdeg(atom& x);
atom tandeg(atom& x);
atom cotdeg(atom& x);
atom secdeg(atom& x);
atom cscdeg(atom& x);
// The inverses with their results in degrees: on the real domain to within
// about half an ulp; beyond it, and for complex arguments, the complex
// result in radians turned into degrees. Symbols as the functions in radians.
atom asindeg(atom& x);
atom acosdeg(atom& x);
atom atandeg(atom& x);
atom acotdeg(atom& x);
atom asecdeg(atom& x);
atom acscdeg(atom& x);
// The argument of a number in degrees (0 or 180 for a real).
atom argdeg(atom& x);
// The complex number of modulus r and angle t in degrees, exact at whole
// multiples of 90 (polar(2, 90) is 2i).
atom polardeg(atom& r, atom& t);
// An angle in radians (a real or complex number) in degrees, rounded once.
atom todegrees(atom& x);

// ---- Powers, roots and the factorial (atomfunc_pow.cpp) ----
atom factorial(atom& x);
atom pow(atom& x, atom& y);
atom rootn(atom& x, atom& n);

// ---- Forms, parts, unit conversion and rounding (atomfunc_parts.cpp) ----
atom real2exponent(atom& x);
atom exponent2real(atom& x);
atom real2complex(atom& re, atom& im);
atom real(atom& x);
atom imag(atom& x);
atom arg(atom& x);
atom conj(atom& x);
atom polar(atom& r, atom& t);
atom norm(atom& x);  // squared modulus
atom uomconvert(atom& m, atom& target);
atom round(atom& x, int decimals);
atom atom_ip(atom& x);
atom atom_fp(atom& x);

// ---- Integer and bit functions (atomfunc_int.cpp) ----
// Integer operands are integers or reals truncated toward zero (reals beyond
// the 32-bit range are clamped to it); bit operations work on the unsigned
// 32-bit pattern.
atom int2bin(atom& x);
atom int2oct(atom& x);
atom int2dec(atom& x);
atom int2hex(atom& x);
atom real2fixed(atom& x);
atom aand(atom& x, atom& y);
atom aor(atom& x, atom& y);
atom axor(atom& x, atom& y);
atom anot(atom& x);
atom adiv(atom& x, atom& y);
atom amod(atom& x, atom& y);
atom aslb(atom& x);
atom asrb(atom& x);
atom arlb(atom& x);
atom arrb(atom& x);
atom percent(atom& x, atom& y);
atom percentt(atom& x, atom& y);
atom percentch(atom& x, atom& y);
atom isprime(atom& x);

// ---- Vector functions (atomfunc_vec.cpp) ----
atom cross(atom& a, atom& b);
atom dot(atom& a, atom& b);
atom length(atom& x);  // of a vector or a string
atom real2vector2(atom& x, atom& y);
atom real2vector3(atom& x, atom& y, atom& z);

// ---- Gamma and digamma (atomfunc_gamma.cpp) ----
atom gamma(atom& x);
atom psi(atom& x);

// ---- Finance (atomfunc_finance.cpp) ----
// Rate in percent per period; an empty value (NULLA) in the fourth or fifth
// place is an omitted argument worth 0; mode 0 pays at the end of a period.
atom fv(atom& n, atom& rate, atom& pv, atom& pmt, atom& mode);
atom pmt(atom& n, atom& rate, atom& pv, atom& fv, atom& mode);
atom pv(atom& n, atom& rate, atom& fv, atom& pmt, atom& mode);
