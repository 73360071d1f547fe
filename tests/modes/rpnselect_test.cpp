// The RPN screen's stack selection, its store command and its state element.
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/kqxml.h"
#include "engine/atomlist.h"
#include "engine/atomstack.h"
#include "engine/calcstate.h"
#include "engine/razazi.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "modes/uCalcRPN.h"
#include "tests/modes/support/modestest.h"
#include "tests/support/doublebits.h"

using modestest::CalcTest;

// Drives the RPN screen by button presses and checks what they leave on the display, the stack,
// the input line and the variable list. SetUp builds a fresh screen on the shared host, makes it
// active and pushes "a", "b" and "c", so "c" is level 1 (index 0) and "a" the deepest. Selection
// tests move a highlight over these levels and act on the chosen one; store tests also answer the
// boxes that open over the screen. RPNStateTest reuses the same setup to write the stack to XML
// text and load it into an emptied stack.
class RPNSelectTest : public CalcTest {
protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        rpn.reset(new TCalcRPN(&lcdtest::host()));
        setActive(rpn.get());
        for (char const* t : {"\"a\"", "\"b\"", "\"c\""})
            lcdtest::host().stack->push(str2atom(t));
        repaint();
    }
    void TearDown() override
    {
        // The screen was built on the host after the base class's SetUp, so it goes before the
        // base class's TearDown: the reverse of the order of construction.
        rpn.reset();
        CalcTest::TearDown();
    }
    // The stack from the deepest level up, as texts.
    std::vector<std::string> stackTexts() const
    {
        std::vector<std::string> out;
        for (int i = depth() - 1; i >= 0; --i)
            out.push_back(level(i));
        return out;
    }
    atom const* variable(char const* name) const
    {
        // A missing name gives a negative index, which becomes nullptr here. Tests therefore
        // assert on the pointer before they read through it.
        int i = lcdtest::host().variables->findAtom(name, true);
        return i < 0 ? nullptr : lcdtest::host().variables->getAtom(i);
    }
    // The starting stack in the order of stackTexts, deepest first. Tests that expect an untouched
    // stack compare with it.
    std::vector<std::string> abc() const { return {"\"a\"", "\"b\"", "\"c\""}; }

    std::unique_ptr<TCalcRPN> rpn;
};

TEST_F(RPNSelectTest, UpEntersSelectionWithItsKeys)
{
    press(btnUp);
    EXPECT_EQ(rpn->screenMode, rpnSelect);
    EXPECT_EQ(rpn->Selection().index(), 0);
    EXPECT_FALSE(lcdtest::host().menusEnabled);
    EXPECT_EQ(screen().funcKey(1), std::string(1, char(16)) + "TOP");
    EXPECT_EQ(screen().funcKey(2), "SWAP");
    EXPECT_EQ(screen().funcKey(6), "CANCL");
    // find gives 0 only when the mark is in the row's first cell; a row without a mark gives npos.
    // So this checks both that row 0 is highlighted and that the highlight begins at its left
    // edge.
    EXPECT_EQ(screen().marks(0).find('^'), 0u);
    press(btnCancel);
    EXPECT_EQ(rpn->screenMode, rpnNormal);
    EXPECT_TRUE(lcdtest::host().menusEnabled);
    EXPECT_EQ(screen().funcKey(6), "CLEAR");
    // A second key that enters the selection, tried only after the cancel has brought the normal
    // mode back.
    press(btnHist);
    EXPECT_EQ(rpn->screenMode, rpnSelect);
}

TEST_F(RPNSelectTest, MovesStopAtBothEnds)
{
    // The first press only enters the selection at index 0; the other two move it to 1 and 2, the
    // deepest of the three levels.
    press({btnUp, btnUp, btnUp});
    EXPECT_EQ(rpn->Selection().index(), 2);
    EXPECT_EQ(screen().marks(2).find('^'), 0u);
    // leftActions gathers the actions the screen did not use. It is empty while Up can still move,
    // and gains btnUp once the selection is at the end.
    EXPECT_TRUE(modestest::leftActions.empty());
    press(btnUp);
    EXPECT_EQ(modestest::leftActions, std::vector<int>{btnUp});
    press({btnDown, btnDown});
    EXPECT_EQ(rpn->Selection().index(), 0);
    press(btnDown);
    EXPECT_EQ(modestest::leftActions, (std::vector<int>{btnUp, btnDown}));
    // Neither key is used by the selection, so both join the two already left over, which makes
    // four, and the mode stays as it was.
    press({btnCopy, btnAdd});
    EXPECT_EQ(modestest::leftActions.size(), 4u);
    EXPECT_EQ(rpn->screenMode, rpnSelect);
}

