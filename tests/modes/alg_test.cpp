// The algebraic screen on the test LCD: expressions typed and evaluated on the
// shared stack, the history shown above the line, its select mode and its state.
#include "modes/uCalcAlg.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/astrings.h"
#include "core/kqxml.h"
#include "engine/atomstack.h"
#include "engine/ainter.h"
#include "engine/atomlist.h"
#include "engine/razazi.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "modes/uCalcRPN.h"
#include "tests/modes/support/modestest.h"

using modestest::CalcTest;

// Drives a TCalcAlg by key presses on the test LCD and checks that the input line, the history,
// the shared stack and the painted rows agree. SetUp() builds the screen on the shared host after
// the base fixture and makes it active; TearDown() destroys it before the base is torn down. Tests
// fill the history by evaluating with enter() or by placing finished pairs with addPair(), and
// take expected texts from result(), which computes apart from the screen. An evaluation occupies
// two history rows, the result and then its expression, so row indexes and item indexes differ by
// a factor of two. The later tests pass the history through XML nodes with SaveState() and
// LoadState().
class AlgTest : public CalcTest {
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
    // Puts the text in as a whole, so that ENTER is the only key involved. The line is cleared
    // first because a refused expression stays in it.
    void enter(char const* expression)
    {
        lcd->inputLine->Clear();
        lcd->inputLine->InsertText(expression);
        press(btnEnter);
    }
    // The history's entries as the screen shows them, newest first.
    std::vector<std::string> historyTexts() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < alg->History().rowCount(); ++i)
            out.push_back(alg->History().rowText(i).chars());
        return out;
    }
    // Counts rows, not evaluations: one evaluation makes two. Use History().count() for the
    // evaluations.
    int entries() const { return alg->History().rowCount(); }
    std::string entry(int index) const { return alg->History().rowText(index).chars(); }
    std::string newestExpression() const
    {
        // item(0) is the newest evaluation and null when the history is empty, which reads here as
        // an empty text.
        THistoryItem const* newest = alg->History().item(0);
        return newest ? newest->expression.chars() : "";
    }
    // An evaluation of an earlier run, its value known only as its text;
    // older than those there.
    static void addPair(TCalcAlg& screen, char const* text, char const* expression)
    {
        screen.History().addItem(new THistoryItem(expression, atom(), text));
    }
    void addPair(char const* text, char const* expression) { addPair(*alg, text, expression); }
    // The texts of the Item elements saved under the node, in order.
    static std::vector<std::string> itemTexts(xmlnode* parent)
    {
        std::vector<std::string> out;
        // A missing Items element gives an empty list just as an empty one does; a test that needs
        // to tell them apart looks the node up itself.
        xmlnode* items = parent->getNodeByName("Items");
        for (xmlnode* item = items ? items->getFirstCh() : nullptr; item; item = items->getNextCh(item))
            out.push_back(item->getValue().chars());
        return out;
    }
    // Formats at the precision the shared stack has at the time of the call, so a test that
    // changes the precision must do so before asking for the expected text.
    std::string result(char const* expression)
    {
        atom r = str2atomResult(expression);
        return r.getstring(lcdtest::host().stack->getprecision());
    }
    // Uses a stack and an interpreter of its own, so working out an expected value neither changes
    // depth() nor pushes anything off the shared stack. Constants and variables are the host's
    // lists, so names mean the same as on the screen. An expression that cannot be read or
    // computed gives a null atom instead of an error box.
    static atom str2atomResult(char const* expression)
    {
        atominter inter;
        atomstack s(16);
        inter.assignStack(&s);
        inter.assignConstants(lcdtest::host().constants);
        inter.assignVariables(lcdtest::host().variables);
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
    EXPECT_TRUE(lcdtest::host().menusEnabled);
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
    ASSERT_EQ(alg->History().count(), 1);
    EXPECT_EQ(newestExpression(), "1+2");
    ASSERT_EQ(depth(), 1);
    EXPECT_EQ(level(0), "3");

    int width = lcd->TextColumns();
    // The result stands at the right edge: width - 1 blanks and the one digit fill the row. The
    // expression below it stands at the left behind a colon.
    EXPECT_EQ(row(0), std::string(size_t(width - 1), ' ') + "3");
    EXPECT_EQ(row(1), ":1+2");

    TCalcRPN rpn(&lcdtest::host());  // the RPN mode shows the result as level 1
    setActive(&rpn);
    // "1:" takes two columns and the digit one, which leaves width - 3 blanks between them.
    EXPECT_EQ(row(0), "1:" + std::string(size_t(width - 3), ' ') + "3");
}

TEST_F(AlgTest, TwoEvaluationsGiveFourEntriesNewestFirst)
{
    enter("2*3");
    enter("10-4");
    EXPECT_EQ(historyTexts(), (std::vector<std::string>{result("10-4"), "10-4", result("2*3"), "2*3"}));
    // Each pair paints its result above its expression, so results are on rows 0 and 2 and
    // expressions on rows 1 and 3.
    EXPECT_EQ(row(1), ":10-4");
    EXPECT_EQ(row(3), ":2*3");
}

TEST_F(AlgTest, DegreesApplyToTrigonometry)
{
    // The angle measure belongs to the stack. In radians 2*SIN(30) would be about -1.976, so the 1
    // shows that the setting reached the interpreter.
    lcdtest::host().stack->set_anglemeasure(amDeg);
    enter("2*SIN(30)");
    ASSERT_EQ(depth(), 1);
    EXPECT_EQ(level(0, 5), "1");
}

TEST_F(AlgTest, EexAndNegActOnTheNumberAtTheCursor)
{
    // EEX with no number before it supplies the mantissa, so EEX 3 gives 1E3. +/- acts on the part
    // the cursor is in: behind 2E3 it turns the exponent and gives 2E-3, behind 2*3 it negates the
    // 3 alone, and pressed twice it restores the number. Directly after an operator it writes a
    // sign for the number to come, so 2--3 is 2-(-3), which is 5.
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
        // An empty stack for each case lets depth() prove that this one line left exactly one
        // value.
        lcdtest::host().stack->clear();
        lcd->inputLine->Clear();
        lcd->inputLine->InsertText(c.typed);
        for (int key : c.keys)
            press(key);
        EXPECT_EQ(line(), c.line) << c.line;
        press(btnEnter);
        EXPECT_TRUE(boxes.empty()) << c.line;
        ASSERT_EQ(depth(), 1) << c.line;
        // Compared as complex numbers, since pairs such as (1,-2) have a second part that a
        // comparison of reals would lose.
        EXPECT_EQ(static_cast<CComplex>(lcdtest::host().stack->peek(0)), static_cast<CComplex>(str2atom(c.value))) << c.line;
    }
    EXPECT_TRUE(modestest::leftActions.empty());
}

TEST_F(AlgTest, EexWhereNoExponentCanStartIsLeftUnhandled)
{
    // The number before the cursor must still be free of an exponent. 1E3 already has one, X is a
    // name, SQRT(4) ends in a bracket and 5_m in a unit, so the key is passed on and the line
    // stays as it was.
    for (char const* text : {"1E3", "X", "SQRT(4)", "5_m"}) {
        modestest::leftActions.clear();
        lcd->inputLine->Clear();
        lcd->inputLine->InsertText(text);
        press(btnEex);
        EXPECT_EQ(line(), text);
        EXPECT_EQ(modestest::leftActions, std::vector<int>{btnEex}) << text;
    }
}

