// Framed windows: place and size, frame, shadow and caption, answer keys,
// the parent's keys while open; and the scroll bar.
#include <gtest/gtest.h>

#include <string>

#include "lcd/TLCD.h"
#include "lcd/uCalcWin.h"
#include "tests/lcd/support/screentest.h"

using lcdtest::Screen;
using lcdtest::Script;
using lcdtest::str;

namespace {

class Window : public lcdtest::ScreenTest {
protected:
    // A small LCD whose sums are easy to follow.
    static lcdtest::Geometry small()
    {
        lcdtest::Geometry g;
        g.width = 120;
        g.height = 80;
        g.top = 10;
        g.bottom = 10;
        g.normalWidth = 6;
        g.normalHeight = 8;
        g.smallWidth = 6;
        g.smallHeight = 6;
        return g;
    }
    // The window drawn alone on a cleared LCD.
    Screen drawn(TCalcWin& win)
    {
        lcd->clear();
        win.Refresh();
        return Screen(*lcd);
    }
};

}  // namespace

TEST_F(Window, NewWindowIsCentredOnTheTextArea)
{
    open(small());
    TCalcWin win(&lcdtest::host(), screen.get());
    // The text area is 80 - 10 - 10 = 60 rows high and starts at row 10. For a new window of 100
    // by 40, Left is (120 - 100) / 2 = 10 and Top is 10 + (60 - 40) / 2 = 20. The client width is
    // 2 less for the frame, and the caption takes the small font's 6 rows plus 7.
    EXPECT_EQ(10, win.Left());
    EXPECT_EQ(20, win.Top());
    EXPECT_EQ(100, win.Width());
    EXPECT_EQ(40, win.Height());
    EXPECT_EQ(98, win.ClientWidth());
    EXPECT_EQ(6 + 7, win.CaptionHeight());
    EXPECT_EQ(40 - 13, win.ClientHeight());
    // The odd pixel of the free height falls below the window.
    win.SetBounds(0, 0, 50, 21);
    // The position passed in is overridden while centring is on: Left is (120 - 50) / 2 = 35 and
    // Top is 10 + (60 - 21) / 2 = 29, with 39 / 2 rounded down to 19.
    EXPECT_EQ(35, win.Left());
    EXPECT_EQ(29, win.Top());
}

TEST_F(Window, UncentredWindowStaysWhereItIsPutUntilCentringIsTurnedOn)
{
    open(small());
    TCalcWin win(&lcdtest::host(), nullptr);
    win.SetCenter(false);
    win.SetBounds(3, 4, 50, 21);
    EXPECT_EQ(3, win.Left());
    EXPECT_EQ(4, win.Top());
    // Turning centring on moves the window at once, without another SetBounds, using the size
    // already set.
    win.SetCenter(true);
    EXPECT_EQ(35, win.Left());
    EXPECT_EQ(29, win.Top());
}

TEST_F(Window, CaptionBarInvertedOrUnderlined)
{
    open(small());
    TCalcWin win(&lcdtest::host(), nullptr);
    win.SetCaption("HELLO");
    int cw = lcd->smallFont->charWidth, ch = lcd->smallFont->charHeight;
    int cx = win.Left() + (win.Width() - 5 * cw) / 2, cy = win.Top() + 2;
    win.SetInvertCaption(true);
    Screen inverted = drawn(win);
    bool inv[5] = {};
    EXPECT_EQ("HELLO", inverted.cells(cx, cy, 5, true, inv));
    EXPECT_TRUE(inv[0] && inv[4]);
    EXPECT_EQ('i', inverted.pixel(win.Left() + 2, win.Top() + 1));
    win.SetInvertCaption(false);
    Screen plain = drawn(win);
    EXPECT_EQ("HELLO", plain.cells(cx, cy, 5, true, inv));
    EXPECT_FALSE(inv[0]);
    // Without inversion a single line under the text marks the caption off: with the 6-pixel font
    // it lies at row 20 + 6 + 3 = 29, and row 30 is blank again.
    EXPECT_EQ('i', plain.pixel(win.Left() + 3, win.Top() + ch + 3));
    EXPECT_EQ('b', plain.pixel(win.Left() + 3, win.Top() + ch + 4));
}

