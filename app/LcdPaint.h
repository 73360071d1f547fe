// Where the LCD's picture meets GDI: copied into the skin image (and from
// there to the window).
#pragma once

#include <windows.h>

class TLCDDisplay;
class TPixels;

// The description of a top-down 32-bit DIB of w x h pixels: blue, green and
// red from the low byte up, the reverse of a TColor's order.
BITMAPINFO TopDownDib(int w, int h);

// Copies w x h pixels of the picture from its top-left corner to (x, y) of
// the context, as a plain block copy; the part beyond the picture is left
// out. False when nothing could be copied.
bool PaintPixels(TPixels const& picture, int w, int h, HDC target, int x, int y);
// The LCD's whole picture (width x height) to (x, y) of the skin image's context.
bool PaintLcd(TLCDDisplay const& lcd, HDC target);
