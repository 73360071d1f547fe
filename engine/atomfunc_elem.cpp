// Elementary functions on values: trigonometric, hyperbolic and their
// inverses, exponential and logarithms, roots, modulus, sign (the angle
// units are in atomfunc_deg.cpp).
#include <cmath>
#include <limits>

#include "engine/atomfunc.h"
#include "engine/atomfunc_util.h"
#include "engine/razazi.h"
#include "numeric/acomplex_exact.h"

using namespace atomfunc;

namespace {

typedef CComplex (*RealFn)(double);
typedef CComplex (*ComplexFn)(CComplex const&);

double const inf = std::numeric_limits<double>::infinity();

CComplex re(double v) { return CComplex(v, 0.0); }

// Integers and reals go to the real function (which leaves the real line
// itself where the function has no real value), complex numbers to the
// complex one, symbols and expressions to a symbolic call when named.
atom unary(atom& x, RealFn rf, ComplexFn cf, char const* symbolic)
{
    if (isIntOrReal(x)) {
        double v = realOf(x);
        if (std::isnan(v))
            return realResult(v);
        return complexResult(rf(v));
    }
    if (isComplex(x))
        return complexResult(cf(complexOf(x)));
    if (symbolic && isSymbolic(x))
        return mix_1_atom_with_func(x, symbolic);
    return atom();
}

// acosh for x >= 1 as log1p, exact near 1 where some runtimes lose digits.
double acoshReal(double v)
{
    if (v > 1e150)
        return std::log(v) + std::log(2.0);
    double t = v - 1;
    return std::log1p(t + std::sqrt(t * (v + 1)));
}

// expm1 and log1p, their series below 1e-5 so that tiny arguments come
// back exactly on every runtime.
double expm1Real(double v)
{
    if (std::fabs(v) < 1e-5)
        return v * (1 + v * (0.5 + v * (1.0 / 6 + v / 24)));
    return std::expm1(v);
}

double log1pReal(double v)
{
    if (std::fabs(v) < 1e-5)
        return v * (1 + v * (-0.5 + v * (1.0 / 3 - v / 4)));
    return std::log1p(v);
}

// sinh, cosh and tanh through double-double, the same digits on every
// runtime; tanh is 1 to the last bit beyond 20.
double sinhReal(double v)
{
    double sh, ch;
    acx::sinhCosh(v, sh, ch);
    return sh;
}

double coshReal(double v)
{
    double sh, ch;
    acx::sinhCosh(v, sh, ch);
    return ch;
}

// sech and csch; beyond |v| = 709, where cosh leaves the double-double
// range, 2 e^-|v| with e^-|v| squared from its half (the same digits on
// every runtime, and the subnormal values down to 2 e^-745 kept).
double sechReal(double v)
{
    double const a = std::fabs(v);
    if (a <= 709.0)
        return 1 / coshReal(v);
    double const h = acx::exp(-a / 2);
    return 2 * h * h;
}

double cschReal(double v)
{
    if (std::fabs(v) <= 709.0)
        return 1 / sinhReal(v);
    return std::copysign(sechReal(v), v);
}

double tanhReal(double v)
{
    if (v == 0.0)  // keeps the sign of zero
        return v;
    if (std::fabs(v) > 20.0)
        return std::copysign(1.0, v);
    acx::DD sh, ch;
    acx::sinhCoshParts(v, sh, ch);
    return acx::ddDiv(sh, ch).hi;
}

// asech on (0, 1] as log1p, which keeps the digits near 1 (where 1/x would
// lose them to acosh); acosh(1/x) >= 0, the principal value.
double asechReal(double v)
{
    double u = ((1 - v) + std::sqrt((1 - v) * (1 + v))) / v;
    return std::isfinite(u) ? std::log1p(u) : std::log(2.0) - std::log(v);
}

// acos(1/x) for |x| >= 1 as atan2(sqrt(x^2 - 1), +-1), accurate near 1.
double asecReal(double v)
{
    double a = std::fabs(v);
    double s = a > 1e150 ? a : std::sqrt((a - 1) * (a + 1));
    return std::atan2(s, v > 0 ? 1.0 : -1.0);
}

// asin(1/x) for |x| >= 1.
double acscReal(double v)
{
    double a = std::fabs(v);
    double s = a > 1e150 ? a : std::sqrt((a - 1) * (a + 1));
    return std::copysign(std::atan2(1.0, s), v);
}

// atanh(1/x) for |x| >= 1 as log1p(2 / (|x| - 1)) / 2.
double acothReal(double v) { return std::copysign(0.5 * std::log1p(2 / (std::fabs(v) - 1)), v); }

// Values beyond the real domains: the principal values that the complex
// functions give for a real argument (asin(-t) = -asin(t), acos(2) =
// 1.317i, acos(-2) = pi - 1.317i): asin(t) and acos(t) for |t| > 1.
CComplex asinBeyond(double t)
{
    return CComplex(std::copysign(pi / 2, t), std::copysign(acoshReal(std::fabs(t)), -t));
}
CComplex acosBeyond(double t) { return CComplex(t > 0 ? 0.0 : pi, std::copysign(acoshReal(std::fabs(t)), t)); }

CComplex rasin(double v) { return std::fabs(v) <= 1 ? re(std::asin(v)) : asinBeyond(v); }
CComplex racos(double v) { return std::fabs(v) <= 1 ? re(std::acos(v)) : acosBeyond(v); }
CComplex racot(double v) { return re(v == 0 ? pi / 2 : std::atan(1 / v)); }

// For |x| < 1: acos(1/x) and asin(1/x) beyond the domain, acosh(1/|x|) being
// asech(|x|).
CComplex rasec(double v)
{
    if (std::fabs(v) >= 1)
        return re(asecReal(v));
    return CComplex(v > 0 ? 0.0 : pi, std::copysign(asechReal(std::fabs(v)), v));
}

CComplex racsc(double v)
{
    if (std::fabs(v) >= 1)
        return re(acscReal(v));
    return CComplex(std::copysign(pi / 2, v), std::copysign(asechReal(std::fabs(v)), -v));
}

CComplex racosh(double v)
{
    if (v >= 1)
        return re(acoshReal(v));
    if (v >= -1)
        return CComplex(0.0, std::acos(v));
    return CComplex(acoshReal(-v), pi);
}

CComplex ratanh(double v)
{
    if (std::fabs(v) <= 1)
        return re(std::atanh(v));
    return CComplex(acothReal(v), -std::copysign(pi / 2, v));
}

CComplex racoth(double v)
{
    if (std::fabs(v) >= 1)
        return re(acothReal(v));
    return CComplex(std::atanh(v), v > 0 ? -pi / 2 : pi / 2);  // acoth(0) = i pi/2
}

CComplex rasech(double v)
{
    if (v == 0)
        return re(inf);
    if (v > 0)
        return v <= 1 ? re(asechReal(v)) : CComplex(0.0, asecReal(v));
    if (v >= -1)
        return CComplex(asechReal(-v), pi);
    return CComplex(0.0, asecReal(v));
}

// asinh(1/v); below 1e-150, where 1/v may overflow, ln(2/|v|) to the last bit.
CComplex racsch(double v)
{
    if (v == 0)
        return re(inf);
    if (std::fabs(v) < 1e-150) {
        acx::DD const l = acx::ddAdd(acx::DD{kLn2[0], kLn2[1]}, acx::ddNeg(acx::ddLog(acx::DD{std::fabs(v), 0.0})));
        return re(std::copysign(l.hi, v));
    }
    return re(std::asinh(1 / v));
}

CComplex rlog(double v) { return v >= 0 ? re(std::log(v)) : CComplex(std::log(-v), pi); }

CComplex rlog10(double v)
{
    return v >= 0 ? re(std::log10(v)) : CComplex(std::log10(-v), pi / std::log(10.0));
}

CComplex rsqrt(double v) { return v >= 0 ? re(std::sqrt(v)) : CComplex(0.0, std::sqrt(-v)); }

// Trigonometric functions with the argument reduced exactly by pi/2, the same
// digits on every C runtime.
CComplex rcot(double v)
{
    double s, c;
    acx::sinCos(v, s, c);
    return re(c / s);
}

}  // namespace

