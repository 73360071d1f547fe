// Covers: lcd/uCalcObj.cpp lcd/uCalcWin.cpp lcd/uCalcMnu.cpp lcd/uCalcMsgBox.cpp lcd/TInputBox.cpp lcd/TInputLine.cpp lcd/uCalcDialog.cpp lcd/uCalcDialog_fields.cpp lcd/TLCD.cpp lcd/TLCDHeaderSection.cpp modes/uCalcModeKeys.cpp modes/uCalcRPN.cpp modes/uCalcRPN_funcs.cpp modes/uCalcRPN_select.cpp modes/uCalcAlg.cpp modes/THistory.cpp modes/TSelection.cpp modes/uCalcApp.cpp modes/uCalcAppList.cpp modes/uCalcConst.cpp modes/uCalcVar.cpp modes/uCalcVar_edit.cpp modes/uCalcTVM.cpp modes/uCalcTVM_solve.cpp modes/uCalcUnitConv.cpp modes/uCalcUnitConv_calc.cpp
// Fuzzer options: -entropic=0
// The screens driven by key sequences: the RPN and algebraic screens on a
// stack, interpreter, constants and variables of their own, the four
// applications, and the menus and boxes the application object opens, all on
// a host of this file's that does what the application does with an action
// the screens leave. Every input starts from nothing and ends with nothing
// left; no input crashes, leaks, hangs or trips a sanitizer.
//
// Input: byte 0 chooses the LCD's geometry (bits 0 and 1), a stack of 8
// values instead of 1024 (bit 2) and the algebraic mode first (bit 3); then
// one step per byte, taken whenever the main loop or a modal run needs the
// next action:
//   an action's value (1..244)  that action, as a key press gives it
//   245 (btnTypedChar), 0 and every value no action has
//                               the next byte typed on the keyboard
//   246                         the next byte (low four bits) as the shift state
//   247                         the clipboard: a length byte (up to 47), then the text
//   248                         a box over the innermost window: a kind byte
//                               (input box, error, question, information, the
//                               form of fields nothing in the program opens, a
//                               menu), then its text (a length byte and the bytes)
// The input ends the program when it runs out or after maxSteps steps: the
// host is terminated, every open run ends and the opener cleans up.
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

#include "core/astrings.h"
#include "engine/ainter.h"
#include "engine/atomlist.h"
#include "engine/atomstack.h"
#include "engine/calcsettings.h"
#include "fuzz/fuzz_support.h"
#include "lcd/ButtonActions.h"
#include "lcd/CmdMenuItems.h"
#include "lcd/TCalcHost.h"
#include "lcd/TInputBox.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcDialog.h"
#include "lcd/uCalcMnu.h"
#include "lcd/uCalcMsgBox.h"
#include "modes/uCalcAlg.h"
#include "modes/uCalcConst.h"
#include "modes/uCalcModeKeys.h"
#include "modes/uCalcRPN.h"
#include "modes/uCalcTVM.h"
#include "modes/uCalcUnitConv.h"
#include "modes/uCalcVar.h"
#include "numeric/ameasure.h"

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
    opShift = 246,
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

