// The built-in constants and the constants library screen, opened as the
// application's runner opens it: the list, scrolling, and the select key.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/atomlist.h"
#include "engine/atomstack.h"
#include "modes/uCalcConst.h"
#include "tests/modes/support/apptest.h"

using apptest::fromALG;
using apptest::fromRPN;
using apptest::openApp;

namespace {

// The tests go in two stages: first the table that AddBuiltinConstants fills, read as a plain
// list, then the screen that shows the same table, driven by scripted keys and read back from
// snapshots of the LCD. LCD rows count from the bottom, so with these sizes row 7 is the title,
// rows 6 down to 2 hold the list, and rows 1 and 0 the highlighted constant's detail.
int const ROWS = 8, COLS = 22;
int const DETAIL_ROWS = 2;  // the highlighted constant's description and value
// One row goes to the title, so 8 - 1 - 2 leaves 5 rows for the list.
int const LIST_ROWS = ROWS - 1 - DETAIL_ROWS;
// Counts the complex i too, which has no reference row below. A new constant needs this number
// raised and a reference row added, or the size checks fail.
int const CONSTANTS = 24;

// ---- the table

class Constants : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps googletest from running the test body, so no test reads a
    // table of the wrong length.
    void SetUp() override { ASSERT_EQ(CONSTANTS, AddBuiltinConstants(&list)); }
    // Callers pass only names that are in the table, since a returned reference cannot say that a
    // name was not found.
    atom const& get(char const* name) const
    {
        atom const* a = list.atomByName(name);
        EXPECT_NE(nullptr, a) << name;
        return *a;
    }
    // Empty at the start of each test, because googletest builds a new fixture object for each
    // one.
    atomlist list;
};

// The two ends of the table are pinned by name, and the set finds duplicates: one repeated name
// among 24 entries would leave 23 distinct strings.
TEST_F(Constants, TwentyFourNamedEntriesFromPiToM0)
{
    ASSERT_EQ(CONSTANTS, list.count());
    EXPECT_STREQ("Pi", list.getAtom(0)->name());
    EXPECT_STREQ("Value of PI", list.getDesc(0));
    EXPECT_STREQ("m0", list.getAtom(CONSTANTS - 1)->name());
    std::set<std::string> names;
    for (int i = 0; i < list.count(); ++i) {
        // Both pointers are checked before the insert below, because a std::string cannot be built
        // from a null pointer.
        ASSERT_NE(nullptr, list.getAtom(i)->name()) << i;
        ASSERT_NE(nullptr, list.getDesc(i)) << i;
        names.insert(list.getAtom(i)->name());
    }
    EXPECT_EQ(size_t(CONSTANTS), names.size());
    // A null list is accepted and reported as nothing added.
    EXPECT_EQ(0, AddBuiltinConstants(nullptr));
}

TEST_F(Constants, NamesDifferingInCaseAreDifferentEntries)
{
    // A lookup that folded case would give the same index for both names. The check also fails
    // when neither is found, since both results would then be -1.
    EXPECT_NE(list.findAtom("g", false), list.findAtom("G", false));
    for (char const* name : {"e", "e0", "eV", "F"})
        EXPECT_NE(-1, list.findAtom(name, false)) << name;
    EXPECT_EQ(aDouble, get("e").type());
    EXPECT_EQ(aMeasure, get("F").type());
}

// Covers the three types the table uses: a complex value, a plain double and a measured value. G
// carries an exponent format of its own, so its text contains an E without the caller asking for
// one.
TEST_F(Constants, KindsAndFormsOfTheValues)
{
    atom i(get("i"));
    ASSERT_EQ(aComplex, i.type());
    EXPECT_EQ(1, i.ascomplex()->imag());
    EXPECT_EQ(aDouble, get("mpme").type());
    EXPECT_EQ(aMeasure, get("c").type());
    EXPECT_STREQ("299792458_m/s", get("c").getstring(-1));
    EXPECT_EQ(aifExp, get("G").format());
    EXPECT_NE(std::string::npos, std::string(get("G").getstring(-1)).find('E'));
}

