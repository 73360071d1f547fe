// The built-in constants: a table of named reals, the imaginary unit and
// measured values (TCalc_constants_table.cpp, engine values only, so the
// tests of the screens use it too), and the builder that fills a list with them.
#pragma once

class atomlist;

// Appends the built-in constants to the list in table order; returns how
// many were added (0 for a null list).
int AddBuiltinConstants(atomlist* list);
