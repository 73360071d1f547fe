// Unit categories of the converter: the categories and the units each offers.
#include "core/astrings.h"
#include "numeric/ameasure.h"

namespace {

// In menu order, not in id order.
TMeasureCategoryDesc const kMeasureCategories[] = {
    {ucLength,       "Length"},
    {ucMass,         "Mass"},
    {ucTime,         "Time"},
    {ucArea,         "Area"},
    {ucVolume,       "Volume"},
    {ucSpeed,        "Speed"},
    {ucAcceleration, "Acceleration"},
    {ucForce,        "Force"},
    {ucEnergy,       "Energy"},
    {ucPower,        "Power"},
    {ucPressure,     "Pressure"},
    {ucTemperature,  "Temperature"},
    {ucElCurr,       "Electric current"},
    {ucAmtOfSubst,   "Amount of Substance"},
    {ucLuminous,     "Luminous"},
    {ucRadiation,    "Radiation"},
    {ucUnknown,      "?"},
};

// Category, unit text, description; grouped by category id.
TMeasureInCategoryDesc const kMeasureInCategory[] = {
    {ucLength,        "m",           "Meter"},
    {ucLength,        "mm",          "Millimeter"},
    {ucLength,        "cm",          "Centimeter"},
    {ucLength,        "in",          "Inch"},
    {ucLength,        "dm",          "Decimeter"},
    {ucLength,        "ft",          "Foot"},
    {ucLength,        "yd",          "Yard"},
    {ucLength,        "fth",         "Fathom"},
    {ucLength,        "rd",          "Rod"},
    {ucLength,        "ch",          "Chain"},
    {ucLength,        "fur",         "Furlong"},
    {ucLength,        "km",          "Kilometer"},
    {ucLength,        "mi",          "Land mile"},
    {ucLength,        "nmi",         "Nautical mile"},
    {ucLength,        "nmiUK",       "Nautical mile (UK)"},
    {ucLength,        "au",          "Astronomical unit"},
    {ucLength,        "lyr",         "Light Year"},
    {ucLength,        "pc",          "Parsec"},
    {ucTime,          "s",           "Second"},
    {ucTime,          "min",         "Minute"},
    {ucTime,          "h",           "Hour"},
    {ucTime,          "d",           "Day"},
    {ucTime,          "week",        "Week"},
    {ucSpeed,         "m/s",         "Meter per second"},
    {ucSpeed,         "km/h",        "Kilometer per hour"},
    {ucSpeed,         "mph",         "Land mile per hour"},
    {ucSpeed,         "kt",          "Knot (Nautical mile/hour)"},
    {ucSpeed,         "c",           "Speed of Light"},
    {ucArea,          "m^2",         "Square meter"},
    {ucArea,          "in^2",        "Square inch"},
    {ucArea,          "ha",          "Hectar"},
    {ucArea,          "a",           "Are"},
    {ucArea,          "ac",          "Acre"},
    {ucVolume,        "l",           "Liter"},
    {ucVolume,        "m^3",         "Cubic meter"},
    {ucVolume,        "gal",         "Gallon"},
    {ucVolume,        "galD",        "Gallon Dry"},
    {ucVolume,        "galUK",       "Gallon UK"},
    {ucVolume,        "pk",          "Peck"},
    {ucVolume,        "pkUK",        "Peck UK"},
    {ucVolume,        "ozfl",        "Fluid Ounce"},
    {ucVolume,        "ozflUK",      "Fluid Ounce UK"},
    {ucVolume,        "qt",          "Quart"},
    {ucVolume,        "qtD",         "Quart Dry"},
    {ucVolume,        "qtUK",        "Quart UK"},
    {ucVolume,        "pt",          "Pint"},
    {ucVolume,        "ptD",         "Pint Dry"},
    {ucVolume,        "ptUK",        "Pint UK"},
    {ucVolume,        "fbm",         "Board foot"},
    {ucVolume,        "bu",          "Bushel"},
    {ucVolume,        "buUK",        "Bushel UK"},
    {ucVolume,        "bo",          "Barrel Oil"},
    {ucVolume,        "bbl",         "Barrel (Dry)"},
    {ucVolume,        "bblUK",       "Barrel UK"},
    {ucMass,          "kg",          "Kilogram"},
    {ucMass,          "g",           "Gram"},
    {ucMass,          "t",           "Ton"},
    {ucMass,          "gr",          "Grain"},
    {ucMass,          "ct",          "Carat"},
    {ucMass,          "dr",          "Dram"},
    {ucMass,          "dwt",         "Penny Weight"},
    {ucMass,          "oz",          "Ounce"},
    {ucMass,          "ozt",         "Troy Ounce"},
    {ucMass,          "lbt",         "Troy Pound"},
    {ucMass,          "lb",          "Pound"},
    {ucMass,          "st",          "Stone"},
    {ucMass,          "slug",        "Slug"},
    {ucMass,          "cwt",         "Hundredweight (US)"},
    {ucMass,          "cwtUK",       "Hundredweight (UK)"},
    {ucMass,          "tonUS",       "Ton US"},
    {ucMass,          "tonUK",       "Ton UK"},
    {ucAcceleration,  "m/s^2",       "m/s^2"},
    {ucAcceleration,  "ga",          "Standard freefall"},
    {ucForce,         "N",           "Newton"},
    {ucForce,         "kN",          "Kilonewton"},
    {ucForce,         "dyn",         "Dyne (1E-5*N)"},
    {ucForce,         "lbf",         "Pound force"},
    {ucForce,         "pdl",         "Poundal"},
    {ucEnergy,        "J",           "Joule (N*m)"},
    {ucEnergy,        "kJ",          "Kilojoule"},
    {ucEnergy,        "cal",         "Mean calorie"},
    {ucEnergy,        "kcal",        "Mean kilocalorie"},
    {ucEnergy,        "eV",          "Electron Volt"},
    {ucEnergy,        "MeV",         "MegaElectron Volt"},
    {ucEnergy,        "GeV",         "GigaElectron Volt"},
    {ucEnergy,        "erg",         "Erg"},
    {ucEnergy,        "Btu",         "Mean Brit. thermal unit"},
    {ucEnergy,        "W*h",         "Watt h."},
    {ucEnergy,        "W*min",       "Watt min."},
    {ucEnergy,        "W*s",         "Watt sec."},
    {ucEnergy,        "kW*h",        "KiloWatt h."},
    {ucEnergy,        "kW*min",      "KiloWatt min."},
    {ucEnergy,        "kW*s",        "KiloWatt sec."},
    {ucEnergy,        "hp*h",        "Electric hp h."},
    {ucEnergy,        "hp*min",      "Electric hp min."},
    {ucEnergy,        "hp*s",        "Electric hp sec."},
    {ucPower,         "W",           "Watt"},
    {ucPower,         "kW",          "Kilowatt"},
    {ucPower,         "hp",          "Electric horse power"},
    {ucPower,         "hpm",         "Horse power (Metric)"},
    {ucPower,         "J/h",         "Joule per hour"},
    {ucPower,         "J/min",       "Joule per minute"},
    {ucPower,         "J/s",         "Joule per second"},
    {ucPressure,      "bar",         "Bar"},
    {ucPressure,      "mbar",        "Millibar"},
    {ucPressure,      "Pa",          "Pascal (N/m^2)"},
    {ucPressure,      "kPa",         "Kilopascal"},
    {ucPressure,      "atm",         "Atmosphere"},
    {ucPressure,      "torr",        "Torr"},
    {ucPressure,      "psi",         "PSI (Pounds per sq.inch)"},
    {ucPressure,      "psf",         "Pounds per sq.foot"},
    {ucPressure,      "mmHg",        "Millimeters of Mercury"},
    {ucPressure,      "inHg",        "Inches of Mercury"},
    {ucTemperature,   "K",           "Kelvin"},
    {ucTemperature,   "\xB0" "C",    "Celsius"},
    {ucTemperature,   "\xB0" "F",    "Fahrenheit"},
    {ucElCurr,        "A",           "Ampere"},
    {ucElCurr,        "V",           "Volt"},
    {ucElCurr,        "C",           "Coulomb"},
    {ucElCurr,        "ohm",         "Ohm"},
    {ucElCurr,        "F",           "Farad"},
    {ucElCurr,        "Fdy",         "Faraday"},
    {ucElCurr,        "H",           "Henry"},
    {ucElCurr,        "S",           "Siemens"},
    {ucElCurr,        "T",           "Tesla"},
    {ucElCurr,        "Wb",          "Weber"},
    {ucAmtOfSubst,    "mol",         "Mole"},
    {ucLuminous,      "cd",          "Candela"},
    {ucLuminous,      "lx",          "Lux"},
    {ucLuminous,      "ph",          "Phot"},
    {ucLuminous,      "fc",          "Foot-candle"},
    {ucLuminous,      "flam",        "Foot-lambert"},
    {ucRadiation,     "R",           "Roentgen"},
    {ucUnknown,       "?",           "?"},
};

}  // namespace

