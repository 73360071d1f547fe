// Covers: calc/TCalcCore.cpp calc/TCalcCore_actions.cpp calc/TCalcCore_menus.cpp calc/TCalcCore_state.cpp lcd/uCalcObj.cpp lcd/uCalcWin.cpp lcd/uCalcMnu.cpp lcd/uCalcMsgBox.cpp lcd/TInputBox.cpp lcd/TInputLine.cpp lcd/uCalcDialog.cpp lcd/uCalcDialog_fields.cpp lcd/TLCD.cpp lcd/TLCDHeaderSection.cpp modes/uCalcModeKeys.cpp modes/uCalcRPN.cpp modes/uCalcRPN_funcs.cpp modes/uCalcRPN_select.cpp modes/uCalcAlg.cpp modes/THistory.cpp modes/TSelection.cpp modes/uCalcApp.cpp modes/uCalcAppList.cpp modes/uCalcConst.cpp modes/uCalcVar.cpp modes/uCalcVar_edit.cpp modes/uCalcTVM.cpp modes/uCalcTVM_solve.cpp modes/uCalcUnitConv.cpp modes/uCalcUnitConv_calc.cpp
// Fuzzer options: -entropic=0
// The calculator core driven by key sequences: the real core (calc/), with
// its screens, own actions, menus, boxes and applications, on a shell of this
// file's whose message loops take the input's steps. Every input starts from
// nothing and ends with nothing left; no input crashes, leaks, hangs or trips
// a sanitizer.
//
// Input: byte 0 chooses the LCD's geometry (bits 0 and 1), a stack of 8
// values instead of 1024 (bit 2), the algebraic mode first (bit 3) and CLOSE
// hiding the window instead of ending the program (bit 4); then one step per
// byte, taken whenever the main loop or a modal run needs the next action:
//   an action's value (1..244)  that action as a named action (as the
//                               keyboard's named and clipboard keys give one)
//   245 (btnTypedChar), 0 and every value no action has
//                               the next byte typed on the keyboard
//   246                         a press of the skin key the next byte names
//                               (its index, modulo the number of keys): its
//                               action by the core's own shift rule
//   247                         the clipboard: a length byte (up to 47), then the text
//   248                         a box over the innermost window: a kind byte
//                               (input box, error, question, information, the
//                               form of fields nothing in the program opens, a
//                               menu), then its text (a length byte and the bytes)
// The input ends the program when it runs out or after maxSteps steps: the
// core is terminated, every open run ends and the opener cleans up. At the
// end the core writes its state document, as the program's exit does.
// The entropic schedule is off: its bookkeeping of the many features a run
// of the screens touches took more than half of each run.
// With KQ_FUZZ_TRACE set, each step prints as it ends what it was, the open
// windows and the main line's text (to see what a seed or a crashing input does).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "calc/TCalcCore.h"
#include "calc/TCalcShell.h"
#include "core/kqxml.h"
#include "engine/calcsettings.h"
#include "fuzz/fuzz_support.h"
#include "lcd/ButtonActions.h"
#include "lcd/CmdMenuItems.h"
#include "lcd/TInputBox.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcDialog.h"
#include "lcd/uCalcMnu.h"
#include "lcd/uCalcMsgBox.h"

#ifndef KQ_SOURCE_DIR
#define KQ_SOURCE_DIR "."
#endif

