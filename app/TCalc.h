// The application object: one global instance, Calc, owns the window, the
// skin, the LCD, the engine objects and the six screens. It is the screens'
// host (lcd/TCalcHost.h): they reach it only through that interface. The
// precision, display format and angle measure live in the stack (see
// engine/calcsettings.h); the mode in modeName, chosen by SetMode.
//
// Files: kqcalc.cpp (entry, single instance, Calc), TCalc.cpp (create, run,
// destroy, the modal loop), TCalc_wndproc.cpp, TCalc_actions.cpp, TCalc_skin.cpp,
// TCalc_shape.cpp, TCalc_menus.cpp, TCalc_constants.cpp, TCalc_state.cpp,
// TCalc_options.cpp, TCalc_screenshot.cpp, TCalcButton, TTrayIcon.
// Plain rules behind them: TSkinDesc (the skin description as data),
// TCalcKeys (typed characters, named keys, shift rule), TCalcShape (the window's
// outline), TSkinRegion (the outline saved beside the state), Bitmap and
// Blitter (a bitmap and a block transfer), TCalcActionQueue.
//
// Not called by the program: Terminate, WriteLog (and logFile, which nothing
// opens), OnKeyUp, TranslateKey, SendAction (the action queue's one writer),
// PlaySoundA, GetColorRef, GetAction, the other region builders (CreateRegion,
// CreateRegion2, AddRegion) and the region file (SaveRgn, LoadRgn). The popup
// menu has no item with cmdShadow, so the window procedure's case for it never
// runs.
#pragma once

#include <windows.h>

#include <array>
#include <cstdio>
#include <string>

#include "core/astring.h"
#include "lcd/ButtonActions.h"
#include "lcd/TCalcHost.h"

class TCalcObject;
class TLCDDisplay;
class TCalcButton;
class TCalcButtonList;
class TCalcActionQueue;
class TCmdLineOptions;
class TTrayIcon;
class TBitmapHolder;
class atomstack;
class atominter;
class atomlist;
class TCalcRPN;
class TCalcAlg;
class TCalcConstLib;
class TCalcVarList;
class TCalcTVM;
class TCalcUnitConv;
struct TBitmap;
struct Canvas;
struct TCalcSettings;

extern char const* const appTitle;         // "VI Zodidaviva"
extern char const* const autostartRegKey;  // the current user's Run key
extern char const* const appRegKey;        // "SOFTWARE\VI Zodidaviva" under the local machine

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

// Exit codes of the process.
enum TExitCode {
    exitOk = 0,
    exitSkinBitmap = 1,      // the skin's background picture does not load
    exitSkinButtons = 2,     // the skin has no section "Button 1"
    exitSkinLcd = 3,         // the LCD could not be created (fonts, bounds)
    exitSkinBackground = 4,  // the skin names no background picture
    exitSkinIni = 5,         // "Skin.csk" is missing or unreadable, or the skin name is refused
    exitNoWindow = 6,        // the window class or the window could not be created
    exitNoMainPath = 9,      // no installation folder in the registry
};

class TCalc : public TCalcHost {
public:
    TCalc();
    ~TCalc() override;

    // The screens' host (see lcd/TCalcHost.h).
    bool Terminated() const override;
    // The nested message loop: ends when the object closes or the program
    // ends; a quit message closes the object and is posted again for the
    // loops outside, a WM_DESTROY taken from the queue closes the object.
    void RunModal(TCalcObject& object) override;
    TCalcObject* ActiveObject() const override { return activeObject; }
    TCalcObject* setActiveObject(TCalcObject* object) override;
    void SetMenusEnabled(bool on) override { menusEnabled = on; }
    bool PushTypedInput() override;
    TLCDDisplay* Display() const override { return lcd; }
    // Screens draw only on the LCD: its rectangle of the window is what is invalidated.
    void Invalidate() override;
    void Beep(unsigned hertz, unsigned ms) override;
    void ErrorMsg(XString text) override;
    bool ClipboardText(std::string& text) override;
    char GetButtonChar(TButtonAction action) override;
    void UOMCategory() override;
    atomstack* Stack() const override { return stack; }
    atominter* Inter() const override { return inter; }

    // What the rest of app/ and the Wine benchmarks reach.
    HWND Window() const { return hWnd; }
    HMENU PopupMenu() const { return popupMenu; }
    atomlist* Variables() const { return variables; }
    TCalcAlg* Algebraic() const { return alg; }
    int PaintCount() const { return paintCount; }
    // The installation folder the skins are read from (ReadRegistry sets it).
    void SetAppPath(XString path) { appPath = path; }
    // Called with the name of each start-up stage as it ends; null for none.
    void SetStageHook(void (*hook)(char const* stage)) { stageHook = hook; }
    // The logo is no longer shown: the next paint shows the screen.
    void EndLogo() { showLogo = false; }