atom sin(atom& x)
{
    return unary(x, [](double v) { return re(acx::sin(v)); },
                 [](CComplex const& z) { return sin(z); }, "Sin");
}

atom cos(atom& x)
{
    return unary(x, [](double v) { return re(acx::cos(v)); },
                 [](CComplex const& z) { return cos(z); }, "Cos");
}

atom tan(atom& x)
{
    return unary(x, [](double v) { return re(acx::tan(v)); },
                 [](CComplex const& z) { return tan(z); }, "Tan");
}

atom cot(atom& x)
{
    return unary(x, rcot, [](CComplex const& z) { return cot(z); }, nullptr);
}

atom sec(atom& x)
{
    return unary(x, [](double v) { return re(1 / acx::cos(v)); },
                 [](CComplex const& z) { return sec(z); }, nullptr);
}

atom csc(atom& x)
{
    return unary(x, [](double v) { return re(1 / acx::sin(v)); },
                 [](CComplex const& z) { return csc(z); }, nullptr);
}

atom asin(atom& x) { return unary(x, rasin, [](CComplex const& z) { return asin(z); }, "ASin"); }

atom acos(atom& x) { return unary(x, racos, [](CComplex const& z) { return acos(z); }, nullptr); }

atom atan(atom& x)
{
    return unary(x, [](double v) { return re(std::atan(v)); },
                 [](CComplex const& z) { return atan(z); }, nullptr);
}

