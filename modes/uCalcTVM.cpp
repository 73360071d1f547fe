// The time-value-of-money screen: the register rows, the keys, the value
// box, the error boxes of the solver and the registers in the saved state.
#include "modes/uCalcTVM.h"

#include <cmath>

#include "app/TCalc.h"
#include "core/kqxml.h"
#include "engine/atomstack.h"
#include "lcd/TInputBox.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcMsgBox.h"
#include "modes/uCalcApp.h"
#include "numeric/atomutil.h"

namespace {

struct TRegisterDesc {
    char const* key;    // element name in the saved state
    char const* label;  // on the screen
    double initial;
};

TRegisterDesc const registerDescs[tvmRegisterCount] = {
    {"PN",  "PN  :", 0},
    {"PY",  "P/Y :", 12},
    {"IYR", "I%YR:", 0},
    {"PV",  "PV  :", 0},
    {"PMT", "PMT :", 0},
    {"FV",  "FV  :", 0},
};

char const* const registersElement = "Registers";
char const* const errorCaption = "*** ERROR ***";
int const valueColumn = 6;

// Two decimals right-aligned in the field; exponent form when that is too long.
XString registerText(double v, int width)
{
    XString text = FormatText("%*.2f", width, v);
    int const exponentChars = 7;  // first digit, point, "E", sign, three exponent digits
    int digits = width - exponentChars - (v < 0 ? 1 : 0);
    if (text.Length() > width && digits >= 0)
        text = FormatText("%*.*E", width, digits, v);
    return text;
}

}  // namespace

TCalcTVM::TCalcTVM(TCalc* owner) : TCalcObject(owner, nullptr)
{
    SetName("CalcTVM");
    for (int i = 0; i < tvmRegisterCount; ++i) {
        keys[i] = registerDescs[i].key;
        labels[i] = registerDescs[i].label;
        values[i] = registerDescs[i].initial;
    }
}

void TCalcTVM::Activate()
{
    Open();
    TAppKey const appKeys[5] = {{"EDIT", btnEdit}, {"SOLVE", btnSolve}, {"", btnNone}, {"", btnNone}, {"CANCL", btnCancel}};
    ActivateApp(*this, selectCaption, appKeys, btnOk);
}

void TCalcTVM::Refresh()
{
    if (!lcd)
        return;
    lcd->begin();
    int rows = lcd->TextRows(), cols = lcd->TextColumns();
    DrawAppTitle(lcd, "[TVM SOLVER]");
    for (int i = 0; i < tvmRegisterCount; ++i) {
        lcd->printText(0, rows - 2 - i, labels[i]);
        lcd->printText(valueColumn, rows - 2 - i, registerText(values[i], cols - valueColumn));
    }
    lcd->invertRow(rows - 2 - row);
    if (child)
        child->Refresh();
    lcd->end();
}

void TCalcTVM::ExecAction(TButtonAction& action)
{
    if (!TakeAppAction(*this, action))
        return;
    switch (action) {
    case btnOk:
        push();
        Close();
        break;
    case btnCancel:
        Close();
        break;
    case btnEdit:
    case btnEnter:
        EditValue(row, "");
        break;
    case btnSub:
    case btnNeg:
        EditValue(row, "-");
        break;
    case btnSolve:
        if (row == tvmPY)
            return;
        Solve(row);
        break;
    case btnUp:
        row = (row + tvmRegisterCount - 1) % tvmRegisterCount;
        break;
    case btnDown:
        nextRow();
        break;
    default:
        if (action < btn0 || action > btn9)
            return;
        EditValue(row, XString(char('0' + (action - btn0))));
        break;
    }
    action = btnNone;
    if (calc)
        calc->Invalidate();
}

void TCalcTVM::push()
{
    if (stack && OpenedFromRPN(*this))
        stack->push(atom(values[row], aifDec));
}

void TCalcTVM::EditValue(int, XString text)
{
    TInputBox* box = new TInputBox(calc, this);
    box->SetPrompt(XString("Value of ") + labels[row]);
    box->SetStyle(isDigits | isPoint);
    box->SetButtons(wbOkCancel);
    if (text.Length() > 0)
        box->SetText(text);
    else if (values[row] != 0)
        box->SetText(DoubleToStr(values[row], -1));
    int answer = box->ShowModal();
    XString typed = box->GetText();
    delete box;
    if (calc)
        calc->setActiveObject(this);
    if (answer != mrOk)
        return;
    double v = StrToDouble(typed);
    if (!std::isfinite(v)) {
        ErrMsg(calc, "Value out of range!", errorCaption);
        return;
    }
    values[row] = v;
    nextRow();
}

void TCalcTVM::Solve(int which)
{
    switch (SolveTVM(values, which)) {
    case tvmPositivePMT:
        ErrMsg(calc, "PMT should be less than zero!", errorCaption);
        break;
    case tvmNoSolution:
        ErrMsg(calc, "No solution for these values!", errorCaption);
        break;
    case tvmSolved:
    case tvmNotSolvable:
        break;
    }
}

void TCalcTVM::SaveState(xmlnode* parent)
{
    xmltree* doc = parent ? dynamic_cast<xmltree*>(parent->getowner()) : nullptr;
    if (!doc)
        return;
    xmlnode* registers = doc->addNode(registersElement, "", parent);
    for (int i = 0; i < tvmRegisterCount; ++i)
        doc->addNode(keys[i], StateDoubleText(values[i]), registers);
}

void TCalcTVM::LoadState(xmlnode* parent)
{
    if (!parent || !parent->getowner())
        return;
    xmlnode* registers = parent->getNodeByName(registersElement);
    if (!registers)
        return;
    for (int i = 0; i < tvmRegisterCount; ++i) {
        double v = registers->readDouble(keys[i], registerDescs[i].initial);
        if (!std::isfinite(v) || (i == tvmPY && v == 0))
            v = registerDescs[i].initial;
        values[i] = v;
    }
}
