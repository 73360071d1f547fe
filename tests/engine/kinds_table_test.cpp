// Every operation against every kind of value: the arithmetic operators, the
// comparisons, Min, Max, Sum, Avg, Conv, the powers and roots and Abs, on
// whole numbers, based integers, reals, complex numbers, measured values
// (temperatures too), vectors, strings, truth values and expressions. Each
// cell of the table (tests/tools/kinds_ref.py, numbers from mpmath) is a
// value or a refusal in words naming what is refused; the same cells typed in
// the algebraic line give the same values and words.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "engine/atomstack.h"
#include "engine/razazi.h"
#include "tests/engine/support/inter_rig.h"

namespace {

struct KindValue {
    char const* name;
    char const* text;  // as typed; True is the truth value
};

// A value ('R' real, 'C' complex, 'I' based integer, 'B' truth value, 'M'
// measured value in the unit of text, 'V' vector of two cells, 'S' string,
// 'E' expression of text) whose numbers are within ulps of re, im, re2, im2;
// or '!', a refusal with its code and the stack's text.
struct KindCell {
    TStackFunc f;
    int a, b;  // indexes into kKindValues; b -1 for a function of one value
    char kind;
    double re, im, re2, im2;
    int ulps;
    int code;
    char const* text;
};

#include "tests/engine/kinds_ref_table.inc"

atom valueOf(int k)
{
    char const* text = kKindValues[k].text;
    return std::strcmp(text, "True") == 0 ? atom(true) : str2atom(text);
}

// Doubles in the order of the reals, so that neighbours differ by 1.
std::int64_t ordered(double x)
{
    std::int64_t i;
    std::memcpy(&i, &x, sizeof i);
    return i < 0 ? std::numeric_limits<std::int64_t>::min() - i : i;
}

// How many doubles apart two numbers are (0 and -0 are one number).
std::int64_t ulpsApart(double got, double want)
{
    if (got == 0 && want == 0)
        return 0;
    if (std::isnan(got) || std::isnan(want))
        return std::numeric_limits<std::int64_t>::max();
    std::int64_t const d = ordered(got) - ordered(want);
    return d < 0 ? -d : d;
}

std::string cellName(KindCell const& c)
{
    std::string name = "function " + std::to_string(c.f) + " of " + kKindValues[c.a].name;
    if (c.b >= 0)
        name += std::string(" and ") + kKindValues[c.b].name;
    return name;
}

void expectNumber(double got, double want, KindCell const& c, char const* part)
{
    EXPECT_LE(ulpsApart(got, want), c.ulps) << cellName(c) << ": " << part << " " << got << " for " << want;
}

void expectValue(atom const& r, KindCell const& c)
{
    std::string const name = cellName(c);
    int const kinds[][2] = {{'R', aDouble},  {'C', aComplex}, {'I', aInteger}, {'B', aBoolean},
                            {'M', aMeasure}, {'V', aVector},  {'S', aString},  {'E', aExpression}};
    for (auto const& k : kinds) {
        if (k[0] == c.kind) {
            ASSERT_EQ(k[1], r.type()) << name << ": " << r.getstring(17);
        }
    }
    switch (c.kind) {
    case 'R': expectNumber(static_cast<double>(r), c.re, c, "value"); break;
    case 'C':
        expectNumber(r.ascomplex()->real(), c.re, c, "real part");
        expectNumber(r.ascomplex()->imag(), c.im, c, "imaginary part");
        break;
    case 'I': EXPECT_EQ(static_cast<int>(c.re), static_cast<int>(r)) << name; break;
    case 'B': EXPECT_STREQ(c.text, r.getstring()) << name; break;
    case 'M':
        EXPECT_STREQ(c.text, r.asmeasure()->Unit().ToString().c_str()) << name;
        expectNumber(r.asmeasure()->GetValue(), c.re, c, "value");
        break;
    case 'V': {
        CVector const& v = *r.asvector();
        ASSERT_EQ(2, v.GetSize()) << name;
        double const want[] = {c.re, c.im, c.re2, c.im2};
        for (int i = 0; i < 2; ++i) {
            expectNumber(v.GetValue(i).real(), want[2 * i], c, "cell's real part");
            expectNumber(v.GetValue(i).imag(), want[2 * i + 1], c, "cell's imaginary part");
        }
        break;
    }
    default: EXPECT_STREQ(c.text, r.text()) << name; break;
    }
}

}  // namespace

