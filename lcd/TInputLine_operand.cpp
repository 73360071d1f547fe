// The input line's rules of the operand at the cursor: the sign of a number,
// its exponent, the sign in front of an operand, and a unit where it reads.
#include "lcd/TInputLine.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

bool isNumberChar(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == '-';
}

bool isDigitOrPoint(char c)
{
    return (c >= '0' && c <= '9') || c == '.';
}

bool isExponentMark(char c)
{
    return c == 'E' || c == 'e';
}

// A sign right behind the "E" of a number's exponent: "-" in 2E-3.
bool isExponentSign(std::string const& t, int i)
{
    return i >= 2 && (t[i] == '-' || t[i] == '+') && isExponentMark(t[i - 1]) && isDigitOrPoint(t[i - 2]);
}

// Where the "E" stands of the exponent whose digits begin at i (none yet when
// i is behind the "E" or its sign); -1 when they are no exponent's.
int exponentMarkBefore(std::string const& t, int i)
{
    if (i >= 1 && isExponentSign(t, i - 1))
        return i - 2;
    if (i >= 2 && isExponentMark(t[i - 1]) && isDigitOrPoint(t[i - 2]))
        return i - 1;
    return -1;
}

// Whether a quote at i opens its text: an odd count of that quote up to it.
bool opensQuote(std::string const& t, int i)
{
    return (std::count(t.begin(), t.begin() + i + 1, t[i]) % 2) == 1;
}

// Whether an operand may begin at i: at the start, after an operator, an
// opening bracket or quote, a separator or a blank.
bool operandMayStart(std::string const& t, int i)
{
    if (i == 0)
        return true;
    char const c = t[i - 1];
    if (c == '"' || c == '\'')
        return opensQuote(t, i - 1);
    if (isExponentSign(t, i - 1))
        return false;
    return std::string("+-*/^([{,; =<>").find(c) != std::string::npos;
}

// A character of a name, a based or measured number or a number's exponent.
bool isWordChar(std::string const& t, int i)
{
    unsigned char const c = static_cast<unsigned char>(t[i]);
    return std::isalnum(c) || c == '_' || c == '$' || c == '#' || c == '.' || c == 0xB0 || isExponentSign(t, i);
}

int wordStart(std::string const& t, int i)
{
    while (i > 0 && isWordChar(t, i - 1))
        --i;
    return i;
}

bool isPostfix(char c)
{
    return c == '!' || c == '%';
}

bool isQuote(char c)
{
    return c == '"' || c == '\'';
}

bool isCloser(char c)
{
    return c == ')' || c == ']' || c == '}';
}

bool isOpener(char c)
{
    return c == '(' || c == '[' || c == '{';
}

// What a unit symbol's text holds besides letters and digits.
bool isUnitChar(char c)
{
    unsigned char const u = static_cast<unsigned char>(c);
    return std::isalnum(u) || u == 0xB0 || c == '/' || c == '*' || c == '^' || c == '.';
}

// Where the "_" stands that begins the unit the characters before i belong
// to; -1 when they are no unit's.
int unitMarkBefore(std::string const& t, int i)
{
    // "-" only as the sign of a power: m^-2.
    while (i > 0 && (isUnitChar(t[i - 1]) || (t[i - 1] == '-' && i > 1 && t[i - 2] == '^')))
        --i;
    return i > 0 && t[i - 1] == '_' ? i - 1 : -1;
}

// Where the operand begins that ends at i: a name or number, a measure with
// its unit, a bracketed group with the name of its function, a quoted text,
// with a postfix ! or %; i itself when none ends there.
int operandStart(std::string const& t, int i)
{
    int j = i;
    while (j > 0 && isPostfix(t[j - 1]))
        --j;
    int const core = j;
    if (j > 0 && isQuote(t[j - 1]) && !opensQuote(t, j - 1)) {
        std::size_t const open = t.rfind(t[j - 1], std::size_t(j - 2));
        return open == std::string::npos ? i : int(open);
    }
    bool const group = j > 0 && isCloser(t[j - 1]);
    if (group) {
        int depth = 0;
        do {
            --j;
            if (isCloser(t[j]))
                ++depth;
            else if (isOpener(t[j]))
                --depth;
        } while (j > 0 && depth > 0);
        if (depth > 0)
            return i;
    }
    j = wordStart(t, j);
    // A unit may hold / * ^: the measure begins at its number.
    int const mark = group ? -1 : unitMarkBefore(t, j);
    if (mark >= 0)
        j = wordStart(t, mark);
    return j == core ? i : j;
}

// "-" in front of the text, or the leading one taken away.
XString toggledSign(XString const& s)
{
    if (s[1] == '-')
        return s.SubString(2, s.Length());
    return "-" + s;
}

// The digits of a number text that carry its value: no sign, no leading
// zeros, no trailing zeros after the point; "0.50" and "-.5" give ".5".
std::string valueDigits(XString const& number)
{
    std::string s = number.chars();
    if (!s.empty() && (s[0] == '-' || s[0] == '+'))
        s.erase(0, 1);
    s.erase(0, std::min(s.find_first_not_of('0'), s.size()));
    if (s.find('.') != std::string::npos) {
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.')
            s.pop_back();
    }
    return s;
}

// The number with its sign changed: its value negated and written again,
// unless that text would lose digits that were typed; then the sign alone.
XString negated(XString const& number)
{
    XString written = DoubleToStr(-StrToDouble(number), -1);
    if (valueDigits(written) == valueDigits(number))
        return written;
    return toggledSign(number);
}

}  // namespace

