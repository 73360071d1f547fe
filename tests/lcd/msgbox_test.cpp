// Message and confirmation boxes: word wrap, size and place, drawing, and the
// error, confirmation and information functions with their keys and answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lcd/TCalcHost.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcMsgBox.h"
#include "tests/lcd/support/screentest.h"

using lcdtest::Screen;
using lcdtest::Script;
using lcdtest::str;

namespace {

// Checks message boxes built directly, for wrapping, size and drawing, and boxes opened by
// functions such as ConfirmMsg, which return only after an answer. For the latter a Script
// supplies the keys, and its call steps look at the box from inside the waiting loop, reaching it
// as the child of the host's active object. What they see is copied into locals, since the box is
// gone when runWith returns. Tones are read from one shared list, so a test that counts them
// depends on what the list held before.
class MsgBox : public lcdtest::ScreenTest {
protected:
    // 120 pixels wide with a normal font 6 wide: lines of at most 110 pixels.
    void SetUp() override
    {
        // At 6 pixels a character, 110 pixels take 18 characters (108 pixels), the number behind
        // the expected line breaks.
        lcdtest::Geometry g;
        g.width = 120;
        g.normalWidth = 6;
        g.normalHeight = 8;
        g.smallWidth = 6;
        g.smallHeight = 6;
        open(g);
    }
    static std::vector<std::string> lines(TCalcMsgBox const& box)
    {
        // Copies the texts, so the result can be compared as a whole and does not depend on the
        // box.
        std::vector<std::string> v;
        for (int i = 0; i < box.Lines().Count(); ++i)
            v.push_back(str(box.Lines().String(i)));
        return v;
    }
    // The box open over the screen, as the user sees it.
    static TCalcMsgBox* openBox() { return static_cast<TCalcMsgBox*>(lcdtest::host().activeObject->GetChild()); }
    std::string caption(Screen const& s, TCalcMsgBox const& box, int length) const
    {
        // The length must be that of the expected caption, as it fixes where the centred text
        // starts; a wrong one shifts the cells read.
        int cw = lcd->smallFont->charWidth;
        return s.cells(box.Left() + (box.Width() - length * cw) / 2, box.Top() + 2, length, true);
    }
};

}  // namespace

// With 18 characters to a line, a word of 26 letters gives 17 letters and a hyphen, then the other
// 9. "THE QUICK BROWN" has 15, and " FOX" would make 19, so it wraps there. A long word after "HI"
// starts on a line of its own instead of filling up the first one. An empty message still yields
// one empty line.
TEST_F(MsgBox, WrapsAtBlanksAndBreaksLongWords)
{
    struct {
        char const* message;
        std::vector<std::string> lines;
    } const cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", {"ABCDEFGHIJKLMNOPQ-", "RSTUVWXYZ"}},
        {"THE QUICK BROWN FOX JUMPS", {"THE QUICK BROWN", "FOX JUMPS"}},
        {"HI ABCDEFGHIJKLMNOPQRSTUVWXYZ", {"HI", "ABCDEFGHIJKLMNOPQ-", "RSTUVWXYZ"}},
        {"AB\nCD", {"AB", "CD"}},
        {"AB\n\nCD", {"AB", "", "CD"}},
        {"", {""}},
        {"AB\n", {"AB\n"}},
        {"SHORT", {"SHORT"}},
    };
    for (auto const& c : cases) {
        TCalcMsgBox box(&lcdtest::host(), screen.get(), c.message);
        EXPECT_EQ(c.lines, lines(box)) << c.message;
        // The hyphen counts towards the width too: 18 characters are 108 pixels, within the limit
        // of 110.
        for (auto const& l : lines(box))
            EXPECT_LE(int(l.size()) * lcd->normalFont->charWidth, lcd->width - 10) << c.message;
    }
}

// The height is the small font's height, one normal font height for each line, and 6 more: 6 + 8 +
// 6 = 20 for the empty message and 6 + 16 + 6 = 28 for two lines.
TEST_F(MsgBox, SizeFollowsTheLinesAndTheBoxIsCentred)
{
    int sch = lcd->smallFont->charHeight, nch = lcd->normalFont->charHeight;
    TCalcMsgBox empty(&lcdtest::host(), screen.get(), "");
    EXPECT_EQ(sch + nch + 6, empty.Height());
    TCalcMsgBox two(&lcdtest::host(), screen.get(), "AB\nCD");
    EXPECT_EQ(sch + 2 * nch + 6, two.Height());
    EXPECT_EQ(lcd->width - 10, two.Width());
    EXPECT_EQ(5, two.Left());
    // Centred between the top and bottom areas, not on the whole LCD, whose two areas may differ
    // in height.
    EXPECT_EQ(lcd->TRHeight + (lcd->height - lcd->TRHeight - lcd->BRHeight - two.Height()) / 2, two.Top());
    EXPECT_EQ(2, two.ShadowWidth());
}

