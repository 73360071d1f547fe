// The fake host of the screens' tests: its records and its answers.
#include "tests/lcd/support/testhost.h"

#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcMnu.h"
#include "tests/support/clipboard.h"
#include "tests/support/msgbox.h"

namespace lcdtest {

// Turns what the screens ask of their host into plain records and preset answers, which a test
// sets beforehand and reads afterwards. One host serves the whole run, built on the first call of
// host(), so its state carries over between tests. resetHost() clears the records and pushTyped
// but leaves fields such as stack, activeObject and terminated as they are. UOMCategory() can
// insert text only once holdDisplay() has supplied an LCD.
int invalidations = 0;
std::vector<std::string> errorTexts;
std::vector<int> leftActions;
int unitMenuRuns = 0;
std::string unitMenuChoice;
std::vector<std::string> unitMenuItems;
void const* unitMenuParent = nullptr;
std::map<int, char> buttonChars;

void resetHost()
{
    invalidations = 0;
    errorTexts.clear();
    leftActions.clear();
    unitMenuRuns = 0;
    unitMenuChoice.clear();
    unitMenuItems.clear();
    unitMenuParent = nullptr;
    buttonChars.clear();
    host().pushTyped = nullptr;
}

TestHost& host()
{
    static TestHost h;
    return h;
}

TestedHost& testedHost()
{
    return host();
}

void TestHost::RunModal(TCalcObject& object)
{
    if (Script* script = Script::current())
        script->runModal(object);
}

TCalcObject* TestHost::setActiveObject(TCalcObject* object)
{
    TCalcObject* previous = activeObject;
    activeObject = object;
    return previous;
}

void TestHost::Beep(unsigned hertz, unsigned ms)
{
    testsupport::beeps().push_back({hertz, ms});
}

bool TestHost::ClipboardText(std::string& text)
{
    return testsupport::readTestClipboard(text);
}

char TestHost::GetButtonChar(TButtonAction action)
{
    // find() rather than operator[], so that asking for an unknown action adds no entry to the
    // map.
    auto found = buttonChars.find(int(action));
    return found == buttonChars.end() ? 0 : found->second;
}

void TestHost::UOMCategory()
{
    ++unitMenuRuns;
    if (!unitMenuItems.empty()) {
        // As the application does: the menu opens over the innermost open window.
        TCalcObject* parent = activeObject ? activeObject->Innermost() : nullptr;
        unitMenuParent = parent;
        TCalcMenu* menu = new TCalcMenu(this, parent);
        menu->SetCaption("*** UNITS ***");
        // Ids start at 1, which leaves 0 and below for a menu closed without a choice: id 2
        // inserts unitMenuItems[1].
        for (size_t i = 0; i < unitMenuItems.size(); ++i)
            menu->AddItem(unitMenuItems[i].c_str(), int(i) + 1);
        int id = menu->ShowModal();
        delete menu;
        if (id > 0 && lcd)
            lcd->inputLine->InsertText(unitMenuItems[id - 1].c_str());
        return;
    }
    if (lcd && !unitMenuChoice.empty())
        lcd->inputLine->InsertText(unitMenuChoice.c_str());
}

void TestHost::holdDisplay(TLCDDisplay* display)
{
    lcd = display;
    if (lcd)
        lcd->inputLine->owner = this;
}

bool TestHost::ExecAction(TAction& action)
{
    // The action counts as consumed once it has become btnNone; with no active object a real
    // action is left as it came.
    if (activeObject)
        activeObject->ExecAction(action);
    if (action != btnNone)
        leftActions.push_back(action);
    return action == btnNone;
}

}  // namespace lcdtest
