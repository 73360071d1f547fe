// The application object's members that the LCD layer calls, for its tests.
#include "tests/lcd/support/calc.h"

#include "app/TCalc.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcMnu.h"
#include "tests/lcd/support/lcdtest.h"

// Defines the TCalc members over plain variables that a test fills beforehand or reads afterwards:
// calls are counted or their texts kept, and answers come from what was put in. One TCalc serves
// the whole process, so state carries over from test to test. resetCalc clears the records in
// lcdtest but leaves the object's own members, such as activeObject and terminated, as they are.
TCalc& theCalc()
{
    static TCalc calc;
    return calc;
}

namespace lcdtest {
int unitMenuRuns = 0;
std::string unitMenuChoice;
std::map<int, char> buttonChars;
int invalidations = 0;
std::vector<std::string> errorTexts;
std::vector<std::string> unitMenuItems;
void const* unitMenuParent = nullptr;

void resetCalc()
{
    unitMenuRuns = 0;
    unitMenuChoice.clear();
    buttonChars.clear();
    invalidations = 0;
    errorTexts.clear();
    unitMenuItems.clear();
    unitMenuParent = nullptr;
}
}  // namespace lcdtest

TCalc::TCalc() = default;
TCalc::~TCalc() = default;

bool TCalc::Terminated()
{
    return terminated;
}

void TCalc::Invalidate(bool)
{
    ++lcdtest::invalidations;
}

void TCalc::ErrorMsg(XString text)
{
    lcdtest::errorTexts.push_back(text.c_str());
}

TCalcObject* TCalc::setActiveObject(TCalcObject* object)
{
    TCalcObject* previous = activeObject;
    activeObject = object;
    return previous;
}

TCalcButton* TCalc::GetButtonByAction(TButtonAction)
{
    return nullptr;
}

char TCalc::GetButtonChar(TButtonAction action)
{
    // Looked up with find, since operator[] would add an entry for each action asked about.
    auto found = lcdtest::buttonChars.find(int(action));
    return found == lcdtest::buttonChars.end() ? 0 : found->second;
}

int TCalc::UOMCategory()
{
    ++lcdtest::unitMenuRuns;
    // Filled items take precedence over unitMenuChoice, which is then ignored. Item i gets the id
    // i + 1, so id 2 inserts unitMenuItems[1], and an id of 0 or less inserts nothing.
    if (!lcdtest::unitMenuItems.empty()) {
        // As the application does: the menu opens over the innermost open window.
        TCalcObject* parent = activeObject ? activeObject->Innermost() : nullptr;
        lcdtest::unitMenuParent = parent;
        TCalcMenu* menu = new TCalcMenu(this, parent);
        menu->SetCaption("*** UNITS ***");
        for (size_t i = 0; i < lcdtest::unitMenuItems.size(); ++i)
            menu->AddItem(lcdtest::unitMenuItems[i].c_str(), int(i) + 1);
        int id = menu->ShowModal();
        delete menu;
        if (id > 0 && lcd)
            lcd->inputLine->InsertText(lcdtest::unitMenuItems[id - 1].c_str());
        return id;
    }
    if (lcd && !lcdtest::unitMenuChoice.empty())
        lcd->inputLine->InsertText(lcdtest::unitMenuChoice.c_str());
    return 0;
}