// A message taller than the text area keeps every line: the box shows as many
// as fit beside a scroll bar, and UP and DOWN scroll it, stopping at each end.
TEST_F(MsgBox, ATallMessageScrollsAndLosesNoLine)
{
    // The last line gets no line break, so that the count is exactly 40.
    std::string many;
    for (int i = 1; i <= 40; ++i)
        many += "LINE " + std::to_string(i) + (i < 40 ? "\n" : "");
    // Set by the first scripted step, because ShowError makes the box itself; the pointer is of
    // use only while that box is open.
    TCalcMsgBox* box = nullptr;
    std::vector<std::string> firstRows, lastRows, backRows;
    // What the box draws on each row it shows, read where a centred line of
    // the expected length stands beside the bar.
    auto shown = [&] {
        lcd->clear();
        lcdtest::host().activeObject->Refresh();
        Screen shot(*lcd);
        int nch = lcd->normalFont->charHeight, cw = lcd->normalFont->charWidth;
        std::vector<std::string> v;
        for (int k = 0; k < box->RowsShown(); ++k) {
            // Row k shows line FirstShown() + k, and its length is needed to find where the
            // centred text begins.
            int len = box->Lines().String(box->FirstShown() + k).Length();
            // Lines are centred in the width without the 8 pixels at the scroll bar, unlike in a
            // box that has none.
            v.push_back(shot.cells(box->Left() + (box->Width() - 8 - len * cw) / 2,
                                   box->Top() + lcd->smallFont->charHeight + 5 + k * nch, len, false));
        }
        return v;
    };
    Script s;
    s.call([&] {
        box = openBox();
        ASSERT_TRUE(box);
        EXPECT_EQ(40, box->Lines().Count());
        EXPECT_GE(box->Top(), lcd->TRHeight);
        EXPECT_LE(box->Top() + box->Height(), lcd->height - lcd->BRHeight);
        EXPECT_LT(box->RowsShown(), 40);
        firstRows = shown();
    });
    // UP on the first line must change nothing. The 45 steps each way exceed the 40 lines, so both
    // ends are reached and then pushed against.
    s.action(btnUp);
    for (int i = 0; i < 45; ++i)
        s.action(btnDown);
    s.call([&] { lastRows = shown(); });
    for (int i = 0; i < 45; ++i)
        s.action(btnUp);
    s.call([&] { backRows = shown(); });
    s.action(btnEnter);
    s.runWith([&] { ShowError(&lcdtest::host(), many.c_str()); });
    EXPECT_FALSE(s.hung());
    EXPECT_TRUE(s.unconsumed().empty()) << "UP and DOWN are the box's";
    ASSERT_FALSE(firstRows.empty());
    EXPECT_EQ("LINE 1", firstRows.front());
    EXPECT_EQ("LINE 40", lastRows.back());
    EXPECT_EQ("LINE " + std::to_string(41 - int(lastRows.size())), lastRows.front());
    // Scrolling back must give the same picture as at the start, so no step is lost or counted
    // beyond an end.
    EXPECT_EQ(firstRows, backRows);
    EXPECT_EQ(nullptr, lcdtest::host().activeObject->GetChild()) << "ENTER still answers the box";
}

// A message that fits shows whole, with no scroll bar, and UP and DOWN leave it.
TEST_F(MsgBox, AShortMessageDoesNotScroll)
{
    TCalcMsgBox box(&lcdtest::host(), screen.get(), "AB\nCD");
    EXPECT_EQ(2, box.RowsShown());
    // The action goes straight to the box, without a modal loop; both lines are in view, so the
    // first one shown must stay 0.
    TAction down = btnDown;
    box.ExecAction(down);
    EXPECT_EQ(0, box.FirstShown());
}

