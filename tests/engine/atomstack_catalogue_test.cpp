// Every catalogue function through the stack: a call that succeeds with its
// result, and calls that fail with their error code and text while leaving
// the arguments in place exactly as they were.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/atomstack.h"
#include "tests/engine/support/stack_values.h"

using namespace stacktest;

namespace {

// Runs the stack functions from one table: each row gives a function, arguments with the expected
// result where it has one, and argument lists that must fail with a code. One test pushes the
// arguments and compares kind and text of the top value; another compares the stack's contents
// before and after a failed call; the remaining tests hold the table, the catalogue _funcs and the
// texts in _errmsgs against each other. This array is the test's own copy of the messages, indexed
// by error code, so a reworded or moved message must be changed here as well.
char const* const messages[20] = {
    "OK!", "Unknown stack function!", "Not enough arguments on stack!", "NULL stack argument!",
    "Division by zero!", "NULL result!", "Empty stack!", "Index out of bounds!",
    "Inconsistent arguments!", "Operation not allowed!", "Invalid result!",
    "Invalid argument(s)!", "YACAS not initialized!", "Interpreter not assigned!",
    "Unknown error!", "Result out of range!", "Undefined result!", "Stack is full!",
    "Divisor cut to a whole number is 0!",
    "Result longer than 65536 characters!",
};

double const pi = 3.141592653589793;

// One argument list that the row's function must refuse, deepest value first, with the expected
// error code. An empty list stands for a call on an empty stack, as in the row of sfSum, where it
// gives 6.
struct failure {
    std::vector<atom> args;
    int code;
};

// args and result belong together: when args is empty the success test skips the row and result is
// not read. The result joins the kind letter and the text, so I 5 and D 5 are different results.
struct row {
    TStackFunc f;
    std::vector<atom> args;  // empty: no success case
    char const* result;      // kind letter, blank, text at 10 digits
    std::vector<failure> failures;
};

// One symbol per argument, for the functions without evaluation.
std::vector<atom> symbols(int n) { return std::vector<atom>(static_cast<size_t>(n), Y("x")); }

// Arguments stand in the order they are pushed, so {R(5), R(2)} under sfSub means 5 - 2 and gives
// D 3. The code for a wrong kind depends on the function: a string gives 5 in sfAdd, 4 in sfDivide
// and 11 in sfGamma. Codes 15 and 16 separate a result beyond the range from one that does not
// exist: sfLnp1 gives 15 at -1, where the logarithm goes to minus infinity, and 16 at -2. The
// symbolic functions at the end have only failures: code 1 with enough arguments, 2 with too few.
std::vector<row> const rows = {
    // arithmetic and powers
    {sfAdd, {I(2), I(3)}, "I 5", {{{S("a"), I(1)}, 5}, {{I(1)}, 2}}},
    {sfSub, {R(5), R(2)}, "D 3", {{{V({1, 2}), I(1)}, 5}}},
    {sfMul, {I(6), I(7)}, "I 42", {{{S("a"), S("b")}, 5}, {{R(1e300), R(1e10)}, 15}, {{V({1e300, 1}), R(1e10)}, 15}}},
    {sfDivide, {R(7), R(2)}, "D 3.5", {{{I(1), I(0)}, 4}, {{R(1), C(0, 0)}, 4}, {{S("a"), I(2)}, 4}, {{I(1), V({1, 2})}, 9}, {{R(1e300), R(1e-10)}, 15}}},
    {sfPow, {I(2), I(10)}, "I 1024", {{{S("a"), I(2)}, 5}, {{R(1e300), R(2)}, 15}, {{I(0), I(-1)}, 15}}},
    {sfFactorial, {I(5)}, "I 120", {{{S("a")}, 11}, {{I(200)}, 15}, {{R(171)}, 15}, {{I(-1)}, 16}}},
    {sfPercent, {R(200), R(15)}, "D 30", {{{S("a"), I(1)}, 5}, {{R(1e300), R(1e300)}, 15}}},
    {sfPercentT, {R(50), R(20)}, "D 40", {{{R(0), R(5)}, 4}, {{S("a"), R(5)}, 4}}},
    {sfPercentCH, {R(50), R(75)}, "D 50", {{{I(0), R(5)}, 4}, {{R(5), S("a")}, 4}}},
    {sfSquare, {R(1.5)}, "D 2.25", {{{S("a")}, 5}, {{R(1e200)}, 15}, {{C(1e200, 1)}, 15}}},
    {sfNeg, {R(2.5)}, "D -2.5", {{{S("a")}, 5}}},
    {sfSign, {R(-3)}, "I -1", {{{C(1, 2)}, 11}}},
    {sfAbs, {C(3, 4)}, "D 5", {{{S("a")}, 5}}},
    {sfInverse, {R(4)}, "D 0.25", {{{R(0)}, 4}, {{S("a")}, 4}, {{V({1, 2})}, 10}}},
    {sfSqrt, {R(2.25)}, "D 1.5", {{{S("a")}, 5}}},
    {sfRootN, {R(27), R(3)}, "D 3", {{{R(8), R(0)}, 5}}},
    // exponentials and logarithms
    {sfExp, {R(0)}, "D 1", {{{S("a")}, 5}, {{R(1000)}, 15}, {{C(1000, 1)}, 15}}},
    {sfLn, {R(-1)}, "C (0.,3.1415926536i)", {{{S("a")}, 5}, {{V({1, 2})}, 5}, {{M(1, "m")}, 5}, {{R(0)}, 15}}},
    {sfLog, {R(1000)}, "D 3", {{{S("a")}, 5}, {{I(0)}, 15}}},
    {sfALog, {R(2)}, "D 100", {{{S("a")}, 5}, {{R(400)}, 15}}},
    {sfLnp1, {R(0)}, "D 0.", {{{C(1, 2)}, 5}, {{R(-1)}, 15}, {{R(-2)}, 16}}},
    {sfExpm, {R(0)}, "D 0.", {{{S("a")}, 5}, {{R(1000)}, 15}}},
    {sfR2E, {R(1500)}, "D 1.5E3", {{{C(1, 2)}, 5}}},
    {sfE2R, {R(1500, aifExp)}, "D 1500", {{{S("a")}, 5}}},
    // trigonometric and hyperbolic, in radians
    {sfSin, {R(pi / 6)}, "D 0.5", {{{V({1, 2})}, 5}}},
    {sfSinH, {R(1)}, "D 1.1752011936", {{{S("a")}, 5}, {{R(1000)}, 15}}},
    {sfASin, {R(1)}, "D 1.5707963268", {{{S("a")}, 5}}},
    {sfASinH, {R(1)}, "D 0.881373587", {{{S("a")}, 5}}},
    {sfCos, {R(0)}, "D 1", {{{V({1, 2})}, 5}}},
    {sfCosH, {R(0)}, "D 1", {{{S("a")}, 5}}},
    {sfACos, {R(-1)}, "D 3.1415926536", {{{S("a")}, 5}}},
    {sfACosH, {R(2)}, "D 1.3169578969", {{{S("a")}, 5}}},
    {sfTan, {R(pi / 4)}, "D 1", {{{S("a")}, 5}}},
    {sfTanH, {R(0)}, "D 0.", {{{S("a")}, 5}}},
    {sfATan, {R(1)}, "D 0.7853981634", {{{S("a")}, 5}}},
    {sfATanH, {R(0.5)}, "D 0.5493061443", {{{S("a")}, 5}, {{I(1)}, 15}}},
    {sfCtg, {R(pi / 4)}, "D 1", {{{S("a")}, 5}, {{R(0)}, 15}}},
    {sfCtgH, {R(1)}, "D 1.3130352855", {{{S("a")}, 5}}},
    {sfACtg, {R(1)}, "D 0.7853981634", {{{S("a")}, 5}}},
    {sfACtgH, {R(2)}, "D 0.5493061443", {{{S("a")}, 5}}},
    {sfSec, {R(0)}, "D 1", {{{S("a")}, 5}}},
    {sfSecH, {R(0)}, "D 1", {{{S("a")}, 5}}},
    {sfASec, {R(2)}, "D 1.0471975512", {{{S("a")}, 5}}},
    {sfASecH, {R(0.5)}, "D 1.3169578969", {{{S("a")}, 5}}},
    {sfCsc, {R(pi / 2)}, "D 1", {{{S("a")}, 5}}},
    {sfCscH, {R(1)}, "D 0.8509181282", {{{S("a")}, 5}}},
    {sfACsc, {R(2)}, "D 0.5235987756", {{{S("a")}, 5}}},
    {sfACscH, {R(1)}, "D 0.881373587", {{{S("a")}, 5}}},
    {sfDeg2Rad, {R(180)}, "D 3.1415926536", {{{C(1, 2)}, 5}}},
    {sfRad2Deg, {R(pi)}, "D 180", {{{S("a")}, 5}}},
    // complex numbers, parts and comparisons
    {sfR2C, {R(1), R(2)}, "C (1,2i)", {{{S("a"), I(1)}, 11}}},
    {sfRe, {C(3, 4)}, "D 3", {{{S("a")}, 5}}},
    {sfIm, {C(3, 4)}, "D 4", {{{S("a")}, 5}}},
    {sfArg, {C(0, 1)}, "D 1.5707963268", {{{V({1, 2})}, 5}}},
    {sfConj, {C(3, 4)}, "C (3,-4i)", {{{S("a")}, 5}}},
    {sfPolar, {R(2), R(0)}, "D 2", {{{S("a"), I(1)}, 5}}},
    {sfNorm, {C(3, 4)}, "D 25", {{{S("a")}, 5}}},
    {sfIp, {R(-2.5)}, "I -2", {{{S("a")}, 5}}},
    {sfFp, {R(2.25)}, "D 0.25", {{{S("a")}, 5}}},
    {sfSum, {I(1), I(2), I(3)}, "D 6", {{{V({1, 2}), V({3, 4})}, 8}, {{}, 6}, {{R(1e308), R(1e308)}, 15}}},
    {sfAvg, {I(2), I(4)}, "D 3", {{{V({1, 2}), V({3, 4})}, 8}, {{}, 6}}},
    {sfMin, {R(3), R(1), R(2)}, "D 1", {{{I(1), S("a")}, 8}, {{}, 6}}},
    {sfMax, {R(3), R(7), R(7)}, "D 7", {{{I(1), S("a")}, 8}, {{}, 6}}},
    {sfEq, {I(2), R(2)}, "B True", {{{I(2)}, 2}}},
    {sfNe, {I(2), I(3)}, "B True", {{{I(2)}, 2}}},
    {sfGt, {R(3), R(2)}, "B True", {{{I(2)}, 2}}},
    {sfGe, {R(2), R(2)}, "B True", {{{I(2)}, 2}}},
    {sfLt, {R(3), R(2)}, "B False", {{{I(2)}, 2}}},
    {sfLe, {R(3), R(2)}, "B False", {{{I(2)}, 2}}},
    // units, vectors, bases, bits and special functions
    {sfConv, {M(1, "km"), M(1, "m")}, "M 1000_m", {{{M(1, "km"), M(1, "s")}, 8}, {{I(1), M(1, "m")}, 8}}},
    {sfCross, {V({1, 0, 0}), V({0, 1, 0})}, "V [0. 0. 1]", {{{I(1), I(2)}, 11}}},
    {sfDot, {V({1, 2, 3}), V({4, 5, 6})}, "D 32", {{{I(1), V({1, 2})}, 11}}},
    {sfR2V2, {R(1), R(2)}, "V [1 2]", {{{S("a"), R(2)}, 5}}},
    {sfR2V3, {R(1), R(2), R(3)}, "V [1 2 3]", {{{R(1), S("a"), R(3)}, 5}, {{R(1), R(2)}, 2}}},
    {sfLength, {S("abc")}, "D 3", {{{I(1)}, 5}}},
    {sfBin, {I(5)}, "I #b101", {{{S("a")}, 11}, {{R(2147483648.0)}, 15}}},
    {sfDec, {I(255, aifHex)}, "I 255", {{{S("a")}, 11}, {{R(-2147483649.0)}, 15}}},
    {sfHex, {I(255)}, "I #hFF", {{{S("a")}, 11}, {{R(1099511627776.0)}, 15}}},
    {sfOct, {I(8)}, "I #o10", {{{S("a")}, 11}, {{R(1e300)}, 15}}},
    {sfAnd, {I(12), I(10)}, "I 8", {{{S("a"), I(1)}, 11}, {{R(1e10), I(1)}, 15}}},
    {sfOr, {I(12), I(10)}, "I 14", {{{I(1), V({1, 2})}, 11}, {{I(1), R(-1e10)}, 15}}},
    {sfXor, {I(12), I(10)}, "I 6", {{{C(1, 2), I(1)}, 11}, {{R(4294967296.0), R(1)}, 15}}},
    {sfNot, {B(true)}, "B False", {{{S("a")}, 11}, {{R(1e10)}, 15}}},
    {sfIntDiv, {I(7), I(2)}, "I 3", {{{I(7), I(0)}, 4}, {{I(7), R(0.5)}, 18}, {{S("a"), I(2)}, 11}, {{I(7), S("a")}, 11}, {{R(1e10), I(3)}, 15}}},
    {sfMod, {I(7), I(3)}, "I 1", {{{I(7), I(0)}, 4}, {{I(7), R(-0.25)}, 18}, {{V({1, 2}), I(3)}, 11}, {{I(7), R(1e10)}, 15}}},
    {sfSlb, {I(3)}, "I 6", {{{S("a")}, 11}, {{R(3e9)}, 15}}},
    {sfSrb, {I(-4)}, "I -2", {{{S("a")}, 11}, {{R(-3e9)}, 15}}},
    {sfRlb, {I(1)}, "I 2", {{{S("a")}, 11}, {{R(1e10)}, 15}}},
    {sfRrb, {I(2)}, "I 1", {{{S("a")}, 11}, {{R(1e10)}, 15}}},
    {sfIsPrime, {I(97)}, "B True", {{{R(2.5)}, 11}, {{S("a")}, 11}}},
    {sfGamma, {R(5)}, "D 24", {{{S("a")}, 11}, {{R(0)}, 16}, {{I(-3)}, 16}, {{R(172)}, 15}}},
    {sfPsi, {R(1)}, "D -0.5772156649", {{{S("a")}, 11}, {{I(0)}, 16}, {{R(-2)}, 16}}},
    // finance
    {sfPV, {R(10), R(5), R(0), R(-100)}, "D 772.1734929185", {{{R(10), R(5), S("a"), R(1)}, 11}, {{R(5), R(0), R(1)}, 2}}},
    {sfPMT, {R(10), R(5), R(1000), R(0)}, "D -129.5045749655", {{{S("a"), R(5), R(1), R(1)}, 11}}},
    {sfFV, {R(10), R(5), R(-1000), R(0)}, "D 1628.8946267774", {{{R(10), R(5), R(1), V({1, 2})}, 11}}},
    // expression values, without an interpreter
    {sfEval, {}, "", {{{E("1+2")}, 13}, {{}, 2}}},
    {sfNum, {}, "", {{{E("1+2")}, 13}}},
    // no evaluation
    {sfDeriv, {}, "", {{symbols(2), 1}, {symbols(1), 2}}},
    {sfDervx, {}, "", {{symbols(1), 1}}},
    {sfInteg, {}, "", {{symbols(2), 1}, {symbols(1), 2}}},
    {sfIntvx, {}, "", {{symbols(1), 1}}},
    {sfIntgn, {}, "", {{symbols(4), 1}, {symbols(3), 2}}},
    {sfSolve, {}, "", {{symbols(2), 1}}},
    {sfSolvx, {}, "", {{symbols(1), 1}}},
    {sfLimit, {}, "", {{symbols(3), 1}, {symbols(2), 2}}},
    {sfLimvx, {}, "", {{symbols(2), 1}}},
};

// Walks the catalogue up to its end row, which has func 0. A code without a row gets STACK, the
// label that eval also puts in its message for an unknown function.
char const* nameof(TStackFunc f)
{
    for (TStackFuncDesc const* r = _funcs; r->func != 0; ++r)
        if (r->func == f)
            return r->name;
    return "STACK";
}

// These four take all values on the stack as arguments, so the tests may not put an extra value
// below the ones under test.
bool wholestack(TStackFunc f) { return f == sfSum || f == sfAvg || f == sfMin || f == sfMax; }

// Gives the form in which the table writes results, for example D 3.5: the kind letter, a blank
// and the text at 10 digits, which hides rounding in the last places of a double.
std::string resultof(atom const& a)
{
    return std::string(1, atomtest::kindLetter(a)) + " " + a.getstring(10);
}

}  // namespace

