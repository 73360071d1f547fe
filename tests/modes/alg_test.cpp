// The algebraic screen on the test LCD: expressions typed and evaluated on the
// shared stack, the history shown above the line, its select mode and its state.
#include "modes/uCalcAlg.h"

#include <cstring>
#include <memory>
#include <vector>

#include "core/astrings.h"
#include "core/kqxml.h"
#include "engine/atomstack.h"
#include "engine/ainter.h"
#include "engine/razazi.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "modes/uCalcRPN.h"
#include "tests/modes/support/modestest.h"

using modestest::CalcTest;

class AlgTest : public CalcTest {
protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        alg.reset(new TCalcAlg(&Calc));
        setActive(alg.get());
    }
    void TearDown() override
    {
        alg.reset();
        CalcTest::TearDown();
    }
    void enter(char const* expression)
    {
        lcd->inputLine->Clear();
        lcd->inputLine->InsertText(expression);
        press(btnEnter);
    }
    std::vector<std::string> historyTexts() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < alg->History()->Count(); ++i)
            out.push_back(alg->History()->String(i).c_str());
        return out;
    }
    std::string result(char const* expression)
    {
        atom r = str2atomResult(expression);
        return r.getstring(Calc.precision);
    }
    static atom str2atomResult(char const* expression)
    {
        atominter inter;
        atomstack s(16);
        inter.assignStack(&s);
        inter.assignConstants(Calc.constants);
        inter.assignVariables(Calc.variables);
        s.assignInter(&inter);
        if (!inter.fromString(expression) || !inter.calcExp(false))
            return atom();
        return inter.Result();
    }

    std::unique_ptr<TCalcAlg> alg;
};

TEST_F(AlgTest, ActivationSetsHeaderKeysStyleAndMenus)
{
    EXPECT_EQ(screen().header().substr(0, 3), "ALG");
    EXPECT_EQ(lcd->inputLine->style, 0xFFFF);
    EXPECT_TRUE(Calc.menusEnabled);
    EXPECT_EQ(screen().funcKey(5), "PASTE");
    EXPECT_EQ(screen().funcKey(6), "CLEAR");
    EXPECT_EQ(alg->GetName(), "CalcALG");
}

TEST_F(AlgTest, EvaluationKeepsThePairAndLeavesTheResultOnTheStack)
{
    type("1");
    press({btnAdd, btn2});
    EXPECT_EQ(line(), "1+2");
    press(btnEnter);
    EXPECT_EQ(line(), "");
    EXPECT_EQ(historyTexts(), (std::vector<std::string>{result("1+2"), "1+2"}));
    ASSERT_EQ(Calc.history->Count(), 1);
    EXPECT_EQ(Calc.history->String(0), "1+2");
    ASSERT_EQ(depth(), 1);
    EXPECT_EQ(level(0), "3");

    int width = lcd->TextColumns();
    EXPECT_EQ(row(0), std::string(size_t(width - 1), ' ') + "3");
    EXPECT_EQ(row(1), ":1+2");

    TCalcRPN rpn(&Calc);  // the RPN mode shows the result as level 1
    setActive(&rpn);
    EXPECT_EQ(row(0), "1:" + std::string(size_t(width - 3), ' ') + "3");
}

TEST_F(AlgTest, TwoEvaluationsGiveFourEntriesNewestFirst)
{
    enter("2*3");
    enter("10-4");
    EXPECT_EQ(historyTexts(), (std::vector<std::string>{result("10-4"), "10-4", result("2*3"), "2*3"}));
    EXPECT_EQ(row(1), ":10-4");
    EXPECT_EQ(row(3), ":2*3");
}

TEST_F(AlgTest, DegreesApplyToTrigonometry)
{
    Calc.stack->set_anglemeasure(amDeg);
    enter("2*SIN(30)");
    ASSERT_EQ(depth(), 1);
    EXPECT_EQ(level(0, 5), "1");
}

