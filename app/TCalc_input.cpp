// Keys and mouse to actions: the skin keys under the mouse drawn pressed and
// released, the keyboard's keys and typed characters, the shift rule, and the
// action handed to the core.
#include "app/TCalc.h"

#include "app/TCalcButton.h"
#include "app/TCalcKeys.h"
#include "core/platform.h"

namespace {

enum : unsigned { keyPressPauseMs = 30 };

}  // namespace

void TCalc::DrawButton(TCalcButton* key, bool pressed)
{
    if (!key || !skinCanvas)
        return;
    if (pressed)
        key->DrawPressed(skinCanvas->dc);
    else
        key->DrawNormal(skinCanvas->dc);
    RECT r = key->GetRect();
    InflateRect(&r, 1, 1);
    InvalidateRect(hWnd, &r, FALSE);
}

void TCalc::OnMouseDown(int, int x, int y)
{
    mouseState = MK_LBUTTON;
    pressedButton = buttons ? buttons->GetButtonAt(x, y) : nullptr;
    SetCapture(hWnd);
    if (pressedButton) {
        DrawButton(pressedButton, true);
        pendingButton = nullptr;
        return;
    }
    RECT r;
    GetWindowRect(hWnd, &r);
    dragLeft = r.left;
    dragTop = r.top;
    pressX = x;
    pressY = y;
    dragging = true;
}

void TCalc::OnMouseMove(int keys, int x, int y)
{
    if (keys != mouseState) {
        if (pressedButton)
            DrawButton(pressedButton, false);
        dragging = false;
        pressedButton = nullptr;
        pendingButton = nullptr;
        mouseState = -1;
        return;
    }
    if (dragging) {
        dragLeft += x - pressX;
        dragTop += y - pressY;
        MoveWindow(hWnd, dragLeft, dragTop, width, height, TRUE);
        return;
    }
    TCalcButton* under = buttons ? buttons->GetButtonAt(x, y) : nullptr;
    if (pressedButton && under != pressedButton) {
        DrawButton(pressedButton, false);
        pendingButton = pressedButton;
        pressedButton = nullptr;
    } else if (pendingButton && under == pendingButton) {
        pressedButton = pendingButton;
        DrawButton(pressedButton, true);
        pendingButton = nullptr;
    }
}

TButtonAction TCalc::ReleaseButton()
{
    TButtonAction action = btnNone;
    if (pressedButton) {
        action = GetButtonAction(pressedButton);
        DrawButton(pressedButton, false);
        pressedButton = nullptr;
    }
    return action;
}

void TCalc::OnMouseUp(int, int, int)
{
    TButtonAction action = ReleaseButton();
    dragging = false;
    mouseState = -1;
    pendingButton = nullptr;
    pressX = pressY = 0;
    if (GetCapture() == hWnd)
        ReleaseCapture();
    ExecInput(action, 0);
}

void TCalc::OnCaptureLost(HWND)
{
    // Another window took the mouse: let the held key go without its action.
    if (pressedButton && mouseState == MK_LBUTTON && GetCapture() != hWnd) {
        DrawButton(pressedButton, false);
        pressedButton = nullptr;
        pendingButton = nullptr;
        dragging = false;
        mouseState = -1;
    }
}

void TCalc::OnKeyDown(int virtualKey, int)
{
    // A key acts once: by its skin key code here, or by the character it types.
    skipTypedChar = false;
    if (pressedButton || !buttons)
        return;
    TButtonAction const clip = ClipboardKeyAction(virtualKey, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0);
    if (clip != btnNone) {
        // Its control character (Ctrl+C types 3) does nothing more.
        skipTypedChar = true;
        shiftState = 0;
        ExecInput(clip, 0);
        return;
    }
    TCalcButton* key = TypesOnlyCharacter(virtualKey) ? nullptr : buttons->GetButtonKeyCode(virtualKey);
    if (key) {
        skipTypedChar = true;
        pressedButton = key;
        ShowKeyPress(key);
        TButtonAction action = ReleaseButton();
        ExecInput(action, 0);
        return;
    }
    TButtonAction action = NamedKeyAction(virtualKey);
    if (action == btnNone)
        return;
    shiftState = 0;
    ExecInput(action, 0);
}

void TCalc::OnChar(int code)
{
    char const character = static_cast<char>(code);
    bool const skip = skipTypedChar;
    skipTypedChar = false;
    if (skip || pressedButton || !buttons)
        return;
    TButtonAction action = TypedCharAction(character);
    if (action == btnNone)
        return;
    // The character's own action: a pending shift does not change it.
    shiftState = 0;
    TCalcButton* key = buttons->GetButtonByAction(action);
    if (key && key->actions[0] == action) {
        ShowKeyPress(key);
        DrawButton(key, false);
    }
    ExecInput(action, character);
}

void TCalc::ShowKeyPress(TCalcButton* key)
{
    DrawButton(key, true);
    SendMessageA(hWnd, WM_PAINT, 0, 0);
    platform::sleep(keyPressPauseMs);
}

bool TCalc::ExecInput(TButtonAction action, char typed)
{
    TAction a(action, typed);
    core.SetShiftState(shiftState);
    return core.ExecAction(a);
}

TButtonAction TCalc::GetButtonAction(TCalcButton* key)
{
    if (!key)
        return btnNone;
    TButtonAction a = ShiftedAction(shiftState, key->actions, key->character);
    ShowButtonModes();
    return a;
}

void TCalc::ShowButtonModes()
{
    core.ShowShiftState(shiftState);
}

TCalcButton* TCalc::GetButtonByAction(TButtonAction action)
{
    return buttons ? buttons->GetButtonByAction(action) : nullptr;
}
