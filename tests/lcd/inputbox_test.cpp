// The input box: place and size, its own input line, the answers, what the
// opener reads back, long texts, a unit menu opened from its line, and the
// check that refuses a text in words and keeps it.
#include <gtest/gtest.h>

#include <string>

#include "lcd/TInputBox.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcMsgBox.h"
#include "tests/lcd/support/screentest.h"

using lcdtest::Screen;
using lcdtest::Script;
using lcdtest::str;

namespace {

class InputBox : public lcdtest::ScreenTest {
protected:
    std::unique_ptr<TInputBox> make(char const* text, int style = isDigits | isPoint)
    {
        auto box = std::make_unique<TInputBox>(&lcdtest::host(), screen.get());
        box->SetPrompt("VALUE");
        box->SetStyle(style);
        box->SetText(text);
        box->SetButtons(wbOkCancel);
        return box;
    }
    // The box's line as drawn: its cells and the one under the cursor.
    std::string shownLine(Screen const& s, TInputBox const& box, int cells, std::string* inv = nullptr) const
    {
        std::unique_ptr<bool[]> flags(new bool[cells]());
        std::string t = s.cells(int(box.Line()->rect.left), int(box.Line()->rect.top), cells, false, flags.get());
        if (inv) {
            inv->clear();
            for (int i = 0; i < cells; ++i)
                *inv += flags[i] ? '^' : '.';
        }
        return t;
    }
};

}  // namespace

TEST_F(InputBox, SizeAndPlace)
{
    auto box = make("");
    int sch = lcd->smallFont->charHeight, nch = lcd->normalFont->charHeight;
    EXPECT_EQ(lcd->width - 10, box->Width());
    EXPECT_EQ(sch + nch + 8, box->Height());
    EXPECT_EQ(5, box->Left());
    EXPECT_EQ(lcd->TRHeight + (lcd->height - lcd->TRHeight - lcd->BRHeight - box->Height()) / 2, box->Top());
    EXPECT_EQ(2, box->ShadowWidth());
    TRect r = box->Line()->rect;
    EXPECT_EQ(box->Left() + 2, r.left);
    EXPECT_EQ(box->Top() + box->Height() - 1 - nch, r.top);
    EXPECT_EQ(box->Left() + box->Width() - 4, r.right);
    EXPECT_EQ("VALUE", str(box->GetCaption()));
}

TEST_F(InputBox, TypedDigitsFollowTheInitialText)
{
    auto box = make("12");
    std::string line, cursor, k, caption;
    Script s;
    s.action(btn3);
    s.call([&] {
        lcd->clear();
        lcdtest::host().activeObject->Refresh();
        Screen shot(*lcd);
        line = shownLine(shot, *box, 4, &cursor);
        k = keys(shot);
        int cw = lcd->smallFont->charWidth;
        caption = shot.cells(box->Left() + (box->Width() - 5 * cw) / 2, box->Top() + 2, 5, true);
    });
    s.action(btnEnter);
    EXPECT_EQ(mrOk, s.run(*box));
    EXPECT_EQ("123", str(box->GetText()));
    EXPECT_EQ("123 ", line);
    EXPECT_EQ("...^", cursor);
    EXPECT_EQ("||||CANCL|OK", k);
    EXPECT_EQ("VALUE", caption);
    EXPECT_EQ("", str(lcd->inputLine->text));
}

TEST_F(InputBox, AnswersAndTheTextLeftBehind)
{
    struct {
        std::vector<TButtonAction> actions;
        int result;
        char const* text;
    } const cases[] = {
        {{btn4, btnEnter}, mrOk, "74"},
        {{btn4, btnF6}, mrOk, "74"},
        {{btn4, btnCancel}, mrCancel, "74"},
        {{btnF5}, mrCancel, "7"},
        {{btnF1, btnF2, btnF3, btnF4, btnClose, btnDot, btnEnter}, mrOk, "7."},
        {{btnBackSpace, btnEnter}, mrOk, ""},
    };
    for (auto const& c : cases) {
        auto box = make("7");
        Script s;
        for (TButtonAction a : c.actions)
            s.action(a);
        EXPECT_EQ(c.result, s.run(*box));
        EXPECT_EQ(c.text, str(box->GetText()));
        EXPECT_FALSE(s.hung());
        EXPECT_FALSE(screen->HasChild());
        EXPECT_EQ(btn6, screen->GetFunc(6));
        EXPECT_EQ("SIX", str(lcd->getFuncKey(6)));
    }
}