TEST_F(RPNSelectTest, HighlightSitsAboveTypedText)
{
    type("7");
    press(btnUp);
    EXPECT_NE(screen().marks(0).substr(0, 1), "^");  // only the line's cursor block
    // The typed line takes row 0 and pushes level 1 up to row 1, so the highlight has to move with
    // it.
    EXPECT_EQ(screen().marks(1).find('^'), 0u);
}

TEST_F(RPNSelectTest, LevelsShownFollowTheSelectionWithAMarkAbove)
{
    // The numbers 1 to 12 go in oldest first, so level n holds 13 - n: level 1 is 12 and level 12
    // is 1.
    lcdtest::host().stack->clear();
    for (int i = 1; i <= 12; ++i)
        lcdtest::host().stack->push(atom(i));
    int const rows = lcd->TextRows(), top = rows - 1;
    // With fewer than 10 rows, level 10 is outside the first window, so nine moves up from level 1
    // must scroll.
    ASSERT_LT(rows, 10);
    std::string const moreAbove(1, char(19));
    // Cuts a row at its first space, leaving the level number and the sign after it, such as "1:".
    auto label = [this](int r) { return row(r).substr(0, row(r).find_first_of(" ")); };
    struct {
        int ups;     // after entering the selection; negative: down
        // With the selected level on the top row, the bottom one is rows - 1 lower: for level 10
        // that is 10 - (rows - 1) = 11 - rows.
        int bottom;  // the level on row 0
        int row;     // of the highlight
    } const steps[] = {
        {9, 11 - rows, top},  // level 10 on the top row
        {1, 12 - rows, top},  // level 11 on the top row
        {-9, 2, 0},           // back to level 2 on the lowest row
        {-1, 1, 0},           // level 1
    };
    press(btnUp);
    // Each step goes on from where the last one ended, so the selected level runs 1, 10, 11, 2, 1.
    for (auto const& s : steps) {
        for (int i = 0; i < std::abs(s.ups); ++i)
            press(s.ups > 0 ? btnUp : btnDown);
        repaint();
        SCOPED_TRACE(s.ups);
        EXPECT_EQ(label(0), std::to_string(s.bottom) + ":");
        // The top row shows level bottom + rows - 1. While that is below 12 there are levels out
        // of sight, and the mark takes the place of the colon: after the first step it is level
        // 10, and 10 < 12.
        bool above = s.bottom + rows - 1 < 12;
        EXPECT_EQ(label(top), std::to_string(s.bottom + rows - 1) + (above ? moreAbove : ":"));
        EXPECT_EQ(screen().marks(s.row).find('^'), 0u);
    }
    press({btnUp, btnUp, btnUp, btnUp, btnUp, btnUp, btnUp, btnUp, btnUp, btnF4});  // DROP level 10
    EXPECT_EQ(rpn->screenMode, rpnNormal);
    ASSERT_EQ(depth(), 11);
    // Level 10 held 3. With it dropped, the old level 11, which holds 2, moves down to index 9.
    EXPECT_EQ(level(9), "2");
    repaint();
    // With the selection over, the window is back at level 1, although level 10 was in view just
    // before.
    EXPECT_EQ(label(0), "1:");
    EXPECT_EQ(label(top), std::to_string(rows) + moreAbove);
}

