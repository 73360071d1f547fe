// Action dispatch: the active screen first, then the core's own actions from
// a table (mode, applications, settings, menus); what nobody takes beeps.
// Also the mode, the application runner, the setters of the settings, the
// header and the copy of a selected value.
#include "calc/TCalcCore.h"

#include "calc/TCalcShell.h"
#include "core/astrings.h"
#include "engine/ainter.h"
#include "engine/atomstack.h"
#include "lcd/LcdGlyphs.h"
#include "lcd/TCalcHost.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcObj.h"
#include "modes/uCalcAlg.h"
#include "modes/uCalcModeKeys.h"
#include "modes/uCalcRPN.h"

namespace {

// A pasted line is one the program can read.
static_assert(TInputLine::maxLength == atominter::maxLine, "paste limit");

// One action the core carries out itself. A gated row acts only while the
// function menus are enabled.
struct OwnAction {
    TButtonAction action;
    // A gated row met while the menus are disabled counts as no match, so the action stays
    // unhandled and ExecAction beeps.
    bool gated;
    // A plain function pointer, so the lambdas in the table capture nothing and get the core as an
    // argument.
    void (*run)(TCalcCore&, TButtonAction);
};

// Shared by many rows: the action passed along tells RunNamedMenu which menu to open.
void menu(TCalcCore& c, TButtonAction a) { c.RunNamedMenu(a); }

// Lookup and execution both go through this table, so a new action of the core needs only a row
// here. The first row that matches and may act is the one run.
OwnAction const ownActions[] = {
    {btnModeAlg,        false, [](TCalcCore& c, TButtonAction) { c.SetWorkingMode(algModeName); }},
    {btnModeRPN,        false, [](TCalcCore& c, TButtonAction) { c.SetWorkingMode(rpnModeName); }},
    {btnConstants,      false, [](TCalcCore& c, TButtonAction) { c.RunApplication(c.ConstLib()); }},
    {btnVar,            false, [](TCalcCore& c, TButtonAction) { c.RunApplication(c.VarList()); }},
    {btnFinance,        false, [](TCalcCore& c, TButtonAction) { c.RunApplication(c.TVM()); }},
    {btnUnitConverter,  false, [](TCalcCore& c, TButtonAction) { c.RunApplication(c.UnitConverter()); }},
    {btnPrecision,      false, [](TCalcCore& c, TButtonAction) { c.AskPrecision(); }},
    {btnCat,            true,  [](TCalcCore& c, TButtonAction) { c.CmdCatalog(); }},
    {btnUnitsMenu,      true,  [](TCalcCore& c, TButtonAction) { c.UOMCategory(); }},
    {btnApps,           true,  menu},
    {btnMode,           true,  menu},
    {btnConfigMenu,     true,  menu},
    {btnModeMenu,       true,  menu},
    {btnAngleMenu,      true,  menu},
    {btnFormatMenu,     true,  menu},
    {btnMathMenu,       true,  menu},
    {btnComplexMenu,    true,  menu},
    {btnTrigMenu,       true,  menu},
    {btnHyperMenu,      true,  menu},
    {btnRealMenu,       true,  menu},
    {btnBaseMenu,       true,  menu},
    {btnBitsMenu,       true,  menu},
    {btnLogicMenu,      true,  menu},
    {btnVectorMenu,     true,  menu},
    {btnCalcMenu,       true,  menu},
    {btnDerivIntegMenu, true,  menu},
    {btnAlgMenu,        true,  menu},
    {btnSolveMenu,      true,  menu},
    {btnAngleRad,       false, [](TCalcCore& c, TButtonAction) { c.SetAngleMeasure(amRad); }},
    {btnAngleDeg,       false, [](TCalcCore& c, TButtonAction) { c.SetAngleMeasure(amDeg); }},
    {btnFormatDefault,  false, [](TCalcCore& c, TButtonAction) { c.SetDisplayFormat(formatDefault); }},
    {btnFormatExp,      false, [](TCalcCore& c, TButtonAction) { c.SetDisplayFormat(aifExp); }},
    {btnFormatFixed,    false, [](TCalcCore& c, TButtonAction) { c.SetDisplayFormat(aifFixed); }},
    {btnCopy,           false, [](TCalcCore& c, TButtonAction) {
         // The row counts as handled even when nothing was copied, so ExecAction will not beep for
         // it; the failure has to sound here.
         if (!c.CopySelection())
             c.Beep(unhandledActionTone.hertz, unhandledActionTone.ms);
     }},
    {btnCopyShown,      false, [](TCalcCore& c, TButtonAction) {
         // CopyShown is tried only after CopySelection gave false, so a selected value goes before
         // the newest one.
         if (!c.CopySelection() && !c.CopyShown())
             c.Beep(unhandledActionTone.hertz, unhandledActionTone.ms);
     }},
};

}  // namespace

bool TCalcCore::RunOwnAction(TButtonAction action)
{
    // menusEnabled starts false, so btnCat gives false here until SetMenusEnabled(true), and then
    // opens the catalogue. True says that a row ran, not that its work succeeded.
    for (OwnAction const& row : ownActions)
        if (row.action == action && (!row.gated || menusEnabled)) {
            row.run(*this, action);
            return true;
        }
    return false;
}

