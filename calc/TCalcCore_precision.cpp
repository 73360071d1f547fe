// The precision box: the stack's precision offered selected, the typed text
// shown as it was typed (a minus and a point too) and refused in words
// unless it is a whole number from minPrecision to maxPrecision.
#include <string>

#include "calc/TCalcCore.h"
#include "core/astrings.h"
#include "engine/atomstack.h"
#include "engine/calcsettings.h"
#include "lcd/TInputLine.h"
#include "modes/TNumberBox.h"

namespace {

// A typed precision as read: [-] digits [. digits], blanks at the ends.
struct TReadPrecision {
    long value = 0;       // of the whole digits, no more than maxPrecision + 1
    int minus = -1;       // index of a leading minus; -1: none
    int notWhole = -1;    // index of what makes it no whole number; -1: nothing
};

TReadPrecision readPrecision(std::string const& t)
{
    TReadPrecision read;
    size_t const first = t.find_first_not_of(' ');
    size_t const end = first == std::string::npos ? 0 : t.find_last_not_of(' ') + 1;
    size_t i = first == std::string::npos ? 0 : first;
    if (i < end && t[i] == '-')
        read.minus = int(i++);
    bool digits = false, fraction = false;
    for (; i < end && t[i] >= '0' && t[i] <= '9'; ++i, digits = true)
        read.value = read.value > maxPrecision ? read.value : read.value * 10 + (t[i] - '0');
    size_t const point = i;
    if (i < end && t[i] == '.')
        for (++i; i < end && t[i] >= '0' && t[i] <= '9'; ++i, digits = true)
            fraction = fraction || t[i] != '0';
    if (i < end)
        read.notWhole = int(i);
    else if (!digits)
        read.notWhole = int(t.size());
    else if (fraction)
        read.notWhole = int(point);
    return read;
}

}  // namespace

void TCalcCore::AskPrecision()
{
    XString text = IntToStr(stack ? stack->getprecision() : defaultPrecision);
    TNumberBox box(this, activeObject, true, false);
    box.SetCheck(PrecisionFault);
    int result = AskText(box, "Decimal Precision", isDigits | isPoint, text, activeObject);
    int typed = 0;
    if (result == mrOk && TypedPrecision(text, typed))
        SetPrecision(typed);
}

bool TypedPrecision(XString const& text, int& precision)
{
    if (PrecisionFault(text).words.Length() > 0)
        return false;
    precision = int(readPrecision(text.chars()).value);
    return true;
}

TTextFault PrecisionFault(XString const& text)
{
    XString const range = "the precision takes " + IntToStr(minPrecision) + " to " + IntToStr(maxPrecision);
    XString const t = text.Trim();
    TTextFault fault;
    fault.cursor = text.Length();
    if (t.Length() == 0) {
        fault.words = "No precision typed: " + range;
        return fault;
    }
    TReadPrecision const read = readPrecision(text.chars());
    if (read.notWhole >= 0) {
        fault.words = t + " is not a whole number: " + range;
        fault.cursor = read.notWhole;
    } else if ((read.minus >= 0 && read.value > 0) || (read.minus < 0 && read.value < minPrecision)) {
        fault.words = t + " is below " + IntToStr(minPrecision) + ": " + range;
        fault.cursor = read.minus >= 0 ? read.minus : fault.cursor;
    } else if (read.value > maxPrecision) {
        fault.words = t + " is too large: " + range;
    }
    return fault;
}
