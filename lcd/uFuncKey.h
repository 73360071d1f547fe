// One function key of the LCD's bottom row: its label and the action it stands for.
#pragma once

#include "core/astring.h"
#include "lcd/ButtonActions.h"

struct TFunctionKey {
    XString label;  // "" for a key without action
    TButtonAction action = btnNone;

    TFunctionKey() = default;
    TFunctionKey(XString l, TButtonAction a) : label(l), action(a) {}
};
