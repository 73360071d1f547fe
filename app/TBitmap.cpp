// Loading bitmap files through the system and the memory device contexts that draw them.
#include "app/TBitmap.h"

#include <cstdio>

#include "app/BoxCaptions.h"
#include "core/platform.h"
#include "lcd/BmpFile.h"

bool BitmapFileWhole(char const* fileName)
{
    std::FILE* f = fileName ? std::fopen(fileName, "rb") : nullptr;
    if (!f)
        return true;
    unsigned char head[kBmpHeadBytes] = {};
    // A file shorter than the head gives a smaller n, which tells the check how many bytes are
    // real.
    std::size_t const n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return BmpBytesWhole(head, n, platform::fileSize(fileName));
}

void BitmapErrorBox(char const* text)
{
    platform::messageBox(text, bitmapErrorCaption, platform::mbOk);
}

Canvas::Canvas(HDC compatible, HGDIOBJ object)
{
    dc = CreateCompatibleDC(compatible);
    // old stays null when nothing was selected, which Blitter::BlitTo tests before copying.
    if (dc && object)
        old = SelectObject(dc, object);
}

Canvas::~Canvas()
{
    if (!dc)
        return;
    // A bitmap still selected into a context cannot be deleted, so it is released here for its
    // owner.
    if (old)
        SelectObject(dc, old);
    DeleteDC(dc);
}

HBITMAP TBitmap::Load(HINSTANCE instance, char const* fileName)
{
    // Overwrites the handle without freeing it, so the owner deletes an earlier bitmap before
    // loading again.
    handle = fileName && BitmapFileWhole(fileName)
                 ? static_cast<HBITMAP>(LoadImageA(instance, fileName, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE))
                 : nullptr;
    if (!handle) {
        BitmapErrorBox(bitmapLoadErrorText(fileName).c_str());
        return nullptr;
    }
    GetSize();
    return handle;
}

bool TBitmap::GetSize(int& w, int& h) const
{
    BITMAP bm = {};
    // GetObjectA returns the bytes it filled in, so a handle of another kind fails too.
    if (!handle || GetObjectA(handle, sizeof bm, &bm) != sizeof bm) {
        w = h = 0;
        return false;
    }
    w = bm.bmWidth;
    h = bm.bmHeight;
    return true;
}

bool TBitmap::GetSize()
{
    // Locals take the zeros the other overload writes on failure, keeping width and height
    // unchanged.
    int w, h;
    if (!GetSize(w, h))
        return false;
    width = w;
    height = h;
    return true;
}
