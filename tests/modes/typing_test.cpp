// What a person types, pastes and chooses from the menus in both modes, taken
// as typed and read by the real stack and interpreter: keyboard characters in
// the algebraic line, signs in the RPN line's brackets, pastes, the command
// texts of the catalogue and the BITS menu, units and expressions inserted.
#include <memory>
#include <string>
#include <vector>

#include "core/astrings.h"
#include "engine/atomstack.h"
#include "engine/razazi.h"
#include "lcd/CmdMenuItems.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "modes/uCalcAlg.h"
#include "modes/uCalcApp.h"
#include "modes/uCalcRPN.h"
#include "numeric/ameasure.h"
#include "tests/modes/support/modestest.h"
#include "tests/support/clipboard.h"

using modestest::CalcTest;

namespace {

enum Mode { rpnMode,
            algMode };

}  // namespace

class Typing : public CalcTest {
protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        rpn.reset(new TCalcRPN(&lcdtest::host()));
        alg.reset(new TCalcAlg(&lcdtest::host()));
        testsupport::installTestClipboard();
    }
    void TearDown() override
    {
        testsupport::removeTestClipboard();
        lcdtest::host().activeObject = nullptr;
        rpn.reset();
        alg.reset();
        CalcTest::TearDown();
    }
    void use(Mode m)
    {
        setActive(m == rpnMode ? static_cast<TCalcObject*>(rpn.get()) : alg.get());
        lcd->inputLine->Clear();
        lcdtest::host().stack->clear();
        boxes.clear();
    }
    // Runs the actions as the dispatch gives them, each box answered with OK;
    // the boxes shown go to `boxes`.
    void run(std::vector<TAction> const& actions)
    {
        runAnswering(
            [&actions]() {
                for (TAction a : actions)
                    lcdtest::host().ExecAction(a);
            },
            {btnEnter, btnEnter, btnEnter});
    }
    // Types the text on the keyboard: each character with the action it gives.
    void keyboard(std::string const& text)
    {
        std::vector<TAction> actions;
        for (char c : text)
            actions.emplace_back(TypedCharAction(c), c);
        run(actions);
    }
    void key(TButtonAction action) { run({TAction(action)}); }
    std::string boxText() const
    {
        std::string all;
        for (std::string const& b : boxes)
            all += b + "\n";
        return all;
    }
    // ENTER in the algebraic mode; true when it gave a value that is no
    // symbol or expression, with no box.
    bool evaluates()
    {
        int const before = alg->History().rowCount();
        key(btnEnter);
        if (!boxes.empty() || alg->History().rowCount() != before + 2 || depth() < 1)
            return false;
        int const kind = lcdtest::host().stack->peek(0).type();
        return kind != aExpression && kind != aSymbol;
    }
    void paste(char const* text)
    {
        testsupport::TestClipboard& clip = testsupport::testClipboard();
        clip.text = text;
        clip.held = true;
        key(btnPaste);
    }

    std::unique_ptr<TCalcRPN> rpn;
    std::unique_ptr<TCalcAlg> alg;
};

// Every printable character typed goes into the algebraic line; ENTER then
// has the interpreter refuse in words what it does not read, the text kept.
TEST_F(Typing, EveryTypedCharacterGoesIntoTheAlgebraicLine)
{
    struct Case {
        char const* typed;
        char const* message;  // part of the error box
    } const cases[] = {
        {"200*10%", "%"},
        {"50+10%", "%"},
        {"2~3", "Unknown character ~"},
        {"2@3", "Unknown character @"},
        {"2\\3", "Unknown character \\"},
        {"2`3", "Unknown character `"},
        {"2?3", "Unknown character ?"},
    };
    for (auto const& c : cases) {
        use(algMode);
        keyboard(c.typed);
        EXPECT_EQ(c.typed, line());
        EXPECT_TRUE(boxes.empty()) << c.typed << ": " << boxText();
        key(btnEnter);
        ASSERT_EQ(1u, boxes.size()) << c.typed;
        EXPECT_NE(std::string::npos, boxes[0].find(c.message)) << c.typed << ": " << boxes[0];
        EXPECT_EQ(0, alg->History().rowCount()) << c.typed;
        EXPECT_EQ(c.typed, line());
    }
}

