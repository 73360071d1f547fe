// The unit table and the lookups on it.
#include <cstring>

#include "numeric/ameasure.h"

// One row per unit: id, dimension (m kg s A K mol cd sr), symbol, name, simple.
// Rows are grouped by quantity; the terminator row ends every scan.
TUnitDesc const kUnits[] = {
    {muAng,           { 1,  0,  0,  0,  0,  0,  0,  0}, "ang",         "Angstrem",              1},
    {muNm,            { 1,  0,  0,  0,  0,  0,  0,  0}, "nm",          "Nanometer",             1},
    {muMm,            { 1,  0,  0,  0,  0,  0,  0,  0}, "mm",          "Millimeter",            1},
    {muCm,            { 1,  0,  0,  0,  0,  0,  0,  0}, "cm",          "Centimeter",            1},
    {muInch,          { 1,  0,  0,  0,  0,  0,  0,  0}, "in",          "Inch",                  1},
    {muDm,            { 1,  0,  0,  0,  0,  0,  0,  0}, "dm",          "Decimeter",             1},
    {muFoot,          { 1,  0,  0,  0,  0,  0,  0,  0}, "ft",          "Foot",                  1},
    {muYard,          { 1,  0,  0,  0,  0,  0,  0,  0}, "yd",          "Yard",                  1},
    {muM,             { 1,  0,  0,  0,  0,  0,  0,  0}, "m",           "Meter",                 1},
    {muFath,          { 1,  0,  0,  0,  0,  0,  0,  0}, "fth",         "Fathom",                1},
    {muRod,           { 1,  0,  0,  0,  0,  0,  0,  0}, "rd",          "Rod",                   1},
    {muChain,         { 1,  0,  0,  0,  0,  0,  0,  0}, "ch",          "Chain",                 1},
    {muFurlong,       { 1,  0,  0,  0,  0,  0,  0,  0}, "fur",         "Furlong",               1},
    {muKm,            { 1,  0,  0,  0,  0,  0,  0,  0}, "km",          "Kilometer",             1},
    {muMi,            { 1,  0,  0,  0,  0,  0,  0,  0}, "mi",          "Land mile",             1},
    {muNMi,           { 1,  0,  0,  0,  0,  0,  0,  0}, "nmi",         "Nautical mile",         1},
    {muNMiUK,         { 1,  0,  0,  0,  0,  0,  0,  0}, "nmiUK",       "Nautical mile (UK)",    1},
    {muAstroUnit,     { 1,  0,  0,  0,  0,  0,  0,  0}, "au",          "Astronomical unit",     1},
    {muLightYear,     { 1,  0,  0,  0,  0,  0,  0,  0}, "lyr",         "Light Year",            1},
    {muParsec,        { 1,  0,  0,  0,  0,  0,  0,  0}, "pc",          "Parsec",                1},
    {muGrain,         { 0,  1,  0,  0,  0,  0,  0,  0}, "gr",          "Grain",                 1},
    {muCarat,         { 0,  1,  0,  0,  0,  0,  0,  0}, "ct",          "Carat",                 1},
    {muG,             { 0,  1,  0,  0,  0,  0,  0,  0}, "g",           "Gram",                  1},
    {muDram,          { 0,  1,  0,  0,  0,  0,  0,  0}, "dr",          "Dram",                  1},
    {muDwt,           { 0,  1,  0,  0,  0,  0,  0,  0}, "dwt",         "Penny Weight",          1},
    {muOz,            { 0,  1,  0,  0,  0,  0,  0,  0}, "oz",          "Ounce",                 1},
    {muOzTroy,        { 0,  1,  0,  0,  0,  0,  0,  0}, "ozt",         "Troy Ounce",            1},
    {muLbt,           { 0,  1,  0,  0,  0,  0,  0,  0}, "lbt",         "Troy Pound",            1},
    {muLb,            { 0,  1,  0,  0,  0,  0,  0,  0}, "lb",          "Pound",                 1},
    {muKg,            { 0,  1,  0,  0,  0,  0,  0,  0}, "kg",          "Kilogram",              1},
    {muStone,         { 0,  1,  0,  0,  0,  0,  0,  0}, "st",          "Stone",                 1},
    {muSlug,          { 0,  1,  0,  0,  0,  0,  0,  0}, "slug",        "Slug",                  1},
    {muCwt,           { 0,  1,  0,  0,  0,  0,  0,  0}, "cwt",         "Hundredweight (US)",    1},
    {muCwtUK,         { 0,  1,  0,  0,  0,  0,  0,  0}, "cwtUK",       "Hundredweight (UK)",    1},
    {muTon,           { 0,  1,  0,  0,  0,  0,  0,  0}, "t",           "Ton",                   1},
    {muTonUS,         { 0,  1,  0,  0,  0,  0,  0,  0}, "tonUS",       "Ton US",                1},
    {muTonUK,         { 0,  1,  0,  0,  0,  0,  0,  0}, "tonUK",       "Ton UK",                1},
    {muSec,           { 0,  0,  1,  0,  0,  0,  0,  0}, "s",           "Second",                1},
    {muMin,           { 0,  0,  1,  0,  0,  0,  0,  0}, "min",         "Minute",                1},
    {muHour,          { 0,  0,  1,  0,  0,  0,  0,  0}, "h",           "Hour",                  1},
    {muDay,           { 0,  0,  1,  0,  0,  0,  0,  0}, "d",           "Day",                   1},
    {muWeek,          { 0,  0,  1,  0,  0,  0,  0,  0}, "week",        "Week",                  1},
    {muHz,            { 0,  0, -1,  0,  0,  0,  0,  0}, "Hz",          "Hertz",                 1},
    {muHa,            { 2,  0,  0,  0,  0,  0,  0,  0}, "ha",          "Hectar",                1},
    {muAre,           { 2,  0,  0,  0,  0,  0,  0,  0}, "a",           "Are",                   1},
    {muAcre,          { 2,  0,  0,  0,  0,  0,  0,  0}, "ac",          "Acre",                  1},
    {muL,             { 3,  0,  0,  0,  0,  0,  0,  0}, "l",           "Litr",                  1},
    {muOunceFl,       { 3,  0,  0,  0,  0,  0,  0,  0}, "ozfl",        "Fluid Ounce",           1},
    {muOunceFlUK,     { 3,  0,  0,  0,  0,  0,  0,  0}, "ozflUK",      "Fluid Ounce UK",        1},
    {muGal,           { 3,  0,  0,  0,  0,  0,  0,  0}, "gal",         "Gallon",                1},
    {muGalD,          { 3,  0,  0,  0,  0,  0,  0,  0}, "galD",        "Gallon Dry",            1},
    {muGalUK,         { 3,  0,  0,  0,  0,  0,  0,  0}, "galUK",       "Gallon UK",             1},
    {muQuart,         { 3,  0,  0,  0,  0,  0,  0,  0}, "qt",          "Quart",                 1},
    {muQuartD,        { 3,  0,  0,  0,  0,  0,  0,  0}, "qtD",         "Quart Dry",             1},
    {muQuartUK,       { 3,  0,  0,  0,  0,  0,  0,  0}, "qtUK",        "Quart UK",              1},
    {muPint,          { 3,  0,  0,  0,  0,  0,  0,  0}, "pt",          "Pint",                  1},
    {muPintD,         { 3,  0,  0,  0,  0,  0,  0,  0}, "ptD",         "Pint Dry",              1},
    {muPintUK,        { 3,  0,  0,  0,  0,  0,  0,  0}, "ptUK",        "Pint UK",               1},
    {muBushel,        { 3,  0,  0,  0,  0,  0,  0,  0}, "bu",          "Bushel",                1},
    {muBushelUK,      { 3,  0,  0,  0,  0,  0,  0,  0}, "buUK",        "Bushel UK",             1},
    {muBarrel,        { 3,  0,  0,  0,  0,  0,  0,  0}, "bo",          "Barrel Oil",            1},
    {muBarrelD,       { 3,  0,  0,  0,  0,  0,  0,  0}, "bbl",         "Barrel Dry",            1},
    {muBarrelUK,      { 3,  0,  0,  0,  0,  0,  0,  0}, "bblUK",       "Barrel UK",             1},
    {muBoardFoot,     { 3,  0,  0,  0,  0,  0,  0,  0}, "fbm",         "Board foot",            1},
    {muPeck,          { 3,  0,  0,  0,  0,  0,  0,  0}, "pk",          "Peck US",               1},
    {muPeckUK,        { 3,  0,  0,  0,  0,  0,  0,  0}, "pkUK",        "Peck UK",               1},
    {muAmper,         { 0,  0,  0,  1,  0,  0,  0,  0}, "A",           "Ampere",                1},
    {muKelvin,        { 0,  0,  0,  0,  1,  0,  0,  0}, "K",           "Kelvin",                1},
    {muCelsius,       { 0,  0,  0,  0,  1,  0,  0,  0}, "\xB0" "C",    "Celsius",               1},
    {muFahrenheit,    { 0,  0,  0,  0,  1,  0,  0,  0}, "\xB0" "F",    "Fahrenheit",            1},
    {muMole,          { 0,  0,  0,  0,  0,  1,  0,  0}, "mol",         "Mole",                  1},
    {muCandela,       { 0,  0,  0,  0,  0,  0,  1,  0}, "cd",          "Candela",               1},
    {muSteradian,     { 0,  0,  0,  0,  0,  0,  0,  1}, "sr",          "Steradian",             1},
    {muNewton,        { 1,  1, -2,  0,  0,  0,  0,  0}, "N",           "Newton",                1},
    {muKNewton,       { 1,  1, -2,  0,  0,  0,  0,  0}, "kN",          "KiloNewton",            1},
    {muDyn,           { 1,  1, -2,  0,  0,  0,  0,  0}, "dyn",         "Dyne",                  1},
    {muLbf,           { 1,  1, -2,  0,  0,  0,  0,  0}, "lbf",         "Pound force",           1},
    {muPdl,           { 1,  1, -2,  0,  0,  0,  0,  0}, "pdl",         "Poundal",               1},
    {muJoule,         { 2,  1, -2,  0,  0,  0,  0,  0}, "J",           "Joule",                 1},
    {muKJoule,        { 2,  1, -2,  0,  0,  0,  0,  0}, "kJ",          "Kilojoule",             1},
    {muCal,           { 2,  1, -2,  0,  0,  0,  0,  0}, "cal",         "Mean calorie",          1},
    {muKCal,          { 2,  1, -2,  0,  0,  0,  0,  0}, "kcal",        "Mean kilocalorie",      1},
    {muEV,            { 2,  1, -2,  0,  0,  0,  0,  0}, "eV",          "Electron Volt",         1},
    {muMEV,           { 2,  1, -2,  0,  0,  0,  0,  0}, "MeV",         "MegaElectron Volt",     1},
    {muGEV,           { 2,  1, -2,  0,  0,  0,  0,  0}, "GeV",         "GigaElectron Volt",     1},
    {muBTU,           { 2,  1, -2,  0,  0,  0,  0,  0}, "Btu",         "Mean Brit. thermal unit", 1},
    {muErg,           { 2,  1, -2,  0,  0,  0,  0,  0}, "erg",         "Erg",                   1},
    {muWatt,          { 2,  1, -3,  0,  0,  0,  0,  0}, "W",           "Watt",                  1},
    {muKWatt,         { 2,  1, -3,  0,  0,  0,  0,  0}, "kW",          "Kilowatt",              1},
    {muHorsePower,    { 2,  1, -3,  0,  0,  0,  0,  0}, "hp",          "Electric horse power",  1},
    {muHorsePowerM,   { 2,  1, -3,  0,  0,  0,  0,  0}, "hpm",         "Horse power (Metric)",  1},
    {muPascal,        {-1,  1, -2,  0,  0,  0,  0,  0}, "Pa",          "Pascal",                1},
    {muKPascal,       {-1,  1, -2,  0,  0,  0,  0,  0}, "kPa",         "Kilopascal",            1},
    {muAtm,           {-1,  1, -2,  0,  0,  0,  0,  0}, "atm",         "Atmosphere",            1},
    {muPsi,           {-1,  1, -2,  0,  0,  0,  0,  0}, "psi",         "Pounds per sq.in.",     1},
    {muPsf,           {-1,  1, -2,  0,  0,  0,  0,  0}, "psf",         "Pounds per sq.ft.",     1},
    {muMmHg,          {-1,  1, -2,  0,  0,  0,  0,  0}, "mmHg",        "Mm of Mercury",         1},
    {muInHg,          {-1,  1, -2,  0,  0,  0,  0,  0}, "inHg",        "Inch of Mercury",       1},
    {muBar,           {-1,  1, -2,  0,  0,  0,  0,  0}, "bar",         "Bar",                   1},
    {muMBar,          {-1,  1, -2,  0,  0,  0,  0,  0}, "mbar",        "Millibar",              1},
    {muTorr,          {-1,  1, -2,  0,  0,  0,  0,  0}, "torr",        "Torr",                  1},
    {muKnot,          { 1,  0, -1,  0,  0,  0,  0,  0}, "kt",          "Knot",                  1},
    {muMph,           { 1,  0, -1,  0,  0,  0,  0,  0}, "mph",         "Land mile per hour",    1},
    {muSpeedOfLight,  { 1,  0, -1,  0,  0,  0,  0,  0}, "c",           "Speed of Light",        1},
    {muGravAcc,       { 1,  0, -2,  0,  0,  0,  0,  0}, "ga",          "Gravity acceleration",  1},
    {muStilb,         {-2,  0,  0,  0,  0,  0,  1,  0}, "sb",          "Stilb",                 1},
    {muPhot,          {-2,  0,  0,  0,  0,  0,  1,  1}, "ph",          "Phot",                  1},
    {muLux,           {-2,  0,  0,  0,  0,  0,  1,  1}, "lx",          "Lux",                   1},
    {muFootCandle,    {-2,  0,  0,  0,  0,  0,  1,  1}, "fc",          "Foot-candle",           1},
    {muFlam,          {-2,  0,  0,  0,  0,  0,  1,  0}, "flam",        "Foot-lambert",          1},
    {muVolt,          { 2,  1, -3, -1,  0,  0,  0,  0}, "V",           "Volt",                  1},
    {muWeber,         { 2,  1, -2, -1,  0,  0,  0,  0}, "Wb",          "Weber",                 1},
    {muTesla,         { 0,  1, -2, -1,  0,  0,  0,  0}, "T",           "Tesla",                 1},
    {muSiemens,       {-2, -1,  3,  2,  0,  0,  0,  0}, "S",           "Siemens",               1},
    {muRoentgen,      { 0, -1,  1,  1,  0,  0,  0,  0}, "R",           "Roentgen",              1},
    {muPoise,         {-1,  1, -1,  0,  0,  0,  0,  0}, "P",           "Poise",                 1},
    {muCoulomb,       { 0,  0,  1,  1,  0,  0,  0,  0}, "C",           "Coulomb",               1},
    {muFarad,         {-2, -1,  4,  2,  0,  0,  0,  0}, "F",           "Farad",                 1},
    {muOhm,           { 2,  1, -3, -2,  0,  0,  0,  0}, "ohm",         "Ohm",                   1},
    {muGray,          { 2,  0, -2,  0,  0,  0,  0,  0}, "Gy",          "Gray",                  1},
    {muHenry,         { 2,  1, -2, -2,  0,  0,  0,  0}, "H",           "Henry",                 1},
    {muFaraday,       { 0,  0,  1,  1,  0,  0,  0,  0}, "Fdy",         "Faraday",               1},
    {muUnknown,       { 0,  0,  0,  0,  0,  0,  0,  0}, "?",           "?",                     1},
};

