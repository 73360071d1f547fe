// The readers of the variables editor and of the applications' number boxes
// give the nearest double of each text of the reference table.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "engine/atom.h"
#include "modes/uCalcTVM.h"
#include "modes/uCalcVar.h"
#include "tests/modes/support/apptest.h"
#include "tests/modes/support/modestest.h"
#include "tests/support/decimal_ref.h"

using decimalref::expectNearest;

namespace {

std::string s(char const* t) { return t; }

double variable(std::string const& text, int type)
{
    atom v;
    if (VariableFault(XString(text.c_str()), type, nullptr, v).words.Length() > 0)
        return std::nan("");
    if (CMeasure const* m = v.asmeasure())
        return m->GetValue();
    return CComplex(v).real();
}

// Texts a box of digits and point takes, short enough to type key by key,
// and begun by a key that opens the box (a digit or the minus).
bool typable(char const* t) { return decimalref::plain(t) && s(t).size() <= 24 && t[0] != '.'; }

class DecimalBoxes : public modestest::CalcTest {};

}  // namespace

// The texts whose nearest double is finite; the editor refuses the others.
bool finiteText(char const* t)
{
    static std::set<std::string> const beyond = [] {
        std::set<std::string> texts;
        for (decimalref::Row const& r : decimalref::rows)
            if (!std::isfinite(testbits::fromBits(r.bits)))
                texts.insert(r.text);
        return texts;
    }();
    return beyond.count(t) == 0;
}

TEST(DecimalReaders, VariablesEditor)
{
    expectNearest(
        "the variables editor", [](char const* t) { return variable(t, aDouble); }, finiteText);
    expectNearest(
        "the variables editor, complex", [](char const* t) { return variable("(" + s(t) + ",1)", aComplex); },
        finiteText);
    expectNearest(
        "the variables editor, measured", [](char const* t) { return variable(s(t) + "_m", aMeasure); },
        finiteText);
    int refused = 0;
    for (decimalref::Row const& r : decimalref::rows) {
        if (finiteText(r.text))
            continue;
        ++refused;
        atom v;
        EXPECT_STREQ("Number out of range", VariableFault(XString(r.text), aDouble, nullptr, v).words.c_str())
            << r.text;
    }
    EXPECT_GT(refused, 0);
}

TEST_F(DecimalBoxes, TheTvmBoxReadsWhatIsTyped)
{
    // Each number takes a run of the solver with its keys: one text in
    // twenty of those it takes, from all over the table.
    int seen = 0;
    auto const sample = [&](char const* t) { return typable(t) && ++seen % 20 == 0; };
    TCalcTVM tvm(&lcdtest::host());
    tvm.assignStack(lcdtest::host().stack);
    tvm.assignInter(lcdtest::host().inter);
    int const read = expectNearest(
        "the TVM box",
        [&](char const* t) {
            // The first key opens the box on PN, ENTER takes the number.
            lcdtest::Script script;
            for (char const* p = t; *p; ++p)
                script.action(*p == '-' ? btnSub : TButtonAction(modestest::actionOfChar(*p)));
            script.action(btnEnter).action(btnCancel);
            tvm.row = tvmN;
            tvm.values[tvmN] = 0;
            apptest::openApp(tvm, apptest::fromRPN, script);
            return script.hung() ? std::nan("") : tvm.values[tvmN];
        },
        sample);
    EXPECT_GT(read, 30);
}
