// The one-line text editor of the LCD. Button actions edit it; its style bits
// decide which actions insert which text.
//
//   TInputLine.cpp           editing by actions, pasting, drawing
//   TInputLine_operand.cpp   the operand at the cursor: signs, exponents, units
#pragma once

#include <string>
#include <vector>

#include "core/astring.h"
#include "lcd/ButtonActions.h"
#include "lcd/TRect.h"

class TCalcHost;
class TLCDDisplay;

enum TInputStyle {
    isDigits = 0x001,       // 0 to 9
    isPoint = 0x002,        // .
    isSeparators = 0x004,   // , and blank
    isMarks = 0x008,        // , blank _ #
    isBrackets = 0x010,     // () [] {}
    isQuotes = 0x020,       // ""
    isApostrophes = 0x040,  // ''
    isOperators = 0x080,    // + - * / ^ =, typed signs, and the command texts
    isCommands = 0x100,     // the command texts
    isLetters = 0x200,      // A to Z, Pi, i, the unit menus
    isAnyTyped = 0x400,     // every printable character typed on the keyboard
};

// The lines of a clipboard text as a paste takes them: tabs become blanks,
// other control characters go, each line trimmed of blanks, empty lines left out.
std::vector<XString> PastedLines(std::string const& text);
// Those lines joined by blanks, as the words of one line.
XString PastedWords(std::string const& text);

// The characters [start, end) of a line's text.
struct TTextSpan {
    int start = 0;
    int end = 0;
    bool Empty() const { return start >= end; }
};

class TInputLine {
public:
    // The host answers the unit menus and the clipboard; without one the line
    // has neither.
    explicit TInputLine(TLCDDisplay* display, TCalcHost* host = nullptr);

    void SetRect(TRect r) { rect = r; }
    // Edits by one action and the character typed for it. A consumed action
    // becomes btnNone, which is what the callers read; an action left to
    // others stays as it was. The result says the same (true: consumed).
    bool ExecAction(TAction& action);
    // The editing steps alone: true (the action btnNone) when one of them used
    // the action; false leaves it as it was, whatever the style.
    bool Take(TAction& action);
    // Draws the columns of the rectangle's width, scrolled so the cursor
    // shows, with the cut mark (glyphCut) at an edge where the text is cut.
    void Draw();
    void Clear();
    int Length() const { return text.Length(); }
    void InsertText(XString s);
    bool BackSpace();
    // Deletes the character at the cursor; false at the end of the text.
    bool DeleteChar();
    // Inserts the clipboard's text at the cursor: its lines (PastedLines)
    // joined by blanks, cut so the text stays within maxLength; false when
    // the clipboard holds no text.
    bool Paste();
    // Inserts a text as a paste does: cut so the line stays within maxLength.
    void InsertPasted(XString const& s);
    // Inserts a unit symbol in the form that reads where the cursor is: bare
    // behind the "/" or "*" of a unit being typed ("5_km/" gives "5_km/h"),
    // joined by "*" right behind one ("5_km*h"), "*_unit" behind a name or a
    // bracket, otherwise "_unit" (behind a number, an operator, a comma).
    void InsertUnit(XString const& unit);
    bool CursorEnd();
    bool SetCursorPos(int pos);
    // Moves the cursor n places left or right, false past an end; the program calls neither.
    bool CursorLeft(int n);
    bool CursorRight(int n);
    bool CursorHome();
    // Negates the number at the cursor or right behind it and writes it again
    // (its typed text keeps its digits and flips its sign when the rewrite
    // would lose some); flips the sign of an exponent at the cursor, also one
    // just begun ("2E" gives "2E-"); a lone "-" goes. False when there is none.
    bool SetSign2();
    // EEX: "E" behind the digits of a number without an exponent, "1E" where a
    // number may begin; false (nothing changes) anywhere else.
    bool StartExponent();
    // The operand that ends at the cursor or holds it, as +/-, x^2, 1/x and
    // CONV take it: a number with its exponent, a name, a measure with its
    // unit, a bracketed group with the name of its function or a quoted text,
    // with a postfix ! or %. Empty, at the cursor, where there is none.
    TTextSpan OperandAt() const;
    // The span's characters replaced; the cursor behind the new ones.
    void ReplaceSpan(TTextSpan span, XString const& with);
    // Puts a "-" in front of the operand that ends at the cursor (OperandAt),
    // or at the cursor where there is none; takes away such a sign that is
    // already there.
    void SignOperand();
    // Changes the sign of the whole text (of its mantissa or exponent around an "E").
    void SetSign();

    // The longest text a paste makes: the longest line the program reads.
    static constexpr int maxLength = 65536;

    int style = 0;
    TCalcHost* owner;  // the LCD's main line gets it from the host that holds the LCD
    TRect rect = {0, 0, 0, 0};
    TLCDDisplay* lcd;
    XString text;
    int cursor = 0;        // characters before the insertion point
    int firstVisible = 0;  // first character shown; Draw scrolls it to the cursor
    // The whole text is selected, as in an edit box that opens with a value:
    // the first text typed replaces it, a cursor key ends the selection.
    bool selected = false;

    // True when an odd number of double quotes stands before the cursor.
    bool insideString() const;

private:
    // The steps of ExecAction, in order; each is true when it used the action.
    // A key on the selected text: a cursor key or a deletion.
    bool selectionKey(int action);
    // A closing sign typed in front of the same sign steps over it.
    bool stepOverCloser(TAction const& action);
    bool typeInString(TAction const& action);
    // The cursor keys, the deletions, PASTE, and CLEAR or CANCEL on a text.
    bool editKey(int action);
    // The text of a key the style takes: a digit, a letter, a sign or a
    // pair (keyTexts), a character typed on the keyboard, a command text;
    // the unit menus.
    bool insertKey(TAction const& action);
    bool insertTyped(char typed);
    bool insertCommand(TAction const& action);
    // The sign change of an exponent whose digits end at the cursor.
    bool flipExponentSign();
    // A narrower line shows no marks at its cut edges.
    static int const minMarkedColumns = 3;
    // Moves firstVisible so the cursor's cell is among the columns shown.
    void scrollToCursor(int columns);
};