// Inside an open bracket and right after the E of an exponent "-" is a
// sign; elsewhere in a number it subtracts.
TEST_F(Typing, AMinusInsideBracketsOfTheRPNLineIsASign)
{
    struct Case {
        std::vector<char const*> stack;
        char const* typed;
        char const* top;  // read as the RPN line reads it
        int depth;
    } const cases[] = {
        {{"(1,1)"}, "(1,-1)*", "(2,0)", 1},
        {{"2"}, "(1,-1)*", "(2,-2)", 1},
        {{}, "(0,-1)\r", "(0,-1)", 1},
        {{}, "[1,-2,-3]\r", "[1,-2,-3]", 1},
        {{}, "[1 -2]\r", "[1,-2]", 1},
        {{}, "(1E-3,-2)\r", "(0.001,-2)", 1},
        {{}, "1E-3\r", "1E-3", 1},
        {{"5"}, "3-", "2", 1},
        {{"5"}, "(1,1)-", "(4,-1)", 1},
    };
    for (auto const& c : cases) {
        use(rpnMode);
        for (char const* v : c.stack)
            lcdtest::host().stack->push(str2atom(v));
        std::string typed = c.typed;
        bool const enter = typed.back() == '\r';
        if (enter)
            typed.pop_back();
        keyboard(typed);
        if (enter)
            key(btnEnter);
        EXPECT_TRUE(boxes.empty()) << c.typed << ": " << boxText();
        ASSERT_EQ(c.depth, depth()) << c.typed;
        EXPECT_EQ(str2atom(c.top).getstring(-1), level(0)) << c.typed;
        EXPECT_EQ("", line()) << c.typed;
    }
}

// A measured value typed with an operator: the operator goes into the line,
// from the keyboard and from the skin's key alike, and ENTER pushes what the
// algebraic line computes of the whole line, or refuses it in the algebraic
// line's words and keeps it; never a part pushed and the rest dropped.
TEST_F(Typing, AMeasuredValueWithAnOperatorIsComputedAsTheAlgebraicLineDoes)
{
    struct Case {
        std::vector<char const*> stack;
        char const* first;  // typed before the operator
        char op;            // its key
        char const* rest;   // typed after it
        char const* top;    // level 1 after ENTER; nullptr: refused
    } const cases[] = {
        {{}, "5_km", '+', "3_m", "5.003_km"},
        {{"2"}, "5_km", '+', "3_m", "5.003_km"},
        {{}, "5_km", '-', "3_m", "4.997_km"},
        {{}, "2_m", '*', "3", "6_m"},
        {{}, "6_m", '/', "2", "3_m"},
        {{}, "1_h", '+', "30_min", "1.5_h"},
        {{"7"}, "1 5_km", '+', "3_m", "5.003_km"},
        {{}, "5_km", '+', "1", nullptr},
        {{"2"}, "5_km", '+', "", nullptr},
        {{}, "1_m", '+', "_", nullptr},
    };
    for (auto const& c : cases) {
        std::string const text = std::string(c.first) + c.op + c.rest;
        // What the algebraic line makes of its last word: its value or its words.
        use(algMode);
        keyboard(text.substr(text.rfind(' ') + 1));
        key(btnEnter);
        std::string const computed = depth() == 1 && boxes.empty() ? level(0) : "";
        std::string const words = boxes.empty() ? "" : boxes[0].substr(0, boxes[0].find('\n'));
        EXPECT_EQ(c.top ? c.top : "", computed) << text;
        for (bool skin : {false, true}) {
            std::string const how = text + (skin ? " (skin)" : " (keyboard)");
            use(rpnMode);
            for (char const* v : c.stack)
                lcdtest::host().stack->push(str2atom(v));
            if (skin) {
                // The unit menus type the units; the key gives its action alone.
                lcd->inputLine->InsertText(c.first);
                key(TypedCharAction(c.op));
                lcd->inputLine->InsertText(c.rest);
            } else {
                keyboard(text);
            }
            repaint();
            EXPECT_TRUE(boxes.empty()) << how << ": " << boxText();
            EXPECT_EQ(text, line()) << how;
            EXPECT_EQ(text, row(0).substr(0, text.size())) << how;
            int const below = int(c.stack.size());
            ASSERT_EQ(below, depth()) << how;
            key(btnEnter);
            repaint();
            if (!c.top) {
                ASSERT_EQ(1u, boxes.size()) << how;
                EXPECT_EQ("*** ERROR ***|(PUSH): " + words.substr(words.find('|') + 1) + "!", boxes[0]) << how;
                EXPECT_EQ(text, line()) << how;
                EXPECT_EQ(below, depth()) << how;
                continue;
            }
            EXPECT_TRUE(boxes.empty()) << how << ": " << boxText();
            EXPECT_EQ("", line()) << how;
            ASSERT_EQ(below + (text.find(' ') != std::string::npos ? 2 : 1), depth()) << how;
            EXPECT_EQ(computed, level(0)) << how;
            std::string const shown = row(0);
            EXPECT_EQ("1:", shown.substr(0, 2)) << how;
            EXPECT_EQ(c.top, shown.substr(shown.size() - std::string(c.top).size())) << how;
            if (below > 0) {
                EXPECT_EQ(str2atom(c.stack.back()).getstring(-1), level(depth() - below)) << how;
            }
        }
    }
}

