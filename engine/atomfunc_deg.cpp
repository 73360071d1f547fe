// Circular functions of angles in degrees and their inverses, the argument
// of a complex number and the polar form in degrees, and the conversions
// between radians and degrees (rounded once, without overflow on the way). Whole
// turns and quarter turns come off exactly, so whole multiples of 90 degrees
// give exact values and the poles no value; the inverses work in
// double-double and round once.
#include <cmath>
#include <limits>

#include "engine/atomfunc.h"
#include "engine/atomfunc_util.h"
#include "numeric/acomplex_exact.h"
#include "numeric/areal.h"

using namespace atomfunc;
using acx::DD;

namespace {

// pi/180 and 180/pi as double-double.
DD const kRadPerDeg = {0.017453292519943295, 2.9486522708701687e-19};
DD const kDegPerRad = {57.29577951308232, -1.9878495670576283e-15};

double const nan = std::numeric_limits<double>::quiet_NaN();

enum Circ {
    cSin,
    cCos,
    cTan,
    cCot,
    cSec,
    cCsc,
};

// f(q quarter turns + w) as g(w) times a sign: which g, and the sign.
struct Quadrant {
    Circ g;
    double sign;
};

// By function, then by the quarter turns (0 to 3).
Quadrant const kQuadrants[6][4] = {
    {{cSin, 1}, {cCos, 1}, {cSin, -1}, {cCos, -1}},  // sin
    {{cCos, 1}, {cSin, -1}, {cCos, -1}, {cSin, 1}},  // cos
    {{cTan, 1}, {cCot, -1}, {cTan, 1}, {cCot, -1}},  // tan
    {{cCot, 1}, {cTan, -1}, {cCot, 1}, {cTan, -1}},  // cot
    {{cSec, 1}, {cCsc, -1}, {cSec, -1}, {cCsc, 1}},  // sec
    {{cCsc, 1}, {cSec, 1}, {cCsc, -1}, {cSec, -1}},  // csc
};

double signed_(double sign, double v) { return sign > 0 ? v : 0.0 - v; }

// g of a rest angle whose sine and cosine are s and c, rounded once (a
// quotient past about 1e300 as a quotient of doubles).
double realOfRest(Circ g, DD s, DD c)
{
    DD const one = {1.0, 0.0};
    auto quotient = [](DD a, DD b) {
        double const q = a.hi / b.hi;
        return std::fabs(q) < 1e300 ? acx::ddDiv(a, b).hi : q;
    };
    switch (g) {
    case cSin: return s.hi;
    case cCos: return c.hi;
    case cTan: return quotient(s, c);
    case cCot: return quotient(c, s);
    case cSec: return quotient(one, c);
    default: return quotient(one, s);
    }
}

// Below this many degrees sin w and tan w are w, cos w and sec w 1, to the
// last bit (w^2 is below 2^-1000).
double const kTinyAngle = 0x1p-500;

// g of a tiny rest angle of t degrees, rounded once; cot and csc as
// (180 / pi) / t with t scaled up, so that the quotient splits.
double realOfTinyRest(Circ g, double t)
{
    switch (g) {
    case cSin:
    case cTan: return scaledValue(t, kRadPerDeg);
    case cCos:
    case cSec: return 1.0;
    default: return acx::scaleRounded(acx::ddDiv(kDegPerRad, DD{std::ldexp(t, 600), 0.0}), 600);
    }
}

CComplex complexOfRest(Circ g, CComplex const& w)
{
    switch (g) {
    case cSin: return sin(w);
    case cCos: return cos(w);
    case cTan: return tan(w);
    case cCot: return cot(w);
    case cSec: return sec(w);
    default: return csc(w);
    }
}

// sin w and cos w from one sine pair of the real part and one hyperbolic
// pair of the imaginary part (|Im w| up to 709), as sin and cos give them.
void sinAndCos(CComplex const& w, CComplex& s, CComplex& c)
{
    double sx, cx, sh, ch;
    acx::sinCos(w.real(), sx, cx);
    acx::sinhCosh(w.imag(), sh, ch);
    s = CComplex(sx * ch, cx * sh);
    c = CComplex(cx * ch, 0.0 - sx * sh);
}

// g(w) and its derivative; tan and cot take theirs from g(w) itself.
void restAndDerivative(Circ g, CComplex const& w, CComplex& f, CComplex& df)
{
    CComplex const one(1.0, 0.0);
    CComplex s, c;
    if (g != cTan && g != cCot) sinAndCos(w, s, c);
    switch (g) {
    case cSin: f = s; df = c; break;
    case cCos: f = c; df = -s; break;
    case cTan: f = tan(w); df = one + f * f; break;
    case cCot: f = cot(w); df = -(one + f * f); break;
    case cSec: f = sec(w); df = f * (s / c); break;
    default: f = csc(w); df = -(f * (c / s)); break;
    }
}

// g(w + d) for the rounded angle w and what its rounding left, d: to first
// order, g(w) + d g'(w), so that large imaginary parts keep their digits.
CComplex complexOfRest(Circ g, CComplex const& w, CComplex const& d)
{
    if (!(std::fabs(w.imag()) <= 709.0) || d.iszero())
        return complexOfRest(g, w);
    CComplex f, df;
    restAndDerivative(g, w, f, df);
    if (!std::isfinite(f.real()) || !std::isfinite(f.imag()))
        return f;
    CComplex const step = d * df;
    if (!std::isfinite(step.real()) || !std::isfinite(step.imag()))
        return f;
    return f + step;
}

CComplex signed_(double sign, CComplex const& z)
{
    return sign > 0 ? z : CComplex(0.0 - z.real(), 0.0 - z.imag());
}

// In degrees: a circular function of integers, reals and complex numbers;
// other kinds go to the function in radians (symbols give Sin(x) and so on).
atom circular(Circ f, atom& x, atom (*radians)(atom&))
{
    bool const real = isIntOrReal(x);
    if (!real && !isComplex(x))
        return radians(x);
    CComplex const z = complexOf(x);
    int q;
    double t;
    quarterTurns(z.real(), 90.0, q, t);
    if (z.real() == 0)
        t = z.real();  // sin(-0) and tan(-0) are -0
    Quadrant const& k = kQuadrants[f][q];
    DD const w = scaled(t, kRadPerDeg);
    if (real) {
        if (t == 0 && (k.g == cCot || k.g == cCsc))  // a pole: no value
            return realResult(nan);
        if (std::fabs(t) < kTinyAngle)
            return realResult(signed_(k.sign, realOfTinyRest(k.g, t)));
        DD s, c;
        sinCosOf(w, s, c);
        return realResult(signed_(k.sign, realOfRest(k.g, s, c)));
    }
    double const y = z.imag();
    double const ay = std::fabs(y);
    DD const wy = ay > 1e-290 && ay < 1e300 ? scaled(y, kRadPerDeg) : DD{scaledValue(y, kRadPerDeg), 0.0};
    CComplex const wz(t == 0 ? t : w.hi, wy.hi);
    return complexResult(signed_(k.sign, complexOfRest(k.g, wz, CComplex(w.lo, wy.lo))));
}

DD const kHalfTurn = {180.0, 0.0};

// The angle of the point (x, y) in degrees, rounded once.
double atan2Degrees(DD y, DD x) { return areal::angle(y, x, kDegPerRad, kHalfTurn); }

// An inverse circular function in degrees: on the real domain the angle
// of a point; a complex number, or a real beyond the domain, by the complex
// function with its parts rounded once in degrees; other kinds in radians
// turned into degrees.
atom inverse(atom& x, atom (*radians)(atom&), bool (*point)(double, DD&, DD&),
             CComplex (*complexFn)(CComplex const&, AngleUnit))
{
    DD y, c;
    if (isIntOrReal(x)) {
        double const v = realOf(x);
        if (point(v, y, c))
            return realResult(atan2Degrees(y, c));
        if (std::isfinite(v) && v != 0)
            return complexResult(complexFn(CComplex(v, 0.0), AngleUnit::degrees));
    } else if (isComplex(x)) {
        return complexResult(complexFn(complexOf(x), AngleUnit::degrees));
    }
    atom r = radians(x);
    if (!isIntOrReal(r) && !isComplex(r))
        return r;  // a symbolic call, or no value
    return todegrees(r);
}

double const one = 1.0;

// The points whose angles the inverse functions give: asin v is the angle of
// (sqrt(1 - v^2), v), and so on; false outside the real domain.
bool asinPoint(double v, DD& y, DD& x)
{
    y = DD{v, 0.0};
    x = areal::coLeg(v);
    return std::fabs(v) <= 1;
}

bool acosPoint(double v, DD& y, DD& x)
{
    y = areal::coLeg(v);
    x = DD{v, 0.0};
    return std::fabs(v) <= 1;
}

bool atanPoint(double v, DD& y, DD& x)
{
    y = DD{v, 0.0};
    x = DD{one, 0.0};
    return !std::isnan(v);
}

// atan(1/v), 90 for v = 0.
bool acotPoint(double v, DD& y, DD& x)
{
    y = DD{v == 0 ? one : std::copysign(one, v), 0.0};
    x = DD{std::fabs(v), 0.0};
    return !std::isnan(v);
}

// acos(1/v) and asin(1/v), both coordinates times |v|.
bool asecPoint(double v, DD& y, DD& x)
{
    y = areal::coLeg(v);
    x = DD{std::copysign(one, v), 0.0};
    return std::fabs(v) >= 1;
}

bool acscPoint(double v, DD& y, DD& x)
{
    y = DD{std::copysign(one, v), 0.0};
    x = areal::coLeg(v);
    return std::fabs(v) >= 1;
}

}  // namespace