TEST_F(RPNSelectTest, StackOperationsOnTheSelectedLevel)
{
    struct {
        // Presses of Up after the one that enters the selection, so 0 stands for level 1 and 2 for
        // the deepest level.
        int ups;
        TButtonAction key;
        std::vector<std::string> after;
        TCalcRPNMode modeAfter;
    } const cases[] = {
        {0, btnF2, {"\"a\"", "\"c\"", "\"b\""}, rpnNormal},  // SWAP level 1
        {2, btnF2, abc(), rpnSelect},                        // SWAP on the deepest: nothing
        {2, btnF1, {"\"b\"", "\"c\"", "\"a\""}, rpnNormal},  // TOP level 3
        {0, btnF1, abc(), rpnSelect},                        // TOP on level 1: nothing
        {1, btnF4, {"\"a\"", "\"c\""}, rpnNormal},           // DROP level 2
    };
    for (auto const& c : cases) {
        lcdtest::host().stack->clear();
        for (char const* t : {"\"a\"", "\"b\"", "\"c\""})
            lcdtest::host().stack->push(str2atom(t));
        // Two of the cases leave the selection open. Without this reset the next press of Up would
        // move that selection instead of entering at level 1.
        rpn->SetMode(rpnNormal);
        press(btnUp);
        for (int i = 0; i < c.ups; ++i)
            press(btnUp);
        modestest::leftActions.clear();
        press(c.key);
        // The key counts as used even where it changes nothing, unlike a move past either end,
        // which is left over.
        EXPECT_TRUE(modestest::leftActions.empty());
        EXPECT_EQ(stackTexts(), c.after) << c.ups << " " << c.key;
        EXPECT_EQ(rpn->screenMode, c.modeAfter) << c.ups << " " << c.key;
    }
}

TEST_F(RPNSelectTest, EchoCopiesTheValueTextAndEnterPushesItAgain)
{
    press({btnUp, btnUp, btnF3});
    EXPECT_EQ(rpn->screenMode, rpnNormal);
    EXPECT_EQ(line(), "\"b\"");
    // The echoed text is three characters long with its quotes, so the cursor stands after the
    // last one, ready for more typing.
    EXPECT_EQ(lcd->inputLine->cursor, 3);
    press(btnEnter);
    // ECHO leaves the level where it is; ENTER then adds a fourth value rather than replacing one.
    ASSERT_EQ(depth(), 4);
    EXPECT_EQ(lcdtest::host().stack->peek(0).type(), aString);
    EXPECT_EQ(level(0), "\"b\"");
}

TEST_F(RPNSelectTest, EchoCopiesTheValueInFull)
{
    // Values that a display rounded to fewer digits would change: 0.1 + 0.2 is
    // 0.30000000000000004, and shown as 0.3 it would read back as another double.
    atom const values[] = {
        atom(1.0 / 7),
        atom(3.33e-7),
        atom(0.1 + 0.2),
        atom(-2.0 / 3 * 1e-300),
        atom(1e300 / 7),
        atom(123456789.12345678),
    };
    for (atom const& v : values) {
        lcdtest::host().stack->clear();
        lcd->inputLine->Clear();
        lcdtest::host().stack->push(v);
        press({btnUp, btnEcho});
        std::string const echoed = line();
        // Comparing bits leaves no tolerance: a text that is off by one in the last place of the
        // double fails.
        EXPECT_EQ(testbits::bitsOf(std::strtod(echoed.c_str(), nullptr)), testbits::bitsOf(double(v))) << echoed;
        press(btnEnter);
        ASSERT_EQ(depth(), 2) << echoed;
        atom const& back = lcdtest::host().stack->peek(0);
        EXPECT_EQ(back.type(), aDouble) << echoed;
        EXPECT_EQ(testbits::bitsOf(double(back)), testbits::bitsOf(double(v))) << echoed;
    }
}

TEST_F(RPNSelectTest, EchoCopiesEachPartOfAComplexValueInFull)
{
    CComplex const z(1.0 / 3, -2.0 / 7);
    lcdtest::host().stack->push(atom(z));
    press({btnUp, btnEcho});
    std::string const echoed = line();
    // The shortest complete form, one digit for each part, is five characters: two parentheses, a
    // comma and two digits. The check also makes front() valid on the next line.
    ASSERT_GE(echoed.size(), 5u);
    ASSERT_EQ(echoed.front(), '(');
    char* end = nullptr;
    // strtod leaves end at the first character it did not use. That must be the comma after the
    // real part, and the imaginary part is read from just past it.
    double const re = std::strtod(echoed.c_str() + 1, &end);
    ASSERT_EQ(*end, ',') << echoed;
    double const im = std::strtod(end + 1, &end);
    EXPECT_EQ(std::string(end), ")") << echoed;
    EXPECT_EQ(testbits::bitsOf(re), testbits::bitsOf(z.real())) << echoed;
    EXPECT_EQ(testbits::bitsOf(im), testbits::bitsOf(z.imag())) << echoed;
}

