// The user variables list screen: lists the variables, adds, edits and
// deletes them through boxes and menus; from the RPN mode the selected one is
// pushed onto the stack.
//
//   uCalcVar.cpp        screen: drawing, keys, pushing
//   uCalcVar_edit.cpp   adding, editing, deleting, the type menu
#pragma once

#include "lcd/uCalcObj.h"

class atom;
class atomstack;
class atominter;
class atomlist;
class xmlnode;

// The value a text gives as a variable of the atom type `type`.
atom VariableValue(XString text, int type);

class TCalcVarList : public TCalcObject {
public:
    explicit TCalcVarList(TCalc* calc);

    void Refresh() override;
    void Activate() override;
    void ExecAction(TButtonAction& action) override;
    void assignVariables(atomlist* list) { variables = list; }
    void assignConstants(atomlist* list) { constants = list; }
    void assignStack(atomstack* s) { stack = s; }
    void assignInter(atominter* i) { inter = i; }

    // Adds a variable (true) or edits the selected one (false).
    void EditVariable(bool add);
    // Deletes the selected variable after a confirmation.
    void DeleteVariable();
    // Asks for a value type, `type` preselected; the chosen type, 0 when cancelled.
    int TypeMenu(int type);

    atomlist* variables = nullptr;
    atomlist* constants = nullptr;
    atomstack* stack = nullptr;
    atominter* inter = nullptr;
    int cursor = 0;  // highlighted list row, 0 = the top list row
    int offset = 0;  // index of the variable on the top list row
    XString selectCaption = "SELECT";

private:
    int count() const;
    int listRows() const;
    int selected() const { return offset + cursor; }
    bool selectedExists() const { return selected() < count(); }
    void push();
    bool askName(bool add, XString& name);
    bool nameRefused(bool add, XString const& name);
};
