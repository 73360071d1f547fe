// Measured values: the text reader and writers, arithmetic, records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "numeric/ameasure.h"

namespace {

// A null c_str() reads as "", since a std::string must not be built from a null pointer.
std::string text(XString const& s)
{
    return s.c_str() ? std::string(s.c_str()) : std::string();
}

std::string unitText(CMeasure const& m)
{
    return text(m.Unit().ToString());
}

CMeasure M(double v, char const* unit)
{
    return CMeasure(v, XString(unit));
}

// The value that refused operations return, equal to a default CMeasure. A value of -0.0 does not
// pass, nor does NaN, so a result that is merely zero or undefined in another way is told apart.
bool isEmpty(CMeasure const& m)
{
    return m.GetValue() == 0 && !std::signbit(m.GetValue()) && m.Unit().ItemCount() == 0 && !m.ExponentForm();
}

// Takes a copy, so temporaries can be passed and the caller's value keeps its own form.
CMeasure exponentForm(CMeasure m)
{
    m.SetExponentForm(true);
    return m;
}

std::vector<int> kind(CMeasure const& m)
{
    return std::vector<int>(m.Unit().Kind(), m.Unit().Kind() + kSIUnitCount);
}

}  // namespace

TEST(MeasureText, Reader)
{
    struct Case {
        char const* in;
        double value;
        char const* unit;
        bool exponent;
        bool whole;
    };
    // The underscore parts number from unit. With no number before it the value is 1, and so it is
    // for a number that cannot be read, but then the result is false. A bad unit keeps the number
    // and leaves the unit empty. Without an underscore "5" is read, while "1E3" and "+5" give 0.
    // An E or e in the number sets the exponent form.
    std::vector<Case> const cases = {
        {"12.5_km/h", 12.5, "km/h", false, true},
        {"_m", 1, "m", false, true},
        {"5_", 5, "", false, true},
        {"5", 5, "", false, true},
        {"-2.5_m", -2.5, "m", false, true},
        {"1.5E3_m", 1500, "m", true, true},
        {"-1.5E3_m", -1500, "m", true, true},
        {"2e-3_s", 0.002, "s", true, true},
        {"1E+5_m", 100000, "m", true, true},
        {"+5_m", 5, "m", false, true},
        {"+1.5E3_m", 1500, "m", true, true},
        {"-2_\xB0" "C", -2, "\xB0" "C", false, true},
        {"9.81_m/s/s", 9.81, "m/s^2", false, true},
        {"abc_m", 1, "m", false, false},
        {"++5_m", 1, "m", false, false},
        {"2_m/s_x", 2, "", false, false},
        {"5_xyz", 5, "", false, false},
        {"5_km^2000000000", 5, "", false, false},
        {"", 0, "", false, false},
        {"1E3", 0, "", false, false},
        {"+5", 0, "", false, false},
        {"_", 1, "", false, true},
    };
    for (Case const& c : cases) {
        // Starts as 7 s, so that a reader which leaves the old value or unit in place fails.
        CMeasure m(7, XString("s"));
        bool whole = StrToMeasure(c.in, m);
        EXPECT_EQ(c.whole, whole) << c.in;
        EXPECT_DOUBLE_EQ(c.value, m.GetValue()) << c.in;
        EXPECT_EQ(c.unit, unitText(m)) << c.in;
        EXPECT_EQ(c.exponent, m.ExponentForm()) << c.in;
        // This overload cannot say whether the text was read whole, but must give the same value
        // and unit.
        CMeasure single = StrToMeasure(c.in);
        EXPECT_DOUBLE_EQ(c.value, single.GetValue()) << c.in;
        EXPECT_TRUE(single.Unit() == m.Unit()) << c.in;
    }
}

