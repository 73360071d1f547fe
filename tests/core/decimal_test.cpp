// The shared decimal reader and the core readers built on it, against the
// table of correctly rounded texts; its short path against its big-integer
// path.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <random>
#include <string>

#include "core/astring.h"
#include "core/decimal.h"
#include "core/decimal_paths.h"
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

namespace {

// Both paths on one text: where the short one takes it, the same bits as the
// big-integer one. Returns whether the short path took it.
bool pathsAgree(std::string const& t)
{
    double fast = 0;
    char const* const b = t.data();
    if (!decimalShortPath(b, b + t.size(), fast))
        return false;
    double const slow = decimalLongPath(b, b + t.size());
    EXPECT_EQ(testbits::bitsOf(slow), testbits::bitsOf(fast)) << t << std::setprecision(17) << ": short " << fast << ", exact " << slow;
    return true;
}

}  // namespace

TEST(DecimalPaths, ShortPathGivesTheTablesBits)
{
    int taken = 0;
    for (decimalref::Row const& r : decimalref::rows) {
        std::string const t = r.text;
        double x = 0;
        if (!decimalShortPath(t.data(), t.data() + t.size(), x))
            continue;
        ++taken;
        EXPECT_EQ(r.bits, testbits::bitsOf(x)) << decimalref::shown(r.text);
        pathsAgree(t);
    }
    EXPECT_GT(taken, 500);
}

TEST(DecimalPaths, ShortPathAtItsEdges)
{
    struct Edge {
        char const* text;
        bool isShort;
    };
    Edge const edges[] = {
        {"9999999999999999999", true},        // 19 digits
        {"18446744073709551615", false},      // 20
        {"1000000000000000000000000", true},  // zeros at the end do not count
        {"9999999999999999999E27", true},
        {"9999999999999999999E28", false},
        {"1E-27", true},
        {"0.000000000000000000000000001", true},
        {"1E-28", false},
        {"9999999999999999999E-27", true},
        {"9007199254740993", true},    // 2^53 + 1, a tie to even
        {"9007199254740995", true},    // 2^53 + 3, a tie to even upwards
        {"4503599627370496.5", true},  // 2^52 + 1/2, a tie
        {"2.2250738585072014E-308", false},
        {"-0.1", true},
        {"0", true},
        {"-0.000", true},
        {"1.5E+3", true},
    };
    for (Edge const& c : edges) {
        std::string const t = c.text;
        double x = 0;
        EXPECT_EQ(c.isShort, decimalShortPath(t.data(), t.data() + t.size(), x)) << t;
        EXPECT_EQ(testbits::bitsOf(decimalLongPath(t.data(), t.data() + t.size())), testbits::bitsOf(decimalToDouble(c.text))) << t;
        pathsAgree(t);
    }
}

TEST(DecimalPaths, RandomShortTextsReadAsTheBigIntegerPathReadsThem)
{
    // Up to 20 digits with leading zeros, a point anywhere, an exponent up to
    // 40 either way: inside the short path and just beyond it.
    std::mt19937_64 random(38);
    int taken = 0;
    for (int i = 0; i < 200000; ++i) {
        std::string t = random() % 4 == 0 ? "-" : "";
        int const digits = 1 + static_cast<int>(random() % 20);
        int const point = static_cast<int>(random() % (digits + 2));  // past the end: none
        for (int j = 0; j < digits; ++j) {
            if (j == point)
                t += '.';
            int const zeros = j == 0 && random() % 3 == 0;
            t += static_cast<char>('0' + (zeros ? 0 : random() % 10));
        }
        if (random() % 2)
            t += "E" + std::to_string(static_cast<int>(random() % 81) - 40);
        taken += pathsAgree(t);
    }
    EXPECT_GT(taken, 100000);
}

TEST(DecimalPaths, PlainPathTakesOnlyShortTextsOfDigitsAndAPoint)
{
    struct Edge {
        char const* text;
        bool isPlain;
    };
    Edge const edges[] = {
        {"0", true},
        {"", true},
        {".", true},
        {"5.", true},
        {".5", true},
        {"999999999999999", true},    // 15 digits
        {"99999999999999.9", false},  // 16 characters
        {"1234567890123456", false},
        {"0.1", true},
        {"0.3000000000000", true},
        {"1.2.3", false},
        {"-1", false},
        {"+1", false},
        {"1E2", false},
        {"2_m", false},
        {"1,5", false},
    };
    for (Edge const& c : edges) {
        std::string const t = c.text;
        double x = -1;
        bool const plain = decimalPlainPath(t.data(), t.data() + t.size(), x);
        EXPECT_EQ(c.isPlain, plain) << t;
        if (plain)
            EXPECT_EQ(testbits::bitsOf(decimalLongPath(t.data(), t.data() + t.size())), testbits::bitsOf(x)) << t;
        else
            EXPECT_EQ(-1, x) << t;
    }
}