namespace atomfunc {

void quarterTurns(double u, double quarter, int& q, double& t)
{
    double const r = std::fmod(u, 4 * quarter);  // exact
    double const k = std::nearbyint(r / quarter);
    t = r - quarter * k + 0.0;  // exact, |t| about quarter / 2 at most; -0 to 0
    q = std::isfinite(k) ? static_cast<int>(std::fmod(k + 4, 4.0)) : 0;
}

DD scaled(double t, DD unit)
{
    DD const p = acx::ddProduct(t, unit.hi);
    return acx::ddAdd(p, DD{t * unit.lo, 0.0});
}

// v as m 2^e with m near 1: the product keeps clear of overflow and of the
// subnormals, and is scaled back with one rounding.
double scaledValue(double v, DD unit)
{
    if (!std::isfinite(v) || v == 0)
        return v * unit.hi;
    int e;
    std::frexp(v, &e);
    return acx::scaleRounded(scaled(std::ldexp(v, -e), unit), e);
}

void sinCosOf(DD w, DD& s, DD& c)
{
    DD s0, c0;
    acx::sinCosParts(w.hi, s0, c0);
    // sin(hi + lo) = sin hi + lo cos hi, cos(hi + lo) = cos hi - lo sin hi.
    s = acx::ddAdd(s0, DD{w.lo * c0.hi, 0.0});
    c = acx::ddAdd(c0, DD{0.0 - w.lo * s0.hi, 0.0});
}

}  // namespace atomfunc

