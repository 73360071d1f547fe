// The time-value-of-money screen: the register rows, the keys, the value
// box, the error boxes of the solver and the registers in the saved state.
#include "modes/uCalcTVM.h"

#include <cmath>

#include "core/kqxml.h"
#include "engine/atom.h"
#include "engine/calcstate.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcMsgBox.h"
#include "numeric/atomutil.h"

namespace {

struct TRegisterDesc {
    char const* key;    // element name in the saved state
    char const* label;  // on the screen
    double initial;
};

// The order must follow TTVMRegister, because the index of an entry serves as screen row, as
// register number for SolveTVM and as index into values.
TRegisterDesc const registerDescs[tvmRegisterCount] = {
    {"PN",  "PN  :", 0},
    {"PY",  "P/Y :", 12},
    {"IYR", "I%YR:", 0},
    {"PV",  "PV  :", 0},
    {"PMT", "PMT :", 0},
    {"FV",  "FV  :", 0},
};

char const* const registersElement = "Registers";
int const valueColumn = 6;

TAppFrame const tvmFrame = {"CalcTVM", "[TVM SOLVER]", "CLOSE", {{"EDIT", btnEdit}, {"SOLVE", btnSolve}, {"", btnNone}, {"", btnNone}, {"CANCL", btnCancel}}, btnOk};

// Two decimals right-aligned in the field; exponent form when that is too long.
XString registerText(double v, int width)
{
    if (std::fabs(v) < 0.005)
        v = 0;  // shows as 0.00, not -0.00
    XString text = FormatText("%*.2f", width, v);
    int const exponentChars = 7;  // first digit, point, "E", sign, three exponent digits
    // Digits left after the point once the exponent form's fixed parts and a minus sign are paid
    // for. In a field of 15, 1e20 needs 23 characters plain, so it is shown with 15 - 7 = 8
    // digits, and -1e20 with 7. A field too narrow even for no digits keeps the overlong plain
    // text.
    int digits = width - exponentChars - (v < 0 ? 1 : 0);
    if (text.Length() > width && digits >= 0)
        text = FormatText("%*.*E", width, digits, v);
    return text;
}

}  // namespace

TCalcTVM::TCalcTVM(TCalcHost* owner) : TCalcApp(owner, tvmFrame)
{
    for (int i = 0; i < tvmRegisterCount; ++i) {
        keys[i] = registerDescs[i].key;
        labels[i] = registerDescs[i].label;
        values[i] = registerDescs[i].initial;
    }
}

void TCalcTVM::drawRows()
{
    int rows = lcd->TextRows(), cols = lcd->TextColumns();
    // Text row numbers fall going down the screen. With 8 rows the registers take rows 6 to 1, and
    // invertRow must use the same formula to mark the selected one.
    for (int i = 0; i < tvmRegisterCount; ++i) {
        lcd->printText(0, rows - 2 - i, labels[i]);
        lcd->printText(valueColumn, rows - 2 - i, registerText(values[i], cols - valueColumn));
    }
    lcd->invertRow(rows - 2 - row);
}

bool TCalcTVM::onAction(TButtonAction action)
{
    switch (action) {
    case btnEdit:
    // The empty text makes EditValue offer the current value, whereas the minus and digit keys
    // below start a new one.
    case btnEnter:
        EditValue(row, "");
        return true;
    case btnSub:
    case btnNeg:
        EditValue(row, "-");
        return true;
    case btnSolve:
        // P/Y is an input of the solver only, so the key is reported as not handled here.
        if (row == tvmPY)
            return false;
        Solve(row);
        return true;
    case btnUp:
        // The count is added first so that the remainder never goes negative: from row 0 this
        // gives 5 % 6 = 5, the last register.
        row = (row + tvmRegisterCount - 1) % tvmRegisterCount;
        return true;
    case btnDown:
        nextRow();
        return true;
    default:
        // Relies on btn0 to btn9 being consecutive: btn7 gives '0' + 7, the text "7".
        if (action < btn0 || action > btn9)
            return false;
        EditValue(row, XString(char('0' + (action - btn0))));
        return true;
    }
}

bool TCalcTVM::chosen(atom& value) const
{
    value = atom(values[row], aifDec);
    return true;
}

void TCalcTVM::EditValue(int, XString text)
{
    // A register at 0 opens an empty box, so there is no zero to erase before typing.
    if (text.Length() == 0 && values[row] != 0)
        text = atomStateText(atom(values[row], aifDec));
    double v = 0;
    // On a refusal both the register and the selection stay. After a new value the selection moves
    // on, from FV back to PN, so the registers can be filled in one pass.
    if (!askNumber(XString("Value of ") + labels[row], text, v))
        return;
    values[row] = v;
    nextRow();
}

void TCalcTVM::Solve(int which)
{
    // SolveTVM writes the register only when it answers tvmSolved, so after an error box the six
    // values are still those the user entered.
    switch (SolveTVM(values, which)) {
    case tvmNoPeriodsAYear:
        ShowError(calc, "P/Y should not be zero!");
        break;
    case tvmNoSolution:
        ShowError(calc, "No solution for these values!");
        break;
    case tvmBeyondLargest:
        ShowError(calc, "The result is beyond the largest number!");
        break;
    case tvmSolved:
    case tvmNotSolvable:
        break;
    }
}

void TCalcTVM::SaveState(xmlnode* parent)
{
    xmltree* doc = stateDocumentOf(parent);
    if (!doc)
        return;
    xmlnode* registers = doc->addNode(registersElement, "", parent);
    // A register that is not finite (a rate of 0) is written as the value it
    // reads back as: its initial one.
    for (int i = 0; i < tvmRegisterCount; ++i)
        doc->addNode(keys[i], StateDoubleText(std::isfinite(values[i]) ? values[i] : registerDescs[i].initial), registers);
}

int TCalcTVM::LoadState(xmlnode* parent)
{
    if (!parent || !parent->getowner())
        return 0;
    checkStateChildren(parent, {registersElement});
    xmlnode* registers = parent->getNodeByName(registersElement);
    if (!registers)
        return 0;
    std::vector<char const*> names;
    for (TRegisterDesc const& d : registerDescs)
        names.push_back(d.key);
    checkStateChildren(registers, names);
    for (int i = 0; i < tvmRegisterCount; ++i) {
        double v = registerDescs[i].initial;
        readStateNumber(registers, registerDescs[i].key, v);
        // A zero P/Y would make SolveTVM refuse every other row, as the yearly rate is divided by
        // it. It is therefore loaded as 12.
        if (!std::isfinite(v) || (i == tvmPY && v == 0))
            v = registerDescs[i].initial;
        values[i] = v;
    }
    return 0;
}
