// What the two working-mode screens share: their activation, the function
// keys of their normal and select modes.
#pragma once

#include "lcd/uCalcObj.h"

class atom;
class atomlist;
class TCalcHost;

// Header section hsMode shows the mode's name; the main input line takes the style.
void ActivateModeScreen(TCalcObject& screen, char const* modeName, int inputStyle);
// F1 to F4 empty, F5 PASTE, F6 CLEAR; the application's menus on.
void DefNormalModeKeys(TCalcObject& screen);
// F3 ECHO, F4 DROP, F5 COPY, F6 CANCL; the application's menus off. F1 and F2 are the caller's.
void DefSelectModeKeys(TCalcObject& screen);
// Draws the screen anew on a cleared LCD and asks for a repaint (a paint
// itself clears the LCD and calls Refresh, which must not ask again).
void RedrawScreen(TCalcObject& screen);
// Why a variable of this name would not read back as itself, in words (the
// interpreter's rule); empty when it would.
XString VariableNameFault(TCalcHost* calc, XString const& name);
// What StoreInVariable did: the box cancelled, a store refused with a
// message, or the value stored.
enum TStoreOutcome { storeCancelled, storeRefused, storeDone };
// STO: asks for a variable name over the screen and stores a copy of the
// value under it (X takes numbers only); the screen is active again afterwards.
TStoreOutcome StoreInVariable(TCalcObject& screen, atomlist& variables, atom const& value);