// Each line is centred by itself: in the 110 pixel box, 15 characters leave (110 - 90) / 2 = 10
// pixels on the left and 9 characters leave 28.
TEST_F(MsgBox, LinesAreDrawnCentredUnderTheCaption)
{
    TCalcMsgBox box(&lcdtest::host(), screen.get(), "THE QUICK BROWN FOX JUMPS");
    box.SetCaption("NOTE");
    lcd->clear();
    box.Refresh();
    Screen s(*lcd);
    int cw = lcd->normalFont->charWidth, nch = lcd->normalFont->charHeight;
    int y0 = box.Top() + lcd->smallFont->charHeight + 5;
    EXPECT_EQ("THE QUICK BROWN", s.cells(box.Left() + (box.Width() - 15 * cw) / 2, y0, 15, false));
    EXPECT_EQ("FOX JUMPS", s.cells(box.Left() + (box.Width() - 9 * cw) / 2, y0 + nch, 9, false));
    EXPECT_EQ("NOTE", caption(s, box, 4));
}

TEST_F(MsgBox, ConfirmationShowsItsKeysAndAnswers)
{
    // The caption of 20 characters takes 120 pixels in the fixture's small font, more than its box
    // of 110, so this test opens the default geometry instead.
    open(lcdtest::Geometry());
    struct {
        TButtonAction action;
        int answer;
    } const cases[] = {
        {btnF1, mrYes}, {btnF2, mrNo}, {btnF5, mrCancel}, {btnCancel, mrCancel}, {btnEnter, mrOk},
    };
    // ENTER answers mrOk, which is not the mrYes of F1, so a caller has to tell the two apart. F5
    // and the cancel key give the same answer.
    for (auto const& c : cases) {
        std::string k, cap;
        int answer = -1;
        Script s;
        s.call([&] {
            lcd->clear();
            lcdtest::host().activeObject->Refresh();
            Screen shot(*lcd);
            k = keys(shot);
            cap = caption(shot, *openBox(), 20);
        });
        // F6 has no label here, so it must leave the box open for the key that follows; otherwise
        // the answer would not match the case.
        s.action(btnF6).action(c.action);
        testsupport::beeps().clear();
        s.runWith([&] {
            answer = ConfirmMsg(&lcdtest::host(), "Do you want to drop everything from stack?", "*** confirmation ***");
        });
        EXPECT_EQ(c.answer, answer) << c.action;
        EXPECT_EQ("YES|NO|||CANCL|", k);
        // The caption was passed in small letters and is drawn in capitals.
        EXPECT_EQ("*** CONFIRMATION ***", cap);
        EXPECT_FALSE(s.hung());
        // The question sounds nothing of its own; the empty F6 is refused.
        ASSERT_EQ(1u, testsupport::beeps().size()) << c.action;
        EXPECT_EQ(refusedCharTone.ms, testsupport::beeps()[0].ms);
        EXPECT_FALSE(screen->HasChild());
        EXPECT_EQ(btn1, screen->GetFunc(1));
    }
}

// The count taken in the first scripted step shows that the tone came before the box began to wait
// for keys. The list is not cleared here, so it has to be empty when the test starts.
TEST_F(MsgBox, ErrorBoxBeepsFirstAndShowsOk)
{
    size_t beepsWhileOpen = 0;
    std::string k, cap;
    Script s;
    s.call([&] {
        beepsWhileOpen = testsupport::beeps().size();
        lcd->clear();
        lcdtest::host().activeObject->Refresh();
        Screen shot(*lcd);
        k = keys(shot);
        cap = caption(shot, *openBox(), 13);
    });
    // F6 carries the OK label in this box and closes it, while in a confirmation the same key is
    // refused.
    s.action(btnF6);
    s.runWith([&] { ErrMsg(&lcdtest::host(), "Too few arguments", "*** error ***"); });
    EXPECT_FALSE(s.hung());
    ASSERT_EQ(1u, beepsWhileOpen);
    EXPECT_EQ(errorBoxTone.hertz, testsupport::beeps()[0].hertz);
    EXPECT_EQ(errorBoxTone.ms, testsupport::beeps()[0].ms);
    EXPECT_EQ("|||||OK", k);
    EXPECT_EQ("*** ERROR ***", cap);
    EXPECT_FALSE(screen->HasChild());
}

// The bare word "info" comes out in capitals between stars, which makes 12 characters. The errors
// and questions in these tests that show stars were passed them by the caller.
TEST_F(MsgBox, InformationBoxFramesItsCaption)
{
    std::string cap;
    Script s;
    s.call([&] {
        lcd->clear();
        lcdtest::host().activeObject->Refresh();
        cap = caption(Screen(*lcd), *openBox(), 12);
    });
    s.action(btnEnter);
    s.runWith([&] { CalcMsg(&lcdtest::host(), "Done", "info"); });
    EXPECT_EQ("*** INFO ***", cap);
    EXPECT_TRUE(testsupport::beeps().empty());
}

