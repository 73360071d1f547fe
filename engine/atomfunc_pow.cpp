// Powers and roots, exact on integers where the result fits, the real root
// of a negative radicand with an odd index, the principal value for a
// negative base with any other fractional exponent, and the factorial of
// values.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/atomfunc.h"
#include "engine/atomfunc_util.h"
#include "engine/razazi.h"
#include "numeric/acomplex_exact.h"
#include "numeric/atomutil.h"

using namespace atomfunc;

namespace {

// b^e, exact whenever the result fits in 32 bits.
atom intPower(int b, int e)
{
    if (e < 0) {
        // |b^e| < 1 for |b| >= 2, truncated to 0; 0^e is infinite.
        if (b == 1 || b == -1)
            return atom((e % 2 == 0) ? 1 : b, aifDec);
        if (b == 0)
            return realResult(std::pow(0.0, (double)e));
        return atom(0, aifDec);
    }
    if (b == 0 || b == 1 || e == 0)
        return atom(e == 0 ? 1 : b, aifDec);
    if (b == -1)
        return atom((e % 2 == 0) ? 1 : -1, aifDec);
    // |b| >= 2: anything past 2^31 is reached within 32 steps.
    std::int64_t acc = 1;
    for (int i = 0; i < e; ++i) {
        acc *= b;
        if (acc > INT_MAX || acc < INT_MIN)
            return realResult(acx::pow((double)b, (double)e));
    }
    return atom(static_cast<int>(acc), aifDec);
}

// r^n compared with x (r >= 0, n >= 1, x >= 0): -1 below, 0 equal, 1 above.
int comparePower(std::int64_t r, int n, std::int64_t x)
{
    std::int64_t acc = 1;
    for (int i = 0; i < n; ++i) {
        acc *= r;
        if (acc > x)
            return 1;
        if (r <= 1)
            break;
    }
    return acc < x ? -1 : (acc == x ? 0 : 1);
}

// x^(1/n) for a real n, ln x / n in double-double (1/n is not rounded).
double realRoot(double x, double n) { return acx::root(x, n); }

// A whole odd index: a negative radicand has a real root.
bool oddIndex(double n) { return std::isfinite(n) && n == std::trunc(n) && std::fmod(n, 2.0) != 0; }

// z^(1/k) for k other than 0, 1/k in double-double (not rounded first):
// a whole 1/k takes the whole power.
CComplex complexRoot(CComplex const& z, CComplex const& k)
{
    double const p = k.real(), q = k.imag();
    double const m = std::max(std::fabs(p), std::fabs(q));
    if (!(m > 0x1p-500 && m < 0x1p500))
        return pow(z, CComplex(1.0, 0.0) / k);
    acx::DD const den = acx::ddAdd(acx::ddProduct(p, p), acx::ddProduct(q, q));
    acx::DD const wa = acx::ddDiv(acx::DD{p, 0.0}, den), wb = acx::ddDiv(acx::DD{-q, 0.0}, den);
    CComplex r;
    bool const whole = wb.hi == 0.0 && wa.lo == 0.0 && wa.hi == std::trunc(wa.hi);
    if (!whole && acx::logPower(z, wa, wb, r))
        return r;
    return pow(z, CComplex(wa.hi, wb.hi));
}

// The n-th root: of a negative x (or -0) and an odd whole n the real root,
// -(|x|^(1/n)); of a negative x and any other n the principal value,
// complex unless 1/n is whole.
atom realRootValue(double x, double n)
{
    if (std::signbit(x) && !std::isnan(x) && oddIndex(n))
        return realResult(-realRoot(-x, n));
    double const u = 1 / n;
    if (x < 0 && std::isfinite(u) && u != std::trunc(u))
        return complexResult(complexRoot(CComplex(x, 0.0), CComplex(n, 0.0)));
    return realResult(realRoot(x, n));
}

// The n-th root of x truncated toward zero, on two integers; of a negative
// x and an odd n the negative of the root of -x, of a negative x and an even
// n the principal value.
atom intRoot(int x, int n)
{
    bool const odd = n % 2 != 0;
    if (x < 0 && !odd)
        return realRootValue(x, n);
    if (n == 1)
        return atom(x, aifDec);
    std::int64_t const a = x < 0 ? -static_cast<std::int64_t>(x) : x;
    if (n < 0) {
        double const r = std::trunc(std::pow(static_cast<double>(a), 1.0 / n));
        return intOrReal(x < 0 ? -r : r);
    }
    // Round the real root, then step to the largest r with r^n <= |x|.
    std::int64_t r = std::llround(std::pow(static_cast<double>(a), 1.0 / n));
    while (r > 0 && comparePower(r, n, a) > 0)
        --r;
    while (comparePower(r + 1, n, a) <= 0)
        ++r;
    return atom(static_cast<int>(x < 0 ? -r : r), aifDec);
}

bool isSymbolOrExpression(atom& x) { return x.type() == aSymbol || x.type() == aExpression; }

bool isRealPair(atom& x, atom& y)
{
    return (x.isdouble() && isIntOrReal(y)) || (y.isdouble() && isIntOrReal(x));
}

// 10^w: 10^x turned by y ln 10, which is reduced by pi/2 as exactly as exp
// reduces its own turn, for any y; 10^x is kept as a double-double mantissa
// and a scale (x ln 10 in double-double), each part rounded once.
CComplex tenPower(CComplex const& w)
{
    double s, c;
    acx::sinCosTenTurns(w.imag(), s, c);
    double const x = w.real();
    if (!(std::fabs(x) <= 323.0))  // 0 or infinite
        return CComplex(acx::pow(10.0, x) * c, acx::pow(10.0, x) * s);
    acx::DD const kLn10{0x1.26bb1bbb55516p+1, -0x1.f48ad494ea3e9p-53};
    int n;
    acx::DD const m = acx::expScaled(acx::ddMulDouble(kLn10, x), n);
    return CComplex(acx::scaleRounded(acx::ddMulDouble(m, c), n), acx::scaleRounded(acx::ddMulDouble(m, s), n));
}

// b^w for a real b: of 10 by tenPower, of any other b as the complex power
// of b + 0i (w ln b in double-double).
CComplex realBasePower(double b, CComplex const& w)
{
    if (b == 10 && std::isfinite(w.imag()) && std::isfinite(w.real()))
        return tenPower(w);
    return pow(CComplex(b, 0.0), w);
}

}  // namespace