// The function menus the application opens: caption and items (an item's text
// is its command text, or its skin name).
struct MenuRow {
    TButtonAction action;
    char const* caption;
    std::vector<TButtonAction> items;
};
std::vector<MenuRow> const menuRows = {
    {btnApps, "*** APPLICATIONS ***", {btnConstants, btnVar, btnFinance, btnUnitConverter, btnMathMenu}},
    {btnMode, "*** CONFIGURATION ***", {btnModeMenu, btnPrecision, btnFormatMenu, btnAngleMenu}},
    {btnConfigMenu, "*** CONFIGURATION ***", {btnModeMenu, btnPrecision, btnFormatMenu, btnAngleMenu}},
    {btnModeMenu, "*** WORKING MODES ***", {btnModeAlg, btnModeRPN}},
    {btnAngleMenu, "*** ANGLE MEASURE ***", {btnAngleRad, btnAngleDeg}},
    {btnFormatMenu, "*** NUMBER DISPLAY FORMAT ***", {btnFormatDefault, btnFormatExp, btnFormatFixed}},
    {btnMathMenu, "*** MATH MENU ***", {btnRealMenu, btnComplexMenu, btnUnitsMenu, btnBaseMenu, btnBitsMenu, btnLogicMenu, btnVectorMenu, btnTrigMenu, btnHyperMenu}},
    {btnRealMenu, "*** REAL MENU ***", {btnMathMenu, btnPercent, btnPercentCH, btnPercentT, btnMin, btnMax, btnAbs, btnSign, btnIP, btnFP, btnNone, btnDeg2Rad, btnRad2Deg}},
    {btnComplexMenu, "*** COMPLEX MENU ***", {btnMathMenu, btnComplexI, btnArg, btnConj, btnIm, btnNorm, btnPolar, btnRe, btnR2C}},
    {btnBaseMenu, "*** BASE MENU ***", {btnMathMenu, btnHash, btn2Bin, btn2Dec, btn2Hex, btn2Oct}},
    {btnBitsMenu, "*** BITS MENU ***", {btnMathMenu, btnAnd, btnOr, btnXor, btnNot, btnRLB, btnRRB, btnSLB, btnSRB}},
    {btnLogicMenu, "*** LOGIC MENU ***", {btnMathMenu, btnEq, btnNEq, btnGreat, btnGreatEq, btnLess, btnLessEq}},
    {btnVectorMenu, "*** VECTOR MENU ***", {btnMathMenu, btnAbs, btnDotProduct, btnCross, btnR2V2, btnR2V3}},
    {btnTrigMenu, "*** TRIGONOMETRIC ***", {btnMathMenu, btnHyperMenu, btnACos, btnACsc, btnACTan, btnASec, btnASin, btnATan, btnCos, btnCsc, btnCTan, btnSec, btnSin, btnTan}},
    {btnHyperMenu, "*** HYPERBOLIC ***", {btnMathMenu, btnTrigMenu, btnArgCH, btnArgCscH, btnArgCTH, btnArgSecH, btnArgSH, btnArgTH, btnCosH, btnCscH, btnCTanH, btnSecH, btnSinH, btnTahH}},
    {btnCalcMenu, "CALCULUS MENU", {btnMathMenu, btnDerivIntegMenu}},
    {btnDerivIntegMenu, "DERIV & INTEG MENU", {btnCalcMenu, btnDeriv, btnDervx, btnInteg, btnIntvx, btnIntegN}},
    {btnSolveMenu, "SOLVE MENU", {btnSolve, btnSolvx}},
    {btnAlgMenu, "ALG MENU", {btnMathMenu}},
};

// The LCD of a geometry as TLCDDisplay::Create leaves it, for the host. Made
// once per geometry (reading the fonts would take most of an input's time),
// then given back in that state: its picture black again, the main line and
// the header as new, no key labels.
TLCDDisplay& freshLcd(Geometry const& g, TCalcHost* host)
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
        lcd.normalFontFile = KQ_SOURCE_DIR "/Skins/Default/FontNormal.bmp";
        lcd.smallFontFile = KQ_SOURCE_DIR "/Skins/Default/FontSmall.bmp";
        lcd.setBackColor(lcdRgb(196, 207, 181));
        lcd.setFontColor(lcdRgb(28, 34, 30));
        lcd.setBounds(48, 56, g.width, g.height);
        lcd.setTRHeight(g.top);
        lcd.setBRHeight(g.bottom);
        if (!lcd.Create())
            std::abort();
        m.line = std::make_unique<TInputLine>(*lcd.inputLine);
    }
    TLCDDisplay& lcd = *m.lcd;
    lcd.canvas.fill(0, 0, lcd.width, lcd.height, 0);
    lcd.paintDepth = 0;
    *lcd.inputLine = *m.line;
    lcd.inputLine->owner = host;
    lcd.CreateHeaderSections(1);
    for (int i = 1; i <= 6; ++i)
        lcd.setFuncKey(i, "");
    return lcd;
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

// One input's program: the LCD, the engine objects, the screens, and the
// application's handling of what the screens leave.
class FuzzHost : public TCalcHost {
public:
    FuzzHost(Bytes& input, int setup);
    ~FuzzHost() override;