// Both directions matter: no function may stand twice in the table, and each catalogue row needs
// its row here. A function added to the catalogue fails this test until a row for it exists.
TEST(StackCatalogueTable, CoversEveryCatalogueRow)
{
    std::set<int> tested;
    for (row const& r : rows)
        EXPECT_TRUE(tested.insert(r.f).second) << nameof(r.f) << " twice";
    int n = 0;
    for (TStackFuncDesc const* r = _funcs; r->func != 0; ++r, ++n)
        EXPECT_EQ(1u, tested.count(r->func)) << r->name << " not in the table";
    EXPECT_EQ(stackFuncCount, n);
    // With the checks above, equal sizes mean that the table has no row for a function outside the
    // catalogue.
    EXPECT_EQ(static_cast<size_t>(n), rows.size());
}

// Each call gets a fresh stack, so no error or value from an earlier row can carry over. The
// symbol named below lies under the arguments and must still be there afterwards: the function
// takes exactly its arguments and leaves one result.
TEST(StackCatalogueTable, SucceedsWithItsResult)
{
    for (row const& r : rows) {
        if (r.args.empty())
            continue;
        SCOPED_TRACE(nameof(r.f));
        atomstack s(64);
        bool const whole = wholestack(r.f);
        if (!whole)
            s.push(Y("below"));
        pushall(s, r.args);
        ASSERT_TRUE(s.eval(r.f)) << s.errmsg();
        EXPECT_EQ(seOk, s.errorcode());
        EXPECT_STREQ("", s.errmsg());
        // Two values remain, the result and the symbol under it; a function over the whole stack
        // leaves only its result.
        ASSERT_EQ(whole ? 1 : 2, s.count());
        EXPECT_EQ(r.result, resultof(s.peek(0)));
        if (!whole) {
            EXPECT_EQ("below", std::string(s.peek(1).getstring()));
        }
    }
}

