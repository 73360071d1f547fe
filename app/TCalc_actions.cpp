// Action dispatch: the active screen first, then the application's own
// actions from a table (mode, applications, settings, menus); what nobody
// takes beeps. Also the mode, the application runners, the precision box,
// the setters of the settings, the copy of a selected value and the action queue.
#include "app/TCalc.h"

#include "app/TCalcActionQueue.h"
#include "core/astrings.h"
#include "core/platform.h"
#include "engine/ainter.h"
#include "engine/atomstack.h"
#include "engine/calcstate.h"
#include "lcd/TInputBox.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcObj.h"
#include "modes/uCalcAlg.h"
#include "modes/uCalcConst.h"
#include "modes/uCalcModeKeys.h"
#include "modes/uCalcRPN.h"
#include "modes/uCalcTVM.h"
#include "modes/uCalcUnitConv.h"
#include "modes/uCalcVar.h"

namespace {

// Carries out actions and keeps track of the screen that receives them. ExecAction offers an
// action to activeObject first, then to the ownActions table unless that screen is modal, and
// beeps if neither takes it. RunApplication puts an application in activeObject while it runs
// modally and restores the former screen afterwards. The setters write to the stack, and those for
// angle and format then refresh the header through ShowSettings.
enum : unsigned { unhandledHz = 1500, unhandledMs = 15 };

// A pasted line is one the program can read.
static_assert(TInputLine::maxLength == atominter::maxLine, "paste limit");

// One action the application object carries out itself. A gated row acts
// only while the function menus are enabled.
struct OwnAction {
    TButtonAction action;
    bool gated;
    // The table's lambdas capture nothing, so they convert to plain function pointers and get the
    // application as their argument.
    void (*run)(TCalc&);
};

OwnAction const ownActions[] = {
    {btnModeAlg, false, [](TCalc& c) { c.SetMode(algModeName); }},
    {btnModeRPN, false, [](TCalc& c) { c.SetMode(rpnModeName); }},
    {btnConstants, false, [](TCalc& c) { c.ConstLibDialog(); }},
    {btnVar, false, [](TCalc& c) { c.VarListDialog(); }},
    {btnFinance, false, [](TCalc& c) { c.TVMDialog(); }},
    {btnUnitConverter, false, [](TCalc& c) { c.UnitConverter(); }},
    {btnPrecision, false, [](TCalc& c) { c.AskPrecision(); }},
    {btnCat, true, [](TCalc& c) { c.CmdCatalog(); }},
    {btnApps, true, [](TCalc& c) { c.AppsMenu(); }},
    {btnMode, true, [](TCalc& c) { c.ConfigMenu(); }},
    {btnConfigMenu, true, [](TCalc& c) { c.ConfigMenu(); }},
    {btnModeMenu, true, [](TCalc& c) { c.ModeMenu(); }},
    {btnAngleMenu, true, [](TCalc& c) { c.AngleMeasureMenu(); }},
    {btnFormatMenu, true, [](TCalc& c) { c.DisplayFormatMenu(); }},
    {btnMathMenu, true, [](TCalc& c) { c.MathMenu(); }},
    {btnComplexMenu, true, [](TCalc& c) { c.ComplexFuncMenu(); }},
    {btnUnitsMenu, true, [](TCalc& c) { c.UOMCategory(); }},
    {btnTrigMenu, true, [](TCalc& c) { c.TrigFuncMenu(); }},
    {btnHyperMenu, true, [](TCalc& c) { c.HyperFuncMenu(); }},
    {btnRealMenu, true, [](TCalc& c) { c.RealFuncMenu(); }},
    {btnBaseMenu, true, [](TCalc& c) { c.BaseFuncMenu(); }},
    {btnBitsMenu, true, [](TCalc& c) { c.BitsFuncMenu(); }},
    {btnLogicMenu, true, [](TCalc& c) { c.LogicFuncMenu(); }},
    {btnVectorMenu, true, [](TCalc& c) { c.VectorFuncMenu(); }},
    {btnCalcMenu, true, [](TCalc& c) { c.CalcFuncMenu(); }},
    {btnDerivIntegMenu, true, [](TCalc& c) { c.DerivIntegFuncMenu(); }},
    {btnAlgMenu, true, [](TCalc& c) { c.AlgFuncMenu(); }},
    {btnSolveMenu, true, [](TCalc& c) { c.SolveFuncMenu(); }},
    {btnAngleRad, false, [](TCalc& c) { c.SetAngleMeasure(amRad); }},
    {btnAngleDeg, false, [](TCalc& c) { c.SetAngleMeasure(amDeg); }},
    {btnFormatDefault, false, [](TCalc& c) { c.SetDisplayFormat(formatDefault); }},
    {btnFormatExp, false, [](TCalc& c) { c.SetDisplayFormat(aifExp); }},
    {btnFormatFixed, false, [](TCalc& c) { c.SetDisplayFormat(aifFixed); }},
    {btnCopy, false, [](TCalc& c) {
         // The row counts as run even when nothing was copied, so ExecAction does not beep a
         // second time.
         if (!c.CopySelection())
             platform::beep(unhandledHz, unhandledMs);
     }},
};

}  // namespace

