// The whole walk of a line by GDI's rule (see TPixels::line), every step
// plotted where it falls inside the picture: the reference that the walk cut
// to the picture must match. For lines of up to some thousands of steps.
#pragma once

#include "lcd/TPixels.h"

namespace lcdtest {

inline void walkedLine(TPixels& p, int x1, int y1, int x2, int y2, TColor c)
{
    long long dx = (long long)x2 - x1, dy = (long long)y2 - y1, adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    int o = dy > 0 ? (dx > 0 ? (dx > dy ? 1 : 2) : (-dx > dy ? 4 : 3)) : (dx < 0 ? (-dx > -dy ? 5 : 6) : (dx > -dy ? 8 : 7));
    int bias = (o == 3 || o == 5 || o == 6 || o == 8) ? 1 : 0;
    bool xMajor = o == 1 || o == 4 || o == 5 || o == 8;
    long long major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    long long err = 2 * minor - major, x = x1, y = y1;
    for (long long k = 0; k < major; ++k) {
        p.setPixel(int(x), int(y), c);
        bool step = err + bias > 0;
        err += step ? 2 * minor - 2 * major : 2 * minor;
        if (xMajor) {
            x += dx > 0 ? 1 : -1;
            y += step ? (dy > 0 ? 1 : -1) : 0;
        } else {
            y += dy > 0 ? 1 : -1;
            x += step ? (dx > 0 ? 1 : -1) : 0;
        }
    }
}

}  // namespace lcdtest
