// Matrix arithmetic: sums, products, powers, identity, determinant, minors,
// inverse and rounding.
#include <cmath>
#include <utility>

#include "numeric/amatrix.h"

namespace {

bool sameShape(CMatrix const& a, CMatrix const& b)
{
    return a.ColCount() == b.ColCount() && a.RowCount() == b.RowCount();
}

// A 0 x 0 matrix passes as square, so callers that accept square input must also cope with no rows
// at all.
bool isSquare(CMatrix const& a) { return a.RowCount() == a.ColCount(); }

// Copy of a with every cell replaced by f(cell).
template <class F>
CMatrix mapCells(CMatrix const& a, F f)
{
    // Starting from a copy settles the shape, so one row-major index can run over all cells
    // without regard to rows.
    CMatrix r(a);
    int n = a.RowCount() * a.ColCount();
    for (int i = 0; i < n; ++i) r.SetCell(i, f(a.GetCell(i)));
    return r;
}

// Row with the largest modulus in column k, from row k down.
int pivotRow(CMatrix const& w, int k, int n)
{
    // Only a strictly larger modulus replaces the candidate, so on a tie the upper row stays.
    // Moduli 2, 5, 5 from row k down give k + 1, and a column of zeros gives k itself.
    int best = k;
    double m = abs(w.GetCell(k, k));
    for (int r = k + 1; r < n; ++r) {
        double v = abs(w.GetCell(r, k));
        if (v > m) {
            m = v;
            best = r;
        }
    }
    return best;
}

void swapRows(CMatrix& w, int a, int b)
{
    // Whole rows are exchanged, so in Inverse the right half moves together with the left.
    if (a == b) return;
    for (int c = 0; c < w.ColCount(); ++c) {
        CComplex t = w.GetCell(a, c);
        w.SetCell(a, c, w.GetCell(b, c));
        w.SetCell(b, c, t);
    }
}

}  // namespace

CMatrix operator+(CMatrix const& a, CMatrix const& b)
{
    if (!sameShape(a, b)) return CMatrix();
    CMatrix r(a);
    int n = a.RowCount() * a.ColCount();
    for (int i = 0; i < n; ++i) r.SetCell(i, a.GetCell(i) + b.GetCell(i));
    return r;
}

CMatrix operator-(CMatrix const& a, CMatrix const& b)
{
    if (!sameShape(a, b)) return CMatrix();
    CMatrix r(a);
    int n = a.RowCount() * a.ColCount();
    for (int i = 0; i < n; ++i) r.SetCell(i, a.GetCell(i) - b.GetCell(i));
    return r;
}

CMatrix operator*(CMatrix const& a, CMatrix const& b)
{
    if (a.ColCount() != b.RowCount()) return CMatrix();
    CMatrix r;
    r.SetSize(a.RowCount(), b.ColCount());
    // The bounds come from r, not from the operands: a 2000 x 1 by 1 x 2000 product would exceed
    // kMaxCells, r is then empty and the loops do nothing.
    for (int i = 0; i < r.RowCount(); ++i)
        for (int j = 0; j < r.ColCount(); ++j) {
            CComplex s;
            for (int k = 0; k < a.ColCount(); ++k) s += a.GetCell(i, k) * b.GetCell(k, j);
            r.SetCell(i, j, s);
        }
    return r;
}

CMatrix operator*(CMatrix const& a, CComplex const& c)
{
    return mapCells(a, [&c](CComplex x) { return x * c; });
}

CMatrix operator*(CComplex const& c, CMatrix const& a)
{
    return mapCells(a, [&c](CComplex x) { return x * c; });
}

CMatrix operator*(CMatrix const& a, CVector const& v)
{
    if (a.ColCount() != 1) return CMatrix();
    // Column times row: 3 x 1 by a vector of 4 gives a 3 x 4 matrix.
    return a * CMatrix(v);
}

CMatrix operator*(CVector const& v, CMatrix const& b)
{
    if (v.GetSize() != b.RowCount()) return CMatrix();
    return CMatrix(v) * b;
}

CMatrix operator/(CMatrix const& a, CComplex const& c)
{
    if (c.iszero()) return CMatrix();
    return mapCells(a, [&c](CComplex x) { return x / c; });
}

CMatrix SingleMatrix(CMatrix const& a)
{
    if (!isSquare(a)) return CMatrix();
    CMatrix r;
    r.SetSize(a.RowCount(), a.ColCount());
    // Only the diagonal is written; the other cells must already be zero from SetSize.
    for (int i = 0; i < r.RowCount(); ++i) r.SetCell(i, i, CComplex(1.0, 0.0));
    return r;
}

