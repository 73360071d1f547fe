// The RPN screen's stack selection and its store command.
#include "modes/uCalcRPN.h"

#include "app/TCalc.h"
#include "engine/atomlist.h"
#include "engine/calcstate.h"
#include "lcd/TInputBox.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcMsgBox.h"
#include "modes/uCalcModeKeys.h"

namespace {

char const* const errorCaption = "*** ERROR ***";
char const* const storePrompt = "Store to variable";
char const* const noVariablesText = "(STO): No assigned variables!";
char const* const emptyStackText = "(STO): Empty stack!";
char const* const noNameText = "(STO): No variable name!";
char const* const numbersOnlyText = "(STO): X holds numbers only!";
// The variable that holds numbers only.
char const* const numberVariable = "X";

}  // namespace

void TCalcRPN::ExecActionMode1(TButtonAction& action)
{
    if (action >= btnF1 && action <= btnF6)
        action = GetFunc(action);
    int const n = stack ? stack->count() : 0;
    bool consumed = true;
    switch (action) {
    case btnSto:
        if (StoreResult(selected))
            SetMode(rpnNormal);
        break;
    case btnCancel:
        SetMode(rpnNormal);
        break;
    case btnUp:
        consumed = selected < n - 1;
        if (consumed)
            ++selected;
        break;
    case btnDown:
        consumed = selected > 0;
        if (consumed)
            --selected;
        break;
    case btnEcho:
        if (lcd && selected < n) {
            lcd->inputLine->Clear();
            // The value in full, as COPY gives it.
            lcd->inputLine->InsertText(atomStateText(stack->peek(selected)));
        }
        SetMode(rpnNormal);
        break;
    case btnDrop:
        if (selected < n)
            stack->drop(selected);
        SetMode(rpnNormal);
        break;
    case btnSwap:
        if (selected < n - 1) {
            stack->swap(selected, selected + 1);
            SetMode(rpnNormal);
        }
        break;
    case btn2Top:
        if (selected > 0 && selected < n) {
            stack->totop(selected);
            SetMode(rpnNormal);
        }
        break;
    default:
        consumed = false;
        break;
    }
    if (consumed) {
        action = btnNone;
        RedrawScreen(*this);
    }
}

bool TCalcRPN::StoreResult(int level)
{
    atomlist* variables = stack ? stack->getvariables() : nullptr;
    if (!variables) {
        showError(noVariablesText);
        return false;
    }
    if (stack->isempty()) {
        showError(emptyStackText);
        return false;
    }
    TInputBox* box = new TInputBox(calc, this);
    box->SetPrompt(storePrompt);
    box->SetStyle(isLetters);
    box->SetButtons(wbOkCancel);
    int answer = box->ShowModal();
    XString name = box->GetText();
    delete box;
    if (calc)
        calc->setActiveObject(this);
    if (answer != mrOk)
        return false;

    // The value is checked where it stands; a refused store leaves the stack alone.
    int const at = level < 0 ? 0 : level;
    atom const& value = stack->peek(at);
    if (name.Length() == 0) {
        showError(noNameText);
        return true;
    }
    if (name.UpperCase() == numberVariable && !value.isdouble() && !value.isint()) {
        showError(numbersOnlyText);
        return true;
    }
    atom* stored = new atom(value, name.c_str());
    if (level < 0)
        stack->drop(0);
    int index = variables->findAtom(name.c_str(), true);
    if (index < 0)
        variables->addatom(stored, name.c_str(), nullptr);
    else
        variables->replaceatom(index, stored, name.c_str(), nullptr);
    return true;
}
