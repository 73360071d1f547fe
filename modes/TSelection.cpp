// The selection's moves: up and down the list, sideways along an entry.
#include "modes/TSelection.h"

#include <algorithm>

void TSelection::reset()
{
    current = 0;
    shownFirst = 0;
    column = 0;
}

bool TSelection::move(TButtonAction action, int count, int rows)
{
    column = 0;
    int const before = current;
    if (action == btnUp && current < count - 1)
        ++current;
    else if (action == btnDown && current > 0)
        --current;
    follow(rows);
    return current != before;
}

void TSelection::follow(int rows)
{
    if (rows <= 0)
        shownFirst = 0;
    else if (current < shownFirst)
        shownFirst = current;
    else if (current >= shownFirst + rows)
        shownFirst = current - rows + 1;
}

bool TSelection::slide(TButtonAction action, int width, int cols)
{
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
