// The emulated LCD: set-up, text placement, lines and rectangles, inversion,
// the function-key bar, the status header, the logo and the paint brackets.
#include <gtest/gtest.h>

#include <string>

#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "tests/lcd/support/lcdtest.h"
#include "tests/support/msgbox.h"

using lcdtest::Screen;

namespace {

// The default skin's geometry: 264 x 157, header and key bar 14, cells 12 x 16 and 8 x 12.
int const W = 264, H = 157, TR = 14, BR = 14, CW = 12, CH = 16, SW = 8, SH = 12;
// 157 - 14 - 14 leaves 129 pixel lines, of which eight rows of 16 use 128. Rows are counted from
// the bottom, so the spare line is y = 14, right below the header.
int const ROWS = (H - TR - BR) / CH;  // 8
int const COLS = W / CW;              // 22

// Fixture with an LCD in the default geometry, already cleared. Tests draw on lcd, then read the
// canvas through a Screen, which keeps the picture of the moment it was made; after more drawing a
// new one is needed.
class Lcd : public ::testing::Test {
protected:
    void SetUp() override
    {
        lcd = lcdtest::makeLcd();
        ASSERT_TRUE(lcd);
        // Draws background, separator and empty key bar, so a test starts from known pixels.
        lcd->clear();
    }
    lcdtest::LcdPtr lcd{nullptr, nullptr};
};

// Every pixel of the rectangle (edges inclusive) reads as c.
::testing::AssertionResult allPixels(Screen const& s, int l, int t, int r, int b, char c)
{
    // Stops at the first pixel that differs and names it. Right and bottom are included, unlike in
    // the rectangles given to fillRect, and a rectangle with r < l or b < t passes without looking
    // at a pixel.
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x)
            if (s.pixel(x, y) != c)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << s.pixel(x, y);
    return ::testing::AssertionSuccess();
}

}  // namespace

// ---- set-up

TEST(LcdCreate, IsRefusedWithoutSizeOrFontPaths)
{
    lcdtest::Geometry g;
    std::string normal = lcdtest::syntheticFont(g.normalWidth, g.normalHeight);
    std::string small = lcdtest::syntheticFont(g.smallWidth, g.smallHeight);
    // The list of boxes is shared between tests, so it is emptied before a test claims that none
    // was shown.
    testsupport::shownBoxes().clear();
    struct Case {
        int width, height;
        bool normal, small;
    } const cases[] = {{0, H, true, true}, {W, 0, true, true}, {-5, H, true, true}, {W, H, true, false}, {W, H, false, true}};
    // Empty bytes stand for a font that was not given, as opposed to one whose file is missing.
    TFileBytes const none;
    for (Case const& c : cases) {
        TLCDDisplay d;
        d.setBounds(0, 0, c.width, c.height);
        EXPECT_FALSE(d.Create(c.normal ? lcdtest::fileBytes(normal) : none, c.small ? lcdtest::fileBytes(small) : none))
            << c.width << " " << c.height;
        EXPECT_EQ(nullptr, d.GetCanvas());
        // No font error is recorded either, because these refusals are not failures to load a
        // font.
        EXPECT_EQ(XString(""), d.fontError);
    }
    EXPECT_TRUE(testsupport::shownBoxes().empty());
    // An absurd size is refused as a bitmap the system cannot make would be.
    TLCDDisplay d;
    // That would be 10,000,000,000 pixels, more than a 32-bit int can count. Create has to return
    // false here and leave no canvas.
    d.setBounds(0, 0, 100000, 100000);
    EXPECT_FALSE(d.Create(lcdtest::fileBytes(normal), lcdtest::fileBytes(small)));
    EXPECT_EQ(nullptr, d.GetCanvas());
}

// A display on the given fonts, created or not.
struct Created {
    TLCDDisplay lcd;
    bool ok;
    // Keeps the display even when Create fails, so that the tests can read its error texts
    // afterwards.
    Created(std::string const& normal, std::string const& small)
    {
        lcdtest::Geometry g;
        lcd.setBounds(0, 0, g.width, g.height);
        // The bytes must carry the name of their file, since Create gets nothing else and its
        // messages quote the name.
        ok = lcd.Create(lcdtest::fileBytes(normal), lcdtest::fileBytes(small));
    }
};