TEST_F(AlgTest, InsideAStringEexNegAndPercentType)
{
    lcd->inputLine->InsertText("\"ab\"");
    // Position 3 lies between b and the closing quote, so the keys type inside the string. There
    // +/- and %T enter their label as text instead of changing a sign or computing.
    lcd->inputLine->SetCursorPos(3);
    press({btnEex, btnNeg, btnPercent, btnPercentT});
    EXPECT_EQ(line(), "\"abE+/-%%T\"");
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
        EXPECT_EQ(newestExpression(), r.expression);
        // Padding is worked out from the text's length: "1E-20" has 5 characters and is preceded
        // by width - 5 blanks.
        EXPECT_EQ(row(0), std::string(size_t(width - int(std::strlen(r.shown))), ' ') + r.shown) << r.expression;
    }
}

// At a precision too fine for the row a result keeps its digits: in exponent
// form when that fits, else whole (the row cuts it and the selection scrolls).
TEST_F(AlgTest, WideResultsKeepTheDigitsOfThePrecision)
{
    // With 12 decimals 2^100, which has 31 digits when written out, is kept as 1.267650600228E30.
    // The precision is an upper limit, not a fixed length: 1/8 stays 0.125 without trailing zeros.
    lcdtest::host().stack->set_precision(12);
    struct {
        char const* expression;
        char const* kept;
    } const rows[] = {
        {"ASIN(2)", "(1.570796326795,-1.316957896925i)"},
        {"2^100", "1.267650600228E30"},
        {"CONV(1_m,_ft)", "3.280839895013_ft"},
        {"1/8", "0.125"},
    };
    for (auto const& r : rows) {
        enter(r.expression);
        EXPECT_EQ(entry(0), r.kept) << r.expression;
    }
}

// FIX and EXP apply to every part of a complex result and to a vector's
// cells as to a real; a result is never shortened: whole, or in exponent
// form where that fits, else cut on screen with the mark.
TEST_F(AlgTest, DisplayFormatsApplyToComplexResultsAndCellsAndNothingIsShortened)
{
    int const width = lcd->TextColumns();
    // A complex number is typed as (42,42) and shown with an i behind its second part. The fixed
    // format pads both parts to the precision, 42 becoming 42.00000, while the exponent format
    // adds no zeros, 1 becoming 1E0.
    struct {
        unsigned char format;
        int precision;
        char const* expression;
        char const* kept;
    } const rows[] = {
        {aifFixed, 5, "(42,42)", "(42.00000,42.00000i)"},
        {aifFixed, 5, "42", "42.00000"},
        {aifFixed, 2, "[(1,2) 3]", "[(1.00,2.00i) 3.00]"},
        {aifFixed, 15, "0.9999999999999997", "1.00000000000000"},  // 15 digits where the rounding carries
        {aifExp, 5, "(1.5,2.25)", "(1.5E0,2.25E0i)"},
        {aifExp, 5, "[(1,2) 3]", "[(1E0,2E0i) 3E0]"},
        {0, 6, "G", "6.67259E-11_m^3/kg*s^2"},
        {0, 12, "G*G", "4.45234573081E-21_m^6/kg^2*s^4"},
    };
    for (auto const& r : rows) {
        // Format and precision must be set before the evaluation, since the entry is compared as
        // soon as it has been made.
        lcdtest::host().stack->set_displayformat(r.format);
        lcdtest::host().stack->set_precision(r.precision);
        enter(r.expression);
        EXPECT_EQ(entry(0), r.kept) << r.expression;
        std::string const kept = r.kept;
        // A text that fits is pushed to the right edge. A longer one gives its first width - 1
        // characters and char(127) as the mark; only the painted row is cut, the history entry
        // checked above stays whole.
        std::string const shown = int(kept.size()) <= width ? std::string(size_t(width) - kept.size(), ' ') + kept
                                                            : kept.substr(0, size_t(width - 1)) + char(127);
        repaint();
        EXPECT_EQ(row(0), shown) << r.expression;
    }
    lcdtest::host().stack->set_displayformat(0);
}

TEST_F(AlgTest, LongResultIsCutWithTheGlyph)
{
    int width = lcd->TextColumns();
    // Three characters too many for the row: it shows width - 1 of them and then the mark, so the
    // row's length does not change.
    std::string word(size_t(width + 3), 'A');
    addPair(word.c_str(), "x");
    repaint();
    std::string shown = row(0);
    ASSERT_EQ(shown.size(), size_t(width));
    EXPECT_EQ(shown.substr(0, size_t(width - 1)), word.substr(0, size_t(width - 1)));
    EXPECT_EQ(shown.back(), char(127));
}

TEST_F(AlgTest, ErrorsShowTheInterpreterTextAndPlaceTheCursor)
{
    lcd->inputLine->InsertText("(1+2))");
    // The second argument lists the keys that answer the box; without an answer the box would stay
    // open over the screen.
    ASSERT_TRUE(pressAnswering(btnEnter, {btnEnter}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].substr(0, 14), "*** ERROR ***|");
    EXPECT_NE(boxes[0].find("Unmatched )\nAt pos.6 in: ...)"), std::string::npos) << boxes[0];
    // A refused line is kept, so that the user can correct it instead of typing it again.
    EXPECT_EQ(line(), "(1+2))");
    // errorPos counts characters from 1 and the cursor from 0: the second closing bracket is the
    // sixth character, so they are 6 and 5.
    EXPECT_EQ(lcdtest::host().inter->errorPos, 6);
    EXPECT_EQ(lcd->inputLine->cursor, 5);  // on the character at fault
    EXPECT_EQ(alg->History().count(), 0);
}

TEST_F(AlgTest, EmptyLineEnterDoesNothing)
{
    press(btnEnter);
    lcd->inputLine->InsertText("   ");
    press(btnEnter);
    // ENTER on an empty or blank line is still taken by the screen. If it were left over, it would
    // appear in this list.
    EXPECT_TRUE(modestest::leftActions.empty());
    EXPECT_EQ(entries(), 0);
    EXPECT_EQ(depth(), 0);
}

TEST_F(AlgTest, ExpressionWithoutValueIsAnError)
{
    // The brackets alone are not a blank line: they hold no value to put on the stack, so this is
    // reported where the empty line is passed over in silence.
    lcd->inputLine->InsertText("()");
    ASSERT_TRUE(pressAnswering(btnEnter, {btnEnter}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].substr(0, 14), "*** ERROR ***|");
    EXPECT_EQ(alg->History().count(), 0);
    EXPECT_EQ(line(), "()");
}

