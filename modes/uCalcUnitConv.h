// The unit converter screen.
#pragma once

#include "lcd/uCalcObj.h"

class atomstack;
class atominter;
class atomlist;
class xmlnode;

class TCalcUnitConv : public TCalcObject {
public:
    explicit TCalcUnitConv(TCalc* calc);

    void Refresh() override;
    void Activate() override;
    void ExecAction(TButtonAction& action) override;
    void assignStack(atomstack* s) { stack = s; }
    void assignInter(atominter* i) { inter = i; }
    using TCalcObject::SaveState;
    using TCalcObject::LoadState;
    // Category, base unit and value as children of the given element.
    void SaveState(xmlnode* parent);
    void LoadState(xmlnode* parent);

    atomstack* stack = nullptr;
    atominter* inter = nullptr;
};