TEST_F(AlgTest, EexAndNegActOnTheNumberAtTheCursor)
{
    struct {
        char const* typed;  // in the line first, the cursor at its end
        std::vector<int> keys;
        char const* line;
        char const* value;  // what the line evaluates to, as a number text
    } const cases[] = {
        {"", {btn3, btnEex, btn2}, "3E2", "300"},
        {"", {btnEex, btn3}, "1E3", "1000"},
        {"", {btn2, btnEex, btnNeg, btn3}, "2E-3", "0.002"},
        {"", {btn2, btnEex, btn3, btnNeg}, "2E-3", "0.002"},
        {"", {btn2, btnAdd, btnEex, btn2}, "2+1E2", "102"},
        {"", {btn5, btnNeg}, "-5", "-5"},
        {"", {btn5, btnNeg, btnNeg}, "5", "5"},
        {"", {btn2, btnMul, btnNeg, btn3}, "2*-3", "-6"},
        {"", {btn2, btnMul, btn3, btnNeg}, "2*-3", "-6"},
        {"", {btn2, btnSub, btnNeg, btn3}, "2--3", "5"},
        {"", {btnNeg, btnNeg, btn4}, "4", "4"},
        {"", {btnRndBracket, btn1, btnSeparator, btn2, btnNeg}, "(1,-2)", "(1,-2)"},
        {"", {btnRndBracket, btn1, btnSeparator, btn2, btnEex, btn2}, "(1,2E2)", "(1,200)"},
        {"SQRT(16)", {btnNeg}, "-SQRT(16)", "-4"},
        {"3*SQRT(16)", {btnNeg}, "3*-SQRT(16)", "-12"},
        {"(2+3)", {btnNeg, btnMul, btn2}, "-(2+3)*2", "-10"},
    };
    for (auto const& c : cases) {
        Calc.stack->clear();
        lcd->inputLine->Clear();
        lcd->inputLine->InsertText(c.typed);
        for (int key : c.keys)
            press(key);
        EXPECT_EQ(line(), c.line) << c.line;
        press(btnEnter);
        EXPECT_TRUE(boxes.empty()) << c.line;
        ASSERT_EQ(depth(), 1) << c.line;
        EXPECT_EQ(static_cast<CComplex>(Calc.stack->peek(0)), static_cast<CComplex>(str2atom(c.value))) << c.line;
    }
    EXPECT_TRUE(modestest::leftActions.empty());
}

TEST_F(AlgTest, EexWhereNoExponentCanStartIsLeftUnhandled)
{
    for (char const* text : {"1E3", "X", "SQRT(4)", "5_m"}) {
        modestest::leftActions.clear();
        lcd->inputLine->Clear();
        lcd->inputLine->InsertText(text);
        press(btnEex);
        EXPECT_EQ(line(), text);
        EXPECT_EQ(modestest::leftActions, std::vector<int>{btnEex}) << text;
    }
}

TEST_F(AlgTest, InsideAStringEexAndNegType)
{
    lcd->inputLine->InsertText("\"ab\"");
    lcd->inputLine->SetCursorPos(3);
    press({btnEex, btnNeg});
    EXPECT_EQ(line(), "\"abE+/-\"");
}

// The result row shows what the plain form would hide: the exponent of a
// value whose digits are all 0 at the precision, or that would not fit.
TEST_F(AlgTest, SmallAndLargeResultsShowTheirExponent)
{
    int const width = lcd->TextColumns();
    struct {
        char const* expression;
        char const* shown;
    } const rows[] = {
        {"1/3000000", "3.33333E-7"},
        {"1E-20", "1E-20"},
        {"2^100", "1.26765E30"},
        {"123.25", "123.25"},
    };
    for (auto const& r : rows) {
        enter(r.expression);
        EXPECT_EQ(Calc.history->String(0), r.expression);
        EXPECT_EQ(row(0), std::string(size_t(width - int(std::strlen(r.shown))), ' ') + r.shown) << r.expression;
    }
}

TEST_F(AlgTest, LongResultIsCutWithTheGlyph)
{
    int width = lcd->TextColumns();
    std::string word(size_t(width + 3), 'A');
    alg->History()->Insert(0, "x");
    alg->History()->Insert(0, word.c_str());
    repaint();
    std::string shown = row(0);
    ASSERT_EQ(shown.size(), size_t(width));
    EXPECT_EQ(shown.substr(0, size_t(width - 1)), word.substr(0, size_t(width - 1)));
    EXPECT_EQ(shown.back(), char(127));
}

