// The LCD's bitmap fonts: loading the picture, recolouring its two copies, drawing a cell.
#include "lcd/TLCDFont.h"

#include "lcd/BmpFile.h"

// Loads a picture of 16 x 16 glyph cells and copies single cells of it into a target picture.
// Create must succeed first: it sets the cell size and, as its last step, the loaded flag that
// SetColors, getCharRect and drawChar test. SetColors rewrites both stored copies, so drawChar
// only picks a copy and blits from it.
TLCDFont::TLCDFont() : path("?")
{
}

bool TLCDFont::Create(TFileBytes const& file)
{
    XString const& fileName = file.name;
    normalPicture.release();
    invertedPicture.release();
    loaded = false;
    charWidth = charHeight = 0;
    error = TFontError();

    if (readBmp(file.bytes, normalPicture) != bmpOk) {
        error.bitmap = bitmapLoadErrorText(fileName.c_str()).c_str();
        error.font = "Error lodaing bitmap file [" + fileName + "]!";
        return false;
    }
    int w = normalPicture.width(), h = normalPicture.height();
    // The cell size is a sixteenth of each side, so a remainder would shift the later cells; 128 x
    // 192 gives cells of 8 x 12.
    if (w % 16 != 0 || h % 16 != 0) {
        normalPicture.release();
        error.font = "Bitmap file [" + fileName + "] has incorrect dimensions!";
        return false;
    }
    charWidth = w / 16;
    charHeight = h / 16;
    path = fileName;
    // The inverted copy starts as the same picture: copied, not read again.
    if (!invertedPicture.assign(normalPicture)) {
        error.font = "Error lodaing inverted bitmap file [" + fileName + "]!";
        return false;
    }
    loaded = true;
    return true;
}

void TLCDFont::SetColors(TColor ink, TColor background)
{
    if (!loaded)
        return;
    // A freshly read picture has black ink and a recoloured one the previous ink, so the normal
    // copy matches both. In the inverted copy the glyph pixels hold the background colour, so
    // black and the old background are matched there. The masks keep the top byte out of the
    // comparisons.
    TColor const black = 0, oldInk = fontColor & 0xFFFFFFu, oldBack = backColor & 0xFFFFFFu;
    TColor const newInk = ink & 0xFFFFFFu, newBack = background & 0xFFFFFFu;
    int w = charWidth * 16, h = charHeight * 16;
    normalPicture.map(0, 0, w, h, [&](TColor p) { return (p == black || p == oldInk) ? newInk : newBack; });
    invertedPicture.map(0, 0, w, h, [&](TColor p) { return (p == black || p == oldBack) ? newBack : newInk; });
    fontColor = ink;
    backColor = background;
}

TRect TLCDFont::getCharRect(int code) const
{
    TRect r = {0, 0, 0, 0};
    if (!loaded || code < 0 || code > 255)
        return r;
    // With 8 x 12 cells, code 65 is column 1, row 4: left 8, top 48, right 15, bottom 59.
    r.left = charWidth * (code % 16);
    r.top = charHeight * (code / 16);
    r.right = r.left + charWidth - 1;
    r.bottom = r.top + charHeight - 1;
    return r;
}

bool TLCDFont::drawChar(TPixels& target, int x, int y, int code, bool inverted) const
{
    if (!loaded || code < 0 || code > 255 || target.empty())
        return false;
    target.blit(x, y, charWidth, charHeight, inverted ? invertedPicture : normalPicture, charWidth * (code % 16),
                charHeight * (code / 16));
    return true;
}
