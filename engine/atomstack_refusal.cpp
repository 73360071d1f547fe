// What a catalogue function was given that it does not take, in words: the
// kinds of its arguments by name, the verb of each operator, and the units
// or sizes that do not go together.
#include "engine/atomstack_refusal.h"

#include <cstring>

#include "engine/razazi.h"
#include "numeric/ameasure.h"

namespace {

// The kinds of values: with their article, and in the plural.
struct kindname {
    int type;
    char const* one;
    char const* many;
};

constexpr kindname kindnames[] = {
    {aInteger, "a based integer", "based integers"},
    {aBoolean, "a truth value", "truth values"},
    {aDouble, "a number", "numbers"},
    {aMeasure, "a measured value", "measured values"},
    {aComplex, "a complex number", "complex numbers"},
    {aVector, "a vector", "vectors"},
    {aMatrix, "a matrix", "matrices"},
    {aString, "a string", "strings"},
    {aExpression, "an expression", "expressions"},
    {aSymbol, "a symbol", "symbols"},
    {aUnknown, "a value", "values"},  // the last row: any other kind
};

kindname const& kindof(atom const& x)
{
    size_t const last = sizeof kindnames / sizeof *kindnames - 1;
    for (size_t k = 0; k < last; ++k)
        if (kindnames[k].type == x.type())
            return kindnames[k];
    return kindnames[last];
}

// The kind without its article: "measured value".
std::string noun(kindname const& k) { return std::strchr(k.one, ' ') + 1; }

// The operators' words: @1 stands for the left operand, @2 for the right
// one, @s for the kind of both in the plural (the second form, for two of
// one kind; without it the first serves).
struct operatorwords {
    TStackFunc f;
    char const* mixed;
    char const* same;
};

constexpr operatorwords operators[] = {
    {sfAdd, "@1 and @2 cannot be added", "Two @s cannot be added"},
    {sfSub, "@2 cannot be subtracted from @1", nullptr},
    {sfMul, "@1 and @2 cannot be multiplied", "Two @s cannot be multiplied"},
    {sfDivide, "@1 cannot be divided by @2", nullptr},
    {sfPow, "@1 cannot be raised to the power of @2", nullptr},
    {sfConv, "@1 cannot be converted to @2", nullptr},
    {sfGt, "@1 and @2 have no order", "Two @s have no order"},
    {sfGe, "@1 and @2 have no order", "Two @s have no order"},
    {sfLt, "@1 and @2 have no order", "Two @s have no order"},
    {sfLe, "@1 and @2 have no order", "Two @s have no order"},
};

// The rows named by a sign, in words.
struct signname {
    TStackFunc f;
    char const* name;
};

constexpr signname signnames[] = {
    {sfFactorial, "The factorial"},
    {sfSquare, "The square"},
    {sfInverse, "The inverse"},
    {sfPercent, "The percentage"},
};

std::string nameof(TStackFunc f)
{
    for (signname const& row : signnames)
        if (row.f == f)
            return row.name;
    for (TStackFuncDesc const* row = _funcs; row->func != 0; ++row)
        if (row->func == f)
            return row->name;
    return "?";
}

operatorwords const* operatorof(TStackFunc f)
{
    for (operatorwords const& row : operators)
        if (row.f == f)
            return &row;
    return nullptr;
}

std::string capital(std::string s)
{
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z')
        s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

// The pattern with its marks replaced.
std::string filled(char const* pattern, std::string const& left, std::string const& right, std::string const& many)
{
    std::string out;
    for (char const* c = pattern; *c; ++c) {
        if (c[0] == '@' && (c[1] == '1' || c[1] == '2' || c[1] == 's')) {
            out += c[1] == '1' ? left : (c[1] == '2' ? right : many);
            ++c;
        } else {
            out += *c;
        }
    }
    return capital(out);
}

// Two operands named by the given words: the operator's words, or the
// function's.
std::string pairwords(TStackFunc f, std::string const& left, std::string const& right, char const* many)
{
    if (operatorwords const* op = operatorof(f))
        return filled(many && op->same ? op->same : op->mixed, left, right, many ? many : "");
    if (many)
        return nameof(f) + " does not take two " + many;
    return nameof(f) + " does not take " + left + " and " + right;
}

// A value a refusal names by more than its kind: a measured value by its
// unit, a vector by its size.
std::string described(atom const& x)
{
    if (CMeasure const* m = x.asmeasure())
        return "a value in " + std::string(m->Unit().ToString().chars());
    if (CVector const* v = x.asvector())
        return "a vector of " + std::to_string(v->GetSize()) + (v->GetSize() == 1 ? " cell" : " cells");
    return kindof(x).one;
}

// Values of the same kinds as plain as they come: the ones a function
// refuses when it refuses the kinds.
atom plainof(atom const& x)
{
    switch (x.type()) {
    case aInteger: return atom(3);
    case aDouble: return atom(3.0);
    case aComplex: return atom(3.0, 4.0);
    case aMeasure: return atom(CMeasure(3, XString("m")));
    case aVector: return str2atom("[3 3 3]");
    default: return x;
    }
}

std::string where(refusedcall const& call, size_t k)
{
    if (call.listed)
        return "argument " + std::to_string(k + 1);
    return "level " + std::to_string(call.args.size() - k);
}

}  // namespace

std::string refusedkinds(refusedcall const& call, trialcall const& gives)
{
    size_t const n = call.args.size();
    if (n < 1 || n > 2)
        return "";
    std::vector<atom> plain;
    for (atom const* a : call.args)
        plain.push_back(plainof(*a));
    bool const kinds = !gives(plain);
    atom const& a = *call.args[0];
    if (n == 1)
        return kinds ? nameof(call.f) + " takes no " + noun(kindof(a)) : "";
    atom const& b = *call.args[1];
    if (kinds) {
        kindname const& ka = kindof(a);
        kindname const& kb = kindof(b);
        return pairwords(call.f, ka.one, kb.one, ka.type == kb.type ? ka.many : nullptr);
    }
    CMeasure const* ma = a.asmeasure();
    CMeasure const* mb = b.asmeasure();
    if (ma && mb && !ConsistentUnits(*ma, *mb)) {
        if (call.f == sfConv)
            return std::string(ma->Unit().ToString().chars()) + " cannot be converted to " + mb->Unit().ToString().chars();
        return pairwords(call.f, described(a), described(b), nullptr);
    }
    CVector const* va = a.asvector();
    CVector const* vb = b.asvector();
    if (va && vb && va->GetSize() != vb->GetSize())
        return pairwords(call.f, described(a), described(b), nullptr);
    return "";
}

std::string refusedinlist(refusedcall const& call, size_t at)
{
    if (at >= call.args.size())
        return "";
    std::string const name = nameof(call.f);
    atom const& x = *call.args[at];
    if (call.f == sfSum || call.f == sfAvg)
        return name + " takes numbers: " + where(call, at) + " is " + kindof(x).one;
    atom const& first = *call.args[0];
    std::string const both = ": " + where(call, 0) + " is " + kindof(first).one + ", " + where(call, at) + " " + kindof(x).one;
    if (!first.iscompatible(x))
        return name + " takes one kind" + both;
    // Of one kind, but without an order.
    if (first.isnumeric())
        return name + " orders complex numbers only with complex numbers" + both;
    if (first.asmeasure())
        return name + " orders values of one dimension: " + where(call, 0) + " is " + described(first) + ", " +
               where(call, at) + " " + described(x);
    return name + " does not order " + kindof(x).many;
}
