// The Win32 shell of the calculator: one global instance, theCalc(), owns the
// window, the skin picture and its keys, the tray icon, the hot key and the
// popup menu, and runs the calculator core (calc/TCalcCore.h), whose shell
// (calc/TCalcShell.h) it is: the core holds the LCD, the engine and the
// screens, the shell paints, beeps, shows boxes, reads and writes the
// clipboard, the registry and the files, and runs the message loops.
//
// Files: kqcalc.cpp (entry, single instance, theCalc), TCalc.cpp (create, run,
// destroy, the modal loop, the shell calls), TCalc_wndproc.cpp (messages to
// handlers), TCalc_input.cpp (mouse and keys to the core's input), TCalc_skin.cpp,
// TCalc_shape.cpp, TCalc_state.cpp (the state file's folder, read and write),
// TCalc_options.cpp, TCalc_screenshot.cpp, TCalcButton, TTrayIcon.
// Plain rules behind them: TCalcKeys (the named keys and the clipboard's
// keys), TCalcShape (the window's outline), TSkinRegion (the outline saved
// beside the state).
// The popup menu has no item with cmdShadow; the window procedure takes
// the command all the same.
#pragma once

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/GdiHandle.h"
#include "calc/TCalcCore.h"
#include "calc/TCalcShell.h"
#include "core/astring.h"
#include "core/codepage.h"
#include "lcd/ButtonActions.h"

class TCalcButton;
class TCalcButtonList;
class TCmdLineOptions;
class TTrayIcon;
struct TBitmap;
struct Canvas;

extern char const* const appTitle;         // "VI Zodidaviva"
extern char const* const autostartRegKey;  // the current user's Run key
extern char const* const appRegKey;        // "SOFTWARE\VI Zodidaviva" under the local machine
// The caption of the program's error boxes: the title and " Error!".
XString errorCaption();

// Ids of the popup menu's commands.
enum TPopupCommand {
    cmdHelp = 1101,
    cmdScreenshot = 1102,
    cmdStayOnTop = 1103,
    cmdAutostart = 1104,
    cmdShadow = 1105,
    cmdExit = 1199,
};

// The window class's procedure (TCalc_wndproc.cpp).
LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Exit codes of the process; 1 to 5 are a skin's failures (TSkinResult, calc/TSkinDesc.h).
enum TExitCode {
    exitOk = 0,
    exitNoWindow = 6,        // the window class or the window could not be created
    exitNoMainPath = 9,      // no installation folder in the registry
};

class TCalc : public TCalcShell {
public:
    TCalc();
    ~TCalc() override;

    // The core's shell (see calc/TCalcShell.h).
    // The LCD's rectangle of the window; the whole window while the logo shows.
    void Repaint(TRect const& area) override;
    void Beep(unsigned hertz, unsigned ms) override;
    void ErrorBox(XString const& text) override;
    bool ClipboardText(std::string& text, unsigned& refused) override;
    bool SetClipboardText(std::string const& text) override;
    // The nested message loop: ends when the object closes or the program
    // ends; a quit message closes the object and is posted again for the
    // loops outside, a WM_DESTROY taken from the queue closes the object.
    void RunModal(TCalcObject& object) override;
    void Hide() override { HideToTray(); }
    // A copy beside the file (keepDamagedCopy, engine/calcstate.h).
    XString KeepDamagedState(XString const& path, std::string& cause) override;
    // SaveBeforeExit, then the window is destroyed: its WM_DESTROY ends the
    // core and posts the quit message that ends the main loop.
    void EndProgram() override;
    // Writes the state, once a session; whileRunning: only while the main loop runs.
    void SaveBeforeExit(bool whileRunning = true);