TEST_F(AlgTest, UpEntersSelectOnlyWithHistoryAndEmptyLine)
{
    press(btnUp);
    // With no history there is nothing to select, so the key is left over.
    EXPECT_EQ(modestest::leftActions, std::vector<int>{btnUp});
    enter("1+1");
    type("5");
    press(btnUp);
    EXPECT_EQ(alg->screenMode, algNormal);
    // The list was not cleared after the first refusal, so the second one, caused by the 5 in the
    // line, makes two.
    EXPECT_EQ(modestest::leftActions.size(), 2u);
    lcd->inputLine->Clear();
    press(btnUp);
    EXPECT_EQ(alg->screenMode, algSelect);
    // While an entry is being selected the menus are off and the function keys carry the
    // selection's own commands; leaving the selection turns the menus on again.
    EXPECT_FALSE(lcdtest::host().menusEnabled);
    EXPECT_EQ(screen().funcKey(3), "ECHO");
    EXPECT_EQ(screen().funcKey(4), "DROP");
    // The selection opens on row 0, the newest result, with its mark in the first column.
    EXPECT_EQ(screen().marks(0).find('^'), 0u);
}

TEST_F(AlgTest, SelectScrollsPastTheTopRow)
{
    for (int i = 0; i < 8; i += 2)
        addPair(("E" + std::to_string(i)).c_str(), ("E" + std::to_string(i + 1)).c_str());
    // A taller list than the rows: take the rows the LCD has.
    int rows = lcd->TextRows();
    // Each pass adds two entries, so the count can end one above rows + 2: with 7 rows, 8 entries
    // become 10.
    while (entries() < rows + 2)
        addPair("more", "more");
    int count = entries();
    press(btnUp);
    ASSERT_EQ(alg->screenMode, algSelect);
    for (int i = 1; i < count; ++i) {
        press(btnUp);
        // The first press only opened the selection on entry 0, so press i of this loop highlights
        // entry i. The highlight moves up to the last row and from then on the list moves instead:
        // with 7 rows, i = 8 gives row 6 and first entry 2. Row plus first entry is i throughout.
        int expectCursor = i < rows ? i : rows - 1;
        EXPECT_EQ(alg->Selection().row(), expectCursor) << i;
        EXPECT_EQ(alg->Selection().first(), i - expectCursor) << i;
    }
    modestest::leftActions.clear();
    press(btnUp);  // the oldest entry: not consumed
    EXPECT_EQ(modestest::leftActions, std::vector<int>{btnUp});
    EXPECT_EQ(screen().marks(rows - 1).find('^'), 0u);
    press(btnDown);
    // Going back moves the highlight within the rows first; the list need not scroll for it.
    EXPECT_EQ(alg->Selection().row(), rows - 2);
}

TEST_F(AlgTest, DropRemovesTheWholePair)
{
    // The rows are r0 e0 r1 e1 r2 e2. Index 3 is the expression e1 and index 2 its result r1, and
    // dropping either must remove both, or every later result would stand over the wrong
    // expression.
    for (int highlighted : {3, 2}) {
        alg->History().clear();
        for (char const* t : {"0", "1", "2"})
            addPair((std::string("r") + t).c_str(), (std::string("e") + t).c_str());
        // This press opens the selection at index 0; the ones in the loop then move it on to the
        // wanted index.
        press(btnUp);
        for (int i = 0; i < highlighted; ++i)
            press(btnUp);
        press(btnF4);
        EXPECT_EQ(historyTexts(), (std::vector<std::string>{"r0", "e0", "r2", "e2"})) << highlighted;
        EXPECT_EQ(alg->screenMode, algNormal);
    }
}

TEST_F(AlgTest, EchoCopiesAnEntryAndEnterEvaluatesItAgain)
{
    enter("6*7");
    // The first press highlights the result 42, the second its expression, which is what ECHO puts
    // in the line.
    press({btnUp, btnUp});
    press(btnF3);
    EXPECT_EQ(alg->screenMode, algNormal);
    EXPECT_EQ(line(), "6*7");
    press(btnEnter);
    EXPECT_EQ(entries(), 4);
    // The repeated evaluation is a full one: it adds a second pair to the history and a second 42
    // to the stack.
    EXPECT_EQ(depth(), 2);
}

// COPY takes the highlighted entry as ECHO types it; the selection ends.
TEST_F(AlgTest, CopyTakesTheHighlightedEntryAndEndsTheSelection)
{
    enter("6*7");
    enter("2+3");
    XString text;
    EXPECT_FALSE(alg->CopySelected(text));  // nothing selected
    // ups counts the presses after the one that opens the selection. The entries are the result of
    // 2+3, 2+3, the result of 6*7 and 6*7, so three more presses reach the oldest expression.
    // Copying ends the selection, hence each case opens it anew.
    struct {
        int ups;
        std::string text;
    } const cases[] = {{0, result("2+3")}, {1, "2+3"}, {3, "6*7"}};
    for (auto const& c : cases) {
        press(btnUp);
        for (int i = 0; i < c.ups; ++i)
            press(btnUp);
        ASSERT_TRUE(alg->CopySelected(text)) << c.ups;
        EXPECT_EQ(std::string(text.chars()), c.text) << c.ups;
        EXPECT_EQ(alg->screenMode, algNormal) << c.ups;
    }
    EXPECT_FALSE(alg->CopySelected(text));
}

// A result computed here is copied and echoed in full: its text reads back to
// the value, whatever the precision shows.
TEST_F(AlgTest, CopyAndEchoTakeAComputedResultInFull)
{
    struct Case {
        int precision;
        char const* expression;
        char const* shown;
        char const* copied;  // the shortest text that reads back
    } const cases[] = {
        {8, "2/3", "0.66666667", "0.6666666666666666"},
        {5, "1/3", "0.33333", "0.3333333333333333"},
        {3, "-1/7", "-0.143", "-0.14285714285714285"},
        {3, "1E-20/3", "3.333E-21", "3.3333333333333333E-21"},
    };
    // The precision belongs to the shared stack, not to this screen, so the old one is kept and
    // put back at the end.
    int const precision = lcdtest::host().stack->getprecision();
    for (Case const& c : cases) {
        lcdtest::host().stack->set_precision(c.precision);
        alg->History().clear();
        enter(c.expression);
        ASSERT_EQ(entry(0), c.shown) << c.expression;
        // Taken from the history item, this is the number as computed, before any rounding for
        // display.
        double const value = double(alg->History().item(0)->value);
        XString text;
        press(btnUp);
        ASSERT_TRUE(alg->CopySelected(text)) << c.expression;
        EXPECT_EQ(text, c.copied);
        // Exact equality is meant: the copied text must read back to the very same double. The
        // shown 0.33333 would not.
        EXPECT_EQ(double(str2atomResult(text.chars())), value) << text.chars();
        // Copying has ended the selection, so one press opens it again on the result just copied.
        press({btnUp, btnEcho});
        EXPECT_EQ(line(), text.chars()) << c.expression;
        // The echoed text computes as the value does.
        lcd->inputLine->InsertText("*3");
        press(btnEnter);
        // Since the echoed text gives back the same double, the product rounds the same way too.
        // From the shown 0.33333 it would be 0.99999.
        EXPECT_EQ(double(alg->History().item(0)->value), value * 3) << c.expression;
    }
    lcdtest::host().stack->set_precision(precision);
}

TEST_F(AlgTest, CancelAndOtherKeysInSelect)
{
    enter("1");
    press(btnUp);
    modestest::leftActions.clear();
    // The screen does not act on these keys while selecting: both are passed on and the selection
    // stays open until F6 closes it.
    press({btnCopy, btnAdd});
    EXPECT_EQ(modestest::leftActions, (std::vector<int>{btnCopy, btnAdd}));
    press(btnF6);
    EXPECT_EQ(alg->screenMode, algNormal);
    EXPECT_TRUE(lcdtest::host().menusEnabled);
}

