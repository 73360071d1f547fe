// Action dispatch in the calculator core: the active screen first,
// the core's own actions, the menu gate, modal windows, the beep for
// what nobody takes and the application runner.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/atomstack.h"
#include "lcd/TCalcHost.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcObj.h"
#include "tests/calc/support/coretest.h"
#include "tests/lcd/support/lcdtest.h"
#include "tests/support/msgbox.h"

namespace {

// A screen that takes the actions it is given and records every call.
class FakeScreen : public TCalcObject {
public:
    explicit FakeScreen(char const* screenName) : TCalcObject(&calctest::core(), nullptr) { SetName(screenName); }
    void Refresh() override {}
    void Activate() override
    {
        // Closing from within its own activation gives RunApplication an end without any scripted
        // input.
        ++activations;
        if (closeOnActivate)
            closed = true;
    }
    void ExecAction(TAction& action) override
    {
        // Recorded before the action is changed, so seen holds it as it arrived. Setting it to
        // btnNone through the reference marks it taken; otherwise it stays as it was for the core
        // to try.
        seen.push_back(action);
        if (takes.count(action))
            action = btnNone;
    }
    void Close() override
    {
        ++closes;
        closed = true;
    }
    void setModal(bool m) { modal = m; }
    void reopen() { closed = false; }

    std::set<TButtonAction> takes;
    std::vector<TButtonAction> seen;
    int activations = 0;
    int closes = 0;
    bool closeOnActivate = false;
};

class Dispatch : public testing::Test {
protected:
    // The core outlives each test, so the stack, the active screen and both flags are set anew
    // here. The beeps are cleared last, so that none from the setup are counted.
    void SetUp() override
    {
        lcd = lcdtest::makeLcd();
        ASSERT_TRUE(lcd);
        stack = calctest::core().CreateStack(16);
        calctest::core().setActiveObject(&screen);
        calctest::core().SetMenusEnabled(false);
        calctest::core().SetCloseHides(false);
        testsupport::beeps().clear();
    }
    void TearDown() override
    {
        // The screen is a member of the fixture and dies with it, so the core must let go of its
        // pointer first.
        calctest::core().setActiveObject(nullptr);
    }
    // The action is passed by value, so what the core leaves in it is lost; the tests judge by the
    // beeps and by what the screen saw.
    void run(TAction a) { calctest::core().ExecAction(a); }
    size_t beepCount() const { return testsupport::beeps().size(); }
    // Sections count from 1 and the headers from 0; at() throws for a section the LCD does not
    // have.
    std::string header(int section) { return lcd->headers.at(section - 1)->text.c_str(); }