    bool Terminated() const override { return terminated; }
    void RunModal(TCalcObject& object) override;
    TCalcObject* ActiveObject() const override { return active; }
    TCalcObject* setActiveObject(TCalcObject* object) override
    {
        TCalcObject* previous = active;
        active = object;
        return previous;
    }
    void SetMenusEnabled(bool on) override { menusEnabled = on; }
    bool PushTypedInput() override { return !rpn || rpn->pushTyped(); }
    TLCDDisplay* Display() const override { return lcd; }
    void Invalidate() override { dirty = true; }
    void Beep(unsigned, unsigned) override {}
    void ErrorMsg(XString) override {}
    bool ClipboardText(std::string& text) override
    {
        text = clipboard;
        return clipboardHeld;
    }
    char GetButtonChar(TButtonAction action) override;
    void UOMCategory() override;
    atomstack* Stack() const override { return stack.get(); }
    atominter* Inter() const override { return inter.get(); }

    // The main loop: steps until the input ends or the program closes.
    void Run();

private:
    // One step of the input; false when the program ends instead.
    bool Step();
    // The application's dispatch: the active screen first, then its own actions.
    void Exec(TAction action);
    bool RunOwnAction(TButtonAction action);
    void Paint();
    void Trace(int op) const;
    void SetMode(bool algebraic);
    void RunApplication(TCalcObject* application);
    // Runs a menu over the innermost window; the chosen id, 0 for none.
    // `selected` gets the item highlighted last.
    int RunMenu(XString caption, std::vector<XString> const& texts, std::vector<int> const& ids, int preselect,
                int* selected = nullptr);
    void RunFuncMenu(MenuRow const& row);
    void Catalog();
    void AskPrecision();
    void OpenBox();
    void ShowShift(int state);
    void ShowSettings();
    TCalcObject* Parent() const { return active ? active->Innermost() : nullptr; }

    Bytes& in;
    bool const trace = std::getenv("KQ_FUZZ_TRACE") != nullptr;
    int steps = 0;
    bool terminated = false;
    bool quitting = false;
    bool menusEnabled = false;
    bool dirty = true;
    int catalogPosition = -1;
    int shiftState = -1;
    std::string clipboard;
    bool clipboardHeld = false;
    TCalcObject* active = nullptr;
    TLCDDisplay* lcd;
    std::unique_ptr<atomlist> constants, variables;
    std::unique_ptr<atomstack> stack;
    std::unique_ptr<atominter> inter;
    std::unique_ptr<TCalcRPN> rpn;
    std::unique_ptr<TCalcAlg> alg;
    std::unique_ptr<TCalcConstLib> constLib;
    std::unique_ptr<TCalcVarList> varList;
    std::unique_ptr<TCalcTVM> tvm;
    std::unique_ptr<TCalcUnitConv> unitConv;
};

FuzzHost::FuzzHost(Bytes& input, int setup) : in(input)
{
    lcd = &freshLcd(geometries[(setup & 3) % 3], this);
    ShowSettings();

    // The application's order: constants, variables, stack, interpreter, screens.
    constants = std::make_unique<atomlist>();
    AddBuiltinConstants(constants.get());
    variables = std::make_unique<atomlist>();
    variables->addatom(new atom(0.0, aifDec), "X", nullptr);
    stack = std::make_unique<atomstack>(setup & 4 ? 8 : 1024);
    stack->assignConstants(constants.get());
    stack->assignVariables(variables.get());
    inter = std::make_unique<atominter>();
    inter->assignStack(stack.get());
    inter->assignConstants(constants.get());
    inter->assignVariables(variables.get());
    stack->assignInter(inter.get());

    rpn = std::make_unique<TCalcRPN>(this);
    alg = std::make_unique<TCalcAlg>(this);
    constLib = std::make_unique<TCalcConstLib>(this);
    constLib->assignConstants(constants.get());
    constLib->assignStack(stack.get());
    constLib->assignInter(inter.get());
    varList = std::make_unique<TCalcVarList>(this);
    varList->assignVariables(variables.get());
    varList->assignConstants(constants.get());
    varList->assignStack(stack.get());
    varList->assignInter(inter.get());
    tvm = std::make_unique<TCalcTVM>(this);
    tvm->assignStack(stack.get());
    tvm->assignInter(inter.get());
    unitConv = std::make_unique<TCalcUnitConv>(this);
    unitConv->assignStack(stack.get());
    unitConv->assignInter(inter.get());
    SetMode(setup & 8);
}

