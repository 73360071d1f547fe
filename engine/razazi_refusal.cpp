// What the value reader refuses in a text, in words, and where in the text
// the fault stands; the two checks it makes beyond the literal classifiers:
// based integers within 32 bits and a unit mark with a unit after it.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/decimal.h"
#include "engine/razazi.h"
#include "numeric/ameasure.h"
#include "numeric/atomutil.h"

namespace {

char const* const outOfRange = "Number out of range";

unsigned digitOf(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A') + 10u;
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a') + 10u;
    return 16u;
}

bool numberText(char const* b, char const* e)
{
    XString const t(b, static_cast<unsigned>(e - b));
    char const* n = t.c_str();
    if (n && n[0] == '+')
        ++n;
    return n && *n && (isdoublestr(n) || isexponentstr(n));
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isWordChar(char c) { return isDigit(c) || c == '.' || c == '_' || c == '#' || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

// The end of the decimal number at p: digits, '.' and digits, an exponent.
char const* numberEnd(char const* p)
{
    while (isDigit(*p) || *p == '.')
        ++p;
    if ((*p == 'E' || *p == 'e') && (isDigit(p[1]) || ((p[1] == '-' || p[1] == '+') && isDigit(p[2]))))
        for (p += 2; isDigit(*p);)
            ++p;
    return p;
}

// The index of the first number of the text beyond the range (a decimal
// whose nearest double is an infinity, a based integer beyond 32 bits).
int outOfRangeAt(char const* text)
{
    for (char const* p = text; *p; ++p) {
        bool const starts = p == text || !isWordChar(p[-1]);
        if (!starts)
            continue;
        if (*p == '#') {
            char const* e = p + 1;
            while (isWordChar(*e))
                ++e;
            if (!basedFits(XString(p, static_cast<unsigned>(e - p)).c_str()))
                return int(p - text);
        } else if (isDigit(*p) || (*p == '.' && isDigit(p[1]))) {
            if (!std::isfinite(decimalToDouble(p, numberEnd(p))))
                return int(p - text);
        }
    }
    return int(std::strlen(text));
}

}  // namespace

bool basedFits(char const* text)
{
    if (!text || std::strlen(text) < 3)
        return true;
    char const b = text[1];
    unsigned const base = b == 'h' || b == 'H' ? 16u : (b == 'o' || b == 'O' ? 8u : 2u);
    std::uint64_t v = 0;
    for (char const* c = text + 2; *c; ++c) {
        v = v * base + digitOf(*c);
        if (v > 0xFFFFFFFFu)
            return false;
    }
    return true;
}

bool unitMarkAlone(char const* text)
{
    std::size_t const n = text ? std::strlen(text) : 0;
    if (n < 2 || text[n - 1] != '_')
        return false;
    char const* bar = std::strchr(text, '_');
    return bar == text + n - 1 && numberText(text, bar);
}

XString unitRefusalOf(char const* unitText)
{
    XString const whole(unitText);
    if (whole.Length() == 0)
        return "Missing unit after _";
    CUnit unit;
    if (unit.FromString(whole))
        return "";
    // The first symbol the table lacks; else the text is no unit as a whole.
    char const* s = whole.c_str();
    for (char const* b = s; *b;) {
        std::size_t const len = std::strcspn(b, "*/");
        std::size_t const sym = std::strcspn(b, "*/^");
        XString const symbol(b, static_cast<unsigned>(sym < len ? sym : len));
        if (symbol.Length() > 0 && GetUnit(symbol) == muUnknown)
            return "Unknown unit " + symbol;
        b += len;
        if (*b)
            ++b;
    }
    return "Bad unit " + whole;
}

XString refusalOf(char const* text)
{
    atom value;
    if (!text || str2atom(text, value))
        return "";
    if (value.isint())
        return outOfRange;
    if (unitMarkAlone(text))
        return unitRefusalOf("");
    // A measured value text whose number the classifier took: its unit.
    if (ismeasurestr(text) && value.type() != aMeasure) {
        XString const words = unitRefusalOf(std::strchr(text, '_') + 1);
        if (words.Length() > 0)
            return words;
    }
    return outOfRange;
}

int refusalAt(char const* text)
{
    XString const words = refusalOf(text);
    int const end = text ? int(std::strlen(text)) : 0;
    if (words.Length() == 0)
        return end;
    if (words == outOfRange)
        return outOfRangeAt(text);
    char const* bar = std::strchr(text, '_');
    char const unknown[] = "Unknown unit ";
    if (bar && std::strncmp(words.c_str(), unknown, sizeof unknown - 1) == 0) {
        char const* at = std::strstr(bar + 1, words.c_str() + sizeof unknown - 1);
        return at ? int(at - text) : int(bar + 1 - text);
    }
    return bar && bar[1] ? int(bar + 1 - text) : end;  // a bad unit; a missing one
}
