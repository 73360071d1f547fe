// CMatrix cells, rows and columns, sub-blocks, transposition, text form and
// binary record.
#include "numeric/amatrix.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>

#include "numeric/arecord.h"
#include "numeric/atomutil.h"

// Keeps a matrix of complex numbers in one array, row after row, with the operations that reshape
// it, turn it into text and back, and store it in a file. Sized construction and range copies get
// their storage from resize, row and column edits go through rebuild, and parsing and loading
// gather cells in a local vector first. The array length has to equal rows_ * cols_, because some
// bounds checks use the counts and others the array size. A failed resize leaves the matrix empty,
// while a refused row or column edit leaves it unchanged.
CMatrix::CMatrix() : cols_(0), rows_(0) {}

// The array must hold rows * cols values in row order, since its length cannot be checked here. A
// null pointer leaves the cells zero.
CMatrix::CMatrix(int rows, int cols, long double const* a) : cols_(0), rows_(0)
{
    if (!resize(rows, cols) || !a) return;
    for (size_t i = 0; i < cells_.size(); ++i) cells_[i] = CComplex(static_cast<double>(a[i]), 0.0);
}

CMatrix::CMatrix(int rows, int cols, CComplex const* a) : cols_(0), rows_(0)
{
    if (!resize(rows, cols) || !a) return;
    for (size_t i = 0; i < cells_.size(); ++i) cells_[i] = a[i];
}

// A literal nullptr would fit both pointer constructors equally well and not compile, so it has
// its own overload.
CMatrix::CMatrix(int rows, int cols, std::nullptr_t) : cols_(0), rows_(0) { resize(rows, cols); }

CMatrix::CMatrix(CVector const& v) : cols_(0), rows_(0)
{
    int n = v.GetSize();
    if (n == 0) {  // one row without columns
        rows_ = 1;
        return;
    }
    if (!resize(1, n)) return;
    for (int j = 0; j < n; ++j) cells_[static_cast<size_t>(j)] = v.GetValue(j);
}

CMatrix::CMatrix(CVector const* v) : cols_(0), rows_(0)
{
    if (v) *this = CMatrix(*v);
}

CMatrix::CMatrix(CMatrix const* m) : cols_(0), rows_(0)
{
    if (m) *this = *m;
}

// Going through the assignment means that a copy that runs out of memory comes out empty instead
// of throwing.
CMatrix::CMatrix(CMatrix const& m) : cols_(0), rows_(0) { *this = m; }

CMatrix::~CMatrix() {}

bool CMatrix::resize(long long rows, long long cols)
{
    // Swapping with a temporary gives the old storage back before the new is requested, which
    // clear() would not do. Nothing of the old content survives a resize, even to the same size.
    std::vector<CComplex>().swap(cells_);
    rows_ = cols_ = 0;
    // Each side is bounded before the two are multiplied, so the product is formed only from
    // values up to kMaxCells.
    if (rows < 1 || cols < 1 || rows > kMaxCells || cols > kMaxCells || rows * cols > kMaxCells)
        return false;
    try {
        cells_.assign(static_cast<size_t>(rows * cols), CComplex());
    } catch (std::bad_alloc const&) {
        std::vector<CComplex>().swap(cells_);
        return false;
    }
    rows_ = static_cast<int>(rows);
    cols_ = static_cast<int>(cols);
    return true;
}

int CMatrix::ColCount() const { return cols_; }
int CMatrix::RowCount() const { return rows_; }
// A matrix built from an empty vector has one row and no columns, so it is not empty by this test
// although it holds no cells.
bool CMatrix::IsEmpty() const { return rows_ == 0 && cols_ == 0; }
void CMatrix::SetSize(int rows, int cols) { resize(rows, cols); }

CMatrix& CMatrix::operator=(CMatrix const& m)
{
    if (this == &m) return *this;
    try {
        // The cells are copied before the counts, so the counts change only once the array matches
        // them.
        cells_ = m.cells_;
        rows_ = m.rows_;
        cols_ = m.cols_;
    } catch (std::bad_alloc const&) {
        resize(0, 0);
    }
    return *this;
}

// The length in bytes of the record that Save writes: two four-byte counts and 16 bytes a cell, so
// 104 for a 2 by 3 matrix.
int CMatrix::GetSize() const { return 8 + 16 * static_cast<int>(cells_.size()); }

CComplex CMatrix::GetCell(int row, int col) const
{
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return CComplex();
    return cells_[static_cast<size_t>(row) * cols_ + col];
}

// The index runs along the rows: in a 2 by 3 matrix, index 4 is row 1, column 1. Outside the array
// the result is zero, as with the other overload.
CComplex CMatrix::GetCell(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= cells_.size()) return CComplex();
    return cells_[static_cast<size_t>(index)];
}

bool CMatrix::SetCell(int row, int col, CComplex v)
{
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return false;
    cells_[static_cast<size_t>(row) * cols_ + col] = v;
    return true;
}

bool CMatrix::SetCell(int index, CComplex v)
{
    if (index < 0 || static_cast<size_t>(index) >= cells_.size()) return false;
    cells_[static_cast<size_t>(index)] = v;
    return true;
}

