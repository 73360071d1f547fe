// The input box: a framed window with a prompt bar and an input line of its own.
#include "lcd/TInputBox.h"

#include "lcd/TCalcHost.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcMsgBox.h"

namespace {
enum { boxMargin = 10, boxPadding = 8, shadowWidth = 2 };
}

TInputBox::TInputBox(TCalcHost* owner, TCalcObject* parentObject)
    : TCalcWin(owner, parentObject), prompt(""), line(lcd, owner)
{
    SetCenter(true);
    int sch = lcd ? lcd->smallFont->charHeight : 0, nch = lcd ? lcd->normalFont->charHeight : 0;
    TCalcWin::SetBounds(0, 0, lcd ? lcd->width - boxMargin : 0, sch + nch + boxPadding);
    invertCaption = true;
    shadow = shadowWidth;
    TRect r = {x + 2, y + h - 1 - nch, x + w - 4, y + h - 1};
    line.SetRect(r);
}

void TInputBox::SetPrompt(XString text)
{
    prompt = text;
    caption = text;
}

void TInputBox::SetText(XString text)
{
    line.text = text;
    line.cursor = 0;
    line.firstVisible = 0;
}

void TInputBox::SetStyle(int style)
{
    line.style = style;
}

XString TInputBox::GetText() const
{
    return line.text;
}

int AskText(TCalcHost* calc, TCalcObject* parent, XString prompt, int style, XString& text, TCalcObject* back)
{
    TInputBox box(calc, parent);
    return AskText(box, prompt, style, text, back);
}

int AskText(TInputBox& box, XString prompt, int style, XString& text, TCalcObject* back)
{
    box.SetPrompt(prompt);
    box.SetStyle(style);
    box.SetText(text);
    box.SetButtons(wbOkCancel);
    int const answer = RunWindow(box, back);
    text = box.GetText();
    return answer;
}

void TInputBox::Refresh()
{
    drawWindow();
    // The line keeps to its rectangle inside the frame, scrolled to its cursor.
    line.Draw();
    refreshChild();
}

void TInputBox::Activate()
{
    TCalcWin::Activate();
    line.CursorEnd();
    // Drawn again with the cursor where typing goes.
    Refresh();
}

bool TInputBox::refused()
{
    TTextFault const fault = check(line.text);
    if (fault.words.Length() == 0)
        return false;
    ShowErrorOver(calc, this, fault.words);
    line.selected = false;
    line.SetCursorPos(fault.cursor);
    Refresh();
    return true;
}

void TInputBox::ExecAction(TAction& a)
{
    TButtonAction const key = a >= btnF1 && a <= btnF6 ? GetFunc(a.code) : a.code;
    bool const closing = calc && calc->Terminated();
    if (!child && !closing && check && (key == btnOk || key == btnEnter) && refused()) {
        a = btnNone;
        return;
    }
    // An action for an open child (a unit menu) never reaches the line; a
    // key the line has no use for is refused.
    if (!answered(a) && !line.Take(a))
        refuseKey(a);
}
