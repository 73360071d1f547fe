// The shared decimal reader and the core readers built on it, against the
// table of correctly rounded texts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/astring.h"
#include "core/decimal.h"
#include "tests/support/decimal_ref.h"
#include "tests/support/doublebits.h"

namespace {

// The forms XString takes: no '+' before the exponent.
bool xstringForm(char const* t) { return XString(t).IsDouble() || XString(t).IsEDouble(); }

}  // namespace

TEST(Decimal, TableReadsToTheNearestDouble)
{
    EXPECT_GT(decimalref::expectNearest("decimalToDouble", [](char const* t) { return decimalToDouble(t); }), 3000);
    decimalref::expectNearest(
        "XString::ToDouble", [](char const* t) { return XString(t).ToDouble(); }, xstringForm);
    decimalref::expectNearest(
        "StrToDouble(XString)", [](char const* t) { return StrToDouble(XString(t)); }, xstringForm);
}

TEST(Decimal, TheTableHoldsEveryKindOfCase)
{
    // Subnormals, both infinities' neighbours, ties and long mantissas.
    int subnormal = 0, infinite = 0, zero = 0, longer = 0, plainForm = 0;
    for (decimalref::Row const& r : decimalref::rows) {
        double const x = testbits::fromBits(r.bits);
        subnormal += x != 0 && std::fabs(x) < 2.2250738585072014e-308;
        infinite += std::isinf(x);
        zero += x == 0;
        longer += std::string(r.text).size() > 800;
        plainForm += decimalref::plain(r.text);
    }
    EXPECT_GT(subnormal, 50);
    EXPECT_GT(infinite, 10);
    EXPECT_GT(zero, 20);
    EXPECT_GT(longer, 30);
    EXPECT_GT(plainForm, 900);
}

struct SignCase {
    char const* text;
    double value;
};

TEST(Decimal, SignsZerosAndTheEndOfTheForm)
{
    SignCase const cases[] = {
        {"-", -0.0},
        {"+", 0.0},
        {".", 0.0},
        {"-.", -0.0},
        {"", 0.0},
        {"+2.5", 2.5},
        {"-0E999999", -0.0},
        {"1E", 1},
        {"1E-", 1},
        {"2e+3", 2000},
        {"1.2.3", 1.2},
        {"12abc", 12},
        {"1E5E3", 1e5},
        {"3e0", 3},
        {"-1E99999999999999999999", -HUGE_VAL},
        {"-1E-400", -0.0},
        {" 5", 0.0},
        {".E5", 0.0},
    };
    for (SignCase const& c : cases) {
        double const x = decimalToDouble(c.text);
        EXPECT_EQ(testbits::bitsOf(c.value), testbits::bitsOf(x)) << c.text << " gives " << x;
    }
    EXPECT_EQ(0.0, decimalToDouble(nullptr));
    std::string const t = "1.5x";
    EXPECT_EQ(1.0, decimalToDouble(t.data(), t.data() + 1));  // only the range is read
}

TEST(Decimal, DigitsBeyondTheFirstEightHundredStillDecide)
{
    // 1 + 2^-53 is the tie between 1 and its neighbour: exactly it goes to
    // the even 1, anything above to the neighbour, however far away.
    std::string const tie = "1.00000000000000011102230246251565404236316680908203125";
    EXPECT_EQ(1.0, decimalToDouble(tie.c_str()));
    for (int zeros : {0, 800, 5000}) {
        std::string const above = tie + std::string(zeros, '0') + "1";
        EXPECT_EQ(std::nextafter(1.0, 2.0), decimalToDouble(above.c_str())) << zeros;
        EXPECT_EQ(1.0, decimalToDouble((tie + std::string(zeros, '0')).c_str())) << zeros;
    }
}
