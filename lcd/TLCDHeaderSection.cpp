// The status fields of the LCD's header row, drawn in the small font.
#include "lcd/TLCDHeaderSection.h"

#include "lcd/TLCD.h"

// Draws a short text into a picture, one small-font cell after another. The setters turn cells
// into pixels with the font width of that moment, and Draw uses the stored pixel values.
TLCDHeaderSection::TLCDHeaderSection(TLCDDisplay* display) : lcd(display), text("")
{
}

void TLCDHeaderSection::SetMaxLength(int cells)
{
    if (!lcd)
        return;
    length = cells;
    lengthPixels = cells * lcd->smallFont->charWidth;
}

void TLCDHeaderSection::SetLeft(int cells)
{
    if (!lcd)
        return;
    left = cells;
    leftPixels = cells * lcd->smallFont->charWidth;
}

void TLCDHeaderSection::Draw(TPixels* target)
{
    if (!lcd || !target || !lcd->smallFont->loaded)
        return;
    TLCDFont* font = lcd->smallFont.get();
    int px = leftPixels;
    // Text positions count from 1. The cast keeps characters above 127 as codes 128 to 255;
    // drawChar refuses negative codes.
    for (int i = 1; i <= text.Length() && px <= leftPixels + lengthPixels; ++i, px += font->charWidth)
        font->drawChar(*target, px, 1, static_cast<unsigned char>(text[i]), false);
}