TEST_F(Window, EmptyCaptionDrawsNoBarNorLine)
{
    open(small());
    TCalcWin win(&lcdtest::host(), nullptr);
    win.SetInvertCaption(true);
    Screen s = drawn(win);
    int ch = lcd->smallFont->charHeight;
    // The loop ends before Top + Height, where the frame's bottom edge is drawn. The check on the
    // left edge after it shows that the window was drawn at all.
    for (int y = win.Top() + 1; y < win.Top() + win.Height(); ++y)
        EXPECT_EQ('b', s.pixel(win.Left() + 4, y)) << y;
    EXPECT_EQ('i', s.pixel(win.Left(), win.Top() + ch));
}

TEST_F(Window, CaptionWiderThanTheBoxIsCutAtIt)
{
    open(small());
    TCalcWin win(&lcdtest::host(), nullptr);
    win.SetCaption(std::string(40, 'W').c_str());
    win.SetInvertCaption(true);
    Screen s = drawn(win);
    // Only whole characters that fit inside the frame are kept: 98 / 6 = 16 of the 40. They are
    // centred, so the text starts at 10 + (100 - 96) / 2 = 12.
    int cw = lcd->smallFont->charWidth, fit = (win.Width() - 2) / cw;
    int cx = win.Left() + (win.Width() - fit * cw) / 2;
    EXPECT_EQ(std::string(fit, 'W'), s.cells(cx, win.Top() + 2, fit, true));
    // Nothing of it left of the frame or right of it.
    for (int y = win.Top(); y <= win.Top() + win.Height(); ++y) {
        EXPECT_EQ('b', s.pixel(win.Left() - 1, y)) << y;
        EXPECT_EQ('b', s.pixel(win.Left() + win.Width() + 1, y)) << y;
    }
}

TEST_F(Window, ShadowStepsBelowAndRight)
{
    open(small());
    struct {
        int shadow;
    } const cases[] = {{0}, {1}, {2}};
    for (auto const& c : cases) {
        TCalcWin win(&lcdtest::host(), nullptr);
        win.SetShadow(c.shadow);
        Screen s = drawn(win);
        int x = win.Left(), y = win.Top(), w = win.Width(), h = win.Height();
        EXPECT_EQ('i', s.pixel(x + w, y + h / 2)) << c.shadow;
        for (int i = 0; i < 3; ++i) {
            // The frame's right and bottom edges lie at x + w and y + h, and the shadow adds its
            // pixels beyond them: with shadow 1, the first pixel outside is ink and the next two
            // stay blank. Both sides are sampled at mid-edge, away from the corners.
            char want = i < c.shadow ? 'i' : 'b';
            EXPECT_EQ(want, s.pixel(x + w + i + 1, y + h / 2)) << c.shadow << " right " << i;
            EXPECT_EQ(want, s.pixel(x + w / 2, y + h + i + 1)) << c.shadow << " below " << i;
        }
    }
}

TEST_F(Window, ButtonsChooseTheAnswerKeys)
{
    struct {
        int buttons;
        char const* keys;
    } const cases[] = {
        {wbOk, "|||||OK"},
        {wbOkCancel, "||||CANCL|OK"},
        {wbYesNoCancel, "YES|NO|||CANCL|"},
        {0, "|||||"},
    };
    for (auto const& c : cases) {
        TCalcWin win(&lcdtest::host(), screen.get());
        win.SetButtons(c.buttons);
        std::string shown;
        Script s;
        s.call([&] {
            // Clearing first wipes whatever was drawn, so the labels read are those the LCD shows
            // for the keys now set. The six are joined with bars: OK on F6 alone reads as five
            // bars and then OK.
            lcd->clear();
            shown = keys(Screen(*lcd));
        });
        s.action(btnCancel);
        EXPECT_EQ(mrCancel, s.run(win));
        EXPECT_EQ(c.keys, shown) << c.buttons;
        EXPECT_FALSE(s.hung());
    }
}