// Columns come before rows here, unlike in GetCell, and both ends are included: GetRange(1, 0, 2,
// 1) takes columns 1 and 2 of rows 0 and 1. A range that reaches outside gives an empty matrix and
// is not clipped.
CMatrix CMatrix::GetRange(int firstCol, int firstRow, int lastCol, int lastRow) const
{
    CMatrix r;
    if (firstCol < 0 || firstRow < 0 || lastCol < firstCol || lastRow < firstRow ||
        lastCol >= cols_ || lastRow >= rows_)
        return r;
    if (!r.resize(lastRow - firstRow + 1, lastCol - firstCol + 1)) return r;
    for (int i = 0; i < r.rows_; ++i)
        for (int j = 0; j < r.cols_; ++j) r.SetCell(i, j, GetCell(firstRow + i, firstCol + j));
    return r;
}

namespace {

// The matrix with a zero row or column inserted before position at (or the
// row or column at removed), built in a new array; false when it cannot be.
bool rebuild(std::vector<CComplex>& cells, int& rows, int& cols, bool isRow, int at, bool insert)
{
    int nr = rows + (isRow ? (insert ? 1 : -1) : 0);
    int nc = cols + (isRow ? 0 : (insert ? 1 : -1));
    if (static_cast<long long>(nr) * nc > CMatrix::kMaxCells) return false;
    std::vector<CComplex> n;
    try {
        n.assign(static_cast<size_t>(nr) * nc, CComplex());
    } catch (std::bad_alloc const&) {
        return false;
    }
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            int ni = i, nj = j;
            if (isRow) {
                if (!insert && i == at) continue;
                // Inserting at 1 sends rows 0, 1, 2 to 0, 2, 3 and leaves the new row 1 zero;
                // removing row 1 sends row 2 to 1.
                if (i >= at) ni = insert ? i + 1 : i - 1;
            } else {
                if (!insert && j == at) continue;
                if (j >= at) nj = insert ? j + 1 : j - 1;
            }
            n[static_cast<size_t>(ni) * nc + nj] = cells[static_cast<size_t>(i) * cols + j];
        }
    }
    cells.swap(n);
    rows = nr;
    cols = nc;
    return true;
}

}  // namespace

bool CMatrix::AddRow()
{
    if (rows_ == 0 || cols_ == 0) return false;
    // Position rows_ lies past the last row, so no row moves and the zero row ends up last.
    return rebuild(cells_, rows_, cols_, true, rows_, true);
}

bool CMatrix::InsertRow(int r)
{
    if (rows_ == 0 || cols_ == 0 || r < 0 || r >= rows_) return false;
    return rebuild(cells_, rows_, cols_, true, r, true);
}

bool CMatrix::DeleteRow(int r)
{
    // The only row cannot be deleted, so an edit never leaves columns without rows.
    if (rows_ <= 1 || cols_ == 0 || r < 0 || r >= rows_) return false;
    return rebuild(cells_, rows_, cols_, true, r, false);
}

bool CMatrix::AddCol()
{
    if (rows_ == 0 || cols_ == 0) return false;
    return rebuild(cells_, rows_, cols_, false, cols_, true);
}

bool CMatrix::InsertCol(int c)
{
    if (rows_ == 0 || cols_ == 0 || c < 0 || c >= cols_) return false;
    return rebuild(cells_, rows_, cols_, false, c, true);
}

bool CMatrix::DeleteCol(int c)
{
    if (rows_ == 0 || cols_ <= 1 || c < 0 || c >= cols_) return false;
    return rebuild(cells_, rows_, cols_, false, c, false);
}

void CMatrix::Transpose()
{
    if (rows_ == 0 || cols_ == 0) return;
    std::vector<CComplex> t(cells_.size());
    for (int i = 0; i < rows_; ++i)
        for (int j = 0; j < cols_; ++j)
            t[static_cast<size_t>(j) * rows_ + i] = cells_[static_cast<size_t>(i) * cols_ + j];
    cells_.swap(t);
    std::swap(rows_, cols_);
}

CMatrix Transpose(CMatrix const& m)
{
    // A matrix of one row without columns comes back with no rows either, whereas the member
    // function leaves its counts alone.
    if (m.RowCount() == 0 || m.ColCount() == 0) return CMatrix();
    CMatrix t(m);
    t.Transpose();
    return t;
}

bool operator==(CMatrix const& a, CMatrix const& b)
{
    if (a.ColCount() != b.ColCount() || a.RowCount() != b.RowCount()) return false;
    int n = a.RowCount() * a.ColCount();
    for (int i = 0; i < n; ++i)
        if (a.GetCell(i) != b.GetCell(i)) return false;
    return true;
}

bool operator!=(CMatrix const& a, CMatrix const& b) { return !(a == b); }