bool TCalc::RunOwnAction(TButtonAction action)
{
    // A gated row is passed over while menusEnabled is false; the action then comes back as not
    // handled and ExecAction beeps.
    for (OwnAction const& row : ownActions)
        if (row.action == action && (!row.gated || menusEnabled)) {
            row.run(*this);
            return true;
        }
    return false;
}

void TCalc::CloseAction()
{
    // Saved while the screen still shows: the box of a failed save appears over it.
    SaveBeforeExit();
    if (activeObject)
        activeObject->Close();
    activeObject = nullptr;
    if (hWnd)
        SendMessageA(hWnd, WM_DESTROY, 0, 0);
}

bool TCalc::ExecAction(TAction& action)
{
    // Without autostart, close ends the program and nothing more is dispatched. With autostart it
    // hides the window and still goes on to the active screen, while minimize stops after hiding.
    if (action == btnClose && !autostart) {
        CloseAction();
        return true;
    }
    if (action == btnClose || action == btnMinimize) {
        HideToTray();
        if (action == btnMinimize)
            return true;
    }
    bool handled = true;
    bool modal = false;
    if (activeObject) {
        activeObject->ExecAction(action);
        // The screen gets the action by reference and shows that it took it by leaving btnNone
        // there. Anything else left in it goes on to RunOwnAction.
        handled = action == btnNone;
        // The pointer is tested again because the action just run may have changed the active
        // screen.
        modal = activeObject && activeObject->IsModalEx();
    }
    // A modal screen keeps the application's own actions out, so no mode change or second
    // application starts over it. With no active screen, handled is still true and nothing beeps.
    if (!handled && !modal)
        handled = RunOwnAction(action);
    if (!handled)
        platform::beep(unhandledHz, unhandledMs);
    ShowButtonModes();
    return handled;
}

void TCalc::SendAction(TButtonAction action)
{
    // Without a queue the action is dropped.
    if (actionQueue)
        actionQueue->AddToQueue(action);
}

TButtonAction TCalcActionQueue::GetFromQueue()
{
    // Actions leave in the order they were added. An empty queue gives btnNone, so callers cannot
    // tell it from a queued btnNone.
    if (items.empty())
        return btnNone;
    TButtonAction a = items.front();
    items.pop_front();
    return a;
}

TCalcObject* TCalc::setActiveObject(TCalcObject* object)
{
    // Only the pointer changes here; neither screen is activated or closed. The former one is
    // returned so that the caller can put it back.
    TCalcObject* previous = activeObject;
    activeObject = object;
    return previous;
}

bool TCalc::PushTypedInput()
{
    return !rpn || rpn->pushTyped();
}

