// Expression values and typed words run through the interpreter assigned to
// the stack.
#include <cstring>

#include "engine/ainter.h"
#include "engine/atomstack.h"
#include "engine/razazi.h"

namespace {

// The length test keeps a lone apostrophe from counting as both the opening and the closing mark.
bool inApostrophes(char const* text)
{
    std::size_t const n = std::strlen(text);
    return n >= 2 && text[0] == '\'' && text[n - 1] == '\'';
}

}  // namespace

atom atomstack::evalexpint(atom const& x)
{
    if (x.type() != aExpression || !x.text() || !inter_)
        return atom();
    if (!inter_->fromString(x.text()) || !inter_->calcExp(true))
        return atom();
    return inter_->Result();
}

bool atomstack::readtyped(char const* text, atom& value)
{
    if (!text || !inter_)
        return readvalue(text, value);
    // A text that str2atom turns into an expression is accepted as it stands only between
    // apostrophes; any other one goes on to the interpreter to be calculated.
    if (str2atom(text, value) && (value.type() != aExpression || inApostrophes(text)))
        return true;
    if (inter_->fromString(XString(text)) && inter_->calcExp(true) && !inter_->Result().isnull()) {
        value = inter_->Result();
        return true;
    }
    // The interpreter's own error words come first; refusalOf serves only when it left none. The
    // value is then cleared, so nothing str2atom put there reaches the caller.
    XString const words = inter_->errorWords.Length() > 0 ? inter_->errorWords : refusalOf(text);
    value = atom();
    fail(seInvalidArgs, "PUSH", words.Length() > 0 ? words.c_str() : nullptr);
    return false;
}
