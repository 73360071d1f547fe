// The core's part of the working state: which screen writes which element,
// the document built from the settings, variables, screens and typed line,
// and the state file's bytes read and applied back to them.
#include "calc/TCalcCore.h"

#include "calc/TCalcShell.h"

#include <algorithm>
#include <utility>

#include "core/kqxml.h"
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

std::string TCalcCore::StateBytes(TCalcSettings const& settings) const
{
    return StateDocument(settings)->saveToBytes();
}

int TCalcCore::ApplyState(TCalcStateData const& data)
{
    TCalcSettings const& s = data.settings;
    SetWorkingMode(s.mode);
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

static_assert(TInputLine::maxLength == kMaxTextLength, "a typed line is read within the line's bound");

namespace {

// The box of a file that was not as written, or held more than the stack
// takes: the first fault with its line, what else there was, what was left
// out and where the file is kept.
XString damageText(XString const& file, XString const& copy, TCalcStateData const& data, int left, int slots)
{
    TReadFaults const& faults = data.faults();
    XString text = "The saved state [" + file + "]";
    if (faults.any()) {
        text += " could not be read (" + faults.firstText();
        if (faults.count > 1)
            text += "; " + IntToStr(faults.count - 1) + (faults.count == 2 ? " more place was" : " more places were") +
                    " not as written";
        if (faults.leftOut > 0)
            text += "; " + IntToStr(faults.leftOut) +
                    (faults.leftOut == 1 ? " saved value was left out" : " saved values were left out");
        text += "); ";
        text += data.partRead ? "the readable part was loaded, the rest keeps its defaults."
                              : "the calculator starts with its defaults.";
        if (left > 0)
            text += " It also";
    }
    if (left > 0)
        text += " holds more values than the stack's " + IntToStr(slots) + " slots: " + IntToStr(left) +
                (left == 1 ? " value was" : " values were") + " left out.";
    text += copy.Length() ? " The file is kept as [" + copy + "]." : XString(" The file could not be kept.");
    return text;
}

}  // namespace

void TCalcCore::ReadState(XString const& path, fileload::TResult found, std::string bytes, TCalcStateData& data)
{
    // Values beyond the stack's room are counted, not built.
    data.limitName = stack ? TCalcRPN::StackElement() : nullptr;
    data.limitKeep = stack ? stack->getcapacity() - stack->count() : 0;
    readCalcState(found, std::move(bytes), data);
    if (data.status == ssMissing)
        return;
    std::vector<char const*> screens;
    for (StateScreen const& row : StateScreens())
        screens.push_back(row.element);
    checkStateRoot(data, screens);
    int const left = ApplyState(data);
    if (data.faults().any() || left > 0) {
        // The copy first: the box tells where it went.
        XString const copy = shell.KeepDamagedState(path);
        shell.ErrorBox(damageText(path, copy, data, left, stack ? stack->getcapacity() : 0));
    }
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
