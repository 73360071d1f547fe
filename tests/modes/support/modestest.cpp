// The fixture on the fake host: test LCD, stack, interpreter and lists.
#include "tests/modes/support/modestest.h"

#include "core/astrings.h"
#include "engine/ainter.h"
#include "engine/atomlist.h"
#include "engine/atomstack.h"
#include "lcd/TInputBox.h"
#include "lcd/TInputLine.h"
#include "lcd/uCalcMsgBox.h"
#include "lcd/uCalcObj.h"
#include "tests/support/msgbox.h"

namespace modestest {

namespace {

// A few of the built-in constants: enough for the screens' tests.
atomlist* makeConstants()
{
    // The caller takes over the list; createEngine stores it in the host and destroyEngine deletes
    // it.
    atomlist* constants = new atomlist();
    constants->addatom(new atom(3.141592653589793), "Pi", "Value of PI");
    constants->addatom(new atom(2.718281828459045), "e", "Natural log base");
    constants->addatom(new atom(CComplex(0, 1)), "i", "Complex (0,1i)");
    constants->addatom(new atom(CMeasure(6.67259e-11, "m^3/kg*s^2"), aifExp), "G", "Gravitational const.");
    constants->addatom(new atom(CMeasure(299792458, "m/s")), "c", "Speed of light");
    return constants;
}

}  // namespace

// The host's pointers are overwritten without deleting what they held, so each call needs a
// destroyEngine before the next one.
void createEngine(int stackSize)
{
    // The order of the application's start: constants, variables, stack, interpreter.
    lcdtest::host().constants = makeConstants();
    lcdtest::host().variables = new atomlist();
    lcdtest::host().variables->addatom(new atom(0.0), "X", nullptr);
    lcdtest::host().stack = new atomstack(stackSize);
    lcdtest::host().stack->assignConstants(lcdtest::host().constants);
    lcdtest::host().stack->assignVariables(lcdtest::host().variables);
    lcdtest::host().inter = new atominter();
    lcdtest::host().inter->assignStack(lcdtest::host().stack);
    lcdtest::host().inter->assignConstants(lcdtest::host().constants);
    lcdtest::host().inter->assignVariables(lcdtest::host().variables);
    // This link closes the circle between stack and interpreter and so has to wait until both are
    // created.
    lcdtest::host().stack->assignInter(lcdtest::host().inter);
}

// Deletes in the reverse order of creation, so the interpreter and the stack go before the lists
// they were given. With the pointers set to null, a second call deletes nothing.
void destroyEngine()
{
    delete lcdtest::host().inter;
    delete lcdtest::host().stack;
    delete lcdtest::host().variables;
    delete lcdtest::host().constants;
    lcdtest::host().inter = nullptr;
    lcdtest::host().stack = nullptr;
    lcdtest::host().variables = nullptr;
    lcdtest::host().constants = nullptr;
}

// Relies on the digit and letter actions being numbered consecutively: '7' gives btn0 + 7 and 'C'
// gives btnA + 2. Lower-case letters, signs and spaces give btnNone, which type() takes as "no
// key".
int actionOfChar(char c)
{
    if (c >= '0' && c <= '9')
        return btn0 + (c - '0');
    if (c >= 'A' && c <= 'Z')
        return btnA + (c - 'A');
    if (c == '.')
        return btnDot;
    return btnNone;
}

void CalcTest::SetUp()
{
    lcdtest::resetHost();
    testsupport::shownBoxes().clear();
    testsupport::beeps().clear();
    lcdtest::host().terminated = false;
    lcdtest::host().menusEnabled = false;
    lcdtest::host().activeObject = nullptr;
    boxes.clear();
    lcd = lcdtest::makeLcd();
    // A failed ASSERT leaves SetUp at once, so the engine is not created and the test body does
    // not run.
    ASSERT_TRUE(lcd) << "test LCD not created";
    createEngine();
}

void CalcTest::TearDown()
{
    // A screen local to the test body is already destroyed here, so the host must not keep
    // pointing at it.
    lcdtest::host().activeObject = nullptr;
    destroyEngine();
    lcd.reset();
}

void CalcTest::setActive(TCalcObject* screen)
{
    // The host points at the screen before Activate runs, so code called from there finds it as
    // the active one. Null only clears the active object. Nothing is painted here; repaint() does
    // that.
    lcdtest::host().activeObject = screen;
    if (screen)
        screen->Activate();
}

void CalcTest::repaint()
{
    lcd->clear();
    if (lcdtest::host().activeObject)
        lcdtest::host().activeObject->Refresh();
}

// The action runs inside a script with no steps queued, so a box that waits for an answer is
// reported as a failure. Use pressAnswering() for actions that open one.
void CalcTest::press(int action)
{
    lcdtest::Script script;
    script.runWith([action]() {
        TAction a = TButtonAction(action);
        lcdtest::host().ExecAction(a);
    });
    EXPECT_FALSE(script.hung()) << "a box stayed open after action " << action;
}

// Each answer queues two steps, first noting the open box and then sending the action, so two
// answers make four steps. The texts are added to boxes in the order of the answers, after those
// of earlier calls in the same test.
bool CalcTest::runAnswering(std::function<void()> f, std::initializer_list<TButtonAction> answers)
{
    lcdtest::Script script;
    for (TButtonAction answer : answers) {
        script.call([this]() { boxes.push_back(openBox()); });
        script.action(answer);
    }
    script.runWith(f);
    EXPECT_FALSE(script.hung()) << "a box stayed open";
    // EXPECT does not stop the test, so the result lets the caller do so.
    return !script.hung();
}

bool CalcTest::pressAnswering(int action, std::initializer_list<TButtonAction> answers)
{
    return runAnswering(
        [action]() {
            TAction a = TButtonAction(action);
            lcdtest::host().ExecAction(a);
        },
        answers);
}

// Gives the caption of the innermost open window, with "|" and the message added for a message
// box: caption "A" with message "B" gives "A|B". It is "" when the innermost object is no window.
std::string openBox()
{
    TCalcObject* o = lcdtest::host().activeObject;
    // Follows the children down to the last one; the limit of 64 steps ends the walk even if the
    // chain were a loop.
    for (int depth = 0; o && o->GetChild() && depth < 64; ++depth)
        o = o->GetChild();
    TCalcWin* win = dynamic_cast<TCalcWin*>(o);
    if (!win)
        return "";
    std::string text = win->GetCaption().c_str();
    if (TCalcMsgBox* box = dynamic_cast<TCalcMsgBox*>(win))
        text += std::string("|") + box->MessageText().c_str();
    return text;
}

// Looks at the innermost object, where apptest::boxText looks only at the direct child. "?" means
// no input box, "" an empty one.
std::string openBoxText()
{
    TCalcObject* o = lcdtest::host().activeObject;
    for (int depth = 0; o && o->GetChild() && depth < 64; ++depth)
        o = o->GetChild();
    TInputBox* box = dynamic_cast<TInputBox*>(o);
    if (!box)
        return "?";
    XString const text = box->GetText();
    return text.c_str() ? text.c_str() : "";
}

// Each action gets its own script run, so a box left open is reported with the action that opened
// it.
void CalcTest::press(std::initializer_list<int> actions)
{
    for (int a : actions)
        press(a);
}

// Characters with a key go through press() and reach the active screen; the rest are put straight
// into the input line. In "2+A", '2' and 'A' are pressed and '+' is inserted.
void CalcTest::type(char const* text)
{
    for (char const* p = text; *p; ++p) {
        int a = actionOfChar(*p);
        if (a != btnNone)
            press(a);
        else
            lcd->inputLine->InsertText(XString(*p));
    }
}

std::string CalcTest::line() const
{
    return lcd->inputLine->text.c_str();
}

std::string CalcTest::level(int i, int precision) const
{
    return lcdtest::host().stack->peek(i).getstring(precision);
}

int CalcTest::depth() const
{
    return lcdtest::host().stack->count();
}

}  // namespace modestest