TEST_F(Window, AnswersCloseTheWindowAndGiveTheKeysBack)
{
    struct {
        int buttons;
        TButtonAction action;
        int result;
    } const cases[] = {
        {wbYesNoCancel, btnF1, mrYes},
        {wbYesNoCancel, btnF2, mrNo},
        {wbYesNoCancel, btnF5, mrCancel},
        {wbYesNoCancel, btnEnter, mrOk},
        {wbOk, btnF6, mrOk},
        {wbOk, btnCancel, mrCancel},
        {0, btnYes, mrYes},
        {0, btnNo, mrNo},
        {0, btnOk, mrOk},
    };
    for (auto const& c : cases) {
        TCalcWin win(&lcdtest::host(), screen.get());
        win.SetButtons(c.buttons);
        Script s;
        // An F key answers by the action its button was given, so F5 means CANCEL with
        // wbYesNoCancel. ENTER, CANCEL, YES, NO and OK work even when no button stands for them.
        s.action(c.action);
        EXPECT_EQ(c.result, s.run(win)) << c.action;
        EXPECT_TRUE(s.unconsumed().empty()) << c.action;
        EXPECT_TRUE(win.IsClosed());
        EXPECT_FALSE(screen->HasChild());
        lcd->clear();
        EXPECT_EQ("ONE||THREE|||SIX", keys(Screen(*lcd))) << c.action;
        EXPECT_EQ(btn1, screen->GetFunc(1));
        EXPECT_EQ(btn3, screen->GetFunc(3));
        EXPECT_EQ(btn6, screen->GetFunc(6));
    }
}

// A key the window has no use for, an F key without action among them, sounds
// the refused-key tone and reaches nothing else; CLOSE goes without a sound.
TEST_F(Window, KeysWithoutActionBeepAndCloseIsSwallowed)
{
    TCalcWin win(&lcdtest::host(), screen.get());
    win.SetButtons(wbYesNoCancel);
    bool stillOpen = false;
    size_t beepsWhileOpen = 0;
    Script s;
    // With these buttons F3 and F6 are empty, so each beeps; CLOSE and btnNone are silent; the
    // typed 5 beeps once, not once for the key and again for the character. That makes three beeps
    // while the window is open, and SIN after the call makes four.
    s.actions({btnF6, btnF3, btnClose, btnNone}).typed(btn5, '5');
    s.call([&] {
        stillOpen = !win.IsClosed() && screen->GetChild() == &win;
        beepsWhileOpen = testsupport::beeps().size();
    });
    s.action(btnSin).action(btnEnter);
    EXPECT_EQ(mrOk, s.run(win));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(3u, beepsWhileOpen);
    ASSERT_EQ(4u, testsupport::beeps().size());
    for (auto const& beep : testsupport::beeps()) {
        EXPECT_EQ(refusedCharTone.hertz, beep.hertz);
        EXPECT_EQ(refusedCharTone.ms, beep.ms);
    }
    // Refused keys are consumed all the same: neither the script's list nor the screen gets them.
    EXPECT_TRUE(s.unconsumed().empty());
    EXPECT_TRUE(screen->received.empty());
}

TEST_F(Window, WindowIsDrawnOverItsScreenAndGoneAfterIt)
{
    TCalcWin win(&lcdtest::host(), screen.get());
    win.SetCaption("TOP");
    win.SetButtons(wbOk);
    int cx = win.Left() + (win.Width() - 3 * lcd->smallFont->charWidth) / 2;
    Script s;
    s.action(btnSin).snapshot().action(btnEnter);
    s.run(win);
    ASSERT_EQ(1u, s.shots());
    EXPECT_EQ("TOP", s.shot(0).cells(cx, win.Top() + 2, 3, true));
    EXPECT_NE("SCREEN", s.shot(0).row(0));
    // The next paint after it closed.
    lcd->clear();
    screen->Refresh();
    EXPECT_EQ("SCREEN", Screen(*lcd).row(0));
    EXPECT_EQ("ONE||THREE|||SIX", keys(Screen(*lcd)));
}

// ---- TCalcScrollBar

namespace {
class ScrollBar : public lcdtest::ScreenTest {
protected:
    Screen drawn(TCalcScrollBar& bar)
    {
        lcd->clear();
        bar.Draw();
        return Screen(*lcd);
    }
};
}  // namespace

