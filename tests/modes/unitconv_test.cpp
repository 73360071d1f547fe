// The unit converter, opened as the application's runner opens it: every
// unit of every category from the category's first unit, the plain and
// exponent forms, the menus, the value box, the select key and the saved state.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/astrings.h"
#include "core/kqxml.h"
#include "engine/atomlist.h"
#include "engine/atomstack.h"
#include "lcd/TInputBox.h"
#include "lcd/uCalcMnu.h"
#include "modes/uCalcUnitConv.h"
#include "tests/modes/support/apptest.h"

using apptest::fromALG;
using apptest::fromRPN;
using apptest::openApp;

namespace {

// Screen rows are counted from the bottom: row ROWS - 1 = 7 is the title, 6 the category, 5 the
// value and 4 the dashed rule.
int const ROWS = 8, COLS = 22;
// The four rows left under the rule, 3 down to 0. With the list unscrolled, result i stands on row
// LIST_ROWS - 1 - i, so result 0 is on row 3 and result 3 on row 0.
int const LIST_ROWS = ROWS - 4;

// One unit in SI units, from its definition, and what it measures.
struct SIValue {
    // How many SI units make one of this unit. The ratio of two factors is the conversion between
    // them, so both must be given in the same SI unit. It is long double so that rounding in the
    // reference stays no larger than that of the doubles it is compared with.
    long double si;
    // Two units convert only if these texts are equal. The tests compare them as std::string,
    // because equal literals need not share one address.
    char const* quantity;
};

// Later constants are built from earlier ones, so the order of these declarations matters. GR is a
// pound divided by 7000, and the ounces, pennyweights and troy units in the table are in turn
// built from LB or GR.
long double const INCH = 0.0254L, FOOT = 0.3048L, LB = 0.45359237L, G0 = 9.80665L, GR = LB / 7000;
// Gallons given as cubic inches, turned to cubic metres by the cube of INCH: 231 in^3 is about
// 0.003785412 m^3. The dry and UK gallons are separate bases, each with its own quarts and pints
// in the table.
long double const GAL = 231 * INCH * INCH * INCH, GALD = 268.8025L * INCH * INCH * INCH, GALUK = 4.54609e-3L;
// The light year takes a year of 365.25 days of 86400 s, which gives about 9.4607E15 m. The bushel
// is a count of cubic inches, like the gallons.
long double const BU = 2150.42L * INCH * INCH * INCH, AU = 149597870700.0L, LYR = 299792458.0L * 365.25L * 86400;
// HP is the round 746 W, and hp*h, hp*min and hp*s are multiples of it. Changing it moves the
// expected values of all four units.
long double const PI = 3.14159265358979323846L, MMHG = 133.322387415L, EV = 1.602176634e-19L, HP = 746;

// The keys must match the converter's unit names letter for letter, since the tests look units up
// by the name the converter lists. Factors are written as products of definitions where possible:
// slug is LB * G0 / FOOT, about 14.594 kg. A unit added to the converter needs an entry here, or
// the test over all categories stops at it.
std::map<std::string, SIValue> const definitions = {
    // length
    {"m", {1, "length"}}, {"mm", {1e-3L, "length"}}, {"cm", {1e-2L, "length"}}, {"in", {INCH, "length"}},
    {"dm", {0.1L, "length"}}, {"ft", {FOOT, "length"}}, {"yd", {3 * FOOT, "length"}}, {"fth", {6 * FOOT, "length"}},
    {"rd", {16.5L * FOOT, "length"}}, {"ch", {66 * FOOT, "length"}}, {"fur", {660 * FOOT, "length"}},
    {"km", {1000, "length"}}, {"mi", {5280 * FOOT, "length"}}, {"nmi", {1852, "length"}},
    {"nmiUK", {6080 * FOOT, "length"}}, {"au", {AU, "length"}}, {"lyr", {LYR, "length"}},
    {"pc", {AU * 648000 / PI, "length"}},
    // mass
    {"kg", {1, "mass"}}, {"g", {1e-3L, "mass"}}, {"t", {1000, "mass"}}, {"gr", {GR, "mass"}},
    {"ct", {2e-4L, "mass"}}, {"dr", {LB / 256, "mass"}}, {"dwt", {24 * GR, "mass"}}, {"oz", {LB / 16, "mass"}},
    {"ozt", {480 * GR, "mass"}}, {"lbt", {5760 * GR, "mass"}}, {"lb", {LB, "mass"}}, {"st", {14 * LB, "mass"}},
    {"slug", {LB * G0 / FOOT, "mass"}}, {"cwt", {100 * LB, "mass"}}, {"cwtUK", {112 * LB, "mass"}},
    {"tonUS", {2000 * LB, "mass"}}, {"tonUK", {2240 * LB, "mass"}},
    // time
    {"s", {1, "time"}}, {"min", {60, "time"}}, {"h", {3600, "time"}}, {"d", {86400, "time"}},
    {"week", {604800, "time"}},
    // area
    {"m^2", {1, "area"}}, {"in^2", {INCH * INCH, "area"}}, {"ha", {1e4L, "area"}}, {"a", {100, "area"}},
    {"ac", {43560 * FOOT * FOOT, "area"}},
    // volume
    {"l", {1e-3L, "volume"}}, {"m^3", {1, "volume"}}, {"gal", {GAL, "volume"}}, {"galD", {GALD, "volume"}},
    {"galUK", {GALUK, "volume"}}, {"pk", {BU / 4, "volume"}}, {"pkUK", {2 * GALUK, "volume"}},
    {"ozfl", {GAL / 128, "volume"}}, {"ozflUK", {GALUK / 160, "volume"}}, {"qt", {GAL / 4, "volume"}},
    {"qtD", {GALD / 4, "volume"}}, {"qtUK", {GALUK / 4, "volume"}}, {"pt", {GAL / 8, "volume"}},
    {"ptD", {GALD / 8, "volume"}}, {"ptUK", {GALUK / 8, "volume"}}, {"fbm", {144 * INCH * INCH * INCH, "volume"}},
    {"bu", {BU, "volume"}}, {"buUK", {8 * GALUK, "volume"}}, {"bo", {42 * GAL, "volume"}},
    {"bbl", {7056 * INCH * INCH * INCH, "volume"}}, {"bblUK", {36 * GALUK, "volume"}},
    // speed, acceleration, force
    {"m/s", {1, "speed"}}, {"km/h", {1000 / 3600.0L, "speed"}}, {"mph", {5280 * FOOT / 3600, "speed"}},
    {"kt", {1852 / 3600.0L, "speed"}}, {"c", {299792458, "speed"}},
    {"m/s^2", {1, "acceleration"}}, {"ga", {G0, "acceleration"}},
    {"N", {1, "force"}}, {"kN", {1000, "force"}}, {"dyn", {1e-5L, "force"}}, {"lbf", {LB * G0, "force"}},
    {"pdl", {LB * FOOT, "force"}},
    // energy, power, pressure
    {"J", {1, "energy"}}, {"kJ", {1000, "energy"}}, {"cal", {4.19002L, "energy"}}, {"kcal", {4190.02L, "energy"}},
    {"eV", {EV, "energy"}}, {"MeV", {EV * 1e6L, "energy"}}, {"GeV", {EV * 1e9L, "energy"}},
    {"erg", {1e-7L, "energy"}}, {"Btu", {1055.87L, "energy"}}, {"W*h", {3600, "energy"}},
    {"W*min", {60, "energy"}}, {"W*s", {1, "energy"}}, {"kW*h", {3.6e6L, "energy"}},
    {"kW*min", {6e4L, "energy"}}, {"kW*s", {1000, "energy"}}, {"hp*h", {HP * 3600, "energy"}},
    {"hp*min", {HP * 60, "energy"}}, {"hp*s", {HP, "energy"}},
    {"W", {1, "power"}}, {"kW", {1000, "power"}}, {"hp", {HP, "power"}}, {"hpm", {75 * G0, "power"}},
    {"J/h", {1 / 3600.0L, "power"}}, {"J/min", {1 / 60.0L, "power"}}, {"J/s", {1, "power"}},
    {"bar", {1e5L, "pressure"}}, {"mbar", {100, "pressure"}}, {"Pa", {1, "pressure"}},
    {"kPa", {1000, "pressure"}}, {"atm", {101325, "pressure"}}, {"torr", {101325 / 760.0L, "pressure"}},
    {"psi", {LB * G0 / (INCH * INCH), "pressure"}}, {"psf", {LB * G0 / (FOOT * FOOT), "pressure"}},
    {"mmHg", {MMHG, "pressure"}}, {"inHg", {MMHG * 25.4L, "pressure"}},
    // temperature: converted with its offsets below
    {"K", {1, "temperature"}}, {"\xB0" "C", {1, "temperature"}}, {"\xB0" "F", {1, "temperature"}},
    // the electric units, each its own quantity but charge
    {"A", {1, "current"}}, {"V", {1, "voltage"}}, {"C", {1, "charge"}}, {"ohm", {1, "resistance"}},
    {"F", {1, "capacitance"}}, {"Fdy", {6.02214076e23L * EV, "charge"}}, {"H", {1, "inductance"}},
    {"S", {1, "conductance"}}, {"T", {1, "flux density"}}, {"Wb", {1, "flux"}},
    // amount of substance, light, radiation
    {"mol", {1, "amount"}},
    {"cd", {1, "intensity"}}, {"lx", {1, "illuminance"}}, {"ph", {1e4L, "illuminance"}},
    {"fc", {1 / (FOOT * FOOT), "illuminance"}}, {"flam", {1 / (PI * FOOT * FOOT), "luminance"}},
    {"R", {2.58e-4L, "exposure"}},
};

// The value of 1 base unit in the unit u: kelvin to Celsius and Fahrenheit with their offsets.
long double expectedFromOne(std::string const& base, std::string const& u)
{
    // The literal is split because C and F are hexadecimal digits: written in one piece, they
    // would be read as part of the \xB0 escape. 1 K comes out as -272.15 in Celsius.
    if (base == "K" && u == "\xB0" "C")
        return 1 - 273.15L;
    // 1 K is 1.8 - 459.67 = -457.87 in Fahrenheit. Offsets are applied only from kelvin, so this
    // function expects K as the base of a temperature.
    if (base == "K" && u == "\xB0" "F")
        return 1.8L - 459.67L;
    // A plain ratio: from m to km it is 1 / 1000 = 0.001. The lookup with at() throws for a name
    // that is not in the table, so callers check the target unit first.
    return definitions.at(base).si / definitions.at(u).si;
}

// Gives each test a new converter wired to the shared test host. The tests reach it in two ways:
// by a script of keys played through openApp, or by setting fields and calling Calculate or
// LoadState directly.
class UnitConv : public modestest::CalcTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, because the lines below take the stack and inter
        // pointers from the host.
        modestest::CalcTest::SetUp();
        conv = std::make_unique<TCalcUnitConv>(&lcdtest::host());
        conv->assignStack(lcdtest::host().stack);
        conv->assignInter(lcdtest::host().inter);
    }
    void TearDown() override
    {
        // The converter was built on the host, so it goes before the base fixture is torn down,
        // the reverse of SetUp.
        conv.reset();
        modestest::CalcTest::TearDown();
    }
    // Chooses the category at a 1-based menu position through F1 and the menu.
    static void chooseCategory(lcdtest::Script& s, int position)
    {
        s.action(btnF1);
        // The loop starts at 1 because the menu opens on its first item, whatever category is
        // current: position 1 needs no Down key, position 3 needs two.
        for (int i = 1; i < position; ++i)
            s.action(btnDown);
        s.action(btnEnter);
    }
    static void enterValue(lcdtest::Script& s, std::initializer_list<TButtonAction> keys)
    {
        // The box opens with the old value selected, so the first digit typed replaces it. Keys
        // that edit the old text instead, such as btnNeg or btnEex, should not come first here
        // unless the value is 0 and the box is empty.
        s.action(btnF2);
        s.actions(keys);
        s.action(btnEnter);
    }
    // The index counts results, not units: the base unit is left out of the list, so with m as
    // base index 0 is mm.
    std::string resultUnit(int i) const { return conv->resultUnits->String(i).c_str(); }
    double result(int i) const { return double(*conv->results->getAtom(i)); }
    int resultFormat(int i) const { return conv->results->getAtom(i)->format(); }
    // A list row for a number in a unit: "= ", the number to six significant
    // digits (all the digits before the point of a larger one; exponent
    // form with the format aifExp, plain otherwise), a blank and the unit's
    // first five characters.
    static ::testing::AssertionResult isListRow(std::string const& row, double x, unsigned char format, std::string const& unit)
    {
        // Longer unit names are cut: ozflUK is expected as "ozflU" on the row.
        std::string tail = " " + unit.substr(0, 5);
        // The length is tested first, so that the "= " and the tail cannot overlap and the length
        // of the number taken below cannot wrap under zero. For "= 1000 mm" the tail is " mm" and
        // the number is the 9 - 2 - 3 = 4 characters between.
        if (row.size() < 2 + tail.size() || row.compare(0, 2, "= ") != 0 || row.compare(row.size() - tail.size(), tail.size(), tail) != 0)
            return ::testing::AssertionFailure() << "'" << row << "' is no row of the unit " << unit;
        std::string number = row.substr(2, row.size() - 2 - tail.size());
        // The letter E must be there exactly when the result's format is aifExp, so a right value
        // in the wrong form fails as well.
        if ((number.find('E') != std::string::npos) != (format == aifExp))
            return ::testing::AssertionFailure() << "'" << number << "' is not in the form " << int(format);
        // strtod stops at the first character it cannot read, so anything other than the
        // terminator at end means stray characters after the number.
        char* end = nullptr;
        double shown = std::strtod(number.c_str(), &end);
        if (*end != '\0')
            return ::testing::AssertionFailure() << "'" << number << "' is no number";
        // Zero is settled here because it has no nonzero digit to start counting from and its
        // log10 below would be minus infinity.
        if (x == 0)
            return number == "0." ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "'" << number << "' for 0";
        std::string mantissa = number.substr(0, number.find('E'));
        // Counting starts at the first nonzero digit, since leading zeros are not significant; the
        // exponent was cut off with the mantissa.
        size_t first = mantissa.find_first_of("123456789");
        int digits = 0, whole = 0;
        bool point = false;
        for (size_t k = first; k < mantissa.size(); ++k) {
            if (mantissa[k] == '.') {
                point = true;
                continue;
            }
            ++digits;
            if (!point)
                ++whole;
        }
        // Half a unit in the sixth significant digit. For x = 39.37007874 the logarithm's floor is
        // 1, so the step is 10^(1-5) = 0.0001 and the limit 0.00005; a shown 39.3701 is off by
        // about 0.00002 and passes.
        double halfUnit = 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(x))) - 5);
        // A number with more than six digits before the point may show them all: 1234567 has whole
        // = 7, so seven digits are allowed. The factor just above 1 lets a value rounded exactly
        // at the half step pass despite floating-point error.
        if (digits > std::max(6, whole) || std::fabs(shown - x) > halfUnit * 1.000001)
            return ::testing::AssertionFailure() << "'" << number << "' is not " << x << " to six digits";
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<TCalcUnitConv> conv;
};

