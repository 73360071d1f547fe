// The RPN screen: activation, drawing, the normal mode's actions, push and eval.
#include "modes/uCalcRPN.h"

#include <string>

#include "core/astrings.h"
#include "engine/atomlist.h"
#include "engine/calcsettings.h"
#include "lcd/LcdGlyphs.h"
#include "lcd/TCalcHost.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcMsgBox.h"
#include "modes/uCalcModeKeys.h"

namespace {

char const* const clearQuestion = "Do you want to drop everything from stack?";
char const* const fullStackText = "(PUSH): Stack is full!";
char const* const notPastedText = "Not pasted: ";
// The symbolic functions (DERIV to LIMVX) have no evaluation in either mode.
char const* const symbolicText = "Symbolic functions are not computed!";
char const* const modeText = rpnModeName;
// Every input style bit from isDigits to isLetters.
int const rpnInputStyle = 0x3FF;

bool contains(XString const& text, char const* part)
{
    return text.Pos(part, 1) > 0;
}

bool isQuoted(XString const& t, char quote)
{
    int n = t.Length();
    return n >= 2 && t[1] == quote && t[n] == quote;
}

// The operator keys: their texts belong to a unit ("5_km/h", "5_m^-2") or
// join a measured value to what follows ("5_km+3_m", "2_m*3").
bool isOperatorKey(TButtonAction action)
{
    switch (action) {
    case btnAdd:
    case btnSub:
    case btnMul:
    case btnDiv:
    case btnYpowX: return true;
    default: return false;
    }
}

// The keys that never type into what is being typed: ENTER pushes it, CANCEL
// clears it, the clipboard's keys work on the clipboard, and EDIT, which
// this screen has not, is refused.
bool isLineKey(TButtonAction action)
{
    switch (action) {
    case btnEnter:
    case btnCancel:
    case btnPaste:
    case btnCopy:
    case btnCopyShown:
    case btnEdit: return true;
    default: return false;
    }
}

// "-" right after a number's exponent mark ("1E" typed on the keyboard) is
// the exponent's sign.
bool typesExponentSign(TInputLine const& line)
{
    XString const& t = line.text;
    int const at = line.cursor;
    if (at < 2 || (t[at] != 'E' && t[at] != 'e'))
        return false;
    char const c = t[at - 1];
    return (c >= '0' && c <= '9') || c == '.';
}

// Whether the cursor stands inside an open bracket of a complex number or a
// vector: "(1," or "[1 2".
bool insideBracket(TInputLine const& line)
{
    std::string const t = line.text.chars();
    int depth = 0;
    bool quoted = false;
    for (int i = 0; i < line.cursor && i < int(t.size()); ++i) {
        char const c = t[size_t(i)];
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '(' || c == '['))
            ++depth;
        else if (!quoted && (c == ')' || c == ']') && depth > 0)
            --depth;
    }
    return depth > 0;
}

// Whether a key types its text into what is being typed instead of computing:
// every key into a string; into an expression or several words every key but
// EEX and +/-, which act on the number at the cursor; into a measured value
// the operator keys, as the algebraic line takes them (ENTER computes the
// line as that line does), so any other key ends it and acts.
bool typesIntoEntry(TButtonAction action, TInputLine const& line)
{
    XString const& t = line.text;
    if (isQuoted(t, '"'))
        return true;
    if (action == btnEex || action == btnNeg)
        return false;
    if (isQuoted(t, '\'') || contains(t, " "))
        return true;
    if (action == btnSub && (typesExponentSign(line) || insideBracket(line)))
        return true;
    return contains(t, "_") && isOperatorKey(action);
}

}  // namespace

TCalcRPN::TCalcRPN(TCalcHost* owner) : TCalcObject(owner, nullptr), stack(owner ? owner->Stack() : nullptr)
{
    SetName("CalcRPN");
}

void TCalcRPN::Activate()
{
    SetMode(rpnNormal);
    ActivateModeScreen(*this, modeText, rpnInputStyle);
    RedrawScreen(*this);
}

void TCalcRPN::SetMode(TCalcRPNMode m)
{
    screenMode = m;
    if (m == rpnNormal) {
        DefNormalModeKeys(*this);
        selection.reset();
    } else if (m == rpnSelect) {
        DefFunc(1, XString(char(glyphArrow)) + "TOP", btn2Top);
        DefFunc(2, "SWAP", btnSwap);
        DefSelectModeKeys(*this);
    }
}

// ---- drawing

