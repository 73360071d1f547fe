// The emulated LCD: its canvas, text placement, lines and rectangles, the
// function-key bar, the header row and the logo.
#include "lcd/TLCD.h"

#include <algorithm>
#include <memory>

#include "lcd/TInputLine.h"
#include "lcd/TLCD_gdi.h"

using lcdgdi::deleteObject;
using lcdgdi::dibColour;
using lcdgdi::fontError;
using lcdgdi::mapPixels;

namespace {

// Fills a w x h area of dc with one colour in one GDI operation.
void patternBlt(HDC dc, int left, int top, int w, int h, COLORREF colour, DWORD rop)
{
    if (!dc || w <= 0 || h <= 0)
        return;
    HBRUSH brush = CreateSolidBrush(colour);
    if (!brush)
        return;
    HGDIOBJ previous = SelectObject(dc, brush);
    PatBlt(dc, left, top, w, h, rop);
    SelectObject(dc, previous);
    DeleteObject(brush);
}

}  // namespace

// ---- TLCDDisplay: set-up

TLCDDisplay::TLCDDisplay(HWND window)
    : owner(window), normalFont(new TLCDFont), smallFont(new TLCDFont), normalFontFile("?"), smallFontFile("?")
{
    for (XString& label : funcLabels)
        label = "";
    inputLine = new TInputLine(this);
}

TLCDDisplay::~TLCDDisplay()
{
    releaseCanvas();
    releaseHeaders();
    delete inputLine;
    delete normalFont;
    delete smallFont;
}

void TLCDDisplay::releaseCanvas()
{
    delete canvas;
    canvas = nullptr;
    deleteObject(canvasBitmap);
    deleteObject(inkPen);
    deleteObject(backPen);
    deleteObject(backBrush);
    deleteObject(inkBrush);
}

void TLCDDisplay::releaseHeaders()
{
    headers.clear();
    headerCount = 0;
}

void TLCDDisplay::setBackColor(COLORREF c)
{
    backColor = c;
    normalFont->backColor = c;
    smallFont->backColor = c;
}

void TLCDDisplay::setFontColor(COLORREF c)
{
    fontColor = c;
    normalFont->fontColor = c;
    smallFont->fontColor = c;
}

void TLCDDisplay::setBounds(int left, int top, int w, int h)
{
    x = left;
    y = top;
    width = w;
    height = h;
}

bool TLCDDisplay::Create()
{
    if (!owner || width <= 0 || height <= 0 || normalFontFile == "?" || smallFontFile == "?")
        return false;
    releaseCanvas();
    HDC windowDc = GetDC(owner);
    canvasBitmap = CreateCompatibleBitmap(windowDc, width, height);
    if (canvasBitmap)
        canvas = new Canvas(windowDc, canvasBitmap);
    bool ok = canvas && canvas->dc && LoadFonts(normalFontFile, smallFontFile);
    if (ok) {
        normalFont->SetColors(fontColor, backColor);
        smallFont->SetColors(fontColor, backColor);
        inkPen = CreatePen(PS_SOLID, 1, fontColor);
        backPen = CreatePen(PS_SOLID, 1, backColor);
        backBrush = CreateSolidBrush(backColor);
        inkBrush = CreateSolidBrush(fontColor);
        SelectObject(canvas->dc, inkPen);
        SelectObject(canvas->dc, backBrush);
        RECT line = {0, height - BRHeight - normalFont->charHeight, width, height - BRHeight};
        inputLine->SetRect(line);
        created = true;
    }
    ReleaseDC(owner, windowDc);
    return ok;
}

bool TLCDDisplay::LoadFonts(XString normalPath, XString smallPath)
{
    if (!normalFont->Create(canvas, normalPath)) {
        fontError("Error loading normal fonts!", owner);
        return false;
    }
    if (!smallFont->Create(canvas, smallPath)) {
        fontError("Error loading small fonts!", owner);
        return false;
    }
    return true;
}

void TLCDDisplay::CreateHeaderSections(int flag)
{
    if (!flag)
        return;
    releaseHeaders();
    int cw = smallFont->charWidth;
    int const cells[7][2] = {{0, 3}, {4, 3}, {8, 3}, {12, 2}, {15, 2}, {18, 5}, {cw ? width / cw - 4 : 0, 4}};
    for (auto const& c : cells) {
        std::unique_ptr<TLCDHeaderSection> s(new TLCDHeaderSection(this));
        s->left = c[0];
        s->length = c[1];
        s->leftPixels = s->left * cw;
        s->lengthPixels = s->length * cw;
        headers.push_back(std::move(s));
    }
    headerCount = 7;
}

