// The text a screen shows of a value in a row of known width: magnitudes
// and exponents stay in view, no number shows more digits than a double
// holds, and a number shortened to fit says so.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "core/digits.h"
#include "engine/atom.h"
#include "numeric/atomutil.h"

namespace {

enum TNumberForm { nfPlain, nfFixed, nfExp };

// What a row gives a text: its width (no limit when 0 or less), and whether
// a number shortened to fit leaves the last column for the cut mark.
struct TRoom {
    int width;
    bool marked;
};

// A shown text, and whether its numbers show fewer digits than the
// precision asks, to fit its row.
struct TShown {
    std::string text;
    bool shortened;
};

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

// The fixed form of x with its decimals, one fewer for each digit past 15
// where its rounding carries to a new leading one (0.99999999999999997 to
// 1.00000000000000); empty for a form of only zeros.
std::string fixedShown(double x, int decimals)
{
    std::string t = str(DoubleToStrFixed(x, decimals));
    std::size_t const first = t.find_first_of("123456789");
    if (first == std::string::npos)
        return std::string();
    std::size_t const point = t.find('.');
    int const digits = static_cast<int>(t.size() - first) - (point != std::string::npos && point > first);
    int const fewer = decimals - (digits - shownDigits);
    if (digits > shownDigits && fewer >= 0)
        return str(DoubleToStrFixed(x, fewer));
    return t;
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
    if (form != nfFixed && hidesDigits(x, p, lead + 1 + decimals))
        return exponentShown(x, p);
    std::string t = form == nfFixed ? fixedShown(x, decimals) : str(DoubleToStr(x, decimals));
    if (t.empty() || wholeDigits(t) > shownDigits)  // 999999999999999.9 rounds up
        return exponentShown(x, p);
    return t;
}

std::string formText(double x, int decimals, TNumberForm form)
{
    return form == nfExp ? exponentShown(x, decimals) : pointShown(x, decimals, form);
}

// The text `compose` makes of the exponent form with the most decimals up
// to p that fits (more than 14 show no more), shortened when that is fewer
// (a longer one did not fit); a shortened one leaves a column for the cut
// mark where the row asks for it. With none that fits, the one of no
// decimals, which the row cuts. `first` is the text of the most decimals.
template <typename Compose>
TShown exponentFitting(int p, int width, bool marked, std::string first, Compose compose)
{
    int const most = std::min(p, shownDigits - 1);
    if (fits(first, width) || most == 0)
        return {std::move(first), false};
    // Then the shortest: a text too long even then is written once more,
    // not once for each number of decimals.
    std::string const shortest = compose(0);
    if (!fits(shortest, width))
        return {shortest, false};
    for (int d = most - 1; d > 0; --d) {
        std::string t = compose(d);
        if (!fits(t, width))
            continue;
        if (!marked)
            return {std::move(t), true};
        // Fewer decimals than those that did not fit: no longer one fits.
        while (!fits(t, width - 1) && --d > 0)
            t = compose(d);
        return {d > 0 ? std::move(t) : shortest, true};
    }
    return {shortest, true};
}

// The fewest columns the fixed form of x with p decimals takes, where that
// is known without writing it: sign, whole digits, point and decimals, for a
// value that shows at least its last decimal and no more than 15 digits in
// it; else 0.
int fixedColumns(double x, int p)
{
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    int const sign = static_cast<int>(bits >> 63), b = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
    if (p < 1 || p > 13 || b > 72)  // beyond 2^73 (or not finite): not known here
        return 0;
    if (b >= 0) {
        // 2^b <= |x| < 2^(b + 1): the leading exponent lies between
        // floor(b log10 2) and floor((b + 1) log10 2) (78913 / 2^18 just
        // below log10 2: the floors exact for b below 1000).
        int const least = (b * 78913) >> 18, most = ((b + 1) * 78913) >> 18;
        return most + p <= 13 ? sign + least + 2 + p : 0;
    }
    static double const tenths[] = {1e-1, 1e-2, 1e-3,  1e-4,  1e-5,  1e-6, 1e-7,
                                    1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 1e-13};
    return std::fabs(x) >= 1.01 * tenths[p - 1] ? sign + 2 + p : 0;
}

// The exponent form fitted to the row for the text t in the form asked for
// that does not fit (empty where it was not written: it is written only
// where it is the text shown), unless even that is cut and longer than t.
template <typename Compose>
[[gnu::noinline]] TShown refitted(int p, TRoom room, TNumberForm form, std::string t, Compose compose)
{
    auto const exponent = [&](int d) { return compose([&](double x) { return formText(x, d, nfExp); }); };
    std::string first = form == nfExp && !t.empty() ? t : exponent(std::min(p, shownDigits - 1));  // the same text
    TShown e = exponentFitting(p, room.width, room.marked, std::move(first), exponent);
    if (fits(e.text, room.width))
        return e;
    if (t.empty())
        t = compose([&](double x) { return formText(x, p, form); });
    // When nothing fits, the shorter text shows more of the value.
    return e.text.size() < t.size() ? e : TShown{std::move(t), false};
}

// One or more numbers written into a frame of other text by `compose`, each
// in the form asked for; when the whole does not fit, every number in
// exponent form, shortened to fit. A text in the form asked for of at least
// `least` columns, too wide for the row, is not written first.
template <typename Compose>
TShown numbersText(int p, TRoom room, TNumberForm form, int least, Compose compose)
{
    if (room.width > 0 && least > room.width)
        return refitted(p, room, form, std::string(), compose);
    std::string t = compose([&](double x) { return formText(x, p, form); });
    if (fits(t, room.width))
        return {std::move(t), false};
    return refitted(p, room, form, std::move(t), compose);
}

TShown realShown(double x, int p, TRoom room, TNumberForm form)
{
    int const least = form == nfFixed && room.width > 0 ? fixedColumns(x, p) : 0;
    return numbersText(p, room, form, least, [&](auto text) { return text(x); });
}

TShown measureShown(CMeasure const& m, int p, TRoom room, TNumberForm form)
{
    std::string const unit = "_" + str(m.Unit().ToString());
    double const x = m.GetValue();
    int const width = room.width > 0 ? std::max(1, room.width - static_cast<int>(unit.size())) : 0;
    TShown shown = realShown(x, p, {width, room.marked}, form);
    shown.text += unit;
    return shown;
}

// A complex value as its real part, or the pair when its imaginary part is
// not zero (NaN counts as non-zero).
template <typename Text>
std::string complexText(CComplex const& z, Text text)
{
    return z.imag() != 0 ? "(" + text(z.real()) + "," + text(z.imag()) + "i)" : text(z.real());
}

TShown complexShown(CComplex const& z, int p, TRoom room, TNumberForm form)
{
    int least = 0;
    if (form == nfFixed && room.width > 0)  // "(", ",", "i)" around the pair
        least = z.imag() != 0 ? 4 + fixedColumns(z.real(), p) + fixedColumns(z.imag(), p) : fixedColumns(z.real(), p);
    return numbersText(p, room, form, least, [&](auto text) { return complexText(z, text); });
}

// The cells as getstring writes them, "[a b]" for a vector, "[[a,b],[c,d]]"
// for a matrix, each in the form asked for, both parts of a complex cell
// too; never shortened: a row too narrow cuts the text.
std::string cellText(CComplex const& z, int p, TNumberForm form)
{
    return complexText(z, [&](double x) { return formText(x, p, form); });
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

// Of a long text only what can show: two characters past the row tell the
// caller it does not fit.
std::string textShown(char const* text, bool quoted, int width)
{
    size_t const most = static_cast<size_t>(width) + 2;
    std::string t = quoted ? "\"" : "";
    t.append(text, strnlen(text, most));
    if (quoted && t.size() <= most)
        t += '"';
    if (t.size() > most)
        t.resize(most);
    return t;
}

}  // namespace

char const* atom::getshown(int precision, int width, bool* shortened) const
{
    int const p = precision < 0 ? 6 : precision;
    std::string const prefix = name() ? std::string(name()) + ": " : std::string();
    int const room = width > 0 ? std::max(1, width - static_cast<int>(prefix.size())) : 0;
    TRoom const row = {room, shortened != nullptr};
    TNumberForm const form = format_ == aifExp ? nfExp : format_ == aifFixed ? nfFixed : nfPlain;
    auto const shownOf = [&]() -> TShown {
        switch (type_) {
        case aDouble: return realShown(std::get<double>(v_), p, row, form);
        case aMeasure: {
            CMeasure const& m = std::get<CMeasure>(v_);
            return measureShown(m, p, row, m.ExponentForm() ? nfExp : form);
        }
        case aComplex: return complexShown(std::get<CComplex>(v_), p, row, form);
        case aVector: return {vectorShown(std::get<CVector>(v_), p, form), false};
        case aMatrix: return {matrixShown(std::get<CMatrix>(v_), p, form), false};
        default: {
            char const* text = this->text();
            return {text && width > 0 ? textShown(text, type_ == aString, width) : std::string(getstring(precision)), false};
        }
        }
    };
    TShown const shown = shownOf();
    if (shortened)
        *shortened = shown.shortened;
    makestrbuf((prefix + shown.text).c_str());
    return strbuf_->c_str();
}
