// Covers: engine/razazi.cpp engine/atom_text.cpp
// Value text reader: any text gives a value; the value's text form read again
// gives an equal value for the kinds whose text is exact (based integers,
// strings, symbols, expressions), and one equal to the written precision for
// the numbers.
#include <cmath>
#include <string>

#include "engine/atom.h"
#include "engine/razazi.h"
#include "fuzz/fuzz_support.h"
#include "numeric/atomutil.h"

namespace {

int const kDigits = 12;

// Infinities and NaN have no text that reads back as a number.
bool finite(CComplex const& z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

// Whether the text form of a value reads back as the same kind: not for an
// expression (written bare, so read as whatever its text is), a measured value
// without unit ("1_" is no measured value text), nor numbers that are not
// finite ("inf" reads as a symbol).
bool keepsKind(atom const& v)
{
    if (v.type() == aExpression) return false;
    if (CMeasure const* m = v.asmeasure())
        return m->Unit().ToString().Length() > 0 && std::isfinite(m->GetValue());
    if (CVector const* w = v.asvector()) {
        for (int i = 0; i < w->GetSize(); ++i)
            if (!finite(w->GetValue(i))) return false;
        return true;
    }
    return !v.isnumeric() || finite(CComplex(v));
}

bool close(double a, double b) { return std::fabs(a - b) <= 1e-11 * std::fmax(1.0, std::fabs(a)); }

bool close(CComplex const& a, CComplex const& b) { return close(a.real(), b.real()) && close(a.imag(), b.imag()); }

void check(atom const& a, atom const& b)
{
    switch (a.type()) {
    case aInteger:
        if (a.format() == aifHex || a.format() == aifOct || a.format() == aifBin) {
            if (b.type() != aInteger || b.format() != a.format() || int(b) != int(a))
                fuzz::fail("based integer reads back differently");
        }
        break;
    case aString:
    case aSymbol:
        if (b.type() != a.type() || std::string(b.text()) != a.text()) fuzz::fail("text value reads back differently");
        break;
    case aExpression:
        // Written bare: read back as what the bare text denotes (a text in
        // apostrophes itself loses them once more).
        if (b.type() == aExpression && !isexprstr(a.text()) && std::string(b.text()) != a.text())
            fuzz::fail("expression reads back with another text");
        break;
    case aDouble:
        if (std::isfinite(double(a)) && (b.type() != aDouble || !close(double(a), double(b))))
            fuzz::fail("real reads back differently");
        break;
    case aComplex:
        if (finite(CComplex(a)) && (!b.isnumeric() || !close(CComplex(a), CComplex(b))))
            fuzz::fail("complex value reads back differently");
        break;
    case aVector: {
        CVector const* v = a.asvector();
        CVector const* w = b.asvector();
        for (int i = 0; i < v->GetSize(); ++i)
            if (!finite(v->GetValue(i))) return;
        if (!w || w->GetSize() != v->GetSize()) fuzz::fail("vector reads back with another size");
        for (int i = 0; i < v->GetSize(); ++i)
            if (!close(v->GetValue(i), w->GetValue(i))) fuzz::fail("vector cell reads back differently");
        break;
    }
    case aMeasure: {
        CMeasure const* m = a.asmeasure();
        CMeasure const* n = b.asmeasure();
        // Without a unit the text ends in "_", which is no measured value text.
        if (m->Unit().ToString().Length() == 0 || !std::isfinite(m->GetValue())) break;
        if (!n) fuzz::fail("measured value reads back as another kind");
        if (n && (!close(m->GetValue(), n->GetValue()) || !CompareKind(m->Unit(), n->Unit())))
            fuzz::fail("measured value reads back differently");
        break;
    }
    default:
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    std::string t = fuzz::text(data, size);
    atom a = str2atom(t.c_str());
    std::string written = a.getstring(kDigits);
    atom b = str2atom(written.c_str());
    check(a, b);
    // The rest once more for short texts only: long ones would spend the
    // time limit on repeating the same conversions.
    if (t.size() > 4096) return 0;
    (void)a.getnamed(-1);
    // A value is read again from its own text the same way every time.
    atom c = str2atom(b.getstring(kDigits));
    if (b.type() != c.type() && keepsKind(b)) fuzz::fail("second reading gives another kind");
    (void)atom(t.c_str());
    return 0;
}