void TCalcRPN::drawLevel(int row, int level, int cols, bool moreAbove)
{
    XString const label = IntToStr(level + 1) + XString(moreAbove ? char(glyphMoreAbove) : ':');
    lcd->printText(0, row, label);
    if (!stack || level >= stack->count())
        return;
    // A value shortened to fit, or cut by the row, ends in the cut mark.
    int const room = cols - label.Length();
    bool shortened = false;
    XString text = stack->peek(level).getshown(stack->getprecision(), room, &shortened);
    if (shortened)
        text += XString(char(glyphCut));
    int const len = text.Length();
    if (len <= room)
        lcd->printText(cols - len, row, text);
    else
        lcd->printText(label.Length(), row, text.SubString(1, room - 1) + XString(char(glyphCut)));
}

void TCalcRPN::Refresh()
{
    if (!lcd)
        return;
    int rows = lcd->TextRows(), cols = lcd->TextColumns();
    bool typing = lcd->inputLine->Length() > 0;
    int first = typing ? 1 : 0;
    // The levels shown follow the selection.
    if (screenMode == rpnSelect)
        selection.follow(selectRows());
    int const lowest = selection.first();
    int levels = stack ? stack->count() : 0;
    for (int row = first; row < rows; ++row)
        drawLevel(row, lowest + row - first, cols, row == rows - 1 && levels > lowest + rows - first);
    if (typing)
        lcd->inputLine->Draw();
    if (screenMode == rpnSelect)
        lcd->invertRow(selection.row() + first);
    if (child)
        child->Refresh();
}

// ---- actions

void TCalcRPN::ExecAction(TAction& action)
{
    TCalcObject::ExecAction(action);
    if (action == btnNone || child)
        return;
    if (screenMode == rpnSelect) {
        ExecActionMode1(action);
        return;
    }
    // An empty function key is left to beep.
    if (action >= btnF1 && action <= btnF6 && GetFunc(action) != btnNone)
        action = GetFunc(action);
    if (TypeIntoLine(action)) {
        action = btnNone;
        return;
    }
    if (handleSpecial(action))
        action = btnNone;
    else if (TStackFunc f = RPNStackFunc(action)) {
        PushAndEval(f);
        action = btnNone;
    } else if (lcd)
        lcd->inputLine->ExecAction(action);
    if (action == btnNone)
        RedrawScreen(*this);
}

bool TCalcRPN::TypeIntoLine(TAction action)
{
    if (isLineKey(action) || !lcd)
        return false;
    XString const& text = lcd->inputLine->text;
    if (text.Length() == 0 || (action == btnConvert && contains(text, "_")))
        return false;
    if (!typesIntoEntry(action, *lcd->inputLine))
        return false;
    lcd->inputLine->ExecAction(action);
    return true;
}

// The keys of the normal mode that do more than evaluate a function; true when consumed.
bool TCalcRPN::handleSpecial(TButtonAction action)
{
    switch (action) {
    case btnEnter: return onEnter();
    case btnBackSpace: return onBackSpace();
    case btnClear: return onClear();
    case btnEex: return onEex();
    case btnPi: return onValueKey("Pi");
    case btnComplexI: return onValueKey("i");
    case btnNeg: return onNeg();
    case btnSto:
        if (pushTyped())
            StoreResult(-1);
        return true;
    case btnSwap:
    case btnDrop: return onLevelOne(action);
    case btnUp:
    case btnHist: return onSelect();
    case btnPaste: return onPaste();
    default: return false;
    }
}

bool TCalcRPN::onEnter()
{
    if (lcd->inputLine->Length() > 0)
        Push(lcd->inputLine->text);
    else if (stack && !stack->isempty()) {
        if (stack->count() >= stack->getcapacity())
            ShowError(calc, fullStackText);
        else
            stack->push(stack->peek(0));
    }
    return true;
}

bool TCalcRPN::onBackSpace()
{
    if (lcd->inputLine->Length() > 0)
        lcd->inputLine->BackSpace();
    else if (stack && !stack->drop(0))
        ShowError(calc, stack->errmsg());
    return true;
}

bool TCalcRPN::onClear()
{
    if (lcd->inputLine->Length() > 0)
        lcd->inputLine->Clear();
    else if (stack && ConfirmMsg(calc, clearQuestion, confirmBoxCaption) == mrYes)
        stack->clear();
    return true;
}

bool TCalcRPN::onEex()
{
    lcd->inputLine->StartExponent();
    return true;
}

// Pi, i: the typed number is pushed first; when that fails it stays in the line.
bool TCalcRPN::onValueKey(char const* name)
{
    if (pushTyped())
        Push(name);
    return true;
}

// The number at the cursor, else in an expression the operand there, else level 1
// after the typed text is pushed.
bool TCalcRPN::onNeg()
{
    TInputLine& line = *lcd->inputLine;
    bool const inExpression = isQuoted(line.text, '\'') && line.cursor > 0 && line.cursor < line.Length();
    if (line.Length() > 0 && line.SetSign2())
        return true;
    if (inExpression)
        line.SignOperand();
    else
        PushAndEval(sfNeg);
    return true;
}