int TLCDDisplay::TextRows() const
{
    int ch = normalFont->loaded ? normalFont->charHeight : 0;
    int rows = ch > 0 ? (height - TRHeight - BRHeight) / ch : 0;
    return rows > 0 ? rows : 0;
}

int TLCDDisplay::TextColumns() const
{
    int cw = normalFont->loaded ? normalFont->charWidth : 0;
    return cw > 0 && width > 0 ? width / cw : 0;
}

// ---- TLCDDisplay: text

bool TLCDDisplay::textPlaceOk(int px, int py, TLCDFont* font) const
{
    return canvas && font->loaded && px >= 0 && px <= width - font->charWidth && py >= TRHeight &&
           py <= height - BRHeight - font->charHeight;
}

// Draws one cell per byte from (px, py) while the cell fits the width; with
// a positive maxWidth also stops before the character at 1-based i where
// i x the normal font's cell width reaches maxWidth.
void TLCDDisplay::drawChars(int px, int py, XString const& text, TLCDFont* font, int maxWidth)
{
    int n = text.Length();
    for (int i = 1; i <= n && px <= width - font->charWidth; ++i, px += font->charWidth) {
        if (maxWidth >= 0 && i * normalFont->charWidth >= maxWidth)
            break;
        font->drawChar(canvas, px, py, static_cast<unsigned char>(text[i]), false);
    }
}

void TLCDDisplay::printText(int column, int row, XString text, TLCDFont* font)
{
    if (!font)
        font = normalFont;
    int px = column * font->charWidth;
    int py = (height - BRHeight) - font->charHeight * (row + 1);
    if (row < 0 || !textPlaceOk(px, py, font))
        return;
    drawChars(px, py, text, font, -1);
}

void TLCDDisplay::drawText(int px, int py, XString text, TLCDFont* font)
{
    if (!font)
        font = normalFont;
    if (!textPlaceOk(px, py, font))
        return;
    drawChars(px, py, text, font, -1);
}

void TLCDDisplay::textOut(int px, int py, int maxWidth, XString text, TLCDFont* font)
{
    if (!font)
        font = normalFont;
    if (!textPlaceOk(px, py, font))
        return;
    drawChars(px, py, text, font, maxWidth < 0 ? 0 : maxWidth);
}

// ---- TLCDDisplay: lines and rectangles

void TLCDDisplay::drawLine(int x1, int y1, int x2, int y2, bool background)
{
    if (!canvas)
        return;
    SelectObject(canvas->dc, background ? backPen : inkPen);
    MoveToEx(canvas->dc, x1, y1, nullptr);
    LineTo(canvas->dc, x2, y2);
}

void TLCDDisplay::drawRect(int x1, int y1, int x2, int y2, bool background)
{
    if (!canvas)
        return;
    SelectObject(canvas->dc, background ? backPen : inkPen);
    MoveToEx(canvas->dc, x1, y1, nullptr);
    LineTo(canvas->dc, x2, y1);
    LineTo(canvas->dc, x2, y2);
    LineTo(canvas->dc, x1, y2);
    LineTo(canvas->dc, x1, y1);
}

void TLCDDisplay::fillRect(RECT& r, bool ink)
{
    if (!canvas)
        return;
    HBRUSH brush = CreateSolidBrush(ink ? fontColor : backColor);
    if (!brush)
        return;
    FillRect(canvas->dc, &r, brush);
    DeleteObject(brush);
}

void TLCDDisplay::fillRect(int left, int top, int right, int bottom, bool ink)
{
    RECT r = {left, top, right, bottom};
    fillRect(r, ink);
}

void TLCDDisplay::clearRect(RECT& r, COLORREF colour)
{
    if (!canvas)
        return;
    // Edges inclusive, clipped to the canvas.
    int left = std::max<int>(r.left, 0), top = std::max<int>(r.top, 0);
    int right = std::min<int>(r.right, width - 1), bottom = std::min<int>(r.bottom, height - 1);
    COLORREF c = colour == COLORREF(-1) ? backColor : colour;
    patternBlt(canvas->dc, left, top, right - left + 1, bottom - top + 1, c & 0xFFFFFFu, PATCOPY);
}

void TLCDDisplay::invertRect(RECT& r)
{
    if (!canvas)
        return;
    int left = std::max<int>(r.left, 0), top = std::max<int>(r.top, 0);
    int right = std::min<int>(r.right, width - 1), bottom = std::min<int>(r.bottom, height - 1);
    DWORD ink = dibColour(fontColor), back = dibColour(backColor);
    mapPixels(canvas->dc, left, top, right - left + 1, bottom - top + 1,
              [ink, back](DWORD p) { return p == back ? ink : p == ink ? back : p; });
}

