// The core's menus: the function groups, the settings and the applications,
// the command catalogue and the two unit menus. Each menu is a table of
// items, one row a line; the chosen id goes through ExecAction like a key press.
#include "calc/TCalcCore.h"

#include "core/astrings.h"
#include "engine/atomstack.h"
#include "lcd/CmdMenuItems.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcMnu.h"
#include "modes/uCalcRPN.h"
#include "modes/uCalcUnitConv.h"
#include "numeric/ameasure.h"

namespace {

// The id is a TButtonAction kept as an int, so the id a menu returns can be cast back and
// dispatched. A submenu is just a row whose id is itself a key of namedMenus.
struct TMenuRow {
    char const* text;
    int id;
};

// Each item table ends with a row of null text.
TMenuRow const appsItems[] = {
    {"1.CONSTANTS LIBRARY", btnConstants},
    {"2.VARIABLES LIST", btnVar},
    {"3.TIME VALUE OF MONEY", btnFinance},
    {"4.UNIT CONVERTER", btnUnitConverter},
    {"  MATHEMATICS...", btnMathMenu},
    {nullptr, btnNone},
};

TMenuRow const configItems[] = {
    {"1.WORKING MODE", btnModeMenu},
    {"2.DECIMAL PRECISION", btnPrecision},
    {"3.NUMBER DISPLAY FORMAT", btnFormatMenu},
    {"4.ANGLE MEASURE", btnAngleMenu},
    {nullptr, btnNone},
};

// This table has to carry both ids modeNow can return, since indexOfId turns the id into the row
// the menu opens on. With RPN active that is row 1, otherwise row 0.
TMenuRow const modeItems[] = {
    {"ALGEBRAIC", btnModeAlg},
    {"RPN", btnModeRPN},
    {nullptr, btnNone},
};

TMenuRow const angleItems[] = {
    {"RADIAN", btnAngleRad},
    {"DEGREE", btnAngleDeg},
    {nullptr, btnNone},
};

// The ids match the three results of formatNow. A new format needs a row here and a case there, or
// the menu opens on DEFAULT while the other format is in use.
TMenuRow const formatItems[] = {
    {"DEFAULT", btnFormatDefault},
    {"EXPONENTIAL", btnFormatExp},
    {"FIXED", btnFormatFixed},
    {nullptr, btnNone},
};

TMenuRow const mathItems[] = {
    {"1.REAL...", btnRealMenu},
    {"2.COMPLEX...", btnComplexMenu},
    {"3.UNITS...", btnUnitsMenu},
    {"4.BASE...", btnBaseMenu},
    {"5.BITS...", btnBitsMenu},
    {"6.LOGICAL...", btnLogicMenu},
    {"7.VECTOR...", btnVectorMenu},
    {"8.TRIGONOMETRIC...", btnTrigMenu},
    {"9.HYPERBOLIC...", btnHyperMenu},
    {nullptr, btnNone},
};

TMenuRow const realItems[] = {
    {"0.MATH...", btnMathMenu},
    {"1.%", btnPercent},
    {"2.%CH", btnPercentCH},
    {"3.%T", btnPercentT},
    {"4.MIN", btnMin},
    {"5.MAX", btnMax},
    {"6.ABS", btnAbs},
    {"7.SIGN", btnSign},
    {"8.IP", btnIP},
    {"9.FP", btnFP},
    {"RND", btnNone},
    {"D->R", btnDeg2Rad},
    {"R->D", btnRad2Deg},
    {nullptr, btnNone},
};

TMenuRow const complexItems[] = {
    {"MATH...", btnMathMenu},
    {"1.i", btnComplexI},
    {"2.ARG()", btnArg},
    {"3.CONJ()", btnConj},
    {"4.IM()", btnIm},
    {"5.NORM()", btnNorm},
    {"6.POLAR()", btnPolar},
    {"7.RE()", btnRe},
    {"8.R2C()", btnR2C},
    {nullptr, btnNone},
};

TMenuRow const baseItems[] = {
    {"MATH...", btnMathMenu},
    {"1.#", btnHash},
    {"2.BIN()", btn2Bin},
    {"3.DEC()", btn2Dec},
    {"4.HEX()", btn2Hex},
    {"5.OCT()", btn2Oct},
    {nullptr, btnNone},
};

TMenuRow const bitsItems[] = {
    {"MATH...", btnMathMenu},
    {"1.AND", btnAnd},
    {"2.OR", btnOr},
    {"3.XOR", btnXor},
    {"4.NOT", btnNot},
    {"5.RLB", btnRLB},
    {"6.RRB", btnRRB},
    {"7.SLB", btnSLB},
    {"8.SRB", btnSRB},
    {nullptr, btnNone},
};

TMenuRow const logicItems[] = {
    {"MATH...", btnMathMenu},
    {"1. ==", btnEq},
    {"2. <>", btnNEq},
    {"3. >", btnGreat},
    {"4. >=", btnGreatEq},
    {"5. <", btnLess},
    {"6. <=", btnLessEq},
    {nullptr, btnNone},
};

TMenuRow const vectorItems[] = {
    {"0.MATH...", btnMathMenu},
    {"1.ABS()", btnAbs},
    {"2.DOT()", btnDotProduct},
    {"3.CROSS()", btnCross},
    {"4.R2V2()", btnR2V2},
    {"5.R2V3()", btnR2V3},
    {nullptr, btnNone},
};

// The first two rows lead to other menus, so MATH and HYPERBOLIC are reached from here without
// closing back through the levels. hyperItems has the mirror pair.
TMenuRow const trigItems[] = {
    {"MATH...", btnMathMenu},
    {"HYPERBOLIC...", btnHyperMenu},
    {"ACOS()", btnACos},
    {"ACSC()", btnACsc},
    {"ACTG()", btnACTan},
    {"ASEC()", btnASec},
    {"ASIN()", btnASin},
    {"ATAN()", btnATan},
    {"COS()", btnCos},
    {"CSC()", btnCsc},
    {"CTG()", btnCTan},
    {"SEC()", btnSec},
    {"SIN()", btnSin},
    {"TAN()", btnTan},
    {nullptr, btnNone},
};

TMenuRow const hyperItems[] = {
    {"MATH...", btnMathMenu},
    {"TRIGONOMETRIC...", btnTrigMenu},
    {"ACOSH()", btnArgCH},
    {"ACSCH()", btnArgCscH},
    {"ACTGH()", btnArgCTH},
    {"ASECH()", btnArgSecH},
    {"ASINH()", btnArgSH},
    {"ATANH()", btnArgTH},
    {"COSH()", btnCosH},
    {"CSCH()", btnCscH},
    {"CTGH()", btnCTanH},
    {"SECH()", btnSecH},
    {"SINH()", btnSinH},
    {"TANH()", btnTahH},
    {nullptr, btnNone},
};

TMenuRow const calcItems[] = {
    {"MATH...", btnMathMenu},
    {"DERIV & INTEG ...", btnDerivIntegMenu},
    {nullptr, btnNone},
};

TMenuRow const derivIntegItems[] = {
    {"CALCULUS...", btnCalcMenu},
    {"DERIV", btnDeriv},
    {"DERVX", btnDervx},
    {"INTEG", btnInteg},
    {"INTVX", btnIntvx},
    {"INTEGN", btnIntegN},
    {nullptr, btnNone},
};

TMenuRow const solveItems[] = {
    {"SOLVE", btnSolve},
    {"SOLVX", btnSolvx},
    {nullptr, btnNone},
};

TMenuRow const algItems[] = {
    {"MATH...", btnMathMenu},
    {nullptr, btnNone},
};

char const* const unitsBackText = "BACK TO CATEGORIES...";
// The way back takes id 1 because 0 already means that nothing was chosen. Units start right after
// it, so a unit's id is its list index plus 2.
int const unitsBackId = 1;
int const firstUnitId = 2;

// The item whose id is given; 0 when none carries it.
int indexOfId(TMenuRow const* rows, int id)
{
    // The null text ends the scan, not the id: a row may carry btnNone as its id and still be a
    // shown item.
    for (int i = 0; rows[i].text; ++i)
        if (rows[i].id == id)
            return i;
    // An id that is not found falls back to the first row, the same place a menu without a current
    // item opens on.
    return 0;
}

// The id of the item a menu opens on: the mode, angle measure or format in use.
int modeNow(TCalcCore const& c)
{
    // The active object is tested for null first, so that a missing RPN screen and a missing
    // active screen do not compare as equal. Any active screen other than RPN, the algebraic one
    // or not, gives ALGEBRAIC.
    bool fromRPN = c.ActiveObject() && c.ActiveObject() == static_cast<TCalcObject*>(c.RPN());
    return fromRPN ? btnModeRPN : btnModeAlg;
}

int angleNow(TCalcCore const& c)
{
    // Without a stack there is no measure to ask for, and the menu opens on RADIAN.
    return c.Stack() && c.Stack()->getanglemeasure() == amDeg ? btnAngleDeg : btnAngleRad;
}

int formatNow(TCalcCore const& c)
{
    int format = c.Stack() ? c.Stack()->getdisplayformat() : formatDefault;
    // Any format that is neither exponential nor fixed is shown as DEFAULT, so an unknown value
    // still gives a row that exists.
    return format == aifExp ? btnFormatExp : format == aifFixed ? btnFormatFixed : btnFormatDefault;
}

// A menu of the menu keys: the key, its caption, its items and the item it
// opens on (null: the first).
struct NamedMenu {
    TButtonAction action;
    char const* caption;
    TMenuRow const* rows;
    // Called each time the menu is about to open, so the preselected row follows the setting in
    // use at that moment.
    int (*current)(TCalcCore const&);
};

// RunNamedMenu searches this table from the top and stops at the first row with the key, so a key
// listed twice would only reach its first menu. Two keys may share one item table, as btnMode and
// btnConfigMenu do.
NamedMenu const namedMenus[] = {
    {btnApps,           "*** APPLICATIONS ***",          appsItems,       nullptr},
    {btnMode,           "*** CONFIGURATION ***",         configItems,     nullptr},
    {btnConfigMenu,     "*** CONFIGURATION ***",         configItems,     nullptr},
    {btnModeMenu,       "*** WORKING MODES ***",         modeItems,       modeNow},
    {btnAngleMenu,      "*** ANGLE MEASURE ***",         angleItems,      angleNow},
    {btnFormatMenu,     "*** NUMBER DISPLAY FORMAT ***", formatItems,     formatNow},
    {btnMathMenu,       "*** MATH MENU ***",             mathItems,       nullptr},
    {btnRealMenu,       "*** REAL MENU ***",             realItems,       nullptr},
    {btnComplexMenu,    "*** COMPLEX MENU ***",          complexItems,    nullptr},
    {btnBaseMenu,       "*** BASE MENU ***",             baseItems,       nullptr},
    {btnBitsMenu,       "*** BITS MENU ***",             bitsItems,       nullptr},
    {btnLogicMenu,      "*** LOGIC MENU ***",            logicItems,      nullptr},
    {btnVectorMenu,     "*** VECTOR MENU ***",           vectorItems,     nullptr},
    {btnTrigMenu,       "*** TRIGONOMETRIC ***",         trigItems,       nullptr},
    {btnHyperMenu,      "*** HYPERBOLIC ***",            hyperItems,      nullptr},
    {btnCalcMenu,       "CALCULUS MENU",                 calcItems,       nullptr},
    {btnDerivIntegMenu, "DERIV & INTEG MENU",            derivIntegItems, nullptr},
    {btnSolveMenu,      "SOLVE MENU",                    solveItems,      nullptr},
    {btnAlgMenu,        "ALG MENU",                      algItems,        nullptr},
};

// The innermost open object over the active screen: a menu opens over it
// (a unit menu from an input box's line opens over that box).
TCalcObject* menuParent(TCalcObject* active)
{
    return active ? active->Innermost() : nullptr;
}

// Builds, runs and deletes one menu; the id chosen, 0 for none.
int runMenu(TCalcCore& calc, char const* caption, TMenuRow const* rows, int preselect)
{
    TCalcObject* active = calc.ActiveObject();
    // With no active screen there is nothing to open the menu over; 0 reads as no choice to the
    // caller.
    if (!active)
        return 0;
    TCalcMenu menu(&calc, menuParent(active));
    menu.SetCaption(caption);
    // Items are added in table order, which keeps the index from indexOfId equal to the item's
    // position in the menu.
    for (int i = 0; rows[i].text; ++i)
        menu.AddItem(rows[i].text, rows[i].id);
    if (preselect > 0)
        menu.SetDefault(preselect);
    int id = RunWindow(menu, active);
    // The program may have been ended while the menu was running. The choice is then dropped, so
    // that no action starts in a core that is closing.
    return calc.Terminated() ? 0 : id;
}

}  // namespace

