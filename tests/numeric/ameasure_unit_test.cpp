// The unit table, unit texts, unit arithmetic and unit records.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "numeric/ameasure.h"
#include "tests/support/msgbox.h"

namespace {

// c_str() may be null, and a std::string must not be built from a null pointer, so null reads as
// "".
std::string text(XString const& s)
{
    return s.c_str() ? std::string(s.c_str()) : std::string();
}

// The powers of the base units, in the order length, mass, time, current, temperature, amount,
// then two more. For J/mol*K this gives {2, 1, -2, 0, -1, -1, 0, 0}. Comparing with a list of
// eight also checks the count.
std::vector<int> kind(CUnit const& u)
{
    return std::vector<int>(u.Kind(), u.Kind() + kSIUnitCount);
}

// Items as "id:power" joined with blanks, in their order.
std::string items(CUnit const& u)
{
    // Reads the items directly, so it shows the ones ToString leaves out, such as "109:0" for m^0.
    std::string r;
    for (int i = 0; i < u.ItemCount(); ++i)
        r += (i ? " " : "") + std::to_string(u.Item(i).id) + ":" + std::to_string(u.Item(i).power);
    return r;
}

// Scratch file for binary records, in the test's working folder.
struct Scratch {
    // Without bytes the file starts empty, ready for Save. The rewind lets Load begin at byte 0
    // and is also the repositioning C asks for between writing and reading one stream. The name is
    // fixed, so two of these must not be alive at once.
    explicit Scratch(std::vector<unsigned char> const& bytes = {}) {
        f = std::fopen("ameasure_unit_record.bin", "w+b");
        if (f && !bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        if (f) std::rewind(f);
    }
    // Closed before it is removed, since some systems do not delete an open file.
    ~Scratch() {
        if (f) std::fclose(f);
        std::remove("ameasure_unit_record.bin");
    }
    // Reads from the start wherever the stream stood and leaves it at the end, so a test has to
    // rewind before it calls Load.
    std::vector<unsigned char> contents() {
        std::vector<unsigned char> b;
        std::rewind(f);
        // An int, so that a byte 0xFF stays distinct from EOF.
        int c;
        while ((c = std::fgetc(f)) != EOF) b.push_back(static_cast<unsigned char>(c));
        return b;
    }
    FILE* f;
};

// Low byte first: 300 becomes 2C 01 00 00. Going through unsigned gives negative numbers their
// two's complement bytes, so -2 becomes FE FF FF FF.
void put32(std::vector<unsigned char>& b, int v)
{
    unsigned u = static_cast<unsigned>(v);
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(u >> (8 * i)));
}

// Lays out size, dimension vector, then id and power pairs. The size is written as given and not
// worked out from the rest, which lets a test build records that contradict themselves. A sound
// one has 4 + 8 * 4 + 8n = 36 + 8n bytes.
std::vector<unsigned char> record(int size, std::vector<int> const& dims, std::vector<int> const& pairs)
{
    std::vector<unsigned char> b;
    put32(b, size);
    for (int d : dims) put32(b, d);
    for (int v : pairs) put32(b, v);
    return b;
}

}  // namespace

TEST(UnitTable, RowsAndLookups)
{
    ASSERT_EQ(122, GetUnitCount());
    // Sets swallow duplicates, so 122 entries after 122 rows prove that no id and no symbol occurs
    // twice.
    std::set<int> ids;
    std::set<std::string> symbols;
    for (int i = 0; i < GetUnitCount(); ++i) {
        ids.insert(kUnits[i].id);
        symbols.insert(kUnits[i].symbol);
        EXPECT_EQ(kUnits[i].id, GetUnit(kUnits[i].symbol)) << kUnits[i].symbol;
        EXPECT_EQ(std::string(kUnits[i].symbol), text(GetUnitString(kUnits[i].id)));
        EXPECT_TRUE(SimpleUnit(kUnits[i].id));
    }
    EXPECT_EQ(122u, ids.size());
    EXPECT_EQ(122u, symbols.size());
    // The row after the last counted one is the terminator.
    EXPECT_EQ(muUnknown, kUnits[122].id);

    EXPECT_EQ(muUnknown, GetUnit("?"));
    EXPECT_EQ(muUnknown, GetUnit(""));
    EXPECT_EQ(muUnknown, GetUnit("Km"));
    EXPECT_EQ(muCelsius, GetUnit("\xB0" "C"));
    EXPECT_EQ("?", text(GetUnitString(muUnknown)));
    // The answer names the base unit and not its power: muHz gives muSec although its power is -1.
    // An ohm is made of several base units and gives -1, the same answer as an id without a row.
    EXPECT_EQ(muM, GetUnitSI(muHa));
    EXPECT_EQ(muSec, GetUnitSI(muHz));
    EXPECT_EQ(-1, GetUnitSI(muOhm));
    EXPECT_EQ(0, GetDecomposedUnit(muKm).ItemCount());
    EXPECT_TRUE(EqualSign(2, 1));
    EXPECT_TRUE(EqualSign(-2, -1));
    // Zero has a sign of its own here, matching neither a positive nor a negative number.
    EXPECT_FALSE(EqualSign(0, 1));
    EXPECT_FALSE(EqualSign(-1, 1));
}