// A refused call must put back what it took. The contents are recorded after the display format is
// set and before eval, and have to be equal afterwards in number, order and text.
TEST(StackCatalogueTable, FailsWithItsCodeAndKeepsTheArguments)
{
    // Under the exponent display format too: the arguments come back as
    // they were pushed, not restamped.
    for (uint8_t format : {uint8_t(0), uint8_t(aifExp)})
        for (row const& r : rows)
            for (failure const& fc : r.failures) {
                SCOPED_TRACE(std::string(nameof(r.f)) + " code " + std::to_string(fc.code) +
                             " format " + std::to_string(format));
                atomstack s(64);
                // Something below the arguments, unless it would count as one.
                if (!wholestack(r.f) && fc.code != seTooFewArgs)
                    s.push(Y("below"));
                pushall(s, fc.args);
                s.set_displayformat(format);
                std::vector<std::string> const before = contents(s);
                EXPECT_FALSE(s.eval(r.f));
                EXPECT_EQ(fc.code, s.errorcode());
                // The code's message, or the words that name the fault.
                std::string const words = s.errwords()[0] ? std::string(s.errwords()) + "!" : messages[fc.code];
                // The message has the form (name): text, for example (+): Not enough arguments on
                // stack! The name comes from the catalogue, so a renamed function changes its
                // messages too.
                EXPECT_EQ(std::string("(") + nameof(r.f) + "): " + words, s.errmsg());
                EXPECT_EQ(before, contents(s));
            }
}

