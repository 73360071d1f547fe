// The application object as the app tests see it: the real TCalc, its fields
// in reach (TCalc names TCalcTest its friend), and its modal runs taken over
// by the current lcdtest::Script while one exists; without one they run
// TCalc's own message loop. Tests reach it as Calc, the object the program's
// code reaches through theCalc().
#pragma once

#include "app/TCalc.h"
#include "tests/lcd/support/lcdtest.h"

class TCalcTest : public TCalc, public lcdtest::TestedHost {
public:
    void RunModal(TCalcObject& object) override;

    TCalcHost& screens() override { return *this; }
    // The LCD's window becomes the application's window too, as TCalc::Create has it.
    void holdDisplay(TLCDDisplay* display) override;
    void setTerminated(bool on) override { terminated = on; }

    using TCalc::activeObject;
    using TCalc::alg;
    using TCalc::appPath;
    using TCalc::autostart;
    using TCalc::buttons;
    using TCalc::catalogPosition;
    using TCalc::constants;
    using TCalc::height;
    using TCalc::hWnd;
    using TCalc::icon;
    using TCalc::inter;
    using TCalc::lcd;
    using TCalc::left;
    using TCalc::menusEnabled;
    using TCalc::modeName;
    using TCalc::options;
    using TCalc::popupMenu;
    using TCalc::region;
    using TCalc::regionFile;
    using TCalc::rpn;
    using TCalc::shadow;
    using TCalc::shiftState;
    using TCalc::skinBitmap;
    using TCalc::skinCanvas;
    using TCalc::skinName;
    using TCalc::stack;
    using TCalc::stateSaved;
    using TCalc::stayOnTop;
    using TCalc::terminated;
    using TCalc::top;
    using TCalc::variables;
    using TCalc::width;
};

TCalcTest& testCalc();

#undef Calc
#define Calc (testCalc())
