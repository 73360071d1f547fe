// The algebraic screen: activation, drawing, actions and the expression road.
#include "modes/uCalcAlg.h"

#include <string>
#include <vector>

#include "core/astrings.h"
#include "engine/ainter.h"
#include "engine/atomlist.h"
#include "engine/atomstack.h"
#include "engine/calcsettings.h"
#include "engine/calcstate.h"
#include "lcd/LcdGlyphs.h"
#include "lcd/TCalcHost.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcMsgBox.h"
#include "modes/uCalcModeKeys.h"

namespace {

char const* const clearQuestion = "Do you want to erase the whole history?";
char const* const convertName = "CONV";
char const* const noValueText = "The expression gives no value!";
char const* const severalLinesText = "Not pasted: an expression is one line, the clipboard holds several!";
char const* const notPastedText = "Not pasted: ";
char const* const modeText = algModeName;
// Every input style bit.
int const algInputStyle = 0xFFFF;

bool isConvertOfMeasure(TButtonAction action, XString const& text)
{
    return action == btnConvert && text.Pos("_", 1) > 0;
}

// The percent words, which the interpreter does not take: their keys beep
// (in a string they type their text); a "%" typed on the keyboard types
// itself, as every character does.
bool isPercentWord(TAction action)
{
    return (action == btnPercent && action.typed != '%') || action == btnPercentCH || action == btnPercentT;
}

// EEX starts the exponent of the number at the cursor (false where none can
// start); +/- negates that number or its exponent, or else puts a sign in
// front of the operand at the cursor. In a string EEX types "E" and +/- its
// catalogue text.
bool numberKey(TAction action, TInputLine& line)
{
    if (line.insideString()) {
        if (action == btnEex)
            line.InsertText("E");
        else
            line.ExecAction(action);
        return action == btnEex || action == btnNone;
    }
    if (action == btnEex)
        return line.StartExponent();
    if (!line.SetSign2())
        line.SignOperand();
    return true;
}

// Characters of a plain number or name.
bool isPlainChar(char c)
{
    unsigned char const u = static_cast<unsigned char>(c);
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || c == '.' || c == '$' ||
           c == '#' || u == 0xB0;
}

std::string spanText(TInputLine const& line, TTextSpan span)
{
    return line.text.SubString(span.start + 1, span.end - span.start).chars();
}

// A result text put into an expression: in brackets unless it is a plain
// number or name.
XString asOperand(XString const& text)
{
    std::string const t = text.chars();
    for (char c : t)
        if (!isPlainChar(c))
            return "(" + text + ")";
    return text;
}

// A result's history text at the precision: whole, or in exponent form when
// only that fits the row (room columns); a wider one is cut on screen and
// scrolls in the selection.
XString resultText(atom const& result, int digits, int room)
{
    XString const whole = result.getshown(digits, 0);
    if (whole.Length() <= room || result.isint() || result.isbool())
        return whole;
    XString const exponent = atom(result, aifExp).getshown(digits, 0);
    return exponent.Length() <= room ? exponent : whole;
}

}  // namespace

TCalcAlg::TCalcAlg(TCalcHost* owner)
    : TCalcObject(owner, nullptr),
      inter(owner ? owner->Inter() : nullptr)
{
    SetName("CalcALG");
}

void TCalcAlg::Activate()
{
    SetMode(algNormal);
    ActivateModeScreen(*this, modeText, algInputStyle);
    RedrawScreen(*this);
}

void TCalcAlg::SetMode(TCalcAlgMode m)
{
    screenMode = m;
    if (m == algNormal) {
        DefNormalModeKeys(*this);
    } else if (m == algSelect) {
        ClearFunc(1);
        ClearFunc(2);
        DefSelectModeKeys(*this);
    }
    selection.reset();
}

// ---- drawing

int TCalcAlg::selectRows() const
{
    return ListRows(lcd);
}

void TCalcAlg::Refresh()
{
    if (!lcd)
        return;
    int cols = lcd->TextColumns();
    int first = lcd->inputLine->Length() > 0 ? 1 : 0;
    int shown = selectRows();
    for (int d = 0; d < shown; ++d) {
        int index = d + selection.first();
        if (index >= history.rowCount())
            break;
        drawEntry(index, d + first, cols, screenMode == algSelect && d == selection.row());
    }
    if (first)
        lcd->inputLine->Draw();
    if (screenMode == algSelect)
        lcd->invertRow(selection.row() + first);
    if (child)
        child->Refresh();
}