TEST(LcdCreate, MissingNormalFontIsReportedAndTheSmallOneNotTried)
{
    testsupport::shownBoxes().clear();
    // Both files are missing on purpose: the messages then name the normal font alone, which shows
    // that loading stopped there.
    Created c("missing_normal.bmp", "missing_small.bmp");
    EXPECT_FALSE(c.ok);
    // The texts are the application's to show (tests/app/skin_test.cpp).
    EXPECT_TRUE(testsupport::shownBoxes().empty());
    EXPECT_EQ(XString("Cannot load bitmap from file missing_normal.bmp"), c.lcd.fontFailure.bitmap);
    EXPECT_EQ(XString("Error lodaing bitmap file [missing_normal.bmp]!"), c.lcd.fontFailure.font);
    EXPECT_EQ(XString("Error loading normal fonts!"), c.lcd.fontError);
    EXPECT_FALSE(c.lcd.created);
}

TEST(LcdCreate, MissingSmallFontIsReported)
{
    testsupport::shownBoxes().clear();
    // A usable normal font lets Create get as far as the small one.
    Created c(lcdtest::syntheticFont(12, 16), "missing_small.bmp");
    EXPECT_FALSE(c.ok);
    EXPECT_TRUE(testsupport::shownBoxes().empty());
    EXPECT_EQ(XString("Error lodaing bitmap file [missing_small.bmp]!"), c.lcd.fontFailure.font);
    EXPECT_EQ(XString("Error loading small fonts!"), c.lcd.fontError);

    // A second Create that succeeds forgets the failure.
    EXPECT_TRUE(c.lcd.Create(lcdtest::fileBytes(lcdtest::syntheticFont(12, 16)),
                             lcdtest::fileBytes(lcdtest::syntheticFont(8, 12))));
    // Create runs again on the same object, so all three texts have to be emptied or the old
    // failure would still be reported.
    EXPECT_EQ(XString(""), c.lcd.fontError);
    EXPECT_EQ(XString(""), c.lcd.fontFailure.bitmap);
    EXPECT_EQ(XString(""), c.lcd.fontFailure.font);
}

TEST_F(Lcd, CreatePlacesTheInputLineOnRowZero)
{
    TRect r = lcd->inputLine->rect;
    EXPECT_EQ(0, r.left);
    // Row 0 is the lowest: its cells run from y = 127 to the key bar at 143.
    EXPECT_EQ(H - BR - CH, r.top);
    EXPECT_EQ(W, r.right);
    EXPECT_EQ(H - BR, r.bottom);
    EXPECT_EQ(ROWS, lcd->TextRows());
    EXPECT_EQ(COLS, lcd->TextColumns());
    EXPECT_TRUE(lcd->created);
    // The flag stays up from Create until the first repaint, which takes it down.
    lcd->repaint();
    EXPECT_FALSE(lcd->created);
}

TEST_F(Lcd, ClearKeepsTheColoursTheCanvasHolds)
{
    Screen s(*lcd);
    // The colour fields are compared with pixels read back from the canvas: a corner of the header
    // for the background, the separator for the ink.
    EXPECT_EQ(s.colour(0, 0), lcd->backColor);
    EXPECT_EQ(s.colour(0, TR - 1), lcd->fontColor);
    EXPECT_TRUE(allPixels(s, 0, TR - 1, W - 1, TR - 1, 'i'));  // separator
    EXPECT_TRUE(allPixels(s, 0, TR, W - 1, H - BR - 1, 'b'));  // text area
    EXPECT_TRUE(allPixels(s, 0, 0, W - 1, TR - 2, 'b'));       // empty header
}

// ---- text

