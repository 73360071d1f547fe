// Every key of the default skin on the real application object, made as the
// program makes it: in each shift state the key gives the action its label
// names and that action runs through the dispatch in both modes; a set of
// keys computes what a person expects in RPN and in algebraic mode; the
// keyboard types what its keys show; COPY and PASTE pass values through the
// clipboard.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/HelpBox.h"
#include "app/TCalcButton.h"
#include "app/TCalcKeys.h"
#include "core/astrings.h"
#include "engine/calcstate.h"
#include "engine/atom.h"
#include "engine/atomlist.h"
#include "engine/atomstack.h"
#include "lcd/ButtonActions.h"
#include "lcd/TInputLine.h"
#include "lcd/TCalcHost.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcMsgBox.h"
#include "lcd/uCalcObj.h"
#include "tests/app/support/calc.h"
#include "tests/lcd/support/lcdtest.h"
#include "modes/uCalcRPN.h"
#include "tests/support/clipboard.h"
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
    TCalcObject* o = testCalc().Core().ActiveObject();
    if (!o || !o->IsModalEx())
        return;
    if (answers().empty()) {
        PostMessageA(testCalc().Window(), WM_KEYDOWN, VK_ESCAPE, 0);
        return;
    }
    TCalcButton* b = answers().front();
    answers().pop_front();
    LPARAM at = MAKELPARAM(b->key.left + b->key.width / 2, b->key.top + b->key.height / 2);
    PostMessageA(testCalc().Window(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(testCalc().Window(), WM_LBUTTONUP, 0, at);
}

void pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// A key as the keyboard sends it, Shift or Ctrl held or not: key-down, the
// character TranslateMessage makes of it, key-up.
void typeKey(int key, bool shift = false, bool control = false)
{
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_SHIFT] = shift ? 0x80 : 0;
    state[VK_CONTROL] = control ? 0x80 : 0;
    SetKeyboardState(state);
    LPARAM const scan = LPARAM(MapVirtualKeyA(UINT(key), MAPVK_VK_TO_VSC)) << 16;
    PostMessageA(testCalc().Window(), WM_KEYDOWN, WPARAM(key), scan | 1);
    pump();
    PostMessageA(testCalc().Window(), WM_KEYUP, WPARAM(key), scan | 1 | LPARAM(0xC0000000));
    pump();
    state[VK_SHIFT] = 0;
    state[VK_CONTROL] = 0;
    SetKeyboardState(state);
}

class Keypad : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testCalc().SetAppPath(sourceDir.c_str());
        char commandLine[] = "";
        created = testCalc().Create(GetModuleHandleA(nullptr), "KQCalc2KeypadTest", commandLine, SW_HIDE) == exitOk;
        timer = SetTimer(nullptr, 0, 20, cancelModal);
    }
    static void TearDownTestSuite() { KillTimer(nullptr, timer); }
    void SetUp() override
    {
        ASSERT_TRUE(created);
        ASSERT_FALSE(testCalc().IsAutostart());
        testsupport::beeps().clear();
    }
    // A click on the key with the given shift state set first.
    void press(TCalcButton* b, int shift)
    {
        testCalc().Core().SetShiftState(shift);
        int x = b->key.left + b->key.width / 2, y = b->key.top + b->key.height / 2;
        testCalc().OnMouseDown(MK_LBUTTON, x, y);
        testCalc().OnMouseUp(0, x, y);
        pump();
    }
    void pressAction(TButtonAction a)
    {
        TCalcButton* b = testCalc().GetButtonByAction(a);
        ASSERT_NE(b, nullptr) << a;
        int shift = b->key.actions[0] == a ? 0 : b->key.actions[1] == a ? shiftFirst : shiftSecond;
        press(b, shift);
    }
    // An empty stack and an empty input line, after what the other tests typed.
    void clearStack()
    {
        pump();
        testCalc().Core().Display()->inputLine->Clear();
        while (testCalc().Core().Stack()->count() > 0)
            testCalc().Core().Stack()->pop();
    }
    double top() { return testCalc().Core().Stack()->count() ? double(testCalc().Core().Stack()->peek(0)) : -999; }
    // The mode chosen as its key would, on an empty stack and line.
    void startIn(TAction mode)
    {
        testCalc().Core().ExecAction(mode);
        clearStack();
    }
    std::string line() { return testCalc().Core().Display()->inputLine->text.chars(); }
    TCalcButton* key(TButtonAction a) { return testCalc().GetButtonByAction(a); }
    // The key with the given letter, under ALPHA.
    TCalcButton* letterKey(char c)
    {
        for (int i = 0; i < testCalc().Buttons()->Count(); ++i)
            if ((*testCalc().Buttons())[i]->key.character == c)
                return (*testCalc().Buttons())[i];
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
        atom const* v = testCalc().Core().Variables()->atomByName(name);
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
    ASSERT_EQ(int(keys.size()), testCalc().Buttons()->Count());
    int const states[3] = {0, shiftFirst, shiftSecond};
    for (int i = 0; i < testCalc().Buttons()->Count(); ++i) {
        TCalcButton* b = (*testCalc().Buttons())[i];
        for (int s = 0; s < 3; ++s) {
            std::string const& name = keys[i].action[s];
            TButtonAction want = name == "?" ? btnNone : FindButtonAction(name.c_str());
            if (s == 0 && (want == btnMode1 || want == btnMode2 || want == btnAlpha))
                want = btnNone;  // a shift key gives no action of its own
            testCalc().Core().SetShiftState(states[s]);
            EXPECT_EQ(testCalc().Core().KeyAction(i), want) << "key " << i + 1 << " state " << s << " " << name;
        }
        if (b->key.character >= 'A' && b->key.character <= 'Z') {
            testCalc().Core().SetShiftState(shiftAlpha);
            EXPECT_EQ(testCalc().Core().KeyAction(i), TButtonAction(btnA + (b->key.character - 'A'))) << "key " << i + 1;
        }
    }
    testCalc().Core().SetShiftState(0);
}