// COPY takes the selected level as ECHO types it; the selection ends.
TEST_F(RPNSelectTest, CopyTakesTheSelectedLevelAsEchoTypesIt)
{
    XString text;
    EXPECT_FALSE(rpn->CopySelected(text));  // nothing selected
    lcdtest::host().stack->push(atom(1.0 / 7));
    // The stack is now "a", "b", "c", 1/7, so these moves reach 1/7, "c" and "a".
    for (int ups : {0, 1, 3}) {
        press(btnUp);
        for (int i = 0; i < ups; ++i)
            press(btnUp);
        ASSERT_TRUE(rpn->CopySelected(text)) << ups;
        EXPECT_EQ(rpn->screenMode, rpnNormal) << ups;
        // Copying ends the selection but leaves the stack alone, so the same index still finds the
        // copied value.
        EXPECT_EQ(std::string(text.chars()), atomShortestText(lcdtest::host().stack->peek(ups)).chars()) << ups;
        // The copy has ended the selection, so the same level is selected again before ECHO types
        // it for comparison.
        press(btnUp);
        for (int i = 0; i < ups; ++i)
            press(btnUp);
        press(btnEcho);
        EXPECT_EQ(line(), text.chars()) << ups;
        lcd->inputLine->Clear();
    }
    // The last ECHO ended the selection too, so there is again nothing to copy.
    EXPECT_FALSE(rpn->CopySelected(text));
}

// COPY gives the shortest text that reads back to the same value, in
// exponent form where that is shorter; ECHO and ENTER read it back.
TEST_F(RPNSelectTest, CopyGivesTheShortestTextThatReadsBack)
{
    // Two cells have a zero imaginary part and are written as plain reals; the third needs the
    // form in parentheses. The second also checks that a negative zero keeps its sign.
    CComplex const cells[] = {CComplex(1e-300, 0), CComplex(-0.0, 0), CComplex(0.5, -2)};
    struct Case { atom value; char const* text; };
    // The shorter form wins: 1500 stays as it is because 1.5E3 is one character longer, while
    // 1E-20 is far shorter than its plain decimals.
    Case const cases[] = {
        {atom(1234567.891), "1234567.891"},
        {atom(0.1 + 0.2), "0.30000000000000004"},
        {atom(1e-20), "1E-20"},
        {atom(-1.5e300, aifExp), "-1.5E300"},
        {atom(-0.0), "-0"},
        {atom(CMeasure(6.62607015e-34, XString("J*s"))), "6.62607015E-34_J*s"},
        {atom(CMeasure(1500, XString("m"))), "1500_m"},
        {atom(1.0 / 3, -2.0 / 7), "(0.3333333333333333,-0.2857142857142857)"},
        {atom(CVector(cells, 3)), "[1E-300 -0 (0.5,-2)]"},
    };
    for (Case const& c : cases) {
        lcdtest::host().stack->clear();
        lcd->inputLine->Clear();
        lcdtest::host().stack->push(c.value);
        XString text;
        press(btnUp);
        ASSERT_TRUE(rpn->CopySelected(text)) << c.text;
        EXPECT_EQ(std::string(text.chars()), c.text);
        press({btnUp, btnEcho});
        EXPECT_EQ(line(), c.text);
        press(btnEnter);
        ASSERT_EQ(depth(), 2) << c.text;
        // The shortest text names one double: the same text, the same value.
        EXPECT_EQ(std::string(atomShortestText(lcdtest::host().stack->peek(0)).chars()), c.text);
    }
}

// ---- store

