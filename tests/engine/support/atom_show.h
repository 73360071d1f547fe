// Small helpers for the tests of calculator values: a short kind letter, a
// printable description, and values built from their typed text.
#pragma once

#include <ostream>
#include <string>

#include "engine/atom.h"
#include "engine/razazi.h"

namespace atomtest {

// One letter per kind; "-" for the empty value, "!" for a value that is not
// valid but has storage (invalidatom).
inline char kindLetter(atom const& a)
{
    if (a.type() == aUnknown && a.isnull())
        return '-';
    if (!a.valid())
        return '!';
    switch (a.type()) {
    case aInteger: return 'I';
    case aBoolean: return 'B';
    case aDouble: return 'D';
    case aComplex: return 'C';
    case aVector: return 'V';
    case aMeasure: return 'M';
    case aMatrix: return 'X';
    case aString: return 'S';
    case aExpression: return 'E';
    case aSymbol: return 'Y';
    default: return '?';
    }
}

inline std::string describe(atom const& a)
{
    return std::string(a.typestr()) + "/" + std::to_string(a.format()) + "/" +
           std::to_string(a.valid()) + " " + a.getnamed(10);
}

inline atom read(char const* text) { return str2atom(text); }

// The value's text at precision 6.
inline std::string text(atom const& a) { return a.getstring(6); }

}  // namespace atomtest

// Lets GoogleTest print values in its messages.
inline void PrintTo(atom const& a, std::ostream* os) { *os << atomtest::describe(a); }
