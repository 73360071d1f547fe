// The real application object for the app tests, made on first use; the
// installation folder is not read (the program's entry file does that).
#include "tests/app/support/calc.h"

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
    Core().HoldDisplay(display);
    if (display)
        SetWindow(testwindow::mainWindow());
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
