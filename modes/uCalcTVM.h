// The time-value-of-money solver screen: six registers (periods, periods a
// year, yearly rate, present value, payment, future value), edited through
// input boxes, the selected one solved from the others.
//
//   uCalcTVM.cpp        screen: drawing, keys, editing, saved state
//   uCalcTVM_solve.cpp  the solver on the registers
#pragma once

#include "modes/uCalcApp.h"

// Register rows.
enum TTVMRegister { tvmN = 0, tvmPY = 1, tvmIYR = 2, tvmPV = 3, tvmPMT = 4, tvmFV = 5, tvmRegisterCount = 6 };

enum TTVMSolveResult {
    tvmSolved,          // the register holds the result
    tvmNotSolvable,     // the row is P/Y: nothing changes, silently
    tvmNoPeriodsAYear,  // P/Y is 0: nothing changes
    tvmNoSolution,      // no finite result, or periods below zero: nothing changes
    tvmBeyondLargest,   // a PV or FV that exists but is beyond the largest double: nothing changes
};

// Solves register `row` of the six from the others, for payments and values
// of either sign: payments at the end of each period, the rate per period
// I%YR / P/Y. Only the solved register changes.
TTVMSolveResult SolveTVM(double (&registers)[tvmRegisterCount], int row);

class TCalcTVM : public TCalcApp {
public:
    explicit TCalcTVM(TCalcHost* calc);

    // The six registers as the "Registers" element under the given one.
    void SaveState(xmlnode* parent) override;
    int LoadState(xmlnode* parent) override;

    // Asks for a new value of the register at `row`, starting from `text`.
    void EditValue(int index, XString text);
    // Computes register `row` from the others; an error box when it cannot.
    void Solve(int row);

    int row = tvmN;
    XString keys[tvmRegisterCount];
    XString labels[tvmRegisterCount];
    double values[tvmRegisterCount] = {};

private:
    void drawRows() override;
    bool onAction(TButtonAction action) override;
    bool chosen(atom& value) const override;
    void nextRow() { row = (row + 1) % tvmRegisterCount; }
};
