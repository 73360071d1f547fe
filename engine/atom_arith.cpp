// Arithmetic and comparisons of calculator values, chosen by the kinds of
// both operands through an ordered list of rules per operator.
#include <climits>
#include <cstring>

#include "engine/atom.h"
#include "engine/razazi.h"

namespace {

bool isIntOrReal(atom const& x) { return x.isint() || x.isdouble(); }

bool isSymbolic(atom const& x) { return x.type() == aExpression || x.type() == aSymbol; }

// Both reals, or one real and one integer.
bool isRealPair(atom const& a, atom const& b)
{
    return (a.isdouble() && isIntOrReal(b)) || (b.isdouble() && isIntOrReal(a));
}

// A real result is in exponent form when either operand is (the left first).
unsigned char realFormat(atom const& a, atom const& b)
{
    return a.format() == aifExp || b.format() == aifExp ? aifExp : aifDec;
}

int intOf(atom const& x) { return *static_cast<int const*>(x.value()); }

// 32-bit two's complement arithmetic that wraps instead of overflowing.
int wrap(unsigned v) { return static_cast<int>(v); }
int addInt(int a, int b) { return wrap(static_cast<unsigned>(a) + static_cast<unsigned>(b)); }
int subInt(int a, int b) { return wrap(static_cast<unsigned>(a) - static_cast<unsigned>(b)); }
int mulInt(int a, int b) { return wrap(static_cast<unsigned>(a) * static_cast<unsigned>(b)); }

// The operations on measured values refuse by giving the empty measured
// value, for reasons of the units alone; the same operation on the values 1
// tells a refusal from a result that is 0 without a unit.
bool isEmptyMeasure(CMeasure const& m) { return m.GetValue() == 0 && m.Unit().ItemCount() == 0; }

CMeasure measureOp(CMeasure const& x, CMeasure const& y, char op)
{
    switch (op) {
    case '+': return x + y;
    case '-': return x - y;
    case '*': return x * y;
    default: return x / y;
    }
}

atom measureResult(CMeasure const& x, CMeasure const& y, char op)
{
    CMeasure const r = measureOp(x, y, op);
    if (isEmptyMeasure(r) && isEmptyMeasure(measureOp(CMeasure(1, x.Unit()), CMeasure(1, y.Unit()), op == '-' ? '+' : op)))
        return atom();
    // A result without a unit left is a number (1_km/1_m is 1000).
    if (r.Unit().ItemCount() == 0 && (op == '*' || op == '/'))
        return atom(r.GetValue());
    return atom(r);
}

atom vectorResult(CVector const& v) { return v.GetSize() > 0 ? atom(v) : atom(); }

atom addOrSubtract(atom const& a, atom const& b, bool subtract)
{
    char const* op = subtract ? "-" : "+";
    if (a.isint() && b.isint())
        return atom(subtract ? subInt(intOf(a), intOf(b)) : addInt(intOf(a), intOf(b)));
    if (isRealPair(a, b)) {
        double const x = static_cast<double>(a), y = static_cast<double>(b);
        return atom(subtract ? x - y : x + y, realFormat(a, b));
    }
    if (a.type() == aComplex || b.type() == aComplex) {
        if (a.isnumeric() && b.isnumeric()) {
            CComplex const x = static_cast<CComplex>(a), y = static_cast<CComplex>(b);
            return complex2atom(subtract ? x - y : x + y);
        }
        // A complex number takes no other partner than a number or a symbol.
        return isSymbolic(a) || isSymbolic(b) ? mix_2_atoms_with_opr(a, b, op) : atom();
    }
    if (a.type() == aVector && b.type() == aVector) {
        CVector const& x = *a.asvector();
        CVector const& y = *b.asvector();
        return vectorResult(subtract ? x - y : x + y);
    }
    if (a.type() == aMeasure && b.type() == aMeasure) {
        CMeasure const& x = *a.asmeasure();
        CMeasure const& y = *b.asmeasure();
        if (!ConsistentUnits(x, y))
            return atom();
        return measureResult(x, y, subtract ? '-' : '+');
    }
    if (isSymbolic(a) || isSymbolic(b))
        return mix_2_atoms_with_opr(a, b, op);
    return atom();
}

}  // namespace