TEST(UnitTable, KindLookup)
{
    for (int i = 0; i < GetUnitCount(); ++i)
        EXPECT_EQ(kUnits[i].dimension, GetUnitKind(kUnits[i].id)) << kUnits[i].symbol;
    // Ids without a row: named ones the table leaves out, the terminator's, others.
    int const missing[] = {12345, muUnknown, muRankine, muStere, muBushelD, 0, -1};
    // The list of boxes is shared between tests, so it is cleared first. The check at the end then
    // shows that these lookups fail without a message.
    testsupport::shownBoxes().clear();
    for (int id : missing) {
        EXPECT_EQ(nullptr, GetUnitKind(id)) << id;
        EXPECT_EQ(-1, GetUnitSI(id)) << id;
        EXPECT_FALSE(SimpleUnit(id)) << id;
        EXPECT_EQ("?", text(GetUnitString(id))) << id;
    }
    EXPECT_TRUE(testsupport::shownBoxes().empty());
}

TEST(UnitTable, UnknownIdIsAddedWithoutDimension)
{
    testsupport::shownBoxes().clear();
    CUnit u;
    // An id the table lacks still becomes an item, but adds nothing to the dimension. After km^2
    // joins, the vector is 2 in length alone, and raising the unknown item from 1 to 4 leaves it
    // so. The items keep the order in which they came.
    u.AddUnit(12345, 1);
    EXPECT_EQ(1, u.ItemCount());
    EXPECT_TRUE(u.ZeroKind());
    EXPECT_EQ("?", text(u.ToString()));
    EXPECT_EQ(0, u.Decompose().ItemCount());
    u.AddUnit(muKm, 2);
    u.IncUnit(12345, 3);
    EXPECT_EQ("12345:4 114:2", items(u));
    EXPECT_EQ((std::vector<int>{2, 0, 0, 0, 0, 0, 0, 0}), kind(u));
    EXPECT_TRUE(testsupport::shownBoxes().empty());
}