TEST_F(UnitConv, NewConverterShowsLengthInMetresAndZeroInExponentForm)
{
    lcdtest::Script s;
    // The script is only recorded here and is played by openApp. The snapshot stands before Cancel
    // so that it catches the screen while the converter is still open.
    s.snapshot().action(btnCancel);
    openApp(*conv, fromRPN, s);
    ASSERT_FALSE(s.hung());
    lcdtest::Screen const& shot = s.shot(0);
    // Three glyphs, the 16 characters of the title and three more glyphs fill the 22 columns
    // exactly.
    EXPECT_EQ(std::string(3, char(31)) + "[UNIT CONVERTER]" + std::string(3, char(31)), shot.row(ROWS - 1));
    EXPECT_EQ("CAT. : Length", shot.row(ROWS - 2));
    EXPECT_EQ("VALUE: 0. m", shot.row(ROWS - 3));
    EXPECT_EQ(std::string(COLS, '-'), shot.row(ROWS - 4));
    // The list runs downwards from row 3: mm is result 0 there, and in, result 2, is on row 1.
    EXPECT_EQ("= 0. mm", shot.row(LIST_ROWS - 1));
    EXPECT_EQ("= 0. in", shot.row(LIST_ROWS - 3));
    // The highlight covers the whole width of the row, not just its text, and starts on the first
    // result.
    EXPECT_EQ(std::string(COLS, '^'), shot.marks(LIST_ROWS - 1));
    // Length has 18 units; the base unit m is not listed against itself.
    ASSERT_EQ(17, conv->resultUnits->Count());
    // The stored format of a zero is aifExp, yet the rows above show it as a plain "0.", so the
    // format alone does not tell how a zero looks.
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(aifExp, resultFormat(i)) << i;
    EXPECT_EQ("CAT", apptest::keyLabel(*conv, 1));
    EXPECT_EQ("VALUE", apptest::keyLabel(*conv, 2));
    EXPECT_EQ("UNIT", apptest::keyLabel(*conv, 3));
    EXPECT_EQ("CLOSE", apptest::keyLabel(*conv, 5));
    EXPECT_EQ(apptest::glyph(16) + "STCK", apptest::keyLabel(*conv, 6));
    EXPECT_FALSE(lcdtest::host().menusEnabled);
}