void TInputLine::InsertUnit(XString const& unit)
{
    std::string const t = text.chars();
    char const before = cursor > 0 ? t[cursor - 1] : ' ';
    if (unitMarkBefore(t, cursor) >= 0) {
        bool const joined = before == '/' || before == '*';
        InsertText(joined ? unit : "*" + unit);
        return;
    }
    // A number's digits, unless they end a name (X1).
    int start = cursor;
    while (start > 0 && std::isalnum(static_cast<unsigned char>(t[start - 1])))
        --start;
    bool const name = start < cursor && std::isalpha(static_cast<unsigned char>(t[start]));
    bool const closer = before == ')' || before == ']' || before == '}';
    InsertText((name || closer ? "*_" : "_") + unit);
}

bool TInputLine::SetSign2()
{
    int len = text.Length();
    if (len == 0)
        return false;
    if (flipExponentSign())
        return true;
    int p = cursor + 1;
    if (p <= len && !isNumberChar(text[p])) {
        // The number the cursor stands right behind: 2 in (1,2).
        if (cursor == 0 || !isDigitOrPoint(text[cursor]))
            return false;
        p = cursor;
    }
    int start = p, end = p;
    while (start > 1 && isNumberChar(text[start - 1]))
        --start;
    while (end < len && isNumberChar(text[end + 1]))
        ++end;
    if (end > len)
        end = len;
    XString number = text.SubString(start, end - start + 1);
    if (number.Length() == 0 || !number.IsDouble())
        return false;
    // A sign typed without its number yet goes again.
    XString const changed = number == "-" ? XString("") : negated(number);
    text = text.SubString(1, start - 1) + changed + text.SubString(end + 1, len);
    int newLen = text.Length();
    if (cursor >= end)
        cursor += newLen - len;  // behind the number: it keeps its place there
    else if (newLen > len)
        ++cursor;
    else if (newLen < len)
        --cursor;
    cursor = std::max(0, std::min(cursor, newLen));
    return true;
}

bool TInputLine::flipExponentSign()
{
    std::string const t = text.chars();
    int const len = int(t.size());
    int digits = cursor;
    while (digits > 0 && t[digits - 1] >= '0' && t[digits - 1] <= '9')
        --digits;
    int const mark = exponentMarkBefore(t, digits);
    if (mark < 0)
        return false;
    int const at = mark + 1;
    if (at < len && t[at] == '-') {
        text = text.SubString(1, at) + text.SubString(at + 2, len);
        if (cursor > at)
            --cursor;
    } else if (at < len && t[at] == '+') {
        text = text.SubString(1, at) + "-" + text.SubString(at + 2, len);
    } else {
        text = text.SubString(1, at) + "-" + text.SubString(at + 1, len);
        if (cursor >= at)
            ++cursor;
    }
    return true;
}

bool TInputLine::StartExponent()
{
    std::string const t = text.chars();
    int const len = int(t.size());
    if (cursor < len && (isDigitOrPoint(t[cursor]) || isExponentMark(t[cursor])))
        return false;
    int start = cursor;
    while (start > 0 && isDigitOrPoint(t[start - 1]))
        --start;
    if (start == cursor) {
        // No number yet: its mantissa is 1.
        if (!operandMayStart(t, cursor))
            return false;
        InsertText("1E");
        return true;
    }
    bool const digits = t.find_first_of("0123456789", std::size_t(start)) < std::size_t(cursor);
    if (!digits || exponentMarkBefore(t, start) >= 0 || (start > 0 && isWordChar(t, start - 1)))
        return false;
    InsertText("E");
    return true;
}

TTextSpan TInputLine::OperandAt() const
{
    std::string const t = text.chars();
    int const len = int(t.size());
    int const at = std::max(std::min(cursor, len), 0);
    TTextSpan span = {operandStart(t, at), at};
    // The rest of a name or number that the cursor stands in or before.
    if (at == 0 || !(isCloser(t[at - 1]) || isQuote(t[at - 1]) || isPostfix(t[at - 1]))) {
        while (span.end < len && isWordChar(t, span.end))
            ++span.end;
        while (span.end < len && isPostfix(t[span.end]))
            ++span.end;
    }
    return span;
}

void TInputLine::ReplaceSpan(TTextSpan span, XString const& with)
{
    text = text.SubString(1, span.start) + with + text.SubString(span.end + 1, text.Length());
    cursor = span.start + with.Length();
}

void TInputLine::SignOperand()
{
    std::string const t = text.chars();
    int const at = OperandAt().start;
    if (at > 0 && t[at - 1] == '-' && operandMayStart(t, at - 1)) {
        text = text.SubString(1, at - 1) + text.SubString(at + 1, int(t.size()));
        --cursor;
    } else {
        text = text.SubString(1, at) + "-" + text.SubString(at + 1, int(t.size()));
        ++cursor;
    }
}

void TInputLine::SetSign()
{
    int len = text.Length();
    if (len == 0)
        return;
    int e = text.Pos("E", 1);
    if (e > 0) {
        XString mantissa = text.SubString(1, e - 1);
        XString exponent = text.SubString(e + 1, len);
        if (cursor <= e - 1) {
            if (mantissa.Length() > 0)
                mantissa = toggledSign(mantissa);
        } else if (exponent.Length() > 0) {
            exponent = toggledSign(exponent);
        }
        text = mantissa + "E" + exponent;
    } else if (text.IsDouble()) {
        text = toggledSign(text);
    }
}