TEST_F(Keypad, EveryKeyRunsThroughTheDispatchInBothModes)
{
    for (TButtonAction mode : {btnModeRPN, btnModeAlg}) {
        for (int s : {0, int(shiftFirst), int(shiftSecond)}) {
            for (int i = 0; i < testCalc().Buttons()->Count(); ++i) {
                TCalcButton* b = (*testCalc().Buttons())[i];
                if (b->key.actions[s == 0 ? 0 : s == shiftFirst ? 1 : 2] == btnClose)
                    continue;  // ends the program
                TAction m = mode;
                testCalc().Core().ExecAction(m);
                press(b, s);
                EXPECT_NE(testCalc().Core().ActiveObject(), nullptr) << "key " << i + 1;
                EXPECT_FALSE(testCalc().Core().Terminated()) << "key " << i + 1;
                ASSERT_NE(testCalc().Core().ActiveObject(), nullptr);
            }
        }
    }
}

// Each key of the default skin, in each shift state, either acts in the mode
// or beeps; the keys that beep are the ones the Help box names. Prepared: two
// values on the stack, one pair in the algebraic history, an empty line.
TEST_F(Keypad, EveryKeyActsOrBeepsAsTheHelpSays)
{
    struct Mode {
        TButtonAction mode;
        std::set<int> beeping;
    } const modes[] = {
        {btnModeRPN, {btnF1, btnF2, btnF3, btnF4, btnDown, btnCancel, btnAns, btnEdit}},
        {btnModeAlg, {btnF1, btnF2, btnF3, btnF4, btnDown, btnCancel, btnSwap, btnDrop, btnXpow2, btnPercent}},
    };
    for (Mode const& m : modes) {
        std::set<int> beeped;
        for (int s : {0, int(shiftFirst), int(shiftSecond)}) {
            for (int i = 0; i < testCalc().Buttons()->Count(); ++i) {
                TCalcButton* b = (*testCalc().Buttons())[i];
                TButtonAction const a = b->key.actions[s == 0 ? 0 : s == shiftFirst ? 1 : 2];
                // Not this table's: the close key ends the program; EEX and +/- edit the number.
                if (a == btnNone || a == btnClose || a == btnEex || a == btnNeg)
                    continue;
                startIn(m.mode);
                testCalc().Core().Stack()->push(atom(2.0));
                testCalc().Core().Stack()->push(atom(3.0));
                if (m.mode == btnModeAlg) {
                    for (TButtonAction k : {btn1, btnAdd, btn1, btnEnter})
                        pressAction(k);
                }
                testsupport::beeps().clear();
                press(b, s);
                for (auto const& beep : testsupport::beeps())
                    if (beep.hertz == unhandledActionTone.hertz)
                        beeped.insert(a);
            }
        }
        std::set<int> const& want = m.beeping;
        EXPECT_EQ(beeped, want) << m.mode;
    }
    clearStack();
}