FuzzHost::~FuzzHost()
{
    active = nullptr;
    unitConv.reset();
    tvm.reset();
    varList.reset();
    constLib.reset();
    alg.reset();
    rpn.reset();
    inter.reset();
    stack.reset();
    variables.reset();
    constants.reset();
    lcd->inputLine->owner = nullptr;
}

void FuzzHost::Run()
{
    while (!quitting && !terminated)
        if (!Step())
            terminated = true;
}

void FuzzHost::RunModal(TCalcObject& object)
{
    dirty = true;
    while (!object.IsClosed() && !terminated) {
        // After the window went, every run ends as the quit message reaches it.
        if (quitting) {
            object.Close();
            break;
        }
        if (!Step())
            terminated = true;
    }
}

bool FuzzHost::Step()
{
    if (steps >= maxSteps)
        return false;
    int op = in.next();
    if (op < 0)
        return false;
    ++steps;
    if (op >= 1 && op < int(btnTypedChar) && isAction(op)) {
        Exec(TButtonAction(op));
    } else if (op == opShift) {
        ShowShift(in.next() & 15);
    } else if (op == opClipboard) {
        clipboard = in.text(47);
        clipboardHeld = true;
    } else if (op == opBox) {
        OpenBox();
    } else {
        // A character typed on the keyboard, as the window procedure hands it on.
        int c = in.next();
        TButtonAction action = c < 0 ? btnNone : TypedCharAction(char(c));
        if (action != btnNone)
            Exec(TAction(action, char(c)));
    }
    Paint();
    if (trace)
        Trace(op);
    return true;
}

void FuzzHost::Trace(int op) const
{
    std::string chain;
    for (TCalcObject* o = active; o && chain.size() < 400; o = o->GetChild())
        chain += std::string(chain.empty() ? "" : " > ") + (o->GetName().c_str() ? o->GetName().c_str() : "");
    char const* line = lcd->inputLine->text.c_str();
    std::string what = op > 0 && op < opTyped && isAction(op) ? itemText(TButtonAction(op))
                       : op == opShift                        ? "(shift)"
                       : op == opClipboard                    ? "(clipboard)"
                       : op == opBox                          ? "(box)"
                                                              : "(typed)";
    std::fprintf(stderr, "%4d %-14s %s | %s\n", steps, what.c_str(), chain.c_str(), line ? line : "");
}

void FuzzHost::Paint()
{
    if (!dirty)
        return;
    dirty = false;
    lcd->clear();
    if (active)
        active->Refresh();
}

void FuzzHost::Exec(TAction action)
{
    if (action == btnClose) {
        // The application closes: its screen first, then the window.
        if (active)
            active->Close();
        active = nullptr;
        quitting = true;
        return;
    }
    if (action == btnMinimize)
        return;
    bool handled = true, modal = false;
    if (active) {
        active->ExecAction(action);
        handled = action == btnNone;
        modal = active && active->IsModalEx();
    }
    if (!handled && !modal)
        RunOwnAction(action);
    ShowShift(0);
}

bool FuzzHost::RunOwnAction(TButtonAction action)
{
    switch (action) {
    case btnModeAlg: SetMode(true); return true;
    case btnModeRPN: SetMode(false); return true;
    case btnConstants: RunApplication(constLib.get()); return true;
    case btnVar: RunApplication(varList.get()); return true;
    case btnFinance: RunApplication(tvm.get()); return true;
    case btnUnitConverter: RunApplication(unitConv.get()); return true;
    case btnPrecision: AskPrecision(); return true;
    case btnAngleRad:
    case btnAngleDeg:
        stack->set_anglemeasure(action == btnAngleDeg ? amDeg : amRad);
        ShowSettings();
        return true;
    case btnFormatDefault:
    case btnFormatExp:
    case btnFormatFixed:
        stack->set_displayformat(action == btnFormatExp     ? aifExp
                                 : action == btnFormatFixed ? aifFixed
                                                            : formatDefault);
        ShowSettings();
        return true;
    case btnCopy: {
        XString text;
        if (active && active->CopySelected(text)) {
            RedrawScreen(*active);
            clipboard = text.c_str() ? text.c_str() : "";
            clipboardHeld = true;
        }
        return true;
    }
    default: break;
    }
    if (!menusEnabled)
        return false;
    if (action == btnCat) {
        Catalog();
        return true;
    }
    if (action == btnUnitsMenu) {
        UOMCategory();
        return true;
    }
    for (MenuRow const& row : menuRows)
        if (row.action == action) {
            RunFuncMenu(row);
            return true;
        }
    return false;
}