TEST(UnitText, ReadsAndWrites)
{
    struct Case {
        char const* in;
        char const* out;
        std::vector<int> kind;
    };
    // After the first slash everything is divided by, and a further slash does not lead back:
    // m/s*s and m/s/s both give m/s^2. Equal units merge into one item, and one whose powers
    // cancel goes: s/m*s has 1 - 1 = 0 for s and leaves 1/m. A negative power below the slash
    // comes out positive, so 1/s^-2 is s^2.
    std::vector<Case> const cases = {
        {"kg*m/s^2", "kg*m/s^2", {1, 1, -2, 0, 0, 0, 0, 0}},
        {"J/mol*K", "J/mol*K", {2, 1, -2, 0, -1, -1, 0, 0}},
        {"1/mol", "1/mol", {0, 0, 0, 0, 0, -1, 0, 0}},
        {"/s", "1/s", {0, 0, -1, 0, 0, 0, 0, 0}},
        {"m*m*m", "m^3", {3, 0, 0, 0, 0, 0, 0, 0}},
        {"m/m", "", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"s/m*s", "1/m", {-1, 0, 0, 0, 0, 0, 0, 0}},
        {"m/s/s", "m/s^2", {1, 0, -2, 0, 0, 0, 0, 0}},
        {"m/s*s", "m/s^2", {1, 0, -2, 0, 0, 0, 0, 0}},
        {"m^-2", "1/m^2", {-2, 0, 0, 0, 0, 0, 0, 0}},
        {"1/s^-2", "s^2", {0, 0, 2, 0, 0, 0, 0, 0}},
        {"m^+2", "m^2", {2, 0, 0, 0, 0, 0, 0, 0}},
        {"m^02", "m^2", {2, 0, 0, 0, 0, 0, 0, 0}},
        {"kg*m^2/A^2*s^3", "kg*m^2/A^2*s^3", {2, 1, -3, -2, 0, 0, 0, 0}},
        {"\xB0" "C/s", "\xB0" "C/s", {0, 0, -1, 0, 1, 0, 0, 0}},
        {"km^99", "km^99", {99, 0, 0, 0, 0, 0, 0, 0}},
        {"m^99*m^-99", "", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"", "", {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (Case const& c : cases) {
        CUnit u;
        EXPECT_TRUE(u.FromString(c.in)) << c.in;
        EXPECT_EQ(c.out, text(u.ToString())) << c.in;
        EXPECT_EQ(c.kind, kind(u)) << c.in;
        // The constructor has to read a text just as FromString does.
        EXPECT_EQ(c.out, text(CUnit(XString(c.in)).ToString())) << c.in;
    }
    // Items stay in the order of the text: 209 is kg, 109 is m, 301 is s.
    EXPECT_EQ("209:1 109:1 301:-2", items(CUnit(XString("kg*m/s^2"))));
}

TEST(UnitText, RefusesWhatDoesNotReadWhole)
{
    // Powers end at 99 either way, and the limit holds for the merged item too: m^99*m reaches 100
    // and m^-99/m reaches -100, though each part is in range. A 1 is accepted just before a slash,
    // so "1", "1*m" and "m/1" fail.
    char const* const bad[] = {"xyz", "Km", "KM", "km ", " km", "m^2.5", "m^2^3", "m*", "*m", "m**s", "m/",
                               "m^", "m^+", "m^-", "m^x", "1*m", "m/1", "1", "m/s_x", "(m)", "km^2000000000",
                               "m^100", "m^99*m", "m^-99/m", "m^99999999999999999999", "\xB0", "m/s/", "m//s",
                               "^2", "m^ 2"};
    std::vector<std::string> texts(std::begin(bad), std::end(bad));
    std::string many;  // one item more than a unit may hold
    // The symbols must differ, since a repeated one would merge into an item already there and the
    // limit would not be reached.
    for (int i = 0; i <= kMaxUnitItems; ++i) many += std::string(i ? "*" : "") + kUnits[i].symbol;
    texts.push_back(many);
    for (std::string const& s : texts) {
        char const* t = s.c_str();
        // Starts as kg to show that a refused text also clears what the unit held.
        CUnit u(XString("kg"));
        EXPECT_FALSE(u.FromString(t)) << t;
        EXPECT_EQ(0, u.ItemCount()) << t;
        EXPECT_TRUE(u.ZeroKind()) << t;
        EXPECT_EQ(0, CUnit(XString(t)).ItemCount()) << t;
    }
}

TEST(UnitText, ZeroPowerItemIsKept)
{
    // A power written as 0 leaves an item, unlike m/m, whose item goes. It prints as nothing and
    // has no dimension, yet the unit is not equal to the empty one.
    CUnit u(XString("m^0"));
    EXPECT_EQ("109:0", items(u));
    EXPECT_EQ("", text(u.ToString()));
    EXPECT_TRUE(u.ZeroKind());
    EXPECT_FALSE(u == CUnit());
}

TEST(UnitText, EverySymbolAndCategoryUnitRoundTrips)
{
    for (int i = 0; i < GetUnitCount(); ++i) {
        CUnit u(XString(kUnits[i].symbol));
        EXPECT_EQ("" + std::to_string(kUnits[i].id) + ":1", items(u));
        EXPECT_EQ(std::vector<int>(kUnits[i].dimension, kUnits[i].dimension + 8), kind(u));
        EXPECT_EQ(std::string(kUnits[i].symbol), text(u.ToString()));
        // A single negative power is printed as 1/x^2, so the second suffix takes the sign through
        // writer and reader.
        for (char const* suffix : {"^3", "^-2"}) {
            CUnit p(XString((std::string(kUnits[i].symbol) + suffix).c_str()));
            EXPECT_TRUE(CUnit(p.ToString()) == p) << kUnits[i].symbol << suffix;
        }
    }
    // Positive powers first, each group in its former order.
    CUnit mixed(XString("kg^2*m^-3*A/s"));
    // The powers are kg 2, m -3, A 1 and s -1, so kg and A go before the slash, m and s after it.
    // Reading this back gives another order of items, which == does not mind.
    EXPECT_EQ("kg^2*A/m^3*s", text(mixed.ToString()));
    EXPECT_TRUE(CUnit(mixed.ToString()) == mixed);
}

TEST(UnitText, ArbitraryTextEitherReadsWholeOrGivesTheEmptyUnit)
{
    char const alphabet[] = "mskgA^*/-+0129 _.hKC\xB0";
    unsigned state = 12345;
    for (int n = 0; n < 3000; ++n) {
        std::string s;
        // Unsigned arithmetic wraps by definition, so the sequence is the same everywhere. The
        // upper bits are used because the low ones of such a generator repeat quickly. Lengths run
        // from 0 to 11.
        state = state * 1103515245u + 12345u;
        int len = static_cast<int>((state >> 16) % 12);
        for (int i = 0; i < len; ++i) {
            state = state * 1103515245u + 12345u;
            // The - 1 leaves out the literal's closing null, which would end the text early.
            s += alphabet[(state >> 16) % (sizeof alphabet - 1)];
        }
        CUnit u;
        bool ok = u.FromString(s.c_str());
        if (!ok) {
            EXPECT_EQ(0, u.ItemCount()) << s;
            continue;
        }
        EXPECT_TRUE(u.InRange()) << s;
        CUnit back(u.ToString());
        // Zero powers are lost in the text, so such a unit need not come back equal. Its dimension
        // must, as a power of 0 adds nothing to it.
        bool hasZeroPower = false;
        for (int i = 0; i < u.ItemCount(); ++i) hasZeroPower = hasZeroPower || u.Item(i).power == 0;
        if (!hasZeroPower) {
            EXPECT_TRUE(back == u) << s;
        }
        EXPECT_TRUE(CompareKind(back, u)) << s;
    }
}

TEST(UnitArithmetic, ProductsQuotientsAndComparisons)
{
    CUnit m(XString("m")), s(XString("s")), N(XString("N")), si(XString("kg*m/s^2"));
    EXPECT_EQ("m^2", text((m * m).ToString()));
    EXPECT_EQ("m", text((CUnit(XString("m/s")) * s).ToString()));
    EXPECT_EQ("m/s", text((m / s).ToString()));
    EXPECT_EQ("", text((m / m).ToString()));
    EXPECT_EQ(0, (m / m).ItemCount());
    // Reverse turns the sign of the powers and of the dimension vector together.
    EXPECT_EQ("s^2/m", text(CUnit(XString("m/s^2")).Reverse().ToString()));
    EXPECT_EQ(std::vector<int>({-1, 0, 2, 0, 0, 0, 0, 0}), kind(CUnit(XString("m/s^2")).Reverse()));
    EXPECT_EQ("N*kg", text(JoinUnits(N, CUnit(XString("kg"))).ToString()));

    // CompareKind looks at the dimension, == at the items: a newton and kg*m/s^2 agree in the
    // first and differ in the second.
    EXPECT_TRUE(CompareKind(N, si));
    EXPECT_FALSE(N == si);
    EXPECT_TRUE(N != si);
    EXPECT_TRUE(si == CUnit(XString("m*kg/s^2")));
    EXPECT_FALSE(CompareKind(m, s));
}

TEST(UnitArithmetic, Containment)
{
    CUnit u(XString("kg*m^2/s^2"));
    // An item is contained when the sign agrees and the power is at least as large: s^-2 holds 1/s
    // but not s, and m^2 does not hold m^3.
    EXPECT_TRUE(u.Contains(CUnit(XString("m^2"))));
    EXPECT_TRUE(u.Contains(CUnit(XString("1/s"))));
    EXPECT_TRUE(u.Contains(CUnit()));
    EXPECT_FALSE(u.Contains(CUnit(XString("m^3"))));
    EXPECT_FALSE(u.Contains(CUnit(XString("s"))));
    EXPECT_FALSE(CUnit().Contains(CUnit(XString("m"))));
    // Contains2 asks for the id alone, so s^5 is found in a unit with s^-2.
    EXPECT_TRUE(u.Contains2(CUnit(XString("s^5"))));
    EXPECT_FALSE(u.Contains2(CUnit(XString("A"))));

    CUnit v(u);
    // Remove changes nothing unless the whole argument is contained. With m/s it takes m from 2 to
    // 1 and s from -2 to -1, and appending s/kg then cancels s and kg.
    v.Remove(CUnit(XString("m^3")));
    EXPECT_TRUE(v == u);
    v.Remove(CUnit(XString("m/s")));
    EXPECT_EQ("kg*m/s", text(v.ToString()));
    v.Append(CUnit(XString("s/kg")));
    EXPECT_EQ("m", text(v.ToString()));
    EXPECT_EQ(std::vector<int>({1, 0, 0, 0, 0, 0, 0, 0}), kind(v));

    // Remove2 asks only for the ids, whatever the powers.
    CUnit w(u);
    w.Remove2(CUnit(XString("A")));
    EXPECT_TRUE(w == u);
    // The powers are subtracted even past zero: m goes 2 - 3 = -1 and s goes -2 - 1 = -3.
    w.Remove2(CUnit(XString("m^3*s")));
    EXPECT_EQ("kg/m*s^3", text(w.ToString()));
    EXPECT_EQ(std::vector<int>({-1, 1, -3, 0, 0, 0, 0, 0}), kind(w));

    EXPECT_TRUE(CUnit(XString("\xB0" "F/s")).ContainsTemperature());
    EXPECT_FALSE(CUnit(XString("1/K")).ContainsTemperature());
}

TEST(UnitArithmetic, ItemBookkeepingKeepsTheDimension)
{
    CUnit u;
    u.AddUnit("m", 2);
    u.IncUnit(muNewton, 1);
    EXPECT_EQ(std::vector<int>({3, 1, -2, 0, 0, 0, 0, 0}), kind(u));
    // The power of m falls to 0, so the item goes and its share of the dimension with it. N then
    // runs 1 - 3 = -2 and, by taking away -2, back to 0.
    u.IncUnit("m", -2);
    EXPECT_EQ("N", text(u.ToString()));
    u.DecUnit(muNewton, 3);
    EXPECT_EQ("1/N^2", text(u.ToString()));
    EXPECT_EQ(std::vector<int>({-2, -2, 4, 0, 0, 0, 0, 0}), kind(u));
    u.DecUnit(muNewton, -2);
    EXPECT_EQ(0, u.ItemCount());
    EXPECT_TRUE(u.ZeroKind());
    // On an empty unit neither index names an item, and both calls must leave it as it is.
    u.DeleteUnit(0, 1);
    u.DeleteUnit(-1, 1);
    EXPECT_EQ(-1, u.UnitExists(muM));
    // An unknown symbol adds nothing, whereas an unknown id becomes an item.
    u.AddUnit("nosuch", 1);
    EXPECT_EQ(0, u.ItemCount());

    // Powers that would leave 32 bits are refused, not wrapped.
    CUnit big;
    big.AddUnit(muM, 2000000000);
    big.IncUnit(muM, 2000000000);
    // The sum of 4000000000 is beyond 2147483647. The item is given up entirely, so items and
    // dimension still agree.
    EXPECT_EQ(0, big.ItemCount());
    EXPECT_TRUE(big.ZeroKind());
}

TEST(UnitArithmetic, SIFormsAndRoots)
{
    CUnit N(XString("N"));
    // The SI form follows the order of the dimension vector, hence m before kg.
    EXPECT_EQ("m*kg/s^2", text(N.UnitToSI().ToString()));
    EXPECT_TRUE(N.UnitToSI().BelongToSI());
    EXPECT_FALSE(N.BelongToSI());
    EXPECT_TRUE(CUnit().BelongToSI());
    EXPECT_EQ(0, CUnit().UnitToSI().ItemCount());

    CUnit q(XString("m^2/s^4"));
    EXPECT_EQ("m/s^2", text(sqrt(q).ToString()));
    EXPECT_EQ(std::vector<int>({1, 0, -2, 0, 0, 0, 0, 0}), kind(sqrt(q)));
    // A root needs powers that divide evenly. 3 does not halve, and the answer is the empty unit.
    EXPECT_EQ(0, sqrt(CUnit(XString("m^3"))).ItemCount());
    EXPECT_EQ("m^2/s", text(xroot(CUnit(XString("m^6/s^3")), 3).ToString()));
    EXPECT_EQ("s^3/m^6", text(xroot(CUnit(XString("m^6/s^3")), -1).ToString()));
    // AllowXRoot accepts a degree of 0, while xroot answers it with the empty unit.
    EXPECT_TRUE(CUnit(XString("m^3")).AllowXRoot(0));
    EXPECT_TRUE(CUnit(XString("m^3")).AllowXRoot(1));
    EXPECT_FALSE(CUnit(XString("m^3")).AllowXRoot(2));
    EXPECT_EQ(0, xroot(CUnit(XString("m^3")), 0).ItemCount());

    EXPECT_EQ("m^3/s^6", text(pow(CUnit(XString("m/s^2")), 3).ToString()));
    EXPECT_EQ("s^2/m", text(pow(CUnit(XString("m/s^2")), -1).ToString()));
    EXPECT_EQ(0, pow(CUnit(XString("m")), 0).ItemCount());
    EXPECT_EQ(0, pow(CUnit(XString("m")), 100).ItemCount());
    // The smallest int, written this way because 2147483648 does not fit an int. Negating it would
    // overflow.
    EXPECT_EQ(0, pow(CUnit(XString("m")), -2147483647 - 1).ItemCount());
    EXPECT_EQ("m^99", text(pow(CUnit(XString("m")), 99).ToString()));
}

TEST(UnitRecord, SavesAndLoads)
{
    CUnit u(XString("kg*m/s^2"));
    // 36 bytes for the size and the vector, and 8 for each of three items.
    EXPECT_EQ(60, u.GetSize());
    Scratch file;
    ASSERT_NE(nullptr, file.f);
    EXPECT_EQ(60, u.Save(file.f));
    EXPECT_EQ(record(60, {1, 1, -2, 0, 0, 0, 0, 0}, {209, 1, 109, 1, 301, -2}), file.contents());
    std::rewind(file.f);
    // Starts with another unit, so the check fails if Load adds to the old items instead of
    // replacing them.
    CUnit back(XString("A"));
    EXPECT_EQ(60, back.Load(file.f));
    EXPECT_EQ("kg*m/s^2", text(back.ToString()));
    EXPECT_EQ(kind(u), kind(back));
    EXPECT_EQ(0, u.Save(nullptr));
    EXPECT_EQ(0, back.Load(nullptr));
    EXPECT_EQ(36, CUnit().GetSize());
}

TEST(UnitRecord, DamagedRecordsAreRefused)
{
    struct Case {
        char const* what;
        std::vector<unsigned char> bytes;
        int result;
    };
    // The dimension of a plain metre. It suits the item 109:1, so in the first cases the size
    // alone is wrong.
    std::vector<int> const len = {1, 0, 0, 0, 0, 0, 0, 0};
    // A record that is there but contradicts itself gives 0, one that ends early gives the bytes
    // read: 4 + 32 + 8 + 4 = 48 when the second power is missing, 4 + 12 = 16 inside the vector. A
    // result above 0 is therefore no proof of success, and in both events the unit ends up empty.
    std::vector<Case> const cases = {
        {"size not 36 + 8n", record(61, len, {109, 1, 0, 0, 0, 0, 0, 0}), 0},
        {"negative count", record(20, len, {}), 0},
        {"negative size", record(-4, len, {}), 0},
        {"huge count", record(36 + 8 * 100000000, len, {109, 1}), 0},
        {"more items than a unit holds", record(36 + 8 * (kMaxUnitItems + 1), len, {}), 0},
        {"power beyond range", record(44, {100, 0, 0, 0, 0, 0, 0, 0}, {109, 100}), 0},
        {"repeated id", record(52, {2, 0, 0, 0, 0, 0, 0, 0}, {109, 1, 109, 1}), 0},
        {"vector not the items' sum", record(44, {2, 0, 0, 0, 0, 0, 0, 0}, {109, 1}), 0},
        {"cut in the items", record(52, {2, 0, 0, 0, 0, 0, 0, 0}, {109, 1, 114}), 48},
        {"cut in the vector", record(44, {1, 0, 0}, {}), 16},
        {"cut in the size", {1, 2}, 2},
    };
    for (Case const& c : cases) {
        Scratch file(c.bytes);
        ASSERT_NE(nullptr, file.f);
        CUnit u(XString("kg"));
        EXPECT_EQ(c.result, u.Load(file.f)) << c.what;
        EXPECT_EQ(0, u.ItemCount()) << c.what;
        EXPECT_TRUE(u.ZeroKind()) << c.what;
    }
    // An id without row is kept, as written.
    Scratch file(record(44, {0, 0, 0, 0, 0, 0, 0, 0}, {12345, 2}));
    // An unknown id has no dimension to add, so a vector of zeros is the right sum even with a
    // power of 2.
    CUnit u;
    EXPECT_EQ(44, u.Load(file.f));
    EXPECT_EQ("12345:2", items(u));
}