TEST_F(Keypad, RpnAddsTwoAndThree)
{
    TAction m = btnModeRPN;
    testCalc().Core().ExecAction(m);
    clearStack();
    for (TButtonAction a : {btn2, btnEnter, btn3, btnAdd})
        pressAction(a);
    EXPECT_EQ(top(), 5.0) << testCalc().Core().Display()->inputLine->text.c_str();
    for (TButtonAction a : {btn9, btnEnter, btn4, btnSub, btn6, btnMul, btn5, btnDiv})
        pressAction(a);
    EXPECT_EQ(top(), 6.0);
}

TEST_F(Keypad, ConstantChosenAfterATypedNumberGoesSecond)
{
    TAction m = btnModeRPN;
    testCalc().Core().ExecAction(m);
    clearStack();
    pressAction(btn5);
    // ENTER waits in the queue for the library's modal loop: it chooses the first constant, Pi.
    PostMessageA(testCalc().Window(), WM_KEYDOWN, VK_RETURN, 0);
    pressAction(btnConstants);
    ASSERT_EQ(testCalc().Core().Stack()->count(), 2);
    EXPECT_STREQ(testCalc().Core().Stack()->peek(0).name(), "Pi");
    pressAction(btnSub);
    EXPECT_EQ(top(), 5 - 3.141592653589793);
}

TEST_F(Keypad, AlgebraicSineInDegrees)
{
    TAction m = btnModeAlg;
    testCalc().Core().ExecAction(m);
    TAction deg = btnAngleDeg;
    testCalc().Core().ExecAction(deg);
    clearStack();
    // SIN types "SIN()" with the cursor between its brackets: the argument goes there.
    for (TButtonAction a : {btn2, btnMul, btnSin, btn3, btn0, btnEnter})
        pressAction(a);
    EXPECT_NEAR(top(), 1.0, 1e-12) << testCalc().Core().Display()->inputLine->text.c_str();
    TAction rad = btnAngleRad;
    testCalc().Core().ExecAction(rad);
}

TEST_F(Keypad, RpnSwapAndDropInTheNormalMode)
{
    startIn(btnModeRPN);
    for (TButtonAction a : {btn1, btnEnter, btn2, btnSwap})
        pressAction(a);
    ASSERT_EQ(testCalc().Core().Stack()->count(), 2);
    EXPECT_EQ(top(), 1.0);
    pressAction(btnDrop);
    ASSERT_EQ(testCalc().Core().Stack()->count(), 1);
    EXPECT_EQ(top(), 2.0);
    EXPECT_TRUE(testsupport::beeps().empty());
}

// The LCD drawn again as the paint draws it.
lcdtest::Screen repainted()
{
    testCalc().Core().Display()->clear();
    testCalc().Core().ActiveObject()->Refresh();
    return lcdtest::Screen(*testCalc().Core().Display());
}

TEST_F(Keypad, RpnSelectionPastTheEighthLevelIsShownAndDropped)
{
    startIn(btnModeRPN);
    for (int i = 1; i <= 12; ++i)
        testCalc().Core().Stack()->push(atom(double(i)));
    for (int i = 0; i < 10; ++i)
        pressAction(btnUp);  // into the selection, then up to level 10
    TLCDDisplay const& lcd = *testCalc().Core().Display();
    int rows = lcd.TextRows(), ch = lcd.normalFont->charHeight;
    ASSERT_LT(rows, 10);
    // The highlight (an inverted band one line above the glyph cells) on the top row.
    int band = lcd.height - lcd.BRHeight - ch * rows - 1;
    EXPECT_EQ(repainted().pixel(lcd.width - 1, band), 'i');
    pressAction(btnDrop);
    ASSERT_EQ(testCalc().Core().Stack()->count(), 11);
    EXPECT_EQ(double(testCalc().Core().Stack()->peek(9)), 2.0);
    EXPECT_EQ(double(testCalc().Core().Stack()->peek(8)), 4.0);
}

