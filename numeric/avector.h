// CVector: an ordered list of complex cells with vector arithmetic, a length,
// an ordering by length, rounding, a text form and a binary record.
#pragma once

#include <cstdio>
#include <vector>

#include "core/astring.h"
#include "numeric/acomplex.h"

class CVector {
public:
    // Largest number of cells a vector takes; larger sizes (and a record or
    // text asking for more) give the empty vector.
    static int const kMaxSize = 1 << 20;

    CVector();
    CVector(double const* a, int n);  // cells (a[i], 0); -0 gives +0
    CVector(CComplex const* a, int n);
    CVector(CVector const& v);
    explicit CVector(CVector const* v);  // null: empty
    ~CVector();

    int GetSize() const;
    // n < 1 (or above kMaxSize, or no memory): empty, result 0. Otherwise n
    // cells of (0, 0), result n.
    int SetSize(int n);
    CComplex GetValue(int i) const;    // (0, 0) outside the cells
    void SetValue(int i, CComplex v);  // nothing outside the cells
    // The cell itself. Outside the cells: a zero that only this vector holds
    // and that is cleared on every such access, never the shared kComplexZero.
    CComplex& operator[](int const& i);
    CComplex const& operator[](int const& i) const;  // kComplexZero outside

    // Euclidean length: square root of the sum of the squared moduli.
    double Length() const;
    XString ToString(int precision) const;  // "[c c ...]"; precision < 0: ComplexToStr

    // Record: int32 count, then the cells (16 bytes each), little-endian.
    // Save returns the bytes written (0 without stream). Load returns the
    // bytes read and counted: 4 + 16 n for a whole record, less after a short
    // read, and -1 for a damaged count (negative or above kMaxSize), which
    // leaves the vector empty. After a short read of a count up to 4096 the
    // missing cells are (0, 0); a larger short record leaves it empty.
    int Save(FILE* f) const;
    int Load(FILE* f);

    CVector& operator=(CVector const& v);
    CVector& operator+=(CVector const& v);  // unchanged when the sizes differ
    CVector& operator-=(CVector const& v);
    CVector& operator*=(CComplex const& c);

private:
    std::vector<CComplex> cells_;
    CComplex spare_;  // handed out by operator[] outside the cells
};

CVector operator+(CVector const& a, CVector const& b);  // sizes differ: empty
CVector operator-(CVector const& a, CVector const& b);
CVector operator*(CVector const& v, CComplex const& c);
CVector operator*(CComplex const& c, CVector const& v);
CVector operator/(CVector const& v, CComplex const& c);  // divisor (0, 0): empty

// Vectors are ordered by their lengths.
bool operator==(CVector const& a, CVector const& b);
bool operator!=(CVector const& a, CVector const& b);
bool operator<(CVector const& a, CVector const& b);
bool operator<=(CVector const& a, CVector const& b);
bool operator>(CVector const& a, CVector const& b);
bool operator>=(CVector const& a, CVector const& b);

CVector cross(CVector const& a, CVector const& b);  // 2 or 3 cells each; 3 cells
CComplex dot(CVector const& a, CVector const& b);   // no conjugation
CVector round(CVector const& v, int digits);

XString VectorToStr(CVector const& v);
XString VectorToStrF(CVector const& v, int precision);
// Cells between brackets separated by blanks (or else commas), each a plain
// decimal or a complex literal; the empty vector for any other text.
CVector StrToVector(XString text);
