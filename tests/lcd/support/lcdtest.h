// Test helpers for the LCD: fonts whose glyph cells are all distinct, an LCD
// created on them, and its canvas read back as text, so a test can assert
// that a row shows "  1: 42".
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "lcd/TLCD.h"

namespace lcdtest {

// The LCD to build; the defaults are the default skin's geometry.
struct Geometry {
    int width = 264, height = 157, top = 14, bottom = 14;
    int normalWidth = 12, normalHeight = 16, smallWidth = 8, smallHeight = 12;
    COLORREF back = RGB(192, 200, 176), ink = RGB(0, 0, 0);
};

// Writes a 24-bit bottom-up BMP of w x h pixels, colour(x, y) for each.
bool writeBmp(std::string const& path, int w, int h, COLORREF (*colour)(int x, int y, void* context), void* context);

// Ink of the synthetic glyph `code` at (x, y) of its cell: code 32 is blank,
// every other cell has a mark at (0, 0) and the code's bits in rows 1 and 2;
// the last row and column, and (w - 2, h - 2), are always paper. Needs w >= 6, h >= 5.
bool syntheticInk(int code, int x, int y, int cellWidth, int cellHeight);
// Writes the synthetic font picture (black on white) into the current folder; returns its path.
std::string syntheticFont(int cellWidth, int cellHeight);

// The hidden window whose device context the LCD is made compatible with.
HWND mainWindow();

// A created LCD on synthetic fonts with the seven header sections; Calc owns
// it (Calc.hWnd is the hidden window, Calc.lcd this LCD until it is deleted).
using LcdPtr = std::unique_ptr<TLCDDisplay, void (*)(TLCDDisplay*)>;
LcdPtr makeLcd(Geometry const& g = Geometry());
// The same, on the given font pictures; null when Create fails.
LcdPtr makeLcd(Geometry const& g, std::string const& normalFont, std::string const& smallFont);

// A snapshot of the LCD canvas, decoded against the synthetic fonts.
class Screen {
public:
    explicit Screen(TLCDDisplay& lcd);

    // 'i' ink, 'b' background, '?' another colour, ' ' outside the canvas.
    char pixel(int x, int y) const;
    COLORREF colour(int x, int y) const;
    // Text row r (0 above the key bar) in normal-font cells, trailing blanks cut;
    // '?' for a cell that is no glyph. Inverted cells read as their glyph.
    std::string row(int r) const;
    // '^' under each inverted cell of row r, '.' elsewhere, trailing '.' cut.
    std::string marks(int r) const;
    // `count` cells from pixel (x, y), normal or small font; '?' for no glyph.
    std::string cells(int x, int y, int count, bool small, bool* inverted = nullptr) const;
    // The header row in small-font cells from x = 0, y = 1, trailing blanks cut.
    std::string header() const;
    // The label of function key 1 to 6 as the bar shows it; "?" when none fits.
    std::string funcKey(int index) const;
    // The canvas as a 24-bit BMP file.
    bool save(std::string const& path) const;

private:
    // Code of the cell at (x, y): 0-255, 32 for a blank cell, -1 for no glyph.
    int decode(int x, int y, int cw, int ch, bool* inverted) const;

    TLCDDisplay& lcd_;
    int width_, height_;
    std::vector<DWORD> pixels_;
};

// What the test definition of TCalc::UOMCategory did and does.
extern int unitMenuRuns;
extern std::string unitMenuChoice;  // inserted into Calc.lcd's main line when not empty

}  // namespace lcdtest
