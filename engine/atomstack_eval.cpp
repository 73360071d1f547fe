// Evaluation of catalogue functions on the stack with the range check of
// their results, the angle conversions and the precision check.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/atomfunc.h"
#include "engine/atomstack.h"
#include "numeric/acomplex.h"
#include "numeric/aconst.h"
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
// past the reals.
void gammarange(outcome& o, atom const& x, double shift)
{
    if (!o.r.isdouble() || static_cast<double>(o.r) != kGammaPole)
        return;
    double const v = static_cast<double>(x) + shift;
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

void wholestack(TStackFunc f, arguments const& a, outcome& o)
{
    size_t const n = a.size();
    if (f == sfSum || f == sfAvg) {
        atom sum(0.0, aifDec);
        for (size_t k = 0; k < n; ++k) {
            sum = sum + *a[k];
            if (sum.isnull()) {
                o.code = seInconsistentArgs;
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
            return;
        }
        atom const better = f == sfMax ? best < x : best > x;
        if (static_cast<bool>(better))
            best = x;
    }
    o.r = best;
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

// The result of one function of the catalogue from its arguments.
void compute(atomstack& s, TStackFunc f, arguments const& args, outcome& o)
{
    atom& a0 = *args[0];
    atom& a1 = args.size() > 1 ? *args[1] : a0;
    atom& a2 = args.size() > 2 ? *args[2] : a0;
    atom& a3 = args.size() > 3 ? *args[3] : a0;
    bool const deg = s.getanglemeasure() == amDeg;
    switch (f) {
    // arithmetic and powers
    case sfAdd: o.r = a0 + a1; break;
    case sfSub: o.r = a0 - a1; break;
    case sfMul: o.r = a0 * a1; break;
    case sfDivide:
        o.r = a0 / a1;
        o.whenempty = seDivisionByZero;
        o.wheninvalid = seNotAllowed;
        break;
    case sfPow: o.r = pow(a0, a1); break;
    case sfPercent: o.r = percent(a0, a1); break;
    case sfPercentT: o.r = percentt(a0, a1); o.whenempty = seDivisionByZero; break;
    case sfPercentCH: o.r = percentch(a0, a1); o.whenempty = seDivisionByZero; break;
    case sfNeg: o.r = atom(-1.0, aifDec) * a0; break;
    case sfSquare: o.r = squared(a0); break;
    case sfInverse: o.r = atom(1.0, aifDec) / a0; o.whenempty = seDivisionByZero; break;
    case sfSign: o.r = sign(a0); o.whenempty = seInvalidArgs; break;
    case sfFactorial: o.r = factorial(a0); o.whenempty = seInvalidArgs; break;
    case sfSqrt: o.r = sqrt(a0); break;
    case sfRootN: o.r = rootn(a0, a1); break;
    case sfAbs: o.r = abs(a0); break;
    // exponentials and logarithms
    case sfExp: o.r = exp(a0); break;
    case sfLn: o.r = naturallog(a0); break;
    case sfLog: o.r = log10(a0); break;
    case sfALog: o.r = tenTo(a0); break;
    case sfLnp1: o.r = lnp1(a0); break;
    case sfExpm: o.r = expm(a0); break;
    case sfR2E: o.r = real2exponent(a0); break;
    case sfE2R: o.r = exponent2real(a0); break;
    // circular functions: their arguments, and the results of their
    // inverses, in the angle measure; the hyperbolic ones take none
    case sfSin: o.r = deg ? sindeg(a0) : sin(a0); break;
    case sfCos: o.r = deg ? cosdeg(a0) : cos(a0); break;
    case sfTan: o.r = deg ? tandeg(a0) : tan(a0); break;
    case sfCtg: o.r = deg ? cotdeg(a0) : cot(a0); break;
    case sfSec: o.r = deg ? secdeg(a0) : sec(a0); break;
    case sfCsc: o.r = deg ? cscdeg(a0) : csc(a0); break;
    case sfSinH: o.r = sinh(a0); break;
    case sfCosH: o.r = cosh(a0); break;
    case sfTanH: o.r = tanh(a0); break;
    case sfCtgH: o.r = coth(a0); break;
    case sfSecH: o.r = sech(a0); break;
    case sfCscH: o.r = csch(a0); break;
    case sfASin: o.r = deg ? asindeg(a0) : asin(a0); break;
    case sfACos: o.r = deg ? acosdeg(a0) : acos(a0); break;
    case sfATan: o.r = deg ? atandeg(a0) : atan(a0); break;
    case sfACtg: o.r = deg ? acotdeg(a0) : acot(a0); break;
    case sfASec: o.r = deg ? asecdeg(a0) : asec(a0); break;
    case sfACsc: o.r = deg ? acscdeg(a0) : acsc(a0); break;
    case sfASinH: o.r = asinh(a0); break;
    case sfACosH: o.r = acosh(a0); break;
    case sfATanH: o.r = atanh(a0); break;
    case sfACtgH: o.r = acoth(a0); break;
    case sfASecH: o.r = asech(a0); break;
    case sfACscH: o.r = acsch(a0); break;
    case sfDeg2Rad: o.r = deg2rad(a0); break;
    case sfRad2Deg: o.r = rad2deg(a0); break;
    // complex numbers, parts and comparisons
    case sfR2C: o.r = real2complex(a0, a1); o.whenempty = seInvalidArgs; break;
    case sfRe: o.r = real(a0); break;
    case sfIm: o.r = imagpart(a0); break;
    case sfArg: o.r = deg ? argdeg(a0) : argument(a0); break;
    case sfConj: o.r = conj(a0); break;
    case sfNorm: o.r = norm(a0); break;
    case sfPolar: o.r = deg ? polardeg(a0, a1) : polar(a0, a1); break;
    case sfIp: o.r = atom_ip(a0); break;
    case sfFp: o.r = atom_fp(a0); break;
    case sfEq: o.r = equal(a0, a1); break;
    case sfNe: o.r = !equal(a0, a1); break;
    case sfGt: o.r = a0 > a1; break;
    case sfGe: o.r = a0 >= a1; break;
    case sfLt: o.r = a0 < a1; break;
    case sfLe: o.r = a0 <= a1; break;
    // units, vectors, bases, bits and special functions
    case sfConv: o.r = uomconvert(a0, a1); o.whenempty = seInconsistentArgs; break;
    case sfCross: o.r = cross(a0, a1); o.whenempty = seInvalidArgs; break;
    case sfDot: o.r = dot(a0, a1); o.whenempty = seInvalidArgs; break;
    case sfR2V2: o.r = real2vector2(a0, a1); break;
    case sfR2V3: o.r = real2vector3(a0, a1, a2); break;
    case sfLength: o.r = length(a0); o.whenempty = seNullResult; break;
    case sfBin: o.r = int2bin(a0); o.whenempty = seInvalidArgs; break;
    case sfDec: o.r = int2dec(a0); o.whenempty = seInvalidArgs; break;
    case sfHex: o.r = int2hex(a0); o.whenempty = seInvalidArgs; break;
    case sfOct: o.r = int2oct(a0); o.whenempty = seInvalidArgs; break;
    case sfAnd: o.r = aand(a0, a1); o.whenempty = seInvalidArgs; break;
    case sfOr: o.r = aor(a0, a1); o.whenempty = seInvalidArgs; break;
    case sfXor: o.r = axor(a0, a1); o.whenempty = seInvalidArgs; break;
    case sfNot: o.r = anot(a0); o.whenempty = seInvalidArgs; break;
    case sfIntDiv:
    case sfMod:
        if (a1.isnumeric() && static_cast<int>(a1) == 0) {
            // 0.5 is cut to 0, but is no zero
            double const v = a1.isdouble() ? static_cast<double>(a1) : 0;
            bool const fraction = v != 0 && std::fabs(v) < 1;
            o.code = fraction ? seNotWhole : seDivisionByZero;
            break;
        }
        o.r = f == sfIntDiv ? adiv(a0, a1) : amod(a0, a1);
        o.whenempty = seInvalidArgs;
        break;
    case sfSlb: o.r = aslb(a0); o.whenempty = seInvalidArgs; break;
    case sfSrb: o.r = asrb(a0); o.whenempty = seInvalidArgs; break;
    case sfRlb: o.r = arlb(a0); o.whenempty = seInvalidArgs; break;
    case sfRrb: o.r = arrb(a0); o.whenempty = seInvalidArgs; break;
    case sfIsPrime: o.r = isprime(a0); o.whenempty = seInvalidArgs; break;
    case sfGamma: o.r = gamma(a0); o.whenempty = seInvalidArgs; break;
    case sfPsi: o.r = psi(a0); o.whenempty = seInvalidArgs; break;
    // finance: the payments at the end of each period
    case sfPV:
        o.r = withoutMode(pv, a0, a1, a2, a3);
        o.whenempty = seInvalidArgs;
        break;
    case sfPMT:
        o.r = withoutMode(pmt, a0, a1, a2, a3);
        o.whenempty = seInvalidArgs;
        break;
    case sfFV:
        o.r = withoutMode(fv, a0, a1, a2, a3);
        o.whenempty = seInvalidArgs;
        break;
    // the whole stack
    case sfSum:
    case sfAvg:
    case sfMax:
    case sfMin: wholestack(f, args, o); break;
    // expression values
    case sfEval:
    case sfNum:
        if (!s.getinter()) {
            o.code = seNoInterpreter;
            break;
        }
        o.r = s.evalexpint(a0);
        o.whenempty = seInvalidArgs;
        break;
    // the symbolic functions have no evaluation
    default: o.code = seUnknownFunction; break;
    }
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
        for (std::unique_ptr<atom> const& a : args)
            if (a->asmeasure())
                return "Powers and roots of measured values are not computed";
        return nullptr;
    case sfIsPrime:
        return args[0]->isdouble() ? "IsPrime takes whole numbers from -2147483648 to 2147483647" : nullptr;
    default: return nullptr;
    }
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

bool atomstack::evalat(TStackFuncDesc const& row)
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

    // Up to four arguments without a list of their own.
    std::unique_ptr<atom> few[4];
    std::vector<std::unique_ptr<atom>> many;
    if (n > 4)
        many.resize(static_cast<size_t>(n));
    arguments const args{n > 4 ? many.data() : few, static_cast<size_t>(n)};
    for (int k = n - 1; k >= 0; --k) {
        args[static_cast<size_t>(k)] = std::move(slots_.back());
        slots_.pop_back();
    }
    outcome o;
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