// The unit has to work in arithmetic, not only in print: 75 kg times 9.80665 m/s^2 must be a
// force, 735.49875 N.
TEST_F(Constants, GravityIsAnAcceleration)
{
    CMeasure const* g = get("g").asmeasure();
    ASSERT_NE(nullptr, g);
    EXPECT_TRUE(CompareKind(g->Unit(), CUnit(XString("m/s^2"))));
    // Compared with exact equality, so converting to m/s^2 may not add any rounding.
    EXPECT_EQ(9.80665, g->ConvertTo(CUnit(XString("m/s^2"))).GetValue());
    CMeasure weight = CMeasure(75, XString("kg")) * *g;
    EXPECT_TRUE(CompareKind(weight.Unit(), CUnit(XString("N"))));
    EXPECT_NEAR(75 * 9.80665, weight.ConvertTo(CUnit(XString("N"))).GetValue(), 1e-12);
}

TEST_F(Constants, EveryUnitTextReadsWhole)
{
    for (int i = 0; i < list.count(); ++i) {
        // The plain numbers and the complex i give null here, as they have no unit to check.
        CMeasure const* m = list.getAtom(i)->asmeasure();
        if (!m)
            continue;
        // None of the measured constants is dimensionless, so a unit of zero kind means that its
        // text was not understood.
        EXPECT_FALSE(m->Unit().ZeroKind()) << list.getAtom(i)->name();
    }
}

// The reference values (CODATA 2018, exact where the SI of 2019 fixes them,
// mathematical constants in full) and the SI base units each is converted to.
struct TReference {
    char const* name;
    // Everything after the slash divides, so "kg*m^2/s^2*K" is kg*m^2 over s^2*K.
    char const* si;     // base units; null for a plain number
    // Kept as text because the number of printed decimals sets the tolerance when exact is false.
    char const* value;  // as printed
    bool exact;         // the nearest double, not only its printed digits
};

// The rows are looked up by name, so their order is free, but each constant except i needs exactly
// one.
TReference const references[] = {
    {"Pi",   nullptr,                  "3.14159265358979323846",  true},
    {"e",    nullptr,                  "2.71828182845904523536",  true},
    {"Eu",   nullptr,                  "0.57721566490153286061",  true},
    {"g",    "m/s^2",                  "9.80665",                 true},
    {"G",    "m^3/kg*s^2",             "6.67430e-11",             false},
    {"h",    "kg*m^2/s",               "6.62607015e-34",          true},
    {"NA",   "1/mol",                  "6.02214076e23",           true},
    {"k",    "kg*m^2/s^2*K",           "1.380649e-23",            true},
    {"Vm",   "m^3/mol",                "22.41396954e-3",          false},
    {"R",    "kg*m^2/s^2*mol*K",       "8.314462618153240",       true},
    {"StdT", "K",                      "273.15",                  true},
    {"StdP", "kg/m*s^2",               "101325",                  true},
    {"c",    "m/s",                    "299792458",               true},
    {"F",    "A*s/mol",                "96485.3321233100184",     true},
    {"a0",   "m",                      "5.29177210903e-11",       false},
    {"q",    "A*s",                    "1.602176634e-19",         true},
    {"me",   "kg",                     "9.1093837015e-31",        false},
    {"qme",  "A*s/kg",                 "1.75882001076e11",        false},
    {"mp",   "kg",                     "1.67262192369e-27",       false},
    {"mpme", nullptr,                  "1836.15267343",           false},
    {"eV",   "kg*m^2/s^2",             "1.602176634e-19",         true},
    {"e0",   "A^2*s^4/kg*m^3",         "8.8541878128e-12",        false},
    {"m0",   "kg*m/A^2*s^2",           "1.25663706212e-6",        false},
};

