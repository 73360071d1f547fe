// Unit conversion: every unit against its definition, every pair within a category.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/astrings.h"
#include "numeric/ameasure.h"

namespace {

// Maps a null c_str() to an empty string, since constructing std::string from a null pointer is
// undefined.
std::string text(XString const& s)
{
    return s.c_str() ? std::string(s.c_str()) : std::string();
}

CMeasure M(double v, char const* unit)
{
    return CMeasure(v, XString(unit));
}

CUnit U(char const* unit)
{
    return CUnit(XString(unit));
}

// The definitions, worked out independently of the conversion table.
long double const IN = 0.0254L, FT = 12 * IN, LB = 0.45359237L, GR = LB / 7000, G0 = 9.80665L;
// The US gallons and the bushel are cubic inches times IN cubed, so they follow the inch exactly.
// Working in long double keeps the rounding error of these products well below a double's ulp
// where that type is wider than double.
long double const GAL = 231 * IN * IN * IN, GALD = 268.8025L * IN * IN * IN, GALUK = 4.54609e-3L;
long double const BU = 2150.42L * IN * IN * IN, LBF = LB * G0, AU = 149597870700.0L;
long double const PI = 3.14159265358979323846264338L, MMHG = 133.322387415L, EV = 1.602176634e-19L;

// SI value of one unit, for every linear unit of the unit table and every
// compound unit of the categories.
std::map<std::string, long double> const exact = {
    {"m", 1}, {"ang", 1e-10L}, {"nm", 1e-9L}, {"mm", 1e-3L}, {"cm", 1e-2L}, {"in", IN}, {"dm", 0.1L},
    {"ft", FT}, {"yd", 3 * FT}, {"fth", 6 * FT}, {"rd", 16.5L * FT}, {"ch", 66 * FT},
    {"fur", 660 * FT}, {"km", 1000}, {"mi", 5280 * FT}, {"nmi", 1852}, {"nmiUK", 6080 * FT}, {"au", AU},
    {"lyr", 299792458.0L * 365.25L * 86400}, {"pc", AU * 648000 / PI},
    {"kg", 1}, {"gr", GR}, {"ct", 2e-4L}, {"g", 1e-3L}, {"dr", LB / 256}, {"dwt", 24 * GR}, {"oz", LB / 16},
    {"ozt", 480 * GR}, {"lbt", 5760 * GR}, {"lb", LB}, {"st", 14 * LB}, {"slug", LBF / FT}, {"cwt", 100 * LB},
    {"cwtUK", 112 * LB}, {"t", 1000}, {"tonUS", 2000 * LB}, {"tonUK", 2240 * LB},
    {"s", 1}, {"min", 60}, {"h", 3600}, {"d", 86400}, {"week", 604800}, {"Hz", 1},
    {"m^2", 1}, {"in^2", IN * IN}, {"ha", 1e4L}, {"a", 100}, {"ac", 43560 * FT * FT},
    {"m^3", 1}, {"l", 1e-3L}, {"gal", GAL}, {"galD", GALD}, {"galUK", GALUK}, {"ozfl", GAL / 128},
    {"ozflUK", GALUK / 160}, {"qt", GAL / 4}, {"qtD", GALD / 4}, {"qtUK", GALUK / 4}, {"pt", GAL / 8},
    {"ptD", GALD / 8}, {"ptUK", GALUK / 8}, {"fbm", 144 * IN * IN * IN}, {"bu", BU}, {"buUK", 8 * GALUK},
    {"bo", 42 * GAL}, {"bbl", 7056 * IN * IN * IN}, {"bblUK", 36 * GALUK}, {"pk", BU / 4}, {"pkUK", 2 * GALUK},
    {"A", 1}, {"K", 1}, {"mol", 1}, {"cd", 1}, {"sr", 1},
    {"N", 1}, {"kN", 1000}, {"dyn", 1e-5L}, {"lbf", LBF}, {"pdl", LB * FT},
    {"J", 1}, {"kJ", 1000}, {"cal", 4.19002L}, {"kcal", 4190.02L}, {"eV", EV}, {"MeV", EV * 1e6L},
    {"GeV", EV * 1e9L}, {"Btu", 1055.87L}, {"erg", 1e-7L},
    {"W*h", 3600}, {"W*min", 60}, {"W*s", 1}, {"kW*h", 3.6e6L}, {"kW*min", 6e4L}, {"kW*s", 1000},
    {"hp*h", 746 * 3600}, {"hp*min", 746 * 60}, {"hp*s", 746},
    {"W", 1}, {"kW", 1000}, {"hp", 746}, {"hpm", 75 * G0}, {"J/h", 1 / 3600.0L}, {"J/min", 1 / 60.0L},
    {"J/s", 1},
    {"Pa", 1}, {"kPa", 1000}, {"atm", 101325}, {"psi", LBF / (IN * IN)}, {"psf", LBF / (FT * FT)},
    {"mmHg", MMHG}, {"inHg", MMHG * 25.4L}, {"bar", 1e5L}, {"mbar", 100}, {"torr", 101325 / 760.0L},
    {"m/s", 1}, {"km/h", 1000 / 3600.0L}, {"kt", 1852 / 3600.0L}, {"mph", 5280 * FT / 3600}, {"c", 299792458},
    {"m/s^2", 1}, {"ga", G0}, {"sb", 1e4L}, {"ph", 1e4L}, {"lx", 1}, {"fc", 1 / (FT * FT)},
    {"flam", 1 / (PI * FT * FT)},
    {"V", 1}, {"Wb", 1}, {"T", 1}, {"S", 1}, {"R", 2.58e-4L}, {"P", 0.1L}, {"C", 1}, {"F", 1}, {"ohm", 1},
    {"Gy", 1}, {"H", 1}, {"Fdy", 6.02214076e23L * 1.602176634e-19L},
};

// Gap between |x| and the next larger double. Taking the absolute value first makes it the same
// for both signs; 1 gives 2^-52 and 0 gives the smallest subnormal. At a power of two this is the
// wider gap, the one above.
double ulp(double x)
{
    x = std::fabs(x);
    return std::nextafter(x, INFINITY) - x;
}

::testing::AssertionResult withinUlps(long double expected, double got, double ulps)
{
    // The rounded value only sets the size of the ulp and is printed on failure; the error itself
    // is measured from the unrounded expectation.
    double e = static_cast<double>(expected);
    // Since the difference is taken in long double against the unrounded value, a limit of 0.5
    // asks for the nearest double, while 1 also admits its neighbour on the other side of the
    // exact value.
    if (std::fabs(static_cast<long double>(got) - expected) <= ulps * static_cast<long double>(ulp(e)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got << " is not within " << ulps << " ulp of " << e << " ("
                                         << (static_cast<long double>(got) - expected) / ulp(e) << " ulp)";
}

// Temperature scales differ by an offset as well as a factor, so a ratio of definitions can't
// describe them. The degree sign matters: plain "C" and "F" are other units, with their own
// entries in the map.
bool isTemperature(std::string const& u)
{
    return u == "K" || u == "\xB0" "C" || u == "\xB0" "F";
}

}  // namespace

TEST(ConversionTable, RowsAreSingleUnitsOverSIUnits)
{
    std::vector<TMeasureUnitCnv2> const& rows = UnitsCnv2();
    ASSERT_EQ(114u, rows.size());
    EXPECT_EQ("ang", text(rows[0].from.ToString()));
    for (TMeasureUnitCnv2 const& row : rows) {
        ASSERT_EQ(1, row.from.ItemCount());
        // A row's factor belongs to the first power of its unit; a square or cube has to be
        // derived by raising that factor.
        EXPECT_EQ(1, row.from.Item(0).power);
        EXPECT_FALSE(row.from.BelongToSI()) << text(row.from.ToString());
        EXPECT_TRUE(row.to.BelongToSI()) << text(row.from.ToString());
        EXPECT_TRUE(CompareKind(row.from, row.to)) << text(row.from.ToString());
        // The factor is also used in the reverse direction, where zero would have no inverse.
        EXPECT_GT(row.factor, 0);
    }
    // Every unit of the table that is not an SI base unit has one row.
    for (int i = 0; i < GetUnitCount(); ++i) {
        CUnit u(XString(kUnits[i].symbol));
        int n = 0;
        // The comparison binds tighter than +=, so each match adds 1. A missing row leaves 0 and a
        // duplicate gives 2, and both fail the check below.
        for (TMeasureUnitCnv2 const& row : rows) n += row.from == u;
        EXPECT_EQ(u.BelongToSI() ? 0 : 1, n) << kUnits[i].symbol;
    }
}

TEST(Conversion, EveryUnitToSIGivesItsDefinition)
{
    for (int i = 0; i < GetUnitCount(); ++i) {
        std::string sym = kUnits[i].symbol;
        // One degree Celsius is 274.15 K, which no single factor expresses; the Temperatures test
        // covers these units.
        if (isTemperature(sym)) continue;
        // A unit added to the table without a definition in the map stops here with its symbol,
        // before at() would throw.
        ASSERT_TRUE(exact.count(sym)) << sym;
        CMeasure si = M(1, sym.c_str()).ConvertToSI();
        EXPECT_TRUE(si.BelongToSI()) << sym;
        EXPECT_TRUE(CompareKind(si.Unit(), U(sym.c_str()))) << sym;
        EXPECT_TRUE(withinUlps(exact.at(sym), si.GetValue(), 1)) << sym;
    }
}

TEST(Conversion, EveryPairWithinEachCategoryGivesTheRatioOfTheDefinitions)
{
    TStrings ids, names;
    int categories = GetMeasureCategories(&ids, &names);
    int pairs = 0;
    for (int c = 0; c < categories; ++c) {
        TStrings units, descriptions;
        // The ids arrive as text, so each is turned back into a number before it selects a
        // category.
        int n = GetMeasuresInCategory(ids[c].ToInt(), &units, &descriptions);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                std::string a = text(units[i]), b = text(units[j]);
                CMeasure got = M(1, a.c_str()).ConvertTo(U(b.c_str()));
                // A category may hold units of different kinds, such as A and V. For those the
                // conversion must hand back the source measure as it was, number and unit both.
                if (!CompareKind(U(a.c_str()), U(b.c_str()))) {
                    EXPECT_EQ(1, got.GetValue()) << a << " -> " << b;
                    EXPECT_TRUE(got.Unit() == U(a.c_str())) << a << " -> " << b;
                    continue;
                }
                EXPECT_TRUE(got.Unit() == U(b.c_str())) << a << " -> " << b << ": " << text(got.Unit().ToString());
                // The target unit has been checked by now; only the numeric comparison is left out
                // for temperatures.
                if (isTemperature(a)) continue;
                ASSERT_TRUE(exact.count(a) && exact.count(b)) << a << " " << b;
                // With a value of 1, the result is the ratio of the two definitions: from km to m
                // it is 1000 / 1.
                EXPECT_TRUE(withinUlps(exact.at(a) / exact.at(b), got.GetValue(), 1)) << a << " -> " << b;
                ++pairs;
            }
        }
    }
    // Guards against a loop that passes because it compared almost nothing, for instance when the
    // lists come back empty or too many pairs are taken as different kinds. The 18 lengths alone
    // give 18 * 18 = 324 pairs.
    EXPECT_GT(pairs, 1500);
}

