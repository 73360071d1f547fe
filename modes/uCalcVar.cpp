// The user variables list screen: layout, keys and the selected variable pushed.
#include "modes/uCalcVar.h"

#include "engine/atomlist.h"
#include "lcd/LcdGlyphs.h"
#include "lcd/TLCD.h"

namespace {

int const nameChars = 5;  // of a name on its row
int const valuePrecision = 12;

TAppFrame const varFrame = {"CalcVAR", "[VARIABLES]", "SELECT", {{"ADD", btnAdd}, {"", btnNone}, {"EDIT", btnEdit}, {"DEL", btnDel}, {"CANCL", btnCancel}}, btnEnter};

}  // namespace

TCalcVarList::TCalcVarList(TCalcHost* owner) : TCalcAppList(owner, varFrame, 1, true)
{
}

XString TCalcVarList::entryText(int index) const
{
    atom const* v = variables->getAtom(index);
    XString name = v->name();
    // A longer name keeps the characters before the cut mark.
    if (name.Length() > nameChars)
        name = name.SubString(1, nameChars - 1) + XString(char(glyphCut));
    // The value in what the name and the column of the scroll marks leave.
    atom value(*v);
    value.setname(nullptr);
    int const room = lcd ? lcd->TextColumns() - (nameChars + 2) - 1 : 0;
    bool shortened = false;
    XString shown = value.getshown(valuePrecision, room, &shortened);
    if (shortened)
        shown += XString(char(glyphCut));
    return FormatText("%-5s: %s", name.chars(), shown.chars());
}

bool TCalcVarList::onAction(TButtonAction action)
{
    switch (action) {
    case btnAdd:
        EditVariable(true);
        return true;
    case btnEdit:
        EditVariable(false);
        return true;
    case btnDel:
        DeleteVariable();
        return true;
    default:
        return moveHighlight(action);
    }
}
