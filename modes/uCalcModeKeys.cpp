// Activation, function keys and state elements shared by the RPN and algebraic screens.
#include "modes/uCalcModeKeys.h"

#include "app/TCalc.h"
#include "core/kqxml.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"

void ActivateModeScreen(TCalcObject& screen, char const* modeName, int inputStyle)
{
    if (!screen.lcd)
        return;
    screen.lcd->setHeaderText(hsMode, modeName);
    screen.lcd->inputLine->style = inputStyle;
}

void DefNormalModeKeys(TCalcObject& screen)
{
    for (int i = 1; i <= 4; ++i)
        screen.ClearFunc(i);
    screen.DefFunc(5, "PASTE", btnPaste);
    screen.DefFunc(6, "CLEAR", btnClear);
    if (screen.calc)
        screen.calc->menusEnabled = true;
}

void DefSelectModeKeys(TCalcObject& screen)
{
    screen.DefFunc(3, "ECHO", btnEcho);
    screen.DefFunc(4, "DROP", btnDrop);
    screen.DefFunc(5, "COPY", btnCopy);
    screen.DefFunc(6, "CANCL", btnCancel);
    if (screen.calc)
        screen.calc->menusEnabled = false;
}

void RedrawScreen(TCalcObject& screen)
{
    if (screen.lcd)
        screen.lcd->clear();
    screen.Refresh();
    if (screen.calc)
        screen.calc->Invalidate();
}

xmltree* DocumentOf(xmlnode* node)
{
    return node ? dynamic_cast<xmltree*>(node->getowner()) : nullptr;
}