atom operator+(atom const& a, atom const& b) { return addOrSubtract(a, b, false); }

atom operator-(atom const& a, atom const& b) { return addOrSubtract(a, b, true); }

atom operator*(atom const& a, atom const& b)
{
    if (a.isint() && b.isint())
        return atom(mulInt(intOf(a), intOf(b)));
    if (isRealPair(a, b))
        return atom(static_cast<double>(a) * static_cast<double>(b), realFormat(a, b));
    if ((a.type() == aComplex && b.isnumeric()) || (b.type() == aComplex && a.isnumeric()))
        return complex2atom(static_cast<CComplex>(a) * static_cast<CComplex>(b));
    if (a.type() == aVector && b.isnumeric())
        return vectorResult(*a.asvector() * static_cast<CComplex>(b));
    if (b.type() == aVector && a.isnumeric())
        return vectorResult(*b.asvector() * static_cast<CComplex>(a));
    if (a.type() == aMeasure && b.type() == aMeasure)
        return measureResult(*a.asmeasure(), *b.asmeasure(), '*');
    if (a.type() == aMeasure && isIntOrReal(b))
        return atom(*a.asmeasure() * static_cast<double>(b));
    if (b.type() == aMeasure && isIntOrReal(a))
        return atom(*b.asmeasure() * static_cast<double>(a));
    if (isSymbolic(a) || isSymbolic(b))
        return mix_2_atoms_with_opr(a, b, "*");
    return atom();
}

atom operator/(atom const& a, atom const& b)
{
    if (a.isint() && b.isint()) {
        int const x = intOf(a), y = intOf(b);
        if (y == 0)
            return atom();
        if (x == INT_MIN && y == -1)
            return atom(INT_MIN);
        return atom(x / y);
    }
    if (isRealPair(a, b)) {
        double const y = static_cast<double>(b);
        if (y == 0)
            return atom();
        return atom(static_cast<double>(a) / y, realFormat(a, b));
    }
    if ((a.type() == aComplex && b.isnumeric()) || (b.type() == aComplex && a.isnumeric())) {
        CComplex const y = static_cast<CComplex>(b);
        if (y.real() == 0 && y.imag() == 0)
            return atom();
        return complex2atom(static_cast<CComplex>(a) / y);
    }
    if (a.type() == aVector && b.isnumeric()) {
        CComplex const y = static_cast<CComplex>(b);
        if (y.real() == 0 && y.imag() == 0)
            return atom();
        return vectorResult(*a.asvector() / y);
    }
    if (b.type() == aVector && a.isnumeric())
        return invalidatom;
    if (a.type() == aMeasure && b.type() == aMeasure) {
        if (b.asmeasure()->GetValue() == 0)
            return atom();
        return measureResult(*a.asmeasure(), *b.asmeasure(), '/');
    }
    if (a.type() == aMeasure && isIntOrReal(b)) {
        double const y = static_cast<double>(b);
        if (y == 0)
            return atom();
        return atom(*a.asmeasure() / y);
    }
    if (b.type() == aMeasure && isIntOrReal(a)) {
        if (b.asmeasure()->GetValue() == 0)
            return atom();
        return atom(static_cast<double>(a) / *b.asmeasure());
    }
    if (isSymbolic(a) || isSymbolic(b))
        return mix_2_atoms_with_opr(a, b, "/");
    return atom();
}