TEST_F(AlgTest, ClearEmptiesTheLineThenAsksBeforeErasingTheHistory)
{
    struct Case {
        TButtonAction answer;
        int left;  // history entries afterwards
    } const cases[] = {
        {btnF1, 0},      // YES
        {btnF2, 2},      // NO
        {btnF5, 2},      // CANCL
        {btnCancel, 2},  // the CANCEL key
    };
    for (auto const& c : cases) {
        alg->History().clear();
        enter("1+1");
        type("2");
        // With text in the line CLEAR empties only the line, and the two history rows of 1+1 stay.
        // A second press, now on an empty line, is what asks about the history.
        press(btnClear);
        EXPECT_EQ(line(), "");
        EXPECT_EQ(entries(), 2);
        // Boxes of earlier cases are dropped so that the count below covers this question alone.
        boxes.clear();
        ASSERT_TRUE(pressAnswering(btnClear, {c.answer}));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], "*** CONFIRMATION ***|Do you want to erase the whole history?");
        // Only YES erases. NO, the box's cancel key and the CANCEL key of the calculator all leave
        // the pair in place.
        EXPECT_EQ(entries(), c.left) << c.answer;
    }
    EXPECT_TRUE(modestest::leftActions.empty());
    // Nothing to erase: no question.
    alg->History().clear();
    // On an empty line with an empty history the key still counts as handled, so it is not passed
    // on.
    press(btnClear);
    EXPECT_TRUE(modestest::leftActions.empty());
}

TEST_F(AlgTest, FunctionKeysTakeTheirArgumentBetweenTheBrackets)
{
    // A function key writes its name with both brackets and leaves the cursor between them, so
    // later keys land inside: ABS, minus and 3 give ABS(-3), which is 3, and XROOT, minus and 8,3
    // take the cube root of -8.
    struct Case {
        std::vector<int> keys;
        char const* typed;
        char const* math;  // the same value written out
    } const cases[] = {
        {{btnCos}, "0", "1"},
        {{btnSin}, "30", "SIN(30)"},
        {{btnSqrt}, "16", "4"},
        {{btnLn}, "1", "0"},
        {{btnAbs, btnSub}, "3", "3"},
        {{btnXRoot}, "8,3", "2"},
        {{btnXRoot, btnSub}, "8,3", "-2"},
        {{btn2, btnMul, btnTan}, "0", "0"},
    };
    for (auto const& c : cases) {
        lcd->inputLine->Clear();
        for (int k : c.keys)
            press(k);
        // The comma has a key action of its own, the separator; other characters are looked up by
        // actionOfChar().
        for (char const* d = c.typed; *d; ++d)
            press(*d == ',' ? int(btnSeparator) : modestest::actionOfChar(*d));
        std::string const typed = line();
        press(btnEnter);
        // An empty line proves that the evaluation succeeded, because a refused one keeps its
        // text. It is asserted so that entry(0) below cannot be the result of an earlier case.
        ASSERT_EQ(line(), "") << typed;
        EXPECT_EQ(entry(0), result(c.math)) << typed;
    }
}

// Keys the screen does itself on the line; the cursor stands behind what they wrote.
TEST_F(AlgTest, KeysThatWriteOnTheLine)
{
    // The keys work on the operand at the cursor, not on the whole line. 1/x adds brackets where
    // the rest of the line would change the meaning: 5 becomes 1/5, but 2/3 becomes 2/(1/3). A
    // measured value is squared as a product, (5_m)*(5_m), because in 5_m^2 the power would belong
    // to the unit. CONV takes the operand as its first argument, or stays empty when there is
    // none.
    struct Case {
        char const* before;
        int cursor;
        int key;
        char const* after;
        int cursorAfter;
    } const cases[] = {
        {"5", 1, btnXpow2, "5^2", 3},
        {"2+SIN(3)", 8, btnXpow2, "2+SIN(3)^2", 10},
        {"12+3", 1, btnXpow2, "12^2+3", 4},
        {"5_m", 3, btnXpow2, "(5_m)*(5_m)", 11},
        {"5", 1, btn1perX, "1/5", 3},
        {"2/3", 3, btn1perX, "2/(1/3)", 7},
        {"2^(1+1)", 7, btn1perX, "2^(1/(1+1))", 11},
        {"SQRT(4)*2", 7, btn1perX, "(1/SQRT(4))*2", 11},
        {"1.5E-3", 6, btn1perX, "1/1.5E-3", 8},
        {"3*5_m/s", 7, btn1perX, "3*(1/5_m/s)", 11},
        {"", 0, btn1perX, "1/", 2},
        {"2/", 2, btn1perX, "2/(1/)", 5},
        {"", 0, btnConvert, "CONV()", 5},
        {"1_km", 4, btnConvert, "CONV(1_km,)", 10},
        {"2*3_km/h", 8, btnConvert, "2*CONV(3_km/h,)", 14},
        {"1+", 2, btnConvert, "1+CONV()", 7},
    };
    for (auto const& c : cases) {
        lcd->inputLine->Clear();
        lcd->inputLine->InsertText(c.before);
        // Set directly so that a case can start in the middle of the line: in 12+3 the cursor
        // stands between 1 and 2, and still the whole 12 is squared.
        lcd->inputLine->cursor = c.cursor;
        press(c.key);
        EXPECT_EQ(line(), c.after) << c.before << " " << c.key;
        // The cursor has to stand where typing goes on. In CONV(1_km,) that is 10, between the
        // comma and the bracket, where the target unit belongs; in an empty CONV() it is 5, inside
        // the brackets.
        EXPECT_EQ(lcd->inputLine->cursor, c.cursorAfter) << c.before << " " << c.key;
    }
    EXPECT_TRUE(modestest::leftActions.empty());
}

