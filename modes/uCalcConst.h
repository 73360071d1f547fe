// The constants library screen: lists the built-in constants by name and
// description, with the highlighted one's whole description, value and unit
// below the list; from the RPN mode the chosen one is pushed onto the stack.
//
//   uCalcConst.cpp          the screen
//   uCalcConst_builtin.cpp  the table of built-in constants (engine values only)
#pragma once

#include <string>
#include <vector>

#include "modes/uCalcAppList.h"

class atomlist;

// Appends the built-in constants (named reals, the imaginary unit, measured
// values) to the list in table order; returns how many were added (0 for a
// null list).
int AddBuiltinConstants(atomlist* list);

class TCalcConstLib : public TCalcAppList {
public:
    explicit TCalcConstLib(TCalcHost* calc);

    void assignConstants(atomlist* list) { constants = list; }

    // The rows below the list for the constant at `index`, right-aligned: its
    // description wrapped at the columns, then its value with its unit in
    // the digits that fit.
    std::vector<std::string> DetailRows(int index) const;

    atomlist* constants = nullptr;

private:
    atomlist const* entries() const override { return constants; }
    XString entryText(int index) const override;
    bool onAction(TButtonAction action) override;
    // As many rows as the longest detail needs, the list keeping one row.
    int rowsBelow() const override;
    void drawRows() override;

    // The list and width rowsBelow last measured, and the most detail rows it found.
    mutable atomlist const* measuredList = nullptr;
    mutable int measuredCount = -1;
    mutable int measuredColumns = -1;
    mutable int measuredMost = 0;
};