TEST_F(Keypad, AlgebraicLineLongerThanTheLcdKeepsItsCursorInView)
{
    startIn(btnModeAlg);
    TButtonAction const digits[] = {btn1, btn2, btn3, btn4, btn5, btn6, btn7, btn8, btn9,
                                    btn1, btn2, btn3, btn4, btn5, btn6};
    for (TButtonAction const& d : digits) {
        if (&d != digits)
            pressAction(btnAdd);
        pressAction(d);
    }
    TInputLine const& line = *testCalc().Core().Display()->inputLine;
    int cw = testCalc().Core().Display()->normalFont->charWidth;
    ASSERT_GT(line.Length(), testCalc().Core().Display()->TextColumns());
    int column = line.cursor - line.firstVisible;
    lcdtest::Screen shown = repainted();
    EXPECT_LT(column, testCalc().Core().Display()->TextColumns());
    EXPECT_EQ(shown.pixel(column * cw, int(line.rect.top) - 1), 'i');  // the cursor block
    pressAction(btnEnter);
    EXPECT_EQ(top(), 66.0) << line.text.c_str();
}

TEST_F(Keypad, TheKeyboardTypesWhatItsKeysShowOnce)
{
    TAction m = btnModeAlg;
    testCalc().Core().ExecAction(m);
    clearStack();
    typeKey('2');
    typeKey('8', true);
    typeKey('3');
    EXPECT_EQ(line(), "2*3");
    typeKey(VK_RETURN);
    EXPECT_EQ(top(), 6.0);
    // Letters keep their case; a skin key code (the keypad's +) acts once.
    typeKey('K');
    typeKey('M', true);
    typeKey(VK_ADD);
    EXPECT_EQ(line(), "kM+");
    typeKey(VK_HOME);
    typeKey(VK_DELETE);
    typeKey(VK_END);
    // "(" types the pair, ")" steps over its closing bracket.
    typeKey('9', true);
    typeKey('1');
    typeKey('0', true);
    typeKey(VK_OEM_MINUS, true);
    EXPECT_EQ(line(), "M+(1)_");
    EXPECT_EQ(testCalc().Core().Display()->inputLine->cursor, 6);
    EXPECT_TRUE(testsupport::beeps().empty());
    clearStack();
}

TEST_F(Keypad, TheKeyboardTypesTheSignsTheCalculatorReads)
{
    struct Case {
        TButtonAction mode;
        std::vector<std::pair<int, bool>> keys;  // virtual key, Shift held
        char const* typed;                       // the line before ENTER
        double value;
    } const cases[] = {
        {btnModeAlg, {{'4', false}, {'1', true}}, "4!", 24},
        {btnModeAlg, {{'3', true}, {'H', false}, {'F', true}, {'F', true}}, "#hFF", 255},
        {btnModeAlg, {{'2', false}, {VK_OEM_COMMA, true}, {'3', false}}, "2<3", 1},
        {btnModeAlg, {{'3', false}, {VK_OEM_PERIOD, true}, {VK_OEM_PLUS, false}, {'3', false}}, "3>=3", 1},
        {btnModeAlg, {{'2', false}, {VK_OEM_PLUS, false}, {VK_OEM_PLUS, false}, {'3', false}}, "2==3", 0},
        {btnModeRPN, {{'3', true}, {'H', false}, {'F', true}, {'F', true}}, "#hFF", 255},
    };
    for (auto const& c : cases) {
        startIn(c.mode);
        for (auto const& k : c.keys)
            typeKey(k.first, k.second);
        EXPECT_EQ(line(), c.typed);
        typeKey(VK_RETURN);
        EXPECT_EQ(top(), c.value) << c.typed;
    }
    // In RPN mode ! is the factorial of the typed number, as its key does.
    startIn(btnModeRPN);
    typeKey('5');
    typeKey('1', true);
    EXPECT_EQ(top(), 120.0);
    // Inside a string every printable character types itself; outside one
    // too in the algebraic line, while the RPN line beeps at a sign it does
    // not read.
    startIn(btnModeAlg);
    typeKey(VK_OEM_7, true);
    for (auto const& k : std::vector<std::pair<int, bool>>{
             {'A', false}, {'2', true}, {VK_OEM_1, false}, {'9', true}, {'1', true}, {VK_OEM_3, true}})
        typeKey(k.first, k.second);
    EXPECT_EQ(line(), "\"a@;(!~\"");
    EXPECT_TRUE(testsupport::beeps().empty());
    typeKey(VK_END);
    typeKey('2', true);
    EXPECT_EQ(line(), "\"a@;(!~\"@");
    EXPECT_TRUE(testsupport::beeps().empty());
    startIn(btnModeRPN);
    typeKey('1');
    typeKey('2', true);
    EXPECT_EQ(line(), "1");
    EXPECT_EQ(testsupport::beeps().size(), 1u);
    clearStack();
}

