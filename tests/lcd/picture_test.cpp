// Whole LCD pictures: sequences of drawing operations in the default skin's
// fonts and colours, and in synthetic fonts, compared pixel by pixel with the
// pictures in data/, which GDI drew for the same sequences on a bitmap
// compatible with a 32-bit screen. KQ_PICTURE_WRITE=1 in the environment
// writes the pictures there instead (for a change meant to be seen).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "lcd/BmpFile.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "lcd/TPixels.h"
#include "lcd/uCalcDialog.h"
#include "lcd/uCalcMnu.h"
#include "lcd/uCalcMsgBox.h"
#include "tests/lcd/support/bmpwrite.h"
#include "tests/lcd/support/lcdtest.h"
#include "tests/lcd/support/screentest.h"

using lcdtest::Screen;

namespace {

std::string skinFile(char const* name)
{
    return std::string(KQ_TEST_DATA_DIR) + "/../../../Skins/Default/" + name;
}

std::string dataFile(std::string const& name)
{
    return std::string(KQ_TEST_DATA_DIR) + "/" + name;
}

TColor const skinBack = lcdRgb(196, 207, 181), skinInk = lcdRgb(28, 34, 30);

// The picture as an 8-bit BMP with a palette of its colours; false with more than 256.
bool writePicture(std::string const& path, Screen const& s, int w, int h)
{
    // Palette entries are made in the order the colours first turn up, row by row from the top
    // left, so the colour of pixel (0, 0) gets index 0.
    bmptest::BmpForm form;
    form.bits = 8;
    std::vector<unsigned char> index(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            TColor c = s.colour(x, y);
            size_t i = 0;
            while (i < form.palette.size() && form.palette[i] != c)
                ++i;
            if (i == form.palette.size()) {
                // The test stands before the push: index 255 is the last that fits a byte, so the
                // 257th colour ends the write before a file is made.
                if (i == 256)
                    return false;
                form.palette.push_back(c);
            }
            index[size_t(y) * w + x] = static_cast<unsigned char>(i);
        }
    return bmptest::writeFile(path, bmptest::bmpBytes(w, h, form, [&](int x, int y) { return index[size_t(y) * w + x]; }));
}

// A test opens an LCD with openSkin() or openSynthetic(), draws, and hands the name of a stored
// picture to check(). Later drawing goes over what is already on the canvas, so the order of the
// calls is part of the expected result.
class Picture : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The active object is cleared first, so that the host can't be left pointing at the
        // screen destroyed on the next line. The screen goes before the LCD.
        lcdtest::host().activeObject = nullptr;
        screen.reset();
        lcd.reset();
    }
    // The default skin's LCD, or one on synthetic fonts of another geometry.
    void openSkin()
    {
        lcdtest::Geometry g;
        g.back = skinBack;
        g.ink = skinInk;
        lcd = lcdtest::makeLcd(g, skinFile("FontNormal.bmp"), skinFile("FontSmall.bmp"));
        ASSERT_TRUE(lcd);
        begin();
    }
    void openSynthetic()
    {
        lcdtest::Geometry g;
        // These sizes leave remainders: 203 is 29 cells of 7 pixels but 33 cells of 6 and 5 pixels
        // over, and 121 less top and bottom is 98, nine cells of 10 and 8 pixels over.
        g.width = 203;
        g.height = 121;
        g.top = 11;
        g.bottom = 12;
        g.normalWidth = 7;
        g.normalHeight = 10;
        g.smallWidth = 6;
        g.smallHeight = 8;
        g.back = lcdRgb(150, 180, 140);
        g.ink = lcdRgb(20, 40, 30);
        lcd = lcdtest::makeLcd(g);
        ASSERT_TRUE(lcd);
        begin();
    }
    void begin()
    {
        lcdtest::resetHost();
        screen = std::make_unique<lcdtest::TestScreen>(&lcdtest::host(), "");
        screen->Activate();
        lcdtest::fillStatus(*lcd, {"SIN", "COS", "TANGENT", "\x10TOP", "", "\x10STCK"}, "SPARE");
        lcd->clear();
    }
    // Compares the canvas with data/<name>.bmp; writes it there instead with KQ_PICTURE_WRITE.
    void check(std::string const& name)
    {
        Screen s(*lcd);
        int w = lcd->width, h = lcd->height;
        // In write mode the function returns from here, so no earlier picture need exist and
        // nothing is compared.
        if (std::getenv("KQ_PICTURE_WRITE")) {
            ASSERT_TRUE(writePicture(dataFile(name + ".bmp"), s, w, h)) << name;
            return;
        }
        TPixels want;
        ASSERT_EQ(bmpOk, readBmp(lcdtest::fileBytes(dataFile(name + ".bmp")).bytes, want)) << name;
        // Sizes are settled first: pixels outside a TPixels read as 0, so a smaller stored picture
        // would otherwise show up as a flood of colour differences.
        ASSERT_EQ(w, want.width()) << name;
        ASSERT_EQ(h, want.height()) << name;
        int differ = 0;
        // The count goes up only where the colours differ, because && stops at equal pixels. All
        // differences are counted, but just the first five are reported.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (s.colour(x, y) != want.pixel(x, y) && ++differ <= 5)
                    ADD_FAILURE() << name << ": pixel (" << x << ", " << y << ") is " << std::hex << s.colour(x, y)
                                  << ", drawn as " << want.pixel(x, y);
        EXPECT_EQ(0, differ) << name;
        // The name has no directory, so picture_skin_text_now.bmp, say, lands in the working
        // directory and the stored picture is kept.
        if (differ)
            writePicture(name + "_now.bmp", s, w, h);
    }

    // Text rows, both fonts, every glyph code, inverted rows and rectangles,
    // the input line with its cursor.
    void drawText()
    {
        int rows = lcd->TextRows(), cols = lcd->TextColumns();
        std::string title(cols, '\x1F');
        title.replace(2, 9, "[ TEXT ]");
        lcd->printText(0, rows - 1, title.c_str());
        for (int r = 1; r < rows - 1; ++r) {
            std::string line;
            // Codes start 37 further on with each row and step by 11: row 1 has 37, 48, 59 and so
            // on, wrapping at 256. Two characters more than the columns make the text run over the
            // right edge.
            for (int c = 0; c < cols + 2; ++c)
                line += char((r * 37 + c * 11) & 0xFF);
            lcd->printText(0, r, line.c_str());
        }
        lcd->printText(3, 2, "12: 3.14159\x7F", lcd->smallFont.get());
        lcd->drawText(5, lcd->TRHeight + 3, "at 5", lcd->smallFont.get());
        lcd->textOut(30, lcd->TRHeight + 20, 50, "CUT HERE");
        lcd->invertRow(1);
        lcd->invertRow(rows - 2);
        TRect r = {40, lcd->TRHeight + 2, 97, lcd->TRHeight + 30};
        lcd->invertRect(r);
        TRect corner = {lcd->width - 9, -4, lcd->width + 20, 6};
        lcd->invertRect(corner);
        lcd->inputLine->text = "'X^2+SIN(Pi/4)'";
        lcd->inputLine->cursor = 7;
        lcd->inputLine->Draw();
    }

    // Lines in every direction, outlines, fills and clears, inside and across the edges.
    void drawShapes()
    {
        int w = lcd->width, h = lcd->height;
        int cx = w / 2, cy = h / 2;
        // Offsets from the centre: the four axes, the four diagonals, a flat and a steep slope in
        // each quadrant, then four odd slopes.
        int const ends[][2] = {{60, 0}, {60, 17}, {60, 60}, {17, 60}, {0, 60}, {-17, 60}, {-60, 60}, {-60, 17},
                               {-60, 0}, {-60, -17}, {-60, -60}, {-17, -60}, {0, -60}, {17, -60}, {60, -60},
                               {60, -17}, {33, 7}, {-7, 33}, {5, -44}, {-44, -5}};
        for (auto const& e : ends)
            lcd->drawLine(cx, cy, cx + e[0], cy + e[1], false);
        lcd->drawLine(-30, 5, w + 40, h - 3, false);
        lcd->drawLine(w - 2, -50, 3, h + 70, false);
        lcd->drawLine(10, 20, 10, 20, false);
        lcd->drawRect(4, 20, 40, 50, false);
        lcd->drawRect(44, 52, 14, 24, false);
        lcd->drawRect(-5, h - 30, 12, h + 5, false);
        // The lines, the outline and the cleared patch that follow lie inside this ink rectangle.
        // Drawn before it they would be covered.
        TRect ink = {6, 60, 50, 90};
        lcd->fillRect(ink, true);
        lcd->drawLine(8, 70, 48, 70, true);
        lcd->drawLine(30, 62, 30, 89, true);
        lcd->drawRect(10, 64, 20, 80, true);
        TRect back = {12, 75, 40, 85};
        lcd->fillRect(back, false);
        lcd->fillRect(w - 40, 30, w - 60, 20, true);  // corners given the other way round
        lcd->fillRect(w - 10, h - 20, w + 30, h + 30, true);
        lcd->fillRect(-10, 100, 3, 103, true);
        TRect clear = {60, 20, 70, 40};
        lcd->clearRect(clear, TColor(-1));
        TRect red = {72, 22, 75, 26};
        lcd->clearRect(red, lcdRgb(255, 0, 0));
        TRect across = {-3, h - 6, 4, h + 9};
        lcd->clearRect(across, lcdRgb(0, 0, 255));
        TRect none = {90, 30, 80, 40};
        lcd->clearRect(none, lcdRgb(255, 0, 0));
        lcd->invertRect(none);
        // Takes in the red patch and part of the cleared one, so inversion also meets a colour
        // that is neither ink nor background.
        TRect mixed = {68, 18, 78, 30};
        lcd->invertRect(mixed);
    }

    // Declared before screen, so that the members' own destruction, which runs backwards, would
    // also drop the screen first.
    lcdtest::LcdPtr lcd{nullptr, nullptr};
    std::unique_ptr<lcdtest::TestScreen> screen;
};

}  // namespace

