// Values of every kind for the function library tests, a one-letter code per
// result kind, and the relative error of a numeric result.
#pragma once

#include <string>

#include "engine/atom.h"

namespace afsample {

// The samples, in the order of the kind codes below: the integer 1, the real
// 0.5, the complex (0.5, 0.3), true, the vector [3 4], 2 m, the string "ab",
// the expression x+1, the symbol x and the empty value.
int const count = 10;
atom make(int i);

// i integer, b boolean, r real, c complex, v vector, m measured value,
// s string, e expression, y symbol, - the empty value (kind, no storage, not
// valid), ? anything else.
char kindCode(atom const& a);

typedef atom (*Unary)(atom&);
typedef atom (*Binary)(atom&, atom&);

// The codes of fn over all samples.
std::string kinds(Unary fn);
// The samples in the first place with `other` second, or the reverse.
std::string kindsFirst(Binary fn, atom const& other);
std::string kindsSecond(Binary fn, atom const& other);

// |got - expected| / |expected| on the complex plane (the absolute error
// for an expected 0); 0 when both are the same infinity or both NaN, and
// infinite for a result that is no number.
double relErr(atom const& got, double re, double im = 0.0);

// The error of one part in units of the last place of the expected part (of
// the modulus for an expected 0); rest, when given, is what rounding the
// exact part to expect left, so that the error is the one from the exact
// value. 0 for the same infinity or both NaN.
double partUlps(double got, double expect, double modulus, double rest = 0.0);

// The worst errors per family of functions, printed at the end of the run.
void noteError(char const* family, bool complexPath, double err);
void printErrors();

}  // namespace afsample
