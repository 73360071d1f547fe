// Matrices: construction, cells, editing, ranges, transposition, equality,
// text, record, and the arithmetic.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "numeric/amatrix.h"
#include "tests/support/tempfile.h"

namespace {

// Checks the matrix type through its visible results: mostly the written text, otherwise counts,
// single cells and emptiness. m builds a matrix from a list of real cells, text writes one out for
// comparison with a literal, and streamOf forges raw records for Load. An empty matrix is the
// common answer to a failed operation, so many checks ask only for IsEmpty. s maps a null c_str()
// to an empty string.
std::string s(XString const& x) { return x.c_str() ? x.c_str() : ""; }

// v lists the cells row by row and must hold at least rows * cols values, since the constructor
// gets only a pointer.
CMatrix m(int rows, int cols, std::vector<long double> v) { return CMatrix(rows, cols, v.data()); }

std::string text(CMatrix const& a) { return s(MatrixToStr(a)); }

// Writes each integer as four little-endian bytes by shifting, so the stream is the same on any
// host; -1 becomes four bytes of 0xFF. The stream comes back rewound, and the caller closes it.
FILE* streamOf(std::vector<int32_t> const& ints)
{
    FILE* f = testsupport::tempFile();
    for (int32_t v : ints) {
        uint32_t u = static_cast<uint32_t>(v);
        unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                              static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
        std::fwrite(b, 1, 4, f);
    }
    std::rewind(f);
    return f;
}

}  // namespace

TEST(Matrix, EmptyAndSized)
{
    CMatrix e;
    EXPECT_TRUE(e.IsEmpty());
    EXPECT_EQ(e.RowCount(), 0);
    EXPECT_EQ(e.ColCount(), 0);
    EXPECT_EQ(text(e), "[]");
    // A null cell pointer means a matrix of zeros.
    CMatrix z(2, 3, nullptr);
    EXPECT_EQ(z.RowCount(), 2);
    EXPECT_EQ(z.ColCount(), 3);
    EXPECT_EQ(text(z), "[[0.,0.,0.],[0.,0.,0.]]");
    // 8 bytes for the two counts and 2 * 3 cells of 16 bytes make 104, the count Save returns for
    // this shape.
    EXPECT_EQ(z.GetSize(), 104);
    EXPECT_TRUE(CMatrix(0, 3, nullptr).IsEmpty());
    z.SetSize(2, 0);
    EXPECT_TRUE(z.IsEmpty());
    // Ten billion cells exceed a 32-bit count, so the product of the sizes has to be checked
    // before anything is allocated; a size that is refused leaves the matrix empty.
    EXPECT_TRUE(CMatrix(100000, 100000, nullptr).IsEmpty());
    EXPECT_TRUE(CMatrix(INT_MAX, INT_MAX, nullptr).IsEmpty());
    CComplex c[] = {CComplex(1, 2), CComplex(3, 0)};
    EXPECT_EQ(text(CMatrix(1, 2, c)), "[[(1,2i),3]]");
    // The cast picks the overload, as a bare nullptr would fit several constructors.
    EXPECT_TRUE(CMatrix(static_cast<CMatrix const*>(nullptr)).IsEmpty());
}

TEST(Matrix, FromVector)
{
    double a[] = {1, 2, 3};
    CMatrix r(CVector(a, 3));
    EXPECT_EQ(r.RowCount(), 1);
    EXPECT_EQ(r.ColCount(), 3);
    // The braces matter: with parentheses this line would declare a function. An empty vector
    // gives one row of no columns, which does not count as empty and is written "[[]]".
    CMatrix e{CVector()};
    EXPECT_EQ(e.RowCount(), 1);
    EXPECT_EQ(e.ColCount(), 0);
    EXPECT_FALSE(e.IsEmpty());
    EXPECT_EQ(text(e), "[[]]");
    EXPECT_TRUE(CMatrix(static_cast<CVector const*>(nullptr)).IsEmpty());
}

