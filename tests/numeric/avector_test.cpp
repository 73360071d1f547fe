// Vectors: sizing, cells, arithmetic, length and ordering, text, record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "numeric/arecord.h"
#include "numeric/avector.h"
#include "tests/support/tempfile.h"

namespace {

// Exercises complex vectors from construction through arithmetic and ordering to their text and
// binary forms. Most tests build a vector from plain doubles, apply one operation and compare the
// printed text; where the text would hide a difference, such as the sign of a zero, the cells are
// checked directly. Bad sizes, indexes and texts are expected to give an empty vector, a zero or
// no change, not an exception. The record tests share a stream between writing and reading, so it
// must be rewound in between, and each test closes its own.
CVector reals(std::vector<double> v) { return CVector(v.data(), static_cast<int>(v.size())); }

// A null c_str() becomes an empty string, as building a std::string from null is undefined.
std::string s(XString const& x) { return x.c_str() ? x.c_str() : ""; }

std::string text(CVector const& v) { return s(VectorToStr(v)); }

// A stream holding the given bytes, at its start.
FILE* streamOf(std::vector<unsigned char> const& bytes)
{
    FILE* f = testsupport::tempFile();
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    // A stream opened for update needs a repositioning call between writing and reading. The
    // caller closes the stream.
    std::rewind(f);
    return f;
}

// Gives the count field of a record, low byte first: 1000 becomes E8 03 00 00. The unsigned copy
// makes the shifts well defined for negative values too.
std::vector<unsigned char> int32(int32_t v)
{
    uint32_t u = static_cast<uint32_t>(v);
    return {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
            static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
}

}  // namespace

TEST(Vector, EmptyAndConstruction)
{
    CVector e;
    EXPECT_EQ(e.GetSize(), 0);
    EXPECT_EQ(e.Length(), 0.0);
    EXPECT_EQ(text(e), "[]");
    double a[] = {3, 4, -0.0};
    EXPECT_EQ(CVector(a, 2).Length(), 5.0);
    EXPECT_EQ(CVector(a, 0).GetSize(), 0);
    EXPECT_EQ(CVector(a, -1).GetSize(), 0);
    EXPECT_EQ(CVector(static_cast<double const*>(nullptr), 3).GetSize(), 0);
    // A negative zero given as a double is stored as plain zero. Complex cells read from a record
    // keep theirs, as the record test shows.
    CVector z(a + 2, 1);
    EXPECT_FALSE(std::signbit(z.GetValue(0).real()));
    CComplex c[] = {CComplex(1, 2), CComplex(3, 4)};
    CVector v(c, 2);
    EXPECT_TRUE(v.GetValue(1) == CComplex(3, 4));
    EXPECT_EQ(CVector(static_cast<CVector const*>(nullptr)).GetSize(), 0);
    EXPECT_EQ(CVector(&v).GetSize(), 2);
}

TEST(Vector, SizingAndCells)
{
    CVector v = reals({1, 2, 3, 4, 5});
    // Resizing clears the cells, even when the vector shrinks and the old values would fit.
    EXPECT_EQ(v.SetSize(3), 3);
    EXPECT_EQ(text(v), "[0. 0. 0.]");
    EXPECT_EQ(v.SetSize(0), 0);
    EXPECT_EQ(v.GetSize(), 0);
    EXPECT_EQ(v.SetSize(CVector::kMaxSize + 1), 0);
    EXPECT_EQ(v.GetSize(), 0);
    v.SetSize(2);
    v.SetValue(1, CComplex(7, 0));
    // Indexes start at 0, so 2 and -1 are outside a vector of two cells. Such writes are dropped.
    v.SetValue(2, CComplex(9, 9));
    v.SetValue(-1, CComplex(9, 9));
    EXPECT_EQ(text(v), "[0. 7]");
    EXPECT_TRUE(v.GetValue(5) == CComplex());
    v[0] = CComplex(1, 1);
    EXPECT_TRUE(v.GetValue(0) == CComplex(1, 1));
}

TEST(Vector, OutOfRangeIndexNeverWritesTheSharedZero)
{
    CVector v = reals({1, 2});
    // The writable operator has to return a reference even for a bad index. What is written there
    // must not show up in later reads, nor in kComplexZero, which others rely on being zero.
    v[-1] = CComplex(5, 5);
    v[2] = CComplex(6, 6);
    EXPECT_TRUE(kComplexZero == CComplex());
    EXPECT_TRUE(v[-1] == CComplex());
    EXPECT_TRUE(v[2] == CComplex());
    CVector const& cv = v;
    // The const operator can hand out the shared zero itself, because nobody can write through it.
    EXPECT_EQ(&cv[7], &kComplexZero);
    EXPECT_EQ(text(v), "[1 2]");
}

TEST(Vector, Arithmetic)
{
    EXPECT_EQ(text(reals({1, 2}) + reals({3, 4})), "[4 6]");
    EXPECT_EQ((reals({1, 2}) + reals({1, 2, 3})).GetSize(), 0);
    EXPECT_EQ(text(reals({5, 5}) - reals({1, 2})), "[4 3]");
    CVector v = reals({1, 2});
    // With unequal sizes += leaves the left side as it was, while + returns an empty vector.
    v += reals({1, 2, 3});
    EXPECT_EQ(text(v), "[1 2]");
    v -= reals({1, 1});
    EXPECT_EQ(text(v), "[0. 1]");
    EXPECT_EQ(text(reals({2, 4}) / CComplex(2, 0)), "[1 2]");
    // Division by zero gives an empty vector and not one with infinite cells.
    EXPECT_EQ((reals({2, 4}) / CComplex(0, 0)).GetSize(), 0);
    EXPECT_EQ((CVector() * CComplex(3, 1)).GetSize(), 0);
    EXPECT_EQ(text(reals({1, 2}) * CComplex(0, 1)), "[(0.,1i) (0.,2i)]");
    EXPECT_EQ(text(CComplex(2, 0) * reals({1, 2})), "[2 4]");
    v = reals({1, 2});
    v *= CComplex(3, 0);
    EXPECT_EQ(text(v), "[3 6]");
    // Self-assignment must keep the cells; freeing the old storage before copying would lose them.
    v = v;
    EXPECT_EQ(text(v), "[3 6]");
}

TEST(Vector, CrossDotRound)
{
    EXPECT_EQ(text(cross(reals({1, 0, 0}), reals({0, 1, 0}))), "[0. 0. 1]");
    // Two cells are taken as a vector with a third cell of 0, so the result lies on the third
    // axis: 1 * 4 - 2 * 3 = -2. Both vectors must have the same size, though.
    EXPECT_EQ(text(cross(reals({1, 2}), reals({3, 4}))), "[0. 0. -2]");
    EXPECT_EQ(cross(reals({1, 2}), reals({1, 2, 3})).GetSize(), 0);
    EXPECT_EQ(cross(reals({1, 2, 3, 4}), reals({1, 2, 3, 4})).GetSize(), 0);
    EXPECT_TRUE(dot(reals({1, 2, 3}), reals({4, 5, 6})) == CComplex(32, 0));
    EXPECT_TRUE(dot(reals({1, 2}), reals({1})) == CComplex());
    CComplex i1[] = {CComplex(0, 1)};
    // No conjugate is taken, so i times i is -1. The length of a complex vector therefore cannot
    // be had as the root of dot(v, v).
    EXPECT_TRUE(dot(CVector(i1, 1), CVector(i1, 1)) == CComplex(-1, 0));
    EXPECT_EQ(text(round(reals({1.24, 1.25}), 1)), "[1.2 1.3]");
    EXPECT_EQ(round(CVector(), 2).GetSize(), 0);
}

// Products of cells that overflow on the way to a finite dot or cross
// product: the finite result; a result beyond the range is infinite.
TEST(Vector, DotAndCrossPastAnOverflowOnTheWay)
{
    // In the first row both products are 1e310 in size and infinite on their own, and infinity
    // minus infinity would be NaN where the true sum is 0. The hexadecimal row is exact: 2^1030 -
    // 2^1030 + 2^1020 leaves 2^1020, beside which 1e-300 vanishes.
    struct {
        std::vector<double> a, b;
        double dot;
    } const rows[] = {
        {{1e300, 1e300}, {1e10, -1e10}, 0},
        {{1e200, 1e200}, {1e200, -1e200}, 0},
        {{1e300, 1e300, 1}, {1e10, -1e10, 1}, 1},
        {{-1e300, 1e300, 2e-30}, {1e10, 1e10, 1e30}, 2},
        {{0x1p1000, 0x1p1000, 1e-300}, {0x1p30, -0x1p30 + 0x1p20, 1}, 0x1p1020},
        {{1e300, 1e300, 0}, {1e10, 1e10, 0}, HUGE_VAL},
        {{1e160, 1e160, 1}, {-1e160, -1e160, 1}, -HUGE_VAL},
    };
    for (auto const& r : rows) {
        CComplex const d = dot(reals(r.a), reals(r.b));
        EXPECT_EQ(r.dot, d.real()) << r.dot;
        // The imaginary part must stay 0; an infinity times a zero part would make it NaN.
        EXPECT_EQ(0, d.imag()) << r.dot;
    }
    EXPECT_EQ(text(cross(reals({1e300, 1e300, 0}), reals({1e10, 1e10, 0}))), "[0. 0. 0.]");
    EXPECT_EQ(text(cross(reals({1e160, 1e160, 1}), reals({1e160, 1e160, 1}))), "[0. 0. 0.]");
    // a cancellation that digits lost to the scaling would decide stays undefined
    EXPECT_TRUE(std::isnan(dot(reals({1e300, -1e300, 1e-300}), reals({1e300, 1e300, 1e-300})).real()));
    // Nothing cancels the single product of 1e400, so infinity is the right answer here.
    EXPECT_TRUE(std::isinf(cross(reals({1e200, 0, 0}), reals({0, 1e200, 0}))[2].real()));
}

TEST(Vector, LengthUsesModuliAndOrdersByLength)
{
    CComplex c34[] = {CComplex(3, 4)};
    CComplex ci[] = {CComplex(0, 1)};
    CComplex c11[] = {CComplex(1, 1)};
    EXPECT_EQ(CVector(c34, 1).Length(), 5.0);
    EXPECT_EQ(CVector(ci, 1).Length(), 1.0);
    EXPECT_DOUBLE_EQ(CVector(c11, 1).Length(), std::sqrt(2.0));
    EXPECT_EQ(reals({3, 4}).Length(), 5.0);
    // The squares would be 1e400, or around 1e-399 in the next line, both outside the range of a
    // double, though the lengths are well inside it.
    EXPECT_DOUBLE_EQ(reals({1e200, 1e200}).Length(), 1e200 * std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(reals({3e-200, 4e-200}).Length(), 5e-200);
    // Comparisons look at the length alone, so vectors with different cells, or even different
    // sizes, can be equal.
    EXPECT_TRUE(reals({3, 4}) == reals({5, 0}));
    EXPECT_TRUE(reals({1, 1}) < reals({3}));
    EXPECT_TRUE(reals({3}) > reals({1, 1}));
    EXPECT_TRUE(reals({3}) >= reals({3}));
    EXPECT_TRUE(reals({3}) <= reals({0, 3}));
    EXPECT_TRUE(reals({1}) != reals({2}));
    CVector n = reals({NAN});
    EXPECT_TRUE(std::isnan(n.Length()));
    // A NaN length makes the vector unequal even to itself, as with plain doubles.
    EXPECT_FALSE(n == n);
    EXPECT_TRUE(n != n);
    EXPECT_FALSE(n < reals({1}));
}

// The length is the square root of the exact sum of the squares, rounded
// once (the expected values are correctly rounded, from mpmath), at the ends
// of the range too.
TEST(Vector, LengthIsRoundedOnce)
{
    // Compared exactly. Three cells of the smallest subnormal have a length of 1.73 such steps,
    // which rounds to 2 steps, or 1e-323.
    struct {
        std::vector<double> cells;
        double want;
    } const rows[] = {
        {{1.0, 2.0, 3.0}, 3.7416573867739413},
        {{0.1, 0.2, 0.3}, 0.3741657386773941},
        {{1e-310, 1e-310}, 1.4142135623731e-310},
        {{1e+308, 1e+308}, 1.4142135623730951e+308},
        {{5e-324, 5e-324, 5e-324}, 1e-323},
        {{1.0, 1e-09}, 1.0},
        {{2.0, 3.0, 6.0}, 7.0},
        {{1.5, -2.25, 3.125, 7.0, -0.3}, 8.134379201881359},
        {{1.852818212543312, -7.391544078297145, 8.318896234619622}, 11.28148455445959},
        {{2.5144060821610807, -8.689422815203738, -9.736640168902518, 6.749381641929201, -4.812919713439847},
         15.66361443928274},
        {{-6.16511792009401, 4.342960785368605, 0.8194777125807757}, 7.585613427622739},
        {{-0.47293582601330186, 2.7813628108832393, -6.987671519529521, 2.6972131657037686, 7.360906142865936,
          0.46362420766602597},
         10.883935233057773},
    };
    for (auto const& r : rows) EXPECT_EQ(r.want, reals(r.cells).Length()) << r.cells.size() << " cells";
    // The same numbers as 0.1, 0.2, 0.3, spread over real and imaginary parts: the squares of all
    // parts go into one sum.
    CComplex parts[] = {CComplex(0.1, 0.2), CComplex(0, 0.3)};
    EXPECT_EQ(0.3741657386773941, CVector(parts, 2).Length());
}

TEST(Vector, ReadText)
{
    // Cells are parted by exactly one blank or comma, so "[1, 2]" with both is refused, and blanks
    // are allowed outside the brackets but not just inside them. One bad cell empties the whole
    // result.
    struct Case {
        char const* in;
        char const* out;
    } const cases[] = {
        {"[1 2 3]", "[1 2 3]"},
        {"[1,2,3]", "[1 2 3]"},
        {"  [1 2]  ", "[1 2]"},
        {"[(1,2) 3]", "[(1,2i) 3]"},
        {"[(1,2),(3;4i)]", "[(1,2i) (3,4i)]"},
        {"[1, 2]", "[]"},
        {"[1 x 3]", "[]"},
        {"[1  2]", "[]"},
        {"[ 1 2]", "[]"},
        {"[]", "[]"},
        {"[1 2", "[]"},
        {"[1 2E3 4]", "[1 2000 4]"},
        {"[", "[]"},
        {"]", "[]"},
        {"", "[]"},
        {"[-1.5 .5 -.]", "[-1.5 0.5 0.]"},
        {"[(1,) (2,3)]", "[]"},
        {"[((1,2)) 3]", "[]"},
        {"[(),(),()]", "[]"},
        {"[,,,]", "[]"},
        {"[1,(2,3i),4]", "[1 (2,3i) 4]"},
    };
    for (Case const& c : cases) EXPECT_EQ(text(StrToVector(c.in)), c.out) << c.in;
    EXPECT_EQ(StrToVector(XString()).GetSize(), 0);
    CVector const e = StrToVector("[1E-3 -2.5E300 4E-320]");
    ASSERT_EQ(e.GetSize(), 3);
    EXPECT_EQ(e.GetValue(0), CComplex(1e-3, 0));
    EXPECT_EQ(e.GetValue(1), CComplex(-2.5e300, 0));
    EXPECT_EQ(e.GetValue(2), CComplex(4e-320, 0));
}

TEST(Vector, ReadBackWhatIsWritten)
{
    CComplex c[] = {CComplex(1.5, 0), CComplex(-2, 0.25), CComplex(0, -3), CComplex(1e-3, 0)};
    CVector v(c, 4);
    for (int p : {-1, 3, 6}) {
        XString t = VectorToStrF(v, p);
        // Writing with few digits can change the values, so the second text is compared with the
        // first and not the cells with the original ones.
        CVector r = StrToVector(t);
        ASSERT_EQ(r.GetSize(), 4) << s(t);
        EXPECT_EQ(s(VectorToStrF(r, p)), s(t));
    }
}

TEST(Vector, ReadLongTextsInLinearTime)
{
    std::string t = "[";
    for (int i = 0; i < 20000; ++i) t += "(1,2) ";
    t += "3]";
    EXPECT_EQ(StrToVector(t.c_str()).GetSize(), 20001);
    // Looking for the closing partner of each parenthesis anew would take about 200000 * 200000 /
    // 2 steps. The test checks the result; a slow reader shows only in its running time.
    std::string u = "[" + std::string(200000, '(') + "]";
    EXPECT_EQ(StrToVector(u.c_str()).GetSize(), 0);
    std::string x = "[";
    for (int i = 0; i < 50000; ++i) x += "(),";
    EXPECT_EQ(StrToVector((x + "]").c_str()).GetSize(), 0);
    std::string y = "[";
    for (int i = 0; i < 50000; ++i) y += "1,";
    EXPECT_EQ(StrToVector((y + "2]").c_str()).GetSize(), 50001);
    std::string w = "[1 " + std::string(200000, ' ') + "2]";
    EXPECT_EQ(StrToVector(w.c_str()).GetSize(), 0);
}

// Written through one growing buffer (appending cell by cell to an XString
// copied the whole text each time: seconds and hundreds of MB for 64 KB).
TEST(Vector, WriteLongTexts)
{
    std::vector<CComplex> c(20000, CComplex(1, 2));
    c.back() = CComplex(3, 0);
    std::string expected = "[";
    for (int i = 0; i < 19999; ++i) expected += "(1,2i) ";
    expected += "3]";
    EXPECT_EQ(text(CVector(c.data(), 20000)), expected);
}

TEST(VectorRecord, SaveAndLoad)
{
    EXPECT_EQ(CVector().Save(nullptr), 0);
    CVector keep = reals({1});
    // A null stream reads nothing and leaves the vector as it was.
    EXPECT_EQ(keep.Load(nullptr), 0);
    EXPECT_EQ(keep.GetSize(), 1);
    FILE* f = testsupport::tempFile();
    CComplex c[] = {CComplex(1, -2), CComplex(-0.0, 3.5), CComplex(7, 0)};
    // A count of 4 bytes and three cells of 16 bytes each, 52 in all. An empty vector writes the
    // count alone.
    EXPECT_EQ(CVector(c, 3).Save(f), 4 + 48);
    EXPECT_EQ(CVector().Save(f), 4);
    std::rewind(f);
    // e starts with a cell, to show that loading an empty record clears it.
    CVector r, e = reals({9});
    EXPECT_EQ(r.Load(f), 52);
    EXPECT_EQ(text(r), text(CVector(c, 3)));
    EXPECT_TRUE(std::signbit(r.GetValue(1).real()));
    EXPECT_EQ(e.Load(f), 4);
    EXPECT_EQ(e.GetSize(), 0);
    std::fclose(f);
}

TEST(VectorRecord, DamagedRecordsAreRejected)
{
    // Count 3 with two cells: three cells, the last (0, 0), 36 bytes counted.
    std::vector<unsigned char> b = int32(3);
    // The cell bytes come from CComplex::Save, so this test does not repeat the layout of a cell.
    FILE* g = testsupport::tempFile();
    CComplex(1, 1).Save(g);
    CComplex(2, 2).Save(g);
    std::rewind(g);
    unsigned char cells[32];
    ASSERT_EQ(std::fread(cells, 1, 32, g), 32u);
    std::fclose(g);
    b.insert(b.end(), cells, cells + 32);
    FILE* f = streamOf(b);
    CVector v;
    // The result counts the bytes found, 4 + 32. The missing third cell stays zero and the record
    // is still accepted.
    EXPECT_EQ(v.Load(f), 36);
    EXPECT_EQ(text(v), "[(1,1i) (2,2i) 0.]");
    std::fclose(f);

    // A negative result marks a count outside 0 to kMaxSize. Otherwise it is the number of bytes
    // read: 2 for half a count, 4 for a valid count with no cells behind it.
    struct Case {
        std::vector<unsigned char> bytes;
        int result;
    } const cases[] = {
        {{}, 0},          // nothing at all
        {{1, 0}, 2},      // short count
        {int32(-1), -1},  // negative count
        {int32(INT32_MIN), -1},
        {int32(CVector::kMaxSize + 1), -1},  // more than a vector takes
        {int32(0x7fffffff), -1},
        {int32(1000), 4},  // count without cells
    };
    for (Case const& c : cases) {
        FILE* h = streamOf(c.bytes);
        // Starts with two cells, so that a rejected record can be seen to empty the vector.
        CVector w = reals({5, 6});
        EXPECT_EQ(w.Load(h), c.result);
        if (c.result < 0) {
            EXPECT_EQ(w.GetSize(), 0);
        }
        std::fclose(h);
    }
}
