// Screen objects: function keys, the child-first rule for actions, the
// parent's keys kept while a window is open, saved pictures and the modal loop.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "lcd/TCalcHost.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcObj.h"
#include "tests/lcd/support/screentest.h"

using lcdtest::Screen;
using lcdtest::Script;
using lcdtest::str;

namespace {

// A window in its simplest form: links itself over its parent, closes on ENTER.
class Child : public TCalcObject {
public:
    Child(TCalcHost* c, TCalcObject* p) : TCalcObject(c, p) {}
    void Refresh() override { ++refreshes; }
    // Link first, then store, then define. StoreFunc puts the parent's keys aside and empties the
    // key set, so a key defined before it would be lost. Without a parent only the key is defined.
    void Activate() override
    {
        if (parent) {
            parent->SetChild(this);
            StoreFunc();
        }
        DefFunc(2, "KID", btnEnter);
    }
    // The base class runs first, so a window open over this one gets the action before it. What is
    // left in a decides the rest: SIN is consumed by setting it to btnNone, and other keys stay
    // for the caller. ENTER is not cleared here; the parent's call gives it back as btnNone once
    // this window has closed.
    void ExecAction(TAction& a) override
    {
        TCalcObject::ExecAction(a);
        if (a == btnEnter) {
            result = mrOk;
            Close();
        } else if (a == btnSin) {
            a = btnNone;
        }
    }
    int refreshes = 0;
};

class CalcObject : public lcdtest::ScreenTest {};

}  // namespace

TEST_F(CalcObject, StartsAsTheConstructorSays)
{
    Child o(&lcdtest::host(), screen.get());
    EXPECT_EQ("CalcObject", str(o.GetName()));
    EXPECT_FALSE(o.IsClosed());
    EXPECT_FALSE(o.IsModal());
    EXPECT_FALSE(o.HasChild());
    EXPECT_EQ(screen.get(), o.GetParent());
    EXPECT_EQ(lcd.get(), o.GetLCD());
    EXPECT_EQ(0, o.GetResult());
    TCalcObject* none = nullptr;
    Child orphan(nullptr, none);
    EXPECT_EQ(nullptr, orphan.GetLCD());
}

TEST_F(CalcObject, FunctionKeysByIndexAndByButton)
{
    Child o(&lcdtest::host(), nullptr);
    o.DefFunc(3, "SIN", btnSin);
    EXPECT_EQ(btnSin, o.GetFunc(btnF3));
    EXPECT_EQ(btnSin, o.GetFunc(3));
    EXPECT_EQ("SIN", str(lcd->getFuncKey(3)));
    EXPECT_EQ(btnNone, o.GetFunc(btnEnter));
    EXPECT_EQ(btnNone, o.GetFunc(btnF4));
    struct {
        // Slots run from 1 to 6. The values just outside, 0 and 7, and a negative one must be
        // ignored by DefFunc and answered with btnNone and an empty label.
        int index;
    } const outside[] = {{0}, {7}, {-1}};
    for (auto const& c : outside) {
        o.DefFunc(c.index, "BAD", btnCos);
        EXPECT_EQ(btnNone, o.GetFunc(c.index)) << c.index;
        EXPECT_EQ(std::string(), str(o.GetFuncKey(c.index).label)) << c.index;
    }
    for (int i = 1; i <= 6; ++i)
        EXPECT_NE("BAD", str(lcd->getFuncKey(i))) << i;
    o.ClearFunc(3);
    EXPECT_EQ(btnNone, o.GetFunc(btnF3));
    EXPECT_EQ("", str(lcd->getFuncKey(3)));
}

TEST_F(CalcObject, ClosingChildConsumesTheActionAndIsForgotten)
{
    Child kid(&lcdtest::host(), screen.get());
    kid.Activate();
    ASSERT_EQ(&kid, screen->GetChild());
    // The action goes by reference from the screen to its child. ENTER closes the child, so the
    // screen drops the link and hands back btnNone; received stays empty because the screen's own
    // handling does not see the key.
    TAction a = btnEnter;
    screen->ExecAction(a);
    EXPECT_EQ(btnNone, a);
    EXPECT_TRUE(kid.IsClosed());
    EXPECT_FALSE(screen->HasChild());
    EXPECT_TRUE(screen->received.empty());
}

TEST_F(CalcObject, OpenChildLeavesWhatItDoesNotConsume)
{
    Child kid(&lcdtest::host(), screen.get());
    kid.Activate();
    TAction a = btnCos;
    screen->ExecAction(a);
    EXPECT_EQ(btnCos, a);
    ASSERT_EQ(1u, screen->received.size());
    EXPECT_EQ(btnCos, screen->received[0]);
    TAction b = btnSin;
    screen->ExecAction(b);
    EXPECT_EQ(btnNone, b);
    EXPECT_EQ(&kid, screen->GetChild());
}

