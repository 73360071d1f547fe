// The constants library screen.
#include "modes/uCalcConst.h"

#include "engine/atomlist.h"

namespace {

TAppFrame const constFrame = {"CalcCONST", "CONSTANTS", "SELECT", {{"", btnNone}, {"", btnNone}, {"", btnNone}, {"", btnNone}, {"CANCL", btnCancel}}, btnEnter, false};

}  // namespace

TCalcConstLib::TCalcConstLib(TCalc* owner) : TCalcAppList(owner, constFrame, 1, true)
{
}

XString TCalcConstLib::entryText(int index) const
{
    char const* desc = constants->getDesc(index);
    return XString(constants->getAtom(index)->name()) + ": " + XString(desc ? desc : "");
}

bool TCalcConstLib::onAction(TButtonAction action)
{
    moveHighlight(action);
    return true;  // every other key is ignored while the list is open
}
