// The frame of the application screens.
#include "modes/uCalcApp.h"

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "core/digits.h"
#include "engine/atom.h"
#include "engine/atomstack.h"
#include "engine/calcstate.h"
#include "engine/razazi.h"
#include "lcd/LcdGlyphs.h"
#include "lcd/TCalcHost.h"
#include "lcd/TInputBox.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcMsgBox.h"
#include "modes/TNumberBox.h"
#include "numeric/ameasure.h"

// Turns numbers and values into text that reads back, and drives the frame of a modal screen.
// Activate labels the function keys; ExecAction translates a key into its action, deals with
// select and cancel itself and hands the rest to onAction. select asks selectRefusal first, then
// sends the value from chosen to the algebraic line or the stack, according to the parent's name,
// and closes the screen.
char const* const rpnParentName = "CALCRPN";
char const* const algParentName = "CALCALG";

namespace {

// Seventeen significant digits tell any two doubles apart, so a longer text would gain nothing.
int const maxSignificantDigits = 17;

}  // namespace

XString FormatText(char const* format, ...)
{
    va_list args;
    va_start(args, format);
    // The measuring pass uses up args, so the writing pass needs its own copy, taken before it.
    va_list again;
    va_copy(again, args);
    // A null buffer of size 0 only measures. The count leaves out the closing zero, hence the
    // extra byte below; a format error gives a negative count and so an empty text.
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

namespace {

// |x| to `digits` significant digits as "d.ddd" (trailing zeros kept) and
// the exponent of its leading digit.
std::string mantissaText(double x, int digits, int& exponent)
{
    TDigits const d = roundedDigits(x, digits);
    // The point's place counts the digits before it: 1234.5 has point 4, so its leading digit
    // stands for 10 to the power 3.
    exponent = d.point - 1;
    return d.digits.substr(0, 1) + (digits > 1 ? "." + d.digits.substr(1) : "");
}

}  // namespace

XString StateDoubleText(double x)
{
    XString text = DoubleToStr(x, -1);
    // The finite test is needed because a NaN never equals itself and would otherwise go on to the
    // digit search.
    if (StrToDouble(text) == x || !std::isfinite(x))
        return text;
    // Exponent form of 15 digits or more, the fewest that read back: none
    // fewer than the shortest text has do. Written as the files have it:
    // "1.00000000000000E-20", two exponent digits at least, no "+".
    int const shortest = static_cast<int>(shortestDigits(x).digits.size());
    for (int digits = shortest > 15 ? shortest : 15; digits <= maxSignificantDigits; ++digits) {
        int exponent = 0;
        std::string const m = mantissaText(x, digits, exponent);
        text = FormatText("%s%sE%s%02d", x < 0 ? "-" : "", m.c_str(), exponent < 0 ? "-" : "", std::abs(exponent));
        if (StrToDouble(text) == x)
            break;
    }
    return text;
}

XString SignificantText(double x, int digits, bool exponentForm)
{
    if (!std::isfinite(x) || x == 0 || digits < 1)
        return DoubleToStr(x, -1);
    digits = digits < maxSignificantDigits ? digits : maxSignificantDigits;
    if (!exponentForm) {
        // The exponent after rounding: 9.9999996 to 6 digits is 1E1.
        int const decimals = digits - 1 - (roundedDigits(x, digits).point - 1);
        // For 1234.56 to 3 digits the count is 3 - 1 - 3 = -1, raised to 0: the plain form keeps
        // every digit before the point and drops only the fraction.
        return DoubleToStr(x, decimals > 0 ? decimals : 0);
    }
    TDigits d = roundedDigits(x, digits);
    // x is not zero here, so a nonzero digit remains and the text cannot become empty.
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    return XString(digitsText(d, x < 0, true).c_str());
}

XString NumberText(double x, unsigned char format, int room, int maxDigits)
{
    if (!std::isfinite(x))
        return atomStateText(atom(x, aifDec));
    if (x == 0)
        return std::signbit(x) ? "-0" : "0";
    double const size = std::fabs(x);
    bool const exponentForm = format == aifExp || size >= 1e15 || size < 1e-5;
    // All the digits that read back, fewer where the room or the cap asks.
    TDigits const shortest = shortestDigits(x);
    int const all = static_cast<int>(shortest.digits.size());
    int digits = all < maxDigits ? all : maxDigits;
    XString best = digits == all ? XString(digitsText(shortest, x < 0, exponentForm).c_str())
                                 : SignificantText(x, digits, exponentForm);
    // Drops one digit at a time until the text fits: a third in a room of 8 ends at 6 digits,
    // "0.333333". It stops at one digit, so the result can still be longer than the room, as with
    // a large number in plain form.
    while (--digits >= 1 && best.Length() > room)
        best = SignificantText(x, digits, exponentForm);
    return best;
}

XString ValueText(atom const& value, int room, int maxDigits)
{
    switch (value.type()) {
    case aDouble:
        return NumberText(double(value), value.format(), room, maxDigits);
    case aMeasure: {
        CMeasure const* m = value.asmeasure();
        XString unit = "_" + m->Unit().ToString();
        unsigned char format = m->ExponentForm() ? aifExp : value.format();
        // The unit is never shortened; its length comes off the number's room, and a long unit can
        // press the number down to one digit.
        return NumberText(m->GetValue(), format, room - unit.Length(), maxDigits) + unit;
    }
    case aComplex: {
        CComplex const z = static_cast<CComplex>(value);
        if (z.imag() == 0)
            return NumberText(z.real(), value.format(), room, maxDigits);
        // Both parts get a practically unlimited room, so only maxDigits shortens a complex
        // number.
        return "(" + NumberText(z.real(), value.format(), 1 << 30, maxDigits) + "," +
               NumberText(z.imag(), value.format(), 1 << 30, maxDigits) + ")";
    }
    default:
        return atomStateText(value);
    }
}

XString InsertedText(atom const& value)
{
    // An expression in brackets: the algebraic line does not take quotes.
    if (value.type() == aExpression && value.text())
        return "(" + XString(value.text()) + ")";
    XString text = ValueText(value);
    // Characters count from 1 here. A complex number already starts with its own bracket, so it
    // gets no second pair.
    return text.Length() > 0 && text[1] == '-' ? "(" + text + ")" : text;
}

bool TypedNumber(XString const& text, double& x)
{
    XString t = text.Trim();
    if (t.Length() == 0) {
        x = 0;
        return true;
    }
    if (std::string(t.chars()).find_first_of("0123456789") == std::string::npos)
        return false;  // a sign or a point alone
    // A number beyond the range reads as an infinity here: the caller says so.
    atom const read = str2atom(t.c_str());
    // Anything but a real or an integer is refused, and x then keeps the caller's value.
    if (read.type() != aDouble && read.type() != aInteger)
        return false;
    x = double(read);
    return true;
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
    // Row 0 is the bottom one, so the title goes to rows - 1, over the filler. A title of 9
    // characters in 22 columns starts at column 6; one wider than the row starts at 0.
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

// The frame is kept by reference, so it must outlive the screen. The caption reads the parameter
// because selectCaption is declared, and so initialised, before the member frame.
TCalcApp::TCalcApp(TCalcHost* owner, TAppFrame const& appFrame)
    : TCalcObject(owner, nullptr), selectCaption(appFrame.caption), frame(appFrame)
{
    SetName(frame.name);
}

void TCalcApp::Activate()
{
    Open();
    // The label is passed back in, so a parent of neither mode leaves the one from the last
    // opening.
    selectCaption = SelectCaption(getParentName(), selectCaption);
    for (int i = 0; i < 5; ++i)
        DefFunc(i + 1, frame.keys[i].label, frame.keys[i].action);
    DefFunc(6, selectCaption, frame.select);
    if (calc)
        calc->SetMenusEnabled(false);
}

void TCalcApp::Refresh()
{
    if (!lcd)
        return;
    DrawAppTitle(lcd, frame.title);
    drawRows();
    if (child)
        child->Refresh();
}

void TCalcApp::ExecAction(TAction& action)
{
    TCalcObject::ExecAction(action);
    // btnNone means the action is already used up; with a child open, the keys stop here and do
    // not reach the screen beneath.
    if (action == btnNone || HasChild())
        return;
    // action is a reference, so when onAction declines it the caller sees the translated action,
    // not the function key.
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

bool TCalcApp::openedFromAlgebraic() const
{
    return getParentName() == algParentName;
}

void TCalcApp::insertChosen()
{
    atom value;
    if (lcd && openedFromAlgebraic() && chosen(value))
        lcd->inputLine->InsertText(InsertedText(value));
}

void TCalcApp::select()
{
    XString const refusal = selectRefusal();
    if (refusal.Length() > 0) {
        ShowError(calc, refusal);
        return;
    }
    insertChosen();
    atom value;
    // A full stack refuses the value with its message.
    if (stack && openedFromRPN() && chosen(value) && (!calc || calc->PushTypedInput()) && !stack->push(value))
        ShowError(calc, stack->errmsg());
    Close();
}

bool TCalcApp::askNumber(XString prompt, XString text, double& number, bool selected)
{
    TNumberBox box(calc, this, selected);
    box.SetCheck(NumberFault);
    XString typed = text;
    int answer = AskText(box, prompt, isDigits | isPoint, typed, this);
    // The box answers OK only for a finite number.
    double x = 0;
    // Cancelling leaves number untouched. An empty text accepted with OK counts as 0.
    if (answer != mrOk || !TypedNumber(typed, x) || !std::isfinite(x))
        return false;
    number = x;
    return true;
}
