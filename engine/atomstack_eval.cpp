// Evaluation of catalogue functions on the stack with the range check of
// their results, the angle conversions and the precision check.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/atomfunc.h"
#include "engine/atomstack.h"
#include "engine/atomstack_refusal.h"
#include "numeric/acomplex.h"
#include "numeric/acomplex_exact.h"
#include "numeric/aconst.h"
#include "numeric/aexactsum.h"
#include "numeric/amatrix.h"
#include "numeric/ameasure.h"
#include "numeric/atomutil.h"

namespace {

double const pi = kPi;

// What a function gives: its result, or an error code it sets itself, and
// the codes that stand for an empty or an invalid result (seOk: the defaults
// seNullResult and seInvalidResult).
struct outcome {
    atom r;
    TStackError code = seOk;
    TStackError whenempty = seOk;
    TStackError wheninvalid = seOk;
    // What an expression's statistic refuses, as words with the places of
    // what is refused (1-based), put behind the function's name.
    char const* listwhy = nullptr;
    int listplace = 0;
    int listother = 0;
};

// What the numbers of a value reach: all finite, a NaN, or an infinity (a
// NaN beside an infinity is mostly an overflow's inf - inf); a value
// without numbers is finite.
enum class reach {
    finite,
    undefined,
    infinite,
};

reach worse(reach a, reach b) { return a > b ? a : b; }

reach of(double v)
{
    return std::isnan(v) ? reach::undefined : (std::isinf(v) ? reach::infinite : reach::finite);
}

reach of(CComplex const& z) { return worse(of(z.real()), of(z.imag())); }

reach numbers(atom const& x)
{
    if (x.isdouble())
        return of(static_cast<double>(x));
    if (CComplex const* z = x.ascomplex())
        return of(*z);
    if (CMeasure const* m = x.asmeasure())
        return of(m->GetValue());
    reach r = reach::finite;
    if (CVector const* v = x.asvector())
        for (int i = 0; i < v->GetSize(); ++i)
            r = worse(r, of(v->GetValue(i)));
    if (CMatrix const* m = x.asmatrix())
        for (int i = 0; i < m->RowCount() * m->ColCount(); ++i)
            r = worse(r, of(m->GetCell(i)));
    return r;
}

// A real operand of an integer function that has no 32-bit integer.
bool beyondint(atom const& x)
{
    if (!x.isdouble())
        return false;
    double const v = std::trunc(static_cast<double>(x));
    return !(v >= INT_MIN && v <= INT_MAX);
}

// The functions on 32-bit integers: they refuse operands beyond them
// rather than cut them.
constexpr TStackFunc intfunctions[] = {
    sfBin,
    sfDec,
    sfHex,
    sfOct,
    sfAnd,
    sfOr,
    sfXor,
    sfNot,
    sfIntDiv,
    sfMod,
    sfSlb,
    sfSrb,
    sfRlb,
    sfRrb,
};

// The same as a set by function number, so that a look-up costs one test.
struct functionset {
    static constexpr int size = 128;
    bool in[size] = {};
    constexpr functionset()
    {
        for (TStackFunc g : intfunctions)
            in[g] = true;
    }
    bool has(TStackFunc f) const { return f >= 0 && f < size && in[f]; }
};
constexpr functionset intfunctionset;

// gamma gives kGammaPole for its poles (x + shift a whole number <= 0) and
// past the reals. It is also the true value of gamma next to 1e-308, where
// gamma is 1/x - 0.577... to the last bit: there it is refused only where
// 1/x overflows.
void gammarange(outcome& o, atom const& x, double shift)
{
    if (!o.r.isdouble() || static_cast<double>(o.r) != kGammaPole)
        return;
    double const v = static_cast<double>(x) + shift;
    if (v > 0 && v < 1e-300 && std::isfinite(1 / v))
        return;
    o.code = v <= 0 && v == std::trunc(v) ? seUndefined : seOutOfRange;
}

bool issymbolic(atom const& x) { return x.type() == aSymbol || x.type() == aExpression; }

// The arguments a[0] .. a[n-1], a[n-1] the newest.
struct arguments {
    std::unique_ptr<atom>* a;
    size_t n;
    size_t size() const { return n; }
    std::unique_ptr<atom>& operator[](size_t k) const { return a[k]; }
    std::unique_ptr<atom>* begin() const { return a; }
    std::unique_ptr<atom>* end() const { return a + n; }
};

// The sum of finite numbers whose running sum overflowed: the numbers taken
// by 2^-k, 2^k at least twice their count, so that no running sum can
// overflow (exact but for digits below 2^-1022 + k, which no sum near the
// top of the range keeps), then the sum or the mean scaled back.
atom scaledsum(TStackFunc f, arguments const& a)
{
    int k = 1;
    while (std::ldexp(1.0, k) < 2.0 * static_cast<double>(a.size()))
        ++k;
    atom const down(std::ldexp(1.0, -k), aifDec), up(std::ldexp(1.0, k), aifDec);
    atom sum(0.0, aifDec);
    for (std::unique_ptr<atom> const& x : a)
        sum = sum + *x * down;
    if (f == sfAvg)
        sum = sum / atom(static_cast<int>(a.size()), aifDec);
    return sum * up;
}

// The parts of integers, reals and complex numbers added exactly, each
// scaled by 2^scale (exact but for digits below the smallest normal double);
// false where an argument of another kind takes part.
bool exactparts(arguments const& a, int scale, TExactSum& re, TExactSum& im, bool& complex, bool& exponent)
{
    for (std::unique_ptr<atom> const& x : a) {
        if (x->isint() || x->isdouble()) {
            re.Add(std::ldexp(static_cast<double>(*x), scale));
            exponent = exponent || x->format() == aifExp;
        } else if (x->type() == aComplex) {
            CComplex const c = static_cast<CComplex>(*x);
            re.Add(std::ldexp(c.real(), scale));
            im.Add(std::ldexp(c.imag(), scale));
            complex = true;
        } else {
            return false;
        }
    }
    return true;
}

// A part of Sum (or of Avg: over the count n), rounded once, scaled back;
// the mean is divided in double-double with the sum's power of two apart.
double exactpart(TExactSum const& s, TStackFunc f, size_t n, int scale)
{
    double const count = static_cast<double>(n);
    double const v = s.Rounded();
    if (f != sfAvg || !std::isfinite(v) || v == 0) return acx::scale2(f == sfAvg ? v / count : v, -scale);
    acx::DD p = s.Parts();
    int e = 0;
    p.hi = std::frexp(p.hi, &e);
    p.lo = std::ldexp(p.lo, -e);
    return acx::scaleRounded(acx::ddDiv(p, acx::DD{count, 0.0}), e - scale);
}

// Sum and Avg of numbers: each part the exact sum rounded once (the mean the
// exact sum over the count, rounded once); a sum whose running partial sums
// go beyond the largest double is taken of the numbers scaled down by 2^k,
// 2^k at least twice their count. False where another kind takes part.
bool exactstatistic(TStackFunc f, arguments const& a, outcome& o)
{
    int scale = 0;
    for (int pass = 0; pass < 2; ++pass) {
        TExactSum re, im;
        bool complex = false, exponent = false;
        if (!exactparts(a, scale, re, im, complex, exponent)) return false;
        if (!re.Overflowed() && !im.Overflowed()) {
            double const x = exactpart(re, f, a.size(), scale);
            if (!complex) {
                o.r = atom(x, exponent ? aifExp : aifDec);
            } else {
                o.r = complex2atom(CComplex(x, exactpart(im, f, a.size(), scale)));
            }
            return true;
        }
        while (std::ldexp(1.0, -scale) < 2.0 * static_cast<double>(a.size())) --scale;
    }
    return false;
}

// Sum, Avg, Min and Max; refused, when given, learns which argument they
// refuse.
void wholestack(TStackFunc f, arguments const& a, outcome& o, size_t* refused = nullptr)
{
    size_t const n = a.size();
    if (f == sfSum || f == sfAvg) {
        if (exactstatistic(f, a, o)) return;
        atom sum(0.0, aifDec);
        for (size_t k = 0; k < n; ++k) {
            // A truth value is no number to add, wherever it stands.
            sum = a[k]->type() == aBoolean ? atom() : sum + *a[k];
            if (sum.isnull()) {
                o.code = seInconsistentArgs;
                if (refused)
                    *refused = k;
                return;
            }
        }
        if (numbers(sum) == reach::infinite) {
            bool finite = true;
            for (std::unique_ptr<atom> const& x : a)
                finite = finite && numbers(*x) == reach::finite;
            if (finite) {
                o.r = scaledsum(f, a);
                return;
            }
        }
        if (f == sfSum) {
            o.r = sum;
        } else {
            atom const count(static_cast<int>(n), aifDec);
            o.r = sum / count;
        }
        return;
    }
    atom best(*a[0]);
    for (size_t k = 1; k < n; ++k) {
        atom const& x = *a[k];
        if (!best.iscompatible(x)) {
            o.code = seInconsistentArgs;
            if (refused)
                *refused = k;
            return;
        }
        // A pair without an order (unlike dimensions, a real beside a
        // complex number off the real line) has no least or greatest.
        atom const better = f == sfMax ? best < x : best > x;
        if (better.type() == aUnknown) {
            o.code = seInconsistentArgs;
            if (refused)
                *refused = k;
            return;
        }
        if (static_cast<bool>(better))
            best = x;
    }
    o.r = best;
}

bool isstatistic(TStackFunc f) { return f == sfSum || f == sfAvg || f == sfMin || f == sfMax; }

// A statistic of an expression's argument list: one vector stands for its
// cells; a vector among other arguments, a vector without cells and a cell
// that is no number are refused. Other lists take the whole-stack rule.
void liststatistic(TStackFunc f, arguments const& args, outcome& o)
{
    CVector const* v = args.size() == 1 ? args[0]->asvector() : nullptr;
    if (!v) {
        for (size_t k = 0; k < args.size(); ++k)
            if (args[k]->asvector()) {
                o.code = seInvalidArgs;
                o.listwhy = "takes numbers: argument %d is a vector";
                o.listplace = static_cast<int>(k) + 1;
                return;
            }
        wholestack(f, args, o);
        return;
    }
    int const n = v->GetSize();
    if (n == 0) {
        o.code = seInvalidArgs;
        o.listwhy = "takes numbers: the vector has no cells";
        return;
    }
    std::vector<std::unique_ptr<atom>> cells(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        CComplex const c = v->GetValue(i);
        if (std::isnan(c.real()) || std::isnan(c.imag())) {
            o.code = seInvalidArgs;
            o.listwhy = "takes numbers: cell %d is no number";
            o.listplace = i + 1;
            return;
        }
        cells[static_cast<size_t>(i)].reset(new atom(complex2atom(c, aifDec)));
    }
    size_t at = 0;
    wholestack(f, arguments{cells.data(), cells.size()}, o, &at);
    if (o.code == seInconsistentArgs) {
        // Cells are numbers: Min and Max refuse a real cell beside a complex one.
        bool const complexfirst = cells[0]->type() == aComplex;
        o.listwhy = complexfirst ? "orders complex numbers only with complex numbers: cell %d is a complex number, cell %d a number"
                                 : "orders complex numbers only with complex numbers: cell %d is a number, cell %d a complex number";
        o.listplace = 1;
        o.listother = static_cast<int>(at) + 1;
    }
}

// The words of a refused statistic: "Sum takes numbers: ...", named as the
// catalogue names it (the interpreter puts back the name as typed); short,
// so that the error box keeps the place of the fault.
void listwords(TStackFunc f, outcome const& o, char* text, size_t size)
{
    TStackFuncDesc const* row = _funcs;
    while (row->func != 0 && row->func != f)
        ++row;
    int const head = std::snprintf(text, size, "%s ", row->name);
    if (head > 0 && static_cast<size_t>(head) < size)
        std::snprintf(text + head, size - static_cast<size_t>(head), o.listwhy, o.listplace, o.listother);
}

// Im and Arg of a number: a real lies on the real axis.
atom imagpart(atom& x)
{
    if (x.type() == aComplex)
        return imag(x);
    if (x.isnumeric())
        return atom(0.0, aifDec);
    return atom();
}

atom argument(atom& x)
{
    if (x.type() == aComplex)
        return arg(x);
    if (!x.isnumeric())
        return atom();
    double const v = static_cast<double>(x);
    return atom(std::isnan(v) ? v : (v < 0 ? pi : 0.0), aifDec);
}

atom naturallog(atom& x)
{
    if (!x.isnumeric())
        return atom();
    return complex2atom(ln(static_cast<CComplex>(x)), aifDec);
}

// Functions with a literal operand, held in a local of its own.
atom squared(atom& x)
{
    atom two(2.0, aifDec);
    return pow(x, two);
}

atom tenTo(atom& x)
{
    atom ten(10.0, aifDec);
    return pow(ten, x);
}

// A time-value-of-money function with its mode omitted.
atom withoutMode(atom (*tvm)(atom&, atom&, atom&, atom&, atom&), atom& a, atom& b, atom& c, atom& d)
{
    atom omitted = NULLA;
    return tvm(a, b, c, d, omitted);
}

// The operators, for the tables of functions.
atom add(atom& a, atom& b) { return a + b; }
atom subtract(atom& a, atom& b) { return a - b; }
atom multiply(atom& a, atom& b) { return a * b; }
atom divide(atom& a, atom& b) { return a / b; }
atom negated(atom& x) { return atom(-1.0, aifDec) * x; }
atom inverse(atom& x) { return atom(1.0, aifDec) / x; }
atom equals(atom& a, atom& b) { return equal(a, b); }
atom differs(atom& a, atom& b) { return !equal(a, b); }
atom greater(atom& a, atom& b) { return a > b; }
atom greaterOrEqual(atom& a, atom& b) { return a >= b; }
atom less(atom& a, atom& b) { return a < b; }
atom lessOrEqual(atom& a, atom& b) { return a <= b; }

// The functions of one operand: the function, the one for degrees where the
// angle measure matters (the circular functions take their arguments, and
// their inverses give their results, in it), and the code for an empty
// result.
struct onefunction {
    TStackFunc f;
    atom (*rad)(atom&);
    atom (*deg)(atom&);
    TStackError whenempty;
};

constexpr onefunction onefunctions[] = {
    // arithmetic and powers
    {sfNeg, negated, nullptr, seOk},
    {sfSquare, squared, nullptr, seOk},
    {sfInverse, inverse, nullptr, seDivisionByZero},
    {sfSign, sign, nullptr, seInvalidArgs},
    {sfFactorial, factorial, nullptr, seInvalidArgs},
    {sfSqrt, sqrt, nullptr, seOk},
    {sfAbs, abs, nullptr, seOk},
    // exponentials and logarithms
    {sfExp, exp, nullptr, seOk},
    {sfLn, naturallog, nullptr, seOk},
    {sfLog, log10, nullptr, seOk},
    {sfALog, tenTo, nullptr, seOk},
    {sfLnp1, lnp1, nullptr, seOk},
    {sfExpm, expm, nullptr, seOk},
    {sfR2E, real2exponent, nullptr, seOk},
    {sfE2R, exponent2real, nullptr, seOk},
    // circular and hyperbolic functions and their inverses
    {sfSin, sin, sindeg, seOk},
    {sfCos, cos, cosdeg, seOk},
    {sfTan, tan, tandeg, seOk},
    {sfCtg, cot, cotdeg, seOk},
    {sfSec, sec, secdeg, seOk},
    {sfCsc, csc, cscdeg, seOk},
    {sfSinH, sinh, nullptr, seOk},
    {sfCosH, cosh, nullptr, seOk},
    {sfTanH, tanh, nullptr, seOk},
    {sfCtgH, coth, nullptr, seOk},
    {sfSecH, sech, nullptr, seOk},
    {sfCscH, csch, nullptr, seOk},
    {sfASin, asin, asindeg, seOk},
    {sfACos, acos, acosdeg, seOk},
    {sfATan, atan, atandeg, seOk},
    {sfACtg, acot, acotdeg, seOk},
    {sfASec, asec, asecdeg, seOk},
    {sfACsc, acsc, acscdeg, seOk},
    {sfASinH, asinh, nullptr, seOk},
    {sfACosH, acosh, nullptr, seOk},
    {sfATanH, atanh, nullptr, seOk},
    {sfACtgH, acoth, nullptr, seOk},
    {sfASecH, asech, nullptr, seOk},
    {sfACscH, acsch, nullptr, seOk},
    {sfDeg2Rad, deg2rad, nullptr, seOk},
    {sfRad2Deg, rad2deg, nullptr, seOk},
    // complex numbers and parts
    {sfRe, real, nullptr, seOk},
    {sfIm, imagpart, nullptr, seOk},
    {sfArg, argument, argdeg, seOk},
    {sfConj, conj, nullptr, seOk},
    {sfNorm, norm, nullptr, seOk},
    {sfIp, atom_ip, nullptr, seOk},
    {sfFp, atom_fp, nullptr, seOk},
    // vectors, bases, bits and special functions
    {sfLength, length, nullptr, seNullResult},
    {sfBin, int2bin, nullptr, seInvalidArgs},
    {sfDec, int2dec, nullptr, seInvalidArgs},
    {sfHex, int2hex, nullptr, seInvalidArgs},
    {sfOct, int2oct, nullptr, seInvalidArgs},
    {sfNot, anot, nullptr, seInvalidArgs},
    {sfSlb, aslb, nullptr, seInvalidArgs},
    {sfSrb, asrb, nullptr, seInvalidArgs},
    {sfRlb, arlb, nullptr, seInvalidArgs},
    {sfRrb, arrb, nullptr, seInvalidArgs},
    {sfIsPrime, isprime, nullptr, seInvalidArgs},
    {sfGamma, gamma, nullptr, seInvalidArgs},
    {sfPsi, psi, nullptr, seInvalidArgs},
};

// The functions of two operands, the same way, with the code for an invalid
// result too.
struct twofunction {
    TStackFunc f;
    atom (*rad)(atom&, atom&);
    atom (*deg)(atom&, atom&);
    TStackError whenempty;
    TStackError wheninvalid;
};

constexpr twofunction twofunctions[] = {
    // arithmetic and powers
    {sfAdd, add, nullptr, seOk, seOk},
    {sfSub, subtract, nullptr, seOk, seOk},
    {sfMul, multiply, nullptr, seOk, seOk},
    {sfDivide, divide, nullptr, seDivisionByZero, seNotAllowed},
    {sfPow, pow, nullptr, seOk, seOk},
    {sfPercent, percent, nullptr, seOk, seOk},
    {sfPercentT, percentt, nullptr, seDivisionByZero, seOk},
    {sfPercentCH, percentch, nullptr, seDivisionByZero, seOk},
    {sfRootN, rootn, nullptr, seOk, seOk},
    // complex numbers and comparisons
    {sfR2C, real2complex, nullptr, seInvalidArgs, seOk},
    {sfPolar, polar, polardeg, seOk, seOk},
    {sfEq, equals, nullptr, seOk, seOk},
    {sfNe, differs, nullptr, seOk, seOk},
    {sfGt, greater, nullptr, seInconsistentArgs, seOk},
    {sfGe, greaterOrEqual, nullptr, seInconsistentArgs, seOk},
    {sfLt, less, nullptr, seInconsistentArgs, seOk},
    {sfLe, lessOrEqual, nullptr, seInconsistentArgs, seOk},
    // units, vectors and bits
    {sfConv, uomconvert, nullptr, seInconsistentArgs, seOk},
    {sfCross, cross, nullptr, seInvalidArgs, seOk},
    {sfDot, dot, nullptr, seInvalidArgs, seOk},
    {sfR2V2, real2vector2, nullptr, seOk, seOk},
    {sfAnd, aand, nullptr, seInvalidArgs, seOk},
    {sfOr, aor, nullptr, seInvalidArgs, seOk},
    {sfXor, axor, nullptr, seInvalidArgs, seOk},
};

// The row of each function number in the two tables, -1 for none, so that
// a look-up costs one load.
struct functionrows {
    static constexpr int size = 128;
    signed char one[size] = {};
    signed char two[size] = {};
    constexpr functionrows()
    {
        for (int f = 0; f < size; ++f)
            one[f] = two[f] = -1;
        for (size_t k = 0; k < sizeof onefunctions / sizeof *onefunctions; ++k)
            one[onefunctions[k].f] = static_cast<signed char>(k);
        for (size_t k = 0; k < sizeof twofunctions / sizeof *twofunctions; ++k)
            two[twofunctions[k].f] = static_cast<signed char>(k);
    }
};
constexpr functionrows rows;

// DIV and MOD refuse a divisor that is cut to 0: 0.5 is no zero.
void integerdivision(TStackFunc f, atom& a0, atom& a1, outcome& o)
{
    if (a1.isnumeric() && static_cast<int>(a1) == 0) {
        double const v = a1.isdouble() ? static_cast<double>(a1) : 0;
        bool const fraction = v != 0 && std::fabs(v) < 1;
        o.code = fraction ? seNotWhole : seDivisionByZero;
        return;
    }
    o.r = f == sfIntDiv ? adiv(a0, a1) : amod(a0, a1);
    o.whenempty = seInvalidArgs;
}

// Eval and Num: the value of an expression value, by the interpreter.
void expressionvalue(atomstack& s, atom& a0, outcome& o)
{
    if (!s.getinter()) {
        o.code = seNoInterpreter;
        return;
    }
    o.r = s.evalexpint(a0);
    o.whenempty = seInvalidArgs;
}

// The result of one function of the catalogue from its arguments: from the
// tables, or a function of its own. Inlined in the evaluation, which also
// runs it on trial values when it words a refusal.
[[gnu::always_inline]] inline void compute(atomstack& s, TStackFunc f, arguments const& args, outcome& o)
{
    atom& a0 = *args[0];
    bool const deg = s.getanglemeasure() == amDeg;
    int const one = f >= 0 && f < functionrows::size ? rows.one[f] : -1;
    if (one >= 0) {
        onefunction const& row = onefunctions[one];
        o.r = (deg && row.deg ? row.deg : row.rad)(a0);
        o.whenempty = row.whenempty;
        return;
    }
    atom& a1 = args.size() > 1 ? *args[1] : a0;
    int const two = f >= 0 && f < functionrows::size ? rows.two[f] : -1;
    if (two >= 0) {
        twofunction const& row = twofunctions[two];
        o.r = (deg && row.deg ? row.deg : row.rad)(a0, a1);
        o.whenempty = row.whenempty;
        o.wheninvalid = row.wheninvalid;
        return;
    }
    atom& a2 = args.size() > 2 ? *args[2] : a0;
    atom& a3 = args.size() > 3 ? *args[3] : a0;
    switch (f) {
    case sfR2V3: o.r = real2vector3(a0, a1, a2); break;
    case sfIntDiv:
    case sfMod: integerdivision(f, a0, a1, o); break;
    // finance: the payments at the end of each period
    case sfPV: o.r = withoutMode(pv, a0, a1, a2, a3); o.whenempty = seInvalidArgs; break;
    case sfPMT: o.r = withoutMode(pmt, a0, a1, a2, a3); o.whenempty = seInvalidArgs; break;
    case sfFV: o.r = withoutMode(fv, a0, a1, a2, a3); o.whenempty = seInvalidArgs; break;
    // the whole stack
    case sfSum:
    case sfAvg:
    case sfMax:
    case sfMin: wholestack(f, args, o); break;
    case sfEval:
    case sfNum: expressionvalue(s, a0, o); break;
    // the symbolic functions have no evaluation
    default: o.code = seUnknownFunction; break;
    }
}

// A power or root of a measured value by a number (or by a measured value);
// any other partner is refused for its kind.
bool measuredpower(arguments const& args)
{
    bool measured = false;
    for (std::unique_ptr<atom> const& a : args) {
        if (!a->asmeasure() && !a->isnumeric())
            return false;
        measured = measured || a->asmeasure();
    }
    return measured;
}

// A root of index 0 of a value that has roots.
bool zeroindex(atom& x, atom const& n)
{
    if (!n.isnumeric() || n.isbool() || !static_cast<CComplex>(n).iszero())
        return false;
    atom one(1.0, aifDec);
    return !rootn(x, one).isnull();
}

// Words for an empty result that its code's message would not explain.
char const* refusalwords(TStackFunc f, arguments const& args, outcome const& o)
{
    if (o.code != seOk || !o.r.isnull())
        return nullptr;
    switch (f) {
    case sfPow:
    case sfSquare:
    case sfSqrt:
    case sfRootN:
        if (measuredpower(args))
            return "Powers and roots of measured values are not computed";
        return f == sfRootN && zeroindex(*args[0], *args[1]) ? "RootN has no root of index 0" : nullptr;
    case sfIsPrime:
        return args[0]->isdouble() ? "IsPrime takes whole numbers from -2147483648 to 2147483647" : nullptr;
    default: return nullptr;
    }
}

// The functions whose refusals are told by their arguments' kinds: those
// that compute from their arguments alone (not Eval and Num, which run the
// interpreter, nor the symbolic ones).
bool refusesbykind(TStackFunc f)
{
    bool const tabled = f >= 0 && f < functionrows::size && (rows.one[f] >= 0 || rows.two[f] >= 0);
    return tabled || f == sfIntDiv || f == sfMod;
}

// Whether a refusal may want words beyond its code's message: one of the
// arguments given, not a code the function set itself; a division of real
// numbers is refused only for a zero divisor, as its code says.
inline bool wantswords(arguments const& args, outcome const& o)
{
    if (o.code == seInconsistentArgs)
        return true;
    bool const empty = o.r.isnull();
    if (o.code != seOk || (!empty && o.r.valid()))
        return false;
    if (o.whenempty != seDivisionByZero || !empty)
        return true;
    for (std::unique_ptr<atom> const& a : args)
        if (!a->isdouble() && !a->isint())
            return true;
    return false;
}

// Words for a refusal that its code's message would not explain: what the
// function was given that it does not take. Out of the evaluation's way.
[[gnu::cold, gnu::noinline]] std::string kindwords(atomstack& s, TStackFunc f, arguments const& args,
                                                   outcome const& o, bool listed)
{
    bool const whole = f == sfSum || f == sfAvg || f == sfMin || f == sfMax;
    if (whole ? o.code != seInconsistentArgs : !refusesbykind(f))
        return "";
    refusedcall call{f, {}, listed};
    for (std::unique_ptr<atom> const& a : args)
        call.args.push_back(a.get());
    if (whole) {
        outcome again;
        size_t at = 0;
        wholestack(f, args, again, &at);
        return refusedinlist(call, at);
    }
    auto gives = [&s, f](std::vector<atom>& values) {
        std::vector<std::unique_ptr<atom>> own;
        for (atom& v : values)
            own.emplace_back(new atom(std::move(v)));
        outcome t;
        compute(s, f, arguments{own.data(), own.size()}, t);
        return t.code == seOk && !t.r.isnull() && t.r.valid();
    };
    return refusedkinds(call, gives);
}

// A result of finite arguments that is infinite or undefined is refused;
// what the arguments already carry passes on. An expression's own steps
// were checked as they ran.
void rangecheck(TStackFunc f, arguments const& args, outcome& o)
{
    if (o.code != seOk || o.r.isnull() || !o.r.valid())
        return;
    // Symbolic texts that double at each step would soon fill the memory.
    char const* const text = o.r.text();
    if (text && std::strlen(text) > size_t(kMaxTextLength)) {
        o.code = seTooLong;
        return;
    }
    if (f == sfEval || f == sfNum)
        return;
    if (f == sfFactorial || f == sfGamma || f == sfPsi)
        gammarange(o, *args[0], f == sfFactorial ? 1 : 0);
    // and/or/xor of a truth value take the other operand as one too
    if (intfunctionset.has(f) && !(args.size() == 2 && (args[0]->isbool() || args[1]->isbool())))
        for (std::unique_ptr<atom> const& a : args)
            if (beyondint(*a))
                o.code = seOutOfRange;
    if (o.code != seOk)
        return;
    reach const r = numbers(o.r);
    if (r == reach::finite)
        return;
    for (std::unique_ptr<atom> const& a : args)
        if (numbers(*a) != reach::finite)
            return;
    o.code = r == reach::undefined ? seUndefined : seOutOfRange;
}

}  // namespace

