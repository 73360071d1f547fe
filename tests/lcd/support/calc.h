// What the LCD tests' stand-in of the application object (calc.cpp) records
// and answers.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "lcd/ButtonActions.h"

namespace lcdtest {

// The skin keys' menu characters by action (TCalc::GetButtonChar); none by default.
extern std::map<int, char> buttonChars;
// Calls of TCalc::Invalidate and texts given to TCalc::ErrorMsg.
extern int invalidations;
extern std::vector<std::string> errorTexts;
// With items set, TCalc::UOMCategory runs a real menu of them over the
// innermost open object; the chosen item's text goes into the main line.
extern std::vector<std::string> unitMenuItems;
// The menu's parent in the last such run.
extern void const* unitMenuParent;
// Resets all of the above and unitMenuRuns/unitMenuChoice.
void resetCalc();

}  // namespace lcdtest