// Every category by its menu position, the value 1 in its first unit.
TEST_F(UnitConv, EveryUnitOfEveryCategoryConvertsFromTheFirstUnit)
{
    // The two lists run in parallel in menu order, so menu position pos is index pos - 1 in both.
    TStringList ids, names;
    int categories = GetMeasureCategories(&ids, &names);
    ASSERT_EQ(16, categories);
    for (int pos = 1; pos <= categories; ++pos) {
        conv->value = 0;  // the value box then opens empty
        lcdtest::Script s;
        chooseCategory(s, pos);
        enterValue(s, {btn1});
        s.snapshot().action(btnCancel);
        openApp(*conv, fromRPN, s);
        ASSERT_FALSE(s.hung()) << pos;
        TStringList units, descs;
        // Units are looked up by the category's id, which need not equal its menu position: the
        // saved-state test loads category 3 and finds it at position 6.
        int n = GetMeasuresInCategory(ids.String(pos - 1).ToInt(), &units, &descs);
        std::string base = units.String(0).c_str();
        EXPECT_EQ(("CAT. : " + std::string(names.String(pos - 1).c_str())).substr(0, COLS), s.shot(0).row(ROWS - 2));
        EXPECT_EQ("VALUE: 1 " + base, s.shot(0).row(ROWS - 3));
        ASSERT_EQ(n - 1, conv->resultUnits->Count()) << base;
        for (int i = 0; i < n - 1; ++i) {
            std::string u = units.String(i + 1).c_str();
            // Results must follow the unit order of the category with the base skipped, hence
            // units i + 1 against result i. An ASSERT is used because a shifted list would make
            // each later comparison meaningless.
            ASSERT_EQ(u, resultUnit(i));
            ASSERT_TRUE(definitions.count(u)) << "no definition for " << u;
            atom const* r = conv->results->getAtom(i);
            bool same = std::string(definitions.at(u).quantity) == definitions.at(base).quantity;
            // A category may mix quantities, as the electric one does. Such a pair must give an
            // aUnknown atom, which has no number to compare, so the loop moves on.
            if (!same) {
                EXPECT_EQ(aUnknown, r->type()) << base << " to " << u;
                continue;
            }
            long double expected = expectedFromOne(base, u);
            // The tolerance is relative, 1e-14 of the expected value, because results range from
            // tiny fractions to huge counts. It leaves room for a few double roundings but not for
            // a constant that is wrong in its later digits.
            EXPECT_NEAR(double(expected), result(i), std::fabs(double(expected)) * 1e-14) << base << " to " << u;
            if (i < LIST_ROWS) {
                // The row is checked against the converter's own result rather than the expected
                // value, so a failure here points at the display and not at the conversion.
                EXPECT_TRUE(isListRow(s.shot(0).row(LIST_ROWS - 1 - i), result(i), r->format(), u));
            }
        }
    }
}