CMatrix operator^(CMatrix const& a, int const& n)
{
    if (!isSquare(a)) return CMatrix();
    if (n == 0) return SingleMatrix(a);
    CMatrix b = n < 0 ? Inverse(a) : a;
    // An inverse that could not be formed comes back empty and ends the power here.
    if (b.IsEmpty()) return b;
    // Widened before negating, because the negative of the smallest int does not fit in an int.
    long long k = n < 0 ? -static_cast<long long>(n) : n;
    if (k <= 64) {
        CMatrix r = b;
        for (long long i = 1; i < k; ++i) r = r * b;
        return r;
    }
    CMatrix r = SingleMatrix(b);  // large powers by repeated squaring
    while (k > 0) {
        // Each set bit of k multiplies in the current square. For k = 70 = 64 + 4 + 2, r collects
        // b^2, b^4 and b^64.
        if (k & 1) r = r * b;
        k >>= 1;
        // No squaring after the last bit, since its result would not be used.
        if (k > 0) b = b * b;
    }
    return r;
}

// Reduces a copy to upper triangular form and multiplies the diagonal. Each row swap flips the
// sign: [[0,2],[3,4]] swaps once, leaves 3 and 2 on the diagonal and gives -6. With no rows the
// result is 1.
CComplex CMatrix::Det() const
{
    if (!isSquare(*this)) return CComplex();
    CMatrix w(*this);
    int n = RowCount();
    double sign = 1.0;
    for (int k = 0; k + 1 < n; ++k) {
        int q = pivotRow(w, k, n);
        if (q != k) {
            swapRows(w, k, q);
            sign = -sign;
        }
        CComplex p = w.GetCell(k, k);
        if (p.iszero()) return CComplex();  // the whole column below is zero
        for (int r = k + 1; r < n; ++r) {
            // Copied first, because the inner loop overwrites this cell at l = k.
            CComplex f = w.GetCell(r, k);
            for (int l = k; l < n; ++l) w.SetCell(r, l, w.GetCell(r, l) - (w.GetCell(k, l) * f) / p);
        }
    }
    CComplex d(sign, 0.0);
    for (int k = 0; k < n; ++k) d = d * w.GetCell(k, k);
    return d;
}

CComplex CMatrix::Minor(int row, int col) const
{
    // Indexes must be tested here: a refused DeleteRow or DeleteCol changes nothing, and Det would
    // then run on the wrong matrix.
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount() || !isSquare(*this))
        return CComplex();
    CMatrix m(*this);
    m.DeleteRow(row);
    m.DeleteCol(col);
    return m.Det();
}

// Places the identity to the right of a, reduces the left half to a triangle with ones on its
// diagonal, then solves each right-hand column from the bottom row up.
CMatrix Inverse(CMatrix const& a)
{
    if (!isSquare(a)) return CMatrix();
    if (a.Det().iszero()) return CMatrix();
    int n = a.RowCount();
    CMatrix w;
    w.SetSize(n, 2 * n);
    // The work matrix has twice the cells of a, so kMaxCells limits n to 724 here; beyond that
    // SetSize leaves w empty.
    if (w.RowCount() != n) return CMatrix();
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) w.SetCell(r, c, a.GetCell(r, c));
        w.SetCell(r, n + r, CComplex(1.0, 0.0));
    }
    for (int k = 0; k < n; ++k) {
        swapRows(w, k, pivotRow(w, k, n));
        CComplex p = w.GetCell(k, k);
        if (p.iszero()) return CMatrix();  // singular after all
        for (int c = k; c < 2 * n; ++c) w.SetCell(k, c, w.GetCell(k, c) / p);
        for (int r = k + 1; r < n; ++r) {
            CComplex f = w.GetCell(r, k);
            for (int c = k; c < 2 * n; ++c)
                w.SetCell(r, c, ((-1.0) * w.GetCell(k, c)) * f + w.GetCell(r, c));
        }
    }
    // Rows below r already hold their solution in column j, and the unit diagonal makes a division
    // needless. For [[1,2],[0,1]] the last column starts as 0, 1 and the top cell becomes 0 - 2 x
    // 1 = -2.
    for (int j = n; j < 2 * n; ++j)
        for (int r = n - 1; r >= 0; --r) {
            CComplex s = w.GetCell(r, j);
            for (int i = r + 1; i < n; ++i) s = s - w.GetCell(r, i) * w.GetCell(i, j);
            w.SetCell(r, j, s);
        }
    // GetRange takes columns before rows, both ends included: this is the right half.
    return w.GetRange(n, 0, 2 * n - 1, n - 1);
}

CMatrix round(CMatrix const& a, int digits)
{
    if (a.IsEmpty()) return CMatrix();
    return mapCells(a, [digits](CComplex x) { return round(x, digits); });
}
