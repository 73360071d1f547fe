// The frame of the application screens.
#include "modes/uCalcApp.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "app/TCalc.h"
#include "core/kqxml.h"
#include "engine/atom.h"
#include "engine/atomstack.h"
#include "lcd/TInputBox.h"
#include "lcd/TLCD.h"
#include "modes/uCalcRPN.h"

char const* const rpnParentName = "CALCRPN";

XString FormatText(char const* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    XString text;
    if (n > 0) {
        std::vector<char> buffer(static_cast<size_t>(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, again);
        text = buffer.data();
    }
    va_end(again);
    return text;
}

XString StateDoubleText(double x)
{
    XString text = DoubleToStr(x, -1);
    if (StrToDouble(text) == x || !std::isfinite(x))
        return text;
    // Exponent form with the fewest digits that read back; the reader takes no "+".
    for (int digits = 15; digits <= 17; ++digits) {
        std::string e = FormatText("%.*E", digits - 1, x).c_str();
        size_t plus = e.find("E+");
        if (plus != std::string::npos)
            e.erase(plus + 1, 1);
        text = e.c_str();
        if (StrToDouble(text) == x)
            break;
    }
    return text;
}

void DrawAppTitle(TLCDDisplay* lcd, char const* title)
{
    if (!lcd)
        return;
    int rows = lcd->TextRows(), cols = lcd->TextColumns();
    if (rows <= 0 || cols <= 0)
        return;
    XString filler;
    for (int i = 0; i < cols; ++i)
        filler += XString(char(glyphTitleFill));
    lcd->printText(0, rows - 1, filler);
    int column = (cols - XString(title).Length()) / 2;
    lcd->printText(column > 0 ? column : 0, rows - 1, title);
}

XString SelectCaption(XString parentName, XString current)
{
    XString arrow{char(glyphArrow)};
    if (parentName.Pos("RPN", 1) > 0)
        return arrow + "STCK";
    if (parentName.Pos("ALG", 1) > 0)
        return arrow + "EXPR";
    return current;
}

xmltree* StateDocument(xmlnode* element)
{
    return element ? dynamic_cast<xmltree*>(element->getowner()) : nullptr;
}

TCalcApp::TCalcApp(TCalc* owner, TAppFrame const& appFrame)
    : TCalcObject(owner, nullptr), selectCaption(appFrame.caption), frame(appFrame)
{
    SetName(frame.name);
}

void TCalcApp::Activate()
{
    Open();
    selectCaption = SelectCaption(getParentName(), selectCaption);
    for (int i = 0; i < 5; ++i)
        DefFunc(i + 1, frame.keys[i].label, frame.keys[i].action);
    DefFunc(6, selectCaption, frame.select);
    if (calc)
        calc->menusEnabled = false;
}

void TCalcApp::Refresh()
{
    if (!lcd)
        return;
    if (frame.bracketed)
        lcd->begin();
    DrawAppTitle(lcd, frame.title);
    drawRows();
    if (child)
        child->Refresh();
    if (frame.bracketed)
        lcd->end();
}

void TCalcApp::ExecAction(TButtonAction& action)
{
    TCalcObject::ExecAction(action);
    if (action == btnNone || HasChild())
        return;
    if (action >= btnF1 && action <= btnF6)
        action = GetFunc(action);
    // A box, menu or error box the action opens shows at once, whatever key
    // (or typed character) it came from: its loop paints before it waits.
    if (calc)
        calc->Invalidate();
    if (action == btnOk || action == frame.select)
        select();
    else if (action == btnCancel)
        Close();
    else if (!onAction(action))
        return;
    action = btnNone;
    if (calc)
        calc->Invalidate();
}

bool TCalcApp::openedFromRPN() const
{
    return getParentName() == rpnParentName;
}

void TCalcApp::select()
{
    atom value;
    TCalcRPN* rpn = calc ? calc->rpn : nullptr;
    if (stack && openedFromRPN() && chosen(value) && (!rpn || rpn->pushTyped()))
        stack->push(value);
    Close();
}

bool TCalcApp::askNumber(XString prompt, XString text, XString& typed)
{
    TInputBox* box = new TInputBox(calc, this);
    box->SetPrompt(prompt);
    box->SetStyle(isDigits | isPoint);
    box->SetButtons(wbOkCancel);
    if (text.Length() > 0)
        box->SetText(text);
    int answer = box->ShowModal();
    typed = box->GetText();
    delete box;
    if (calc)
        calc->setActiveObject(this);
    return answer == mrOk;
}
