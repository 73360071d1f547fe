// TListHighlight: the highlighted entry of a list that shows a window of its
// rows, the entry on the window's first row and the highlight's row in it,
// and the moves that keep the highlight in view.
#pragma once

struct TListHighlight {
    int offset = 0;  // the entry on the window's first row
    int cursor = 0;  // the highlight's row in the window, 0 = the first

    int highlighted() const { return offset + cursor; }
    // The highlight on entry i, the window where it is.
    void highlight(int i) { cursor = i - offset; }
    // The window from entry first, the highlight on its entry.
    void showFrom(int first)
    {
        cursor += offset - first;
        offset = first;
    }
    // The window moved the fewest entries that bring the highlight among
    // `rows` rows; with no rows, to the list's start.
    void follow(int rows);
    // The highlight `by` entries on among count entries and the window
    // following it on `rows` rows; past an end it stays, or with wrap goes to
    // the other end. False when it stays.
    bool step(int by, int count, int rows, bool wrap = false);
    // The window within the list: its first entry from 0 to count - rows.
    void clamp(int count, int rows);
};
