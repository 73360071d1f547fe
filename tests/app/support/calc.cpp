// The real application object for the app tests, made on first use; the
// installation folder is not read (the program's entry file does that).
#include "tests/app/support/calc.h"

#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "tests/app/support/window.h"

void TCalcTest::RunModal(TCalcObject& object)
{
    if (lcdtest::Script* script = lcdtest::Script::current())
        script->runModal(object);
    else
        TCalc::RunModal(object);
}

void TCalcTest::holdDisplay(TLCDDisplay* display)
{
    lcd = display;
    if (!display)
        return;
    hWnd = testwindow::mainWindow();
    display->inputLine->owner = this;
}

TCalcTest& testCalc()
{
    static TCalcTest calc;
    return calc;
}

TCalc& theCalc()
{
    return testCalc();
}

lcdtest::TestedHost& lcdtest::testedHost()
{
    return testCalc();
}
