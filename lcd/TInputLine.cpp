// The input line: editing by button actions, drawing on the LCD.
#include "lcd/TInputLine.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "lcd/CmdMenuItems.h"
#include "lcd/LcdGlyphs.h"
#include "lcd/TCalcHost.h"
#include "lcd/TLCD.h"

namespace {

// A closing sign typed on the keyboard steps over the same sign at the cursor.
struct TypedCloser {
    char character;
    TButtonAction action;
};
// Both the character and the action must match a row. The two quote rows carry the same action
// that inserts a pair in keyTexts, so Take has to try stepping over before inserting.
TypedCloser const typedClosers[] = {
    {')', btnRoRBrace},
    {']', btnSqRBrace},
    {'"', btnQuotas},
    {'\'', btnExpression},
    {'}', btnTypedChar},
};

// The text a key inserts where the line's style has one of the row's bits;
// a pair puts the cursor between its two characters.
struct TKeyText {
    TButtonAction action;
    int style;
    char const* text;
    bool pair;
};
// insertKey takes the first row with the action and a style bit in common with the line. When no
// row fits, the action goes on to insertKey's later cases, so a sign without its style bit may
// still be looked up as a command text.
TKeyText const keyTexts[] = {
    {btnPi, isLetters, "Pi", false},
    {btnComplexI, isLetters, "i", false},
    {btnDot, isPoint, ".", false},
    {btnSeparator, isSeparators | isMarks, ",", false},
    {btnSpace, isSeparators | isMarks, " ", false},
    {btnUnderscore, isMarks, "_", false},
    {btnHash, isMarks, "#", false},
    {btnSet, isOperators, "=", false},
    {btnAdd, isOperators, "+", false},
    {btnSub, isOperators, "-", false},
    {btnMul, isOperators, "*", false},
    {btnDiv, isOperators, "/", false},
    {btnYpowX, isOperators, "^", false},
    {btnRndBracket, isBrackets, "()", true},
    {btnSqrBracket, isBrackets, "[]", true},
    {btnKlamry, isBrackets, "{}", true},
    {btnRoRBrace, isBrackets, ")", false},
    {btnSqRBrace, isBrackets, "]", false},
    {btnQuotas, isQuotes, "\"\"", true},
    {btnExpression, isApostrophes, "''", true},
};

// Characters the calculator's texts use that no key types: typed, they insert themselves.
char const ownCharacters[] = ";:&|$}\xB0";

// The test for 0 is needed because strchr also finds the string's terminating zero.
bool isOwnCharacter(char c)
{
    return c != 0 && std::strchr(ownCharacters, c) != nullptr;
}

bool endsWithBrackets(char const* s)
{
    size_t const n = std::strlen(s);
    return n >= 2 && s[n - 2] == '(' && s[n - 1] == ')';
}

// Where char is signed, characters from 0x80 up are negative and would fail the comparison with
// 32, hence the cast.
bool isPrintable(char c)
{
    unsigned char const u = static_cast<unsigned char>(c);
    return u >= 32 && u != 127;
}

bool isTypedCloser(char typed, int action)
{
    for (TypedCloser const& row : typedClosers)
        if (row.character == typed && row.action == action)
            return true;
    return false;
}

// A letter action's capital, or the same letter as it was typed.
char letterAsTyped(int action, char typed)
{
    // Needs btnA to btnZ to be consecutive. For btnA + 2 the capital is 'C'; a typed 'c' stays
    // 'c', and any other typed value, 0 included, gives 'C'.
    char const capital = char('A' + (action - btnA));
    return typed == capital + ('a' - 'A') ? typed : capital;
}

// An operator word of the command texts ("AND", "DIV"): capitals alone,
// inserted with blanks around it; a function's text ends in its brackets.
bool isInfixWord(char const* s)
{
    if (std::strlen(s) < 2)
        return false;
    for (; *s; ++s)
        if (*s < 'A' || *s > 'Z')
            return false;
    return true;
}

}  // namespace

