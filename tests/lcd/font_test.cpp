// LCD fonts: loading a font picture, its two recoloured copies, glyph cells.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "lcd/TLCD.h"
#include "tests/lcd/support/bmpwrite.h"
#include "tests/lcd/support/lcdtest.h"
#include "tests/support/msgbox.h"

namespace {

// Three colours with different parts in recolouring: black is the ink, skinBack equals the
// background asked for, and red is neither of these nor the white paper.
TColor const black = lcdRgb(0, 0, 0);
TColor const skinBack = lcdRgb(200, 200, 200);
TColor const red = lcdRgb(255, 0, 0);

// Black in the left half of every cell row 0, skin grey at (1, 1), red at (2, 1), white elsewhere.
TColor testPicture(int x, int y, void*)
{
    // x and y count over the whole picture. At 16 by 16 a cell is a single pixel, so each tested
    // point is a glyph of its own.
    if (x == 1 && y == 1)
        return skinBack;
    if (x == 2 && y == 1)
        return red;
    if (y == 0 && x < 8)
        return black;
    return lcdRgb(255, 255, 255);
}

TColor white(int, int, void*)
{
    // Blank paper, for the tests in which only the picture's size counts.
    return lcdRgb(255, 255, 255);
}

}  // namespace

TEST(TLCDFont, StartsEmpty)
{
    TLCDFont f;
    EXPECT_FALSE(f.loaded);
    EXPECT_EQ(0, f.charWidth);
    EXPECT_EQ(0, f.charHeight);
    EXPECT_EQ(XString("?"), f.path);
    EXPECT_TRUE(f.normalPicture.empty());
    EXPECT_TRUE(f.invertedPicture.empty());
    // The right and bottom edges of a cell are inclusive, so a size of 0 put through the usual sum
    // would give -1; an empty font answers 0.
    TRect r = f.getCharRect(65);
    EXPECT_EQ(0, r.right);
    EXPECT_EQ(0, r.bottom);
}

TEST(TLCDFont, CellSizeIsAPictureSixteenth)
{
    ASSERT_TRUE(lcdtest::writeBmp("font_256x128.bmp", 256, 128, white, nullptr));
    // The list of boxes is shared between tests, so it is emptied for the later check to speak of
    // this load alone.
    testsupport::shownBoxes().clear();
    TLCDFont f;
    // A picture holds 16 columns and 16 rows of glyphs: 256 / 16 gives cells 16 wide, 128 / 16
    // gives them 8 high.
    EXPECT_TRUE(f.Create(lcdtest::fileBytes("font_256x128.bmp")));
    EXPECT_TRUE(f.loaded);
    EXPECT_EQ(16, f.charWidth);
    EXPECT_EQ(8, f.charHeight);
    EXPECT_EQ(XString("font_256x128.bmp"), f.path);
    EXPECT_TRUE(testsupport::shownBoxes().empty());
    EXPECT_EQ(XString(""), f.error.font);

    // Code 65 is 4 * 16 + 1, so row 4 and column 1: left is 1 * 16 = 16 and top 4 * 8 = 32. The
    // last pixel belongs to the cell, hence 31 and 39.
    TRect r = f.getCharRect(65);
    EXPECT_EQ(16, r.left);
    EXPECT_EQ(32, r.top);
    EXPECT_EQ(31, r.right);
    EXPECT_EQ(39, r.bottom);
    // The last code sits in column 15 and row 15: 15 * 16 = 240 and 15 * 8 = 120.
    r = f.getCharRect(255);
    EXPECT_EQ(240, r.left);
    EXPECT_EQ(120, r.top);
}