// Codes run from 1 to 109 with gaps at 47, 48 and 77, which leaves 109 - 3 = 106 rows; then comes
// the end row with func 0, name ? and argc 0, where the searches stop. Names must differ even when
// letter case is ignored, and may have at most 7 characters. A new function has to change the
// count here, and the bounds if its code lies outside them.
TEST(StackCatalogue, RowsAreUniqueAndEndWithTheEndRow)
{
    std::set<int> values;
    std::set<std::string> upper;
    int i = 0;
    for (; _funcs[i].func != 0; ++i) {
        TStackFuncDesc const& r = _funcs[i];
        EXPECT_TRUE(values.insert(r.func).second) << r.name;
        std::string u(r.name);
        for (char& c : u)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_TRUE(upper.insert(u).second) << r.name;
        EXPECT_GE(r.func, 1);
        EXPECT_LE(r.func, 109);
        EXPECT_LE(std::strlen(r.name), 7u);
        EXPECT_TRUE(r.argc == -1 || (r.argc >= 1 && r.argc <= 4)) << r.name;
    }
    EXPECT_EQ(106, i);
    EXPECT_STREQ("?", _funcs[i].name);
    EXPECT_EQ(0, _funcs[i].argc);
    for (int missing : {47, 48, 77})
        EXPECT_EQ(0u, values.count(missing));
    // The array has a fixed size of 20, so a missing text would silently leave a null pointer at
    // its end.
    for (char const* m : messages)
        EXPECT_NE(nullptr, m);
    for (int code = 0; code < stackErrorCount; ++code)
        EXPECT_STREQ(messages[code], _errmsgs[code]);
}