// The rod, the chain and the furlong are on the one international foot, so
// their ratios hold as defined (1 ch = 4 rd, not 3.999992).
TEST(Conversion, FeetAreOfOneKind)
{
    struct {
        char const* from;
        char const* to;
        double want;
    } const rows[] = {
        {"ch", "rd", 4}, {"fur", "ch", 10}, {"fur", "rd", 40}, {"rd", "ft", 16.5},
        {"ch", "ft", 66}, {"fur", "ft", 660}, {"mi", "fur", 8}, {"mi", "rd", 320},
    };
    for (auto const& r : rows) {
        CMeasure const got = M(1, r.from).ConvertTo(U(r.to));
        EXPECT_TRUE(got.Unit() == U(r.to)) << r.from << " -> " << r.to;
        EXPECT_TRUE(withinUlps(r.want, got.GetValue(), 1)) << r.from << " -> " << r.to << ": " << got.GetValue();
    }
    // Repeats the first row without tolerance: 66 ft / 16.5 ft is exactly 4, so even one ulp of
    // error fails.
    EXPECT_EQ(4.0, M(1, "ch").ConvertTo(U("rd")).GetValue());
}

TEST(Conversion, Temperatures)
{
    struct Case {
        double value;
        char const* from;
        char const* to;
        double expected;
    };
    // A degree standing alone takes the offset: 100 °C gives 100 * 9 / 5 + 32 = 212 °F. In a
    // denominator the interval factor turns over: 9 J/°F becomes 9 * 9 / 5 = 16.2 J/°C, since a
    // Celsius degree is the larger step.
    std::vector<Case> const cases = {
        {100, "\xB0" "C", "\xB0" "F", 212},
        {100, "\xB0" "C", "K", 373.15},
        {212, "\xB0" "F", "\xB0" "C", 100},
        {212, "\xB0" "F", "K", 373.15},
        {373.15, "K", "\xB0" "C", 100},
        {373.15, "K", "\xB0" "F", 212},
        {-40, "\xB0" "C", "\xB0" "F", -40},
        {-40, "\xB0" "F", "\xB0" "C", -40},
        {0, "K", "\xB0" "C", -273.15},
        {0, "K", "\xB0" "F", -459.67},
        {0, "\xB0" "C", "\xB0" "F", 32},
        {32, "\xB0" "F", "K", 273.15},
        {100, "\xB0" "F", "K", (100.0 - 32) * 5 / 9 + 273.15},
        {5, "\xB0" "C", "K", 5 + 273.15},
        {7, "\xB0" "C", "\xB0" "C", 7},
        // In compound units a degree is an interval: K and °C alike, °F is 5/9 K.
        {1, "K/s", "\xB0" "C/s", 1},
        {1, "\xB0" "C/s", "K/s", 1},
        {1, "\xB0" "F/s", "K/s", 5.0 / 9},
        {1, "K/s", "\xB0" "F/s", 9.0 / 5},
        {2, "J/\xB0" "C", "J/K", 2},
        {9, "J/\xB0" "F", "J/\xB0" "C", 9 * 9.0 / 5},
        {1, "\xB0" "C^2", "K^2", 1},
        {1, "\xB0" "C*\xB0" "F", "K^2", 5.0 / 9},
        {1, "1/\xB0" "F", "1/K", 9.0 / 5},
    };
    for (Case const& c : cases) {
        CMeasure got = M(c.value, c.from).ConvertTo(U(c.to));
        // The limit is 4 ulps because expectations such as 373.15 are rounded doubles themselves,
        // and adding or subtracting an offset can magnify such small errors.
        EXPECT_TRUE(withinUlps(c.expected, got.GetValue(), 4)) << c.from << " -> " << c.to;
        EXPECT_TRUE(got.Unit() == U(c.to)) << c.from << " -> " << c.to << ": " << text(got.Unit().ToString());
    }
    // Celsius times metre is a compound unit, so the number stays 3; adding 273.15 here would be
    // wrong.
    CMeasure si = M(3, "\xB0" "C*m").ConvertToSI();
    EXPECT_EQ(3, si.GetValue());
    EXPECT_TRUE(si.Unit() == U("K*m"));
    EXPECT_TRUE(ConvertTemperature(M(5, "\xB0" "C"), U("K"), true).Unit() == U("K"));
    EXPECT_DOUBLE_EQ(278.15, ConvertTemperature(M(5, "\xB0" "C"), U("K"), true).GetValue());
    // The double 278.15 is 278.14999999999997726 K, 40.99999999999995907 F: rounded once.
    EXPECT_EQ(40.99999999999996, ConvertTemperature(M(278.15, "K"), U("\xB0" "F"), false).GetValue());
    // The direct call follows the same interval rule: per second, one Fahrenheit degree is 5/9 K
    // and no offset is added.
    EXPECT_DOUBLE_EQ(5.0 / 9, ConvertTemperature(M(1, "\xB0" "F/s"), U("K/s"), true).GetValue());

    // An id without row is dropped on the way; what is left is a plain Celsius value.
    CUnit odd;
    // The unit has two items and so looks compound. The unknown one must be gone before the choice
    // between offset and interval is made, or the result would be 10 K instead of 10 + 273.15 =
    // 283.15 K.
    odd.AddUnit(12345, 1);
    odd.AddUnit(muCelsius, 1);
    CMeasure k = CMeasure(10, odd).ConvertToSI();
    EXPECT_DOUBLE_EQ(283.15, k.GetValue());
    EXPECT_TRUE(k.Unit() == U("K"));
}

