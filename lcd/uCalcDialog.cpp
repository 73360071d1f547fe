// The dialog form: its fields, the focus, drawing and the answer keys.
// The fields themselves are in uCalcDialog_fields.cpp.
#include "lcd/uCalcDialog.h"

#include <algorithm>

#include "lcd/TLCD.h"

// Runs a form that owns its fields and passes keys and characters to the one at index focus.
// ExecAction turns a function key into its action, offers it to the focused field, and itself
// handles only what the field leaves: OK, cancel, up and down. A handled action is set to btnNone,
// which is how each stage tells the next to stop. Fields are inserted before Activate, which gives
// the focus to the first that can take it.
TCalcDialog::TCalcDialog(XString text, TCalcHost* owner, TCalcObject* parentObject)
    : TCalcObject(owner, parentObject), caption(text)
{
    name = "CalcDlg";
    int lw = lcd ? lcd->width : 0, lh = lcd ? lcd->height : 0;
    int tr = lcd ? lcd->TRHeight : 0, br = lcd ? lcd->BRHeight : 0;
    top = tr + 1;
    left = 0;
    width = lw;
    height = lh - br - tr;
    right = lw;
    bottom = lh - br;
}

TCalcDialog::~TCalcDialog()
{
    DeleteAll();
}

TCalcComponent* TCalcDialog::Insert(TCalcComponent* component)
{
    if (!component)
        return nullptr;
    components.emplace_back(component);
    // Only the index is set here, and it may be that of a label; Activate later moves the focus
    // properly and lets the field define its keys.
    if (Count() == 1)
        focus = 0;
    return component;
}

void TCalcDialog::DeleteAll()
{
    components.clear();
    focus = -1;
}

// Gives the focus to the first focusable field from `start` on, stepping by
// `step` and wrapping around; -1 when there is none.
void TCalcDialog::moveFocus(int start, int step)
{
    if (focus >= 0 && focus < Count())
        components[static_cast<size_t>(focus)]->KillFocus();
    focus = -1;
    int const count = Count();
    for (int n = 0; n < count; ++n) {
        // The remainder of a negative number is negative in C++, so count is added before the
        // second one: stepping back from field 0 of 4 starts at -1 and gives 3.
        int i = ((start + n * step) % count + count) % count;
        if (components[static_cast<size_t>(i)]->Focusable()) {
            focus = i;
            components[static_cast<size_t>(i)]->SetFocus();
            return;
        }
    }
}

void TCalcDialog::First()
{
    if (focus >= 0)
        moveFocus(0, 1);
}

void TCalcDialog::Last()
{
    if (focus >= 0)
        moveFocus(Count() - 1, -1);
}

void TCalcDialog::Next()
{
    if (focus >= 0)
        moveFocus(focus + 1, 1);
}

void TCalcDialog::Prev()
{
    if (focus >= 0)
        moveFocus(focus - 1, -1);
}

void TCalcDialog::Evaluate(TAction& a)
{
    if (focus >= 0 && focus < Count() && components[static_cast<size_t>(focus)]->Focusable())
        components[static_cast<size_t>(focus)]->Eval(a);
}

void TCalcDialog::InputChar(int ch)
{
    if (child) {
        child->InputChar(ch);
        return;
    }
    if (focus >= 0 && focus < Count())
        components[static_cast<size_t>(focus)]->InputChar(ch);
}

void TCalcDialog::Close()
{
    TCalcObject::Close();
}

int TCalcDialog::ShowModal()
{
    return TCalcObject::ShowModal();
}

void TCalcDialog::Activate()
{
    if (parent) {
        parent->SetChild(this);
        StoreFunc();
    }
    ClearAllFunc();
    DefFunc(1, "EDIT", btnEdit);
    DefFunc(2, "SELCT", btnEval);
    DefFunc(5, "CANCL", btnCancel);
    DefFunc(6, "OK", btnOk);
    // Comes after the default keys because the focused field's SetFocus clears them and defines
    // its own; the defaults remain only when no field takes the focus.
    if (Count() > 0 && focus >= 0)
        moveFocus(0, 1);
    // Until answer sets another result, the form counts as cancelled.
    result = dlgCancel;
    Refresh();
}

void TCalcDialog::Refresh()
{
    if (lcd) {
        TRect area = {left, top, right, bottom};
        lcd->clearRect(area, TColor(-1));
        int scw = lcd->smallFont->charWidth, sch = lcd->smallFont->charHeight;
        int fit = scw > 0 ? width / scw : 0;
        XString shown = caption.SubString(1, std::max(fit, 0));
        // The cut caption is centred: 6 characters of 8 pixels on a width of 240 start at 96.
        lcd->drawText((width - shown.Length() * scw) / 2, lcd->TRHeight + 2, shown, lcd->smallFont.get());
        TRect band = {left, lcd->TRHeight + 1, right, lcd->TRHeight + sch + 2};
        lcd->invertRect(band);
        for (int i = 0; i < Count(); ++i)
            components[static_cast<size_t>(i)]->Draw();
    }
    if (child)
        child->Refresh();
}

void TCalcDialog::answer(int modalResult)
{
    // Set before OnOk or OnCancel runs, so that an override can read or change it before the form
    // closes.
    result = modalResult;
    if (modalResult == dlgOk)
        OnOk();
    else
        OnCancel();
    Close();
}

void TCalcDialog::ExecAction(TAction& a)
{
    // The base class goes first; if it uses up the action or the form is closed by then, nothing
    // more is done.
    TCalcObject::ExecAction(a);
    if (a == btnNone || closed)
        return;
    // Fields and the switch below compare with actions such as btnEdit, so the key must be
    // translated before either sees it.
    if (a >= btnF1 && a <= btnF6)
        a = GetFunc(a);
    if (a != btnClose) {
        Evaluate(a);
        if (a == btnNone)
            return;
    }
    switch (a) {
    case btnOk: answer(dlgOk); break;
    case btnCancel: answer(dlgCancel); break;
    case btnUp: Prev(); break;
    case btnDown: Next(); break;
    // An action nobody used goes back to the caller unchanged.
    default: return;
    }
    a = btnNone;
}
