// TSelection: the highlighted entry of a screen's list, the entries shown
// with it and the sideways scroll of a wide one. Entry 0 is the one next to
// the input line; Up takes the next one away from it.
#pragma once

#include "lcd/ButtonActions.h"
#include "lcd/TListHighlight.h"

class TSelection {
public:
    // Entry 0, shown from the first entry and its first column.
    void reset();

    int index() const { return list.highlighted(); }
    // The entry on the row next to the input line.
    int first() const { return list.offset; }
    // The highlighted entry's row, counted from there.
    int row() const { return list.cursor; }
    // The first column shown of the highlighted entry.
    int scroll() const { return column; }

    // Up and Down within count entries, with rows of them shown; the new
    // entry shows from its first column. False when the entry stays.
    bool move(TButtonAction action, int count, int rows);
    // Shows the entries from the fewest rows away that bring the highlighted
    // one among rows shown (from entry 0 when none are).
    void follow(int rows) { list.follow(rows); }
    // Left, Right, Home and End move the columns shown of an entry width
    // columns wide on cols of them; false when they do not move.
    bool slide(TButtonAction action, int width, int cols);

private:
    TListHighlight list;
    int column = 0;
};
