// The LCD's bitmap fonts: loading the picture, recolouring its two copies, drawing a cell.
#include "lcd/TLCDFont.h"

#include <memory>

#include "lcd/TLCD_gdi.h"

using lcdgdi::deleteObject;
using lcdgdi::dibColour;
using lcdgdi::fontError;
using lcdgdi::mapPixels;

namespace {

// A bitmap of the same format, size and pixels; null when it cannot be made.
HBITMAP copyBitmap(HBITMAP source, int w, int h)
{
    Canvas from(nullptr, source);
    if (!from.dc || !from.old)
        return nullptr;
    HBITMAP copy = CreateCompatibleBitmap(from.dc, w, h);
    if (!copy)
        return nullptr;
    bool copied;
    {
        Canvas to(from.dc, copy);
        copied = to.dc && to.old && BitBlt(to.dc, 0, 0, w, h, from.dc, 0, 0, SRCCOPY);
    }
    if (!copied) {
        DeleteObject(copy);
        return nullptr;
    }
    return copy;
}

}  // namespace

TLCDFont::TLCDFont() : normalBitmap(new TBitmap), invertedBitmap(new TBitmap), path("?")
{
}

TLCDFont::~TLCDFont()
{
    releaseCanvases();
    releaseBitmaps();
    delete normalBitmap;
    delete invertedBitmap;
}

void TLCDFont::releaseCanvases()
{
    delete normalCanvas;
    delete invertedCanvas;
    normalCanvas = invertedCanvas = nullptr;
}

void TLCDFont::releaseBitmaps()
{
    deleteObject(normalBitmap->handle);
    deleteObject(invertedBitmap->handle);
}

bool TLCDFont::LoadFromFile(XString fileName)
{
    // A second load replaces the first.
    releaseCanvases();
    releaseBitmaps();
    loaded = false;
    charWidth = charHeight = 0;

    if (!normalBitmap->Load(nullptr, fileName.c_str())) {
        fontError("Error lodaing bitmap file [" + fileName + "]!");
        return false;
    }
    int w = normalBitmap->width, h = normalBitmap->height;
    if (w <= 0 || h <= 0 || w % 16 != 0 || h % 16 != 0) {
        fontError("Bitmap file [" + fileName + "] has incorrect dimensions!");
        return false;
    }
    charWidth = w / 16;
    charHeight = h / 16;
    path = fileName;
    // The inverted copy starts as the same picture: copied, not read again.
    invertedBitmap->handle = copyBitmap(normalBitmap->handle, w, h);
    if (!invertedBitmap->handle || !invertedBitmap->GetSize()) {
        fontError("Error lodaing inverted bitmap file [" + fileName + "]!");
        return false;
    }
    loaded = true;
    return true;
}

bool TLCDFont::Create(Canvas* target, XString fileName)
{
    if (!LoadFromFile(fileName))
        return false;
    HDC dc = target ? target->dc : nullptr;
    normalCanvas = new Canvas(dc, normalBitmap->handle);
    invertedCanvas = new Canvas(dc, invertedBitmap->handle);
    return true;
}

void TLCDFont::SetColors(COLORREF ink, COLORREF background)
{
    if (!loaded)
        return;
    DWORD const black = 0, oldInk = dibColour(fontColor), oldBack = dibColour(backColor);
    DWORD const newInk = dibColour(ink), newBack = dibColour(background);
    int w = charWidth * 16, h = charHeight * 16;
    // Before Create the copies are not in contexts of their own yet.
    std::unique_ptr<Canvas> normalTmp, invertedTmp;
    if (!normalCanvas)
        normalTmp.reset(new Canvas(nullptr, normalBitmap->handle));
    if (!invertedCanvas)
        invertedTmp.reset(new Canvas(nullptr, invertedBitmap->handle));
    HDC normalDc = normalCanvas ? normalCanvas->dc : normalTmp->dc;
    HDC invertedDc = invertedCanvas ? invertedCanvas->dc : invertedTmp->dc;
    mapPixels(normalDc, 0, 0, w, h,
              [&](DWORD p) { return (p == black || p == oldInk) ? newInk : newBack; });
    mapPixels(invertedDc, 0, 0, w, h,
              [&](DWORD p) { return (p == black || p == oldBack) ? newBack : newInk; });
    fontColor = ink;
    backColor = background;
}

RECT TLCDFont::getCharRect(int code) const
{
    RECT r = {0, 0, 0, 0};
    if (!loaded || code < 0 || code > 255)
        return r;
    r.left = charWidth * (code % 16);
    r.top = charHeight * (code / 16);
    r.right = r.left + charWidth - 1;
    r.bottom = r.top + charHeight - 1;
    return r;
}

bool TLCDFont::drawChar(Canvas* target, int x, int y, int code, bool inverted) const
{
    if (!loaded || code < 0 || code > 255 || !target || !target->dc)
        return false;
    Canvas* source = inverted ? invertedCanvas : normalCanvas;
    if (!source || !source->dc)
        return false;
    BitBlt(target->dc, x, y, charWidth, charHeight, source->dc, charWidth * (code % 16), charHeight * (code / 16),
           SRCCOPY);
    return true;
}