// A result right-aligned when it fits, an expression behind ":"; a text
// wider than the LCD ends in the cut mark, and the highlighted one shows
// from its scroll column with marks at the cut edges.
void TCalcAlg::drawEntry(int index, int row, int cols, bool selected)
{
    // The row's text is ":" and the expression, or the result; only the
    // columns that show are copied.
    XString const& entry = history.rowText(index);
    int const colon = index % 2;
    int const len = entry.Length() + colon;
    if (len <= cols) {
        lcd->printText(colon ? 0 : cols - len, row, colon ? ":" + entry : entry);
        return;
    }
    int const first = selected ? selection.scroll() : 0;
    std::string shown = (colon && first == 0 ? ":" + entry.SubString(1, cols - 1)
                                             : entry.SubString(first + 1 - colon, cols))
                            .chars();
    if (first > 0)
        shown.front() = char(glyphCut);
    if (len - first > cols)
        shown.back() = char(glyphCut);
    lcd->printText(0, row, XString(shown.c_str()));
}

// ---- actions

TCalcAlg::KeyRow const TCalcAlg::keyRows[] = {
    {btn1perX, true, &TCalcAlg::onInverse},
    {btnEnter, false, &TCalcAlg::onEnter},
    {btnEval, false, &TCalcAlg::onEnter},
    {btnNum, false, &TCalcAlg::onEnter},
    {btnUp, false, &TCalcAlg::onUp},
    {btnHist, false, &TCalcAlg::onUp},
    {btnClear, false, &TCalcAlg::onClear},
    {btnXpow2, false, &TCalcAlg::onSquare},
    {btnAns, false, &TCalcAlg::onAnswer},
    {btnSto, false, &TCalcAlg::onStore},
    {btnEdit, false, &TCalcAlg::onEdit},
    {btnConvert, false, &TCalcAlg::onConvert},
    {btnPaste, true, &TCalcAlg::onPaste},
};

bool TCalcAlg::runKey(TButtonAction action, bool first)
{
    for (KeyRow const& row : keyRows)
        if (row.action == action && row.first == first)
            return (this->*row.run)();
    return false;
}

void TCalcAlg::ExecAction(TAction& action)
{
    TCalcObject::ExecAction(action);
    if (action == btnNone || child)
        return;
    // An empty function key is left to beep.
    if (action >= btnF1 && action <= btnF6 && GetFunc(action) != btnNone)
        action = GetFunc(action);
    if (screenMode == algSelect) {
        ExecActionMode1(action);
        return;
    }
    bool consumed = runKey(action, true) || TypeIntoLine(action) || runKey(action, false);
    if (consumed) {
        action = btnNone;
        RedrawScreen(*this);
    }
}

bool TCalcAlg::TypeIntoLine(TAction action)
{
    if (!lcd || isConvertOfMeasure(action, lcd->inputLine->text))
        return false;
    if (isPercentWord(action) && !lcd->inputLine->insideString())
        return false;
    if (action == btnEex || action == btnNeg)
        return numberKey(action, *lcd->inputLine);
    lcd->inputLine->ExecAction(action);
    return action == btnNone;
}

bool TCalcAlg::onUp()
{
    if (history.count() == 0 || !lcd || lcd->inputLine->Length() > 0)
        return false;
    SetMode(algSelect);
    return true;
}

bool TCalcAlg::onClear()
{
    if (history.count() > 0 && ConfirmMsg(calc, clearQuestion, confirmBoxCaption) == mrYes)
        history.clear();
    return true;
}

// x^2: "^2" behind the operand at the cursor; a measure, whose "^" would
// belong to its unit, times itself.
bool TCalcAlg::onSquare()
{
    TTextSpan const op = lcd ? lcd->inputLine->OperandAt() : TTextSpan();
    if (op.Empty())
        return false;
    std::string const x = spanText(*lcd->inputLine, op);
    bool const measure = x.find('_') != std::string::npos;
    lcd->inputLine->ReplaceSpan(op, (measure ? "(" + x + ")*(" + x + ")" : x + "^2").c_str());
    return true;
}

// 1/x: the operand at the cursor becomes its inverse; without one the line
// gets "1/" to type it behind.
bool TCalcAlg::onInverse()
{
    if (!lcd)
        return false;
    TInputLine* line = lcd->inputLine.get();
    TTextSpan const op = line->OperandAt();
    if (op.Empty()) {
        bool const empty = line->Length() == 0;
        line->InsertText(empty ? "1/" : "(1/)");
        if (!empty)
            --line->cursor;
        return true;
    }
    std::string inverse = "1/" + spanText(*line, op);
    if (op.start > 0 || op.end < line->Length())
        inverse = "(" + inverse + ")";
    line->ReplaceSpan(op, inverse.c_str());
    return true;
}

// ANS: the newest result at the cursor, in full when it was computed here.
bool TCalcAlg::onAnswer()
{
    THistoryItem const* newest = history.item(0);
    if (!lcd || !newest)
        return false;
    bool const computed = !newest->value.isnull();
    lcd->inputLine->InsertText(asOperand(computed ? atomStateText(newest->value) : newest->text));
    return true;
}

// STO: the newest result into a variable.
bool TCalcAlg::onStore()
{
    atomlist* variables = calc && calc->Stack() ? calc->Stack()->getvariables() : nullptr;
    atom value;
    if (!variables || !lastValue(value))
        return false;
    StoreInVariable(*this, *variables, value);
    return true;
}

