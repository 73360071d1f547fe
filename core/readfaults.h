// What a reader of a saved file found not as it was written: the first
// fault in words with its line, how many places in all, and how many saved
// values were left out because of them. The readers fill it as they go; the
// one who talks to the person tells it once.
#pragma once

#include "core/astring.h"

struct TReadFaults {
    XString first;    // the first fault in the file; empty: none
    int line = 0;     // its line, from 1; 0: not known
    int count = 0;    // places not as written
    int leftOut = 0;  // saved values not taken because of them

    // A place not as written, at line (0: not known), with the saved values
    // it cost. The one named is the one of the lowest line (of one line, the
    // one noted first; one of an unknown line only when there is no other).
    void note(XString const& what, int line, int values = 0);
    bool any() const { return count > 0; }
    // "line N: what" (or the fault alone when its line is not known); empty
    // when there is none.
    XString firstText() const;
    void clear() { *this = TReadFaults(); }
};
