// Every reader of number texts in the engine (the value reader, the
// interpreter, the state file) gives the nearest double of each text of the
// reference table, so a number typed in either mode or saved is the same.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/calcstate.h"
#include "engine/razazi.h"
#include "tests/engine/support/inter_rig.h"
#include "tests/support/decimal_ref.h"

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
    expectNearest("the interpreter", interpreted);
    expectNearest("the interpreter in a product", [](char const* t) { return interpreted(("1*" + s(t)).c_str()); });
}

TEST(DecimalReaders, StateFile)
{
    expectNearest("the state file, plain", [](char const* t) { return fromState(t, aifDec); });
    expectNearest("the state file, exponent form", [](char const* t) { return fromState(t, aifExp); });
}