// Half a unit of the last printed digit of a reference.
double printedHalfUnit(std::string const& text)
{
    // For "6.67430e-11" the mantissa is "6.67430" with 5 decimals and the exponent is -11, which
    // gives 0.5 * 10^-16. Trailing zeros count, as they are printed digits. Without an exponent
    // mark the position is npos, and substr then takes the whole text.
    size_t e = text.find_first_of("eE");
    std::string mantissa = text.substr(0, e);
    int exponent = e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
    size_t point = mantissa.find('.');
    int decimals = point == std::string::npos ? 0 : int(mantissa.size() - point - 1);
    return 0.5 * std::pow(10.0, exponent - decimals);
}

TEST_F(Constants, ValuesInSIBaseUnitsAreTheReferenceValues)
{
    ASSERT_EQ(size_t(CONSTANTS - 1), std::size(references));  // all but i
    for (TReference const& r : references) {
        atom const& a = get(r.name);
        double x = 0;
        if (r.si) {
            ASSERT_EQ(aMeasure, a.type()) << r.name;
            CUnit si{XString(r.si)};
            // The kinds must agree before the conversion, otherwise the converted number would
            // mean nothing.
            ASSERT_TRUE(CompareKind(a.asmeasure()->Unit(), si)) << r.name;
            x = a.asmeasure()->ConvertTo(si).GetValue();
        } else {
            ASSERT_EQ(aDouble, a.type()) << r.name;
            x = double(a);
        }
        double const reference = std::strtod(r.value, nullptr);
        // 0x1p-52 is the spacing of doubles at 1, so an exact reference allows between one and two
        // units in the last place, room for the rounding of the unit conversion. The others may
        // differ by half of their last printed digit.
        double const tolerance = r.exact ? std::fabs(reference) * 0x1p-52 : printedHalfUnit(r.value);
        EXPECT_NEAR(reference, x, tolerance) << r.name << " " << r.value;
    }
    // The one constant without a reference row is checked here, which completes the table.
    atom const& i = get("i");
    ASSERT_EQ(aComplex, i.type());
    EXPECT_EQ(CComplex(0, 1), static_cast<CComplex>(i));
}

// The numbers are multiplied as stored, without conversion, so this also relies on the units of
// the four constants fitting together. EXPECT_DOUBLE_EQ allows the few last-place units that the
// product may lose; eV and q must be the very same double, since an electronvolt is the elementary
// charge times one volt.
TEST_F(Constants, GasAndFaradayConstantsAreAvogadroTimesBoltzmannAndCharge)
{
    double const na = get("NA").asmeasure()->GetValue();
    EXPECT_DOUBLE_EQ(na * get("k").asmeasure()->GetValue(), get("R").asmeasure()->GetValue());
    EXPECT_DOUBLE_EQ(na * get("q").asmeasure()->GetValue(), get("F").asmeasure()->GetValue());
    EXPECT_EQ(get("q").asmeasure()->GetValue(), get("eV").asmeasure()->GetValue());
}

// ---- the screen

class ConstLib : public modestest::CalcTest {
protected:
    // The base fixture is set up first. The screen then gets the host's own constants, stack and
    // interpreter, so what it pushes is what depth() and peek() see.
    void SetUp() override
    {
        modestest::CalcTest::SetUp();
        // The whole table in the list the stack and the interpreter know.
        lcdtest::host().constants->clear();
        // The list was emptied just before, so the indexes start at 0 with Pi and no entry appears
        // twice.
        AddBuiltinConstants(lcdtest::host().constants);
        lib = std::make_unique<TCalcConstLib>(&lcdtest::host());
        lib->assignConstants(lcdtest::host().constants);
        lib->assignStack(lcdtest::host().stack);
        lib->assignInter(lcdtest::host().inter);
    }
    // The screen is destroyed before the base fixture is taken down, the reverse of the order in
    // SetUp.
    void TearDown() override
    {
        lib.reset();
        modestest::CalcTest::TearDown();
    }
    static std::string entry(int index)
    {
        return std::string(lcdtest::host().constants->getAtom(index)->name()) + ": " + lcdtest::host().constants->getDesc(index);
    }
    // The entry on its list row: cut with glyph 127 when longer than the row.
    static std::string listed(int index)
    {
        // "e0: Permittivity of vacuum" has 26 characters, so it shows as its first 21 and the cut
        // glyph in column 22. An entry of exactly 22 stays whole.
        std::string e = entry(index);
        return e.size() > size_t(COLS) ? e.substr(0, COLS - 1) + char(127) : e;
    }
    // The LCD row of list row d (0 = the top one).
    static int listRow(int d) { return DETAIL_ROWS + LIST_ROWS - 1 - d; }
    std::unique_ptr<TCalcConstLib> lib;
};