// A lone unit mark is refused as a number with a unit mark and no unit is.
TEST_F(Typing, ALoneUnitMarkIsRefusedAsANumberWithoutItsUnitIs)
{
    std::vector<std::string> said;
    for (char const* text : {"2_", "_"}) {
        use(rpnMode);
        keyboard(text);
        key(btnEnter);
        ASSERT_EQ(1u, boxes.size()) << text;
        said.push_back(boxes[0]);
        EXPECT_EQ(text, line());
        EXPECT_EQ(0, depth()) << text;
    }
    EXPECT_EQ("*** ERROR ***|(PUSH): Missing unit after _!", said[0]);
    EXPECT_EQ(said[0], said[1]);
}

// Blanks around a pasted value go; a text that is no value is refused in
// words and nothing is pasted; several lines are words of the RPN line and
// refused in the algebraic one.
TEST_F(Typing, PastedTextsAreValuesOrRefusedInWords)
{
    struct Case {
        Mode mode;
        char const* clip;
        char const* line;                 // after the paste
        char const* message;              // part of the error box; "" for none
        std::vector<char const*> pushed;  // by ENTER after it, level 1 first
    } const cases[] = {
        {rpnMode, " 42 ", "42", "", {"42"}},
        {rpnMode, "\t42\r\n", "42", "", {"42"}},
        {rpnMode, "7\n8", "7 8", "", {"8", "7"}},
        {rpnMode, "7\r\n\r\n 8 \r\n", "7 8", "", {"8", "7"}},
        {rpnMode, "(0.1,-3E-20)", "(0.1,-3E-20)", "", {"(0.1,-3E-20)"}},
        {rpnMode, "[1 2.5]", "[1 2.5]", "", {"[1 2.5]"}},
        {rpnMode, "\"a b\"", "\"a b\"", "", {"\"a b\""}},
        {rpnMode, "'2*X'", "'2*X'", "", {"'2*X'"}},
        {rpnMode, "5_km", "5_km", "", {"5_km"}},
        {rpnMode, "1E-", "", "Not pasted: 1E- is not a value!", {}},
        {rpnMode, "1E", "", "Not pasted: 1E is not a value!", {}},
        {rpnMode, "2~3", "", "Not pasted: 2~3 is not a value!", {}},
        {rpnMode, "7\n1E-", "", "Not pasted: 1E- is not a value!", {}},
        {rpnMode, "5_M", "", "Not pasted: 5_M is not a value!", {}},
        {algMode, " 42 ", "42", "", {"42"}},
        {algMode, "2*(3+4)\r\n", "2*(3+4)", "", {"14"}},
        {algMode, "7\n8", "", "Not pasted: an expression is one line", {}},
        {algMode, "1E-", "", "Not pasted: Missing digits of the exponent\nAt pos.4 in: ...", {}},
        {algMode, "1E", "", "Not pasted: Missing digits of the exponent\nAt pos.3 in: ...", {}},
        {algMode, "#hG", "", "Not pasted: Missing digits after #h\nAt pos.3 in: ...G", {}},
        {algMode, "2~3", "", "Not pasted: Unknown character ~\nAt pos.2 in: ...~3", {}},
    };
    for (auto const& c : cases) {
        use(c.mode);
        paste(c.clip);
        EXPECT_EQ(c.line, line()) << c.clip;
        if (*c.message) {
            ASSERT_EQ(1u, boxes.size()) << c.clip;
            EXPECT_NE(std::string::npos, boxes[0].find(c.message)) << c.clip << ": " << boxes[0];
            continue;
        }
        EXPECT_TRUE(boxes.empty()) << c.clip << ": " << boxText();
        key(btnEnter);
        EXPECT_TRUE(boxes.empty()) << c.clip << ": " << boxText();
        ASSERT_EQ(int(c.pushed.size()), depth()) << c.clip;
        for (size_t i = 0; i < c.pushed.size(); ++i)
            EXPECT_EQ(str2atom(c.pushed[i]).getstring(-1), level(int(i))) << c.clip;
    }
    // Pasted at the cursor of a line being typed.
    use(algMode);
    keyboard("2*");
    paste("3 ");
    EXPECT_EQ("2*3", line());
    use(rpnMode);
    keyboard("\"a");
    paste("1E-\n");
    EXPECT_EQ("\"a1E-\"", line());
    EXPECT_TRUE(boxes.empty());
}