bool atomstack::eval(TStackFunc f)
{
    TStackFuncDesc const* row = _funcs;
    while (row->func != 0 && row->func != f)
        ++row;
    if (row->func == 0) {
        setok();
        errcode_ = seUnknownFunction;
        create_errmsg(f);
        return false;
    }
    return evalat(*row);
}

bool atomstack::evalat(TStackFuncDesc const& row, bool listed)
{
    setok();
    TStackFunc const f = static_cast<TStackFunc>(row.func);
    int const n = row.argc < 0 ? count() : row.argc;
    if (n == 0 || count() < n) {
        errcode_ = n == 0 ? seEmptyStack : seTooFewArgs;
        create_errmsg(f);
        return false;
    }
    // An empty value among the arguments is removed; the others stay.
    for (int level = 0; level < n; ++level)
        if (slots_[index(level)]->isnull()) {
            slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(index(level)));
            errcode_ = seNullArgument;
            create_errmsg(f);
            return false;
        }

    // Up to four arguments without a list of their own; more in the list
    // kept from the last such call (one inside this call makes its own).
    std::unique_ptr<atom> few[4];
    struct lent {
        std::vector<slot>& home;
        std::vector<slot> list;
        ~lent()
        {
            list.clear();
            if (list.capacity() > home.capacity())
                home.swap(list);
        }
    } many{many_, {}};
    if (n > 4) {
        many.list.swap(many_);
        many.list.resize(static_cast<size_t>(n));
    }
    arguments const args{n > 4 ? many.list.data() : few, static_cast<size_t>(n)};
    for (int k = n - 1; k >= 0; --k) {
        args[static_cast<size_t>(k)] = std::move(slots_.back());
        slots_.pop_back();
    }
    outcome o;
    if (listed && isstatistic(f))
        liststatistic(f, args, o);
    else
        compute(*this, f, args, o);
    rangecheck(f, args, o);
    if (o.code == seOk && !o.r.isnull() && o.r.valid()) {
        // The result goes on top in the slot of the first argument (taking
        // the arguments off made room for it).
        for (size_t k = 1; k < args.size(); ++k)
            recycle(std::move(args[k]));
        putresult(std::move(args[0]), std::move(o.r));
        setok();
        return true;
    }
    setwords(refusalwords(f, args, o));
    if (o.listwhy) {
        char text[sizeof errwords_];
        listwords(f, o, text, sizeof text);
        setwords(text);
    } else if (!errwords_[0] && wantswords(args, o)) {
        std::string const words = kindwords(*this, f, args, o, listed_);
        if (!words.empty())
            setwords(words.c_str());
    }
    for (std::unique_ptr<atom>& a : args)
        restore(std::move(a));
    if (o.code == seOk) {
        if (o.r.isnull())
            o.code = o.whenempty != seOk ? o.whenempty : seNullResult;
        else
            o.code = o.wheninvalid != seOk ? o.wheninvalid : seInvalidResult;
    }
    errcode_ = o.code;
    create_errmsg(f);
    return false;
}