// The select key (and OK) on a row of another quantity says why it takes
// nothing; the screen stays open, nothing goes onto the stack or the line.
TEST_F(UnitConv, UnitsOfAnotherDimensionSaySoAndPushNothing)
{
    // Both ways of opening are crossed with both keys, four runs in all, on the same converter and
    // host.
    for (auto const& from : {fromRPN, fromALG}) {
        for (TButtonAction const key : {btnF6, btnOk}) {
            lcd->inputLine->Clear();
            std::string message;
            // Starts false, so the check below also fails if the script never reaches the call
            // that sets it.
            bool open = false;
            lcdtest::Script s;
            chooseCategory(s, 13);  // "Electric current"
            enterValue(s, {btn2});
            // The lambda runs while the script is being played, when the message box is up; after
            // openApp has returned the box is gone. It writes to locals by reference, so they must
            // outlive openApp.
            s.snapshot().action(key).call([&] { message = apptest::boxMessage(*conv); });
            // This OK closes the message box and not the converter, which is why the call then
            // looks for a converter that is open and has no child.
            s.action(btnOk).call([&] { open = !conv->IsClosed() && !conv->HasChild(); }).snapshot();
            s.action(btnCancel);
            openApp(*conv, from, s);
            ASSERT_FALSE(s.hung());
            EXPECT_EQ("= (n/a) V", s.shot(0).row(LIST_ROWS - 1));
            EXPECT_EQ("= (n/a) C", s.shot(0).row(LIST_ROWS - 2));
            EXPECT_EQ("A does not convert to V: they measure different quantities, so this row has no value to take",
                      message);
            EXPECT_TRUE(open);
            EXPECT_EQ("= (n/a) V", s.shot(1).row(LIST_ROWS - 1));
            EXPECT_EQ(0, depth());
            EXPECT_EQ("", lcdtest::str(lcd->inputLine->text));
            EXPECT_TRUE(conv->IsClosed());
        }
    }
}

TEST_F(UnitConv, ChargeConvertsWithinTheMixedCategory)
{
    lcdtest::Script s;
    chooseCategory(s, 13);
    s.action(btnF3).actions({btnDown, btnDown, btnEnter});  // 3.COULOMB
    // The value comes after the unit, so what is converted is 1 C and not 1 A.
    enterValue(s, {btn1});
    s.action(btnCancel);
    openApp(*conv, fromRPN, s);
    ASSERT_FALSE(s.hung());
    EXPECT_EQ("C", std::string(conv->baseUnit.c_str()));
    // IndexOf is checked before use, as a negative index must not reach the results.
    int fdy = conv->resultUnits->IndexOf("Fdy");
    ASSERT_GE(fdy, 0);
    // One Fdy is 6.02214076E23 times 1.602176634E-19, about 96485.33 C, so 1 C is about 1.0364E-5
    // Fdy. The tolerance of 1e-19 is thus about 1e-14 of the value.
    EXPECT_NEAR(double(1 / definitions.at("Fdy").si), result(fdy), 1e-19);
    EXPECT_EQ(aUnknown, conv->results->getAtom(conv->resultUnits->IndexOf("A"))->type());
}

