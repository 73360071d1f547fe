// The user variables list screen: lists the variables, adds, edits and
// deletes them through boxes and menus; from the RPN mode the selected one is
// pushed onto the stack.
//
//   uCalcVar.cpp        screen: drawing, keys, the value pushed
//   uCalcVar_edit.cpp   adding, editing, deleting, the type menu
#pragma once

#include "modes/uCalcAppList.h"

class atomlist;

// The value a text gives as a variable of the atom type `type`; false for a
// measured value text whose number or unit the reader refuses (a unit the
// table does not know, a unit mark without a unit) and for a number beyond
// the largest double, with what it refuses in words in `refused` ("Unknown
// unit M"; "1 2 is not a vector" for a text that is no value of the kind).
bool VariableValue(XString text, int type, atom& value, XString* refused = nullptr);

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
    bool nameRefused(bool add, XString const& name);
    void storeValue(bool add, XString const& name, XString const& text, int type);
    atomlist const* entries() const override { return variables; }
    XString entryText(int index) const override;
    bool onAction(TButtonAction action) override;
};
