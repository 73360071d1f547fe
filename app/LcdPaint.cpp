// Copying the LCD's picture into device contexts.
#include "app/LcdPaint.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "lcd/TLCD.h"
#include "lcd/TPixels.h"

BITMAPINFO TopDownDib(int w, int h)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    // A negative height makes the first row in memory the top one.
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
}

bool PaintPixels(TPixels const& picture, int w, int h, HDC target, int x, int y)
{
    w = std::min(w, picture.width());
    h = std::min(h, picture.height());
    if (!target || w <= 0 || h <= 0)
        return false;
    // Rows of 32-bit pixels need no padding, so they lie end to end.
    std::vector<DWORD> bits(size_t(w) * size_t(h));
    for (int py = 0; py < h; ++py) {
        // The source steps by the picture's full width, the copy by the clipped w; using w for
        // both would skew a clipped picture.
        TColor const* from = picture.data() + size_t(py) * size_t(picture.width());
        DWORD* to = bits.data() + size_t(py) * size_t(w);
        for (int px = 0; px < w; ++px)
            to[px] = (DWORD(lcdRed(from[px])) << 16) | (DWORD(lcdGreen(from[px])) << 8) | DWORD(lcdBlue(from[px]));
    }
    BITMAPINFO bi = TopDownDib(w, h);
    // The call returns the scan lines set, so fewer than h counts as failure.
    return SetDIBitsToDevice(target, x, y, DWORD(w), DWORD(h), 0, 0, 0, UINT(h), bits.data(), &bi, DIB_RGB_COLORS) ==
           h;
}

bool PaintLcd(TLCDDisplay const& lcd, HDC target)
{
    TPixels const* picture = lcd.GetCanvas();
    return picture && PaintPixels(*picture, lcd.width, lcd.height, target, lcd.x, lcd.y);
}
