// The application object's members that the LCD layer calls, for its tests.
#include "app/TCalc.h"

#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "tests/lcd/support/lcdtest.h"

TCalc& theCalc()
{
    static TCalc calc;
    return calc;
}

namespace lcdtest {
int unitMenuRuns = 0;
std::string unitMenuChoice;
}  // namespace lcdtest

TCalc::TCalc() = default;
TCalc::~TCalc() = default;

bool TCalc::Terminated()
{
    return terminated;
}

int TCalc::UOMCategory()
{
    ++lcdtest::unitMenuRuns;
    if (lcd && !lcdtest::unitMenuChoice.empty())
        lcd->inputLine->InsertText(lcdtest::unitMenuChoice.c_str());
    return 0;
}
