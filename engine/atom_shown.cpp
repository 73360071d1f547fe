// The text a screen shows of a value in a row of known width: magnitudes
// and exponents stay in view.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/atom.h"
#include "numeric/atomutil.h"

namespace {

enum TNumberForm { nfPlain, nfFixed, nfExp };

std::string str(XString const& s) { return s.c_str() ? std::string(s.c_str()) : std::string(); }

bool fits(std::string const& t, int width) { return width <= 0 || static_cast<int>(t.size()) <= width; }

// Whether a text of a number other than zero shows a digit other than 0.
bool showsDigit(std::string const& t)
{
    for (char c : t) {
        if (c >= '1' && c <= '9')
            return true;
        if (c == 'E')
            break;
    }
    return false;
}

std::string formText(double x, int decimals, TNumberForm form)
{
    switch (form) {
    case nfExp: return str(DoubleToStrE(x, decimals));
    case nfFixed: return str(DoubleToStrFixed(x, decimals));
    default: return str(DoubleToStr(x, decimals));
    }
}

// The text `compose` makes of the exponent form with the most decimals up
// to p that fits; with none that fits, the one of no decimals.
template <typename Compose>
std::string exponentFitting(int p, int width, Compose compose)
{
    // The shortest first: a text too long even then (a long vector) is
    // written once more, not once for each number of decimals.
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

// One or more numbers written into a frame of other text by `compose`: each
// in the form asked for, or in exponent form when its plain form shows no
// significant digit; when the whole does not fit, every number in exponent
// form, shortened to fit, unless even that is cut and longer than the first.
template <typename Compose>
std::string numbersText(int p, int width, TNumberForm form, Compose compose)
{
    std::string const t = compose([&](double x) {
        std::string const plain = formText(x, p, form);
        bool const hidden = form == nfPlain && x != 0 && std::isfinite(x) && !showsDigit(plain);
        return hidden ? formText(x, p, nfExp) : plain;
    });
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

// The cells as getstring writes them: "[a b]" for a vector, "[[a,b],[c,d]]"
// for a matrix.
std::string vectorShown(CVector const& v, int p, int width, TNumberForm form)
{
    return numbersText(p, width, form, [&](auto text) {
        std::string s("[");
        for (int i = 0; i < v.GetSize(); ++i)
            s += (i > 0 ? " " : "") + complexText(v[i], text);
        return s + "]";
    });
}

std::string matrixShown(CMatrix const& m, int p, int width, TNumberForm form)
{
    return numbersText(p, width, form, [&](auto text) {
        std::string s("[");
        for (int i = 0; i < m.RowCount(); ++i) {
            s += i > 0 ? ",[" : "[";
            for (int j = 0; j < m.ColCount(); ++j)
                s += (j > 0 ? "," : "") + complexText(m.GetCell(i, j), text);
            s += "]";
        }
        return s + "]";
    });
}

}  // namespace

char const* atom::getshown(int precision, int width) const
{
    int const p = precision < 0 ? 6 : precision;
    std::string const prefix = name_ ? std::string(name_.get()) + ": " : std::string();
    int const room = width > 0 ? std::max(1, width - static_cast<int>(prefix.size())) : 0;
    TNumberForm const form = format_ == aifExp ? nfExp : format_ == aifFixed ? nfFixed : nfPlain;
    std::string t;
    switch (type_) {
    case aDouble: t = realShown(std::get<double>(v_), p, room, form); break;
    case aMeasure: {
        CMeasure const& m = std::get<CMeasure>(v_);
        t = measureShown(m, p, room, m.ExponentForm() || form == nfExp ? nfExp : nfPlain);
        break;
    }
    case aComplex: {
        TNumberForm const f = form == nfExp ? nfExp : nfPlain;
        t = complexShown(std::get<CComplex>(v_), p, room, f);
        break;
    }
    case aVector: t = vectorShown(std::get<CVector>(v_), p, room, nfPlain); break;
    case aMatrix: t = matrixShown(std::get<CMatrix>(v_), p, room, nfPlain); break;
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