    // The calculator the shell runs.
    TCalcCore& Core() { return core; }
    TCalcCore const& Core() const { return core; }
    // What the rest of app/, the tests and the Wine benchmarks reach.
    HWND Window() const { return hWnd; }
    HMENU PopupMenu() const { return popupMenu.get(); }
    int PaintCount() const { return paintCount; }
    // The window's size: the skin picture's.
    int Width() const { return width; }
    int Height() const { return height; }
    // The window's place the state file keeps.
    int Left() const { return left; }
    int Top() const { return top; }
    bool IsStayOnTop() const { return stayOnTop; }
    bool IsAutostart() const { return autostart; }
    bool HasShadow() const { return shadow; }
    HICON Icon() const { return icon; }
    XString SkinName() const { return skinName; }
    TCalcButtonList* Buttons() const { return buttons.get(); }
    // The window shape not yet given to the window (the window owns it after the first paint).
    HRGN PendingRegion() const { return region.get(); }
    Canvas* SkinCanvas() const { return skinCanvas.get(); }
    TBitmap* SkinBitmap() const { return skinBitmap.get(); }
    TCmdLineOptions* Options() const { return options.get(); }
    // The installation folder the skins are read from (ReadRegistry sets it).
    void SetAppPath(XString path) { appPath = path; }
    XString AppPath() const { return appPath; }
    // The window shape's file; empty: the shape is always made from the picture.
    void SetRegionFile(XString file) { regionFile = file; }
    // The window of the tests that make no window of their own.
    void SetWindow(HWND window) { hWnd = window; }
    // Called with the name of each start-up stage as it ends; null for none.
    void SetStageHook(void (*hook)(char const* stage)) { stageHook = hook; }
    // The logo is no longer shown: the next paint shows the screen.
    void EndLogo() { showLogo = false; }
    // Whether the session's exit save ran: the file written, or left as it
    // was by the person's answer (SaveState's result tells which; the exit
    // goes on either way and never asks twice).
    bool StateSaved() const { return stateSaved; }
    void SetStateSaved(bool on) { stateSaved = on; }

    // Setters for the tests, which run the shell without a skin or a session.
    // The window's place and band as the state file keeps them; the window is not moved.
    void SetPlace(int windowLeft, int windowTop, bool onTop)
    {
        left = windowLeft;
        top = windowTop;
        stayOnTop = onTop;
    }
    void SetSize(int windowWidth, int windowHeight)
    {
        width = windowWidth;
        height = windowHeight;
    }
    void SetSkinName(XString name) { skinName = name; }
    // The most bytes SaveState writes (maxStateFileSize; a test sets less).
    void SetStateBound(long long most) { stateBound = most; }
    // The command line's options from now on; the previous ones are returned.
    std::unique_ptr<TCmdLineOptions> SwapOptions(std::unique_ptr<TCmdLineOptions> other);
    // The window shape not yet given to the window, owned from now on; null: none.
    void SetPendingRegion(HRGN shape) { region.reset(shape); }
    void DestroyPopupMenu() { popupMenu.reset(); }

    // Start-up and run (TCalc.cpp).
    bool ReadRegistry();
    // The window, the skin, the popup menu and the core: exitOk, or the exit
    // code of what failed (after its boxes).
    int Create(HINSTANCE instance, char const* className, char const* commandLine, int showCmd);
    int Run();
    HMENU CreatePopupMenu();
    void Terminate() { core.Terminate(); }
    // Pieces of Create and Run.
    bool CreateMainWindow(HINSTANCE instance, char const* className);
    XString SkinNameOption() const;
    void RegisterHotKeys();
    void UnregisterHotKeys();
    void ShowFirstTime();
    // Adds the tray icon before the window shows (the shell's own tray
    // window, where there is one, then opens behind the calculator).
    void ShowTrayIcon();
    // Marks the end of a start-up stage for the hook (the start-up benchmark's clock).
    void Stage(char const* name)
    {
        if (stageHook)
            stageHook(name);
    }
    // Hides the window; the tray icon and the hot key bring it back.
    void HideToTray();
    // Shows the window on top (topmost with stay-on-top) and gives it the focus.
    void Raise();

    // Window procedure and input (TCalc_wndproc.cpp).
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnCreate();
    // The window goes: the hot keys with it, the core ends and the quit
    // message is posted (exit code 0).
    void OnDestroy(HWND window);
    void OnPaint();
    // The logo's time is over: the screen shows.
    void OnLogoTimer();
    // A popup menu command by its id.
    void OnCommand(int id);
    void OnHotKey(int id);
    void OnKeyDown(int virtualKey, int keyData);
    // A key let go (WM_KEYUP).
    void OnKeyUp();
    // A character typed on the keyboard (WM_CHAR of the Unicode window: a
    // UTF-16 unit, each half of a pair in a message of its own).
    void OnChar(unsigned unit);
    // Shows a key pressed for a moment (a keyboard press of it).
    void ShowKeyPress(TCalcButton* key);
    void OnMouseDown(int keys, int x, int y);
    void OnMouseMove(int keys, int x, int y);
    void OnMouseUp(int keys, int x, int y);
    void OnTrayMessage(unsigned mouseMessage);
    // Draws a key pressed or normal into the skin canvas and asks for a paint.
    void DrawButton(TCalcButton* key, bool pressed);
    // The held key drawn normal again and let go: its index in the skin's
    // keys (the core's key index); -1 when none was held.
    int ReleaseButton();
    void OnCaptureLost(HWND newOwner);
    void ShowPopupMenu();
    void OnEndSession();