TEST_F(Keypad, CopyThenPasteGivesTheSameValue)
{
    testsupport::installTestClipboard();
    testsupport::TestClipboard& clip = testsupport::testClipboard();
    TAction m = btnModeRPN;
    testCalc().Core().ExecAction(m);
    for (char const* typed : {"", "(0.1,-3E-20)", "[1 2.5]", "\"a b\""}) {
        clearStack();
        if (*typed)
            testCalc().Core().RPN()->Push(typed);
        else
            for (TButtonAction a : {btn2, btnEnter, btn3, btnDiv})
                pressAction(a);
        ASSERT_EQ(testCalc().Core().Stack()->count(), 1);
        atom const value = testCalc().Core().Stack()->peek(0);
        clip.held = false;
        for (TButtonAction a : {btnUp, btnF5})  // select level 1, COPY
            pressAction(a);
        ASSERT_TRUE(clip.held) << typed;
        EXPECT_EQ(clip.text, atomShortestText(value).chars());
        for (TButtonAction a : {btnF5, btnEnter})  // PASTE, push
            pressAction(a);
        ASSERT_EQ(testCalc().Core().Stack()->count(), 2) << clip.text;
        EXPECT_EQ(testCalc().Core().Stack()->peek(0).type(), value.type()) << clip.text;
        EXPECT_EQ(atomStateText(testCalc().Core().Stack()->peek(0)), atomStateText(value)) << clip.text;
    }
    // The algebraic history's selected line.
    m = btnModeAlg;
    testCalc().Core().ExecAction(m);
    clearStack();
    for (TButtonAction a : {btn1, btnAdd, btn2, btnEnter, btnUp, btnUp, btnF5})
        pressAction(a);
    EXPECT_EQ(clip.text, "1+2");
    // Control characters and the blanks around the line dropped; nothing
    // from an empty clipboard.
    clearStack();
    clip.text =
        "\t12\x7F"
        "3 \r\n";
    clip.held = true;
    pressAction(btnF5);
    EXPECT_EQ(line(), "123");
    clip.held = false;
    pressAction(btnF5);
    EXPECT_EQ(line(), "123");
    // Cut to the line's limit (a string the interpreter reads).
    clip.text = "\"" + std::string(TInputLine::maxLength - 2, '5') + "\"";
    clip.held = true;
    pressAction(btnF5);
    EXPECT_EQ(testCalc().Core().Display()->inputLine->Length(), TInputLine::maxLength);
    EXPECT_TRUE(testsupport::beeps().empty());
    clearStack();
    testsupport::removeTestClipboard();
}

// Ctrl+C and Ctrl+Insert copy as COPY does, Ctrl+V and Shift+Insert paste
// as PASTE does.
TEST_F(Keypad, ClipboardKeysCopyAndPaste)
{
    testsupport::installTestClipboard();
    testsupport::TestClipboard& clip = testsupport::testClipboard();
    startIn(btnModeRPN);
    for (bool insert : {false, true}) {
        clearStack();
        clip.text = "42";
        clip.held = true;
        if (insert)
            typeKey(VK_INSERT, true);
        else
            typeKey('V', false, true);
        EXPECT_EQ(line(), "42") << insert;
        typeKey(VK_RETURN);
        EXPECT_EQ(top(), 42.0);
        typeKey('7');
        typeKey(VK_RETURN);
        clip.held = false;
        typeKey(VK_UP);  // select level 1
        if (insert)
            typeKey(VK_INSERT, false, true);
        else
            typeKey('C', false, true);
        EXPECT_TRUE(clip.held) << insert;
        EXPECT_EQ(clip.text, "7") << insert;
    }
    EXPECT_TRUE(testsupport::beeps().empty());
    clearStack();
    testsupport::removeTestClipboard();
}

