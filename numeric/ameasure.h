// Units of measure and measured values: the unit table, units built from its
// symbols with integer powers, numbers with a unit, their arithmetic,
// conversion through the SI base units and the unit categories of the
// converter. Texts are 8-bit: the degree sign of "\xB0C" and "\xB0F" is 0xB0.
//
//   ameasure.cpp             units: items, dimension vector, text form, record
//   ameasure_units.cpp       the unit table and the lookups on it
//   ameasure_value.cpp       measured values: text forms, record, arithmetic
//   ameasure_convert.cpp     conversion through the SI base units, its table
//   ameasure_temperature.cpp temperatures from one scale into another
//   ameasure_categories.cpp  the unit categories of the converter
#pragma once

#include <cstdio>
#include <vector>

#include "core/astring.h"

class TStrings;

// Unit ids, grouped by hundreds per quantity.
inline constexpr int muAng = 101, muNm = 102, muMm = 103, muCm = 104, muInch = 105, muDm = 106,
                     muFoot = 107, muYard = 108, muM = 109, muFath = 110, muRod = 111, muChain = 112, muFurlong = 113,
                     muKm = 114, muMi = 115, muNMi = 116, muNMiUK = 117, muAstroUnit = 118, muLightYear = 119,
                     muParsec = 120;
inline constexpr int muGrain = 201, muG = 202, muDram = 203, muDwt = 204, muOz = 205, muOzTroy = 206,
                     muLbt = 207, muLb = 208, muKg = 209, muStone = 210, muCwt = 211, muCwtUK = 212, muTon = 213,
                     muTonUK = 214, muTonUS = 215, muCarat = 216, muSlug = 217;
inline constexpr int muSec = 301, muMin = 302, muHour = 303, muDay = 304, muWeek = 305, muHz = 306;
inline constexpr int muHa = 401, muAre = 402, muAcre = 403;
inline constexpr int muL = 501, muOunceFl = 502, muOunceFlUK = 503, muGal = 504, muGalD = 505,
                     muGalUK = 506, muQuart = 507, muQuartD = 508, muQuartUK = 509, muPint = 510, muPintD = 511,
                     muPintUK = 512, muBushel = 513, muBushelD = 514, muBushelUK = 515, muBarrel = 516,
                     muBarrelD = 517, muBarrelUK = 518, muBoardFoot = 519, muPeck = 520, muPeckUK = 521,
                     muStere = 522;
inline constexpr int muAmper = 601;
inline constexpr int muKelvin = 701, muCelsius = 702, muFahrenheit = 703, muRankine = 704;
inline constexpr int muMole = 801, muCandela = 901, muSteradian = 951;
inline constexpr int muNewton = 1001, muKNewton = 1002, muDyn = 1003, muLbf = 1004, muPdl = 1005;
inline constexpr int muJoule = 1101, muKJoule = 1102, muCal = 1103, muKCal = 1104, muEV = 1105,
                     muMEV = 1106, muGEV = 1107, muBTU = 1108, muErg = 1109;
inline constexpr int muWatt = 1201, muKWatt = 1202, muHorsePower = 1203, muHorsePowerM = 1204;
inline constexpr int muPascal = 1301, muKPascal = 1302, muAtm = 1303, muPsi = 1304, muPsf = 1305,
                     muMmHg = 1306, muBar = 1307, muMBar = 1308, muInHg = 1309, muTorr = 1310;
inline constexpr int muKnot = 1401, muMph = 1402, muSpeedOfLight = 1403;
inline constexpr int muGravAcc = 1501, muStilb = 1601, muPhot = 1701, muLux = 1702,
                     muFootCandle = 1703, muFlam = 1801;
inline constexpr int muVolt = 2001, muWeber = 2002, muTesla = 2003, muSiemens = 2004,
                     muRoentgen = 2005, muPoise = 2006, muCoulomb = 2007, muFarad = 2008, muOhm = 2009,
                     muGray = 2010, muHenry = 2011, muFaraday = 2012;
inline constexpr int muUnknown = 9999;

// The SI base units in the slot order of every dimension vector:
// m, kg, s, A, K, mol, cd, sr.
inline constexpr int kSIUnitCount = 8;
inline constexpr int kSIUnits[kSIUnitCount] = {muM, muKg, muSec, muAmper, muKelvin, muMole, muCandela,
                                               muSteradian};

// One row of the unit table.
struct TUnitDesc {
    int id;
    int dimension[kSIUnitCount];
    char symbol[10];
    char name[30];
    int simple;
};

// The unit table: GetUnitCount() rows, then a terminator row (id muUnknown).
extern TUnitDesc const kUnits[];

class CUnit;

