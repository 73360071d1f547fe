// The value a variables editor's text gives by the type chosen for it, and
// what keeps a text from being one, in words with the place of the fault.
#include <cmath>
#include <string>

#include "engine/ainter.h"
#include "engine/razazi.h"
#include "lcd/TInputBox.h"
#include "modes/uCalcVar.h"
#include "numeric/acomplex.h"
#include "numeric/ameasure.h"
#include "numeric/atomutil.h"
#include "numeric/avector.h"

namespace {

struct TTypeKind {
    int type;
    char const* kind;  // in the words of a refusal: "... is not a vector"
};

TTypeKind const typeKinds[] = {
    {aDouble,     "a real"},
    {aInteger,    "an integer"},
    {aComplex,    "a complex number"},
    {aVector,     "a vector"},
    {aMeasure,    "a measured value"},
    {aExpression, "an expression"},
    {aString,     "a string"},
};

char const* kindOf(int type)
{
    for (TTypeKind const& row : typeKinds)
        if (row.type == type)
            return row.kind;
    return "a value";
}

bool isNumber(atom const& v)
{
    return v.type() == aDouble || v.type() == aInteger;
}

// A real or integer text: the value read must be a number, for INTEGER a whole one.
bool readNumber(XString const& text, int type, atom& value)
{
    if (IsDouble(text))
        value = atom(StrToDouble(text), aifDec);
    else if (IsEDouble(text))
        value = atom(StrEToDouble(text.c_str()), aifExp);
    else if (!str2atom(text.c_str(), value))
        return false;
    if (!isNumber(value))
        return false;
    return type != aInteger || value.type() == aInteger || std::floor(double(value)) == double(value);
}

bool readByType(XString const& text, int type, atom& value)
{
    switch (type) {
    case aMeasure: {
        CMeasure m;
        if (!StrToMeasure(text, m))
            return false;
        value = atom(m, aifDec);
        return true;
    }
    case aComplex: {
        // A complex number or a real, as the complex reader reads it.
        atom read;
        if (!str2atom(text.c_str(), read) || (read.type() != aComplex && read.type() != aDouble))
            return false;
        value = atom(StrToComplex(text.c_str()), aifDec);
        return true;
    }
    case aVector: {
        CVector const v = StrToVector(text);
        if (v.GetSize() == 0)
            return false;
        value = atom(v);
        return true;
    }
    case aString:
        // The text as typed; quotes typed around it are its own.
        value = atom((text.Length() > 1 && isstringstr(text.c_str()) ? text : "\"" + text + "\"").c_str());
        return true;
    case aDouble:
    case aInteger:
        return readNumber(text, type, value);
    default:
        return str2atom(text.c_str(), value);
    }
}

// Where the reader of texts refuses one: a number out of range, a unit.
bool readerRefuses(XString const& text, TTextFault& fault)
{
    XString const words = refusalOf(text.c_str());
    if (words.Length() == 0)
        return false;
    fault = {words, refusalAt(text.c_str())};
    return true;
}

// An expression's text without the apostrophes typed around it, and where it starts.
XString expressionBody(XString const& text, int& start)
{
    start = text.Length() > 1 && isexprstr(text.c_str()) ? 1 : 0;
    return text.SubString(start + 1, text.Length() - 2 * start);
}

// A text the interpreter does not read: its words, the cursor at the fault.
bool interpreterRefuses(atominter* inter, XString const& text, TTextFault& fault)
{
    int start = 0;
    XString const body = expressionBody(text, start);
    if (!inter || inter->fromString(body))
        return false;
    int const at = start + (inter->errorPos > 0 ? inter->errorPos - 1 : body.Length());
    fault = {inter->errorWords, at < text.Length() ? at : text.Length()};
    return true;
}

bool readsAs(XString const& text, int type, atom& value)
{
    return readByType(text, type, value) && finiteNumbers(value) && !unitMarkAlone(text.c_str());
}

// An expression: the interpreter reads it first; what it reads and the
// value reader does not (5_m+1, a unit and an operator) is the expression.
TTextFault expressionFault(XString const& text, atominter* inter, atom& value)
{
    TTextFault fault;
    if (interpreterRefuses(inter, text, fault) || readsAs(text, aExpression, value))
        return fault;
    if (inter) {
        int start = 0;
        value = str2atom(("'" + expressionBody(text, start) + "'").c_str());
    } else if (!readerRefuses(text, fault)) {
        fault = {text + " is not " + kindOf(aExpression), text.Length()};
    }
    return fault;
}

}  // namespace

TTextFault VariableFault(XString const& text, int type, atominter* inter, atom& value)
{
    if (type == aExpression)
        return expressionFault(text, inter, value);
    TTextFault fault;
    if (readsAs(text, type, value))
        return fault;
    if (!readerRefuses(text, fault) && !interpreterRefuses(inter, text, fault))
        fault = {text + " is not " + kindOf(type), text.Length()};
    return fault;
}