TEST_F(Lcd, PrintTextPlacesCellsOnRowsFromTheBottom)
{
    lcd->printText(0, 0, "ROW0");
    // The column and the blanks in the text add up: two of each put the 1 in column 4.
    lcd->printText(2, 1, "  1: 42");
    lcd->printText(0, ROWS - 1, "TOP");
    // Rows outside 0 to 7 are dropped as a whole. Row 8 would start at y = -1 and run over the
    // header, row -1 at y = 143 on the key bar.
    lcd->printText(0, ROWS, "OUT");
    lcd->printText(0, -1, "OUT");
    Screen s(*lcd);
    EXPECT_EQ("ROW0", s.row(0));
    EXPECT_EQ("    1: 42", s.row(1));
    EXPECT_EQ("TOP", s.row(ROWS - 1));
    EXPECT_TRUE(allPixels(s, 0, 0, W - 1, TR - 2, 'b'));  // nothing above the text area
    // Looks at x = 0 alone, because the keys have ink from x = 1 on even without labels.
    EXPECT_TRUE(allPixels(s, 0, H - BR, 0, H - 1, 'b'));  // nor on the key bar
}

TEST_F(Lcd, PrintTextCutsAtTheRightEdge)
{
    // Column 21 is the last, so X fits and Y is cut; column 22 lies wholly outside. From column 18
    // there is room for four characters.
    lcd->printText(COLS - 1, 2, "XY");
    lcd->printText(COLS, 3, "Z");
    lcd->printText(18, 4, "ABCDEFGH");
    Screen s(*lcd);
    EXPECT_EQ(std::string(COLS - 1, ' ') + "X", s.row(2));
    EXPECT_EQ("", s.row(3));
    EXPECT_EQ(std::string(18, ' ') + "ABCD", s.row(4));
}

TEST_F(Lcd, PrintTextWithTheSmallFont)
{
    lcd->printText(1, 0, "ab", lcd->smallFont.get());
    Screen s(*lcd);
    // Small cells count their columns in 8 pixels and stand on the same bottom edge as the large
    // ones, hence y = H - BR - SH.
    EXPECT_EQ("ab", s.cells(SW, H - BR - SH, 2, true));
}

TEST_F(Lcd, BytesSelectTheirCellAsUnsigned)
{
    // As a signed char 0xB0 is -80, so it has to pass through unsigned char before it picks a
    // cell. The literal is split because C would otherwise be read as part of the hex escape.
    lcd->printText(0, 0, "\xB0" "C \x7F \x10\x12\x13\x1F");
    Screen s(*lcd);
    std::string r = s.row(0);
    // Fatal on purpose, since the checks below index into r.
    ASSERT_EQ(9u, r.size());
    EXPECT_EQ(176, static_cast<unsigned char>(r[0]));  // column 0, row 11 of the picture
    EXPECT_EQ('C', r[1]);
    EXPECT_EQ(127, r[3]);  // column 15, row 7
    EXPECT_EQ("\x10\x12\x13\x1F", r.substr(5));
    EXPECT_EQ(' ', r[4]);
}

TEST_F(Lcd, DrawTextAtPixels)
{
    lcd->drawText(5, 20, "AB");
    // C starts at x = 252 and ends exactly at the edge; D has no room and is cut.
    lcd->drawText(W - CW, 40, "CD");     // last cell that fits
    lcd->drawText(W - CW + 1, 60, "E");  // refused
    lcd->drawText(-1, 60, "E");
    // One line too high, on the separator; the next call is one line too low, reaching into the
    // key bar. Such places are refused, not clipped.
    lcd->drawText(0, TR - 1, "E");
    lcd->drawText(0, H - BR - CH + 1, "E");
    lcd->drawText(0, H - BR - CH, "F");  // lowest place
    Screen s(*lcd);
    EXPECT_EQ("AB", s.cells(5, 20, 2, false));
    EXPECT_EQ("C", s.cells(W - CW, 40, 1, false));
    EXPECT_EQ("F", s.row(0));
    EXPECT_TRUE(allPixels(s, 0, 60, W - 1, 60 + CH - 1, 'b'));
    EXPECT_TRUE(allPixels(s, 0, 0, W - 1, TR - 2, 'b'));
}

