// A bitmap compatible with a canvas, deleted with its holder.
#include "app/Bitmap.h"

#include "app/TBitmap.h"

Bitmap::~Bitmap()
{
    if (handle)
        DeleteObject(handle);
}

HBITMAP Bitmap::CreateCompatible(Canvas& canvas, int width, int height)
{
    if (handle)
        DeleteObject(handle);
    handle = canvas.dc && width > 0 && height > 0 ? CreateCompatibleBitmap(canvas.dc, width, height) : nullptr;
    return handle;
}
