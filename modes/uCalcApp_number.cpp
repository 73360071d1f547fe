// What keeps a number box's text from being a number, in words, with the
// place of the fault.
#include <cfloat>
#include <cmath>
#include <string>

#include "core/astring.h"
#include "core/digits.h"
#include "modes/uCalcApp.h"

namespace {

struct TFormFault {
    std::string what;  // empty: the form is that of a number
    int at = 0;        // index of the character at fault; -1: something is missing
};

// The first fault in the form [sign] digits [. digits] [E [sign] digits],
// blanks at the ends allowed.
TFormFault formFault(std::string const& t)
{
    size_t const first = t.find_first_not_of(' ');
    size_t const end = t.find_last_not_of(' ') + 1;
    if (first == std::string::npos)
        return {};
    bool point = false, exponent = false, digits = false, exponentDigits = false;
    size_t signAt = first;  // where a sign may stand
    for (size_t i = first; i < end; ++i) {
        char const c = t[i];
        int const at = int(i);
        if (c >= '0' && c <= '9') {
            (exponent ? exponentDigits : digits) = true;
        } else if (c == '-' || c == '+') {
            if (i != signAt)
                return {std::string("a misplaced ") + (c == '-' ? "minus" : "plus") + " sign", at};
        } else if (c == '.') {
            if (exponent)
                return {"a decimal point in the exponent", at};
            if (point)
                return {"a second decimal point", at};
            point = true;
        } else if (c == 'E' || c == 'e') {
            if (exponent)
                return {"a second exponent mark", at};
            if (!digits)
                return {"an exponent mark before any digit", at};
            exponent = true;
            signAt = i + 1;
        } else {
            return {c == ' ' ? std::string("a blank") : "the character " + std::string(1, c), at};
        }
    }
    if (!digits)
        return {"no digits", -1};
    if (exponent && !exponentDigits)
        return {"no digits after the exponent mark", -1};
    return {};
}

}  // namespace

TTextFault NumberFault(XString const& text)
{
    double x = 0;
    bool const read = TypedNumber(text, x);
    if (read && std::isfinite(x))
        return {};
    TTextFault fault;
    fault.cursor = text.Length();
    if (read) {
        fault.words = text.Trim() + " is out of range: the largest number is " + shortestExponentText(DBL_MAX).c_str();
        return fault;
    }
    TFormFault const form = formFault(text.chars());
    fault.words = text.Trim() + " is not a number";
    if (form.what.empty())
        return fault;
    fault.words = fault.words + ": " + form.what.c_str();
    if (form.at >= 0) {
        fault.words = fault.words + " at position " + IntToStr(form.at + 1);
        fault.cursor = form.at;
    }
    return fault;
}