TEST_F(Lcd, TextOutStopsAtTheWidthLimit)
{
    // A cell is drawn while its right edge stays below the limit. C would end at 36, so 36 stops
    // after AB and 37 lets C through.
    lcd->textOut(0, 20, 36, "ABCD");
    lcd->textOut(0, 40, 37, "ABCD");
    lcd->textOut(0, 60, 0, "ABCD");
    Screen s(*lcd);
    EXPECT_EQ("AB  ", s.cells(0, 20, 4, false));
    EXPECT_EQ("ABC ", s.cells(0, 40, 4, false));
    EXPECT_EQ("    ", s.cells(0, 60, 4, false));
}

TEST(LcdWithoutFonts, DrawsNothingAndDividesByNothing)
{
    TLCDDisplay d;
    // Bounds are set but Create is never called, so there are neither fonts nor a canvas.
    d.setBounds(0, 0, W, H);
    d.setTRHeight(0);
    // Without a cell size the counts must be 0 and not the result of a division by it.
    EXPECT_EQ(0, d.TextRows());
    EXPECT_EQ(0, d.TextColumns());
    // From here on most calls have no check of their own; the test is that they return without a
    // canvas to draw on.
    d.printText(0, 0, "A");
    d.drawText(0, 20, "A");
    d.invertRow(0);
    d.drawFuncKeys();
    d.drawLogo();
    d.clear();
    d.CreateHeaderSections(TLCDDisplay::makeHeaderSections);
    d.setHeaderText(hsMode, "RPN");
    d.inputLine->text = "12";
    d.inputLine->Draw();
    TRect r = {0, 0, 10, 10};
    d.invertRect(r);
    d.clearRect(r, TColor(-1));
    d.fillRect(r, true);
    d.drawLine(0, 0, 10, 10, false);
    d.drawRect(0, 0, 10, 10, false);
    EXPECT_EQ(nullptr, d.GetCanvas());
    EXPECT_EQ(7, d.headerCount);
    // The sections exist, but with no small font their cell positions turn into 0 pixels.
    EXPECT_EQ(0, d.headers[hsSpare - 1]->leftPixels);
}

TEST(LcdWithoutHeader, ClearKeepsTheInkWithoutASeparator)
{
    lcdtest::Geometry g;
    g.top = 0;
    g.ink = lcdRgb(20, 40, 30);
    auto lcd = lcdtest::makeLcd(g);
    ASSERT_TRUE(lcd);
    lcd->clear();
    EXPECT_EQ(g.ink, lcd->fontColor);
    EXPECT_EQ(g.back, lcd->backColor);
    // Without a header there are 143 pixel lines for text, still eight rows of 16, so ROWS holds
    // here too.
    lcd->printText(0, ROWS - 1, "TOP");
    Screen s(*lcd);
    EXPECT_EQ("TOP", s.row(ROWS - 1));
    // These are y = 0 to 14, the part left over above the top row.
    EXPECT_TRUE(allPixels(s, 0, 0, W - 1, H - BR - CH * ROWS - 1, 'b'));  // no separator line
}

// ---- lines and rectangles

TEST_F(Lcd, LinesLeaveOutTheirEndPoint)
{
    // The pixel at x = 20 is not drawn, so the line covers 10 to 19.
    lcd->drawLine(10, 30, 20, 30, false);
    lcd->drawLine(10, 40, 10, 44, false);
    Screen s(*lcd);
    EXPECT_TRUE(allPixels(s, 10, 30, 19, 30, 'i'));
    EXPECT_EQ('b', s.pixel(20, 30));
    EXPECT_EQ('b', s.pixel(9, 30));
    EXPECT_TRUE(allPixels(s, 10, 40, 10, 43, 'i'));
    EXPECT_EQ('b', s.pixel(10, 44));

    TRect r = {0, 50, 30, 60};
    lcd->fillRect(r, true);
    // With true the line is drawn in the background colour, which shows on the filled rectangle.
    lcd->drawLine(5, 55, 15, 55, true);
    Screen s2(*lcd);
    EXPECT_TRUE(allPixels(s2, 5, 55, 14, 55, 'b'));
    EXPECT_EQ('i', s2.pixel(15, 55));
}

