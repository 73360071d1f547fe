// The shell: reading the installation folder, creating the window, the skin
// and the core, the message loop and the modal loop, and the shell calls of
// the core (paint, beep, boxes, clipboard, hide and quit).
#include "app/TCalc.h"

#include <shellapi.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/LcdPaint.h"
#include "app/TBitmap.h"
#include "app/TCalcButton.h"
#include "app/TSkinRegion.h"
#include "app/TTrayIcon.h"
#include "core/cmdlineopt.h"
#include "core/codepage.h"
#include "core/platform.h"
#include "core/registry.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcObj.h"

char const* const appTitle = "VI Zodidaviva";
char const* const autostartRegKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
char const* const appRegKey = "SOFTWARE\\VI Zodidaviva";

namespace {

char const* const mainPathValue = "MainPath";
char const* const iconName = "KQCALCICO";
char const* const hotKeyAtomName = "KQCalcHotKey";
char const* const pauseKeyAtomName = "KQCalcPauseKey";
int const initialWidth = 544;
int const initialHeight = 375;
int const windowExtraBytes = 2;

// Popup menu entries, in menu order; id 0 is a separator.
struct PopupItem {
    UINT id;
    char const* text;
};
PopupItem const popupItems[] = {
    {cmdHelp, "Help"},
    {cmdScreenshot, "Take screenshot"},
    {0, nullptr},
    {cmdStayOnTop, "Stay on top"},
    {cmdAutostart, "Start with Windows"},
    {0, nullptr},
    {cmdExit, "Exit"},
};

// A system box owned by `owner`.
int showBox(HWND owner, XString const& text, XString const& caption, unsigned flags)
{
    return platform::messageBox(text.c_str(), caption.c_str(), flags, owner);
}

// A registry string with its %VARIABLES% expanded when it is of the expandable kind.
XString readExpanded(TRegistry& reg, char const* name)
{
    XString value = reg.ReadString(name);
    if (reg.GetDataType(name) != rdtExpandString || value.Length() == 0)
        return value;
    DWORD n = ExpandEnvironmentStringsA(value.c_str(), nullptr, 0);
    if (n == 0)
        return value;
    std::vector<char> buf(n + 1, 0);
    if (ExpandEnvironmentStringsA(value.c_str(), buf.data(), n + 1) == 0)
        return value;
    return XString(buf.data());
}

// The first character of a skin name on the program's command line that the
// code page lacks (the 8-bit command line holds a look-alike in its place);
// 0 for none.
unsigned skinNameOutsideCodePage()
{
    int n = 0;
    LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &n);
    if (!args)
        return 0;
    unsigned refused = 0;
    for (int i = 1; i < n && !refused; ++i) {
        std::u16string const arg(reinterpret_cast<char16_t const*>(args[i]));
        for (std::u16string const option : {u"--skinname=", u"--sn="}) {
            std::string name;
            if (!refused && arg.compare(0, option.size(), option) == 0)
                codepage::fromUtf16(arg.data() + option.size(), arg.size() - option.size(), name, refused);
        }
    }
    LocalFree(args);
    return refused;
}

}  // namespace

TCalc::TCalc() : buttons(std::make_unique<TCalcButtonList>()), skinBitmap(std::make_unique<TBitmap>()) {}

TCalc::~TCalc()
{
    // The icon goes before its window; the skin's objects and the menu go with their owners.
    trayIcon.reset();
    UnregisterHotKeys();
    if (hWnd) {
        HWND w = hWnd;
        hWnd = nullptr;
        DestroyWindow(w);
    }
    ReleaseSkin();
}

bool TCalc::ReadRegistry()
{
    appPath = "";
    TRegistry reg;
    reg.SetRoot(HKEY_CURRENT_USER);
    if (reg.OpenKey(autostartRegKey, false)) {
        if (reg.ValueExists(appTitle))
            autostart = true;
        reg.CloseKey();
    }
    reg.SetRoot(HKEY_LOCAL_MACHINE);
    if (reg.OpenKey(appRegKey, false) && reg.ValueExists(mainPathValue)) {
        appPath = readExpanded(reg, mainPathValue);
        reg.CloseKey();
        return true;
    }
    ErrorBox("Error reading application path from registry!");
    return false;
}