int GetUnit(XString symbol);     // id of the symbol (exact match), muUnknown when none
XString GetUnitString(int id);   // symbol of the id, "?" when none
int const* GetUnitKind(int id);  // dimension of the id; null when none
int GetUnitSI(int id);           // SI base id of a one-slot dimension, else -1
bool SimpleUnit(int id);
int GetUnitCount();
CUnit GetDecomposedUnit(int id);
bool EqualSign(int a, int b);

// Largest power of one item, and most items, that a unit read from text or
// from a record, or made by the arithmetic of measured values, may hold.
inline constexpr int kMaxUnitPower = 99;
inline constexpr int kMaxUnitItems = 16;

struct TUnitItem {
    int id;
    int power;
};

// A unit of measure: items (unit id, power) in the order first added, each id
// at most once, and the dimension vector they sum to.
class CUnit {
public:
    CUnit();
    CUnit(XString text);  // the empty text gives the empty unit
    CUnit(CUnit const& other);
    explicit CUnit(CUnit const* other);
    ~CUnit();
    CUnit& operator=(CUnit const& other);

    int ItemCount() const { return static_cast<int>(items_.size()); }
    TUnitItem Item(int index) const;  // {muUnknown, 0} outside the items
    int const* Kind() const { return kind_; }
    bool InRange() const;  // within kMaxUnitPower and kMaxUnitItems

    void Clear();
    bool ZeroKind() const;
    void AddUnit(int id, int power);
    void AddUnit(XString symbol, int power);
    void DeleteUnit(int index, int power);
    int UnitExists(int id) const;
    void IncUnit(int id, int power);
    void IncUnit(XString symbol, int power);
    void DecUnit(int id, int power);
    void DecUnit(XString symbol, int power);
    bool Contains(CUnit const& u) const;
    bool Contains2(CUnit const& u) const;
    bool ContainsTemperature() const;
    void Append(CUnit const& u);
    void Remove(CUnit const& u);
    void Remove2(CUnit const& u);
    CUnit Reverse() const;
    CUnit UnitToSI() const;
    bool BelongToSI() const;
    bool AllowSqrt() const;
    bool AllowXRoot(int n) const;
    CUnit Decompose() const;
    CUnit Compose() const;

    // Reads "kg*m^2/A^2*s^3": symbols joined by "*", each with an optional
    // "^" and integer power; after the first "/" every item ("*" or "/"
    // separated) is in the denominator; "1" may stand alone before "/".
    // A text that does not read whole (unknown symbol, bad power, stray
    // characters, a unit beyond kMaxUnitPower or kMaxUnitItems) leaves the
    // empty unit and gives false.
    bool FromString(XString text);
    XString ToString() const;

    // Binary record: int32 size (36 + 8n), 8 int32 dimension slots, n items
    // of two int32; little-endian. Load returns the bytes read, 0 for a
    // damaged record, and leaves the empty unit unless the record was whole.
    int GetSize() const;
    int Save(FILE* stream) const;
    int Load(FILE* stream);

private:
    friend CUnit sqrt(CUnit const& u);
    friend CUnit xroot(CUnit const& u, int n);
    friend CUnit pow(CUnit const& u, int n);

    bool shiftKind(int id, long long power, int* out) const;

    std::vector<TUnitItem> items_;
    int kind_[kSIUnitCount];
};

CUnit JoinUnits(CUnit const& a, CUnit const& b);
CUnit Simplify(CUnit const& a, CUnit const& b);
bool CompareKind(CUnit const& a, CUnit const& b);
CUnit operator*(CUnit const& a, CUnit const& b);
CUnit operator/(CUnit const& a, CUnit const& b);
bool operator==(CUnit const& a, CUnit const& b);
bool operator!=(CUnit const& a, CUnit const& b);
CUnit pow(CUnit const& u, int n);    // every power times n; empty when beyond kMaxUnitPower; not called by the program
CUnit sqrt(CUnit const& u);          // empty unless every power is even
CUnit xroot(CUnit const& u, int n);  // empty unless n divides every power; empty for n = 0
CUnit Decompose(CUnit const& u);
CUnit Compose(CUnit const& u);
CUnit StrToUnit(XString text);

// A measured value: a number, a unit and whether the number is written in
// exponent form.
class CMeasure {
public:
    CMeasure();
    CMeasure(double v, CUnit const& u);
    CMeasure(double v, XString text);
    CMeasure(CMeasure const& other);
    ~CMeasure();
    CMeasure& operator=(CMeasure const& other);

    double GetValue() const { return value_; }
    void SetValue(double v) { value_ = v; }
    CUnit GetUnit() const { return unit_; }
    CUnit const& Unit() const { return unit_; }
    bool ExponentForm() const { return exponent_; }
    void SetExponentForm(bool on) { exponent_ = on; }

