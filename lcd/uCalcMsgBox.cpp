// The message box: word wrap, drawing, and the error, confirmation and
// information functions.
#include "lcd/uCalcMsgBox.h"

#include <algorithm>

#include "lcd/TCalcHost.h"
#include "lcd/TLCD.h"

char const* const errorBoxCaption = "*** ERROR ***";
char const* const confirmBoxCaption = "*** CONFIRMATION ***";

namespace {
enum { boxMargin = 10, boxPadding = 6, textTop = 5, lineFeed = 10, barWidth = 5, barRoom = 8 };

// Wraps text into lines of at most `fit` cells; a broken word ends in "-".
void wrap(XString const& m, int fit, TStrings& lines)
{
    int len = m.Length();
    int s = 1, i = 1, blank = 0;
    // Even a box narrower than two cells places one character a line.
    int room = fit > 2 ? fit - 1 : 1;
    for (;;) {
        if (i >= len) {
            lines.Add(m.SubString(s, len - s + 1));
            return;
        }
        if (m[i] == lineFeed) {
            lines.Add(m.SubString(s, i - s));
            s = i = i + 1;
            blank = 0;
            continue;
        }
        if (m[i] == ' ')
            blank = i;
        ++i;
        if (i - s + 1 <= room)
            continue;
        if (blank > s) {
            lines.Add(m.SubString(s, blank - s));
            s = i = blank + 1;
        } else {
            lines.Add(m.SubString(s, i - s) + "-");
            s = i;
        }
        blank = 0;
    }
}

// A box over `over` (the active screen when null), run with its answer keys;
// `beep` sounds the error tone first.
int run(TCalcHost* calc, XString const& message, XString const& caption, int buttons, bool beep = false,
        TCalcObject* over = nullptr)
{
    TCalcMsgBox box(calc, over ? over : calc ? calc->ActiveObject() : nullptr, message);
    box.SetCaption(caption);
    box.SetInvertCaption(true);
    box.SetButtons(buttons);
    if (beep && calc)
        calc->Beep(errorBoxTone.hertz, errorBoxTone.ms);
    return RunWindow(box);
}
}  // namespace

TCalcMsgBox::TCalcMsgBox(TCalcHost* owner, TCalcObject* parentObject, XString text)
    : TCalcWin(owner, parentObject), message(text), bar(lcd)
{
    SetMsgLines();
}

void TCalcMsgBox::SetMsgLines()
{
    lines.Clear();
    first = 0;
    int width = lcd ? lcd->width - boxMargin : 0;
    int cw = lcd ? lcd->normalFont->charWidth : 0;
    // A line leaves the frame's two outline columns free.
    int textWidth = width - 2;
    wrap(message, cw > 0 ? textWidth / cw : 0, lines);
    rows = lines.Count();
    // A message taller than the text area scrolls: it is wrapped again beside the bar.
    if (lcd && lcd->normalFont->charHeight > 0) {
        int room = lcd->height - lcd->TRHeight - lcd->BRHeight - lcd->smallFont->charHeight - boxPadding;
        int most = std::max(room / lcd->normalFont->charHeight, 1);
        if (rows > most) {
            lines.Clear();
            wrap(message, cw > 0 ? (textWidth - barRoom) / cw : 0, lines);
            rows = most;
        }
    }
    int height = (lcd ? lcd->smallFont->charHeight + rows * lcd->normalFont->charHeight : 0) + boxPadding;
    shadow = 2;
    centered = true;
    SetBounds(x, y, w, h);
    SetBounds(0, 0, width, height);
}

void TCalcMsgBox::Refresh()
{
    drawWindow();
    if (!lcd)
        return;
    int cw = lcd->normalFont->charWidth, nch = lcd->normalFont->charHeight;
    int top = y + lcd->smallFont->charHeight + textTop;
    int textWidth = w;
    if (scrolls()) {
        textWidth = w - barRoom;
        int const count = lines.Count();
        bar.SetBounds(x + w - barWidth - 2, top - 1, barWidth, rows * nch);
        bar.SetLayout(0, count, rows);
        bar.SetPosition(double(first) * count / (count - rows));
        bar.Draw();
    }
    for (int k = 0; k < rows && first + k < lines.Count(); ++k) {
        XString line = lines.String(first + k);
        lcd->drawText(x + (textWidth - line.Length() * cw) / 2, top + k * nch, line, lcd->normalFont.get());
    }
    refreshChild();
}

void TCalcMsgBox::ExecAction(TAction& a)
{
    bool const mine = !child && !(calc && calc->Terminated()) && scrolls();
    // Any other key than the answers is refused with its tone.
    if (mine && (a == btnUp || a == btnDown)) {
        first = std::max(0, std::min(first + (a == btnDown ? 1 : -1), lines.Count() - rows));
        a = btnNone;
        return;
    }
    TCalcWin::ExecAction(a);
}

void ErrMsg(TCalcHost* calc, XString message, XString caption)
{
    run(calc, message, caption.UpperCase(), wbOk, true);
}

void ShowError(TCalcHost* calc, XString message)
{
    ErrMsg(calc, message, errorBoxCaption);
}

void ShowErrorOver(TCalcHost* calc, TCalcObject* over, XString message)
{
    run(calc, message, errorBoxCaption, wbOk, true, over);
}

int ConfirmMsg(TCalcHost* calc, XString message, XString caption)
{
    return run(calc, message, caption.UpperCase(), wbYesNoCancel);
}

void CalcMsg(TCalcHost* calc, XString message, XString caption)
{
    run(calc, message, "*** " + caption.UpperCase() + " ***", wbOk);
}
