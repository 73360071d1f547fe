// The record of what a reader found not as written.
#include "core/readfaults.h"

void TReadFaults::note(XString const& what, int where, int values)
{
    if (count == 0 || (where > 0 && (line == 0 || where < line))) {
        first = what;
        line = where;
    }
    ++count;
    leftOut += values;
}

XString TReadFaults::firstText() const
{
    if (count == 0)
        return XString();
    return line > 0 ? "line " + IntToStr(line) + ": " + first : first;
}