    XString ToString() const;

    // Binary record: the double (little-endian), then the unit's record.
    int GetSize() const;
    int Save(FILE* stream) const;
    int Load(FILE* stream);

    bool BelongToSI() const;
    // The value in SI units; the program does not call it.
    CMeasure ConvertToSI() const;
    CMeasure ConvertTo(CUnit const& target) const;

    bool AllowSqrt() const;
    bool AllowXRoot(int n) const;

private:
    int reserved_;
    CUnit unit_;
    double value_;
    bool exponent_;
};

// "12.5_km/h", "_m" (1 m), "1.5E3_m" (exponent form), "5" (no unit).
// Never fails; the second form also tells whether the text read whole
// (a number part that is no number, or a unit text that is refused, give false).
CMeasure StrToMeasure(XString text);
bool StrToMeasure(XString text, CMeasure& result);
XString MeasureToStr(CMeasure const& m);
XString MeasureToStrF(CMeasure const& m, int precision);
XString MeasureToStrE(CMeasure const& m, int precision);
bool ConsistentUnits(CMeasure const& a, CMeasure const& b);

// Arithmetic. A refused operation gives the empty measured value: sums of
// incompatible units, division by zero, roots the powers do not allow,
// results beyond kMaxUnitPower or kMaxUnitItems.
CMeasure operator+(CMeasure const& a, CMeasure const& b);
CMeasure operator-(CMeasure const& a, CMeasure const& b);
CMeasure operator*(CMeasure const& a, CMeasure const& b);
CMeasure operator/(CMeasure const& a, CMeasure const& b);
CMeasure operator*(CMeasure const& m, double d);
CMeasure operator*(double d, CMeasure const& m);
CMeasure operator/(CMeasure const& m, double d);
CMeasure operator/(double d, CMeasure const& m);
// A measured value to a whole power; the program does not call it.
CMeasure pow(CMeasure const& m, int n);
CMeasure sqrt(CMeasure const& m);
CMeasure xroot(CMeasure const& m, int n);
// The reciprocal, its unit reversed; the program does not call it.
CMeasure inv(CMeasure const& m);
CMeasure round(CMeasure const& m, int digits);

// One row of the conversion table: 1 from = factor * to (to in SI base units).
struct TMeasureUnitCnv2 {
    TMeasureUnitCnv2(CUnit const& from, CUnit const& si, double factor);
    CUnit from;
    CUnit to;
    double factor;
};

// The conversion table, built on first use.
std::vector<TMeasureUnitCnv2> const& UnitsCnv2();

CMeasure ConvertMeasure(CMeasure const& value, CUnit const& target, bool toSI);
// As ConvertMeasure, with every temperature taken as an interval (no offsets).
CMeasure ConvertInterval(CMeasure const& value, CUnit const& target, bool toSI);
// The id of a unit that is exactly one temperature item of power 1 (K, \xB0C
// or \xB0F); 0 for any other unit. Only such units have temperature offsets.
int TemperatureUnit(CUnit const& u);
CMeasure ConvertTemperature(CMeasure const& value, CUnit const& target, bool toSI);
// v in the temperature unit from (muKelvin, muCelsius or muFahrenheit) in the
// unit to, the double nearest the exact value; v itself for one unit twice.
double ConvertTemperatureValue(double v, int from, int to);
// The factor of one a in b by a row of the conversion table; false for none. The program does not call it.
bool ConvertUnit2(double& factor, CUnit const& a, CUnit const& b, int direction);
struct ucnvstr;
// The conversion of a table record, which always refuses; the program does not call it.
bool ConvertUnit(ucnvstr* record, int a, int b, int c, int d, int e);
// Writes the conversion table to a text file; the program does not call it.
void SaveConversionTable(XString path);

// Unit categories of the converter.
inline constexpr int ucLength = 1, ucTime = 2, ucSpeed = 3, ucArea = 4, ucVolume = 5, ucMass = 6,
                     ucAcceleration = 7, ucForce = 8, ucEnergy = 9, ucPower = 10, ucPressure = 11,
                     ucTemperature = 12, ucElCurr = 13, ucAmtOfSubst = 14, ucLuminous = 15, ucRadiation = 16,
                     ucAngle = 17, ucViscosity = 18, ucUnknown = 65535;

struct TMeasureCategoryDesc {
    int id;
    char name[32];
};

struct TMeasureInCategoryDesc {
    int category;
    char unit[10];
    char description[30];
};

int GetMeasureCategories(TStrings* ids, TStrings* names);
int GetMeasuresInCategory(int category, TStrings* units, TStrings* descriptions);
