// The small graphics pieces: a bitmap compatible with a canvas, a block
// transfer record, and a rectangle of a window saved as a BMP file.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/Bitmap.h"
#include "app/Blitter.h"
#include "app/TBitmap.h"
#include "app/TScreenShot.h"
#include "tests/app/support/window.h"

namespace {

// A memory canvas with a screen-format bitmap of w x h in one colour.
struct Surface {
    HBITMAP bitmap;
    Canvas* canvas;
    // The bitmap is made compatible with the screen because a new memory context holds a one-bit
    // bitmap, and one compatible with that would be monochrome. The fill reaches the last pixel,
    // since a RECT leaves out its right and bottom edges.
    Surface(int w, int h, COLORREF colour)
    {
        HDC screen = GetDC(nullptr);
        bitmap = CreateCompatibleBitmap(screen, w, h);
        ReleaseDC(nullptr, screen);
        canvas = new Canvas(nullptr, bitmap);
        RECT r = {0, 0, w, h};
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(canvas->dc, &r, brush);
        DeleteObject(brush);
    }
    ~Surface()
    {
        // The canvas goes first: GDI does not delete a bitmap that is still selected into a device
        // context.
        delete canvas;
        DeleteObject(bitmap);
    }
};

TEST(Bitmap, CreateCompatibleReplacesTheBitmapHeld)
{
    Surface s(4, 4, RGB(0, 0, 0));
    BITMAP screen;
    ASSERT_TRUE(GetObjectA(s.bitmap, sizeof screen, &screen));
    Bitmap b;
    HBITMAP first = b.CreateCompatible(*s.canvas, 7, 5);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, b.handle);
    BITMAP bm;
    ASSERT_TRUE(GetObjectA(first, sizeof bm, &bm));
    EXPECT_EQ(bm.bmWidth, 7);
    EXPECT_EQ(bm.bmHeight, 5);
    EXPECT_EQ(bm.bmBitsPixel, screen.bmBitsPixel);
    HBITMAP second = b.CreateCompatible(*s.canvas, 3, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetObjectType(first), 0u);  // the first one is deleted
    // A width of zero gives no bitmap, and the one held before goes too: the handle is null and
    // the second bitmap no longer exists.
    EXPECT_EQ(b.CreateCompatible(*s.canvas, 0, 2), nullptr);
    EXPECT_EQ(b.handle, nullptr);
    EXPECT_EQ(GetObjectType(second), 0u);
}

TEST(Blitter, CopiesTheSourceRectangleWithItsOperation)
{
    Surface target(6, 4, RGB(255, 255, 255));
    Bitmap picture;
    ASSERT_NE(picture.CreateCompatible(*target.canvas, 3, 3), nullptr);
    {
        // The braces end this canvas before the picture is blitted, because GDI lets a bitmap be
        // selected into only one device context at a time.
        Canvas paint(target.canvas->dc, picture.handle);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                SetPixel(paint.dc, x, y, RGB(40 * x, 40 * y, 100));
    }
    // The expected colour is a function of the source pixel. NOTSRCCOPY inverts each channel, so
    // blue 100 becomes 155.
    struct Case {
        DWORD rop;
        COLORREF (*expected)(int x, int y);
    } const cases[] = {
        {SRCCOPY, [](int x, int y) { return RGB(40 * x, 40 * y, 100); }},
        {NOTSRCCOPY, [](int x, int y) { return RGB(255 - 40 * x, 255 - 40 * y, 155); }},
    };
    for (Case const& c : cases) {
        RECT all = {0, 0, 6, 4};
        // White again, so pixels left by the previous operation cannot pass for this one's.
        FillRect(target.canvas->dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        Blitter blit;
        blit.source = &picture;
        blit.destX = 3;
        blit.destY = 0;
        blit.sourceX = 1;
        blit.sourceY = 1;
        blit.width = 2;
        blit.height = 2;
        blit.rop = c.rop;
        ASSERT_TRUE(blit.BlitTo(*target.canvas));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                bool inside = x >= 3 && x < 5 && y < 2;
                // Target x 3 reads source x 1 and target y 0 reads source y 1, hence x - 2 and y +
                // 1. Target (4, 1) takes source (2, 2), which is RGB(80, 80, 100) under SRCCOPY.
                COLORREF want = inside ? c.expected(x - 2, y + 1) : RGB(255, 255, 255);
                EXPECT_EQ(GetPixel(target.canvas->dc, x, y), want) << c.rop << " " << x << "," << y;
            }
    }
    Blitter none;
    EXPECT_FALSE(none.BlitTo(*target.canvas));
    Bitmap empty;
    none.source = &empty;
    EXPECT_FALSE(none.BlitTo(*target.canvas));
}

TEST(CaptureBMP, SavesTheRectangleAsABitmapFile)
{
    HWND window = testwindow::mainWindow();
    char const* file = "capture_test.bmp";
    ASSERT_TRUE(CaptureBMP(window, 2, 3, 17, 9, file));
    std::FILE* f = std::fopen(file, "rb");
    ASSERT_NE(f, nullptr);
    unsigned char h[54] = {};
    ASSERT_EQ(std::fread(h, 1, sizeof h, f), sizeof h);
    std::fseek(f, 0, SEEK_END);
    long size = std::ftell(f);
    std::fclose(f);
    auto u32 = [&](int at) {
        unsigned v;
        std::memcpy(&v, h + at, 4);
        return v;
    };
    EXPECT_EQ(h[0], 'B');
    EXPECT_EQ(h[1], 'M');
    EXPECT_EQ(u32(2), static_cast<unsigned>(size));
    EXPECT_EQ(u32(18), 17u);
    EXPECT_EQ(u32(22), 9u);  // bottom-up
    int bits = h[28];
    EXPECT_TRUE(bits == 24 || bits == 32) << bits;
    EXPECT_EQ(u32(10), 54u);  // no colour table at these depths
    // Rows are padded to four bytes. At 24 bits, 17 pixels take 408 bits, rounded up to 52 bytes;
    // nine rows and the 54 header bytes make 522. At 32 bits a row is 68 bytes and the file 666.
    EXPECT_EQ(static_cast<unsigned>(size), 54u + ((17u * bits + 31) / 32 * 4) * 9u);
    TBitmap loaded;
    HBITMAP back = loaded.Load(nullptr, file);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(loaded.width, 17);
    EXPECT_EQ(loaded.height, 9);
    DeleteObject(back);
    std::remove(file);

    // Refused with false: no window, a width of zero, and a path whose folder does not exist.
    EXPECT_FALSE(CaptureBMP(nullptr, 0, 0, 5, 5, file));
    EXPECT_FALSE(CaptureBMP(window, 0, 0, 0, 5, file));
    EXPECT_FALSE(CaptureBMP(window, 0, 0, 5, 5, "no_such_folder_capture\\x.bmp"));
}

}  // namespace