TEST_F(UnitConv, PrecisionDecidesBetweenPlainAndExponentForm)
{
    // The value is 1 m, which gives 1000 mm, 0.001 km and about 6.7E-12 au. Precision 5 keeps the
    // first two plain, 2 is too small for either, and the largest int must leave even the au
    // plain, so the comparison must not overflow.
    struct Case {
        int precision;
        unsigned char mm, km, au;
    } const cases[] = {
        {5, aifDec, aifDec, aifExp},
        {2, aifExp, aifExp, aifExp},
        {INT_MAX, aifDec, aifDec, aifDec},  // the stack's highest precision
    };
    for (Case const& c : cases) {
        lcdtest::host().stack->set_precision(c.precision);
        conv->value = 1;
        // Calculate is called directly because setting the fields does not go through the value
        // box. A new converter is already on Length with base m, so no script is needed.
        conv->Calculate();
        EXPECT_EQ(c.mm, resultFormat(conv->resultUnits->IndexOf("mm"))) << c.precision;
        EXPECT_EQ(c.km, resultFormat(conv->resultUnits->IndexOf("km"))) << c.precision;
        EXPECT_EQ(c.au, resultFormat(conv->resultUnits->IndexOf("au"))) << c.precision;
    }
}

TEST_F(UnitConv, NegativeValueTakesTheFormOfItsSize)
{
    // Same precision and size as the first case of the test above, so the forms must be the same:
    // the sign must not count towards the size.
    lcdtest::host().stack->set_precision(5);
    conv->value = -1;
    conv->Calculate();
    EXPECT_EQ(aifDec, resultFormat(conv->resultUnits->IndexOf("mm")));
    EXPECT_EQ(aifDec, resultFormat(conv->resultUnits->IndexOf("km")));
    EXPECT_EQ(aifExp, resultFormat(conv->resultUnits->IndexOf("au")));
    // An exact comparison, as -1000 has an exact double.
    EXPECT_EQ(-1000, result(conv->resultUnits->IndexOf("mm")));
}

// Rows of results with the digits they need, values typed with a sign and an exponent.
TEST_F(UnitConv, RowsShowSixSignificantDigits)
{
    struct Case {
        char const* name;
        int category;  // menu positions
        // Position in the unit menu, counted from 1: in Temperature K is 1 and Celsius 2.
        int base;
        std::initializer_list<TButtonAction> keys;
        char const* valueRow;
        int result;  // index in the list
        char const* row;
    } const cases[] = {
        {"1 s in days", 3, 1, {btn1}, "VALUE: 1 s", 2, "= 0.0000115741 d"},
        {"1 m in nautical miles", 1, 1, {btn1}, "VALUE: 1 m", 12, "= 0.000539957 nmi"},
        {"1 m in light years", 1, 1, {btn1}, "VALUE: 1 m", 15, "= 1.057E-16 lyr"},
        {"-40 C in kelvin", 12, 2, {btnSub, btn4, btn0}, "VALUE: -40 \xB0" "C", 0, "= 233.15 K"},
        {"-40 C in Fahrenheit", 12, 2, {btnSub, btn4, btn0}, "VALUE: -40 \xB0" "C", 1, "= -40 \xB0" "F"},
        {"-40 C typed with +/-", 12, 2, {btn4, btn0, btnNeg}, "VALUE: -40 \xB0" "C", 1, "= -40 \xB0" "F"},
        {"1.5E3 m in km", 1, 1, {btn1, btnDot, btn5, btnEex, btn3}, "VALUE: 1500 m", 10, "= 1.5 km"},
        {"2E-3 m in mm", 1, 1, {btn2, btnEex, btnSub, btn3}, "VALUE: 0.002 m", 0, "= 2 mm"},
    };
    for (Case const& c : cases) {
        // Set on each pass so that small results such as 0.0000115741 stay plain, while 1 m in
        // light years is still below what 12 allows and turns to exponent form.
        lcdtest::host().stack->set_precision(12);
        conv->value = 0;
        lcdtest::Script s;
        chooseCategory(s, c.category);
        s.action(btnF3);
        for (int i = 1; i < c.base; ++i)
            s.action(btnDown);
        s.action(btnEnter);
        enterValue(s, c.keys);
        for (int i = 0; i < c.result; ++i)
            s.action(btnDown);
        s.snapshot().action(btnCancel);
        openApp(*conv, fromRPN, s);
        ASSERT_FALSE(s.hung()) << c.name;
        EXPECT_EQ(c.valueRow, s.shot(0).row(ROWS - 3)) << c.name;
        // The row follows the cursor, not the result's index. For nmi, index 12, the cursor has
        // stopped at 3 and the list has scrolled by 9, so the text is on row 0.
        EXPECT_EQ(c.row, s.shot(0).row(LIST_ROWS - 1 - conv->cursor)) << c.name;
        EXPECT_EQ(c.result, conv->offset + conv->cursor) << c.name;
    }
}

TEST_F(UnitConv, PlainResultTooLongForItsRowIsShownInExponentForm)
{
    lcdtest::host().stack->set_precision(maxPrecision);
    conv->value = 1e16;
    conv->Calculate();
    // The format is asserted before the screen opens: it stays aifDec, so the exponent form below
    // comes from drawing the row and not from Calculate.
    ASSERT_EQ(aifDec, resultFormat(0));
    lcdtest::Script s;
    s.snapshot().action(btnCancel);
    openApp(*conv, fromRPN, s);
    ASSERT_FALSE(s.hung());
    // Written plainly, 1E19 has 20 digits; with "= " and " mm" that is 25 characters for 22
    // columns. The inches have 18 digits and need 23, just one too many.
    EXPECT_EQ("= 1E19 mm", s.shot(0).row(LIST_ROWS - 1));
    EXPECT_EQ("= 3.93701E17 in", s.shot(0).row(LIST_ROWS - 3));
}

