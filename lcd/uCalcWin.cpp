// The framed window: geometry, drawing, answer keys; and the scroll bar.
#include "lcd/uCalcWin.h"

#include "lcd/TCalcHost.h"
#include "lcd/TLCD.h"

namespace {
// Room the new window leaves around it, and the caption bar's extra height.
enum { windowMargin = 20, captionPadding = 7 };

// Ties one bit of a window's buttons mask to the F key, label and action that Activate defines for
// it.
struct AnswerKey {
    int bit;
    int index;
    char const* label;
    TButtonAction action;
};

AnswerKey const answerKeys[] = {
    {wbYes, 1, "YES", btnYes},
    {wbNo, 2, "NO", btnNo},
    {wbCancel, 5, "CANCL", btnCancel},
    {wbOk, 6, "OK", btnOk},
};

int smallHeight(TLCDDisplay const* lcd)
{
    return lcd ? lcd->smallFont->charHeight : 0;
}
}  // namespace

TCalcWin::TCalcWin(TCalcHost* owner, TCalcObject* parentObject) : TCalcObject(owner, parentObject), caption("")
{
    int lw = lcd ? lcd->width : 0, lh = lcd ? lcd->height - lcd->TRHeight - lcd->BRHeight : 0;
    // Without an LCD both sizes come out as -20; drawWindow returns early in that case.
    TCalcWin::SetBounds(0, 0, lw - windowMargin, lh - windowMargin);
}

// A centred window ignores left and top. With an LCD 64 high, TRHeight and BRHeight 8 each and a
// window 30 high, y is 8 + (48 - 30) / 2 = 17.
void TCalcWin::SetBounds(int left, int top, int width, int height)
{
    w = width;
    h = height;
    if (centered && lcd) {
        x = (lcd->width - w) / 2;
        y = lcd->TRHeight + (lcd->height - lcd->TRHeight - lcd->BRHeight - h) / 2;
    } else {
        x = left;
        y = top;
    }
    calcClient();
}

void TCalcWin::SetCenter(bool on)
{
    centered = on;
    // Passing the current x and y back means that switching centring off leaves the window where
    // it was.
    SetBounds(x, y, w, h);
}

void TCalcWin::calcCaption()
{
    captionHeight = smallHeight(lcd) + captionPadding;
}

void TCalcWin::calcClient()
{
    clientWidth = w - 2;
    calcCaption();
    clientHeight = h - captionHeight;
}

// Uses lcd unchecked; drawWindow tests it first.
void TCalcWin::drawFrame()
{
    lcd->drawRect(x, y, x + w, y + h, false);
    // Each pass draws one bottom and one right line, a pixel further out. With x and y 0, w 50, h
    // 20 and shadow 2, the bottom lines run from 1 to 51 at y 21 and from 2 to 52 at y 22.
    for (int i = 0; i < shadow; ++i) {
        int by = y + h + i + 1, rx = x + w + i + 1;
        lcd->drawLine(x + i + 1, by, rx, by, false);
        lcd->drawLine(rx, by, rx, y + i, false);
    }
}

void TCalcWin::Refresh()
{
    drawWindow();
    refreshChild();
}

void TCalcWin::refreshChild()
{
    if (child)
        child->Refresh();
}

void TCalcWin::drawWindow()
{
    if (!lcd)
        return;
    drawFrame();
    lcd->fillRect(x + 1, y + 1, x + w, y + h, false);
    if (caption.Length() == 0)
        return;
    int cw = lcd->smallFont->charWidth, ch = lcd->smallFont->charHeight;
    // A caption wider than the box is cut to the box.
    int fit = cw > 0 ? (w - 2) / cw : 0;
    XString shown = caption.SubString(1, fit > 0 ? fit : 0);
    lcd->drawText(x + (w - shown.Length() * cw) / 2, y + 2, shown, lcd->smallFont.get());
    if (invertCaption) {
        TRect bar = {x + 1, y + 1, x + w - 1, y + ch + 3};
        lcd->invertRect(bar);
    } else {
        lcd->drawLine(x + 2, y + ch + 3, x + w - 1, y + ch + 3, false);
    }
}

