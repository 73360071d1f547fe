// Every reader of number texts in the numeric layer gives the nearest double
// of each text of the reference table, in each form it takes.
#include <gtest/gtest.h>

#include <string>

#include "numeric/acomplex.h"
#include "numeric/amatrix.h"
#include "numeric/ameasure.h"
#include "numeric/atomutil.h"
#include "numeric/avector.h"
#include "tests/support/decimal_ref.h"

using decimalref::expectNearest;
using decimalref::plain;

namespace {

// The complement of plain, so no text is taken by both the StrToDouble and the StrEToDouble check.
bool exponentForm(char const* t) { return !plain(t); }

// Gives a std::string so that the checks can join text around it with +. The joined temporary
// lives to the end of the full expression, so its c_str() stays valid during the call.
std::string s(char const* t) { return t; }

// A bare exponent form is a complex text only from five characters on.
bool complexForm(char const* t) { return plain(t) || s(t).size() > 4; }

}  // namespace

TEST(DecimalReaders, Literals)
{
    expectNearest(
        "StrToDouble", [](char const* t) { return StrToDouble(t); }, plain);
    expectNearest(
        "StrToDouble with blanks", [](char const* t) { return StrToDouble((" " + s(t) + "  ").c_str()); }, plain);
    expectNearest(
        "StrEToDouble", [](char const* t) { return StrEToDouble(t); }, exponentForm);
}

TEST(DecimalReaders, ComplexParts)
{
    // For example, 1e10 has four characters and is left out, while 1e-10 has five and is read.
    expectNearest(
        "StrToComplex", [](char const* t) { return StrToComplex(t).real(); }, complexForm);
    expectNearest("StrToComplex real part", [](char const* t) { return StrToComplex(("(" + s(t) + ",1)").c_str()).real(); });
    // Semicolon and trailing i here, comma and no i above, so both spellings of a pair are read.
    expectNearest("StrToComplex imaginary part", [](char const* t) { return StrToComplex(("(1;" + s(t) + "i)").c_str()).imag(); });
}

TEST(DecimalReaders, VectorAndMatrixCells)
{
    // The text is the second cell, index 1, so the reader must first get past the 2 and the blank.
    expectNearest(
        "StrToVector", [](char const* t) { return StrToVector(("[2 " + s(t) + "]").c_str()).GetValue(1).real(); }, plain);
    expectNearest("StrToVector complex cell", [](char const* t) { return StrToVector(("[(1," + s(t) + ")]").c_str()).GetValue(0).imag(); });
    expectNearest("StrToMatrix", [](char const* t) { return StrToMatrix(("[[" + s(t) + ",1]]").c_str()).GetCell(0, 0).real(); });
}

TEST(DecimalReaders, MeasuredValues)
{
    // With a unit after the number, exponent forms are read too; without one only the plain texts
    // are.
    expectNearest("StrToMeasure", [](char const* t) { return StrToMeasure(XString((s(t) + "_m").c_str())).GetValue(); });
    expectNearest(
        "StrToMeasure without unit", [](char const* t) { return StrToMeasure(XString(t)).GetValue(); }, plain);
}
