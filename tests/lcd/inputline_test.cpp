// The input line: actions by input style, cursor, command texts, pairs,
// sign changes, deletion, and how the line shows on the LCD.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "tests/lcd/support/lcdtest.h"
#include "tests/lcd/support/testhost.h"

using lcdtest::Screen;

namespace {

// Sets the low ten style bits. Typed signs such as '@' show the difference from 0xFFFF: with this
// value the line refuses them, with 0xFFFF it inserts them.
int const allBits = 0x3FF;

// A text with its cursor before an edit, and after it.
struct Edit {
    char const* before;
    int cursor;
    char const* after;  // nullptr: refused, nothing changes
    // Compared for refused edits too, so a refused case has to repeat its starting cursor here, as
    // {"12", 1, nullptr, 1} does.
    int cursorAfter;
};

// Fixture around one LCD and its main input line. A test puts a text and cursor in place with
// set(), sends actions through act() or calls the line directly, then compares text(),
// line->cursor or the pixels drawn by shown(). The style is left at allBits unless a test assigns
// its own.
class Line : public ::testing::Test {
protected:
    void SetUp() override
    {
        // makeLcd can come back empty, and a fatal assertion here keeps the test body from running
        // on a null line.
        lcd = lcdtest::makeLcd();
        ASSERT_TRUE(lcd);
        // Borrowed pointer: the LCD owns its input line, so line is valid just as long as lcd is.
        line = lcd->inputLine.get();
        // A new line has style 0, and with that it swallows actions without inserting anything.
        line->style = allBits;
        // The menu counter and choice are globals shared by the tests. Without this reset the
        // exact counts expected in UnitMenusRunThroughTheOwner would depend on what ran before.
        lcdtest::unitMenuRuns = 0;
        lcdtest::unitMenuChoice.clear();
    }
    // Gives the line one action, with the character typed for it; returns what the line returned.
    bool act(int action, char typed = 0)
    {
        // Actions travel through the case tables as plain ints and become the enum here.
        TAction a(TButtonAction(action), typed);
        // ExecAction works on the caller's object: an action it takes is turned into btnNone, so a
        // must be read after the call and cannot be reused.
        bool r = line->ExecAction(a);
        consumed = a == btnNone;
        // The two ways of reporting, the return value and the action reset to btnNone, have to
        // agree whichever test calls act().
        EXPECT_EQ(r, consumed) << action;
        return r;
    }
    // Writes the fields directly, without the range check of SetCursorPos, so the caller must pass
    // a cursor from 0 to the text's length. The selected flag and firstVisible keep their earlier
    // values.
    void set(char const* text, int cursor)
    {
        line->text = text;
        line->cursor = cursor;
    }
    std::string shown()
    {
        // Wipes the previous drawing first, so that a shorter text is not followed by leftover
        // characters of a longer one.
        lcd->clear();
        line->Draw();
        return Screen(*lcd).row(0);
    }
    // The c_str() of an empty text may be null, and building a std::string from null is undefined,
    // hence the fallback.
    std::string text() const { return line->text.c_str() ? line->text.c_str() : ""; }
    // Runs an edit on each case; a refused one returns false and changes nothing.
    template <std::size_t n, class Run>
    void checkEdits(Edit const (&cases)[n], Run run)
    {
        // Cases are independent: text and cursor are set anew for each, so a failing one does not
        // disturb the next.
        for (Edit const& c : cases) {
            set(c.before, c.cursor);
            // The edit itself runs inside this check, and the macro evaluates it once. The two
            // checks below look at what it left behind, so they must stay after it.
            EXPECT_EQ(c.after != nullptr, run()) << c.before;
            // For a refused edit the text to find is the one it started with.
            EXPECT_EQ(c.after ? c.after : c.before, text()) << c.before;
            EXPECT_EQ(c.cursorAfter, line->cursor) << c.before;
        }
    }

    lcdtest::LcdPtr lcd{nullptr, nullptr};
    TInputLine* line = nullptr;
    bool consumed = false;
};

}  // namespace

TEST_F(Line, StartsEmpty)
{
    // A line of its own beside the LCD's main one, still untouched by SetUp, which is why style is
    // 0 here and not allBits.
    TInputLine fresh(lcd.get(), &lcdtest::host());
    EXPECT_EQ(0, fresh.Length());
    EXPECT_EQ(0, fresh.style);
    EXPECT_EQ(0, fresh.cursor);
    EXPECT_EQ(&lcdtest::host(), fresh.owner);
    // The host that holds the LCD answers for its main line.
    EXPECT_EQ(&lcdtest::host(), lcd->inputLine->owner);
    // With a single argument the owner defaults to null.
    TInputLine orphan(nullptr);
    EXPECT_EQ(nullptr, orphan.owner);
    // There is nothing to compare: the point is that drawing without an LCD returns normally.
    orphan.Draw();
}