// Fills two parallel lists from kMeasureCategories: entry i of ids and entry i of names come from
// the same table row, so a caller can take the position picked in names and read the matching id.
// The result is the number of rows copied, 16 with the table as it stands, in the table's menu
// order. Adding a category means adding a row above the closing ucUnknown row; nothing here has to
// change.
int GetMeasureCategories(TStrings* ids, TStrings* names)
{
    // Both lists are required. If either is null the call returns 0 before touching the other, so
    // a list that was passed keeps its old contents in that case.
    if (!ids || !names) return 0;
    // Emptying both lists before the loop lets a caller reuse them. Without this a second call
    // would append the categories again, and the returned count would no longer match the list
    // lengths.
    ids->Clear();
    names->Clear();
    int n = 0;
    // The ucUnknown row is the end mark, not a category to offer: the loop has no other bound, so
    // that row must stay in the table and stay last. A row placed after it would never be reached,
    // and removing it would run the pointer past the array. n moves with row, so it equals the
    // number of rows already copied.
    for (TMeasureCategoryDesc const* row = kMeasureCategories; row->id != ucUnknown; ++row, ++n) {
        // The id goes out as decimal text because the list holds strings. The caller has to turn
        // it back into a number for GetMeasuresInCategory; the position in the list won't do,
        // since the table is in menu order and not in id order.
        ids->Add(IntToStr(row->id));
        names->Add(XString(row->name));
    }
    return n;
}