// x^2, 1/x, +/- and EEX take the same operand at the cursor.
TEST_F(AlgTest, OperandKeysTakeTheSameOperand)
{
    // The operand reaches back over a decimal point, an exponent, a name, a bracket or a factorial
    // sign, so 5! is squared as 5!^2, that is 120 times 120. EEX is the exception: it needs a bare
    // number and leaves 5!, AB and (1+3) alone. On a number that has an exponent +/- turns the
    // exponent's sign, so 2.E-3 becomes 2.E3.
    struct Case {
        std::vector<int> keys;
        char const* line;
        char const* math;  // what gives the line's value; null: not evaluated
    } const cases[] = {
        {{btn2, btnDot, btnEex, btnNeg, btn3, btn1perX}, "1/2.E-3", "500"},
        {{btn2, btnDot, btnEex, btnNeg, btn3, btnXpow2}, "2.E-3^2", "4/1000000"},
        {{btn2, btnDot, btnEex, btnNeg, btn3, btnNeg}, "2.E3", "2000"},
        {{btn5, btnFactorial, btnXpow2}, "5!^2", "14400"},
        {{btn5, btnFactorial, btn1perX}, "1/5!", "1/120"},
        {{btn5, btnFactorial, btnNeg}, "-5!", "-120"},
        {{btn5, btnFactorial, btnEex}, "5!", nullptr},
        {{btn1, btn2, btnXpow2}, "12^2", "144"},
        {{btn1, btn2, btn1perX}, "1/12", "1/12"},
        {{btn1, btn2, btnNeg}, "-12", "-12"},
        {{btn1, btn2, btnEex, btn2}, "12E2", "1200"},
        {{btn2, btnEex, btn3, btnXpow2}, "2E3^2", "4000000"},
        {{btn2, btnEex, btn3, btn1perX}, "1/2E3", "5/10000"},
        {{btn2, btnAdd, btnA, btnB, btnXpow2}, "2+AB^2", nullptr},
        {{btn2, btnAdd, btnA, btnB, btn1perX}, "2+(1/AB)", nullptr},
        {{btn2, btnAdd, btnA, btnB, btnNeg}, "2+-AB", nullptr},
        {{btn2, btnAdd, btnA, btnB, btnEex}, "2+AB", nullptr},
        {{btn2, btnMul, btnRndBracket, btn1, btnAdd, btn3, btnRight, btnXpow2}, "2*(1+3)^2", "32"},
        {{btn2, btnMul, btnRndBracket, btn1, btnAdd, btn3, btnRight, btn1perX}, "2*(1/(1+3))", "0.5"},
        {{btn2, btnMul, btnRndBracket, btn1, btnAdd, btn3, btnRight, btnNeg}, "2*-(1+3)", "-8"},
        {{btn2, btnMul, btnRndBracket, btn1, btnAdd, btn3, btnRight, btnEex}, "2*(1+3)", "8"},
    };
    for (auto const& c : cases) {
        lcdtest::host().stack->clear();
        lcd->inputLine->Clear();
        for (int key : c.keys)
            press(key);
        EXPECT_EQ(line(), c.line) << c.line;
        // These cases check the text only and are not evaluated; the next pass clears their line.
        if (!c.math)
            continue;
        press(btnEnter);
        EXPECT_TRUE(boxes.empty()) << c.line;
        boxes.clear();
        ASSERT_EQ(depth(), 1) << c.line;
        // Values are compared rather than texts, so that the expected one may be written as a
        // fraction such as 1/120.
        EXPECT_EQ(static_cast<CComplex>(lcdtest::host().stack->peek(0)), static_cast<CComplex>(str2atomResult(c.math))) << c.line;
    }
}

TEST_F(AlgTest, KeysOnTheLineGiveTheValuesTheirLabelsName)
{
    // Worked out: 1+2 squared is 1+2^2, which is 5 and not 9, since only the 2 is the operand. 2/4
    // becomes 2/(1/4), which is 8. An empty line gives 1/ and the 8 typed next makes it 0.125.
    struct Case {
        char const* before;
        int key;
        char const* after;  // typed behind the key's text
        char const* math;
    } const cases[] = {
        {"5", btnXpow2, "", "25"},
        {"1+2", btnXpow2, "", "5"},
        {"4", btn1perX, "", "0.25"},
        {"2/4", btn1perX, "", "8"},
        {"", btn1perX, "8", "0.125"},
        {"2/", btn1perX, "4", "8"},
        {"5_m", btnXpow2, "", "25_m^2"},
        {"1_km", btnConvert, "_m", "1000_m"},
    };
    for (auto const& c : cases) {
        lcd->inputLine->Clear();
        lcd->inputLine->InsertText(c.before);
        press(c.key);
        // This goes in where the key left the cursor: for 2/ it is inside 2/(1/), so typing 4
        // completes 2/(1/4).
        type(c.after);
        std::string const typed = line();
        press(btnEnter);
        ASSERT_EQ(line(), "") << typed;
        EXPECT_EQ(entry(0), result(c.math)) << typed;
    }
}

// Keys that work with the newest result and expression.
TEST_F(AlgTest, KeysThatTakeTheNewestResult)
{
    // The order matters: 6*7 is the newest pair when the cases run, and the negative result below
    // it is needed further down.
    enter("0-5");
    enter("6*7");
    struct Case {
        char const* before;
        int key;
        char const* after;
    } const cases[] = {
        {"2*", btnAns, "2*42"},
        {"", btnEdit, "6*7"},
        {"", btnEval, ""},  // evaluated as ENTER does
        {"", btnNum, ""},
    };
    for (auto const& c : cases) {
        lcd->inputLine->Clear();
        lcd->inputLine->InsertText(c.before);
        press(c.key);
        EXPECT_EQ(line(), c.after) << c.key;
    }
    // A result that is not a plain number goes in brackets and reads back.
    lcd->inputLine->Clear();
    // With 6*7 removed, -5 is the newest result. After 2* its sign needs brackets. It also shows
    // that EVAL and NUM on an empty line added no pair, or that pair would have been removed
    // instead.
    alg->History().delItem(0);
    lcd->inputLine->InsertText("2*");
    press(btnAns);
    EXPECT_EQ(line(), "2*(" + result("0-5") + ")");
    press(btnEnter);
    EXPECT_EQ(entry(0), result("-10"));
    // The newest result computed goes in with all its digits, not the ones shown.
    enter("1/3");
    type("3");
    press({btnMul, btnAns, btnEnter});
    // Three times the full third rounds to exactly 1; with the shown digits, 0.33333, it would be
    // 0.99999.
    EXPECT_EQ(lcdtest::host().stack->peek(0).getstring(-1), std::string("1")) << newestExpression();
    // EVAL and NUM evaluate what is typed.
    for (int key : {btnEval, btnNum}) {
        int const before = entries();
        type("3");
        press({btnAdd, btn4, key});
        EXPECT_EQ(line(), "");
        // One evaluation adds two rows, its result and its expression.
        ASSERT_EQ(entries(), before + 2);
        EXPECT_EQ(entry(0), result("7"));
    }
    EXPECT_TRUE(modestest::leftActions.empty());
}

TEST_F(AlgTest, StoreKeepsTheNewestResultUnderAName)
{
    // The list is the host's, so variables already in it would satisfy the searches below without
    // anything being stored.
    lcdtest::host().variables->clear();
    enter("1/3");
    boxes.clear();
    // The keys answer the box that asks for a name: B is typed and ENTER accepts it.
    ASSERT_TRUE(pressAnswering(btnSto, {btnB, btnEnter}));
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].substr(0, 17), "Store to variable") << boxes[0];
    // findAtom() gives an index, so 0 or more means found and a negative number means there is no
    // such variable.
    ASSERT_GE(lcdtest::host().variables->findAtom("B", true), 0);
    atom const* b = lcdtest::host().variables->atomByName("B");
    EXPECT_EQ(double(*b), 1.0 / 3.0);  // the value computed, not its shown digits
    // After a restart the result's text is read again.
    TCalcAlg other(&lcdtest::host());
    setActive(&other);
    // This pair has no computed value, only the text 2.5, so STO has to read the number from it.
    addPair(other, "2.5", "5/2");
    ASSERT_TRUE(pressAnswering(btnSto, {btnC, btnEnter}));
    ASSERT_GE(lcdtest::host().variables->findAtom("C", true), 0);
    atom const* c = lcdtest::host().variables->atomByName("C");
    EXPECT_EQ(double(*c), 2.5);
    // X holds numbers only; a cancelled box stores nothing.
    other.History().insertItem(0, new THistoryItem("1_km", atom(), "1_km"));
    boxes.clear();
    // Four keys for two boxes: X and ENTER are refused, the second ENTER closes the error, and
    // CANCEL then closes the name box, which is still open.
    ASSERT_TRUE(pressAnswering(btnSto, {btnX, btnEnter, btnEnter, btnCancel}));
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), "*** ERROR ***|(STO): X holds numbers only!"), boxes.end());
    EXPECT_LT(lcdtest::host().variables->findAtom("X", true), 0);
    ASSERT_TRUE(pressAnswering(btnSto, {btnD, btnCancel}));
    EXPECT_LT(lcdtest::host().variables->findAtom("D", true), 0);
    // The local screen ends with this function, so the host's active one is set back to the screen
    // that outlives it.
    setActive(alg.get());
}