// A key the box's line does not take (by its style) and an F key without
// label sound the refused-key tone, leave the text as it was and reach
// nothing else; whatever the line takes is silent.
TEST_F(InputBox, KeysTheLineDoesNotTakeBeepAndChangeNothing)
{
    struct Case {
        int style;
        TButtonAction action;
        char typed;
        char const* text;  // after the key, from "7"
        bool refused;
    } const cases[] = {
        {isDigits, btnSub, '-', "7", true},  // a line without signs
        {isDigits, btnDot, '.', "7", true},
        {isDigits | isPoint, btnDot, '.', "7.", false},
        {isDigits, btnA, 'a', "7", true},
        {isDigits, btnSin, 0, "7", true},
        {isDigits, btnF2, 0, "7", true},
        {isDigits, btnTypedChar, ';', "7", true},
        {0xffff, btnTypedChar, ';', "7;", false},  // the calculator's own characters type themselves
        {0xffff, btnSin, 0, "7SIN()", false},
        {0xffff, btnMathMenu, 0, "7", true},  // a line with command texts leaves a menu key
        {0x3ff, btnTypedChar, '@', "7", true},  // no line but the algebraic one types any sign
        {isDigits, btnNone, 0, "7", false},
        {isDigits, btnClose, 0, "7", false},
    };
    for (Case const& c : cases) {
        auto box = make("7", c.style);
        std::string text;
        testsupport::beeps().clear();
        Script s;
        s.typed(c.action, c.typed).call([&] { text = str(box->GetText()); }).action(btnCancel);
        EXPECT_EQ(mrCancel, s.run(*box)) << c.action;
        EXPECT_EQ(c.text, text) << c.action;
        EXPECT_TRUE(s.unconsumed().empty()) << c.action;
        EXPECT_TRUE(screen->received.empty()) << c.action;
        ASSERT_EQ(c.refused ? 1u : 0u, testsupport::beeps().size()) << c.action;
        if (c.refused) {
            EXPECT_EQ(refusedCharTone.hertz, testsupport::beeps()[0].hertz) << c.action;
            EXPECT_EQ(refusedCharTone.ms, testsupport::beeps()[0].ms) << c.action;
        }
    }
}

TEST_F(InputBox, LongTextScrollsInsideTheBox)
{
    auto box = make("");
    std::string typed(40, '5');
    Script s;
    for (size_t i = 0; i < typed.size(); ++i)
        s.action(btn5);
    s.snapshot().action(btnEnter);
    EXPECT_EQ(mrOk, s.run(*box));
    EXPECT_EQ(typed, str(box->GetText()));
    ASSERT_EQ(1u, s.shots());
    Screen const& shot = s.shot(0);
    int cw = lcd->normalFont->charWidth;
    int columns = int(box->Line()->rect.right - box->Line()->rect.left) / cw;
    std::string inv;
    EXPECT_EQ(char(127) + std::string(columns - 2, '5') + " ", shownLine(shot, *box, columns, &inv));
    EXPECT_EQ('^', inv.back());
    // Nothing of the text right of the frame and its shadow.
    int y = int(box->Line()->rect.top);
    for (int x = box->Left() + box->Width() + 3; x < lcd->width; ++x)
        EXPECT_EQ('b', shot.pixel(x, y + 1)) << x;
}

TEST_F(InputBox, UnitMenuFromTheLineRunsOverTheBox)
{
    lcdtest::unitMenuItems = {"_m", "_kg"};
    auto box = make("3", isDigits | isLetters);
    bool menuOverBox = false, boxStillOpen = false;
    std::string keysInMenu, keysAfterMenu;
    Script s;
    s.action(btnUnitsMenu);
    s.call([&] {
        menuOverBox = box->GetChild() != nullptr && screen->GetChild() == box.get();
        lcd->clear();
        keysInMenu = keys(Screen(*lcd));
    });
    s.action(btnDown).action(btnEnter);
    s.call([&] {
        boxStillOpen = !box->IsClosed() && screen->GetChild() == box.get() && !box->HasChild();
        lcd->clear();
        keysAfterMenu = keys(Screen(*lcd));
    });
    s.action(btn4).action(btnEnter);
    EXPECT_EQ(mrOk, s.run(*box));
    EXPECT_FALSE(s.hung());
    EXPECT_EQ(1, lcdtest::unitMenuRuns);
    EXPECT_EQ(box.get(), lcdtest::unitMenuParent);
    EXPECT_TRUE(menuOverBox);
    EXPECT_TRUE(boxStillOpen);
    EXPECT_EQ("||||CANCL|OK", keysInMenu);
    EXPECT_EQ("||||CANCL|OK", keysAfterMenu);
    // The unit went into the main line; the box kept its own text.
    EXPECT_EQ("_kg", str(lcd->inputLine->text));
    EXPECT_EQ("34", str(box->GetText()));
    EXPECT_FALSE(screen->HasChild());
    EXPECT_EQ("ONE", str(lcd->getFuncKey(1)));
}

TEST_F(InputBox, ProgramClosingDuringTheUnitMenuEndsBothRuns)
{
    lcdtest::unitMenuItems = {"_m"};
    auto box = make("", isLetters);
    Script s;
    s.action(btnUnitsMenu).terminate();
    EXPECT_EQ(mrNone, s.run(*box));
    EXPECT_FALSE(s.hung());
    EXPECT_FALSE(box->HasChild());
    EXPECT_FALSE(screen->HasChild());
    EXPECT_EQ("", str(lcd->inputLine->text));
}

