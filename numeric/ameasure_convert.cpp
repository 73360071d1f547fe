// Unit conversion through the SI base units, with the conversion table.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <utility>

#include "numeric/acomplex_exact.h"
#include "numeric/ameasure.h"
#include "numeric/ameasure_definition.h"

namespace {

struct ConversionRow {
    char const* unit;
    char const* si;
    char const* definition;  // 1 unit = definition si (measure::definitionValue)
};

// Exact definitions (NIST SP 811; CODATA 2018, IAU 2012) where one exists.
// Every length in feet is on the international foot of 0.3048 m, which the
// United States adopted for all uses in 2023: rd, ch and fur too (1 ch is
// 4 rd, 1 fur 40 rd). The calorie, kilocalorie and Btu are the mean ones
// (1 kcal = 4190.02 J; food labels use 4186.8 J) and hp is the electrical
// horsepower of 746 W. The last two rows take degrees as intervals; an
// absolute temperature ("\xB0C" or "\xB0F" alone) is converted with its offset.
constexpr ConversionRow kConversionRows[] = {
    {"ang",    "m",              "1e-10"},
    {"nm",     "m",              "1e-09"},
    {"mm",     "m",              "0.001"},
    {"cm",     "m",              "0.01"},
    {"in",     "m",              "0.0254"},
    {"dm",     "m",              "0.1"},
    {"ft",     "m",              "0.3048"},
    {"yd",     "m",              "0.9144"},
    {"fth",    "m",              "1.8288"},
    {"rd",     "m",              "5.0292"},                        // 16.5 ft
    {"ch",     "m",              "20.1168"},                       // 66 ft
    {"fur",    "m",              "201.168"},                       // 660 ft
    {"km",     "m",              "1000"},
    {"mi",     "m",              "1609.344"},
    {"nmi",    "m",              "1852"},
    {"nmiUK",  "m",              "1853.184"},                      // 6080 ft
    {"au",     "m",              "149597870700"},
    {"lyr",    "m",              "9.4607304725808e15"},            // c * 365.25 d
    {"pc",     "m",              "149597870700*648000/pi"},        // 648000 au / pi
    {"ct",     "kg",             "0.0002"},
    {"gr",     "kg",             "6.479891e-05"},
    {"g",      "kg",             "0.001"},
    {"dwt",    "kg",             "0.00155517384"},                 // 24 gr
    {"dr",     "kg",             "0.0017718451953125"},            // lb / 256
    {"oz",     "kg",             "0.028349523125"},                // lb / 16
    {"ozt",    "kg",             "0.0311034768"},                  // 480 gr
    {"lbt",    "kg",             "0.3732417216"},                  // 5760 gr
    {"lb",     "kg",             "0.45359237"},
    {"st",     "kg",             "6.35029318"},                    // 14 lb
    {"slug",   "kg",             "0.45359237*9.80665/0.3048"},     // lbf s^2 / ft
    {"cwt",    "kg",             "45.359237"},
    {"cwtUK",  "kg",             "50.80234544"},                   // 112 lb
    {"t",      "kg",             "1000"},
    {"tonUS",  "kg",             "907.18474"},
    {"tonUK",  "kg",             "1016.0469088"},
    {"min",    "s",              "60"},
    {"h",      "s",              "3600"},
    {"d",      "s",              "86400"},
    {"Hz",     "1/s",            "1"},
    {"week",   "s",              "604800"},
    {"ha",     "m^2",            "10000"},
    {"a",      "m^2",            "100"},
    {"ac",     "m^2",            "4046.8564224"},                  // 43560 ft^2
    {"l",      "m^3",            "0.001"},
    {"gal",    "m^3",            "0.003785411784"},                // 231 in^3
    {"galD",   "m^3",            "0.00440488377086"},              // 268.8025 in^3
    {"galUK",  "m^3",            "0.00454609"},
    {"ozfl",   "m^3",            "2.95735295625e-05"},             // gal / 128
    {"ozflUK", "m^3",            "2.84130625e-05"},                // galUK / 160
    {"pt",     "m^3",            "0.000473176473"},                // gal / 8
    {"ptD",    "m^3",            "0.0005506104713575"},            // galD / 8
    {"ptUK",   "m^3",            "0.00056826125"},                 // galUK / 8
    {"qt",     "m^3",            "0.000946352946"},                // gal / 4
    {"qtD",    "m^3",            "0.001101220942715"},             // galD / 4
    {"qtUK",   "m^3",            "0.0011365225"},                  // galUK / 4
    {"fbm",    "m^3",            "0.002359737216"},                // 144 in^3
    {"bu",     "m^3",            "0.03523907016688"},              // 2150.42 in^3
    {"buUK",   "m^3",            "0.03636872"},                    // 8 galUK
    {"bo",     "m^3",            "0.158987294928"},                // 42 gal
    {"bbl",    "m^3",            "0.115627123584"},                // 7056 in^3
    {"bblUK",  "m^3",            "0.16365924"},                    // 36 galUK
    {"pk",     "m^3",            "0.00880976754172"},              // bu / 4
    {"pkUK",   "m^3",            "0.00909218"},                    // 2 galUK
    {"N",      "kg*m/s^2",       "1"},
    {"kN",     "kg*m/s^2",       "1000"},
    {"dyn",    "kg*m/s^2",       "1e-05"},
    {"lbf",    "kg*m/s^2",       "4.4482216152605"},               // lb * 9.80665 m/s^2
    {"pdl",    "kg*m/s^2",       "0.138254954376"},                // lb ft / s^2
    {"J",      "kg*m^2/s^2",     "1"},
    {"kJ",     "kg*m^2/s^2",     "1000"},
    {"cal",    "kg*m^2/s^2",     "4.19002"},
    {"kcal",   "kg*m^2/s^2",     "4190.02"},
    {"eV",     "kg*m^2/s^2",     "1.602176634e-19"},
    {"MeV",    "kg*m^2/s^2",     "1.602176634e-13"},
    {"GeV",    "kg*m^2/s^2",     "1.602176634e-10"},
    {"Btu",    "kg*m^2/s^2",     "1055.87"},
    {"erg",    "kg*m^2/s^2",     "1e-07"},
    {"W",      "kg*m^2/s^3",     "1"},
    {"kW",     "kg*m^2/s^3",     "1000"},
    {"hp",     "kg*m^2/s^3",     "746"},
    {"hpm",    "kg*m^2/s^3",     "735.49875"},
    {"kt",     "m/s",            "1852/3600"},
    {"mph",    "m/s",            "0.44704"},
    {"c",      "m/s",            "299792458"},
    {"Pa",     "kg/m*s^2",       "1"},
    {"kPa",    "kg/m*s^2",       "1000"},
    {"bar",    "kg/m*s^2",       "100000"},
    {"mbar",   "kg/m*s^2",       "100"},
    {"atm",    "kg/m*s^2",       "101325"},
    {"psi",    "kg/m*s^2",       "4.4482216152605/0.0254/0.0254"}, // lbf / in^2
    {"psf",    "kg/m*s^2",       "4.4482216152605/0.3048/0.3048"}, // lbf / ft^2
    {"mmHg",   "kg/m*s^2",       "133.322387415"},                 // conventional
    {"inHg",   "kg/m*s^2",       "3386.388640341"},                // 25.4 mmHg
    {"torr",   "kg/m*s^2",       "101325/760"},
    {"ga",     "m/s^2",          "9.80665"},
    {"sb",     "cd/m^2",         "10000"},
    {"ph",     "cd*sr/m^2",      "10000"},
    {"lx",     "cd*sr/m^2",      "1"},
    {"fc",     "cd*sr/m^2",      "1/0.3048/0.3048"},               // 1 / ft^2
    {"flam",   "cd/m^2",         "1/pi/0.3048/0.3048"},            // 1 / (pi ft^2)
    {"V",      "kg*m^2/A*s^3",   "1"},
    {"Wb",     "kg*m^2/A*s^2",   "1"},
    {"T",      "kg/A*s^2",       "1"},
    {"S",      "A^2*s^3/kg*m^2", "1"},
    {"R",      "A*s/kg",         "0.000258"},
    {"P",      "kg/m*s",         "0.1"},
    {"C",      "A*s",            "1"},
    {"F",      "A^2*s^4/kg*m^2", "1"},
    {"ohm",    "kg*m^2/A^2*s^3", "1"},
    {"Gy",     "m^2/s^2",        "1"},
    {"H",      "kg*m^2/A^2*s^2", "1"},
    {"Fdy",    "A*s",            "6.02214076e23*1.602176634e-19"}, // N_A e
    {"\xB0" "C", "K",            "1"},
    {"\xB0" "F", "K",            "5/9"},
};

struct Table {
    std::vector<TMeasureUnitCnv2> rows;
    std::vector<acx::DD> exact;  // each row's factor beyond a double
    std::vector<CUnit> fromReversed;
    std::vector<CUnit> toReversed;
    std::vector<std::pair<int, int>> rowOfId;  // (unit id, row), by id
};

Table build()
{
    Table t;
    for (ConversionRow const& row : kConversionRows) {
        acx::DD const exact = measure::definitionValue(row.definition);
        t.rows.emplace_back(CUnit(XString(row.unit)), CUnit(XString(row.si)), exact.hi);
        t.exact.push_back(exact);
        t.fromReversed.push_back(t.rows.back().from.Reverse());
        t.toReversed.push_back(t.rows.back().to.Reverse());
        t.rowOfId.emplace_back(t.rows.back().from.Item(0).id, static_cast<int>(t.rows.size()) - 1);
    }
    std::sort(t.rowOfId.begin(), t.rowOfId.end());
    return t;
}

Table const& table()
{
    static Table const t = build();
    return t;
}

// The row that converts the unit id, or -1.
int rowOf(Table const& t, int id)
{
    auto const at = std::lower_bound(t.rowOfId.begin(), t.rowOfId.end(), std::make_pair(id, -1));
    return at != t.rowOfId.end() && at->first == id ? at->second : -1;
}

CUnit kelvin()
{
    CUnit k;
    k.AddUnit(muKelvin, 1);
    return k;
}

bool offsetTemperature(int id)
{
    return id == muCelsius || id == muFahrenheit;
}

// The factor of a unit into SI units: 1 unit = factor 2^exponent SI units,
// the product of each item's row factor raised to the item's power, in
// double-double so that a factor raised to a power is rounded once, at the
// end (the power of two kept apart, so that a high power of a unit neither
// overflows nor underflows on the way).
struct SIFactor {
    acx::DD factor{1.0, 0.0};
    int exponent = 0;
};

// f 2^e with f brought into [0.5, 1) and its power of two moved into e.
void normalize(SIFactor& s)
{
    int k = 0;
    s.factor.hi = std::frexp(s.factor.hi, &k);
    s.factor.lo = std::ldexp(s.factor.lo, -k);
    s.exponent += k;
}

SIFactor siFactor(CUnit const& unit)
{
    Table const& t = table();
    SIFactor s;
    for (int i = 0; i < unit.ItemCount(); ++i) {
        TUnitItem const item = unit.Item(i);
        int const row = rowOf(t, item.id);
        if (row < 0) continue;
        acx::DD const& f = t.exact[static_cast<std::size_t>(row)];
        for (int k = 0; k < item.power; ++k) {
            s.factor = acx::ddMul(s.factor, f);
            normalize(s);
        }
        for (int k = 0; k > item.power; --k) {
            s.factor = acx::ddDiv(s.factor, f);
            normalize(s);
        }
    }
    return s;
}

// The unit rewritten into SI units one power at a time, always with the
// first row that applies. A row's SI unit brings no item that a row takes,
// so the rows that apply are those of the unit's own items, visited in the
// table's order: the same actions as scanning the whole table anew after
// each.
CUnit siUnit(CUnit m)
{
    Table const& t = table();
    int pending[std::size(kConversionRows)];
    int n = 0;
    for (int i = 0; i < m.ItemCount(); ++i) {
        int const row = rowOf(t, m.Item(i).id);
        if (row >= 0) pending[n++] = row;
    }
    std::sort(pending, pending + n);
    for (int k = 0; k < n; ++k) {
        std::size_t const i = static_cast<std::size_t>(pending[k]);
        for (;;) {
            if (m.Contains(t.rows[i].from)) {
                m.Remove(t.rows[i].from);
                m.Append(t.rows[i].to);
            } else if (m.Contains(t.fromReversed[i])) {
                m.Remove(t.fromReversed[i]);
                m.Append(t.toReversed[i]);
            } else {
                break;
            }
        }
    }
    return m;
}

// p times factor 2^n, rounded once: the power of two of p comes off before
// and goes back on after with n, so that no step overflows (1.7E308 km in
// miles) or loses the digits of a subnormal value.
double times(double p, acx::DD factor, int n)
{
    if (!std::isfinite(p) || p == 0) return p * factor.hi;
    if (factor.hi == 1.0 && factor.lo == 0.0 && n == 0) return p;
    int e = 0;
    double const m = std::frexp(p, &e);
    return acx::scaleRounded(acx::ddMulDouble(factor, m), e + n);
}

// A value of one dimension as a number of the target's units, the unit the
// target as it is written.
CMeasure linear(CMeasure const& value, CUnit const& target)
{
    SIFactor const from = siFactor(value.Unit()), to = siFactor(target);
    acx::DD const ratio = acx::ddDiv(from.factor, to.factor);
    return CMeasure(times(value.GetValue(), ratio, from.exponent - to.exponent), target);
}

CMeasure toSI(CMeasure const& value, bool offsets)
{
    CUnit m = value.Unit().Decompose();
    if (offsets && offsetTemperature(TemperatureUnit(m)))
        return ConvertTemperature(CMeasure(value.GetValue(), m), kelvin(), true);
    SIFactor const s = siFactor(m);
    return CMeasure(times(value.GetValue(), s.factor, s.exponent), siUnit(std::move(m)));
}

// Rewrites a value into the units of the target; an absolute temperature
// goes through its offset.
CMeasure fromSI(CMeasure const& value, CUnit const& target, bool offsets)
{
    if (offsets && offsetTemperature(TemperatureUnit(target))) {
        CMeasure k = TemperatureUnit(value.Unit()) ? value : toSI(value, true);
        return ConvertTemperature(k, target, false);
    }
    return linear(value, target);
}

CMeasure convert(CMeasure const& value, CUnit const& target, bool toSIUnits, bool offsets)
{
    if (!CompareKind(value.Unit(), target)) return CMeasure(0, target);
    return toSIUnits ? toSI(value, offsets) : fromSI(value, target, offsets);
}

}  // namespace

