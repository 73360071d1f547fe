// The constants library screen.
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
};
