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

char const* TCalcCore::ScreenElementName(TCalcObject const* screen) const
{
    for (StateScreen const& row : StateScreens())
        if (screen && row.screen == screen)
            return row.element;
    return nullptr;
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

std::string TCalcCore::StateBytes(TCalcSettings const& settings, TStateCut* cut, long long most) const
{
    std::unique_ptr<xmltree> doc = StateDocument(settings);
    std::string bytes = doc->saveToBytes();
    if (cut)
        *cut = TStateCut();
    if (static_cast<long long>(bytes.size()) <= most)
        return bytes;
    long long size = static_cast<long long>(bytes.size());
    std::string().swap(bytes);
    // What is least missed goes first: the oldest history lines (the list is
    // newest first, two items a line), the variables made last, the deepest
    // values.
    xmlnode* root = doc->getRoot();
    auto list = [root](char const* element, char const* child) {
        xmlnode* e = root && element ? root->getNodeByName(element) : nullptr;
        return e && child ? e->getNodeByName(child) : e;
    };
    TStateCut left;
    left.history =
        leaveOutChildren(list(ScreenElementName(alg.get()), TCalcAlg::HistoryElement()), true, 2, most, size);
    left.variables = leaveOutChildren(list(stateVariablesName, nullptr), true, 1, most, size);
    left.values =
        leaveOutChildren(list(ScreenElementName(rpn.get()), TCalcRPN::StackElement()), false, 1, most, size);
    if (cut)
        *cut = left;
    return doc->saveToBytes();
}

XString causeInParentheses(std::string cause)
{
    while (!cause.empty() && (cause.back() == '.' || cause.back() == ' '))
        cause.pop_back();
    return cause.empty() ? XString() : XString(" (") + cause.c_str() + ")";
}

XString stateCutText(XString const& file, TStateCut const& cut)
{
    auto counted = [](int n, char const* one, char const* many) { return IntToStr(n) + (n == 1 ? one : many); };
    XString parts;
    auto add = [&parts](XString const& part) { parts += (parts.Length() ? ", " : "") + part; };
    if (cut.history > 0)
        add(counted(cut.history, " oldest history line", " oldest history lines"));
    if (cut.variables > 0)
        add(counted(cut.variables, " variable", " variables"));
    if (cut.values > 0)
        add(counted(cut.values, " deepest stack value", " deepest stack values"));
    return "The saved state [" + file + "] would be larger than a state file may be (" +
           IntToStr(static_cast<int>(maxStateFileSize >> 20)) + " MB); left out of it: " + parts + ".";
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
static_assert(TCalcCore::defaultStackSize == stateStackSlots, "the file's bound holds the program's whole stack");

namespace {

// Where the damaged file is kept, or why it is not and what the exit does then.
XString keptText(XString const& copy, std::string const& cause)
{
    if (copy.Length())
        return " The file is kept as [" + copy + "].";
    return " The file could not be kept" + causeInParentheses(cause) +
           "; the exit asks before the session is saved over it.";
}

// The box of a file that was not as written, or held more than the stack
// takes: the first fault with its line, what else there was, what was left
// out and where the file is kept.
XString damageText(XString const& file, XString const& kept, TCalcStateData const& data, int left, int slots)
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
    return text + kept;
}

}  // namespace

void TCalcCore::ReadState(XString const& path, fileload::TResult found, std::string bytes, TCalcStateData& data)
{
    // Values beyond the stack's room are counted, not built.
    data.limitName = stack ? TCalcRPN::StackElement() : nullptr;
    data.limitKeep = stack ? stack->getcapacity() - stack->count() : 0;
    unkeptDamage = XString();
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
        std::string cause;
        XString const copy = shell.KeepDamagedState(path, cause);
        if (copy.Length() == 0)
            unkeptDamage = path;
        shell.ErrorBox(damageText(path, keptText(copy, cause), data, left, stack ? stack->getcapacity() : 0));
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