// OK on a text that is no number says what is wrong with it and leaves the
// box open with the text, the cursor at the fault and the text no longer
// selected: DELETE there mends it, and OK then takes it.
TEST_F(UnitConv, TextThatIsNoNumberIsRefusedInWordsAndKeptForMending)
{
    struct Case {
        std::vector<TButtonAction> keys;
        std::string text, message;
        // Counted from 0, while the position in the message is counted from 1: position 5 in
        // "1E-5-" is cursor 4.
        int cursor;
        // Deleting the character at the cursor turns "1E-5-" into 1E-5, "1.2.3" into 1.23 and
        // "2-4" into 24. The case without a message is accepted at once, its first key having
        // cleared the selected 2.
        double mended;  // the value after DELETE at the cursor and OK
    } const cases[] = {
        {{btn1, btnEex, btnSub, btn5, btnSub}, "1E-5-", "1E-5- is not a number: a misplaced minus sign at position 5", 4, 1e-5},
        {{btn1, btnDot, btn2, btnDot, btn3}, "1.2.3", "1.2.3 is not a number: a second decimal point at position 4", 3, 1.23},
        {{btnBackSpace, btnSub, btn3}, "-3", "", 0, -3},
        {{btn2, btnSub, btn4}, "2-4", "2-4 is not a number: a misplaced minus sign at position 2", 1, 24},
    };
    for (Case const& c : cases) {
        conv->value = 2;
        // The starting values differ from what a refused case expects, so a step of the script
        // that did not run shows up as a failure.
        std::string message = "<none>", kept;
        int cursor = -1;
        bool selected = true;
        lcdtest::Script s;
        s.action(btnF2);
        for (TButtonAction k : c.keys)
            s.action(k);
        s.action(btnEnter);
        if (!c.message.empty()) {
            s.call([&] { message = apptest::boxMessage(*conv); });
            s.action(btnOk).call([&] {
                kept = apptest::boxText(*conv);
                // After the message is closed the input box should be the converter's child again.
                // If it is not, the cast gives null and the cursor stays -1, which fails the
                // check.
                auto const* box = dynamic_cast<TInputBox const*>(conv->GetChild());
                cursor = box ? box->Line()->cursor : -1;
                selected = box && box->Line()->selected;
            });
            s.action(btnDel).action(btnEnter);
        }
        s.action(btnCancel);
        openApp(*conv, fromRPN, s);
        ASSERT_FALSE(s.hung()) << c.text;
        if (!c.message.empty()) {
            EXPECT_EQ(c.message, message) << c.text;
            EXPECT_EQ(c.text, kept) << c.text;
            EXPECT_EQ(c.cursor, cursor) << c.text;
            EXPECT_FALSE(selected) << c.text;
        }
        EXPECT_EQ(c.mended, conv->value) << c.text;
    }
}

TEST_F(UnitConv, CategoryOfOneUnitListsNothingAndPushesNothing)
{
    for (int pos : {14, 16}) {
        lcdtest::Script s;
        chooseCategory(s, pos);
        // No Cancel follows: with an empty list the select key itself closes the converter, unlike
        // on an (n/a) row, where it shows a message and the screen stays open.
        s.action(btnF6);
        openApp(*conv, fromRPN, s);
        ASSERT_FALSE(s.hung());
        EXPECT_EQ(0, conv->resultUnits->Count()) << pos;
        EXPECT_EQ(0, depth()) << pos;
        EXPECT_TRUE(conv->IsClosed());
    }
}

TEST_F(UnitConv, DownStopsOnTheLastResultAndScrollsOneAtATime)
{
    lcdtest::Script s;
    chooseCategory(s, 3);  // "Time": four results
    // Six Down keys on four results: the last three must do nothing, leaving index 3.
    for (int i = 0; i < 6; ++i)
        s.action(btnDown);
    s.call([&] { EXPECT_EQ(3, conv->cursor + conv->offset); });
    chooseCategory(s, 1);  // "Length": 17 results on 4 rows
    for (int i = 0; i < 5; ++i)
        s.action(btnDown);
    // Five Down keys from the top: three move the cursor to the bottom row and two scroll the
    // list. The cursor is a row of the window, so the chosen result is 3 + 2 = 5. It also shows
    // that choosing a category starts the list at its top again.
    s.call([&] {
        EXPECT_EQ(3, conv->cursor);
        EXPECT_EQ(2, conv->offset);
    });
    // The snapshot is taken before Up, with the list scrolled by two: in, result 2, is on the top
    // row and the highlight on row 0. Up then moves the cursor inside the window.
    s.snapshot().action(btnUp).call([&] { EXPECT_EQ(2, conv->cursor); }).action(btnCancel);
    openApp(*conv, fromRPN, s);
    ASSERT_FALSE(s.hung());
    EXPECT_EQ("= 0. in", s.shot(0).row(LIST_ROWS - 1));
    EXPECT_EQ(std::string(COLS, '^'), s.shot(0).marks(0));
}

TEST_F(UnitConv, MenusNumberTheirItemsAndCancelChangesNothing)
{
    lcdtest::Script s;
    // btnA opens the same menu as F1, and btnC further down the one that F3 opens.
    s.action(btnA).call([&] {
        auto const* menu = dynamic_cast<TCalcMenu const*>(conv->GetChild());
        // A failed ASSERT inside a lambda leaves only the lambda; it still keeps the null menu
        // from being used below, while the script plays on.
        ASSERT_NE(nullptr, menu);
        EXPECT_EQ("*** MEASURE CATEGORIES ***", apptest::childCaption(*conv));
        EXPECT_EQ("1.LENGTH", std::string(menu->Items()->Item(0)->text.c_str()));
        EXPECT_EQ("16.RADIATION", std::string(menu->Items()->Item(15)->text.c_str()));
    });
    s.action(btnCancel);
    s.action(btnC).call([&] {
        auto const* menu = dynamic_cast<TCalcMenu const*>(conv->GetChild());
        ASSERT_NE(nullptr, menu);
        EXPECT_EQ("*** BASE UNIT ***", apptest::childCaption(*conv));
        EXPECT_EQ("1.METER", std::string(menu->Items()->Item(0)->text.c_str()));
    });
    // The first Cancel closes the menu, the second the converter.
    s.action(btnCancel).action(btnCancel);
    openApp(*conv, fromRPN, s);
    ASSERT_FALSE(s.hung());
    EXPECT_EQ(1, conv->categoryPos);
    EXPECT_EQ("m", std::string(conv->baseUnit.c_str()));
}

