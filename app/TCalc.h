// The application object: one global instance, Calc, owns the window, the
// LCD, the engine objects and the screens. The LCD layer calls back into it.
#pragma once

#include <windows.h>

#include "lcd/ButtonActions.h"

class TCalcObject;
class TLCDDisplay;

class TCalc {
public:
    TCalc();
    ~TCalc();
    TCalc(TCalc const&) = delete;
    TCalc& operator=(TCalc const&) = delete;

    // The application is ending: every modal loop stops.
    bool Terminated();
    // Runs the unit menus; the chosen unit goes into the LCD's main input line.
    int UOMCategory();
    // The action of a skin name (exact match, letter case included); btnNone
    // for a name that no skin-name row carries.
    TButtonAction GetAction(char const* name) const { return FindButtonAction(name); }

    bool terminated = false;
    HWND hWnd = nullptr;
    TLCDDisplay* lcd = nullptr;
    TCalcObject* activeObject = nullptr;
};

extern TCalc Calc;
