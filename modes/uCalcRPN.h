// The RPN mode screen: the stack's levels above the input line.
#pragma once

#include "lcd/uCalcObj.h"

class atomstack;
class atominter;
class atomlist;
class xmlnode;

class TCalcRPN : public TCalcObject {
public:
    explicit TCalcRPN(TCalc* calc);

    void Refresh() override;
    void Activate() override;
    void ExecAction(TButtonAction& action) override;
    using TCalcObject::SaveState;
    using TCalcObject::LoadState;
    // The stack's values as the "Stack" element under the given one.
    void SaveState(xmlnode* parent);
    void LoadState(xmlnode* parent);
};