namespace {

// m (cos, sin) of u in units of which quarter make a quarter turn, one unit
// being unit radians.
CComplex polarQuarters(double m, double u, double quarter, DD unit)
{
    int q;
    double t;
    quarterTurns(u, quarter, q, t);
    DD s, c;
    sinCosOf(scaled(t, unit), s, c);
    Quadrant const& kc = kQuadrants[cCos][q];
    Quadrant const& ks = kQuadrants[cSin][q];
    return CComplex(m * signed_(kc.sign, realOfRest(kc.g, s, c)),
                    m * signed_(ks.sign, realOfRest(ks.g, s, c)));
}

}  // namespace

atom sindeg(atom& x) { return circular(cSin, x, sin); }
atom cosdeg(atom& x) { return circular(cCos, x, cos); }
atom tandeg(atom& x) { return circular(cTan, x, tan); }
atom cotdeg(atom& x) { return circular(cCot, x, cot); }
atom secdeg(atom& x) { return circular(cSec, x, sec); }
atom cscdeg(atom& x) { return circular(cCsc, x, csc); }

atom asindeg(atom& x) { return inverse(x, asin, asinPoint, asin); }
atom acosdeg(atom& x) { return inverse(x, acos, acosPoint, acos); }
atom atandeg(atom& x) { return inverse(x, atan, atanPoint, atan); }
atom acotdeg(atom& x) { return inverse(x, acot, acotPoint, acot); }
atom asecdeg(atom& x) { return inverse(x, asec, asecPoint, asec); }
atom acscdeg(atom& x) { return inverse(x, acsc, acscPoint, acsc); }

atom argdeg(atom& x)
{
    if (isComplex(x)) {
        CComplex const z = complexOf(x);
        return realResult(atan2Degrees(DD{z.imag(), 0.0}, DD{z.real(), 0.0}));
    }
    if (!isIntOrReal(x))
        return atom();
    double const v = realOf(x);
    return realResult(std::isnan(v) ? v : (v < 0 ? 180.0 : 0.0));
}

atom polardeg(atom& r, atom& t)
{
    if (!isIntOrReal(r) || !isIntOrReal(t))
        return atom();
    return complexResult(polarQuarters(realOf(r), realOf(t), 90.0, kRadPerDeg));
}

atom deg2rad(atom& x)
{
    if (!isIntOrReal(x))
        return atom();
    return realResult(scaledValue(realOf(x), kRadPerDeg));
}

atom rad2deg(atom& x) { return todegrees(x); }

atom todegrees(atom& x)
{
    if (!isIntOrReal(x) && !isComplex(x))
        return atom();
    CComplex const z = complexOf(x);
    return complexResult(CComplex(scaledValue(z.real(), kDegPerRad), scaledValue(z.imag(), kDegPerRad)));
}
