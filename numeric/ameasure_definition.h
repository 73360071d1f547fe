// The exact definition of a conversion factor, read from its text into a
// double-double: the factors of the conversion table are decimal numbers
// and pi, multiplied and divided ("0.45359237*9.80665/0.3048"), and a power
// of a unit multiplies them before anything is rounded.
#pragma once

#include "numeric/acomplex_exact.h"

namespace measure {

// The value of a definition text to about 2^-100 relative: numbers of at
// most 18 digits with an optional decimal point and exponent (whose power of
// ten stays within 10^-44 to 10^44), and "pi", joined by '*' and '/'. A text
// that does not read gives NaN.
acx::DD definitionValue(char const* text);

}  // namespace measure