// The system's clipboard as another program fills it: Unicode text only.
void putUnicodeText(std::u16string const& text)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
    ASSERT_NE(memory, nullptr);
    std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(char16_t));
    GlobalUnlock(memory);
    EXPECT_NE(SetClipboardData(CF_UNICODETEXT, memory), nullptr);
    CloseClipboard();
}

// The clipboard's text in the given form, as another program reads it.
template <class Text>
Text clipboardForm(UINT format)
{
    Text text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE data = GetClipboardData(format)) {
        text = static_cast<typename Text::value_type const*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

// The error box's message, while one is open over the screen.
std::string openMessage()
{
    TCalcObject* active = testCalc().Core().ActiveObject();
    auto const* box = active ? dynamic_cast<TCalcMsgBox const*>(active->Innermost()) : nullptr;
    return box ? lcdtest::str(box->MessageText()) : "";
}

// The window is a Unicode one: a character the code page lacks, typed or
// pasted from the system's clipboard, reaches the core as itself and is
// refused in words, never typed as its look-alike (p for U+03C0); the two
// halves of a pair make one character; the degree sign goes in as its byte,
// and goes out again to the clipboard in both forms.
TEST_F(Keypad, ACharacterOutsideTheCodePageIsRefusedInWordsAtTheWindow)
{
    EXPECT_TRUE(IsWindowUnicode(testCalc().Window()));
    struct Case {
        TButtonAction mode;
        std::u16string typed;
        std::u16string pasted;  // after the typed units, by Ctrl+V; none when empty
        char const* message;    // "" when taken
        char const* line;
    } const cases[] = {
        {btnModeAlg, u"2*\u03C0", u"", "Not typed: the character U+03C0", "2*"},
        {btnModeRPN, u"1\u221A", u"", "Not typed: the character U+221A", "1"},
        {btnModeAlg, u"2\U0001F600", u"", "Not typed: the character U+1F600", "2"},
        {btnModeAlg, u"1+", u"2*\u03C0", "Not pasted: the character U+03C0", "1+"},
        {btnModeRPN, u"", u"\u221A" "4", "Not pasted: the character U+221A", ""},
        {btnModeAlg, u"5_\u00B0", u"", "", "5_\xB0"},
        {btnModeAlg, u"", u"20_\u00B0" "F", "", "20_\xB0" "F"},
    };
    std::string const why = " is not in the calculator's code page, so the LCD cannot show it!";
    for (Case const& c : cases) {
        SCOPED_TRACE(c.message);
        startIn(c.mode);
        std::string message;
        lcdtest::Script s;
        s.call([&] { message = openMessage(); }).action(btnEnter);
        s.runWith([&] {
            for (char16_t unit : c.typed)
                PostMessageW(testCalc().Window(), WM_CHAR, WPARAM(unit), 1);
            pump();
            if (c.pasted.empty())
                return;
            putUnicodeText(c.pasted);
            typeKey('V', false, true);
        });
        EXPECT_EQ(*c.message ? c.message + why : "", message);
        EXPECT_EQ(c.line, line());
        EXPECT_EQ(0, testCalc().Core().Stack()->count());
    }
    // The degree sign out again: its byte for the 8-bit form, U+00B0 for Unicode.
    typeKey(VK_RETURN);
    typeKey('C', false, true);
    EXPECT_EQ(std::string("20_\xB0" "F"), clipboardForm<std::string>(CF_TEXT));
    EXPECT_EQ(u"20_\u00B0" "F", clipboardForm<std::u16string>(CF_UNICODETEXT));
    clearStack();
}

TEST_F(Keypad, StoreTopAndSelectedLevelThenRecallThem)
{
    TAction m = btnModeRPN;
    testCalc().Core().ExecAction(m);
    clearStack();
    testCalc().Core().Variables()->clear();
    for (TButtonAction a : {btn7, btnEnter, btn5, btnEnter})
        pressAction(a);
    storeAs('A');  // the top value leaves the stack
    EXPECT_EQ(variable("A"), 5.0);
    ASSERT_EQ(testCalc().Core().Stack()->count(), 1);
    pressAction(btn3);
    pressAction(btnEnter);
    pressAction(btnUp);
    pressAction(btnUp);
    storeAs('B');  // a copy of the selected level 2; back to the normal mode
    EXPECT_EQ(variable("B"), 7.0);
    ASSERT_EQ(testCalc().Core().Stack()->count(), 2);
    EXPECT_EQ(top(), 3.0);
    recall(0);
    EXPECT_EQ(top(), 5.0);
    recall(1);
    EXPECT_EQ(top(), 7.0);
    EXPECT_EQ(testCalc().Core().Stack()->count(), 4);
    EXPECT_TRUE(answers().empty());
}

// What the Help box showed: its frame, the work area, its text, and where
// its first and last lines stand in the text box before and after scrolling
// to the end (y of the line's top; the box shows rows of lineHeight pixels
// from 0 to shownHeight), its line count and the range of its scroll bar.
struct HelpBoxSeen {
    bool found = false;
    RECT box{}, work{};
    std::string text;
    int firstTop = -1, lastTop = -1, lineHeight = 0, shownHeight = 0;
    int lines = 0, scrollLines = 0;
    bool scrollBar = false;
    int ticks = 0;
};
HelpBoxSeen helpSeen;

int lineTop(HWND edit, int line)
{
    LRESULT const at = SendMessageA(edit, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
    return static_cast<short>(HIWORD(SendMessageA(edit, EM_POSFROMCHAR, static_cast<WPARAM>(at), 0)));
}

// Runs in the box's own message loop: reads the box, then closes it.
void CALLBACK readHelpBox(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND box = FindWindowA("#32770", (std::string(appTitle) + " Help").c_str());
    if (!box && ++helpSeen.ticks < 200)
        return;
    KillTimer(nullptr, id);
    if (!box)
        return;
    helpSeen.found = true;
    GetWindowRect(box, &helpSeen.box);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &helpSeen.work, 0);
    HWND edit = GetDlgItem(box, helpTextId);
    int const n = GetWindowTextLengthA(edit);
    std::string text(static_cast<size_t>(n) + 1, '\0');
    GetWindowTextA(edit, &text[0], n + 1);
    text.resize(static_cast<size_t>(n));
    for (char c : text)
        if (c != '\r')
            helpSeen.text += c;
    RECT shown;
    GetClientRect(edit, &shown);
    helpSeen.shownHeight = shown.bottom;
    HDC dc = GetDC(edit);
    HGDIOBJ const old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(edit, WM_GETFONT, 0, 0)));
    TEXTMETRICA metric;
    GetTextMetricsA(dc, &metric);
    SelectObject(dc, old);
    ReleaseDC(edit, dc);
    helpSeen.lineHeight = metric.tmHeight;
    int const lines = static_cast<int>(SendMessageA(edit, EM_GETLINECOUNT, 0, 0));
    helpSeen.lines = lines;
    helpSeen.scrollBar = (GetWindowLongA(edit, GWL_STYLE) & WS_VSCROLL) != 0;
    SCROLLINFO bar = {sizeof bar, SIF_RANGE, 0, 0, 0, 0, 0};
    if (GetScrollInfo(edit, SB_VERT, &bar))
        helpSeen.scrollLines = bar.nMax - bar.nMin + 1;
    helpSeen.firstTop = lineTop(edit, 0);
    SendMessageA(edit, EM_LINESCROLL, 0, lines);
    helpSeen.lastTop = lineTop(edit, lines - 1);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
}

