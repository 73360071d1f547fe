// TInputBox: asks for one line of text in a small framed LCD window. The
// prompt is the caption; below it the box has an input line of its own, so
// typing leaves the LCD's main input line alone.
//
// Use: AskText, with the active screen (or the open window) as parent:
//     XString text = "5";                 // the cursor goes after it
//     if (AskText(calc, this, "PRECISION", isDigits, text) == mrOk) use(text);
// ENTER and F6 answer mrOk, CANCEL and F5 mrCancel; other actions edit the line
// as its style allows, and a key the line does not take sounds the refused-key
// tone. A unit menu opened from the line runs as this box's child.
// A box with a check (SetCheck) answers mrOk only for a text the check takes:
// for any other it shows the check's words in an error box over it and stays
// open with the text, the cursor at the fault.
#pragma once

#include <functional>

#include "lcd/TInputLine.h"
#include "lcd/uCalcWin.h"

// What is wrong with a box's text: the words (empty: nothing) and the
// cursor position at the fault (0 to the text's length).
struct TTextFault {
    XString words;
    int cursor = 0;
};
using TTextCheck = std::function<TTextFault(XString const& text)>;

class TInputBox : public TCalcWin {
public:
    TInputBox(TCalcHost* calc, TCalcObject* parent);

    void SetPrompt(XString text);
    void SetText(XString text);
    // TInputStyle bits: what the keys type.
    void SetStyle(int style);
    // The check of the text on OK; an empty one takes every text.
    void SetCheck(TTextCheck textCheck) { check = std::move(textCheck); }
    XString GetText() const;
    XString GetPrompt() const { return prompt; }
    TInputLine* Line() { return &line; }
    TInputLine const* Line() const { return &line; }

    void Refresh() override;
    void Activate() override;
    void ExecAction(TAction& action) override;

private:
    // OK on a text the check refuses: the error box, then the cursor at the fault.
    bool refused();

    XString prompt;
    TInputLine line;
    TTextCheck check;
};

// Runs an input box with OK and CANCL over `parent`: the prompt its caption,
// the style what the keys type, `text` the text it starts with and then the
// text it holds at the end, whatever the answer. Then `back`, when given, is
// the host's active screen again (see RunWindow). The answer.
int AskText(TCalcHost* calc, TCalcObject* parent, XString prompt, int style, XString& text,
            TCalcObject* back = nullptr);
// The same with a box of the caller's, a kind of input box with keys of its own.
int AskText(TInputBox& box, XString prompt, int style, XString& text, TCalcObject* back = nullptr);