namespace {

// How two values compare; a pair without an order (values of unlike kinds
// or dimensions, a real beside a complex number off the real line) is
// equal or not, but neither below nor above.
struct order {
    bool eq = false, gt = false, lt = false;
    bool ordered = true;
};

template <typename T>
order orderOf(T const& x, T const& y)
{
    order o;
    o.eq = x == y;
    o.gt = x > y;
    o.lt = x < y;
    return o;
}

// Ordered by a size (a modulus, a length), each size taken once.
order orderBySize(double sx, double sy, bool eq)
{
    order o;
    o.eq = eq;
    o.gt = sx > sy;
    o.lt = sx < sy;
    return o;
}

order unordered(bool eq)
{
    order o;
    o.eq = eq;
    o.ordered = false;
    return o;
}

// Numbers on the real line compare by value; two complex numbers off it are
// equal when both parts are, and ordered by modulus; a real and a complex
// number off the real line have no order.
order compareNumbers(atom const& a, atom const& b)
{
    CComplex const x = static_cast<CComplex>(a), y = static_cast<CComplex>(b);
    bool const realx = x.imag() == 0, realy = y.imag() == 0;
    if (realx && realy)
        return orderOf(x.real(), y.real());
    if (realx != realy)
        return unordered(false);
    return orderBySize(abs(x), abs(y), x == y);
}

bool sameCells(CVector const& x, CVector const& y)
{
    if (x.GetSize() != y.GetSize())
        return false;
    for (int i = 0; i < x.GetSize(); ++i)
        if (!(x.GetValue(i) == y.GetValue(i)))
            return false;
    return true;
}

// Measured values in one unit compare by their numbers; in units of one
// dimension by their values in the SI base units (temperatures on the
// absolute scale); values of unlike dimensions have no order.
order compareMeasures(CMeasure const& x, CMeasure const& y)
{
    if (x.Unit() == y.Unit())
        return orderOf(x.GetValue(), y.GetValue());
    if (!ConsistentUnits(x, y))
        return unordered(false);
    CMeasure const sx = x.ConvertTo(x.Unit().UnitToSI());
    CMeasure const sy = y.ConvertTo(y.Unit().UnitToSI());
    if (!(sx.Unit() == sy.Unit()))
        return unordered(false);
    return orderOf(sx.GetValue(), sy.GetValue());
}

order compare(atom const& a, atom const& b)
{
    if (a.type() != b.type()) {
        if (a.isnumeric() && b.isnumeric())
            return compareNumbers(a, b);
        return unordered(false);
    }
    switch (a.type()) {
    case aInteger: return orderOf(intOf(a), intOf(b));
    case aBoolean:
        return orderOf(*static_cast<unsigned char const*>(a.value()),
                       *static_cast<unsigned char const*>(b.value()));
    case aDouble: return orderOf(static_cast<double>(a), static_cast<double>(b));
    case aComplex: return compareNumbers(a, b);
    case aVector: {
        // Equal cell by cell; ordered by length.
        CVector const& x = *a.asvector();
        CVector const& y = *b.asvector();
        return orderBySize(x.Length(), y.Length(), sameCells(x, y));
    }
    case aMatrix: return unordered(*a.asmatrix() == *b.asmatrix());
    case aString:
    case aExpression: return orderOf(std::strcmp(a.text(), b.text()), 0);
    case aSymbol: return unordered(std::strcmp(a.text(), b.text()) == 0);
    case aMeasure: return compareMeasures(*a.asmeasure(), *b.asmeasure());
    default: return order();
    }
}

// The truth of an order comparison, or the empty value for a pair that has
// no order.
atom truthOfOrder(order const& o, bool truth) { return o.ordered ? atom(truth) : atom(); }

}  // namespace

atom equal(atom const& a, atom const& b) { return atom(compare(a, b).eq); }

atom great(atom const& a, atom const& b)
{
    order const o = compare(a, b);
    return truthOfOrder(o, o.gt);
}

atom less(atom const& a, atom const& b)
{
    order const o = compare(a, b);
    return truthOfOrder(o, o.lt);
}

atom operator==(atom const& a, atom const& b) { return equal(a, b); }
atom operator!=(atom const& a, atom const& b) { return atom(!compare(a, b).eq); }
atom operator<(atom const& a, atom const& b) { return less(a, b); }
atom operator>(atom const& a, atom const& b) { return great(a, b); }

atom operator<=(atom const& a, atom const& b)
{
    order const o = compare(a, b);
    return truthOfOrder(o, o.eq || o.lt);
}

atom operator>=(atom const& a, atom const& b)
{
    order const o = compare(a, b);
    return truthOfOrder(o, o.eq || o.gt);
}