void showHelp()
{
    helpSeen = HelpBoxSeen();
    UINT_PTR const timer = SetTimer(nullptr, 0, 50, readHelpBox);
    SendMessageA(testCalc().Window(), WM_COMMAND, cmdHelp, 0);
    KillTimer(nullptr, timer);  // when no box ran it
}

TEST_F(Keypad, HelpSaysWhatTheKeysDoInParagraphsTheBoxWraps)
{
    showHelp();
    ASSERT_TRUE(helpSeen.found) << "no Help box";
    std::string const& text = helpSeen.text;
    for (char const* part : {"ALPHA types the capital letter", "letters as typed", "Delete, Home, End", ". , ( ) [ ] _", "+ - * / ^ < > ! in the algebraic line",
                             "# = {", "% acts as the % key", "% and the %CH",
                             "between the RPN and the algebraic mode: MODE, ENTER",
                             "SWAP, DROP (outside the selection), the down arrow", "ANS, EDIT, the down arrow",
                             "an F key without a", "asks before it erases the history",
                             // the menu, the applications, the clipboard, the settings
                             "right mouse button opens its menu: Help, Take screenshot", "Stay on top",
                             "Start with Windows", "CONSTANTS LIBRARY", "VARIABLES LIST", "TIME VALUE OF MONEY",
                             "UNIT CONVERTER", "PASTE (F5)", "Ctrl+V and Shift+Insert", "COPY (F5)",
                             "Ctrl+C and Ctrl+Insert", "DECIMAL PRECISION", "DEFAULT", "EXPONENTIAL", "FIXED",
                             // the rules that surprise
                             "-2^2 is (-2)^2 = 4", "2^3^2 is (2^3)^2 = 64", "SIGN(0) is 1",
                             "DIV and MOD take whole numbers", "rotate the low 31 bits", "NOT is logical",
                             "MIN, MAX, SUM and AVG take the whole stack", "IP(4.35*100) is 434",
                             "2*-3^2 is 2*(-3)^2 = 18", "-7 DIV 2 is -3", "ROOTN(-8,3) is -2",
                             // the RPN mode's operation keys, typing values, the menus, the selection
                             "In the RPN mode + - * / ^ < > ! and % compute at once", "5_km", "(1,2)",
                             "[1 2 3]", "#hFF", "(\"abc\")", "'X+1'", "CAT lists every command",
                             "orange UNITS is CONV", "TOP (F1)", "The RPN mode has no EDIT",
                             "With nothing selected Ctrl+C", "takes 0 to 20", "at most 15 significant digits",
                             // the units
                             "h is the hour and H the henry", "international foot", "mean calorie",
                             "electric horsepower",
                             // the close key while the program starts with Windows
                             "the close key hides the window"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    for (std::size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 2))
        EXPECT_EQ(text.compare(i, 2, "\n\n"), 0) << "a line break inside a paragraph at " << i;
}

TEST_F(Keypad, HelpBoxFitsTheScreenAndScrollsToItsLastLine)
{
    showHelp();
    ASSERT_TRUE(helpSeen.found) << "no Help box";
    EXPECT_GE(helpSeen.box.top, helpSeen.work.top);
    EXPECT_LE(helpSeen.box.bottom, helpSeen.work.bottom);
    EXPECT_GE(helpSeen.box.left, helpSeen.work.left);
    EXPECT_LE(helpSeen.box.right, helpSeen.work.right);
    ASSERT_GT(helpSeen.lineHeight, 0);
    // the first line, and scrolled to the end the last, stand whole inside the box
    EXPECT_GE(helpSeen.firstTop, 0);
    EXPECT_LT(helpSeen.firstTop, helpSeen.lineHeight);
    EXPECT_GE(helpSeen.lastTop, 0);
    EXPECT_LE(helpSeen.lastTop + helpSeen.lineHeight, helpSeen.shownHeight);
    // more lines than the box shows, and a scroll bar that reaches each of them
    EXPECT_GT(helpSeen.lines * helpSeen.lineHeight, helpSeen.shownHeight);
    EXPECT_TRUE(helpSeen.scrollBar);
    EXPECT_GE(helpSeen.scrollLines, helpSeen.lines);
}

}  // namespace

namespace {

// Last of the suite: the session's end keeps the state as a normal exit does.
TEST_F(Keypad, SessionEndSavesTheState)
{
    XString path = testCalc().GetStatePath();
    ASSERT_GT(path.Length(), 0);
    DeleteFileA(path.c_str());
    EXPECT_EQ(SendMessageA(testCalc().Window(), WM_QUERYENDSESSION, 0, 0), TRUE);
    SendMessageA(testCalc().Window(), WM_ENDSESSION, TRUE, 0);
    EXPECT_TRUE(testCalc().StateSaved());
    EXPECT_TRUE(testCalc().Core().Terminated());
    EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
