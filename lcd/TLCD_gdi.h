// GDI helpers shared by the LCD, its fonts and its header (not for callers):
// the font error box, DIB colours, pixel passes and handle release.
#pragma once

#include <windows.h>

#include <cstddef>

#include "core/astring.h"

namespace lcdgdi {

// The message box of a font that cannot be loaded, owned by `owner` (null for none).
void fontError(XString const& text, HWND owner = nullptr);

// A colour as a 32-bit DIB stores it.
inline DWORD dibColour(COLORREF c)
{
    return (DWORD(GetRValue(c)) << 16) | (DWORD(GetGValue(c)) << 8) | DWORD(GetBValue(c));
}

// A 32-bit DIB section selected into a context of its own, kept for the run
// and grown as needed, so a pixel pass costs two block copies and its loop
// rather than a new section and context each time.
struct PixelScratch {
    HBITMAP dib = nullptr;
    HDC dc = nullptr;
    DWORD* bits = nullptr;
    int w = 0, h = 0;
};

// The scratch section, at least w x h; null when GDI refuses it.
PixelScratch* pixelScratch(int w, int h);

// Copies a w x h area of dc at (left, top) into a 32-bit buffer, maps every
// pixel with fn and copies the result back.
template <class Fn>
void mapPixels(HDC dc, int left, int top, int w, int h, Fn fn)
{
    if (!dc || w <= 0 || h <= 0)
        return;
    PixelScratch* s = pixelScratch(w, h);
    if (!s || !BitBlt(s->dc, 0, 0, w, h, dc, left, top, SRCCOPY))
        return;
    GdiFlush();
    for (int y = 0; y < h; ++y) {
        DWORD* p = s->bits + size_t(y) * size_t(s->w);
        for (int x = 0; x < w; ++x)
            p[x] = fn(p[x] & 0xFFFFFFu);
    }
    BitBlt(dc, left, top, w, h, s->dc, 0, 0, SRCCOPY);
}

template <class Handle>
void deleteObject(Handle& h)
{
    if (h)
        DeleteObject(h);
    h = nullptr;
}

}  // namespace lcdgdi
