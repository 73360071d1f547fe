// Expression values run through the interpreter assigned to the stack.
#include "engine/ainter.h"
#include "engine/atomstack.h"

atom atomstack::evalexpint(atom const& x)
{
    if (x.type() != aExpression || !x.text() || !inter_)
        return atom();
    if (!inter_->fromString(x.text()) || !inter_->calcExp(true))
        return atom();
    return inter_->Result();
}