TEST_F(AlgTest, ErrorsShowTheInterpreterTextAndPlaceTheCursor)
{
    lcd->inputLine->InsertText("(1+2))");
    ASSERT_TRUE(pressAnswering(btnEnter, {btnEnter}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].substr(0, 14), "*** ERROR ***|");
    EXPECT_NE(boxes[0].find("Unmatched )\nError code 2"), std::string::npos) << boxes[0];
    EXPECT_EQ(line(), "(1+2))");
    EXPECT_EQ(Calc.inter->errorPos, 6);
    EXPECT_EQ(lcd->inputLine->cursor, 5);  // on the character at fault
    EXPECT_EQ(alg->History()->Count(), 0);
    EXPECT_EQ(Calc.history->Count(), 0);
}

TEST_F(AlgTest, EmptyLineEnterDoesNothing)
{
    press(btnEnter);
    lcd->inputLine->InsertText("   ");
    press(btnEnter);
    EXPECT_TRUE(modestest::leftActions.empty());
    EXPECT_EQ(alg->History()->Count(), 0);
    EXPECT_EQ(depth(), 0);
}

TEST_F(AlgTest, ExpressionWithoutValueIsAnError)
{
    lcd->inputLine->InsertText("()");
    ASSERT_TRUE(pressAnswering(btnEnter, {btnEnter}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].substr(0, 14), "*** ERROR ***|");
    EXPECT_EQ(alg->History()->Count(), 0);
    EXPECT_EQ(Calc.history->Count(), 0);
    EXPECT_EQ(line(), "()");
}

TEST_F(AlgTest, UpEntersSelectOnlyWithHistoryAndEmptyLine)
{
    press(btnUp);
    EXPECT_EQ(modestest::leftActions, std::vector<int>{btnUp});
    enter("1+1");
    type("5");
    press(btnUp);
    EXPECT_EQ(alg->mode, algNormal);
    EXPECT_EQ(modestest::leftActions.size(), 2u);
    lcd->inputLine->Clear();
    press(btnUp);
    EXPECT_EQ(alg->mode, algSelect);
    EXPECT_FALSE(Calc.menusEnabled);
    EXPECT_EQ(screen().funcKey(3), "ECHO");
    EXPECT_EQ(screen().funcKey(4), "DROP");
    EXPECT_EQ(screen().marks(0).find('^'), 0u);
}

TEST_F(AlgTest, SelectScrollsPastTheTopRow)
{
    for (int i = 0; i < 8; ++i)
        alg->History()->Add(("E" + std::to_string(i)).c_str());
    // A taller list than the rows: take the rows the LCD has.
    int rows = lcd->TextRows();
    while (alg->History()->Count() < rows + 2)
        alg->History()->Add("more");
    int count = alg->History()->Count();
    press(btnUp);
    ASSERT_EQ(alg->mode, algSelect);
    for (int i = 1; i < count; ++i) {
        press(btnUp);
        int expectCursor = i < rows ? i : rows - 1;
        EXPECT_EQ(alg->Cursor(), expectCursor) << i;
        EXPECT_EQ(alg->Offset(), i - expectCursor) << i;
    }
    modestest::leftActions.clear();
    press(btnUp);  // the oldest entry: not consumed
    EXPECT_EQ(modestest::leftActions, std::vector<int>{btnUp});
    EXPECT_EQ(screen().marks(rows - 1).find('^'), 0u);
    press(btnDown);
    EXPECT_EQ(alg->Cursor(), rows - 2);
}

TEST_F(AlgTest, DropRemovesTheWholePair)
{
    for (int highlighted : {3, 2}) {
        alg->History()->Clear();
        for (char const* t : {"r0", "e0", "r1", "e1", "r2", "e2"})
            alg->History()->Add(t);
        press(btnUp);
        for (int i = 0; i < highlighted; ++i)
            press(btnUp);
        press(btnF4);
        EXPECT_EQ(historyTexts(), (std::vector<std::string>{"r0", "e0", "r2", "e2"})) << highlighted;
        EXPECT_EQ(alg->mode, algNormal);
    }
}

TEST_F(AlgTest, EchoCopiesAnEntryAndEnterEvaluatesItAgain)
{
    enter("6*7");
    press({btnUp, btnUp});
    press(btnF3);
    EXPECT_EQ(alg->mode, algNormal);
    EXPECT_EQ(line(), "6*7");
    press(btnEnter);
    EXPECT_EQ(alg->History()->Count(), 4);
    EXPECT_EQ(depth(), 2);
}