TEST(TLCDFont, AFailedLoadGivesItsTextsAndShowsNoBox)
{
    // A complete picture of valid font size, so that the copy lacking its last 10 bytes can fail
    // only for being cut short.
    std::string const whole = bmptest::bmpBytes(16, 16, bmptest::BmpForm(), [](int, int) { return 0u; });
    ASSERT_TRUE(lcdtest::writeBmp("font_250x128.bmp", 250, 128, white, nullptr));
    ASSERT_TRUE(bmptest::writeFile("font_text.bmp", "BM this is text, not a bitmap"));
    ASSERT_TRUE(bmptest::writeFile("font_cut.bmp", whole.substr(0, whole.size() - 10)));
    // The first three files fail in the bitmap reader and set both texts. The last one reads well
    // but is no font, since 250 does not divide by 16, so its bitmap text stays empty.
    struct Case {
        char const* file;
        char const* bitmap;  // the bitmap reader's text, "" when the picture read
        char const* font;
    } const cases[] = {
        {"no_such_font.bmp", "Cannot load bitmap from file no_such_font.bmp", "Error lodaing bitmap file [no_such_font.bmp]!"},
        {"font_text.bmp",    "Cannot load bitmap from file font_text.bmp",    "Error lodaing bitmap file [font_text.bmp]!"},
        {"font_cut.bmp",     "Cannot load bitmap from file font_cut.bmp",     "Error lodaing bitmap file [font_cut.bmp]!"},
        {"font_250x128.bmp", "",                                              "Bitmap file [font_250x128.bmp] has incorrect dimensions!"},
    };
    for (Case const& c : cases) {
        testsupport::shownBoxes().clear();
        // A new font for each file, so no text or size can be left from the case before.
        TLCDFont f;
        EXPECT_FALSE(f.Create(lcdtest::fileBytes(c.file))) << c.file;
        EXPECT_FALSE(f.loaded) << c.file;
        EXPECT_EQ(0, f.charWidth) << c.file;
        EXPECT_EQ(0, f.charHeight) << c.file;
        EXPECT_TRUE(f.normalPicture.empty()) << c.file;
        EXPECT_EQ(XString(c.bitmap), f.error.bitmap) << c.file;
        EXPECT_EQ(XString(c.font), f.error.font) << c.file;
        EXPECT_TRUE(testsupport::shownBoxes().empty()) << c.file;
    }
    std::remove("font_text.bmp");
    std::remove("font_cut.bmp");
}

TEST(TLCDFont, RecolouringGivesInkOnBackgroundAndBackgroundOnInk)
{
    ASSERT_TRUE(lcdtest::writeBmp("font_colours.bmp", 16, 16, testPicture, nullptr));
    TLCDFont f;
    // Set before loading because recolouring compares pixels with the stored colours: the stored
    // ink has to be the picture's black for its glyphs to be found.
    f.fontColor = black;
    f.backColor = skinBack;
    ASSERT_TRUE(f.Create(lcdtest::fileBytes("font_colours.bmp")));
    f.SetColors(black, skinBack);
    // The inverted copy is no plain swap of the normal one: white and red become ink there, but a
    // pixel already in skinBack stays background.
    TPixels const& n = f.normalPicture;
    TPixels const& i = f.invertedPicture;
    // black ink
    EXPECT_EQ(black, n.pixel(0, 0));
    EXPECT_EQ(skinBack, i.pixel(0, 0));
    // white paper
    EXPECT_EQ(skinBack, n.pixel(0, 5));
    EXPECT_EQ(black, i.pixel(0, 5));
    // exactly the skin's background: background in both copies
    EXPECT_EQ(skinBack, n.pixel(1, 1));
    EXPECT_EQ(skinBack, i.pixel(1, 1));
    // any other colour: background, and ink in the inverted copy
    EXPECT_EQ(skinBack, n.pixel(2, 1));
    EXPECT_EQ(black, i.pixel(2, 1));
}

