// The reader of value texts and the two functions that build symbolic
// results by writing a text and reading it back.
#pragma once

#include <string>

#include "engine/atom.h"

// The value a text denotes: a plain decimal or exponent form gives a real,
// "#h", "#o", "#b" an integer, "(re,im)" a complex number, quotes a string,
// apostrophes an expression, letters a symbol, "[...]" a vector, "n_unit" a
// measured value; any other text an expression holding it (valid). A null
// text gives the empty value. Never fails.
atom str2atom(char const* text);
// The same value, and whether the text read: false for a measured value text
// whose number or unit the measure reader refuses (a unit the table does not
// know), which gives the expression holding the text, for a number beyond
// the largest double (1E400, (1E400,1), [1 1E400], 1E400_m), for a based
// integer with more digits than 32 bits hold (#h100000000) and for a number
// with a unit mark but no unit (2_).
bool str2atom(char const* text, atom& result);

// What the reader refuses in a text, in words: "Number out of range",
// "Missing unit after _", "Unknown unit M" (the first symbol the unit table
// lacks); the empty text when it refuses nothing (razazi_refusal.cpp).
XString refusalOf(char const* text);
// Where the fault refusalOf names stands in the text: the index of the first
// number out of range, of the unknown unit's symbol, of a bad unit; the
// text's length for a missing unit and for a text it does not refuse.
int refusalAt(char const* text);
// What the unit reader refuses in a unit text, in the same words.
XString unitRefusalOf(char const* unitText);
// Whether every number of a value is finite (a value without numbers is).
bool finiteNumbers(atom const& x);
// A based integer text ("#hFF") whose digits fit 32 bits.
bool basedFits(char const* text);
// A number text followed by the unit mark alone ("2_", "1E3_").
bool unitMarkAlone(char const* text);

// Left op right as an expression, for a symbol or an expression (with text)
// together with a number, a symbol or an expression; numbers are written so
// that they read back to the same value, negative ones in parentheses.
// Any other pair, and a null op, give the empty value.
atom mix_2_atoms_with_opr(atom const& left, atom const& right, char const* op);

// func(arg) as an expression, for a symbol or an expression with text;
// otherwise (or for a null func) the empty value.
atom mix_1_atom_with_func(atom const& arg, char const* func);

