// The algebraic mode screen: expressions evaluated on the shared stack, with their history.
//
//   uCalcAlg.cpp         activation, drawing, actions and the expression road
//   uCalcAlg_state.cpp   the history in the state file
#pragma once

#include "lcd/uCalcObj.h"

class atom;
class atomstack;
class atominter;
class atomlist;
class xmlnode;
class TStrings;

// Modes of the screen.
enum TCalcAlgMode { algNormal = 0, algSelect = 1 };

class TCalcAlg : public TCalcObject {
public:
    explicit TCalcAlg(TCalc* calc);
    ~TCalcAlg() override;

    void Refresh() override;
    void Activate() override;
    void ExecAction(TButtonAction& action) override;
    using TCalcObject::SaveState;
    using TCalcObject::LoadState;
    // The history as the "Items" element under the given one.
    void SaveState(xmlnode* parent);
    void LoadState(xmlnode* parent);

    void SetMode(int m);
    void ExecActionMode1(TButtonAction& action);
    // Hands the action to the input line; true when the line used it.
    bool Eval(TButtonAction action);

    // Pairs, newest first: even indexes results, odd ones their expressions.
    TStrings* History() const { return history; }
    int Cursor() const { return cursor; }
    int Offset() const { return offset; }

    atominter* inter;
    TStrings* appHistory;

private:
    bool onEnter();
    void keepResult(atom const& result);
    bool onUp();
    void showError(XString text);
    int rowsShown() const;

    TStrings* history;
    int cursor = 0;
    int offset = 0;
};
