// Text forms of calculator values.
#include <cstdio>
#include <string>

#include "engine/atom.h"
#include "numeric/atomutil.h"

// Builds the text of a calculator value by its kind and format byte, and names its kind. The text
// of a value lives in its strbuf_, which getstring and getnamed both refill, so a returned pointer
// holds only until the next text is made from the same value. getnamed runs getstring first and
// then replaces the buffer with the prefixed text. double2str stands apart and writes into a
// buffer of the caller.
char const* const __AtomTypes[35] = {
    "UNKNOWN", "INT", "BOOL", "DOUBLE", "EXPONENT", "MEASURE", "COMPLEX", "VECTOR", "MATRIX",
    "", "", "", "", "", "", "",                              // 9..15
    "STRING", "EXPRSS",                                      // 16, 17
    "", "", "", "", "", "", "", "", "", "", "", "", "", "",  // 18..31
    "SYMBOL", "", "?",                                       // 32..34
};

namespace {

std::string str(XString const& s) { return s.c_str() ? std::string(s.c_str()) : std::string(); }

std::string integerText(int n, unsigned char format)
{
    char buf[40];
    switch (format) {
    case aifHex:
        // The cast prints the 32-bit pattern, so -1 gives #hFFFFFFFF and no minus sign.
        std::snprintf(buf, sizeof buf, "#h%X", static_cast<unsigned>(n));
        return buf;
    case aifOct: return "#o" + str(oct2str(n));
    case aifBin: return "#b" + str(bin2str(n));
    default:
        std::snprintf(buf, sizeof buf, "%d", n);
        return buf;
    }
}

// Whether x written with p decimals reads back as a nonzero number; a complex
// value whose imaginary part would not is written in exponent form, so that
// its text reads back as a complex value.
bool showsNonZero(double x, int p) { return StrToDouble(DoubleToStr(x, p)) != 0; }

}  // namespace

char const* atom::getstring(int precision) const
{
    int const p = precision < 0 ? 6 : precision;
    XString t;
    switch (type_) {
    case aInteger: t = integerText(std::get<int>(v_), format_).c_str(); break;
    case aBoolean: t = std::get<unsigned char>(v_) ? "True" : "False"; break;
    case aDouble: {
        double const x = std::get<double>(v_);
        if (format_ == aifExp)
            t = DoubleToStrE(x, p);
        else if (format_ == aifFixed)
            t = DoubleToStrFixed(x, p);
        else
            t = DoubleToStr(x, p);
        break;
    }
    case aMeasure: {
        CMeasure const& m = std::get<CMeasure>(v_);
        t = format_ == aifExp ? MeasureToStrE(m, p) : MeasureToStrF(m, p);
        break;
    }
    case aComplex: {
        CComplex const& z = std::get<CComplex>(v_);
        if (z.imag() != 0)  // NaN too
            t = format_ == aifExp || !showsNonZero(z.imag(), p) ? ComplexToStrE(z, p) : ComplexToStrF(z, p);
        else
            t = format_ == aifExp ? DoubleToStrE(z.real(), p) : DoubleToStr(z.real(), p);
        break;
    }
    // Vectors and matrices take only the precision; format_ has no effect on them here.
    case aVector: t = VectorToStrF(std::get<CVector>(v_), p); break;
    case aMatrix: t = MatrixToStrF(std::get<CMatrix>(v_), p); break;
    case aString: t = ('"' + std::get<std::string>(v_) + '"').c_str(); break;
    case aExpression:
    case aSymbol: t = std::get<std::string>(v_).c_str(); break;
    // Kinds without a case, such as aUnknown, aExponent and aList, end here.
    default: t = "NULL"; break;
    }
    // The text moves into the buffer kept from the last one.
    if (!t.c_str())
        t = "";
    if (strbuf_)
        *strbuf_ = std::move(t);
    else
        strbuf_.reset(new XString(std::move(t)));
    return strbuf_->c_str();
}

char const* atom::getnamed(int precision) const
{
    std::string t;
    if (name())
        t = std::string(name()) + ": ";
    // The text is copied into t before makestrbuf replaces the buffer that getstring's pointer
    // refers to.
    t += getstring(precision);
    makestrbuf(t.c_str());
    return strbuf_->c_str();
}

char const* atom::typestr() const
{
    // The bounds match the 35 table entries; unused kinds between them give an empty string, not
    // "?".
    if (type_ < 0 || type_ > 34)
        return "?";
    return __AtomTypes[type_];
}

void atom::makestrbuf(char const* text) const
{
    // A fresh buffer, so the text may come from the old one.
    std::unique_ptr<XString> fresh(new XString(text ? text : ""));
    if (!fresh->c_str())
        *fresh = "";
    strbuf_ = std::move(fresh);
}

void double2str(double x, XString* buffer, int precision)
{
    if (!buffer)
        return;
    if (precision < 0)
        precision = 6;
    // The first call only measures: it returns the length without the NUL, at least 50 because of
    // the padded width.
    int const n = std::snprintf(nullptr, 0, "%50.*f", precision, x);
    if (n < 0) {
        *buffer = "";
        return;
    }
    // One extra place takes the NUL that snprintf writes; the resize below drops it again.
    std::string t(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(&t[0], t.size(), "%50.*f", precision, x);
    t.resize(static_cast<size_t>(n));
    // Without a point, zeros are part of the whole number: at precision 0, 100 must stay 100. At
    // precision 6, 2.500000 becomes 2.5 and 3.000000 becomes 3, while the leading spaces stay.
    if (t.find('.') != std::string::npos) {
        while (!t.empty() && t.back() == '0')
            t.pop_back();
        if (!t.empty() && t.back() == '.')
            t.pop_back();
    }
    *buffer = t.c_str();
}
