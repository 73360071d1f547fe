// The keyboard's tables of named keys and clipboard keys.
#include "app/TCalcKeys.h"

#include <windows.h>

namespace {

// Two small tables turn virtual keys into actions, one by the key alone and one by the key with
// its Ctrl and Shift state; a key in neither gives btnNone.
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

// Letter keys have their capital's character code as virtual key, hence 'C' and 'V'.
ClipboardKey const clipboardKeys[] = {
    {'C', true, false, btnCopyShown},
    {VK_INSERT, true, false, btnCopyShown},
    {'V', true, false, btnPaste},
    {VK_INSERT, false, true, btnPaste},
};

}  // namespace

TButtonAction ClipboardKeyAction(int virtualKey, bool control, bool shift)
{
    // Both modifiers must match exactly, so Ctrl+Shift+C finds no row.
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