void TCalcCore::CloseAction()
{
    // The shell saves while the screen still shows (the box of a failed save
    // appears over it), then the screens close.
    if (!terminated)
        shell.EndProgram();
    // Set before the screen closes, so Terminated already answers true while Close runs. The test
    // above keeps a later CLOSE from calling EndProgram again.
    terminated = true;
    if (activeObject)
        activeObject->Close();
    // Later actions then end in ExecAction's silent branch, unless a RunApplication still
    // unwinding puts its saved screen back.
    activeObject = nullptr;
}

bool TCalcCore::ExecAction(TAction& action)
{
    // Tested before the active screen sees the action, so an open modal window cannot keep the
    // program from closing.
    if (action == btnClose && !closeHides) {
        CloseAction();
        action = btnNone;
        return true;
    }
    // CLOSE gets this far only with closeHides on. It hides the window and still goes on to the
    // active screen, while MINIMIZE ends here.
    if (action == btnClose || action == btnMinimize) {
        shell.Hide();
        if (action == btnMinimize) {
            action = btnNone;
            return true;
        }
    }
    // Without a screen nothing happens, and nothing beeps.
    bool modal = false;
    if (activeObject) {
        // The action is passed by reference, and a screen that takes it leaves btnNone in it,
        // which the tests below rely on.
        activeObject->ExecAction(action);
        // activeObject is read again because the action may have changed or cleared it. The modal
        // state is therefore that of the screen active afterwards.
        modal = activeObject && activeObject->IsModalEx();
    } else
        action = btnNone;
    // While the active screen is modal the core's table is not consulted: a key such as btnVar
    // that the window leaves alone beeps instead of opening an application over it.
    if (action != btnNone && !modal && RunOwnAction(action))
        action = btnNone;
    if (action != btnNone)
        Beep(unhandledActionTone.hertz, unhandledActionTone.ms);
    // SetShiftState only stores the state, so the header catches up here. The call also repaints
    // the LCD after the action, including changes whose setters ask for no repaint.
    ShowShiftState(shiftState);
    return action == btnNone;
}

void TCalcCore::ShowShiftState(int state)
{
    shiftState = state;
    if (!lcd)
        return;
    // The bits are independent, so several marks can show together. A mark that is off is
    // overwritten with spaces to remove its old text.
    lcd->setHeaderText(hsShift1, (state & shiftFirst) ? shiftFirstGlyphs : "  ");
    lcd->setHeaderText(hsShift2, (state & shiftSecond) ? shiftSecondGlyphs : "  ");
    lcd->setHeaderText(hsAlpha, (state & shiftAlpha) ? "ALPHA" : "     ");
    Invalidate();
}

void TCalcCore::SetWorkingMode(XString const& mode)
{
    // The name is kept as given, even one that is not known and leads to the RPN screen.
    modeName = mode;
    // The algebraic mode also falls back to RPN while alg is null. The cast gives both branches a
    // common type, since the two screen classes are unrelated pointers to the compiler.
    TCalcObject* screen = mode == algModeName && alg ? static_cast<TCalcObject*>(alg.get()) : rpn.get();
    if (!screen)
        return;
    activeObject = screen;
    screen->Activate();
}

void TCalcCore::RunApplication(TCalcObject* application)
{
    if (!application)
        return;
    // The saved screen lives in this call's frame, so applications opened over one another return
    // in reverse order.
    TCalcObject* saved = activeObject;
    activeObject = application;
    application->setParentName(saved ? saved->GetName() : XString("?"));
    application->Activate();
    application->ShowModal();
    // Restored whatever happened during the modal run, even if activeObject was changed or cleared
    // meanwhile.
    activeObject = saved;
    if (saved)
        saved->Activate();
}

bool TCalcCore::CopySelection()
{
    XString text;
    if (!activeObject || !activeObject->CopySelected(text))
        return false;
    // CopySelected has ended the selection, so the screen is redrawn before the clipboard is
    // tried; the mark disappears even if writing fails.
    RedrawScreen(*activeObject);
    return shell.SetClipboardText(text.chars());
}

bool TCalcCore::CopyShown()
{
    XString text;
    if (!activeObject || !activeObject->CopyShown(text))
        return false;
    return shell.SetClipboardText(text.chars());
}

void TCalcCore::SetPrecision(int digits)
{
    // No ShowSettings here, because the header has no section for the precision.
    if (stack)
        stack->set_precision(digits);
}

void TCalcCore::SetAngleMeasure(int measure)
{
    // Checked before the cast, since the measure arrives as a plain int. One that is refused
    // leaves the stack's measure in force, and the header shows that one.
    if (stack && (measure == amRad || measure == amDeg))
        stack->set_anglemeasure(static_cast<TStackAngleMeasure>(measure));
    ShowSettings();
}

void TCalcCore::SetDisplayFormat(unsigned char format)
{
    if (stack)
        stack->set_displayformat(format);
    ShowSettings();
}

void TCalcCore::ShowSettings()
{
    if (!lcd)
        return;
    // Without a stack the defaults are shown, which lets CreateLcd fill the header before Create
    // has run.
    int const measure = stack ? stack->getanglemeasure() : defaultAngleMeasure;
    int const format = stack ? stack->getdisplayformat() : formatDefault;
    // Any format other than aifExp and aifFixed reads "Dfl", just as any measure other than amDeg
    // reads "Rad" below.
    char const* text = format == aifExp ? "Exp" : format == aifFixed ? "Fix" : "Dfl";
    lcd->setHeaderText(hsAngle, measure == amDeg ? "Deg" : "Rad");
    lcd->setHeaderText(hsFormat, text);
}