namespace {

// Linear scan shared by the lookups below that start from an id. The result points into the
// constant table, so it stays valid for the whole run and nobody frees it. If two rows carried one
// id, the first would hide the second.
TUnitDesc const* findRow(int id)
{
    // The terminator is tested before the ids are compared, so muUnknown itself is not found,
    // although it has a row. That row is the only bound of the loop: it has to stay last, since a
    // unit added after it would be out of reach, and without it the scan would run past the end of
    // the table.
    for (TUnitDesc const* row = kUnits; row->id != muUnknown; ++row)
        if (row->id == id) return row;
    // Null stands both for an id that has no row and for muUnknown. The callers test it and turn
    // it into their own answer: "?", a null kind or false.
    return nullptr;
}

}  // namespace

// Finds the id by comparing bytes exactly, so upper and lower case are different units: "c" is the
// speed of light and "C" the coulomb, "h" the hour and "H" the henry. Prefixes and powers are not
// taken apart: "km" reads because it has a row of its own, while "um" has none and gives
// muUnknown. The long names are not searched.
int GetUnit(XString symbol)
{
    // The pointer is used only while symbol, a parameter held by value, is alive and unchanged.
    char const* s = symbol.c_str();
    // strcmp must not be given a null pointer, so a null text is compared as an empty one.
    if (!s) s = "";
    // The first matching row wins, so a new symbol must differ from all those in the table.
    // Celsius and Fahrenheit are spelled with the single byte 0xB0 before the letter; the same
    // sign in UTF-8 takes two bytes and does not match.
    for (TUnitDesc const* row = kUnits; row->id != muUnknown; ++row)
        if (std::strcmp(row->symbol, s) == 0) return row->id;
    // Also reached for "?", because the terminator's own symbol is not compared. The text that
    // GetUnitString gives for an unknown unit therefore reads back as unknown.
    return muUnknown;
}

