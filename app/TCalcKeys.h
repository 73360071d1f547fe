// The keyboard's remapping onto skin key codes and the shift rule that picks
// a key's action: the plain rules behind the window procedure.
#pragma once

#include "lcd/ButtonActions.h"

// Bits of TCalc::shiftState; each shift lasts for one key.
enum TShiftBits { shiftFirst = 1, shiftSecond = 2, shiftAlpha = 4, shiftAlphaLock = 8 };

// The main row's digits, minus, full stop and slash become the keypad's codes.
int RemapVirtualKey(int virtualKey);

// The action of a key with these three actions and this character in the
// shift state `state`, which the rule updates (a shift key sets it, the next
// key clears it).
TButtonAction ShiftedAction(int& state, TButtonAction const actions[3], char character);