TEST_F(RPNSelectTest, StorePushesTheTypedNumberFirst)
{
    // A typed number is pushed and then popped into the variable, so 99 is stored and 11 stays.
    // With nothing typed, 11 itself is popped and the stack ends empty.
    struct {
        char const* typed;
        double stored;
        std::vector<std::string> stack;  // from the deepest level up
    } const cases[] = {
        {"99", 99, {"11"}},
        {"", 11, {}},
        {"2E-3", 0.002, {"11"}},
    };
    for (auto const& c : cases) {
        lcdtest::host().stack->clear();
        lcdtest::host().stack->push(atom(11));
        lcd->inputLine->Clear();
        type(c.typed);
        // The listed keys answer the box that the store opens: two letters for the name, then
        // Enter to accept it. QQ lives on between the cases, so each one also replaces the value
        // before it.
        ASSERT_TRUE(pressAnswering(btnSto, {btnQ, btnQ, btnEnter})) << c.typed;
        ASSERT_NE(variable("QQ"), nullptr) << c.typed;
        EXPECT_EQ(double(*variable("QQ")), c.stored) << c.typed;
        EXPECT_EQ(stackTexts(), c.stack) << c.typed;
        EXPECT_EQ(line(), "") << c.typed;
    }
}

TEST_F(RPNSelectTest, StoreOfATypedTextThatFailsKeepsIt)
{
    lcd->inputLine->InsertText("5_qqq");
    ASSERT_TRUE(pressAnswering(btnSto, {btnEnter}));
    // The one box is the error. The text is evaluated before a name is asked for, so a failure
    // leaves the line, the stack and the variables as they were.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].substr(0, 14), "*** ERROR ***|");
    EXPECT_EQ(line(), "5_qqq");
    EXPECT_EQ(stackTexts(), abc());
    // The one variable is X, which is in the list from the start.
    EXPECT_EQ(lcdtest::host().variables->count(), 1);
}

TEST_F(RPNSelectTest, StoreTopPopsIntoANewVariable)
{
    lcdtest::host().stack->clear();
    lcdtest::host().stack->push(atom(1));
    lcdtest::host().stack->push(atom(2));
    ASSERT_TRUE(pressAnswering(btnSto, {btnA, btnEnter}));
    // boxes gets one entry for each answering key, with the box open at that moment. The name box
    // is thus recorded twice, once for the letter and once for Enter.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Store to variable");
    ASSERT_NE(variable("A"), nullptr);
    EXPECT_EQ(variable("A")->getstring(-1), std::string("2"));
    ASSERT_EQ(depth(), 1);
    EXPECT_EQ(level(0), "1");
    EXPECT_EQ(lcdtest::host().activeObject, rpn.get());

    lcdtest::host().stack->push(atom(5));  // again: the entry is replaced
    ASSERT_TRUE(pressAnswering(btnSto, {btnA, btnEnter}));
    EXPECT_EQ(variable("A")->getstring(-1), std::string("5"));
    // X and A: storing under A again replaced its entry and did not add a second one.
    EXPECT_EQ(lcdtest::host().variables->count(), 2);
}

TEST_F(RPNSelectTest, TypedLettersKeepTheirCaseOnTheScreenAndInItsBox)
{
    // The typed character goes with its action through the screen to its
    // line, and through the screen to the box open over it.
    lcdtest::host().stack->clear();
    lcd->inputLine->Clear();
    for (TAction a : {TAction(btnQ, 'q'), TAction(btnQ), TAction(btnTypedChar, ';')})
        lcdtest::host().ExecAction(a);
    EXPECT_EQ(line(), "qQ;");
    lcd->inputLine->Clear();
    lcdtest::host().stack->push(atom(7));
    lcdtest::Script s;
    // Typed with its character, v stays small; btnW without one gives a capital. The '@' leaves no
    // trace in the name.
    s.typed(btnV, 'v').action(btnW).typed(btnTypedChar, '@').action(btnEnter);
    s.runWith([] {
        TAction sto = btnSto;
        lcdtest::host().ExecAction(sto);
    });
    EXPECT_FALSE(s.hung());
    // Names are looked up with their case, so VW must be missing while vW is found.
    EXPECT_EQ(variable("VW"), nullptr);
    ASSERT_NE(variable("vW"), nullptr);
    EXPECT_EQ(double(*variable("vW")), 7.0);
    EXPECT_EQ(lcdtest::host().activeObject, rpn.get());
}

