// The algebraic screen: activation, drawing, actions and the expression road.
#include "modes/uCalcAlg.h"

#include "app/TCalc.h"
#include "core/astrings.h"
#include "engine/ainter.h"
#include "engine/atomstack.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcMsgBox.h"
#include "modes/uCalcModeKeys.h"

namespace {

char const* const errorCaption = "*** ERROR ***";
char const* const noValueText = "The expression gives no value!";
char const* const modeText = "ALG";
// Every input style bit.
int const algInputStyle = 0xFFFF;
char const cutGlyph = char(127);

bool isConvertOfMeasure(TButtonAction action, XString const& text)
{
    return action == btnConvert && text.Pos("_", 1) > 0;
}

bool insideString(TInputLine const& line)
{
    int quotes = 0;
    for (int i = 1; i <= line.cursor; ++i)
        quotes += line.text[i] == '"';
    return quotes % 2 == 1;
}

// EEX starts the exponent of the number at the cursor (false where none can
// start); +/- negates that number or its exponent, or else puts a sign in
// front of the operand at the cursor. In a string EEX types "E" and +/- its
// catalogue text.
bool numberKey(TButtonAction action, TInputLine& line)
{
    if (insideString(line)) {
        TButtonAction copy = action;
        if (action == btnEex)
            line.InsertText("E");
        return action == btnEex || line.ExecAction(copy);
    }
    if (action == btnEex)
        return line.StartExponent();
    if (!line.SetSign2())
        line.SignOperand();
    return true;
}

}  // namespace

TCalcAlg::TCalcAlg(TCalc* owner)
    : TCalcObject(owner, nullptr),
      inter(owner ? owner->inter : nullptr),
      appHistory(owner ? owner->history : nullptr),
      history(new TStringList)
{
    SetName("CalcALG");
}

TCalcAlg::~TCalcAlg()
{
    delete history;
}

void TCalcAlg::Activate()
{
    SetMode(algNormal);
    ActivateModeScreen(*this, modeText, algInputStyle);
    RedrawScreen(*this);
}

void TCalcAlg::SetMode(int m)
{
    mode = m;
    if (m == algNormal) {
        DefNormalModeKeys(*this);
    } else if (m == algSelect) {
        ClearFunc(1);
        ClearFunc(2);
        DefSelectModeKeys(*this);
    }
    cursor = 0;
    offset = 0;
}

// ---- drawing

int TCalcAlg::rowsShown() const
{
    if (!lcd)
        return 0;
    int rows = lcd->TextRows();
    return lcd->inputLine->Length() > 0 ? rows - 1 : rows;
}

void TCalcAlg::Refresh()
{
    if (!lcd)
        return;
    int cols = lcd->TextColumns();
    int first = lcd->inputLine->Length() > 0 ? 1 : 0;
    int shown = rowsShown();
    for (int d = 0; d < shown; ++d) {
        int index = d + offset;
        if (index >= history->Count())
            break;
        XString text = history->String(index);
        int row = d + first;
        if (index % 2 == 1) {
            lcd->printText(0, row, ":" + text);
        } else {
            int len = text.Length();
            if (cols - len > 0)
                lcd->printText(cols - len, row, text);
            else
                lcd->printText(0, row, text.SubString(1, cols - 1) + XString(cutGlyph));
        }
    }
    if (first)
        lcd->inputLine->Draw();
    if (mode == algSelect)
        lcd->invertRow(cursor + first);
    if (child)
        child->Refresh();
}

// ---- actions

void TCalcAlg::ExecAction(TButtonAction& action)
{
    TCalcObject::ExecAction(action);
    if (action == btnNone || child)
        return;
    if (action >= btnF1 && action <= btnF6)
        action = GetFunc(action);
    if (action == btnNone)
        return;
    if (mode == algSelect) {
        ExecActionMode1(action);
        return;
    }
    bool consumed = Eval(action);
    if (!consumed) {
        switch (action) {
        case btnEnter: consumed = onEnter(); break;
        case btnUp: consumed = onUp(); break;
        case btnHist: consumed = true; break;
        case btnClear:
            history->Clear();
            consumed = true;
            break;
        default: break;
        }
    }
    if (consumed) {
        action = btnNone;
        RedrawScreen(*this);
    }
}

bool TCalcAlg::Eval(TButtonAction action)
{
    if (!lcd || isConvertOfMeasure(action, lcd->inputLine->text))
        return false;
    if (action == btnEex || action == btnNeg)
        return numberKey(action, *lcd->inputLine);
    TButtonAction copy = action;
    return lcd->inputLine->ExecAction(copy);
}

bool TCalcAlg::onUp()
{
    if (history->Count() == 0 || !lcd || lcd->inputLine->Length() > 0)
        return false;
    SetMode(algSelect);
    return true;
}

void TCalcAlg::showError(XString text)
{
    ErrMsg(calc, text, errorCaption);
}

// The expression road: parse, evaluate on the stack, keep the pair.
bool TCalcAlg::onEnter()
{
    if (!inter || !lcd)
        return true;
    TInputLine* line = lcd->inputLine;
    XString expression = line->text;
    if (expression.Trim().Length() == 0)
        return true;
    if (!inter->fromString(expression) || !inter->calcExp(true)) {
        showError(inter->errorText);
        // The cursor stands on the character at fault.
        if (inter->errorPos > 0)
            line->SetCursorPos(inter->errorPos - 1);
        return true;
    }
    atom result = inter->Result();
    if (result.isnull()) {
        showError(noValueText);
        return true;
    }
    keepResult(result);
    int digits = calc ? calc->precision : -1;
    line->Clear();
    history->Insert(0, expression);
    // The result as its row shows it (one column kept free), without a name.
    result.setname(nullptr);
    history->Insert(0, result.getshown(digits, lcd->TextColumns() - 1));
    if (appHistory)
        appHistory->Insert(0, expression);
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

void TCalcAlg::ExecActionMode1(TButtonAction& action)
{
    int const count = history->Count();
    int const index = cursor + offset;
    bool consumed = true;
    switch (action) {
    case btnUp:
        consumed = index < count - 1;
        if (consumed) {
            if (cursor < rowsShown() - 1)
                ++cursor;
            else
                ++offset;
        }
        break;
    case btnDown:
        consumed = cursor > 0 || offset > 0;
        if (cursor > 0)
            --cursor;
        else if (offset > 0)
            --offset;
        break;
    case btnCancel:
        SetMode(algNormal);
        break;
    case btnEcho:
        if (lcd && index < count) {
            lcd->inputLine->Clear();
            lcd->inputLine->InsertText(history->String(index));
        }
        SetMode(algNormal);
        break;
    case btnDrop:
        if (index < count) {
            int k = index - index % 2;
            history->Delete(k + 1);
            history->Delete(k);
        }
        SetMode(algNormal);
        break;
    default:
        consumed = false;
        break;
    }
    if (consumed) {
        action = btnNone;
        RedrawScreen(*this);
    }
}