TEST(Conversion, WorkedExamples)
{
    CMeasure v = M(5, "km/h").ConvertTo(U("m/s"));
    EXPECT_DOUBLE_EQ(5 * 1000 / 3600.0, v.GetValue());
    EXPECT_TRUE(v.Unit() == U("m/s"));
    // Going back must restore both the number and the unit text, so the result has to carry "km/h"
    // and not its SI form.
    CMeasure back = v.ConvertTo(U("km/h"));
    EXPECT_DOUBLE_EQ(5, back.GetValue());
    EXPECT_EQ("km/h", text(back.Unit().ToString()));

    EXPECT_DOUBLE_EQ(5 / 0.3048, M(5, "m").ConvertTo(U("ft")).GetValue());
    EXPECT_DOUBLE_EQ(1 / 0.0254 / 0.0254, M(1, "m^2").ConvertTo(U("in^2")).GetValue());

    // 1 J is 1/3600 W*h, and the result keeps the unit as the product it was asked for, not
    // reduced to J.
    CMeasure wh = M(1, "J").ConvertTo(U("W*h"));
    EXPECT_DOUBLE_EQ(1 / 3600.0, wh.GetValue());
    EXPECT_EQ("W*h", text(wh.Unit().ToString()));
    EXPECT_DOUBLE_EQ(3600, M(1, "W*h").ConvertTo(U("J")).GetValue());
    CMeasure jh = M(1, "W").ConvertTo(U("J/h"));
    EXPECT_DOUBLE_EQ(3600, jh.GetValue());
    EXPECT_EQ("J/h", text(jh.Unit().ToString()));

    // Two ways to treat units of different kinds: ConvertTo returns the source unchanged, 5 m,
    // while ConvertMeasure with true as its last argument returns 0 in the target unit.
    CMeasure other = M(5, "m").ConvertTo(U("s"));
    EXPECT_EQ(5, other.GetValue());
    EXPECT_EQ("m", text(other.Unit().ToString()));
    CMeasure zero = ConvertMeasure(M(5, "m"), U("s"), true);
    EXPECT_EQ(0, zero.GetValue());
    EXPECT_EQ("s", text(zero.Unit().ToString()));

    // The exponent form survives when the target equals the present unit, but a real change of
    // unit resets it.
    CMeasure e = M(5, "m/s");
    e.SetExponentForm(true);
    EXPECT_TRUE(e.ConvertTo(U("m/s")).ExponentForm());
    EXPECT_FALSE(e.ConvertTo(U("km/h")).ExponentForm());

    // Units at the edge of the power range convert without running long.
    CMeasure big = M(1, "km^99").ConvertTo(U("mi^99"));
    // One mile to the 99th power is about 3e317 m^99, beyond a double, though the wanted ratio is
    // only about 3.5e-21. The tolerance scales with the result, because a fixed 1e-12 would accept
    // even 0.
    EXPECT_NEAR(std::pow(1000 / 1609.344, 99), big.GetValue(), 1e-12 * big.GetValue());
    big = M(1, "km^20/h^20").ConvertTo(U("mi^20/min^20"));
    EXPECT_NEAR(std::pow(1000 / 1609.344 / 60, 20), big.GetValue(), 1e-12 * big.GetValue());
}