std::unique_ptr<TCmdLineOptions> TCalc::SwapOptions(std::unique_ptr<TCmdLineOptions> other)
{
    options.swap(other);
    return other;
}

XString TCalc::SkinNameOption() const
{
    if (!options)
        return "";
    char const* v = options->getOptionValue("--skinname");
    if (!v)
        v = options->getOptionValue("--sn");
    if (!v)
        return "";
    // The autostart command quotes the name: one surrounding pair is dropped.
    size_t n = std::strlen(v);
    if (n >= 2 && v[0] == '"' && v[n - 1] == '"')
        return XString(std::string(v + 1, n - 2).c_str());
    return XString(v);
}

bool TCalc::CreateMainWindow(HINSTANCE instance, char const* className)
{
    icon = LoadIconA(instance, iconName);
    if (!icon)
        icon = LoadIconA(nullptr, IDI_APPLICATION);
    // A Unicode window: its typed characters come as themselves, which the
    // core takes into the code page or refuses (an 8-bit window would be
    // given look-alikes, p for U+03C0).
    std::u16string const wideClass = codepage::toUtf16(className), wideTitle = codepage::toUtf16(appTitle);
    WCHAR const* const windowClass = reinterpret_cast<WCHAR const*>(wideClass.c_str());
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = WindowProcedure;
    wc.cbWndExtra = windowExtraBytes;
    wc.hInstance = instance;
    wc.hIcon = icon;
    wc.hIconSm = icon;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_SCROLLBAR + 1);
    wc.lpszClassName = windowClass;
    if (!RegisterClassExW(&wc))
        return false;
    hWnd = CreateWindowExW(0, windowClass, reinterpret_cast<WCHAR const*>(wideTitle.c_str()),
                           WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, CW_USEDEFAULT, CW_USEDEFAULT, initialWidth,
                           initialHeight, nullptr, nullptr, instance, nullptr);
    return hWnd != nullptr;
}

int TCalc::Create(HINSTANCE instance, char const* className, char const* commandLine, int)
{
    std::vector<char> line;
    if (commandLine)
        line.assign(commandLine, commandLine + strlen(commandLine));
    line.push_back('\0');
    options = std::make_unique<TCmdLineOptions>(line.data());
    hInstance = instance;
    Stage("command line");
    if (!CreateMainWindow(instance, className))
        return exitNoWindow;
    Stage("window");
    trayIcon = std::make_unique<TTrayIcon>();
    trayIcon->Create(hWnd, icon, appTitle);
    showLogo = true;
    skinName = SkinNameOption();
    skinNameOutside = skinNameOutsideCodePage();
    if (skinName.Length() == 0)
        skinName = "Default";
    regionFile = SavedRegionPath().c_str();
    if (int const code = LoadSkin(appPath + "\\Skins\\" + skinName))
        return code;
    CreatePopupMenu();
    core.SetCloseHides(autostart);
    core.Create();
    Stage("engine and screens");
    return exitOk;
}

