// The calculator's settings, each with one home and one default:
//   - the decimal precision, the display format and the angle measure live
//     in the stack (atomstack), which uses them on every push and evaluation;
//     the application sets them there and reads them back from there (its
//     header, its boxes, the state file), the screens read them there;
//   - the working mode lives in the calculator core, chosen by one function
//     for the mode keys and the state file (TCalcCore::SetWorkingMode).
// TCalcSettings is no home of its own: it is what the state file writes and
// reads, made from those homes at each save and put back through the same
// setters when a state is read.
#pragma once

#include <cstdint>

#include "core/astring.h"
#include "engine/atom.h"

// Decimal precisions: the range the stack clamps to and the precision it starts with.
constexpr int minPrecision = 0;
constexpr int maxPrecision = 20;
constexpr int defaultPrecision = 5;

enum TStackAngleMeasure : int32_t {
    amRad = 1,  // radians
    amDeg = 2,  // degrees
};
constexpr TStackAngleMeasure defaultAngleMeasure = amRad;

// Display formats: formatDefault leaves each value its own form; the value
// formats aifExp and aifFixed stamp every real, complex number and measured
// value pushed from then on. Any other code acts as formatDefault.
constexpr uint8_t formatDefault = 0;

// The working modes by the names the header and the state file use. A state
// without a mode chosen ("?") starts in the RPN screen.
constexpr char const* noModeName = "?";
constexpr char const* rpnModeName = "RPN";
constexpr char const* algModeName = "ALG";

// The settings as the state file holds them.
struct TCalcSettings {
    int left = 0;
    int top = 0;
    bool stayOnTop = false;
    XString mode = noModeName;
    int precision = defaultPrecision;
    int angleMeasure = defaultAngleMeasure;
    int displayFormat = formatDefault;  // formatDefault, aifExp or aifFixed
};
