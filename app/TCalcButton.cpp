// Skin keys: images cut from the skin canvas, the pressed looks, the glow
// mask, and the key list's look-ups.
#include "app/TCalcButton.h"

#include <algorithm>
#include <iterator>

// Cuts each key's picture out of the skin and draws it normal or pressed, and finds keys by point,
// key code, action or place. A key takes its pixels from GetButtonDC, which makes a private copy,
// or from UseSkinCopy, which borrows the caller's canvas; both set image, imageX and imageY, which
// the drawing methods read. The glow mask is built at that moment only if the kind is already
// bkGlow, so the kind comes first, or MakeHighlightMask must be called afterwards. GlowRings
// spreads the grey levels over the longer half and insets the shorter one by a pixel per ring.
TGlowRings GlowRings(int width, int height)
{
    TGlowRings r;
    int hw = width / 2, hh = height / 2;
    if (hw <= 0 || hh <= 0)
        return r;
    r.none = false;
    // A 60 by 40 key has halves 30 and 20, so the step is 60 / 30 = 2 and both insets are 1. A 200
    // by 40 key gives 60 / 100 = 0, raised to 1 because a zero step would leave each ring black;
    // its dx is 100 / 20 = 5.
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

TCalcButton::TCalcButton(TSkinKey const& record) : key(record) {}

void TCalcButton::releaseImage()
{
    // The pointer may refer to ownImage or to a borrowed canvas; only the owned one is freed. The
    // canvas goes before the bitmap, since GDI does not delete a bitmap that is still selected
    // into a device context.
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

// Unusable arguments leave the former image in place, but once releaseImage has run, a failed
// bitmap leaves the key without one. The private copy starts at 0, 0, the offsets that
// releaseImage has just set.
void TCalcButton::GetButtonDC(HDC skin, HBITMAP)
{
    if (!skin || !sizeUsable(key.width, key.height))
        return;
    releaseImage();
    ownBitmap.reset(CreateCompatibleBitmap(skin, key.width, key.height));
    if (!ownBitmap)
        return;
    ownImage = std::make_unique<Canvas>(skin, ownBitmap.get());
    image = ownImage.get();
    BitBlt(image->dc, 0, 0, key.width, key.height, skin, key.left, key.top, SRCCOPY);
    if (key.kind == bkGlow)
        MakeHighlightMask();
}

void TCalcButton::UseSkinCopy(Canvas* copy)
{
    if (!copy || !copy->dc || !sizeUsable(key.width, key.height))
        return;
    releaseImage();
    // The canvas stays the caller's and has to outlive its use here. The offsets select the key's
    // own rectangle within the whole picture.
    image = copy;
    imageX = key.left;
    imageY = key.top;
    if (key.kind == bkGlow)
        MakeHighlightMask();
}

// Concentric filled ellipses in rising greys on black.
static void drawRings(HDC dc, int width, int height, TGlowRings const& rings)
{
    RECT r = {0, 0, width, height};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Each ellipse covers the middle of the one before, so the last and lightest grey stays in the
    // centre. The loop ends when the levels run out or the rectangle closes, whichever is first.
    for (int level = 0; level < glowLevels && r.left < r.right && r.top < r.bottom; level += rings.step) {
        HBRUSH brush = CreateSolidBrush(RGB(level, level, level));
        // The pen has the fill's grey, otherwise the default black pen would outline each ring.
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(level, level, level));
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        Ellipse(dc, r.left, r.top, r.right, r.bottom);
        // The old objects go back first, because a brush or pen still selected into the context
        // must not be deleted.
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
    if (!image || !sizeUsable(key.width, key.height))
        return;
    // The mask starts black at full size. If there are no rings or no work bitmap it stays so, and
    // MakeHighlight then adds no light but still finds an entry for each pixel.
    mask.assign(static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height), 0);
    TGlowRings rings = GlowRings(key.width, key.height);
    if (rings.none)
        return;
    HBITMAP work = CreateCompatibleBitmap(image->dc, key.width, key.height);
    if (!work)
        return;
    {
        // The inner block ends the canvas before its bitmap is deleted below.
        Canvas canvas(image->dc, work);
        drawRings(canvas.dc, key.width, key.height, rings);
        for (int y = 0; y < key.height; ++y)
            for (int x = 0; x < key.width; ++x)
                mask[static_cast<std::size_t>(y) * key.width + x] = GetPixel(canvas.dc, x, y);
    }
    DeleteObject(work);
}

int TCalcButton::DrawNormal(HDC dc)
{
    if (!dc || !image)
        return 0;
    return BitBlt(dc, key.left, key.top, key.width, key.height, image->dc, imageX, imageY, SRCCOPY);
}

void TCalcButton::DrawPressed(HDC dc)
{
    switch (key.kind) {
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
    // The picture moves one pixel right and down and loses its last column and row, so it stays
    // inside the key. The key's first column and row keep what the target already shows.
    BitBlt(dc, key.left + 1, key.top + 1, key.width - 1, key.height - 1, image->dc, imageX, imageY, SRCCOPY);
}

void TCalcButton::drawPressed2(HDC dc)
{
    if (!dc || !image)
        return;
    drawPressed1(dc);
    HPEN black = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(dc, black);
    // LineTo leaves out its end point. For a key at 10, 5 of 20 by 8, black runs from 10, 12 up to
    // 10, 5 and right to 29, 5; white runs from 11, 12 to 29, 12 and up to 29, 6, so the top right
    // corner stays black.
    MoveToEx(dc, key.left, key.top + key.height - 1, nullptr);
    LineTo(dc, key.left, key.top);
    LineTo(dc, key.left + key.width, key.top);
    SelectObject(dc, white);
    MoveToEx(dc, key.left + 1, key.top + key.height - 1, nullptr);
    LineTo(dc, key.left + key.width - 1, key.top + key.height - 1);
    LineTo(dc, key.left + key.width - 1, key.top);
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
    info.bmiHeader.biWidth = key.width;
    info.bmiHeader.biHeight = -key.height;  // rows from the top, like the mask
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
        BitBlt(canvas.dc, 0, 0, key.width, key.height, image->dc, imageX, imageY, SRCCOPY);
        // GDI may batch its drawing, so the copy must be finished before the pixels are read
        // directly.
        GdiFlush();
        auto* px = static_cast<unsigned char*>(bits);  // blue, green, red, unused
        std::size_t n = static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height);
        // Rows of 32-bit pixels have no padding, so pixel i starts at byte 4 * i and matches mask
        // entry i. The sum is an int and cannot wrap: 230 + 40 = 270 is stored as 254.
        for (std::size_t i = 0; i < n; ++i) {
            COLORREF m = mask[i];
            px[4 * i] = static_cast<unsigned char>(std::min(px[4 * i] + GetBValue(m), int(glowCap)));
            px[4 * i + 1] = static_cast<unsigned char>(std::min(px[4 * i + 1] + GetGValue(m), int(glowCap)));
            px[4 * i + 2] = static_cast<unsigned char>(std::min(px[4 * i + 2] + GetRValue(m), int(glowCap)));
        }
        BitBlt(dc, key.left, key.top, key.width, key.height, canvas.dc, 0, 0, SRCCOPY);
    }
    DeleteObject(work);
}

