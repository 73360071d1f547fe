// The number box: the input box that types the signs of a number too.
#include "modes/TNumberBox.h"

#include "lcd/TInputLine.h"

TNumberBox::TNumberBox(TCalcHost* owner, TCalcObject* parentObject, bool selectedText, bool exponentMark)
    : TInputBox(owner, parentObject), select(selectedText), exponent(exponentMark)
{
}

void TNumberBox::Activate()
{
    // The value it opens with selected: typing replaces it.
    Line()->selected = select && Line()->Length() > 0;
    select = false;
    TInputBox::Activate();
}

void TNumberBox::ExecAction(TAction& action)
{
    if (!HasChild() && typeMark(action)) {
        action = btnNone;
        return;
    }
    TInputBox::ExecAction(action);
}

bool TNumberBox::typeMark(TButtonAction action)
{
    TInputLine* line = Line();
    switch (action) {
    case btnSub:
        line->InsertText("-");
        return true;
    case btnNeg:
        if (line->Length() == 0)
            line->InsertText("-");
        else
            line->SetSign();
        return true;
    case btnEex:
    case btnE:
        if (!exponent)
            return false;
        // The exponent of the value it holds.
        line->selected = false;
        if (line->text.Pos("E", 1) == 0 && line->text.Pos("e", 1) == 0)
            line->InsertText("E");
        return true;
    default:
        return false;
    }
}