// A key without a row in namedMenus does nothing. Otherwise the menu runs to its end inside
// runMenu, and only then is the choice carried out.
void TCalcCore::RunNamedMenu(TButtonAction key)
{
    for (NamedMenu const& m : namedMenus) {
        if (m.action != key)
            continue;
        // The row to open on is worked out before the menu is built. For btnAngleMenu in degrees,
        // angleNow gives btnAngleDeg, indexOfId finds it at 1, and the menu opens on DEGREE.
        int id = runMenu(*this, m.caption, m.rows, m.current ? indexOfId(m.rows, m.current(*this)) : 0);
        // The chosen id is dispatched like a key press.
        if (id <= btnNone || id > btnEntry)
            return;
        TAction action = TButtonAction(id);
        // The action may open a further menu. The menu just used is already gone, because it was a
        // local of runMenu, so a chain of submenus does not pile up menu objects.
        ExecAction(action);
        return;
    }
}

void TCalcCore::CmdCatalog()
{
    TCalcObject* active = activeObject;
    if (!active)
        return;
    TCalcMenu menu(this, menuParent(active));
    // n serves three ends: it walks the table to its btnNone row, gives the count in the caption
    // and bounds the remembered position. The caption is therefore set after the loop.
    int n = 0;
    for (; CmdMenuItems[n].action != btnNone; ++n)
        menu.AddItem(CmdMenuItems[n].text, CmdMenuItems[n].action);
    menu.SetCaption("CATALOG (" + IntToStr(n) + " COMMANDS)");
    // The remembered position is used only while it names an existing item; with n items that is 0
    // to n - 1.
    if (catalogPosition >= 0 && catalogPosition < n)
        menu.SetDefault(catalogPosition);
    int id = RunWindow(menu);
    // Stored before the action runs and whether or not something was chosen, so the next catalogue
    // opens where this one was left.
    catalogPosition = menu.Selected();
    // activeObject is looked at again because the nested run may have changed it since the check
    // at the top.
    if (id > btnNone && id <= btnEntry && activeObject && !Terminated()) {
        TAction action = TButtonAction(id);
        ExecAction(action);
    }
}