TEST(TLCDFont, RecolouringAgainMapsTheOldColours)
{
    ASSERT_TRUE(lcdtest::writeBmp("font_colours.bmp", 16, 16, testPicture, nullptr));
    // The inverted copy tells ink from paper by the stored colours, so a
    // second recolouring works for an ink other than black.
    TLCDFont f;
    f.fontColor = black;
    f.backColor = skinBack;
    ASSERT_TRUE(f.Create(lcdtest::fileBytes("font_colours.bmp")));
    // This turns the ink dark green, so the normal picture has no black left to recognise it by.
    f.SetColors(lcdRgb(0, 64, 0), skinBack);
    TColor ink2 = lcdRgb(10, 40, 20), back2 = lcdRgb(150, 180, 140);
    // Pixel (0, 0) has gone from black to green and must now become ink2. A call still looking for
    // black would take it for paper and give back2.
    f.SetColors(ink2, back2);
    EXPECT_EQ(ink2, f.fontColor);
    EXPECT_EQ(back2, f.backColor);
    EXPECT_EQ(ink2, f.normalPicture.pixel(0, 0));
    EXPECT_EQ(back2, f.normalPicture.pixel(0, 5));
    EXPECT_EQ(back2, f.invertedPicture.pixel(0, 0));
    EXPECT_EQ(ink2, f.invertedPicture.pixel(0, 5));
}

TEST(TLCDFont, RecolouringDoesNothingWhileNotLoaded)
{
    TLCDFont f;
    f.fontColor = lcdRgb(1, 2, 3);
    // A call on an empty font must leave the stored colours too, since the next recolouring goes
    // by them.
    f.SetColors(lcdRgb(9, 9, 9), lcdRgb(8, 8, 8));
    EXPECT_EQ(lcdRgb(1, 2, 3), f.fontColor);
}

TEST(TLCDFont, DrawCharCopiesTheCellOfTheCode)
{
    auto lcd = lcdtest::makeLcd();
    ASSERT_TRUE(lcd);
    lcd->clear();
    TLCDFont* f = lcd->normalFont.get();
    TPixels& canvas = *lcd->GetCanvas();
    // The calls are 12 pixels apart, one cell of the normal font, so the four places can be read
    // back as one run of cells from x = 20.
    EXPECT_TRUE(f->drawChar(canvas, 20, 30, 65, false));
    EXPECT_TRUE(f->drawChar(canvas, 32, 30, 255, false));
    EXPECT_TRUE(f->drawChar(canvas, 44, 30, 0, true));
    // Codes run from 0 to 255. Both calls outside that range aim at the fourth cell, which must
    // stay blank.
    EXPECT_FALSE(f->drawChar(canvas, 56, 30, 256, false));
    EXPECT_FALSE(f->drawChar(canvas, 56, 30, -1, false));
    lcdtest::Screen s(*lcd);
    bool inv[4] = {};
    // The zero code is added as a single char, because inside a literal it would end the string.
    EXPECT_EQ(std::string("A\xFF") + '\0' + ' ', s.cells(20, 30, 4, false, inv));
    EXPECT_FALSE(inv[0]);
    EXPECT_TRUE(inv[2]);

    // Drawing also fails without a loaded font and, below, on a canvas without pixels.
    TLCDFont empty;
    EXPECT_FALSE(empty.drawChar(canvas, 0, 30, 65, false));
    TPixels none;
    EXPECT_FALSE(f->drawChar(none, 0, 0, 65, false));
}

