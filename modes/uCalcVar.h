// The user variables list screen: lists the variables, adds, edits and
// deletes them through boxes and menus; from the RPN mode the selected one is
// pushed onto the stack.
//
//   uCalcVar.cpp        screen: drawing, keys, the value pushed
//   uCalcVar_edit.cpp   adding, editing, deleting, the type menu
//   uCalcVar_value.cpp  the value a text gives by type, and its refusals
#pragma once

#include "modes/uCalcAppList.h"

class atominter;
class atomlist;
struct TTextFault;

// What keeps a text from being the value of a variable of the atom type
// `type`, in words, with the cursor at the fault; no words for a text that
// gives one, which is then in `value`. REAL takes a number, INTEGER a whole
// one (plain digits give a real), COMPLEX a complex number or a real, VECTOR,
// MEASURED and EXPRESSION values of their kind, STRING any text. The
// refusals: what the value reader refuses ("Unknown unit M", "Number out of
// range", "Missing unit after _"), what the interpreter does not read
// ("Second point in a number"), a value of another kind ("X+1 is not a
// real"). An expression is read by the interpreter first (apostrophes
// around it are not its own), and a text it reads and the value reader does
// not (5_m+1) is the expression; without an interpreter the value reader
// alone decides.
TTextFault VariableFault(XString const& text, int type, atominter* inter, atom& value);

class TCalcVarList : public TCalcAppList {
public:
    explicit TCalcVarList(TCalcHost* calc);

    void assignVariables(atomlist* list) { variables = list; }
    void assignConstants(atomlist* list) { constants = list; }

    // Adds a variable (true) or edits the selected one (false).
    void EditVariable(bool add);
    // Deletes the selected variable after a confirmation.
    void DeleteVariable();
    // Asks for a value type, `type` preselected; the chosen type, 0 when cancelled.
    int TypeMenu(int type);

    atomlist* variables = nullptr;
    atomlist* constants = nullptr;

private:
    bool askName(bool add, XString& name);
    // What keeps the name box's text from naming the variable added (or the
    // one edited), in words, the cursor at the fault; no words for a name it takes.
    TTextFault nameFault(bool add, XString const& name) const;
    void storeValue(bool add, XString const& name, XString const& text, int type);
    atomlist const* entries() const override { return variables; }
    XString entryText(int index) const override;
    bool onAction(TButtonAction action) override;
};