TEST_F(UnitConv, CategoryChangeKeepsTheValueAndBaseUnitChoiceRelists)
{
    lcdtest::Script s;
    enterValue(s, {btn4});
    chooseCategory(s, 2);
    s.call([&] { EXPECT_EQ(4, conv->value); });
    // Moves the cursor off the first row, so that its return to 0 after the new base unit can be
    // seen.
    s.action(btnDown);
    s.action(btnC).actions({btnDown, btnEnter});  // 2.GRAM
    s.action(btnCancel);
    openApp(*conv, fromRPN, s);
    ASSERT_FALSE(s.hung());
    EXPECT_EQ("g", std::string(conv->baseUnit.c_str()));
    EXPECT_EQ(2, conv->basePos);
    EXPECT_EQ(0, conv->cursor);
    // With g as base, g leaves the list and kg heads it. The 4 is kept as a number and now means 4
    // g, which is 0.004 kg.
    EXPECT_EQ("kg", resultUnit(0));
    EXPECT_NEAR(0.004, result(0), 1e-18);
}

TEST_F(UnitConv, ValueBoxStartsEmptyForZeroAndWithTheValueOtherwise)
{
    struct Case {
        double value;
        char const* text;
    } const cases[] = {{0, ""}, {-2, "-2"}, {2.5, "2.5"}, {1e-12, "0.000000000001"}, {-2.5e20, "-2.5E20"}};
    for (Case const& c : cases) {
        conv->value = c.value;
        lcdtest::Script s;
        s.action(btnB).call([&] {
            EXPECT_EQ("Input Value", apptest::childCaption(*conv));
            EXPECT_EQ(c.text, apptest::boxText(*conv));
        });
        // Cancel closes the box without taking its text, then closes the converter; the value must
        // come out bit for bit as it was.
        s.action(btnCancel).action(btnCancel);
        openApp(*conv, fromRPN, s);
        ASSERT_FALSE(s.hung());
        EXPECT_EQ(c.value, conv->value);
    }
}

// The value the box opens with is selected: the first key typed replaces
// it, a cursor key leaves it to be edited.
TEST_F(UnitConv, ValueBoxOpensWithItsValueSelected)
{
    // All cases start from a selected 5. btnSub replaces it as a digit does, but btnNeg changes
    // its sign and btnEex appends an exponent, giving 5E2 = 500. Left and Home put the cursor
    // before the 5, Right and End behind it.
    struct Case {
        std::vector<TButtonAction> keys;
        double value;
    } const cases[] = {
        {{btn1}, 1},
        {{btn1, btn2}, 12},
        {{btnDot, btn5}, 0.5},
        {{btnSub, btn2}, -2},
        {{btnEnd, btn1}, 51},
        {{btnRight, btn1}, 51},
        {{btnLeft, btn1}, 15},
        {{btnHome, btn1}, 15},
        {{btnBackSpace, btn3}, 3},
        {{btnNeg}, -5},
        {{btnEex, btn2}, 500},
        {{}, 5},
    };
    for (Case const& c : cases) {
        conv->value = 5;
        lcdtest::Script s;
        s.action(btnB).call([&] { EXPECT_EQ("5", apptest::boxText(*conv)); });
        for (TButtonAction k : c.keys)
            s.action(k);
        s.action(btnEnter).action(btnCancel);
        openApp(*conv, fromRPN, s);
        ASSERT_FALSE(s.hung());
        EXPECT_EQ(c.value, conv->value) << c.keys.size();
    }
}

TEST_F(UnitConv, SelectKeyPushesTheHighlightedResultAsAMeasuredValueFromRPN)
{
    lcdtest::Script s;
    enterValue(s, {btn1});
    // Read while the script is being written, before the converter opens; this works because the
    // list is already filled with the default base m.
    int km = conv->resultUnits->IndexOf("km");
    for (int i = 0; i < km; ++i)
        s.action(btnDown);
    s.action(btnF6);
    openApp(*conv, fromRPN, s);
    ASSERT_FALSE(s.hung());
    ASSERT_EQ(1, depth());
    // Entry 0 is the top of the stack. The atom carries number and unit together, so both are
    // checked.
    atom const& top = lcdtest::host().stack->peek(0);
    ASSERT_EQ(aMeasure, top.type());
    EXPECT_EQ(aifDec, top.format());
    EXPECT_NEAR(0.001, top.asmeasure()->GetValue(), 1e-18);
    EXPECT_EQ("km", std::string(top.asmeasure()->Unit().ToString().c_str()));

    lcdtest::Script alg;
    alg.action(btnF6);
    openApp(*conv, fromALG, alg);
    ASSERT_FALSE(alg.hung());
    // Still the one entry from the first run: opened from ALG, the select key closes the converter
    // without adding to the stack.
    EXPECT_EQ(1, depth());
    EXPECT_TRUE(conv->IsClosed());
}

TEST_F(UnitConv, UnhandledKeysAreLeftAndTheEmptyKeyIsSilent)
{
    lcdtest::Script s;
    s.action(btnF4).action(btn7).action(btnCancel);
    openApp(*conv, fromRPN, s);
    ASSERT_FALSE(s.hung());
    // Only btn7 is handed back as unconsumed. btnF4 has no action here either, but the converter
    // takes it.
    ASSERT_EQ(1u, s.unconsumed().size());
    EXPECT_EQ(btn7, s.unconsumed()[0]);
}

// ---- saved state

class UnitConvState : public UnitConv {
protected:
    // Loads the converter's element of the text; the faults noted, the first with its line.
    std::string load(char const* text)
    {
        xmltree doc;
        doc.loadFromBuffer(text);
        // A text without a root or without the element leads to LoadState(nullptr), so LoadState
        // must accept null.
        conv->LoadState(doc.getRoot() ? doc.getRoot()->getNodeByName("UnitConverter") : nullptr);
        // Faults are read after LoadState because it adds its own, such as an unknown category, to
        // those of the parser. The text is copied into the returned string before doc is
        // destroyed.
        return doc.faults().firstText().chars();
    }
};