TMeasureUnitCnv2::TMeasureUnitCnv2(CUnit const& from_, CUnit const& si, double factor_)
    : from(from_), to(si), factor(factor_) {}

std::vector<TMeasureUnitCnv2> const& UnitsCnv2()
{
    return table().rows;
}

int TemperatureUnit(CUnit const& u)
{
    if (u.ItemCount() != 1) return 0;
    TUnitItem it = u.Item(0);
    if (it.power != 1) return 0;
    return it.id == muKelvin || offsetTemperature(it.id) ? it.id : 0;
}

bool CMeasure::BelongToSI() const
{
    return unit_.BelongToSI();
}

CMeasure CMeasure::ConvertToSI() const
{
    return ConvertMeasure(*this, unit_.UnitToSI(), true);
}

CMeasure CMeasure::ConvertTo(CUnit const& target) const
{
    if (unit_ == target) return BelongToSI() ? *this : CMeasure(value_, target);
    if (!CompareKind(unit_, target)) return *this;
    int const from = TemperatureUnit(unit_), to = TemperatureUnit(target);
    if (from && to) return CMeasure(ConvertTemperatureValue(value_, from, to), target);
    if (!from && !to) return linear(*this, target);
    CMeasure const r = BelongToSI() ? *this : ConvertMeasure(*this, unit_.UnitToSI(), true);
    return target.BelongToSI() ? r : ConvertMeasure(r, target, false);
}