// While a box waits for its answer, every key that is none (a digit, a point,
// a function, an F key without label) sounds the refused-key tone and reaches
// nothing else; CLOSE goes silently; the answers stay what they were.
TEST_F(MsgBox, AKeyThatIsNoAnswerBeepsAndTheBoxStaysOpen)
{
    struct Case {
        char const* name;
        TButtonAction answerKey;
        int answer;
        size_t ownBeeps;  // the box's own tone before it shows
    } const cases[] = {
        {"error", btnEnter, mrOk, 1},
        {"question", btnEnter, mrOk, 0},
        {"question", btnF2, mrNo, 0},
        {"information", btnF6, mrOk, 0},
    };
    for (Case const& c : cases) {
        // Cleared for each case, as the counts below start from zero.
        testsupport::beeps().clear();
        bool open = false;
        size_t beepsWhileOpen = 0;
        int answer = -1;
        Script s;
        // Six of these eight keys must sound: the four typed ones, btnSin and btnF3, which has no
        // label in any of the boxes used. btnClose and btnNone stay silent.
        s.typed(btn5, '5').typed(btnDot, '.').typed(btn5, '5').typed(btn2, '2');
        s.actions({btnSin, btnF3, btnClose, btnNone});
        // Runs after the refused keys and before the answer, so it shows that the box outlived
        // them and how many tones there were by then.
        s.call([&] {
            open = openBox() != nullptr;
            beepsWhileOpen = testsupport::beeps().size();
        });
        s.action(c.answerKey);
        s.runWith([&] {
            std::string const name = c.name;
            if (name == "error")
                ErrMsg(&lcdtest::host(), "Inconsistent units", "E");
            else if (name == "question")
                answer = ConfirmMsg(&lcdtest::host(), "Drop everything?", confirmBoxCaption);
            else
                CalcMsg(&lcdtest::host(), "Done", "info");
        });
        EXPECT_TRUE(open) << c.name;
        EXPECT_FALSE(s.hung()) << c.name;
        // The box's own tone comes on top of the six refusals: 1 + 6 = 7 for the error and 6 for
        // the others. A wrong count must stop here, as the loop below indexes the list.
        ASSERT_EQ(c.ownBeeps + 6, beepsWhileOpen) << c.name;
        for (size_t i = c.ownBeeps; i < beepsWhileOpen; ++i) {
            EXPECT_EQ(refusedCharTone.hertz, testsupport::beeps()[i].hertz) << c.name << i;
            EXPECT_EQ(refusedCharTone.ms, testsupport::beeps()[i].ms) << c.name << i;
        }
        // The answering key must add no tone of its own.
        EXPECT_EQ(beepsWhileOpen, testsupport::beeps().size()) << c.name;
        EXPECT_TRUE(s.unconsumed().empty()) << c.name;
        // The screen under the box must have seen none of the keys, or a digit typed at a question
        // would end up in the calculator's input.
        EXPECT_TRUE(screen->received.empty()) << c.name;
        // Only the question's result is kept; for the other boxes the local still holds -1.
        if (std::string(c.name) == "question") {
            EXPECT_EQ(c.answer, answer) << c.name;
        }
    }
}

// Ending the program must break the waiting loop without any key. The result is then mrNone,
// neither a cancel by the user nor the -1 that would mean the call never returned.
TEST_F(MsgBox, ClosingProgramEndsTheQuestionWithoutAnswer)
{
    int answer = -1;
    Script s;
    s.terminate();
    s.runWith([&] { answer = ConfirmMsg(&lcdtest::host(), "Delete?", "*** CONFIRMATION ***"); });
    EXPECT_EQ(mrNone, answer);
    EXPECT_FALSE(s.hung());
    // The box is gone and the screen does not name it.
    EXPECT_FALSE(screen->HasChild());
    // F1 has its former action again, so the key row is restored on this way out as well.
    EXPECT_EQ(btn1, screen->GetFunc(1));
}

// With neither a parent nor an active object there is no window whose child the box could be, yet
// its loop must run and end.
TEST_F(MsgBox, WithoutActiveScreenTheBoxStillRuns)
{
    lcdtest::host().activeObject = nullptr;
    TCalcMsgBox* box = new TCalcMsgBox(&lcdtest::host(), nullptr, "X");
    box->SetButtons(wbOk);
    Script s;
    // The key is sent to the box by name, since the host has no active object to receive it. With
    // wbOk set, F6 answers mrOk.
    s.actionTo(box, btnF6);
    EXPECT_EQ(mrOk, s.run(*box));
    delete box;
}
