// Every reader of number texts in the engine (the value reader, the
// interpreter, the state file) gives the nearest double of each text of the
// reference table, so a number typed in either mode or saved is the same.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/decimal.h"
#include "engine/calcstate.h"
#include "engine/razazi.h"
#include "numeric/acomplex.h"
#include "tests/engine/support/inter_rig.h"
#include "tests/support/decimal_ref.h"
#include "tests/support/doublebits.h"

using decimalref::expectNearest;

namespace {

std::string s(char const* t) { return t; }

// The interpreter's value of a text, or NaN when it is refused.
double interpreted(char const* text)
{
    intertest::rig r;
    if (!r.run(text) || r.stack.count() != 1)
        return std::nan("");
    return static_cast<double>(r.stack.get(0));
}

double fromState(char const* text, int format)
{
    atom a;
    return atomFromState(XString(text), aDouble, format, a) ? static_cast<double>(a) : std::nan("");
}

// Whether the nearest double of a text is finite.
bool finiteNearest(char const* t) { return std::isfinite(decimalToDouble(t)); }

}  // namespace

TEST(DecimalReaders, ValueReader)
{
    expectNearest("str2atom", [](char const* t) { return static_cast<double>(str2atom(t)); });
    // A zero imaginary part makes the value a real.
    expectNearest(
        "str2atom complex", [](char const* t) { return CComplex(str2atom(("(1," + s(t) + "i)").c_str())).imag(); },
        decimalref::any, decimalref::Zero::anyZero);
    expectNearest("str2atom measure", [](char const* t) {
        atom const a = str2atom((s(t) + "_km").c_str());
        return a.asmeasure() ? a.asmeasure()->GetValue() : std::nan("");
    });
}

TEST(DecimalReaders, Interpreter)
{
    expectNearest("the interpreter", interpreted, finiteNearest);
    expectNearest("the interpreter in a product", [](char const* t) { return interpreted(("1*" + s(t)).c_str()); },
                  finiteNearest);
    // A text whose nearest double would be an infinity is refused as a bad
    // number, not read as one.
    int beyond = 0;
    for (decimalref::Row const& r : decimalref::rows) {
        if (finiteNearest(r.text))
            continue;
        ++beyond;
        intertest::rig t;
        EXPECT_FALSE(t.run(("1*" + s(r.text)).c_str())) << r.text;
        EXPECT_EQ(t.inter.errorCode, ieBadNumber) << r.text;
    }
    EXPECT_GT(beyond, 0);
}

// Where a number one double off crosses an integer or the range, it shows.
TEST(DecimalReaders, TypedNumbersThatShowTheirLastBit)
{
    struct {
        char const* text;
        double value;
    } const rows[] = {
        {"IP(4.35E15)", 4350000000000000},
        {"MOD(33.48795E6,637)", 223},
        {"1000E-325", 1e-322},
        {"0.001E310", 1e307},
        {"0.1+0.2-0.3", 5.551115123125783e-17},  // the nearest doubles of the three
    };
    for (auto const& r : rows)
        EXPECT_EQ(r.value, interpreted(r.text)) << r.text;
}

TEST(DecimalReaders, StateFile)
{
    expectNearest("the state file, plain", [](char const* t) { return fromState(t, aifDec); }, finiteNearest);
    expectNearest("the state file, exponent form", [](char const* t) { return fromState(t, aifExp); }, finiteNearest);
    // A text beyond the doubles is none the writer makes: it reads as 0, as
    // a value that did not read (not as the infinity, which would be saved).
    int beyond = 0;
    for (decimalref::Row const& r : decimalref::rows) {
        if (finiteNearest(r.text))
            continue;
        ++beyond;
        atom a;
        EXPECT_FALSE(atomFromState(XString(r.text), aDouble, aifDec, a)) << r.text;
        EXPECT_EQ(0u, testbits::bitsOf(static_cast<double>(a))) << r.text;
    }
    EXPECT_EQ(18, beyond);
}

// What COPY puts on the clipboard (the value's state text) reads back, as
// PASTE and ENTER read it, to the same bits: reals and complex values made
// of the table's finite numbers, and the square root of (1,2).
TEST(DecimalReaders, CopiedValuesPasteBack)
{
    auto const same = [](double a, double b) { return testbits::bitsOf(a) == testbits::bitsOf(b); };
    std::vector<CComplex> values = {sqrt(CComplex(1, 2))};
    double previous = 1;
    for (decimalref::Row const& r : decimalref::rows) {
        double const x = testbits::fromBits(r.bits);
        if (!std::isfinite(x) || x == 0)
            continue;
        values.push_back(CComplex(x, 0));
        values.push_back(CComplex(previous, x));
        previous = x;
    }
    int wrong = 0;
    for (CComplex const& z : values) {
        atom const value = complex2atom(z, aifDec);
        std::string const text = atomStateText(value).chars();
        CComplex const back(str2atom(text.c_str()));
        if (!same(z.real(), back.real()) || !same(z.imag(), back.imag()))
            if (++wrong <= 5)
                ADD_FAILURE() << text << " reads back as " << str2atom(text.c_str()).getstring(17);
    }
    EXPECT_EQ(0, wrong) << "of " << values.size();
}
