// The window procedure: mouse and keyboard on the skin keys, the shift
// states, dragging the window, the popup menu, the hot key, the tray icon,
// closing, and painting the skin with the LCD.
#include "app/TCalc.h"

#include <windowsx.h>

#include "app/HelpBox.h"
#include "app/LcdPaint.h"
#include "app/TCalcButton.h"
#include "app/TCalcKeys.h"
#include "app/TSkinDesc.h"
#include "app/TTrayIcon.h"
#include "core/platform.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcObj.h"

namespace {

enum : unsigned { logoPauseMs = 1000, keyPressPauseMs = 30 };
enum : UINT_PTR { logoTimerId = 1 };

// Paragraphs the box wraps itself; it scrolls.
char const helpText[] =
    "Click the keys, or type on the keyboard: digits (main row and keypad), "
    "letters as typed (small or capital), the blank and the signs . , + - * / ^ ( ) [ ] _ ' \" "
    "! # = < > { type what they show, % acts as the % key (in the algebraic line it types itself); Enter, Backspace, Delete, Home, End, Escape (CANCEL), "
    "the arrows and F1 to F6 act as the keys of those names.\n\n"
    "The orange and blue keys shift to the labels of their colour for one key; "
    "ALPHA types the capital letter of the next key.\n\n"
    "To switch between the RPN and the algebraic mode: MODE, ENTER (1.WORKING MODE), "
    "then ALGEBRAIC or RPN with the up and down arrows, and ENTER. The header shows RPN or ALG.\n\n"
    "MODE also sets the DECIMAL PRECISION, the decimals a value shows (0 to 20; the value "
    "keeps all its digits), and the NUMBER DISPLAY FORMAT: DEFAULT (plain; a value too small or "
    "too large for it in exponent form), EXPONENTIAL (1.5E3) or FIXED (that many decimals).\n\n"
    "APPS opens the four applications: the CONSTANTS LIBRARY (also CONST), the VARIABLES LIST "
    "(VAR), the TIME VALUE OF MONEY solver (TVM) and the UNIT CONVERTER. F6 takes the chosen "
    "value onto the stack (STCK) or into the expression (EXPR).\n\n"
    "In the algebraic mode a function key types its name with brackets and the cursor between "
    "them; x\xB2 and 1/x act on the number or bracket at the cursor; ANS types the last result, "
    "STO stores it under a name, EDIT brings back the last expression, EVAL and NUM evaluate as "
    "ENTER does; HIST or the up arrow selects a line of the history (the left and right arrows "
    "show all of a wide one); CLEAR on an empty line asks before it erases the history.\n\n"
    "PASTE (F5) types the clipboard's text at the cursor, as Ctrl+V and Shift+Insert do. The up "
    "arrow selects a value of the stack or the history: then COPY (F5) puts it on the clipboard "
    "in full, as Ctrl+C and Ctrl+Insert do, and ECHO (F3) types it at the cursor.\n\n"
    "A key with nothing to do beeps. Algebraic mode: SWAP, DROP (outside the selection), the "
    "down arrow, CANCEL on an empty line, x\xB2 with nothing before the cursor, % and the %CH "
    "and %T items outside a string (write x/100), and the SOLVE, "
    "DERIV and INTEG items of the menus, which are not computed (the RPN mode says so: there are no symbolic functions). RPN "
    "mode: ANS, EDIT, the down arrow and CANCEL on an empty line. Both: an F key without a "
    "label.\n\n"
    "The keyboard also types ; : & | $ } and the degree sign in both modes, and in the algebraic "
    "line and inside a string every printable character (the expression then takes it or says "
    "why not).\n\n"
    "In the algebraic mode an expression works only on the values it gives itself, "
    "and each result also goes onto the stack the RPN mode shows; when that stack is "
    "full (1024 values), its oldest value, at the bottom, gives way to the new result. "
    "A result wider than the screen keeps its digits: the up arrow selects it and the left "
    "and right arrows show the rest.\n\n"
    "Rules that may surprise: a leading minus binds tightest, so -2^2 is (-2)^2 = 4 (write "
    "-(2^2)); ^ works from the left, so 2^3^2 is (2^3)^2 = 64; SIGN(0) is 1; DIV and MOD take "
    "whole numbers (a real loses its fraction first: 7 DIV 2.5 is 3, 7 DIV 0.5 is refused); "
    "RLB and RRB rotate the low 31 bits; NOT is logical (NOT(5) is 0, NOT(0) is 1); in the RPN "
    "mode MIN, MAX, SUM and AVG take the whole stack; numbers are binary doubles, so 4.35*100 "
    "is 434.99999999999994 (shown rounded) and IP(4.35*100) is 434.\n\n"
    "Drag the body to move the window. The right mouse button opens its menu: Help, Take "
    "screenshot (the LCD as a BMP file), Stay on top, Start with Windows (hidden in the tray) "
    "and Exit. Ctrl+Pause or a click on the tray icon brings a hidden window back.";

char const glyphsShift1[] = {14, 15, 0};
char const glyphsShift2[] = {12, 13, 0};

}  // namespace

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        Calc.RequestClose();
        return 0;
    }
    return Calc.WndProc(window, message, wParam, lParam);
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

void TCalc::Invalidate()
{
    if (!hWnd)
        return;
    RECT r = {0, 0, 0, 0};
    if (lcd && !showLogo && lcd->created)
        r = {lcd->x, lcd->y, lcd->x + lcd->width, lcd->y + lcd->height};
    InvalidateRect(hWnd, r.right > r.left ? &r : nullptr, FALSE);
}

void TCalc::OnPaint()
{
    bool logo = showLogo;
    if (logo && region) {
        SetWindowRgn(hWnd, region, TRUE);
        region = nullptr;  // the window owns it now
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hWnd, &ps);
    SetBkMode(dc, OPAQUE);
    RECT lcdRect = {0, 0, 0, 0}, common;
    if (lcd)
        lcdRect = {lcd->x, lcd->y, lcd->x + lcd->width, lcd->y + lcd->height};
    // Only a paint that reaches the LCD redraws it (a key's look alone does not).
    if (lcd && skinCanvas && (logo || IntersectRect(&common, &lcdRect, &ps.rcPaint))) {
        lcd->clear();
        if (logo)
            lcd->drawLogo();
        else if (activeObject)
            activeObject->Refresh();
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
    Invalidate();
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

void TCalc::ExecInput(TButtonAction action, char typed)
{
    TAction a(action, typed);
    ExecAction(a);
}

void TCalc::OnKeyUp(int, int)
{
    TAction action = ReleaseButton();
    ExecAction(action);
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
    TrackPopupMenu(popupMenu, TPM_LEFTALIGN | TPM_LEFTBUTTON, p.x, p.y, 0, hWnd, nullptr);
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
    terminated = true;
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
    if (!lcd)
        return;
    lcd->setHeaderText(hsShift1, (shiftState & shiftFirst) ? glyphsShift1 : "  ");
    lcd->setHeaderText(hsShift2, (shiftState & shiftSecond) ? glyphsShift2 : "  ");
    lcd->setHeaderText(hsAlpha, (shiftState & shiftAlpha) ? "ALPHA" : "     ");
    Invalidate();
}

TCalcButton* TCalc::GetButtonByAction(TButtonAction action)
{
    return buttons ? buttons->GetButtonByAction(action) : nullptr;
}

char TCalc::GetButtonChar(TButtonAction action)
{
    TCalcButton* key = GetButtonByAction(action);
    return key ? key->character : 0;
}