atom acot(atom& x) { return unary(x, racot, [](CComplex const& z) { return acot(z); }, nullptr); }

atom asec(atom& x) { return unary(x, rasec, [](CComplex const& z) { return asec(z); }, nullptr); }

atom acsc(atom& x) { return unary(x, racsc, [](CComplex const& z) { return acsc(z); }, nullptr); }

atom sinh(atom& x)
{
    return unary(x, [](double v) { return re(sinhReal(v)); },
                 [](CComplex const& z) { return sinh(z); }, nullptr);
}

atom cosh(atom& x)
{
    return unary(x, [](double v) { return re(coshReal(v)); },
                 [](CComplex const& z) { return cosh(z); }, nullptr);
}

atom tanh(atom& x)
{
    return unary(x, [](double v) { return re(tanhReal(v)); },
                 [](CComplex const& z) { return tanh(z); }, nullptr);
}

atom coth(atom& x)
{
    return unary(x, [](double v) { return re(1 / tanhReal(v)); },
                 [](CComplex const& z) { return coth(z); }, nullptr);
}

atom sech(atom& x)
{
    return unary(x, [](double v) { return re(sechReal(v)); },
                 [](CComplex const& z) { return sech(z); }, nullptr);
}

atom csch(atom& x)
{
    return unary(x, [](double v) { return re(cschReal(v)); },
                 [](CComplex const& z) { return csch(z); }, nullptr);
}

atom asinh(atom& x)
{
    return unary(x, [](double v) { return re(std::asinh(v)); },
                 [](CComplex const& z) { return asinh(z); }, nullptr);
}

atom acosh(atom& x) { return unary(x, racosh, [](CComplex const& z) { return acosh(z); }, nullptr); }

atom atanh(atom& x) { return unary(x, ratanh, [](CComplex const& z) { return atanh(z); }, nullptr); }

atom acoth(atom& x) { return unary(x, racoth, [](CComplex const& z) { return acoth(z); }, nullptr); }

atom asech(atom& x) { return unary(x, rasech, [](CComplex const& z) { return asech(z); }, nullptr); }

atom acsch(atom& x) { return unary(x, racsch, [](CComplex const& z) { return acsch(z); }, nullptr); }

atom exp(atom& x)
{
    return unary(x, [](double v) { return re(acx::exp(v)); },
                 [](CComplex const& z) { return exp(z); }, nullptr);
}

atom log(atom& x) { return unary(x, rlog, [](CComplex const& z) { return log(z); }, nullptr); }

atom log10(atom& x) { return unary(x, rlog10, [](CComplex const& z) { return log10(z); }, nullptr); }

atom sqrt(atom& x) { return unary(x, rsqrt, [](CComplex const& z) { return sqrt(z); }, "Sqrt"); }

atom expm(atom& x) { return isIntOrReal(x) ? realResult(expm1Real(realOf(x))) : atom(); }

atom lnp1(atom& x) { return isIntOrReal(x) ? realResult(log1pReal(realOf(x))) : atom(); }

atom abs(atom& x)
{
    if (isIntOrReal(x))
        return realResult(std::fabs(realOf(x)));
    if (isComplex(x))
        return realResult(abs(complexOf(x)));
    if (x.type() == aVector)
        return length(x);
    return atom();
}

atom sign(atom& x)
{
    if (!isIntOrReal(x))
        return atom();
    return atom(realOf(x) >= 0 ? 1 : -1, aifDec);
}
