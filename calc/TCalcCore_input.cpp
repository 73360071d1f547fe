// The person's input as the core takes it: a press of a skin key by its
// index, a character typed on the keyboard, or a named action; the shift
// rule that picks a key's action and the shift state it keeps; the text
// pasted from the clipboard, refused in words when the code page lacks one
// of its characters, as a typed one is.
#include "calc/TCalcCore.h"

#include "calc/TCalcShell.h"
#include "core/codepage.h"
#include "lcd/uCalcMsgBox.h"

namespace {

// Why a character outside the code page is refused: "the character U+03C0
// is not in the calculator's code page, so the LCD cannot show it!"
XString outsideCodePage(unsigned code)
{
    return XString("the character ") + codepage::codeName(code).c_str() +
           " is not in the calculator's code page, so the LCD cannot show it!";
}

// The error box over the innermost open window (a box the character was
// typed or pasted into stays open under it, as it was).
void refuse(TCalcCore& calc, XString const& message)
{
    TCalcObject* active = calc.ActiveObject();
    ShowErrorOver(&calc, active ? active->Innermost() : nullptr, message);
}

// The action of a key with these three actions and this character in the
// shift state `state`, which the rule updates: a shift key sets it and gives
// no action, the next key clears it (the alpha lock keeps alpha on).
TButtonAction shiftedAction(int& state, TButtonAction const actions[3], char character)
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

}  // namespace

TButtonAction TCalcCore::KeyAction(int index)
{
    if (index < 0 || index >= int(skinKeys.size()))
        return btnNone;
    TSkinKey const& key = skinKeys[size_t(index)];
    TButtonAction const a = shiftedAction(shiftState, key.actions, key.character);
    ShowShiftState(shiftState);
    return a;
}

bool TCalcCore::PressKey(int index)
{
    TAction action(KeyAction(index), 0);
    return ExecAction(action);
}

int TCalcCore::TypedKey(char character) const
{
    TButtonAction const a = TypedCharAction(character);
    if (a == btnNone)
        return -1;
    for (size_t i = 0; i < skinKeys.size(); ++i)
        for (TButtonAction k : skinKeys[i].actions)
            if (k == a)
                return skinKeys[i].actions[0] == a ? int(i) : -1;
    return -1;
}

bool TCalcCore::TypeChar(char character)
{
    TButtonAction const a = TypedCharAction(character);
    if (a == btnNone)
        return false;
    // The character's own action: a pending shift does not change it.
    shiftState = 0;
    TAction action(a, character);
    return ExecAction(action);
}

bool TCalcCore::TypeCode(unsigned code)
{
    char byte;
    if (codepage::byteOf(code, byte))
        return TypeChar(byte);
    shiftState = 0;
    refuse(*this, "Not typed: " + outsideCodePage(code));
    return false;
}

bool TCalcCore::ClipboardText(std::string& text)
{
    unsigned refused = 0;
    if (shell.ClipboardText(text, refused))
        return true;
    text.clear();
    if (refused)
        refuse(*this, "Not pasted: " + outsideCodePage(refused));
    return false;
}

bool TCalcCore::NamedAction(TButtonAction named)
{
    shiftState = 0;
    TAction action(named, 0);
    return ExecAction(action);
}
