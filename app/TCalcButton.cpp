// Skin keys: images cut from the skin canvas, the pressed looks, the glow
// mask, and the key list's look-ups.
#include "app/TCalcButton.h"

#include <algorithm>

TGlowRings GlowRings(int width, int height)
{
    TGlowRings r;
    int hw = width / 2, hh = height / 2;
    if (hw <= 0 || hh <= 0)
        return r;
    r.none = false;
    r.step = glowLevels / (hh <= hw ? hh : hw);
    if (r.step == 0)
        r.step = 1;
    if (hh <= hw) {
        r.dx = hw / hh;
        r.dy = 1;
    } else {
        r.dx = 1;
        r.dy = hh / hw;
    }
    return r;
}

TCalcButton::TCalcButton() = default;

void TCalcButton::releaseImage()
{
    image = nullptr;
    imageX = imageY = 0;
    ownImage.reset();
    ownBitmap.reset();
    mask.clear();
}

static bool sizeUsable(int w, int h)
{
    // Keys are clipped to the background; this keeps w * h far from overflow.
    return w > 0 && h > 0 && w <= 0x4000 && h <= 0x4000;
}

void TCalcButton::GetButtonDC(HDC skin, HBITMAP)
{
    if (!skin || !sizeUsable(width, height))
        return;
    releaseImage();
    ownBitmap.reset(CreateCompatibleBitmap(skin, width, height));
    if (!ownBitmap)
        return;
    ownImage = std::make_unique<Canvas>(skin, ownBitmap.get());
    image = ownImage.get();
    BitBlt(image->dc, 0, 0, width, height, skin, left, top, SRCCOPY);
    if (kind == bkGlow)
        MakeHighlightMask();
}

void TCalcButton::UseSkinCopy(Canvas* copy)
{
    if (!copy || !copy->dc || !sizeUsable(width, height))
        return;
    releaseImage();
    image = copy;
    imageX = left;
    imageY = top;
    if (kind == bkGlow)
        MakeHighlightMask();
}

// Concentric filled ellipses in rising greys on black.
static void drawRings(HDC dc, int width, int height, TGlowRings const& rings)
{
    RECT r = {0, 0, width, height};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    for (int level = 0; level < glowLevels && r.left < r.right && r.top < r.bottom; level += rings.step) {
        HBRUSH brush = CreateSolidBrush(RGB(level, level, level));
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(level, level, level));
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        Ellipse(dc, r.left, r.top, r.right, r.bottom);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(brush);
        DeleteObject(pen);
        r.left += rings.dx;
        r.right -= rings.dx;
        r.top += rings.dy;
        r.bottom -= rings.dy;
    }
}

void TCalcButton::MakeHighlightMask()
{
    mask.clear();
    if (!image || !sizeUsable(width, height))
        return;
    mask.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    TGlowRings rings = GlowRings(width, height);
    if (rings.none)
        return;
    HBITMAP work = CreateCompatibleBitmap(image->dc, width, height);
    if (!work)
        return;
    {
        Canvas canvas(image->dc, work);
        drawRings(canvas.dc, width, height, rings);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                mask[static_cast<std::size_t>(y) * width + x] = GetPixel(canvas.dc, x, y);
    }
    DeleteObject(work);
}

int TCalcButton::DrawNormal(HDC dc)
{
    if (!dc || !image)
        return 0;
    return BitBlt(dc, left, top, width, height, image->dc, imageX, imageY, SRCCOPY);
}

void TCalcButton::DrawPressed(HDC dc)
{
    switch (kind) {
    case bkSunken:
        drawPressed2(dc);
        break;
    case bkGlow:
        MakeHighlight(dc);
        break;
    default:
        drawPressed1(dc);
        break;
    }
}

void TCalcButton::drawPressed1(HDC dc)
{
    if (!dc || !image)
        return;
    BitBlt(dc, left + 1, top + 1, width - 1, height - 1, image->dc, imageX, imageY, SRCCOPY);
}

void TCalcButton::drawPressed2(HDC dc)
{
    if (!dc || !image)
        return;
    drawPressed1(dc);
    HPEN black = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(dc, black);
    MoveToEx(dc, left, top + height - 1, nullptr);
    LineTo(dc, left, top);
    LineTo(dc, left + width, top);
    SelectObject(dc, white);
    MoveToEx(dc, left + 1, top + height - 1, nullptr);
    LineTo(dc, left + width - 1, top + height - 1);
    LineTo(dc, left + width - 1, top);
    SelectObject(dc, old);
    DeleteObject(black);
    DeleteObject(white);
}

void TCalcButton::MakeHighlight(HDC dc)
{
    if (!dc || !image || mask.empty())
        return;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // rows from the top, like the mask
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP work = CreateDIBSection(image->dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!work || !bits) {
        if (work)
            DeleteObject(work);
        return;
    }
    {
        Canvas canvas(image->dc, work);
        BitBlt(canvas.dc, 0, 0, width, height, image->dc, imageX, imageY, SRCCOPY);
        GdiFlush();
        auto* px = static_cast<unsigned char*>(bits);  // blue, green, red, unused
        std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        for (std::size_t i = 0; i < n; ++i) {
            COLORREF m = mask[i];
            px[4 * i] = static_cast<unsigned char>(std::min(px[4 * i] + GetBValue(m), int(glowCap)));
            px[4 * i + 1] = static_cast<unsigned char>(std::min(px[4 * i + 1] + GetGValue(m), int(glowCap)));
            px[4 * i + 2] = static_cast<unsigned char>(std::min(px[4 * i + 2] + GetRValue(m), int(glowCap)));
        }
        BitBlt(dc, left, top, width, height, canvas.dc, 0, 0, SRCCOPY);
    }
    DeleteObject(work);
}

RECT TCalcButton::GetRect()
{
    rect = {left, top, left + width, top + height};
    return rect;
}

bool TCalcButton::Contains(int px, int py) const
{
    return left <= px && px <= left + width && top <= py && py <= top + height;
}

void TCalcButtonList::Add(std::unique_ptr<TCalcButton> key)
{
    if (key)
        items.push_back(std::move(key));
}

TCalcButton* TCalcButtonList::operator[](int index) const
{
    return index >= 0 && index < Count() ? items[index].get() : nullptr;
}

TCalcButton* TCalcButtonList::GetButtonAt(int x, int y) const
{
    for (auto const& key : items)
        if (key->Contains(x, y))
            return key.get();
    return nullptr;
}

TCalcButton* TCalcButtonList::GetButtonKeyCode(int code) const
{
    for (auto const& key : items)
        if (key->keyCode == code)
            return key.get();
    return nullptr;
}

TCalcButton* TCalcButtonList::GetButtonByAction(TButtonAction action) const
{
    for (auto const& key : items)
        if (std::find(std::begin(key->actions), std::end(key->actions), action) != std::end(key->actions))
            return key.get();
    return nullptr;
}

int TCalcButtonList::IndexOf(TCalcButton const* key) const
{
    for (int i = 0; i < Count(); ++i)
        if (items[size_t(i)].get() == key)
            return i;
    return -1;
}
