// Number literals: the classifiers and the readers of a plain decimal and of
// the exponent form. Every test works on the text in place, as a range
// [b, e), so a text of any length is classified and read whole; the readers
// take the nearest double through the shared decimal reader.
#include "numeric/atomutil.h"

#include <cstring>

#include "core/decimal.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool isExpMark(char c) { return c == 'E' || c == 'e'; }

char const* textEnd(char const* s) { return s + std::strlen(s); }

// Digits, with an optional sign in front; a lone sign passes.
bool numericRange(char const* b, char const* e)
{
    if (b == e)
        return false;
    for (char const* p = b; p != e; ++p)
        if (!isDigit(*p) && !(p == b && (*p == '-' || *p == '+')))
            return false;
    return true;
}

// Digits with one optional '.' anywhere and an optional leading '-'.
bool doubleRange(char const* b, char const* e)
{
    if (b == e)
        return false;
    bool point = false;
    for (char const* p = b; p != e; ++p) {
        if (isDigit(*p))
            continue;
        if (*p == '.' && !point)
            point = true;
        else if (!(p == b && *p == '-'))
            return false;
    }
    return true;
}

char const* findChar(char const* b, char const* e, char c)
{
    for (char const* p = b; p != e; ++p)
        if (*p == c)
            return p;
    return e;
}

char const* findExpMark(char const* b, char const* e)
{
    for (char const* p = b; p != e; ++p)
        if (isExpMark(*p))
            return p;
    return e;
}

// Mantissa and exponent around the first 'E'/'e', which must have text on
// both sides; the exponent has a digit after its sign ("5E-" is no number).
bool exponentRange(char const* b, char const* e)
{
    char const* m = findExpMark(b, e);
    if (m == e || m == b || m + 1 == e)
        return false;
    return doubleRange(b, m) && numericRange(m + 1, e) && isDigit(e[-1]);
}

bool realRange(char const* b, char const* e) { return doubleRange(b, e) || exponentRange(b, e); }

bool prefixedDigits(char const* s, char lower, bool (*digit)(char))
{
    if (!s || std::strlen(s) < 3 || s[0] != '#' || (s[1] != lower && s[1] != lower - 'a' + 'A'))
        return false;
    for (char const* p = s + 2; *p; ++p)
        if (!digit(*p))
            return false;
    return true;
}

bool isOctDigit(char c) { return c >= '0' && c <= '7'; }
bool isBinDigit(char c) { return c == '0' || c == '1'; }

// The text without blanks (spaces) at both ends; false when nothing is left.
bool trimmedRange(char const* s, char const*& b, char const*& e)
{
    if (!s)
        return false;
    b = s;
    e = textEnd(s);
    while (b != e && *b == ' ')
        ++b;
    while (e != b && e[-1] == ' ')
        --e;
    return b != e;
}

// The plain decimal at b: an optional '-', digits, then '.' and digits; it
// ends at the first other character.
char const* plainEnd(char const* b, char const* e)
{
    char const* p = b;
    if (p != e && *p == '-') ++p;
    while (p != e && isDigit(*p)) ++p;
    if (p != e && *p == '.')
        for (++p; p != e && isDigit(*p);) ++p;
    return p;
}

}  // namespace

bool isnumericstr(char const* s) { return s && numericRange(s, textEnd(s)); }
bool ishexstr(char const* s) { return prefixedDigits(s, 'h', isHexDigit); }
bool isoctstr(char const* s) { return prefixedDigits(s, 'o', isOctDigit); }
bool isbinstr(char const* s) { return prefixedDigits(s, 'b', isBinDigit); }
bool isintstr(char const* s) { return isnumericstr(s) || ishexstr(s) || isoctstr(s) || isbinstr(s); }
bool isdoublestr(char const* s) { return s && doubleRange(s, textEnd(s)); }
bool isexponentstr(char const* s) { return s && exponentRange(s, textEnd(s)); }
bool isrealstr(char const* s) { return isdoublestr(s) || isexponentstr(s); }

bool iscomplexstr(char const* s)
{
    if (!s)
        return false;
    char const* e = textEnd(s);
    if (e - s <= 4 || s[0] != '(' || e[-1] != ')')
        return false;
    char const* sep = findChar(s, e, ';');
    if (sep == e)
        sep = findChar(s, e, ',');
    if (sep == e || sep == s || sep >= e - 1)
        return false;
    char const* imagEnd = e - 1;
    if (imagEnd[-1] == 'i' && imagEnd - 1 > sep)
        --imagEnd;
    return realRange(s + 1, sep) && realRange(sep + 1, imagEnd);
}

bool isstringstr(char const* s)
{
    size_t n = s ? std::strlen(s) : 0;
    return n > 0 && s[0] == '"' && s[n - 1] == '"';
}

bool isexprstr(char const* s)
{
    size_t n = s ? std::strlen(s) : 0;
    return n > 0 && s[0] == '\'' && s[n - 1] == '\'';
}

bool issymbolstr(char const* s)
{
    if (!s)
        return false;
    for (; *s; ++s)
        if (!isLetter(*s))
            return false;
    return true;
}

bool isvectorstr(char const* s)
{
    size_t n = s ? std::strlen(s) : 0;
    return n > 2 && s[0] == '[' && s[1] != '[' && s[n - 1] == ']' && s[n - 2] != ']';
}

bool ismatrixstr(char const* s)
{
    size_t n = s ? std::strlen(s) : 0;
    return n > 4 && s[0] == '[' && s[1] == '[' && s[n - 2] == ']' && s[n - 1] == ']';
}

bool ismeasurestr(char const* s)
{
    if (!s)
        return false;
    char const* e = textEnd(s);
    char const* u = findChar(s, e, '_');
    if (e - s <= 1 || u == e || u + 1 == e)
        return false;
    return u == s || realRange(s, u);
}

double StrToDouble(char const* s)
{
    char const *b, *e;
    return trimmedRange(s, b, e) ? decimalToDouble(b, plainEnd(b, e)) : 0;
}

double StrEToDouble(char const* s)
{
    char const *b, *e;
    if (!trimmedRange(s, b, e) || !exponentRange(b, e))
        return 0;
    return decimalToDouble(b, e);
}