// Where the mode has nothing for a key it is left to the application, which beeps.
TEST_F(AlgTest, KeysWithNothingToDoAreLeft)
{
    // Several keys depend on what is typed or kept. EDIT fetches the newest expression only into
    // an empty line and only when there is one. x^2 needs an operand, which neither an empty line
    // nor 2+ offers. ANS, STO, HIST and UP have nothing to work on without a history, and the
    // percent keys find no use outside a string.
    struct Case {
        char const* typed;
        bool history;
        int key;
    } const cases[] = {
        {"", false, btnAns},
        {"", false, btnSto},
        {"", false, btnEdit},
        {"", false, btnHist},
        {"", false, btnUp},
        {"", true, btnDown},
        {"", true, btnSwap},
        {"", true, btnDrop},
        {"", true, btnCancel},
        {"", true, btnXpow2},
        {"2+", true, btnXpow2},
        {"1", true, btnEdit},
        {"", true, btnSolve},
        {"", true, btnDeriv},
        {"1", true, btnUser},
        {"", true, btnF1},
        {"", true, btnF4},
        {"5", true, btnPercent},
        {"5", true, btnPercentCH},
        {"5", true, btnPercentT},
    };
    for (auto const& c : cases) {
        alg->History().clear();
        if (c.history)
            enter("1+1");
        lcd->inputLine->Clear();
        lcd->inputLine->InsertText(c.typed);
        modestest::leftActions.clear();
        press(c.key);
        // Exactly one action, the key itself, must be left; the line and the mode must not have
        // changed on the way.
        EXPECT_EQ(modestest::leftActions, std::vector<int>{c.key}) << c.key;
        EXPECT_EQ(line(), c.typed) << c.key;
        EXPECT_EQ(alg->screenMode, algNormal) << c.key;
    }
}

TEST_F(AlgTest, HistKeyOpensTheSelection)
{
    enter("1+1");
    press(btnHist);
    EXPECT_EQ(alg->screenMode, algSelect);
}

TEST_F(AlgTest, WideEntriesCarryTheCutMarkAndTheSelectedOneScrolls)
{
    int const cols = lcd->TextColumns();
    // The brackets, the comma and 2i add 5 characters to cols, so the farthest scroll, which END
    // reaches, is 5.
    std::string const result = "(" + std::string(size_t(cols), '1') + ",2i)";
    std::string const expression = "ASIN(" + std::string(size_t(cols), '9') + ")";
    addPair(result.c_str(), expression.c_str());
    repaint();
    std::string const cut(1, char(127));
    EXPECT_EQ(row(0), result.substr(0, size_t(cols - 1)) + cut);
    // The colon takes the first column, so one character less of the expression is seen than of
    // the result.
    EXPECT_EQ(row(1), (":" + expression).substr(0, size_t(cols - 1)) + cut);
    press(btnUp);
    ASSERT_EQ(alg->screenMode, algSelect);
    // A move that cannot go further is not consumed: LEFT at scroll 0 and RIGHT at the end are
    // passed on, and the scroll stays as it is.
    struct Step {
        int key;
        int scroll;
        bool taken;
    } const steps[] = {
        {btnLeft, 0, false},
        {btnRight, 1, true},
        {btnRight, 2, true},
        {btnEnd, int(result.size()) - cols, true},
        {btnRight, int(result.size()) - cols, false},
        {btnLeft, int(result.size()) - cols - 1, true},
        {btnHome, 0, true},
        {btnEnd, int(result.size()) - cols, true},
    };
    for (auto const& s : steps) {
        modestest::leftActions.clear();
        press(s.key);
        int const scroll = alg->Selection().scroll();
        EXPECT_EQ(scroll, s.scroll) << s.key;
        EXPECT_EQ(modestest::leftActions.empty(), s.taken) << s.key;
        std::string shown = result.substr(size_t(scroll), size_t(cols));
        // A mark replaces the first character when text is hidden on the left and the last when
        // text is hidden on the right. At scroll 1 both apply; at scroll 5 exactly cols characters
        // remain, so the right end shows in full.
        if (scroll > 0)
            shown.front() = char(127);
        if (int(result.size()) - scroll > cols)
            shown.back() = char(127);
        EXPECT_EQ(row(0), shown) << s.key;
    }
    EXPECT_EQ(row(0).substr(size_t(cols) - 3), "2i)");  // the tail in view
    // The expression above scrolls too; moving resets it.
    press(btnUp);
    EXPECT_EQ(alg->Selection().scroll(), 0);
    press(btnEnd);
    EXPECT_EQ(row(1).substr(size_t(cols) - 3), "99)");
    // Only the highlighted entry scrolls. The result, no longer selected, is back at its start
    // with the mark at its end.
    EXPECT_EQ(row(0), result.substr(0, size_t(cols - 1)) + cut);
}

TEST_F(AlgTest, TypedSignsTheInterpreterReads)
{
    // Signs of two characters come from two presses: > and = give >=, and = twice gives ==. The
    // hash sign, H, F and F spell 255 in base 16, which is why HEX(255) must give the same entry.
    struct Case {
        std::vector<int> keys;
        char const* math;
    } const cases[] = {
        {{btn4, btnFactorial}, "24"},
        {{btnHash, btnH, btnF, btnF}, "HEX(255)"},
        {{btn2, btnLess, btn3}, "2<3"},
        {{btn3, btnGreat, btnSet, btn3}, "3>=3"},
        {{btn2, btnSet, btnSet, btn2}, "2==2"},
    };
    for (auto const& c : cases) {
        lcd->inputLine->Clear();
        for (int k : c.keys)
            press(k);
        std::string const typed = line();
        press(btnEnter);
        EXPECT_EQ(line(), "") << typed;
        EXPECT_EQ(entry(0), result(c.math)) << typed;
    }
}

// ---- state