// Turns on a single bit per case, which proves that this bit alone is enough. Some actions answer
// to several bits: btnSin gives "SIN()" under isOperators as well as isCommands, and btnHash gives
// "#" under isMarks and isCommands.
TEST_F(Line, EachStyleBitInsertsItsTexts)
{
    struct Case {
        int bit;
        int action;
        char const* text;
        // Where the cursor ends: between the two signs of a pair, so 1 for "()", inside the
        // brackets of a function, so 4 for "SIN()", and behind any other text, so 3 for "1/X".
        int cursor;
    } const cases[] = {
        {isDigits, btn0, "0", 1},
        {isDigits, btn5, "5", 1},
        {isDigits, btn9, "9", 1},
        {isPoint, btnDot, ".", 1},
        {isSeparators, btnSeparator, ",", 1},
        {isSeparators, btnSpace, " ", 1},
        {isMarks, btnSeparator, ",", 1},
        {isMarks, btnSpace, " ", 1},
        {isMarks, btnUnderscore, "_", 1},
        {isMarks, btnHash, "#", 1},
        {isBrackets, btnRndBracket, "()", 1},
        {isBrackets, btnSqrBracket, "[]", 1},
        {isBrackets, btnKlamry, "{}", 1},
        {isQuotes, btnQuotas, "\"\"", 1},
        {isApostrophes, btnExpression, "''", 1},
        {isOperators, btnAdd, "+", 1},
        {isOperators, btnSub, "-", 1},
        {isOperators, btnMul, "*", 1},
        {isOperators, btnDiv, "/", 1},
        {isOperators, btnYpowX, "^", 1},
        {isOperators, btnSin, "SIN()", 4},
        {isOperators, btnSet, "=", 1},
        {isCommands, btnSin, "SIN()", 4},
        {isCommands, btnAdd, "+", 1},
        {isCommands, btnHash, "#", 1},
        {isCommands, btnFactorial, "!", 1},
        {isCommands, btnNeg, "+/-", 3},
        {isCommands, btn1perX, "1/X", 3},
        {isLetters, btnA, "A", 1},
        {isLetters, btnX, "X", 1},
        {isLetters, btnZ, "Z", 1},
        {isLetters, btnPi, "Pi", 2},
        {isLetters, btnComplexI, "i", 1},
    };
    for (auto const& c : cases) {
        line->Clear();
        // Assigned rather than or-ed in, so no bit of the previous case or of SetUp stays on.
        line->style = c.bit;
        EXPECT_TRUE(act(c.action)) << c.text;
        EXPECT_EQ(c.text, text()) << c.action;
        EXPECT_EQ(c.cursor, line->cursor) << c.text;
    }
}

// Separates two outcomes that look alike in the text: an action taken without effect returns true,
// one left for others returns false. The style decides which of them applies.
TEST_F(Line, WithoutItsBitAnActionIsSwallowedOrLeft)
{
    int const actions[] = {btn5, btnDot, btnSeparator, btnUnderscore, btnRndBracket, btnQuotas,
                           btnExpression, btnA, btnPi, btnComplexI, btnSin, btnEnter};
    for (int a : actions) {
        line->Clear();
        // With style 0 even btnEnter counts as taken, so nothing reaches whoever would handle the
        // action next.
        line->style = 0;
        EXPECT_TRUE(act(a)) << a;  // nothing inserted, but taken
        EXPECT_EQ("", text()) << a;
    }
    // With command texts on, what the line cannot insert is left to the modes.
    line->style = isDigits | isCommands;
    // None of these has its own bit on: btnA would need isLetters, btnDot isPoint, btnRndBracket
    // isBrackets. btnClear is left as well because the line is empty.
    for (int a : {btnEnter, btnA, btnDot, btnRndBracket, btnClear, btnUp, btnF1}) {
        EXPECT_FALSE(act(a)) << a;
        EXPECT_EQ("", text()) << a;
    }
    // isOperators has the same effect as isCommands here: btnEnter, swallowed under style 0, now
    // comes back.
    line->style = isOperators;
    EXPECT_FALSE(act(btnEnter));
}

TEST_F(Line, PairsPutTheCursorBetween)
{
    set("SIN", 3);
    // The pair goes in at 3 and the cursor stops at 4, in front of ")". The digit that follows
    // therefore lands inside and makes "SIN(2)".
    EXPECT_TRUE(act(btnRndBracket));
    EXPECT_EQ("SIN()", text());
    EXPECT_EQ(4, line->cursor);
    EXPECT_TRUE(act(btn2));
    EXPECT_EQ("SIN(2)", text());
}

TEST_F(Line, InsertsAtTheCursor)
{
    set("1234", 2);
    // Insertion starts at cursor 2 and the cursor moves by 4, not by the 5 characters of "SIN()",
    // which puts it at 6, between the brackets.
    EXPECT_TRUE(act(btnSin));
    EXPECT_EQ("12SIN()34", text());
    EXPECT_EQ(6, line->cursor);
    // InsertText moves the cursor by the full length of its text, from 6 to 8. An empty text moves
    // nothing.
    line->InsertText("ab");
    EXPECT_EQ("12SIN(ab)34", text());
    EXPECT_EQ(8, line->cursor);
    line->InsertText("");
    EXPECT_EQ(8, line->cursor);
}

