// The function catalogue, the stack's error messages and name lookups.
#include <array>
#include <cstring>
#include <vector>

#include "core/astring.h"
#include "core/platform.h"
#include "engine/asciicase.h"
#include "engine/atomlist.h"
#include "engine/atomstack.h"

// value, name, argument count (-1: the whole stack)
TStackFuncDesc const _funcs[stackFuncCount + 1] = {
    {sfAdd, "+", 2},
    {sfSub, "-", 2},
    {sfMul, "*", 2},
    {sfDivide, "/", 2},
    {sfPow, "^", 2},
    {sfFactorial, "!", 1},
    {sfPercent, "%", 2},
    {sfPercentT, "%T", 2},
    {sfPercentCH, "%CH", 2},
    {sfSquare, "^2", 1},
    {sfNeg, "Neg", 1},
    {sfSign, "Sign", 1},
    {sfAbs, "Abs", 1},
    {sfInverse, "1/", 1},
    {sfSqrt, "Sqrt", 1},
    {sfRootN, "RootN", 2},
    {sfExp, "Exp", 1},
    {sfLn, "Ln", 1},
    {sfLog, "Log", 1},
    {sfALog, "ALog", 1},
    {sfLnp1, "Lnp1", 1},
    {sfExpm, "Expm", 1},
    {sfR2E, "R2E", 1},
    {sfE2R, "E2R", 1},
    {sfSin, "Sin", 1},
    {sfSinH, "SinH", 1},
    {sfASin, "ASin", 1},
    {sfASinH, "ASinH", 1},
    {sfCos, "Cos", 1},
    {sfCosH, "CosH", 1},
    {sfACos, "ACos", 1},
    {sfACosH, "ACosH", 1},
    {sfTan, "Tan", 1},
    {sfTanH, "TanH", 1},
    {sfATan, "ATan", 1},
    {sfATanH, "ATanH", 1},
    {sfCtg, "Ctg", 1},
    {sfCtgH, "CtgH", 1},
    {sfACtg, "ACtg", 1},
    {sfACtgH, "ACtgH", 1},
    {sfSec, "Sec", 1},
    {sfSecH, "SecH", 1},
    {sfASec, "ASec", 1},
    {sfASecH, "ASecH", 1},
    {sfCsc, "Csc", 1},
    {sfCscH, "CscH", 1},
    {sfACsc, "ACsc", 1},
    {sfACscH, "ACscH", 1},
    {sfDeg2Rad, "Deg2Rad", 1},
    {sfRad2Deg, "Rad2Deg", 1},
    {sfR2C, "R2C", 2},
    {sfRe, "Re", 1},
    {sfIm, "Im", 1},
    {sfArg, "Arg", 1},
    {sfConj, "Conj", 1},
    {sfPolar, "Polar", 2},
    {sfNorm, "Norm", 1},
    {sfIp, "Ip", 1},
    {sfFp, "Fp", 1},
    {sfSum, "Sum", -1},
    {sfAvg, "Avg", -1},
    {sfMin, "Min", -1},
    {sfMax, "Max", -1},
    {sfEq, "==", 2},
    {sfNe, "<>", 2},
    {sfGt, ">", 2},
    {sfGe, ">=", 2},
    {sfLt, "<", 2},
    {sfLe, "<=", 2},
    {sfConv, "Conv", 2},
    {sfCross, "Cross", 2},
    {sfDot, "Dot", 2},
    {sfR2V2, "R2V2", 2},
    {sfR2V3, "R2V3", 3},
    {sfLength, "Length", 1},
    {sfBin, "Bin", 1},
    {sfDec, "Dec", 1},
    {sfHex, "Hex", 1},
    {sfOct, "Oct", 1},
    {sfAnd, "And", 2},
    {sfOr, "Or", 2},
    {sfXor, "Xor", 2},
    {sfNot, "Not", 1},
    {sfIntDiv, "Div", 2},
    {sfMod, "Mod", 2},
    {sfSlb, "Slb", 1},
    {sfSrb, "Srb", 1},
    {sfRlb, "Rlb", 1},
    {sfRrb, "Rrb", 1},
    {sfIsPrime, "IsPrime", 1},
    {sfGamma, "Gamma", 1},
    {sfPsi, "Psi", 1},
    {sfPV, "PV", 4},
    {sfPMT, "PMT", 4},
    {sfFV, "FV", 4},
    {sfEval, "Eval", 1},
    {sfNum, "Num", 1},
    {sfDeriv, "Deriv", 2},
    {sfDervx, "Dervx", 1},
    {sfInteg, "Integ", 2},
    {sfIntvx, "Intvx", 1},
    {sfIntgn, "Intgn", 4},
    {sfSolve, "Solve", 2},
    {sfSolvx, "Solvx", 1},
    {sfLimit, "Limit", 3},
    {sfLimvx, "Limvx", 2},
    {0, "?", 0},
};