bool TCalcAlg::lastValue(atom& value) const
{
    THistoryItem const* newest = history.item(0);
    if (!newest)
        return false;
    if (!newest->value.isnull()) {
        value = newest->value;
        return true;
    }
    return calc && calc->Stack() && calc->Stack()->readvalue(newest->text.c_str(), value) && !value.isnull();
}

// EDIT: the newest expression into the empty line.
bool TCalcAlg::onEdit()
{
    THistoryItem const* newest = history.item(0);
    if (!lcd || lcd->inputLine->Length() > 0 || !newest || newest->expression.Length() == 0)
        return false;
    lcd->inputLine->InsertText(newest->expression);
    return true;
}

// CONV: the operand at the cursor becomes the first argument of CONV(), the
// cursor standing where the unit to convert to goes.
bool TCalcAlg::onConvert()
{
    if (!lcd)
        return false;
    TTextSpan const op = lcd->inputLine->OperandAt();
    if (!op.Empty())
        lcd->inputLine->ReplaceSpan(op, (convertName + ("(" + spanText(*lcd->inputLine, op) + ",)")).c_str());
    else
        lcd->inputLine->InsertText(XString(convertName) + "()");
    --lcd->inputLine->cursor;
    return true;
}

bool TCalcAlg::onPaste()
{
    std::string clip;
    if (!lcd || !calc || !calc->ClipboardText(clip))
        return true;
    std::vector<XString> const lines = PastedLines(clip);
    if (lines.empty())
        return true;
    TInputLine* line = lcd->inputLine.get();
    if (lines.size() > 1)
        ShowError(calc, severalLinesText);
    else if (!line->insideString() && inter && !inter->fromString(lines[0]))
        ShowError(calc, notPastedText + inter->errorText);
    else
        line->InsertPasted(lines[0]);
    return true;
}

// The expression road: parse, evaluate on the stack, keep the pair.
bool TCalcAlg::onEnter()
{
    if (!inter || !lcd)
        return true;
    TInputLine* line = lcd->inputLine.get();
    XString expression = line->text;
    if (expression.Trim().Length() == 0)
        return true;
    if (!inter->fromString(expression) || !inter->calcExp(true)) {
        ShowError(calc, inter->errorText);
        // The cursor stands on the character at fault.
        if (inter->errorPos > 0)
            line->SetCursorPos(inter->errorPos - 1);
        return true;
    }
    atom result = inter->Result();
    if (result.isnull()) {
        ShowError(calc, noValueText);
        return true;
    }
    keepResult(result);
    atomstack const* stack = inter->getStack();
    int digits = stack ? stack->getprecision() : -1;
    line->Clear();
    // The result as its row shows it (one column kept free), without a name.
    result.setname(nullptr);
    history.insertItem(0, new THistoryItem(expression, result, resultText(result, digits, lcd->TextColumns() - 1)));
    return true;
}

// The result goes onto the stack the RPN mode shows; on a full stack the
// oldest value, at its bottom, gives way to it.
void TCalcAlg::keepResult(atom const& result)
{
    atomstack* stack = inter->getStack();
    if (!stack)
        return;
    if (stack->count() > 0 && stack->count() >= stack->getcapacity())
        stack->drop(stack->count() - 1);
    stack->push(result);
}

// Left, Right, Home and End move the highlighted entry's text when it is
// wider than the LCD; false when it does not move.
bool TCalcAlg::scrollSelected(TButtonAction action)
{
    int const index = selection.index();
    if (!lcd || index >= history.rowCount())
        return false;
    // An expression shows behind ":".
    int const width = history.rowText(index).Length() + index % 2;
    return selection.slide(action, width, lcd->TextColumns());
}

XString TCalcAlg::selectedText() const
{
    return entryText(selection.index());
}

// A result computed here in full (as the RPN selection gives it), any other
// entry as it shows.
XString TCalcAlg::entryText(int index) const
{
    THistoryItem const* at = history.item(index / 2);
    if (at && index % 2 == 0 && !at->value.isnull())
        return atomShortestText(at->value);
    return history.rowText(index);
}

bool TCalcAlg::CopyShown(XString& text) const
{
    if (history.count() == 0)
        return false;
    text = entryText(0);
    return true;
}

bool TCalcAlg::CopySelected(XString& text)
{
    if (screenMode != algSelect || selection.index() >= history.rowCount())
        return false;
    text = selectedText();
    SetMode(algNormal);
    return true;
}

void TCalcAlg::ExecActionMode1(TAction& action)
{
    if (scrollSelected(action) || SharedSelectKey(action, *this, selection, lcd)) {
        action = btnNone;
        RedrawScreen(*this);
    }
}

int TCalcAlg::selectCount() const
{
    return history.rowCount();
}

void TCalcAlg::dropSelected()
{
    history.delItem(selection.index() / 2);
}

void TCalcAlg::endSelect()
{
    SetMode(algNormal);
}
