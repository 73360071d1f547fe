// Elementary functions on values: trigonometric, hyperbolic and their
// inverses, exponential and logarithms, roots, modulus, sign (the angle
// units are in atomfunc_deg.cpp).
#include <cmath>
#include <limits>

#include "engine/atomfunc.h"
#include "engine/atomfunc_util.h"
#include "engine/razazi.h"
#include "numeric/acomplex_exact.h"
#include "numeric/areal.h"

using namespace atomfunc;

namespace {

// Applies elementary functions to a value according to its kind. The public functions mostly hand
// unary a pair of functions, one for a double and one for a CComplex, plus a name for symbolic
// calls where one is supported. The real function also returns a CComplex, so an argument outside
// the real domain can give a complex answer: the helpers from rasin to rsqrt test the domain and
// build that answer from real functions alone. expm, lnp1, abs and sign do their own type tests
// and bypass unary. An empty value is the result for a kind that a function does not take.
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
        // NaN must stop here: it fails every comparison, so a domain test such as v >= 0 in rlog
        // would send it to the complex branch and attach an imaginary part of pi.
        if (std::isnan(v))
            return realResult(v);
        return complexResult(rf(v));
    }
    if (isComplex(x))
        return complexResult(cf(complexOf(x)));
    // A null name means that the function has no symbolic form, so a symbol then falls through to
    // the empty value.
    if (symbolic && isSymbolic(x))
        return mix_1_atom_with_func(x, symbolic);
    return atom();
}

// sinh and cosh from their double-double pair, tanh their quotient (1 to the
// last bit beyond 20); the other real functions are those of numeric/areal.h,
// rounded once.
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

double tanhReal(double v)
{
    if (v == 0.0)  // keeps the sign of zero
        return v;
    // At 20 the gap 1 - tanh(v) is about 2 exp(-40), or 8.5e-18, under half the spacing of doubles
    // just below 1. Returning early also keeps large arguments away from a quotient of two
    // overflowed numbers.
    if (std::fabs(v) > 20.0)
        return std::copysign(1.0, v);
    acx::DD sh, ch;
    acx::sinhCoshParts(v, sh, ch);
    return acx::ddDiv(sh, ch).hi;
}

// Values beyond the real domains: the principal values that the complex
// functions give for a real argument (asin(-t) = -asin(t), acos(2) =
// 1.317i, acos(-2) = pi - 1.317i): asin(t) and acos(t) for |t| > 1.
CComplex asinBeyond(double t)
{
    // The imaginary part takes the sign opposite to t: asin(2) = pi/2 - 1.317i and asin(-2) =
    // -pi/2 + 1.317i.
    return CComplex(std::copysign(pi / 2, t), std::copysign(areal::acosh(std::fabs(t)), -t));
}
CComplex acosBeyond(double t) { return CComplex(t > 0 ? 0.0 : pi, std::copysign(areal::acosh(std::fabs(t)), t)); }

// The ends -1 and 1 count as real. A NaN would fail this test and be treated as beyond the domain,
// which the check in unary prevents.
CComplex rasin(double v) { return std::fabs(v) <= 1 ? re(areal::asin(v)) : asinBeyond(v); }
CComplex racos(double v) { return std::fabs(v) <= 1 ? re(areal::acos(v)) : acosBeyond(v); }

// For |x| < 1: acos(1/x) and asin(1/x) beyond the domain, acosh(1/|x|) being
// asech(|x|).
CComplex rasec(double v)
{
    if (std::fabs(v) >= 1)
        return re(areal::asec(v));
    // With v = 0.5, 1/v is 2 and the result is acos(2) = 1.317i; with v = -0.5 it is pi - 1.317i.
    // Using asech avoids rounding 1/v first.
    return CComplex(v > 0 ? 0.0 : pi, std::copysign(areal::asech(std::fabs(v)), v));
}

CComplex racsc(double v)
{
    if (std::fabs(v) >= 1)
        return re(areal::acsc(v));
    // With v = 0.5 this is asin(2) = pi/2 - 1.317i.
    return CComplex(std::copysign(pi / 2, v), std::copysign(areal::asech(std::fabs(v)), -v));
}

// Three ranges that meet at their ends: acosh(2) = 1.317, acosh(0.5) = 1.047i, acosh(-2) = 1.317 +
// pi i. At 1 both neighbouring forms give 0, and at -1 both give pi i.
CComplex racosh(double v)
{
    if (v >= 1)
        return re(areal::acosh(v));
    if (v >= -1)
        return CComplex(0.0, areal::acos(v));
    return CComplex(areal::acosh(-v), pi);
}

CComplex ratanh(double v)
{
    if (std::fabs(v) <= 1)
        return re(areal::atanh(v));
    // atanh(v) and acoth(v) share their real part and differ by a quarter turn: atanh(2) = 0.549 -
    // i pi/2, atanh(-2) = -0.549 + i pi/2.
    return CComplex(areal::acoth(v), -std::copysign(pi / 2, v));
}

