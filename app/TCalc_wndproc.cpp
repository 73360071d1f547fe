// The window procedure: each message to a small handler; painting the skin
// with the LCD, the logo's timer, the popup menu's commands, the hot key, the
// tray icon and the end of the session.
#include "app/TCalc.h"

#include <windowsx.h>

#include "app/HelpBox.h"
#include "app/LcdPaint.h"
#include "app/TBitmap.h"
#include "app/TTrayIcon.h"
#include "calc/HelpText.h"
#include "lcd/TLCD.h"

namespace {

enum : unsigned { logoPauseMs = 1000 };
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
