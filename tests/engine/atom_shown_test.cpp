// The text a screen shows of a value in a row of known width: small and
// large magnitudes in exponent form, the mantissa of a number shortened to
// fit, no more than 15 significant digits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "engine/atom.h"

namespace {

double const planck = 6.62607015e-34;
double const pow2to100 = std::ldexp(1.0, 100);
double const fact170 = 7.257415615307999e306;

struct ShownCase {
    atom value;
    int precision;
    int width;
    std::string text;
};

TEST(AtomShown, SmallAndLargeValuesByFormatPrecisionAndWidth)
{
    atom named(pow2to100);
    named.setname("X");
    auto vec = [](std::initializer_list<double> x) { return atom(CVector(x.begin(), static_cast<int>(x.size()))); };
    CComplex const cells[] = {CComplex(1e-20, 2), CComplex(3, 1e-20)};
    CComplex const cells2x2[] = {CComplex(1e-20, 0), CComplex(2, 0), CComplex(3, 0), CComplex(4, 0)};
    CComplex const big1x2[] = {CComplex(1e20, 0), CComplex(2, 0)};
    ShownCase const rows[] = {
        {atom(1e-20), 6, 0, "1E-20"},
        {atom(1e-20), 0, 20, "1E-20"},
        {atom(-1e-20), 12, 20, "-1E-20"},
        {atom(1.0 / 3000000), 6, 20, "3.333333E-7"},
        {atom(1.0 / 3000000), 6, 10, "3.33333E-7"},
        {atom(3.3e-7), 6, 20, "3.3E-7"},
        {atom(3.3e-7), 12, 20, "0.00000033"},  // shows its digits
        {atom(3.3e-7, aifFixed), 6, 20, "3.3E-7"},  // FIX of only zeros
        {atom(3.3e-7, aifFixed), 12, 10, "3.3E-7"},
        {atom(3.3e-7, aifExp), 0, 20, "3E-7"},
        {atom(pow2to100), 6, 0, "1.267651E30"},  // beyond 15 whole digits
        {atom(pow2to100), 6, 20, "1.267651E30"},
        {atom(pow2to100), 12, 20, "1.267650600228E30"},
        {atom(pow2to100), 12, 10, "1.26765E30"},
        {atom(pow2to100), 0, 20, "1E30"},
        {atom(pow2to100, aifFixed), 6, 20, "1.267651E30"},
        {atom(pow2to100, aifExp), 20, 12, "1.2676506E30"},
        {atom(fact170), 6, 20, "7.257416E306"},
        {atom(fact170), 6, 10, "7.2574E306"},
        {atom(fact170, aifExp), 12, 20, "7.257415615308E306"},
        {atom(fact170, aifFixed), 0, 5, "7E306"},
        {atom(-fact170), 6, 6, "-7E306"},  // nothing shorter keeps the exponent
        {atom(1e20), 6, 21, "1E20"},
        {atom(1e20), 6, 20, "1E20"},
        {atom(1e20, aifFixed), 2, 20, "1E20"},
        {atom(1e20, aifFixed), 6, 30, "1E20"},
        {atom(0.0), 6, 20, "0."},
        {atom(2.5), 6, 20, "2.5"},
        {atom(1.5, aifFixed), 2, 20, "1.50"},
        {atom(CMeasure(2 * planck, XString("J*s"))), 6, 0, "1.325214E-33_J*s"},
        {atom(CMeasure(2 * planck, XString("J*s"))), 6, 10, "1E-33_J*s"},
        {atom(CMeasure(2 * planck, XString("J*s")), aifExp), 12, 20, "1.32521403E-33_J*s"},
        {atom(CMeasure(pow2to100, XString("m"))), 6, 20, "1.267651E30_m"},
        {atom(CMeasure(12.5, XString("km/h"))), 6, 20, "12.5_km/h"},
        {atom(1e-20, 1.0), 6, 0, "(1E-20,1i)"},
        {atom(pow2to100, 1.0), 6, 20, "(1.267651E30,1i)"},
        {atom(1.0, 2.0), 6, 20, "(1,2i)"},
        {atom(CComplex(1e-20, 0)), 6, 20, "1E-20"},
        {named, 6, 20, "X: 1.267651E30"},
        {vec({1e300 * 2, 4}), 6, 20, "[2E300 4]"},
        {vec({1e20, 2}), 6, 0, "[1E20 2]"},
        {vec({1e20, 2}), 6, 20, "[1E20 2]"},
        {vec({1e-20, 1}), 6, 20, "[1E-20 1]"},
        {vec({1e-20, 1}), 6, 5, "[1E-20 1]"},  // cut either way: the shorter
        {vec({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), 5, 20, "[1 2 3 4 5 6 7 8 9 10 11 12]"},
        {vec({1e20, 2, 3, 4, 5, 6}), 6, 12, "[1E20 2 3 4 5 6]"},  // the row cuts it
        {vec({1.5, 2.25}), 6, 20, "[1.5 2.25]"},
        {vec({pow2to100, 1}), 12, 20, "[1.267650600228E30 1]"},
        {atom(CVector(cells, 2)), 6, 30, "[(1E-20,2i) (3,1E-20i)]"},
        {atom(CMatrix(2, 2, cells2x2)), 6, 30, "[[1E-20,2],[3,4]]"},
        {atom(CMatrix(2, 2, cells2x2)), 6, 0, "[[1E-20,2],[3,4]]"},
        {atom(CMatrix(1, 2, big1x2)), 6, 15, "[[1E20,2]]"},
        {atom(1e12 / 3), 5, 0, "333333333333.333"},  // 15 digits at most
        {atom(1e20 / 3), 5, 0, "3.33333E19"},
        {atom(1e15 + 0.3), 5, 0, "1E15"},
        {atom(3.141592653589793), 20, 0, "3.14159265358979"},
        {atom(0.0000123), 5, 0, "1.23E-5"},  // the plain form would show one digit
        {atom(1.0 / 3), 0, 0, "3E-1"},
        {atom(2.0 / 3), 0, 0, "7E-1"},
        {atom(1e-12), 5, 0, "1E-12"},
        {atom(9.999996e-7), 5, 0, "1E-6"},
        {atom(176301.5, aifExp), 5, 0, "1.76302E5"},  // a tie to the even digit
        {atom(1.0 / 3000000, aifFixed), 5, 0, "3.33333E-7"},
        {atom(CMeasure(1.5, XString("m")), aifFixed), 3, 0, "1.500_m"},
        {vec({1.5, 1e-20}), 2, 0, "[1.5 1E-20]"},
        {atom(atom(CVector(cells, 2)), aifExp), 3, 0, "[(1E-20,2E0i) (3E0,1E-20i)]"},
        {atom(CComplex(42, 42), aifFixed), 5, 0, "(42.00000,42.00000i)"},  // FIX as a real shows
        {atom(CComplex(0.9999999999999997, -1), aifFixed), 15, 0, "(1.00000000000000,-1.00000000000000i)"},
        {atom(CComplex(1.5, 2.25), aifExp), 5, 0, "(1.5E0,2.25E0i)"},
        {atom(atom(CVector(cells, 2)), aifFixed), 2, 0, "[(1E-20,2.00i) (3.00,1E-20i)]"},
        {atom(123), 6, 2, "123"},  // not a real: as getnamed writes it
        {atom("\"a long text\""), 6, 5, "\"a long"},  // a text: its start, two past the row
    };
    for (ShownCase const& c : rows)
        EXPECT_EQ(c.value.getshown(c.precision, c.width), c.text)
            << c.value.getstring(20) << " at " << c.precision << " digits in " << c.width;
}

// A row that asks whether a number was shortened to fit gets its last column
// for the cut mark: a number that shows what the precision asks is not
// shortened, nor is a vector (the row cuts it), nor a text.
TEST(AtomShown, ANumberShortenedToFitSaysSo)
{
    atom G(CMeasure(6.6743e-11, XString("m^3/kg*s^2")), aifExp);
    G.setname("G");
    double const cells[] = {1.2345, 2.3456, 3.4567, 4.5678};
    struct Case {
        atom value;
        int width;
        std::string text;
        bool shortened;
    } const cases[] = {
        {G, 20, "G: 7E-11_m^3/kg*s^2", true},
        {G, 19, "G: 7E-11_m^3/kg*s^2", true},  // longer than the row, which cuts it
        {G, 0, "G: 6.6743E-11_m^3/kg*s^2", false},
        {G, 24, "G: 6.6743E-11_m^3/kg*s^2", false},
        {G, 26, "G: 6.6743E-11_m^3/kg*s^2", false},
        {atom(1.0 / 3000000), 10, "3.3333E-7", true},
        {atom(1.0 / 3000000), 11, "3.333333E-7", false},
        {atom(std::ldexp(1.0, 100)), 10, "1.2677E30", true},
        {atom(std::ldexp(1.0, 100)), 11, "1.267651E30", false},
        {atom(1.5), 3, "1.5", false},
        {atom(1.0 / 3, 2.0 / 3), 16, "(3E-1,7E-1i)", true},
        {atom(1.0 / 3, 2.0 / 3), 20, "(0.333333,0.666667i)", false},
        {atom(CVector(cells, 4)), 12, "[1.2345 2.3456 3.4567 4.5678]", false},
        {atom("\"a long text\""), 5, "\"a long", false},
    };
    for (Case const& c : cases) {
        bool shortened = !c.shortened;
        EXPECT_EQ(c.value.getshown(6, c.width, &shortened), c.text) << c.text << " in " << c.width;
        EXPECT_EQ(shortened, c.shortened) << c.text << " in " << c.width;
    }
}

// Whatever the value, format and precision: the text fits its width, and a
// value other than zero keeps its magnitude (the exponent is never cut).
TEST(AtomShown, EveryTextFitsAndKeepsItsMagnitude)
{
    double const values[] = {1e-20, -3.3e-7, 1.0 / 3000000, 0.1, 0.99999999999, 1, 9.9999999, 123.456,
                             -987654321.123, 1e15, 1e20, pow2to100, -fact170, 1.2e308,
                             4.9e-324, -2.2250738585072014e-308, 2 * planck};
    unsigned char const formats[] = {aifDec, aifExp, aifFixed};
    for (double x : values)
        for (unsigned char f : formats)
            for (int p = 0; p <= 20; ++p)
                for (int width = 9; width <= 40; ++width) {
                    std::string const t = atom(x, f).getshown(p, width);
                    std::string const where = t + " of " + std::to_string(x) + " format " + std::to_string(f) +
                                              " at " + std::to_string(p) + " in " + std::to_string(width);
                    ASSERT_LE(static_cast<int>(t.size()), width) << where;
                    double const y = std::strtod(t.c_str(), nullptr);
                    // A fixed format shows its decimals, however small the value.
                    if (f != aifFixed || std::strchr(t.c_str(), 'E')) {
                        ASSERT_LT(std::fabs(y / x - 1), 0.5) << where;
                    }
                }
}

// A fixed text as wide as its row or narrower shows as it is, never
// refitted: values at the edges of what a precision shows (its last decimal,
// 15 digits, carries to a new digit), alone, as both parts of a complex
// value and before a unit.
TEST(AtomShown, AFixedTextThatFitsShowsWhole)
{
    double const edges[] = {1, 0.999, 1.0, 1.001, 1.01, 1.02, 0.5, 0.4999, 9.99999, 0.99999951};
    double const others[] = {1.0 / 3, -2, 123456.789012, 9.9999999999, 99.99999996, -0.99999996, 1e12 / 7,
                             -9999999999999.5, 1e13, 123456789012.25, 0.0999999996};
    for (int p = 1; p <= 14; ++p) {
        std::vector<double> values(std::begin(others), std::end(others));
        for (double e : edges) {
            values.push_back(e * std::pow(10.0, -p));
            values.push_back(-e * std::pow(10.0, 13 - p));
            values.push_back(e * std::pow(10.0, 12 - p));
        }
        for (std::size_t i = 0; i < values.size(); ++i) {
            double const x = values[i], y = values[(i * 5 + 2) % values.size()];
            atom const shown[] = {atom(x, aifFixed), atom(CComplex(x, y), aifFixed),
                                  atom(CMeasure(x, XString("km")), aifFixed)};
            for (atom const& a : shown) {
                std::string const whole = a.getshown(p, 0);
                for (int width : {static_cast<int>(whole.size()), static_cast<int>(whole.size()) + 1}) {
                    bool shortened = true;
                    EXPECT_EQ(a.getshown(p, width, &shortened), whole) << x << " " << y << " at " << p;
                    EXPECT_FALSE(shortened) << whole;
                }
            }
        }
    }
}

// Without a width the text of a number of at most 15 digits is getnamed's
// but where it shows no digit.
TEST(AtomShown, WithoutWidthAsNamedUnlessNoDigitShows)
{
    double const values[] = {2.5, -123.5678, 42.0, 0.0, 1e-3};
    for (double x : values)
        for (unsigned char f : {aifDec, aifExp, aifFixed})
            for (int p : {0, 3, 6, 12}) {
                atom a(x, f);
                std::string const named = a.getnamed(p);
                bool const hidden = f != aifExp && x != 0 && named.find_first_of("123456789") == std::string::npos;
                if (!hidden)
                    EXPECT_EQ(a.getshown(p, 0), named) << x << " " << int(f) << " " << p;
                else
                    EXPECT_NE(std::strchr(a.getshown(p, 0), 'E'), nullptr) << x << " " << p;
            }
}

// A text that fits shows whole; of a longer one only its start, two
// characters past the row, so the row is drawn without the whole text.
TEST(AtomShown, LongTextsGiveOnlyTheirStart)
{
    std::string const many(100000, 'A');
    struct Case {
        atom value;
        int width;
        std::string text;
    } const cases[] = {
        {atom("ABC"), 20, "ABC"},
        {atom("\"hello\""), 7, "\"hello\""},
        {atom("\"hello\""), 5, "\"hello\""},  // two past the row: whole
        {atom("\"hello\""), 4, "\"hello"},
        {atom(("'" + many + "+1'").c_str()), 20, many.substr(0, 22)},
        {atom(("\"" + many + "\"").c_str()), 20, "\"" + many.substr(0, 21)},
        {atom(many.c_str()), 0, many},
    };
    for (Case const& c : cases)
        EXPECT_EQ(c.value.getshown(6, c.width), c.text) << c.width << " " << c.text.substr(0, 10);
    atom named(atom(many.c_str()), "N");
    EXPECT_EQ(named.getshown(6, 20), "N: " + many.substr(0, 22));
}

}  // namespace

namespace {

struct ShownRefRow {
    double value;
    unsigned char format;
    char const* texts[21];  // at precision 0 to 20
};

ShownRefRow const shownRef[] = {
#include "shown_ref_table.inc"
};

// The plain, fixed and exponent forms at every precision against texts
// rounded from the exact value: powers of ten, ties, values just below a
// power of ten and random values of every magnitude.
TEST(AtomShown, FormsAtEveryPrecisionAgainstExactlyRoundedTexts)
{
    for (ShownRefRow const& r : shownRef)
        for (int p = 0; p <= 20; ++p)
            EXPECT_EQ(atom(r.value, r.format).getshown(p, 0), std::string(r.texts[p]))
                << std::hexfloat << r.value << " format " << int(r.format) << " at " << p;
}

}  // namespace