void FuzzHost::SetMode(bool algebraic)
{
    active = algebraic ? static_cast<TCalcObject*>(alg.get()) : rpn.get();
    active->Activate();
}

void FuzzHost::RunApplication(TCalcObject* application)
{
    TCalcObject* saved = active;
    active = application;
    application->setParentName(saved ? saved->GetName() : XString("?"));
    application->Activate();
    application->ShowModal();
    active = saved;
    if (saved)
        saved->Activate();
}

int FuzzHost::RunMenu(XString caption, std::vector<XString> const& texts, std::vector<int> const& ids, int preselect,
                      int* selected)
{
    TCalcObject* opener = active;
    if (!opener)
        return 0;
    std::unique_ptr<TCalcMenu> menu = std::make_unique<TCalcMenu>(this, Parent());
    menu->SetCaption(caption);
    for (size_t i = 0; i < texts.size(); ++i)
        menu->AddItem(texts[i], ids[i]);
    if (preselect >= 0)
        menu->SetDefault(preselect);
    int id = menu->ShowModal();
    if (selected)
        *selected = menu->Selected();
    menu.reset();
    active = opener;
    return terminated ? 0 : id;
}

void FuzzHost::RunFuncMenu(MenuRow const& row)
{
    std::vector<XString> texts;
    std::vector<int> ids;
    for (TButtonAction a : row.items) {
        texts.push_back(itemText(a));
        ids.push_back(a);
    }
    int id = RunMenu(row.caption, texts, ids, 0);
    if (id > btnNone && id <= btnEntry)
        Exec(TButtonAction(id));
}

void FuzzHost::Catalog()
{
    std::vector<XString> texts;
    std::vector<int> ids;
    for (int n = 0; CmdMenuItems[n].action != btnNone; ++n) {
        texts.push_back(CmdMenuItems[n].text);
        ids.push_back(CmdMenuItems[n].action);
    }
    int id = RunMenu("CATALOG (" + IntToStr(int(ids.size())) + " COMMANDS)", texts, ids, catalogPosition,
                     &catalogPosition);
    if (id > btnNone && id <= btnEntry && active)
        Exec(TButtonAction(id));
}

void FuzzHost::UOMCategory()
{
    // The categories, then a category's units; its first item goes back.
    for (;;) {
        TStringList ids, names;
        GetMeasureCategories(&ids, &names);
        std::vector<XString> texts;
        std::vector<int> numbers;
        for (int k = 0; k < names.Count(); ++k) {
            texts.push_back(IntToStr(k + 1) + "." + names.String(k).UpperCase());
            numbers.push_back(k + 1);
        }
        int id = RunMenu("*** MEASURE CATEGORIES ***", texts, numbers, -1);
        if (id <= 0 || id > names.Count())
            return;
        TStringList units, descriptions;
        GetMeasuresInCategory(ids.String(id - 1).ToInt(), &units, &descriptions);
        texts.assign(1, "BACK TO CATEGORIES...");
        numbers.assign(1, 1);
        for (int i = 0; i < units.Count(); ++i) {
            texts.push_back(descriptions.String(i).UpperCase() + " [" + units.String(i) + "]");
            numbers.push_back(i + 2);
        }
        int unit = RunMenu("*** " + names.String(id - 1).UpperCase() + " ***", texts, numbers, -1);
        if (unit == 1)
            continue;
        if (unit >= 2 && unit - 2 < units.Count()) {
            XString text = units.String(unit - 2);
            lcd->inputLine->InsertText(lcd->inputLine->text.Pos("_", 1) == 0 ? "_" + text : text);
        }
        return;
    }
}

