// The emulated LCD: an off-screen canvas drawn in two bitmap fonts, with a
// status header at the top, text rows counted upwards from the function-key
// bar at the bottom, and the main input line on row 0.
//
// Files: TLCD.cpp (the display), TLCDFont (a bitmap font), TLCDHeaderSection
// (a status field of the header row), TLCD_gdi (GDI helpers the three share).
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "core/astring.h"
#include "lcd/TBitmap.h"
#include "lcd/TLCDFont.h"
#include "lcd/TLCDHeaderSection.h"

class TInputLine;

class TLCDDisplay {
public:
    // `owner`: the window the canvas is made compatible with and painted into.
    explicit TLCDDisplay(HWND owner);
    ~TLCDDisplay();
    TLCDDisplay(TLCDDisplay const&) = delete;
    TLCDDisplay& operator=(TLCDDisplay const&) = delete;

    // Set-up, in the order the skin loader calls it.
    void setBackColor(COLORREF c);
    void setFontColor(COLORREF c);
    void setBounds(int left, int top, int w, int h);
    void setTRHeight(int h) { TRHeight = h; }
    void setBRHeight(int h) { BRHeight = h; }
    bool Create();
    bool LoadFonts(XString normalPath, XString smallPath);
    void CreateHeaderSections(int flag);

    // Text-area size in normal-font cells; 0 without a loaded normal font.
    int TextRows() const;
    int TextColumns() const;

    // Drawing into the canvas, in LCD pixels from its top-left corner.
    void printText(int column, int row, XString text, TLCDFont* font = nullptr);
    void drawText(int x, int y, XString text, TLCDFont* font = nullptr);
    void textOut(int x, int y, int maxWidth, XString text, TLCDFont* font = nullptr);
    void drawLine(int x1, int y1, int x2, int y2, bool background);
    void drawRect(int x1, int y1, int x2, int y2, bool background);
    void fillRect(RECT& r, bool ink);
    void fillRect(int left, int top, int right, int bottom, bool ink);
    void clearRect(RECT& r, COLORREF colour);  // colour (COLORREF)-1: the background
    void invertRect(RECT& r);
    void invertRow(int row);
    void clear();
    void drawLogo();
    void setFuncKey(int index, XString label);
    XString getFuncKey(int index) const;  // label of key 1 to 6, "" for other indexes
    void setHeaderText(int index, XString text);
    void drawHeaders();
    void drawFuncKeys();

    Canvas* GetCanvas() { return canvas; }
    void paint(HDC target);
    void repaint(HDC);
    void begin();
    void end();

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int TRHeight = 0;
    int BRHeight = 0;
    COLORREF backColor = 0;
    COLORREF fontColor = 0;
    HWND owner;
    HBITMAP canvasBitmap = nullptr;
    HPEN inkPen = nullptr;
    HPEN backPen = nullptr;
    HBRUSH backBrush = nullptr;
    HBRUSH inkBrush = nullptr;
    TLCDFont* normalFont;
    TLCDFont* smallFont;
    Canvas* canvas = nullptr;
    PAINTSTRUCT paintRecord = {};
    int paintDepth = 0;
    XString normalFontFile;
    XString smallFontFile;
    XString funcLabels[6];
    std::vector<std::unique_ptr<TLCDHeaderSection>> headers;
    int headerCount = 0;
    bool created = false;
    TInputLine* inputLine;

private:
    void drawChars(int x, int y, XString const& text, TLCDFont* font, int maxWidth);
    bool textPlaceOk(int x, int y, TLCDFont* font) const;
    void releaseCanvas();
    void releaseHeaders();
};

// Window procedure for a separate LCD window (none is created).
LRESULT CALLBACK LCDWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
