// The fixture of the tests of modes/: on the fake host (lcdtest::host(), see
// tests/lcd/support/testhost.h) it builds what the application object builds
// for the screens: a test LCD on synthetic fonts, a real stack of 1024 slots,
// the interpreter, a few constants and the variables list (X = 0).
//
// Usage:
//   class MyTest : public modestest::CalcTest {};   // or derive and add members
//   TEST_F(MyTest, X) { TCalcRPN rpn(&lcdtest::host()); setActive(&rpn); press({btn1, btnEnter}); ... }
// press() fails the test when the key leaves a box open (the script runs out
// of steps and ends the run); a key that opens boxes is pressed with the answers:
//   ASSERT_TRUE(pressAnswering(btnAdd, {btnEnter}));   // boxes[0] "*** ERROR ***|(+): ..."
// repaint() draws the LCD as the application's paint does, row(r) reads it back.
// A press goes through lcdtest::host().ExecAction: the active screen only, what it leaves
// unconsumed appended to leftActions (no mode switch, no menus, no beep).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/atom.h"
#include "tests/lcd/support/lcdtest.h"
#include "tests/lcd/support/testhost.h"

namespace modestest {

// Records of the fake host (cleared by the fixture's SetUp).
using lcdtest::invalidations;
using lcdtest::leftActions;

// Builds the engine objects the way the application object does and wires
// them to each other; lcdtest::host() holds them until TearDown deletes them.
void createEngine(int stackSize = 1024);
void destroyEngine();

class CalcTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes a screen the active one and activates it.
    void setActive(TCalcObject* screen);
    // Each action through lcdtest::host().ExecAction, as the dispatch would give it.
    // A press runs under an lcdtest::Script without steps: a box it opens
    // unexpectedly fails the test (hung) instead of staying open.
    void press(std::initializer_list<int> actions);
    void press(int action);
    // A press that opens boxes, answered in turn by the given actions; the
    // caption and message of each box open before an answer go to `boxes`
    // as "CAPTION|message". False when a loop hung.
    bool pressAnswering(int action, std::initializer_list<TButtonAction> answers);
    // Runs f (which opens boxes) with the answers, as pressAnswering does.
    bool runAnswering(std::function<void()> f, std::initializer_list<TButtonAction> answers);
    // Types a text: digits, letters, point and a few marks as their actions.
    void type(char const* text);

    // Paints the LCD as the application does: cleared, then the active screen.
    void repaint();
    // The LCD read back now.
    lcdtest::Screen screen() const { return lcdtest::Screen(*lcd); }
    std::string row(int r) const { return screen().row(r); }
    // The input line's text.
    std::string line() const;
    // The text of stack level (0 = level 1) at the given precision.
    std::string level(int i, int precision = -1) const;
    int depth() const;

    lcdtest::LcdPtr lcd{nullptr, nullptr};
    std::vector<std::string> boxes;
};

// "CAPTION|message" of the innermost open box over the active screen; "" for none.
std::string openBox();
// The text typed in the innermost open input box; "?" when none is open.
std::string openBoxText();

// The action that types one character; btnNone for none.
int actionOfChar(char c);

}  // namespace modestest
