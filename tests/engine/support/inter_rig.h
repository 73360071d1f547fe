// An interpreter wired to its own stack, constants and variables, as the
// application wires the program's, and a printable form of a token tree.
#pragma once

#include <string>

#include "engine/ainter.h"
#include "engine/atomlist.h"
#include "engine/atomstack.h"
#include "engine/razazi.h"

namespace intertest {

struct rig {
    atomstack stack{1024};
    atomlist constants;
    atomlist variables;
    atominter inter;

    rig()
    {
        constants.addatom(new atom(3.141592653589793, aifDec), "Pi", "Value of PI");
        constants.addatom(new atom(2.718281828459045, aifDec), "e", "Natural log base");
        constants.addatom(new atom(CComplex(0, 1), aifDec), "i", "Complex (0,1i)");
        variables.addatom(new atom(5.0, aifDec), "X", nullptr);
        inter.assignStack(&stack);
        inter.assignConstants(&constants);
        inter.assignVariables(&variables);
        stack.assignConstants(&constants);
        stack.assignVariables(&variables);
        stack.assignInter(&inter);
        stack.set_anglemeasure(amDeg);
    }

    void setvar(char const* name, atom const& value)
    {
        int const at = variables.findAtom(name, true);
        if (at >= 0)
            variables.replaceatom(at, new atom(value), name, nullptr);
        else
            variables.addatom(new atom(value), name, nullptr);
    }

    // Parses and evaluates, leaving the result on the stack.
    bool run(char const* text) { return inter.fromString(text) && inter.calcExp(false); }
};

// Texts of a sibling list with the children of each node in brackets:
// 2*SIN(30) gives *[2 SIN[([30 )]]].
inline std::string shape(pnode const* n)
{
    std::string s;
    for (; n; n = n->getnext()) {
        s += n->getText() ? n->getText() : "";
        if (n->haschildren())
            s += "[" + shape(n->getfirstch()) + "]";
        if (n->getnext())
            s += " ";
    }
    return s;
}

inline std::string shape(atominter const& in) { return shape(in.getTokens()->getfirst()); }

}  // namespace intertest