TEST_F(AlgTest, CancelAndOtherKeysInSelect)
{
    enter("1");
    press(btnUp);
    modestest::leftActions.clear();
    press({btnCopy, btnAdd});
    EXPECT_EQ(modestest::leftActions, (std::vector<int>{btnCopy, btnAdd}));
    press(btnF6);
    EXPECT_EQ(alg->mode, algNormal);
    EXPECT_TRUE(Calc.menusEnabled);
}

TEST_F(AlgTest, ClearEmptiesTheLineThenTheHistory)
{
    enter("1+1");
    type("2");
    press(btnClear);
    EXPECT_EQ(line(), "");
    EXPECT_EQ(alg->History()->Count(), 2);
    press(btnClear);
    EXPECT_EQ(alg->History()->Count(), 0);
    EXPECT_TRUE(modestest::leftActions.empty());
}

// ---- state

TEST_F(AlgTest, HistoryComesBackThroughTheStateFileBehindWhatIsThere)
{
    std::vector<std::string> const lines = {"True", "1<2", "\"a&b\"", "'x'", " ", "2"};
    for (auto const& l : lines)
        alg->History()->Add(l.c_str());
    xmltree doc("KQCalc");
    xmlnode* algebra = doc.addNode("Algebra", "", nullptr);
    alg->SaveState(algebra);
    XString text = doc.saveToString();

    xmltree back;
    back.loadFromBuffer(text.c_str());
    ASSERT_NE(back.getRoot(), nullptr);
    TCalcAlg other(&Calc);
    other.History()->Add("old");
    other.LoadState(back.getRoot()->getNodeByName("Algebra"));
    ASSERT_EQ(other.History()->Count(), int(lines.size()) + 1);
    EXPECT_EQ(other.History()->String(0), "old");
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == " ")
            continue;  // the reader trims element texts
        EXPECT_EQ(other.History()->String(int(i) + 1), lines[i].c_str()) << i;
    }
}

TEST_F(AlgTest, StateOfAnEmptyHistoryAndMissingElements)
{
    xmltree doc("KQCalc");
    xmlnode* algebra = doc.addNode("Algebra", "", nullptr);
    alg->SaveState(algebra);
    xmlnode* items = algebra->getNodeByName("Items");
    ASSERT_NE(items, nullptr);
    EXPECT_FALSE(items->hasChildren());

    xmlnode loose("Algebra", "");  // in no document
    alg->SaveState(&loose);
    EXPECT_FALSE(loose.hasChildren());
    alg->SaveState(static_cast<xmlnode*>(nullptr));
    alg->LoadState(static_cast<xmlnode*>(nullptr));
    alg->LoadState(doc.addNode("Other", "", nullptr));
    EXPECT_EQ(alg->History()->Count(), 0);
}

// Earlier results are no operands: a line that lacks one is refused at its
// place, and the stack stays as it was.
TEST_F(AlgTest, MissingOperandIsRefusedWithEarlierResultsOnTheStack)
{
    enter("100");
    enter("200");
    lcd->inputLine->InsertText("2+*3");
    ASSERT_TRUE(pressAnswering(btnEnter, {btnEnter}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Missing operand\nError code 8 at pos.2"), std::string::npos) << boxes[0];
    EXPECT_EQ(lcd->inputLine->cursor, 1);
    ASSERT_EQ(depth(), 2);
    EXPECT_EQ(level(0), "200");
    EXPECT_EQ(level(1), "100");
    EXPECT_EQ(alg->History()->Count(), 4);
}

// On a full stack a result still gets its answer: the oldest value gives way.
TEST_F(AlgTest, FullStackLetsTheOldestValueGiveWay)
{
    atomstack* stack = Calc.stack;
    stack->clear();
    for (int k = 0; k < stack->getcapacity(); ++k)
        ASSERT_TRUE(stack->push(atom(double(k), aifDec)));
    enter("2+3");
    EXPECT_EQ(line(), "");
    ASSERT_EQ(depth(), stack->getcapacity());
    EXPECT_EQ(level(0), "5");
    EXPECT_EQ(level(1), std::to_string(stack->getcapacity() - 1));
    EXPECT_EQ(level(depth() - 1), "1");
    EXPECT_EQ(alg->History()->String(0), "5");
}