// Splits at CR and at LF alike. A CR LF pair calls take twice, but the second call finds an empty
// line and adds nothing, as does any line of blanks. Tabs become blanks first, so they are trimmed
// at the ends too; other control characters are dropped.
std::vector<XString> PastedLines(std::string const& text)
{
    std::vector<XString> lines;
    std::string line;
    auto take = [&]() {
        std::size_t const from = line.find_first_not_of(' ');
        if (from != std::string::npos)
            lines.emplace_back(line.substr(from, line.find_last_not_of(' ') - from + 1).c_str());
        line.clear();
    };
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            take();
            continue;
        }
        if (c == '\t')
            c = ' ';
        if (isPrintable(c))
            line += c;
    }
    // The last line may have no line end after it.
    take();
    return lines;
}

// One blank joins the lines, and empty lines leave no trace: "a", an empty line and "b" become "a
// b".
XString PastedWords(std::string const& text)
{
    XString joined;
    for (XString const& line : PastedLines(text))
        joined = joined.Length() > 0 ? joined + " " + line : line;
    return joined;
}

TInputLine::TInputLine(TLCDDisplay* display, TCalcHost* host) : owner(host), lcd(display), text("")
{
}

void TInputLine::Clear()
{
    text = "";
    cursor = 0;
    firstVisible = 0;
    selected = false;
}

// The cursor counts the characters to its left, while the string's positions start at 1:
// text[cursor] is the character left of the cursor and text[cursor + 1] the one right of it. With
// "abc" and cursor 2 the text goes between "ab" and "c". Selected text is replaced, since Clear
// empties the line first.
void TInputLine::InsertText(XString s)
{
    if (selected)
        Clear();
    text = text.SubString(1, cursor) + s + text.SubString(cursor + 1, text.Length());
    cursor += s.Length();
}

// With "abc" and cursor 2 this keeps "a" and "c" and leaves the cursor at 1.
bool TInputLine::BackSpace()
{
    if (text.Length() == 0 || cursor <= 0)
        return false;
    text = text.SubString(1, cursor - 1) + text.SubString(cursor + 1, text.Length());
    --cursor;
    return true;
}

// Removes the character right of the cursor, which itself stays.
bool TInputLine::DeleteChar()
{
    if (cursor >= text.Length())
        return false;
    text = text.SubString(1, cursor) + text.SubString(cursor + 2, text.Length());
    return true;
}

bool TInputLine::Paste()
{
    std::string clip;
    if (!owner || !owner->ClipboardText(clip))
        return false;
    InsertPasted(PastedWords(clip));
    return true;
}

// Selected text counts as free room because InsertText will remove it. What exceeds the room is
// cut off, not refused.
void TInputLine::InsertPasted(XString const& s)
{
    int const room = maxLength - (selected ? 0 : text.Length());
    if (room > 0)
        InsertText(s.SubString(1, room));
}

bool TInputLine::CursorEnd()
{
    if (text.Length() == 0)
        return false;
    cursor = text.Length();
    return true;
}

// The text's length is a valid position, behind the last character. A position out of range leaves
// the cursor alone.
bool TInputLine::SetCursorPos(int pos)
{
    if (pos < 0 || pos > text.Length())
        return false;
    cursor = pos;
    return true;
}

// A move that would pass the start is refused whole, not shortened: from cursor 2, n = 3 stays at
// 2.
bool TInputLine::CursorLeft(int n)
{
    if (cursor - n < 0)
        return false;
    cursor -= n;
    return true;
}

bool TInputLine::CursorRight(int n)
{
    if (cursor + n > text.Length())
        return false;
    cursor += n;
    return true;
}

bool TInputLine::CursorHome()
{
    if (text.Length() == 0)
        return false;
    cursor = 0;
    return true;
}

bool TInputLine::ExecAction(TAction& action)
{
    // What no step used a line with command texts leaves; one without swallows it.
    if (!Take(action) && (style & (isOperators | isCommands)))
        return false;
    action = btnNone;
    return true;
}

// The first step that uses the action ends the chain, so the order decides. Stepping over a closer
// precedes typing in a string, or a closing quote could never end the string from the keyboard.
// Typing in a string precedes insertKey, so a sign or letter there stays as typed instead of
// becoming a key's text.
bool TInputLine::Take(TAction& action)
{
    bool const used = (selected && selectionKey(action)) || stepOverCloser(action) || typeInString(action) ||
                      editKey(action) || insertKey(action);
    if (used)
        action = btnNone;
    return used;
}

