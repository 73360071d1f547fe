// The application object: one global instance, Calc, owns the window, the
// skin, the LCD, the engine objects and the six screens.
//
// The layers below app/ reach it only through these members, so a test
// stand-in defines just these (tests/lcd/support/calc.cpp, tests/modes/support/):
//   Terminated, Invalidate, ExecAction, UOMCategory, UOMUnits, GetButtonByAction,
//   GetButtonChar,
//   GetAction, setActiveObject, ErrorMsg,
//   hWnd, lcd, activeObject, menusEnabled, precision, modeName, shiftState, typedChar,
//   stack, inter, history, constants, variables, catalogPosition, rpn.
//
// Files: kqcalc.cpp (entry, single instance, Calc), TCalc.cpp (create, run,
// destroy), TCalc_wndproc.cpp, TCalc_actions.cpp, TCalc_skin.cpp,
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

#include <cstdio>

#include "core/astring.h"
#include "lcd/ButtonActions.h"

class TCalcObject;
class TLCDDisplay;
class TCalcButton;
class TCalcButtonList;
class TCalcActionQueue;
class TCmdLineOptions;
class TTrayIcon;
class TBitmapHolder;
class TStrings;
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

class TCalc {
public:
    TCalc();
    ~TCalc();
    TCalc(TCalc const&) = delete;
    TCalc& operator=(TCalc const&) = delete;

    // Start-up and run (TCalc.cpp).
    bool ReadRegistry();
    HWND Create(HINSTANCE instance, char const* className, char const* commandLine, int showCmd);
    int Run();
    atomlist* CreateVariables();
    atomstack* CreateStack(int size, int precision);
    atominter* CreateInter();
    TStrings* CreateHistory();
    HMENU CreatePopupMenu();
    void Terminate() { terminated = true; }
    // The application is ending: every modal loop stops.
    bool Terminated();
    void ErrorMsg(XString text);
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
    // Asks for the window to be repainted; the screens call it after drawing.
    void Invalidate(bool erase = false);

    // Action dispatch (TCalc_actions.cpp): the active screen first, then the
    // application's own handling; true when the action was handled.
    bool ExecAction(TButtonAction& action);
    void SendAction(TButtonAction action);
    TCalcObject* setActiveObject(TCalcObject* object);
    void SetMode(TButtonAction action);
    // The application's own handling of an action the screens left; false
    // when it is none of its own or a menu while the menus are disabled.
    bool RunOwnAction(TButtonAction action);
    void CloseAction();
    // Runs an application screen modally over the active one.
    void RunApplication(TCalcObject* application);
    void SetPrecision();
    // COPY: the value selected on the stack (in the text the value reader
    // reads back, at full precision) or the line selected in the algebraic
    // history goes to the clipboard; the selection ends. False when nothing
    // is selected or the clipboard cannot be written.
    bool CopySelection();
    void SetAngleMeasure(int measure);
    void SetDisplayFormat(unsigned char format);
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
    // Runs the unit menus; the chosen unit goes into the LCD's main input line.
    int UOMCategory();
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
    // The menu character of that key; 0 when no key carries the action (menus jump by it).
    char GetButtonChar(TButtonAction action);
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

    FILE* logFile = nullptr;
    bool stayOnTop = false;
    bool terminated = false;
    XString appPath;
    XString skinName;
    int catalogPosition = -1;
    int precision = 5;
    bool menusEnabled = false;
    TCmdLineOptions* options = nullptr;
    bool autostart = false;
    bool shadow = false;
    TCalcButtonList* buttons = nullptr;
    atomstack* stack = nullptr;
    atominter* inter = nullptr;
    atomlist* constants = nullptr;
    atomlist* variables = nullptr;
    TStrings* history = nullptr;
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
    int shiftState = 0;  // 1 first shift, 2 second shift, 4 alpha, 8 alpha lock
    char typedChar = 0;          // the character typed while its action runs, else 0
    bool skipTypedChar = false;  // the key just pressed acted by its skin key code
    TCalcActionQueue* actionQueue = nullptr;
    XString modeName = "?";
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
