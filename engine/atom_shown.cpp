// The text a screen shows of a value in a row of known width: magnitudes
// and exponents stay in view, and no number shows more digits than a
// double holds.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/digits.h"
#include "engine/atom.h"
#include "numeric/atomutil.h"

namespace {

enum TNumberForm { nfPlain, nfFixed, nfExp };

std::string str(XString const& s) { return s.c_str() ? std::string(s.c_str()) : std::string(); }

bool fits(std::string const& t, int width) { return width <= 0 || static_cast<int>(t.size()) <= width; }

// A double carries 15 decimal digits that survive a round trip: no form
// shows more.
constexpr int shownDigits = 15;

std::string exponentShown(double x, int decimals) { return str(DoubleToStrE(x, std::min(decimals, shownDigits - 1))); }

// The digits before the point of a plain or fixed text.
int wholeDigits(std::string const& t)
{
    std::size_t const b = t[0] == '-' ? 1 : 0;
    std::size_t const e = t.find('.');
    return static_cast<int>((e == std::string::npos ? t.size() : e) - b);
}

// Whether the plain form with `shown` significant places hides digits: it
// shows fewer than p, than 15 and than the value has (one at least).
bool hidesDigits(double x, int p, int shown)
{
    return shown < 1 ||
           (shown < std::min(p, shownDigits) && shown < static_cast<int>(shortestDigits(x).digits.size()));
}

// The plain or fixed form with p decimals, fewer where more than 15 digits
// would show; the exponent form for a whole number of more digits than
// that, for a plain form that hides digits and a fixed form of only zeros.
std::string pointShown(double x, int p, TNumberForm form)
{
    if (x == 0 || !std::isfinite(x))
        return str(form == nfFixed ? DoubleToStrFixed(x, p) : DoubleToStr(x, p));
    int const lead = leadingExponent(x);
    if (lead >= shownDigits)
        return exponentShown(x, p);
    int const decimals = std::min(p, shownDigits - 1 - lead);
    bool const hidden = form == nfFixed ? fixedDigits(x, decimals).digits.empty() : hidesDigits(x, p, lead + 1 + decimals);
    if (hidden)
        return exponentShown(x, p);
    std::string const t = str(form == nfFixed ? DoubleToStrFixed(x, decimals) : DoubleToStr(x, decimals));
    return wholeDigits(t) > shownDigits ? exponentShown(x, p) : t;  // 999999999999999.9 rounds up
}

std::string formText(double x, int decimals, TNumberForm form)
{
    return form == nfExp ? exponentShown(x, decimals) : pointShown(x, decimals, form);
}

// The text `compose` makes of the exponent form with the most decimals up
// to p that fits; with none that fits, the one of no decimals.
template <typename Compose>
std::string exponentFitting(int p, int width, Compose compose)
{
    // The shortest first: a text too long even then is written once more,
    // not once for each number of decimals.
    std::string const shortest = compose(0);
    if (!fits(shortest, width))
        return shortest;
    for (int d = p; d > 0; --d) {
        std::string t = compose(d);
        if (fits(t, width))
            return t;
    }
    return shortest;
}

// One or more numbers written into a frame of other text by `compose`, each
// in the form asked for; when the whole does not fit, every number in
// exponent form, shortened to fit, unless even that is cut and longer than
// the first.
template <typename Compose>
std::string numbersText(int p, int width, TNumberForm form, Compose compose)
{
    std::string const t = compose([&](double x) { return formText(x, p, form); });
    if (fits(t, width))
        return t;
    std::string const e =
        exponentFitting(p, width, [&](int d) { return compose([&](double x) { return formText(x, d, nfExp); }); });
    // When nothing fits, the shorter text shows more of the value.
    return fits(e, width) || e.size() < t.size() ? e : t;
}

std::string realShown(double x, int p, int width, TNumberForm form)
{
    return numbersText(p, width, form, [&](auto text) { return text(x); });
}

std::string measureShown(CMeasure const& m, int p, int width, TNumberForm form)
{
    std::string const unit = "_" + str(m.Unit().ToString());
    double const x = m.GetValue();
    int const room = width > 0 ? std::max(1, width - static_cast<int>(unit.size())) : 0;
    return realShown(x, p, room, form) + unit;
}

// A complex value as its real part, or the pair when its imaginary part is
// not zero (NaN counts as non-zero).
template <typename Text>
std::string complexText(CComplex const& z, Text text)
{
    return z.imag() != 0 ? "(" + text(z.real()) + "," + text(z.imag()) + "i)" : text(z.real());
}

std::string complexShown(CComplex const& z, int p, int width, TNumberForm form)
{
    return numbersText(p, width, form, [&](auto text) { return complexText(z, text); });
}

// The cells as getstring writes them, "[a b]" for a vector, "[[a,b],[c,d]]"
// for a matrix, each in the form asked for (a complex cell in FIX as a
// complex value shows); never shortened: a row too narrow cuts the text.
std::string cellText(CComplex const& z, int p, TNumberForm form)
{
    TNumberForm const f = z.imag() != 0 && form == nfFixed ? nfPlain : form;
    return complexText(z, [&](double x) { return formText(x, p, f); });
}

std::string vectorShown(CVector const& v, int p, TNumberForm form)
{
    std::string s("[");
    for (int i = 0; i < v.GetSize(); ++i)
        s += (i > 0 ? " " : "") + cellText(v[i], p, form);
    return s + "]";
}

std::string matrixShown(CMatrix const& m, int p, TNumberForm form)
{
    std::string s("[");
    for (int i = 0; i < m.RowCount(); ++i) {
        s += i > 0 ? ",[" : "[";
        for (int j = 0; j < m.ColCount(); ++j)
            s += (j > 0 ? "," : "") + cellText(m.GetCell(i, j), p, form);
        s += "]";
    }
    return s + "]";
}

}  // namespace

char const* atom::getshown(int precision, int width) const
{
    int const p = precision < 0 ? 6 : precision;
    std::string const prefix = name() ? std::string(name()) + ": " : std::string();
    int const room = width > 0 ? std::max(1, width - static_cast<int>(prefix.size())) : 0;
    TNumberForm const form = format_ == aifExp ? nfExp : format_ == aifFixed ? nfFixed : nfPlain;
    std::string t;
    switch (type_) {
    case aDouble: t = realShown(std::get<double>(v_), p, room, form); break;
    case aMeasure: {
        CMeasure const& m = std::get<CMeasure>(v_);
        t = measureShown(m, p, room, m.ExponentForm() ? nfExp : form);
        break;
    }
    case aComplex: {
        TNumberForm const f = form == nfExp ? nfExp : nfPlain;
        t = complexShown(std::get<CComplex>(v_), p, room, f);
        break;
    }
    case aVector: t = vectorShown(std::get<CVector>(v_), p, form); break;
    case aMatrix: t = matrixShown(std::get<CMatrix>(v_), p, form); break;
    default:
        if (char const* text = this->text(); text && width > 0) {
            // Of a long text only what can show: two characters past the row
            // tell the caller it does not fit.
            size_t const most = static_cast<size_t>(width) + 2;
            t = type_ == aString ? "\"" : "";
            t.append(text, strnlen(text, most));
            if (type_ == aString && t.size() <= most)
                t += '"';
            if (t.size() > most)
                t.resize(most);
        } else {
            t = getstring(precision);
        }
        break;
    }
    makestrbuf((prefix + t).c_str());
    return strbuf_->c_str();
}