TEST_F(ScrollBar, VisibleOnlyWhenThePageIsLessThanTheRange)
{
    // The bar shows when page < maximum - minimum. Equal is not enough (5 in 0 to 5), and an empty
    // or reversed range hides it (3 to 2 gives -1), while a page of 0 in a range of 10 still
    // shows.
    struct {
        double minimum, maximum, page;
        bool visible;
    } const cases[] = {
        {0, 5, 5, false}, {0, 6, 5, true}, {0, 0, 0, false}, {3, 2, 0, false}, {0, 10, 0, true},
    };
    for (auto const& c : cases) {
        TCalcScrollBar bar(lcd.get());
        bar.SetBounds(100, 40, 5, 50);
        bar.SetLayout(c.minimum, c.maximum, c.page);
        EXPECT_EQ(c.visible, bar.Visible()) << c.maximum << " " << c.page;
        Screen s = drawn(bar);
        EXPECT_EQ(c.visible ? 'i' : 'b', s.pixel(100, 60)) << c.maximum << " " << c.page;
    }
    // The same layout is visible with an LCD; without one the bar stays hidden, and Draw must
    // return without using the null pointer.
    TCalcScrollBar none(nullptr);
    none.SetLayout(0, 6, 5);
    EXPECT_FALSE(none.Visible());
    none.Draw();
}

TEST_F(ScrollBar, ThumbRunsFromTheTopToOnePixelAboveTheBottomEdge)
{
    int const left = 100, top = 40, height = 50;
    struct {
        double position;
        int firstInk;  // first thumb row, -1: at the end
    } const cases[] = {{0, top + 1}, {6, -1}};
    for (auto const& c : cases) {
        TCalcScrollBar bar(lcd.get());
        bar.SetBounds(left, top, 5, height);
        bar.SetLayout(0, 6, 2);
        bar.SetPosition(c.position);
        Screen s = drawn(bar);
        int first = -1, last = -1;
        // Column left + 2 runs inside the outline, and rows 41 to 89 leave out its edges at 40 and
        // 90, so ink found here belongs to the thumb.
        for (int y = top + 1; y < top + height; ++y)
            if (s.pixel(left + 2, y) == 'i') {
                if (first < 0)
                    first = y;
                last = y;
            }
        ASSERT_GE(first, 0) << c.position;
        // The thumb takes the page's share of the inner height: 48 * 2 / 6 = 16 rows. At position
        // 0 these are rows 41 to 56; at the end it covers 75 to 89, one row fewer, as row 90
        // belongs to the outline.
        int thumb = int((height - 2) * 2 / 6.0);
        if (c.firstInk >= 0) {
            EXPECT_EQ(c.firstInk, first);
            EXPECT_EQ(thumb, last - first + 1);
        } else {
            // At the end it stops one pixel short of the outline.
            EXPECT_EQ(top + height - 1, last);
            EXPECT_EQ(thumb - 1, last - first + 1);
        }
        // The outline's bottom edge stays whole.
        EXPECT_EQ('i', s.pixel(left + 2, top + height));
    }
}

TEST_F(ScrollBar, OutlineStyleHasNoThumbAndTinyBarsDrawInside)
{
    TCalcScrollBar bar(lcd.get());
    bar.SetBounds(100, 40, 5, 50);
    bar.SetLayout(0, 6, 2);
    bar.SetStyle(sbOutline);
    Screen s = drawn(bar);
    EXPECT_EQ('i', s.pixel(100, 60));
    for (int y = 41; y < 90; ++y)
        EXPECT_EQ('b', s.pixel(102, y)) << y;
    // A bar taller than the LCD or with no room stays within its bounds and the canvas.
    TCalcScrollBar tall(lcd.get());
    tall.SetBounds(200, 0, 5, 1000);
    tall.SetLayout(0, 1000, 1);
    tall.SetPosition(1000);
    drawn(tall);
    TCalcScrollBar flat(lcd.get());
    flat.SetBounds(10, 10, 5, 0);
    flat.SetLayout(0, 10, 1);
    Screen f = drawn(flat);
    // Height 0 makes the inner height -2, so there is no room for a thumb, and the middle column
    // must stay blank.
    EXPECT_EQ('b', f.pixel(12, 10));
}