// Other actions return false with the selection still on; an insertion that follows then replaces
// the selected text.
bool TInputLine::selectionKey(int action)
{
    // A cursor key ends the selection at its side; a deletion takes it.
    switch (action) {
    case btnLeft:
    case btnHome:
        selected = false;
        cursor = 0;
        return true;
    case btnRight:
    case btnEnd:
        selected = false;
        cursor = text.Length();
        return true;
    case btnBackSpace:
    case btnDel: Clear(); return true;
    default: return false;
    }
}

// After "(" has inserted "()" with the cursor at 1, a typed ")" moves it to 2 instead of making
// "())". The length test comes first, so the index stays within the text.
bool TInputLine::stepOverCloser(TAction const& action)
{
    if (!isTypedCloser(action.typed, action) || cursor >= text.Length() || text[cursor + 1] != action.typed)
        return false;
    ++cursor;
    return true;
}

bool TInputLine::typeInString(TAction const& action)
{
    // Inside a string every printable character types itself.
    if (!(style & isQuotes) || !isPrintable(action.typed) || !insideString())
        return false;
    InsertText(XString(action.typed));
    return true;
}

// Keys that find nothing to do, such as a cursor key at the line's edge, still count as used.
bool TInputLine::editKey(int action)
{
    switch (action) {
    case btnLeft:
        if (cursor > 0)
            --cursor;
        return true;
    case btnRight:
        if (cursor < text.Length())
            ++cursor;
        return true;
    case btnHome: CursorHome(); return true;
    case btnEnd: CursorEnd(); return true;
    case btnBackSpace: BackSpace(); return true;
    case btnDel: DeleteChar(); return true;
    case btnPaste: Paste(); return true;
    case btnClear:
    case btnCancel:
        // On an empty line these two keys are not used, so the caller can give them a meaning of
        // its own; otherwise they empty the line.
        if (text.Length() == 0)
            return false;
        Clear();
        return true;
    default: return false;
    }
}

// Needs btn0 to btn9 to be consecutive. Command texts come last, so a digit, sign or letter that
// the style allows never reaches them.
bool TInputLine::insertKey(TAction const& action)
{
    int const a = action;
    if ((style & isDigits) && a >= btn0 && a <= btn9) {
        InsertText(XString(char('0' + (a - btn0))));
        return true;
    }
    for (TKeyText const& row : keyTexts)
        if (row.action == a && (style & row.style)) {
            // InsertText leaves the cursor behind the text, so a pair steps back one: "()"
            // inserted at 3 gives 5, then 4.
            InsertText(row.text);
            if (row.pair)
                --cursor;
            return true;
        }
    if ((style & isLetters) && a >= btnA && a <= btnZ) {
        InsertText(XString(letterAsTyped(a, action.typed)));
        return true;
    }
    if ((style & isLetters) && a == btnUnitsMenu && owner) {
        // The unit menus insert the chosen unit into the LCD's main line.
        owner->UOMCategory();
        return true;
    }
    // Returns here in either case, so a typed character is not looked up as a command.
    if (a == btnTypedChar)
        return (style & isOperators) && insertTyped(action.typed);
    if (style & (isOperators | isCommands))
        return insertCommand(action);
    return false;
}

// The calculator's own characters pass without further style bits; other printable ones need
// isAnyTyped.
bool TInputLine::insertTyped(char typed)
{
    if (!isOwnCharacter(typed) && !((style & isAnyTyped) && isPrintable(typed)))
        return false;
    InsertText(XString(typed));
    return true;
}