TEST_F(Lcd, RectangleOutlineIsClosed)
{
    lcd->drawRect(10, 20, 30, 40, false);
    Screen s(*lcd);
    // Both corner coordinates belong to the outline, so the corner (30, 40), which a single line
    // would leave out, has ink.
    EXPECT_TRUE(allPixels(s, 10, 20, 30, 20, 'i'));
    EXPECT_TRUE(allPixels(s, 30, 20, 30, 40, 'i'));
    EXPECT_TRUE(allPixels(s, 10, 40, 30, 40, 'i'));
    EXPECT_TRUE(allPixels(s, 10, 20, 10, 40, 'i'));
    EXPECT_TRUE(allPixels(s, 11, 21, 29, 39, 'b'));
}

TEST_F(Lcd, FillRectLeavesRightColumnAndBottomLine)
{
    TRect r = {10, 20, 20, 30};
    lcd->fillRect(r, true);
    // Cleared with the overload that takes four numbers, and again without its right and bottom
    // edge: 12 and 13 are cleared, 14 keeps its ink.
    lcd->fillRect(12, 22, 14, 24, false);
    Screen s(*lcd);
    EXPECT_TRUE(allPixels(s, 10, 20, 19, 21, 'i'));
    EXPECT_TRUE(allPixels(s, 12, 22, 13, 23, 'b'));
    EXPECT_EQ('i', s.pixel(14, 24));
    EXPECT_TRUE(allPixels(s, 20, 20, 20, 30, 'b'));
    EXPECT_TRUE(allPixels(s, 10, 30, 20, 30, 'b'));
}

TEST_F(Lcd, ClearRectSetsEveryPixelEdgesIncluded)
{
    TRect all = {0, 20, 40, 40};
    lcd->fillRect(all, true);
    TRect r = {10, 25, 20, 30};
    // TColor(-1) stands for the background colour. Here the edges count, so x = 20 and y = 30 are
    // cleared and 21 and 31 are not.
    lcd->clearRect(r, TColor(-1));
    TRect red = {30, 25, 35, 30};
    lcd->clearRect(red, lcdRgb(255, 0, 0));
    Screen s(*lcd);
    EXPECT_TRUE(allPixels(s, 10, 25, 20, 30, 'b'));
    EXPECT_EQ('i', s.pixel(21, 25));
    EXPECT_EQ('i', s.pixel(10, 31));
    EXPECT_EQ(lcdRgb(255, 0, 0), s.colour(35, 30));
}

TEST_F(Lcd, RectanglesPartlyOutsideTheCanvasAreClipped)
{
    TRect r = {W - 3, H - 3, W + 50, H + 50};
    lcd->clearRect(r, lcdRgb(255, 0, 0));
    // The part on the canvas is x and y from 0 to 2, as right and bottom are included.
    TRect neg = {-20, -20, 2, 2};
    lcd->invertRect(neg);
    // Lies wholly to the right of the canvas, so nothing may change.
    TRect gone = {W + 5, 0, W + 10, 10};
    lcd->invertRect(gone);
    Screen s(*lcd);
    EXPECT_EQ(lcdRgb(255, 0, 0), s.colour(W - 1, H - 1));
    EXPECT_EQ(lcdRgb(255, 0, 0), s.colour(W - 3, H - 3));
    EXPECT_TRUE(allPixels(s, 0, 0, 2, 2, 'i'));
    EXPECT_EQ('b', s.pixel(3, 3));
}

