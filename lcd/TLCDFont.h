// A bitmap font of the LCD: one picture of 16 x 16 glyph cells, kept in two
// recoloured copies.
#pragma once

#include <windows.h>

#include "core/astring.h"
#include "lcd/TBitmap.h"

// One font picture: 16 x 16 glyph cells (code c at column c % 16, row c / 16),
// black ink on any other colour. Kept as two recoloured copies: ink on
// background and background on ink.
class TLCDFont {
public:
    TLCDFont();
    ~TLCDFont();
    TLCDFont(TLCDFont const&) = delete;
    TLCDFont& operator=(TLCDFont const&) = delete;

    bool LoadFromFile(XString fileName);
    // Loads the picture and puts both copies into contexts compatible with the target.
    bool Create(Canvas* target, XString fileName);
    void SetColors(COLORREF ink, COLORREF background);
    void setFontColor(COLORREF c) { fontColor = c; }
    void setBackColor(COLORREF c) { backColor = c; }
    // The cell of a code, edges inclusive; empty while not loaded.
    RECT getCharRect(int code) const;
    // Copies the cell of a code (0 to 255) to (x, y) of the target.
    bool drawChar(Canvas* target, int x, int y, int code, bool inverted) const;

    int charHeight = 0;
    int charWidth = 0;
    COLORREF fontColor = 0;
    COLORREF backColor = 0;
    bool loaded = false;
    TBitmap* normalBitmap;
    TBitmap* invertedBitmap;
    Canvas* normalCanvas = nullptr;
    Canvas* invertedCanvas = nullptr;
    XString path;

private:
    void releaseCanvases();
    void releaseBitmaps();
};
