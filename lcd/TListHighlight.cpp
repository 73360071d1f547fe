// The highlight's moves and the window that follows it.
#include "lcd/TListHighlight.h"

#include <algorithm>

// Moves a list's highlight and scrolls its window after it. The highlighted entry is offset plus
// cursor, so showFrom shifts both by opposite amounts and keeps the entry; step places the
// highlight first, then lets follow scroll.
void TListHighlight::follow(int rows)
{
    if (rows <= 0)
        showFrom(0);
    else if (cursor < 0)
        showFrom(highlighted());
    else if (cursor >= rows)
        showFrom(highlighted() - rows + 1);
}

bool TListHighlight::step(int by, int count, int rows, bool wrap)
{
    int const before = highlighted();
    int next = before + by;
    if (by < 0 ? next < 0 : next >= count)
        next = wrap && count > 0 ? (by < 0 ? count - 1 : 0) : before;
    highlight(next);
    follow(rows);
    return next != before;
}

void TListHighlight::clamp(int count, int rows)
{
    // A list shorter than the window starts at 0: 3 entries on 5 rows give -2, which the outer max
    // raises.
    showFrom(std::max(0, std::min(offset, count - rows)));
}
