// The fake shell and the core of the core's tests.
#include "tests/calc/support/coretest.h"

#include <utility>

#include "core/fileload.h"
#include "engine/calcstate.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcObj.h"
#include "tests/support/clipboard.h"
#include "tests/support/msgbox.h"

namespace calctest {

void FakeShell::Beep(unsigned hertz, unsigned ms)
{
    testsupport::beeps().push_back({hertz, ms});
}

bool FakeShell::ClipboardText(std::string& text, unsigned& refused)
{
    return testsupport::readTestClipboard(text, refused);
}

bool FakeShell::SetClipboardText(std::string const& text)
{
    return testsupport::writeTestClipboard(text);
}

void FakeShell::RunModal(TCalcObject& object)
{
    if (lcdtest::Script* script = lcdtest::Script::current())
        script->runModal(object);
}

XString FakeShell::KeepDamagedState(XString const& path, std::string& cause)
{
    return keepDamagedCopy(path, &cause);
}

void FakeShell::EndProgram()
{
    ++ends;
    // The pointer test lets a shell that stands outside a Pair end without a core. The flag is set
    // anew at each call, so after several ends it tells of the last one.
    shownAtEnd = core && core->ActiveObject() && !core->Terminated();
}

namespace {

// The current test's pair; the core refers to its shell, so the shell goes last.
struct Pair : lcdtest::TestedHost {
    FakeShell shell;
    TCalcCore core{shell};
    // The back pointer can be set only here, once both members exist; EndProgram looks through it
    // at the core's screen.
    Pair() { shell.core = &core; }

    TCalcHost& screens() override { return core; }
    void holdDisplay(TLCDDisplay* display) override { core.HoldDisplay(display); }
    void setTerminated(bool on) override { core.SetTerminated(on); }
};

std::unique_ptr<Pair>& current()
{
    static std::unique_ptr<Pair> pair = std::make_unique<Pair>();
    return pair;
}

}  // namespace

FakeShell& shell()
{
    return current()->shell;
}

TCalcCore& core()
{
    return current()->core;
}

void reset()
{
    // The new pair is complete before the old one is destroyed, so for a moment both live.
    // References taken earlier from shell() or core() dangle afterwards; fetch them again.
    current() = std::make_unique<Pair>();
}

void readStateFile(std::string const& path, TCalcStateData& data)
{
    std::string bytes;
    // The result of the load is handed on unjudged, so a file that fails to load also reaches
    // ReadState.
    fileload::TResult const found = fileload::load(path.c_str(), maxStateFileSize, bytes);
    core().ReadState(path.c_str(), found, std::move(bytes), data);
}

lcdtest::TestedHost& testedPair()
{
    return *current();
}

}  // namespace calctest

lcdtest::TestedHost& lcdtest::testedHost()
{
    return calctest::testedPair();
}
