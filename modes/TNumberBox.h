// TNumberBox: the input box of a number. Besides digits and the point it
// types the minus (the minus key, and +/- on the whole text) and, when asked,
// the exponent mark, so that it shows every number as it was typed; the
// opener's check (TInputBox::SetCheck) then says what is wrong with one.
//
// Use: as an input box, run by AskText:
//     TNumberBox box(calc, this, true);       // the offered text selected
//     box.SetCheck(NumberFault);
//     if (AskText(box, "Input Value", isDigits | isPoint, text, this) == mrOk) ...
#pragma once

#include "lcd/TInputBox.h"

class TNumberBox : public TInputBox {
public:
    // `selected`: the text it opens with is selected, so the first key typed
    // replaces it; `exponent`: EEX and E type the exponent mark.
    TNumberBox(TCalcHost* calc, TCalcObject* parent, bool selected, bool exponent = true);

    void Activate() override;
    void ExecAction(TAction& action) override;

private:
    // The minus, the sign key and the exponent mark; false for any other key.
    bool typeMark(TButtonAction action);

    bool select;
    bool exponent;
};
