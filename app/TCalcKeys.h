// The keyboard's rules behind the window procedure: the action of a typed
// character, of the named keys that type none, and the shift rule that picks
// a skin key's action.
#pragma once

#include "lcd/ButtonActions.h"

// Bits of TCalc::shiftState; each shift lasts for one key.
enum TShiftBits { shiftFirst = 1, shiftSecond = 2, shiftAlpha = 4, shiftAlphaLock = 8 };

// The action of a character typed on the keyboard (WM_CHAR): digits, the
// signs the keys type (! # % = < > among them), the blank, and letters of
// either case as the capital's action (the input line keeps the case typed).
// A closing bracket types itself. Any other printable character gives
// btnTypedChar (the input line types the ones the calculator reads, and every
// one inside a string); a control character btnNone.
TButtonAction TypedCharAction(char character);

// The main row's digit, minus, full-stop and slash keys: they type their
// characters and are never looked up among the skin's key codes, so a skin
// key without `Key` (code 48) or with a single digit answers to no key.
bool TypesOnlyCharacter(int virtualKey);

// The action of Delete, Home and End (keys that type no character); btnNone
// for any other virtual key.
TButtonAction NamedKeyAction(int virtualKey);

// The action of a key with these three actions and this character in the
// shift state `state`, which the rule updates (a shift key sets it, the next
// key clears it).
TButtonAction ShiftedAction(int& state, TButtonAction const actions[3], char character);
