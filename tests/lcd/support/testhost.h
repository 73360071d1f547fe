// The fake host the screens' tests run on (lcd/ and modes/): a TCalcHost that
// holds the settings and engine objects a test gives it, records what the
// screens ask of it, and hands its modal runs to the current lcdtest::Script
// (no message loop). Tests reach it as lcdtest::host():
//
//     TCalcRPN rpn(&lcdtest::host());      // the screens take the host
//     lcdtest::host().stack = ...; lcdtest::host().terminated = true;
//
// What it does:
//   RunModal        the current Script's steps (none without one: the run ends at once)
//   ExecAction      (tests only) the action to activeObject; what is left
//                   unconsumed goes to leftActions, nothing else is done
//   setActiveObject sets activeObject, returns the previous one
//   Invalidate      counts calls in invalidations
//   Beep            into testsupport::beeps(), as the platform's hook records them
//   ErrorMsg        appends the text to errorTexts
//   ClipboardText   the tests' clipboard (tests/support/clipboard.h)
//   GetButtonChar   buttonChars
//   UOMCategory     counts runs; with unitMenuItems a real menu of them over the
//                   innermost open window, the chosen item into the LCD's main
//                   line; else unitMenuChoice into that line
//   PushTypedInput  pushTyped() when set, else true
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "lcd/ButtonActions.h"
#include "lcd/TCalcHost.h"
#include "tests/lcd/support/lcdtest.h"

class atomlist;

namespace lcdtest {

// Records of the fake host; resetHost() clears them.
extern int invalidations;
extern std::vector<std::string> errorTexts;
extern std::vector<int> leftActions;
extern int unitMenuRuns;
extern std::string unitMenuChoice;
extern std::vector<std::string> unitMenuItems;
// The unit menu's parent in the last run of it.
extern void const* unitMenuParent;
// The skin keys' menu characters by action; none by default.
extern std::map<int, char> buttonChars;
// Clears the records above and the host's pushTyped.
void resetHost();

class TestHost : public TCalcHost, public TestedHost {
public:
    bool Terminated() const override { return terminated; }
    void RunModal(TCalcObject& object) override;
    TCalcObject* ActiveObject() const override { return activeObject; }
    TCalcObject* setActiveObject(TCalcObject* object) override;
    void SetMenusEnabled(bool on) override { menusEnabled = on; }
    bool PushTypedInput() override { return !pushTyped || pushTyped(); }
    TLCDDisplay* Display() const override { return lcd; }
    void Invalidate() override { ++invalidations; }
    void Beep(unsigned hertz, unsigned ms) override;
    void ErrorMsg(XString text) override { errorTexts.push_back(text.c_str() ? text.c_str() : ""); }
    bool ClipboardText(std::string& text) override;
    char GetButtonChar(TButtonAction action) override;
    void UOMCategory() override;
    atomstack* Stack() const override { return stack; }
    atominter* Inter() const override { return inter; }

    TCalcHost& screens() override { return *this; }
    void holdDisplay(TLCDDisplay* display) override;
    void setTerminated(bool on) override { terminated = on; }

    // The application's dispatch as far as the screens' tests need it; true when consumed.
    bool ExecAction(TAction& action);

    bool terminated = false;
    TCalcObject* activeObject = nullptr;
    TLCDDisplay* lcd = nullptr;
    bool menusEnabled = false;
    atomstack* stack = nullptr;
    atominter* inter = nullptr;
    // Not asked for by the screens: the lists the stack and interpreter were given.
    atomlist* constants = nullptr;
    atomlist* variables = nullptr;
    // What PushTypedInput does; unset: nothing is typed.
    std::function<bool()> pushTyped;
};

// The host of the screens under test.
TestHost& host();

}  // namespace lcdtest
