// The variables screen's editing: the name, type and value boxes, the
// refusals, deleting with a confirmation.
#include <cmath>
#include <iterator>
#include <memory>
#include <string>

#include "core/digits.h"
#include "engine/ainter.h"
#include "engine/atomlist.h"
#include "engine/calcstate.h"
#include "lcd/TCalcHost.h"
#include "lcd/TInputBox.h"
#include "lcd/uCalcMnu.h"
#include "lcd/uCalcMsgBox.h"
#include "modes/uCalcApp.h"
#include "modes/uCalcModeKeys.h"
#include "modes/uCalcVar.h"

namespace {

char const* const fixedName = "X";  // the variable that is always there
int const nameStyle = isMarks | isLetters | isDigits;
int const valueStyle = 0xffff;  // every input style bit

struct TTypeItem {
    char const* text;
    int type;
};

TTypeItem const typeItems[] = {
    {"1. REAL",       aDouble},
    {"2. INTEGER",    aInteger},
    {"3. COMPLEX",    aComplex},
    {"4. VECTOR",     aVector},
    {"5. MEASURED",   aMeasure},
    {"6. EXPRESSION", aExpression},
    {"7. STRING",     aString},
};

bool isFixedName(XString const& name)
{
    return name.UpperCase() == fixedName;
}

// The longest plain text the value box offers for a real; a longer one
// (a tiny or huge value) is offered in the exponent form.
constexpr size_t longestPlainText = 24;

// The text the value box offers: a number in all its digits, so that OK
// stores the value it holds (a real plain, and in the exponent form when its
// format is that); other kinds as they show.
XString editedText(atom const& value)
{
    switch (value.type()) {
    case aDouble: {
        double const x = double(value);
        if (!std::isfinite(x))
            return atomShortestText(value);
        std::string const plain = shortestPlainText(x);
        bool const plainForm = value.format() != aifExp && plain.size() <= longestPlainText;
        return XString((plainForm ? plain : shortestExponentText(x)).c_str());
    }
    case aComplex:
    case aMeasure:
    case aVector:
        return atomShortestText(value);
    default:
        return XString(value.getstring(-1));
    }
}

}  // namespace

TTextFault TCalcVarList::nameFault(bool add, XString const& name) const
{
    int f = variables->findAtom(name.c_str(), false);
    int c = constants ? constants->findAtom(name.c_str(), false) : -1;
    TTextFault fault{"", name.Length()};
    if (isFixedName(name) || (add && f != -1) || (!add && f != -1 && f != selected()))
        fault.words = "Variable already exists!";
    else if (c != -1)
        fault.words = atominter::constantNameFault(name) + "!";
    else if (name.Length() == 0)
        fault.words = "Variable name is empty!";
    else if (XString const words = VariableNameFault(calc, name); words.Length() > 0)
        fault = {words + "!", VariableNameRuleFault(name)};
    return fault;
}

// The name box; false when the operation ends here. `name` holds the
// current name on entry and the chosen one on success. A name the list
// cannot take is refused in words and stays in the box.
bool TCalcVarList::askName(bool add, XString& name)
{
    TInputBox box(calc, this);
    box.SetCheck([this, add](XString const& text) { return nameFault(add, text); });
    return AskText(box, "Variable Name", nameStyle, name, this) == mrOk;
}

namespace {

// What keeps the value box's text from being a value of the type, in words,
// with the cursor at the fault; nothing for a value or an empty text.
TTextFault valueFault(XString const& text, int type, atominter* inter)
{
    atom read;
    TTextFault fault = text.Length() > 0 ? VariableFault(text, type, inter, read) : TTextFault();
    if (fault.words.Length() > 0)
        fault.words = fault.words + "!";
    return fault;
}

}  // namespace

// The value of the box's text (one the box took) under the name.
void TCalcVarList::storeValue(bool add, XString const& name, XString const& text, int type)
{
    atom read;
    if (VariableFault(text, type, calc ? calc->Inter() : nullptr, read).words.Length() > 0)
        return;
    auto value = std::make_unique<atom>(read);
    if (add)
        variables->addatom(value.release(), name.c_str(), nullptr);
    else if (variables->replaceatom(selected(), value.get(), name.c_str(), nullptr))
        value.release();  // the list took it
}

void TCalcVarList::EditVariable(bool add)
{
    if (!variables || (!add && !selectedExists()))
        return;
    atom const* current = add ? nullptr : variables->getAtom(selected());
    XString name = current ? XString(current->name()) : XString();
    bool fixed = current && isFixedName(name);
    if (!fixed && !askName(add, name))
        return;
    int type = fixed ? aDouble : TypeMenu(current ? current->type() : 0);
    if (type != 0) {
        XString text = current && type == current->type() ? editedText(*current) : XString();
        // The box stays open on a text that is no value of the type.
        TInputBox box(calc, this);
        atominter* inter = calc ? calc->Inter() : nullptr;
        box.SetCheck([type, inter](XString const& t) { return valueFault(t, type, inter); });
        if (AskText(box, "Variable's Value", valueStyle, text) == mrOk && text.Length() > 0)
            storeValue(add, name, text, type);
    }
    if (calc)
        calc->setActiveObject(this);
}

void TCalcVarList::DeleteVariable()
{
    if (!variables || !selectedExists())
        return;
    XString name = variables->getAtom(selected())->name();
    if (isFixedName(name)) {
        ShowError(calc, "You cannot remove variable 'X'!");
        return;
    }
    if (ConfirmMsg(calc, "Do you want to delete variable '" + name + "'?", confirmBoxCaption) != mrYes)
        return;
    variables->delatom(selected());
    moveUp();
}

int TCalcVarList::TypeMenu(int type)
{
    TCalcMenu menu(calc, this);
    menu.SetCaption("*** SELECT TYPE ***");
    int preselect = 0;
    for (int i = 0; i < int(std::size(typeItems)); ++i) {
        menu.AddItem(typeItems[i].text, typeItems[i].type);
        if (typeItems[i].type == type)
            preselect = i;
    }
    menu.SetDefault(preselect);
    return RunWindow(menu, this);
}
