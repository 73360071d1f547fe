// The constants library screen.
#include "modes/uCalcConst.h"

#include "app/TCalc.h"
#include "engine/atomlist.h"
#include "engine/atomstack.h"
#include "lcd/TLCD.h"
#include "modes/uCalcApp.h"

TCalcConstLib::TCalcConstLib(TCalc* owner) : TCalcObject(owner, nullptr)
{
    SetName("CalcCONST");
}

int TCalcConstLib::count() const
{
    return constants ? constants->count() : 0;
}

// Every text row below the title.
int TCalcConstLib::listRows() const
{
    return lcd ? lcd->TextRows() - 1 : 0;
}

void TCalcConstLib::Activate()
{
    Open();
    cursor = offset = 0;
    TAppKey const appKeys[5] = {{"", btnNone}, {"", btnNone}, {"", btnNone}, {"", btnNone}, {"CANCL", btnCancel}};
    ActivateApp(*this, selectCaption, appKeys, btnEnter);
}

void TCalcConstLib::Refresh()
{
    if (!lcd)
        return;
    int rows = listRows();
    DrawAppTitle(lcd, "CONSTANTS");
    for (int d = 0; d < rows && offset + d < count(); ++d) {
        char const* desc = constants->getDesc(offset + d);
        XString text = XString(constants->getAtom(offset + d)->name()) + ": " + XString(desc ? desc : "");
        lcd->printText(0, rows - 1 - d, text);
    }
    DrawScrollMarks(lcd, offset, count(), rows - 1, 0);
    lcd->invertRow(rows - 1 - cursor);
}

void TCalcConstLib::select()
{
    if (stack && OpenedFromRPN(*this) && offset + cursor < count())
        stack->push(*constants->getAtom(offset + cursor));
    Close();
}

void TCalcConstLib::ExecAction(TButtonAction& action)
{
    if (!TakeAppAction(*this, action))
        return;
    switch (action) {
    case btnEnter:
    case btnOk:
        select();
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
        break;  // every other key is ignored while the list is open
    }
    action = btnNone;
    if (calc)
        calc->Invalidate();
}
