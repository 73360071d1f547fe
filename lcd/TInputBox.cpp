// The input box: a framed window with a prompt bar and an input line of its own.
#include "lcd/TInputBox.h"

#include <algorithm>

#include "lcd/TLCD.h"

namespace {
enum { boxMargin = 10, boxPadding = 8, shadowWidth = 2 };
}

TInputBox::TInputBox(TCalc* owner, TCalcObject* parentObject)
    : TCalcWin(owner, parentObject), prompt(""), line(new TInputLine(lcd))
{
    SetCenter(true);
    int sch = lcd ? lcd->smallFont->charHeight : 0, nch = lcd ? lcd->normalFont->charHeight : 0;
    TCalcWin::SetBounds(0, 0, lcd ? lcd->width - boxMargin : 0, sch + nch + boxPadding);
    invertCaption = true;
    shadow = shadowWidth;
    RECT r = {x + 2, y + h - 1 - nch, x + w - 4, y + h - 1};
    line->SetRect(r);
}

TInputBox::~TInputBox()
{
    delete line;
}

void TInputBox::SetPrompt(XString text)
{
    prompt = text;
    caption = text;
}

void TInputBox::SetText(XString text)
{
    line->text = text;
    line->cursor = 0;
    line->firstVisible = 0;
}

void TInputBox::SetStyle(int style)
{
    line->style = style;
}

XString TInputBox::GetText() const
{
    return line->text;
}

void TInputBox::Refresh()
{
    drawWindow();
    drawLine();
    refreshChild();
}

void TInputBox::drawLine()
{
    if (!lcd || lcd->normalFont->charWidth <= 0)
        return;
    // A text longer than the box scrolls so the cursor stays inside it.
    int cw = lcd->normalFont->charWidth;
    int columns = std::max(int(line->rect.right - line->rect.left) / cw, 1);
    if (line->cursor < line->firstVisible)
        line->firstVisible = line->cursor;
    else if (line->cursor - line->firstVisible >= columns)
        line->firstVisible = line->cursor - columns + 1;
    // Drawn from a copy cut to the box, so nothing runs over the frame.
    TInputLine shown(lcd);
    shown.SetRect(line->rect);
    shown.text = line->text.SubString(line->firstVisible + 1, columns);
    shown.cursor = line->cursor - line->firstVisible;
    shown.Draw();
}

void TInputBox::Activate()
{
    TCalcWin::Activate();
    line->CursorEnd();
    // Drawn again with the cursor where typing goes.
    Refresh();
}

void TInputBox::ExecAction(TButtonAction& a)
{
    bool hadChild = child != nullptr;
    TCalcWin::ExecAction(a);
    // An action for an open child (a unit menu) never reaches the line.
    if (a != btnNone && !hadChild && !closed)
        line->ExecAction(a);
}
