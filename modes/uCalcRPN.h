// The RPN mode screen: the stack's levels above the input line.
//
//   uCalcRPN.cpp         activation, drawing, the normal mode's actions, push and eval
//   uCalcRPN_funcs.cpp   the table of keys that evaluate a stack function
//   uCalcRPN_select.cpp  stack selection and the store command
//   uCalcRPN_state.cpp   the stack in the state file
#pragma once

#include "engine/atom.h"
#include "engine/atomstack.h"
#include "lcd/uCalcObj.h"
#include "modes/TSelection.h"
#include "modes/uCalcModeKeys.h"

class atominter;
class atomlist;
class xmlnode;

// Modes of the screen.
enum TCalcRPNMode { rpnNormal = 0, rpnSelect = 1 };

class TCalcRPN : public TCalcObject, private TSelectList {
public:
    explicit TCalcRPN(TCalcHost* calc);

    void Refresh() override;
    void Activate() override;
    void InputChar(int) override {}
    void ExecAction(TAction& action) override;
    // The selected level in full precision, the text the value reader reads back.
    bool CopySelected(XString& text) override;
    // Level 1 in full, as CopySelected gives it.
    bool CopyShown(XString& text) const override;
    // The stack's values as the "Stack" element under the given one; the
    // load returns the number of the deepest values left out for want of room.
    void SaveState(xmlnode* parent) override;
    int LoadState(xmlnode* parent) override;
    // The name of that element (a reader may keep only as many of its
    // values as the stack has room for).
    static char const* StackElement();

    // Normal (typing, keys evaluate) or select (a level highlighted); sets the keys.
    void SetMode(TCalcRPNMode m);
    // The text-entry rule: while a text is being typed that takes the action,
    // types it into the input line and returns true.
    bool TypeIntoLine(TAction action);
    // Pushes the typed text, then evaluates f on the stack (its error shown).
    void PushAndEval(TStackFunc f);
    // Reads a typed text and pushes it (or applies a function of that name);
    // several words between blanks one by one. A word of several values
    // ("5_km+3_m") pushes what the algebraic line computes of it, or is
    // refused in words (atomstack::readtyped).
    bool Push(XString text);
    // The keys while a level is selected (select mode).
    void ExecActionMode1(TAction& action);
    // Stores the top value (level -1, popped) or a copy of a level into a variable.
    bool StoreResult(int level);
    // Pushes what is typed; false (text kept, error shown) when that fails.
    bool pushTyped();
    void ExecMenuCmd(int) {}
    void BackSpace() {}

    // In select mode, the selected level (0 the top of the stack).
    TSelection const& Selection() const { return selection; }

    atomstack* stack;
    TCalcRPNMode screenMode = rpnNormal;

private:
    bool handleSpecial(TButtonAction action);
    // The select mode's keys of this screen alone: STO, SWAP and TOP.
    bool levelKey(TButtonAction action);
    // The stack's levels as the select mode's list.
    int selectCount() const override;
    int selectRows() const override;
    XString selectedText() const override;
    void dropSelected() override;
    void endSelect() override;
    bool onEnter();
    bool onBackSpace();
    bool onClear();
    bool onEex();
    bool onValueKey(char const* name);
    bool onNeg();
    bool onSelect();
    bool onLevelOne(TButtonAction action);
    // PASTE: the clipboard's lines as words of the line, each a value the
    // line can push, or an error box and nothing pasted.
    bool onPaste();
    // Whether a word pushes as typed: a name of the lists or the catalogue,
    // or a text the value reader reads (no unreadable text taken as an
    // expression, no number cut short at its exponent).
    bool pushesAsValue(XString const& word) const;
    // Push of one word; its error shown when it fails.
    bool pushWord(XString text);
    // A level's row; the topmost row shown marks that more levels lie above.
    void drawLevel(int row, int level, int cols, bool moreAbove);

    // Its first entry is the level on the lowest level row.
    TSelection selection;
};

// The stack function an RPN key evaluates; 0 for a key that evaluates none.
TStackFunc RPNStackFunc(TButtonAction action);
