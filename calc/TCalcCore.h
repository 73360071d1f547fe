// TCalcCore: the calculator as it runs, without its platform. It owns the
// LCD, the stack, the interpreter, the constants and variables and the six
// screens, and it is their host (lcd/TCalcHost.h). It dispatches the
// person's actions (the active screen first, then its own table: the mode,
// the applications, the settings, the menus), keeps the header, and turns
// its part of the working state into the state document and back. What only
// a platform does it asks of its shell (calc/TCalcShell.h).
//
// Files: TCalcCore.cpp (making the engine and the screens, the host calls),
// TCalcCore_input.cpp (skin keys, typed characters, the shift rule),
// TCalcCore_actions.cpp (dispatch, mode, applications, settings, copy),
// TCalcCore_menus.cpp (the function, settings, catalogue and unit menus),
// TCalcCore_state.cpp (the state table, the document written and applied).
// HoldDisplay and SetCatalogPosition are the hooks of the tests and of the
// screens fuzz target.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calc/TSkinDesc.h"
#include "core/astring.h"
#include "core/fileload.h"
#include "engine/calcsettings.h"
#include "engine/calcstate.h"
#include "lcd/ButtonActions.h"
#include "lcd/TCalcHost.h"
#include "lcd/TInputBox.h"
#include "lcd/TColor.h"

class TCalcShell;
class TCalcObject;
class TLCDDisplay;
class atomstack;
class atominter;
class atomlist;
class xmltree;
class TCalcRPN;
class TCalcAlg;
class TCalcConstLib;
class TCalcVarList;
class TCalcTVM;
class TCalcUnitConv;
struct TCalcStateData;

// What a save left out to keep the state file within maxStateFileSize
// (engine/calcstate.h), in this order.
struct TStateCut {
    int history = 0;    // the oldest lines of the algebraic history
    int variables = 0;  // the last variables
    int values = 0;     // the deepest values of the stack
    bool any() const { return history > 0 || variables > 0 || values > 0; }
};
// The box that tells what a save of the file left out.
XString stateCutText(XString const& file, TStateCut const& cut);
// The system's reason as a sentence quotes it: " (reason)" without its
// closing full stop; empty text for none.
XString causeInParentheses(std::string cause);

class TCalcCore : public TCalcHost {
public:
    // The number of values the program's stack holds.
    enum { defaultStackSize = 1024 };

    explicit TCalcCore(TCalcShell& shell);
    ~TCalcCore() override;

    // The screens' host (see lcd/TCalcHost.h).
    bool Terminated() const override { return terminated; }
    // The shell's nested loop, after the window just opened is asked to show.
    void RunModal(TCalcObject& object) override;
    TCalcObject* ActiveObject() const override { return activeObject; }
    TCalcObject* setActiveObject(TCalcObject* object) override;
    void SetMenusEnabled(bool on) override { menusEnabled = on; }
    bool PushTypedInput() override;
    TLCDDisplay* Display() const override { return lcd; }
    // The LCD's whole picture to the shell; before the LCD is made, the window.
    void Invalidate() override;
    void Beep(unsigned hertz, unsigned ms) override;
    void ErrorMsg(XString text) override;
    bool ClipboardText(std::string& text) override;
    char GetButtonChar(TButtonAction action) override;
    void UOMCategory() override;
    atomstack* Stack() const override { return stack.get(); }
    atominter* Inter() const override { return inter.get(); }

    // Start-up, in this order: the LCD of the skin, the skin's keys, the engine and the screens.
    // The LCD in the skin's fonts (the bytes of its font files), bounds and
    // colours, its header showing the settings; false when it cannot be
    // made, the display's fontError and fontFailure telling a font that
    // failed (the caller shows the boxes).
    bool CreateLcd(TSkinDesc const& skin, TSkinFonts const& fonts, TColor back, TColor ink);
    // The skin's keys: the key table PressKey and GetButtonChar read.
    void SetKeys(std::vector<TSkinKey> keys) { skinKeys = std::move(keys); }
    // The constants, the variables, a stack of `stackSize` values, the
    // interpreter and the screens; the RPN screen active.
    void Create(int stackSize = defaultStackSize);
    atomlist* CreateConstants();
    atomlist* CreateVariables();
    // A new stack of size slots, with the settings' defaults.
    atomstack* CreateStack(int size);
    atominter* CreateInter();
    void CreateScreens();
    // The program ends: every modal run stops (Terminated turns true).
    void Terminate() { terminated = true; }
    // What Terminated answers (tests start a new run with false).
    void SetTerminated(bool on) { terminated = on; }
    // The LCD the screens draw on from now on, its main line wired to the
    // core (tests hold one of their own); null: none.
    void HoldDisplay(TLCDDisplay* display);