TEST_F(Line, CommandTextsOfFunctionsPutTheCursorBetweenTheirBrackets)
{
    line->style = 0xFFFF;
    struct Case {
        int action;
        // Typing digits afterwards shows where the action left the cursor: a position behind the
        // brackets would give "SIN()30".
        char const* typed;  // digits typed after the action
        char const* text;
    } const cases[] = {
        {btnSin, "30", "SIN(30)"},
        {btnCos, "0", "COS(0)"},
        {btnSqrt, "4", "SQRT(4)"},
        {btnXRoot, "8", "XROOT(8)"},
        {btnArgSH, "1", "ASINH(1)"},
        {btnIsPrime, "7", "ISPRIME(7)"},
        {btnAnd, "1", "AND 1"},
        {btnNot, "5", "NOT(5)"},
        {btnFactorial, "4", "!4"},
        {btnPercentCH, "2", "%CH2"},
    };
    for (auto const& c : cases) {
        line->Clear();
        // The result is not compared here; the text built up by this action and the digits after
        // it is.
        act(c.action);
        // Digit keys are reached by their distance from btn0, so btn0 to btn9 must keep
        // consecutive values: '7' becomes btn0 + 7.
        for (char const* d = c.typed; *d; ++d)
            act(btn0 + (*d - '0'));
        EXPECT_EQ(c.text, text()) << c.action;
    }
}

TEST_F(Line, TypedCharactersTheCalculatorReads)
{
    line->style = 0xFFFF;
    struct Case {
        char const* before;  // text; the cursor at its end
        char typed;
        // The action that goes with the character, or btnTypedChar where the character has no
        // action of its own in this table. Both reach the line together in one TAction.
        int action;
        char const* after;
        bool taken;
    } const cases[] = {
        {"1", ';', btnTypedChar, "1;", true},
        {"A", ':', btnTypedChar, "A:", true},
        {"1", '&', btnTypedChar, "1&", true},
        {"1", '|', btnTypedChar, "1|", true},
        {"", '$', btnTypedChar, "$", true},
        {"{1", '}', btnTypedChar, "{1}", true},
        {"5_", '\xB0', btnTypedChar, "5_\xB0", true},
        // The algebraic line takes every printable character; the
        // interpreter refuses it in words where it cannot read it.
        {"1", '@', btnTypedChar, "1@", true},
        {"2", '~', btnTypedChar, "2~", true},
        {"1", '?', btnTypedChar, "1?", true},
        {"1", '\\', btnTypedChar, "1\\", true},
        {"1", '`', btnTypedChar, "1`", true},
        {"10", '%', btnPercent, "10%", true},
        {"1", '\xE9', btnTypedChar, "1\xE9", true},
        // Inside a string every printable character types itself, once.
        {"\"a", '@', btnTypedChar, "\"a@", true},
        {"\"a", '(', btnRndBracket, "\"a(", true},
        {"\"a", '!', btnFactorial, "\"a!", true},
        {"\"a", 'q', btnQ, "\"aq", true},
        {"\"a", '+', btnAdd, "\"a+", true},
        {"\"a\" ", '(', btnRndBracket, "\"a\" ()", true},
        {"\"a\" ", '@', btnTypedChar, "\"a\" @", true},
        // Keys (no typed character) keep their texts inside a string.
        {"\"a", 0, btnSin, "\"aSIN()", true},
    };
    // An open quote before the cursor changes the outcome. In "\"a" the string is still open and
    // '(' goes in alone; in "\"a\" " it is closed and the same key gives the pair "()" again.
    for (auto const& c : cases) {
        set(c.before, int(std::string(c.before).size()));
        EXPECT_EQ(c.taken, act(c.action, c.typed)) << c.before << " " << c.typed;
        EXPECT_EQ(c.after, text()) << c.before << " " << c.typed;
    }
    // A closing quote or brace typed before the same sign steps over it.
    for (char const* before : {"\"ab\"", "{ab}"}) {
        set(before, 3);
        // Cursor 3 stands right in front of the closing sign, index 3 in both texts. Typing that
        // sign must leave the text as it is and move the cursor to 4, or closing a pair by hand
        // would double its end.
        act(before[3] == '"' ? btnQuotas : btnTypedChar, before[3]);
        EXPECT_EQ(before, text());
        EXPECT_EQ(4, line->cursor);
    }
    // The RPN line leaves a sign it does not read to its screen.
    line->style = allBits;
    for (char typed : {'@', '~', '?', '\\', '`'}) {
        set("1", 1);
        // Refused means returned false with the action still set, so a later handler can have it.
        EXPECT_FALSE(act(btnTypedChar, typed)) << typed;
        EXPECT_EQ("1", text());
    }
    // A line without command texts swallows a typed sign.
    line->style = isDigits;
    set("1", 1);
    // With isDigits alone the sign counts as taken although nothing is inserted, unlike under
    // allBits, where '@' is left over.
    EXPECT_TRUE(act(btnTypedChar, ';'));
    EXPECT_EQ("1", text());
}

