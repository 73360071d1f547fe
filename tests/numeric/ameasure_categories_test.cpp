// The unit categories and the units listed in each.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/astrings.h"
#include "numeric/ameasure.h"

namespace {

// std::string must not be built from a null pointer, so a null c_str() is turned into an empty
// string. A null and an empty XString therefore compare alike in these tests.
std::string text(XString const& s)
{
    return s.c_str() ? std::string(s.c_str()) : std::string();
}

// Copying a list into a vector lets one EXPECT_EQ compare length, order and content together, and
// a failure prints both lists.
std::vector<std::string> entries(TStrings const& l)
{
    std::vector<std::string> r;
    for (int i = 0; i < l.Count(); ++i) r.push_back(text(l[i]));
    return r;
}

}  // namespace

TEST(UnitCategories, ListsTheCategoriesInMenuOrder)
{
    TStrings ids, names;
    // This entry is missing from the expected result, so the test passes only if the call empties
    // the list before filling it.
    ids.Add("stale");
    // The ids come back as decimal text in menu order, which is not numeric order: Mass stands
    // second with id 6. Both lists run in parallel, so position 1 holds "6" in ids and "Mass" in
    // names.
    ASSERT_EQ(16, GetMeasureCategories(&ids, &names));
    EXPECT_EQ(std::vector<std::string>({"1", "6", "2", "4", "5", "3", "7", "8", "9", "10", "11", "12", "13", "14",
                                        "15", "16"}),
              entries(ids));
    EXPECT_EQ(std::vector<std::string>({"Length", "Mass", "Time", "Area", "Volume", "Speed", "Acceleration",
                                        "Force", "Energy", "Power", "Pressure", "Temperature", "Electric current",
                                        "Amount of Substance", "Luminous", "Radiation"}),
              entries(names));
}

TEST(UnitCategories, ListsTheUnitsOfOneCategory)
{
    struct Case {
        int category;
        int count;
        char const* first;
        char const* firstDescription;
        char const* last;
    };
    // The degree sign is the single byte 0xB0. Its literal is kept apart from the F because a hex
    // escape takes in every hex digit that follows, and F is one.
    std::vector<Case> const cases = {
        {ucLength, 18, "m", "Meter", "pc"},     {ucMass, 17, "kg", "Kilogram", "tonUK"},
        {ucTime, 5, "s", "Second", "week"},     {ucArea, 5, "m^2", "Square meter", "ac"},
        {ucVolume, 21, "l", "Liter", "bblUK"},  {ucSpeed, 5, "m/s", "Meter per second", "c"},
        {ucAcceleration, 2, "m/s^2", "m/s^2", "ga"}, {ucForce, 5, "N", "Newton", "pdl"},
        {ucEnergy, 18, "J", "Joule (N*m)", "hp*s"}, {ucPower, 7, "W", "Watt", "J/s"},
        {ucPressure, 10, "bar", "Bar", "inHg"}, {ucTemperature, 3, "K", "Kelvin", "\xB0" "F"},
        {ucElCurr, 10, "A", "Ampere", "Wb"},    {ucAmtOfSubst, 1, "mol", "Mole", "mol"},
        {ucLuminous, 5, "cd", "Candela", "flam"}, {ucRadiation, 1, "R", "Roentgen", "R"},
    };
    int total = 0;
    for (Case const& c : cases) {
        TStrings units, descriptions;
        units.Add("stale");
        // Stops the test on a wrong count, because units[0] and units[c.count - 1] below are valid
        // only for the expected length.
        ASSERT_EQ(c.count, GetMeasuresInCategory(c.category, &units, &descriptions)) << c.category;
        ASSERT_EQ(c.count, units.Count());
        ASSERT_EQ(c.count, descriptions.Count());
        EXPECT_EQ(c.first, text(units[0]));
        EXPECT_EQ(c.firstDescription, text(descriptions[0]));
        EXPECT_EQ(c.last, text(units[c.count - 1]));
        // Every listed unit text reads whole.
        for (int i = 0; i < units.Count(); ++i) {
            CUnit u;
            EXPECT_TRUE(u.FromString(units[i])) << text(units[i]);
        }
        total += c.count;
    }
    // The sum of the sixteen counts above, 18 + 17 + 5 + ... + 1; a unit added to a category
    // changes both that row and this total.
    EXPECT_EQ(133, total);

    TStrings units, descriptions;
    GetMeasuresInCategory(ucTemperature, &units, &descriptions);
    EXPECT_EQ(std::vector<std::string>({"K", "\xB0" "C", "\xB0" "F"}), entries(units));
    EXPECT_EQ(std::vector<std::string>({"Kelvin", "Celsius", "Fahrenheit"}), entries(descriptions));
    // Ids without a unit list, named or out of range, give 0 but still empty both lists. The
    // entries added before each call prove the clearing anew on every round.
    for (int none : {ucAngle, ucViscosity, ucUnknown, 0, -1}) {
        units.Add("x");
        descriptions.Add("y");
        EXPECT_EQ(0, GetMeasuresInCategory(none, &units, &descriptions));
        EXPECT_EQ(0, units.Count());
        EXPECT_EQ(0, descriptions.Count());
    }
}