// by TStackError, from seOk to seTooLong
char const* const _errmsgs[] = {
    "OK!",
    "Unknown stack function!",
    "Not enough arguments on stack!",
    "NULL stack argument!",
    "Division by zero!",
    "NULL result!",
    "Empty stack!",
    "Index out of bounds!",
    "Inconsistent arguments!",
    "Operation not allowed!",
    "Invalid result!",
    "Invalid argument(s)!",
    "YACAS not initialized!",
    "Interpreter not assigned!",
    "Unknown error!",
    "Result out of range!",
    "Undefined result!",
    "Stack is full!",
    "Divisor cut to a whole number is 0!",
    "Result longer than 65536 characters!",
};
static_assert(sizeof _errmsgs / sizeof _errmsgs[0] == stackErrorCount, "one message for each error code");

namespace {

// The name matching rules of the catalogue and the constants: without case,
// both sides in capitals; with case, the candidate as it is or in capitals.
bool namematches(char const* candidate, char const* name, char const* uppername,
                 bool casesensitive)
{
    if (casesensitive && std::strcmp(candidate, name) == 0)
        return true;
    return equalsupper(candidate, casesensitive ? name : uppername);
}

// Two names alike but for the case of a to z.
bool equalsbothupper(char const* a, char const* b)
{
    for (;; ++a, ++b) {
        char const c = asciiupper(*a);
        if (c != asciiupper(*b))
            return false;
        if (c == '\0')
            return true;
    }
}

// The catalogue names are ASCII: their capitals are the ASCII ones.
unsigned char firstupper(char const* name) { return static_cast<unsigned char>(asciiupper(name[0])); }

// A catalogue row with what a name must share with it to match: its
// length and the capital of its second character (capitals keep both).
struct candidate {
    short row;
    unsigned char length;
    char second;
};

// The catalogue rows in order, by the capital of their first character.
std::vector<candidate> const* rowsbyfirst()
{
    static std::array<std::vector<candidate>, 256> const index = [] {
        std::array<std::vector<candidate>, 256> rows;
        for (short i = 0; _funcs[i].func != 0; ++i) {
            char const* const name = _funcs[i].name;
            unsigned char const length = static_cast<unsigned char>(std::strlen(name));
            rows[firstupper(name)].push_back({i, length, asciiupper(name[1])});
        }
        return rows;
    }();
    return index.data();
}

}  // namespace

int atomstack::getargc(TStackFunc f) const
{
    for (TStackFuncDesc const* row = _funcs; row->func != 0; ++row)
        if (row->func == f)
            return row->argc;
    return 0;
}

int atomstack::isfunc(char const* name, bool casesensitive) const
{
    if (!name || !*name)
        return -1;
    // An ASCII name has the ASCII capitals: it is compared as it stands.
    char const* c = name;
    while (static_cast<unsigned char>(*c) >= 1 && static_cast<unsigned char>(*c) < 0x80)
        ++c;
    bool const ascii = *c == '\0';
    // Capitals keep the length: a name longer than every row's matches none.
    char upper[sizeof _funcs[0].name];
    if (!casesensitive && !ascii) {
        size_t const n = std::strlen(name);
        if (n >= sizeof upper)
            return -1;
        std::memcpy(upper, name, n + 1);
        platform::upperCase(upper, static_cast<unsigned>(n));
    }
    char const* const key = casesensitive || ascii ? name : upper;
    size_t const length = ascii ? static_cast<size_t>(c - name) : std::strlen(key);
    char const second = asciiupper(key[1]);
    // A row can only match when the capitals of both first characters agree.
    std::vector<candidate> const& rows = rowsbyfirst()[firstupper(key)];
    for (candidate const& r : rows) {
        if (r.length != length || r.second != second)
            continue;
        short const i = r.row;
        if (casesensitive ? namematches(_funcs[i].name, name, upper, true)
                          : ascii ? equalsbothupper(_funcs[i].name, name) : equalsupper(_funcs[i].name, upper))
            return i;
    }
    return -1;
}

int atomstack::isconst(char const* name, bool casesensitive) const
{
    if (!name || !*name || !constants_)
        return -1;
    XString const upper = XString(name).UpperCase();
    for (int i = 0; i < constants_->count(); ++i) {
        char const* own = constants_->getAtom(i)->name();
        if (!own)
            continue;
        if (casesensitive && std::strcmp(own, name) == 0)
            return i;
        XString const ownupper = XString(own).UpperCase();
        if (std::strcmp(ownupper.chars(), casesensitive ? name : upper.chars()) == 0)
            return i;
    }
    return -1;
}
