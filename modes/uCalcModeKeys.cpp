// Activation, function keys, select-mode keys and state elements shared by
// the RPN and algebraic screens.
#include "modes/uCalcModeKeys.h"

#include <string>

#include "engine/ainter.h"
#include "engine/atomlist.h"
#include "lcd/TCalcHost.h"
#include "lcd/TInputBox.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcMsgBox.h"
#include "modes/TSelection.h"

namespace {

// Gives the calculator's screens their common steps: activation, function-key sets, select-mode
// keys, repainting and storing a value under a typed name. The select keys work on the caller's
// TSelection, which holds the highlighted index, and its TSelectList, which reads or drops the
// entry and leaves the mode. Storing hands the input box a check that joins the interpreter's
// verdict on the name with the rule for X, and touches the variable list only after the box
// returns mrOk.
char const* const storePrompt = "Store to variable";
char const* const storeContext = "(STO): ";
char const* const numbersOnlyText = "(STO): X holds numbers only!";
// The variable that holds numbers only.
char const* const numberVariable = "X";

}  // namespace

void ActivateModeScreen(TCalcObject& screen, char const* modeName, int inputStyle)
{
    if (!screen.lcd)
        return;
    screen.lcd->setHeaderText(hsMode, modeName);
    screen.lcd->inputLine->style = inputStyle;
}

void DefNormalModeKeys(TCalcObject& screen)
{
    // Removes what the select mode left on these keys, such as ECHO on F3 and DROP on F4; F5 and
    // F6 are simply overwritten below.
    for (int i = 1; i <= 4; ++i)
        screen.ClearFunc(i);
    screen.DefFunc(5, "PASTE", btnPaste);
    screen.DefFunc(6, "CLEAR", btnClear);
    if (screen.calc)
        screen.calc->SetMenusEnabled(true);
}

void DefSelectModeKeys(TCalcObject& screen)
{
    screen.DefFunc(3, "ECHO", btnEcho);
    screen.DefFunc(4, "DROP", btnDrop);
    screen.DefFunc(5, "COPY", btnCopy);
    screen.DefFunc(6, "CANCL", btnCancel);
    // The menus stay off until DefNormalModeKeys runs, so every way out of the select mode has to
    // reach it.
    if (screen.calc)
        screen.calc->SetMenusEnabled(false);
}

bool SharedSelectKey(TButtonAction action, TSelectList& list, TSelection& selection, TLCDDisplay* lcd)
{
    switch (action) {
    case btnUp:
    // Returns at once, because falling through to endSelect would leave the select mode after a
    // single move.
    case btnDown: return selection.move(action, list.selectCount(), list.selectRows());
    case btnCancel: break;
    case btnEcho:
        // The index is checked first because selectedText reads the entry without a check of its
        // own. When the test fails nothing is typed, but the mode still ends.
        if (lcd && selection.index() < list.selectCount()) {
            lcd->inputLine->Clear();
            lcd->inputLine->InsertText(list.selectedText());
        }
        break;
    case btnDrop: list.dropSelected(); break;
    default: return false;
    }
    // Comes after the entry is read or dropped, since the RPN screen resets its selection on
    // ending the mode.
    list.endSelect();
    return true;
}

int ListRows(TLCDDisplay const* lcd)
{
    if (!lcd)
        return 0;
    int const rows = lcd->TextRows();
    return lcd->inputLine->Length() > 0 ? rows - 1 : rows;
}

void RedrawScreen(TCalcObject& screen)
{
    // A level row prints its label at the left and its value at the right and leaves the gap
    // unwritten, so old text would show through without this.
    if (screen.lcd)
        screen.lcd->clear();
    screen.Refresh();
    if (screen.calc)
        screen.calc->Invalidate();
}

XString VariableNameFault(TCalcHost* calc, XString const& name)
{
    atominter const* inter = calc ? calc->Inter() : nullptr;
    if (inter)
        return inter->nameFault(name);
    // With no interpreter to ask, only an empty name is refused; "1a" passes here.
    return name.Length() > 0 ? XString() : XString("No variable name");
}

int VariableNameRuleFault(XString const& name)
{
    std::string const n = name.chars();
    for (size_t i = 0; i < n.size(); ++i) {
        bool const letter = (n[i] >= 'A' && n[i] <= 'Z') || (n[i] >= 'a' && n[i] <= 'z');
        // A digit is a fault only in first place: "1a" gives 0, "a_b" gives 1, and "ab" runs
        // through to its length, 2.
        if (!letter && (i == 0 || n[i] < '0' || n[i] > '9'))
            return int(i);
    }
    return name.Length();
}

namespace {

// What keeps STO from storing the value under the name, in words with the
// cursor at the fault; nothing for a name it takes.
TTextFault storeNameFault(TCalcHost* calc, XString const& name, atom const& value)
{
    XString const fault = VariableNameFault(calc, name);
    // A name refused for something other than its spelling gets the cursor at its end.
    if (fault.Length() > 0)
        return {storeContext + fault + "!", VariableNameRuleFault(name)};
    // Upper-casing holds "x" to the same rule as "X".
    if (name.UpperCase() == numberVariable && !value.isdouble() && !value.isint())
        return {numbersOnlyText, name.Length()};
    return {};
}

}  // namespace

TStoreOutcome StoreInVariable(TCalcObject& screen, atomlist& variables, atom const& value)
{
    XString name;
    TInputBox box(screen.calc, &screen);
    TCalcHost* calc = screen.calc;
    // The value is captured by reference, which holds because the box is local and ends before the
    // caller's value does.
    box.SetCheck([calc, &value](XString const& text) { return storeNameFault(calc, text, value); });
    if (AskText(box, storePrompt, isLetters | isDigits, name, &screen) != mrOk)
        return storeCancelled;
    atom* stored = new atom(value, name.c_str());
    // A name already present has its atom replaced, so storing again adds no second entry.
    int index = variables.findAtom(name.c_str(), true);
    if (index < 0)
        variables.addatom(stored, name.c_str(), nullptr);
    else
        variables.replaceatom(index, stored, name.c_str(), nullptr);
    return storeDone;
}
