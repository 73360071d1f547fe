// The built-in constants: the table and the builder that fills a list with it.
#include "app/TCalc_constants.h"

#include "engine/atomlist.h"
#include "numeric/aconst.h"

namespace {

// Holds the built-in constants as plain rows and turns each into an engine value when a list is
// filled. AddBuiltinConstants walks the table from the top and makeConstant picks the kind of
// atom, so the position of a row decides its place in the list.
enum TConstantKind { ckReal, ckImaginary, ckMeasure };

struct TConstantDesc {
    char const* name;
    // For ckImaginary this is the imaginary part, for ckMeasure the number in front of the unit.
    double value;
    char const* unit;  // measured values only
    TConstantKind kind;
    // Passed to the new atom with its value; very large or small numbers mostly use aifExp, the
    // others aifDec.
    unsigned char format;
    char const* description;
};

// Index order is the library's order.
TConstantDesc const builtinConstants[] = {
    {"Pi",   kPi,                  nullptr,      ckReal,      aifDec, "Value of PI"},
    {"e",    2.718281828459045,    nullptr,      ckReal,      aifDec, "Natural log base"},
    {"i",    1,                    nullptr,      ckImaginary, aifDec, "Complex (0,1i)"},
    {"Eu",   0.577215664901532,    nullptr,      ckReal,      aifDec, "Euler's constant"},
    {"g",    9.80665,              "m/s^2",      ckMeasure,   aifDec, "Accel of gravity"},
    {"G",    6.67259e-11,          "m^3/kg*s^2", ckMeasure,   aifExp, "Gravitational const."},
    {"h",    6.6260755e-34,        "J*s",        ckMeasure,   aifExp, "Planck's constant"},
    {"NA",   6.0221367e23,         "1/mol",      ckMeasure,   aifExp, "Avogadro's Number"},
    {"k",    1.380658e-23,         "J/K",        ckMeasure,   aifExp, "Boltzmann"},
    {"Vm",   22.4141,              "m^3/mol",    ckMeasure,   aifDec, "Molar Volume"},
    {"R",    8.31451,              "J/mol*K",    ckMeasure,   aifDec, "Universal gas"},
    {"StdT", 273.15,               "K",          ckMeasure,   aifDec, "Std. temperature"},
    {"StdP", 101.325,              "kPa",        ckMeasure,   aifDec, "Std. pressure"},
    {"c",    299792458,            "m/s",        ckMeasure,   aifDec, "Speed of light"},
    {"F",    96485.309,            "C/mol",      ckMeasure,   aifDec, "Faraday constant"},
    {"a0",   5.29177249e-11,       "m",          ckMeasure,   aifExp, "Bohr Radius"},
    {"q",    1.60217733e-19,       "C",          ckMeasure,   aifExp, "Elementary charge"},
    {"me",   9.1093897e-31,        "kg",         ckMeasure,   aifExp, "Electron rest mass"},
    {"qme",  1.75881962e11,        "C/kg",       ckMeasure,   aifDec, "q/me ratio"},
    {"mp",   1.6726231e-27,        "kg",         ckMeasure,   aifExp, "Proton rest mass"},
    {"mpme", 1836.152701,          nullptr,      ckReal,      aifDec, "mp/me ration"},
    {"eV",   1.602176e-19,         "J",          ckMeasure,   aifExp, "Electron Volt"},
    {"e0",   8.85418781761e-12,    "F/m",        ckMeasure,   aifExp, "Permittivity of vacuum"},
    {"m0",   1.25663706144e-6,     "H/m",        ckMeasure,   aifExp, "Permeability of vacuum"},
};

atom* makeConstant(TConstantDesc const& row)
{
    switch (row.kind) {
    case ckImaginary:
        // The row "i" with value 1 becomes the complex number 0 + 1i.
        return new atom(CComplex(0, row.value), row.format);
    case ckMeasure:
        // Each row of this kind needs a unit; the other kinds leave it null and never read it.
        return new atom(CMeasure(row.value, XString(row.unit)), row.format);
    // Plain reals leave the switch for the last return, so a row of any kind yields an atom.
    case ckReal:
        break;
    }
    return new atom(row.value, row.format);
}

}  // namespace

int AddBuiltinConstants(atomlist* list)
{
    if (!list)
        return 0;
    int n = 0;
    for (TConstantDesc const& row : builtinConstants) {
        // The new atom is handed straight to the list and no pointer is kept here. The list is not
        // emptied first; TCalc::CreateConstants passes a fresh one.
        list->addatom(makeConstant(row), row.name, row.description);
        ++n;
    }
    return n;
}
