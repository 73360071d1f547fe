// Menus: rows and scroll bar, drawing, moving the selection, the first-character
// jump, answers, and lists that are empty or longer than the LCD.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lcd/TLCD.h"
#include "lcd/uCalcMnu.h"
#include "tests/lcd/support/screentest.h"

using lcdtest::Screen;
using lcdtest::Script;
using lcdtest::str;

namespace {

// Checks TCalcMenu in two ways: by handing it single actions through ExecAction and reading its
// state, or by running it modally while a Script feeds keys to its loop. Steps queued with call
// run inside that loop, so they copy what is drawn into locals, and the assertions follow once run
// has returned. Drawing is judged by reading character cells back from the LCD, so the offsets in
// the helpers must match the menu's own layout.
class Menu : public lcdtest::ScreenTest {
protected:
    // An LCD whose room below the caption is exactly 8 row pitches.
    static lcdtest::Geometry eightPitches()
    {
        // The small font height plus 7 is the caption part, the same offset at which item() finds
        // row 0; the rest is eight times pitch().
        lcdtest::Geometry g;
        g.height = g.top + g.bottom + g.smallHeight + 7 + 8 * (g.smallHeight + 2);
        return g;
    }
    std::unique_ptr<TCalcMenu> make(int count, char const* prefix = "ITEM")
    {
        // Ids start at 100, so a result of 0 cannot be mistaken for an item: index 1 answers 101.
        auto m = std::make_unique<TCalcMenu>(&lcdtest::host(), screen.get());
        m->SetCaption("*** TEST ***");
        for (int i = 0; i < count; ++i)
            m->AddItem((std::string(prefix) + char('A' + i)).c_str(), 100 + i);
        return m;
    }
    int pitch() const { return lcd->smallFont->charHeight + 2; }
    // Row k of the menu as drawn, and which of its cells are inverted.
    std::string item(Screen const& s, TCalcMenu const& m, int k, std::string* inv = nullptr) const
    {
        // Five cells hold exactly "ITEMA" or a like text, so a longer prefix would be read cut.
        // The flags array needs one entry for each cell read, and the first cell alone decides
        // whether the row counts as inverted.
        int cells = 5;
        std::unique_ptr<bool[]> flags(new bool[cells]());
        std::string t = s.cells(m.Left() + 3, m.Top() + lcd->smallFont->charHeight + 7 + k * pitch(), cells, true,
                                flags.get());
        if (inv)
            *inv = flags[0] ? "^" : ".";
        return t;
    }
};

}  // namespace

// Height must follow the rows shown, not the item count: with 30 items it is still the caption
// part plus 7 pitches. The bar is looked at after Refresh.
TEST_F(Menu, RowsAndScrollBarByCount)
{
    open(eightPitches());
    struct {
        int count, rows;
        bool bar;
    } const cases[] = {{1, 1, false}, {7, 7, false}, {8, 7, false}, {9, 7, true}, {30, 7, true}};
    for (auto const& c : cases) {
        auto m = make(c.count);
        EXPECT_EQ(c.rows, m->Rows()) << c.count;
        EXPECT_EQ(lcd->smallFont->charHeight + 7 + c.rows * pitch(), m->Height()) << c.count;
        EXPECT_EQ(lcd->width - 20, m->Width());
        lcd->clear();
        m->Refresh();
        EXPECT_EQ(c.bar, m->ScrollBar()->visible) << c.count;
        EXPECT_LE(m->Top() + m->Height(), lcd->height - lcd->BRHeight) << c.count;
    }
}

// The picture is taken while the menu is open, because the later checks expect the screen to have
// its own keys back.
TEST_F(Menu, OpensWithCaptionItemsSelectionAndKeys)
{
    auto m = make(3);
    m->SetDefault(1);
    std::string inv0, inv1, k;
    std::string rows[3];
    std::string caption;
    Script s;
    s.call([&] {
        lcd->clear();
        // Refreshing the active object, not the menu, draws the menu through the window it lies
        // on.
        lcdtest::host().activeObject->Refresh();
        Screen shot(*lcd);
        for (int i = 0; i < 3; ++i)
            rows[i] = item(shot, *m, i);
        item(shot, *m, 0, &inv0);
        item(shot, *m, 1, &inv1);
        int cw = lcd->smallFont->charWidth;
        // A centred text starts at half the space left over, so the 12 here must equal the length
        // of "*** TEST ***".
        caption = shot.cells(m->Left() + (m->Width() - 12 * cw) / 2, m->Top() + 2, 12, true);
        k = keys(shot);
    });
    s.action(btnEnter);
    EXPECT_EQ(101, s.run(*m));
    EXPECT_EQ("*** TEST ***", caption);
    EXPECT_EQ("ITEMA", rows[0]);
    EXPECT_EQ("ITEMB", rows[1]);
    EXPECT_EQ("ITEMC", rows[2]);
    EXPECT_EQ(".", inv0);
    EXPECT_EQ("^", inv1);
    // Six labels parted by bars: F1 to F4 are empty, F5 cancels and F6 accepts.
    EXPECT_EQ("||||CANCL|OK", k);
    EXPECT_EQ(1, m->Selected());
    // Closing must detach the menu and give F1 back its former action and label.
    EXPECT_FALSE(screen->HasChild());
    EXPECT_EQ(btn1, screen->GetFunc(1));
    EXPECT_EQ("ONE", str(lcd->getFuncKey(1)));
}

