// Every command text of the catalogue, typed in algebraic mode and completed
// with simple arguments, evaluates or ends in an error box; none crashes or hangs.
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/astrings.h"
#include "engine/atomstack.h"
#include "lcd/CmdMenuItems.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "modes/uCalcAlg.h"
#include "tests/modes/support/modestest.h"

using modestest::CalcTest;

namespace {

// The texts to try for a command text: a function's brackets filled with
// one or two simple arguments, an operator between two numbers.
std::vector<std::string> completions(std::string const& t)
{
    if (t.size() > 2 && t.compare(t.size() - 2, 2, "()") == 0) {
        std::string head = t.substr(0, t.size() - 1);
        std::vector<std::string> out;
        for (char const* args : {"0.5", "2", "27,3", "[1,2,3],[4,5,6]", "[3,4]", "1,2", "'X^2'"})
            out.push_back(head + args + ")");
        return out;
    }
    return {"8" + t + "3", "8 " + t + " 3", "5" + t, t + "(1)", t + " 1", t + "hFF", t + "5"};
}

}  // namespace

class CatalogTest : public CalcTest {
protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        alg.reset(new TCalcAlg(&lcdtest::host()));
        setActive(alg.get());
    }
    void TearDown() override
    {
        alg.reset();
        CalcTest::TearDown();
    }
    // Enters the text; true when it gave a value, false after an error box.
    bool evaluates(std::string const& text)
    {
        lcd->inputLine->Clear();
        lcd->inputLine->InsertText(text.c_str());
        int before = alg->History().rowCount();
        boxes.clear();
        bool ran = runAnswering(
            []() {
                TAction a = btnEnter;
                lcdtest::host().ExecAction(a);
            },
            {btnEnter});
        EXPECT_TRUE(alg->History().rowCount() == before + 2 || !boxes.empty()) << text << ": no value and no error";
        for (std::string const& b : boxes)
            EXPECT_GT(b.size(), std::string("*** ERROR ***|").size()) << text << ": an error without text";
        // One value from a cleared stack: the function was applied to its arguments.
        if (!ran || alg->History().rowCount() != before + 2 || depth() != 1)
            return false;
        // A name the interpreter does not know stays a symbol in an expression.
        int kind = lcdtest::host().stack->peek(0).type();
        return kind != aExpression && kind != aSymbol;
    }
    std::unique_ptr<TCalcAlg> alg;
};

// The texts the interpreter refuses whatever simple arguments complete them,
// each with an error box: the percent signs and the sign key's text it does
// not take, 1/X with the variable X at 0, and R2V3 with fewer than its three
// arguments.
char const* const refused[] = {
    "%", "%CH", "%T", "+/-", "1/X", "R2V3()",
};

TEST_F(CatalogTest, EveryCommandTextEvaluatesOrFailsWithAnError)
{
    std::vector<std::string> failing;
    int rows = 0;
    for (int i = 0; CmdMenuItems[i].action != btnNone; ++i, ++rows) {
        std::string listed = CmdMenuItems[i].text;
        // The text the line inserts for the row's action.
        lcd->inputLine->Clear();
        TAction a = CmdMenuItems[i].action;
        ASSERT_TRUE(lcd->inputLine->ExecAction(a)) << listed;
        std::string inserted = lcd->inputLine->text.c_str();
        for (std::string const& t : {listed, inserted}) {
            bool ok = false;
            for (std::string const& c : completions(t)) {
                lcdtest::host().stack->clear();
                if ((ok = evaluates(c)))
                    break;
            }
            if (!ok && (failing.empty() || failing.back() != t))
                failing.push_back(t);
        }
    }
    EXPECT_EQ(rows, 87);
    std::vector<std::string> expected(std::begin(refused), std::end(refused));
    std::sort(failing.begin(), failing.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(failing, expected);
}

TEST_F(CatalogTest, CommandSpellingsOfCatalogueFunctionsEvaluate)
{
    struct {
        char const* text;
        double value;
    } const cases[] = {
        {"D2R(180)", 3.141592653589793},
        {"R2D(Pi)", 180},
        {"r2d(Pi/2)", 90},
        {"FACT(5)", 120},
        {"XROOT(27,3)", 3},
        {"2*XROOT(16,4)", 4},
    };
    for (auto const& c : cases) {
        lcdtest::host().stack->clear();
        ASSERT_TRUE(evaluates(c.text)) << c.text;
        EXPECT_NEAR(double(lcdtest::host().stack->peek(0)), c.value, 1e-12) << c.text;
    }
}