TEST_F(RPNSelectTest, StoreOfANonNumberIntoXIsRefusedAndKept)
{
    lcdtest::host().stack->push(str2atom("[1,2]"));
    // X and Enter go to the name box, the second Enter closes the error, and Cancel leaves the
    // name box, which has come back. The error is therefore the third entry of boxes.
    ASSERT_TRUE(pressAnswering(btnSto, {btnX, btnEnter, btnEnter, btnCancel}));
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[2], "*** ERROR ***|(STO): X holds numbers only!");
    EXPECT_EQ(depth(), 4);
    EXPECT_EQ(lcdtest::host().stack->peek(0).type(), aVector);
    EXPECT_EQ(variable("X")->type(), aDouble);
    EXPECT_EQ(double(*variable("X")), 0.0);
}

TEST_F(RPNSelectTest, StoreUnderAnEmptyNameStoresNothing)
{
    ASSERT_TRUE(pressAnswering(btnSto, {btnEnter, btnEnter, btnCancel}));
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1], "*** ERROR ***|(STO): No variable name!");
    EXPECT_EQ(depth(), 3);
    EXPECT_EQ(lcdtest::host().variables->count(), 1);
}

// A name is stored as typed or refused in words, the name box keeping it
// until it is mended or cancelled; nothing else is written over.
TEST_F(RPNSelectTest, StoreTakesTheNameAsTypedOrRefusesIt)
{
    // Among these cases a function name is refused in capitals and in small letters alike, but a
    // constant only in its exact case: Pi is refused and PI is stored.
    struct Case {
        char const* name;
        char const* message;  // "" when stored
    } const cases[] = {
        {"X1", ""},
        {"R2D2", ""},
        {"PI", ""},  // the constant is Pi
        {"1X", "(STO): A variable name is a letter, then letters or digits: 1X!"},
        {"SIN", "(STO): SIN is the name of a function!"},
        {"sin", "(STO): sin is the name of a function!"},
        {"MOD", "(STO): MOD is the name of a function!"},
        {"Pi", "(STO): Pi is the name of a constant!"},
        {"e", "(STO): e is the name of a constant!"},
        {"", "(STO): No variable name!"},
    };
    for (Case const& c : cases) {
        // Each case starts with X alone, holding 0, so a count of 1 and an unchanged X show that a
        // refused name wrote nothing.
        lcdtest::host().variables->clear();
        lcdtest::host().variables->addatom(new atom(0.0), "X", nullptr);
        lcdtest::host().stack->clear();
        lcdtest::host().stack->push(atom(7));
        lcdtest::Script s;
        // Turns the name into key presses: a digit is counted from btn0 and a letter from btnA, so
        // '2' becomes btn0 + 2. Small letters also carry their character, since the button alone
        // types a capital.
        for (char const* p = c.name; *p; ++p) {
            char const ch = *p;
            if (ch >= '0' && ch <= '9')
                s.action(TButtonAction(btn0 + (ch - '0')));
            else if (ch >= 'a' && ch <= 'z')
                s.typed(TButtonAction(btnA + (ch - 'a')), ch);
            else
                s.action(TButtonAction(btnA + (ch - 'A')));
        }
        std::string shown, kept;
        s.action(btnEnter).call([&] { shown = modestest::openBox(); });
        // A refusal needs three more steps: Enter closes the error, the text still in the name box
        // is read, and Cancel leaves it. An accepted name is done at the first Enter.
        if (*c.message)
            s.action(btnEnter).call([&] { kept = modestest::openBoxText(); }).action(btnCancel);
        s.runWith([] {
            TAction sto = btnSto;
            lcdtest::host().ExecAction(sto);
        });
        ASSERT_FALSE(s.hung()) << c.name;
        EXPECT_EQ(double(*variable("X")), 0.0) << c.name;
        if (*c.message) {
            EXPECT_EQ(shown, std::string("*** ERROR ***|") + c.message);
            EXPECT_EQ(kept, c.name) << c.name;
            EXPECT_EQ(lcdtest::host().variables->count(), 1) << c.name;
            EXPECT_EQ(depth(), 1) << c.name;
        } else {
            ASSERT_NE(variable(c.name), nullptr) << c.name;
            EXPECT_EQ(double(*variable(c.name)), 7.0) << c.name;
            EXPECT_EQ(depth(), 0) << c.name;
        }
    }
}