TEST_F(AlgTest, HistoryComesBackThroughTheStateFileBehindWhatIsThere)
{
    // Three pairs, result first, chosen for the characters XML has to escape: the less-than sign,
    // the ampersand and both kinds of quotes.
    std::vector<std::string> const lines = {"True", "1<2", "\"a&b\"", "'x'", " ", "2"};
    for (size_t i = 0; i < lines.size(); i += 2)
        addPair(lines[i].c_str(), lines[i + 1].c_str());
    xmltree doc("KQCalc");
    xmlnode* algebra = doc.addNode("Algebra", "", nullptr);
    alg->SaveState(algebra);
    EXPECT_EQ(itemTexts(algebra), lines);
    XString text = doc.saveToString();

    xmltree back;
    back.loadFromBuffer(text.c_str());
    ASSERT_NE(back.getRoot(), nullptr);
    TCalcAlg other(&lcdtest::host());
    // The second screen already has a pair before it loads; what is read must come after it, so
    // the checks below look two rows further on.
    addPair(other, "old", "old+0");
    other.LoadState(back.getRoot()->getNodeByName("Algebra"));
    ASSERT_EQ(other.History().rowCount(), int(lines.size()) + 2);
    EXPECT_EQ(other.History().rowText(0), "old");
    EXPECT_EQ(other.History().rowText(1), "old+0");
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == " ")
            continue;  // the reader trims element texts
        EXPECT_EQ(other.History().rowText(int(i) + 2), lines[i].c_str()) << i;
    }
    // What was read has its text and no value.
    for (int i = 1; i < other.History().count(); ++i)
        EXPECT_TRUE(other.History().item(i)->value.isnull()) << i;
}

// A result shown with fewer digits than its value has keeps its value's
// full text in the attribute "value"; the element's text stays the shown
// one, which is all a reader without the attribute takes.
TEST_F(AlgTest, ResultsSaveTheirFullValueBesideTheShownText)
{
    struct Case {
        char const* expression;
        char const* value;  // the attribute; "" for none
    } const cases[] = {
        {"2/3", "0.6666666666666666"},
        {"(1,2)/3", "(0.3333333333333333,0.6666666666666666)"},
        {"2_km/3", "0.6666666666666666_km"},
        {"[1 2]/3", "[0.3333333333333333 0.6666666666666666]"},
        {"1E20/3", "33333333333333330000"},  // the shortest digits, not every binary one
        {"[1E20 1]/3", "[33333333333333330000 0.3333333333333333]"},
        {"[1E20 1E-20]", ""},  // real cells as reals: the shown text is the full one
        {"1+2", ""},
        {"#hFF", ""},
        {"2<3", ""},
    };
    for (Case const& c : cases)
        enter(c.expression);
    xmltree doc("KQCalc");
    xmlnode* algebra = doc.addNode("Algebra", "", nullptr);
    alg->SaveState(algebra);
    EXPECT_EQ(itemTexts(algebra), historyTexts());
    xmlnode* items = algebra->getNodeByName("Items");
    ASSERT_NE(items, nullptr);
    xmlnode* item = items->getFirstCh();
    // The cases were entered in order, so the last is the newest and is saved first; the loop runs
    // through them backwards to match. Each pass moves two elements on, past the expression to the
    // next result.
    for (size_t i = std::size(cases); i-- > 0; item = item ? items->getNextCh(items->getNextCh(item)) : nullptr) {
        ASSERT_NE(item, nullptr) << cases[i].expression;
        EXPECT_EQ(std::string(cases[i].value), item->getAttrValue("value").chars()) << cases[i].expression;
        // The count tells a missing attribute from an empty one, which getAttrValue() alone would
        // not. None is written where the shown text already holds all the digits, as for 1+2.
        EXPECT_EQ(*cases[i].value ? 1 : 0, item->getAttrCount()) << cases[i].expression;
    }
}

// What COPY takes from each state file's history, the file read into an
// empty history: the value where the attribute reads, else the shown text
// (a file written before the attribute, or one whose attribute is damaged).
TEST_F(AlgTest, HistoryOfOldAndNewFilesCopiesWhatTheFileKeeps)
{
    // The last four attributes give no value: 1E400 is beyond the range of a double, 2_ lacks its
    // unit, one is empty and one has another name. In each case the element's text is used and the
    // item stays without a value, so one bad attribute does not cost the pair.
    struct Case {
        char const* item;  // the result's element
        char const* copied;
        bool valueKnown;
    } const cases[] = {
        {"<Item>0.66667</Item>", "0.66667", false},
        {"<Item value=\"0.6666666666666666\">0.66667</Item>", "0.6666666666666666", true},
        {"<Item value=\"(0.3333333333333333,2)\">(0.33333,2i)</Item>", "(0.3333333333333333,2)", true},
        {"<Item value=\"1E400\">5</Item>", "5", false},
        {"<Item value=\"2_\">5</Item>", "5", false},
        {"<Item value=\"\">7</Item>", "7", false},
        {"<Item size=\"3\">7</Item>", "7", false},
    };
    for (Case const& c : cases) {
        xmltree doc;
        doc.loadFromBuffer((std::string("<KQCalc><Algebra><Items>") + c.item + "<Item>2/3</Item></Items></Algebra></KQCalc>").c_str());
        ASSERT_NE(doc.getRoot(), nullptr) << c.item;
        alg->History().clear();
        alg->LoadState(doc.getRoot()->getNodeByName("Algebra"));
        ASSERT_EQ(alg->History().count(), 1) << c.item;
        EXPECT_EQ(!alg->History().item(0)->value.isnull(), c.valueKnown) << c.item;
        EXPECT_EQ(entry(1), "2/3") << c.item;
        // The result is the newest row, so one press is enough to highlight it for the copy.
        press(btnUp);
        XString copied;
        EXPECT_TRUE(alg->CopySelected(copied)) << c.item;
        EXPECT_EQ(std::string(copied.chars()), c.copied) << c.item;
    }
}

// Each evaluation is saved newest first, its result text before its expression.
TEST_F(AlgTest, EvaluationsAreSavedAsResultThenExpression)
{
    enter("1+2");
    enter("2*3");
    xmltree doc("KQCalc");
    xmlnode* algebra = doc.addNode("Algebra", "", nullptr);
    alg->SaveState(algebra);
    EXPECT_EQ(itemTexts(algebra), (std::vector<std::string>{result("2*3"), "2*3", result("1+2"), "1+2"}));
}