// Values near the ends of the range whose steps through the SI units would
// overflow or lose the digits of a subnormal value: the product of the value
// and the factors taken exactly (to the nearest double), within an ulp; a
// result beyond the range is infinite.
TEST(Conversion, ValuesAtTheEndsOfTheRange)
{
    // 1.7e308 km would be 1.7e311 m, an overflow, yet the answer in miles fits. At the other end,
    // 1e-320 nm would vanish if first written in metres. The rows with HUGE_VAL have answers that
    // are themselves too large.
    struct {
        double value;
        char const* from;
        char const* to;
        double want;
    } const rows[] = {
        {1.7e+308, "km", "mi", 1.0563310268034676e+308},
        {1e+306, "km", "nmi", 5.399568034557235e+305},
        {1e+300, "lyr", "pc", 3.066013937855506e+299},
        {1.7e+308, "t", "tonUK", 1.673151096938803e+308},
        {1.7e+308, "km/h", "mph", 1.0563310268034676e+308},
        {-1.7e+308, "J", "eV", -HUGE_VAL},
        {1.7976931348623157e+308, "mi", "km", HUGE_VAL},
        {1e-320, "nm", "ang", 1e-319},
        {1e-320, "mm", "cm", 1e-321},
        {5e-324, "km", "mm", 4.940656e-318},
        {-5e-324, "mm", "km", -0.0},
    };
    for (auto const& r : rows) {
        double const got = M(r.value, r.from).ConvertTo(U(r.to)).GetValue();
        // The allowed error is 2^-52 of the wanted value, but at least 2^-1074, the spacing of
        // subnormal doubles. Without that floor the limit would shrink to 0 for the tiny rows and
        // the one that rounds to zero.
        double const ulp = std::fmax(std::fabs(r.want) * 0x1p-52, 0x1p-1074);
        // Infinities are compared for equality, because infinity minus infinity is NaN and NaN
        // fails every <= test.
        if (std::isinf(r.want))
            EXPECT_EQ(r.want, got) << r.value << " " << r.from;
        else
            EXPECT_LE(std::fabs(got - r.want), ulp) << r.value << " " << r.from << " gives " << got;
    }
}

