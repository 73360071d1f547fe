// The saved state file: where it lives, its bytes read before the window
// shows (the core reads and applies them; a damaged file is kept beside it)
// and the core's bytes of it written after the message loop (beside the old
// file first, a failure asked to be tried again).
#include "app/TCalc.h"

#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/fileload.h"
#include "core/filesave.h"
#include "core/platform.h"
#include "core/registry.h"
#include "engine/atomlist.h"
#include "engine/atomstack.h"
#include "engine/calcstate.h"

namespace {

char const* const shellFoldersKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
char const* const appDataValue = "AppData";

bool folderExists(XString const& path)
{
    DWORD const a = path.Length() ? GetFileAttributesA(path.c_str()) : INVALID_FILE_ATTRIBUTES;
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// The per-user application-data folder as the system reports it.
XString systemAppData()
{
    char path[MAX_PATH] = "";
    if (SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK)
        return XString();
    return XString(path);
}

BOOL CALLBACK addScreen(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoA(monitor, &info))
        return TRUE;
    auto* screens = reinterpret_cast<std::vector<TScreenRect>*>(data);
    TScreenRect const r = {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
    // The primary screen first: a window on none goes there.
    if (info.dwFlags & MONITORINFOF_PRIMARY)
        screens->insert(screens->begin(), r);
    else
        screens->push_back(r);
    return TRUE;
}

std::vector<TScreenRect> screenRects()
{
    std::vector<TScreenRect> screens;
    EnumDisplayMonitors(nullptr, nullptr, addScreen, reinterpret_cast<LPARAM>(&screens));
    if (screens.empty()) {
        RECT r;
        if (GetWindowRect(GetDesktopWindow(), &r))
            screens.push_back({r.left, r.top, r.right, r.bottom});
    }
    return screens;
}

}  // namespace

XString TCalc::AppDataFolder()
{
    XString path;
    TRegistry reg;
    reg.SetRoot(HKEY_CURRENT_USER);
    if (reg.OpenKey(shellFoldersKey, false)) {
        path = reg.ReadString(appDataValue);
        reg.CloseKey();
    }
    // Without the value the system's own answer; never the root of a drive.
    if (path.Length() == 0)
        path = systemAppData();
    return path;
}

XString TCalc::GetStatePath()
{
    XString path = AppDataFolder();
    if (path.Length() == 0)
        ErrorBox("Error reading state path from registry!");
    return path;
}

namespace {

// The state folder and file, empty when there is no application-data folder.
bool statePaths(XString const& base, XString& folder, XString& file)
{
    if (base.Length() == 0)
        return false;
    folder = base + "\\" + appTitle;
    file = folder + "\\" + stateFileName;
    return true;
}

}  // namespace

// The core's settings with the window's place.
TCalcSettings TCalc::StateSettings() const
{
    TCalcSettings s = core.CurrentSettings();
    s.left = left;
    s.top = top;
    s.stayOnTop = stayOnTop;
    return s;
}

bool TCalc::SaveState()
{
    XString folder, file;
    if (!statePaths(GetStatePath(), folder, file) || !MakeStateFolder(folder) || !MaySaveOver())
        return false;
    RECT r;
    if (hWnd && GetWindowRect(hWnd, &r)) {
        left = r.left;
        top = r.top;
    }
    // The bytes go to a file beside the old one first: a failure keeps the
    // old file, and the person may try again or leave without saving.
    TStateCut cut;
    std::string cause;
    bool written;
    while (!(written = WriteStateFile(file, cut, cause)) &&
           AskRetrySave("Error writing state file [" + file + "]!", cause)) {
    }
    if (written && cut.any())
        ErrorBox(stateCutText(file, cut));
    return written;
}

// The state folder, made when it is missing; a failure names the system's
// reason and may be tried again. False when there is none.
bool TCalc::MakeStateFolder(XString const& folder)
{
    for (;;) {
        if (folderExists(folder))
            return true;
        platform::clearSystemError();
        if (CreateDirectoryA(folder.c_str(), nullptr))
            return true;
        std::string const cause = platform::systemErrorText();
        if (!AskRetrySave("Error creating directory [" + folder + "]!", cause))
            return false;
    }
}

// The core's bytes of the state at file; false with the reason when they are
// not written.
bool TCalc::WriteStateFile(XString const& file, TStateCut& cut, std::string& cause)
{
    std::string bytes;
    try {
        bytes = core.StateBytes(StateSettings(), &cut, stateBound);
    } catch (std::bad_alloc const&) {
        cause = "not enough memory for the state's text";
        return false;
    }
    auto write = [&bytes](std::FILE* f) { return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size(); };
    return filesave::save(file.c_str(), "wb", write, &cause);
}

// The box of a failed step of the save with the system's reason: true for Retry.
bool TCalc::AskRetrySave(XString const& head, std::string const& cause)
{
    XString text = head;
    if (!cause.empty())
        text += XString("\n\n") + cause.c_str();
    text += "\n\nRetry to save again, or Cancel to leave without saving.";
    unsigned const flags = platform::mbRetryCancel | platform::mbIconError;
    return platform::messageBox(text.c_str(), errorCaption().c_str(), flags, hWnd) ==
           platform::idRetry;
}

// A damaged file the start could not keep aside is kept now, or saved over
// only when the person says so (the default keeps it).
bool TCalc::MaySaveOver()
{
    XString const damaged = core.UnkeptDamage();
    if (damaged.Length() == 0 || !platform::fileExists(damaged.c_str())) {
        core.ForgetUnkeptDamage();
        return true;
    }
    std::string cause;
    if (keepDamagedCopy(damaged, &cause).Length() == 0) {
        XString text = "The saved state [" + damaged + "] did not read and could not be kept";
        text += causeInParentheses(cause) + ".";
        text += "\n\nYes saves this session over it: the damaged file is lost.";
        text += "\nNo keeps the damaged file as it is: what changed since the start is not saved.";
        unsigned const flags = platform::mbYesNo | platform::mbIconWarning | platform::mbDefButton2;
        if (platform::messageBox(text.c_str(), errorCaption().c_str(), flags, hWnd) != platform::idYes)
            return false;
    }
    core.ForgetUnkeptDamage();
    return true;
}

XString TCalc::KeepDamagedState(XString const& path, std::string& cause)
{
    return keepDamagedCopy(path, &cause);
}

bool TCalc::LoadState()
{
    XString folder, file;
    if (!statePaths(GetStatePath(), folder, file) || !folderExists(folder))
        return false;
    std::string bytes;
    fileload::TResult const found = fileload::load(file.c_str(), maxStateFileSize, bytes);
    TCalcStateData data;
    data.settings = StateSettings();
    try {
        core.ReadState(file, found, std::move(bytes), data);
    } catch (std::bad_alloc const&) {
        // A file within the bound that the memory does not take is refused
        // as too large: kept aside and told like any other.
        data = TCalcStateData();
        data.settings = StateSettings();
        core.ReadState(file, fileload::flTooLarge, std::string(), data);
    }
    if (data.status == ssMissing || !data.hasPosition)
        return true;
    TCalcSettings& s = data.settings;
    std::vector<TScreenRect> const screens = screenRects();
    placeOnScreens(s.left, s.top, width, height, screens.data(), static_cast<int>(screens.size()));
    left = s.left;
    top = s.top;
    stayOnTop = s.stayOnTop;
    return true;
}