void TLCDDisplay::invertRow(int row)
{
    int ch = normalFont->charHeight;
    if (row < 0 || row >= TextRows())
        return;
    int py = height - BRHeight - ch * (row + 1);
    RECT r = {0, py - 1, width, py + ch - 2};
    invertRect(r);
}

// ---- TLCDDisplay: whole pictures

void TLCDDisplay::clear()
{
    if (!canvas)
        return;
    fillRect(0, 0, width, height, false);
    backColor = GetPixel(canvas->dc, 0, 0);
    if (TRHeight >= 1 && TRHeight <= height) {
        drawLine(0, TRHeight - 1, width, TRHeight - 1, false);
        fontColor = GetPixel(canvas->dc, 0, TRHeight - 1);
    } else {
        // No separator line to read the ink back from.
        fontColor = GetNearestColor(canvas->dc, fontColor);
    }
    drawFuncKeys();
    drawHeaders();
}

void TLCDDisplay::drawFuncKeys()
{
    if (!canvas)
        return;
    SelectObject(canvas->dc, inkBrush);
    int b = width / 6;
    int cw = smallFont->charWidth;
    for (int i = 0; i < 6; ++i) {
        RECT r = {b * i + 1, height - BRHeight + 1, b * i + b - 1, height};
        if (inkBrush)
            FillRect(canvas->dc, &r, inkBrush);
        if (!smallFont->loaded || cw <= 0)
            continue;
        XString label = funcLabels[i].SubString(1, (b - 2) / cw);
        int px = r.left + (b - 2 - label.Length() * cw) / 2;
        for (int k = 1; k <= label.Length(); ++k, px += cw)
            smallFont->drawChar(canvas, px, r.top + 1, static_cast<unsigned char>(label[k]), true);
    }
    SelectObject(canvas->dc, backBrush);
}

void TLCDDisplay::drawHeaders()
{
    for (auto const& section : headers)
        section->Draw(canvas);
}

void TLCDDisplay::drawLogo()
{
    if (!canvas)
        return;
    int ch = smallFont->charHeight, cw = smallFont->charWidth;
    int left = 5, right = width - 7;
    int a = 5 * ch + 10;
    int top = (height - a) / 2, bottom = top + a;
    fillRect(left, top, right, bottom, false);

    HPEN pen = CreatePen(PS_SOLID, 1, fontColor);
    HGDIOBJ previous = SelectObject(canvas->dc, pen);
    POINT frame[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    Polyline(canvas->dc, frame, 5);
    POINT shadow1[] = {{left + 1, bottom + 1}, {right + 1, bottom + 1}, {right + 1, top}};
    Polyline(canvas->dc, shadow1, 3);
    POINT shadow2[] = {{left + 2, bottom + 2}, {right + 2, bottom + 2}, {right + 2, top + 1}};
    Polyline(canvas->dc, shadow2, 3);
    SelectObject(canvas->dc, previous);
    DeleteObject(pen);

    char const* const lines[4] = {"VI Zodidaviva (MX)", "Scientific calculator", "RPN and algebraic", "Version 2"};
    for (int k = 0; k < 4; ++k) {
        XString line(lines[k]);
        drawText(((width - 10) - line.Length() * cw) / 2, top + (ch + 2) / 2 + k * (ch + 2), line, smallFont);
    }
}

void TLCDDisplay::setFuncKey(int index, XString label)
{
    if (index >= 1 && index <= 6)
        funcLabels[index - 1] = label;
}

XString TLCDDisplay::getFuncKey(int index) const
{
    return index >= 1 && index <= 6 ? funcLabels[index - 1] : XString("");
}

void TLCDDisplay::setHeaderText(int index, XString text)
{
    if (index >= 1 && index <= headerCount)
        headers[index - 1]->text = text;
    drawHeaders();
}

// ---- TLCDDisplay: output

void TLCDDisplay::paint(HDC target)
{
    if (canvas && target)
        BitBlt(target, x, y, width, height, canvas->dc, 0, 0, SRCCOPY);
}

void TLCDDisplay::repaint(HDC)
{
    created = false;
}

void TLCDDisplay::begin()
{
    if (paintDepth == 0 && owner)
        BeginPaint(owner, &paintRecord);
    ++paintDepth;
}

void TLCDDisplay::end()
{
    if (paintDepth <= 0)
        return;
    if (--paintDepth == 0 && owner)
        EndPaint(owner, &paintRecord);
}

LRESULT CALLBACK LCDWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
