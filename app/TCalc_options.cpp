// Window options switched from the popup menu: stay on top, start with
// Windows and the drop shadow, each shown as a check mark.
#include "app/TCalc.h"

#include "core/registry.h"

namespace {

char const* const skinOption = " --skinname=";
char const* const trayOption = " --tray";
// The window word a second instance reads to raise this one topmost or not.
int const stayOnTopWord = 0;

// The system's text for the last error, captioned with the bare title.
void systemErrorBox(HWND owner)
{
    DWORD const code = GetLastError();
    char* text = nullptr;
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPSTR>(&text), 0,
                   nullptr);
    MessageBoxA(owner, text ? text : "", appTitle, MB_OK | MB_ICONERROR);
    LocalFree(text);
}

// The item's state; false (after the system's error box) when it does not read.
bool readItem(HWND owner, HMENU menu, UINT id, MENUITEMINFOA& info)
{
    info = MENUITEMINFOA();
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE;
    if (GetMenuItemInfoA(menu, id, FALSE, &info))
        return true;
    systemErrorBox(owner);
    return false;
}

void setCheck(MENUITEMINFOA& info, bool on)
{
    if (on)
        info.fState |= MFS_CHECKED;
    else
        info.fState &= ~static_cast<UINT>(MFS_CHECKED);
}

// The running program file, quoted, with the skin in use, quoted, and the tray option.
XString autostartCommand(XString const& skinName)
{
    char path[MAX_PATH] = "";
    DWORD const n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        path[0] = '\0';
    return XString("\"") + path + "\"" + skinOption + "\"" + skinName + "\"" + trayOption;
}

}  // namespace

void TCalc::StayOnTop(bool on)
{
    if (!popupMenu) {
        ErrorMsg("Error getting popup menu!");
        return;
    }
    MENUITEMINFOA info;
    if (!readItem(hWnd, popupMenu, cmdStayOnTop, info))
        return;
    stayOnTop = on;
    setCheck(info, on);
    SetWindowPos(hWnd, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowWord(hWnd, stayOnTopWord, on ? 1 : 0);
    SetMenuItemInfoA(popupMenu, cmdStayOnTop, FALSE, &info);
}

void TCalc::SetAutostart(bool on)
{
    TRegistry reg;
    reg.SetRoot(HKEY_CURRENT_USER);
    if (!reg.KeyExists(autostartRegKey) || !reg.OpenKey(autostartRegKey, false))
        return;
    if (!popupMenu) {
        ErrorMsg("Error getting popup menu!");
        return;
    }
    MENUITEMINFOA info;
    if (!readItem(hWnd, popupMenu, cmdAutostart, info))
        return;
    if (on)
        reg.WriteString(appTitle, autostartCommand(skinName));
    else if (reg.ValueExists(appTitle))
        reg.DeleteValue(appTitle);
    // The mark shows what the registry holds, whatever the write or deletion did.
    autostart = reg.ValueExists(appTitle);
    setCheck(info, autostart);
    SetMenuItemInfoA(popupMenu, cmdAutostart, FALSE, &info);
}

void TCalc::SetWindowShadow(bool on)
{
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    bool const known = GetVersionExA(&version);
    if (!popupMenu) {
        ErrorMsg("Error getting popup menu!");
        return;
    }
    // Only Windows XP (5.1) gets the shadow.
    if (!known || version.dwMajorVersion != 5 || version.dwMinorVersion != 1)
        return;
    MENUITEMINFOA info;
    if (!readItem(hWnd, popupMenu, cmdShadow, info))
        return;
    shadow = on;
    setCheck(info, on);
    SetClassLongPtrA(hWnd, GCL_STYLE, on ? CS_DROPSHADOW : 0);
    SetMenuItemInfoA(popupMenu, cmdShadow, FALSE, &info);
    InvalidateRect(hWnd, nullptr, TRUE);
}
