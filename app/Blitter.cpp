// A block transfer through a temporary memory context.
#include "app/Blitter.h"

#include "app/Bitmap.h"
#include "app/TBitmap.h"

bool Blitter::BlitTo(Canvas& canvas) const
{
    if (!source || !source->handle || !canvas.dc)
        return false;
    Canvas from(canvas.dc, source->handle);
    return from.dc && from.old && BitBlt(canvas.dc, destX, destY, width, height, from.dc, sourceX, sourceY, rop);
}
