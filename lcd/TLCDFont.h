// A bitmap font of the LCD: one picture of 16 x 16 glyph cells, kept in two
// recoloured copies.
#pragma once

#include "core/astring.h"
#include "core/filebytes.h"
#include "lcd/TColor.h"
#include "lcd/TPixels.h"
#include "lcd/TRect.h"

// Why a font did not load, as the texts of the boxes that tell it: the
// bitmap reader's (bitmapLoadErrorText, lcd/BmpFile.h; empty when the picture
// read) and the font's own; both empty after a load that worked.
struct TFontError {
    XString bitmap;
    XString font;
};

// One font picture: 16 x 16 glyph cells (code c at column c % 16, row c / 16),
// black ink on any other colour. Kept as two recoloured copies: ink on
// background and background on ink.
class TLCDFont {
public:
    TLCDFont();
    TLCDFont(TLCDFont const&) = delete;
    TLCDFont& operator=(TLCDFont const&) = delete;

    // Reads the picture from the font file's bytes into both copies
    // (file.name names it in the error texts and becomes `path`); a second
    // load replaces the first. False when it fails, `error` then telling why.
    bool Create(TFileBytes const& file);
    void SetColors(TColor ink, TColor background);
    void setFontColor(TColor c) { fontColor = c; }
    void setBackColor(TColor c) { backColor = c; }
    // The cell of a code, edges inclusive; empty while not loaded. Not called by the program.
    TRect getCharRect(int code) const;
    // Copies the cell of a code (0 to 255) to (x, y) of the target.
    bool drawChar(TPixels& target, int x, int y, int code, bool inverted) const;

    int charHeight = 0;
    int charWidth = 0;
    TColor fontColor = 0;
    TColor backColor = 0;
    bool loaded = false;
    TPixels normalPicture;
    TPixels invertedPicture;
    XString path;  // the loaded file's name; "?" before a load
    TFontError error;
};
