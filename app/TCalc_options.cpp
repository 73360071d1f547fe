// Window options switched from the popup menu: stay on top, start with
// Windows and the drop shadow, each shown as a check mark.
#include "app/TCalc.h"

#include "app/RegistryBox.h"
#include "core/platform.h"
#include "core/registry.h"

namespace {

char const* const skinOption = " --skinname=";
char const* const trayOption = " --tray";
// The window word a second instance reads to raise this one topmost or not.
int const stayOnTopWord = 0;

// The system's text for the last error, captioned with the bare title and
// owned by the main window.
void systemErrorBox(HWND owner)
{
    DWORD const code = GetLastError();
    char* text = nullptr;
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPSTR>(&text), 0,
                   nullptr);
    platform::messageBox(text ? text : "", appTitle, platform::mbOk | platform::mbIconError, owner);
    LocalFree(text);
}

// The popup item's state; false, after a message, when there is no popup
// menu or the item does not read.
bool readItem(TCalc& calc, UINT id, MENUITEMINFOA& info)
{
    if (!calc.PopupMenu()) {
        calc.ErrorBox("Error getting popup menu!");
        return false;
    }
    info = MENUITEMINFOA();
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE;
    if (GetMenuItemInfoA(calc.PopupMenu(), id, FALSE, &info))
        return true;
    systemErrorBox(calc.Window());
    return false;
}

// Sets or clears the check mark, other state bits unchanged, and writes the state back.
void writeCheck(TCalc& calc, UINT id, MENUITEMINFOA& info, bool on)
{
    if (on)
        info.fState |= MFS_CHECKED;
    else
        info.fState &= ~static_cast<UINT>(MFS_CHECKED);
    SetMenuItemInfoA(calc.PopupMenu(), id, FALSE, &info);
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
    MENUITEMINFOA info;
    if (!readItem(*this, cmdStayOnTop, info))
        return;
    stayOnTop = on;
    SetWindowPos(hWnd, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowWord(hWnd, stayOnTopWord, on ? 1 : 0);
    writeCheck(*this, cmdStayOnTop, info, on);
}

void TCalc::SetAutostart(bool on)
{
    TRegistry reg;
    reg.SetRoot(HKEY_CURRENT_USER);
    if (!reg.KeyExists(autostartRegKey) || !reg.OpenKey(autostartRegKey, false))
        return;
    MENUITEMINFOA info;
    if (!readItem(*this, cmdAutostart, info))
        return;
    if (on) {
        if (!reg.WriteString(appTitle, autostartCommand(skinName)))
            ShowRegistryFailure(reg, false);
    } else if (reg.ValueExists(appTitle) && !reg.DeleteValue(appTitle)) {
        ShowRegistryFailure(reg, true);
    }
    // The mark shows what the registry holds, whatever the write or deletion did.
    autostart = reg.ValueExists(appTitle);
    core.SetCloseHides(autostart);
    writeCheck(*this, cmdAutostart, info, autostart);
}

void TCalc::SetWindowShadow(bool on)
{
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    // Only Windows XP (5.1) gets the shadow.
    if (!GetVersionExA(&version) || version.dwMajorVersion != 5 || version.dwMinorVersion != 1)
        return;
    MENUITEMINFOA info;
    if (!readItem(*this, cmdShadow, info))
        return;
    shadow = on;
    SetClassLongPtrA(hWnd, GCL_STYLE, on ? CS_DROPSHADOW : 0);
    writeCheck(*this, cmdShadow, info, on);
    InvalidateRect(hWnd, nullptr, TRUE);
}