TEST_F(ConstLib, ListsNameAndDescriptionUnderTheTitle)
{
    lcdtest::Script s;
    // The script is only recorded here and played while openApp runs, so the snapshot has to be
    // queued before the key that closes the screen.
    s.snapshot().action(btnCancel);
    openApp(*lib, fromRPN, s);
    ASSERT_FALSE(s.hung());
    lcdtest::Screen const& shot = s.shot(0);
    // 6 + 9 + 7 fill the 22 columns; the odd column goes to the right of the title.
    EXPECT_EQ(std::string(6, char(31)) + "CONSTANTS" + std::string(7, char(31)), shot.row(ROWS - 1));
    for (int d = 0; d < LIST_ROWS; ++d) {
        std::string expected = listed(d);
        // The bottom list row gives its last column to glyph 18 while more constants follow below.
        // The entry is therefore padded to the full width and cut to 21 characters, even when it
        // would have fitted.
        if (d == LIST_ROWS - 1)
            expected = (entry(d) + std::string(COLS, ' ')).substr(0, COLS - 1) + apptest::glyph(18);
        EXPECT_EQ(expected, shot.row(listRow(d))) << d;
    }
    EXPECT_EQ(std::string(COLS, '^'), shot.marks(listRow(0)));
    EXPECT_EQ(std::string(11, ' ') + "Value of PI", shot.row(1));
    EXPECT_EQ(std::string(6, ' ') + "3.14159265358979", shot.row(0));  // 15 digits at most
    EXPECT_FALSE(lcdtest::host().menusEnabled);
}

// The whole description and the value with its unit, in the digits the row
// has room for (15 at most), below the list for the highlighted constant.
TEST_F(ConstLib, HighlightedConstantShowsItsDescriptionValueAndUnit)
{
    struct Case {
        char const* name;
        char const* description;
        char const* value;
    } const cases[] = {
        {"Pi",   "Value of PI",            "3.14159265358979"},
        {"i",    "Complex (0,1i)",         "(0,1)"},
        {"Eu",   "Euler's constant",       "0.577215664901533"},
        {"g",    "Accel of gravity",       "9.80665_m/s^2"},
        {"G",    "Gravitational const.",   "6.6743E-11_m^3/kg*s^2"},
        {"h",    "Planck's constant",      "6.62607015E-34_J*s"},
        {"Vm",   "Molar Volume",           "0.02241396954_m^3/mol"},
        {"R",    "Universal gas",          "8.314462618153_J/mol*K"},
        {"c",    "Speed of light",         "299792458_m/s"},
        {"F",    "Faraday constant",       "96485.33212331_C/mol"},
        {"mpme", "mp/me ratio",            "1836.15267343"},
        {"e0",   "Permittivity of vacuum", "8.8541878128E-12_F/m"},
    };
    // Each case opens the screen anew, which starts at the first constant, so the table index is
    // also the number of Down presses needed.
    for (Case const& c : cases) {
        int index = lcdtest::host().constants->findAtom(c.name, false);
        ASSERT_GE(index, 0) << c.name;
        lcdtest::Script s;
        for (int i = 0; i < index; ++i)
            s.action(btnDown);
        s.snapshot().action(btnCancel);
        openApp(*lib, fromRPN, s);
        ASSERT_FALSE(s.hung()) << c.name;
        std::string description = c.description, value = c.value;
        // The padding is an unsigned subtraction, so the texts in the table may not exceed 22
        // characters. The row for R uses all of them: its unit takes 8, which leaves 14 for
        // "8.314462618153".
        EXPECT_EQ(std::string(COLS - description.size(), ' ') + description, s.shot(0).row(1)) << c.name;
        EXPECT_EQ(std::string(COLS - value.size(), ' ') + value, s.shot(0).row(0)) << c.name;
        EXPECT_EQ(std::string(COLS, '^'), s.shot(0).marks(listRow(lib->cursor))) << c.name;
    }
}