// A damaged file with an odd count of lines: the pairs keep their places, the
// last result keeps an empty expression, and the next file read comes behind
// it unshifted; the screen works on all of it.
TEST_F(AlgTest, OddCountOfItemsLoadsWithoutShiftingPairs)
{
    xmltree doc;
    doc.loadFromBuffer("<KQCalc><Algebra><Items><Item>3</Item><Item>1+2</Item><Item>7</Item></Items></Algebra></KQCalc>");
    ASSERT_NE(doc.getRoot(), nullptr);
    xmlnode* algebra = doc.getRoot()->getNodeByName("Algebra");
    alg->LoadState(algebra);
    // Reading the same node again appends the same lines behind the first ones; this would show at
    // once if the lone 7 had not been completed to a pair.
    alg->LoadState(algebra);
    std::vector<std::string> const once = {"3", "1+2", "7", ""};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(historyTexts(), twice);

    repaint();
    int const width = lcd->TextColumns();
    EXPECT_EQ(row(2), std::string(size_t(width - 1), ' ') + "7");
    // An empty expression still paints its colon and keeps its row, so the next pair starts on row
    // 4.
    EXPECT_EQ(row(3), ":");
    EXPECT_EQ(row(4), std::string(size_t(width - 1), ' ') + "3");
    // ECHO of the lone result, then DROP of its pair.
    press({btnUp, btnUp, btnUp, btnF3});
    EXPECT_EQ(line(), "7");
    lcd->inputLine->Clear();
    // Four presses reach row 3, the empty expression. It belongs to the 7, so both go, and of the
    // eight rows six remain.
    press({btnUp, btnUp, btnUp, btnUp, btnF4});
    EXPECT_EQ(historyTexts(), (std::vector<std::string>{"3", "1+2", "3", "1+2", "7", ""}));

    // Saved, the file is whole again and reads back the same.
    xmltree saved("KQCalc");
    xmlnode* again = saved.addNode("Algebra", "", nullptr);
    alg->SaveState(again);
    // The empty expression is written as an element of its own, which makes the number of elements
    // even again.
    EXPECT_EQ(itemTexts(again), historyTexts());
    TCalcAlg other(&lcdtest::host());
    other.LoadState(again);
    EXPECT_EQ(other.History().rowCount(), entries());
    EXPECT_EQ(other.History().rowText(5), "");

    // A file of one result: EDIT has no expression to take, ANS reads the result.
    xmltree lone;
    lone.loadFromBuffer("<KQCalc><Algebra><Items><Item>5</Item></Items></Algebra></KQCalc>");
    ASSERT_NE(lone.getRoot(), nullptr);
    alg->History().clear();
    alg->LoadState(lone.getRoot()->getNodeByName("Algebra"));
    EXPECT_EQ(historyTexts(), (std::vector<std::string>{"5", ""}));
    modestest::leftActions.clear();
    // The newest pair exists but its expression is empty, so EDIT is treated like a key with
    // nothing to do.
    press(btnEdit);
    EXPECT_EQ(modestest::leftActions, std::vector<int>{btnEdit});
    type("2");
    // The result was read from a file and has only its text; ANS inserts it and 2*5 gives the 10.
    press({btnMul, btnAns, btnEnter});
    ASSERT_GE(depth(), 1);
    EXPECT_EQ(level(0), "10");
}

TEST_F(AlgTest, StateOfAnEmptyHistoryAndMissingElements)
{
    xmltree doc("KQCalc");
    xmlnode* algebra = doc.addNode("Algebra", "", nullptr);
    alg->SaveState(algebra);
    xmlnode* items = algebra->getNodeByName("Items");
    // An empty history still writes its Items element, with nothing in it.
    ASSERT_NE(items, nullptr);
    EXPECT_FALSE(items->hasChildren());

    xmlnode loose("Algebra", "");  // in no document
    // Without a document around the node nothing is written to it. Null nodes, and a node that has
    // no Items, must pass without any effect on the history.
    alg->SaveState(&loose);
    EXPECT_FALSE(loose.hasChildren());
    alg->SaveState(nullptr);
    alg->LoadState(nullptr);
    alg->LoadState(doc.addNode("Other", "", nullptr));
    EXPECT_EQ(entries(), 0);
}

// A refusal says what was not taken and where: the box holds the words, then
// the position and the text from there; the cursor stands on the fault.
TEST_F(AlgTest, RefusalsNameWhatWasNotTaken)
{
    // The limit is 100, so the bracket at position 101 is the first one refused, and the cursor
    // goes to index 100.
    std::string const deep = std::string(101, '(') + "1" + std::string(101, ')');
    // The cursor is always the reported position less 1. The position is that of the function or
    // operator that refuses, not of the value at fault: in [1 2]+5_m the vector takes 5 characters
    // and the plus sign is the sixth.
    struct {
        std::string typed;
        char const* box;
        int cursor;
    } const cases[] = {
        {"ABS(-5_m)", "ABS takes no measured value\nAt pos.1 in: ...ABS(-5_m)", 0},
        {"[1 2]+5_m", "A vector and a measured value cannot be added\nAt pos.6 in: ...+5_m", 5},
        {"AVG(1,2,[1 2],3)", "AVG takes numbers: argument 3 is a vector\nAt pos.1 in: ...AVG(1,2,[1 2],3)", 0},
        {"2*max(1,x)", "max takes one kind: argument 1 is a number, argument 2 a symbol\nAt pos.3 in: ...max(1,x)", 2},
        {"1_m-1_s", "A value in s cannot be subtracted from a value in m\nAt pos.4 in: ...-1_s", 3},
        {"%CH(100,110)", "%CH is not taken in an expression: for x to y write (y-x)/x*100\nAt pos.1 in: ...%CH(100,110)", 0},
        {"%T(1,2)", "%T is not taken in an expression: for y of total x write y/x*100\nAt pos.1 in: ...%T(1,2)", 0},
        {"#hG", "Missing digits after #h\nAt pos.3 in: ...G", 2},
        {deep, "Brackets nested more than 100 deep\nAt pos.101 in: ...(1)", 100},
    };
    for (auto const& c : cases) {
        lcd->inputLine->Clear();
        lcd->inputLine->InsertText(c.typed.c_str());
        boxes.clear();
        ASSERT_TRUE(pressAnswering(btnEnter, {btnEnter})) << c.typed;
        ASSERT_EQ(boxes.size(), 1u) << c.typed;
        std::string const want = std::string("*** ERROR ***|") + c.box;
        // Only the beginning is compared, because the box quotes all of the text from the fault
        // on; for the nested brackets many more closing ones follow.
        EXPECT_EQ(boxes[0].substr(0, want.size()), want) << c.typed;
        EXPECT_EQ(line(), c.typed);
        EXPECT_EQ(lcd->inputLine->cursor, c.cursor) << c.typed;
    }
}

// Earlier results are no operands: a line that lacks one is refused at its
// place, and the stack stays as it was.
TEST_F(AlgTest, MissingOperandIsRefusedWithEarlierResultsOnTheStack)
{
    // These two values are the bait: if the interpreter took operands from the shared stack, the
    // line below would find 200 and 100 there and compute with them.
    enter("100");
    enter("200");
    lcd->inputLine->InsertText("2+*3");
    ASSERT_TRUE(pressAnswering(btnEnter, {btnEnter}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Missing operand\nAt pos.2 in: ...+*3"), std::string::npos) << boxes[0];
    // The plus sign is the one lacking its right operand. It is the second character, so the
    // cursor is at 1.
    EXPECT_EQ(lcd->inputLine->cursor, 1);
    ASSERT_EQ(depth(), 2);
    EXPECT_EQ(level(0), "200");
    EXPECT_EQ(level(1), "100");
    EXPECT_EQ(entries(), 4);
}

// On a full stack a result still gets its answer: the oldest value gives way.
TEST_F(AlgTest, FullStackLetsTheOldestValueGiveWay)
{
    atomstack* stack = lcdtest::host().stack;
    stack->clear();
    // The values pushed are 0 up to capacity - 1, so each one tells its place: 0 lies at the
    // bottom and is the oldest.
    for (int k = 0; k < stack->getcapacity(); ++k)
        ASSERT_TRUE(stack->push(atom(double(k), aifDec)));
    enter("2+3");
    EXPECT_EQ(line(), "");
    // The depth is unchanged although a result was added: the 5 is on top, the former top is now
    // level 1, and the lowest value is 1 because the 0 has gone.
    ASSERT_EQ(depth(), stack->getcapacity());
    EXPECT_EQ(level(0), "5");
    EXPECT_EQ(level(1), std::to_string(stack->getcapacity() - 1));
    EXPECT_EQ(level(depth() - 1), "1");
    EXPECT_EQ(entry(0), "5");
}