// What a character typed on the keyboard does on the algebraic line: the
// action of its key (TypedCharAction), given with the character.
TEST_F(Line, ACharacterTypedGoesOnTheLineAsItsKeyPutsIt)
{
    line->style = 0xFFFF;
    struct Case {
        char typed;
        char const* after;  // from "1", the cursor at its end; nullptr: no key, the line never sees it
    } const cases[] = {
        {'0', "10"},     {'9', "19"},      {'.', "1."},     {',', "1,"},    {' ', "1 "},
        {'+', "1+"},     {'-', "1-"},      {'*', "1*"},     {'/', "1/"},    {'^', "1^"},
        {'(', "1()"},    {')', "1)"},      {'[', "1[]"},    {']', "1]"},    {'_', "1_"},
        {'\'', "1''"},  {'"', "1\"\""},  {'A', "1A"},     {'z', "1z"},    {'m', "1m"},
        {'X', "1X"},     {'!', "1!"},      {'#', "1#"},     {'%', "1%"},    {'=', "1="},
        {'<', "1<"},     {'>', "1>"},      {'{', "1{}"},    {';', "1;"},    {':', "1:"},
        {'&', "1&"},     {'|', "1|"},      {'}', "1}"},     {'$', "1$"},    {'\xB0', "1\xB0"},
        {'@', "1@"},     {'~', "1~"},      {'\xE9', "1\xE9"},
        {'\r', nullptr}, {'\x1b', nullptr}, {'\t', nullptr}, {'\x7f', nullptr}, {'\0', nullptr},
    };
    for (Case const& c : cases) {
        set("1", 1);
        // First the character is translated to the action of its key, then both are given to the
        // line. This is why '(' yields "1()" while ')' yields just "1)".
        TButtonAction const key = TypedCharAction(c.typed);
        // These cases must not go on to act(): a TAction that starts as btnNone would look
        // consumed whatever the line did.
        if (!c.after) {
            // The character is printed as a number because control characters would not be
            // readable in the message.
            EXPECT_EQ(btnNone, key) << int(c.typed);
            continue;
        }
        EXPECT_TRUE(act(key, c.typed)) << int(c.typed);
        EXPECT_EQ(c.after, text()) << int(c.typed);
    }
}

TEST_F(Line, CursorMovesStayInsideTheText)
{
    set("abc", 3);
    // At either end the action is still taken and the cursor stays put, so the key does not fall
    // through to another handler.
    EXPECT_TRUE(act(btnRight));
    EXPECT_EQ(3, line->cursor);
    EXPECT_TRUE(act(btnLeft));
    EXPECT_EQ(2, line->cursor);
    EXPECT_TRUE(act(btnHome));
    EXPECT_EQ(0, line->cursor);
    EXPECT_TRUE(act(btnLeft));
    EXPECT_EQ(0, line->cursor);
    EXPECT_TRUE(act(btnEnd));
    EXPECT_EQ(3, line->cursor);
    line->Clear();
    // The same holds on an empty line, where position 0 is both home and end.
    EXPECT_TRUE(act(btnEnd));
    EXPECT_TRUE(act(btnHome));
    EXPECT_TRUE(act(btnRight));
    EXPECT_EQ(0, line->cursor);
}

TEST_F(Line, CursorOperations)
{
    set("abcd", 2);
    // For four characters the valid positions are 0 to 4. Position 4, behind the last character,
    // is where further typing appends.
    EXPECT_TRUE(line->SetCursorPos(4));
    EXPECT_FALSE(line->SetCursorPos(5));
    EXPECT_FALSE(line->SetCursorPos(-1));
    EXPECT_TRUE(line->SetCursorPos(0));
    EXPECT_FALSE(line->CursorLeft(1));
    EXPECT_TRUE(line->CursorRight(3));
    // A move that does not fit is refused as a whole. From 3, two to the right would be 5, so the
    // cursor stays at 3, which the next move of three to the left confirms by ending at 0.
    EXPECT_FALSE(line->CursorRight(2));
    EXPECT_TRUE(line->CursorLeft(3));
    EXPECT_EQ(0, line->cursor);
    EXPECT_TRUE(line->CursorEnd());
    EXPECT_EQ(4, line->cursor);
    EXPECT_TRUE(line->CursorHome());
    line->Clear();
    // Called directly, the moves report false on an empty line, whereas the btnEnd and btnHome
    // actions are taken there.
    EXPECT_FALSE(line->CursorEnd());
    EXPECT_FALSE(line->CursorHome());
}

TEST_F(Line, BackSpaceDeletesBeforeTheCursor)
{
    set("abc", 2);
    // Cursor 2 lies between b and c, so b goes and the cursor follows to 1.
    EXPECT_TRUE(act(btnBackSpace));
    EXPECT_EQ("ac", text());
    EXPECT_EQ(1, line->cursor);
    set("abc", 0);
    EXPECT_TRUE(act(btnBackSpace));  // taken, nothing to delete
    EXPECT_EQ("abc", text());
    // The method tells whether something was deleted; the action above counts as taken either way.
    EXPECT_FALSE(line->BackSpace());
    line->Clear();
    // An empty line keeps btnBackSpace to itself under this style, unlike btnClear and btnCancel,
    // which it leaves to the modes.
    EXPECT_TRUE(act(btnBackSpace));
    EXPECT_FALSE(line->BackSpace());
}

TEST_F(Line, ClearAndCancelEmptyANonEmptyLine)
{
    for (int a : {btnClear, btnCancel}) {
        set("123", 1);
        // Taken because there is text to remove, wherever the cursor stands. The second call, on
        // the line just emptied, must return false.
        EXPECT_TRUE(act(a));
        EXPECT_EQ("", text());
        EXPECT_EQ(0, line->cursor);
        // An empty line leaves them to the modes.
        EXPECT_FALSE(act(a));
    }
    // The loop left the line empty, yet btnClear is taken now: style 0 swallows it before it could
    // be passed on.
    line->style = 0;
    EXPECT_TRUE(act(btnClear));
}

