// Gamma and digamma of a complex argument (after Zhang and Jin's CGAMA and
// CPSI), with 1e308 + 0i at the poles and for gamma above 171.
#include "numeric/acomplex.h"
#include "numeric/acomplex_impl.h"

#include <cmath>

namespace {

double const kPi = 3.141592653589793;
double const kPole = 1e308;

// A pole: on the real axis at 0, -1, -2, ... (tested without converting to int).
bool isPole(double x, double y) { return y == 0.0 && x <= 0.0 && x == std::trunc(x); }

// sin(pi x) and cos(pi x) with the reduction done exactly on x, so that they
// stay accurate next to the integers, where the reflection needs them.
void sinCosPi(double x, double& s, double& c) {
    double r = std::fmod(x, 2.0);           // exact, in (-2, 2)
    if (r > 1.0) r -= 2.0;                  // exact, now in [-1, 1]
    if (r < -1.0) r += 2.0;
    double sign = 1.0;
    if (r > 0.5) {                          // sin(pi r) = sin(pi (1 - r)), cos flips
        r = 1.0 - r;
        sign = -1.0;
    } else if (r < -0.5) {
        r = -1.0 - r;
        sign = -1.0;
    }
    s = acx::sin(kPi * r);
    c = sign * acx::cos(kPi * r);
}

// A point of the left half-plane is mirrored through 0; says whether it was.
bool reflectLeftHalf(double& x, double& y) {
    if (!(x < 0.0)) return false;
    x = -x;
    y = -y;
    return true;
}

}  // namespace

CComplex gamma(CComplex const& z, int mode) {
    static double const a[10] = {
        0.08333333333333333,   -0.002777777777777778, 0.0007936507936507937,
        -0.0005952380952380952, 0.0008417508417508418, -0.001917526917526918,
        0.00641025641025641,   -0.02955065359477124,  0.1796443723688307,
        -1.3924322169059};
    double x = z.real(), y = z.imag();
    if (x > 171.0) return CComplex(kPole, 0.0);
    if (isPole(x, y)) return CComplex(kPole, 0.0);
    if (!std::isfinite(x) || !std::isfinite(y)) return CComplex(NAN, NAN);
    bool reflected = reflectLeftHalf(x, y);
    double x0 = x;
    int na = 0;
    if (x <= 7.0) {
        na = static_cast<int>(7.0 - x);
        x0 = x + na;
    }
    double z1 = std::sqrt(x0 * x0 + y * y);
    double th = std::atan(y / x0);
    double lz1 = std::log(z1);
    double gr = (x0 - 0.5) * lz1 - th * y - x0 + 0.5 * std::log(6.283185307179586);
    double gi = th * (x0 - 0.5) + y * lz1 - y;
    for (int k = 1; k <= 10; ++k) {
        double t = std::pow(z1, 1 - 2 * k);
        gr += a[k - 1] * t * acx::cos((2 * k - 1) * th);
        gi -= a[k - 1] * t * acx::sin((2 * k - 1) * th);
    }
    if (x <= 7.0) {
        double gr1 = 0.0, gi1 = 0.0;
        for (int j = 0; j < na; ++j) {
            gr1 += 0.5 * std::log((x + j) * (x + j) + y * y);
            gi1 += std::atan(y / (x + j));
        }
        gr -= gr1;
        gi -= gi1;
    }
    if (reflected) {
        double r1 = std::sqrt(x * x + y * y);
        double th1 = std::atan(y / x);
        double sp, cp;
        sinCosPi(x, sp, cp);
        double sr = -sp * std::cosh(kPi * y);
        double si = -cp * std::sinh(kPi * y);
        double r2 = std::sqrt(sr * sr + si * si);
        // The angle of (sr, si) in (-pi/2, 3pi/2], also where sr is exactly 0.
        double th2 = std::atan2(si, sr);
        if (th2 < -0.5 * kPi) th2 += 2.0 * kPi;
        gr = std::log(kPi / (r1 * r2)) - gr;
        gi = -th1 - th2 - gi;
    }
    if (mode != 0) return CComplex(gr, gi);
    double g0 = std::exp(gr);
    return CComplex(g0 * acx::cos(gi), g0 * acx::sin(gi));
}

CComplex psi(CComplex const& z) {
    static double const a[8] = {
        -0.08333333333333,     0.008333333333333333, -0.003968253968253968,
        0.004166666666666667,  -0.007575757575757576, 0.021092796092796094,
        -0.08333333333333333,  0.4432598039215686};
    double x = z.real(), y = z.imag();
    if (isPole(x, y)) return CComplex(kPole, 0.0);
    if (!std::isfinite(x) || !std::isfinite(y)) return CComplex(NAN, NAN);
    bool reflected = reflectLeftHalf(x, y);
    double x0 = x;
    int n = 0;
    if (x < 8.0) {
        n = 8 - static_cast<int>(x);
        x0 = x + n;
    }
    double th = std::atan(y / x0);
    double z2 = x0 * x0 + y * y;
    double z0 = std::sqrt(z2);
    double u = std::log(z0) - 0.5 * x0 / z2;
    double v = th + 0.5 * y / z2;
    for (int k = 1; k <= 8; ++k) {
        double c = a[k - 1] * std::pow(z2, -k);
        u += c * acx::cos(2 * k * th);
        v -= c * acx::sin(2 * k * th);
    }
    if (x < 8.0) {
        double rr = 0.0, ri = 0.0;
        for (int k = 1; k <= n; ++k) {
            double d = (x0 - k) * (x0 - k) + y * y;
            rr += (x0 - k) / d;
            ri += y / d;
        }
        u -= rr;
        v += ri;
    }
    if (reflected) {
        double sp, cp;
        sinCosPi(x, sp, cp);
        double tn = sp / cp;
        double tm = std::tanh(kPi * y);
        double ct2 = tn * tn + tm * tm;
        double r2 = x * x + y * y;
        u = x / r2 + u + kPi * (tn - tm * tm * tn) / ct2;
        v = v - y / r2 - kPi * tm * (tn * tn + 1.0) / ct2;
    }
    return CComplex(u, v);
}