HMENU TCalc::CreatePopupMenu()
{
    popupMenu.reset(::CreatePopupMenu());
    if (!popupMenu)
        return nullptr;
    for (PopupItem const& item : popupItems) {
        if (item.id == 0)
            AppendMenuA(popupMenu.get(), MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuA(popupMenu.get(), MF_STRING, item.id, item.text);
    }
    return popupMenu.get();
}

void TCalc::RegisterHotKeys()
{
    // Ctrl+Pause arrives as VK_CANCEL with Ctrl on PC keyboards; VK_PAUSE on others.
    hotKeyAtom = GlobalAddAtomA(hotKeyAtomName);
    pauseKeyAtom = GlobalAddAtomA(pauseKeyAtomName);
    bool cancel = RegisterHotKey(hWnd, hotKeyAtom, MOD_CONTROL, VK_CANCEL);
    bool pause = RegisterHotKey(hWnd, pauseKeyAtom, MOD_CONTROL, VK_PAUSE);
    if (!cancel && !pause)
        ErrorBox("HotKey assigning error!");
}

void TCalc::UnregisterHotKeys()
{
    // Once: each atom goes with its key.
    for (int* atom : {&hotKeyAtom, &pauseKeyAtom}) {
        if (*atom == 0)
            continue;
        if (hWnd)
            UnregisterHotKey(hWnd, *atom);
        GlobalDeleteAtom(static_cast<ATOM>(*atom));
        *atom = 0;
    }
}

void TCalc::ShowFirstTime()
{
    if (!LoadState()) {
        RECT r;
        GetWindowRect(hWnd, &r);
        left = r.left;
        top = r.top;
        stayOnTop = false;
    }
    Stage("state file");
    ShowTrayIcon();
    SetWindowPos(hWnd, HWND_TOP, left, top, width, height, SWP_SHOWWINDOW | SWP_FRAMECHANGED);
    Stage("shown");
    StayOnTop(stayOnTop);
    SetAutostart(autostart);
    Stage("options");
    if (options && options->haveOption("--tray"))
        HideToTray();
}

int TCalc::Run()
{
    RegisterHotKeys();
    ShowFirstTime();
    running = true;
    MSG msg = {};
    while (!core.Terminated() && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (core.Terminated())
            break;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    running = false;
    UnregisterHotKeys();
    // A loop ended without a close request (a quit message from elsewhere) saves here.
    SaveBeforeExit(false);
    return exitOk;
}

void TCalc::ShowTrayIcon()
{
    if (trayIcon)
        trayIcon->Enable();
    Stage("tray icon");
}

void TCalc::HideToTray()
{
    SetWindowPos(hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_HIDEWINDOW);
}

void TCalc::Raise()
{
    HWND band = stayOnTop ? HWND_TOPMOST : HWND_TOP;
    SetWindowPos(hWnd, band, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(hWnd);
}

void TCalc::SaveBeforeExit(bool whileRunning)
{
    // Once: a second close while the box of a failed save is open only ends the loop.
    if ((whileRunning && !running) || stateSaved)
        return;
    stateSaved = true;
    // Written or not, the exit goes on: a save that was not written is what
    // the person chose in its box (Cancel, or keeping a damaged file).
    SaveState();
}

void TCalc::EndProgram()
{
    SaveBeforeExit();
    if (hWnd)
        DestroyWindow(hWnd);
}

void TCalc::RunModal(TCalcObject& object)
{
    MSG msg;
    while (!object.IsClosed()) {
        if (core.Terminated())
            break;
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            // The outer loops must see the quit message too.
            object.Close();
            PostQuitMessage(int(msg.wParam));
            break;
        }
        if (got == -1 || msg.message == WM_DESTROY) {
            object.Close();
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void TCalc::Repaint(TRect const& area)
{
    if (!hWnd)
        return;
    TLCDDisplay const* lcd = core.Display();
    RECT r = {0, 0, 0, 0};
    if (lcd && !showLogo && area.right > area.left)
        r = {lcd->x + area.left, lcd->y + area.top, lcd->x + area.right, lcd->y + area.bottom};
    InvalidateRect(hWnd, r.right > r.left ? &r : nullptr, FALSE);
}

void TCalc::Beep(unsigned hertz, unsigned ms)
{
    platform::beep(hertz, ms);
}

bool TCalc::ClipboardText(std::string& text, unsigned& refused)
{
    return platform::clipboardText(text, refused);
}

bool TCalc::SetClipboardText(std::string const& text)
{
    return platform::setClipboardText(text.c_str(), hWnd);
}

void TCalc::ErrorBox(XString const& text)
{
    showBox(hWnd, text, errorCaption(), MB_OK | MB_ICONERROR);
}

XString errorCaption()
{
    return XString(appTitle) + " Error!";
}
