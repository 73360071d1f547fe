// CVector cells, arithmetic, length, rounding, text form and binary record.
#include "numeric/avector.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include "numeric/acomplex_exact.h"
#include "numeric/arecord.h"
#include "numeric/atomutil.h"

namespace {

// A short record of up to this many cells still gives all its cells.
int32_t const kShortPad = 4096;

// Replaces the cells by n copies of z, or by nothing when that fails.
bool resize(std::vector<CComplex>& cells, long long n)
{
    std::vector<CComplex>().swap(cells);
    if (n < 1 || n > CVector::kMaxSize) return false;
    try {
        cells.assign(static_cast<size_t>(n), CComplex());
    } catch (std::bad_alloc const&) {
        std::vector<CComplex>().swap(cells);
        return false;
    }
    return true;
}

bool copyCells(std::vector<CComplex>& cells, CComplex const* a, int n)
{
    if (!a || !resize(cells, n)) return false;
    for (int i = 0; i < n; ++i) cells[static_cast<size_t>(i)] = a[i];
    return true;
}

}  // namespace

CVector::CVector() {}

CVector::CVector(double const* a, int n)
{
    if (!a || !resize(cells_, n)) return;
    for (int i = 0; i < n; ++i)
        cells_[static_cast<size_t>(i)] = CComplex(a[i] == 0.0 ? 0.0 : a[i], 0.0);
}

CVector::CVector(CComplex const* a, int n) { copyCells(cells_, a, n); }

CVector::CVector(CVector const& v) { copyCells(cells_, v.cells_.data(), v.GetSize()); }

CVector::CVector(CVector const* v)
{
    if (v) copyCells(cells_, v->cells_.data(), v->GetSize());
}

CVector::~CVector() {}

int CVector::GetSize() const { return static_cast<int>(cells_.size()); }

int CVector::SetSize(int n) { return resize(cells_, n) ? n : 0; }

CComplex CVector::GetValue(int i) const
{
    if (i < 0 || i >= GetSize()) return CComplex();
    return cells_[static_cast<size_t>(i)];
}

void CVector::SetValue(int i, CComplex v)
{
    if (i >= 0 && i < GetSize()) cells_[static_cast<size_t>(i)] = v;
}

CComplex& CVector::operator[](int const& i)
{
    if (i < 0 || i >= GetSize()) {
        spare_ = CComplex();
        return spare_;
    }
    return cells_[static_cast<size_t>(i)];
}

CComplex const& CVector::operator[](int const& i) const
{
    if (i < 0 || i >= GetSize()) return kComplexZero;
    return cells_[static_cast<size_t>(i)];
}

double CVector::Length() const
{
    // The parts scaled by the power of two of the largest, so that no square
    // overflows or underflows; the squares and their sum in double-double,
    // the root rounded once.
    double m = 0.0;
    for (CComplex const& c : cells_) {
        double a = std::fabs(c.real()), b = std::fabs(c.imag());
        if (std::isnan(a) || std::isnan(b)) return NAN;
        if (a > m) m = a;
        if (b > m) m = b;
    }
    if (m == 0.0 || std::isinf(m)) return m;
    int e = 0;
    std::frexp(m, &e);
    acx::DD s{0.0, 0.0};
    for (CComplex const& c : cells_) {
        double const a = std::ldexp(c.real(), -e), b = std::ldexp(c.imag(), -e);
        s = acx::ddAdd(s, acx::ddAdd(acx::ddProduct(a, a), acx::ddProduct(b, b)));
    }
    return acx::scaleRounded(acx::ddSqrt(s), e);
}

XString CVector::ToString(int precision) const
{
    // Built in a std::string: appending to an XString copies the whole text.
    std::string s("[");
    for (size_t i = 0; i < cells_.size(); ++i) {
        if (i > 0) s += ' ';
        XString c = precision < 0 ? ComplexToStr(cells_[i]) : ComplexToStrF(cells_[i], precision);
        s += c.chars();
    }
    s += ']';
    return XString(s.c_str());
}

int CVector::Save(FILE* f) const
{
    if (!f) return 0;
    int n = arecord::writeInt32(f, GetSize());
    for (CComplex const& c : cells_) n += c.Save(f);
    return n;
}

int CVector::Load(FILE* f)
{
    if (!f) return 0;
    int32_t count = 0;
    int got = arecord::readInt32(f, &count);
    std::vector<CComplex>().swap(cells_);
    if (got < 4) return got;
    if (count < 0 || count > kMaxSize) return -1;
    // The cells are taken as they arrive, so that a damaged count costs no
    // more memory than the record really holds.
    std::vector<CComplex> cells;
    try {
        cells.reserve(static_cast<size_t>(std::min(count, kShortPad)));
        for (int32_t i = 0; i < count; ++i) {
            CComplex v;
            if (v.Load(f) != 16) break;
            cells.push_back(v);
            got += 16;
        }
        if (static_cast<int32_t>(cells.size()) < count)
            cells.resize(count <= kShortPad ? static_cast<size_t>(count) : 0);
    } catch (std::bad_alloc const&) {
        return -1;
    }
    cells_.swap(cells);
    return got;
}