    // Skin (TCalc_skin.cpp, TCalc_shape.cpp).
    // The skin of the folder, or the refusal of a skin name that is not one
    // folder name: 0, or the exit code after the boxes.
    int LoadSkin(XString folder);
    int ApplySkin(XString folder);
    // The steps of ApplySkin, each 0 or the exit code after its box: the
    // background picture with the window's shape and the skin canvas; the
    // LCD with its fonts; the keys (the description's name for the box of
    // key sections that are not whole).
    int LoadBackground(XString const& folder, TSkinDesc const& desc);
    int MakeLcd(XString const& folder, TSkinDesc const& desc);
    int MakeKeys(TSkinDesc& desc, XString const& descriptionName);
    // The error of a skin name that is not one folder name, which says what
    // is wrong with it (exit code 5).
    int RefuseSkin();
    // The window shape of the picture: the saved one while the picture is
    // unchanged, else made from the bitmap (and saved when `regionFile` is set).
    HRGN SkinRegion(char const* picture);
    // Frees the skin canvas, the background bitmap and a region not given to the window.
    void ReleaseSkin();
    // The first skin key that carries the action; null when none does.
    TCalcButton* GetButtonByAction(TButtonAction action);

    // Saved state, options, screenshots.
    XString GetStatePath();
    // The per-user application-data folder, without a message; empty when none.
    static XString AppDataFolder();
    // Reads the state file and applies it; false only when the state folder
    // does not exist (nothing read).
    bool LoadState();
    // Writes the state file; true only when the file was written. Before
    // that the folder is made (a failure offers Retry or Cancel), a damaged
    // file the start could not keep aside is kept now or saved over only
    // when the person says so, and a failed write offers Retry or Cancel.
    // False: the previous file, if any, is as it was.
    bool SaveState();
    void StayOnTop(bool on);
    void SetAutostart(bool on);
    void SetWindowShadow(bool on);
    void MakeScreenShot();
    bool CaptureScreenShot(char const* fileName);

private:
    // The settings the state file keeps: the core's and the window's place.
    TCalcSettings StateSettings() const;
    // Asks whether a failed step of the state save is tried again (Retry
    // gives true): head names the step, cause the system's reason.
    bool AskRetrySave(XString const& head, std::string const& cause);
    // The steps of SaveState.
    bool MakeStateFolder(XString const& folder);
    bool MaySaveOver();
    bool WriteStateFile(XString const& file, TStateCut& cut, std::string& cause);

    TCalcCore core{*this};
    bool stayOnTop = false;
    XString appPath;
    XString skinName;
    unsigned skinNameOutside = 0;  // a character of the command line's skin name the code page lacks
    std::unique_ptr<TCmdLineOptions> options;
    bool autostart = false;
    bool shadow = false;
    std::unique_ptr<TCalcButtonList> buttons;
    GdiHandle<HRGN> region;  // until the window takes it at the first paint
    XString regionFile;     // the saved window shape; empty: always made from the picture
    HWND hWnd = nullptr;
    HICON icon = nullptr;
    MenuHandle popupMenu;
    std::unique_ptr<Canvas> skinCanvas;
    std::unique_ptr<Canvas> keyImages;  // the skin picture as loaded: the keys' images
    GdiHandle<HBITMAP> keyImagesBitmap;
    HINSTANCE hInstance = nullptr;
    GdiHandle<HBITMAP> skinBitmapHandle;
    std::unique_ptr<TBitmap> skinBitmap;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    bool dragging = false;
    int mouseState = 0;
    int dragLeft = 0;
    int dragTop = 0;
    int pressX = 0;
    int pressY = 0;
    int hotKeyAtom = 0;
    int pauseKeyAtom = 0;     // the hot key's second form, Ctrl with VK_PAUSE
    bool stateSaved = false;  // the exit save ran (see StateSaved)
    long long stateBound = maxStateFileSize;
    bool running = false;     // the main message loop runs
    int paintCount = 0;       // paints so far
    void (*stageHook)(char const* stage) = nullptr;
    std::unique_ptr<TTrayIcon> trayIcon;
    TCalcButton* pressedButton = nullptr;
    TCalcButton* pendingButton = nullptr;
    bool showLogo = false;
    bool logoTimer = false;      // the logo's time runs
    bool skipTypedChar = false;  // the key just pressed acted by its skin key code
    codepage::TUnitJoiner typedUnits;  // the typed characters' UTF-16 units
};

// The program's one shell, which the window procedure hands its messages to.
// Reached through a function so it exists before any static object of
// another file uses it, whatever the order of initialisation.
TCalc& theCalc();
