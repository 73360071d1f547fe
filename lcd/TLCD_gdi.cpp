// GDI helpers shared by the LCD files: the font error box and the pixel scratch section.
#include "lcd/TLCD_gdi.h"

#include <algorithm>

#include "core/platform.h"

namespace lcdgdi {

namespace {
// Shows font errors in a message box and hands out one shared 32-bit drawing surface. Since
// pixelScratch returns the same section on later calls, its contents last only until the next user
// writes to it.
char const* const fontErrorCaption = "VI Zodidaviva Error!";
}  // namespace

void fontError(XString const& text, HWND owner)
{
    platform::messageBox(text.c_str(), fontErrorCaption, platform::mbOk | platform::mbIconError, owner);
}

PixelScratch* pixelScratch(int w, int h)
{
    static PixelScratch* const s = new PixelScratch;
    if (s->dc && s->w >= w && s->h >= h)
        return s;
    // Neither side shrinks: after 100 x 50, a request for 60 x 80 makes 100 x 80.
    int nw = std::max(w, s->w), nh = std::max(h, s->h);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = nw;
    // A negative height stores the top row first, as mapPixels expects when it finds row y at y *
    // w.
    bi.bmiHeader.biHeight = -nh;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib || !bits) {
        if (dib)
            DeleteObject(dib);
        return nullptr;
    }
    if (!s->dc)
        s->dc = CreateCompatibleDC(nullptr);
    if (!s->dc) {
        DeleteObject(dib);
        return nullptr;
    }
    // The new section is selected before the old one is deleted, because GDI does not delete a
    // bitmap still selected into a context.
    SelectObject(s->dc, dib);
    if (s->dib)
        DeleteObject(s->dib);
    s->dib = dib;
    s->bits = static_cast<DWORD*>(bits);
    s->w = nw;
    s->h = nh;
    return s;
}

}  // namespace lcdgdi
