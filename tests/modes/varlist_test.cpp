// The variables list screen, opened as the application's runner opens it:
// the list, adding, editing, renaming and deleting through its boxes and
// menus, the refusals, scrolling and the select key.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/atomlist.h"
#include "engine/atomstack.h"
#include "engine/calcstate.h"
#include "engine/razazi.h"
#include "lcd/TInputBox.h"
#include "lcd/uCalcMnu.h"
#include "modes/uCalcVar.h"
#include "tests/modes/support/apptest.h"
#include "tests/support/msgbox.h"

using apptest::fromALG;
using apptest::fromRPN;
using apptest::openApp;

namespace {

// Screen rows are counted from the bottom: row 7 holds the title, row 6 the first variable and row
// 0 the last one the list can show. That is why the tests read the list downward as LIST_ROWS - 1,
// LIST_ROWS - 2 and so on.
int const ROWS = 8, COLS = 22, LIST_ROWS = ROWS - 1;

// Type menu positions.
enum { menuReal,
       menuInteger,
       menuComplex,
       menuVector,
       menuMeasured,
       menuExpression,
       menuString };

// A test queues keys, snapshots and calls in a Script, and openApp then plays them against the
// screen. The lambdas given to call() run at their place in that playback, so they see the box or
// menu left open by the key before them. What the host's lists hold in the end is checked after
// openApp returns. The same screen object may be opened several times in one test, and the host's
// variables carry over between those runs.
class VarList : public modestest::CalcTest {
protected:
    // The base fixture goes first, since everything below reads the host. The screen is handed the
    // host's own lists, so a variable it adds or deletes is seen by the tests through
    // lcdtest::host().
    void SetUp() override
    {
        modestest::CalcTest::SetUp();
        vars = std::make_unique<TCalcVarList>(&lcdtest::host());
        vars->assignVariables(lcdtest::host().variables);
        vars->assignConstants(lcdtest::host().constants);
        vars->assignStack(lcdtest::host().stack);
        vars->assignInter(lcdtest::host().inter);
    }
    // Reverse of SetUp: the screen holds pointers to the host's lists, so it goes before the base
    // fixture is torn down.
    void TearDown() override
    {
        vars.reset();
        modestest::CalcTest::TearDown();
    }

    // Writes straight into the list, past the screen's name checks and boxes. The fixture starts
    // with X at index 0, so the first variable added here lands at index 1, one Down below the
    // cursor's starting row.
    static void add(char const* name, double value)
    {
        lcdtest::host().variables->addatom(new atom(value), name, nullptr);
    }
    static void typeText(lcdtest::Script& s, std::string const& text)
    {
        for (char c : text) {
            // Lower-case letters need both the key and the character: 'c' is sent as btnA + 2
            // together with 'c'. The character keeps the case, which matters to names such as
            // "sin" and to units such as "_m". This counts on the letter buttons being numbered in
            // a row from btnA.
            if (c >= 'a' && c <= 'z') {
                s.typed(TButtonAction(btnA + (c - 'a')), c);
                continue;
            }
            // The underscore is mapped here by hand. Any other character is looked up first, and
            // only one without a button of its own, for which the lookup gives btnNone, is sent as
            // a typed character.
            int const a = c == '_' ? int(btnUnderscore) : modestest::actionOfChar(c);
            if (a != btnNone)
                s.action(TButtonAction(a));
            else
                s.typed(TypedCharAction(c), c);  // as the keyboard types it
        }
    }
    // F1, the name, the type menu at a position, the value: a whole addition.
    static void addVariable(lcdtest::Script& s, std::string const& name, int typePosition, std::string const& value)
    {
        s.action(btnF1);
        typeText(s, name);
        s.action(btnEnter);
        // The type menu opens on its first entry when adding, so the position equals the number of
        // Down presses: menuMeasured is 4 and takes four. The enum therefore has to keep the order
        // of the menu's rows.
        for (int i = 0; i < typePosition; ++i)
            s.action(btnDown);
        s.action(btnEnter);
        typeText(s, value);
        s.action(btnEnter);
    }
    // Builds the expected row: the name padded to five columns, then ": " and the value. It cuts a
    // longer name without the cut mark, so it suits only names of up to five characters; longer
    // ones are spelled out in the tests.
    static std::string listRow(char const* name, atom const& value)
    {
        std::string n = std::string(name).substr(0, 5);
        return n + std::string(5 - n.size(), ' ') + ": " + value.getstring(12);
    }
    // The variable of that name; null when there is none.
    atom const* variable(char const* name) const
    {
        // A negative index means not found. The atom is not the caller's to delete, and it should
        // be looked up again after a run that may have replaced or removed the variable.
        int i = lcdtest::host().variables->findAtom(name, false);
        return i < 0 ? nullptr : lcdtest::host().variables->getAtom(i);
    }

