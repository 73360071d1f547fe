// Base conversions, logic and bit operations on 32-bit integers, integer
// division, percentages and the prime test on values.
#include <cmath>
#include <cstdint>

#include "engine/atomfunc.h"
#include "engine/atomfunc_util.h"
#include "numeric/atomutil.h"

using namespace atomfunc;

namespace {

std::uint32_t bitsOf(atom& x) { return static_cast<std::uint32_t>(intOf(x)); }

// (a.hi + a.lo) b / c rounded once: the mantissas' product and quotient in
// double-double, their powers of two apart, so that neither a product that
// leaves the range nor a subnormal one loses a result in range.
double productQuotient(acx::DD a, double b, double c)
{
    if (!(std::isfinite(a.hi) && std::isfinite(b) && std::isfinite(c)) || a.hi == 0 || b == 0 || c == 0)
        return a.hi * b / c;
    int ea, eb, ec;
    double const ma = std::frexp(a.hi, &ea), mb = std::frexp(b, &eb), mc = std::frexp(c, &ec);
    acx::DD const m = acx::ddMulDouble(acx::DD{ma, std::ldexp(a.lo, -ea)}, mb);
    return acx::scaleRounded(acx::ddDiv(m, acx::DD{mc, 0.0}), ea + eb - ec);
}

double productQuotient(double a, double b, double c) { return productQuotient(acx::DD{a, 0.0}, b, c); }

// The two's-complement int of a 32-bit pattern.
int intOfBits(std::uint32_t u)
{
    return u <= (std::uint32_t)INT_MAX ? static_cast<int>(u)
                                       : -static_cast<int>(~u) - 1;
}

atom withFormat(atom& x, unsigned char f)
{
    return isIntOrReal(x) ? atom(intOf(x), f) : atom();
}

atom bitResult(std::uint32_t u, unsigned char f) { return atom(intOfBits(u), f); }

enum class Logic { And, Or, Xor };

atom logic(atom& x, atom& y, Logic op)
{
    if (isIntOrReal(x) && isIntOrReal(y)) {
        std::uint32_t a = bitsOf(x), b = bitsOf(y);
        std::uint32_t u = op == Logic::And ? (a & b) : op == Logic::Or ? (a | b) : (a ^ b);
        return bitResult(u, y.format());
    }
    if (x.isbool() || y.isbool()) {
        bool a = static_cast<bool>(x), b = static_cast<bool>(y);
        bool v = op == Logic::And ? (a && b) : op == Logic::Or ? (a || b) : (a != b);
        return atom(v);
    }
    return atom();
}

bool bothReal(atom& x, atom& y) { return isIntOrReal(x) && isIntOrReal(y); }

}  // namespace

atom int2bin(atom& x) { return withFormat(x, aifBin); }
atom int2oct(atom& x) { return withFormat(x, aifOct); }
atom int2dec(atom& x) { return withFormat(x, aifDec); }
atom int2hex(atom& x) { return withFormat(x, aifHex); }

atom real2fixed(atom& x)
{
    return isIntOrReal(x) ? atom(realOf(x), aifFixed) : atom();
}

atom aand(atom& x, atom& y) { return logic(x, y, Logic::And); }
atom aor(atom& x, atom& y) { return logic(x, y, Logic::Or); }
atom axor(atom& x, atom& y) { return logic(x, y, Logic::Xor); }

atom anot(atom& x)
{
    if (isIntOrReal(x))
        return atom(intOf(x) == 0 ? 1 : 0, aifDec);
    if (x.isbool())
        return atom(!static_cast<bool>(x));
    return atom();
}

atom adiv(atom& x, atom& y)
{
    if (!bothReal(x, y) || intOf(y) == 0)
        return atom();
    int a = intOf(x), b = intOf(y);
    if (a == INT_MIN && b == -1)  // the one quotient past 32 bits
        return realResult(-(double)INT_MIN);
    return atom(a / b, y.format());
}

atom amod(atom& x, atom& y)
{
    if (!bothReal(x, y) || intOf(y) == 0)
        return atom();
    int a = intOf(x), b = intOf(y);
    return atom(b == -1 ? 0 : a % b, y.format());
}

atom aslb(atom& x)
{
    if (!isIntOrReal(x))
        return atom();
    return bitResult(bitsOf(x) << 1, x.format());
}

atom asrb(atom& x)
{
    if (!isIntOrReal(x))
        return atom();
    std::uint32_t u = bitsOf(x);
    return bitResult((u >> 1) | (u & 0x80000000u), x.format());
}

// Rotations of the low 31 bits; rlb clears the sign bit, rrb keeps it.
atom arlb(atom& x)
{
    if (!isIntOrReal(x))
        return atom();
    std::uint32_t u = bitsOf(x);
    return bitResult(((u << 1) & 0x7FFFFFFFu) | ((u >> 30) & 1u), x.format());
}

atom arrb(atom& x)
{
    if (!isIntOrReal(x))
        return atom();
    std::uint32_t u = bitsOf(x);
    return bitResult((u & 0x80000000u) | ((u & 0x7FFFFFFFu) >> 1) | ((u & 1u) << 30), x.format());
}

atom percent(atom& x, atom& y)
{
    return bothReal(x, y) ? realResult(productQuotient(realOf(x), realOf(y), 100)) : atom();
}

atom percentt(atom& x, atom& y)
{
    if (!bothReal(x, y) || realOf(x) == 0)
        return atom();
    return realResult(productQuotient(realOf(y), 100, realOf(x)));
}

atom percentch(atom& x, atom& y)
{
    if (!bothReal(x, y) || realOf(x) == 0)
        return atom();
    // y - x carried exactly, as the difference of the halves where it
    // overflows (times 200 then).
    double const a = realOf(x), b = realOf(y);
    acx::DD d;
    acx::twoSum(b, -a, d.hi, d.lo);
    if (std::isinf(d.hi) && std::isfinite(a) && std::isfinite(b)) {
        acx::twoSum(0.5 * b, -0.5 * a, d.hi, d.lo);
        return realResult(productQuotient(d, 200, a));
    }
    return realResult(productQuotient(d, 100, a));
}

atom isprime(atom& x)
{
    if (x.isint())
        return atom(isprimenumber(static_cast<int>(x)));
    if (x.isdouble()) {
        double r = realOf(x);
        if (!(fitsInt(r) && r == std::trunc(r)))
            return atom();
        return atom(isprimenumber(static_cast<int>(r)));
    }
    return atom();
}