// SWAP and DROP act on level 1 as in stack selection, after the typed number is pushed.
bool TCalcRPN::onLevelOne(TButtonAction action)
{
    if (!stack || !pushTyped())
        return true;
    bool ok = action == btnSwap ? stack->swap(0, 1) : stack->drop(0);
    if (!ok)
        ShowError(calc, stack->errmsg());
    return true;
}

bool TCalcRPN::onPaste()
{
    std::string clip;
    if (!calc || !calc->ClipboardText(clip))
        return true;
    XString const joined = PastedWords(clip);
    TInputLine& line = *lcd->inputLine;
    // Into a string or an expression being typed any text goes.
    if (!isQuoted(line.text, '"') && !isQuoted(line.text, '\'')) {
        TStringList words;
        int const n = split2strings(joined.c_str(), &words, false);
        for (int i = 0; i < n; ++i)
            if (!pushesAsValue(words[i])) {
                ShowError(calc, notPastedText + words[i] + " is not a value!");
                return true;
            }
    }
    line.InsertPasted(joined);
    return true;
}

bool TCalcRPN::pushesAsValue(XString const& word) const
{
    if (!stack)
        return true;
    char const* w = word.c_str();
    atomlist const* constants = stack->getconstants();
    atomlist const* variables = stack->getvariables();
    if ((constants && constants->findAtom(w, true) >= 0) || (variables && variables->findAtom(w, true) >= 0) ||
        stack->isfunc(w, false) >= 0)
        return true;
    atom value;
    if (!stack->readvalue(w, value) || value.isnull())
        return false;
    std::string const t = w;
    char const last = t.back();
    switch (value.type()) {
    case aExpression: return t.size() >= 2 && t.front() == '\'' && last == '\'';
    case aDouble:
    case aInteger: return last != 'E' && last != 'e' && last != '+' && last != '-';
    default: return true;
    }
}

bool TCalcRPN::onSelect()
{
    if (!stack || stack->isempty())
        return false;
    SetMode(rpnSelect);
    return true;
}

// ---- push and eval

bool TCalcRPN::Push(XString text)
{
    if (!stack)
        return false;
    // Several words (values and function names between blanks) go one by
    // one; a failing one and those behind it stay in the line.
    TStringList words;
    int const n = isQuoted(text, '"') || isQuoted(text, '\'') ? 0 : split2strings(text.c_str(), &words, false);
    if (n <= 1)
        return pushWord(n == 1 ? words[0] : text);
    for (int i = 0; i < n; ++i)
        if (!pushWord(words[i])) {
            if (lcd && i > 0) {
                XString rest = words[i];
                for (int k = i + 1; k < n; ++k)
                    rest = rest + " " + words[k];
                lcd->inputLine->Clear();
                lcd->inputLine->InsertText(rest);
            }
            return false;
        }
    return true;
}

bool TCalcRPN::pushWord(XString text)
{
    atom value;
    atomlist const* constants = stack->getconstants();
    atomlist const* variables = stack->getvariables();
    int index = -1;
    if (constants && (index = constants->findAtom(text.c_str(), true)) >= 0)
        value = *constants->getAtom(index);
    else if (variables && (index = variables->findAtom(text.c_str(), true)) >= 0)
        value = *variables->getAtom(index);
    else if (stack->isfunc(text.c_str(), false) < 0 && !stack->readtyped(text.c_str(), value)) {
        ShowError(calc, stack->errmsg());
        return false;
    }

    bool ok;
    if (!value.isnull()) {
        ok = stack->count() < stack->getcapacity();
        if (ok)
            stack->push(value);
    } else {
        ok = stack->evalcmd(text.c_str(), false);
    }
    if (ok) {
        if (lcd)
            lcd->inputLine->Clear();
    } else {
        ShowError(calc, value.isnull() ? XString(stack->errmsg()) : XString(fullStackText));
    }
    return ok;
}

bool TCalcRPN::pushTyped()
{
    if (!lcd || lcd->inputLine->Length() == 0)
        return true;
    XString typed = lcd->inputLine->text;
    return Push(typed);
}

void TCalcRPN::PushAndEval(TStackFunc f)
{
    if (!stack || !pushTyped())
        return;
    if (stack->eval(f))
        return;
    XString const message = stack->errmsg();
    int const words = message.Pos("): ", 1);
    if (f >= sfDeriv && f <= sfLimvx && stack->errorcode() == seUnknownFunction && words > 0)
        ShowError(calc, message.SubString(1, words + 2) + symbolicText);
    else
        ShowError(calc, message);
}
