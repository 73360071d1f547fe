// TCalcMsgBox: a framed LCD window holding a word-wrapped message, and the
// three functions that show one over the active screen and wait for the answer.
//
// Use: call a function; it runs a box with calc->ActiveObject() as parent
// modally and returns when it is answered:
//     ErrMsg(calc, "Too few arguments", errorBoxCaption);      // beeps, OK
//     if (ConfirmMsg(calc, "Drop everything?", confirmBoxCaption) == mrYes) ...
//     CalcMsg(calc, "Done", "Info");                           // caption "*** INFO ***"
// ConfirmMsg answers mrYes (F1), mrNo (F2), mrCancel (F5 or CANCEL), mrOk
// (ENTER), or mrNone when the program ends during the question. Captions are
// shown upper-cased; line feeds in the message are forced breaks.
// A message longer than the text area shows as many lines as fit with a scroll
// bar beside them; UP and DOWN scroll it a line at a time. Any other key than
// the answers sounds the refused-key tone and goes no further.
// A box can also be built directly (SetCaption, SetButtons, RunWindow) when a
// caller needs other keys.
#pragma once

#include "core/astrings.h"
#include "lcd/uCalcWin.h"

// The captions of the screens' error boxes and questions.
extern char const* const errorBoxCaption;    // "*** ERROR ***"
extern char const* const confirmBoxCaption;  // "*** CONFIRMATION ***"

class TCalcMsgBox : public TCalcWin {
public:
    TCalcMsgBox(TCalcHost* calc, TCalcObject* parent, XString message);

    // Wraps the message into lines no wider than the box, then sizes and centres the box.
    void SetMsgLines();
    void Refresh() override;
    // UP and DOWN scroll a message taller than the box; the rest as every framed
    // window (a key that is no answer refused with its tone).
    void ExecAction(TAction& action) override;

    XString MessageText() const { return message; }
    // Every line of the message, shown or not.
    TStrings const& Lines() const { return lines; }
    // The first line shown and how many are shown.
    int FirstShown() const { return first; }
    int RowsShown() const { return rows; }

private:
    bool scrolls() const { return rows < lines.Count(); }

    XString message;
    TStrings lines;
    int first = 0, rows = 0;
    TCalcScrollBar bar;
};

// Error box: caption upper-cased, inverted; OK key; sounds errorBoxTone first.
void ErrMsg(TCalcHost* calc, XString message, XString caption);
// The error box under errorBoxCaption.
void ShowError(TCalcHost* calc, XString message);
// The same over the window `over` (a box that stays open under it) rather
// than over the active screen.
void ShowErrorOver(TCalcHost* calc, TCalcObject* over, XString message);
// Question with YES, NO and CANCL; returns the answer (a TModalResult).
int ConfirmMsg(TCalcHost* calc, XString message, XString caption);
// Information box: caption "*** " + caption upper-cased + " ***"; OK key. Not called by the program.
void CalcMsg(TCalcHost* calc, XString message, XString caption);
