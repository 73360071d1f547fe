// Values the calculator writes read back through the interpreter, vectors
// typed in square brackets, and every unit the unit menus insert.
#include <gtest/gtest.h>

#include <string>

#include "core/astrings.h"
#include "engine/calcstate.h"
#include "engine/razazi.h"
#include "numeric/ameasure.h"
#include "tests/engine/support/inter_rig.h"

using intertest::rig;

namespace {

// The text of a result, evaluated again, gives the same value with the same
// text.
TEST(InterValues, ResultsReadBack)
{
    char const* const texts[] = {
        "(2,3i)",    "(1,2)*i",      "(0,-1)",   "ASIN(2)",   "SQRT(-4)",  "(1,2)/3",
        "[1 2 3]",   "[1,2,3]",      "[1 -2 3]", "[1,2]*1.5", "5!",        "#hFF",
        "#b101",     "#o17",         "1/3",      "-2.5",      "2^70",      "1.5E20",
        "5_km",      "2_m/s^2",      "-3_m",     "1<2",       "1>2",       "x+1",
        "SIN(x)",    "5_\xB0" "C",  "2_W*h",    "ATAN(1)",   "HEX(255)",  "-(1,-2)",
    };
    for (int digits : {5, 12}) {
        for (char const* text : texts) {
            rig t;
            ASSERT_TRUE(t.run(text)) << text << ": " << t.inter.errorText.c_str();
            atom const first = t.inter.Result();
            std::string const written = atom(first).getstring(digits);
            ASSERT_TRUE(t.run(written.c_str())) << text << " -> " << written << ": " << t.inter.errorText.c_str();
            atom const again = t.inter.Result();
            // An integer is written as digits, which an expression reads as a real.
            int const type = first.type() == aInteger && written[0] != '#' ? aDouble : first.type();
            EXPECT_EQ(again.type(), type) << text << " -> " << written;
            EXPECT_EQ(std::string(atom(again).getstring(digits)), written) << text;
        }
    }
}

// A pair of two whole numbers, which the interpreter builds from the numbers
// its tokens hold, is the value the value reader gives its text.
TEST(InterValues, PairsOfWholeNumbersAsTheReaderReadsThem)
{
    char const* const texts[] = {
        "(1,2)",
        "(0,5)",
        "(7,0)",
        "(0,0)",
        "(12;34)",
        "(007,010)",
        "(99999999999999999999,3)",
        "(9007199254740993,1)",
    };
    for (char const* text : texts) {
        rig t;
        ASSERT_TRUE(t.run(text)) << text << ": " << t.inter.errorText.c_str();
        atom const got = t.inter.Result();
        atom const read = str2atom(text);
        EXPECT_EQ(read.type(), got.type()) << text;
        EXPECT_EQ(std::string(atom(read).getstring(17)), std::string(atom(got).getstring(17))) << text;
    }
}

// The full text of every kind of value holding a double (COPY, the history's
// value) is the shortest that reads back: typed into either mode's line it
// gives the same doubles, and a vector's real cell is written as a real.
TEST(InterValues, ShortestTextsReadBackToTheSameDoubles)
{
    double const third = 1e20 / 3, power = 27368747340080914432.0;  // 7^23
    CComplex const cells[] = {CComplex(1e20, 0), CComplex(1, 0), CComplex(-0.0, 0), CComplex(third, -2)};
    struct {
        atom value;
        char const* text;
    } const rows[] = {
        {atom(third), "33333333333333330000"},
        {atom(power), "27368747340080914000"},
        {atom(-power, aifExp), "-27368747340080914000"},
        {atom(CComplex(third, power)), "(33333333333333330000,27368747340080914000)"},
        {atom(CMeasure(third, XString("m"))), "33333333333333330000_m"},
        {atom(CVector(cells, 4)), "[1E20 1 -0 (33333333333333330000,-2)]"},
    };
    auto const sameDoubles = [](atom const& a, atom const& b) {
        return std::string(atomStateText(a).chars()) == atomStateText(b).chars();
    };
    for (auto const& r : rows) {
        EXPECT_STREQ(atomShortestText(r.value).chars(), r.text);
        rig t;
        ASSERT_TRUE(t.run(r.text)) << r.text << ": " << t.inter.errorText.c_str();
        EXPECT_TRUE(sameDoubles(t.inter.Result(), r.value)) << r.text;
        EXPECT_TRUE(sameDoubles(str2atom(r.text), r.value)) << r.text;
    }
}

// A vector in square brackets is a vector or a refusal, never its last cell.
TEST(InterValues, VectorsInSquareBrackets)
{
    struct {
        char const* text;
        char const* want;  // null: refused
    } const rows[] = {
        {"[1,2,3]", "[1 2 3]"},
        {"[1 2 3]", "[1 2 3]"},
        {"[1,2,3]+[4,5,6]", "[5 7 9]"},
        {"[2 3 4]-[1 1 1]", "[1 2 3]"},
        {"([1 2])", "[1 2]"},
        {"-[1 2]", "[-1 -2]"},
        {"[(1,2i) 3]", "[(1,2i) 3]"},
        {"[1+2 3]", nullptr},
        {"[X 2]", nullptr},
        {"[]", nullptr},
        {"[1 2", nullptr},
        {"[[1 2] [3 4]]", nullptr},
    };
    for (auto const& r : rows) {
        rig t;
        bool const ok = t.run(r.text);
        EXPECT_EQ(ok, r.want != nullptr) << r.text << ": " << t.inter.errorText.c_str();
        if (ok && r.want) {
            EXPECT_EQ(t.inter.Result().type(), aVector) << r.text;
            EXPECT_STREQ(atom(t.inter.Result()).getstring(6), r.want) << r.text;
        }
        EXPECT_EQ(t.stack.count(), ok ? 1 : 0) << r.text;
    }
}

// A * or / between a whole unit and a number is an operator when the unit
// with what follows is no unit; a unit that holds * or / stays whole.
TEST(InterValues, OperatorsBehindAUnit)
{
    struct {
        char const* text;
        char const* want;
    } const rows[] = {
        {"2_m*3_s", "6_m*s"},
        {"5_m/2", "2.5_m"},
        {"1_m/s*2", "2_m/s"},
        {"1_km/h", "1_km/h"},
        {"2_N*m", "2_N*m"},
        {"1_kg*m/s^2", "1_kg*m/s^2"},
        {"3_m*2", "6_m"},
    };
    for (auto const& r : rows) {
        rig t;
        ASSERT_TRUE(t.run(r.text)) << r.text << ": " << t.inter.errorText.c_str();
        EXPECT_STREQ(atom(t.inter.Result()).getstring(6), r.want) << r.text;
    }
}

// Every unit of every category, as the unit menus insert it after a number
// or on its own, gives a measured value in that unit.
TEST(InterValues, EveryMenuUnitEvaluates)
{
    TStringList ids, names;
    int const categories = GetMeasureCategories(&ids, &names);
    ASSERT_GT(categories, 0);
    int tried = 0;
    for (int c = 0; c < categories; ++c) {
        TStringList units, descriptions;
        int const n = GetMeasuresInCategory(ids.String(c).ToInt(), &units, &descriptions);
        for (int u = 0; u < n; ++u) {
            std::string const unit = units.String(u).c_str();
            for (std::string const& text : {"2_" + unit, "_" + unit, "3*_" + unit}) {
                rig t;
                ASSERT_TRUE(t.run(text.c_str())) << text << ": " << t.inter.errorText.c_str();
                atom const got = t.inter.Result();
                ASSERT_EQ(got.type(), aMeasure) << text;
                std::string const written = atom(got).getstring(6);
                EXPECT_EQ(written.substr(written.find('_')), "_" + unit) << text;
                ++tried;
            }
        }
    }
    EXPECT_GT(tried, 300);
}

}  // namespace