TEST_F(CalcObject, TerminatingClosesAnObjectWithoutChild)
{
    Child o(&lcdtest::host(), nullptr);
    lcdtest::host().terminated = true;
    TAction a = btnCos;
    o.ExecAction(a);
    lcdtest::host().terminated = false;
    EXPECT_EQ(btnNone, a);
    EXPECT_TRUE(o.IsClosed());
}

TEST_F(CalcObject, ParentKeysAreSavedAndGivenBackOnce)
{
    Child kid(&lcdtest::host(), screen.get());
    kid.Activate();
    EXPECT_EQ(btnNone, kid.GetFunc(1));
    EXPECT_EQ("KID", str(lcd->getFuncKey(2)));
    EXPECT_EQ("", str(lcd->getFuncKey(1)));
    kid.Close();
    EXPECT_EQ(btn1, screen->GetFunc(1));
    EXPECT_EQ(btn6, screen->GetFunc(6));
    EXPECT_EQ("ONE", str(lcd->getFuncKey(1)));
    EXPECT_EQ("", str(lcd->getFuncKey(2)));
    screen->DefFunc(1, "NEW", btnCos);
    // Close has already given the stored keys back. A second restore has to leave the newer COS on
    // key 1 instead of bringing back btn1.
    kid.RestoreFunc();
    EXPECT_EQ(btnCos, screen->GetFunc(1));
}

TEST_F(CalcObject, StoreFuncWithoutParentGivesNothingBack)
{
    Child o(&lcdtest::host(), nullptr);
    o.DefFunc(4, "MINE", btnSin);
    // StoreFunc empties the object's own keys even when there is no parent to save from, so MINE
    // disappears. As nothing was saved, Close below must not touch the LCD, and LATER stays.
    o.StoreFunc();
    EXPECT_EQ(btnNone, o.GetFunc(4));
    EXPECT_EQ("", str(lcd->getFuncKey(1)));
    lcd->setFuncKey(1, "LATER");
    o.Close();
    EXPECT_EQ("LATER", str(lcd->getFuncKey(1)));
}

TEST_F(CalcObject, ParentNameIsUpperCased)
{
    screen->SetName("CalcRPN");
    Child kid(&lcdtest::host(), screen.get());
    EXPECT_EQ("CALCRPN", str(kid.getParentName()));
    Child orphan(&lcdtest::host(), nullptr);
    EXPECT_EQ("", str(orphan.getParentName()));
    orphan.setParentName("CalcAlg");
    EXPECT_EQ("CALCALG", str(orphan.getParentName()));
}

TEST_F(CalcObject, ModalRunTakesScriptedActionsAndEndsOnClose)
{
    Child kid(&lcdtest::host(), screen.get());
    bool modalInside = false, modalExInside = false;
    // The window has no use for COS, which ends up in the script's unconsumed list while the run
    // goes on to the call. There the window itself is modal, and the screen says so through
    // IsModalEx because its child is running.
    Script s;
    s.action(btnCos).call([&] {
        modalInside = kid.IsModal();
        modalExInside = screen->IsModalEx();
    });
    s.action(btnEnter);
    EXPECT_EQ(mrOk, s.run(kid));
    EXPECT_FALSE(s.hung());
    EXPECT_TRUE(modalInside);
    EXPECT_TRUE(modalExInside);
    EXPECT_FALSE(kid.IsModal());
    EXPECT_FALSE(screen->IsModalEx());
    EXPECT_FALSE(screen->HasChild());
    ASSERT_EQ(1u, s.unconsumed().size());
    EXPECT_EQ(btnCos, s.unconsumed()[0]);
}

TEST_F(CalcObject, RunOutOfStepsEndsARunThatDoesNotEnd)
{
    Child kid(&lcdtest::host(), screen.get());
    Script s;
    s.action(btnCos);
    s.run(kid);
    EXPECT_TRUE(s.hung());
    // The run ended without an answer; the screen no longer names the window.
    EXPECT_FALSE(screen->HasChild());
    EXPECT_EQ(btn1, screen->GetFunc(1));
}

TEST_F(CalcObject, TerminatingEndsNestedRunsAndClearsTheLinks)
{
    Child outer(&lcdtest::host(), screen.get());
    Child inner(&lcdtest::host(), &outer);
    int innerResult = -1;
    Script s;
    // The inner window is run from inside a step of the outer one, so two loops are nested when
    // the terminate step comes. innerResult starts at -1, so mrNone shows that the inner ShowModal
    // returned.
    s.call([&] { innerResult = inner.ShowModal(); });
    s.terminate();
    EXPECT_EQ(mrNone, s.run(outer));
    EXPECT_EQ(mrNone, innerResult);
    EXPECT_FALSE(outer.HasChild());
    EXPECT_FALSE(screen->HasChild());
}