RECT TCalcButton::GetRect()
{
    rect = {key.left, key.top, key.left + key.width, key.top + key.height};
    return rect;
}

bool TCalcButton::Contains(int px, int py) const
{
    // Both far edges count as inside: a key at 10 with width 20 accepts x from 10 to 30. Where two
    // keys share an edge, GetButtonAt returns the one earlier in the list.
    return key.left <= px && px <= key.left + key.width && key.top <= py && py <= key.top + key.height;
}

void TCalcButtonList::Add(std::unique_ptr<TCalcButton> key)
{
    // Null keys are dropped here, which lets the look-ups dereference each item unchecked.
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
        if (key->key.keyCode == code)
            return key.get();
    return nullptr;
}

TCalcButton* TCalcButtonList::GetButtonByAction(TButtonAction action) const
{
    // btnNone stands for a key's unused shift states: every key has it.
    for (auto const& button : items) {
        auto const& actions = button->key.actions;
        if (action == btnNone || std::find(std::begin(actions), std::end(actions), action) != std::end(actions))
            return button.get();
    }
    return nullptr;
}

int TCalcButtonList::IndexOf(TCalcButton const* key) const
{
    for (int i = 0; i < Count(); ++i)
        if (items[size_t(i)].get() == key)
            return i;
    return -1;
}
