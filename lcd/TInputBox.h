// TInputBox: asks for one line of text in a small framed LCD window. The
// prompt is the caption; below it the box has an input line of its own, so
// typing leaves the LCD's main input line alone.
//
// Use: create on the heap with the active screen (or the open window) as
// parent, configure in any order, run, read the text on mrOk, delete:
//     TInputBox* box = new TInputBox(calc, this);
//     box->SetPrompt("PRECISION");
//     box->SetStyle(isDigits);
//     box->SetText("5");                  // the cursor goes after it
//     box->SetButtons(wbOkCancel);
//     if (box->ShowModal() == mrOk) value = box->GetText();
//     delete box;
// ENTER and F6 answer mrOk, CANCEL and F5 mrCancel; other actions edit the line
// as its style allows. A unit menu opened from the line runs as this box's child.
#pragma once

#include "lcd/TInputLine.h"
#include "lcd/uCalcWin.h"

class TInputBox : public TCalcWin {
public:
    TInputBox(TCalcHost* calc, TCalcObject* parent);
    ~TInputBox() override;

    void SetPrompt(XString text);
    void SetText(XString text);
    // TInputStyle bits: what the keys type.
    void SetStyle(int style);
    XString GetText() const;
    XString GetPrompt() const { return prompt; }
    TInputLine* Line() const { return line; }

    void Refresh() override;
    void Activate() override;
    void ExecAction(TButtonAction& action) override;

private:
    XString prompt;
    TInputLine* line;
};
