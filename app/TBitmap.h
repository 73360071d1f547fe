// Bitmap files loaded through the system (the skin's picture), and the
// memory device contexts that hold bitmaps while they are drawn into or
// copied from.
#pragma once

#include <windows.h>

// A memory device context and the object that was selected into it before
// the holder's own. The selected object stays its owner's to delete.
struct Canvas {
    HDC dc = nullptr;
    HGDIOBJ old = nullptr;

    Canvas() = default;
    // A context compatible with `compatible` (the screen when null), `object` selected.
    Canvas(HDC compatible, HGDIOBJ object);
    // Selects the old object back and deletes the context.
    ~Canvas();
    Canvas(Canvas const&) = delete;
    Canvas& operator=(Canvas const&) = delete;
};

// The box of a bitmap file that cannot be loaded (bitmapLoadErrorText,
// lcd/BmpFile.h): no owner, caption bitmapErrorCaption (app/BoxCaptions.h), OK only.
void BitmapErrorBox(char const* text);

// False for a BMP file shorter than the pixel data its headers describe (the
// system would load it with its missing rows black); true for any other
// file, a missing one too (the loader reports that).
bool BitmapFileWhole(char const* fileName);

// A bitmap file with its size. It only loads: the owner deletes the handle.

struct TBitmap {
    HBITMAP handle = nullptr;  // null until a load succeeds and after a failed one
    int width = 0;
    int height = 0;

    // Loads the file at its own size; null (and a message box) on failure,
    // also for a file cut short (BitmapFileWhole).
    HBITMAP Load(HINSTANCE instance, char const* fileName);

    // The handle's size; false, and 0 x 0, when there is no bitmap.
    bool GetSize(int& w, int& h) const;
    // Stores the handle's size in the record; false, record unchanged, when there is no bitmap.
    bool GetSize();
};