TEST(MeasureText, Writers)
{
    EXPECT_EQ("12.5_km/h", text(MeasureToStrF(StrToMeasure("12.5_km/h"), 6)));
    // For a value without unit MeasureToStrF keeps the underscore, while ToString and MeasureToStr
    // drop it.
    EXPECT_EQ("5_", text(MeasureToStrF(M(5, ""), 6)));
    EXPECT_EQ("5", text(M(5, "").ToString()));
    EXPECT_EQ("5", text(MeasureToStr(M(5, ""))));
    EXPECT_EQ("2.5_km", text(M(2.5, "km").ToString()));
    EXPECT_EQ("1.5E3_m", text(MeasureToStrE(M(1500, "m"), 3)));
    // The exponent form noted while reading decides the output, even in the F writer. In the next
    // line a precision of -1 gives six digits.
    EXPECT_EQ("1.5E3_m", text(MeasureToStrF(StrToMeasure("1.5E3_m"), -1)));
    EXPECT_EQ("0.333333_1/s", text(MeasureToStrF(M(1.0 / 3, "1/s"), -1)));

    CMeasure copy(StrToMeasure("1.5E3_m"));
    CMeasure assigned;
    assigned = copy;
    EXPECT_TRUE(copy.ExponentForm());
    EXPECT_TRUE(assigned.ExponentForm());

    for (char const* t : {"-2.5_m", "-1.5E3_m", "0.125_kg*m^2/A^2*s^3", "3_1/s", "7_\xB0" "F"}) {
        CMeasure m = StrToMeasure(t);
        // Six digits are enough to hold these values exactly, so value, unit and form must come
        // back.
        CMeasure back = StrToMeasure(MeasureToStrF(m, 6));
        EXPECT_DOUBLE_EQ(m.GetValue(), back.GetValue()) << t;
        EXPECT_TRUE(back.Unit() == m.Unit()) << t;
        EXPECT_EQ(m.ExponentForm(), back.ExponentForm()) << t;
    }
}

TEST(MeasureText, ConstructorsAndConsistency)
{
    EXPECT_TRUE(isEmpty(CMeasure()));
    EXPECT_EQ(0, CMeasure(3, XString()).Unit().ItemCount());
    EXPECT_EQ(0, CMeasure(3, CUnit()).Unit().ItemCount());
    EXPECT_EQ(std::vector<int>({1, 0, -2, 0, 0, 0, 0, 0}), kind(M(9.81, "m/s^2")));
    // Consistent means equal dimension. The items may differ, as N and kg*m/s^2 do.
    EXPECT_TRUE(ConsistentUnits(M(1, "N"), M(2, "kg*m/s^2")));
    EXPECT_FALSE(ConsistentUnits(M(1, "m"), M(1, "s")));
    EXPECT_TRUE(ConsistentUnits(M(1, ""), M(2, "")));
}

TEST(MeasureRecord, SavesAndLoads)
{
    FILE* f = std::fopen("ameasure_value_record.bin", "w+b");
    ASSERT_NE(nullptr, f);
    CMeasure km = M(2.5, "km");
    // 8 bytes for the value, then the unit's record of 36 + 8 * 1 = 44.
    EXPECT_EQ(52, km.GetSize());
    EXPECT_EQ(44, M(1, "").GetSize());
    EXPECT_EQ(52, km.Save(f));
    std::rewind(f);
    unsigned char bytes[52] = {};
    ASSERT_EQ(52u, std::fread(bytes, 1, 52, f));
    // 2.5 is 1.25 * 2, in bits 0x4004000000000000, stored low byte first. After the value come the
    // size at byte 8, the dimension vector from byte 12 and the item's id and power at bytes 44
    // and 48.
    unsigned char const head[12] = {0, 0, 0, 0, 0, 0, 4, 0x40, 44, 0, 0, 0};  // 2.5, size 44
    EXPECT_EQ(0, std::memcmp(head, bytes, 12));
    EXPECT_EQ(1, bytes[12]);
    EXPECT_EQ(114, bytes[44]);
    EXPECT_EQ(1, bytes[48]);
    std::rewind(f);
    // Starts in the exponent form with another value and unit. Load replaces those two and leaves
    // the form alone.
    CMeasure back = exponentForm(M(9, "s"));
    EXPECT_EQ(52, back.Load(f));
    EXPECT_DOUBLE_EQ(2.5, back.GetValue());
    EXPECT_EQ("km", unitText(back));
    EXPECT_TRUE(back.ExponentForm());  // not part of the record

    // A unit record with a bad size: only the value's 8 bytes count.
    std::rewind(f);
    // 45 - 36 = 9 is no multiple of 8, so the unit is refused and left empty.
    bytes[8] = 45;
    std::fwrite(bytes, 1, 52, f);
    std::rewind(f);
    EXPECT_EQ(8, back.Load(f));
    EXPECT_EQ(0, back.Unit().ItemCount());
    // Cut short in the value.
    std::fclose(f);
    // Opening with w+b empties the file, so it holds just the 5 bytes written next.
    f = std::fopen("ameasure_value_record.bin", "w+b");
    std::fwrite(bytes, 1, 5, f);
    std::rewind(f);
    EXPECT_EQ(5, back.Load(f));
    std::fclose(f);
    std::remove("ameasure_value_record.bin");
    EXPECT_EQ(0, km.Save(nullptr));
    EXPECT_EQ(0, back.Load(nullptr));
}