TEST_F(RPNSelectTest, StoreInSelectionCopiesTheLevel)
{
    press({btnUp, btnUp});
    ASSERT_TRUE(pressAnswering(btnSto, {btnB, btnEnter}));
    EXPECT_EQ(rpn->screenMode, rpnNormal);
    ASSERT_NE(variable("B"), nullptr);
    EXPECT_EQ(variable("B")->getstring(-1), std::string("\"b\""));
    // A store from the selection copies the level, whereas one in normal mode pops the top value.
    EXPECT_EQ(stackTexts(), abc());
}

TEST_F(RPNSelectTest, CancelledStoreChangesNothing)
{
    press(btnUp);
    // Calls the store directly to see its result: a cancel gives false, even with a letter already
    // typed. The key is tried below.
    ASSERT_TRUE(runAnswering([this]() { EXPECT_FALSE(rpn->StoreResult(0)); }, {btnB, btnCancel}));
    EXPECT_EQ(rpn->screenMode, rpnSelect);
    ASSERT_TRUE(pressAnswering(btnSto, {btnCancel}));
    // A cancelled store keeps the selection open; a completed one ends it.
    EXPECT_EQ(rpn->screenMode, rpnSelect);
    EXPECT_EQ(stackTexts(), abc());
    EXPECT_EQ(lcdtest::host().variables->count(), 1);
}

