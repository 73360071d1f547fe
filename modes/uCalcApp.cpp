// The frame and list helpers of the application screens.
#include "modes/uCalcApp.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "app/TCalc.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcObj.h"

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

void ActivateApp(TCalcObject& screen, XString& selectCaption, TAppKey const (&keys)[5], TButtonAction select)
{
    selectCaption = SelectCaption(screen.getParentName(), selectCaption);
    for (int i = 0; i < 5; ++i)
        screen.DefFunc(i + 1, keys[i].label, keys[i].action);
    screen.DefFunc(6, selectCaption, select);
    if (screen.calc)
        screen.calc->menusEnabled = false;
}

bool TakeAppAction(TCalcObject& screen, TButtonAction& action)
{
    screen.TCalcObject::ExecAction(action);
    if (action == btnNone || screen.HasChild())
        return false;
    if (action >= btnF1 && action <= btnF6)
        action = screen.GetFunc(action);
    return true;
}

bool OpenedFromRPN(TCalcObject const& screen)
{
    return screen.getParentName() == rpnParentName;
}

void ListUp(int& cursor, int& offset)
{
    if (cursor > 0)
        --cursor;
    else if (offset > 0)
        --offset;
}

void ListDown(int& cursor, int& offset, int count, int rows)
{
    if (offset + cursor >= count - 1)
        return;
    if (cursor < rows - 1)
        ++cursor;
    else
        ++offset;
}

void DrawScrollMarks(TLCDDisplay* lcd, int offset, int count, int top, int bottom)
{
    if (!lcd)
        return;
    int last = lcd->TextColumns() - 1;
    if (last < 0 || top < bottom)
        return;
    if (offset > 0)
        lcd->printText(last, top, XString(char(glyphMoreAbove)));
    if (offset + (top - bottom) < count - 1)
        lcd->printText(last, bottom, XString(char(glyphMoreBelow)));
}