TEST_F(CalcObject, ModalRunsDeeperThanTheCapAreRefused)
{
    std::vector<std::unique_ptr<Child>> chain;
    TCalcObject* parent = screen.get();
    for (int i = 0; i <= maxModalDepth; ++i) {
        chain.push_back(std::make_unique<Child>(&lcdtest::host(), parent));
        parent = chain.back().get();
    }
    int refused = -1;
    bool refusedWasModal = true;
    // Each run opens the next from inside its loop; the last one is one too many.
    std::function<void(int)> nest = [&](int i) {
        // The script runs window 0 at depth 1, so window i runs at depth i + 1 and window
        // maxModalDepth is the one over the cap. Its ShowModal must return at once; setting
        // terminated then lets the loops below it end.
        if (i == maxModalDepth) {
            refused = chain[i]->ShowModal();
            refusedWasModal = chain[i]->IsModal();
            lcdtest::host().terminated = true;
            return;
        }
        // The next step has to be queued before ShowModal, which does not return until the
        // window's run ends; the new loop then picks the step up.
        Script::current()->call([&, i] { nest(i + 1); });
        chain[i]->ShowModal();
    };
    Script s;
    s.call([&] { nest(1); });
    s.run(*chain[0]);
    EXPECT_FALSE(s.hung());
    EXPECT_EQ(mrNone, refused);
    EXPECT_FALSE(refusedWasModal);
    // After the cap was hit, a new run starts again.
    lcdtest::host().terminated = false;
    Child again(&lcdtest::host(), screen.get());
    Script t;
    t.action(btnEnter);
    EXPECT_EQ(mrOk, t.run(again));
    // A window goes before the window it was opened over.
    while (!chain.empty())
        chain.pop_back();
}

TEST_F(CalcObject, StoredRectangleComesBackOnce)
{
    Child o(&lcdtest::host(), nullptr);
    lcd->clear();
    lcd->printText(0, 2, "AB");
    // Text rows count upwards from the bar at the bottom, so the top of row 2 lies three character
    // heights above it. The rectangle covers two characters, with right and bottom inclusive,
    // hence the - 1.
    int y = lcd->height - lcd->BRHeight - 3 * lcd->normalFont->charHeight;
    TRect r = {0, y, 2 * lcd->normalFont->charWidth - 1, y + lcd->normalFont->charHeight - 1};
    o.StoreRect(r);
    lcd->printText(0, 2, "XY");
    o.StoreRect(r);  // one is kept already: not replaced
    lcd->printText(0, 2, "CD");
    o.RestoreRect(r);
    EXPECT_EQ("AB", Screen(*lcd).row(2));
    lcd->printText(0, 2, "EF");
    o.RestoreRect(r);  // released: nothing more to give back
    EXPECT_EQ("EF", Screen(*lcd).row(2));
    o.StoreRect(r);
    lcd->printText(0, 2, "GH");
    o.RestoreRect(r);
    EXPECT_EQ("EF", Screen(*lcd).row(2));
}

TEST_F(CalcObject, DeletedChildIsNoLongerLinked)
{
    auto kid = std::make_unique<Child>(&lcdtest::host(), screen.get());
    kid->Activate();
    // Deleted without Close: the destructor has to take the link out of the parent, or the screen
    // would pass actions to a dead object.
    kid.reset();
    EXPECT_FALSE(screen->HasChild());
    auto parent = std::make_unique<Child>(&lcdtest::host(), nullptr);
    Child orphan(&lcdtest::host(), parent.get());
    orphan.Activate();
    // The other way round, the parent goes first and the child must lose its pointer, since the
    // child is destroyed only at the end of the test.
    parent.reset();
    EXPECT_EQ(nullptr, orphan.GetParent());
}

// The tones every screen, box and the core sound, by what they tell.
TEST(Tones, AreOnePerMeaning)
{
    struct Case {
        TTone tone;
        unsigned hertz, ms;
    } const cases[] = {
        {refusedCharTone, 1500, 30},
        {unhandledActionTone, 1500, 15},
        {errorBoxTone, 200, 30},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(c.hertz, c.tone.hertz);
        EXPECT_EQ(c.ms, c.tone.ms);
    }
}

// A character nobody on the chain takes sounds the refused-character tone
// once, from the innermost object.
TEST_F(CalcObject, RefusedCharacterBeepsOnce)
{
    Child kid(&lcdtest::host(), screen.get());
    kid.Activate();
    screen->InputChar('q');
    ASSERT_EQ(1u, testsupport::beeps().size());
    EXPECT_EQ(refusedCharTone.hertz, testsupport::beeps()[0].hertz);
    EXPECT_EQ(refusedCharTone.ms, testsupport::beeps()[0].ms);
}
