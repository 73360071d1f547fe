// The fields of a dialog form: label, text and number edits, check box, combo box.
#include <algorithm>

#include "lcd/LcdGlyphs.h"
#include "lcd/TCalcHost.h"
#include "lcd/TInputBox.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcDialog.h"
#include "lcd/uCalcMnu.h"

namespace {
// Implements the kinds of field a form can hold, each drawing itself at absolute LCD coordinates
// worked out from the form's corner. When a field gets the focus, its SetFocus clears the form's
// function keys and defines its own, whose actions then arrive in Eval. Eval sets an action it has
// used to btnNone and leaves others for the form. Edits and combo boxes run a window of their own
// inside Eval and take over its answer only when it was confirmed.
enum { allStyles = 0xffff };

int normalHeight(TCalcDialog const* d)
{
    return d && d->lcd ? d->lcd->normalFont->charHeight : 0;
}

int normalWidth(TLCDDisplay const* lcd)
{
    return lcd ? lcd->normalFont->charWidth : 0;
}

// The band over a focused field's text, one pixel higher than the cell.
void invertBand(TLCDDisplay* lcd, int left, int top, int cells)
{
    TRect band = {left, top - 1, left + cells * normalWidth(lcd), top + lcd->normalFont->charHeight};
    lcd->invertRect(band);
}

// The text cut to the cells between left and the LCD's right edge.
XString fitted(TLCDDisplay const* lcd, int left, XString const& text, TLCDFont const* font)
{
    int cw = font->charWidth;
    // Only whole cells count: from left 100 on a 240-pixel LCD, 8-pixel cells give 17. A start
    // beyond the right edge gives a negative number, which becomes an empty text.
    int fit = cw > 0 ? (lcd->width - left) / cw : 0;
    return text.SubString(1, std::max(fit, 0));
}
}  // namespace

// ---- TCalcComponent

TCalcComponent::TCalcComponent(int x, int y, TCalcDialog* owner)
    : lcd(owner ? owner->lcd : nullptr), dialog(owner)
{
    int lw = lcd ? lcd->width : 0;
    // The qualified call states that this class's version runs; during construction an override in
    // a derived class would not be reached anyway. With an LCD 240 wide and x 10, the width is 229
    // and right is 239 for a form at left 0.
    TCalcComponent::SetBounds(x, y, lw - x - 1, normalHeight(owner));
}

TCalcComponent::TCalcComponent(int x, int y, int w, int h, TCalcDialog* owner)
    : lcd(owner ? owner->lcd : nullptr), dialog(owner)
{
    TCalcComponent::SetBounds(x, y, w, h);
}

void TCalcComponent::SetBounds(int x, int y, int w, int h)
{
    // The form's corner is added once, here, so a form whose corner changes later does not move
    // its fields.
    left = (dialog ? dialog->left : 0) + x;
    top = (dialog ? dialog->top : 0) + y;
    width = w;
    height = h;
    right = left + width;
    bottom = top + height;
}

void TCalcComponent::SetFocus()
{
    focused = true;
    // Wipes every key, so a derived SetFocus must call this one before it defines its own.
    if (dialog)
        dialog->ClearAllFunc();
}

void TCalcComponent::InputChar(int) {}

void TCalcComponent::defineAnswerKeys()
{
    if (!dialog)
        return;
    // Defined again for each focus change, since TCalcComponent::SetFocus has just cleared the
    // pair that the form set in Activate.
    dialog->DefFunc(5, "CANCL", btnCancel);
    dialog->DefFunc(6, "OK", btnOk);
}

// ---- TCalcLabel

TCalcLabel::TCalcLabel(int x, int y, XString t, TCalcDialog* owner) : TCalcComponent(x, y, owner), text(t)
{
    // Makes moveFocus pass over labels, and Evaluate withhold actions from one.
    focusable = false;
}

void TCalcLabel::Draw()
{
    if (lcd)
        lcd->drawText(left, top, fitted(lcd, left, text, lcd->smallFont.get()), lcd->smallFont.get());
}

// ---- TCalcEdit

TCalcEdit::TCalcEdit(int x, int y, XString t, TCalcDialog* owner) : TCalcComponent(x, y, owner), text(t) {}

TCalcEdit::TCalcEdit(int x, int y, int w, XString t, TCalcDialog* owner)
    : TCalcComponent(x, y, w, normalHeight(owner), owner), text(t)
{
}

void TCalcEdit::ClearLine()
{
    if (!lcd)
        return;
    TRect r = {left, top, right, bottom};
    lcd->clearRect(r, TColor(-1));
}

void TCalcEdit::Draw()
{
    if (!lcd)
        return;
    // Clears the whole field first, so that a shorter text leaves no rest of a longer one, nor of
    // the focus band.
    ClearLine();
    XString shown = fitted(lcd, left, text, lcd->normalFont.get());
    lcd->drawText(left, top, shown, lcd->normalFont.get());
    if (focused)
        invertBand(lcd, left, top, shown.Length());
}

void TCalcEdit::edit(TAction& a, XString prompt, int style)
{
    // Other actions stay as they are, so that the form can still use them.
    if (a != btnEdit || !dialog)
        return;
    // A cancelled edit keeps the old text.
    XString typed = text;
    if (AskText(dialog->calc, dialog, prompt, style, typed) == mrOk)
        text = typed;
    // The action counts as used after a cancelled input box too, so the form does not go on to
    // handle it.
    a = btnNone;
}

void TCalcEdit::Eval(TAction& a)
{
    edit(a, "INPUT", allStyles);
}