CVector& CVector::operator=(CVector const& v)
{
    if (this != &v) copyCells(cells_, v.cells_.data(), v.GetSize());
    return *this;
}

CVector& CVector::operator+=(CVector const& v)
{
    if (GetSize() > 0 && v.GetSize() == GetSize())
        for (size_t i = 0; i < cells_.size(); ++i) cells_[i] += v.cells_[i];
    return *this;
}

CVector& CVector::operator-=(CVector const& v)
{
    if (GetSize() > 0 && v.GetSize() == GetSize())
        for (size_t i = 0; i < cells_.size(); ++i) cells_[i] -= v.cells_[i];
    return *this;
}

CVector& CVector::operator*=(CComplex const& c)
{
    for (CComplex& x : cells_) x *= c;
    return *this;
}

CVector operator+(CVector const& a, CVector const& b)
{
    if (a.GetSize() != b.GetSize()) return CVector();
    CVector r(a);
    return r += b;
}

CVector operator-(CVector const& a, CVector const& b)
{
    if (a.GetSize() != b.GetSize()) return CVector();
    CVector r(a);
    return r -= b;
}

CVector operator*(CVector const& v, CComplex const& c)
{
    CVector r(v);
    for (int i = 0; i < r.GetSize(); ++i) r[i] = v[i] * c;
    return r;
}

CVector operator*(CComplex const& c, CVector const& v)
{
    CVector r(v);
    for (int i = 0; i < r.GetSize(); ++i) r[i] = c * v[i];
    return r;
}

CVector operator/(CVector const& v, CComplex const& c)
{
    if (c.iszero()) return CVector();
    CVector r(v);
    for (int i = 0; i < r.GetSize(); ++i) r[i] = v[i] / c;
    return r;
}

bool operator==(CVector const& a, CVector const& b) { return a.Length() == b.Length(); }
bool operator!=(CVector const& a, CVector const& b) { return a.Length() != b.Length(); }
bool operator<(CVector const& a, CVector const& b) { return a.Length() < b.Length(); }
bool operator<=(CVector const& a, CVector const& b) { return a.Length() <= b.Length(); }
bool operator>(CVector const& a, CVector const& b) { return a.Length() > b.Length(); }
bool operator>=(CVector const& a, CVector const& b) { return a.Length() >= b.Length(); }