    // Start-up and run (TCalc.cpp).
    bool ReadRegistry();
    HWND Create(HINSTANCE instance, char const* className, char const* commandLine, int showCmd);
    int Run();
    atomlist* CreateVariables();
    // A new stack of size slots, with the settings' defaults.
    atomstack* CreateStack(int size);
    atominter* CreateInter();
    HMENU CreatePopupMenu();
    void Terminate() { terminated = true; }
    void InfoMsg(XString text);
    void WriteLog(XString text);
    // Pieces of Create and Run.
    bool CreateMainWindow(HINSTANCE instance, char const* className);
    void CreateScreens();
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
    // Saves the state while the main loop still runs (the box of a failed
    // save can be read), then ends the loop; the program exits with code 0.
    void RequestClose();
    // The state saved once, only while the main loop runs.
    void SaveBeforeExit();

    // Window procedure and input (TCalc_wndproc.cpp).
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnCreate();
    void OnPaint();
    // The logo's time is over: the screen shows.
    void OnLogoTimer();
    void OnCommand(int notify, int id, HWND control);
    void OnHotKey(int id);
    void OnKeyDown(int virtualKey, int keyData);
    void OnKeyUp(int virtualKey, int keyData);
    // A character typed on the keyboard (WM_CHAR).
    void OnChar(int code);
    // Shows a key pressed for a moment (a keyboard press of it).
    void ShowKeyPress(TCalcButton* key);
    // Runs the action of a click, a key or a typed character (0 for none).
    void ExecInput(TButtonAction action, char typed);
    void OnMouseDown(int keys, int x, int y);
    void OnMouseMove(int keys, int x, int y);
    void OnMouseUp(int keys, int x, int y);
    void OnTrayMessage(unsigned mouseMessage);
    int TranslateKey(char const* text);
    TButtonAction GetButtonAction(TCalcButton* button);
    void ShowButtonModes();
    // Draws a key pressed or normal into the skin canvas and asks for a paint.
    void DrawButton(TCalcButton* key, bool pressed);
    // The held key's action by the shift rule, the key drawn normal again.
    TButtonAction ReleaseButton();
    void OnCaptureLost(HWND newOwner);
    void ShowPopupMenu();
    void OnEndSession();

    // Action dispatch (TCalc_actions.cpp): the active screen first, then the
    // application's own handling; true when the action was handled.
    bool ExecAction(TAction& action);
    void SendAction(TButtonAction action);
    // Chooses the working mode for the mode keys and the state file:
    // algModeName the algebraic screen, any other name the RPN screen, which
    // becomes the active screen; modeName keeps the name.
    void SetMode(XString const& mode);
    // The application's own handling of an action the screens left; false
    // when it is none of its own or a menu while the menus are disabled.
    bool RunOwnAction(TButtonAction action);
    void CloseAction();
    // Runs an application screen modally over the active one.
    void RunApplication(TCalcObject* application);
    // The precision box (btnPrecision): the stack's precision offered, the typed one set.
    void AskPrecision();
    // COPY: the active screen's selection goes to the clipboard (the value
    // selected on the stack in the text the value reader reads back, at full
    // precision, or the line selected in the algebraic history); the
    // selection ends. False when nothing is selected or the clipboard cannot
    // be written.
    bool CopySelection();
    // The settings set in the stack (an angle measure other than amRad and
    // amDeg is left out); the header shows the angle measure and the format.
    void SetPrecision(int digits);
    void SetAngleMeasure(int measure);
    void SetDisplayFormat(unsigned char format);
    // The header's angle and format sections from the stack; before there is
    // one, the defaults it starts with.
    void ShowSettings();
    void PlaySoundA(int sound);
    void ConstLibDialog();
    void VarListDialog();
    void TVMDialog();
    void UnitConverter();

    // Menus (TCalc_menus.cpp).
    void CmdCatalog();
    void AppsMenu();
    void ConfigMenu();
    void ModeMenu();
    void AngleMeasureMenu();
    void DisplayFormatMenu();
    void MathMenu();
    void RealFuncMenu();
    void ComplexFuncMenu();
    void BaseFuncMenu();
    void BitsFuncMenu();
    void LogicFuncMenu();
    void VectorFuncMenu();
    void TrigFuncMenu();
    void HyperFuncMenu();
    void CalcFuncMenu();
    void DerivIntegFuncMenu();
    void SolveFuncMenu();
    void AlgFuncMenu();
    // The second of the unit menus (UOMCategory runs it): the units of a
    // category, the chosen one into the LCD's main input line.
    int UOMUnits(int category, XString name);