    // Input and the picture.
    // The active screen first, then the core's own handling; what nobody
    // takes beeps. CLOSE ends the program (or, with CloseHides, hides the
    // window as MINIMIZE does). A handled action comes back btnNone, as
    // every screen, window and input line leaves one it took; true then.
    bool ExecAction(TAction& action);
    // The person's input (TCalcCore_input.cpp): a press of a skin key by its
    // index in SetKeys' order, a character typed on the keyboard, or a named
    // action (a keyboard key that types no character, a clipboard key).
    // Each is handed to ExecAction; true when it was handled.
    // The key's action by the shift rule, then ExecAction; a shift key (its
    // first action btnMode1, btnMode2 or btnAlpha, with no shift pending)
    // sets the shift state and gives no action, the next key clears it; under
    // alpha a key gives the action of its digit or capital letter (the alpha
    // lock keeps alpha on). An index of no key gives no action.
    bool PressKey(int index);
    // The action a press of the key gives now, the shift state updated and
    // shown in the header; PressKey without the dispatch.
    TButtonAction KeyAction(int index);
    // The typed character's own action (TypedCharAction) with the character,
    // the pending shift dropped; false, and nothing done, for a character
    // without one.
    bool TypeChar(char character);
    // A character typed, by its Unicode code: TypeChar with its byte of the
    // code page (core/codepage.h). One the code page lacks is refused in
    // words naming its code, and nothing else is done; false then.
    bool TypeCode(unsigned code);
    // The key a typed character acts as, which the shell shows pressed: the
    // first key carrying the character's action, when that is its first
    // action; -1 for none.
    int TypedKey(char character) const;
    // A named action, the pending shift dropped.
    bool NamedAction(TButtonAction action);
    // The shift state: 0, or the bits of TShiftBits (lcd/ButtonActions.h).
    int ShiftState() const { return shiftState; }
    // The shift state from now on; the header shows it after the next action.
    void SetShiftState(int state) { shiftState = state; }
    // SetShiftState, then the header shows it at once.
    void ShowShiftState(int state);
    // With on, CLOSE hides the window instead of ending the program (the
    // program starts with Windows and waits in the tray).
    void SetCloseHides(bool on) { closeHides = on; }
    // The LCD's picture made anew: the logo, or the active screen.
    void DrawScreen(bool logo);

    // The mode, the applications and the settings.
    // Chooses the working mode for the mode keys and the state file:
    // algModeName the algebraic screen, any other name the RPN screen, which
    // becomes the active screen; ModeName keeps the name.
    void SetWorkingMode(XString const& mode);
    XString ModeName() const { return modeName; }
    // The core's own handling of an action the screens left; false when it is
    // none of its own or a menu while the menus are disabled.
    bool RunOwnAction(TButtonAction action);
    // Runs an application screen modally over the active one.
    void RunApplication(TCalcObject* application);
    // The precision box (btnPrecision): the stack's precision offered selected
    // (the first key typed replaces it), the typed one set; a text it does not
    // take is refused in words and stays in the box.
    void AskPrecision();
    // COPY: the active screen's selection goes to the clipboard (the value
    // selected on the stack in the text the value reader reads back, at full
    // precision, or the line selected in the algebraic history); the
    // selection ends. False when nothing is selected or the clipboard cannot
    // be written.
    bool CopySelection();
    // The keyboard's copy keys with nothing selected: the value the active
    // screen shows newest (level 1, the last result) to the clipboard in
    // full, as COPY gives it. False when there is none or the clipboard
    // cannot be written.
    bool CopyShown();
    // The settings set in the stack (an angle measure other than amRad and
    // amDeg is left out); the header shows the angle measure and the format.
    void SetPrecision(int digits);
    void SetAngleMeasure(int measure);
    void SetDisplayFormat(unsigned char format);
    // The header's angle and format sections from the stack; before there is
    // one, the defaults it starts with.
    void ShowSettings();

    // Menus (TCalcCore_menus.cpp): each runs over the innermost open window,
    // the chosen item dispatched as its key would be.
    void CmdCatalog();
    void RunNamedMenu(TButtonAction menu);
    // The second of the unit menus (UOMCategory runs it): the units of a
    // category, the chosen one into the LCD's main input line; the id chosen.
    int UOMUnits(int category, XString name);
    // The catalogue's item highlighted when it last closed; -1 before.
    int CatalogPosition() const { return catalogPosition; }
    // The catalogue's item highlighted when it opens next (for tests).
    void SetCatalogPosition(int position) { catalogPosition = position; }
    bool MenusEnabled() const { return menusEnabled; }