namespace {

bool finite(CComplex const& z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

CComplex scaled(CComplex const& z, int e) { return CComplex(acx::scale2(z.real(), e), acx::scale2(z.imag(), e)); }

// The powers of two (of frexp) of the largest and the smallest nonzero
// finite parts of the cells; false for none.
bool partPowers(CVector const& v, int& top, int& bottom)
{
    bool any = false;
    for (int i = 0; i < v.GetSize(); ++i)
        for (double x : {v[i].real(), v[i].imag()}) {
            if (x == 0 || !std::isfinite(x)) continue;
            int e;
            std::frexp(x, &e);
            top = any ? std::max(top, e) : e;
            bottom = any ? std::min(bottom, e) : e;
            any = true;
        }
    return any;
}

CVector scaledCells(CVector const& v, int e)
{
    CVector r(v);
    for (int i = 0; i < r.GetSize(); ++i) r[i] = scaled(v[i], e);
    return r;
}

// Products of the cells that overflow on the way to a finite result
// (1E300 * 1E10 - 1E300 * 1E10) are taken again on the cells by 2^-ka and
// 2^-kb, ka + kb = k just enough that no sum of two products per cell
// overflows, taken from the vector whose smallest parts stay normal so
// that the scaling is exact; the result is then taken by 2^k. Where parts
// of b become subnormal, what their products lose in the scaled sum is
// below lost 2^-1020 (lost is 0 otherwise). False when nothing is to be
// scaled.
bool scaledPair(CVector const& a, CVector const& b, CVector& sa, CVector& sb, int& k, double& lost)
{
    int ta = 0, ba = 0, tb = 0, bb = 0;
    if (!partPowers(a, ta, ba) || !partPowers(b, tb, bb)) return false;
    int n = 1;
    while ((1 << n) < 2 * a.GetSize()) ++n;
    k = ta + tb + n - 1023;
    if (k <= 0) return false;
    int const ka = std::min(k, std::max(ba + 1021, 0)), kb = k - ka;
    sa = scaledCells(a, -ka);
    sb = scaledCells(b, -kb);
    lost = 0.0;
    if (bb - kb < -1021)
        for (int i = 0; i < b.GetSize(); ++i) {
            bool const sub = (b[i].real() != 0 && std::fabs(sb[i].real()) < 0x1p-1022) ||
                             (b[i].imag() != 0 && std::fabs(sb[i].imag()) < 0x1p-1022);
            if (sub) lost += std::max(std::fabs(sa[i].real()), std::fabs(sa[i].imag()));
        }
    return true;
}

// The result of the scaled cells in place of an overflowed one, where what
// subnormal parts lost (below lost 2^-1020) is below 2^-60 of it.
CComplex rescaled(CComplex const& plain, CComplex const& s, int e, double lost)
{
    if (finite(plain)) return plain;
    if (acx::scale2(std::max(std::fabs(s.real()), std::fabs(s.imag())), 960) < lost) return plain;
    return scaled(s, e);
}

CVector plainCross(CVector const& a, CVector const& b)
{
    CVector r;
    r.SetSize(3);
    if (a.GetSize() == 3) {
        r[0] = a[1] * b[2] - a[2] * b[1];
        r[1] = a[2] * b[0] - a[0] * b[2];
    }
    r[2] = a[0] * b[1] - a[1] * b[0];
    return r;
}

CComplex plainDot(CVector const& a, CVector const& b)
{
    CComplex s;
    for (int i = 0; i < a.GetSize(); ++i) s += a[i] * b[i];
    return s;
}

}  // namespace

CVector cross(CVector const& a, CVector const& b)
{
    int n = a.GetSize();
    if (n != b.GetSize() || n < 2 || n > 3) return CVector();
    CVector r = plainCross(a, b);
    CVector sa, sb;
    int k = 0;
    double lost = 0;
    if ((!finite(r[0]) || !finite(r[1]) || !finite(r[2])) && scaledPair(a, b, sa, sb, k, lost)) {
        CVector const s = plainCross(sa, sb);
        for (int i = 0; i < 3; ++i) r[i] = rescaled(r[i], s[i], k, lost);
    }
    return r;
}

CComplex dot(CVector const& a, CVector const& b)
{
    if (a.GetSize() != b.GetSize() || a.GetSize() == 0) return CComplex();
    CComplex s = plainDot(a, b);
    CVector sa, sb;
    int k = 0;
    double lost = 0;
    if (!finite(s) && scaledPair(a, b, sa, sb, k, lost)) s = rescaled(s, plainDot(sa, sb), k, lost);
    return s;
}

CVector round(CVector const& v, int digits)
{
    CVector r(v);
    for (int i = 0; i < r.GetSize(); ++i) r[i] = round(v[i], digits);
    return r;
}

XString VectorToStr(CVector const& v) { return v.ToString(-1); }

XString VectorToStrF(CVector const& v, int precision) { return v.ToString(precision); }

CVector StrToVector(XString text)
{
    std::string s = text.chars();
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return CVector();
    size_t e = s.find_last_not_of(' ');
    if (s[b] != '[' || s[e] != ']' || e == b) return CVector();
    s = s.substr(b + 1, e - b - 1) + ",";
    // Each cell text runs from base to the next separator: the first blank,
    // else the first comma. A rejected candidate is extended to the next
    // separator. Only a complex literal holding a comma can pass after such an
    // extension, so the reading ends as soon as no extension can pass: the
    // candidate does not begin with "(", or holds a blank, a second "(" or a
    // ")" before its end. This keeps the reading linear in the text.
    std::vector<std::string> texts;
    size_t base = 0, pos = 0, blank = s.find(' ');
    size_t scanned = 0;  // characters of the current candidate already checked
    for (;;) {
        if (blank != std::string::npos && blank < pos) blank = s.find(' ', pos);
        size_t p = blank != std::string::npos ? blank : s.find(',', pos);
        if (p == std::string::npos) break;
        if (s[base] != '(') {
            std::string cand = s.substr(base, p - base);
            if (!isdoublestr(cand.c_str()) && !isexponentstr(cand.c_str())) break;
            texts.push_back(cand);
        } else {
            bool dead = false;
            for (size_t k = std::max(scanned, base + 1); k < p && !dead; ++k)
                dead = s[k] == ' ' || s[k] == '(' || (s[k] == ')' && k + 1 < p);
            scanned = p;
            if (dead) break;
            if (s[p - 1] != ')') {  // not yet a whole literal: extend
                pos = p + 1;
                continue;
            }
            std::string cand = s.substr(base, p - base);
            if (!iscomplexstr(cand.c_str())) break;
            texts.push_back(cand);
        }
        if (texts.size() > static_cast<size_t>(CVector::kMaxSize)) return CVector();
        base = p + 1;
        pos = base;
        scanned = base;
    }
    // A cell that does not read refuses the whole text: no vector of the
    // cells before it.
    if (base < s.size()) return CVector();
    CVector v;
    if (texts.empty() || v.SetSize(static_cast<int>(texts.size())) == 0) return CVector();
    for (size_t i = 0; i < texts.size(); ++i) {
        char const* t = texts[i].c_str();
        v[static_cast<int>(i)] = isexponentstr(t) ? CComplex(StrEToDouble(t), 0.0) : StrToComplex(t);
    }
    return v;
}
