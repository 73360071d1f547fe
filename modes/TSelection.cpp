// The selection's moves: up and down the list, sideways along an entry.
#include "modes/TSelection.h"

#include <algorithm>

void TSelection::reset()
{
    list = TListHighlight();
    column = 0;
}

bool TSelection::move(TButtonAction action, int count, int rows)
{
    // Every call goes back to the first column, even one that leaves the entry where it is.
    column = 0;
    int const by = action == btnUp ? 1 : (action == btnDown ? -1 : 0);
    return list.step(by, count, rows);
}

bool TSelection::slide(TButtonAction action, int width, int cols)
{
    // An entry 30 wide on 22 columns scrolls to column 8 at most; one that fits gives 0, never a
    // negative limit.
    int const last = std::max(width - cols, 0);
    int const before = column;
    switch (action) {
    case btnLeft: column = std::max(column - 1, 0); break;
    case btnRight: column = std::min(column + 1, last); break;
    case btnHome: column = 0; break;
    case btnEnd: column = last; break;
    default: break;
    }
    return column != before;
}
