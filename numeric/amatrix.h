// CMatrix: a rectangular block of complex cells stored row by row, with cell
// access, row and column editing, sub-blocks, transposition, text form,
// binary record and the matrix arithmetic.
#pragma once

#include <cstddef>
#include <cstdio>
#include <vector>

#include "core/astring.h"
#include "numeric/acomplex.h"
#include "numeric/avector.h"

class CMatrix {
public:
    // Largest number of cells (rows x columns) a matrix takes; larger sizes
    // (and a record asking for more) give the empty matrix.
    static int const kMaxCells = 1 << 20;

    CMatrix();
    // Either count below 1: empty. Without an array all cells are (0, 0).
    CMatrix(int rows, int cols, long double const* a);
    CMatrix(int rows, int cols, CComplex const* a);
    CMatrix(int rows, int cols, std::nullptr_t);
    explicit CMatrix(CVector const& v);  // one row; the empty vector gives 1 x 0
    explicit CMatrix(CVector const* v);  // null: empty
    explicit CMatrix(CMatrix const* m);  // null: empty
    CMatrix(CMatrix const& m);
    ~CMatrix();

    int ColCount() const;
    int RowCount() const;
    bool IsEmpty() const;  // both counts 0
    void SetSize(int rows, int cols);
    CMatrix& operator=(CMatrix const& m);
    // Length in bytes of the record Save writes: 8 + 16 x rows x cols. Not called by the program.
    int GetSize() const;

    CComplex GetCell(int row, int col) const;  // (0, 0) outside
    CComplex GetCell(int index) const;         // row-major index
    bool SetCell(int row, int col, CComplex v);
    bool SetCell(int index, CComplex v);
    CMatrix GetRange(int firstCol, int firstRow, int lastCol, int lastRow) const;

    // Editing in place; each returns false and changes nothing when refused.
    bool AddRow();
    bool InsertRow(int r);
    bool DeleteRow(int r);
    bool AddCol();
    bool InsertCol(int c);
    bool DeleteCol(int c);
    void Transpose();

    // Determinant by elimination with partial pivoting; (0, 0) when not square.
    CComplex Det() const;
    // Determinant without the given row and column (no cofactor sign).
    CComplex Minor(int row, int col) const;

    XString ToString() const;  // "[[c,c],[c,c]]" with ComplexToStr cells

    // Record: int32 rows, int32 columns, the cells row by row (16 bytes
    // each), little-endian. Save returns the bytes written (0 without stream).
    // Load returns the bytes read (8 + 16 x rows x cols when whole, less
    // after a short read, which leaves the matrix empty) and -1 for damaged
    // counts (negative, or more cells than kMaxCells), which leave it empty.
    int Save(FILE* f) const;
    int Load(FILE* f);

private:
    bool resize(long long rows, long long cols);

    std::vector<CComplex> cells_;
    int cols_;
    int rows_;
};

CMatrix Transpose(CMatrix const& m);
bool operator==(CMatrix const& a, CMatrix const& b);
bool operator!=(CMatrix const& a, CMatrix const& b);

XString MatrixToStr(CMatrix m);
XString MatrixToStrF(CMatrix m, int precision);  // precision < 0 means 6
// Reads the text form back ("[[1,(0.,2i)],[3,4]]"); the empty matrix for any
// other text. Not called by the program.
CMatrix StrToMatrix(XString text);

CMatrix operator+(CMatrix const& a, CMatrix const& b);
CMatrix operator-(CMatrix const& a, CMatrix const& b);
CMatrix operator*(CMatrix const& a, CMatrix const& b);
CMatrix operator*(CMatrix const& a, CComplex const& c);
CMatrix operator*(CComplex const& c, CMatrix const& a);
CMatrix operator*(CMatrix const& a, CVector const& v);   // a must have one column
CMatrix operator*(CVector const& v, CMatrix const& b);   // v as a one-row matrix
CMatrix operator/(CMatrix const& a, CComplex const& c);  // divisor (0, 0): empty
// Integer power of a square matrix: n = 0 the identity, n = -1 the inverse,
// n < -1 the inverse to the power -n.
CMatrix operator^(CMatrix const& a, int const& n);
CMatrix SingleMatrix(CMatrix const& a);  // identity of a square matrix's size
// Gauss-Jordan with partial pivoting; the empty matrix for a singular or
// non-square matrix.
CMatrix Inverse(CMatrix const& a);
CMatrix round(CMatrix const& a, int digits);
