// The LCD's pixel pictures against GDI: fills, rectangles, block copies and
// lines give the pixels GDI gives on a bitmap compatible with the screen;
// the BMP reader gives the pixels the system's loader gives; the picture is
// copied into a context as it is.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "app/LcdPaint.h"
#include "lcd/BmpFile.h"
#include "lcd/TLCD.h"
#include "lcd/TPixels.h"
#include "tests/lcd/support/bmpwrite.h"
#include "tests/app/support/window.h"
#include "tests/lcd/support/lcdtest.h"

namespace {

// These values go straight into CreateSolidBrush and CreatePen, so lcdRgb has to lay out its bytes
// as a COLORREF does.
TColor const paper = lcdRgb(196, 207, 181), ink = lcdRgb(28, 34, 30);

// A bitmap compatible with the screen, as the LCD's canvas was, selected into a context.
struct Surface {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    int w, h;
    Surface(int width, int height, TColor fill) : w(width), h(height)
    {
        HDC screen = GetDC(nullptr);
        // The bitmap is made from the screen's context: a new memory context holds a monochrome
        // bitmap, and one compatible with that would lose the colours.
        bitmap = CreateCompatibleBitmap(screen, w, h);
        dc = CreateCompatibleDC(screen);
        ReleaseDC(nullptr, screen);
        old = SelectObject(dc, bitmap);
        // A new bitmap's contents are undefined, so the fill comes first, once the bitmap is
        // selected.
        patBlt(0, 0, w, h, fill);
    }
    ~Surface()
    {
        // The context's first bitmap goes back in before the deletes, because GDI does not delete
        // a bitmap that is still selected.
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    // The sizes reach PatBlt unchanged, negative ones too, since the fill test compares those as
    // well.
    void patBlt(int x, int y, int pw, int ph, TColor c)
    {
        HBRUSH brush = CreateSolidBrush(c);
        HGDIOBJ previous = SelectObject(dc, brush);
        PatBlt(dc, x, y, pw, ph, PATCOPY);
        SelectObject(dc, previous);
        DeleteObject(brush);
    }
    // The pixels as TColors, read out of the context.
    TPixels pixels() const { return bitmapPixels(dc, bitmap, w, h, old); }

    // The pixels of any bitmap; selected into dc when reselect is given.
    static TPixels bitmapPixels(HDC dc, HBITMAP bitmap, int w, int h, HGDIOBJ reselect = nullptr)
    {
        BITMAPINFO bi = TopDownDib(w, h);
        std::vector<DWORD> bits(size_t(w) * h);
        // GetDIBits requires that the bitmap is not selected into a context. A caller whose bitmap
        // is selected passes the context's former object; it is swapped in for the read and the
        // bitmap is put back afterwards.
        if (reselect)
            SelectObject(dc, reselect);
        int rows = GetDIBits(dc, bitmap, 0, UINT(h), bits.data(), &bi, DIB_RGB_COLORS);
        if (reselect)
            SelectObject(dc, bitmap);
        TPixels p;
        // A short read gives a TPixels without a size, so samePixels fails on the sizes and
        // doesn't compare half-read rows.
        if (rows != h || !p.resize(w, h))
            return TPixels();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // A 32-bit DIB pixel holds red in bits 16 to 23 and blue lowest, the reverse of a
                // COLORREF. 0x00C4CFB5 becomes lcdRgb(196, 207, 181), the paper colour.
                DWORD v = bits[size_t(y) * w + x];
                p.setPixel(x, y, lcdRgb((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
            }
        return p;
    }
};

::testing::AssertionResult samePixels(TPixels const& gdi, TPixels const& ours)
{
    // The sizes are compared first because the loops run over GDI's size and would otherwise ask
    // ours for pixels it lacks.
    if (gdi.width() != ours.width() || gdi.height() != ours.height())
        return ::testing::AssertionFailure() << "sizes " << gdi.width() << " x " << gdi.height() << " and "
                                             << ours.width() << " x " << ours.height();
    for (int y = 0; y < gdi.height(); ++y)
        for (int x = 0; x < gdi.width(); ++x)
            if (gdi.pixel(x, y) != ours.pixel(x, y))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << "): GDI " << std::hex
                                                     << gdi.pixel(x, y) << ", ours " << ours.pixel(x, y);
    return ::testing::AssertionSuccess();
}

// The file as the system's loader gives it and as the reader does.
::testing::AssertionResult readAsTheSystem(std::string const& bytes, int w, int h)
{
    char const* const file = "lcdgdi_form.bmp";
    if (!bmptest::writeFile(file, bytes))
        return ::testing::AssertionFailure() << "not written";
    // With zero for width and height and no LR_DEFAULTSIZE, the loader keeps the file's own size.
    HBITMAP loaded = static_cast<HBITMAP>(LoadImageA(nullptr, file, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    HDC dc = CreateCompatibleDC(nullptr);
    // The loaded bitmap was never selected into dc, so no object to reselect is passed.
    TPixels system = loaded ? Surface::bitmapPixels(dc, loaded, w, h) : TPixels();
    DeleteDC(dc);
    if (loaded)
        DeleteObject(loaded);
    TPixels ours;
    // Both readers take the same file from disk, so it is deleted only after this read.
    TBmpResult r = readBmp(lcdtest::fileBytes(file).bytes, ours);
    DeleteFileA(file);
    // Both must succeed: a file that the system and the reader both refuse counts as a failure,
    // not as agreement.
    if (!loaded || r != bmpOk)
        return ::testing::AssertionFailure() << "loaded " << (loaded != nullptr) << ", read " << r;
    return samePixels(system, ours);
}

// A fixed seed gives the same sequence on every run, so a failing case can be repeated. The
// multiplication relies on unsigned wraparound.
struct Random {
    unsigned seed;
    int operator()(int lo, int hi)
    {
        seed = seed * 1103515245u + 12345u;
        // The low eight bits are dropped because in such a generator they repeat after short
        // periods. Both ends are included: next(-20, 45) takes the remainder by 66 and gives -20
        // to 45. hi must not be below lo.
        return lo + int((seed >> 8) % unsigned(hi - lo + 1));
    }
};

// The surface is small against the random ranges, so many shapes cross its edges or miss it
// altogether.
int const W = 31, H = 23;

}  // namespace

TEST(LcdGdi, FillsAsPatBltAndFillRect)
{
    Random next{7};
    for (int i = 0; i < 3000; ++i) {
        int x = next(-20, 45), y = next(-20, 35), w = next(-40, 40), h = next(-30, 30);
        Surface s(W, H, paper);
        TPixels p;
        p.resize(W, H, paper);
        SCOPED_TRACE(testing::Message() << x << " " << y << " " << w << " " << h);
        // Odd rounds compare a place with a size, even rounds two corners. The same four numbers
        // serve both, so w and h are the right and bottom edges in the even rounds.
        if (i % 2) {
            s.patBlt(x, y, w, h, ink);
            p.fill(x, y, w, h, ink);
        } else {
            RECT r = {x, y, w, h};  // the corners, any way round
            HBRUSH brush = CreateSolidBrush(ink);
            FillRect(s.dc, &r, brush);
            DeleteObject(brush);
            p.fillRect(TRect{x, y, w, h}, ink);
        }
        ASSERT_TRUE(samePixels(s.pixels(), p));
    }
}

TEST(LcdGdi, LinesAsLineToWithAOnePixelPen)
{
    Random next{99};
    HPEN pen = CreatePen(PS_SOLID, 1, ink);
    for (int i = 0; i < 3000; ++i) {
        int x1 = next(-40, 70), y1 = next(-40, 60), x2 = next(-40, 70), y2 = next(-40, 60);
        // Every third line is a diagonal: with x1 = 10 and x2 = 25, i = 3 gives y2 = y1 + 15 and i
        // = 6 gives y1 - 15.
        if (i % 3 == 0)
            y2 = y1 + (x2 - x1) * (i % 2 ? 1 : -1);  // 45 degrees
        // This comes after the diagonal and overrides it, so i = 21 gives a horizontal line.
        if (i % 7 == 0)
            y2 = y1;
        Surface s(W, H, paper);
        HGDIOBJ previous = SelectObject(s.dc, pen);
        MoveToEx(s.dc, x1, y1, nullptr);
        // LineTo leaves out the end point, so p.line has to leave it out too, and a line whose
        // ends coincide draws nothing.
        LineTo(s.dc, x2, y2);
        // The pen outlives each surface; it is taken out here so that no context still holds it
        // when it is deleted after the loop.
        SelectObject(s.dc, previous);
        TPixels p;
        p.resize(W, H, paper);
        p.line(x1, y1, x2, y2, ink);
        ASSERT_TRUE(samePixels(s.pixels(), p)) << x1 << " " << y1 << " " << x2 << " " << y2;
    }
    DeleteObject(pen);
}

TEST(LcdGdi, APolylineIsItsLinesOneAfterTheOther)
{
    Random next{5};
    HPEN pen = CreatePen(PS_SOLID, 1, ink);
    for (int i = 0; i < 500; ++i) {
        POINT pts[5];
        for (POINT& pt : pts)
            pt = {next(-10, 40), next(-10, 30)};
        Surface s(W, H, paper);
        HGDIOBJ previous = SelectObject(s.dc, pen);
        Polyline(s.dc, pts, 5);
        SelectObject(s.dc, previous);
        TPixels p;
        p.resize(W, H, paper);
        // Five points make four lines. Each line omits its end point, which the next one draws as
        // its start.
        for (int k = 0; k < 4; ++k)
            p.line(pts[k].x, pts[k].y, pts[k + 1].x, pts[k + 1].y, ink);
        ASSERT_TRUE(samePixels(s.pixels(), p)) << i;
    }
    DeleteObject(pen);
}

TEST(LcdGdi, BlitsAsBitBlt)
{
    // A source with a different colour at every pixel.
    int const sw = 13, sh = 9;
    Surface source(sw, sh, paper);
    TPixels from;
    from.resize(sw, sh);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            // The factors keep every channel within a byte: the largest are 12 * 19 = 228, 8 * 28
            // = 224 and 120. A copy shifted by one pixel therefore shows.
            TColor c = lcdRgb(x * 19, y * 28, 100 + x + y);
            SetPixel(source.dc, x, y, c);
            from.setPixel(x, y, c);
        }
    Random next{3};
    for (int i = 0; i < 2000; ++i) {
        // The source corner may lie before or beyond the 13 x 9 source, so parts of the block have
        // no source pixel and must come out as BitBlt leaves them.
        int x = next(-15, 35), y = next(-12, 26), w = next(1, 20), h = next(1, 14), sx = next(-8, 16), sy = next(-8, 12);
        // Ink has blue 30 while the source's blue starts at 100, so an untouched pixel can't pass
        // for a copied one.
        Surface s(W, H, ink);
        BitBlt(s.dc, x, y, w, h, source.dc, sx, sy, SRCCOPY);
        TPixels p;
        p.resize(W, H, ink);
        p.blit(x, y, w, h, from, sx, sy);
        ASSERT_TRUE(samePixels(s.pixels(), p)) << x << " " << y << " " << w << " " << h << " " << sx << " " << sy;
    }
}

// The top-down forms are left out: Wine's loader gives their pixels black.
TEST(LcdGdi, TheReaderGivesTheSystemLoadersPixels)
{
    struct Case {
        int bits, compression, headerSize, entries;  // entries -1: black and white
        bool absolute;
        unsigned masks[3];
    } const cases[] = {
        {1, 0, 40, 2, false, {}},    {1, 0, 40, -1, false, {}},   {1, 0, 12, -1, false, {}},    {4, 0, 40, 16, false, {}},   {8, 0, 40, 256, false, {}},  {4, 0, 40, 5, false, {}},
        {8, 0, 40, 20, false, {}},   {16, 0, 40, 0, false, {}},   {24, 0, 40, 0, false, {}},   {32, 0, 40, 0, false, {}},
        {8, 0, 12, 256, false, {}},  {24, 0, 12, 0, false, {}},   {8, 0, 108, 256, false, {}}, {24, 0, 124, 0, false, {}},
        {8, 1, 40, 256, false, {}},  {8, 1, 40, 256, true, {}},   {4, 2, 40, 16, false, {}},   {4, 2, 40, 16, true, {}},
        {16, 3, 40, 0, false, {0xF800, 0x07E0, 0x001F}},         {16, 3, 40, 0, false, {0x7C00, 0x03E0, 0x001F}},
        {32, 3, 40, 0, false, {0xFF0000, 0x00FF00, 0x0000FF}},   {32, 3, 124, 0, false, {0x0000FF, 0x00FF00, 0xFF0000}},
    };
    // An odd width makes the rows need padding to four bytes: at 24 bits, 37 pixels take 111 bytes
    // and are stored as 112.
    int const w = 37, h = 11;
    for (Case const& c : cases) {
        bmptest::BmpForm form;
        form.bits = c.bits;
        form.compression = c.compression;
        form.headerSize = c.headerSize;
        form.absoluteRuns = c.absolute;
        for (int i = 0; i < 3; ++i)
            form.masks[i] = c.masks[i];
        // Entries of 0 or -1 add nothing here; -1 gets its two colours below.
        for (int i = 0; i < c.entries; ++i)
            form.palette.push_back(lcdRgb(i * 37 + 1, 255 - i * 11, (i * 73) & 0xFF));
        if (c.entries < 0)  // the system keeps such a picture as a one-bit bitmap
            form.palette = {lcdRgb(0, 0, 0), lcdRgb(255, 255, 255)};
        // Indexes beyond a short palette, and runs of one index for RLE.
        int const span = c.bits <= 8 ? 1 << c.bits : 0;
        auto value = [&](int x, int y) {
            // Dividing x by 3 makes runs of three equal indexes for the compressed forms. At x =
            // 4, y = 1 with a span of 16 that gives 1 + 7 = 8.
            if (span)
                return unsigned((x / (c.compression ? 3 : 1) + y * 7) % span);
            return unsigned(lcdRgb(x * 7, y * 23, (x * y) & 0xFF));
        };
        std::string const bytes = bmptest::bmpBytes(w, h, form, value);
        SCOPED_TRACE(testing::Message() << c.bits << " bits, compression " << c.compression << ", header "
                                        << c.headerSize << ", " << c.entries << " entries");
        EXPECT_TRUE(readAsTheSystem(bytes, w, h));
    }
}

TEST(LcdGdi, RleMovesLeaveThePixelsTheSystemLeaves)
{
    bmptest::BmpForm form;
    form.bits = 8;
    form.compression = 1;
    for (int i = 0; i < 8; ++i)
        form.palette.push_back(lcdRgb(40 + i * 20, 200 - i * 10, 90));
    std::string bytes = bmptest::bmpBytes(6, 3, form, [](int, int) { return 0u; });
    // The writer's three rows of one run each, replaced by runs and moves.
    std::string const runs("\x02\x05\x00\x02\x01\x01\x01\x07\x00\x00\x03\x03\x00\x01", 14);
    // The writer's rows take the last 12 bytes, four for each row; header and palette before them
    // stay as written.
    bytes = bytes.substr(0, bytes.size() - 12) + runs;
    // Only the low byte of the size is set, which is enough for 14.
    bytes[34] = char(runs.size());  // the runs' size in the header: the system stops there
    EXPECT_TRUE(readAsTheSystem(bytes, 6, 3));
    // Fewer bytes in the header: the picture ends there.
    bytes[34] = char(runs.size() - 4);
    // The size is now 10 while all 14 bytes are still in the file, so the reader has to stop by
    // the header and not by the file's end.
    EXPECT_TRUE(readAsTheSystem(bytes, 6, 3));
}

TEST(LcdGdi, PaintCopiesThePictureAsItIs)
{
    TPixels picture;
    picture.resize(17, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 17; ++x)
            picture.setPixel(x, y, lcdRgb(x * 15, 255 - y * 20, x ^ y));
    // The cases cover an exact fit, an offset, a size larger than the picture, a start left of and
    // above the surface, and one running past the right edge (25 + 17 against 31).
    struct Case {
        int w, h, x, y;
    } const cases[] = {{17, 9, 0, 0}, {17, 9, 5, 3}, {30, 30, 2, 1}, {10, 4, -3, -2}, {17, 9, 25, 10}};
    for (Case const& c : cases) {
        Surface s(W, H, paper);
        EXPECT_TRUE(PaintPixels(picture, c.w, c.h, s.dc, c.x, c.y)) << c.x << " " << c.y;
        TPixels want;
        want.resize(W, H, paper);
        // What the block doesn't cover must stay paper: for 30 x 30 the 17 x 9 picture appears
        // once, neither stretched nor repeated.
        want.blit(c.x, c.y, c.w, c.h, picture, 0, 0);
        EXPECT_TRUE(samePixels(s.pixels(), want)) << c.w << " " << c.h << " " << c.x << " " << c.y;
    }
    Surface s(W, H, paper);
    TPixels empty;
    // A picture without pixels, a zero width and a null context must each be refused with false.
    EXPECT_FALSE(PaintPixels(empty, 5, 5, s.dc, 0, 0));
    EXPECT_FALSE(PaintPixels(picture, 0, 5, s.dc, 0, 0));
    EXPECT_FALSE(PaintPixels(picture, 5, 5, nullptr, 0, 0));
}

TEST(LcdGdi, PaintLcdPutsTheLcdAtItsPlace)
{
    auto lcd = lcdtest::makeLcd();
    ASSERT_TRUE(lcd);
    lcd->clear();
    lcd->printText(0, 0, "PAINT");
    // The width and height are passed back as they were, so only the place changes.
    lcd->setBounds(7, 9, lcd->width, lcd->height);
    int const w = lcd->width, h = lcd->height;
    // With 20 spare pixels each way and the LCD at 7, 9, a white margin remains on all four sides
    // and shows painting outside the bounds.
    Surface s(w + 20, h + 20, lcdRgb(255, 255, 255));
    ASSERT_TRUE(PaintLcd(*lcd, s.dc));
    TPixels want;
    want.resize(w + 20, h + 20, lcdRgb(255, 255, 255));
    want.blit(7, 9, w, h, *lcd->GetCanvas(), 0, 0);
    EXPECT_TRUE(samePixels(s.pixels(), want));
    // A display that was only constructed, not set up by makeLcd, must give false.
    TLCDDisplay none;
    EXPECT_FALSE(PaintLcd(none, s.dc));
}
