// The algebraic mode screen: expressions evaluated on the shared stack, with their history.
//
//   uCalcAlg.cpp         activation, drawing, actions and the expression road
//   uCalcAlg_state.cpp   the history in the state file
#pragma once

#include "engine/atom.h"
#include "lcd/uCalcObj.h"

class atomstack;
class atominter;
class atomlist;
class xmlnode;
class TStrings;

// Modes of the screen.
enum TCalcAlgMode { algNormal = 0, algSelect = 1 };

class TCalcAlg : public TCalcObject {
public:
    explicit TCalcAlg(TCalcHost* calc);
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
    // In select mode, the first column shown of the highlighted entry.
    int Scroll() const { return scroll; }

    atominter* inter;
    TStrings* appHistory;

private:
    // A key the screen does itself; `first` keys come before the input line
    // (whose command text for them the interpreter does not read). A handler
    // returns false when it has nothing to do: the key is left and beeps.
    struct KeyRow {
        TButtonAction action;
        bool first;
        bool (TCalcAlg::*run)();
    };
    static KeyRow const keyRows[];
    bool runKey(TButtonAction action, bool first);

    bool onEnter();
    void keepResult(atom const& result);
    bool onUp();
    bool onClear();
    bool onSquare();
    bool onInverse();
    bool onAnswer();
    bool onStore();
    bool onEdit();
    bool onConvert();
    // The value of the newest result: the one computed, or its text read again.
    bool lastValue(atom& value) const;
    bool scrollSelected(TButtonAction action);
    void drawEntry(int index, int row, int cols, bool selected);
    void showError(XString text);
    int rowsShown() const;

    TStrings* history;
    int cursor = 0;
    int offset = 0;
    int scroll = 0;
    // The newest result computed and the text it was given in the history.
    atom lastResult;
    XString lastResultText;
};