    // Skin (TCalc_skin.cpp, TCalc_shape.cpp).
    void LoadSkin(XString folder);
    // LoadSkin without ending the process: 0, or the exit code after the message.
    int ApplySkin(XString folder);
    // The error of a skin name that is not one folder name (exit code 5).
    int RefuseSkin(XString folder);
    // The window shape of the picture: the saved one while the picture is
    // unchanged, else made from the bitmap (and saved when `regionFile` is set).
    HRGN SkinRegion(char const* picture);
    // Frees the skin canvas, the background bitmap and a region not given to the window.
    void ReleaseSkin();
    COLORREF GetColorRef(XString text);
    void CreateRegion();
    // The full rectangle with every pixel of the key colour taken out by exclusive or.
    void CreateRegion2(FILE* log);
    void AddRegion(int x1, int x2, int y);
    void SaveRgn(XString file);
    void LoadRgn(XString file);
    // The first skin key that carries the action; null when none does.
    TCalcButton* GetButtonByAction(TButtonAction action);
    // The action of a skin name (exact match, letter case included); btnNone
    // for a name that no skin-name row carries.
    TButtonAction GetAction(char const* name) const { return FindButtonAction(name); }

    // Constants (TCalc_constants.cpp).
    atomlist* CreateConstants();

    // Saved state, options, screenshots.
    XString GetStatePath();
    // The per-user application-data folder, without a message; empty when none.
    static XString AppDataFolder();
    bool LoadState();
    bool SaveState();
    void StayOnTop(bool on);
    void SetAutostart(bool on);
    void SetWindowShadow(bool on);
    void MakeScreenShot();
    bool CaptureScreenShot(char const* fileName);

private:
    // The app tests' view of the fields (tests/app/support/calc.h).
    friend class TCalcTest;

    // The settings the state file keeps, as they are now.
    TCalcSettings CurrentSettings() const;
    // A screen's element of the state file and the screen (null while there is none).
    struct StateScreen {
        char const* element;
        TCalcObject* screen;
    };
    // The screens that save and read their state, in the file's order.
    std::array<StateScreen, 4> StateScreens() const;
    // Asks whether a failed state save is tried again (Retry gives true).
    bool AskRetrySave(XString const& file, std::string const& cause);
    // Puts a saved typed line and its cursor into the main input line.
    void RestoreTypedLine(XString const& text, int cursor);

    FILE* logFile = nullptr;
    bool stayOnTop = false;
    bool terminated = false;
    XString appPath;
    XString skinName;
    int catalogPosition = -1;
    bool menusEnabled = false;
    TCmdLineOptions* options = nullptr;
    bool autostart = false;
    bool shadow = false;
    TCalcButtonList* buttons = nullptr;
    atomstack* stack = nullptr;
    atominter* inter = nullptr;
    atomlist* constants = nullptr;
    atomlist* variables = nullptr;
    HRGN region = nullptr;
    XString regionFile;  // the saved window shape; empty: always made from the picture
    HWND hWnd = nullptr;
    HICON icon = nullptr;
    HMENU popupMenu = nullptr;
    Canvas* skinCanvas = nullptr;
    Canvas* keyImages = nullptr;  // the skin picture as loaded: the keys' images
    HBITMAP keyImagesBitmap = nullptr;
    HINSTANCE hInstance = nullptr;
    HBITMAP skinBitmapHandle = nullptr;
    TBitmap* skinBitmap = nullptr;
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
    bool stateSaved = false;  // the state was written at the session's end
    bool running = false;     // the main message loop runs
    int paintCount = 0;       // paints so far
    void (*stageHook)(char const* stage) = nullptr;
    TLCDDisplay* lcd = nullptr;
    TTrayIcon* trayIcon = nullptr;
    TCalcButton* pressedButton = nullptr;
    TCalcButton* pendingButton = nullptr;
    bool showLogo = false;
    bool logoTimer = false;      // the logo's time runs
    int shiftState = 0;          // 1 first shift, 2 second shift, 4 alpha, 8 alpha lock
    bool skipTypedChar = false;  // the key just pressed acted by its skin key code
    TCalcActionQueue* actionQueue = nullptr;
    XString modeName;  // noModeName until a mode is chosen
    TCalcObject* activeObject = nullptr;
    TCalcRPN* rpn = nullptr;
    TCalcAlg* alg = nullptr;
    TCalcConstLib* constLib = nullptr;
    TCalcVarList* varList = nullptr;
    TCalcTVM* tvm = nullptr;
    TCalcUnitConv* unitConv = nullptr;
};

// The precision a typed text asks for, brought into the range the stack
// shows; false for a text that is no whole number.
bool TypedPrecision(XString const& text, int& precision);

// The application object. Reached through a function so it exists before any
// static object of another file uses it, whatever the order of initialisation.
TCalc& theCalc();
#define Calc (theCalc())