void TCalcWin::Activate()
{
    if (parent) {
        parent->SetChild(this);
        // Must come before the keys below are cleared and redefined, because it saves the labels
        // the LCD shows at that moment.
        StoreFunc();
    }
    for (int i = 1; i <= 6; ++i)
        ClearFunc(i);
    for (AnswerKey const& k : answerKeys)
        if (buttons & k.bit)
            DefFunc(k.index, k.label, k.action);
    Refresh();
    // A run that ends without an answer therefore returns mrNone, not the answer of an earlier
    // run.
    result = mrNone;
}

void TCalcWin::answer(int modalResult)
{
    result = modalResult;
    Close();
}

void TCalcWin::ExecAction(TAction& a)
{
    if (!answered(a))
        refuseKey(a);
}

// Returns false only for an action no case here takes, leaving it in a for the caller to use or
// refuse. An F key has by then been replaced by its assigned action.
bool TCalcWin::answered(TAction& a)
{
    if (child || (calc && calc->Terminated())) {
        TCalcObject::ExecAction(a);
        return true;
    }
    if (a >= btnF1 && a <= btnF6) {
        TButtonAction const key = GetFunc(a);
        // An F key with no action is refused here and reported as handled, so the caller does not
        // sound a second tone.
        if (key == btnNone) {
            refuseKey(a);
            return true;
        }
        a = key;
    }
    switch (a) {
    case btnClose: break;
    case btnCancel: answer(mrCancel); break;
    case btnOk:
    case btnEnter: answer(mrOk); break;
    case btnYes: answer(mrYes); break;
    case btnNo: answer(mrNo); break;
    default: return false;
    }
    a = btnNone;
    return true;
}

// An empty action makes no sound, so calling this for one already used up does no harm.
void TCalcWin::refuseKey(TAction& a)
{
    if (a == btnNone)
        return;
    if (calc)
        calc->Beep(refusedCharTone.hertz, refusedCharTone.ms);
    a = btnNone;
}

int TCalcWin::ShowModal()
{
    return TCalcObject::ShowModal();
}

// ---- TCalcScrollBar

TCalcScrollBar::TCalcScrollBar(TLCDDisplay* display) : lcd(display) {}

void TCalcScrollBar::SetBounds(int l, int t, int wd, int ht)
{
    left = l;
    top = t;
    width = wd;
    height = ht;
}

void TCalcScrollBar::SetLayout(double lo, double hi, double pg)
{
    minimum = lo;
    maximum = hi;
    page = pg;
}

// Works the answer out afresh from the current layout: a page of 5 over a range of 20 needs a bar,
// a page of 20 does not.
bool TCalcScrollBar::Visible()
{
    visible = lcd && page < maximum - minimum;
    return visible;
}

void TCalcScrollBar::Draw()
{
    if (!Visible() || width < 2 || height < 3)
        return;
    lcd->drawRect(left, top, left + width, top + height, false);
    if (style != sbThumb)
        return;
    double range = maximum - minimum;
    if (range <= 0)
        return;
    // The thumb is to the inner height as the page is to the range: height 42, page 5 and range 20
    // give 40 * 5 / 20 = 10 pixels.
    double thumb = (height - 2) * page / range;
    if (thumb < 1)
        thumb = 1;
    // A position outside the range is pinned to its nearer end.
    double at = position < minimum ? 0 : position > maximum ? range : position - minimum;
    int t = top + int((height - thumb) * at / range) + 1;
    int b = t + int(thumb) - 1;
    // Keeps the thumb off the bottom outline. In the example above, the end position gives t = top
    // + 33 and b = top + 42, which is cut to top + 41.
    if (b >= top + height)
        b = top + height - 1;
    // A one-pixel thumb at the end would start on the outline itself, so it moves up to stay
    // visible.
    if (t > b)
        t = b;
    TRect r = {left + 1, t, left + width - 1, b};
    lcd->invertRect(r);
}
