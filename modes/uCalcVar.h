// The user variables list screen.
#pragma once

#include "lcd/uCalcObj.h"

class atomstack;
class atominter;
class atomlist;
class xmlnode;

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

    atomlist* variables = nullptr;
    atomlist* constants = nullptr;
    atomstack* stack = nullptr;
    atominter* inter = nullptr;
};