// Each value row reads back to its constant, to the significant digits shown.
TEST_F(ConstLib, EveryValueRowReadsBackToItsConstant)
{
    for (int i = 0; i < lcdtest::host().constants->count(); ++i) {
        // The rows are asked for directly, so this runs over the whole table without opening the
        // screen.
        std::vector<std::string> rows = lib->DetailRows(i);
        ASSERT_EQ(size_t(DETAIL_ROWS), rows.size()) << i;
        std::string shown = rows.back().substr(rows.back().find_first_not_of(' '));
        atom const& a = *lcdtest::host().constants->getAtom(i);
        CMeasure const* m = a.asmeasure();
        // The complex i is passed over, because its text is not a single number that strtod could
        // read back.
        if (!m && a.type() != aDouble)
            continue;
        double x = m ? m->GetValue() : double(a);
        // A plain number has no underscore; find then gives npos and the whole text is the number.
        std::string number = shown.substr(0, shown.find('_'));
        size_t digits = 0;
        std::string const mantissa = number.substr(0, number.find('E'));
        // Leading zeros are not significant, so counting starts at the first nonzero digit:
        // "0.02241396954" has 10.
        for (char ch : mantissa.substr(mantissa.find_first_of("123456789")))
            digits += ch >= '0' && ch <= '9' ? 1 : 0;
        EXPECT_LE(digits, 15u) << shown;
        // Half a unit of the last digit shown. For 0.0224... with 10 digits the exponent is -2 + 1
        // - 10 = -11, and the 11th decimal is indeed the last one printed.
        double tolerance = 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(x))) + 1 - double(digits));
        EXPECT_NEAR(x, std::strtod(number.c_str(), nullptr), tolerance) << shown;
        if (m) {
            EXPECT_EQ("_" + std::string(m->Unit().ToString().chars()), shown.substr(shown.find('_'))) << shown;
        }
    }
}

// F6 and ENTER must do the same. One Down moves from Pi to e, and the pushed value keeps its name,
// so the stack can label it.
TEST_F(ConstLib, SelectFromRPNPushesTheConstantWithItsName)
{
    for (TButtonAction key : {btnF6, btnEnter}) {
        lcdtest::host().stack->clear();
        lcdtest::Script s;
        // The label is read from inside the script, while the screen is open, because it depends
        // on where the screen was opened from.
        s.call([&] { EXPECT_EQ(apptest::glyph(16) + "STCK", apptest::keyLabel(*lib, 6)); });
        s.action(btnDown).action(key);
        openApp(*lib, fromRPN, s);
        ASSERT_FALSE(s.hung());
        ASSERT_EQ(1, depth());
        EXPECT_STREQ("e", lcdtest::host().stack->peek(0).name());
        EXPECT_EQ(2.718281828459045, double(lcdtest::host().stack->peek(0)));
        EXPECT_TRUE(lib->IsClosed());
    }
}

