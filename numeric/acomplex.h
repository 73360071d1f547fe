// CComplex: complex number of two doubles, its arithmetic, elementary and
// special functions, rounding, text forms and 16-byte binary record.
//
//   acomplex.cpp        arithmetic, comparisons, modulus, polar form, record
//   acomplex_func.cpp   elementary functions and their cuts
//   acomplex_gamma.cpp  gamma (acomplex_gamma_axis.cpp next to the axis and the
//                       poles, acomplex_gamma_parts.cpp their pieces)
//   acomplex_psi.cpp    psi
//   acomplex_round.cpp  fix, floor, ceil, round
//   acomplex_text.cpp   text forms
//   acomplex_exact.cpp  exact sums, double-double, exactly reduced sin and exp
//                       (acomplex_exact.h, for the numeric and engine files)
#pragma once

#include <cstdio>

#include "core/astring.h"

class CComplex {
public:
    constexpr CComplex(double re, double im) : re_(re), im_(im) {}
    constexpr CComplex() : re_(0.0), im_(0.0) {}

    double real() const { return re_; }
    double imag() const { return im_; }
    // Both parts compare equal to 0 (-0 counts as zero, NaN does not).
    bool iszero() const { return re_ == 0.0 && im_ == 0.0; }

    CComplex& operator+=(CComplex const& b);
    CComplex& operator-=(CComplex const& b);
    CComplex& operator*=(CComplex const& b);
    CComplex& operator/=(CComplex const& b);  // Smith's method, no zero test
    CComplex& operator+=(double d);           // real part only
    CComplex& operator-=(double d);           // real part only
    CComplex& operator*=(double d);
    CComplex& operator/=(double d);

    // Per part: 1 where the part equals 0, else 0.
    CComplex operator!() const;

    // Length of the binary record in bytes (16).
    explicit operator unsigned() const { return 16u; }

    XString ToString() const;  // same as ComplexToStr

    // Binary record: real part, imaginary part, 8 bytes each, little-endian.
    // Each returns the bytes written or read (16 when whole, 0 without stream).
    int Save(FILE* f) const;
    int Load(FILE* f);

private:
    double re_;
    double im_;
};

// The shared complex zero; read only.
extern CComplex const kComplexZero;

CComplex operator+(CComplex const& a, CComplex const& b);
CComplex operator+(double d, CComplex const& a);
CComplex operator+(CComplex const& a, double d);
CComplex operator-(CComplex const& a, CComplex const& b);
CComplex operator-(CComplex const& a, double d);
CComplex operator-(double d, CComplex const& a);
CComplex operator*(CComplex const& a, CComplex const& b);
CComplex operator*(double d, CComplex const& a);
CComplex operator*(CComplex const& a, double d);
CComplex operator/(CComplex const& a, CComplex const& b);
CComplex operator/(CComplex const& a, double d);
CComplex operator/(double d, CComplex const& a);
CComplex operator+(CComplex const& a);
CComplex operator-(CComplex const& a);

bool operator==(CComplex const& a, CComplex const& b);
bool operator!=(CComplex const& a, CComplex const& b);
// Ordering of two complex numbers is by modulus.
bool operator<(CComplex const& a, CComplex const& b);
bool operator<=(CComplex const& a, CComplex const& b);
bool operator>(CComplex const& a, CComplex const& b);
bool operator>=(CComplex const& a, CComplex const& b);
// A real against a complex number: only a number on the real axis is ordered.
bool operator==(double d, CComplex const& a);
bool operator!=(double d, CComplex const& a);
bool operator<(double d, CComplex const& a);
bool operator<=(double d, CComplex const& a);
bool operator>(double d, CComplex const& a);
bool operator>=(double d, CComplex const& a);

double abs(CComplex const& a);  // modulus, without overflow on the way
CComplex polar(double const& r, double const& t);
CComplex conj(CComplex const& a);
double angle(CComplex const& a);  // atan2(im, re), in (-pi, pi]
double arg(CComplex const& a);
double real(CComplex const& a);
double imag(CComplex const& a);
CComplex sign(CComplex const& a);  // a / abs(a); 0 + 0i for zero

// Elementary functions (principal values; the cut conventions are noted in
// the implementation).
CComplex exp(CComplex const& z);
CComplex log(CComplex const& z);
CComplex ln(CComplex const& z);
CComplex log10(CComplex const& z);
CComplex inv(CComplex const& z);  // 1/z, 0 for zero
CComplex sqrt(CComplex const& z);
CComplex pow(CComplex const& z, CComplex const& w);
// A complex number to a real power, and a real number to a complex power; the program calls neither.
CComplex pow(CComplex const& z, double d);
CComplex pow(double d, CComplex const& w);
CComplex sin(CComplex const& z);
CComplex cos(CComplex const& z);
CComplex tan(CComplex const& z);
CComplex sec(CComplex const& z);
CComplex csc(CComplex const& z);
CComplex cot(CComplex const& z);
CComplex sinh(CComplex const& z);
CComplex cosh(CComplex const& z);
CComplex tanh(CComplex const& z);
CComplex sech(CComplex const& z);
CComplex csch(CComplex const& z);
CComplex coth(CComplex const& z);
CComplex asin(CComplex const& z);
CComplex acos(CComplex const& z);
CComplex atan(CComplex const& z);
CComplex asec(CComplex const& z);
CComplex acsc(CComplex const& z);
CComplex acot(CComplex const& z);
// The inverse circular functions in radians or in degrees, each part
// rounded once in the unit asked for.
enum class AngleUnit { radians, degrees };
CComplex asin(CComplex const& z, AngleUnit u);
CComplex acos(CComplex const& z, AngleUnit u);
CComplex atan(CComplex const& z, AngleUnit u);
CComplex asec(CComplex const& z, AngleUnit u);
CComplex acsc(CComplex const& z, AngleUnit u);
CComplex acot(CComplex const& z, AngleUnit u);
CComplex asinh(CComplex const& z);
CComplex acosh(CComplex const& z);
CComplex atanh(CComplex const& z);
CComplex asech(CComplex const& z);
CComplex acsch(CComplex const& z);
CComplex acoth(CComplex const& z);

// Rounding part by part.
CComplex fix(CComplex const& z);
CComplex floor(CComplex const& z);
CComplex ceil(CComplex const& z);
CComplex round(CComplex const& z);         // halves away from zero
CComplex round(CComplex const& z, int n);  // n decimals, by dround

// Gamma (mode 0) or its logarithm (other modes), and digamma. Poles and
// real parts above 171 give 1e308 + 0i.
CComplex gamma(CComplex const& z, int mode = 0);
CComplex psi(CComplex const& z);

// Text forms: "(re,imi)" for a non-zero imaginary part, else the real part.
XString ComplexToStr(CComplex const& z);          // DoubleToStr, precision -1
XString ComplexToStrF(CComplex const& z, int n);  // DoubleToStr, n < 0 means 6
XString ComplexToStrE(CComplex const& z, int n);  // DoubleToStrE, n < 0 means 6
// Reads a real or "(re,im)" / "(re;im)" with an optional "i"; 0 otherwise.
CComplex StrToComplex(char const* text);
