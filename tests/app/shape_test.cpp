// The window shape: opaque runs of the picture and the region made of them.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <vector>

#include "app/TCalcShape.h"

namespace {

// Checks the two steps from a picture to a window shape: OpaqueRuns lists, row by row, the
// stretches of pixels that are not key colour, and BitmapToRegion gives the region they cover. The
// first is tested on small arrays whose runs can be counted by hand, the second on bitmaps drawn
// by picture(). The caller deletes the regions it gets.
std::uint32_t const magenta = 0xFF00FF;

TEST(OpaqueRuns, KeyColourWithToleranceUpwards)
{
    // One row: key, brighter by 16, brighter by 17, darker by 1, opaque, key.
    std::vector<std::uint32_t> row = {magenta, 0xFF10FF, 0xFF11FF, 0xFE00FF, 0x123456, magenta};
    // Pixel 1 is 16 above the key's green and still counts as key. Pixel 2 is 17 above and pixel 3
    // is below the key's red, so both are opaque. Pixels 2 to 4 make one run, with right = 5 just
    // past its end.
    std::vector<RECT> runs = OpaqueRuns(row.data(), 6, 1, 6, skinShapeTolerance);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].left, 2);
    EXPECT_EQ(runs[0].right, 5);
    EXPECT_EQ(runs[0].top, 0);
    EXPECT_EQ(runs[0].bottom, 1);
}

TEST(OpaqueRuns, RunToTheRowEndAndStride)
{
    std::vector<std::uint32_t> px = {magenta, 1, 1, 99, 1, magenta, 1, 99};  // two rows of 3, stride 4
    // The 99s lie between width and stride; if they were read as pixels they would lengthen the
    // runs. Row 0 gives 1 to 3, row 1 gives 0 to 1 and 2 to 3.
    std::vector<RECT> runs = OpaqueRuns(px.data(), 3, 2, 4, 0);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].left, 1);
    EXPECT_EQ(runs[0].right, 3);
    EXPECT_EQ(runs[1].left, 0);
    EXPECT_EQ(runs[1].right, 1);
    EXPECT_EQ(runs[1].top, 1);
    EXPECT_EQ(runs[2].left, 2);
    EXPECT_EQ(runs[2].right, 3);
    std::vector<std::uint32_t> all(12, magenta);
    EXPECT_TRUE(OpaqueRuns(all.data(), 4, 3, 4, 0).empty());
}

// Asks colour for each pixel and draws it on a bitmap that matches the screen. The bitmap leaves
// the DC before it is returned, and the caller deletes it.
HBITMAP picture(int w, int h, COLORREF (*colour)(int, int))
{
    HDC screen = GetDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            SetPixel(dc, x, y, colour(x, y));
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return bmp;
}

TEST(BitmapToRegion, ManyRunsGiveTheSameRegionAsFew)
{
    // A checkerboard of 3000 runs in a magenta frame.
    int const w = 120, h = 52;
    // Inside the frame are 118 by 50 pixels, every second one opaque and alone in its run, which
    // makes 2950 runs.
    HBITMAP bmp = picture(w, h, [](int x, int y) -> COLORREF {
        bool frame = x == 0 || y == 0 || x == w - 1 || y == h - 1;
        return frame || (x + y) % 2 ? RGB(255, 0, 255) : RGB(20, 30, 40);
    });
    HRGN region = BitmapToRegion(bmp, nullptr, 0, skinShapeTolerance);
    ASSERT_NE(region, nullptr);
    HRGN expected = CreateRectRgn(0, 0, 0, 0);
    // The expected region is put together one pixel at a time, independent of how BitmapToRegion
    // handles many runs.
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x)
            if ((x + y) % 2 == 0) {
                HRGN dot = CreateRectRgn(x, y, x + 1, y + 1);
                CombineRgn(expected, expected, dot, RGN_OR);
                DeleteObject(dot);
            }
    EXPECT_TRUE(EqualRgn(region, expected));
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_TRUE(PtInRegion(region, 2, 2));
    DeleteObject(expected);
    DeleteObject(region);
    DeleteObject(bmp);
}

TEST(BitmapToRegion, AllKeyColourIsEmptyAndNullBitmapIsNull)
{
    HBITMAP bmp = picture(8, 8, [](int, int) -> COLORREF { return RGB(255, 0, 255); });
    HRGN region = BitmapToRegion(bmp, nullptr, 0, skinShapeTolerance);
    ASSERT_NE(region, nullptr);
    RECT box;
    // A picture with no opaque pixel gives a real but empty region, which the caller still
    // deletes; null is the answer to a null bitmap.
    EXPECT_EQ(GetRgnBox(region, &box), NULLREGION);
    DeleteObject(region);
    DeleteObject(bmp);
    EXPECT_EQ(BitmapToRegion(nullptr, nullptr, 0, 0), nullptr);
}

}  // namespace