namespace {

// What is typed around a command text to make it an expression: before its
// insertion (at the cursor) and after it; for the RPN mode, the values on the
// stack before its key. Rows for the actions that take other arguments than
// the default (none before, "2" after; 2 on the stack).
struct Completion {
    TButtonAction action;
    char const* before;
    char const* after;
    std::vector<char const*> stack;
};

Completion const completions[] = {
    {btnFactorial, "5", "", {"5"}},
    {btnHash, "", "hFF", {}},
    {btnAdd, "8", "3", {"8", "3"}},
    {btnSub, "8", "3", {"8", "3"}},
    {btnMul, "8", "3", {"8", "3"}},
    {btnDiv, "8", "3", {"8", "3"}},
    {btnYpowX, "8", "3", {"8", "3"}},
    {btnNeg, "8", "", {"8"}},
    {btnEq, "8", "3", {"8", "3"}},
    {btnNEq, "8", "3", {"8", "3"}},
    {btnLess, "8", "3", {"8", "3"}},
    {btnLessEq, "8", "3", {"8", "3"}},
    {btnGreat, "8", "3", {"8", "3"}},
    {btnGreatEq, "8", "3", {"8", "3"}},
    {btn1perX, "4", "", {"4"}},
    {btnAnd, "12", "10", {"12", "10"}},
    {btnOr, "12", "10", {"12", "10"}},
    {btnXor, "12", "10", {"12", "10"}},
    {btnIntDiv, "7", "2", {"7", "2"}},
    {btnMod, "7", "2", {"7", "2"}},
    {btnACos, "", "0.5", {"0.5"}},
    {btnASin, "", "0.5", {"0.5"}},
    {btnArgTH, "", "0.5", {"0.5"}},
    {btnArgCH, "", "2", {"2"}},
    {btnCross, "", "[1,2,3],[4,5,6]", {"[1,2,3]", "[4,5,6]"}},
    {btnDotProduct, "", "[1,2],[3,4]", {"[1,2]", "[3,4]"}},
    {btnLength, "", "[3,4]", {"[3,4]"}},
    {btnR2C, "", "1,2", {"1", "2"}},
    {btnR2V2, "", "1,2", {"1", "2"}},
    {btnR2V3, "", "1,2,3", {"1", "2", "3"}},
    {btnXRoot, "", "27,3", {"27", "3"}},
    {btnMin, "", "1,2", {"1", "2"}},
    {btnMax, "", "1,2", {"1", "2"}},
    {btnSum, "", "1,2", {"1", "2"}},
    {btnAvg, "", "1,2", {"1", "2"}},
    {btnPercent, "", "", {"200", "10"}},
    {btnPercentCH, "", "", {"200", "10"}},
    {btnPercentT, "", "", {"200", "10"}},
};

Completion completionOf(TButtonAction action)
{
    for (Completion const& c : completions)
        if (c.action == action)
            return c;
    return {action, "", "2", {"2"}};
}

// The percent words, which the algebraic mode does not take (their keys beep).
bool isPercentWord(TButtonAction action)
{
    return action == btnPercent || action == btnPercentCH || action == btnPercentT;
}

}  // namespace

// Each item of the catalogue (the BITS menu's among them), chosen as a
// menu dispatches it, evaluates in both modes with simple arguments.
TEST_F(Typing, EveryCommandTextEvaluatesInBothModes)
{
    for (int i = 0; CmdMenuItems[i].action != btnNone; ++i) {
        Completion const c = completionOf(CmdMenuItems[i].action);
        std::string const listed = CmdMenuItems[i].text;
        use(algMode);
        if (!isPercentWord(c.action)) {
            lcd->inputLine->InsertText(c.before);
            key(c.action);
            lcd->inputLine->InsertText(c.after);
            std::string const typed = line();
            EXPECT_TRUE(evaluates()) << listed << ": " << typed << " " << boxText();
        }
        use(rpnMode);
        for (char const* v : c.stack)
            lcdtest::host().stack->push(str2atom(v));
        key(c.action);
        if (line().size() > 0) {
            // A text to complete in the line: "#".
            lcd->inputLine->InsertText(c.after);
            key(btnEnter);
        }
        EXPECT_TRUE(boxes.empty()) << listed << ": " << boxText();
        ASSERT_EQ(1, depth()) << listed;
        int const kind = lcdtest::host().stack->peek(0).type();
        EXPECT_TRUE(kind != aExpression && kind != aSymbol) << listed << ": " << level(0);
    }
}