void TCalcEdit::SetFocus()
{
    TCalcComponent::SetFocus();
    if (dialog)
        dialog->DefFunc(1, "EDIT", btnEdit);
    defineAnswerKeys();
}

void TCalcEdit::InputChar(int ch)
{
    if (lcd && lcd->inputLine)
        lcd->inputLine->InsertText(XString(char(ch)));
}

// ---- TCalcNumEdit

TCalcNumEdit::TCalcNumEdit(int x, int y, double value, TCalcDialog* owner)
    : TCalcEdit(x, y, DoubleToStr(value, -1), owner)
{
}

TCalcNumEdit::TCalcNumEdit(int x, int y, int w, double value, TCalcDialog* owner)
    : TCalcEdit(x, y, w, DoubleToStr(value, -1), owner)
{
}

void TCalcNumEdit::Eval(TAction& a)
{
    // Shares the input box of the plain edit but asks for digits and a point only, as GetValue
    // converts the text to a number.
    edit(a, "INPUT VALUE...", isDigits | isPoint);
}

void TCalcNumEdit::InputChar(int)
{
    if (dialog && dialog->calc)
        dialog->calc->Beep(refusedCharTone.hertz, refusedCharTone.ms);
}

// ---- TCalcCheckBox

TCalcCheckBox::TCalcCheckBox(int x, int y, XString text, TCalcDialog* owner)
    : TCalcComponent(x, y, owner), caption(text)
{
}

void TCalcCheckBox::Draw()
{
    if (!lcd)
        return;
    TRect r = {left, top, right, bottom};
    lcd->clearRect(r, TColor(-1));
    lcd->drawText(left, top, XString(char(checked ? glyphChecked : glyphUnchecked)), lcd->normalFont.get());
    // The mark takes one normal-font cell and the caption follows in the small font, so the two
    // widths are added separately: 8 plus 5 characters of 6 pixels make a band 38 wide.
    int textLeft = left + normalWidth(lcd);
    XString shown = fitted(lcd, textLeft, caption, lcd->smallFont.get());
    lcd->drawText(textLeft, top, shown, lcd->smallFont.get());
    if (focused) {
        TRect band = {left, top - 1, textLeft + shown.Length() * lcd->smallFont->charWidth,
                      top + lcd->normalFont->charHeight};
        lcd->invertRect(band);
    }
}

void TCalcCheckBox::Eval(TAction& a)
{
    if (a != btnEval)
        return;
    checked = !checked;
    // Redrawn at once, as the form does not refresh after a field has used an action.
    Draw();
    a = btnNone;
}

void TCalcCheckBox::SetFocus()
{
    TCalcComponent::SetFocus();
    if (dialog)
        dialog->DefFunc(2, "CHECK", btnEval);
    defineAnswerKeys();
}

// ---- TCalcComboBox

TCalcComboBox::TCalcComboBox(int x, int y, TStrings* list, TCalcDialog* owner)
    : TCalcComponent(x, y, owner)
{
    if (list)
        items.AddStrings(list);
}

TCalcComboBox::~TCalcComboBox() = default;

void TCalcComboBox::Draw()
{
    if (!lcd)
        return;
    TRect r = {left, top, right, bottom};
    lcd->clearRect(r, TColor(-1));
    // An index outside the list is shown as its number, so -1 stands there until an item is
    // chosen.
    XString text = index >= 0 && index < items.Count() ? items.String(index) : IntToStr(index);
    lcd->drawText(left, top, fitted(lcd, left, text, lcd->normalFont.get()), lcd->normalFont.get());
    if (!focused)
        return;
    // The band is as wide as the longest item, not the current one, so it keeps its width while
    // stepping: items of 3, 8 and 5 characters give 8 cells, or fewer if the LCD ends before.
    int longest = 0;
    for (int i = 0; i < items.Count(); ++i)
        longest = std::max(longest, items.String(i).Length());
    int cw = normalWidth(lcd);
    int cells = cw > 0 ? std::min(longest, (lcd->width - left) / cw) : 0;
    invertBand(lcd, left, top, cells);
}

void TCalcComboBox::select()
{
    if (!dialog)
        return;
    TCalcMenu menu(dialog->calc, dialog);
    menu.SetCaption("Make a choice...");
    menu.SetDefault(index);
    // Ids start at 1, which leaves 0 free to mean no choice; the third item has id 3 and comes
    // back as index 2.
    for (int i = 0; i < items.Count(); ++i)
        menu.AddItem(items.String(i), i + 1);
    int chosen = RunWindow(menu);
    // Ids outside the list are a cancel.
    if (chosen >= 1 && chosen <= items.Count())
        index = chosen - 1;
}

void TCalcComboBox::Eval(TAction& a)
{
    switch (a) {
    case btnLeft:
        if (index > 0)
            --index;
        break;
    case btnRight:
        // Stepping stops at the ends without wrapping. From -1 the first step right gives item 0;
        // in an empty list -1 is not below -1, so the index stays.
        if (index < items.Count() - 1)
            ++index;
        break;
    case btnEval: select(); break;
    default: return;
    }
    // Also reached when the index did not change, so LEFT at the first item is still used up here.
    Draw();
    a = btnNone;
}

void TCalcComboBox::SetFocus()
{
    TCalcComponent::SetFocus();
    // The key sends btnEval, which Eval answers by opening the menu.
    if (dialog)
        dialog->DefFunc(2, "SELECT", btnEval);
    defineAnswerKeys();
}
