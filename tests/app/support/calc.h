// The application object as the app tests see it: the real TCalc through its
// public accessors and those of its core, and its modal runs taken over by
// the current lcdtest::Script while one exists; without one they run TCalc's
// own message loop. Tests reach it as testCalc(), the object the program's code
// reaches through theCalc().
#pragma once

#include "app/TCalc.h"
#include "tests/lcd/support/lcdtest.h"

class TCalcTest : public TCalc, public lcdtest::TestedHost {
public:
    void RunModal(TCalcObject& object) override;

    TCalcHost& screens() override { return Core(); }
    // The LCD's window becomes the application's window too, as TCalc::Create has it.
    void holdDisplay(TLCDDisplay* display) override;
    void setTerminated(bool on) override { Core().SetTerminated(on); }
};

TCalcTest& testCalc();
