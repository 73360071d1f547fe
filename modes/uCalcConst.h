// The constants library screen: lists the built-in constants by name and
// description; from the RPN mode the chosen one is pushed onto the stack.
#pragma once

#include "modes/uCalcAppList.h"

class atomlist;

class TCalcConstLib : public TCalcAppList {
public:
    explicit TCalcConstLib(TCalc* calc);

    void assignConstants(atomlist* list) { constants = list; }

    atomlist* constants = nullptr;

private:
    atomlist const* entries() const override { return constants; }
    XString entryText(int index) const override;
    bool onAction(TButtonAction action) override;
};