TEST_F(Line, UnitMenusRunThroughTheOwner)
{
    line->style = isLetters;
    lcdtest::unitMenuChoice = "_m";
    set("5", 1);
    // The text from the menu goes in at the cursor behind the 5, which makes "5_m".
    EXPECT_TRUE(act(btnUnitsMenu));
    EXPECT_EQ(1, lcdtest::unitMenuRuns);
    EXPECT_EQ("5_m", text());

    // An input box's own line: the unit goes into the main line.
    TInputLine box(lcd.get(), &lcdtest::host());
    box.style = isLetters;
    // Sent by hand because act() works on the main line and not on the box.
    TAction a = btnUnitsMenu;
    EXPECT_TRUE(box.ExecAction(a));
    EXPECT_EQ(btnNone, a);
    EXPECT_EQ(2, lcdtest::unitMenuRuns);
    // The box stays empty; both menu runs write to the main line, which grows from "5_m" to
    // "5_m_m".
    EXPECT_EQ(0, box.Length());
    EXPECT_EQ("5_m_m", text());

    // Without isLetters the menus do not open.
    line->style = isCommands;
    EXPECT_FALSE(act(btnUnitsMenu));
    EXPECT_EQ(2, lcdtest::unitMenuRuns);

    // Without an owner the action goes on to the other rules.
    TInputLine orphan(nullptr, nullptr);
    // isCommands is on as well, so that an action nobody takes comes back refused instead of being
    // swallowed.
    orphan.style = isLetters | isCommands;
    // The call on the box turned a into btnNone, so it has to be set again.
    a = btnUnitsMenu;
    EXPECT_FALSE(orphan.ExecAction(a));
    EXPECT_EQ(btnUnitsMenu, a);
    // Still two runs: neither the line without isLetters nor the one without an owner opened a
    // menu.
    EXPECT_EQ(2, lcdtest::unitMenuRuns);
}

TEST_F(Line, ShowsTextAndCursorOnRowZero)
{
    set("12+3", 2);
    EXPECT_EQ("12+3", shown());
    // marks() writes "." for a plain cell and "^" for an inverted one, up to the last inverted
    // cell. Cursor 2 therefore reads as two dots and a mark.
    EXPECT_EQ("..^", Screen(*lcd).marks(0));
    set("12+3", 4);
    // Called for its drawing; without it the marks would still be those of cursor 2.
    shown();
    EXPECT_EQ("....^", Screen(*lcd).marks(0));
    line->Clear();
    EXPECT_EQ("", shown());
    // An empty line still shows its cursor, in the first column.
    EXPECT_EQ("^", Screen(*lcd).marks(0));
}

TEST_F(Line, CursorBandStartsOneLineAboveTheCells)
{
    set("7", 0);
    shown();
    Screen s(*lcd);
    TRect r = line->rect;
    int ch = lcd->normalFont->charHeight, cw = lcd->normalFont->charWidth;
    // 'i' is ink and 'b' background. The cursor at 0 inverts x from 0 to cw - 1 and y from r.top -
    // 1 to r.top + ch - 2, so the last pixel line of the cell keeps its background. The pixels
    // checked next lie just outside the band.
    EXPECT_EQ('i', s.pixel(cw - 1, r.top - 1));
    EXPECT_EQ('b', s.pixel(cw, r.top - 1));
    EXPECT_EQ('b', s.pixel(0, r.top - 2));
    EXPECT_EQ('b', s.pixel(0, r.top + ch - 1));
    EXPECT_EQ("7", s.row(0));
}

TEST_F(Line, LongTextScrollsToKeepTheCursorInView)
{
    int cols = lcd->TextColumns();
    std::string digits;
    // Five characters more than fit. The digits repeat 0 to 9, so a view shifted by one shows a
    // different text.
    for (int i = 0; i < cols + 5; ++i)
        digits += char('0' + i % 10);
    int const len = int(digits.size());
    // Character 127 is the mark shown in an edge column when the text goes on beyond it.
    std::string const cut(1, char(127));
    struct Case {
        int cursor;
        // With 22 columns the text has 27 characters. The cursor at 27 needs first = 27 - 22 + 1 =
        // 6: the mark hides character 6, characters 7 to 26 fill twenty cells and the cursor takes
        // column 21. At cursor 6 that view would put it on the left mark, so first drops to 5 and
        // the cursor sits in column 1.
        int first;  // the first character shown
        std::string shown;
        int column;  // of the cursor
    } const cases[] = {
        {len, len - cols + 1, cut + digits.substr(len - cols + 2), cols - 1},      // at the end
        {len - 1, len - cols + 1, cut + digits.substr(len - cols + 2), cols - 2},  // back one
        {len - cols + 1, len - cols, cut + digits.substr(len - cols + 1), 1},      // onto the left mark
        {0, 0, digits.substr(0, cols - 1) + cut, 0},                               // home
        {cols - 1, 1, cut + digits.substr(2, cols - 2) + cut, cols - 2},           // onto the right mark
    };
    // The cases form a sequence: each drawing starts from the firstVisible the one before left, so
    // their order matters. Cursor 26, for example, keeps first at 6 because it is already in view.
    line->firstVisible = 0;
    for (auto const& c : cases) {
        line->cursor = c.cursor;
        line->text = digits.c_str();
        // Drawing is what moves firstVisible, so this check has to come before the next one.
        EXPECT_EQ(c.shown, shown()) << c.cursor;
        EXPECT_EQ(c.first, line->firstVisible) << c.cursor;
        EXPECT_EQ(std::string(size_t(c.column), '.') + "^", Screen(*lcd).marks(0)) << c.cursor;
    }
    set("12", 2);  // a short text again shows from its first character
    EXPECT_EQ("12", shown());
    EXPECT_EQ(0, line->firstVisible);
}

