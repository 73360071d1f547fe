// Binary record of a value: the bytes of each kind, the round trip, and
// damaged records, which are refused without reading or allocating too far.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "engine/atom.h"
#include "tests/engine/support/atom_show.h"

using atomtest::read;

namespace {

typedef std::vector<unsigned char> bytes;

// One scratch file for the whole run, emptied before each use.
struct ScratchFile {
    // The path is relative, so the file appears in the directory the test is run from. Mode "w+b"
    // empties an existing file and allows both writing and reading; the binary flag keeps Windows
    // from translating newline bytes inside a record.
    char const* name = "atom_record_test.bin";
    FILE* f = std::fopen(name, "w+b");
    ~ScratchFile()
    {
        if (f)
            std::fclose(f);
        // Removal comes after fclose because Windows refuses to delete a file that is still open.
        std::remove(name);
    }
};

// The static local opens the file on the first call and closes and deletes it at program exit, so
// every helper shares one stream and one position.
FILE* scratch()
{
    static ScratchFile file;
    return file.f;
}

void truncateScratch(long n)
{
    // Pending buffered output has to reach the file before its size is changed through the
    // descriptor; flushed later, it would bring old bytes back.
    std::fflush(scratch());
#ifdef _WIN32
    EXPECT_EQ(_chsize(_fileno(scratch()), n), 0);
#else
    EXPECT_EQ(ftruncate(fileno(scratch()), n), 0);
#endif
    // Changing the size does not move the stream position. Without the rewind the next write would
    // land at the old offset and leave a gap of zeros before it. It also clears the end-of-file
    // mark left by an earlier load.
    std::rewind(scratch());
}

// Gives the exact bytes that save writes. The file starts empty, so the position after saving is
// the record's length; the rewind then also makes the switch from writing to reading that an
// update stream requires.
bytes saved(atom const& a)
{
    truncateScratch(0);
    EXPECT_TRUE(a.save(scratch()));
    long const n = std::ftell(scratch());
    std::rewind(scratch());
    bytes b(static_cast<size_t>(n));
    EXPECT_EQ(std::fread(b.data(), 1, b.size(), scratch()), b.size());
    return b;
}

// Loads the bytes into the value; also tells where the stream stopped.
bool loaded(bytes const& b, atom& a, long* end = nullptr)
{
    truncateScratch(0);
    // An empty vector may have a null data pointer, so nothing is written and load meets an empty
    // file.
    if (!b.empty())
        std::fwrite(b.data(), 1, b.size(), scratch());
    std::rewind(scratch());
    bool const ok = a.load(scratch());
    if (end)
        *end = std::ftell(scratch());
    return ok;
}

// Reads four bytes as a little-endian number whatever the byte order of the machine, from the
// highest byte down: 18, 0, 0, 0 gives 18. The work is done unsigned and the bits are then copied,
// so a negative number needs no signed shift.
int32_t intAt(bytes const& b, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | b[at + i];
    int32_t r;
    std::memcpy(&r, &v, 4);
    return r;
}

// Overwrites four bytes in the same little-endian order that intAt reads. It returns void because
// a gtest ASSERT can only be used in a function that returns nothing.
void setInt(bytes& b, size_t at, int32_t x)
{
    ASSERT_LE(at + 4, b.size());
    uint32_t v;
    std::memcpy(&v, &x, 4);
    unsigned char le[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                           static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::memcpy(b.data() + at, le, 4);
}

TEST(AtomRecord, IntegerBytes)
{
    bytes const b = saved(atom(5, aifDec));
    // Total size 18, name length 0, kind 1, then the valid flag, the integer 5 and the format
    // byte. The header with its flag takes 13 bytes and the payload 5, which is what atomsize
    // reports: the payload alone, format byte included.
    bytes const expected = {18, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 5, 0, 0, 0, 1};
    EXPECT_EQ(b, expected);
    EXPECT_EQ(atom(5).atomsize(), 5);
}

TEST(AtomRecord, NamedRealBytes)
{
    // A name shifts all that follows it. "X" with its NUL takes bytes 12 and 13, the flag moves to
    // 14, the number to 15 and the format to 23, so the total is 12 + 2 + 1 + 8 + 1 = 24.
    bytes const b = saved(atom(atom(2.5, aifExp), "X"));
    ASSERT_EQ(b.size(), 24u);
    EXPECT_EQ(intAt(b, 0), 24);
    EXPECT_EQ(intAt(b, 4), 2);
    EXPECT_EQ(intAt(b, 8), aDouble);
    EXPECT_EQ(b[12], 'X');
    EXPECT_EQ(b[13], 0);
    EXPECT_EQ(b[14], 1);
    double x;
    std::memcpy(&x, &b[15], 8);
    EXPECT_EQ(x, 2.5);
    EXPECT_EQ(b[23], aifExp);
}

TEST(AtomRecord, SizesByKind)
{
    double cells[] = {1, 2};
    CComplex grid[] = {CComplex(1, 0), CComplex(2, 0), CComplex(3, 0), CComplex(4, 0), CComplex(5, 0), CComplex(6, 0)};
    // Each total is 13 bytes more than its payload, since none of these values has a name. A text
    // counts its NUL, so "abc" takes 4. A vector has a 4-byte count and 16 bytes per cell, 4 + 32
    // = 36 for two; a matrix has 8 bytes before its cells, so the 2 by 3 one takes 8 + 96 = 104.
    struct {
        atom a;
        size_t total;
        int payload;
    } const rows[] = {
        {atom(true), 14, 1},
        {read("\"abc\""), 17, 4},
        {atom(), 13, 0},
        {atom(1.0, 2.0), 30, 17},
        {atom(CVector(cells, 2)), 49, 36},
        {read("2.5_km"), 66, 53},
        {atom(CMatrix(2, 3, grid)), 13 + 8 + 96, 104},
        {atom(CMatrix()), 21, 8},
    };
    for (auto const& r : rows) {
        EXPECT_EQ(saved(r.a).size(), r.total) << atomtest::describe(r.a);
        EXPECT_EQ(r.a.atomsize(), r.payload) << atomtest::describe(r.a);
    }
    bytes const s = saved(read("\"abc\""));
    EXPECT_EQ(intAt(s, 8), aString);
    EXPECT_EQ(std::string(reinterpret_cast<char const*>(&s[13])), "abc");
}

TEST(AtomRecord, RoundTripOfEveryKind)
{
    double cells[] = {1, -2.5, 3};
    CComplex grid[] = {CComplex(1, 2), CComplex(3, 0)};
    // The values are built in place. Copying an atom turns a complex with a zero imaginary part
    // into a real, so CComplex(3, 0) keeps its kind only while nothing here copies it; the loop
    // below therefore takes each value by reference.
    atom const values[] = {
        atom(-123456, aifHex),
        atom(true),
        atom(false),
        atom(-0.0, aifFixed),
        atom(1e300, aifExp),
        atom(1.0, -2.0, aifExp),
        atom(CComplex(3, 0)),  // a constructed complex stays complex
        atom(CVector(cells, 3)),
        atom(CVector()),
        atom(CMatrix(1, 2, grid)),
        read("12.5_km/h"),
        read("3_m^0"),
        read("\"with \"quotes\"\""),
        read("'x+1'"),
        read("Pi"),
        read(""),
        atom(atom(7), "Name with blanks"),
        atom(atom(2.5), false),
        invalidatom,
        atom(),
    };
    for (atom const& a : values) {
        // The target starts with another value and a name, so anything load fails to replace shows
        // up in the comparisons.
        atom b(atom(1), "Old");
        long end = 0;
        bytes const rec = saved(a);
        ASSERT_TRUE(loaded(rec, b, &end)) << atomtest::describe(a);
        EXPECT_EQ(end, static_cast<long>(rec.size()));
        EXPECT_EQ(b.type(), a.type());
        EXPECT_EQ(b.valid(), a.valid());
        // Comparing the records byte for byte is stricter than comparing values: -0.0 equals 0.0
        // as a number, but its sign bit differs in the record.
        EXPECT_EQ(saved(b), rec) << atomtest::describe(a);
        EXPECT_EQ(std::string(b.getnamed(10)), std::string(a.getnamed(10)));
        if (a.name())
            EXPECT_STREQ(b.name(), a.name());
        else
            EXPECT_EQ(b.name(), nullptr);
    }
}

TEST(AtomRecord, KindsWithoutFormatByteKeepTheFormer)
{
    // A text record ends with its NUL and carries no format byte, so load leaves the target's
    // octal format as it was. The integer record that follows does carry one and replaces it.
    atom b(atom(1), aifOct);
    ASSERT_TRUE(loaded(saved(read("\"abc\"")), b));
    EXPECT_EQ(b.type(), aString);
    EXPECT_EQ(b.format(), aifOct);
    ASSERT_TRUE(loaded(saved(atom(7, aifBin)), b));
    EXPECT_EQ(b.format(), aifBin);
}

// Each load must stop exactly at the end of its record, or the next one would start in the wrong
// place. After the four records the stream is at its end, and a fifth load fails.
TEST(AtomRecord, RecordsFollowOneAnother)
{
    truncateScratch(0);
    atom const values[] = {atom(1), read("\"two\""), read("[3 4]"), read("5_m")};
    for (atom const& a : values)
        ASSERT_TRUE(a.save(scratch()));
    std::rewind(scratch());
    for (atom const& a : values) {
        atom b;
        ASSERT_TRUE(b.load(scratch()));
        EXPECT_TRUE(static_cast<bool>(a == b)) << atomtest::describe(b);
    }
    atom c;
    EXPECT_FALSE(c.load(scratch()));
}

TEST(AtomRecord, NoStream)
{
    EXPECT_FALSE(atom(1).save(nullptr));
    atom a(atom(5), "N");
    // A failed load still empties the target: the former value and name are gone even though
    // nothing could be read.
    EXPECT_FALSE(a.load(nullptr));
    EXPECT_EQ(a.type(), aUnknown);
    EXPECT_TRUE(a.isnull());
    EXPECT_EQ(a.name(), nullptr);
}

// Every cut of a sound record fails and leaves a consistent empty value.
TEST(AtomRecord, CutRecords)
{
    double cells[] = {1, 2};
    atom const values[] = {atom(atom(5), "N"), atom(2.5), atom(1.0, 2.0), read("\"abc\""),
                           atom(CVector(cells, 2)), read("2.5_km")};
    for (atom const& a : values) {
        bytes const rec = saved(a);
        // The cuts run from an empty file to one byte short of the whole record, so they fall
        // inside the header, the name, the flag and the payload alike.
        for (size_t n = 0; n < rec.size(); ++n) {
            atom b(atom(9), "Old");
            bytes const cut(rec.begin(), rec.begin() + static_cast<long>(n));
            EXPECT_FALSE(loaded(cut, b)) << atomtest::describe(a) << " cut at " << n;
            EXPECT_EQ(b.type(), aUnknown);
            EXPECT_TRUE(b.isnull());
            EXPECT_EQ(b.name(), nullptr);
            EXPECT_EQ(b.valid(), 0);
        }
    }
}

TEST(AtomRecord, DamagedRecords)
{
    // The name takes bytes 12 to 14 with its NUL, the flag is at 15, the integer at 16 to 19 and
    // the format at 20. The edits below rely on these offsets and on those of the other three
    // records.
    bytes const named = saved(atom(atom(5), "AB"));  // total 21, N 3
    bytes const text = saved(read("\"abc\""));       // total 17
    bytes const vec = saved(read("[1 2]"));          // total 49
    bytes const meas = saved(read("2.5_km"));        // total 66
    struct change {
        char const* what;
        bytes rec;
    };
    std::vector<change> cases;
    // The record is taken by value, so each case changes one field of a fresh copy and the sound
    // original stays usable for the next.
    auto edit = [&cases](char const* what, bytes b, size_t at, int32_t v) {
        setInt(b, at, v);
        cases.push_back({what, b});
    };
    edit("negative name length", named, 4, -1);
    edit("name longer than the record", named, 4, 100);
    // A length of 9 ends the name at 12 + 9 = 21, exactly the total, which leaves no byte for the
    // flag.
    edit("name length without room for the flag", named, 4, 9);
    edit("total below the header", named, 0, 12);
    edit("negative total", named, 0, -5);
    // With a 3-byte name an integer record is 12 + 3 + 1 + 5 = 21 bytes, neither more nor less, so
    // both 20 and 22 must be refused.
    edit("total too short for the integer", named, 0, 20);
    edit("total too long for the integer", named, 0, 22);
    edit("unknown kind", named, 8, 9);
    edit("unknown kind 49", named, 8, 49);
    edit("kind read as a string without terminator", named, 8, aString);
    // The size field promises about 2 GB while the file holds 17 bytes. The size must not be
    // believed before the bytes are there.
    edit("huge total", text, 0, INT_MAX);
    edit("text without room", text, 0, 13);
    // A total of 33 leaves 20 payload bytes, room for the count and one cell, while the count
    // still says two.
    edit("vector total off by one cell", vec, 0, 49 - 16);
    edit("vector count too large", vec, 13, 3);
    edit("vector count negative", vec, 13, -1);
    // At 16 bytes per cell this count overflows a 32-bit size, so a check that multiplies in int
    // could wrap round and accept it.
    edit("vector count huge", vec, 13, INT_MAX);
    edit("measured value with a short payload", meas, 0, 66 - 8);
    edit("unit size that disagrees", meas, 21, 45);
    {
        bytes b = named;
        b[14] = 'C';  // the name's NUL
        cases.push_back({"name without its terminator", b});
    }
    {
        bytes b = named;
        b[12] = 0;  // a NUL inside the name
        cases.push_back({"name with an inner NUL", b});
    }
    {
        bytes b = text;
        b[16] = 'd';
        cases.push_back({"text without its terminator", b});
    }
    {
        bytes b = text;
        b[14] = 0;
        cases.push_back({"text with an inner NUL", b});
    }
    for (auto const& c : cases) {
        atom a(atom(1), "Old");
        EXPECT_FALSE(loaded(c.rec, a)) << c.what;
        EXPECT_EQ(a.type(), aUnknown) << c.what;
        EXPECT_TRUE(a.isnull()) << c.what;
        EXPECT_EQ(a.name(), nullptr) << c.what;
    }
}

TEST(AtomRecord, EmptyRecordAndUnnamedIntoNamed)
{
    atom a(atom(3), "N");
    // An empty value has a sound 13-byte record, so this load succeeds, unlike the failures above
    // that leave the same empty state. A name length of 0 removes the name the target had.
    ASSERT_TRUE(loaded(saved(atom()), a));
    EXPECT_EQ(a.type(), aUnknown);
    EXPECT_EQ(a.valid(), 0);
    EXPECT_EQ(a.name(), nullptr);
    atom b(atom(3), "N");
    ASSERT_TRUE(loaded(saved(atom(4)), b));
    EXPECT_EQ(b.name(), nullptr);
    EXPECT_EQ(static_cast<int>(b), 4);
}

// Arbitrary bytes: load either fails or gives a value that writes the same
// record back.
TEST(AtomRecord, ArbitraryBytes)
{
    bytes const seeds[] = {saved(atom(atom(5), "N")), saved(read("\"abc\"")), saved(read("[1 2]")),
                           saved(read("2.5_km")), saved(atom(1.0, 2.0)), saved(atom())};
    unsigned seed = 99;
    // A small generator of its own with a fixed start gives the same sequence on every platform,
    // so a failing round can be repeated. The result comes from the upper bits, as the low bits of
    // such a generator repeat after short periods.
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    for (int i = 0; i < 3000; ++i) {
        bytes b = seeds[next() % 6];
        int const flips = 1 + static_cast<int>(next() % 4);
        for (int k = 0; k < flips; ++k)
            b[next() % b.size()] = static_cast<unsigned char>(next());
        atom a;
        if (loaded(b, a)) {
            // Three kinds have no stored value, so a loaded atom is null exactly when it has one
            // of them.
            EXPECT_EQ(a.type() == aUnknown || a.type() == aExponent || a.type() == aList, a.isnull());
            // The damaged bytes themselves are not compared. What must be stable is the record
            // written after loading: loading that one and saving again has to give the same bytes.
            bytes const again = saved(a);
            atom c;
            ASSERT_TRUE(loaded(again, c));
            EXPECT_EQ(saved(c), again);
        } else {
            EXPECT_TRUE(a.isnull());
        }
    }
}

}  // namespace