TEST_F(Lcd, InvertRectSwapsInkAndBackgroundOnly)
{
    lcd->printText(0, 3, "HELLO");
    // A third colour, which inversion has to leave alone.
    TRect red = {40, 30, 41, 31};
    lcd->clearRect(red, lcdRgb(255, 0, 0));
    Screen before(*lcd);
    TRect r = {0, 20, 60, 80};
    lcd->invertRect(r);
    Screen once(*lcd);
    for (int y = 20; y <= 80; ++y)
        for (int x = 0; x <= 60; ++x) {
            char b = before.pixel(x, y), o = once.pixel(x, y);
            // Expects ink and background to be swapped; a pixel of another colour must still read
            // as '?'.
            ASSERT_EQ(b == 'i' ? 'b' : b == 'b' ? 'i' : '?', o) << x << ", " << y;
        }
    EXPECT_EQ(lcdRgb(255, 0, 0), once.colour(40, 30));
    EXPECT_EQ('b', once.pixel(61, 50));
    lcd->invertRect(r);
    Screen twice(*lcd);
    // Inverting twice restores the whole canvas, compared by exact colour and not just by ink or
    // background.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            ASSERT_EQ(before.colour(x, y), twice.colour(x, y)) << x << ", " << y;
}

TEST_F(Lcd, InvertRowCoversOneRowFromTheLineAboveItsCells)
{
    lcd->printText(0, 0, "ABC");
    lcd->invertRow(0);
    Screen s(*lcd);
    // The band has the height of a row but sits one line higher, y = 126 to 141. The last line of
    // the cells, 142, stays plain.
    EXPECT_TRUE(allPixels(s, 0, H - BR - CH - 1, W - 1, H - BR - CH - 1, 'i'));
    EXPECT_EQ('b', s.pixel(0, H - BR - CH - 2));
    EXPECT_EQ('i', s.pixel(W - 1, H - BR - 2));
    EXPECT_EQ('b', s.pixel(W - 1, H - BR - 1));
    EXPECT_EQ("ABC", s.row(0));
    EXPECT_EQ(std::string(COLS, '^'), s.marks(0));

    lcd->clear();
    // Rows outside the range are ignored. The top row's band starts at y = 14 and so ends right
    // below the separator.
    lcd->invertRow(ROWS);
    lcd->invertRow(-1);
    lcd->invertRow(ROWS - 1);
    Screen t(*lcd);
    EXPECT_EQ(std::string(COLS, '^'), t.marks(ROWS - 1));
    EXPECT_TRUE(allPixels(t, 0, 0, W - 1, TR - 2, 'b'));
    for (int r = 0; r < ROWS - 1; ++r)
        EXPECT_EQ("", t.marks(r)) << r;
}

// ---- function keys

TEST_F(Lcd, FunctionKeyBarPixels)
{
    lcd->clear();
    Screen s(*lcd);
    int b = W / 6;
    for (int i = 0; i < 6; ++i) {
        // Each key is 44 pixels wide with ink from its second to its second last column, which
        // leaves two background columns between neighbours.
        EXPECT_TRUE(allPixels(s, b * i + 1, H - BR + 1, b * i + b - 2, H - 1, 'i')) << i;
        EXPECT_TRUE(allPixels(s, b * i, H - BR + 1, b * i, H - 1, 'b')) << i;
        EXPECT_TRUE(allPixels(s, b * i + b - 1, H - BR + 1, b * i + b - 1, H - 1, 'b')) << i;
        EXPECT_EQ("", s.funcKey(i + 1)) << i;
    }
    EXPECT_TRUE(allPixels(s, 0, H - BR, W - 1, H - BR, 'b'));
    // Covers what six equal keys leave at the right. With W = 264 nothing is left and the
    // rectangle is empty, so this checks something just for widths not divisible by 6.
    EXPECT_TRUE(allPixels(s, 6 * b, H - BR, W - 1, H - 1, 'b'));
}

