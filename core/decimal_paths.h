// The two ways decimalToDouble reads a text, apart, for the tests that hold
// them to each other; the program calls decimalToDouble (core/decimal.h).
#pragma once

// The short path (at most 19 significant digits, a power of ten within 27):
// false, x unchanged, for a text beyond it.
bool decimalShortPath(char const* b, char const* e, double& x);

// The plain path (digits with at most one '.', 15 characters at most): false,
// x unchanged, for any other text or where the build cannot divide exactly.
bool decimalPlainPath(char const* b, char const* e, double& x);

// The big-integer path, for every text.
double decimalLongPath(char const* b, char const* e);
