// The default skin's two font pictures: their format, their glyphs, and an
// LCD of the default geometry drawn with them.
#include <gtest/gtest.h>

#include <string>

#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "tests/lcd/support/lcdtest.h"
#include "tests/support/msgbox.h"

namespace {

std::string skinFile(char const* name)
{
    return std::string(KQ_TEST_DATA_DIR) + "/../../../Skins/Default/" + name;
}

struct Picture {
    char const* file;
    int cw, ch;
};

Picture const pictures[] = {{"FontNormal.bmp", 12, 16}, {"FontSmall.bmp", 8, 12}};

// Codes outside 33 to 126 that must have a glyph, among them 26 and 27, the check box marks, 31,
// which fills title rows, and 176, the degree sign.
bool hasRole(int code)
{
    return (code >= 12 && code <= 16) || code == 18 || code == 19 || code == 26 || code == 27 || code == 31 ||
           code == 127 || code == 176;
}

// The ink pixels of one cell, row by row.
std::string cellInk(TLCDFont const& f, int code)
{
    // The sheet holds 16 cells to a row, so code 26 in 12 x 16 cells starts at (120, 16). Rows are
    // joined without breaks, so two results compare only within one font.
    std::string ink;
    for (int y = 0; y < f.charHeight; ++y)
        for (int x = 0; x < f.charWidth; ++x)
            ink += f.normalPicture.pixel((code % 16) * f.charWidth + x, (code / 16) * f.charHeight + y) == lcdRgb(0, 0, 0)
                       ? '#'
                       : '.';
    return ink;
}

}  // namespace

TEST(DefaultSkinFonts, CellsAreBlackOnPaperWithBlankEdges)
{
    for (Picture const& p : pictures) {
        testsupport::shownBoxes().clear();
        TLCDFont f;
        ASSERT_TRUE(f.Create(lcdtest::fileBytes(skinFile(p.file)))) << p.file;
        EXPECT_TRUE(testsupport::shownBoxes().empty());
        // The cell sizes must hold before the loops, which find the cells by p.cw and p.ch.
        ASSERT_EQ(p.cw, f.charWidth) << p.file;
        ASSERT_EQ(p.ch, f.charHeight) << p.file;
        TColor const paper = lcdRgb(255, 255, 255), black = lcdRgb(0, 0, 0);
        for (int code = 0; code < 256; ++code) {
            int ink = 0, edgeInk = 0, other = 0;
            for (int y = 0; y < p.ch; ++y)
                for (int x = 0; x < p.cw; ++x) {
                    TColor c = f.normalPicture.pixel((code % 16) * p.cw + x, (code / 16) * p.ch + y);
                    if (c == black) {
                        ++ink;
                        // Counts ink in the last column or row, which must stay blank to keep
                        // neighbouring characters apart.
                        edgeInk += x == p.cw - 1 || y == p.ch - 1;
                    } else if (c != paper) {
                        ++other;
                    }
                }
            EXPECT_EQ(0, other) << p.file << " code " << code;
            EXPECT_EQ(0, edgeInk) << p.file << " code " << code;
            // Three groups: wanted codes need ink, the others up to 32 must be blank, and those
            // above, such as 200, may be either.
            bool wanted = (code > 32 && code < 127) || hasRole(code);
            if (wanted) {
                EXPECT_GT(ink, 0) << p.file << " code " << code;
            } else if (code <= 32) {
                EXPECT_EQ(0, ink) << p.file << " code " << code;  // the blank and unused control codes
            }
        }
    }
}

TEST(DefaultSkinFonts, CheckBoxMarksAreDrawnAndDiffer)
{
    for (Picture const& p : pictures) {
        TLCDFont f;
        ASSERT_TRUE(f.Create(lcdtest::fileBytes(skinFile(p.file)))) << p.file;
        std::string clear = cellInk(f, 26), checked = cellInk(f, 27);
        // Both must have ink, since a blank cell would also differ from a drawn one.
        EXPECT_NE(clear.find('#'), std::string::npos) << p.file;
        EXPECT_NE(checked.find('#'), std::string::npos) << p.file;
        EXPECT_NE(clear, checked) << p.file;
    }
}

TEST(DefaultSkinFonts, DefaultGeometryFitsEveryScreen)
{
    lcdtest::Geometry g;
    g.back = lcdRgb(172, 186, 160);
    g.ink = lcdRgb(24, 32, 28);
    auto lcd = lcdtest::makeLcd(g, skinFile("FontNormal.bmp"), skinFile("FontSmall.bmp"));
    ASSERT_TRUE(lcd);
    int sw = lcd->smallFont->charWidth, sh = lcd->smallFont->charHeight;
    EXPECT_GE(lcd->TextRows(), 7);                           // the TVM solver's rows
    // Six labels share the width, each losing 2 pixels. With 8-pixel cells the LCD has to be at
    // least 252 wide: 252 / 6 - 2 = 40, five characters.
    EXPECT_GE((g.width / 6 - 2) / sw, 5);                    // 5-character key labels
    EXPECT_LE(29 * sw, g.width);                             // widest menu caption
    EXPECT_GE(lcd->headers[hsSpare - 1]->left, 18 + 5 + 1);  // the alpha section ends before the spare one
    // With 12-pixel cells this line and the next ask for a top and a bottom of at least 14 pixels.
    EXPECT_LE(1 + sh, g.top - 1);                            // header text above the separator
    EXPECT_LE(2 + sh, g.bottom);                             // key labels inside the bar

    // A picture of the LCD to look at: the logo, then a few rows of a screen.
    lcd->clear();
    lcd->drawLogo();
    // The test asks only that the file is written; the drawing itself is for the eye.
    EXPECT_TRUE(lcdtest::Screen(*lcd).save("default_logo.bmp"));

    lcdtest::fillStatus(*lcd, {"SIN", "COS", "TAN", "\x10TOP", "EDIT", "\x10STCK"});
    lcd->clear();
    std::string title(lcd->TextColumns(), '\x1F');
    title.replace(5, 12, "[ CONSTANTS ]");
    lcd->printText(0, 7, title.c_str());
    lcd->printText(0, 6, "5: (1.5,-2.25)");
    lcd->printText(0, 5, "4: [1 2 3]");
    // The literal is split because C is a hex digit and would be read as part of the escape.
    lcd->printText(0, 4, "3: 25_\xB0" "C");
    lcd->printText(0, 3, "2: #hFF00");
    lcd->printText(0, 2, "1: 3.14159265358979\x7F");
    lcd->invertRow(2);
    lcd->printText(lcd->TextColumns() - 1, 1, "\x12");
    lcd->inputLine->text = "'X^2+SIN(Pi/4)'";
    // The text has 15 characters, so the cursor is near its end, by the closing quote.
    lcd->inputLine->cursor = 14;
    lcd->inputLine->Draw();
    EXPECT_TRUE(lcdtest::Screen(*lcd).save("default_screen.bmp"));
}