void TCalcCore::UOMCategory()
{
    // Each turn shows the categories once. Only the back item of the unit menu starts another
    // turn; a chosen unit, a cancelled menu or the program's end leaves the loop.
    for (;;) {
        TStringList ids, names;
        GetMeasureCategories(&ids, &names);
        TCalcObject* active = activeObject;
        if (!active)
            return;
        TCalcMenu menu(this, menuParent(active));
        menu.SetCaption(measureCategoriesCaption);
        // ids and names run in parallel, and the item id is the index plus 1 to keep 0 for no
        // choice. The third category has k = 2, shows as "3." and comes back as id 3, read at
        // index 2.
        for (int k = 0; k < names.Count(); ++k)
            menu.AddItem(IntToStr(k + 1) + "." + names.String(k).UpperCase(), k + 1);
        int id = RunWindow(menu, active);
        if (id <= 0 || id > names.Count() || Terminated())
            return;
        if (UOMUnits(ids.String(id - 1).ToInt(), names.String(id - 1).UpperCase()) != unitsBackId)
            return;
    }
}

// Gives back unitsBackId when the person wants the categories again. Any other result, 0 included,
// ends the caller's loop.
int TCalcCore::UOMUnits(int category, XString name)
{
    TStringList units, descriptions;
    GetMeasuresInCategory(category, &units, &descriptions);
    // A category without units opens no menu, and its 0 closes the category menu's loop as well.
    if (units.Count() == 0)
        return 0;
    TCalcObject* active = activeObject;
    if (!active)
        return 0;
    TCalcMenu menu(this, menuParent(active));
    menu.SetCaption("*** " + name + " ***");
    menu.AddItem(unitsBackText, unitsBackId);
    for (int i = 0; i < units.Count(); ++i)
        menu.AddItem(descriptions.String(i).UpperCase() + " [" + units.String(i) + "]", i + firstUnitId);
    int id = RunWindow(menu, active);
    if (Terminated())
        return 0;
    // Turns the id back into a list index: id 4 is index 2, the third unit. The back item would
    // give -1, which the test against firstUnitId keeps away from the list.
    int index = id - firstUnitId;
    if (id >= firstUnitId && index < units.Count() && lcd) {
        // The unit's own symbol is inserted, not the upper-cased description shown beside it,
        // since upper case would change the symbol.
        lcd->inputLine->InsertUnit(units.String(index));
    }
    return id;
}