TEST(Matrix, CellsAndRanges)
{
    CMatrix a = m(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_TRUE(a.GetCell(1, 2) == CComplex(6, 0));
    // The single index counts row by row: 5 is row 1, column 2 of three columns.
    EXPECT_TRUE(a.GetCell(5) == CComplex(6, 0));
    // Reading outside the matrix gives zero, while writing outside returns false.
    EXPECT_TRUE(a.GetCell(3, 0) == CComplex());
    EXPECT_TRUE(a.GetCell(-1) == CComplex());
    EXPECT_FALSE(a.SetCell(-1, 0, CComplex(1, 1)));
    EXPECT_FALSE(a.SetCell(9, CComplex(1, 1)));
    EXPECT_TRUE(a.SetCell(0, 0, CComplex(0, 1)));
    // The arguments are first column, first row, last column, last row, both ends included, so the
    // column comes before the row, unlike in GetCell. Reversed or outside bounds give an empty
    // matrix.
    EXPECT_EQ(text(a.GetRange(1, 0, 2, 1)), "[[2,3],[5,6]]");
    EXPECT_TRUE(a.GetRange(2, 0, 1, 1).IsEmpty());
    EXPECT_TRUE(a.GetRange(0, 0, 3, 1).IsEmpty());
    EXPECT_TRUE(a.GetRange(-1, 0, 1, 1).IsEmpty());
}

TEST(Matrix, RowAndColumnEditing)
{
    CMatrix a = m(2, 2, {1, 2, 3, 4});
    EXPECT_TRUE(a.InsertRow(0));
    EXPECT_EQ(text(a), "[[0.,0.],[1,2],[3,4]]");
    // The index must name an existing row; appending at the end is left to AddRow.
    EXPECT_FALSE(a.InsertRow(3));
    EXPECT_TRUE(a.InsertRow(1));
    EXPECT_EQ(text(a), "[[0.,0.],[0.,0.],[1,2],[3,4]]");
    EXPECT_TRUE(a.DeleteRow(1));
    EXPECT_TRUE(a.DeleteRow(0));
    EXPECT_EQ(text(a), "[[1,2],[3,4]]");
    EXPECT_TRUE(a.InsertCol(1));
    EXPECT_EQ(text(a), "[[1,0.,2],[3,0.,4]]");
    // Dropping the first column leaves [[0,2],[0,4]]; then a zero column and a zero row are
    // appended.
    EXPECT_TRUE(a.DeleteCol(0));
    EXPECT_TRUE(a.AddCol());
    EXPECT_TRUE(a.AddRow());
    EXPECT_EQ(text(a), "[[0.,2,0.],[0.,4,0.],[0.,0.,0.]]");
    CMatrix one = m(1, 2, {1, 2});
    // The last remaining row or column cannot be deleted, and an empty matrix cannot grow, as the
    // checks below show.
    EXPECT_FALSE(one.DeleteRow(0));
    CMatrix col = m(2, 1, {1, 2});
    EXPECT_FALSE(col.DeleteCol(0));
    CMatrix e;
    EXPECT_FALSE(e.AddRow());
    EXPECT_FALSE(e.AddCol());
    EXPECT_FALSE(e.InsertRow(0));
    // Already at the cell limit, so a second row must be refused and the matrix left as it was.
    CMatrix big(1, CMatrix::kMaxCells, nullptr);
    EXPECT_FALSE(big.AddRow());
    EXPECT_EQ(big.RowCount(), 1);
}

TEST(Matrix, TransposeAndEquality)
{
    CMatrix a = m(2, 3, {1, 2, 3, 4, 5, 6});
    CMatrix t = Transpose(a);
    EXPECT_EQ(text(t), "[[1,4],[2,5],[3,6]]");
    a.Transpose();
    EXPECT_TRUE(a == t);
    EXPECT_TRUE(Transpose(CMatrix()).IsEmpty());
    // The same cells in another shape are not equal.
    EXPECT_TRUE(m(1, 4, {1, 2, 3, 4}) != m(2, 2, {1, 2, 3, 4}));
    CMatrix n = m(1, 1, {0});
    n.SetCell(0, CComplex(NAN, 0));
    // A NaN cell makes a matrix unequal even to itself, so equality must not take a shortcut on
    // the address.
    EXPECT_FALSE(n == n);
    EXPECT_TRUE(CMatrix() == CMatrix());
}

TEST(Matrix, TextForms)
{
    CMatrix a = m(2, 2, {1.0L / 3, 2, 3, 4});
    EXPECT_EQ(s(MatrixToStrF(a, 2)), "[[0.33,2],[3,4]]");
    EXPECT_EQ(s(MatrixToStrF(a, -1)), "[[0.333333,2],[3,4]]");
    // ToString writes ten decimals, whereas a precision of -1 gives six.
    EXPECT_EQ(s(a.ToString()), "[[0.3333333333,2],[3,4]]");
    std::string keep = text(a);
    { CMatrix copy = a; (void)MatrixToStr(copy); }
    EXPECT_EQ(text(a), keep);
}

// Long texts are built in one growing buffer, not by copying the text per cell.
TEST(Matrix, WriteLongTexts)
{
    std::vector<long double> cells(20000, 2);
    std::string row = "[";
    for (int i = 0; i < 10000; ++i) row += i ? ",2" : "2";
    row += "]";
    EXPECT_EQ(text(CMatrix(2, 10000, cells.data())), "[" + row + "," + row + "]");
}

TEST(Matrix, ReadText)
{
    CMatrix a = m(2, 2, {1.5, -2, 3, 4});
    a.SetCell(1, 0, CComplex(0, 2));
    CMatrix r = StrToMatrix(MatrixToStr(a));
    // Exact equality can be asked for because these cells have short decimal forms that lose
    // nothing in the text.
    EXPECT_TRUE(r == a);
    EXPECT_EQ(StrToMatrix("[[]]").RowCount(), 1);
    EXPECT_EQ(text(StrToMatrix(" [[1E3,(1;2)]] ")), "[[1000,(1,2i)]]");
    // Reading is all or nothing: uneven rows, missing cells, unbalanced brackets or text around
    // the matrix give an empty result, never a partial one.
    char const* bad[] = {"", "[]", "[[1,2],[3]]", "[[1,,2]]", "[[1],]", "[[x]]", "[[1]",
                         "[[1]]]", "[[1][2]]", "[[(1,2]]", "[[)1,2(]]", "[[]", "[[[1]]]", "]]"};
    for (char const* t : bad) EXPECT_TRUE(StrToMatrix(t).IsEmpty()) << t;
}

TEST(MatrixRecord, SaveAndLoad)
{
    CMatrix a = m(2, 3, {1, 2, 3, 4, 5, 6});
    a.SetCell(0, 1, CComplex(-0.0, 9));
    EXPECT_EQ(a.Save(nullptr), 0);
    FILE* f = testsupport::tempFile();
    EXPECT_EQ(a.Save(f), 104);
    EXPECT_EQ(CMatrix().Save(f), 8);
    // One row of no columns is saved as the two counts alone.
    EXPECT_EQ(CMatrix(CVector()).Save(f), 8);
    std::rewind(f);
    unsigned char head[8];
    ASSERT_EQ(std::fread(head, 1, 8, f), 8u);
    EXPECT_EQ(head[0], 2);  // rows first, then columns
    EXPECT_EQ(head[4], 3);
    std::rewind(f);
    // e and v start with a cell, so their emptiness afterwards must come from Load. v reads the
    // record of one row and no columns and still ends up empty.
    CMatrix r, e = m(1, 1, {1}), v = m(1, 1, {1});
    EXPECT_EQ(r.Load(f), 104);
    EXPECT_TRUE(r == a);
    EXPECT_EQ(e.Load(f), 8);
    EXPECT_TRUE(e.IsEmpty());
    EXPECT_EQ(v.Load(f), 8);
    EXPECT_TRUE(v.IsEmpty());
    EXPECT_EQ(r.Load(nullptr), 0);
    std::fclose(f);
}

TEST(MatrixRecord, DamagedRecordsAreRejected)
{
    // A negative result marks counts that are refused; otherwise it is the number of bytes read.
    // 65536 * 65536 is 2^32, which wraps to 0 in 32 bits and would pass a careless limit check.
    // {2, 2, 0, 0} holds 8 bytes of counts and half a cell, so 16.
    struct Case {
        std::vector<int32_t> ints;
        int result;
    } const cases[] = {
        {{}, 0},
        {{2}, 4},
        {{-1, 2}, -1},
        {{2, -1}, -1},
        {{65536, 65536}, -1},  // product overflows 32 bits
        {{INT32_MAX, INT32_MAX}, -1},
        {{1, CMatrix::kMaxCells + 1}, -1},
        {{2, 2, 0, 0}, 16},  // short cells
        {{0, 5}, 8},
    };
    for (Case const& c : cases) {
        FILE* f = streamOf(c.ints);
        CMatrix a = m(1, 1, {3});
        EXPECT_EQ(a.Load(f), c.result);
        // Only for refused counts is the old content required to be gone; a short record is
        // checked by its byte count alone.
        if (c.result < 0) {
            EXPECT_TRUE(a.IsEmpty());
        }
        std::fclose(f);
    }
}

TEST(MatrixArithmetic, SumsAndProducts)
{
    CMatrix a = m(2, 2, {1, 2, 3, 4});
    EXPECT_EQ(text(a + m(2, 2, {1, 1, 1, 1})), "[[2,3],[4,5]]");
    EXPECT_EQ(text(a - m(2, 2, {1, 1, 1, 1})), "[[0.,1],[2,3]]");
    EXPECT_TRUE((a + m(2, 3, {1, 1, 1, 1, 1, 1})).IsEmpty());
    // The first cell is 1*5 + 2*7 = 19.
    EXPECT_EQ(text(a * m(2, 2, {5, 6, 7, 8})), "[[19,22],[43,50]]");
    CMatrix p = m(2, 3, {1, 2, 3, 4, 5, 6}) * m(3, 2, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(p.RowCount(), 2);
    EXPECT_EQ(p.ColCount(), 2);
    EXPECT_TRUE((m(2, 3, {1, 2, 3, 4, 5, 6}) * m(2, 3, {1, 2, 3, 4, 5, 6})).IsEmpty());
    EXPECT_EQ(text(a * CComplex(2, 0)), "[[2,4],[6,8]]");
    EXPECT_EQ(text(CComplex(2, 0) * a), "[[2,4],[6,8]]");
    EXPECT_EQ(text(a / CComplex(2, 0)), "[[0.5,1],[1.5,2]]");
    // Division by zero gives an empty matrix, not cells of NaN.
    EXPECT_TRUE((a / CComplex(0, 0)).IsEmpty());
    double ones[] = {1, 1}, two[] = {1, 2};
    // A vector acts as a single row, so 2x2 times 1x2 does not fit; on the left it does, and [1,1]
    // * a sums the columns.
    EXPECT_TRUE((a * CVector(ones, 2)).IsEmpty());
    EXPECT_EQ(text(CVector(ones, 2) * a), "[[4,6]]");
    CMatrix col = m(3, 1, {1, 2, 3}) * CVector(two, 2);
    EXPECT_EQ(text(col), "[[1,2],[2,4],[3,6]]");
}

TEST(MatrixArithmetic, DeterminantWithPivoting)
{
    EXPECT_TRUE(m(2, 2, {1, 2, 3, 4}).Det() == CComplex(-2, 0));
    EXPECT_TRUE(m(1, 1, {7}).Det() == CComplex(7, 0));
    // The determinant of an empty matrix is 1, the empty product; one that is not square gives 0.
    EXPECT_TRUE(CMatrix().Det() == CComplex(1, 0));
    EXPECT_TRUE(m(2, 3, {1, 2, 3, 4, 5, 6}).Det() == CComplex());
    // A zero in the pivot place forces a row swap, and each swap flips the sign, hence -1.
    EXPECT_TRUE(m(2, 2, {0, 1, 1, 0}).Det() == CComplex(-1, 0));
    EXPECT_TRUE(m(3, 3, {0, 0, 1, 0, 1, 0, 1, 0, 0}).Det() == CComplex(-1, 0));
    // With a first column of zeros there is no pivot to be found, and the result is 0 without a
    // division.
    EXPECT_TRUE(m(3, 3, {0, 2, 3, 0, 5, 6, 0, 8, 9}).Det() == CComplex());
    CComplex d = m(3, 3, {2, -1, 0, -1, 2, -1, 0, -1, 2}).Det();
    EXPECT_NEAR(d.real(), 4.0, 1e-14);
}

TEST(MatrixArithmetic, MinorsInverseAndPowers)
{
    CMatrix a = m(2, 2, {1, 2, 3, 4});
    EXPECT_TRUE(a.Minor(0, 0) == CComplex(4, 0));
    // The minor carries no cofactor sign: removing row 0 and column 1 leaves 3, not -3.
    EXPECT_TRUE(a.Minor(0, 1) == CComplex(3, 0));
    EXPECT_TRUE(a.Minor(2, 0) == CComplex());
    // For a single cell the minor is the cell itself, not the empty determinant 1.
    EXPECT_TRUE(m(1, 1, {5}).Minor(0, 0) == CComplex(5, 0));
    CMatrix inv = Inverse(a);
    // The determinant is -2, so the inverse is [[4,-2],[-3,1]] / -2. Writing ten decimals hides
    // the rounding of the elimination.
    EXPECT_EQ(s(MatrixToStrF(inv, 10)), "[[-2,1],[1.5,-0.5]]");
    EXPECT_TRUE(Inverse(m(2, 2, {1, 2, 2, 4})).IsEmpty());
    EXPECT_TRUE(Inverse(m(2, 3, {1, 2, 3, 4, 5, 6})).IsEmpty());
    EXPECT_EQ(text(Inverse(m(2, 2, {0, 1, 1, 0}))), "[[0.,1],[1,0.]]");
    EXPECT_EQ(text(a ^ 0), "[[1,0.],[0.,1]]");
    // The parentheses are needed, because ^ binds more loosely than ==.
    EXPECT_TRUE((a ^ 1) == a);
    EXPECT_EQ(text(a ^ 2), "[[7,10],[15,22]]");
    EXPECT_EQ(s(MatrixToStrF(a ^ -1, 10)), "[[-2,1],[1.5,-0.5]]");
    // A negative power is the positive power of the inverse.
    EXPECT_EQ(s(MatrixToStrF(a ^ -2, 10)), s(MatrixToStrF(inv * inv, 10)));
    EXPECT_TRUE((m(2, 3, {1, 2, 3, 4, 5, 6}) ^ 2).IsEmpty());
    EXPECT_TRUE((CMatrix() ^ 3).IsEmpty());
    // One factor at a time would take over two billion products, so the power has to be formed by
    // repeated squaring to finish quickly.
    EXPECT_EQ(text(m(2, 2, {1, 0, 0, 1}) ^ INT_MAX), "[[1,0.],[0.,1]]");
    // Only the shape of the argument counts: a matrix of zeros gives the identity of its size, and
    // one that is not square gives an empty matrix.
    EXPECT_EQ(text(SingleMatrix(CMatrix(3, 3, nullptr))), "[[1,0.,0.],[0.,1,0.],[0.,0.,1]]");
    EXPECT_TRUE(SingleMatrix(CMatrix(2, 3, nullptr)).IsEmpty());
    EXPECT_TRUE(round(CMatrix(), 2).IsEmpty());
    EXPECT_EQ(text(round(m(1, 2, {1.25, -1.25}), 1)), "[[1.3,-1.3]]");
}