// Each row's factor is the double nearest to its definition.
TEST(ConversionTable, EveryFactorIsItsDefinitionRounded)
{
    for (TMeasureUnitCnv2 const& row : UnitsCnv2()) {
        std::string const sym = text(row.from.ToString());
        // The Celsius and Fahrenheit rows have no entry in the map of definitions, so they must be
        // skipped before the lookup.
        if (isTemperature(sym)) continue;
        ASSERT_TRUE(exact.count(sym)) << sym;
        // Half an ulp is the largest error of correct rounding, so a factor typed with too few
        // digits, or one rounded twice, can fail here.
        EXPECT_TRUE(withinUlps(exact.at(sym), row.factor, 0.5)) << sym;
    }
}

// A unit raised to a power converts with its factor raised to that power
// before anything is rounded, so the result is within an ulp of the exact
// ratio and exact where the ratio is; the result carries the target unit as
// it is written, derived units and their order kept.
TEST(Conversion, PowersAndProductsOfUnitsRoundOnce)
{
    // The expectations follow from the definitions: 1 ft^3 is 0.3048^3 m^3, or 28.316846592 l. The
    // rows for kW*h and h*W check that the factors of a product may come in either order and that
    // the text keeps the order requested.
    struct {
        double value;
        char const* from;
        char const* to;
        double want;      // the exact ratio rounded, where it is given
        char const* unit; // the result's unit text
    } const rows[] = {
        {1, "m^3", "ft^3", 35.31466672148859, "ft^3"},
        {1, "ft^3", "l", 28.316846592, "l"},
        {1, "m^2", "ft^2", 10.763910416709722, "ft^2"},
        {1, "Pa", "N/m^2", 1, "N/m^2"},
        {3, "J", "kW*h", 3 / 3.6e6, "kW*h"},
        {1, "kW*h", "J", 3.6e6, "J"},
        {1, "J", "h*W", 1 / 3600.0, "h*W"},
        {2, "N*m", "J", 2, "J"},
        {1, "lbf/in^2", "psi", 1, "psi"},
        {1, "psi", "lbf/in^2", 1, "lbf/in^2"},
        {1, "kg*m^2/s^2", "eV", 6.241509074460762e18, "eV"},
    };
    for (auto const& r : rows) {
        CMeasure const got = M(r.value, r.from).ConvertTo(U(r.to));
        // No tolerance: the value must equal the rounded exact ratio, which a chain of separately
        // rounded factors could miss in the last digit.
        EXPECT_EQ(r.want, got.GetValue()) << r.from << " -> " << r.to;
        EXPECT_EQ(r.unit, text(got.Unit().ToString())) << r.from << " -> " << r.to;
    }
    char const* const units[] = {"in", "ft", "mi", "au", "pc", "lb", "oz", "gr", "min", "h", "week", "gal", "psi", "eV"};
    for (char const* a : units) {
        for (char const* b : units) {
            // The units cover several kinds in one list, so pairs such as in and lb are passed
            // over; each pair of one kind is tried in both directions.
            if (!CompareKind(U(a), U(b))) continue;
            for (int n = -3; n <= 4; ++n) {
                // Power 1 is covered by the pairs within each category, and power 0 leaves no unit
                // to convert.
                if (n == 0 || n == 1) continue;
                std::string const p = "^" + std::to_string(n);
                // The ratio is raised to the power in long double, so the expectation carries far
                // less error than the one ulp allowed where that type is wider than double.
                long double const ratio = std::pow(exact.at(a) / exact.at(b), static_cast<long double>(n));
                CMeasure const got = M(1, (a + p).c_str()).ConvertTo(U((b + p).c_str()));
                EXPECT_TRUE(withinUlps(ratio, got.GetValue(), 1)) << a << p << " -> " << b << p;
                // Adding a second unit to the quotient checks that factors of different units
                // combine before rounding. One per second is 3600 per hour, hence the extra 3600.
                CMeasure const per = M(1, (a + p + "/s").c_str()).ConvertTo(U((b + p + "/h").c_str()));
                EXPECT_TRUE(withinUlps(ratio * 3600, per.GetValue(), 1)) << a << p << "/s -> " << b << p << "/h";
            }
        }
    }
}