// The line gets 16 significant digits, one more than the detail row shows, so the inserted text
// reads back as the same double.
TEST_F(ConstLib, SelectFromTheAlgebraicModeInsertsTheValueAndPushesNothing)
{
    lcdtest::Script s;
    s.call([&] {
        EXPECT_EQ(apptest::glyph(16) + "EXPR", apptest::keyLabel(*lib, 6));
        EXPECT_EQ("CANCL", apptest::keyLabel(*lib, 5));
        EXPECT_EQ("", apptest::keyLabel(*lib, 1));
    });
    s.action(btnF6);
    openApp(*lib, fromALG, s);
    ASSERT_FALSE(s.hung());
    EXPECT_EQ(0, depth());
    EXPECT_EQ("3.141592653589793", line());
    EXPECT_TRUE(lib->IsClosed());
}

// Four Downs take the cursor to row 4 with the offset still 0; the fifth leaves the cursor there
// and raises the offset to 1. The 24 further presses are more than the list has left, and it must
// stop at offset 19, cursor 4, which is index 23.
TEST_F(ConstLib, DownMovesToTheLastRowThenScrollsAndStopsAtTheLastConstant)
{
    lcdtest::Script s;
    for (int i = 0; i < LIST_ROWS - 1; ++i)
        s.action(btnDown);
    s.call([&] { EXPECT_EQ(LIST_ROWS - 1, lib->cursor); EXPECT_EQ(0, lib->offset); });
    s.action(btnDown).snapshot();
    s.call([&] { EXPECT_EQ(1, lib->offset); });
    for (int i = 0; i < CONSTANTS; ++i)
        s.action(btnDown);
    s.snapshot().action(btnCancel);
    openApp(*lib, fromRPN, s);
    ASSERT_FALSE(s.hung());
    lcdtest::Screen const& scrolled = s.shot(0);
    std::string top = scrolled.row(listRow(0));
    // The row must be full before its last character is read, as glyph 19, the sign of entries
    // above, belongs in the last column.
    ASSERT_EQ(size_t(COLS), top.size());
    EXPECT_EQ(char(19), top.back());
    EXPECT_EQ(std::string(COLS, '^'), scrolled.marks(listRow(LIST_ROWS - 1)));
    EXPECT_EQ(char(18), scrolled.row(listRow(LIST_ROWS - 1)).back());
    lcdtest::Screen const& end = s.shot(1);
    EXPECT_EQ(CONSTANTS - 1, lib->offset + lib->cursor);
    // With nothing left below, the bottom row shows its entry without glyph 18.
    EXPECT_EQ(listed(CONSTANTS - 1), end.row(listRow(LIST_ROWS - 1)));
    EXPECT_EQ(std::string(COLS, '^'), end.marks(listRow(LIST_ROWS - 1)));
}

// Up does not wrap round to the last constant, and keys without a use here are still taken, so
// none reaches the application behind the screen.
TEST_F(ConstLib, UpOnTheFirstConstantAndOtherKeysAreConsumedAndChangeNothing)
{
    lcdtest::Script s;
    s.actions({btnUp, btn7, btnAdd, btnF1}).action(btnCancel);
    openApp(*lib, fromRPN, s);
    ASSERT_FALSE(s.hung());
    EXPECT_TRUE(s.unconsumed().empty());
    EXPECT_EQ(0, lib->cursor);
    EXPECT_EQ(0, lib->offset);
    EXPECT_EQ(0, depth());
}

// The same screen object is opened twice. Ten Downs leave both the cursor and the offset off zero,
// so the second opening must reset both for ENTER to push Pi.
TEST_F(ConstLib, EveryOpeningStartsAtTheFirstConstant)
{
    lcdtest::Script first;
    for (int i = 0; i < 10; ++i)
        first.action(btnDown);
    first.action(btnCancel);
    openApp(*lib, fromRPN, first);
    lcdtest::Script second;
    second.action(btnEnter);
    openApp(*lib, fromRPN, second);
    ASSERT_FALSE(second.hung());
    ASSERT_EQ(1, depth());
    EXPECT_STREQ("Pi", lcdtest::host().stack->peek(0).name());
}

}  // namespace