// The calorie, kilocalorie and Btu of the table are the mean ones and hp the
// electric horsepower: the names the converter lists, and the unit table's
// long names, say so.
TEST(UnitCategories, NamesSayWhichCalorieAndHorsepower)
{
    struct {
        int category;
        char const* unit;
        char const* name;
    } const rows[] = {
        {ucEnergy, "cal", "Mean calorie"},
        {ucEnergy, "kcal", "Mean kilocalorie"},
        {ucEnergy, "Btu", "Mean Brit. thermal unit"},
        {ucEnergy, "hp*h", "Electric hp h."},
        {ucEnergy, "hp*min", "Electric hp min."},
        {ucEnergy, "hp*s", "Electric hp sec."},
        {ucPower, "hp", "Electric horse power"},
        {ucPower, "hpm", "Horse power (Metric)"},
    };
    for (auto const& r : rows) {
        TStrings units, descriptions;
        GetMeasuresInCategory(r.category, &units, &descriptions);
        std::vector<std::string> const listed = entries(units);
        // The position found among the units also indexes the descriptions, which works only while
        // the two lists stay parallel.
        auto const at = std::find(listed.begin(), listed.end(), r.unit);
        // Must end the test on a miss, since the end iterator would give an index one past the
        // last description.
        ASSERT_NE(listed.end(), at) << r.unit;
        EXPECT_EQ(r.name, text(descriptions[int(at - listed.begin())])) << r.unit;
        // The table ends with a row whose id is muUnknown. The name is compared only where a
        // symbol equals the whole unit text, so a row with no such symbol passes this loop
        // unchecked.
        for (TUnitDesc const* u = kUnits; u->id != muUnknown; ++u) {
            if (std::string(u->symbol) == r.unit) {
                EXPECT_STREQ(r.name, u->name) << r.unit;
            }
        }
    }
}

TEST(UnitCategories, NullListsChangeNothing)
{
    // With either list null the result is 0 and the other list keeps its entry. The null check
    // therefore has to come before the clearing that the other tests demand.
    TStrings list;
    list.Add("keep");
    EXPECT_EQ(0, GetMeasureCategories(&list, nullptr));
    EXPECT_EQ(0, GetMeasureCategories(nullptr, &list));
    EXPECT_EQ(0, GetMeasuresInCategory(ucLength, &list, nullptr));
    EXPECT_EQ(0, GetMeasuresInCategory(ucLength, nullptr, &list));
    EXPECT_EQ(std::vector<std::string>({"keep"}), entries(list));
}

TEST(UnitCategories, MixedCategoriesGiveTheEnteredNumberBack)
{
    // A and V can't be converted into each other, so the number comes back untouched. Exact
    // equality is right here because no arithmetic is expected.
    CMeasure v(2.5, XString("A"));
    CMeasure volt = v.ConvertTo(CUnit(XString("V")));
    EXPECT_EQ(2.5, volt.GetValue());
    CMeasure lux = CMeasure(3, XString("cd")).ConvertTo(CUnit(XString("lx")));
    EXPECT_EQ(3, lux.GetValue());
}
