// CComplex: the shared zero, arithmetic, comparisons, modulus, polar form,
// conj, angle, real, imag and sign, and the binary record.
#include "numeric/acomplex.h"
#include "numeric/acomplex_exact.h"

#include <algorithm>
#include <cmath>

#include "numeric/arecord.h"

// Does complex arithmetic in two layers: the compound assignments change an object in place, and
// the free operators either apply one of them to a copy or, for many real operands, work on the
// parts directly. Division by a complex number runs through smith, a second time on scaled
// operands if the first pass leaves the range. The orderings of two complex numbers and sign rest
// on abs. Bad operands raise no error here; they show up as NaN or infinite parts.
CComplex const kComplexZero(0.0, 0.0);

CComplex& CComplex::operator+=(CComplex const& b)
{
    re_ += b.re_;
    im_ += b.im_;
    return *this;
}

CComplex& CComplex::operator-=(CComplex const& b)
{
    re_ -= b.re_;
    im_ -= b.im_;
    return *this;
}

// Both operands are read before anything is written, so z *= z works.
CComplex& CComplex::operator*=(CComplex const& b)
{
    double a = re_, c = im_, d = b.re_, e = b.im_;
    re_ = a * d - c * e;
    im_ = a * e + c * d;
    return *this;
}

namespace {

// (x + yi) / (c + di) by Smith's method.
void smith(double x, double y, double c, double d, double& re, double& im, double& den)
{
    // Dividing the smaller part of the divisor by the larger keeps |r| at most 1, so no c * c + d
    // * d is formed. (1+2i)/(3+4i) takes the other branch: r = 0.75, den = 6.25, giving
    // 0.44+0.08i.
    if (std::fabs(c) >= std::fabs(d)) {
        double r = d / c;
        den = d * r + c;
        re = (x + y * r) / den;
        im = (y - x * r) / den;
    } else {
        double r = c / d;
        den = c * r + d;
        re = (x * r + y) / den;
        im = (y * r - x) / den;
    }
}

// Binary exponent of the larger part; 0 for zero.
int scaleOf(double a, double b)
{
    double m = std::max(std::fabs(a), std::fabs(b));
    // ilogb(0) is a huge negative or otherwise special value, useless as a shift, so zero gets
    // exponent 0.
    return m == 0.0 ? 0 : std::ilogb(m);
}

}  // namespace

// Smith's method; the divisor is read whole before anything is written, so
// z /= z gives 1. A zero divisor gives NaN parts. Where the denominator or a
// numerator overflows for finite parts, both operands are scaled by powers
// of two first, so that results near the ends of the range (subnormal ones
// included) come out.
CComplex& CComplex::operator/=(CComplex const& b)
{
    double x = re_, y = im_;
    double c = b.re_, d = b.im_;
    double den;
    smith(x, y, c, d, re_, im_, den);
    bool finite = std::isfinite(x) && std::isfinite(y) && std::isfinite(c) && std::isfinite(d);
    // den needs its own test: finite numerators over an infinite den give 0, which passes as
    // finite. A zero divisor is kept out, so its NaN parts stay.
    if (finite && (c != 0.0 || d != 0.0) &&
        (std::isinf(den) || !std::isfinite(re_) || !std::isfinite(im_))) {
        // Scaling brings the larger part of each operand into [1, 2), so den stays below 4. For
        // (1e308+1e308i)/(1+i), ea is 1023 and eb is 0.
        int ea = scaleOf(x, y), eb = scaleOf(c, d);
        smith(std::ldexp(x, -ea), std::ldexp(y, -ea), std::ldexp(c, -eb), std::ldexp(d, -eb), re_,
              im_, den);
        // The scaled quotient is too small by 2^(ea - eb); a true result beyond the double range
        // still becomes infinite here.
        re_ = std::ldexp(re_, ea - eb);
        im_ = std::ldexp(im_, ea - eb);
    }
    return *this;
}

CComplex& CComplex::operator+=(double d)
{
    re_ += d;
    return *this;
}

CComplex& CComplex::operator-=(double d)
{
    re_ -= d;
    return *this;
}

CComplex& CComplex::operator*=(double d)
{
    re_ *= d;
    im_ *= d;
    return *this;
}

// Each part is divided separately, so 1+0i over 0 gives an infinite real part and a NaN imaginary
// part.
CComplex& CComplex::operator/=(double d)
{
    re_ /= d;
    im_ /= d;
    return *this;
}

CComplex CComplex::operator!() const
{
    return CComplex(re_ == 0.0 ? 1.0 : 0.0, im_ == 0.0 ? 1.0 : 0.0);
}

int CComplex::Save(FILE* f) const
{
    if (!f) return 0;
    return arecord::writeDouble(f, re_) + arecord::writeDouble(f, im_);
}

