// The emulated LCD: a picture of its own drawn in two bitmap fonts, with a
// status header at the top, text rows counted upwards from the function-key
// bar at the bottom, and the main input line on row 0. The application
// copies the finished picture into the skin image (app/LcdPaint.h).
//
// Files: TLCD.cpp (the display), TLCDFont (a bitmap font), TLCDHeaderSection
// (a status field of the header row), TPixels (the picture and its drawing
// operations), BmpFile (the font pictures' reader).
#pragma once

#include <memory>
#include <vector>

#include "core/astring.h"
#include "lcd/TColor.h"
#include "lcd/TLCDFont.h"
#include "lcd/TLCDHeaderSection.h"
#include "lcd/TPixels.h"
#include "lcd/TRect.h"

class TInputLine;

class TLCDDisplay {
public:
    TLCDDisplay();
    ~TLCDDisplay();
    TLCDDisplay(TLCDDisplay const&) = delete;
    TLCDDisplay& operator=(TLCDDisplay const&) = delete;

    // Set-up, in the order the skin loader calls it.
    void setBackColor(TColor c);
    void setFontColor(TColor c);
    void setBounds(int left, int top, int w, int h);
    void setTRHeight(int h) { TRHeight = h; }
    void setBRHeight(int h) { BRHeight = h; }
    // The picture and both fonts from their files' bytes; false when the
    // size or a font file's name is missing, or a font fails (fontError and
    // fontFailure then tell which and why).
    bool Create(TFileBytes const& normalFontFile, TFileBytes const& smallFontFile);
    bool LoadFonts(TFileBytes const& normalFontFile, TFileBytes const& smallFontFile);
    // The header's seven sections (hsMode to hsSpare), made anew from the
    // small font's cells with makeHeaderSections; keepHeaderSections leaves
    // the header as it is.
    enum : int { keepHeaderSections = 0, makeHeaderSections = 6 };
    void CreateHeaderSections(int flag);

    // Text-area size in normal-font cells; 0 without a loaded normal font.
    int TextRows() const;
    int TextColumns() const;

    // Drawing into the canvas, in LCD pixels from its top-left corner.
    void printText(int column, int row, XString text, TLCDFont* font = nullptr);
    void drawText(int x, int y, XString text, TLCDFont* font = nullptr);
    // As drawText, cut at maxWidth pixels; the program does not call it.
    void textOut(int x, int y, int maxWidth, XString text, TLCDFont* font = nullptr);
    void drawLine(int x1, int y1, int x2, int y2, bool background);
    void drawRect(int x1, int y1, int x2, int y2, bool background);
    void fillRect(TRect const& r, bool ink);
    void fillRect(int left, int top, int right, int bottom, bool ink);
    void clearRect(TRect const& r, TColor colour);  // colour TColor(-1): the background
    void invertRect(TRect const& r);
    void invertRow(int row);
    void clear();
    void drawLogo();
    void setFuncKey(int index, XString label);
    XString getFuncKey(int index) const;  // label of key 1 to 6, "" for other indexes
    void setHeaderText(int index, XString text);
    void drawHeaders();
    void drawFuncKeys();

    // The picture; null before Create.
    TPixels* GetCanvas() { return canvas.empty() ? nullptr : &canvas; }
    TPixels const* GetCanvas() const { return canvas.empty() ? nullptr : &canvas; }
    // Marks the LCD as not created; the program does not call it.
    void repaint();

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int TRHeight = 0;
    int BRHeight = 0;
    TColor backColor = 0;
    TColor fontColor = 0;
    std::unique_ptr<TLCDFont> normalFont;
    std::unique_ptr<TLCDFont> smallFont;
    TPixels canvas;
    XString fontError;  // "Error loading normal fonts!" or "... small ...", "" when none failed
    TFontError fontFailure;  // the failed font's texts (TLCDFont::error), empty when none failed
    XString funcLabels[6];
    std::vector<std::unique_ptr<TLCDHeaderSection>> headers;
    int headerCount = 0;
    bool created = false;
    std::unique_ptr<TInputLine> inputLine;

private:
    void drawChars(int x, int y, XString const& text, TLCDFont* font, int maxWidth);
    bool textPlaceOk(int x, int y, TLCDFont* font) const;
    void releaseHeaders();
};
