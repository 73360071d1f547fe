// What the two working-mode screens share: their activation, the function
// keys of their normal and select modes, the keys of the select mode.
#pragma once

#include "lcd/uCalcObj.h"

class atom;
class atomlist;
class TCalcHost;
class TLCDDisplay;
class TSelection;

// Header section hsMode shows the mode's name; the main input line takes the style.
void ActivateModeScreen(TCalcObject& screen, char const* modeName, int inputStyle);
// F1 to F4 empty, F5 PASTE, F6 CLEAR; the application's menus on.
void DefNormalModeKeys(TCalcObject& screen);
// F3 ECHO, F4 DROP, F5 COPY, F6 CANCL; the application's menus off. F1 and F2 are the caller's.
void DefSelectModeKeys(TCalcObject& screen);
// The list a screen highlights an entry of in its select mode: the RPN
// screen's stack levels, the algebraic screen's history rows.
class TSelectList {
public:
    virtual int selectCount() const = 0;
    // The rows that show entries.
    virtual int selectRows() const = 0;
    // The highlighted entry's text, as ECHO and COPY take it.
    virtual XString selectedText() const = 0;
    // DROP: the highlighted entry goes.
    virtual void dropSelected() = 0;
    // Back to the normal mode.
    virtual void endSelect() = 0;

protected:
    ~TSelectList() = default;
};
// The select-mode keys both screens share, on the list highlighted by the
// selection: Up and Down move the highlight; CANCL ends the select mode,
// ECHO types the entry's text into the LCD's input line and ends it, DROP
// deletes the entry and ends it. False for any other key, and for a move
// past an end of the list.
bool SharedSelectKey(TButtonAction action, TSelectList& list, TSelection& selection, TLCDDisplay* lcd);
// The rows above the input line that show a screen's list (all the text
// rows while the line is empty).
int ListRows(TLCDDisplay const* lcd);
// Draws the screen anew on a cleared LCD and asks for a repaint (a paint
// itself clears the LCD and calls Refresh, which must not ask again).
void RedrawScreen(TCalcObject& screen);
// Why a variable of this name would not read back as itself, in words (the
// interpreter's rule); empty when it would.
XString VariableNameFault(TCalcHost* calc, XString const& name);
// Where a name breaks the rule of variable names (a letter, then letters or
// digits); the end of the name when it keeps to it.
int VariableNameRuleFault(XString const& name);
// What StoreInVariable did: the box cancelled, a store refused with a
// message, or the value stored.
enum TStoreOutcome { storeCancelled, storeRefused, storeDone };
// STO: asks for a variable name over the screen and stores a copy of the
// value under it (X takes numbers only); the screen is active again afterwards.
// A name it cannot take is refused in words and stays in the box, the cursor
// at the fault, until it is mended or the box cancelled.
TStoreOutcome StoreInVariable(TCalcObject& screen, atomlist& variables, atom const& value);
