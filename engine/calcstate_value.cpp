// Value texts of the state file that read back to the same value and kind,
// and the reading rule by type and format code.
#include "engine/calcstate.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <climits>
#include <string>

#include "core/digits.h"
#include "engine/razazi.h"
#include "numeric/atomutil.h"

namespace {

// Decimals of the usual text form in the file.
constexpr int stateDecimals = 12;
// From here on the fixed form shows digits a double does not hold.
constexpr double fixedLimit = 1e15;

std::string str(XString const& s) { return s.chars(); }

// The texts a non-finite value is written as.
bool isNonFinite(std::string const& t) { return t == "inf" || t == "-inf" || t == "nan" || t == "-nan"; }

bool isRealText(std::string const& t) { return isdoublestr(t.c_str()) || isexponentstr(t.c_str()); }

// A real of plain or exponent form read to the nearest double, or one of the
// texts a non-finite value is written as.
bool readReal(std::string const& t, double& x)
{
    if (isNonFinite(t)) {
        x = t.back() == 'f' ? (t[0] == '-' ? -HUGE_VAL : HUGE_VAL) : std::nan("");
        return true;
    }
    if (!isRealText(t))
        return false;
    x = static_cast<double>(str2atom(t.c_str()));
    // A number beyond the doubles is no text the writer makes (x is then the
    // infinity, its nearest double).
    return std::isfinite(x);
}

// The same number, the sign of a zero too.
bool same(double a, double b)
{
    return (a == b && std::signbit(a) == std::signbit(b)) || (std::isnan(a) && std::isnan(b));
}

// Whether a text the writer made reads back to x (it is plain or exponent form).
bool readsBack(std::string const& t, double x)
{
    double y = 0;
    return readReal(t, y) && same(x, y);
}

// The shortest exponent form that reads back: "E", a "-" only, no leading zeros.
std::string exponentText(double x) { return shortestExponentText(x); }

// The exponent form files have always held: the mantissa scaled by ten step
// by step in doubles, then written with the decimals (1E-12 as "10E-13").
// Kept so that a value saves to the same bytes as before; it is used only
// where it reads back.
std::string savedExponentText(double x)
{
    if (!std::isfinite(x))
        return str(DoubleToStr(x, stateDecimals));
    double const sign = x < 0 ? -1.0 : 1.0;
    double v = std::fabs(x);
    int e = 0;
    if (v >= 10) {
        for (; v >= 10; ++e)
            v = v / 10;
    } else if (v > 0 && v < 1) {
        for (; v < 1; --e)
            v = v * 10;
    }
    std::string const mantissa = str(DoubleToStr(sign * v, stateDecimals));
    return v >= 1 && v < 10 ? mantissa + "E" + std::to_string(e) : mantissa;
}

// The usual form (fixed, or exponent for aifExp) when it reads back, else
// the shortest exponent form.
std::string realText(double x, bool exponentForm)
{
    std::string const t = exponentForm ? savedExponentText(x) : str(DoubleToStr(x, stateDecimals));
    bool const usual = exponentForm || std::fabs(x) < fixedLimit;
    if (!std::isfinite(x) || (usual && readsBack(t, x)))
        return t;
    return exponentText(x);
}

// The usual fixed form when it reads back and shows no digit a double does
// not hold, else the shortest fixed form that reads back (with zeros after
// the digits of a large value, before those of a small one).
std::string fixedText(double x)
{
    std::string const t = str(DoubleToStr(x, stateDecimals));
    if (!std::isfinite(x) || (std::fabs(x) < fixedLimit && readsBack(t, x)))
        return t;
    return shortestPlainText(x);
}

std::string complexText(CComplex const& z, bool exponentForm)
{
    return "(" + realText(z.real(), exponentForm) + "," + realText(z.imag(), exponentForm) + ")";
}

// "(re,im)" or a plain real, each part read to the nearest double.
bool readComplex(std::string t, CComplex& z)
{
    double re, im = 0;
    if (readReal(t, re)) {
        z = CComplex(re, 0);
        return true;
    }
    if (t.size() < 5 || t.front() != '(' || t.back() != ')')
        return false;
    t = t.substr(1, t.size() - 2);
    if (!t.empty() && t.back() == 'i')
        t.pop_back();
    std::size_t comma = t.find(',');
    if (comma == std::string::npos)
        comma = t.find(';');
    if (comma == std::string::npos || !readReal(t.substr(0, comma), re) || !readReal(t.substr(comma + 1), im))
        return false;
    z = CComplex(re, im);
    return true;
}

std::string vectorText(CVector const& v)
{
    std::string t = "[";
    for (int i = 0; i < v.GetSize(); ++i) {
        CComplex const z = v.GetValue(i);
        if (i)
            t += ' ';
        // A real cell as a real (older files hold "(1E20,0)", read too).
        t += z.imag() == 0 ? realText(z.real(), false) : complexText(z, false);
    }
    return t + "]";
}

// The cells of a text as written above (blank-separated, each to the nearest
// double, infinities and NaN as the reals write them); false for any other
// text, which the general reader then takes.
bool readCells(std::string const& t, CVector& v)
{
    if (t.size() < 3 || t.front() != '[' || t.back() != ']')
        return false;
    std::string const inner = t.substr(1, t.size() - 2);
    std::vector<CComplex> cells;
    std::size_t pos = 0;
    while (pos <= inner.size()) {
        std::size_t end = inner.find(' ', pos);
        if (end == std::string::npos)
            end = inner.size();
        CComplex z;
        if (!readComplex(inner.substr(pos, end - pos), z) || cells.size() >= static_cast<std::size_t>(CVector::kMaxSize))
            return false;
        cells.push_back(z);
        pos = end + 1;
    }
    v = CVector(cells.data(), static_cast<int>(cells.size()));
    return v.GetSize() == static_cast<int>(cells.size());
}

// The number in the form the measure shows it, exponent or fixed (an
// infinity or NaN has only its own text).
std::string measureText(CMeasure const& m)
{
    double const x = m.GetValue();
    std::string number = m.ExponentForm() ? realText(x, true) : fixedText(x);
    if (m.ExponentForm() && std::isfinite(x) && !isexponentstr(number.c_str()))
        number = exponentText(x);  // 0 is written "0."
    return number + "_" + str(m.Unit().ToString());
}

// The form comes from the text (an exponent number shows in exponent form),
// the format code is kept as for reals.
bool readMeasure(std::string const& t, unsigned char format, atom& result)
{
    CMeasure m;
    bool ok = StrToMeasure(XString(t.c_str()), m);
    std::size_t const bar = t.find('_');
    std::string const number = bar == std::string::npos ? t : t.substr(0, bar);
    double x;
    bool const numberReads = !number.empty() && readReal(number, x);
    if (numberReads) {
        m.SetValue(x);
        // The general reader takes no infinity: the unit alone decides then.
        CMeasure unit;
        if (!ok && isNonFinite(number) && bar != std::string::npos)
            ok = StrToMeasure(XString(("1" + t.substr(bar)).c_str()), unit);
    }
    result = atom(m, format);
    return ok && numberReads;
}

// Whether the digits of a based text (after its two-character prefix) make
// a number of at most 32 bits, as the writer's do.
bool fitsWord(std::string const& t, unsigned base)
{
    unsigned long long v = 0;
    for (std::size_t i = 2; i < t.size(); ++i) {
        char const c = static_cast<char>(std::tolower(static_cast<unsigned char>(t[i])));
        v = v * base + static_cast<unsigned>(c <= '9' ? c - '0' : c - 'a' + 10);
        if (v > 0xFFFFFFFFull)
            return false;
    }
    return true;
}

bool readInteger(std::string const& t, int format, atom& result)
{
    typedef int (*basedReader)(XString);
    typedef bool (*basedTest)(char const*);
    struct based { int format; basedReader read; basedTest test; unsigned base; };
    static based const bases[] = {
        {aifHex, HexStrToInt, ishexstr, 16},
        {aifOct, OctStrToInt, isoctstr, 8},
        {aifBin, BinStrToInt, isbinstr, 2},
    };
    for (based const& b : bases) {
        if (format == b.format) {
            result = atom(b.read(XString(t.c_str())), static_cast<unsigned char>(format));
            return b.test(t.c_str()) && fitsWord(t, b.base);
        }
    }
    unsigned char const f = static_cast<unsigned char>(format);
    XString const text(t.c_str());
    if (t.empty() || !text.IsInteger()) {
        result = atom(text.ToInt(), f);
        return false;
    }
    long long const n = std::strtoll(t.c_str(), nullptr, 10);
    bool const inRange = n >= INT_MIN && n <= INT_MAX;
    result = atom(inRange ? static_cast<int>(n) : text.ToInt(), f);
    return inRange;
}

bool readBoolean(std::string const& t, atom& result)
{
    bool truth = false;
    if (readTrueFalse(XString(t.c_str()), truth)) {
        result = atom(truth);
        return true;
    }
    result = str2atom(t.c_str());
    return false;
}

// The formats a real or measured value keeps; any other code reads as aifDec.
unsigned char realFormat(int format)
{
    return format == aifExp ? aifExp : format == aifFixed ? aifFixed : aifDec;
}

bool readKind(std::string const& t, int type, atom& result)
{
    result = str2atom(t.c_str());
    return result.type() == type;
}

// The kind of a type code in words.
XString kindName(int type)
{
    struct named { int type; char const* name; };
    static named const kinds[] = {
        {aInteger, "a whole number"},   {aBoolean, "a truth value"}, {aDouble, "a real number"},
        {aMeasure, "a measured value"}, {aComplex, "a complex number"}, {aVector, "a vector"},
        {aString, "a string"},          {aExpression, "an expression"}, {aSymbol, "a name"},
    };
    for (named const& k : kinds)
        if (k.type == type)
            return k.name;
    return "a value";
}

xmlnode* asElement(pnode* n) { return static_cast<xmlnode*>(n); }

// Whether a type code is one of a value the writer writes.
bool isKind(int type)
{
    static int const kinds[] = {aInteger, aBoolean, aDouble, aMeasure, aComplex, aVector, aString, aExpression, aSymbol};
    for (int k : kinds)
        if (k == type)
            return true;
    return false;
}

// The integer of a code attribute into code; false when it does not read.
bool readCode(xmlattr const* attr, int& code)
{
    XString const t = attr ? attr->getValue() : XString();
    code = t.ToInt();
    return t.Length() == 0 || t.IsInteger();
}

// What is wrong with the type and format codes of a value element, read
// into type and format (a format that is none reads as aifDec); empty when
// they are as the writer writes them.
XString codesFault(xmlnode* e, XString const& where, int& type, int& format)
{
    xmlattr const* const typed = e->findAttr("type");
    xmlattr const* const formatted = e->findAttr("format");
    if (!readCode(typed, type) || !readCode(formatted, format))
        return "the type or format code of a value" + where + " does not read: " +
               shownStateText(e->getAttrValue("type")) + ", " + shownStateText(e->getAttrValue("format"));
    if (!typed || !formatted)
        return "a value" + where + " has no " + (typed ? "format" : "type") + " code";
    if (!isKind(type))
        return "the type code " + IntToStr(type) + " of a value" + where + " is no kind of value";
    if (format < aifUnknown || format > aifFixed) {
        XString const why = "the format code " + IntToStr(format) + " of a value" + where + " is no format";
        format = aifDec;
        return why;
    }
    return XString();
}

bool finitePair(CComplex const& z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

CComplex finitePairOf(CComplex const& z)
{
    return CComplex(std::isfinite(z.real()) ? z.real() : 0.0, std::isfinite(z.imag()) ? z.imag() : 0.0);
}

// Whether every number a value holds is finite.
bool finite(atom const& a)
{
    switch (a.type()) {
    case aDouble:
    case aComplex: return finitePair(static_cast<CComplex>(a));
    case aMeasure: return std::isfinite(a.asmeasure()->GetValue());
    case aVector:
        for (int i = 0; i < a.asvector()->GetSize(); ++i)
            if (!finitePair(a.asvector()->GetValue(i)))
                return false;
        return true;
    default: return true;
    }
}

// A value read from a text that did not read: a number of it that is not
// finite (a text past the doubles) reads as 0, as the reader's others do.
void finiteParts(atom& a)
{
    if (finite(a))
        return;
    XString const name = a.name() ? a.name() : "";
    unsigned char const format = a.format();
    switch (a.type()) {
    case aDouble:
    case aComplex: a = complex2atom(finitePairOf(static_cast<CComplex>(a)), format); break;
    case aMeasure: {
        CMeasure m = *a.asmeasure();
        m.SetValue(0);
        a = atom(m, format);
        break;
    }
    default: {
        CVector v = *a.asvector();
        for (int i = 0; i < v.GetSize(); ++i)
            v.SetValue(i, finitePairOf(v.GetValue(i)));
        a = atom(atom(v), format);
        break;
    }
    }
    if (name.Length() > 0)
        a.setname(name.c_str());
}

// A name as an attribute keeps it: blanks at its ends and a double quote at
// either end go, until none is left.
XString writableName(XString name)
{
    for (;;) {
        XString const kept = xmlattr("name", name).getValue();
        if (kept == name)
            return name;
        name = kept;
    }
}

}  // namespace

bool readTrueFalse(XString const& text, bool& value)
{
    XString const upper = text.UpperCase();
    if (upper != "TRUE" && upper != "FALSE")
        return false;
    value = upper == "TRUE";
    return true;
}

XString atomStateText(atom const& value)
{
    bool const exponentForm = value.format() == aifExp;
    std::string t;
    switch (value.type()) {
    case aDouble: t = realText(static_cast<double>(value), exponentForm); break;
    case aComplex: {
        CComplex const z = static_cast<CComplex>(value);
        t = z.imag() == 0 ? realText(z.real(), exponentForm) : complexText(z, exponentForm);
        break;
    }
    case aMeasure: t = measureText(*value.asmeasure()); break;
    case aVector: t = vectorText(*value.asvector()); break;
    case aExpression: t = "'" + std::string(value.text() ? value.text() : "") + "'"; break;
    default: t = value.getstring(stateDecimals); break;
    }
    return XString(t.c_str());
}

namespace {

bool finite(CComplex const& z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

std::string shortestComplex(CComplex const& z)
{
    return "(" + shortestText(z.real()) + "," + shortestText(z.imag()) + ")";
}

// A real (a vector's real cell too) as a real, a complex number as its pair.
std::string shortestNumber(CComplex const& z)
{
    return z.imag() != 0 ? shortestComplex(z) : shortestText(z.real());
}

}  // namespace

XString atomShortestText(atom const& value)
{
    std::string t;
    switch (value.type()) {
    case aDouble:
    case aComplex: {
        CComplex const z = static_cast<CComplex>(value);
        if (!finite(z))
            return atomStateText(value);
        t = shortestNumber(z);
        break;
    }
    case aMeasure: {
        CMeasure const& m = *value.asmeasure();
        if (!std::isfinite(m.GetValue()))
            return atomStateText(value);
        t = shortestText(m.GetValue()) + "_" + str(m.Unit().ToString());
        break;
    }
    case aVector: {
        CVector const& v = *value.asvector();
        t = "[";
        for (int i = 0; i < v.GetSize(); ++i) {
            if (!finite(v.GetValue(i)))
                return atomStateText(value);
            t += (i ? " " : "") + shortestNumber(v.GetValue(i));
        }
        t += "]";
        break;
    }
    default: return atomStateText(value);
    }
    return XString(t.c_str());
}

bool atomFromState(XString text, int type, int format, atom& result)
{
    std::string const t = str(text);
    switch (type) {
    case aInteger: return readInteger(t, format, result);
    case aBoolean: return readBoolean(t, result);
    case aDouble: {
        double x = 0;
        bool const ok = readReal(t, x);
        result = atom(ok ? x : isRealText(t) ? 0.0 : static_cast<double>(StrToDouble(text)), realFormat(format));
        return ok;
    }
    case aMeasure: return readMeasure(t, realFormat(format), result);
    case aComplex: {
        CComplex z;
        bool const ok = readComplex(t, z);
        result = complex2atom(ok ? z : StrToComplex(t.c_str()), realFormat(format));
        return ok;
    }
    case aVector: {
        CVector v;
        if (!readCells(t, v))
            return readKind(t, aVector, result) && finite(result);
        result = atom(atom(v), realFormat(format));
        return true;
    }
    case aString: return readKind(t, aString, result);
    default: return str2atom(t.c_str(), result);
    }
}

xmlnode* addStateValue(xmltree& doc, xmlnode* parent, char const* element, atom const& value,
                       TStateAttrOrder order)
{
    xmlnode* e = doc.addNode(element, atomStateText(value), parent);
    XString const name = value.name() ? value.name() : "";
    if (order == saNameFirst)
        e->setAttrValue("name", name, true);
    e->setAttrValue("type", IntToStr(value.type()), true);
    e->setAttrValue("format", IntToStr(value.format()), true);
    if (order == saNameLast)
        e->setAttrValue("name", name, true);
    return e;
}

bool readStateNumber(xmlnode* parent, char const* name, double& value)
{
    xmlnode* e = parent ? parent->getNodeByName(name) : nullptr;
    if (!e)
        return false;
    double x;
    if (!readReal(str(e->getValue()), x)) {
        noteStateFault(e, "<" + XString(name) + "> is no number: \"" + shownStateText(e->getValue()) + "\"");
        return false;
    }
    value = x;
    return true;
}

bool readStateValue(xmlnode* element, atom& result)
{
    if (!element)
        return false;
    XString text = element->getValue();
    XString const where = element->getparent() ? " in <" + asElement(element->getparent())->getName() + ">" : XString();
    int type = 0, format = 0;
    XString const codes = codesFault(element, where, type, format);
    // The text kinds stop at the text bound; a vector's text is as long as its cells make it.
    if (text.Length() > maxStateText + 2 && type != aVector) {
        // A string or an expression keeps its closing mark.
        char const last = text[text.Length()];
        bool const marked = last == '"' || last == '\'';
        text = text.SubString(1, maxStateText + (marked ? 1 : 0)) + (marked ? XString(last) : XString());
        noteStateFault(element, "a text" + where + " is longer than " + IntToStr(maxStateText) +
                                    " characters; the rest was left out");
    }
    // Elements inside a value are no part of it (an end tag was lost).
    if (xmlnode* inner = element->getFirstCh())
        noteStateFault(inner, "<" + shownStateText(inner->getName()) + "> inside a value" + where,
                       stateValueCount(element));
    bool const read = atomFromState(text, type, format, result);
    if (codes.Length() > 0 || !read)
        finiteParts(result);
    XString const name = writableName(element->getAttrValue("name"));
    if (name.Length() > 0)
        result.setname(name.c_str());
    if (codes.Length() > 0)
        noteStateFault(element, codes);
    else if (!read)
        noteStateFault(element, "the value \"" + shownStateText(text) + "\"" + where + " does not read as " +
                                    kindName(type));
    return codes.Length() == 0 && read;
}
