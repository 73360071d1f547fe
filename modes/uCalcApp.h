// The frame the four application screens share: the title row, the select
// key's label and its push, the keys they all handle, the number box, and
// texts formatted into buffers of measured size.
#pragma once

#include "core/astring.h"
#include "lcd/ButtonActions.h"
#include "lcd/TInputBox.h"
#include "lcd/uCalcObj.h"

class atom;
class atomstack;
class atominter;
class TLCDDisplay;

// The parent names of a screen opened from the RPN and the algebraic mode.
extern char const* const rpnParentName;  // "CALCRPN"
extern char const* const algParentName;  // "CALCALG"

// printf into a text as long as the result needs.
XString FormatText(char const* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// A number for the saved state: the fixed-point text of DoubleToStr(x, -1)
// when it reads back as x, else the shortest exponent form that does.
XString StateDoubleText(double x);

// x rounded to `digits` significant digits, trailing zeros dropped: plain
// ("0.0000115741", all the digits before the point of a large number) or
// in exponent form ("1.15741E-5").
XString SignificantText(double x, int digits, bool exponentForm);

// The fewest significant digits of x that read back (the sign of -0 too),
// in exponent form for aifExp and for sizes from 1E15 up or below 1E-5;
// fewer digits when that is longer than `room` characters or has more than
// maxDigits (a row shows no more than 15).
XString NumberText(double x, unsigned char format, int room = 1 << 30, int maxDigits = 17);

// A value's text that reads back: a real, a complex number "(re,im)" or a
// measured value with its numbers as NumberText gives them (the unit after
// "_" counted in `room`), any other value as the saved state writes it.
XString ValueText(atom const& value, int room = 1 << 30, int maxDigits = 17);

// The text the select key inserts into the algebraic mode's line: the
// value's text, a negative one in brackets so it stays one operand, an
// expression's text in brackets.
XString InsertedText(atom const& value);

// The number a typed text gives through the value reader; false for a text
// that is no real number. An empty text is 0.
bool TypedNumber(XString const& text, double& x);

// What keeps a number box's text from being a number TypedNumber takes (a
// finite one), in words: "1.2.3 is not a number: a second decimal point at
// position 4", "1E400 is out of range: ..."; the cursor before the character
// at fault, or at the end where something is missing. No words for a number.
TTextFault NumberFault(XString const& text);

// Fills the top text row with the title filler and centres the title on it.
void DrawAppTitle(TLCDDisplay* lcd, char const* title);

// The select key's label for a parent name: arrow + "STCK" from the RPN mode,
// arrow + "EXPR" from the algebraic mode, otherwise the current label.
XString SelectCaption(XString parentName, XString current);

// A function key of an application: label and action.
struct TAppKey {
    char const* label;
    TButtonAction action;
};

// What sets one application's frame apart from the others'.
struct TAppFrame {
    char const* name;      // the object's name
    char const* title;     // centred on the title row
    char const* caption;   // the select key's label until the first opening
    TAppKey keys[5];       // F1 to F5
    TButtonAction select;  // the select key's (F6) action
};

// An application screen: opened modally over the RPN or algebraic mode, it
// closes with CANCEL, and its select key (F6) pushes the chosen value onto
// the stack when it was opened from the RPN mode, or inserts its text at the
// input line's cursor when it was opened from the algebraic mode.
class TCalcApp : public TCalcObject {
public:
    TCalcApp(TCalcHost* calc, TAppFrame const& frame);

    // Open, the select key's label from the parent name, keys F1 to F6, the
    // host's function menus shut.
    void Activate() override;
    // The title row, the screen's own rows, the open child window on top.
    void Refresh() override;
    // The open child first; then F1 to F6 become their key's action, OK and
    // the select key's action select, CANCEL closes, the rest is the screen's.
    void ExecAction(TAction& action) override;
    void assignStack(atomstack* s) { stack = s; }
    void assignInter(atominter* i) { inter = i; }

    atomstack* stack = nullptr;
    atominter* inter = nullptr;  // stored; no application uses it
    XString selectCaption;

protected:
    // The rows below the title.
    virtual void drawRows() = 0;
    // The screen's own actions; false leaves the action unconsumed.
    virtual bool onAction(TButtonAction action) = 0;
    // The value the select key pushes; false when there is none.
    virtual bool chosen(atom& value) const = 0;
    // Why the select key has no value to take, in words: the screen then
    // says so and stays. Empty (the default) when it has one, or closes without.
    virtual XString selectRefusal() const { return XString(); }
    // The number box (digits, point, minus, +/- and the exponent mark; OK and
    // CANCEL) with the prompt and the starting text; true with the number
    // when accepted. OK on a text that is no number, or one out of range,
    // says what is wrong with it (NumberFault) and the box stays open with
    // its text. A selected starting text is replaced by the first text typed.
    bool askNumber(XString prompt, XString text, double& number, bool selected = false);

private:
    // From the RPN mode the number still typed in the input line goes onto
    // the stack, then the chosen value (not when the typed text does not
    // push: it stays in the line); from the algebraic mode the chosen value's
    // text goes into the line at its cursor; then the screen closes. When
    // the screen refuses (selectRefusal) its words show and it stays.
    void select();
    bool openedFromRPN() const;
    // From the algebraic mode: the chosen value's text into the line.
    void insertChosen();
    bool openedFromAlgebraic() const;

    TAppFrame const& frame;
};