// Each case needs a new menu, since the moves count from index 0. UP from there wraps to index 2
// and so answers 102, while both cancel keys give 0 wherever the selection stands.
TEST_F(Menu, AnswersGiveTheSelectedIdOrNothing)
{
    struct {
        std::vector<TButtonAction> actions;
        int result;
    } const cases[] = {
        {{btnEnter}, 100},
        {{btnDown, btnF6}, 101},
        {{btnDown, btnDown, btnOk}, 102},
        {{btnDown, btnCancel}, 0},
        {{btnF5}, 0},
        {{btnUp, btnEnter}, 102},
    };
    for (auto const& c : cases) {
        auto m = make(3);
        Script s;
        for (TButtonAction a : c.actions)
            s.action(a);
        EXPECT_EQ(c.result, s.run(*m));
        EXPECT_FALSE(s.hung());
        EXPECT_TRUE(s.unconsumed().empty());
    }
}

// With no items there is nothing to wrap around to, so the arrows must do no harm and ENTER must
// end the loop with 0. A default of 5 set on an empty menu must not turn into a selection either.
TEST_F(Menu, EmptyMenuAnswersCancel)
{
    TCalcMenu m(&lcdtest::host(), screen.get());
    Script s;
    s.actions({btnDown, btnUp, btnEnter});
    EXPECT_EQ(0, s.run(m));
    EXPECT_FALSE(s.hung());
    TCalcMenu other(&lcdtest::host(), screen.get());
    other.SetDefault(5);
    Script t;
    t.action(btnOk);
    EXPECT_EQ(0, t.run(other));
}

// Scrolling moves no further than needed. With 7 rows, index 11 on the last row puts 11 - 6 = 5 on
// top; wrapping to 0 brings the top back to 0, and seven steps down to index 7 give 7 - 6 = 1.
TEST_F(Menu, MovingWrapsAndScrolls)
{
    open(eightPitches());
    auto m = make(12);
    ASSERT_EQ(7, m->Rows());
    // ExecAction takes the action by reference and leaves btnNone once it is used, so the variable
    // must be set again before each call.
    TAction a = btnUp;
    m->ExecAction(a);
    EXPECT_EQ(btnNone, a);
    EXPECT_EQ(11, m->Selected());
    EXPECT_EQ(5, m->TopItem());
    a = btnDown;
    m->ExecAction(a);
    EXPECT_EQ(0, m->Selected());
    EXPECT_EQ(0, m->TopItem());
    for (int i = 0; i < 7; ++i) {
        a = btnDown;
        m->ExecAction(a);
    }
    EXPECT_EQ(7, m->Selected());
    EXPECT_EQ(1, m->TopItem());
}

// Unlike moving, a default puts the selected item on the top row where it can: index 3 gives top
// 3. The top stops at 12 - 7 = 5 so that no row stays empty, and an index out of range is clamped
// to the first or last item.
TEST_F(Menu, DefaultScrollsTheSelectionIntoView)
{
    open(eightPitches());
    struct {
        int index, selected, top;
    } const cases[] = {{10, 10, 5}, {0, 0, 0}, {3, 3, 3}, {50, 11, 5}, {-4, 0, 0}};
    for (auto const& c : cases) {
        auto m = make(12);
        m->SetDefault(c.index);
        EXPECT_EQ(c.selected, m->Selected()) << c.index;
        EXPECT_EQ(c.top, m->TopItem()) << c.index;
    }
    auto m = make(12);
    m->SetDefault(10);
    lcd->clear();
    m->Refresh();
    Screen s(*lcd);
    std::string inv;
    // From top 5, row 0 is the sixth item, F, and row 6 the twelfth, L; the selected index 10 lies
    // on row 10 - 5 = 5.
    EXPECT_EQ("ITEMF", item(s, *m, 0));
    EXPECT_EQ("ITEML", item(s, *m, 6));
    item(s, *m, 5, &inv);
    EXPECT_EQ("^", inv);
}

