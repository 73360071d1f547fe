// The RPN screen's stack selection and its store command.
#include "modes/uCalcRPN.h"

#include "engine/atomlist.h"
#include "engine/calcstate.h"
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
    if (levelKey(action) || SharedSelectKey(action, *this, selection, lcd)) {
        action = btnNone;
        RedrawScreen(*this);
    }
}

// STO stores the level and, when it did, ends the select mode; SWAP (with
// the level above) and TOP end it where they can act.
bool TCalcRPN::levelKey(TButtonAction action)
{
    int const n = selectCount();
    int const selected = selection.index();
    switch (action) {
    case btnSto:
        if (StoreResult(selected))
            SetMode(rpnNormal);
        return true;
    case btnSwap:
        if (selected < n - 1) {
            stack->swap(selected, selected + 1);
            SetMode(rpnNormal);
        }
        return true;
    case btn2Top:
        if (selected > 0 && selected < n) {
            stack->totop(selected);
            SetMode(rpnNormal);
        }
        return true;
    default: return false;
    }
}

int TCalcRPN::selectCount() const
{
    return stack ? stack->count() : 0;
}

int TCalcRPN::selectRows() const
{
    return ListRows(lcd);
}

void TCalcRPN::dropSelected()
{
    if (selection.index() < selectCount())
        stack->drop(selection.index());
}

void TCalcRPN::endSelect()
{
    SetMode(rpnNormal);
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