TEST_F(Picture, SkinHeaderKeysAndText)
{
    openSkin();
    check("picture_skin_empty");
    drawText();
    check("picture_skin_text");
}

TEST_F(Picture, SkinShapes)
{
    openSkin();
    drawShapes();
    check("picture_skin_shapes");
}

TEST_F(Picture, SkinLogo)
{
    openSkin();
    lcd->drawLogo();
    check("picture_skin_logo");
}

TEST_F(Picture, SavedRectangleComesBack)
{
    openSkin();
    drawText();
    TRect r = {30, 40, 150, 100};
    // Only the stored 120 x 60 pixels go back to the text; around them the shapes stay in the
    // picture.
    screen->StoreRect(r);
    drawShapes();
    screen->RestoreRect(r);
    check("picture_skin_saved");
    // A rectangle reaching outside the canvas keeps black for the part outside;
    // given back at another place, that part shows.
    TRect out = {lcd->width - 50, lcd->height - 20, lcd->width + 30, lcd->height + 10};
    screen->StoreRect(out);
    lcd->fillRect(0, 0, lcd->width, lcd->height, false);
    // Right and bottom are 0, so the size has to come from the stored block: 80 x 30, of which 50
    // x 20 was on the canvas. From here it ends 10 pixels before the right edge and 15 above the
    // bottom, so the 30 columns and 10 rows kept black are in view.
    TRect moved = {lcd->width - 90, lcd->height - 45, 0, 0};
    screen->RestoreRect(moved);
    check("picture_skin_saved_moved");
}