TEST_F(InputBox, AskTextAnswersWithTheTextAndGivesTheScreenBack)
{
    // The text as the box ends, whatever the answer; the opener active again
    // only when it is given back, whatever the run made active.
    struct Case {
        char const* start;
        TButtonAction typed, answerKey;
        bool back;
        int answer;
        char const* text;
    };
    Case const cases[] = {
        {"12", btn3, btnEnter, true, mrOk, "123"},
        {"12", btn3, btnCancel, true, mrCancel, "123"},
        {"12", btn3, btnEnter, false, mrOk, "123"},
        {"", btn7, btnOk, true, mrOk, "7"},
        {"", btnA, btnOk, false, mrOk, ""},  // the style types digits only
    };
    for (Case const& c : cases) {
        lcdtest::TestScreen other(&lcdtest::host(), "OTHER");
        lcdtest::host().activeObject = screen.get();
        XString text = c.start;
        std::string prompt;
        int answer = -1;
        Script s;
        s.action(c.typed);
        s.call([&] {
            auto* box = dynamic_cast<TInputBox*>(screen->GetChild());
            prompt = box ? str(box->GetPrompt()) : "";
            lcdtest::host().activeObject = &other;
        });
        s.actionTo(screen.get(), c.answerKey);
        s.runWith([&] {
            answer = AskText(&lcdtest::host(), screen.get(), "VALUE", isDigits, text, c.back ? screen.get() : nullptr);
        });
        EXPECT_EQ(c.answer, answer) << c.start << " " << c.answerKey;
        EXPECT_EQ(c.text, str(text)) << c.start << " " << c.answerKey;
        EXPECT_EQ("VALUE", prompt);
        EXPECT_EQ(c.back ? static_cast<TCalcObject*>(screen.get()) : &other, lcdtest::host().activeObject);
        EXPECT_FALSE(screen->HasChild());
    }
}

// A box with a check answers OK only for a text the check takes: for any
// other, OK (ENTER, F6 or the OK action) shows the check's words in an error
// box over the input box, and on its OK the box is there again with the
// text, the cursor at the fault and its own keys. CANCEL asks no check.
TEST_F(InputBox, CheckedTextIsRefusedInWordsAndKeptWithTheCursorAtTheFault)
{
    // The check refuses a 3: "a 3 at position n", the cursor before it.
    TTextCheck const noThree = [](XString const& text) {
        TTextFault fault;
        int const at = text.Pos("3", 1);
        if (at > 0) {
            fault.words = "a 3 at position " + IntToStr(at);
            fault.cursor = at - 1;
        }
        return fault;
    };
    struct Case {
        char const* start;
        TButtonAction answerKey;
        char const* words;  // "" when taken
        int cursor;
        int answer;  // after the error box, CANCEL
    } const cases[] = {
        {"1234", btnEnter, "a 3 at position 3", 2, mrCancel},
        {"34", btnF6, "a 3 at position 1", 0, mrCancel},
        {"123", btnOk, "a 3 at position 3", 2, mrCancel},
        {"124", btnEnter, "", 0, mrOk},
        {"1234", btnCancel, "", 0, mrCancel},
    };
    for (Case const& c : cases) {
        auto box = make(c.start);
        box->SetCheck(noThree);
        std::string message = "<none>", textAfter, keysAfter;
        int cursorAfter = -1;
        bool openAfter = false;
        Script s;
        s.action(c.answerKey);
        if (*c.words) {
            s.call([&] {
                auto const* error = dynamic_cast<TCalcMsgBox const*>(box->GetChild());
                message = error ? str(error->MessageText()) : "<no message box>";
            });
            s.action(btnEnter);
            s.call([&] {
                openAfter = !box->IsClosed() && !box->HasChild() && screen->GetChild() == box.get();
                textAfter = str(box->GetText());
                cursorAfter = box->Line()->cursor;
                lcd->clear();
                lcdtest::host().activeObject->Refresh();
                keysAfter = keys(Screen(*lcd));
            });
            s.action(btnCancel);
        }
        EXPECT_EQ(c.answer, s.run(*box)) << c.start;
        EXPECT_FALSE(s.hung()) << c.start;
        EXPECT_EQ(c.start, str(box->GetText())) << c.start;
        if (*c.words) {
            EXPECT_EQ(c.words, message) << c.start;
            EXPECT_TRUE(openAfter) << c.start;
            EXPECT_EQ(c.start, textAfter) << c.start;
            EXPECT_EQ(c.cursor, cursorAfter) << c.start;
            EXPECT_EQ("||||CANCL|OK", keysAfter) << c.start;
        }
        EXPECT_FALSE(screen->HasChild());
    }
}
