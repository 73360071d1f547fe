// The typed line without the heap: once the lines of each kind have been
// run, running one again (tokens, parse, evaluation and the result's text)
// takes no heap block.
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/support/inter_rig.h"
#include "tests/support/heapcount.h"

namespace {

using testsupport::heapBlocks;

// Lines as a person types them, each with the text of its result.
struct line {
    char const* text;
    char const* shown;
};

line const lines[] = {
    {"12+34*2", "80"},
    {"(1.5+2)*(3-4)/5", "-0.7"},
    {"2^10-1", "1023"},
    {"5!+3!", "126"},
    {"SIN(30)+COS(60)", "1"},
    {"SQRT(2)*3", "4.242641"},
    {"MAX(1,5,3)", "5"},
    {"PV(10,5,0,-100)", "772.173493"},
    {"2X+1", "11"},
    {"Pi*X^2", "78.539816"},
    {"X", "5"},
    {"Eval(Y)+X", "16"},
    {"(1,2)*(3,-4)", "(11,2i)"},
    {"(1.5,-2.5i)*2", "(3,-5i)"},
    {"#hFF+#b101", "260"},
    {"7 DIV 2", "3"},
    {"12*(34+56)-sqrt(144)/3", "1076"},
    {"(99-sin(60)*40)/(2+ln(8))", "15.77642"},
    {"sqrt(12^2+35^2)-ln(7)*3 + 100/(3+sin(90))", "56.16227"},
};

struct engine : intertest::rig {
    engine() { setvar("Y", atom("'2*X+1'")); }

    // The result's text, empty on an error.
    std::string once(char const* text)
    {
        if (!inter.fromString(text) || !inter.calcExp(true))
            return std::string();
        shown = inter.Result();
        return shown.getstring(6);
    }

    atom shown;
};

TEST(InterHeap, ALineRunAgainTakesNoHeapBlock)
{
    engine e;
    // Twice: the operator pass's working lists trade their buffers, so each
    // grows to the longest list only in its turn.
    for (int round = 0; round < 2; ++round)
        for (line const& l : lines)
            ASSERT_EQ(l.shown, e.once(l.text)) << l.text;
    for (line const& l : lines) {
        SCOPED_TRACE(l.text);
        long long const before = heapBlocks;
        bool const ok = e.inter.fromString(l.text) && e.inter.calcExp(true);
        e.shown = e.inter.Result();
        char const* const text = e.shown.getstring(6);
        long long const taken = heapBlocks - before;
        EXPECT_TRUE(ok);
        EXPECT_STREQ(l.shown, text);
        EXPECT_EQ(0, taken);
    }
}

}  // namespace