namespace {

// Steps of one input: 500 keep the slowest screen (the constants list, which
// finds the shortest digits of the highlighted value on every drawing) well
// inside the second an input may take.
int const maxSteps = 500;

// The steps that are no key action.
enum : int {
    opTyped = btnTypedChar,
    opKey = 246,
    opClipboard = 247,
    opBox = 248,
};

// LCD geometries of skins: the default skin's, a small one and a large one.
struct Geometry {
    int width, height, top, bottom;
};
Geometry const geometries[] = {
    {264, 157, 14, 14},
    {120, 72, 12, 13},
    {400, 230, 14, 16},
};

// The input as a stream; -1 once it is used up.
struct Bytes {
    uint8_t const* data;
    size_t size;
    size_t at = 0;
    int next() { return at < size ? data[at++] : -1; }
    std::string text(size_t limit)
    {
        int n = next();
        std::string s;
        for (int i = 0; n > 0 && i < n % int(limit + 1) && at < size; ++i)
            s += char(data[at++]);
        return s;
    }
};

// The LCD of a geometry as TLCDDisplay::Create leaves it. Made once per
// geometry (reading the fonts would take most of an input's time), then given
// back in that state: its picture black again, the main line and the header
// as new, no key labels.
TLCDDisplay& freshLcd(Geometry const& g)
{
    struct Made {
        std::unique_ptr<TLCDDisplay> lcd;
        std::unique_ptr<TInputLine> line;
    };
    static Made made[std::size(geometries)];
    Made& m = made[&g - geometries];
    if (!m.lcd) {
        m.lcd = std::make_unique<TLCDDisplay>();
        TLCDDisplay& lcd = *m.lcd;
        lcd.setBackColor(lcdRgb(196, 207, 181));
        lcd.setFontColor(lcdRgb(28, 34, 30));
        lcd.setBounds(48, 56, g.width, g.height);
        lcd.setTRHeight(g.top);
        lcd.setBRHeight(g.bottom);
        TFileBytes normalFont, smallFont;
        normalFont.name = KQ_SOURCE_DIR "/Skins/Default/FontNormal.bmp";
        smallFont.name = KQ_SOURCE_DIR "/Skins/Default/FontSmall.bmp";
        normalFont.bytes = fuzz::readFile(normalFont.name.chars());
        smallFont.bytes = fuzz::readFile(smallFont.name.chars());
        if (!lcd.Create(normalFont, smallFont))
            std::abort();
        m.line = std::make_unique<TInputLine>(*lcd.inputLine);
    }
    TLCDDisplay& lcd = *m.lcd;
    lcd.canvas.fill(0, 0, lcd.width, lcd.height, 0);
    *lcd.inputLine = *m.line;
    lcd.CreateHeaderSections(TLCDDisplay::makeHeaderSections);
    for (int i = 1; i <= 6; ++i)
        lcd.setFuncKey(i, "");
    return lcd;
}

// The keys of the default skin (Skins/Default/Skin.csk), in its order: the
// three actions of each and its character.
struct KeyRow {
    TButtonAction actions[3];
    char character;
};
KeyRow const keyRows[] = {
    {{btnF1,         btnNone,       btnNone},        '?'},
    {{btnF2,         btnNone,       btnNone},        '?'},
    {{btnF3,         btnNone,       btnNone},        '?'},
    {{btnF4,         btnNone,       btnNone},        '?'},
    {{btnF5,         btnNone,       btnNone},        '?'},
    {{btnF6,         btnNone,       btnNone},        '?'},
    {{btnMode1,      btnNone,       btnNone},        '?'},
    {{btnMode2,      btnNone,       btnNone},        '?'},
    {{btnAlpha,      btnNone,       btnNone},        '?'},
    {{btnMathMenu,   btnTrigMenu,   btnHyperMenu},   'W'},
    {{btnCat,        btnRealMenu,   btnComplexMenu}, 'X'},
    {{btnUnitsMenu,  btnConvert,    btnUnderscore},  'Y'},
    {{btnUp,         btnNone,       btnNone},        '?'},
    {{btnLeft,       btnHome,       btnNone},        '?'},
    {{btnRight,      btnEnd,        btnNone},        '?'},
    {{btnDown,       btnNone,       btnNone},        '?'},
    {{btnMode,       btnConstants,  btnFinance},     'A'},
    {{btnApps,       btnVar,        btnHist},        'B'},
    {{btnEval,       btnNum,        btnEdit},        'C'},
    {{btnRndBracket, btnSqrBracket, btnExpression},  'D'},
    {{btnSwap,       btnCalcMenu,   btnAlgMenu},     'E'},
    {{btnDrop,       btnBaseMenu,   btnSolveMenu},   'F'},
    {{btnSin,        btnASin,       btnSinH},        'G'},
    {{btnCos,        btnACos,       btnCosH},        'H'},
    {{btnTan,        btnATan,       btnTahH},        'I'},
    {{btnSqrt,       btnXpow2,      btnAbs},         'J'},
    {{btnYpowX,      btnXRoot,      btnPercent},     'K'},
    {{btn1perX,      btnFactorial,  btnAns},         'L'},
    {{btnLn,         btnExp,        btnNone},        'M'},
    {{btnLog,        btnALog,       btnNone},        'N'},
    {{btnEex,        btnPi,         btnComplexI},    'O'},
    {{btnNeg,        btnSet,        btnNone},        'P'},
    {{btnSeparator,  btnQuotas,     btnNone},        'Q'},
    {{btnBackSpace,  btnClear,      btnDel},         'R'},
    {{btnEnter,      btnAns,        btnNone},        '?'},
    {{btnCancel,     btnClose,      btnNone},        '?'},
    {{btnX,          btnSto,        btnNone},        '?'},
    {{btn7,          btnNone,       btnNone},        '7'},
    {{btn8,          btnNone,       btnNone},        '8'},
    {{btn9,          btnNone,       btnNone},        '9'},
    {{btnDiv,        btnNone,       btnNone},        'S'},
    {{btn4,          btnNone,       btnNone},        '4'},
    {{btn5,          btnNone,       btnNone},        '5'},
    {{btn6,          btnNone,       btnNone},        '6'},
    {{btnMul,        btnNone,       btnNone},        'T'},
    {{btn1,          btnNone,       btnNone},        '1'},
    {{btn2,          btnNone,       btnNone},        '2'},
    {{btn3,          btnNone,       btnNone},        '3'},
    {{btnSub,        btnNone,       btnNone},        'U'},
    {{btn0,          btnNone,       btnNone},        '0'},
    {{btnDot,        btnNone,       btnNone},        '.'},
    {{btnSpace,      btnNone,       btnNone},        'Z'},
    {{btnAdd,        btnNone,       btnNone},        'V'},
    {{btnMinimize,   btnNone,       btnNone},        '?'},
    {{btnClose,      btnNone,       btnNone},        '?'},
};

std::vector<TSkinKey> const& skinKeys()
{
    static std::vector<TSkinKey> const keys = [] {
        std::vector<TSkinKey> k;
        for (KeyRow const& row : keyRows) {
            TSkinKey key;
            for (int i = 0; i < 3; ++i)
                key.actions[i] = row.actions[i];
            key.character = row.character;
            k.push_back(key);
        }
        return k;
    }();
    return keys;
}

char const* itemText(TButtonAction action)
{
    if (char const* command = CmdMenuText(action))
        return command;
    for (TButtonDesc const* row = BtnDesc; row->action != btnNone; ++row)
        if (row->action == action)
            return row->name;
    return "?";
}

bool isAction(int value)
{
    for (TButtonDesc const* row = BtnDesc; row->action != btnNone; ++row)
        if (row->action == value)
            return true;
    return false;
}

// One input's program: the real core on a shell whose loops take the input's steps.
class FuzzShell : public TCalcShell {
public:
    FuzzShell(Bytes& input, int setup);
    ~FuzzShell() override;

