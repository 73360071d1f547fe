// Every key of the default skin on the real application object, made as the
// program makes it: in each shift state the key gives the action its label
// names and that action runs through the dispatch in both modes; a set of
// keys computes what a person expects in RPN and in algebraic mode.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "app/TCalc.h"
#include "app/TCalcButton.h"
#include "app/TCalcKeys.h"
#include "core/astrings.h"
#include "engine/atom.h"
#include "engine/atomlist.h"
#include "engine/atomstack.h"
#include "lcd/ButtonActions.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcObj.h"
#include "tests/support/msgbox.h"

namespace {

std::string const sourceDir = std::string(KQ_TEST_DATA_DIR) + "/../../..";

// The skin's key sections as the description gives them.
struct SkinKey {
    std::string action[3];
};
std::vector<SkinKey> skinKeys()
{
    std::ifstream f(sourceDir + "/Skins/Default/Skin.csk");
    std::vector<SkinKey> keys;
    std::string line;
    while (std::getline(f, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("[Button ", 0) == 0)
            keys.emplace_back();
        for (int i = 0; i < 3; ++i) {
            std::string k = "Action" + std::to_string(i + 1) + "=";
            if (!keys.empty() && line.rfind(k, 0) == 0)
                keys.back().action[i] = line.substr(k.size());
        }
    }
    return keys;
}

// Keys clicked in a modal window the next key opens, one a timer tick.
std::deque<TCalcButton*>& answers()
{
    static std::deque<TCalcButton*> keys;
    return keys;
}

// While a key runs, a modal window it opens (menu, box, application) gets
// the clicks of `answers`, then the CANCEL key, which a timer keeps posting.
void CALLBACK cancelModal(HWND, UINT, UINT_PTR, DWORD)
{
    TCalcObject* o = Calc.activeObject;
    if (!o || !o->IsModalEx())
        return;
    if (answers().empty()) {
        PostMessageA(Calc.hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
        return;
    }
    TCalcButton* b = answers().front();
    answers().pop_front();
    LPARAM at = MAKELPARAM(b->left + b->width / 2, b->top + b->height / 2);
    PostMessageA(Calc.hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(Calc.hWnd, WM_LBUTTONUP, 0, at);
}

void pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

class Keypad : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Calc.appPath = sourceDir.c_str();
        char commandLine[] = "";
        created = Calc.Create(GetModuleHandleA(nullptr), "KQCalc2KeypadTest", commandLine, SW_HIDE) != nullptr;
        timer = SetTimer(nullptr, 0, 20, cancelModal);
    }
    static void TearDownTestSuite() { KillTimer(nullptr, timer); }
    void SetUp() override
    {
        ASSERT_TRUE(created);
        Calc.autostart = false;
        testsupport::beeps().clear();
    }
    // A click on the key with the given shift state set first.
    void press(TCalcButton* b, int shift)
    {
        Calc.shiftState = shift;
        int x = b->left + b->width / 2, y = b->top + b->height / 2;
        Calc.OnMouseDown(MK_LBUTTON, x, y);
        Calc.OnMouseUp(0, x, y);
        pump();
    }
    void pressAction(TButtonAction a)
    {
        TCalcButton* b = Calc.GetButtonByAction(a);
        ASSERT_NE(b, nullptr) << a;
        int shift = b->actions[0] == a ? 0 : b->actions[1] == a ? shiftFirst : shiftSecond;
        press(b, shift);
    }
    // An empty stack and an empty input line, after what the other tests typed.
    void clearStack()
    {
        pump();
        Calc.lcd->inputLine->Clear();
        while (Calc.stack->count() > 0)
            Calc.stack->pop();
    }
    double top() { return Calc.stack->count() ? double(Calc.stack->peek(0)) : -999; }
    TCalcButton* key(TButtonAction a) { return Calc.GetButtonByAction(a); }
    // The key with the given letter, under ALPHA.
    TCalcButton* letterKey(char c)
    {
        for (int i = 0; i < Calc.buttons->Count(); ++i)
            if ((*Calc.buttons)[i]->character == c)
                return (*Calc.buttons)[i];
        return nullptr;
    }
    // STO answered with a one-letter name and ENTER.
    void storeAs(char name)
    {
        answers() = {key(btnAlpha), letterKey(name), key(btnEnter)};
        pressAction(btnSto);
        answers().clear();
    }
    // The variables list opened and the entry `down` places below the first pushed.
    void recall(int down)
    {
        answers().assign(size_t(down), key(btnDown));
        answers().push_back(key(btnEnter));
        pressAction(btnVar);
        answers().clear();
    }
    double variable(char const* name)
    {
        atom const* v = Calc.variables->atomByName(name);
        return v ? double(*v) : -999;
    }

    static bool created;
    static UINT_PTR timer;
};
bool Keypad::created = false;
UINT_PTR Keypad::timer = 0;

TEST_F(Keypad, EveryKeyInEveryShiftStateGivesItsLabelsAction)
{
    std::vector<SkinKey> keys = skinKeys();
    ASSERT_EQ(int(keys.size()), Calc.buttons->Count());
    int const states[3] = {0, shiftFirst, shiftSecond};
    for (int i = 0; i < Calc.buttons->Count(); ++i) {
        TCalcButton* b = (*Calc.buttons)[i];
        for (int s = 0; s < 3; ++s) {
            std::string const& name = keys[i].action[s];
            TButtonAction want = name == "?" ? btnNone : FindButtonAction(name.c_str());
            if (s == 0 && (want == btnMode1 || want == btnMode2 || want == btnAlpha))
                want = btnNone;  // a shift key gives no action of its own
            Calc.shiftState = states[s];
            EXPECT_EQ(Calc.GetButtonAction(b), want) << "key " << i + 1 << " state " << s << " " << name;
        }
        if (b->character >= 'A' && b->character <= 'Z') {
            Calc.shiftState = shiftAlpha;
            EXPECT_EQ(Calc.GetButtonAction(b), TButtonAction(btnA + (b->character - 'A'))) << "key " << i + 1;
        }
    }
    Calc.shiftState = 0;
}

TEST_F(Keypad, EveryKeyRunsThroughTheDispatchInBothModes)
{
    for (TButtonAction mode : {btnModeRPN, btnModeAlg}) {
        for (int s : {0, int(shiftFirst), int(shiftSecond)}) {
            for (int i = 0; i < Calc.buttons->Count(); ++i) {
                TCalcButton* b = (*Calc.buttons)[i];
                if (b->actions[s == 0 ? 0 : s == shiftFirst ? 1 : 2] == btnClose)
                    continue;  // ends the program
                TButtonAction m = mode;
                Calc.ExecAction(m);
                press(b, s);
                EXPECT_NE(Calc.activeObject, nullptr) << "key " << i + 1;
                EXPECT_FALSE(Calc.terminated) << "key " << i + 1;
                ASSERT_NE(Calc.activeObject, nullptr);
            }
        }
    }
}

TEST_F(Keypad, RpnAddsTwoAndThree)
{
    TButtonAction m = btnModeRPN;
    Calc.ExecAction(m);
    clearStack();
    for (TButtonAction a : {btn2, btnEnter, btn3, btnAdd})
        pressAction(a);
    EXPECT_EQ(top(), 5.0) << Calc.lcd->inputLine->text.c_str();
    for (TButtonAction a : {btn9, btnEnter, btn4, btnSub, btn6, btnMul, btn5, btnDiv})
        pressAction(a);
    EXPECT_EQ(top(), 6.0);
}

TEST_F(Keypad, AlgebraicSineInDegrees)
{
    TButtonAction m = btnModeAlg;
    Calc.ExecAction(m);
    TButtonAction deg = btnAngleDeg;
    Calc.ExecAction(deg);
    clearStack();
    // SIN types "SIN()" with the cursor behind it: one step left, then the argument.
    for (TButtonAction a : {btn2, btnMul, btnSin, btnLeft, btn3, btn0, btnEnter})
        pressAction(a);
    EXPECT_NEAR(top(), 1.0, 1e-12) << Calc.lcd->inputLine->text.c_str();
    TButtonAction rad = btnAngleRad;
    Calc.ExecAction(rad);
}

TEST_F(Keypad, StoreTopAndSelectedLevelThenRecallThem)
{
    TButtonAction m = btnModeRPN;
    Calc.ExecAction(m);
    clearStack();
    Calc.variables->clear();
    for (TButtonAction a : {btn7, btnEnter, btn5, btnEnter})
        pressAction(a);
    storeAs('A');  // the top value leaves the stack
    EXPECT_EQ(variable("A"), 5.0);
    ASSERT_EQ(Calc.stack->count(), 1);
    pressAction(btn3);
    pressAction(btnEnter);
    pressAction(btnUp);
    pressAction(btnUp);
    storeAs('B');  // a copy of the selected level 2; back to the normal mode
    EXPECT_EQ(variable("B"), 7.0);
    ASSERT_EQ(Calc.stack->count(), 2);
    EXPECT_EQ(top(), 3.0);
    recall(0);
    EXPECT_EQ(top(), 5.0);
    recall(1);
    EXPECT_EQ(top(), 7.0);
    EXPECT_EQ(Calc.stack->count(), 4);
    EXPECT_TRUE(answers().empty());
}

}  // namespace

namespace {

// Last of the suite: the session's end keeps the state as a normal exit does.
TEST_F(Keypad, SessionEndSavesTheState)
{
    XString path = Calc.GetStatePath();
    ASSERT_GT(path.Length(), 0);
    DeleteFileA(path.c_str());
    EXPECT_EQ(SendMessageA(Calc.hWnd, WM_QUERYENDSESSION, 0, 0), TRUE);
    SendMessageA(Calc.hWnd, WM_ENDSESSION, TRUE, 0);
    EXPECT_TRUE(Calc.stateSaved);
    EXPECT_TRUE(Calc.terminated);
    EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
