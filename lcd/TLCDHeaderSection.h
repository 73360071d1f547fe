// The status fields of the LCD's header row.
#pragma once

#include "core/astring.h"

class TLCDDisplay;
class TPixels;

// The status fields of the header row, 1-based.
enum THeaderSectionId { hsMode = 1, hsAngle = 2, hsFormat = 3, hsShift2 = 4, hsShift1 = 5, hsAlpha = 6, hsSpare = 7 };

// One status field: a text at a fixed place of the header, in small-font cells.
class TLCDHeaderSection {
public:
    explicit TLCDHeaderSection(TLCDDisplay* display);
    // The section's length and place, in cells; the program calls neither.
    void SetMaxLength(int cells);
    void SetLeft(int cells);
    // Draws the text into the picture; nothing without one.
    void Draw(TPixels* target);

    TLCDDisplay* lcd;
    XString text;
    int length = 0;
    int left = 0;
    int leftPixels = 0;
    int lengthPixels = 0;
};