    std::unique_ptr<TCalcVarList> vars;
};

// ---- layout, keys, select

TEST_F(VarList, ListsNameAndValueUnderTheTitle)
{
    add("LONGNAME", 2.5);
    lcdtest::Script s;
    s.snapshot().action(btnCancel);
    openApp(*vars, fromRPN, s);
    ASSERT_FALSE(s.hung());
    lcdtest::Screen const& shot = s.shot(0);
    // The title takes 11 of the 22 columns, and the odd one left over goes to the right: 5 fill
    // characters before it and 6 after.
    EXPECT_EQ(std::string(5, char(31)) + "[VARIABLES]" + std::string(6, char(31)), shot.row(ROWS - 1));
    EXPECT_EQ(listRow("X", atom(0.0)), shot.row(LIST_ROWS - 1));
    EXPECT_EQ("LONG\x7F: 2.5", shot.row(LIST_ROWS - 2));  // a cut name ends in the cut mark
    // The list opens with the cursor on X, and the whole width of that row is marked, not just its
    // text.
    EXPECT_EQ(std::string(COLS, '^'), shot.marks(LIST_ROWS - 1));
    EXPECT_EQ("ADD", apptest::keyLabel(*vars, 1));
    EXPECT_EQ("", apptest::keyLabel(*vars, 2));
    EXPECT_EQ("EDIT", apptest::keyLabel(*vars, 3));
    EXPECT_EQ("DEL", apptest::keyLabel(*vars, 4));
    EXPECT_EQ("CANCL", apptest::keyLabel(*vars, 5));
    EXPECT_EQ(apptest::glyph(16) + "STCK", apptest::keyLabel(*vars, 6));
    EXPECT_FALSE(lcdtest::host().menusEnabled);
}

// A name longer than its five columns shows four characters and the cut
// mark a wide value shows on a stack row; one that fits shows whole.
TEST_F(VarList, ANameCutToItsColumnsEndsInTheCutMark)
{
    struct Case {
        char const* name;
        char const* row;
    } const cases[] = {
        {"MYSIN1", "MYSI\x7F: 1"},
        {"ABCDEF", "ABCD\x7F: 1"},
        {"ABCDE", "ABCDE: 1"},
        {"AB", "AB   : 1"},
    };
    for (Case const& c : cases) {
        // Clearing removes X as well, so the variable under test is the only one and always sits
        // in the top row.
        lcdtest::host().variables->clear();
        add(c.name, 1);
        lcdtest::Script s;
        s.snapshot().action(btnCancel);
        openApp(*vars, fromRPN, s);
        ASSERT_FALSE(s.hung()) << c.name;
        EXPECT_EQ(c.row, s.shot(0).row(LIST_ROWS - 1)) << c.name;
    }
}

// A long text is cut at the right edge; a number shows its exponent in the
// columns the name and the scroll marks leave.
TEST_F(VarList, LongTextsAreCutAndNumbersShowTheirExponent)
{
    // At 300 characters the text is far wider than the screen. The quotes added below make the
    // atom a string rather than a name or an expression.
    std::string longText(300, 'Q');
    lcdtest::host().variables->addatom(new atom(("\"" + longText + "\"").c_str()), "S", nullptr);
    add("BIG", 1e300);
    add("TINY", 1.0 / 3e20);
    add("POW", std::ldexp(1.0, 100));
    lcdtest::Script s;
    s.snapshot().action(btnCancel);
    openApp(*vars, fromRPN, s);
    ASSERT_FALSE(s.hung());
    // X holds the top row, so S, BIG, TINY and POW follow in the order they were added. The
    // expected text is cut to the screen's width because the string may run past it.
    EXPECT_EQ(listRow("S", *variable("S")).substr(0, COLS), s.shot(0).row(LIST_ROWS - 2));
    EXPECT_EQ("BIG  : 1E300", s.shot(0).row(LIST_ROWS - 3));
    // Shortened to fit: the cut mark in the last of its 14 columns.
    EXPECT_EQ("TINY : 3.3333333E-21\x7F", s.shot(0).row(LIST_ROWS - 4));
    EXPECT_EQ("POW  : 1.2676506E30\x7F", s.shot(0).row(LIST_ROWS - 5));
}

TEST_F(VarList, SelectPushesTheVariableWithItsNameOnlyFromRPN)
{
    add("A", 7);
    lcdtest::Script s;
    // Down moves from X to A, and F6 is the key labelled STCK when the screen is opened from RPN.
    s.action(btnDown).action(btnF6);
    openApp(*vars, fromRPN, s);
    ASSERT_FALSE(s.hung());
    ASSERT_EQ(1, depth());
    EXPECT_STREQ("A", lcdtest::host().stack->peek(0).name());
    EXPECT_EQ(7, double(lcdtest::host().stack->peek(0)));

    // The pushed A is still on the stack from the first run. Opened from ALG, the screen must
    // close on Enter and leave the depth at 1: a second push would make it 2.
    lcdtest::Script alg;
    alg.call([&] { EXPECT_EQ(apptest::glyph(16) + "EXPR", apptest::keyLabel(*vars, 6)); });
    alg.action(btnEnter);
    openApp(*vars, fromALG, alg);
    ASSERT_FALSE(alg.hung());
    EXPECT_EQ(1, depth());
    EXPECT_TRUE(vars->IsClosed());
}

TEST_F(VarList, EmptyKeyIsSilentAndADigitIsLeftUnconsumed)
{
    lcdtest::Script s;
    // F2 has an empty label and does nothing, yet it counts as handled. The digit is handed back
    // instead, so it alone is expected among the unconsumed keys.
    s.action(btnF2).action(btn5).action(btnCancel);
    openApp(*vars, fromRPN, s);
    ASSERT_FALSE(s.hung());
    ASSERT_EQ(1u, s.unconsumed().size());
    EXPECT_EQ(btn5, s.unconsumed()[0]);
}

TEST_F(VarList, MoreVariablesThanRowsScrollOneAtATime)
{
    for (char const* n : {"A", "B", "C", "D", "E", "F", "G1", "H", "I1"})
        add(n, 1);
    lcdtest::Script s;
    // Nine variables and X make ten for seven rows. Six presses take the cursor to the bottom row
    // with nothing scrolled, and the next one is the first to move the list.
    for (int i = 0; i < LIST_ROWS - 1; ++i)
        s.action(btnDown);
    s.snapshot().action(btnDown).snapshot();
    // Twelve presses in all, more than the list needs: the cursor stops at index 9 and the surplus
    // is ignored. The offset ends at 10 - 7 = 3, so the last variable sits on the bottom row.
    for (int i = 0; i < 5; ++i)
        s.action(btnDown);
    s.call([&] {
        EXPECT_EQ(9, vars->offset + vars->cursor);
        EXPECT_EQ(3, vars->offset);
    });
    s.action(btnCancel);
    openApp(*vars, fromRPN, s);
    ASSERT_FALSE(s.hung());
    // The last column carries the scroll marks: char 18 on the bottom row while more variables lie
    // below, char 19 on the top list row while some lie above. Before scrolling only the first
    // shows; one step later both do.
    EXPECT_EQ(char(18), s.shot(0).row(0).back());
    EXPECT_NE(char(19), s.shot(0).row(LIST_ROWS - 1).back());
    EXPECT_EQ(char(19), s.shot(1).row(LIST_ROWS - 1).back());
    EXPECT_EQ(char(18), s.shot(1).row(0).back());
}

// ---- adding

TEST_F(VarList, AddingAsksNameTypeAndValue)
{
    lcdtest::Script s;
    s.action(btnF1).call([&] { EXPECT_EQ("Variable Name", apptest::childCaption(*vars)); });
    typeText(s, "AB");
    s.action(btnEnter).call([&] {
        EXPECT_EQ("*** SELECT TYPE ***", apptest::childCaption(*vars));
        auto const* menu = dynamic_cast<TCalcMenu const*>(vars->GetChild());
        ASSERT_NE(nullptr, menu);
        EXPECT_EQ(7, menu->Count());
        EXPECT_EQ(0, menu->Selected());
    });
    s.action(btnEnter).call([&] {
        EXPECT_EQ("Variable's Value", apptest::childCaption(*vars));
        EXPECT_EQ("", apptest::boxText(*vars));
    });
    typeText(s, "12.5");
    // Once the value is accepted no box remains, and the list itself takes the keys again. Without
    // that, the Cancel below would go to a box and leave the list open.
    s.action(btnEnter).call([&] { EXPECT_EQ(vars.get(), lcdtest::host().activeObject); });
    s.action(btnCancel);
    openApp(*vars, fromRPN, s);
    ASSERT_FALSE(s.hung());
    ASSERT_EQ(2, lcdtest::host().variables->count());
    atom const* ab = variable("AB");
    ASSERT_NE(nullptr, ab);
    EXPECT_EQ(aDouble, ab->type());
    EXPECT_EQ(12.5, double(*ab));
}

TEST_F(VarList, ValueTextsBecomeValuesByTheChosenType)
{
    struct Case {
        char const* name;
        int position;
        char const* text;
        int type;
    } const cases[] = {
        {"S", menuString, "HELLO", aString},
        {"N", menuInteger, "12", aDouble},  // plain digits give a real
        {"R", menuReal, "1.5E3", aDouble},
    };
    for (Case const& c : cases) {
        lcdtest::Script s;
        addVariable(s, c.name, c.position, c.text);
        s.action(btnCancel);
        openApp(*vars, fromRPN, s);
        ASSERT_FALSE(s.hung()) << c.name;
        atom const* v = variable(c.name);
        ASSERT_NE(nullptr, v) << c.name;
        EXPECT_EQ(c.type, v->type()) << c.name;
    }
    // The way the text was typed is kept along with the value: 1.5E3 is 1500 but stays in exponent
    // format.
    EXPECT_EQ(aifExp, variable("R")->format());
    EXPECT_EQ(1500, double(*variable("R")));
    EXPECT_EQ("\"HELLO\"", std::string(variable("S")->getstring(-1)));
    EXPECT_EQ(12, double(*variable("N")));
}

// A text the value box cannot take is refused in words over the box, which
// stays open with the text and the cursor at the fault; nothing is stored
// (CANCEL then closes it): no infinity, no based integer cut to 32 bits, no
// unit mark alone. A string holds any text.
TEST_F(VarList, RefusedTextsSayWhatIsWrong)
{
    // The cursor is a zero-based index into the text. In "1E20_M" the unit starts at 5, in
    // "(1,1E400)" the oversized number starts at 3, and in "1.2.3" the second point is at 3. A
    // text that reads well but gives the wrong kind of value leaves the cursor at its end, as with
    // "(1,2,3)" at 7. The names must all differ, because accepted variables stay in the list for
    // the later cases.
    struct Case {
        char const* name;
        int position;
        char const* text;
        char const* message;  // "" when accepted
        int cursor;           // at the fault
        int type;             // when accepted
    } const cases[] = {
        {"A", menuMeasured, "1E20_M", "Unknown unit M!", 5, 0},
        {"B", menuReal, "1E20_M", "Unknown unit M!", 5, 0},
        {"C", menuInteger, "2_QQ", "Unknown unit QQ!", 2, 0},
        {"D", menuString, "5_M", "", 0, aString},
        {"E", menuMeasured, "1E20_N", "", 0, aMeasure},
        {"F", menuMeasured, "5", "", 0, aMeasure},
        {"U", menuExpression, "2_QQ", "Unknown unit QQ!", 2, 0},
        {"P", menuReal, "1E400", "Number out of range!", 0, 0},
        {"H", menuExpression, "-1E400", "Number out of range!", 1, 0},
        {"I", menuComplex, "(1,1E400)", "Number out of range!", 3, 0},
        {"Q", menuComplex, "(1E400,1)", "Number out of range!", 1, 0},
        {"J", menuVector, "[1 1E400]", "Number out of range!", 3, 0},
        {"R", menuVector, "1 2", "1 2 is not a vector!", 3, 0},
        {"S", menuMeasured, "1 2", "1 2 is not a measured value!", 3, 0},
        {"K", menuMeasured, "1E400_m", "Number out of range!", 0, 0},
        {"L", menuInteger, "#h10000000000000000", "Number out of range!", 0, 0},
        {"M", menuMeasured, "2_", "Missing unit after _!", 2, 0},
        {"N", menuReal, "2_", "Missing unit after _!", 2, 0},
        {"O", menuInteger, "#hFFFFFFFF", "", 0, aInteger},
        // A text that does not read is refused as the interpreter words it,
        // a value of another kind as no value of the type.
        {"EA", menuExpression, "1.2.3", "Second point in a number!", 3, 0},
        {"EB", menuExpression, "'1.2.3'", "Second point in a number!", 4, 0},
        {"EC", menuExpression, "#hZZ", "Missing digits after #h!", 2, 0},
        {"ED", menuExpression, "2*)", "Unmatched )!", 2, 0},
        {"EE", menuExpression, "X+1", "", 0, aExpression},
        {"EF", menuExpression, "'X+1'", "", 0, aExpression},
        {"EG", menuExpression, "5_m+1", "", 0, aExpression},
        {"RA", menuReal, "1.2.3", "Second point in a number!", 3, 0},
        {"RB", menuReal, "X+1", "X+1 is not a real!", 3, 0},
        {"RC", menuReal, "5_m", "5_m is not a real!", 3, 0},
        {"RD", menuReal, "#hFF", "", 0, aInteger},
        {"IA", menuInteger, "1.5", "1.5 is not an integer!", 3, 0},
        {"IB", menuInteger, "1..5", "Second point in a number!", 2, 0},
        {"CA", menuComplex, "ABC", "ABC is not a complex number!", 3, 0},
        {"CB", menuComplex, "(1,2,3)", "(1,2,3) is not a complex number!", 7, 0},
        {"CC", menuComplex, "(1.2.3,1)", "Second point in a number!", 4, 0},
        {"CD", menuComplex, "5", "", 0, aDouble},
        {"VA", menuVector, "[1.2.3]", "Second point in a number!", 4, 0},
        {"MA", menuMeasured, "1.2.3_m", "Second point in a number!", 3, 0},
        {"SA", menuString, "1.2.3", "", 0, aString},
    };
    for (Case const& c : cases) {
        lcdtest::Script s;
        std::string message, kept;
        int cursor = -1;
        addVariable(s, c.name, c.position, c.text);
        // A refusal leaves two things to close before the list: OK dismisses the message, then
        // Cancel the value box under it. These keys are queued only for refused texts; after an
        // accepted one the first Cancel would already close the list.
        if (*c.message) {
            s.call([&] { message = apptest::boxMessage(*vars); }).action(btnOk).call([&] {
                kept = apptest::boxText(*vars);
                auto const* box = dynamic_cast<TInputBox const*>(vars->GetChild());
                // The cursor stays at -1 if the child is not an input box, so a value box that
                // closed by mistake fails the comparison.
                cursor = box ? box->Line()->cursor : -1;
            });
            s.action(btnCancel);
        }
        s.action(btnCancel);
        openApp(*vars, fromRPN, s);
        ASSERT_FALSE(s.hung()) << c.name;
        atom const* v = variable(c.name);
        if (*c.message) {
            EXPECT_EQ(c.message, message) << c.text;
            EXPECT_EQ(c.text, kept) << c.text;
            EXPECT_EQ(c.cursor, cursor) << c.text;
            EXPECT_EQ(nullptr, v) << c.name;
        } else {
            ASSERT_NE(nullptr, v) << c.name;
            EXPECT_EQ(c.type, v->type()) << c.name;
        }
    }
    // E was stored several cases earlier and is still there. Its text shows that the unit was kept
    // as typed, along with the exponent form.
    EXPECT_EQ("1E20_N", std::string(variable("E")->getstring(-1)));
}

// A refused value keeps the box open: CANCEL keeps the variable as it was,
// a text mended in the box is stored under the new name.
TEST_F(VarList, EditingWithARefusedValueKeepsTheVariable)
{
    // Both rounds share the path up to the refusal and part only at the box that stays open. The
    // list is rebuilt each time, with X first, so that one Down always lands on AB.
    for (bool const mend : {false, true}) {
        lcdtest::host().variables->clear();
        add("X", 0);
        add("AB", 1);
        lcdtest::Script s;
        s.action(btnDown).action(btnEdit);
        s.action(btnClear);
        typeText(s, "CD");
        s.action(btnEnter);
        // When editing, the menu opens on the variable's own type. AB is a real, the first entry,
        // so menuMeasured presses still reach the measured type.
        for (int i = 0; i < menuMeasured; ++i)
            s.action(btnDown);
        s.action(btnEnter);
        typeText(s, "1E20_M");
        s.action(btnEnter).call([&] { EXPECT_EQ("Unknown unit M!", apptest::boxMessage(*vars)); });
        s.action(btnOk).call([&] { EXPECT_EQ("Variable's Value", apptest::childCaption(*vars)); });
        if (mend) {
            // The refusal left the cursor at index 5 of "1E20_M", on the M. Deleting there and
            // typing N gives "1E20_N" without retyping the rest.
            s.action(btnDel);  // the M, at the cursor
            typeText(s, "N");
            s.action(btnEnter);
        } else {
            s.action(btnCancel);
        }
        s.call([&] { EXPECT_EQ(vars.get(), lcdtest::host().activeObject); });
        s.action(btnCancel);
        openApp(*vars, fromRPN, s);
        ASSERT_FALSE(s.hung());
        atom const* cd = variable("CD");
        atom const* ab = variable("AB");
        if (mend) {
            EXPECT_EQ(nullptr, ab);
            ASSERT_NE(nullptr, cd);
            EXPECT_EQ("1E20_N", std::string(cd->getstring(-1)));
            continue;
        }
        // The new name had already been accepted when the value box was cancelled. It must not
        // show up in the list: name and value are stored together or not at all.
        EXPECT_EQ(nullptr, cd);
        ASSERT_NE(nullptr, ab);
        EXPECT_EQ(aDouble, ab->type());
        EXPECT_EQ(1, double(*ab));
    }
}

TEST_F(VarList, NamesTakenOrEmptyAreRefused)
{
    add("AB", 1);
    struct Case {
        char const* name;
        TButtonAction answer;  // of the name box
        char const* message;   // "<none>" for no box
    } const cases[] = {
        {"X", btnEnter, "Variable already exists!"},
        {"AB", btnEnter, "Variable already exists!"},
        {"AB", btnCancel, "<none>"},                      // a cancelled box asks nothing
        {"G", btnEnter, "G is the name of a constant!"},  // as STO says it
        {"", btnEnter, "Variable name is empty!"},
    };
    for (Case const& c : cases) {
        lcdtest::Script s;
        std::string message = "<none>", caption, kept;
        s.action(btnF1);
        typeText(s, c.name);
        s.action(c.answer).call([&] { message = apptest::boxMessage(*vars); });
        bool const refused = std::string(c.message) != "<none>";
        if (refused) {
            // The refused name stays in the box, which CANCEL then closes.
            s.action(btnOk).call([&] {
                caption = apptest::childCaption(*vars);
                kept = apptest::boxText(*vars);
            });
            s.action(btnCancel);
        }
        s.action(btnCancel);
        openApp(*vars, fromRPN, s);
        ASSERT_FALSE(s.hung()) << c.name;
        EXPECT_EQ(c.message, message) << c.name;
        if (refused) {
            EXPECT_EQ("Variable Name", caption) << c.name;
            EXPECT_EQ(c.name, kept) << c.name;
        }
        // X and AB, in every case: neither a refusal nor a cancel adds or removes anything.
        EXPECT_EQ(2, lcdtest::host().variables->count()) << c.name;
    }
}

TEST_F(VarList, NamesAreTakenAsTypedOrRefusedInWords)
{
    // The cursor marks the first character that breaks the rule: 0 for the digit in "1X", 1 for
    // the underscore in "A_B". A well-formed name that is already taken by a function or constant
    // leaves it at the end, as with 3 for "SIN". Function names are matched in either case, while
    // the constant "e" is refused as typed.
    struct Case {
        char const* name;
        char const* message;  // "" when added
        int cursor;           // in the box after the refusal
    } const cases[] = {
        {"R2", "", 0},
        {"AB12", "", 0},
        {"R", "", 0},  // R2 above is no R
        {"1X", "A variable name is a letter, then letters or digits: 1X!", 0},
        {"A_B", "A variable name is a letter, then letters or digits: A_B!", 1},
        {"SIN", "SIN is the name of a function!", 3},
        {"sin", "sin is the name of a function!", 3},
        {"e", "e is the name of a constant!", 1},
    };
    for (Case const& c : cases) {
        // Accepted names stay in the list from case to case, so the count is compared with the one
        // before the run instead of a fixed number.
        int const before = lcdtest::host().variables->count();
        lcdtest::Script s;
        std::string kept;
        int cursor = -1;
        if (*c.message) {
            s.action(btnF1);
            typeText(s, c.name);
            s.action(btnEnter).call([&] { EXPECT_EQ(c.message, apptest::boxMessage(*vars)) << c.name; });
            s.action(btnOk).call([&] {
                kept = apptest::boxText(*vars);
                auto const* box = dynamic_cast<TInputBox const*>(vars->GetChild());
                cursor = box ? box->Line()->cursor : -1;
            });
            s.action(btnCancel);
        } else {
            addVariable(s, c.name, menuReal, "4");
        }
        s.action(btnCancel);
        openApp(*vars, fromRPN, s);
        ASSERT_FALSE(s.hung()) << c.name;
        EXPECT_EQ(before + (*c.message ? 0 : 1), lcdtest::host().variables->count()) << c.name;
        if (*c.message) {
            EXPECT_EQ(c.name, kept) << c.name;
            EXPECT_EQ(c.cursor, cursor) << c.name;
        }
        if (!*c.message) {
            ASSERT_NE(nullptr, variable(c.name)) << c.name;
            EXPECT_EQ(4, double(*variable(c.name))) << c.name;
        }
    }
}

TEST_F(VarList, NameMatchesAreCaseSensitive)
{
    // "Pi" differs from "PI" only in the case of one letter. The constant must not block the
    // variable, though the same name in the same case would be refused.
    lcdtest::host().constants->addatom(new atom(3.0), "Pi", nullptr);
    lcdtest::Script s;
    addVariable(s, "PI", menuReal, "3");
    s.action(btnCancel);
    openApp(*vars, fromRPN, s);
    ASSERT_FALSE(s.hung());
    EXPECT_NE(nullptr, variable("PI"));
}

TEST_F(VarList, CancelledTypeMenuOrEmptyValueChangesNothing)
{
    lcdtest::Script s;
    s.action(btnF1);
    typeText(s, "AB");
    // Cancelling the type menu drops the whole addition and returns to the list at once, so the
    // next F1 starts a new one. Enter on an empty value also closes its box without a message,
    // which leaves just one Cancel to queue for the list.
    s.action(btnEnter).action(btnCancel);  // type menu
    addVariable(s, "CD", menuReal, "");
    s.action(btnCancel);
    openApp(*vars, fromRPN, s);
    ASSERT_FALSE(s.hung());
    EXPECT_EQ(1, lcdtest::host().variables->count());
}

// ---- editing

TEST_F(VarList, EditingXAsksOnlyForTheValue)
{
    // X always sits at index 0. Its name and type are not asked for, so the value box is the first
    // thing to open after F3.
    lcdtest::host().variables->replaceatom(0, new atom(2.5), "X", nullptr);
    lcdtest::Script s;
    s.action(btnF3).call([&] {
        EXPECT_EQ("Variable's Value", apptest::childCaption(*vars));
        EXPECT_EQ("2.5", apptest::boxText(*vars));
    });
    s.action(btnClear);
    typeText(s, "1.5E3");
    s.action(btnEnter).action(btnCancel);
    openApp(*vars, fromRPN, s);
    ASSERT_FALSE(s.hung());
    atom const* x = variable("X");
    ASSERT_NE(nullptr, x);
    EXPECT_EQ(1500, double(*x));
    EXPECT_EQ(aifExp, x->format());
}

TEST_F(VarList, EditKeepsOrChangesTheNameButNeverToAnotherVariables)
{
    add("AB", 1);
    add("CD", 2);
    // The cases build on each other: AB first keeps its name, then becomes EF, and the last case
    // starts from EF and tries to take CD. A null absent name means there is nothing to look for.
    struct Case {
        char const* newName;  // typed after clearing the name box
        char const* message;  // "" when accepted
        char const* present;
        char const* absent;
    } const cases[] = {
        {"AB", "", "AB", "EF"},
        {"EF", "", "EF", "AB"},
        {"CD", "Variable already exists!", "EF", nullptr},
    };
    for (Case const& c : cases) {
        lcdtest::Script s;
        s.action(btnDown).action(btnEdit);
        s.action(btnClear);
        typeText(s, c.newName);
        s.action(btnEnter);
        if (*c.message) {
            s.call([&] { EXPECT_EQ(c.message, apptest::boxMessage(*vars)); });
            s.action(btnOk).call([&] { EXPECT_EQ(c.newName, apptest::boxText(*vars)); });
            s.action(btnCancel);
        } else {
            s.call([&] {
                auto const* menu = dynamic_cast<TCalcMenu const*>(vars->GetChild());
                ASSERT_NE(nullptr, menu);
                // Both this and the value offered below come from the variable, so Enter on each
                // accepts what it already had.
                EXPECT_EQ(menuReal, menu->Selected());  // the variable's own type
            });
            s.action(btnEnter).call([&] { EXPECT_NE("", apptest::boxText(*vars)); });
            s.action(btnEnter);
        }
        s.action(btnCancel);
        openApp(*vars, fromRPN, s);
        ASSERT_FALSE(s.hung()) << c.newName;
        EXPECT_NE(nullptr, variable(c.present)) << c.newName;
        if (c.absent) {
            EXPECT_EQ(nullptr, variable(c.absent)) << c.newName;
        }
        EXPECT_EQ(3, lcdtest::host().variables->count()) << c.newName;
    }
    // Renaming keeps the variable's place in the list: EF is at index 1, where AB was. The loop
    // relies on this too, as one Down has to find the same variable in each round.
    EXPECT_EQ(1, lcdtest::host().variables->findAtom("EF", false));
}

// EDIT offers the value in all its digits: renamed and taken as offered, the
// variable keeps its value, kind and format (a real too tiny for a plain text
// is offered, and then kept, in the exponent form).
TEST_F(VarList, EditOffersTheValueInFullAndOkKeepsIt)
{
    struct Case {
        char const* stored;   // the value's text, read by the value reader
        int format;           // the value's format (reals)
        char const* offered;  // the value box's text
        int keptFormat;
    } const cases[] = {
        {"3.14159265358979", aifDec, "3.14159265358979", aifDec},
        {"0.6666666666666666", aifDec, "0.6666666666666666", aifDec},
        {"1500000", aifDec, "1500000", aifDec},
        {"-2.5E-7", aifDec, "-0.00000025", aifDec},
        {"1.4285714285714285E-22", aifDec, "1.4285714285714285E-22", aifExp},
        {"1234.5", aifExp, "1.2345E3", aifExp},
        {"(0.3333333333333333,2)", aifDec, "(0.3333333333333333,2)", aifDec},
        {"0.6666666666666666_km", aifDec, "0.6666666666666666_km", aifDec},
        {"[0.3333333333333333 2]", aifDec, "[0.3333333333333333 2]", aifDec},
        {"\"ab\"", aifDec, "\"ab\"", aifDec},
        {"#hFF", aifHex, "#hFF", aifHex},
    };
    for (Case const& c : cases) {
        atom value = str2atom(c.stored);
        // The format in the table replaces the one the reader picked from the text, so a real
        // written with an exponent can be stored as decimal. That gives -2.5E-7 its plain offer of
        // -0.00000025. Other kinds keep the format they were read with.
        if (value.isdouble())
            value = atom(double(value), static_cast<unsigned char>(c.format));
        lcdtest::host().variables->addatom(new atom(value), "PP", nullptr);
        lcdtest::Script s;
        s.action(btnDown).action(btnEdit).action(btnClear);
        typeText(s, "PQ");
        // The first Enter takes the new name, the second the variable's own type, on which the
        // menu opens.
        s.action(btnEnter).action(btnEnter);
        s.call([&] { EXPECT_EQ(c.offered, apptest::boxText(*vars)) << c.stored; });
        s.action(btnEnter).action(btnCancel);
        openApp(*vars, fromRPN, s);
        ASSERT_FALSE(s.hung()) << c.stored;
        atom const* kept = variable("PQ");
        ASSERT_NE(nullptr, kept) << c.stored;
        EXPECT_EQ(value.type(), kept->type()) << c.stored;
        // The kept format follows from the text in the box. 1.4285714285714285E-22 is stored as
        // decimal but offered with an exponent, so taking it unchanged turns the format into
        // aifExp.
        EXPECT_EQ(c.keptFormat, kept->format()) << c.stored;
        // Comparing the shortest full texts works for every kind in the table, and shows a lost
        // digit that a shortened display would hide.
        EXPECT_EQ(std::string(atomShortestText(value).chars()), atomShortestText(*kept).chars()) << c.stored;
        // Index 1 is the renamed variable. Removing it leaves only X, so the next value again
        // lands one Down below it.
        lcdtest::host().variables->delatom(1);
    }
}

// ---- deleting

TEST_F(VarList, XCannotBeDeleted)
{
    lcdtest::Script s;
    // No question is asked for X: the refusal comes straight away and OK is the only answer it
    // needs.
    s.action(btnDel).call([&] { EXPECT_EQ("You cannot remove variable 'X'!", apptest::boxMessage(*vars)); });
    s.action(btnOk).action(btnCancel);
    openApp(*vars, fromRPN, s);
    ASSERT_FALSE(s.hung());
    EXPECT_EQ(1, lcdtest::host().variables->count());
}

TEST_F(VarList, DeletingAsksAndOnlyYesDeletes)
{
    add("AB", 1);
    // F2 and Cancel both decline and F1 confirms. The confirming case must come last, because the
    // earlier ones need AB still in the list.
    struct Case {
        TButtonAction answer;
        int left;
    } const cases[] = {{btnF2, 2}, {btnCancel, 2}, {btnF1, 1}};
    for (Case const& c : cases) {
        lcdtest::Script s;
        s.action(btnDown).action(btnF4).call([&] {
            EXPECT_EQ("Do you want to delete variable 'AB'?", apptest::boxMessage(*vars));
        });
        s.action(c.answer).action(btnCancel);
        openApp(*vars, fromRPN, s);
        ASSERT_FALSE(s.hung());
        EXPECT_EQ(c.left, lcdtest::host().variables->count());
    }
    EXPECT_EQ(nullptr, variable("AB"));
}

TEST_F(VarList, DeletingTheTopRowOfAScrolledListScrollsBack)
{
    // With X there are nine variables, at indexes 0 to 8. Eight Downs end on the last one with the
    // offset at 2, and six Ups bring the cursor to the top row without scrolling. The selection is
    // then index 2, which is B.
    for (char const* n : {"A", "B", "C", "D", "E", "F", "H", "J"})
        add(n, 1);
    lcdtest::Script s;
    for (int i = 0; i < LIST_ROWS + 1; ++i)
        s.action(btnDown);
    for (int i = 0; i < LIST_ROWS - 1; ++i)
        s.action(btnUp);
    s.call([&] {
        EXPECT_EQ(0, vars->cursor);
        EXPECT_EQ(2, vars->offset);
    });
    // Eight variables remain after the deletion. An offset of 2 would show only six of them and
    // leave a blank row at the bottom, so the list moves back to offset 1 while the cursor stays
    // on the top row.
    s.action(btnDel).action(btnF1);
    s.call([&] {
        EXPECT_EQ(0, vars->cursor);
        EXPECT_EQ(1, vars->offset);
    });
    s.action(btnCancel);
    openApp(*vars, fromRPN, s);
    ASSERT_FALSE(s.hung());
    EXPECT_EQ(nullptr, variable("B"));
    EXPECT_EQ(8, lcdtest::host().variables->count());
}

}  // namespace