bool TInputLine::insertCommand(TAction const& action)
{
    char const* command = CmdMenuText(action);
    if (!command)
        return false;
    if (isInfixWord(command)) {
        // Blanks around an operator word, none doubled.
        bool const blankBefore = cursor == 0 || text[cursor] == ' ';
        // The start of the line counts as a blank, its end does not. "AND" between the letters of
        // "AB" gives "A AND B" with the cursor at 6; at the end of "A" it gives "A AND ", ready
        // for the next operand.
        bool const blankAfter = cursor < text.Length() && text[cursor + 1] == ' ';
        InsertText(XString(blankBefore ? "" : " ") + command + (blankAfter ? "" : " "));
        return true;
    }
    // A function's text puts the cursor between its brackets.
    InsertText(command);
    if (endsWithBrackets(command))
        --cursor;
    return true;
}

// An odd number of quotes left of the cursor means a string is open. In "ab" with its quotes,
// cursor 3 has passed one quote and is inside; cursor 4 has passed both and is outside.
bool TInputLine::insideString() const
{
    int quotes = 0;
    for (int i = 1; i <= cursor && i <= text.Length(); ++i)
        if (text[i] == '"')
            ++quotes;
    return quotes % 2 == 1;
}

void TInputLine::Draw()
{
    if (!lcd || !lcd->normalFont->loaded)
        return;
    int cw = lcd->normalFont->charWidth, ch = lcd->normalFont->charHeight;
    if (cw <= 0)
        return;
    // At least one column, even when the rectangle is narrower than a character.
    int columns = std::max(int(rect.right - rect.left) / cw, 1);
    scrollToCursor(columns);
    // firstVisible counts the characters hidden at the left, hence the + 1. The cut marks
    // overwrite characters of this copy, so the text itself stays whole.
    std::string shown = text.SubString(firstVisible + 1, columns).chars();
    if (columns >= minMarkedColumns) {
        if (firstVisible > 0 && !shown.empty())
            shown.front() = char(glyphCut);
        if (text.Length() - firstVisible > columns)
            shown.back() = char(glyphCut);
    }
    lcd->drawText(rect.left, rect.top, XString(shown.c_str()), nullptr);
    // The cursor is an inverted cell. Behind the last character it is the blank cell after the
    // text.
    TRect block;
    block.left = rect.left + (cursor - firstVisible) * cw;
    block.right = block.left + cw - 1;
    if (selected && text.Length() > 0) {
        // The selected text inverted, as far as it shows.
        block.left = rect.left;
        // With 12 characters, 3 hidden and 10 columns, min(9, 10) = 9 cells are inverted and the
        // empty last one is not.
        block.right = rect.left + std::min(text.Length() - firstVisible, columns) * cw - 1;
    }
    // The block sits one pixel higher than the text's cell but keeps its height of ch rows.
    block.top = rect.top - 1;
    block.bottom = rect.top + ch - 2;
    lcd->invertRect(block);
}

// First limits firstVisible to len + 1 - columns, which leaves one cell for a cursor behind the
// text: 12 characters in 10 columns allow at most 3. Then it moves the window just far enough to
// show the cursor.
void TInputLine::scrollToCursor(int columns)
{
    int const len = text.Length();
    // No room left empty at the right while the text is cut at the left.
    firstVisible = std::max(std::min(firstVisible, len + 1 - columns), 0);
    // Draw puts no marks on a line this narrow, so the cursor may use every column.
    if (columns < minMarkedColumns) {
        if (cursor < firstVisible)
            firstVisible = cursor;
        else if (cursor - firstVisible >= columns)
            firstVisible = cursor - columns + 1;
        return;
    }
    // The cursor's cell stays clear of the marks at cut edges.
    bool cutLeft = firstVisible > 0, cutRight = len - firstVisible > columns;
    // With 20 characters, 10 columns and nothing hidden, cursor 9 would fall on the right mark;
    // firstVisible becomes 9 - 10 + 2 = 1 and the cursor shows in column 8, beside the mark. From
    // cursor 19 on no mark is needed at the right, so the last column is used: cursor 20 gives 20
    // - 10 + 1 = 11 and column 9.
    int column = cursor - firstVisible;
    if (column < (cutLeft ? 1 : 0))
        firstVisible = std::max(cursor - 1, 0);
    else if (column > columns - 1 - (cutRight ? 1 : 0))
        firstVisible = cursor >= len - 1 ? cursor - columns + 1 : cursor - columns + 2;
}