int CComplex::Load(FILE* f)
{
    if (!f) return 0;
    // A statement of its own makes sure the real part is read first.
    int n = arecord::readDouble(f, &re_);
    return n + arecord::readDouble(f, &im_);
}

CComplex operator+(CComplex const& a, CComplex const& b) { return CComplex(a) += b; }
CComplex operator+(double d, CComplex const& a) { return CComplex(a.real() + d, a.imag()); }
CComplex operator+(CComplex const& a, double d) { return CComplex(a.real() + d, a.imag()); }
CComplex operator-(CComplex const& a, CComplex const& b) { return CComplex(a) -= b; }
CComplex operator-(CComplex const& a, double d) { return CComplex(a.real() - d, a.imag()); }
// The imaginary part is 0.0 - a.imag(), so +0 stays +0, while unary minus turns it into -0.
CComplex operator-(double d, CComplex const& a) { return CComplex(d, 0.0) -= a; }
CComplex operator*(CComplex const& a, CComplex const& b) { return CComplex(a) *= b; }
CComplex operator*(double d, CComplex const& a) { return CComplex(d * a.real(), d * a.imag()); }
CComplex operator*(CComplex const& a, double d) { return CComplex(d * a.real(), d * a.imag()); }
CComplex operator/(CComplex const& a, CComplex const& b) { return CComplex(a) /= b; }
CComplex operator/(CComplex const& a, double d) { return CComplex(a.real() / d, a.imag() / d); }
CComplex operator/(double d, CComplex const& a) { return CComplex(d, 0.0) /= a; }
CComplex operator+(CComplex const& a) { return a; }
CComplex operator-(CComplex const& a) { return CComplex(a) *= -1.0; }

bool operator==(CComplex const& a, CComplex const& b)
{
    return a.real() == b.real() && a.imag() == b.imag();
}
bool operator!=(CComplex const& a, CComplex const& b) { return !(a == b); }
// Equal moduli do not mean equal numbers: for 3+4i and 5, both <= and >= hold, yet == is false.
bool operator<(CComplex const& a, CComplex const& b) { return abs(a) < abs(b); }
bool operator<=(CComplex const& a, CComplex const& b) { return abs(a) <= abs(b); }
bool operator>(CComplex const& a, CComplex const& b) { return abs(a) > abs(b); }
bool operator>=(CComplex const& a, CComplex const& b) { return abs(a) >= abs(b); }

bool operator==(double d, CComplex const& a) { return a.real() == d && a.imag() == 0.0; }
bool operator!=(double d, CComplex const& a) { return !(d == a); }
// Off the real axis all four orderings are false, so !(d < a) does not imply d >= a.
bool operator<(double d, CComplex const& a) { return a.imag() == 0.0 && a.real() > d; }
bool operator<=(double d, CComplex const& a) { return a.imag() == 0.0 && a.real() >= d; }
bool operator>(double d, CComplex const& a) { return a.imag() == 0.0 && d > a.real(); }
bool operator>=(double d, CComplex const& a) { return a.imag() == 0.0 && d >= a.real(); }

// Scaled so that no part is squared directly.
double abs(CComplex const& z)
{
    double a = std::fabs(z.real()), b = std::fabs(z.imag());
    // Tested first because two infinite parts would give a NaN quotient below; an infinite part
    // wins even over a NaN one.
    if (std::isinf(a) || std::isinf(b)) return HUGE_VAL;
    if (a == 0.0) return b;
    if (b == 0.0) return a;
    if (a > b) {
        double q = b / a;
        return a * std::sqrt(1.0 + q * q);
    }
    // Reached with a <= b or a NaN part; the zero returns above rule out 0 / 0. For 3+4i, q = 0.75
    // and the result is 4 * 1.25 = 5.
    double q = a / b;
    return b * std::sqrt(1.0 + q * q);
}

CComplex polar(double const& r, double const& t)
{
    return CComplex(r * acx::cos(t), r * acx::sin(t));
}

CComplex conj(CComplex const& a) { return CComplex(a.real(), -a.imag()); }
// The sign of a zero imaginary part counts: -1+0i gives pi, -1-0i gives -pi, so conj flips the
// angle there too.
double angle(CComplex const& a) { return std::atan2(a.imag(), a.real()); }
double arg(CComplex const& a) { return std::atan2(a.imag(), a.real()); }
double real(CComplex const& a) { return a.real(); }
double imag(CComplex const& a) { return a.imag(); }

CComplex sign(CComplex const& a)
{
    double m = abs(a);
    // Without this return zero would be divided by zero and give NaN parts. 3+4i has m = 5 and
    // gives 0.6+0.8i.
    if (m == 0.0) return CComplex();
    return CComplex(a) /= m;
}