// The way back from GetUnit. It gives the short symbol, not the name ("Pa", not "Pascal"), and as
// no two rows share a symbol, the text of a listed unit leads GetUnit to the same row again.
XString GetUnitString(int id)
{
    TUnitDesc const* row = findRow(id);
    // The fallback repeats the terminator's symbol by hand, since findRow does not return that
    // row; change the two together.
    return XString(row ? row->symbol : "?");
}

// The exponents of the base units, in the column order of the table: muNewton gives 1, 1, -2 and
// then zeros, which is m kg s^-2. The size of a unit is not part of its kind, so inch and
// kilometer give the same numbers. The pointer leads to the row's own array, not to a copy.
int const* GetUnitKind(int id)
{
    TUnitDesc const* row = findRow(id);
    // Null for an id without a row, so a caller has to test the pointer before it indexes, as
    // GetUnitSI does.
    return row ? row->dimension : nullptr;
}

// Gives the SI base unit of a unit that is built on one base dimension alone, and -1 where there
// is none or more than one. The exponent is dropped: the liter (m^3) gives the same unit as the
// inch, and the hertz (s^-1) the same as the hour. A caller that needs the power has to take it
// from GetUnitKind.
int GetUnitSI(int id)
{
    int const* kind = GetUnitKind(id);
    if (!kind) return -1;
    // Holds the column of the one nonzero exponent seen so far; -1 means none yet.
    int slot = -1;
    // The index i serves for both arrays, so the entries of kSIUnits must keep the order of the
    // dimension columns.
    for (int i = 0; i < kSIUnitCount; ++i) {
        if (kind[i] == 0) continue;
        // A second nonzero exponent means a composite unit. For the newton, slot becomes 0 at the
        // meter, and the kilogram in column 1 ends the search with -1.
        if (slot >= 0) return -1;
        slot = i;
    }
    // Slot is still negative only if all exponents are zero. The table has no such row before its
    // terminator, but a dimensionless unit added later would get -1 here instead of an index below
    // the array.
    return slot < 0 ? -1 : kSIUnits[slot];
}

// Reads the last column of the table. It holds 1 in every row, so at present the answer is true
// for each listed unit and false for an id that is not found, muUnknown included.
bool SimpleUnit(int id)
{
    TUnitDesc const* row = findRow(id);
    // The pointer is tested first, so the flag is not read through null.
    return row && row->simple != 0;
}

// Counts the rows before the terminator, so kUnits[0] to kUnits[n - 1] are the real units and
// kUnits[n] is the terminator. The table is walked on every call; a loop over the units should
// keep the result rather than ask again at each step.
int GetUnitCount()
{
    int n = 0;
    while (kUnits[n].id != muUnknown) ++n;
    // The terminator is not counted; an empty table holding nothing else would give 0.
    return n;
}

CUnit GetDecomposedUnit(int)
{
    return CUnit();
}

// True only when both numbers are strictly positive or both strictly negative. Zero has no sign
// here: 3 and 5 agree, -2 and -7 agree, but 0 agrees with nothing, not even with another 0.
bool EqualSign(int a, int b)
{
    // Comparing each number with zero avoids the product a * b, which could overflow an int.
    return (a > 0 && b > 0) || (a < 0 && b < 0);
}