    lcdtest::LcdPtr lcd = lcdtest::LcdPtr(nullptr, nullptr);
    atomstack* stack = nullptr;  // the core's, made anew for each test
    FakeScreen screen{"CalcRPN"};
};

TEST_F(Dispatch, ScreenFirstThenBeepForWhatNobodyTakes)
{
    screen.takes = {btnSin};
    run(btnSin);
    EXPECT_EQ(beepCount(), 0u);
    run(btnCos);
    ASSERT_EQ(beepCount(), 1u);
    EXPECT_EQ(testsupport::beeps()[0].hertz, unhandledActionTone.hertz);
    EXPECT_EQ(testsupport::beeps()[0].ms, unhandledActionTone.ms);
    // btnNone reaches the screen as well but is not an unhandled action: the count stays at the
    // one beep of btnCos.
    run(btnNone);
    EXPECT_EQ(beepCount(), 1u);
    EXPECT_EQ(screen.seen, (std::vector<TButtonAction>{btnSin, btnCos, btnNone}));
}

TEST_F(Dispatch, NoScreenIgnoresEverything)
{
    // With no active screen even a disabled menu key such as btnCat is silent.
    calctest::core().setActiveObject(nullptr);
    run(btnCos);
    run(btnCat);
    EXPECT_EQ(beepCount(), 0u);
}

TEST_F(Dispatch, SettingsSetTheStackAndTheHeader)
{
    struct Case {
        TButtonAction action;
        int section;
        char const* text;
    } const cases[] = {
        {btnAngleDeg, hsAngle, "Deg"},        {btnAngleRad, hsAngle, "Rad"},
        {btnFormatExp, hsFormat, "Exp"},      {btnFormatFixed, hsFormat, "Fix"},
        {btnFormatDefault, hsFormat, "Dfl"},
    };
    for (Case const& c : cases) {
        run(c.action);
        EXPECT_EQ(header(c.section), c.text) << c.action;
    }
    // The loop ends on Rad and Dfl, so Deg and Exp are run again to see them in the stack and not
    // just in the header.
    run(btnAngleDeg);
    EXPECT_EQ(stack->getanglemeasure(), amDeg);
    run(btnFormatExp);
    EXPECT_EQ(stack->getdisplayformat(), 5);
    EXPECT_EQ(beepCount(), 0u);
}

TEST_F(Dispatch, MenusAreGated)
{
    // SetUp disabled the menus and the screen takes nothing, so each of the six keys beeps once.
    for (TButtonAction a : {btnCat, btnApps, btnMathMenu, btnUnitsMenu, btnTrigMenu, btnSolveMenu})
        run(a);
    EXPECT_EQ(beepCount(), 6u);
}

TEST_F(Dispatch, ModalWindowLeavesNothingToTheApplication)
{
    // The core would otherwise take btnAngleDeg itself; under a modal screen it is refused with a
    // beep and the stack keeps amRad.
    screen.setModal(true);
    run(btnAngleDeg);
    EXPECT_EQ(beepCount(), 1u);
    EXPECT_EQ(stack->getanglemeasure(), amRad);
    screen.setModal(false);
}

TEST_F(Dispatch, MinimiseNeverBeepsAndReachesNoScreen)
{
    run(btnMinimize);
    EXPECT_EQ(beepCount(), 0u);
    EXPECT_TRUE(screen.seen.empty());
}

TEST_F(Dispatch, CloseWithAutostartHidesAndGoesToTheScreen)
{
    // While closing hides, btnClose is offered to the screen like any other action. This screen
    // does not take it, hence the one beep, and it stays active.
    calctest::core().SetCloseHides(true);
    run(btnClose);
    EXPECT_EQ(screen.seen, std::vector<TButtonAction>{btnClose});
    EXPECT_EQ(beepCount(), 1u);
    EXPECT_EQ(calctest::core().ActiveObject(), &screen);
}

TEST_F(Dispatch, CloseEndsTheScreen)
{
    // With hiding off the core calls the screen's Close once and drops it as the active object.
    run(btnClose);
    EXPECT_EQ(screen.closes, 1);
    EXPECT_EQ(calctest::core().ActiveObject(), nullptr);
    EXPECT_EQ(beepCount(), 0u);
}

TEST_F(Dispatch, ApplicationRunsOverTheScreenAndGivesItBack)
{
    FakeScreen app("Application");
    app.closeOnActivate = true;
    calctest::core().RunApplication(&app);
    // At least one activation is required, not an exact number; the screen beneath is activated
    // exactly once.
    EXPECT_GE(app.activations, 1);
    // The parent's name comes back in capitals, though it was set as CalcRPN.
    EXPECT_EQ(app.getParentName(), "CALCRPN");
    EXPECT_EQ(calctest::core().ActiveObject(), &screen);
    EXPECT_EQ(screen.activations, 1);
    // A null application is accepted and leaves the active screen in place.
    calctest::core().RunApplication(nullptr);
    EXPECT_EQ(calctest::core().ActiveObject(), &screen);
}

TEST_F(Dispatch, SetActiveObjectReturnsThePrevious)
{
    FakeScreen other("Other");
    EXPECT_EQ(calctest::core().setActiveObject(&other), &screen);
    // This also puts the fixture's screen back before the local one goes out of scope.
    EXPECT_EQ(calctest::core().setActiveObject(&screen), &other);
}

}  // namespace
