// The constants library screen: lists the built-in constants by name and
// description; from the RPN mode the chosen one is pushed onto the stack.
#pragma once

#include "lcd/uCalcObj.h"

class atomstack;
class atominter;
class atomlist;
class xmlnode;

class TCalcConstLib : public TCalcObject {
public:
    explicit TCalcConstLib(TCalc* calc);

    void Refresh() override;
    void Activate() override;
    void ExecAction(TButtonAction& action) override;
    void assignConstants(atomlist* list) { constants = list; }
    void assignStack(atomstack* s) { stack = s; }
    void assignInter(atominter* i) { inter = i; }

    atomlist* constants = nullptr;
    atomstack* stack = nullptr;
    atominter* inter = nullptr;
    int cursor = 0;  // highlighted list row, 0 = the top list row
    int offset = 0;  // index of the constant on the top list row
    XString selectCaption = "SELECT";

private:
    int count() const;
    int listRows() const;
    void select();
};