atom factorial(atom& x)
{
    if (!isIntOrReal(x))
        return atom();
    double r = realOf(x);
    if (r >= 0 && r <= 12 && r == std::trunc(r)) {
        int n = static_cast<int>(r);
        int p = 1;
        for (int k = 2; k <= n; ++k)
            p *= k;
        return atom(p, aifDec);
    }
    // Beyond 12! the product leaves 32 bits. Up to 170!, the largest finite
    // one, a product in extended precision rounds to the nearest double (the
    // gamma is a few ulps off); other reals take the gamma.
    if (r > 12 && r <= 170 && r == std::trunc(r)) {
        long double p = 1;
        for (int k = 2; k <= static_cast<int>(r); ++k)
            p *= k;
        return realResult(static_cast<double>(p));
    }
    return realResult(gammaPlusOne(r));
}

atom pow(atom& x, atom& y)
{
    if (x.isint() && y.isint())
        return intPower(static_cast<int>(x), static_cast<int>(y));
    if (isRealPair(x, y)) {
        double const b = realOf(x), e = realOf(y);
        if (b < 0 && std::isfinite(e) && e != std::trunc(e))  // the principal value
            return complexResult(pow(CComplex(b, 0.0), CComplex(e, 0.0)));
        return realResult(acx::pow(b, e));
    }
    // A complex number takes numbers only: nothing else counts as 0.
    if ((isComplex(x) || isComplex(y)) && x.isnumeric() && y.isnumeric()) {
        if (isIntOrReal(x))
            return complexResult(realBasePower(realOf(x), complexOf(y)));
        return complexResult(pow(complexOf(x), complexOf(y)));
    }
    if (isSymbolOrExpression(x) || isSymbolOrExpression(y))
        return mix_2_atoms_with_opr(x, y, "^");
    return atom();
}

atom rootn(atom& x, atom& n)
{
    if (x.isint() && n.isint()) {
        int k = static_cast<int>(n);
        if (k == 0)
            return atom();
        return intRoot(static_cast<int>(x), k);
    }
    if (isRealPair(x, n)) {
        double k = realOf(n);
        if (k == 0)
            return atom();
        return realRootValue(realOf(x), k);
    }
    if ((isComplex(x) || isComplex(n)) && x.isnumeric() && n.isnumeric()) {
        CComplex k = complexOf(n);
        if (k.real() == 0 && k.imag() == 0)
            return atom();
        return complexResult(complexRoot(complexOf(x), k));
    }
    return atom();
}
