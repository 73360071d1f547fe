// Keys and mouse to the core's input: the skin keys under the mouse drawn
// pressed and released, and the keyboard's keys and typed characters handed
// to the core as key presses, typed characters and named actions.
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

int TCalc::ReleaseButton()
{
    int index = -1;
    if (pressedButton) {
        index = buttons ? buttons->IndexOf(pressedButton) : -1;
        DrawButton(pressedButton, false);
        pressedButton = nullptr;
    }
    return index;
}

void TCalc::OnMouseUp(int, int, int)
{
    int const key = ReleaseButton();
    dragging = false;
    mouseState = -1;
    pendingButton = nullptr;
    pressX = pressY = 0;
    if (GetCapture() == hWnd)
        ReleaseCapture();
    if (key >= 0)
        core.PressKey(key);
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
        core.NamedAction(clip);
        return;
    }
    TCalcButton* key = TypesOnlyCharacter(virtualKey) ? nullptr : buttons->GetButtonKeyCode(virtualKey);
    if (key) {
        skipTypedChar = true;
        pressedButton = key;
        ShowKeyPress(key);
        core.PressKey(ReleaseButton());
        return;
    }
    TButtonAction action = NamedKeyAction(virtualKey);
    if (action != btnNone)
        core.NamedAction(action);
}

void TCalc::OnChar(unsigned unit)
{
    bool const skip = skipTypedChar;
    skipTypedChar = false;
    if (skip || pressedButton || !buttons)
        return;
    unsigned codes[2];
    int const n = typedUnits.take(static_cast<char16_t>(unit), codes);
    for (int i = 0; i < n; ++i) {
        // The key the character acts as shows pressed for a moment.
        char byte;
        TCalcButton* key = codepage::byteOf(codes[i], byte) ? (*buttons)[core.TypedKey(byte)] : nullptr;
        if (key) {
            ShowKeyPress(key);
            DrawButton(key, false);
        }
        core.TypeCode(codes[i]);
    }
}

void TCalc::ShowKeyPress(TCalcButton* key)
{
    DrawButton(key, true);
    SendMessageA(hWnd, WM_PAINT, 0, 0);
    platform::sleep(keyPressPauseMs);
}

TCalcButton* TCalc::GetButtonByAction(TButtonAction action)
{
    return buttons ? buttons->GetButtonByAction(action) : nullptr;
}
