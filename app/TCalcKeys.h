// The keyboard's rules behind the window procedure: the action of the named
// keys that type no character and of the clipboard's keys (the shift rule and
// a typed character's action are the core's, calc/TCalcCore_input.cpp).
#pragma once

#include "lcd/ButtonActions.h"

// The main row's digit, minus, full-stop and slash keys: they type their
// characters and are never looked up among the skin's key codes, so a skin
// key without `Key` (code 48) or with a single digit answers to no key.
bool TypesOnlyCharacter(int virtualKey);

// The action of Delete, Home and End (keys that type no character); btnNone
// for any other virtual key.
TButtonAction NamedKeyAction(int virtualKey);

// The clipboard's keys as every Windows program has them: Ctrl+C and
// Ctrl+Insert copy (btnCopyShown: with nothing selected, the value shown),
// Ctrl+V and Shift+Insert paste; btnNone for other keys.
TButtonAction ClipboardKeyAction(int virtualKey, bool control, bool shift);
