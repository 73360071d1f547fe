// The keyboard's tables of named keys and clipboard keys, and the shift rule.
#include "app/TCalcKeys.h"

#include <windows.h>

namespace {

struct NamedKey {
    int virtualKey;
    TButtonAction action;
};

NamedKey const namedKeys[] = {
    {VK_DELETE, btnDel},
    {VK_HOME, btnHome},
    {VK_END, btnEnd},
};

struct ClipboardKey {
    int virtualKey;
    bool control;
    bool shift;
    TButtonAction action;
};

ClipboardKey const clipboardKeys[] = {
    {'C', true, false, btnCopyShown},
    {VK_INSERT, true, false, btnCopyShown},
    {'V', true, false, btnPaste},
    {VK_INSERT, false, true, btnPaste},
};

}  // namespace

TButtonAction ClipboardKeyAction(int virtualKey, bool control, bool shift)
{
    for (ClipboardKey const& row : clipboardKeys)
        if (row.virtualKey == virtualKey && row.control == control && row.shift == shift)
            return row.action;
    return btnNone;
}

bool TypesOnlyCharacter(int virtualKey)
{
    return (virtualKey >= '0' && virtualKey <= '9') || virtualKey == VK_OEM_MINUS || virtualKey == VK_OEM_PERIOD ||
           virtualKey == VK_OEM_2;
}

TButtonAction NamedKeyAction(int virtualKey)
{
    for (NamedKey const& row : namedKeys)
        if (row.virtualKey == virtualKey)
            return row.action;
    return btnNone;
}

TButtonAction ShiftedAction(int& state, TButtonAction const actions[3], char character)
{
    if (state == 0) {
        switch (actions[0]) {
        case btnAlpha:
            state = shiftAlpha;
            return btnNone;
        case btnMode1:
            state = shiftFirst;
            return btnNone;
        case btnMode2:
            state = shiftSecond;
            return btnNone;
        default:
            return actions[0];
        }
    }
    if (state & shiftFirst) {
        state = 0;
        return actions[1];
    }
    if (state & shiftSecond) {
        state = 0;
        return actions[2];
    }
    if (state & shiftAlpha) {
        // The key's own digit or capital letter.
        bool const marked = (character >= '0' && character <= '9') || (character >= 'A' && character <= 'Z');
        TButtonAction const a = marked ? TypedCharAction(character) : btnNone;
        if (!(state & shiftAlphaLock))
            state = 0;
        return a;
    }
    return btnNone;
}
