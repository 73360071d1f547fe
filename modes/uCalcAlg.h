// The algebraic mode screen: expressions evaluated on the shared stack, with their history.
#pragma once

#include "lcd/uCalcObj.h"

class atomstack;
class atominter;
class atomlist;
class xmlnode;

class TCalcAlg : public TCalcObject {
public:
    explicit TCalcAlg(TCalc* calc);

    void Refresh() override;
    void Activate() override;
    void ExecAction(TButtonAction& action) override;
    using TCalcObject::SaveState;
    using TCalcObject::LoadState;
    // The history as the "Items" element under the given one.
    void SaveState(xmlnode* parent);
    void LoadState(xmlnode* parent);
};