TEST(MeasureArithmetic, SumsAndDifferences)
{
    struct Case {
        CMeasure result;
        double value;
        char const* unit;
    };
    // The result takes the unit of the left operand: 1 km + 500 m is 1.5 km, and 1 m/s counts as
    // 3.6 km/h. For temperatures no offset enters: adding 50 \xB0F to 10 \xB0C adds 50 * 5/9 =
    // 250/9 degrees, and 32 \xB0F + 0 \xB0C stays 32.
    std::vector<Case> const cases = {
        {M(1, "m") + M(2, "m"), 3, "m"},
        {M(1, "m") - M(2, "m"), -1, "m"},
        {M(1, "km") + M(500, "m"), 1.5, "km"},
        {M(1, "m") + M(1, "ft"), 1.3048, "m"},
        {M(1, "ft") + M(1, "m"), (0.3048 + 1) / 0.3048, "ft"},
        {M(1, "N") + M(1, "kg*m/s^2"), 2, "N"},
        {M(1, "kg*m/s^2") + M(1, "N"), 2, "kg*m/s^2"},
        {M(1, "km/h") - M(1, "m/s"), 1 - 3.6, "km/h"},
        // Temperatures in different units: the second operand is a
        // difference, taken into the first's unit by its scale alone.
        {M(10, "\xB0" "C") + M(1, "K"), 11, "\xB0" "C"},
        {M(1, "K") + M(10, "\xB0" "C"), 11, "K"},
        {M(20, "\xB0" "C") - M(1, "K"), 19, "\xB0" "C"},
        {M(30, "\xB0" "C") - M(20, "\xB0" "F"), 30 - 100.0 / 9, "\xB0" "C"},
        {M(10, "\xB0" "C") + M(50, "\xB0" "F"), 10 + 250.0 / 9, "\xB0" "C"},
        {M(32, "\xB0" "F") + M(0, "\xB0" "C"), 32, "\xB0" "F"},
        {M(50, "\xB0" "F") - M(10, "K"), 32, "\xB0" "F"},
        {M(300, "K") - M(9, "\xB0" "F"), 295, "K"},
        {M(10, "\xB0" "C") + M(5, "\xB0" "C"), 15, "\xB0" "C"},
        // Degrees inside a compound unit are intervals.
        {M(1, "\xB0" "C/s") + M(1, "K/s"), 2, "\xB0" "C/s"},
        {M(1, "\xB0" "F/s") + M(1, "K/s"), 1 + 9.0 / 5, "\xB0" "F/s"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The tolerance is relative to the expected value, so a case expecting 0 would have to
        // match exactly.
        EXPECT_NEAR(cases[i].value, cases[i].result.GetValue(), 1e-12 * std::fabs(cases[i].value)) << i;
        EXPECT_TRUE(cases[i].result.Unit() == CUnit(XString(cases[i].unit))) << i << " " << unitText(cases[i].result);
        EXPECT_FALSE(cases[i].result.ExponentForm()) << i;
    }
    // Different dimensions cannot be added, and a plain number does not pass as a length either.
    EXPECT_TRUE(isEmpty(M(1, "m") + M(1, "s")));
    EXPECT_TRUE(isEmpty(M(1, "m") - M(1, "")));
    // A sum drops the exponent form even when both operands have it.
    EXPECT_FALSE((exponentForm(M(1, "m")) + exponentForm(M(2, "m"))).ExponentForm());
}

TEST(MeasureArithmetic, ProductsAndQuotients)
{
    struct Case {
        CMeasure result;
        double value;
        char const* unit;
    };
    // Units of equal dimension are brought to the left operand's unit and merged: 1 ft * 1 m is
    // 1/0.3048 ft^2. Others are kept side by side, as in N*m. Temperatures are scaled without
    // offset, so 2 \xB0C * 3 \xB0F is 2 * 3 * 5/9, and 10 \xB0C / 5 K is 2.
    std::vector<Case> const cases = {
        {M(2, "N") * M(3, "m"), 6, "N*m"},
        {M(2, "m") * M(3, "m"), 6, "m^2"},
        {M(1, "ft") * M(1, "m"), 1 / 0.3048, "ft^2"},
        {M(1, "m") * M(1, "ft"), 0.3048, "m^2"},
        {M(2, "\xB0" "C") * M(3, "\xB0" "C"), 6, "\xB0" "C^2"},
        {M(2, "\xB0" "C") * M(3, "\xB0" "F"), 2 * 3 * 5.0 / 9, "\xB0" "C^2"},
        {M(2, "\xB0" "C") * M(3, "K"), 6, "\xB0" "C^2"},
        {M(6, "m") / M(2, "m"), 3, ""},
        {M(6, "m") / M(2, "s"), 3, "m/s"},
        {M(1, "ft") / M(1, "m"), 0.3048, ""},
        {M(1, "km") / M(1, "m"), 1000, ""},
        {M(10, "\xB0" "C") / M(5, "K"), 2, ""},
        {M(1, "\xB0" "C") / M(1, "\xB0" "F"), 9.0 / 5, ""},
        {2.0 * M(3, "m"), 6, "m"},
        {M(3, "m") * 2.0, 6, "m"},
        {M(3, "m") / 2.0, 1.5, "m"},
        {2.0 / M(4, "s"), 0.5, "1/s"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_NEAR(cases[i].value, cases[i].result.GetValue(), 1e-12 * std::fabs(cases[i].value)) << i;
        // Compares the text, so the order of the items counts here too.
        EXPECT_EQ(cases[i].unit, unitText(cases[i].result)) << i;
    }
    EXPECT_EQ(std::vector<int>({0, 0, 0, 0, 2, 0, 0, 0}), kind(M(2, "\xB0" "C") * M(3, "\xB0" "F")));
    EXPECT_EQ(std::vector<int>({1, 1, -2, 0, 0, 0, 0, 0}), kind(M(2, "kg") * M(3, "m/s^2")));

    // Division by zero in any form is refused.
    EXPECT_TRUE(isEmpty(M(6, "m") / M(0, "m")));
    EXPECT_TRUE(isEmpty(M(6, "m") / M(0, "s")));
    EXPECT_TRUE(isEmpty(M(3, "m") / 0.0));
    EXPECT_TRUE(isEmpty(2.0 / M(0, "s")));
    // NaN is not zero, so this division is carried out and gives NaN instead of the empty value.
    EXPECT_TRUE(std::isnan((M(3, "m") / std::nan("")).GetValue()));

    // Scaling keeps the exponent form; products of two values do not.
    EXPECT_TRUE((exponentForm(M(3, "m")) * 2.0).ExponentForm());
    EXPECT_TRUE((2.0 * exponentForm(M(3, "m"))).ExponentForm());
    EXPECT_TRUE((exponentForm(M(3, "m")) / 2.0).ExponentForm());
    EXPECT_FALSE((exponentForm(M(3, "m")) * exponentForm(M(3, "s"))).ExponentForm());

    // Results whose powers leave the range are refused.
    EXPECT_TRUE(isEmpty(M(2, "m^60") * M(2, "m^60")));
    // Dividing subtracts the powers: 60 - (-60) = 120 is over the limit of 99. The next line lands
    // right on it and passes.
    EXPECT_TRUE(isEmpty(M(2, "m^60") / M(2, "m^-60")));
    EXPECT_EQ("m^99", unitText(M(2, "m^60") * M(2, "m^39")));
    // The nine lengths stay nine items, as a unit text is not converted while it is read. The
    // powers are small here. It is the 9 + 9 = 18 items that are too many for one unit.
    CMeasure nine = M(1, "ang*nm*mm*cm*in*dm*ft*yd*fth");
    CMeasure other = M(1, "g*dr*dwt*oz*ozt*lbt*lb*st*slug");
    EXPECT_TRUE(isEmpty(nine * other));
    EXPECT_TRUE(isEmpty(nine / other));
    // Shows that both texts were read in full, so the refusals above do not stem from an empty
    // unit.
    EXPECT_EQ(18, nine.Unit().ItemCount() + other.Unit().ItemCount());
}

// Values of mixed units near the ends of the range, whose steps through the
// SI units would overflow or lose the digits of a subnormal value: the exact
// result to the nearest double, within an ulp.
TEST(MeasureArithmetic, MixedUnitsAtTheEndsOfTheRange)
{
    // 1.7e308 km in metres would be 1.7e311, past the largest double of about 1.8e308. In the last
    // row 1e-320 is stored as 2024 times the smallest subnormal, about 9.9998887e-321. Times 1e4,
    // for 1e10 mm in km, that gives the digits expected.
    struct {
        CMeasure result;
        double want;
    } const rows[] = {
        {M(1.7e308, "km") + M(1, "mi"), 1.7e+308},
        {M(1.7e308, "mi") - M(1, "km"), 1.7e+308},
        {M(1.7e308, "km") * M(1e-10, "mi"), 2.7358848e+298},
        {M(1.7e308, "km") / M(1e10, "mi"), 1.0563310268034677e+298},
        {M(1e-320, "nm") + M(1e-320, "ang"), 1.1e-320},
        {M(1e-320, "km") * M(1e10, "mm"), 9.9998887e-317},
    };
    for (auto const& r : rows) {
        double const got = r.result.GetValue();
        // For subnormal results the relative bound itself underflows to 0, so 2^-1074, the
        // smallest step between doubles, serves as the lower bound.
        EXPECT_LE(std::fabs(got - r.want), std::fmax(std::fabs(r.want) * 0x1p-52, 0x1p-1074)) << r.want << " " << got;
    }
}

TEST(MeasureArithmetic, PowersRootsAndRounding)
{
    CMeasure p = pow(M(2, "m"), 3);
    EXPECT_DOUBLE_EQ(8, p.GetValue());
    EXPECT_EQ("m^3", unitText(p));
    EXPECT_EQ(std::vector<int>({3, 0, 0, 0, 0, 0, 0, 0}), kind(p));
    p = pow(M(2, "m"), 0);
    EXPECT_DOUBLE_EQ(1, p.GetValue());
    EXPECT_EQ(0, p.Unit().ItemCount());
    p = pow(M(2, "m"), -2);
    EXPECT_DOUBLE_EQ(0.25, p.GetValue());
    EXPECT_EQ("1/m^2", unitText(p));
    // A negative power of zero would divide by zero and is refused.
    EXPECT_TRUE(isEmpty(pow(M(0, "m"), -1)));
    // The first power keeps the exponent form, while the second loses it.
    EXPECT_TRUE(pow(exponentForm(M(1500, "m")), 1).ExponentForm());
    EXPECT_FALSE(pow(exponentForm(M(1500, "m")), 2).ExponentForm());
    EXPECT_TRUE(isEmpty(pow(M(2, "m"), 100)));
    // The limit applies to the resulting power, 2 * 50 = 100, not to the exponent given.
    EXPECT_TRUE(isEmpty(pow(M(2, "m^2"), 50)));
    EXPECT_EQ("m^99", unitText(pow(M(1, "m"), 99)));
    // Unitless powers of any size come back at once.
    EXPECT_NEAR(std::pow(1.0001, 5000), pow(M(1.0001, ""), 5000).GetValue(), 1e-9);
    // Without a unit the limit of 99 does not apply. This result is far below the smallest
    // subnormal and becomes 0. In the next line m/m cancels on reading, so that value has no unit
    // either.
    EXPECT_EQ(0, pow(M(2, ""), -2147483647 - 1).GetValue());
    EXPECT_DOUBLE_EQ(1024, pow(M(2, "m/m"), 10).GetValue());

    CMeasure r = sqrt(M(16, "m^2"));
    EXPECT_DOUBLE_EQ(4, r.GetValue());
    EXPECT_EQ(std::vector<int>({1, 0, 0, 0, 0, 0, 0, 0}), kind(r));
    EXPECT_TRUE(isEmpty(sqrt(M(8, "m^3"))));
    // A negative value gives NaN but still gets the unit m. The empty value is kept for units
    // whose powers do not divide, such as m^3 above.
    EXPECT_TRUE(std::isnan(sqrt(M(-4, "m^2")).GetValue()));
    EXPECT_EQ("m", unitText(sqrt(M(-4, "m^2"))));
    r = xroot(M(27, "m^3"), 3);
    // One third has no exact binary form, so the root may miss 3 in its last digits.
    EXPECT_NEAR(3, r.GetValue(), 1e-14);
    EXPECT_EQ("m", unitText(r));
    r = xroot(exponentForm(M(5, "kg/s")), 1);
    EXPECT_DOUBLE_EQ(5, r.GetValue());
    EXPECT_EQ("kg/s", unitText(r));
    // The first root drops the exponent form, whereas the first power keeps it.
    EXPECT_FALSE(r.ExponentForm());
    EXPECT_TRUE(isEmpty(xroot(M(8, "m^3"), 2)));
    EXPECT_TRUE(isEmpty(xroot(M(8, "m^3"), 0)));
    EXPECT_TRUE(M(8, "m^2/s^4").AllowSqrt());
    EXPECT_FALSE(M(8, "m^3").AllowXRoot(2));

    r = inv(M(4, "s"));
    EXPECT_DOUBLE_EQ(0.25, r.GetValue());
    EXPECT_EQ("1/s", unitText(r));
    EXPECT_TRUE(isEmpty(inv(M(0, "s"))));

    r = round(exponentForm(M(2.25, "m")), 1);
    // 2.25 is exact in binary and so a true tie. It goes away from zero, where rounding to even
    // would give 2.2.
    EXPECT_DOUBLE_EQ(2.3, r.GetValue());
    EXPECT_EQ("m", unitText(r));
    EXPECT_FALSE(r.ExponentForm());
}
