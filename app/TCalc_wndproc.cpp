// The window procedure: mouse and keyboard on the skin keys, the shift
// states, dragging the window, the popup menu, the hot key, the tray icon,
// closing, and painting the skin with the LCD.
#include "app/TCalc.h"

#include <windowsx.h>

#include "app/HelpBox.h"
#include "app/LcdPaint.h"
#include "app/TCalcButton.h"
#include "app/TCalcKeys.h"
#include "app/TTrayIcon.h"
#include "calc/HelpText.h"
#include "core/platform.h"
#include "lcd/TLCD.h"

namespace {

enum : unsigned { logoPauseMs = 1000, keyPressPauseMs = 30 };
enum : UINT_PTR { logoTimerId = 1 };

}  // namespace

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        theCalc().RequestClose();
        return 0;
    }
    return theCalc().WndProc(window, message, wParam, lParam);
}

LRESULT TCalc::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (message) {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    case WM_CHAR:
        OnChar(static_cast<int>(wParam));
        return 0;
    case WM_KEYUP:
        skipTypedChar = false;
        return 0;
    case WM_COMMAND:
        OnCommand(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            HideToTray();
            return 0;
        }
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            RequestClose();
            return 0;
        }
        break;
    case WM_CLOSE:
        RequestClose();
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        if (wParam)
            OnEndSession();
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<int>(wParam), x, y);
        return 0;
    case WM_LBUTTONDOWN:
        if (wParam == MK_LBUTTON)
            OnMouseDown(static_cast<int>(wParam), x, y);
        return 0;
    case WM_LBUTTONUP:
        OnMouseUp(static_cast<int>(wParam), x, y);
        return 0;
    case WM_CAPTURECHANGED:
        OnCaptureLost(reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_RBUTTONUP:
        ShowPopupMenu();
        return 0;
    case WM_HOTKEY:
        OnHotKey(static_cast<int>(wParam));
        return 0;
    case trayCallbackMessage:
        OnTrayMessage(static_cast<unsigned>(lParam));
        return 0;
    case WM_TIMER:
        if (wParam == logoTimerId) {
            OnLogoTimer();
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void TCalc::OnCreate() {}

void TCalc::PlaySoundA(int) {}

void TCalc::OnPaint()
{
    bool logo = showLogo;
    if (logo && region)
        SetWindowRgn(hWnd, region.release(), TRUE);  // the window owns it now
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hWnd, &ps);
    SetBkMode(dc, OPAQUE);
    TLCDDisplay* lcd = core.Display();
    RECT lcdRect = {0, 0, 0, 0}, common;
    if (lcd)
        lcdRect = {lcd->x, lcd->y, lcd->x + lcd->width, lcd->y + lcd->height};
    // Only a paint that reaches the LCD redraws it (a key's look alone does not).
    if (lcd && skinCanvas && (logo || IntersectRect(&common, &lcdRect, &ps.rcPaint))) {
        core.DrawScreen(logo);
        PaintLcd(*lcd, skinCanvas->dc);
    }
    if (skinCanvas && skinBitmap) {
        RECT const& r = ps.rcPaint;
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, skinCanvas->dc, r.left, r.top, SRCCOPY);
    }
    EndPaint(hWnd, &ps);
    ++paintCount;
    if (logo) {
        Stage("first paint");
        // The logo stays a while with the window answering meanwhile, so it
        // shows at once however the window was shown (a blocked paint is
        // drawn on screen only after it, when the logo has gone).
        if (!logoTimer)
            logoTimer = SetTimer(hWnd, logoTimerId, logoPauseMs, nullptr) != 0;
        if (!logoTimer)
            OnLogoTimer();
    }
}

void TCalc::OnLogoTimer()
{
    if (logoTimer)
        KillTimer(hWnd, logoTimerId);
    logoTimer = false;
    showLogo = false;
    core.Invalidate();
}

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

void TCalc::OnKeyUp(int, int)
{
    ExecInput(ReleaseButton(), 0);
}

void TCalc::OnCommand(int, int id, HWND)
{
    switch (id) {
    case cmdHelp:
        ShowHelpBox(hWnd, (XString(appTitle) + " Help").c_str(), helpText);
        break;
    case cmdScreenshot:
        MakeScreenShot();
        break;
    case cmdStayOnTop:
        StayOnTop(!stayOnTop);
        break;
    case cmdAutostart:
        SetAutostart(!autostart);
        break;
    case cmdShadow:
        SetWindowShadow(!shadow);
        break;
    case cmdExit:
        SendMessageA(hWnd, WM_DESTROY, 0, 0);
        break;
    default:
        break;
    }
}

void TCalc::ShowPopupMenu()
{
    if (!popupMenu)
        return;
    POINT p;
    GetCursorPos(&p);
    // In the foreground first, so a click elsewhere closes the menu.
    SetForegroundWindow(hWnd);
    TrackPopupMenu(popupMenu.get(), TPM_LEFTALIGN | TPM_LEFTBUTTON, p.x, p.y, 0, hWnd, nullptr);
    PostMessageA(hWnd, WM_NULL, 0, 0);
}

void TCalc::OnHotKey(int id)
{
    if (id != hotKeyAtom && id != pauseKeyAtom)
        return;
    Raise();
    shiftState = 0;
    ShowButtonModes();
}

void TCalc::OnTrayMessage(unsigned mouseMessage)
{
    if (mouseMessage == WM_LBUTTONUP)
        Raise();
    else if (mouseMessage == WM_RBUTTONUP)
        ShowPopupMenu();
}

void TCalc::OnEndSession()
{
    // The session ends without a quit message: keep what a normal exit keeps.
    UnregisterHotKeys();
    SaveState();
    stateSaved = true;
    core.Terminate();
}

int TCalc::TranslateKey(char const* text)
{
    return ParseSkinKeyCode(text);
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