atom atomstack::Deg2Rad(atom& x) const
{
    if (anglemeasure_ != amDeg || issymbolic(x))
        return x;
    if (CComplex const* z = x.ascomplex()) {
        atom re(z->real(), aifDec), im(z->imag(), aifDec);
        return atom(static_cast<double>(deg2rad(re)), static_cast<double>(deg2rad(im)), aifDec);
    }
    return deg2rad(x);
}

atom atomstack::Rad2Deg(atom& x) const
{
    if (anglemeasure_ != amDeg || issymbolic(x))
        return x;
    return todegrees(x);
}

atom atomstack::verify_precision(atom& x) const
{
    double lo = 1, hi = 1;
    for (int i = 0; i < precision_; ++i) {
        lo /= 10;
        hi *= 10;
    }
    auto outside = [lo, hi](double v) {
        double const m = std::fabs(v);
        return m > 0 && (m < lo || m > hi);
    };
    bool exp = false;
    if (x.type() == aDouble) {
        exp = outside(static_cast<double>(x));
    } else if (CMeasure const* m = x.asmeasure()) {
        exp = outside(m->GetValue());
    } else if (CComplex const* z = x.ascomplex()) {
        exp = outside(z->real()) || outside(z->imag());
    }
    return exp ? atom(x, aifExp) : atom(x);
}
