// The calculator core on a fake shell, for the core's native tests. The
// shell records what the core asks of it and hands modal runs to the current
// lcdtest::Script (no message loop; without a script a run ends at once).
// Each test makes a fresh core with calctest::reset():
//
//     calctest::reset();                  // a new core, not yet created
//     auto lcd = lcdtest::makeLcd();      // the core holds it
//     calctest::core().Create();          // engine and screens, RPN active
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "calc/TCalcCore.h"
#include "calc/TCalcShell.h"
#include "tests/lcd/support/lcdtest.h"

namespace calctest {

class FakeShell : public TCalcShell {
public:
    void Repaint(TRect const&) override { ++repaints; }
    void Beep(unsigned hertz, unsigned ms) override;
    void ErrorBox(XString const& text) override { errors.push_back(text.c_str() ? text.c_str() : ""); }
    bool ClipboardText(std::string& text, unsigned& refused) override;
    bool SetClipboardText(std::string const& text) override;
    void RunModal(TCalcObject& object) override;
    void Hide() override { ++hides; }
    // As the program keeps it (keepDamagedCopy).
    XString KeepDamagedState(XString const& path, std::string& cause) override;
    void EndProgram() override;

    int repaints = 0;
    std::vector<std::string> errors;
    int hides = 0;
    int ends = 0;
    bool shownAtEnd = false;  // a screen was active when the end was asked
    TCalcCore* core = nullptr;
};

// The shell and the core of the current test.
FakeShell& shell();
TCalcCore& core();
// A new shell and core in place of the old ones.
void reset();
// The state file at path into the current core as the program reads it:
// its bytes (core/fileload.h), then TCalcCore::ReadState.
void readStateFile(std::string const& path, TCalcStateData& data);
// The pair as the LCD helpers see it (lcdtest::testedHost).
lcdtest::TestedHost& testedPair();

}  // namespace calctest