// Every unit of every category, inserted where a unit goes, reads: as
// CONV's target, behind a number, behind an operator, alone.
TEST_F(Typing, EveryUnitInsertedWhereAUnitGoesReads)
{
    TStringList ids, names;
    ASSERT_GT(GetMeasureCategories(&ids, &names), 0);
    int tried = 0;
    for (int k = 0; k < ids.Count(); ++k) {
        TStringList units, descriptions;
        GetMeasuresInCategory(ids.String(k).ToInt(), &units, &descriptions);
        ASSERT_GT(units.Count(), 0);
        for (int u = 0; u < units.Count(); ++u, ++tried) {
            XString const unit = units.String(u);
            std::string const self = unit.c_str();
            for (std::string const& before : {"CONV(1_" + self + ",", std::string("5"), "1_" + self + "+"}) {
                use(algMode);
                lcd->inputLine->InsertText(before.c_str());
                lcd->inputLine->InsertUnit(unit);
                if (before.find('(') != std::string::npos)
                    lcd->inputLine->InsertText(")");
                std::string const typed = line();
                EXPECT_TRUE(evaluates()) << typed << " " << boxText();
                EXPECT_EQ(aMeasure, depth() > 0 ? lcdtest::host().stack->peek(0).type() : -1) << typed;
            }
            for (char const* before : {"", "5"}) {
                use(rpnMode);
                lcd->inputLine->InsertText(before);
                lcd->inputLine->InsertUnit(unit);
                std::string const typed = line();
                key(btnEnter);
                EXPECT_TRUE(boxes.empty()) << typed << " " << boxText();
                EXPECT_EQ(aMeasure, depth() > 0 ? lcdtest::host().stack->peek(0).type() : -1) << typed;
            }
        }
    }
    EXPECT_GT(tried, ids.Count());
}

// EXPR of an expression variable puts the expression in brackets into the
// algebraic line, where it evaluates.
TEST_F(Typing, AnExpressionInsertedIntoTheAlgebraicLineEvaluates)
{
    struct Case {
        char const* value;
        char const* inserted;
    } const cases[] = {
        {"'2*X+1'", "(2*X+1)"},
        {"'SIN(0)'", "(SIN(0))"},
        {"-5", "(-5)"},
        {"7", "7"},
    };
    for (auto const& c : cases) {
        use(algMode);
        lcd->inputLine->InsertText("3*");
        lcd->inputLine->InsertText(InsertedText(str2atom(c.value)));
        EXPECT_EQ(std::string("3*") + c.inserted, line());
        EXPECT_TRUE(evaluates()) << c.value << " " << boxText();
    }
}

// An exponent mark without digits after it, with a sign or not, makes no
// number in any reader: the number boxes, the RPN line and the algebraic
// line refuse 5E- and 5E+ as they refuse 2E (5E- was 5), and the line keeps
// the text. Typed, the text is the line's until ENTER.
TEST_F(Typing, AnExponentMarkWithoutDigitsIsNoNumber)
{
    struct Case {
        char const* text;
        bool rpnTyped;  // the RPN line's keyboard types it (+ adds, - subtracts at the start)
    } const cases[] = {
        {"2E", true}, {"5E-", true}, {"5e-", true}, {"1.5E-", true}, {"12E-", true}, {"5E+", false}, {"-5E+", false},
    };
    for (Case const& c : cases) {
        std::string const text = c.text;
        double x = 0;
        EXPECT_FALSE(TypedNumber(c.text, x)) << c.text;
        EXPECT_EQ(text + " is not a number: no digits after the exponent mark", NumberFault(c.text).words.chars()) << c.text;
        EXPECT_EQ(aExpression, str2atom(c.text).type()) << c.text;
        if (c.rpnTyped) {
            use(rpnMode);
            keyboard(text);
            EXPECT_EQ(text, line()) << c.text;
            key(btnEnter);
            EXPECT_NE(std::string::npos, boxText().find("Missing digits of the exponent")) << c.text;
            EXPECT_EQ(0, depth()) << c.text;
            EXPECT_EQ(text, line()) << c.text;
        }
        use(algMode);
        keyboard(text);
        EXPECT_EQ(text, line()) << c.text;
        key(btnEnter);
        EXPECT_NE(std::string::npos, boxText().find("Missing digits of the exponent")) << c.text;
        EXPECT_EQ(text, line()) << c.text;
    }
    // Nor inside a value: as with 2E, the text is no measured value, complex
    // number or vector.
    for (char const* t : {"5E-_m", "2E_m", "(5E-,1)", "(1,5E+)", "[1 5E-]", "[5E+ 1]"})
        EXPECT_EQ(aExpression, str2atom(t).type()) << t;
}
