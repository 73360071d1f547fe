// Expression values run through the interpreter assigned to the stack.
#include "engine/atomstack.h"

// The interpreter module supplies the run itself; until it is linked in, no
// expression value gives a value here.
atom atomstack::evalexpint(atom const& x)
{
    if (x.type() != aExpression || !x.text() || !inter_)
        return atom();
    return atom();
}