CMeasure ConvertMeasure(CMeasure const& value, CUnit const& target, bool toSI)
{
    return convert(value, target, toSI, true);
}

CMeasure ConvertInterval(CMeasure const& value, CUnit const& target, bool toSI)
{
    return convert(value, target, toSI, false);
}

CMeasure ConvertTemperature(CMeasure const& value, CUnit const& target, bool toSIUnits)
{
    double v = value.GetValue();
    int const from = TemperatureUnit(value.Unit());
    if (toSIUnits) {
        if (from == 0) return ConvertMeasure(value, value.Unit().UnitToSI(), true);
        return CMeasure(ConvertTemperatureValue(v, from, muKelvin), kelvin());
    }
    int id = TemperatureUnit(target);
    if (id == 0) return ConvertMeasure(value, target, false);
    if (!CompareKind(value.Unit(), target)) return CMeasure(0, target);
    if (from) return CMeasure(ConvertTemperatureValue(v, from, id), target);
    return CMeasure(ConvertTemperatureValue(toSI(value, true).GetValue(), muKelvin, id), target);
}

bool ConvertUnit2(double& factor, CUnit const& a, CUnit const& b, int direction)
{
    factor = 0;
    for (TMeasureUnitCnv2 const& row : UnitsCnv2()) {
        if (direction != 0 && row.from == a && row.to == b) {
            factor = row.factor;
            return true;
        }
        if (direction == 0 && row.to == a && row.from == b) {
            factor = 1 / row.factor;
            return true;
        }
    }
    return false;
}

bool ConvertUnit(ucnvstr*, int, int, int, int, int)
{
    return false;
}

void SaveConversionTable(XString path)
{
    if (path.Length() == 0) return;
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return;
    for (TMeasureUnitCnv2 const& row : UnitsCnv2()) {
        char const* name = "?";
        for (TUnitDesc const* u = kUnits; u->id != muUnknown; ++u) {
            if (CUnit(XString(u->symbol)) == row.from) {
                name = u->name;
                break;
            }
        }
        std::fprintf(f, "1 %-20s\t\t[%s]\t\t\t= %30.06G [%s]\n", name, row.from.ToString().c_str(), row.factor,
                     row.to.ToString().c_str());
    }
    std::fclose(f);
}
