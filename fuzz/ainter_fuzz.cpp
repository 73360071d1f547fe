// Covers: engine/ainter*.cpp engine/atomstack_text.cpp engine/atomstack_expr.cpp engine/razazi.cpp
// The interpreter on any text: tokenizing, parsing and evaluating never
// crash, and their outcome is consistent (an error code in range with a
// position inside the text, a value after success; the values already on
// the stack stay as they were, with exactly the result above them after a
// success that keeps it). The same text also goes
// through the value reader, as a line of RPN words and as an expression
// value evaluated by "Eval", and values that evaluate themselves end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/ainter.h"
#include "engine/atomstack.h"
#include "engine/razazi.h"
#include "fuzz/fuzz_support.h"
#include "tests/engine/support/inter_rig.h"

namespace {

// The test rig, with values of more kinds and one that evaluates itself.
struct engine : intertest::rig {
    engine()
    {
        constants.addatom(new atom(CMeasure(299792458.0, XString("m/s")), aifDec), "c", nullptr);
        setvar("Y", atom("'2*X'"));
        setvar("Z", atom("'Eval(Z)+1'"));
        setvar("S", atom("\"txt\""));
    }
};

void checkOutcome(atominter const& in, std::string const& text, bool ok)
{
    if (ok) {
        if (in.Result().isnull())
            fuzz::fail("success without a value");
        (void)in.Result().getstring(10);
        return;
    }
    if (in.errorCode < 0 || in.errorCode > ieStackFull)
        fuzz::fail("error code out of range");
    if (in.errorPos < 0 || in.errorPos > static_cast<int>(text.size()) + 1)
        fuzz::fail("error position outside the text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    static engine e;
    std::string text(reinterpret_cast<char const*>(data), size);
    text = text.c_str();  // up to the first NUL, as every reader sees it
    bool const odd = size % 2 != 0;
    e.stack.clear();
    e.stack.set_anglemeasure(odd ? amDeg : amRad);
    e.stack.set_displayformat(size % 3 == 0 ? aifFixed : 0);

    atom const value = str2atom(text.c_str());
    if (value.isnull())
        fuzz::fail("the value reader gave no value");
    (void)value.getstring(8);

    e.stack.push(atom(7.0, aifDec));
    e.stack.push(atom("w"));
    int const earlier = e.stack.count();
    bool parsed = e.inter.fromString(text.c_str());
    if (!parsed && e.inter.errorCode != 0 && e.inter.calcExp(false))
        fuzz::fail("evaluated after a parse error");
    if (!parsed && e.inter.errorCode == 0)
        fuzz::fail("failed parse without an error code");
    bool const ok = parsed && e.inter.calcExp(odd);
    checkOutcome(e.inter, text, ok);
    if (e.stack.count() != earlier + (ok && !odd ? 1 : 0))
        fuzz::fail("the expression left other values than its result");
    if (e.stack.get(ok && !odd ? 1 : 0).type() != aSymbol)
        fuzz::fail("an earlier value changed");
    if (parsed && !ok && e.inter.errorCode == 0 && e.inter.getTokens()->getfirst())
        fuzz::fail("failed evaluation without an error code");

    // The text as an expression value, with values below it, and as a line.
    e.stack.clear();
    e.stack.push(atom(3.0, aifDec));
    e.stack.push(atom(("'" + text + "'").c_str()));
    int const before = e.stack.count();
    bool const evaluated = e.stack.eval(sfEval);
    if (e.stack.count() != before || (!evaluated && e.stack.get(0).type() != aExpression))
        fuzz::fail("Eval left other values than its result or its argument");
    if (static_cast<double>(e.stack.get(1)) != 3)
        fuzz::fail("Eval reached the value below its argument");
    e.stack.clear();
    (void)e.stack.evalcmd(text.c_str(), odd);
    return 0;
}