TEST_F(Line, SignChangeOfTheNumberAtTheCursor)
{
    // The cursor picks what changes. In "2E3" at 1 the mantissa gets the sign and gives "-2E3"; at
    // 2 or 3, behind the E, the exponent does and gives "2E-3". An operator in front of the number
    // stays, so "1+2" at 3 becomes "1+-2".
    Edit const cases[] = {
        {"12", 2, "-12", 3},
        {"-12", 3, "12", 2},
        {"12", 0, "-12", 1},
        {"1.50", 1, "-1.5", 1},
        {"-0.250", 6, "0.25", 4},
        {"0", 1, "0.", 2},
        {"-0", 2, "0.", 2},
        {"007", 3, "-7", 2},
        // a rewrite shorter by more than the sign: the cursor stays behind the number
        {"-008", 4, "8", 1},
        {"^-008", 5, "^8", 2},
        {"1+-0.50", 7, "1+0.5", 5},
        {"0.1234567891", 12, "-0.1234567891", 13},
        // digits the rewrite would lose keep their text and flip the sign
        {"0.000000000001", 14, "-0.000000000001", 15},
        {"-0.12345678912", 14, "0.12345678912", 13},
        {"12345678901234567890", 20, "-12345678901234567890", 21},
        {"2E-3", 3, "2E3", 2},
        {"2E3", 2, "2E-3", 3},
        {"1+2", 3, "1+-2", 4},
        {"SIN(45)", 5, "SIN(-45)", 6},
        // a sign typed without its number goes again
        {"5+-", 3, "5+", 2},
        {"-", 1, "", 0},
        {".", 1, "0.", 2},
        // the number right behind the cursor
        {"1+2", 1, "-1+2", 2},
        {"(1,2)", 4, "(1,-2)", 5},
        {"(-1,2)", 3, "(1,2)", 2},
        {"[1 2]", 4, "[1 -2]", 5},
        {"1.5E3", 1, "-1.5E3", 2},
        {"2E3", 1, "-2E3", 2},
        // the exponent, also one just begun
        {"2E", 2, "2E-", 3},
        {"2E-", 3, "2E", 2},
        {"2E-3", 4, "2E3", 3},
        {"2E-3", 2, "2E3", 2},
        {"2E3", 3, "2E-3", 4},
        {"2E+3", 4, "2E-3", 4},
        {"2e5", 3, "2e-5", 4},
        {"(1,2E)", 5, "(1,2E-)", 6},
        {"[1E2 3]", 3, "[1E-2 3]", 4},
    };
    // The number is also rewritten without needless zeros, so the cursor can move by more than the
    // sign: "-0.250" at 6 becomes "0.25" at 4.
    checkEdits(cases, [this]() { return line->SetSign2(); });
}

// Covers texts where no single number can be picked, such as "1.2.3", or where the cursor follows
// a name or a closing bracket. "3-4" at 3 is refused too, although "1+2" at 3 is changed.
TEST_F(Line, SignChangeWithoutANumberChangesNothing)
{
    struct Case {
        char const* text;
        int cursor;
    } const cases[] = {
        {"", 0},
        {"3-4", 3},
        {"SIN(", 4},
        {"AB", 1},
        {"1.2.3", 5},
        {"5--", 3},
        {"(1,2)", 5},
        {"XE", 2},
        {"X", 1},
        {"SIN(30)", 7},
    };
    for (auto const& c : cases) {
        set(c.text, c.cursor);
        // Refusal has to be complete: false returned, and neither text nor cursor touched.
        EXPECT_FALSE(line->SetSign2()) << c.text;
        EXPECT_EQ(c.text, text()) << c.text;
        EXPECT_EQ(c.cursor, line->cursor) << c.text;
    }
}

TEST_F(Line, ExponentStartsAtTheNumberBeforeTheCursor)
{
    // Behind a number an "E" is added; where none stands, "1E" goes in so that the exponent has a
    // mantissa, as "2+" becomes "2+1E" with the cursor at 4. Refused are a number that already has
    // an exponent, a cursor in front of or inside a number, and digits belonging to something
    // else, as in "X1" or "5_m".
    Edit const cases[] = {
        {"", 0, "1E", 2},
        {"12", 2, "12E", 3},
        {"0.5", 3, "0.5E", 4},
        {"2+", 2, "2+1E", 4},
        {"(1,2)", 4, "(1,2E)", 5},
        {"(1,)", 3, "(1,1E)", 5},
        {"[1 ]", 3, "[1 1E]", 5},
        {"SIN()", 4, "SIN(1E)", 6},
        {"''", 1, "'1E'", 3},
        {"1E", 2, nullptr, 2},
        {"1E3", 3, nullptr, 3},
        {"1E-3", 4, nullptr, 4},
        {"2E-", 3, nullptr, 3},
        {"12", 1, nullptr, 1},
        {"12", 0, nullptr, 0},
        {"X1", 2, nullptr, 2},
        {"#h1", 3, nullptr, 3},
        {"5_m", 3, nullptr, 3},
        {"SIN(30)", 7, nullptr, 7},
        {".", 1, nullptr, 1},
    };
    checkEdits(cases, [this]() { return line->StartExponent(); });
}

