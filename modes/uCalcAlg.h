// The algebraic mode screen: expressions evaluated on the shared stack, with their history.
//
//   uCalcAlg.cpp         activation, drawing, actions and the expression road
//   uCalcAlg_state.cpp   the history in the state file
#pragma once

#include "engine/atom.h"
#include "lcd/uCalcObj.h"
#include "modes/THistory.h"
#include "modes/TSelection.h"
#include "modes/uCalcModeKeys.h"

class atomstack;
class atominter;
class atomlist;
class xmlnode;

// Modes of the screen.
enum TCalcAlgMode { algNormal = 0, algSelect = 1 };

class TCalcAlg : public TCalcObject, private TSelectList {
public:
    explicit TCalcAlg(TCalcHost* calc);

    void Refresh() override;
    void Activate() override;
    void ExecAction(TAction& action) override;
    bool CopySelected(XString& text) override;
    // The newest result, as CopySelected gives it.
    bool CopyShown(XString& text) const override;
    // The history as the "Items" element under the given one.
    void SaveState(xmlnode* parent) override;
    int LoadState(xmlnode* parent) override;
    // The name of the history's element under the screen's, which holds
    // two children an evaluation (a save may leave the oldest out).
    static char const* HistoryElement();

    // Normal (typing) or select (a history entry highlighted); sets the keys.
    void SetMode(TCalcAlgMode m);
    // The keys while a history entry is highlighted (select mode).
    void ExecActionMode1(TAction& action);
    // Hands the action to the input line to type; true when the line used it.
    bool TypeIntoLine(TAction action);

    // The evaluations, newest first; each shows as two entries, its result
    // above its expression.
    THistoryList& History() { return history; }
    THistoryList const& History() const { return history; }
    // In select mode, the highlighted entry.
    TSelection const& Selection() const { return selection; }

    atominter* inter;
    TCalcAlgMode screenMode = algNormal;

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
    // PASTE: one line the interpreter reads, or an error box and nothing pasted.
    bool onPaste();
    // The value of the newest result: the one computed, or its text read again.
    bool lastValue(atom& value) const;
    // The history's rows as the select mode's list.
    int selectCount() const override;
    int selectRows() const override;
    XString selectedText() const override;
    // The pair the entry belongs to goes.
    void dropSelected() override;
    void endSelect() override;
    // An entry's text (a row of the history) as ECHO and COPY take it.
    XString entryText(int index) const;
    bool scrollSelected(TButtonAction action);
    void drawEntry(int index, int row, int cols, bool selected);

    THistoryList history;
    TSelection selection;
};