TEST_F(UnitConvState, SavedCategoryUnitAndValueComeBack)
{
    conv->categoryId = ucSpeed;
    conv->LoadState(nullptr);
    load("<KQCalc><UnitConverter><Category>3</Category><BaseUnit>km/h</BaseUnit><Value>36</Value></UnitConverter></KQCalc>");
    xmltree doc("KQCalc");
    xmlnode* node = doc.addNode("UnitConverter", "", nullptr);
    conv->SaveState(node);
    std::string text = doc.saveToString().c_str();
    // Pins the element order, the indentation and the CRLF line ends of the saved text, not just
    // the values.
    EXPECT_NE(std::string::npos,
              text.find("<UnitConverter>\r\n      <Category>3</Category>\r\n      <BaseUnit>km/h</BaseUnit>\r\n"
                        "      <Value>36</Value>\r\n   </UnitConverter>"))
        << text;
    // A second converter, so that what is checked can come only from the saved text and not from
    // fields left in the first.
    TCalcUnitConv other(&lcdtest::host());
    xmltree back;
    back.loadFromBuffer(text.c_str());
    other.LoadState(back.getRoot()->getNodeByName("UnitConverter"));
    // Speed is saved as category 3 but is sixth in the menu, so LoadState must work out the
    // position. The results are recalculated on loading too: 36 km/h is 10 m/s.
    EXPECT_EQ(6, other.categoryPos);
    EXPECT_EQ(2, other.basePos);
    EXPECT_EQ(36, other.value);
    ASSERT_EQ(4, other.resultUnits->Count());
    EXPECT_EQ("m/s", std::string(other.resultUnits->String(0).c_str()));
    EXPECT_NEAR(10, double(*other.results->getAtom(0)), 1e-12);
}

// A category the converter lacks is its first one, a unit the category
// lacks the category's first; each is told.
TEST_F(UnitConvState, UnknownCategoryOrUnitTakesTheFirstAndIsTold)
{
    EXPECT_EQ("line 1: <Category> is no category of the converter: \"99\"",
              load("<KQCalc><UnitConverter><Category>99</Category><BaseUnit>m</BaseUnit><Value>1</Value></UnitConverter></KQCalc>"));
    EXPECT_EQ(1, conv->categoryPos);
    EXPECT_EQ(17, conv->resultUnits->Count());
    lcdtest::Script s;
    s.snapshot().action(btnCancel);
    openApp(*conv, fromRPN, s);
    EXPECT_EQ("CAT. : Length", s.shot(0).row(ROWS - 2));

    EXPECT_EQ("", load("<KQCalc><UnitConverter><Category>1</Category><BaseUnit>ft</BaseUnit><Value>1</Value></UnitConverter></KQCalc>"));
    // ft is sixth after m, mm, cm, in and dm. Being off the first unit here makes the fall back to
    // position 1 in the next load visible.
    EXPECT_EQ(6, conv->basePos);
    EXPECT_EQ("line 1: <BaseUnit> is no unit of its category: \"mil\"",
              load("<KQCalc><UnitConverter><Category>1</Category><BaseUnit>mil</BaseUnit><Value>1</Value></UnitConverter></KQCalc>"));
    EXPECT_EQ(1, conv->basePos);
    EXPECT_EQ(17, conv->resultUnits->Count());
    // The results must belong to the unit fallen back to: among lengths each one converts, so an
    // aUnknown would mean a list calculated for something else.
    for (int i = 0; i < conv->results->count(); ++i)
        EXPECT_NE(aUnknown, conv->results->getAtom(i)->type()) << i;
    EXPECT_EQ("line 1: <Value> is no number: \"x1\"",
              load("<KQCalc><UnitConverter><Category>1</Category><BaseUnit>m</BaseUnit><Value>x1</Value></UnitConverter></KQCalc>"));
    EXPECT_EQ("line 1: <Valeu> has no place in <UnitConverter>",
              load("<KQCalc><UnitConverter><Category>1</Category><BaseUnit>m</BaseUnit><Valeu>1</Valeu></UnitConverter></KQCalc>"));
}


// A temperature in each other scale is the double nearest the exact value
// (100 F is 340/9 C), whatever the scale of the value.
TEST_F(UnitConvState, TemperaturesAreTheNearestDoubles)
{
    // Expected values are decimal literals that the compiler rounds to the nearest double. 141 F
    // is 109 * 5 / 9 = 60.555..., and 300 K is 540 - 459.67 = 80.33 F.
    struct Case {
        char const* base;
        char const* value;
        char const* unit;
        double expected;
    } const cases[] = {
        {"\xB0" "F", "100", "\xB0" "C", 37.77777777777778},
        {"\xB0" "F", "100", "K", 310.9277777777778},
        {"\xB0" "F", "141", "\xB0" "C", 60.55555555555556},
        {"\xB0" "F", "0", "\xB0" "C", -17.77777777777778},
        {"\xB0" "C", "0.1", "\xB0" "F", 32.18},
        {"\xB0" "C", "-17.5", "K", 255.65},
        {"K", "0.1", "\xB0" "C", -273.05},
        {"K", "300", "\xB0" "F", 80.33},
    };
    for (Case const& c : cases) {
        std::string const state = std::string("<KQCalc><UnitConverter><Category>12</Category><BaseUnit>") + c.base +
                                  "</BaseUnit><Value>" + c.value + "</Value></UnitConverter></KQCalc>";
        load(state.c_str());
        // Three scales less the base leave two results; a base name that was not recognised would
        // fall back to K and fail the lookup or the value below.
        ASSERT_EQ(2, conv->resultUnits->Count()) << c.base;
        int const i = conv->resultUnits->IndexOf(XString(c.unit));
        ASSERT_GE(i, 0) << c.unit;
        // Compared without tolerance, so an error in the last bit fails. Going through kelvin with
        // a rounding at each step could already be enough for that.
        EXPECT_EQ(c.expected, result(i)) << c.value << " " << c.base << " in " << c.unit;
    }
}

}  // namespace
