// The RPN screen's stack selection and its store command.
#include "modes/uCalcRPN.h"

#include "engine/atomlist.h"
#include "engine/calcstate.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcMsgBox.h"
#include "modes/uCalcModeKeys.h"

namespace {

char const* const noVariablesText = "(STO): No assigned variables!";
char const* const emptyStackText = "(STO): Empty stack!";

}  // namespace

void TCalcRPN::ExecActionMode1(TAction& action)
{
    if (action >= btnF1 && action <= btnF6)
        action = GetFunc(action);
    int const n = stack ? stack->count() : 0;
    int const selected = selection.index();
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
    case btnDown:
        consumed = selection.move(action, n, levelRows());
        break;
    case btnEcho:
        if (lcd && selected < n) {
            lcd->inputLine->Clear();
            lcd->inputLine->InsertText(selectedText());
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

// The value in full.
XString TCalcRPN::selectedText() const
{
    return atomShortestText(stack->peek(selection.index()));
}

bool TCalcRPN::CopySelected(XString& text)
{
    if (screenMode != rpnSelect || !stack || selection.index() >= stack->count())
        return false;
    text = selectedText();
    SetMode(rpnNormal);
    return true;
}

bool TCalcRPN::CopyShown(XString& text) const
{
    if (!stack || stack->isempty())
        return false;
    text = atomShortestText(stack->peek(0));
    return true;
}

bool TCalcRPN::StoreResult(int level)
{
    atomlist* variables = stack ? stack->getvariables() : nullptr;
    if (!variables) {
        ShowError(calc, noVariablesText);
        return false;
    }
    if (stack->isempty()) {
        ShowError(calc, emptyStackText);
        return false;
    }
    // The value is checked where it stands; a refused store leaves the stack alone.
    atom const value = stack->peek(level < 0 ? 0 : level);
    TStoreOutcome const outcome = StoreInVariable(*this, *variables, value);
    if (outcome == storeCancelled)
        return false;
    if (outcome == storeDone && level < 0)
        stack->drop(0);
    return true;
}