TEST_F(Lcd, FunctionKeyLabelsAreCentredAndCut)
{
    lcd->setFuncKey(1, "SIN");
    // The inside of a key has 42 pixels, room for five small cells of 8, so FG is cut off.
    lcd->setFuncKey(2, "ABCDEFG");
    lcd->setFuncKey(6, std::string("\x10STCK").c_str());
    // Keys count from 1 to 6. Other numbers store nothing and read back as an empty text.
    lcd->setFuncKey(0, "NO");
    lcd->setFuncKey(7, "NO");
    EXPECT_EQ(XString("SIN"), lcd->getFuncKey(1));
    EXPECT_EQ(XString(""), lcd->getFuncKey(0));
    EXPECT_EQ(XString(""), lcd->getFuncKey(7));
    lcd->clear();
    Screen s(*lcd);
    EXPECT_EQ("SIN", s.funcKey(1));
    EXPECT_EQ("ABCDE", s.funcKey(2));
    EXPECT_EQ("", s.funcKey(3));
    EXPECT_EQ("\x10STCK", s.funcKey(6));
    int b = W / 6;
    // For "SIN" this gives 1 + (42 - 24) / 2 = 10 pixels from the key's left edge.
    int x = 1 + (b - 2 - 3 * SW) / 2;
    bool inv[3] = {};
    EXPECT_EQ("SIN", s.cells(x, H - BR + 2, 3, true, inv));
    // Labels are background on ink, so all three cells must read as inverted.
    EXPECT_TRUE(inv[0] && inv[1] && inv[2]);
}

// ---- header

TEST_F(Lcd, HeaderSectionsShowTheirTextsAtTheirCells)
{
    EXPECT_EQ(7, lcd->headerCount);
    lcd->setHeaderText(hsMode, "RPN");
    lcd->setHeaderText(hsAngle, "Rad");
    lcd->setHeaderText(hsFormat, "Dfl");
    lcd->setHeaderText(hsShift2, "\x0C\x0D");
    lcd->setHeaderText(hsShift1, "\x0E\x0F");
    lcd->setHeaderText(hsAlpha, "ALPHA");
    lcd->setHeaderText(hsSpare, "SPAR");
    // No clear() comes before this: setHeaderText draws the header itself.
    Screen s(*lcd);
    std::string expected = "RPN Rad Dfl \x0C\x0D \x0E\x0F ALPHA";
    // The header has 33 small cells and the last section takes four of them. The text so far has
    // 23 characters, so six blanks bring SPAR to cell 29.
    expected += std::string(W / SW - 4 - expected.size(), ' ') + "SPAR";
    EXPECT_EQ(expected, s.header());

    lcd->clear();
    // clear() wipes the canvas but draws the header again from the stored texts.
    EXPECT_EQ(expected, Screen(*lcd).header());
}

TEST_F(Lcd, HeaderTextBeyondItsSectionShowsOneMoreCell)
{
    // The section is three cells long and the next one starts at cell 4, so the extra D falls into
    // the gap between them.
    lcd->setHeaderText(hsMode, "ABCDEF");
    EXPECT_EQ("ABCD", Screen(*lcd).header());
}

TEST_F(Lcd, HeaderIndexOutsideStoresNothingButRedraws)
{
    lcd->setHeaderText(hsMode, "ALG");
    TRect top = {0, 0, W, TR - 1};
    // Removes the header from the canvas without touching the stored texts, so its return below
    // proves a redraw.
    lcd->fillRect(top, false);
    EXPECT_EQ("", Screen(*lcd).header());
    lcd->setHeaderText(0, "XXX");
    EXPECT_EQ("ALG", Screen(*lcd).header());
    lcd->setHeaderText(8, "YYY");
    EXPECT_EQ("ALG", Screen(*lcd).header());
    for (int i = 0; i < lcd->headerCount; ++i)
        EXPECT_NE(XString("XXX"), lcd->headers[i]->text);
}

