// The one reader of decimal number texts: every text a person types, a file
// holds or the program writes becomes the nearest double through it, with
// the same bits on every build (exact integer arithmetic, or one IEEE double
// operation on exact operands; no C library).
#pragma once

// The decimal number at the start of [b, e): an optional '-' or '+', digits
// with at most one '.', then optionally 'E' or 'e', an optional sign and at
// least one digit. Reading stops at the first character that does not fit,
// so the caller checks the form it accepts first. The result is the double
// nearest to the exact value, a tie going to the even last bit; beyond the
// largest double it is an infinity, below half the smallest one a zero, both
// with the text's sign. A text without digits gives a zero with its sign.
double decimalToDouble(char const* b, char const* e);

// The same for a NUL-terminated text; null gives 0.
double decimalToDouble(char const* s);