namespace {

XString matrixText(CMatrix const& m, int precision)
{
    // Built in a std::string: appending to an XString copies the whole text.
    std::string s("[");
    for (int i = 0; i < m.RowCount(); ++i) {
        if (i > 0) s += ',';
        s += '[';
        for (int j = 0; j < m.ColCount(); ++j) {
            if (j > 0) s += ',';
            CComplex c = m.GetCell(i, j);
            // The value -2 selects the default number form. MatrixToStrF turns negative precisions
            // into 6, so it cannot reach this case by accident.
            XString t = precision == -2 ? ComplexToStr(c) : ComplexToStrF(c, precision);
            s += t.chars();
        }
        s += ']';
    }
    s += ']';
    return XString(s.c_str());
}

bool readCell(std::string const& t, CComplex& c)
{
    if (isdoublestr(t.c_str())) {
        c = CComplex(StrToDouble(t.c_str()), 0.0);
        return true;
    }
    if (isexponentstr(t.c_str())) {
        c = CComplex(StrEToDouble(t.c_str()), 0.0);
        return true;
    }
    // StrToComplex gives zero for bad text, so the form is tested first to let the caller reject
    // the cell.
    if (iscomplexstr(t.c_str())) {
        c = StrToComplex(t.c_str());
        return true;
    }
    return false;
}

}  // namespace

XString CMatrix::ToString() const { return matrixText(*this, -2); }
XString MatrixToStr(CMatrix m) { return matrixText(m, -2); }
XString MatrixToStrF(CMatrix m, int precision) { return matrixText(m, precision < 0 ? 6 : precision); }

CMatrix StrToMatrix(XString text)
{
    std::string s = text.chars();
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return CMatrix();
    size_t e = s.find_last_not_of(' ');
    s = s.substr(b, e - b + 1);
    // This is the text of one row without columns. It is handled apart because the loop below
    // would try to read an empty cell from it.
    if (s == "[[]]") return CMatrix(CVector());
    if (s.size() < 4 || s[0] != '[' || s[1] != '[' || s[s.size() - 2] != ']' || s.back() != ']')
        return CMatrix();
    // Rows "[...]" joined by ","; cells joined by "," outside parentheses.
    std::vector<CComplex> cells;
    int cols = -1, rows = 0;
    size_t i = 1;
    for (;;) {
        // Another row must follow each comma, so a comma before the outer closing bracket is
        // refused.
        if (i >= s.size() - 1 || s[i] != '[') return CMatrix();
        size_t close = s.find(']', i);
        if (close == std::string::npos || close >= s.size() - 1) return CMatrix();
        std::string row = s.substr(i + 1, close - i - 1);
        int n = 0, depth = 0;
        size_t start = 0;
        for (size_t k = 0; k <= row.size(); ++k) {
            // A comma is supplied past the end so that the last cell is closed like the others.
            // The row 1,(2,3i) gives the cells 1 and (2,3i), as the inner comma is met at depth 1.
            char ch = k < row.size() ? row[k] : ',';
            if (ch == '(') ++depth;
            else if (ch == ')') --depth;
            else if (ch == ',' && depth == 0) {
                CComplex c;
                if (!readCell(row.substr(start, k - start), c)) return CMatrix();
                if (cells.size() >= static_cast<size_t>(CMatrix::kMaxCells)) return CMatrix();
                cells.push_back(c);
                ++n;
                start = k + 1;
            }
        }
        if (cols >= 0 && n != cols) return CMatrix();
        cols = n;
        ++rows;
        i = close + 1;
        if (i == s.size() - 1) break;
        if (s[i] != ',') return CMatrix();
        ++i;
    }
    return CMatrix(rows, cols, cells.data());
}

int CMatrix::Save(FILE* f) const
{
    if (!f) return 0;
    int n = arecord::writeInt32(f, rows_) + arecord::writeInt32(f, cols_);
    for (CComplex const& c : cells_) n += c.Save(f);
    return n;
}

// Returns the bytes read, or -1 for counts out of range or lack of memory. Without a file the
// matrix is kept; otherwise its old content is dropped whatever the outcome.
int CMatrix::Load(FILE* f)
{
    if (!f) return 0;
    int32_t rows = 0, cols = 0;
    int got = arecord::readInt32(f, &rows);
    if (got == 4) got += arecord::readInt32(f, &cols);
    resize(0, 0);
    if (got < 8) return got;
    if (rows < 0 || cols < 0) return -1;
    if (rows == 0 || cols == 0) return got;
    long long total = static_cast<long long>(rows) * cols;
    if (total > kMaxCells) return -1;
    // Cells are taken as they arrive; a short record leaves the matrix empty.
    std::vector<CComplex> cells;
    try {
        // The counts may promise more cells than the file holds, so at most 4096 are reserved up
        // front and the vector grows as cells arrive.
        cells.reserve(static_cast<size_t>(std::min(total, 4096LL)));
        for (long long i = 0; i < total; ++i) {
            CComplex v;
            int n = v.Load(f);
            got += n;
            if (n != 16) return got;
            cells.push_back(v);
        }
    } catch (std::bad_alloc const&) {
        return -1;
    }
    cells_.swap(cells);
    rows_ = rows;
    cols_ = cols;
    return got;
}
