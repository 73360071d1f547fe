// Number literal classifiers and readers, and the numeric support functions
// (gamma, digamma, finance formulas, rounding, digit texts, prime test).
//
//   atomutil_literals.cpp  literal classifiers, StrToDouble, StrEToDouble
//   atomutil_gamma.cpp     gamma, psi, the asymptotic series of psi and its
//                          series about its zeros
//   atomutil_psizeros.cpp  the zeros of psi between -32 and 0 (generated)
//   atomutil_finance.cpp   time value of money, its rate, the extended forms
//   atomutil.cpp           logn, dround, digit texts, primes
#pragma once

#include <array>
#include <cmath>

#include "core/astring.h"

// Literal classifiers: one yes/no test per kind of literal. A null text is
// never a literal.
bool isnumericstr(char const* s);
bool isintstr(char const* s);
bool ishexstr(char const* s);
bool isoctstr(char const* s);
bool isbinstr(char const* s);
bool isdoublestr(char const* s);
bool isexponentstr(char const* s);
// A real number's text, plain or with an exponent; the program does not call it.
bool isrealstr(char const* s);
bool iscomplexstr(char const* s);
bool isstringstr(char const* s);
bool isexprstr(char const* s);
bool issymbolstr(char const* s);
bool isvectorstr(char const* s);
// A matrix's text; the program does not call it.
bool ismatrixstr(char const* s);
bool ismeasurestr(char const* s);

// Readers of a plain decimal ('-12.5') and of the exponent form ('1.5E-3'),
// to the nearest double. Both read the whole text, however long.
double StrToDouble(char const* s);
double StrEToDouble(char const* s);

// Gamma and digamma of a real; 1e308 at the poles (and for gamma above 171).
// Some C libraries (glibc) declare a gamma(double) of their own in <cmath>;
// this declaration is then that same function and the definition here
// replaces the library's. Hence <cmath> first and the noexcept.
double gamma(double x) noexcept;
// Gamma(x + 1), the factorial of a real, without rounding x + 1 first.
double gammaPlusOne(double x) noexcept;
double psi(double x);
// What gamma and psi give at a pole, real or complex, and the bound on x (on
// re z) above which gamma exceeds the largest double.
double const kGammaPole = 1e308;
double const kGammaOverflow = 171.62437695630272;

// The Taylor series of 1/Gamma(1 + f), the sum of kInverseGammaSeries[k] f^k
// (that of 1/Gamma(z), the sum of its k-th coefficient times z^(k + 1)).
extern double const kInverseGammaSeries[25];

// Coefficients of the asymptotic series of psi (ln x - 1/(2x) + the sum over
// k of kPsiSeries[k - 1] x^-2k, k = 1 to 15), for the real and complex psi;
// the first five in double-double with kPsiSeriesLo.
extern double const kPsiSeries[15];
extern double const kPsiSeriesLo[5];

// The zeros of psi nearest 0 (the positive one, then the first four negative
// ones) as hi + lo, each with the Taylor coefficients of psi about it (of t
// to the powers 1 to terms) and the distance within which the series is
// used: there the usual sums cancel to a small value and lose digits.
struct PsiZeroSeries {
    double hi, lo, reach;
    int terms;
    double const* c;
};
extern PsiZeroSeries const kPsiZeroSeries[5];

// The zeros of psi between -32 and 0, the k-th between -k and 1 - k, as
// hi + lo + lo2, with the Taylor coefficients of psi about it: c1 (hi + lo),
// c2 and c3 of t, t^2 and t^3. Right next to them the reflection cancels
// beyond its double-double digits.
struct PsiZero {
    double hi, lo, lo2, c1, c1lo, c2, c3;
};
extern PsiZero const kPsiNegativeZeros[32];

// Time value of money: PV (1 + r)^n + (1 + r mode) PMT ((1 + r)^n - 1) / r + FV = 0,
// r being the rate in percent per period divided by 100, mode 0 for payments
// at the end of each period and 1 for payments at the beginning.
double finance_fvex(double n, double rate, double pv, double pmt, double mode);
double finance_pvex(double n, double rate, double fv, double pmt, double mode);
double finance_paymtex(double n, double rate, double pv, double fv, double mode);
double finance_nper(double rate, double pmt, double pv, double fv, double mode);
// The rate solving the equation, as a yearly percentage for 12 periods a
// year (the periodic rate times 1200); NaN when there is none.
double finance_rate(double n, double pmt, double pv, double fv, double mode);

// The equation with d deferral periods and a payment growing by g a period. Not called by the program.
double fin_fv(double n, double rate, double pv, double pmt, double mode, double d, double g);
double fin_pmt(double n, double rate, double pv, double fv, double unused, double d, double g);
double fin_pv(double n, double rate, double fv, double pmt, double unused, double d, double g);

// Logarithm of x to the base; errors through errno. Not called by the program.
double logn(double x, double base);
// x rounded half away from zero to d decimals (d of 0 or below: whole numbers).
double dround(double x, int d);

// Binary and octal digits; a negative value shows its 32-bit pattern.
XString bin2str(int n);
XString oct2str(int n);

// Bitmap of the odd primes up to the limit: bit k of byte i stands for 16i + 2k + 1.
unsigned long const kPrimesTableLimit = 65537;
extern std::array<unsigned char, 4097> const kPrimesTable;
// 1 for a prime, 0 otherwise (0 above the limit); the limit for n = 0.
int primes_table_check(unsigned long n);
bool isprimenumber(int n);
