// The global values, the reader of value texts and the symbolic mixing.
#include "engine/razazi.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>

#include "core/digits.h"
#include "numeric/atomutil.h"

// The globals are constant-initialised (no constructor runs at start-up) and
// never destroyed, so every static object may use them at any time.
#if defined(__clang__)
#define KQ_CONSTINIT [[clang::require_constant_initialization]]
#elif defined(__GNUC__)
#define KQ_CONSTINIT __constinit
#else
#define KQ_CONSTINIT
#endif

union atomholder {
    atom a;
    constexpr atomholder() noexcept : a() {}
    constexpr explicit atomholder(double x) noexcept : a(atom::constanttag(), x) {}
    constexpr atomholder(bool b, unsigned char valid) noexcept : a(atom::constanttag(), b, valid) {}
    ~atomholder() {}
};

namespace {
KQ_CONSTINIT atomholder nullHolder;
KQ_CONSTINIT atomholder nullaHolder;
KQ_CONSTINIT atomholder zeroHolder(0.0);
KQ_CONSTINIT atomholder invalidHolder(false, 0);
}  // namespace

KQ_CONSTINIT atom const& nullatom = nullHolder.a;
KQ_CONSTINIT atom const& NULLA = nullaHolder.a;
KQ_CONSTINIT atom const& ZeroAtom = zeroHolder.a;
KQ_CONSTINIT atom const& invalidatom = invalidHolder.a;

namespace {

// The value of a text by the first reader that takes it whole.
atom readText(char const* text)
{
    if (!text)
        return nullatom;
    if (isdoublestr(text))
        return atom(StrToDouble(text), aifDec);
    if (isexponentstr(text))
        return atom(StrEToDouble(text), aifExp);
    if (ishexstr(text))
        return atom(HexStrToInt(text), aifHex);
    if (isoctstr(text))
        return atom(OctStrToInt(text), aifOct);
    if (isbinstr(text))
        return atom(BinStrToInt(text), aifBin);
    if (iscomplexstr(text))
        return complex2atom(StrToComplex(text), aifDec);
    if (isstringstr(text) || isexprstr(text) || issymbolstr(text))
        return atom(text);
    if (isvectorstr(text)) {
        // A bracketed text without one readable cell is no vector.
        CVector const v = StrToVector(XString(text));
        if (v.GetSize() > 0)
            return atom(v);
    }
    CMeasure m;
    if (ismeasurestr(text) && StrToMeasure(XString(text), m))
        return atom(m, aifDec);
    return atom(("'" + std::string(text) + "'").c_str());
}

}  // namespace

atom str2atom(char const* text)
{
    atom result;
    str2atom(text, result);
    return result;
}

namespace {

bool finite(CComplex const& z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

}  // namespace

// A number typed beyond the largest double reads as an infinity.
bool finiteNumbers(atom const& x)
{
    if (x.isdouble())
        return std::isfinite(static_cast<double>(x));
    if (CComplex const* z = x.ascomplex())
        return finite(*z);
    if (CMeasure const* m = x.asmeasure())
        return std::isfinite(m->GetValue());
    if (CVector const* v = x.asvector())
        for (int i = 0; i < v->GetSize(); ++i)
            if (!finite(v->GetValue(i)))
                return false;
    return true;
}

bool str2atom(char const* text, atom& result)
{
    result = readText(text);
    if (!text)
        return true;
    if (result.isint() && !basedFits(text))
        return false;
    return (!ismeasurestr(text) || result.type() == aMeasure) && finiteNumbers(result) && !unitMarkAlone(text);
}

namespace {

// The shortest text of a finite real that reads back to it, laid out as
// "%g" lays out its digits: plain for exponents from -4 to below the number
// of digits, else the exponent form the reader takes ("1E2", "1.5E-7").
std::string realText(double x)
{
    if (x == 0)
        return std::signbit(x) ? "-0" : "0";
    TDigits const d = shortestDigits(x);
    int const exponent = d.point - 1;
    bool const plain = exponent >= -4 && exponent < static_cast<int>(d.digits.size());
    return digitsText(d, x < 0, !plain);
}

std::string signedText(std::string const& t) { return !t.empty() && t[0] == '-' ? "(" + t + ")" : t; }

// The text of an integer, real or complex value inside a symbolic result;
// false for other kinds and for numbers that are not finite.
bool numberText(atom const& x, std::string& out)
{
    if (x.isint()) {
        out = signedText(std::to_string(static_cast<int>(x)));
        return true;
    }
    if (x.isdouble() || x.type() == aComplex) {
        CComplex const z = static_cast<CComplex>(x);
        if (!std::isfinite(z.real()) || !std::isfinite(z.imag()))
            return false;
        if (z.imag() == 0)
            out = signedText(realText(z.real()));
        else
            out = "(" + realText(z.real()) + "," + realText(z.imag()) + ")";
        return true;
    }
    return false;
}

// The text of an expression or symbol; null when it has none.
char const* symbolText(atom const& x, int kind)
{
    if (x.type() != kind || !x.text() || !*x.text())
        return nullptr;
    return x.text();
}

// A symbolic text longer than kMaxTextLength, kept at one character more:
// the stack refuses it, and nothing copies the whole of it again.
atom pastBound(char const* text)
{
    return atom(("'" + std::string(text, size_t(kMaxTextLength) + 1) + "'").c_str());
}

}  // namespace

atom mix_2_atoms_with_opr(atom const& left, atom const& right, char const* op)
{
    if (!op)
        return atom();
    char const* le = symbolText(left, aExpression);
    char const* ls = symbolText(left, aSymbol);
    char const* re = symbolText(right, aExpression);
    char const* rs = symbolText(right, aSymbol);
    // A text already past the bound stays as it is, for the stack to refuse.
    for (char const* past : {le, ls, re, rs})
        if (past && std::strlen(past) > size_t(kMaxTextLength))
            return pastBound(past);
    std::string ln, rn;
    bool const lnum = numberText(left, ln);
    bool const rnum = numberText(right, rn);
    std::string t;
    if (le) {
        if (rnum)
            t = "(" + std::string(le) + ")" + op + rn;
        else if (re)
            t = "(" + std::string(le) + ")" + op + "(" + re + ")";
        else if (rs)
            t = "(" + std::string(le) + ")" + op + rs;
    } else if (ls) {
        if (rnum)
            t = std::string(ls) + op + rn;
        else if (rs)
            t = std::string(ls) + op + rs;
        else if (re)
            t = std::string(ls) + op + "(" + re + ")";
    } else if (lnum) {
        if (rs)
            t = ln + op + rs;
        else if (re)
            t = ln + op + "(" + re + ")";
    }
    if (t.empty())
        return atom();
    // A text past the bound is not built on: each step would copy it whole.
    if (t.size() > size_t(kMaxTextLength))
        return pastBound(t.c_str());
    return str2atom(t.c_str());
}

atom mix_1_atom_with_func(atom const& arg, char const* func)
{
    if (!func)
        return atom();
    char const* t = symbolText(arg, aExpression);
    if (!t)
        t = symbolText(arg, aSymbol);
    if (!t)
        return atom();
    return str2atom((std::string(func) + "(" + t + ")").c_str());
}