TEST(TLCDFont, LoadingAgainReplacesTheFirstPicture)
{
    TLCDFont f;
    ASSERT_TRUE(f.Create(lcdtest::fileBytes(lcdtest::syntheticFont(8, 12))));
    // The second font is smaller in both directions, so a size kept from the first one would show.
    ASSERT_TRUE(f.Create(lcdtest::fileBytes(lcdtest::syntheticFont(7, 10))));
    EXPECT_TRUE(f.loaded);
    EXPECT_EQ(7, f.charWidth);
    EXPECT_EQ(10, f.charHeight);
    // One measure is taken from each copy, 112 wide and 160 high, so both have to be replaced.
    EXPECT_EQ(7 * 16, f.normalPicture.width());
    EXPECT_EQ(10 * 16, f.invertedPicture.height());

    // A failed second load leaves the font not loaded, with nothing to draw from.
    testsupport::shownBoxes().clear();
    // The earlier good picture is not kept as a fallback: size and both copies are gone after the
    // failure.
    EXPECT_FALSE(f.Create(lcdtest::fileBytes("no_such_font.bmp")));
    EXPECT_FALSE(f.loaded);
    EXPECT_EQ(0, f.charWidth);
    EXPECT_TRUE(f.normalPicture.empty());
    EXPECT_TRUE(f.invertedPicture.empty());
    EXPECT_EQ(XString("Error lodaing bitmap file [no_such_font.bmp]!"), f.error.font);
    EXPECT_TRUE(testsupport::shownBoxes().empty());

    // A load that works again forgets the failure.
    ASSERT_TRUE(f.Create(lcdtest::fileBytes(lcdtest::syntheticFont(8, 12))));
    EXPECT_EQ(XString(""), f.error.bitmap);
    EXPECT_EQ(XString(""), f.error.font);
}

TEST(TLCDFont, PicturesOfEveryFormDrawTheirGlyphs)
{
    // Ink index 0 (black), paper index 1 (white); a one-bit picture of only
    // these two is what a paint program saves for a font, rows either way up.
    struct Case {
        int bits, headerSize;
        bool topDown;
    } const cases[] = {{1, 40, false}, {1, 40, true}, {1, 12, false}, {4, 40, false}, {8, 40, true}, {24, 40, true}, {32, 124, false}};
    // Width and height differ, so mixing them up would spoil the glyphs. The whole picture is 192
    // by 256.
    int const cw = 12, ch = 16;
    for (Case const& c : cases) {
        bmptest::BmpForm form;
        form.bits = c.bits;
        form.headerSize = c.headerSize;
        form.topDown = c.topDown;
        // Up to 8 bits a pixel is an index into this palette; above that it is the colour itself,
        // and no palette is set.
        if (c.bits <= 8)
            form.palette = {black, lcdRgb(255, 255, 255)};
        bool const indexed = c.bits <= 8;
        auto value = [&](int x, int y) {
            // Finds the glyph and the place inside it for a picture pixel. For (15, 70) the row is
            // 70 / 16 = 4 and the column 15 / 12 = 1, so code 65, at (3, 6) in its cell.
            bool ink = lcdtest::syntheticInk((y / ch) * 16 + x / cw, x % cw, y % ch, cw, ch);
            // Black and white have three equal channels, so the order of red and blue does not
            // matter here.
            return indexed ? unsigned(ink ? 0 : 1) : unsigned(ink ? black : lcdRgb(255, 255, 255));
        };
        std::string path = "font_form.bmp";
        ASSERT_TRUE(bmptest::writeFile(path, bmptest::bmpBytes(cw * 16, ch * 16, form, value)));
        // The other font comes from syntheticFont in each case, so what changes between rounds is
        // the picture under test.
        auto lcd = lcdtest::makeLcd(lcdtest::Geometry(), path, lcdtest::syntheticFont(8, 12));
        ASSERT_TRUE(lcd) << c.bits;
        lcd->clear();
        // The text goes beyond plain letters, with codes B0 and 7F and a blank between them, so
        // glyphs from several rows of the picture are compared.
        lcd->printText(0, 0, "AB\xB0 \x7F");
        lcdtest::Screen s(*lcd);
        EXPECT_EQ("AB\xB0 \x7F", s.row(0)) << c.bits << " bits" << (c.topDown ? ", top-down" : "");
        EXPECT_EQ("", s.marks(0)) << c.bits;
    }
    // Each round writes over the same file, so one removal after the loop is enough.
    std::remove("font_form.bmp");
}
