// The window procedure: a table of the messages, one row a message with its
// small handler, the rest to DefWindowProc; painting the skin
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
    return theCalc().WndProc(window, message, wParam, lParam);
}

namespace {

// One message's handler: true when it took the message (its result in
// `result`, 0 unless it says otherwise), false to leave it to DefWindowProc.
using MessageHandler = bool (*)(TCalc& calc, HWND window, WPARAM wParam, LPARAM lParam, LRESULT& result);

struct MessageRow {
    UINT message;
    MessageHandler handle;
};

int xOf(LPARAM lParam) { return GET_X_LPARAM(lParam); }
int yOf(LPARAM lParam) { return GET_Y_LPARAM(lParam); }

bool onSysCommand(TCalc& c, HWND, WPARAM wParam, LPARAM, LRESULT&)
{
    switch (wParam & 0xFFF0) {
    case SC_MINIMIZE: c.HideToTray(); return true;
    case SC_CLOSE:    c.EndProgram(); return true;
    default:          return false;
    }
}

bool onTimer(TCalc& c, HWND, WPARAM wParam, LPARAM, LRESULT&)
{
    if (wParam != logoTimerId)
        return false;
    c.OnLogoTimer();
    return true;
}

bool onMouseDown(TCalc& c, HWND, WPARAM wParam, LPARAM lParam, LRESULT&)
{
    if (wParam == MK_LBUTTON)
        c.OnMouseDown(static_cast<int>(wParam), xOf(lParam), yOf(lParam));
    return true;
}

MessageRow const messageRows[] = {
    {WM_CREATE,           [](TCalc& c, HWND, WPARAM, LPARAM, LRESULT&) { c.OnCreate(); return true; }},
    {WM_DESTROY,          [](TCalc& c, HWND w, WPARAM, LPARAM, LRESULT&) { c.OnDestroy(w); return true; }},
    {WM_PAINT,            [](TCalc& c, HWND, WPARAM, LPARAM, LRESULT&) { c.OnPaint(); return true; }},
    {WM_KEYDOWN,          [](TCalc& c, HWND, WPARAM v, LPARAM l, LRESULT&) { c.OnKeyDown(int(v), int(l)); return true; }},
    {WM_CHAR,             [](TCalc& c, HWND, WPARAM v, LPARAM, LRESULT&) { c.OnChar(unsigned(v)); return true; }},
    {WM_KEYUP,            [](TCalc& c, HWND, WPARAM, LPARAM, LRESULT&) { c.OnKeyUp(); return true; }},
    {WM_COMMAND,          [](TCalc& c, HWND, WPARAM v, LPARAM, LRESULT&) { c.OnCommand(LOWORD(v)); return true; }},
    {WM_SYSCOMMAND,       onSysCommand},
    {WM_CLOSE,            [](TCalc& c, HWND, WPARAM, LPARAM, LRESULT&) { c.EndProgram(); return true; }},
    {WM_QUERYENDSESSION,  [](TCalc&, HWND, WPARAM, LPARAM, LRESULT& r) { r = TRUE; return true; }},
    {WM_ENDSESSION,       [](TCalc& c, HWND, WPARAM v, LPARAM, LRESULT&) { if (v) c.OnEndSession(); return true; }},
    {WM_MOUSEMOVE,        [](TCalc& c, HWND, WPARAM v, LPARAM l, LRESULT&) { c.OnMouseMove(int(v), xOf(l), yOf(l)); return true; }},
    {WM_LBUTTONDOWN,      onMouseDown},
    {WM_LBUTTONUP,        [](TCalc& c, HWND, WPARAM v, LPARAM l, LRESULT&) { c.OnMouseUp(int(v), xOf(l), yOf(l)); return true; }},
    {WM_CAPTURECHANGED,   [](TCalc& c, HWND, WPARAM, LPARAM l, LRESULT&) { c.OnCaptureLost(HWND(l)); return true; }},
    {WM_RBUTTONUP,        [](TCalc& c, HWND, WPARAM, LPARAM, LRESULT&) { c.ShowPopupMenu(); return true; }},
    {WM_HOTKEY,           [](TCalc& c, HWND, WPARAM v, LPARAM, LRESULT&) { c.OnHotKey(int(v)); return true; }},
    {trayCallbackMessage, [](TCalc& c, HWND, WPARAM, LPARAM l, LRESULT&) { c.OnTrayMessage(unsigned(l)); return true; }},
    {WM_TIMER,            onTimer},
};

}  // namespace

LRESULT TCalc::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    for (MessageRow const& row : messageRows) {
        LRESULT result = 0;
        if (row.message == message && row.handle(*this, window, wParam, lParam, result))
            return result;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void TCalc::OnKeyUp()
{
    // The next typed character is the keyboard's again.
    skipTypedChar = false;
}

void TCalc::OnCreate() {}

void TCalc::OnDestroy(HWND window)
{
    if (window == hWnd) {
        UnregisterHotKeys();
        hWnd = nullptr;
    }
    core.Terminate();
    PostQuitMessage(exitOk);
}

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

void TCalc::OnCommand(int id)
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
        EndProgram();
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
    core.ShowShiftState(0);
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
    SaveBeforeExit(false);
    core.Terminate();
}