TEST_F(Line, SignGoesInFrontOfTheOperandBeforeTheCursor)
{
    // The sign goes in front of the whole operand, found by going back over matching brackets:
    // "2+(1+(3))" at 9 becomes "2+-(1+(3))". A second call takes it away, "X" to "-X" and back. A
    // minus with an operand before it stays an operator, so "1-X" becomes "1--X". Without an
    // operand behind the operator, the sign goes in at the cursor.
    Edit const cases[] = {
        {"", 0, "-", 1},
        {"X", 1, "-X", 2},
        {"-X", 2, "X", 1},
        {"2*X", 3, "2*-X", 4},
        {"2*-X", 4, "2*X", 3},
        {"3-", 2, "3--", 3},
        {"3--", 3, "3-", 2},
        {"1-X", 3, "1--X", 4},
        {"SIN(30)", 7, "-SIN(30)", 8},
        {"2+SIN(30)", 9, "2+-SIN(30)", 10},
        {"2+(1+(3))", 9, "2+-(1+(3))", 10},
        {"5_m", 3, "-5_m", 4},
        {"2E-3_m", 6, "-2E-3_m", 7},
        {"4!", 2, "-4!", 3},
        {"1+\"ab\"", 6, "1+-\"ab\"", 7},
        {"[1 2]", 5, "-[1 2]", 6},
        {"1)", 2, "1)-", 3},
        {"SIN(X)", 4, "SIN(-X)", 5},
    };
    // The result of SignOperand is not used. The lambda returns true because checkEdits expects a
    // bool, so no case in this table may have a null after.
    checkEdits(cases, [this]() {
        line->SignOperand();
        return true;
    });
}

TEST_F(Line, WholeTextSignChange)
{
    // The cursor still selects mantissa or exponent: "2E3" changes to "-2E3" at 0 or 1 and to
    // "2E-3" at 2. A text that is not a complete number, such as "E3", "2E" or "abc", stays as it
    // is.
    struct Case {
        char const* before;
        int cursor;
        char const* after;
    } const cases[] = {
        {"12", 1, "-12"}, {"-12", 0, "12"}, {"2E3", 0, "-2E3"}, {"2E3", 1, "-2E3"},
        {"2E3", 2, "2E-3"}, {"2E-3", 4, "2E3"}, {"E3", 0, "E3"}, {"2E", 2, "2E"}, {"abc", 1, "abc"},
    };
    for (auto const& c : cases) {
        set(c.before, c.cursor);
        line->SetSign();
        EXPECT_EQ(c.after, text()) << c.before << " at " << c.cursor;
        // Unlike SetSign2, this call leaves the cursor index alone even when the text grows in
        // front of it: "12" at 1 becomes "-12", still at 1.
        EXPECT_EQ(c.cursor, line->cursor) << c.before;
    }
}

TEST_F(Line, TypingShowsOnRowZero)
{
    line->style = 0xFFFF;  // the algebraic mode's style
    struct Step {
        int action;  // 0: sign change
        char const* shown;
        char const* marks;
    } const steps[] = {
        {btnSin, "SIN()", "....^"},
        {btn4, "SIN(4)", ".....^"},
        {btn5, "SIN(45)", "......^"},
        {btnLeft, "SIN(45)", ".....^"},
        {0, "SIN(-45)", "......^"},
        {btnBackSpace, "SIN(-5)", ".....^"},
        {btnEnd, "SIN(-5)", ".......^"},
        {btnAdd, "SIN(-5)+", "........^"},
        {btnSqrBracket, "SIN(-5)+[]", ".........^"},
        {btnQuotas, "SIN(-5)+[\"\"]", "..........^"},
        {btnHome, "SIN(-5)+[\"\"]", "^"},
        {btnClear, "", "^"},
    };
    // The steps build on one another. After btnLeft the cursor is at 5 in "SIN(45)"; the sign
    // change makes "SIN(-45)" with cursor 6, and btnBackSpace then removes the 4, leaving
    // "SIN(-5)" with cursor 5.
    for (auto const& s : steps) {
        // Zero stands for a direct call of SetSign2, so no step can use an action whose value is
        // 0.
        if (s.action)
            act(s.action);
        else
            EXPECT_TRUE(line->SetSign2());
        // shown() draws the line, and the marks checked next are read from that drawing.
        EXPECT_EQ(s.shown, shown()) << s.action;
        EXPECT_EQ(s.marks, Screen(*lcd).marks(0)) << s.action;
    }
}

TEST_F(Line, OperatorWordsGoInWithBlanksAroundThem)
{
    line->style = 0xFFFF;
    // A blank is added just where one is lacking. "12" gives "12 AND ", "12 " keeps its single
    // blank in "12 OR ", and in "12 10" at 2 the blank already there serves behind the word. At
    // the start of the line no blank goes in front.
    struct Case {
        char const* before;
        int cursor;
        int action;
        char const* after;
    } const cases[] = {
        {"12", 2, btnAnd, "12 AND "},
        {"12 ", 3, btnOr, "12 OR "},
        {"12", 2, btnXor, "12 XOR "},
        {"7", 1, btnIntDiv, "7 DIV "},
        {"7", 1, btnMod, "7 MOD "},
        {"12 10", 2, btnAnd, "12 AND 10"},
        {"", 0, btnAnd, "AND "},
        {"", 0, btnNot, "NOT()"},
    };
    for (auto const& c : cases) {
        set(c.before, c.cursor);
        EXPECT_TRUE(act(c.action)) << c.before;
        EXPECT_EQ(c.after, text()) << c.before;
    }
}

