// The application object's members that the screens of modes/ call, for their tests.
#include "app/TCalc.h"

#include "engine/ainter.h"
#include "engine/atomlist.h"
#include "engine/atomstack.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcObj.h"
#include "tests/modes/support/modestest.h"

// The object is built on the first call and every later call returns the same one, so state set in
// one test is still there in the next unless it is reset.
TCalc& theCalc()
{
    static TCalc calc;
    return calc;
}

TCalc::TCalc() = default;
TCalc::~TCalc() = default;

bool TCalc::Terminated()
{
    return terminated;
}

// The text is recorded instead of shown, so a test can check the messages in the order they came.
void TCalc::ErrorMsg(XString text)
{
    modestest::errorMessages.push_back(text.c_str());
}

void TCalc::Invalidate(bool)
{
    ++modestest::invalidations;
}

// The action is passed by reference: the active object takes it by setting it to btnNone. Whatever
// remains is recorded in leftActions and gives false. Without an active object the action stays as
// it came, so anything but btnNone counts as left over.
bool TCalc::ExecAction(TButtonAction& action)
{
    if (activeObject)
        activeObject->ExecAction(action);
    if (action != btnNone)
        modestest::leftActions.push_back(action);
    return action == btnNone;
}

// Returns the object replaced, which lets a caller put it back later.
TCalcObject* TCalc::setActiveObject(TCalcObject* object)
{
    TCalcObject* previous = activeObject;
    activeObject = object;
    return previous;
}

// Stands in for the unit menu: the run is counted even when unitChoice is empty, but only a
// non-empty choice is inserted into the input line.
int TCalc::UOMCategory()
{
    ++modestest::unitMenuRuns;
    if (lcd && !modestest::unitChoice.empty())
        lcd->inputLine->InsertText(modestest::unitChoice.c_str());
    return 0;
}

int TCalc::UOMUnits(int, XString)
{
    return 0;
}

TCalcButton* TCalc::GetButtonByAction(TButtonAction)
{
    return nullptr;
}

// No skin keys: no key carries a menu character.
char TCalc::GetButtonChar(TButtonAction)
{
    return 0;
}

// The lists are handed over as they are at this moment, so CreateConstants and CreateVariables
// have to run first. The link to the interpreter is made later, in CreateInter.
atomstack* TCalc::CreateStack(int size)
{
    stack = new atomstack(size);
    stack->assignConstants(constants);
    stack->assignVariables(variables);
    return stack;
}

atominter* TCalc::CreateInter()
{
    inter = new atominter();
    inter->assignStack(stack);
    inter->assignConstants(constants);
    inter->assignVariables(variables);
    // The stack and the interpreter refer to each other; this is the second half of the link,
    // possible only once both exist.
    if (stack)
        stack->assignInter(inter);
    return inter;
}

atomlist* TCalc::CreateVariables()
{
    variables = new atomlist();
    variables->addatom(new atom(0.0), "X", nullptr);
    return variables;
}

// A few of the built-in constants: enough for the screens' tests.
atomlist* TCalc::CreateConstants()
{
    constants = new atomlist();
    constants->addatom(new atom(3.141592653589793), "Pi", "Value of PI");
    constants->addatom(new atom(2.718281828459045), "e", "Natural log base");
    constants->addatom(new atom(CComplex(0, 1)), "i", "Complex (0,1i)");
    constants->addatom(new atom(CMeasure(6.67259e-11, "m^3/kg*s^2"), aifExp), "G", "Gravitational const.");
    constants->addatom(new atom(CMeasure(299792458, "m/s")), "c", "Speed of light");
    return constants;
}