TEST(DecimalPaths, RandomPlainTextsReadAsTheBigIntegerPathReadsThem)
{
    // 1 to 15 characters of digits, leading and ending zeros, a point
    // anywhere or none.
    std::mt19937_64 random(15);
    for (int i = 0; i < 200000; ++i) {
        int const length = 1 + static_cast<int>(random() % 15);
        int const point = static_cast<int>(random() % (length + 1));  // at the end: none
        std::string t;
        for (int j = 0; j < length; ++j)
            t += j == point ? '.' : static_cast<char>('0' + (random() % 3 == 0 ? 0 : random() % 10));
        double x = 0;
        if (!decimalPlainPath(t.data(), t.data() + t.size(), x)) {
            EXPECT_NE(t.find('.'), std::string::npos) << t;  // a build without exact division
            continue;
        }
        ASSERT_EQ(testbits::bitsOf(decimalLongPath(t.data(), t.data() + t.size())), testbits::bitsOf(x)) << t;
    }
}

TEST(DecimalPaths, TiesAndTheirNeighboursReadAsTheBigIntegerPathReadsThem)
{
    // Points halfway between two doubles written out exactly: (2q+1) 2^j as a
    // whole number and (2q+1) 5^n / 10^n, each also one unit of its last digit
    // above and below.
    std::mt19937_64 random(2);
    int taken = 0;
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t const q = (std::uint64_t(1) << 52) | (random() >> 12);
        std::uint64_t const odd = 2 * q + 1;
        int const j = static_cast<int>(random() % 10);
        int const n = static_cast<int>(random() % 3);
        std::uint64_t m = odd << j;
        int point = 0;
        if (random() % 2) {
            m = odd;
            for (int k = 0; k < n; ++k)
                m *= 5;
            point = n;
        }
        for (std::uint64_t near : {m - 1, m, m + 1}) {
            std::string t = std::to_string(near);
            if (point)
                t = t.substr(0, t.size() - point) + "." + t.substr(t.size() - point);
            taken += pathsAgree(t);
        }
    }
    EXPECT_EQ(60000, taken);
}

namespace {

// digits times 5, as decimal digits.
void timesFive(std::string& digits)
{
    int carry = 0;
    for (size_t i = digits.size(); i-- > 0;) {
        int const d = (digits[i] - '0') * 5 + carry;
        digits[i] = static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    if (carry)
        digits.insert(digits.begin(), static_cast<char>('0' + carry));
}

// The whole number of the digits plus one, as digits.
std::string plusOne(std::string digits)
{
    size_t i = digits.size();
    while (i-- > 0 && digits[i] == '9')
        digits[i] = '0';
    if (i == static_cast<size_t>(-1))
        return "1" + digits;
    ++digits[i];
    return digits;
}

}  // namespace

TEST(DecimalPaths, TextsAHairFromATieReadAsTheBigIntegerPathReadsThem)
{
    // A point halfway between two doubles, (2q+1) / 2^j = (2q+1) 5^j / 10^j,
    // cut to 19 digits and one unit above: the nearest 19-digit texts below
    // and above the tie, from whole numbers down to 1E-9, where the short
    // path's quotient has the fewest bits beyond the tie.
    std::mt19937_64 random(19);
    int taken = 0;
    for (int i = 0; i < 5000; ++i) {
        std::uint64_t const q = (std::uint64_t(1) << 52) | (random() >> 12);
        int const j = 1 + static_cast<int>(random() % 82);
        std::string digits = std::to_string(2 * q + 1);
        for (int k = 0; k < j; ++k)
            timesFive(digits);
        int power = -j;  // of the last digit
        if (digits.size() > 19) {
            power += static_cast<int>(digits.size()) - 19;
            digits.resize(19);
        }
        for (std::string const& d : {digits, plusOne(digits)})
            taken += pathsAgree(d + "E" + std::to_string(power));
    }
    EXPECT_EQ(10000, taken);
}