    // The working state (TCalcCore_state.cpp).
    // The settings the core keeps (the mode and the stack's); the window's
    // place is the shell's to fill in.
    TCalcSettings CurrentSettings() const;
    // The state document: `settings`, the variables, each screen's element
    // and the line being typed.
    std::unique_ptr<xmltree> StateDocument(TCalcSettings const& settings) const;
    // The state document as the bytes of the state file (CR LF line ends),
    // which the shell writes where it keeps the file: at most `most` bytes.
    // A larger document leaves out the oldest history lines, then the last
    // variables, then the deepest stack values until it fits; cut, when
    // given, counts them (the shell says so).
    std::string StateBytes(TCalcSettings const& settings, TStateCut* cut = nullptr,
                           long long most = maxStateFileSize) const;
    // The mode, the settings, the variables, the screens' elements and the
    // typed line of a state read; how many saved values were left out for
    // want of room.
    int ApplyState(TCalcStateData const& data);
    // Reads the state file from its bytes as the shell found them at path
    // (found: core/fileload.h) into data (its settings hold the defaults on
    // entry) and applies it: the screens' elements are known, the stack
    // keeps what it has room for and the rest is only counted. When anything
    // in the file was not as the program writes it, or values were left out,
    // the shell keeps the file aside (KeepDamagedState) and then one error
    // box names the file, the first fault with its line, what was left out
    // and where the copy went. A missing file: data.status is ssMissing,
    // nothing else.
    void ReadState(XString const& path, fileload::TResult found, std::string bytes, TCalcStateData& data);
    // The path of the state file ReadState found damaged and could not keep
    // aside; empty when there is none. The shell never saves over it
    // unasked.
    XString UnkeptDamage() const { return unkeptDamage; }
    // The shell kept it after all, or the person had it saved over.
    void ForgetUnkeptDamage() { unkeptDamage = XString(); }

    // The objects, for the shell and the tests.
    atomlist* Variables() const { return variables.get(); }
    atomlist* Constants() const { return constants.get(); }
    TCalcRPN* RPN() const { return rpn.get(); }
    TCalcAlg* Algebraic() const { return alg.get(); }
    TCalcObject* ConstLib() const;
    TCalcObject* VarList() const;
    TCalcObject* TVM() const;
    TCalcObject* UnitConverter() const;

private:
    // A screen's element of the state file and the screen (null while there is none).
    struct StateScreen {
        char const* element;
        TCalcObject* screen;
    };
    // The screens that save and read their state, in the file's order.
    std::array<StateScreen, 4> StateScreens() const;
    // The element of a screen among them; null for another.
    char const* ScreenElementName(TCalcObject const* screen) const;
    // Puts a saved typed line and its cursor into the main input line.
    void RestoreTypedLine(XString const& text, int cursor);
    void CloseAction();

    TCalcShell& shell;
    bool terminated = false;
    bool menusEnabled = false;
    bool closeHides = false;
    int catalogPosition = -1;
    int shiftState = 0;
    XString modeName;  // noModeName until a mode is chosen
    XString unkeptDamage;  // a damaged state file whose copy failed
    std::vector<TSkinKey> skinKeys;
    std::unique_ptr<TLCDDisplay> ownLcd;
    TLCDDisplay* lcd = nullptr;  // ownLcd, or the one a test holds
    std::unique_ptr<atomlist> constants;
    std::unique_ptr<atomlist> variables;
    std::unique_ptr<atomstack> stack;
    std::unique_ptr<atominter> inter;
    TCalcObject* activeObject = nullptr;
    std::unique_ptr<TCalcRPN> rpn;
    std::unique_ptr<TCalcAlg> alg;
    std::unique_ptr<TCalcConstLib> constLib;
    std::unique_ptr<TCalcVarList> varList;
    std::unique_ptr<TCalcTVM> tvm;
    std::unique_ptr<TCalcUnitConv> unitConv;
};

// The precision a typed text asks for; false for a text that is no whole
// number from minPrecision to maxPrecision (0 to 20). Decimals of zeros
// ("3.0") and a minus before 0 leave a whole number.
bool TypedPrecision(XString const& text, int& precision);
// What keeps a precision box's text from being taken, in words ("3.5 is not
// a whole number: the precision takes 0 to 20", "-1 is below 0: ...", "25 is
// too large: ..."), and the cursor at the fault (the point, the minus, the
// first character that is no digit; the end for a number too large); no
// words for a precision TypedPrecision takes.
TTextFault PrecisionFault(XString const& text);
