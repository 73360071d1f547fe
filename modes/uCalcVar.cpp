// The user variables list screen: layout, keys and pushing the selected variable.
#include "modes/uCalcVar.h"

#include "app/TCalc.h"
#include "engine/atomlist.h"
#include "engine/atomstack.h"
#include "lcd/TLCD.h"
#include "modes/uCalcApp.h"

namespace {

int const nameChars = 5;  // of a name on its row
int const valuePrecision = 12;

}  // namespace

TCalcVarList::TCalcVarList(TCalc* owner) : TCalcObject(owner, nullptr)
{
    SetName("CalcVAR");
}

int TCalcVarList::count() const
{
    return variables ? variables->count() : 0;
}

// Every text row below the title.
int TCalcVarList::listRows() const
{
    return lcd ? lcd->TextRows() - 1 : 0;
}

void TCalcVarList::Activate()
{
    Open();
    cursor = offset = 0;
    TAppKey const appKeys[5] = {{"ADD", btnAdd}, {"", btnNone}, {"EDIT", btnEdit}, {"DEL", btnDel}, {"CANCL", btnCancel}};
    ActivateApp(*this, selectCaption, appKeys, btnEnter);
}

void TCalcVarList::Refresh()
{
    if (!lcd)
        return;
    int rows = listRows();
    DrawAppTitle(lcd, "[VARIABLES]");
    for (int k = 0; k < rows && offset + k < count(); ++k) {
        atom const* v = variables->getAtom(offset + k);
        XString name = XString(v->name()).SubString(1, nameChars);
        lcd->printText(0, rows - 1 - k, FormatText("%-5s: %s", name.chars(), v->getstring(valuePrecision)));
    }
    DrawScrollMarks(lcd, offset, count(), rows - 1, 0);
    lcd->invertRow(rows - 1 - cursor);
    if (child)
        child->Refresh();
}

void TCalcVarList::push()
{
    if (stack && OpenedFromRPN(*this) && selectedExists())
        stack->push(*variables->getAtom(selected()));
}

void TCalcVarList::ExecAction(TButtonAction& action)
{
    if (!TakeAppAction(*this, action))
        return;
    switch (action) {
    case btnNone:
        return;  // a key without action: nothing, silently
    case btnEnter:
    case btnOk:
        push();
        Close();
        break;
    case btnAdd:
        EditVariable(true);
        break;
    case btnEdit:
        EditVariable(false);
        break;
    case btnDel:
        DeleteVariable();
        break;
    case btnCancel:
        Close();
        break;
    case btnUp:
        ListUp(cursor, offset);
        break;
    case btnDown:
        ListDown(cursor, offset, count(), listRows());
        break;
    default:
        return;
    }
    action = btnNone;
    if (calc)
        calc->Invalidate();
}
