// The built-in constants: the table and the builder that fills a list with it.
#include "modes/uCalcConst.h"

#include "engine/atomlist.h"
#include "numeric/aconst.h"

namespace {

// Fills a caller's list with the built-in constants held in a fixed table. Each row's kind decides
// what its value becomes: a plain real, the imaginary part of a complex number, or a number
// carrying a unit. AddBuiltinConstants walks the rows from top to bottom, has makeConstant build a
// new atom for each and passes it to the list with the row's name and description. The table is
// constant, so a new row needs no change to the loop or to the returned count.
enum TConstantKind { ckReal, ckImaginary, ckMeasure };

struct TConstantDesc {
    // Case counts here: "g" is 9.80665 m/s^2 while "G" is 6.67430e-11. The RPN screen's Pi and i
    // keys push the texts "Pi" and "i", so those two spellings must stay.
    char const* name;
    // For the ckImaginary kind this is the imaginary part, so 1 in the row "i" becomes (0,1).
    double value;
    char const* unit;  // measured values only
    TConstantKind kind;
    unsigned char format;
    char const* description;
};

// Index order is the library's order.
TConstantDesc const builtinConstants[] = {
    {"Pi",   kPi,                  nullptr,      ckReal,      aifDec, "Value of PI"},
    {"e",    2.718281828459045,    nullptr,      ckReal,      aifDec, "Natural log base"},
    {"i",    1,                    nullptr,      ckImaginary, aifDec, "Complex (0,1i)"},
    {"Eu",   0.5772156649015329,   nullptr,      ckReal,      aifDec, "Euler's constant"},
    {"g",    9.80665,              "m/s^2",      ckMeasure,   aifDec, "Accel of gravity"},
    {"G",    6.67430e-11,          "m^3/kg*s^2", ckMeasure,   aifExp, "Gravitational const."},
    {"h",    6.62607015e-34,       "J*s",        ckMeasure,   aifExp, "Planck's constant"},
    {"NA",   6.02214076e23,        "1/mol",      ckMeasure,   aifExp, "Avogadro's Number"},
    {"k",    1.380649e-23,         "J/K",        ckMeasure,   aifExp, "Boltzmann"},
    {"Vm",   22.41396954e-3,       "m^3/mol",    ckMeasure,   aifDec, "Molar Volume"},
    {"R",    8.31446261815324,     "J/mol*K",    ckMeasure,   aifDec, "Universal gas"},
    {"StdT", 273.15,               "K",          ckMeasure,   aifDec, "Std. temperature"},
    {"StdP", 101.325,              "kPa",        ckMeasure,   aifDec, "Std. pressure"},
    {"c",    299792458,            "m/s",        ckMeasure,   aifDec, "Speed of light"},
    {"F",    96485.33212331001,    "C/mol",      ckMeasure,   aifDec, "Faraday constant"},
    {"a0",   5.29177210903e-11,    "m",          ckMeasure,   aifExp, "Bohr Radius"},
    {"q",    1.602176634e-19,      "C",          ckMeasure,   aifExp, "Elementary charge"},
    {"me",   9.1093837015e-31,     "kg",         ckMeasure,   aifExp, "Electron rest mass"},
    {"qme",  1.75882001076e11,     "C/kg",       ckMeasure,   aifDec, "q/me ratio"},
    {"mp",   1.67262192369e-27,    "kg",         ckMeasure,   aifExp, "Proton rest mass"},
    {"mpme", 1836.15267343,        nullptr,      ckReal,      aifDec, "mp/me ratio"},
    {"eV",   1.602176634e-19,      "J",          ckMeasure,   aifExp, "Electron Volt"},
    {"e0",   8.8541878128e-12,     "F/m",        ckMeasure,   aifExp, "Permittivity of vacuum"},
    {"m0",   1.25663706212e-6,     "H/m",        ckMeasure,   aifExp, "Permeability of vacuum"},
};

atom* makeConstant(TConstantDesc const& row)
{
    switch (row.kind) {
    case ckImaginary:
        return new atom(CComplex(0, row.value), row.format);
    case ckMeasure:
        // The unit is read in this case alone, because rows of the other kinds hold a null pointer
        // there.
        return new atom(CMeasure(row.value, XString(row.unit)), row.format);
    case ckReal:
        break;
    }
    return new atom(row.value, row.format);
}

}  // namespace

int AddBuiltinConstants(atomlist* list)
{
    // Leaves before any atom is allocated, as there would be no list to take it.
    if (!list)
        return 0;
    int n = 0;
    for (TConstantDesc const& row : builtinConstants) {
        // Names already in the list are not looked for, so a second call on the same list hands
        // over every row again.
        list->addatom(makeConstant(row), row.name, row.description);
        ++n;
    }
    return n;
}