// COS and COSH both start with a capital C, and the earlier one must win.
TEST_F(Menu, KeyJumpsByItsMenuCharacter)
{
    TCalcMenu m(&lcdtest::host(), screen.get());
    char const* texts[] = {"ABS", "cos", "COS", "COSH"};
    for (int i = 0; i < 4; ++i)
        m.AddItem(texts[i], i + 1);
    lcdtest::buttonChars[btnSin] = 'C';
    lcdtest::buttonChars[btnF2] = 'A';
    lcdtest::buttonChars[btnC] = 'Z';
    // A key that jumps nowhere is refused with its tone; every key stays the menu's.
    struct {
        TButtonAction action;
        int selected;
        bool refused;
    } const cases[] = {
        {btnSin, 2, false},  // the capital C, not the small c
        {btnF2, 0, false},   // a function key with a menu character
        {btnC, 0, true},     // no item starts with Z
        {btnD, 0, true},     // no key carries it
        {btnF1, 0, true},    // an empty key without character
        {btnNone, 0, false},
    };
    for (auto const& c : cases) {
        // Starting from 0 each time, a hit on "ABS" and a refused key both leave index 0, so only
        // the tone tells them apart.
        m.SetPosition(0);
        testsupport::beeps().clear();
        TAction a = c.action;
        m.ExecAction(a);
        EXPECT_EQ(btnNone, a) << c.action;
        EXPECT_EQ(c.selected, m.Selected()) << c.action;
        EXPECT_FALSE(m.IsClosed()) << c.action;
        // Must stop the test on a wrong count, as the lines below read the first tone.
        ASSERT_EQ(c.refused ? 1u : 0u, testsupport::beeps().size()) << c.action;
        if (c.refused) {
            EXPECT_EQ(refusedCharTone.hertz, testsupport::beeps()[0].hertz) << c.action;
            EXPECT_EQ(refusedCharTone.ms, testsupport::beeps()[0].ms) << c.action;
        }
    }
}

// Eighty characters are far more than a row holds. Columns from 3 pixels beyond the menu's right
// edge must keep their background, while the start of the text is still drawn.
TEST_F(Menu, LongItemsAreCutAtTheFrame)
{
    TCalcMenu m(&lcdtest::host(), screen.get());
    m.AddItem(std::string(80, 'X').c_str(), 1);
    lcd->clear();
    m.Refresh();
    Screen s(*lcd);
    int y0 = m.Top() + lcd->smallFont->charHeight + 7;
    for (int x = m.Left() + m.Width() + 3; x < lcd->width; ++x)
        for (int y = y0; y < y0 + lcd->smallFont->charHeight; ++y)
            EXPECT_EQ('b', s.pixel(x, y)) << x << "," << y;
    EXPECT_EQ("XXXXX", item(s, m, 0));
}

// Only 20 pixels remain between the top and bottom areas, so there may be no room for a single
// row. The selection must work all the same: down, down, up ends on index 1, hence 101.
TEST_F(Menu, TinyLcdNeitherDividesByZeroNorDrawsOutside)
{
    lcdtest::Geometry g;
    g.height = g.top + g.bottom + 20;
    open(g);
    auto m = make(5);
    EXPECT_GE(m->Rows(), 0);
    EXPECT_LE(m->Rows(), 5);
    Script s;
    s.actions({btnDown, btnDown, btnUp}).snapshot().action(btnEnter);
    EXPECT_EQ(101, s.run(*m));
    EXPECT_FALSE(s.hung());
    ASSERT_EQ(1u, s.shots());
    EXPECT_GE(m->Top(), lcd->TRHeight);
    EXPECT_LE(m->Top() + m->Height(), lcd->height - lcd->BRHeight);
}

// The inner menu runs its own loop inside a step of the outer one. Its DOWN must not move the
// outer selection, which stays at index 1 and answers 101.
TEST_F(Menu, MenuOverAWindowPassesActionsInnermostFirst)
{
    auto outer = make(3, "OUT");
    int innerResult = -1;
    bool innerIsChild = false;
    Script s;
    s.action(btnDown);
    s.call([&] {
        TCalcMenu inner(&lcdtest::host(), outer.get());
        inner.AddItem("ONE", 7);
        inner.AddItem("TWO", 8);
        // These steps are queued before ShowModal because that call returns only when the inner
        // menu has been answered.
        Script::current()->call([&] { innerIsChild = outer->GetChild() == &inner; });
        Script::current()->action(btnDown).action(btnEnter);
        innerResult = inner.ShowModal();
        // Back in the outer menu's loop.
        Script::current()->action(btnEnter);
    });
    EXPECT_EQ(101, s.run(*outer));
    EXPECT_EQ(8, innerResult);
    EXPECT_TRUE(innerIsChild);
    EXPECT_FALSE(s.hung());
}
