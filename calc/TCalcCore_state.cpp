// The core's part of the working state: which screen writes which element,
// the document built from the settings, variables, screens and typed line,
// and a state read applied back to them.
#include "calc/TCalcCore.h"

#include <algorithm>

#include "engine/atomlist.h"
#include "engine/atomstack.h"
#include "engine/calcstate.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "modes/uCalcAlg.h"
#include "modes/uCalcRPN.h"
#include "modes/uCalcTVM.h"
#include "modes/uCalcUnitConv.h"

TCalcSettings TCalcCore::CurrentSettings() const
{
    TCalcSettings s;
    s.mode = modeName;
    if (stack) {
        s.precision = stack->getprecision();
        s.angleMeasure = stack->getanglemeasure();
        s.displayFormat = stack->getdisplayformat();
    }
    return s;
}

std::array<TCalcCore::StateScreen, 4> TCalcCore::StateScreens() const
{
    return {{
        {"RPN",           rpn.get()},
        {"Algebra",       alg.get()},
        {"TVM",           tvm.get()},
        {"UnitConverter", unitConv.get()},
    }};
}

std::unique_ptr<xmltree> TCalcCore::StateDocument(TCalcSettings const& settings) const
{
    std::unique_ptr<xmltree> doc = buildCalcState(settings, variables.get());
    for (StateScreen const& row : StateScreens()) {
        xmlnode* element = addScreenElement(*doc, row.element);
        if (row.screen)
            row.screen->SaveState(element);
    }
    if (lcd && lcd->inputLine)
        addTypedLine(*doc, lcd->inputLine->text, lcd->inputLine->cursor);
    return doc;
}

int TCalcCore::ApplyState(TCalcStateData const& data)
{
    TCalcSettings const& s = data.settings;
    SetMode(s.mode);
    SetPrecision(s.precision);
    SetAngleMeasure(s.angleMeasure);
    SetDisplayFormat(static_cast<unsigned char>(s.displayFormat));
    if (variables)
        applyStateVariables(data.variables, *variables);
    int left = 0;
    for (StateScreen const& row : StateScreens()) {
        xmlnode* element = screenElement(data, row.element);
        if (row.screen && element)
            left += row.screen->LoadState(element);
    }
    RestoreTypedLine(data.typedLine, data.typedCursor);
    return left;
}

// The line typed at the last exit, back in the active mode's line.
void TCalcCore::RestoreTypedLine(XString const& text, int cursor)
{
    if (!lcd || !lcd->inputLine || text.Length() == 0)
        return;
    TInputLine& line = *lcd->inputLine;
    line.Clear();
    line.InsertText(text.SubString(1, TInputLine::maxLength));
    line.SetCursorPos(std::min(cursor, line.Length()));
}