TEST(LcdHeader, SpareSectionTakesTheLastFourCells)
{
    lcdtest::Geometry g;
    g.width = 40 * g.smallWidth;
    auto lcd = lcdtest::makeLcd(g);
    ASSERT_TRUE(lcd);
    // 40 cells less the last four give 36. The other sections keep their places from the left,
    // such as cell 18 for hsAlpha.
    EXPECT_EQ(36, lcd->headers[hsSpare - 1]->left);
    EXPECT_EQ(36 * g.smallWidth, lcd->headers[hsSpare - 1]->leftPixels);
    EXPECT_EQ(18, lcd->headers[hsAlpha - 1]->left);
    EXPECT_EQ(5, lcd->headers[hsAlpha - 1]->length);
    // Asking again must not add a second set of sections.
    lcd->CreateHeaderSections(TLCDDisplay::keepHeaderSections);
    EXPECT_EQ(7, lcd->headerCount);
}

TEST_F(Lcd, HeaderSectionSettersUseSmallCells)
{
    TLCDHeaderSection section(lcd.get());
    section.SetLeft(3);
    section.SetMaxLength(2);
    // Positions are given in cells and kept in pixels as well, with the small font's width: 3 * 8
    // = 24.
    EXPECT_EQ(3 * SW, section.leftPixels);
    EXPECT_EQ(2 * SW, section.lengthPixels);
    section.text = "OK";
    section.Draw(lcd->GetCanvas());
    EXPECT_EQ("   OK", Screen(*lcd).header());
    section.text = "NO";
    // Without a canvas nothing is drawn, so the header still shows the old text.
    section.Draw(nullptr);
    EXPECT_EQ("   OK", Screen(*lcd).header());
    TLCDHeaderSection orphan(nullptr);
    // With no display there is no cell width to convert with, and the call changes nothing.
    orphan.SetLeft(3);
    EXPECT_EQ(0, orphan.left);
}

// ---- logo, paint, brackets

TEST_F(Lcd, LogoBoxShadowAndTitle)
{
    lcd->drawLogo();
    Screen s(*lcd);
    // With the small font of 12 the box is 70 high and runs from y = 43 to 113 and from x = 5 to
    // 257.
    int a = 5 * SH + 10, top = (H - a) / 2, bottom = top + a, left = 5, right = W - 7;
    EXPECT_TRUE(allPixels(s, left, top, right, top, 'i'));
    EXPECT_TRUE(allPixels(s, right, top, right, bottom, 'i'));
    EXPECT_TRUE(allPixels(s, left, bottom, right, bottom, 'i'));
    EXPECT_TRUE(allPixels(s, left, top, left, bottom, 'i'));
    // The shadow is two lines at the bottom and right, each shifted one pixel further than the
    // last. The two background pixels checked below lie just outside its lower left end.
    EXPECT_TRUE(allPixels(s, left + 1, bottom + 1, right + 1, bottom + 1, 'i'));
    EXPECT_TRUE(allPixels(s, right + 1, top + 1, right + 1, bottom + 1, 'i'));
    EXPECT_TRUE(allPixels(s, left + 2, bottom + 2, right + 2, bottom + 2, 'i'));
    EXPECT_TRUE(allPixels(s, right + 2, top + 2, right + 2, bottom + 2, 'i'));
    EXPECT_EQ('b', s.pixel(left + 1, bottom + 2 + 1));
    EXPECT_EQ('b', s.pixel(left, bottom + 1));

    std::string title = "VI Zodidaviva (MX)";
    // Centred over 254 pixels: 18 characters of 8 take 144, which puts the title at x = 55.
    int x = ((W - 10) - int(title.size()) * SW) / 2;
    EXPECT_EQ(title, s.cells(x, top + (SH + 2) / 2, int(title.size()), true));
    // The three lines below it have ink, and nothing is drawn outside the box.
    for (int k = 1; k < 4; ++k) {
        int y = top + (SH + 2) / 2 + k * (SH + 2);
        // False means that at least one pixel differs from the background; the wording of these
        // lines is not checked.
        EXPECT_FALSE(allPixels(s, left + 1, y, right - 1, y + SH - 2, 'b')) << k;
    }
    EXPECT_TRUE(allPixels(s, 0, TR, left - 1, H - BR - 1, 'b'));
    EXPECT_TRUE(allPixels(s, right + 3, TR, W - 1, H - BR - 1, 'b'));
}

