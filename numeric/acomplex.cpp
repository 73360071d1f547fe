#include "numeric/acomplex.h"
#include "numeric/acomplex_impl.h"

#include <cmath>

#include "numeric/arecord.h"

CComplex const CCNull(0.0, 0.0);

CComplex& CComplex::operator+=(CComplex const& b) {
    re_ += b.re_;
    im_ += b.im_;
    return *this;
}

CComplex& CComplex::operator-=(CComplex const& b) {
    re_ -= b.re_;
    im_ -= b.im_;
    return *this;
}

// Both operands are read before anything is written, so z *= z works.
CComplex& CComplex::operator*=(CComplex const& b) {
    double a = re_, c = im_, d = b.re_, e = b.im_;
    re_ = a * d - c * e;
    im_ = a * e + c * d;
    return *this;
}

// Smith's method; the divisor is read whole before anything is written, so
// z /= z gives 1. A zero divisor gives NaN parts.
CComplex& CComplex::operator/=(CComplex const& b) {
    double x = re_, y = im_;
    double c = b.re_, d = b.im_;
    if (std::fabs(c) >= std::fabs(d)) {
        double r = d / c;
        double den = d * r + c;
        re_ = (x + y * r) / den;
        im_ = (y - x * r) / den;
    } else {
        double r = c / d;
        double den = c * r + d;
        re_ = (x * r + y) / den;
        im_ = (y * r - x) / den;
    }
    return *this;
}

CComplex& CComplex::operator+=(double d) {
    re_ += d;
    return *this;
}

CComplex& CComplex::operator-=(double d) {
    re_ -= d;
    return *this;
}

CComplex& CComplex::operator*=(double d) {
    re_ *= d;
    im_ *= d;
    return *this;
}

CComplex& CComplex::operator/=(double d) {
    re_ /= d;
    im_ /= d;
    return *this;
}

CComplex CComplex::operator!() const {
    return CComplex(re_ == 0.0 ? 1.0 : 0.0, im_ == 0.0 ? 1.0 : 0.0);
}

int CComplex::Save(FILE* f) const {
    if (!f) return 0;
    return arecord::writeDouble(f, re_) + arecord::writeDouble(f, im_);
}

int CComplex::Load(FILE* f) {
    if (!f) return 0;
    int n = arecord::readDouble(f, &re_);
    return n + arecord::readDouble(f, &im_);
}

CComplex operator+(CComplex const& a, CComplex const& b) { return CComplex(a) += b; }
CComplex operator+(double d, CComplex const& a) { return CComplex(a.real() + d, a.imag()); }
CComplex operator+(CComplex const& a, double d) { return CComplex(a.real() + d, a.imag()); }
CComplex operator-(CComplex const& a, CComplex const& b) { return CComplex(a) -= b; }
CComplex operator-(CComplex const& a, double d) { return CComplex(a.real() - d, a.imag()); }
CComplex operator-(double d, CComplex const& a) { return CComplex(d, 0.0) -= a; }
CComplex operator*(CComplex const& a, CComplex const& b) { return CComplex(a) *= b; }
CComplex operator*(double d, CComplex const& a) { return CComplex(d * a.real(), d * a.imag()); }
CComplex operator*(CComplex const& a, double d) { return CComplex(d * a.real(), d * a.imag()); }
CComplex operator/(CComplex const& a, CComplex const& b) { return CComplex(a) /= b; }
CComplex operator/(CComplex const& a, double d) { return CComplex(a.real() / d, a.imag() / d); }
CComplex operator/(double d, CComplex const& a) { return CComplex(d, 0.0) /= a; }
CComplex operator+(CComplex const& a) { return a; }
CComplex operator-(CComplex const& a) { return CComplex(a) *= -1.0; }

bool operator==(CComplex const& a, CComplex const& b) {
    return a.real() == b.real() && a.imag() == b.imag();
}
bool operator!=(CComplex const& a, CComplex const& b) { return !(a == b); }
bool operator<(CComplex const& a, CComplex const& b) { return abs(a) < abs(b); }
bool operator<=(CComplex const& a, CComplex const& b) { return abs(a) <= abs(b); }
bool operator>(CComplex const& a, CComplex const& b) { return abs(a) > abs(b); }
bool operator>=(CComplex const& a, CComplex const& b) { return abs(a) >= abs(b); }

bool operator==(double d, CComplex const& a) { return a.real() == d && a.imag() == 0.0; }
bool operator!=(double d, CComplex const& a) { return !(d == a); }
bool operator<(double d, CComplex const& a) { return a.imag() == 0.0 && a.real() > d; }
bool operator<=(double d, CComplex const& a) { return a.imag() == 0.0 && a.real() >= d; }
bool operator>(double d, CComplex const& a) { return a.imag() == 0.0 && d > a.real(); }
bool operator>=(double d, CComplex const& a) { return a.imag() == 0.0 && d >= a.real(); }

// Scaled so that no part is squared directly.
double abs(CComplex const& z) {
    double a = std::fabs(z.real()), b = std::fabs(z.imag());
    if (std::isinf(a) || std::isinf(b)) return HUGE_VAL;
    if (a == 0.0) return b;
    if (b == 0.0) return a;
    if (a > b) {
        double q = b / a;
        return a * std::sqrt(1.0 + q * q);
    }
    double q = a / b;
    return b * std::sqrt(1.0 + q * q);
}

CComplex polar(double const& r, double const& t) {
    return CComplex(r * acx::cos(t), r * acx::sin(t));
}

CComplex conj(CComplex const& a) { return CComplex(a.real(), -a.imag()); }
double angle(CComplex const& a) { return std::atan2(a.imag(), a.real()); }
double arg(CComplex const& a) { return std::atan2(a.imag(), a.real()); }
double real(CComplex const& a) { return a.real(); }
double imag(CComplex const& a) { return a.imag(); }

CComplex sign(CComplex const& a) {
    double m = abs(a);
    if (m == 0.0) return CComplex();
    return CComplex(a) /= m;
}