TEST_F(Picture, SkinWindows)
{
    openSkin();
    drawText();
    TCalcMsgBox box(&lcdtest::host(), screen.get(), "A message long enough to wrap over two lines");
    box.SetCaption("*** ERROR ***");
    box.Refresh();
    check("picture_skin_msgbox");

    lcd->clear();
    TCalcMenu menu(&lcdtest::host(), screen.get());
    for (int i = 0; i < 12; ++i)
        menu.AddItem(("ITEM " + std::to_string(i + 1)).c_str(), i + 1);
    menu.Refresh();
    check("picture_skin_menu");

    lcd->clear();
    // Declared before the dialog, whose combo box is given its address, so the list outlives the
    // dialog.
    TStringList items;
    items.Add("RAD");
    items.Add("DEG");
    TCalcDialog form("SETTINGS", &lcdtest::host(), screen.get());
    // With cells 16 and 12 high the controls start at 16, 32, 48 and 64, one normal text line
    // apart.
    int ch = lcd->normalFont->charHeight, sh = lcd->smallFont->charHeight;
    form.Insert(new TCalcLabel(0, sh + 4, "LABEL", &form));
    form.Insert(new TCalcEdit(0, ch + sh + 4, "EDIT", &form));
    form.Insert(new TCalcCheckBox(0, 2 * ch + sh + 4, "CHECK", &form));
    form.Insert(new TCalcComboBox(0, 3 * ch + sh + 4, &items, &form));
    form.Refresh();
    check("picture_skin_dialog");
}

TEST_F(Picture, SyntheticFonts)
{
    openSynthetic();
    drawText();
    check("picture_synthetic_text");
    lcd->clear();
    drawShapes();
    lcd->drawLogo();
    check("picture_synthetic_shapes");
}