// Here the enumerators are tied to their numbers and texts. The table above uses bare numbers, so
// a new code put in the middle of the enumeration would shift their meaning; this test shows such
// a shift by name.
TEST(StackCatalogue, ErrorNamesIndexTheirMessages)
{
    struct named {
        TStackError code;
        char const* message;
    };
    named const names[] = {
        {seOk, "OK!"},
        {seUnknownFunction, "Unknown stack function!"},
        {seTooFewArgs, "Not enough arguments on stack!"},
        {seNullArgument, "NULL stack argument!"},
        {seDivisionByZero, "Division by zero!"},
        {seNullResult, "NULL result!"},
        {seEmptyStack, "Empty stack!"},
        {seOutOfBounds, "Index out of bounds!"},
        {seInconsistentArgs, "Inconsistent arguments!"},
        {seNotAllowed, "Operation not allowed!"},
        {seInvalidResult, "Invalid result!"},
        {seInvalidArgs, "Invalid argument(s)!"},
        {seNoYacas, "YACAS not initialized!"},
        {seNoInterpreter, "Interpreter not assigned!"},
        {seUnknownError, "Unknown error!"},
        {seOutOfRange, "Result out of range!"},
        {seUndefined, "Undefined result!"},
        {seStackFull, "Stack is full!"},
        {seNotWhole, "Divisor cut to a whole number is 0!"},
        {seTooLong, "Result longer than 65536 characters!"},
    };
    // The loop below reads names by index up to stackErrorCount, so a different size must stop the
    // test here.
    ASSERT_EQ(static_cast<size_t>(stackErrorCount), sizeof names / sizeof names[0]);
    for (int i = 0; i < stackErrorCount; ++i) {
        EXPECT_EQ(i, names[i].code);
        EXPECT_STREQ(names[i].message, _errmsgs[names[i].code]);
    }
}