TEST(Conversion, SingleRowFactors)
{
    // Starts at a value that none of the calls should produce, so a call that leaves f alone is
    // noticed.
    double f = -1;
    // With 1 as the last argument the row is read from its unit to SI, km to m giving 1000; with 0
    // the same row serves m to km and gives 0.001.
    EXPECT_TRUE(ConvertUnit2(f, U("km"), U("m"), 1));
    EXPECT_EQ(1000, f);
    EXPECT_TRUE(ConvertUnit2(f, U("m"), U("km"), 0));
    EXPECT_DOUBLE_EQ(0.001, f);
    EXPECT_TRUE(ConvertUnit2(f, U("N"), U("kg*m/s^2"), 1));
    EXPECT_EQ(1, f);
    // No single row joins h and min, since each row leads to SI units. The call reports false and
    // sets f to 0, so the earlier factor can't be mistaken for a result.
    EXPECT_FALSE(ConvertUnit2(f, U("h"), U("min"), 1));
    EXPECT_EQ(0, f);
    // A quotient is not the unit of any one row, so it is refused too, although ConvertTo handles
    // it by combining rows.
    EXPECT_FALSE(ConvertUnit2(f, U("km/h"), U("m/s"), 1));
    EXPECT_FALSE(ConvertUnit(nullptr, 1, 2, 3, 4, 5));
}