// Collects the units of one category by running through the whole of kMeasureInCategory and
// keeping the rows whose category matches. The two lists are parallel, unit text and description,
// in table order. For ucTime they become s, min, h, d, week with Second to Week beside them, and
// the result is 5. An id that no row carries gives two empty lists and 0, and so does ucUnknown,
// because the scan stops before its row is compared.
int GetMeasuresInCategory(int category, TStrings* units, TStrings* descriptions)
{
    if (!units || !descriptions) return 0;
    // The lists are cleared before the search, so a category without units leaves them empty
    // instead of still showing the units of the category asked for earlier.
    units->Clear();
    descriptions->Clear();
    int n = 0;
    // As in the category table, the ucUnknown row is what stops the scan, so new units have to go
    // above it.
    for (TMeasureInCategoryDesc const* row = kMeasureInCategory; row->category != ucUnknown; ++row) {
        // Skipping instead of stopping at the first mismatch means the result doesn't depend on
        // the rows of a category standing together. A unit added away from its group is still
        // found, only its place in the list changes.
        if (row->category != category) continue;
        // This text is also the key to conversion: kConversionRows spells its units the same way,
        // down to the single byte \xB0 before C and F. A spelling changed in one table has to be
        // changed in the other.
        units->Add(XString(row->unit));
        descriptions->Add(XString(row->description));
        // Counted only for rows that were kept, so n is the number of matches and not the number
        // of rows scanned: 3 for ucTemperature, 2 for ucAcceleration.
        ++n;
    }
    return n;
}