TEST_F(RPNSelectTest, StoreWithoutListOrValues)
{
    lcdtest::host().stack->clear();
    ASSERT_TRUE(pressAnswering(btnSto, {btnEnter}));
    // The single box is the error, so the empty stack is found before a name is asked for.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "*** ERROR ***|(STO): Empty stack!");
    lcdtest::host().stack->push(atom(1));
    lcdtest::host().stack->assignVariables(nullptr);
    // Emptied so that the count below covers the second store alone.
    boxes.clear();
    ASSERT_TRUE(pressAnswering(btnSto, {btnEnter}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "*** ERROR ***|(STO): No assigned variables!");
    EXPECT_EQ(depth(), 1);
    // The host is shared, so its stack gets the variable list back before the test ends.
    lcdtest::host().stack->assignVariables(lcdtest::host().variables);
}

// ---- state

class RPNStateTest : public RPNSelectTest {
protected:
    // Saves the stack into a document's text and loads that text into a fresh stack.
    void roundTrip()
    {
        xmltree doc("KQCalc");
        xmlnode* element = doc.addNode("RPN", "", nullptr);
        rpn->SaveState(element);
        // The assignment copies the characters while the temporary string still exists. The copy
        // stays in the fixture so that tests can search the saved text.
        text = doc.saveToString().c_str();
        // Emptied first, so that whatever the checks find afterwards has come from the text.
        lcdtest::host().stack->clear();
        load(text.c_str());
    }
    void load(char const* xml)
    {
        xmltree back;
        back.loadFromBuffer(xml);
        // Guards the use of the root below. In a helper, a failed ASSERT returns from the helper
        // only; the test itself carries on.
        ASSERT_NE(back.getRoot(), nullptr);
        rpn->LoadState(back.getRoot()->getNodeByName("RPN"));
    }
    std::string text;
};

TEST_F(RPNStateTest, StackComesBackInItsOrder)
{
    roundTrip();
    EXPECT_EQ(stackTexts(), abc());
    // The string's quotes are escaped in the file, so searching for the letter with an escaped
    // quote after it finds the value and not a letter of the markup.
    ASSERT_NE(text.find("a&quot;"), std::string::npos) << text;
    EXPECT_LT(text.find("a&quot;"), text.find("c&quot;"));  // oldest first in the file
}

TEST_F(RPNStateTest, ValuesComeBackWithTheirKindsAndFormats)
{
    struct {
        atom value;
        int type;
        int format;
        char const* name;
    } const cases[] = {
        {atom(255, aifHex), aInteger, aifHex, nullptr},
        {atom(-15, aifOct), aInteger, aifOct, nullptr},
        {atom(-5, aifBin), aInteger, aifBin, nullptr},
        {atom(1.5e300, aifExp), aDouble, aifExp, nullptr},
        {atom(1e-20), aDouble, aifDec, nullptr},
        {atom(123456789012345678.0), aDouble, aifDec, nullptr},
        {atom(1.0 / 3), aDouble, aifDec, nullptr},
        {atom(2.5, aifFixed), aDouble, aifFixed, nullptr},
        {str2atom("2_km"), aMeasure, aifDec, nullptr},
        {str2atom("(1,2)"), aComplex, aifDec, nullptr},
        {atom(true), aBoolean, aifDec, nullptr},
        {str2atom("'X+1'"), aExpression, aifDec, nullptr},
        {str2atom("'Y'"), aExpression, aifDec, nullptr},
        {str2atom("\"1<2 & \"q\"\""), aString, aifDec, nullptr},
        {atom(atom(7.0), "Seven"), aDouble, aifDec, "Seven"},
    };
    lcdtest::host().stack->clear();
    for (auto const& c : cases)
        lcdtest::host().stack->push(c.value);
    roundTrip();
    ASSERT_EQ(depth(), int(sizeof cases / sizeof cases[0])) << text;
    // The first case was pushed first and is the deepest, so the level counts down while the cases
    // are walked forward.
    int level = depth() - 1;
    for (auto const& c : cases) {
        atom const& back = lcdtest::host().stack->peek(level--);
        SCOPED_TRACE(c.value.getstring(12));
        EXPECT_EQ(back.type(), c.type);
        EXPECT_EQ(back.format(), c.format);
        EXPECT_STREQ(back.getstring(17), c.value.getstring(17));
        // Equal texts could hide a difference in the last digits, so doubles such as 1/3 are also
        // compared as numbers.
        if (c.type == aDouble) {
            EXPECT_EQ(double(back), double(c.value));
        }
        // name() may give a null pointer for an unnamed value, so null and empty are treated as
        // the same.
        EXPECT_STREQ(back.name() ? back.name() : "", c.name ? c.name : "");
    }
}

TEST_F(RPNStateTest, FilesOfTheOldFormRead)
{
    lcdtest::host().stack->clear();
    load("<KQCalc><RPN><Stack>"
         "<Atom type=\"1\" format=\"2\" name=\"\">#hFF</Atom>"
         "<Atom type=\"3\" format=\"6\" name=\"\">2.500000000000</Atom>"
         "<Atom type=\"17\" format=\"1\" name=\"\">1+X</Atom>"
         "<Atom type=\"17\" format=\"1\" name=\"\">ABC</Atom>"
         "<Atom type=\"2\" format=\"1\" name=\"\">True</Atom>"
         "<Atom>12.5</Atom>"
         "<Other type=\"3\" format=\"1\" name=\"V\">4</Other>"
         "</Stack></RPN></KQCalc>");
    // All seven elements count, including the one without attributes and the one not called Atom.
    ASSERT_EQ(depth(), 7);
    EXPECT_EQ(level(6), "#hFF");
    EXPECT_EQ(lcdtest::host().stack->peek(5).type(), aDouble);
    EXPECT_EQ(double(lcdtest::host().stack->peek(5)), 2.5);
    EXPECT_EQ(lcdtest::host().stack->peek(4).type(), aExpression);
    // ABC has the same type number in the file as 1+X, but a lone name comes back as a symbol, not
    // an expression.
    EXPECT_EQ(lcdtest::host().stack->peek(3).type(), aSymbol);
    EXPECT_EQ(lcdtest::host().stack->peek(2).type(), aBoolean);
    EXPECT_EQ(level(1), "12.5");
    EXPECT_STREQ(lcdtest::host().stack->peek(0).name(), "V");
}

TEST_F(RPNStateTest, NothingWithoutDocumentOrStackElement)
{
    // This node belongs to no document, and saving into it adds nothing.
    xmlnode loose("RPN", "");
    rpn->SaveState(&loose);
    EXPECT_FALSE(loose.hasChildren());
    rpn->SaveState(nullptr);
    rpn->LoadState(nullptr);
    // An RPN element without a Stack leaves the current values in place instead of emptying the
    // stack.
    load("<KQCalc><RPN><Other/></RPN></KQCalc>");
    EXPECT_EQ(stackTexts(), abc());

    xmltree doc("KQCalc");
    lcdtest::host().stack->clear();
    xmlnode* element = doc.addNode("RPN", "", nullptr);
    rpn->SaveState(element);
    xmlnode* stack = element->getNodeByName("Stack");
    // An empty stack still writes its Stack element, just without children.
    ASSERT_NE(stack, nullptr);
    EXPECT_FALSE(stack->hasChildren());
}