void FuzzHost::AskPrecision()
{
    TCalcObject* opener = active;
    std::unique_ptr<TInputBox> box = std::make_unique<TInputBox>(this, active);
    box->SetPrompt("Decimal Precision");
    box->SetStyle(isDigits);
    box->SetText(IntToStr(stack->getprecision()));
    box->SetButtons(wbOkCancel);
    int result = box->ShowModal();
    XString text = box->GetText();
    box.reset();
    active = opener;
    if (result == mrOk && text.Length() > 0 && text.Length() < 4)
        stack->set_precision(text.ToInt());
}

void FuzzHost::OpenBox()
{
    // Boxes of every kind over whatever is open, with texts from the input.
    int kind = in.next();
    std::string text = in.text(255);
    TCalcObject* opener = active;
    if (kind < 0 || !opener)
        return;
    switch (kind % 6) {
    case 0: {
        std::unique_ptr<TInputBox> box = std::make_unique<TInputBox>(this, Parent());
        box->SetPrompt(text.c_str());
        box->SetStyle(in.next() & 0x3FF);
        box->SetText(text.substr(0, text.size() / 2).c_str());
        box->SetButtons(wbOkCancel);
        box->ShowModal();
        break;
    }
    case 1: ErrMsg(this, text.c_str(), "*** ERROR ***"); break;
    case 2: ConfirmMsg(this, text.c_str(), "*** CONFIRMATION ***"); break;
    case 3: CalcMsg(this, text.c_str(), "Info"); break;
    case 4: {
        std::unique_ptr<TCalcDialog> form = std::make_unique<TCalcDialog>(text.c_str(), this, Parent());
        TStringList items;
        items.Add("ONE");
        items.Add(text.c_str());
        form->Insert(new TCalcLabel(0, 14, "LABEL", form.get()));
        form->Insert(new TCalcEdit(0, 30, text.c_str(), form.get()));
        form->Insert(new TCalcNumEdit(0, 46, 1.5, form.get()));
        form->Insert(new TCalcCheckBox(0, 62, "CHECK", form.get()));
        form->Insert(new TCalcComboBox(0, 78, &items, form.get()));
        form->ShowModal();
        break;
    }
    default: {
        std::vector<XString> texts;
        std::vector<int> ids;
        for (size_t i = 0; i < text.size(); ++i) {
            texts.push_back(text.substr(i).c_str());
            ids.push_back(int(i) + 1);
        }
        RunMenu(text.c_str(), texts, ids, in.next());
        break;
    }
    }
    active = opener;
}

char FuzzHost::GetButtonChar(TButtonAction action)
{
    // A skin whose digit and letter keys carry their characters.
    if (action >= btn0 && action <= btn9)
        return char('0' + (action - btn0));
    if (action >= btnA && action <= btnZ)
        return char('A' + (action - btnA));
    return 0;
}

void FuzzHost::ShowShift(int state)
{
    // The header shows the shift state; a key ends it.
    static char const shift1[] = {14, 15, 0}, shift2[] = {12, 13, 0};
    if (state == shiftState)
        return;
    shiftState = state;
    lcd->setHeaderText(hsShift1, state & 1 ? shift1 : "  ");
    lcd->setHeaderText(hsShift2, state & 2 ? shift2 : "  ");
    lcd->setHeaderText(hsAlpha, state & 4 ? "ALPHA" : "     ");
}

void FuzzHost::ShowSettings()
{
    int const measure = stack ? stack->getanglemeasure() : defaultAngleMeasure;
    int const format = stack ? stack->getdisplayformat() : formatDefault;
    lcd->setHeaderText(hsAngle, measure == amDeg ? "Deg" : "Rad");
    lcd->setHeaderText(hsFormat, format == aifExp ? "Exp" : format == aifFixed ? "Fix"
                                                                               : "Dfl");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    Bytes in{data, size};
    int setup = in.next();
    if (setup < 0)
        return 0;
    FuzzHost host(in, setup);
    host.Run();
    return 0;
}