TEST(Conversion, TableDump)
{
    char const* path = "ameasure_table_dump.txt";
    // Clears any file left by an interrupted run, so that the lines read below can only come from
    // this call.
    std::remove(path);
    SaveConversionTable(path);
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The stream is closed before the file is removed, because Windows refuses to delete a file
    // that is still open.
    in.close();
    std::remove(path);
    ASSERT_EQ(114u, lines.size());
    char expected[200];
    // Pins down the whole line layout: the name is padded to 20 characters, and the factor is
    // right-aligned in 30 with six significant digits, so 1e-10 appears as 1E-10.
    std::snprintf(expected, sizeof expected, "1 %-20s\t\t[%s]\t\t\t= %30.06G [%s]", "Angstrem", "ang", 1e-10, "m");
    EXPECT_EQ(expected, lines[0]);
    EXPECT_NE(std::string::npos, lines[0].find("1E-10"));
    // Position 0 means the line starts with this text; the index also fixes Celsius as the
    // second-last of the 114 rows.
    EXPECT_EQ(0u, lines[112].find("1 Celsius "));

    // A path in a missing folder must neither crash the call nor create the folder, which the
    // failed open confirms.
    SaveConversionTable("no_such_folder/x/dump.txt");
    EXPECT_EQ(nullptr, std::fopen("no_such_folder/x/dump.txt", "r"));
    // Nothing is asserted after this call: with an empty name it only has to return.
    SaveConversionTable(XString());
}