void TCalc::SetMode(XString const& mode)
{
    modeName = mode;
    // Any name but algModeName selects the RPN screen, and so does algModeName when there is no
    // algebraic screen. The cast gives both branches a common pointer type.
    TCalcObject* screen = mode == algModeName && alg ? static_cast<TCalcObject*>(alg) : rpn;
    if (!screen)
        return;
    activeObject = screen;
    screen->Activate();
}

void TCalc::RunApplication(TCalcObject* application)
{
    if (!application)
        return;
    TCalcObject* saved = activeObject;
    // The application must be the active object before it is shown, since ExecAction sends actions
    // to activeObject. The former screen is kept in a local, so each nested run restores its own
    // caller.
    activeObject = application;
    application->setParentName(saved ? saved->GetName() : XString("?"));
    application->Activate();
    application->ShowModal();
    activeObject = saved;
    if (saved)
        saved->Activate();
}

bool TCalc::CopySelection()
{
    XString text;
    // False means either that there was no selection to copy or, further down, that the clipboard
    // did not take the text.
    if (!activeObject || !activeObject->CopySelected(text))
        return false;
    RedrawScreen(*activeObject);
    return platform::setClipboardText(text.chars(), hWnd);
}

void TCalc::UnitConverter()
{
    RunApplication(unitConv);
}

void TCalc::TVMDialog()
{
    RunApplication(tvm);
}

void TCalc::VarListDialog()
{
    RunApplication(varList);
}

void TCalc::ConstLibDialog()
{
    RunApplication(constLib);
}

void TCalc::AskPrecision()
{
    XString text = IntToStr(stack ? stack->getprecision() : defaultPrecision);
    // The text goes in as the current precision and comes back as the reply. It is used only after
    // OK and only if TypedPrecision can read it.
    int result = AskText(this, activeObject, "Decimal Precision", isDigits, text, activeObject);
    int typed = 0;
    if (result == mrOk && TypedPrecision(text, typed))
        SetPrecision(typed);
}

// Accepts digits only, with blanks around them trimmed: "007" gives 7, while "12a" or an empty
// text returns false and leaves precision unchanged.
bool TypedPrecision(XString const& text, int& precision)
{
    XString t = text.Trim();
    char const* s = t.c_str();
    if (!s || !*s)
        return false;
    long value = 0;
    for (; *s; ++s) {
        if (*s < '0' || *s > '9')
            return false;
        // The value stops growing once it is past the maximum, so a long row of digits cannot
        // overflow. The loop still runs on, to reject a later character that is no digit.
        if (value <= maxPrecision)
            value = value * 10 + (*s - '0');
    }
    precision = value > maxPrecision ? maxPrecision : int(value);
    return true;
}

void TCalc::SetPrecision(int digits)
{
    if (stack)
        stack->set_precision(digits);
}

void TCalc::SetAngleMeasure(int measure)
{
    // Other measures are ignored, but the header is still refreshed.
    if (stack && (measure == amRad || measure == amDeg))
        stack->set_anglemeasure(static_cast<TStackAngleMeasure>(measure));
    ShowSettings();
}

void TCalc::SetDisplayFormat(unsigned char format)
{
    if (stack)
        stack->set_displayformat(format);
    ShowSettings();
}

void TCalc::ShowSettings()
{
    if (!lcd)
        return;
    // Without a stack the header shows the defaults. A format that is neither exponent nor fixed
    // reads "Dfl", and a measure other than degrees reads "Rad".
    int const measure = stack ? stack->getanglemeasure() : defaultAngleMeasure;
    int const format = stack ? stack->getdisplayformat() : formatDefault;
    char const* text = format == aifExp ? "Exp" : format == aifFixed ? "Fix" : "Dfl";
    lcd->setHeaderText(hsAngle, measure == amDeg ? "Deg" : "Rad");
    lcd->setHeaderText(hsFormat, text);
}
