// The window shape: the opaque runs of the skin picture gathered into a
// region in blocks of rectangles.
#include "app/TCalcShape.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Rectangles go to the system in blocks of at most this many: 4500 runs become regions of 2000,
// 2000 and 500, joined into one.
enum { runBlock = 2000 };

// Adds the rectangles to `result` as one region.
void addRects(HRGN& result, RECT const* rects, std::size_t count)
{
    std::vector<unsigned char> data(sizeof(RGNDATAHEADER) + count * sizeof(RECT));
    auto* hdr = reinterpret_cast<RGNDATAHEADER*>(data.data());
    hdr->dwSize = sizeof(RGNDATAHEADER);
    hdr->iType = RDH_RECTANGLES;
    hdr->nCount = static_cast<DWORD>(count);
    hdr->nRgnSize = 0;
    // Starts inside out so the first rectangle sets every edge; 0 will do for right and bottom
    // because runs never have negative coordinates.
    RECT bounds = {LONG_MAX, LONG_MAX, 0, 0};
    for (std::size_t i = 0; i < count; ++i) {
        bounds.left = std::min(bounds.left, rects[i].left);
        bounds.top = std::min(bounds.top, rects[i].top);
        bounds.right = std::max(bounds.right, rects[i].right);
        bounds.bottom = std::max(bounds.bottom, rects[i].bottom);
    }
    hdr->rcBound = bounds;
    if (count)
        std::memcpy(data.data() + sizeof(RGNDATAHEADER), rects, count * sizeof(RECT));
    HRGN part = ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<RGNDATA*>(data.data()));
    if (!part)
        return;
    // The first block's region becomes the result itself; later ones are merged into it and must
    // then be deleted here.
    if (result) {
        CombineRgn(result, result, part, RGN_OR);
        DeleteObject(part);
    } else {
        result = part;
    }
}

}  // namespace

// Gives one-pixel-high rectangles, top to bottom and left to right, with right and bottom
// exclusive. The top-left pixel is the key colour, and stride counts pixels, not bytes.
std::vector<RECT> OpaqueRuns(std::uint32_t const* pixels, int width, int height, int stride,
                             unsigned long tolerance)
{
    std::vector<RECT> runs;
    if (!pixels || width <= 0 || height <= 0)
        return runs;
    std::uint32_t key = pixels[0];
    int low[3], high[3];
    for (int c = 0; c < 3; ++c) {
        int shift = 16 - 8 * c;  // red, green, blue of 0x00RRGGBB
        low[c] = (key >> shift) & 0xFF;
        // The tolerance holds red in its low byte, the reverse of the pixel's order, and widens
        // the range upwards only: a key red of 240 with tolerance 32 matches 240 to 255.
        high[c] = std::min(255, low[c] + static_cast<int>((tolerance >> (8 * c)) & 0xFF));
    }
    auto transparent = [&](std::uint32_t p) {
        for (int c = 0; c < 3; ++c) {
            int v = (p >> (16 - 8 * c)) & 0xFF;
            if (v < low[c] || v > high[c])
                return false;
        }
        return true;
    };
    for (int y = 0; y < height; ++y) {
        std::uint32_t const* row = pixels + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width;) {
            int start = x;
            while (x < width && !transparent(row[x]))
                ++x;
            if (x > start)
                runs.push_back(RECT{start, y, x, y + 1});
            // Steps over the transparent pixel that ended the run. With T transparent and O
            // opaque, the row T O O T O gives runs 1 to 3 and 4 to 5.
            ++x;
        }
    }
    return runs;
}

// The caller owns the returned region and keeps ownership of the bitmap.
HRGN BitmapToRegion(HBITMAP bitmap, FILE*, unsigned long, unsigned long tolerance)
{
    if (!bitmap)
        return nullptr;
    BITMAP bm = {};
    if (GetObjectA(bitmap, sizeof bm, &bm) != sizeof bm || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return nullptr;
    HDC screen = CreateCompatibleDC(nullptr);
    if (!screen)
        return nullptr;
    // At 32 bits a pixel the rows have no padding, so the width also serves as the stride below.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = bm.bmWidth;
    info.bmiHeader.biHeight = -bm.bmHeight;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section || !bits) {
        if (section)
            DeleteObject(section);
        DeleteDC(screen);
        return nullptr;
    }
    HGDIOBJ oldSection = SelectObject(screen, section);
    HDC source = CreateCompatibleDC(screen);
    HRGN result = nullptr;
    if (source) {
        HGDIOBJ oldSource = SelectObject(source, bitmap);
        BitBlt(screen, 0, 0, bm.bmWidth, bm.bmHeight, source, 0, 0, SRCCOPY);
        // GDI may batch the copy, so it must finish before the bits are read directly.
        GdiFlush();
        SelectObject(source, oldSource);
        DeleteDC(source);
        std::vector<RECT> runs =
            OpaqueRuns(static_cast<std::uint32_t const*>(bits), bm.bmWidth, bm.bmHeight, bm.bmWidth, tolerance);
        for (std::size_t i = 0; i < runs.size(); i += runBlock)
            addRects(result, runs.data() + i, std::min<std::size_t>(runBlock, runs.size() - i));
        // A picture without opaque pixels asks for an empty region, which LoadBackground tells
        // apart from null.
        if (!result)
            addRects(result, nullptr, 0);
    }
    // The section leaves the context before it is deleted, and only after its bits have been read.
    SelectObject(screen, oldSection);
    DeleteObject(section);
    DeleteDC(screen);
    return result;
}
