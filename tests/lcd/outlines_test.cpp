// Message boxes and menus on LCDs of every width from 100 to 400 pixels, in
// the default skin's fonts and in synthetic ones of other cell sizes: no text
// cell is drawn over the box's outline or the scroll bar's.
#include <gtest/gtest.h>

#include <string>

#include "lcd/TLCD.h"
#include "lcd/uCalcMnu.h"
#include "lcd/uCalcMsgBox.h"
#include "tests/lcd/support/screentest.h"

using lcdtest::Screen;

namespace {

std::string skinFile(char const* name)
{
    return std::string(KQ_TEST_DATA_DIR) + "/../../../Skins/Default/" + name;
}

struct Fonts {
    char const* name;
    int normalWidth, normalHeight, smallWidth, smallHeight;
    bool skin;  // the default skin's pictures, else synthetic ones of these sizes
};

Fonts const fontSets[] = {
    {"synthetic 7x10 6x8", 7, 10, 6, 8, false},
    {"default skin", 12, 16, 8, 12, true},
};

// Pixels of the rectangle outline (left, top)-(right, bottom) that are not ink.
int brokenOutline(Screen const& s, int left, int top, int right, int bottom)
{
    int broken = 0;
    for (int x = left; x <= right; ++x)
        broken += (s.pixel(x, top) != 'i') + (s.pixel(x, bottom) != 'i');
    for (int y = top; y <= bottom; ++y)
        broken += (s.pixel(left, y) != 'i') + (s.pixel(right, y) != 'i');
    return broken;
}

class Outlines : public lcdtest::ScreenTest {
protected:
    // An LCD of the given width in the font set. One LCD is made per font set,
    // 400 pixels wide, and narrowed: boxes and menus take their size from
    // the width alone. False when it does not create.
    bool openWidth(Fonts const& f, int width)
    {
        if (f.name != fonts) {
            fonts = f.name;
            lcdtest::Geometry g;
            g.width = 400;
            g.normalWidth = f.normalWidth;
            g.normalHeight = f.normalHeight;
            g.smallWidth = f.smallWidth;
            g.smallHeight = f.smallHeight;
            lcdtest::host().activeObject = nullptr;
            screen.reset();
            lcd.reset();
            lcd = f.skin ? lcdtest::makeLcd(g, skinFile("FontNormal.bmp"), skinFile("FontSmall.bmp"))
                         : lcdtest::makeLcd(g);
            if (!lcd)
                return false;
            screen = std::make_unique<lcdtest::TestScreen>(&lcdtest::host());
            screen->Activate();
        }
        lcd->width = width;
        TRect all = {0, 0, 400, lcd->height};
        lcd->fillRect(all, false);
        return true;
    }

    std::string fonts;  // the font set of the LCD
};

}  // namespace

TEST_F(Outlines, FullLinesOfAMessageBoxStayInsideItsFrame)
{
    std::string const letters(300, 'W');
    for (Fonts const& f : fontSets)
        for (int width = 100; width <= 400; ++width) {
            ASSERT_TRUE(openWidth(f, width)) << f.name << " " << width;
            TCalcMsgBox box(&lcdtest::host(), screen.get(), letters.c_str());
            box.SetCaption("*** ERROR ***");
            box.Refresh();
            Screen s(*lcd);
            EXPECT_EQ(0, brokenOutline(s, box.Left(), box.Top(), box.Left() + box.Width(), box.Top() + box.Height()))
                << f.name << " width " << width;
        }
}

TEST_F(Outlines, MenuItemsStayClearOfTheFrameAndTheScrollBar)
{
    std::string const item(60, 'W');
    for (Fonts const& f : fontSets)
        for (int width = 100; width <= 400; ++width)
            for (int count : {1, 40}) {
                ASSERT_TRUE(openWidth(f, width)) << f.name << " " << width;
                TCalcMenu menu(&lcdtest::host(), screen.get());
                for (int i = 0; i < count; ++i)
                    menu.AddItem(item.c_str(), i + 1);
                menu.Refresh();
                Screen s(*lcd);
                int l = menu.Left(), t = menu.Top();
                EXPECT_EQ(0, brokenOutline(s, l, t, l + menu.Width(), t + menu.Height()))
                    << f.name << " width " << width << " items " << count;
                TCalcScrollBar const& bar = *menu.ScrollBar();
                EXPECT_EQ(count > 1, bar.visible) << f.name << " width " << width;
                if (bar.visible) {
                    EXPECT_EQ(0, brokenOutline(s, bar.left, bar.top, bar.left + bar.width, bar.top + bar.height))
                        << f.name << " width " << width;
                }
            }
}
