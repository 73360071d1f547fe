// Blitter: one block transfer from a bitmap onto a canvas, as a record.
//
// Not called by the program: the record and BlitTo.
#pragma once

#include <windows.h>

class Bitmap;
struct Canvas;

struct Blitter {
    Bitmap* source = nullptr;
    int destX = 0;
    int destY = 0;
    int sourceX = 0;
    int sourceY = 0;
    int width = 0;
    int height = 0;
    DWORD rop = SRCCOPY;

    // Copies the source rectangle of the bitmap onto the canvas at the
    // destination point with the raster operation, through a memory context
    // of its own; false when there is nothing to copy or the copy fails.
    bool BlitTo(Canvas& canvas) const;
};