CComplex racoth(double v)
{
    if (std::fabs(v) >= 1)
        return re(areal::acoth(v));
    // The mirror case of ratanh: acoth(0.5) = 0.549 - i pi/2, acoth(-0.5) = -0.549 + i pi/2.
    return CComplex(areal::atanh(v), v > 0 ? -pi / 2 : pi / 2);  // acoth(0) = i pi/2
}

CComplex rasech(double v)
{
    // Tested first because zero would otherwise fall through to the range down to -1 and gain an
    // imaginary part of pi. Both signs of zero match.
    if (v == 0)
        return re(inf);
    // Above 1 the reciprocal lies inside the domain of acos, so the result is purely imaginary:
    // asech(2) = i acos(0.5) = 1.047i.
    if (v > 0)
        return v <= 1 ? re(areal::asech(v)) : CComplex(0.0, areal::asec(v));
    if (v >= -1)
        return CComplex(areal::asech(-v), pi);
    // Below -1 the same identity holds: asech(-2) = i acos(-0.5) = 2.094i.
    return CComplex(0.0, areal::asec(v));
}

// Both zeros give plus infinity, since the comparison ignores the sign of zero.
CComplex racsch(double v) { return v == 0 ? re(inf) : re(areal::acsch(v)); }

// A negative v gives ln|v| + pi i, so log(-1) = pi i. Negative zero passes v >= 0 and stays on the
// real side.
CComplex rlog(double v) { return v >= 0 ? re(areal::log(v)) : CComplex(areal::log(-v), pi); }

// The imaginary part pi / ln 10 rounded once.
CComplex rlog10(double v)
{
    // For example, log10(-100) = 2 + 1.364i.
    return v >= 0 ? re(areal::log10(v)) : CComplex(areal::log10(-v), 1.3643763538418414);
}

// sqrt(-4) gives 2i, with the real part exactly 0.
CComplex rsqrt(double v) { return v >= 0 ? re(std::sqrt(v)) : CComplex(0.0, std::sqrt(-v)); }

}  // namespace

atom sin(atom& x)
{
    // The lambdas capture nothing, so they convert to the plain function pointers that unary
    // takes. Inside the second one, sin(z) is chosen by its CComplex argument and does not come
    // back to this function.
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
    return unary(x, [](double v) { return re(areal::cot(v)); },
                 [](CComplex const& z) { return cot(z); }, nullptr);
}

atom sec(atom& x)
{
    return unary(x, [](double v) { return re(areal::sec(v)); },
                 [](CComplex const& z) { return sec(z); }, nullptr);
}

atom csc(atom& x)
{
    return unary(x, [](double v) { return re(areal::csc(v)); },
                 [](CComplex const& z) { return csc(z); }, nullptr);
}

atom asin(atom& x) { return unary(x, rasin, [](CComplex const& z) { return asin(z); }, "ASin"); }

atom acos(atom& x) { return unary(x, racos, [](CComplex const& z) { return acos(z); }, nullptr); }

atom atan(atom& x)
{
    return unary(x, [](double v) { return re(areal::atan(v)); },
                 [](CComplex const& z) { return atan(z); }, nullptr);
}

atom acot(atom& x)
{
    return unary(x, [](double v) { return re(areal::acot(v)); },
                 [](CComplex const& z) { return acot(z); }, nullptr);
}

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
    return unary(x, [](double v) { return re(areal::coth(v)); },
                 [](CComplex const& z) { return coth(z); }, nullptr);
}

atom sech(atom& x)
{
    return unary(x, [](double v) { return re(areal::sech(v)); },
                 [](CComplex const& z) { return sech(z); }, nullptr);
}

atom csch(atom& x)
{
    return unary(x, [](double v) { return re(areal::csch(v)); },
                 [](CComplex const& z) { return csch(z); }, nullptr);
}

atom asinh(atom& x)
{
    return unary(x, [](double v) { return re(areal::asinh(v)); },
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

// expm1 keeps the digits that exp(x) - 1 would lose near zero: at 1e-10 the subtraction cancels
// most of them. Complex arguments give an empty value.
atom expm(atom& x) { return isIntOrReal(x) ? realResult(areal::expm1(realOf(x))) : atom(); }

// Unlike log, this has no complex continuation for x below -1.
atom lnp1(atom& x) { return isIntOrReal(x) ? realResult(areal::log1p(realOf(x))) : atom(); }

atom abs(atom& x)
{
    // Working in double lets the smallest 32-bit integer, -2147483648, have its absolute value
    // 2147483648.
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
    // Zero of either sign counts as positive and gives 1.
    return atom(realOf(x) >= 0 ? 1 : -1, aifDec);
}