TEST_F(Line, ASelectedTextIsReplacedByTheFirstTyping)
{
    struct Case {
        // Sent in order to the selected text "4.5" with its cursor at 3. Typing or deleting first
        // replaces all of it. A cursor key drops the selection and keeps the text: btnLeft goes to
        // its start, not to position 2, so a following 1 gives "14.5".
        std::vector<int> actions;
        char const* after;
        int cursor;
    } const cases[] = {
        {{btn1}, "1", 1},
        {{btn1, btn2}, "12", 2},
        {{btnDot, btn5}, ".5", 2},
        {{btnEnd, btn1}, "4.51", 4},
        {{btnRight, btn1}, "4.51", 4},
        {{btnLeft, btn1}, "14.5", 1},
        {{btnHome, btn1}, "14.5", 1},
        {{btnBackSpace}, "", 0},
        {{btnDel, btn7}, "7", 1},
        // An action that types nothing keeps the selection.
        {{btnEnter, btn3}, "3", 1},
    };
    line->style = isDigits | isPoint;
    for (auto const& c : cases) {
        set("4.5", 3);
        // set() does not touch this flag, so it is raised for each case.
        line->selected = true;
        for (int a : c.actions) {
            TAction action{TButtonAction(a)};
            line->ExecAction(action);
        }
        EXPECT_EQ(c.after, text()) << c.actions.size() << " " << c.actions[0];
        EXPECT_EQ(c.cursor, line->cursor) << c.actions[0];
        // Holds for btnEnter as well, because the btn3 after it is what ends the selection there.
        EXPECT_FALSE(line->selected) << c.actions[0];
    }
    // Shown inverted as a whole, the cell behind it not.
    set("4.5", 3);
    line->selected = true;
    EXPECT_EQ("4.5", shown());
    // While the text is selected the cursor cell in column 3 is not inverted; it comes back once
    // the selection is off.
    EXPECT_EQ("^^^", Screen(*lcd).marks(0));
    line->selected = false;
    shown();
    EXPECT_EQ("...^", Screen(*lcd).marks(0));
}

TEST_F(Line, AUnitGoesInInTheFormThatReadsAtTheCursor)
{
    // Some literals are split after \xB0 because a hex escape takes in the hex digits that follow,
    // and C is one.
    struct Case {
        char const* before;
        int cursor;  // -1: at the end
        char const* unit;
        char const* after;
    } const cases[] = {
        {"", -1, "m", "_m"},
        {"5", -1, "m", "5_m"},
        {"12.5", -1, "m", "12.5_m"},
        {"1E3", -1, "m", "1E3_m"},
        {"CONV(1_km,)", 10, "m", "CONV(1_km,_m)"},
        {"25_\xB0"
         "C+1",
         -1, "K",
         "25_\xB0"
         "C+1_K"},
        {"25_\xB0"
         "C+",
         -1, "K",
         "25_\xB0"
         "C+_K"},
        {"5_m-", -1, "m", "5_m-_m"},
        {"2*", -1, "m", "2*_m"},
        {"5_km/", -1, "h", "5_km/h"},
        {"5_km*", -1, "h", "5_km*h"},
        {"5_m^-2/", -1, "s", "5_m^-2/s"},
        {"5_km", -1, "h", "5_km*h"},
        {"X", -1, "m", "X*_m"},
        {"X1", -1, "m", "X1*_m"},
        {"(2+3)", -1, "m", "(2+3)*_m"},
        {"1_m 2", -1, "s", "1_m 2_s"},
    };
    for (auto const& c : cases) {
        set(c.before, c.cursor < 0 ? int(std::string(c.before).size()) : c.cursor);
        // What stands before the cursor picks the form. A number takes "_m", and so does an
        // operator with no unit before it, as in "2*_m". Behind "5_km/" the unit goes on without
        // an underscore, "5_km/h", and behind a finished unit a "*" joins them, "5_km*h". A name
        // or closing bracket gives "*_m". The blank in "1_m 2" ends the first unit, so 2 takes its
        // own "_s".
        line->InsertUnit(c.unit);
        EXPECT_EQ(c.after, text()) << c.before;
    }
}

TEST(PastedLines, BlanksAroundLinesAndControlCharactersGo)
{
    struct Case {
        char const* clip;
        // Carriage returns and line feeds split the text, and lines left blank are dropped, so "
        // \r\n " yields none. A tab inside a line turns into a blank, which makes "1 \t2" read "1
        // 2" with two blanks, while 0x7F and 0x01 vanish.
        std::vector<std::string> lines;
    } const cases[] = {
        {"42", {"42"}},
        {" 42 ", {"42"}},
        {"\t42\t", {"42"}},
        {"7\n8", {"7", "8"}},
        {"7\r\n8\r\n", {"7", "8"}},
        {"\n\n 7 \n\n", {"7"}},
        {"1 \t2", {"1  2"}},
        {"1\x7F"
         "2\x01",
         {"12"}},
        {"", {}},
        {" \r\n ", {}},
    };
    for (auto const& c : cases) {
        std::vector<std::string> got;
        // Copied into std::string so that the whole list is compared, and printed on failure, in
        // one check.
        for (XString const& l : PastedLines(c.clip))
            got.push_back(l.c_str());
        EXPECT_EQ(c.lines, got) << c.clip;
    }
}