    void Repaint(TRect const&) override { dirty = true; }
    void Beep(unsigned, unsigned) override {}
    void ErrorBox(XString const&) override {}
    bool ClipboardText(std::string& text, unsigned&) override
    {
        text = clipboard;
        return clipboardHeld;
    }
    bool SetClipboardText(std::string const& text) override
    {
        clipboard = text;
        clipboardHeld = true;
        return true;
    }
    void RunModal(TCalcObject& object) override;
    void Hide() override {}
    XString KeepDamagedState(XString const&, std::string&) override { return XString(); }
    void EndProgram() override { SaveBeforeExit(); }

    // The main loop: steps until the input ends or the program closes.
    void Run();

private:
    // The state document written, once, as the program's exit writes it.
    void SaveBeforeExit();
    // One step of the input; false when the program ends instead.
    bool Step();
    void Paint();
    void Trace(int op) const;
    void OpenBox();
    // Runs a menu of the texts over the innermost window.
    void RunMenu(XString caption, std::vector<XString> const& texts, int preselect);
    TCalcObject* Parent() const { return core.ActiveObject() ? core.ActiveObject()->Innermost() : nullptr; }

    Bytes& in;
    bool const trace = std::getenv("KQ_FUZZ_TRACE") != nullptr;
    int steps = 0;
    bool dirty = true;
    bool saved = false;
    std::string clipboard;
    bool clipboardHeld = false;
    TLCDDisplay& lcd;
    TCalcCore core{*this};
};

FuzzShell::FuzzShell(Bytes& input, int setup) : in(input), lcd(freshLcd(geometries[(setup & 3) % 3]))
{
    core.HoldDisplay(&lcd);
    core.ShowSettings();
    core.SetKeys(skinKeys());
    core.SetCloseHides(setup & 16);
    core.Create(setup & 4 ? 8 : TCalcCore::defaultStackSize);
    if (setup & 8)
        core.SetWorkingMode(algModeName);
}

FuzzShell::~FuzzShell()
{
    SaveBeforeExit();
}

void FuzzShell::SaveBeforeExit()
{
    if (saved)
        return;
    saved = true;
    std::unique_ptr<xmltree> doc = core.StateDocument(core.CurrentSettings());
    if (!doc)
        std::abort();
}

void FuzzShell::Run()
{
    while (!core.Terminated())
        if (!Step())
            core.Terminate();
}

void FuzzShell::RunModal(TCalcObject& object)
{
    while (!object.IsClosed() && !core.Terminated())
        if (!Step())
            core.Terminate();
}

bool FuzzShell::Step()
{
    if (steps >= maxSteps)
        return false;
    int op = in.next();
    if (op < 0)
        return false;
    ++steps;
    if (op >= 1 && op < int(btnTypedChar) && isAction(op)) {
        core.NamedAction(TButtonAction(op));
    } else if (op == opKey) {
        int const key = in.next();
        if (key >= 0)
            core.PressKey(key % int(std::size(keyRows)));
    } else if (op == opClipboard) {
        clipboard = in.text(47);
        clipboardHeld = true;
    } else if (op == opBox) {
        OpenBox();
    } else {
        // A character typed on the keyboard.
        int c = in.next();
        if (c >= 0)
            core.TypeChar(char(c));
    }
    Paint();
    if (trace)
        Trace(op);
    return true;
}

void FuzzShell::Trace(int op) const
{
    std::string chain;
    for (TCalcObject* o = core.ActiveObject(); o && chain.size() < 400; o = o->GetChild())
        chain += std::string(chain.empty() ? "" : " > ") + (o->GetName().c_str() ? o->GetName().c_str() : "");
    char const* line = lcd.inputLine->text.c_str();
    std::string what = op > 0 && op < opTyped && isAction(op) ? itemText(TButtonAction(op))
                       : op == opKey                          ? "(key)"
                       : op == opClipboard                    ? "(clipboard)"
                       : op == opBox                          ? "(box)"
                                                              : "(typed)";
    std::fprintf(stderr, "%4d %-14s %s | %s\n", steps, what.c_str(), chain.c_str(), line ? line : "");
}

void FuzzShell::Paint()
{
    if (!dirty)
        return;
    dirty = false;
    core.DrawScreen(false);
}

void FuzzShell::RunMenu(XString caption, std::vector<XString> const& texts, int preselect)
{
    TCalcMenu menu(&core, Parent());
    menu.SetCaption(caption);
    for (size_t i = 0; i < texts.size(); ++i)
        menu.AddItem(texts[i], int(i) + 1);
    if (preselect >= 0)
        menu.SetDefault(preselect);
    menu.ShowModal();
}

void FuzzShell::OpenBox()
{
    // Boxes of every kind over whatever is open, with texts from the input.
    int kind = in.next();
    std::string text = in.text(255);
    TCalcObject* opener = core.ActiveObject();
    if (kind < 0 || !opener)
        return;
    switch (kind % 6) {
    case 0: {
        TInputBox box(&core, Parent());
        box.SetPrompt(text.c_str());
        box.SetStyle(in.next() & 0x3FF);
        box.SetText(text.substr(0, text.size() / 2).c_str());
        box.SetButtons(wbOkCancel);
        box.ShowModal();
        break;
    }
    case 1: ErrMsg(&core, text.c_str(), errorBoxCaption); break;
    case 2: ConfirmMsg(&core, text.c_str(), confirmBoxCaption); break;
    case 3: CalcMsg(&core, text.c_str(), "Info"); break;
    case 4: {
        TCalcDialog form(text.c_str(), &core, Parent());
        TStringList items;
        items.Add("ONE");
        items.Add(text.c_str());
        form.Insert(new TCalcLabel(0, 14, "LABEL", &form));
        form.Insert(new TCalcEdit(0, 30, text.c_str(), &form));
        form.Insert(new TCalcNumEdit(0, 46, 1.5, &form));
        form.Insert(new TCalcCheckBox(0, 62, "CHECK", &form));
        form.Insert(new TCalcComboBox(0, 78, &items, &form));
        form.ShowModal();
        break;
    }
    default: {
        std::vector<XString> texts;
        for (size_t i = 0; i < text.size(); ++i)
            texts.push_back(text.substr(i).c_str());
        RunMenu(text.c_str(), texts, in.next());
        break;
    }
    }
    core.setActiveObject(opener);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    Bytes in{data, size};
    int setup = in.next();
    if (setup < 0)
        return 0;
    FuzzShell shell(in, setup);
    shell.Run();
    return 0;
}
