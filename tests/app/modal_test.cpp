// The application object's modal loop, on the thread's real message queue:
// what it dispatches, and how it ends (the object closes, a quit message, a
// WM_DESTROY taken from the queue, the program ending).
#include <gtest/gtest.h>

#include <windows.h>

#include <deque>
#include <functional>

#include "lcd/uCalcObj.h"
#include "tests/app/support/calc.h"
#include "tests/app/support/window.h"
#include "tests/lcd/support/lcdtest.h"

namespace {

// A window whose posted stepMessage runs the next queued function: work
// done inside whatever loop takes the message.
UINT const stepMessage = WM_APP + 0x52;
UINT_PTR const guardTimer = 0x52;
unsigned const guardMs = 10000;
std::deque<std::function<void()>> queued;
bool guardFired = false;

LRESULT CALLBACK stepProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == stepMessage && !queued.empty()) {
        std::function<void()> f = queued.front();
        queued.pop_front();
        f();
        return 0;
    }
    if (message == WM_TIMER && wParam == guardTimer) {
        // A loop that never ends: the program's end ends it.
        KillTimer(window, guardTimer);
        guardFired = true;
        testCalc().Terminate();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND stepWindow()
{
    static HWND window = testwindow::hiddenWindow("KQModalTest", stepProcedure, 10, 10);
    return window;
}

void post(std::function<void()> f)
{
    queued.push_back(std::move(f));
    PostMessageA(stepWindow(), stepMessage, 0, 0);
}

// A window in its simplest form: links itself over its parent, closes on ENTER.
class Child : public TCalcObject {
public:
    explicit Child(TCalcObject* p) : TCalcObject(&testCalc().Core(), p) {}
    void Refresh() override {}
    void Activate() override
    {
        if (parent) {
            parent->SetChild(this);
            StoreFunc();
        }
    }
    void ExecAction(TAction& a) override
    {
        TCalcObject::ExecAction(a);
        if (a == btnEnter) {
            result = mrOk;
            Close();
        }
    }
};

class Screen : public TCalcObject {
public:
    Screen() : TCalcObject(&testCalc().Core(), nullptr) {}
    void Refresh() override {}
    void Activate() override { DefFunc(1, "ONE", btn1); }
    void ExecAction(TAction& a) override { TCalcObject::ExecAction(a); }
};

class ModalLoop : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(nullptr, lcdtest::Script::current());
        stepWindow();
        drop();
        testCalc().Core().SetTerminated(false);
        guardFired = false;
        screen.Activate();
        SetTimer(stepWindow(), guardTimer, guardMs, nullptr);
    }
    void TearDown() override
    {
        KillTimer(stepWindow(), guardTimer);
        EXPECT_FALSE(guardFired) << "a modal loop did not end";
        drop();
        testCalc().Core().SetTerminated(false);
    }
    // Leaves nothing queued: steps, a quit message.
    static void drop()
    {
        queued.clear();
        MSG m;
        while (PeekMessageA(&m, stepWindow(), stepMessage, stepMessage, PM_REMOVE)) {
        }
        while (PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    Screen screen;
};

}  // namespace

TEST_F(ModalLoop, DispatchesTheQueueUntilTheObjectCloses)
{
    Child kid(&screen);
    bool modalInside = false;
    post([&] { modalInside = kid.IsModal(); });
    post([&] {
        TAction a = btnEnter;
        screen.ExecAction(a);
    });
    EXPECT_EQ(mrOk, kid.ShowModal());
    EXPECT_TRUE(modalInside);
    EXPECT_TRUE(kid.IsClosed());
    EXPECT_FALSE(screen.HasChild());
    EXPECT_EQ(btn1, screen.GetFunc(1));
}

TEST_F(ModalLoop, QuitMessageEndsEveryLoopAndIsLeftForTheMainLoop)
{
    Child outer(&screen);
    Child inner(&outer);
    int innerResult = -1;
    post([&] { innerResult = inner.ShowModal(); });
    post([] { PostQuitMessage(7); });
    EXPECT_EQ(mrNone, outer.ShowModal());
    EXPECT_EQ(mrNone, innerResult);
    EXPECT_TRUE(inner.IsClosed());
    EXPECT_TRUE(outer.IsClosed());
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(7u, m.wParam);
    EXPECT_EQ(btn1, screen.GetFunc(1));
}

TEST_F(ModalLoop, DestroyMessageClosesTheObject)
{
    Child kid(&screen);
    PostMessageA(stepWindow(), WM_DESTROY, 0, 0);
    EXPECT_EQ(mrNone, kid.ShowModal());
    EXPECT_TRUE(kid.IsClosed());
    EXPECT_FALSE(screen.HasChild());
}

TEST_F(ModalLoop, ProgramEndEndsNestedLoopsWithTheObjectsOpen)
{
    Child outer(&screen);
    Child inner(&outer);
    int innerResult = -1;
    post([&] { innerResult = inner.ShowModal(); });
    post([] { testCalc().Terminate(); });
    EXPECT_EQ(mrNone, outer.ShowModal());
    EXPECT_EQ(mrNone, innerResult);
    EXPECT_FALSE(inner.IsClosed());
    EXPECT_FALSE(outer.IsClosed());
    EXPECT_FALSE(outer.HasChild());
    EXPECT_FALSE(screen.HasChild());
    // Nothing is left for the main loop.
    MSG m;
    EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}
