// Bitmap: owns one bitmap handle, made compatible with a canvas.
//
// Not called by the program: the class.
#pragma once

#include <windows.h>

struct Canvas;

class Bitmap {
public:
    Bitmap() = default;
    ~Bitmap();
    Bitmap(Bitmap const&) = delete;
    Bitmap& operator=(Bitmap const&) = delete;

    // Deletes the bitmap held (when any) and holds a new one compatible with
    // the canvas, of that size; returns it (null when it cannot be made).
    HBITMAP CreateCompatible(Canvas& canvas, int width, int height);

    HBITMAP handle = nullptr;
};
