// Helpers for the tests of the application screens: opening one as the
// application's runner does, with a script of key presses run inside its
// modal loop, and reading the boxes it opens.
#pragma once

#include <string>

#include "lcd/uCalcObj.h"
#include "tests/lcd/support/lcdtest.h"
#include "tests/modes/support/modestest.h"

namespace apptest {

// The parent names the runner passes.
inline char const* const fromRPN = "CalcRPN";
inline char const* const fromALG = "CalcALG";

// Parent name, active screen, Activate and a paint, then the screen's modal run with the
// script's steps; the active screen is cleared afterwards. Returns the run's result.
int openApp(TCalcObject& app, char const* parentName, lcdtest::Script& script);

// The text of the input box open over the screen; "<none>" without one.
std::string boxText(TCalcObject const& screen);
// The prompt of that input box, or the caption of an open menu or message box.
std::string childCaption(TCalcObject const& screen);
// The message of the message box open over the screen, or over its input
// box; "<none>" without one.
std::string boxMessage(TCalcObject const& screen);

// The label of function key 1 to 6 as the screen defined it.
std::string keyLabel(TCalcObject const& screen, int index);

// Glyph texts.
std::string glyph(int code);

}  // namespace apptest
