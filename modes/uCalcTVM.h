// The time-value-of-money solver screen.
#pragma once

#include "lcd/uCalcObj.h"

class atomstack;
class atominter;
class atomlist;
class xmlnode;

class TCalcTVM : public TCalcObject {
public:
    explicit TCalcTVM(TCalc* calc);

    void Refresh() override;
    void Activate() override;
    void ExecAction(TButtonAction& action) override;
    void assignStack(atomstack* s) { stack = s; }
    void assignInter(atominter* i) { inter = i; }
    using TCalcObject::SaveState;
    using TCalcObject::LoadState;
    // The six registers as the "Registers" element under the given one.
    void SaveState(xmlnode* parent);
    void LoadState(xmlnode* parent);

    atomstack* stack = nullptr;
    atominter* inter = nullptr;
};