// On the stack: the left operand on level 2. A refusal leaves both values.
TEST(KindsTable, EveryOperationOnEveryKindOnTheStack)
{
    atomstack s(16);
    for (KindCell const& c : kKindCells) {
        s.clear();
        s.push(valueOf(c.a));
        if (c.b >= 0)
            s.push(valueOf(c.b));
        bool const ok = s.eval(c.f);
        if (c.kind == '!') {
            EXPECT_FALSE(ok) << cellName(c) << " gives " << s.peek(0).getstring(17);
            EXPECT_EQ(c.code, s.errorcode()) << cellName(c);
            EXPECT_STREQ(c.text, s.errmsg()) << cellName(c);
            EXPECT_EQ(c.b >= 0 ? 2 : 1, s.count()) << cellName(c);
            continue;
        }
        ASSERT_TRUE(ok) << cellName(c) << ": " << s.errmsg();
        ASSERT_EQ(1, s.count()) << cellName(c);
        expectValue(s.peek(0), c);
    }
}

namespace {

// Typed in the algebraic line: every kind but strings and expressions,
// which the line does not evaluate; the square is written as ^2 there.
bool typable(KindCell const& c)
{
    auto typed = [](int k) {
        char const first = kKindValues[k].text[0];
        return first != '"' && first != '\'';
    };
    return c.f != sfSquare && typed(c.a) && (c.b < 0 || typed(c.b));
}

std::string nameOf(TStackFunc f)
{
    TStackFuncDesc const* row = _funcs;
    while (row->func != f)
        ++row;
    return row->name;
}

bool isStatistic(TStackFunc f) { return f == sfMin || f == sfMax || f == sfSum || f == sfAvg; }

// An operand beside an operator: a measured value in brackets, so that the
// operator and what follows are not read as its unit (3_m^2 is 3 square
// metres, 3_m*s a value in metre-seconds).
std::string operand(int k)
{
    std::string const text = kKindValues[k].text;
    return text.find('_') != std::string::npos ? "(" + text + ")" : text;
}

std::string typedLine(KindCell const& c)
{
    std::string const name = nameOf(c.f);
    std::string const a = kKindValues[c.a].text;
    if (c.b < 0)
        return name + "(" + a + ")";
    std::string const b = kKindValues[c.b].text;
    bool const function = name[0] >= 'A' && name[0] <= 'Z';
    return function ? name + "(" + a + "," + b + ")" : operand(c.a) + name + operand(c.b);
}

// A statistic in the line takes no vector beside another argument, and takes
// a lone vector for its cells.
int vectorArgument(KindCell const& c)
{
    if (!isStatistic(c.f))
        return 0;
    for (int k : {c.a, c.b})
        if (kKindValues[k].text[0] == '[')
            return k == c.a ? 1 : 2;
    return 0;
}

// The stack's words for the line: without the label and the "!", the levels
// of a statistic its arguments.
std::string typedWords(KindCell const& c)
{
    if (int const v = vectorArgument(c))
        return nameOf(c.f) + " takes numbers: argument " + std::to_string(v) + " is a vector";
    std::string w = c.text;
    w = w.substr(w.find(": ") + 2);
    w.pop_back();
    for (auto const& level : {std::pair<char const*, char const*>{"level 2", "argument 1"}, {"level 1", "argument 2"}}) {
        size_t const at = w.find(level.first);
        if (at != std::string::npos && isStatistic(c.f))
            w.replace(at, std::strlen(level.first), level.second);
    }
    return w;
}

}  // namespace

// Typed in the algebraic line the same cells give the same values, and the
// same words for what they refuse.
TEST(KindsTable, EveryOperationOnEveryKindInTheAlgebraicLine)
{
    int typedCells = 0;
    for (KindCell const& c : kKindCells) {
        if (!typable(c))
            continue;
        ++typedCells;
        intertest::rig t;
        std::string const line = typedLine(c);
        bool const ok = t.run(line.c_str());
        if (c.kind == '!' || vectorArgument(c)) {
            EXPECT_FALSE(ok) << line;
            EXPECT_EQ(typedWords(c), t.inter.errorWords.c_str()) << line;
            continue;
        }
        ASSERT_TRUE(ok) << line << ": " << t.inter.errorText.c_str();
        expectValue(t.inter.Result(), c);
    }
    EXPECT_GT(typedCells, 1000);
}
